// A returning player goes on where it left off: the same install (data folder and device) signs in
// again to the account as the development server holds it, with the program's own wiring in this
// process. The returning-player road of scripts/run wins the first story area twice and comes back to
// its clears, stars, levels and the day's missions; the prologue and the advanced battle tutorial, once
// played, are not played again; and the progression road's wins open the side story's next station.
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
    client_test::RoadRun run = client_test::PrepareSteps(dir, server.base_url(), steps, client_test::kRoadSeconds);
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
    client_test::ExpectInOrder(first.transcript, {"battle end win", "battle end win", "scene MainStoryScene"});

    const client_test::Played again = PlayOn(dir, server, runs.at("again"));
    EXPECT_EQ(again.code, 0) << again.transcript;
    EXPECT_EQ(again.transcript.find("scene BattleScene"), std::string::npos) << "nothing is played again";
    const std::string station = "UI Root/StationPanel/ScrollView/StationBGSprite/Station1";
    client_test::ExpectInOrder(
        again.transcript,
        {"call api/LoginPage/CheckPlayerLoginEX: result 1",
         // The day's missions as the victories left them: two of 810002's three clears.
         "reached label:" + kAnchor + "/Quest_Page/DailyMission/ScrollView/Grid/DailyMissionListItem(Clone)#2/Count=[43c5a5]2[-] / 3",
         // The first station's three stars: its first area won with all three.
         station + "/Infomaion/StarInfo/CountLabel \"3\"",
         "reached sprite:UI Root/AreaListPanel/AreaList/ScrollView/Grid/32110101/Clear/Star/Star3=story_star",
         // The deck's units at the level the two victories raised them to: each victory's 800 unit
         // experience ("data17" of 32110101) from the units' 4,500 at level 10 passes 5,500, where level
         // 11 begins ("data85").
         "end reached label:UI Root/ReadyToBattle/DeckPanel/UnitSlot/Slot1/Unit_Info/Level_Spr/Label=[fff0ec]Lv "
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
    const client_test::Played again = PlayOn(
        dir, server, {"--press", kAnchor + "/login/buttonGameStart", "--until", "object:" + kAnchor + "/MainBtns"});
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
    const client_test::Played run =
        client_test::PlaySteps("adv_battle_once", {"--scenario", "adv_battle_tutorial"}, steps, client_test::kRoadSeconds);
    ASSERT_TRUE(run.message.empty()) << run.message;
    EXPECT_EQ(run.code, 0) << run.transcript;
    EXPECT_EQ(run.Posts("api/Battle/PreviousWork_inBattleEX"), 1u) << "the tutorial's battle once";
}

// The progression road wins the side story's first station, area after area, each readied from the
// result of the one before (the victory opened it); the last victory opens the next station, whose
// episode loses its lock.
TEST(ProgressionRoad, WinningAStationsAreasInOrderOpensTheNextStation) {
    const std::vector<std::string> steps = client_test::ScriptSteps("--progression");
    ASSERT_FALSE(steps.empty());
    const client_test::Played run = client_test::PlaySteps("progression", {}, steps, client_test::kRoadSeconds);
    ASSERT_TRUE(run.message.empty()) << run.message;
    EXPECT_EQ(run.code, 0) << run.transcript;
    EXPECT_EQ(run.Posts("api/Battle/Arrange_BattleResultEX"), 3u);
    std::vector<int> entered;
    for (const nlohmann::json& form : run.posted.at("api/Battle/PreviousWork_inBattleEX"))
        entered.push_back(form.value("area_id", 0));
    // The side story's first station ("data17" of station 411101), in area order.
    EXPECT_EQ(entered, (std::vector<int>{41110101, 41110102, 41110103}));
    client_test::ExpectInOrder(run.transcript, {"battle start area 41110103", "battle end win",
                                                "end reached hidden:UI Root/AnchorCenter/Story/Episode/Episode2/Lock"});
}

}  // namespace
