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

TEST(StoryBattleByHand, TheFirstStoryBattleIsWonByPressesAlone) {
    const std::string first = "EN_190101_POS_1ST", second = "EN_190102_POS_2ND";
    // The battle of seed 1: the first enemy falls to the fifth tap, the second to the tenth.
    std::vector<std::string> taps = {"--battle-seed", "1",
                                     "--wait",        "object:" + std::string(kButtons) + "Skill1/Select",
                                     "--press",       std::string(kButtons) + "Skill2"};
    for (const std::string& enemy : {first, second})
        for (int i = 0; i < 5; ++i)
            taps.insert(taps.end(), {"--press", kUnits + enemy});
    const std::vector<std::string> steps = PlayRoadByHand(taps);
    ASSERT_FALSE(steps.empty()) << "the play road has its auto button";

    const client_test::Played played = client_test::PlaySteps("story_by_hand", {}, steps, 900);
    ASSERT_TRUE(played.message.empty()) << played.message;
    const std::string& transcript = played.transcript;
    EXPECT_EQ(played.code, 0) << transcript;
    EXPECT_EQ(transcript.find("press " + std::string(kAuto)), std::string::npos) << "no auto";

    // Every hero's skill goes to the enemy the press before it named, and no skill without a press.
    std::istringstream lines(transcript);
    std::string pressed;
    std::vector<std::string> heroSkills;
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
        EXPECT_EQ(target, pressed) << line;
        pressed.clear();
        heroSkills.push_back(skill);
    }
    ASSERT_EQ(heroSkills.size(), 10u) << transcript;
    EXPECT_EQ(heroSkills.front(), "261107") << "the second skill, chosen by its button";
    client_test::ExpectInOrder(transcript,
                               {"] battle start area 32110101", "] death " + first, "] death " + second,
                                "] battle end win stars 3", "end reached scene:MainStoryScene (exit 0)"});
}

}  // namespace
