// The prologue road whole, with the program's own wiring in this process: a new account under the
// server's prologue scenario plays scripts/run's prologue steps: the opening dialogue, the opening
// battle played by taps, its skill-use tutorial step by step (no auto anywhere), fought by both sides to
// its end by the battle's own rules, the nickname screen and the lobby. And an opening battle whose entry
// does not go through: each touch of its message tries the entry again.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "boot/Common.h"
#include "boot/tests/DevServerProcess.h"
#include "client/ClientRun.h"
#include "client/Options.h"
#include "client/Transcript.h"
#include "client/tests/RoadRun.h"
#include "client/tests/TestFiles.h"
#include "engine/core/Engine.h"
#include "engine/platform/Http.h"

namespace {

namespace fs = std::filesystem;

TEST(PrologueRoad, TheOpeningBattlePlayedByTheTutorialsTapsLeadsThroughTheNicknameScreenIntoTheLobby) {
    boot_test::DevServerProcess server({"--scenario", "prologue"});
    ASSERT_GT(server.port(), 0);
    client_test::RoadRun run = client_test::PrepareRoad("prologue", server.base_url(), "--prologue", 900);
    ASSERT_TRUE(run.settings) << run.message;
    client::RunSettings settings = std::move(*run.settings);
    const fs::path dir = run.dir;
    // The name the store call carries, read from its envelope as the server reads it.
    std::string sent;
    engine::HttpClient::Observer previous = engine::HttpClient::Ins().SetObserver(
        {[&](const engine::HttpRequest& request) {
             if (client::Transcript::UrlPath(request.Url()) == "api/Start/SetNickNameEX")
                 sent = Common::OpenEnvelope(request.Body()).form.value("nickName", "");
         },
         {}});
    std::ostringstream out;
    std::ostringstream err;
    const int code = client::RunClient(settings, out, err);
    engine::HttpClient::Ins().SetObserver(std::move(previous));
    server.Stop();
    fs::remove_all(dir);

    const std::string transcript = out.str();
    EXPECT_EQ(code, 0) << transcript;
    EXPECT_EQ(sent, "Tester") << "the typed name is the one sent";
    // Both sides fight: the boss of the last wave takes its turns and strikes the team, and is struck.
    // Who wins is the battle's own affair; the nickname screen follows either end.
    for (const char* fought : {"] damage EN_191249_POS_1ST", "] damage PL_"})
        EXPECT_NE(transcript.find(fought), std::string::npos) << fought << "\n" << transcript;
    EXPECT_EQ(transcript.find("press UI Root/AnchorTop/InfoPanel/TopRight/AutoButton"), std::string::npos)
        << "no auto";
    const std::string skillUse = "press UI Root/AnchorCenter/BattleTutorial/Contents/SkillUse/";
    size_t at = 0;
    for (const std::string& mention :
         {std::string("] battle start area 32110100"),
          // The marked enemy takes the first hero's normal attack.
          skillUse + "SKILL_USE_5", std::string("] skill PL_180006_POS_4TH 0 EN_191248_POS_2ND"),
          // The forced hero's third skill on the enemy tapped through its marker.
          skillUse + "SKILL_USE_7/Skill3", skillUse + "SKILL_USE_8/UnitTouch(Clone)",
          std::string("] skill PL_180003_POS_1ST 211001 EN_"), std::string("] wave 2"),
          // The next hero's third skill on an ally.
          skillUse + "SKILL_USE_11/Skill2", skillUse + "SKILL_USE_12/UnitTouch(Clone)",
          std::string("] skill PL_180016_POS_2ND 211021 PL_"), std::string("] wave 3"),
          // The boss's panel explained, then the boss tapped by name.
          std::string("reached object:UI Root/AnchorCenter/BattleTutorial/Contents/SkillUse/BossExplain"),
          std::string("press UI Root/AnchorCenter/Battle_Obj/EN_191249_POS_1ST"),
          std::string("] turn EN_191249_POS_1ST"), std::string("] battle end "),
          std::string("template PF_NickName(Clone) under "),
          std::string("call api/Start/CheckNickNameEX: result 1"),
          std::string("call api/Start/SetNickNameEX: result 1"),
          std::string("call api/Tutorial/TutorialProgressEX: result 1"), std::string("] scene MainScene"),
          std::string("end reached object:UI Root/AnchorCenter/MainBtns (exit 0)")}) {
        const size_t found = transcript.find(mention, at);
        EXPECT_NE(found, std::string::npos) << "missing or out of order: " << mention << "\n" << transcript;
        if (found != std::string::npos)
            at = found;
    }
}

TEST(PrologueRoad, AnEntryThatDoesNotGoThroughIsTriedAgainByTheTouchOfItsMessage) {
    const std::string entry = "api/Battle/PreviousWork_inBattleEX";
    const std::string message =
        "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorCenter/TopPanel/pfPopUpMsg(Clone)";
    std::vector<std::string> signIn = client_test::RoadStepsUpTo(
        "--prologue",
        "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorCenter/TopPanel/pfCommonPopup(Clone)/"
        "CommonPopUp/yes_button");
    ASSERT_FALSE(signIn.empty());
    const struct {
        const char* name;
        std::vector<std::string> server;
        std::vector<std::string> steps;  // after the sign-in
        size_t entries;
        std::vector<std::string> mentions;
    } roads[] = {
        {"refused",
         {"--scenario", "prologue,entry_refused"},
         {"--press", message, "--wait", "hidden:" + message, "--until", "object:" + message},
         2,
         {"call " + entry + ": result -1", "\"요청을 처리하지 못했습니다.\"", "press " + message,
          "call " + entry + ": result -1"}},
        // Offered again twice by the network popup, then given up on: its word's touch tries again.
        {"three unreadable replies, then answered",
         {"--scenario", "prologue", "--fault", "garble:" + entry + ":3"},
         {"--press", message, "--wait", "hidden:" + message, "--press", message, "--wait",
          "hidden:" + message, "--press", message, "--until", "scene:BattleScene"},
         4,
         {"call " + entry + ": reply unreadable", "\"네트워크 오류가 발생했습니다.\"",
          "call api/Common/getUserDataNeoEX: result 1", "press " + message, "call " + entry + ": result 1",
          "scene BattleScene"}},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.name);
        std::vector<std::string> steps = signIn;
        steps.insert(steps.end(), road.steps.begin(), road.steps.end());
        const client_test::Played run =
            client_test::PlaySteps("prologue_entry", road.server, steps, client_test::kRoadSeconds);
        ASSERT_TRUE(run.message.empty()) << run.message;
        EXPECT_EQ(run.code, 0) << run.transcript;
        EXPECT_EQ(run.Posts(entry), road.entries) << run.transcript;
        client_test::ExpectInOrder(run.transcript, road.mentions);
    }
}

}  // namespace
