// The first story battle played by hand, with the client's presses alone: the play road into the battle,
// where each hero's turn is a press on an enemy by its name (the first turn presses the second skill's
// button first) in place of the auto button, then the road's result screen and the world map.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "client/tests/RoadRun.h"

namespace {

constexpr const char* kUnits = "UI Root/AnchorCenter/Battle_Obj/";
constexpr const char* kButtons = "UI Root/AnchorBottom/BattleTurnCtr/Panel/Buttons/";
constexpr const char* kAuto = "UI Root/AnchorTop/InfoPanel/TopRight/AutoButton";

// The play road with its auto button and the wait for it replaced by `taps`.
std::vector<std::string> PlayRoadByHand(const std::vector<std::string>& taps) {
    std::vector<std::string> steps = client_test::ScriptSteps("");
    const auto autoPress = std::find(steps.begin(), steps.end(), kAuto);
    const auto autoOn = std::find(steps.begin(), steps.end(), "object:" + std::string(kAuto) + "/OnMark");
    if (autoPress == steps.end() || autoOn == steps.end() || autoOn < autoPress)
        return {};
    // The option names before the press and the wait go too.
    steps.erase(autoPress - 1, autoOn + 1);
    steps.insert(autoPress - 1, taps.begin(), taps.end());
    return steps;
}

const std::string kFirst = "EN_190101_POS_1ST", kSecond = "EN_190102_POS_2ND";

// `count` presses on `enemy`, one a hero's turn.
void PressOn(std::vector<std::string>& taps, const std::string& enemy, int count) {
    for (int i = 0; i < count; ++i)
        taps.insert(taps.end(), {"--press", kUnits + enemy});
}

// The play road of seed 1 played by hand, `taps` in place of its auto button: the run, which ended at
// the road's end.
void PlayByHand(const std::string& name, std::vector<std::string> taps, client_test::Played& played) {
    taps.insert(taps.begin(), {"--battle-seed", "1"});
    const std::vector<std::string> steps = PlayRoadByHand(taps);
    ASSERT_FALSE(steps.empty()) << "the play road has its auto button";
    played = client_test::PlaySteps(name, {}, steps, 900);
    ASSERT_TRUE(played.message.empty()) << played.message;
    ASSERT_EQ(played.code, 0) << played.transcript;
}

// The heroes' skills of a transcript in order, each with the enemy the press before it named; a skill
// without a press before it since the last names "-".
std::vector<std::pair<std::string, std::string>> HeroSkillsAndTheirPresses(const std::string& transcript) {
    std::istringstream lines(transcript);
    std::string pressed = "-";
    std::vector<std::pair<std::string, std::string>> skills;
    for (std::string line; std::getline(lines, line);) {
        if (const size_t at = line.find("] press " + std::string(kUnits)); at != std::string::npos) {
            pressed = line.substr(at + 8 + std::string(kUnits).size());
            continue;
        }
        const size_t at = line.find("] skill PL_");
        if (at == std::string::npos)
            continue;
        std::istringstream fields(line.substr(at + 8));
        std::string actor, skill, target;
        fields >> actor >> skill >> target;
        skills.push_back({skill, target == pressed ? target : "- (" + target + ")"});
        pressed = "-";
    }
    return skills;
}

// The ten heroes' skills of the battle, each on the enemy the press before it named: the first one's.
void ExpectTenSkillsEachOnItsPress(const std::string& transcript, std::string& first) {
    const auto skills = HeroSkillsAndTheirPresses(transcript);
    ASSERT_EQ(skills.size(), 10u) << transcript;
    for (const auto& [skill, target] : skills)
        EXPECT_NE(target.front(), '-') << skill << " played without a press on its target";
    first = skills.front().first;
}

TEST(StoryBattleByHand, TheFirstStoryBattleIsWonByPressesAlone) {
    // The battle of seed 1: the first enemy falls to the fifth tap, the second to the tenth.
    std::vector<std::string> taps = {"--wait", "object:" + std::string(kButtons) + "Skill1/Select", "--press",
                                     std::string(kButtons) + "Skill2"};
    PressOn(taps, kFirst, 5);
    PressOn(taps, kSecond, 5);
    client_test::Played played;
    ASSERT_NO_FATAL_FAILURE(PlayByHand("story_by_hand", taps, played));
    const std::string& transcript = played.transcript;
    EXPECT_EQ(transcript.find("press " + std::string(kAuto)), std::string::npos) << "no auto";
    std::string first;
    ASSERT_NO_FATAL_FAILURE(ExpectTenSkillsEachOnItsPress(transcript, first));
    EXPECT_EQ(first, "261107") << "the second skill, chosen by its button";
    client_test::ExpectInOrder(transcript,
                               {"] battle start area 32110101", "] death " + kFirst, "] death " + kSecond,
                                "] battle end win stars 3", "end reached scene:MainStoryScene (exit 0)"});
}

// The same battle with no wait for the buttons: the second skill's press comes as the first turn's
// buttons come in and is that turn's choice; the back key then pauses the battle (its panel shows and
// nothing of the battle happens meanwhile) and a second press of it resumes it, to the same win.
TEST(StoryBattleByHand, ASkillPressAtTheTurnsStartActsAndTheBackKeyPausesAndResumesTheBattle) {
    const std::string pause = "UI Root/AnchorCenter/BattlePause";
    std::vector<std::string> taps = {"--press",         std::string(kButtons) + "Skill2",
                                     "--back",          "--wait",
                                     "object:" + pause, "--back",
                                     "--wait",          "hidden:" + pause};
    PressOn(taps, kFirst, 5);
    PressOn(taps, kSecond, 5);
    client_test::Played played;
    ASSERT_NO_FATAL_FAILURE(PlayByHand("story_paused_by_hand", taps, played));
    const std::string& transcript = played.transcript;
    std::string first;
    ASSERT_NO_FATAL_FAILURE(ExpectTenSkillsEachOnItsPress(transcript, first));
    EXPECT_EQ(first, "261107") << "the second skill, pressed as the buttons came in";
    client_test::ExpectInOrder(
        transcript, {"press " + std::string(kButtons) + "Skill2", "] back", "shown " + pause, "] back",
                     "hidden " + pause, "] skill PL_", "] battle end win stars 3"});
    // Paused, the battle stands still: none of its lines between the pause and the resume.
    const size_t paused = transcript.find("shown " + pause), resumed = transcript.find("hidden " + pause);
    ASSERT_NE(paused, std::string::npos);
    ASSERT_NE(resumed, std::string::npos);
    for (const char* line : {"] skill ", "] damage ", "] turn "})
        EXPECT_EQ(transcript.substr(paused, resumed - paused).find(line), std::string::npos) << line;
}

// The taps that do nothing, through the client's tap: on an ally the normal attack does not offer while
// a hero's choice waits, and on an enemy in the enemies' turn. Neither plays a skill; the presses that
// follow win the battle as before.
TEST(StoryBattleByHand, TapsOnUnitsThatTakeNoTapDoNothing) {
    const std::string enemyPhase = "UI Root/AnchorBottom/BattleTurnCtr/Panel/EnemyPhaseLabel";
    std::vector<std::string> taps = {"--wait",  "object:" + std::string(kButtons) + "Skill1/Select",
                                     "--tap",   kUnits + std::string("PL_111001_POS_1ST"),
                                     "--press", std::string(kButtons) + "Skill2"};
    PressOn(taps, kFirst, 2);
    taps.insert(taps.end(), {"--wait", "object:" + enemyPhase, "--tap", kUnits + kSecond});
    PressOn(taps, kFirst, 3);
    PressOn(taps, kSecond, 5);
    client_test::Played played;
    ASSERT_NO_FATAL_FAILURE(PlayByHand("story_refused_taps", taps, played));
    const std::string& transcript = played.transcript;
    std::string first;
    ASSERT_NO_FATAL_FAILURE(ExpectTenSkillsEachOnItsPress(transcript, first));
    // Each tap is made, and what follows it before the next press is no skill of a hero.
    for (const std::string& tapped :
         {"tap " + std::string(kUnits) + "PL_111001_POS_1ST", "tap " + std::string(kUnits) + kSecond}) {
        const size_t at = transcript.find(tapped);
        ASSERT_NE(at, std::string::npos) << tapped << "\n" << transcript;
        const size_t next = transcript.find("] press ", at);
        EXPECT_EQ(transcript.substr(at, next - at).find("] skill PL_"), std::string::npos) << tapped;
    }
    client_test::ExpectInOrder(transcript,
                               {"tap " + std::string(kUnits) + "PL_111001_POS_1ST", "shown " + enemyPhase,
                                "tap " + std::string(kUnits) + kSecond, "] battle end win stars 3"});
}

}  // namespace
