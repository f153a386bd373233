// The tutorial road whole, with the program's own wiring in this process: under the server's
// tutorial scenario the lobby starts the gacha tutorial, whose highlights lead through the gacha
// screen to the tutorial draw; the step is reported once, the popup goes and the drawn unit stays.
// And each guided tutorial from its own scenario: signed in, the lobby starts it, or its notice's touch
// takes the player to the scene that does, and its first step speaks or points.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "boot/tests/DevServerProcess.h"
#include "client/tests/RoadRun.h"

namespace {

// `steps` played against a development server started with `serverArgs`, in a fresh data folder.
client_test::Played PlaySteps(const std::string& name, const std::vector<std::string>& serverArgs,
                              const std::vector<std::string>& steps) {
    return client_test::PlaySteps(name, serverArgs, steps, client_test::kRoadSeconds);
}

TEST(TutorialRoad, TheGachaTutorialDrawsOnceAndReportsItsStepOnce) {
    boot_test::DevServerProcess server({"--scenario", "tutorial"});
    ASSERT_GT(server.port(), 0);
    const client_test::Played run = client_test::PlayRoad("tutorial", server.base_url(), "--tutorial", 300);
    server.Stop();
    ASSERT_TRUE(run.message.empty()) << run.message;
    EXPECT_EQ(run.code, 0) << run.transcript;
    EXPECT_EQ(run.Posts("api/Gacha/CGachaEX"), 1u) << "one tutorial draw";
    EXPECT_EQ(run.Posts("api/Tutorial/TutorialProgressEX"), 1u) << "the step is reported once";
    const std::string popup = "UI Root/AnchorCenter/PF_Tutorial_Gacha(Clone)";
    client_test::ExpectInOrder(run.transcript,
                               {"press " + popup + "/Contents/Phase_1/GachaButtonHighlight",
                                "press " + popup + "/Contents/Phase_1/GachaConfirmButtonHighlight",
                                "call api/Gacha/CGachaEX: result 0", "hidden " + popup,
                                "end reached object:UI Root/AnchorCenter/PF_GachaManager(Clone)/Gacha/"
                                "GachaResult/PF_UnitInfo_Result/Texture (exit 0)"});
}

// Two installs, one after the other in one process, against one server address (a server started
// again can come up on the port an earlier one had): the second finds none of the first one's bundles
// and is asked about the download as the first was.
TEST(TutorialRoad, EachFreshInstallIsAskedAboutTheDownload) {
    const std::string yes =
        "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorCenter/TopPanel/pfCommonPopup(Clone)/CommonPopUp/"
        "yes_button";
    const std::string lobby = "object:UI Root/AnchorCenter/MainBtns";
    std::vector<std::string> steps = client_test::RoadStepsUpTo("--tutorial", lobby);
    ASSERT_FALSE(steps.empty());
    ASSERT_NE(std::find(steps.begin(), steps.end(), yes), steps.end());
    steps.back() = lobby;
    steps[steps.size() - 2] = "--until";
    boot_test::DevServerProcess server({"--scenario", "tutorial"});
    ASSERT_GT(server.port(), 0);
    for (const char* install : {"first", "second"}) {
        SCOPED_TRACE(install);
        client_test::RoadRun prepared =
            client_test::PrepareSteps(client_test::FreshRunFolder(std::string("install_") + install),
                                      server.base_url(), steps, client_test::kRoadSeconds);
        const client_test::Played run = client_test::Play(prepared);
        std::filesystem::remove_all(prepared.dir);
        ASSERT_TRUE(run.message.empty()) << run.message;
        EXPECT_EQ(run.code, 0) << run.transcript;
        client_test::ExpectInOrder(run.transcript, {"press " + yes, "end reached " + lobby + " (exit 0)"});
    }
}

// The draw's step report refused, unreadable or lost: the player is told (the reason, or the network
// error after which the player data is read again), the report is not sent twice, and once the message
// is touched the drawn unit is still there.
TEST(TutorialRoad, AStepReportThatDoesNotGoThroughIsToldOnceAndLeavesTheDrawnUnit) {
    const std::string top =
        "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorCenter/TopPanel/pfPopUpMsg(Clone)";
    const std::string unit =
        "UI Root/AnchorCenter/PF_GachaManager(Clone)/Gacha/GachaResult/PF_UnitInfo_Result/Texture";
    const struct {
        const char* name;
        std::vector<std::string> server;
        const char* told;
        size_t loads;  // the player data loads after the draw
    } roads[] = {
        {"refused", {"--scenario", "tutorial,tutorial_refused"}, "튜토리얼 진행을 저장하지 못했습니다.", 1},
        {"unreadable", {"--scenario", "tutorial,tutorial_unreadable"}, "네트워크 오류가 발생했습니다.", 2},
        {"lost",
         {"--scenario", "tutorial", "--fault", "lose:api/Tutorial/TutorialProgressEX"},
         "네트워크 오류가 발생했습니다.",
         2},
    };
    std::vector<std::string> steps = client_test::RoadStepsUpTo(
        "--tutorial",
        "UI Root/AnchorCenter/PF_Tutorial_Gacha(Clone)/Contents/Phase_1/GachaConfirmButtonHighlight");
    ASSERT_FALSE(steps.empty());
    steps.insert(steps.end(), {"--wait", "object:" + top, "--press", top, "--wait", "hidden:" + top,
                               "--until", "object:" + unit});
    for (const auto& road : roads) {
        SCOPED_TRACE(road.name);
        const client_test::Played run = PlaySteps(std::string("tutorial_") + road.name, road.server, steps);
        ASSERT_TRUE(run.message.empty()) << run.message;
        EXPECT_EQ(run.code, 0) << run.transcript;
        EXPECT_EQ(run.Posts("api/Gacha/CGachaEX"), 1u);
        EXPECT_EQ(run.Posts("api/Tutorial/TutorialProgressEX"), 1u) << "not sent again";
        const size_t draw = run.transcript.find("call api/Gacha/CGachaEX");
        ASSERT_NE(draw, std::string::npos) << run.transcript;
        size_t loads = 0;
        for (size_t at = run.transcript.find("call api/Common/getUserDataNeoEX", draw);
             at != std::string::npos; at = run.transcript.find("call api/Common/getUserDataNeoEX", at + 1))
            ++loads;
        EXPECT_EQ(loads, road.loads) << run.transcript;
        client_test::ExpectInOrder(run.transcript,
                                   {"call api/Tutorial/TutorialProgressEX", road.told, "hidden " + top,
                                    "end reached object:" + unit + " (exit 0)"});
    }
}

// The battle path tutorial's guided battle, won, moves the account on to the unit enhancement
// tutorial, which the card inventory opens on the guide unit and plays to its enhancement.
TEST(TutorialRoad, TheBattlePathLeadsToTheEnhancementTutorial) {
    const std::string lobby = "UI Root/AnchorCenter";
    const std::string path = lobby + "/PF_Tutorial_BattlePath(Clone)/Contents/";
    const std::string map = "UI Root/PF_Tutorial_BattlePath(Clone)/Contents/";
    const std::string result = lobby + "/BattleResult/PF_BattleResult(Clone)";
    const std::string banner = lobby + "/Battle_Obj/PF_StageStart(Clone)/BattleWave";
    const std::string enhance = "UI Root/PF_Tutorial_CharacterEnhance(Clone)";
    std::vector<std::string> steps =
        client_test::RoadStepsUpTo("--tutorial", "object:" + lobby + "/MainBtns");
    ASSERT_FALSE(steps.empty());
    steps.insert(steps.end(), {"--press", path + "CampaignButton",
                               "--press", path + "ContinentSelect",
                               "--wait",  "scene:MainStoryScene",
                               "--press", map + "StationSelect",
                               "--press", map + "AreaSelect",
                               "--press", map + "BattleStartButton",
                               "--wait",  "scene:BattleScene",
                               "--wait",  "object:" + banner,
                               "--wait",  "hidden:" + banner,
                               "--press", "UI Root/AnchorTop/InfoPanel/TopRight/AutoButton",
                               "--press", result + "/PF_RewardPopup(Clone)/BlackBG",
                               "--press", result + "/Panel/ConfirmButton",
                               "--wait",  "object:" + enhance,
                               "--press", enhance + "/Collider",
                               "--press", enhance + "/Collider",
                               "--press", enhance + "/Contents/Material",
                               "--press", enhance + "/Contents/ButtonEnhance",
                               "--press", enhance + "/Contents/Confirm"});
    const client_test::Played run =
        client_test::PlaySteps("tutorial_chain", {"--scenario", "tutorial_path_enhance"}, steps, 300);
    ASSERT_TRUE(run.message.empty()) << run.message;
    EXPECT_EQ(run.code, 0) << run.transcript;
    EXPECT_EQ(run.Posts("api/Unit/UnitEnhanceExcuteEX"), 1u) << "the guide unit enhanced once";
    // The refresh after the battle lists the whole inventory: the enhancement tab counts the drinks the
    // account holds (30 attack drinks, 740101), not none, and the tutorial's material press takes one.
    client_test::ExpectInOrder(
        run.transcript, {"battle end win", "call api/Tutorial/TutorialProgressEX: result 1",
                         "scene CardInvenScene", "template PF_Tutorial_CharacterEnhance(Clone) under UI Root",
                         "Enhance/Material/Attack/Count/Label \"[ff9c00]1[ffffff]/30\"",
                         "call api/Unit/UnitEnhanceExcuteEX: result 1"});
}

// How the player reaches the tutorial from the lobby.
enum Way {
    kLobby,      // the lobby starts it
    kNotice,     // the lobby's notice sends the player to the tutorial's scene
    kStoryBook,  // the quick-move bar's menu opens the story book
};

struct Start {
    const char* scenario;
    Way way;
    const char* popup;
    const char* under;
    const char* shows = nullptr;  // what its first step shows (a highlight, a box); none: its guide speaks
};

std::string NameOf(const testing::TestParamInfo<Start>& info) {
    std::string name = info.param.scenario;
    std::replace(name.begin(), name.end(), ',', '_');
    return name;
}

class TutorialStart : public testing::TestWithParam<Start> {};

TEST_P(TutorialStart, ItsScenarioStartsItAndItsFirstStepShows) {
    const Start& start = GetParam();
    const std::string lobby = "object:UI Root/AnchorCenter/MainBtns";
    std::vector<std::string> steps = client_test::RoadStepsUpTo("--tutorial", lobby);
    ASSERT_FALSE(steps.empty());
    if (start.way == kNotice)
        steps.insert(
            steps.end(),
            {"--press", "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorCenter/TopPanel/pfPopUpMsg(Clone)"});
    if (start.way == kStoryBook)
        steps.insert(
            steps.end(),
            {"--press",
             "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorButtom/QuickMoveSet/Menu_Button_Obj/Plate",
             "--press", "UI Root/pf_Menu_Popup(Clone)/Back_Spr/Contents/StoryBook_Btn"});
    const std::string popup = std::string(start.under) + "/" + start.popup + "(Clone)";
    const std::string end = start.shows ? popup + "/" + start.shows : popup;
    steps.insert(steps.end(), {"--until", "object:" + end});
    const client_test::Played run =
        PlaySteps("start_" + NameOf({start, 0}), {"--scenario", start.scenario}, steps);
    ASSERT_TRUE(run.message.empty()) << run.message;
    EXPECT_EQ(run.code, 0) << run.transcript;
    std::vector<std::string> mentions = {std::string("template ") + start.popup + "(Clone) under " +
                                         start.under};
    if (!start.shows)
        mentions.push_back("label " + popup + "/AnchorBottom/Character/Infomation/InfomationText/Label \"");
    mentions.push_back("end reached object:" + end + " (exit 0)");
    client_test::ExpectInOrder(run.transcript, mentions);
}

// The guild tutorial's second guide shows the guild boss unit 180311 and the account's own members of
// origins 111010, 111065 and 111069 (the scenario's account owns them), each playing its idle.
TEST(TutorialRoad, TheGuildTutorialsSecondGuideShowsTheBossAndTheMembers) {
    const std::string popup = "UI Root/AnchorCenter/PF_Tutorial_Guild(Clone)";
    const std::string guide = popup + "/Contents/Phase_1/GuildGuide2";
    std::vector<std::string> steps =
        client_test::RoadStepsUpTo("--tutorial", "object:UI Root/AnchorCenter/MainBtns");
    ASSERT_FALSE(steps.empty());
    steps.insert(
        steps.end(),
        {"--press", "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorCenter/TopPanel/pfPopUpMsg(Clone)",
         "--wait", "object:" + popup, "--press", popup + "/Collider", "--press", popup + "/Collider",
         "--press", popup + "/Collider"});
    const std::vector<std::string> figures = {
        guide + "/GvEUnit/Character/Spine", guide + "/GuildMember/Character1/Spine",
        guide + "/GuildMember/Character2/Spine", guide + "/GuildMember/Character3/Spine"};
    for (const std::string& figure : figures)
        steps.insert(steps.end(), {"--wait", "clip:" + figure + "=Idle"});
    steps.insert(steps.end(), {"--until", "object:" + guide});
    const client_test::Played run =
        PlaySteps("guild_tutorial_figures", {"--scenario", "tutorial_guild"}, steps);
    ASSERT_TRUE(run.message.empty()) << run.message;
    EXPECT_EQ(run.code, 0) << run.transcript;
    std::vector<std::string> mentions;
    for (const std::string& figure : figures)
        mentions.push_back("reached clip:" + figure + "=Idle");
    client_test::ExpectInOrder(run.transcript, mentions);
}

const char* const kCenter = "UI Root/AnchorCenter";
const char* const kRoot = "UI Root";
const char* const kIncubate = "UI Root/AnchorCenter/Incubate_Page";

INSTANTIATE_TEST_SUITE_P(
    EachGuidedTutorial, TutorialStart,
    testing::Values(
        Start{"tutorial_type", kLobby, "PF_Tutorial_Type", kCenter},
        Start{"tutorial_battle_path", kLobby, "PF_Tutorial_BattlePath", kCenter, "Contents/CampaignButton"},
        Start{"tutorial_battle_path2", kLobby, "PF_Tutorial_BattlePath2", kCenter, "Contents/CampaignButton"},
        Start{"tutorial_battle_path3", kLobby, "PF_Tutorial_BattlePath3", kCenter},
        Start{"tutorial_supply", kLobby, "PF_Tutorial_Supply", kCenter},
        Start{"tutorial_enhance", kNotice, "PF_Tutorial_CharacterEnhance", kRoot},
        Start{"tutorial_equip_wear", kNotice, "PF_Tutorial_Equipment_Wear", kRoot, "Contents/Equip"},
        Start{"tutorial_equip_enhance", kNotice, "PF_Tutorial_Equipment_Enhance", kRoot},
        Start{"tutorial_limit_break", kNotice, "PF_Tutorial_LimitBreak", kRoot},
        Start{"tutorial_link", kNotice, "PF_Tutorial_Link", kRoot},
        Start{"tutorial_simulator_room", kNotice, "PF_Tutorial_SimulatorRoom", kRoot},
        Start{"tutorial_explore", kNotice, "PF_Tutorial_Explore", kRoot,
              "Contents/Phase_1/ExplorButtonHighlight"},
        Start{"tutorial_lost_library", kNotice, "PF_Tutorial_LostLibrary", kRoot},
        Start{"tutorial_produce", kNotice, "PF_Tutorial_Produce", kIncubate},
        Start{"tutorial_incubate", kNotice, "PF_Tutorial_Incubate", kIncubate},
        Start{"tutorial_character_story", kStoryBook, "PF_Tutorial_CharacterStory", kCenter,
              "Contents/Phase_2/CharacterStoryButtonHighlight"},
        Start{"tutorial_my_room", kNotice, "PF_Tutorial_MyRoom", kRoot},
        Start{"tutorial_guild", kNotice, "PF_Tutorial_Guild", kCenter},
        Start{"tutorial_arena,arena_tutorial", kNotice, "PF_Tutorial_Arena", kRoot},
        Start{"tutorial_dungeon", kNotice, "PF_Tutorial_Dungeon", kRoot, "Contents/Phase_1/DungeonInfoPopup"},
        Start{"tutorial_dungeon_new", kNotice, "PF_Tutorial_Dungeon_New", kRoot}),
    NameOf);

}  // namespace
