// Progress through the client, with the program's own wiring in this process: a returning player goes
// on where it left off (the same install, data folder and device, signs in again to the account as the
// development server holds it): the returning-player road of scripts/run wins the first story area
// twice and comes back to its clears, stars, levels and the day's missions; the prologue and the
// advanced battle tutorial, once played, are not played again; a locked floor's entry is refused in
// words; a daily mission and an achievement are claimed after the play that makes them due; and the
// progression road's wins open the side story's next station.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "client/tests/RoadRun.h"

namespace {

namespace fs = std::filesystem;

const std::string kAnchor = "UI Root/AnchorCenter";

// The runs of a road that plays more than one (its "== NAME" lines), by name.
std::map<std::string, std::vector<std::string>> Runs(const std::string& mode) {
    std::map<std::string, std::vector<std::string>> runs;
    std::string name;
    for (const std::string& line : client_test::ScriptSteps(mode)) {
        if (line.starts_with("== ")) {
            name = line.substr(3);
            continue;
        }
        runs[name].push_back(line);
    }
    return runs;
}

// One run of `steps` on the install in `dir`, against the server.
client_test::Played PlayOn(const fs::path& dir, const boot_test::DevServerProcess& server,
                           const std::vector<std::string>& steps) {
    client_test::RoadRun run =
        client_test::PrepareSteps(dir, server.base_url(), steps, client_test::kRoadSeconds);
    return client_test::Play(run);
}

TEST(ReturningPlayerRoad, TheSameInstallSignsInAgainToItsClearsStarsLevelsAndMissions) {
    const auto runs = Runs("--returning");
    ASSERT_EQ(runs.size(), 2u);
    boot_test::DevServerProcess server;
    ASSERT_GT(server.port(), 0);
    const fs::path dir = client_test::FreshRunFolder("returning_player");
    const client_test::Played first = PlayOn(dir, server, runs.at("first"));
    EXPECT_EQ(first.code, 0) << first.transcript;
    EXPECT_EQ(first.Posts("api/Battle/Arrange_BattleResultEX"), 2u) << first.transcript;
    client_test::ExpectInOrder(first.transcript,
                               {"battle end win", "battle end win", "scene MainStoryScene"});

    const client_test::Played again = PlayOn(dir, server, runs.at("again"));
    EXPECT_EQ(again.code, 0) << again.transcript;
    EXPECT_EQ(again.transcript.find("scene BattleScene"), std::string::npos) << "nothing is played again";
    const std::string station = "UI Root/StationPanel/ScrollView/StationBGSprite/Station1";
    client_test::ExpectInOrder(
        again.transcript,
        {"call api/LoginPage/CheckPlayerLoginEX: result 1",
         // The day's missions as the victories left them: two of 810002's three clears.
         "reached label:" + kAnchor +
             "/Quest_Page/DailyMission/ScrollView/Grid/DailyMissionListItem(Clone)#2/Count=[43c5a5]2[-] / 3",
         // The first station's three stars: its first area won with all three.
         station + "/Infomaion/StarInfo/CountLabel \"3\"",
         "reached sprite:UI Root/AreaListPanel/AreaList/ScrollView/Grid/32110101/Clear/Star/Star3=story_star",
         // The deck's units at the level the two victories raised them to: each victory's 800 unit
         // experience ("data17" of 32110101) from the units' 4,500 at level 10 passes 5,500, where level
         // 11 begins ("data85").
         "end reached label:UI "
         "Root/ReadyToBattle/DeckPanel/UnitSlot/Slot1/Unit_Info/Level_Spr/Label=[fff0ec]Lv "
         "[ffcc00]11"});
    fs::remove_all(dir);
}

// The prologue's account (`prologue`: tutorial 891000) plays the prologue battle at its first start;
// at the next start of the same install it signs in to the lobby, the prologue behind it.
TEST(ReturningPlayerRoad, ThePrologueIsPlayedOnce) {
    const std::vector<std::string> prologue = client_test::ScriptSteps("--prologue");
    ASSERT_FALSE(prologue.empty());
    boot_test::DevServerProcess server({"--scenario", "prologue"});
    ASSERT_GT(server.port(), 0);
    const fs::path dir = client_test::FreshRunFolder("returning_prologue");
    const client_test::Played first = PlayOn(dir, server, prologue);
    EXPECT_EQ(first.code, 0) << first.transcript;
    EXPECT_NE(first.transcript.find("battle start area 32110100"), std::string::npos);
    const client_test::Played again =
        PlayOn(dir, server,
               {"--press", kAnchor + "/login/buttonGameStart", "--until", "object:" + kAnchor + "/MainBtns"});
    EXPECT_EQ(again.code, 0) << again.transcript;
    EXPECT_EQ(again.transcript.find("battle start area 32110100"), std::string::npos) << again.transcript;
    client_test::ExpectInOrder(again.transcript,
                               {"call api/LoginPage/CheckPlayerLoginEX: result 1", "scene MainScene"});
    fs::remove_all(dir);
}

// The advanced battle tutorial's victory moves the account on: the next lobby entry starts the
// tutorial after it (the gacha tutorial, 891002), not the same battle again.
TEST(ReturningPlayerRoad, TheAdvancedBattleTutorialIsNotPlayedAgain) {
    std::vector<std::string> steps = client_test::ScriptSteps("--adv-battle");
    ASSERT_FALSE(steps.empty());
    steps.pop_back();
    steps.pop_back();
    const std::string gacha = kAnchor + "/PF_Tutorial_Gacha(Clone)/Contents/Phase_1/GachaButtonHighlight";
    steps.insert(steps.end(), {"--wait", "scene:MainScene", "--until", "object:" + gacha});
    const client_test::Played run = client_test::PlaySteps(
        "adv_battle_once", {"--scenario", "adv_battle_tutorial"}, steps, client_test::kRoadSeconds);
    ASSERT_TRUE(run.message.empty()) << run.message;
    EXPECT_EQ(run.code, 0) << run.transcript;
    EXPECT_EQ(run.Posts("api/Battle/PreviousWork_inBattleEX"), 1u) << "the tutorial's battle once";
}

// The guild tutorial, played to its end (`tutorial_guild`: the account at 891111), is not played again:
// the next guild entry opens the guild scene without it, the lobby's synchronisation reading the step
// the server took.
TEST(ProgressRoad, TheGuildTutorialIsNotPlayedAgain) {
    std::vector<std::string> steps = client_test::RoadStepsUpTo("--lobby", "object:" + kAnchor + "/MainBtns");
    ASSERT_FALSE(steps.empty());
    const std::string popup = kAnchor + "/PF_Tutorial_Guild(Clone)";
    const std::string quick = "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorButtom/QuickMoveSet";
    steps.insert(
        steps.end(),
        {"--press", "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorCenter/TopPanel/pfPopUpMsg(Clone)",
         "--wait", "object:" + popup});
    // Its three lines, each touched twice (the first touch shows the line whole).
    for (int touch = 0; touch < 6; ++touch)
        steps.insert(steps.end(), {"--press", popup + "/Collider"});
    steps.insert(steps.end(),
                 {"--wait", "hidden:" + popup, "--press", quick + "/Home_Button_Obj/Home_Button", "--wait",
                  "object:" + kAnchor + "/MainBtns", "--press", quick + "/Guild_Button_Obj/Guild_Button",
                  "--wait", "scene:GuildScene", "--press", quick + "/Home_Button_Obj/Home_Button", "--until",
                  "object:" + kAnchor + "/MainBtns"});
    const client_test::Played run = client_test::PlaySteps(
        "guild_tutorial_once", {"--scenario", "tutorial_guild"}, steps, client_test::kRoadSeconds);
    ASSERT_TRUE(run.message.empty()) << run.message;
    EXPECT_EQ(run.code, 0) << run.transcript;
    EXPECT_EQ(run.Posts("api/Tutorial/TutorialProgressEX"), 1u);
    const std::string made = "template PF_Tutorial_Guild(Clone)";
    const size_t first = run.transcript.find(made);
    ASSERT_NE(first, std::string::npos) << run.transcript;
    EXPECT_EQ(run.transcript.find(made, first + 1), std::string::npos) << "once\n" << run.transcript;
    client_test::ExpectInOrder(
        run.transcript,
        {"call api/Tutorial/TutorialProgressEX: result 1",
         "call api/MainScene/ServerCommunicationIntegrationEX: result 1", "scene GuildScene"});
}

// A station dungeon's floor not yet open (`stage_cleared`: the dungeons open, none of the harbour ruins'
// floors won) is refused in words: the boss floor's ready screen opens, its start is refused by the
// server (-1), the player hears so, no battle starts and nothing is charged.
TEST(ProgressRoad, ALockedFloorsEntryIsRefusedInWords) {
    std::vector<std::string> steps =
        client_test::RoadStepsUpTo("--dungeon", "UI Root/ReadyToBattle/BattleStartButton_l");
    ASSERT_FALSE(steps.empty());
    const std::string message =
        "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorCenter/TopPanel/pfPopUpMsg(Clone)";
    steps.insert(steps.end(),
                 {"--until", "label:" + message + "/common_popup/lb_message=요청을 처리하지 못했습니다."});
    const client_test::Played run = client_test::PlaySteps("locked_floor", {"--scenario", "stage_cleared"},
                                                           steps, client_test::kRoadSeconds);
    ASSERT_TRUE(run.message.empty()) << run.message;
    EXPECT_EQ(run.code, 0) << run.transcript;
    EXPECT_EQ(run.transcript.find("scene BattleScene"), std::string::npos) << run.transcript;
    ASSERT_EQ(run.Posts("api/Battle/PreviousWork_inBattleEX"), 1u);
    EXPECT_EQ(run.posted.at("api/Battle/PreviousWork_inBattleEX")[0].value("area_id", 0), 32110903);
    client_test::ExpectInOrder(
        run.transcript, {"call api/Battle/PreviousWork_inBattleEX: result -1", "popup pfPopUpMsg(Clone)"});
}

// The day's mission and an achievement are claimed after the play that makes them due: five victories
// of the first story area are three clears for daily mission 810002 ("clear 3 stages", 10 gems) and
// ten monsters (two a battle, "data18") for achievement 820101 ("defeat 10 monsters", 20 gems).
TEST(ProgressRoad, ADailyMissionAndAnAchievementAreClaimedAfterThePlayThatMakesThemDue) {
    std::vector<std::string> steps = client_test::ScriptSteps("");
    ASSERT_FALSE(steps.empty());
    const std::string result = kAnchor + "/BattleResult/PF_BattleResult(Clone)";
    for (int again = 0; again < 4; ++again)
        steps.insert(steps.end(),
                     {"--press", "UI Root/AreaListPanel/AreaList/ScrollView/Grid/32110101", "--press",
                      "UI Root/ReadyToBattle/BattleStartButton_l", "--wait", "scene:BattleScene", "--wait",
                      "object:UI Root/AnchorTop/InfoPanel/TopRight/AutoButton/OnMark", "--press",
                      result + "/PF_RewardPopup(Clone)/BlackBG", "--press", result + "/Panel/ConfirmButton",
                      "--wait", "scene:MainStoryScene"});
    const std::string reward = "UI Root/PF_RewardPopup(Clone)";
    const std::string quest = kAnchor + "/Quest_Page";
    steps.insert(
        steps.end(),
        {"--press",
         "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorButtom/QuickMoveSet/Home_Button_Obj/Home_Button",
         "--wait",
         "object:" + kAnchor + "/MainBtns",
         "--press",
         kAnchor + "/buttonDMission",
         "--press",
         quest + "/DailyMission/ScrollView/Grid/DailyMissionListItem(Clone)/Btn",
         "--wait",
         "label:" + reward + "/SingleReward/Grid/PF_RewardItem(Clone)/ItemCount_Label=10",
         "--press",
         reward + "/BlackBG",
         "--wait",
         "hidden:" + reward + "/BlackBG",
         "--press",
         quest + "/Top/Scene_Index_Page/Tab_Buttons/List02_Button",
         "--press",
         quest + "/Achievement/ScrollView/Grid/DailyMissionListItem(Clone)/Btn",
         "--until",
         "label:" + reward + "/SingleReward/Grid/PF_RewardItem(Clone)/ItemCount_Label=20"});
    const client_test::Played run =
        client_test::PlaySteps("claims_due", {}, steps, client_test::kRoadSeconds);
    ASSERT_TRUE(run.message.empty()) << run.message;
    EXPECT_EQ(run.code, 0) << run.transcript;
    EXPECT_EQ(run.Posts("api/Battle/Arrange_BattleResultEX"), 5u);
    ASSERT_EQ(run.Posts("api/DailyMission/GetMissionRewardEX"), 1u);
    EXPECT_EQ(run.posted.at("api/DailyMission/GetMissionRewardEX")[0].value("mission_id", 0), 810002);
    ASSERT_EQ(run.Posts("api/Mission/GetAchieveRewardEX"), 1u);
    EXPECT_EQ(run.posted.at("api/Mission/GetAchieveRewardEX")[0].value("achieve_id", 0), 820101);
    client_test::ExpectInOrder(run.transcript, {"call api/DailyMission/GetMissionRewardEX: result 1",
                                                "call api/Mission/GetAchieveRewardEX: result 1"});
}

// The progression road wins the side story's first station, area after area, each readied from the
// result of the one before (the victory opened it); the last victory opens the next station, whose
// episode loses its lock.
TEST(ProgressionRoad, WinningAStationsAreasInOrderOpensTheNextStation) {
    const std::vector<std::string> steps = client_test::ScriptSteps("--progression");
    ASSERT_FALSE(steps.empty());
    const client_test::Played run =
        client_test::PlaySteps("progression", {}, steps, client_test::kRoadSeconds);
    ASSERT_TRUE(run.message.empty()) << run.message;
    EXPECT_EQ(run.code, 0) << run.transcript;
    EXPECT_EQ(run.Posts("api/Battle/Arrange_BattleResultEX"), 3u);
    std::vector<int> entered;
    for (const nlohmann::json& form : run.posted.at("api/Battle/PreviousWork_inBattleEX"))
        entered.push_back(form.value("area_id", 0));
    // The side story's first station ("data17" of station 411101), in area order.
    EXPECT_EQ(entered, (std::vector<int>{41110101, 41110102, 41110103}));
    client_test::ExpectInOrder(run.transcript,
                               {"battle start area 41110103", "battle end win",
                                "end reached hidden:UI Root/AnchorCenter/Story/Episode/Episode2/Lock"});
}

}  // namespace
