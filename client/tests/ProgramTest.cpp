// The built program as a whole: exit codes and messages, the kept device identifier, and a run
// against the development server.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "boot/tests/DevServerProcess.h"
#include "client/tests/RoadSteps.h"
#include "client/tests/TestFiles.h"

namespace {

namespace fs = std::filesystem;

struct Ran {
    int exitCode = -1;
    std::string out;
    std::string err;
};

using client_test::Slurp;

class ClientProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("client_program_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    static std::string Config() { return std::string(CLIENT_SOURCE_DIR) + "/config/dev.json"; }

    Ran Run(std::vector<std::string> args) {
        args.insert(args.begin(), std::string(CLIENT_BINARY_DIR) + "/bin/client");
        const fs::path out = dir_ / "out.txt";
        const fs::path err = dir_ / "err.txt";
        // Built before the fork: the child makes only async-signal-safe calls until exec.
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(o, STDOUT_FILENO);
            dup2(e, STDERR_FILENO);
            execv(argv[0], argv.data());
            _exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        Ran ran;
        ran.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        ran.out = Slurp(out);
        ran.err = Slurp(err);
        return ran;
    }

    // The development configuration pointed at `server`, written into the test's folder.
    fs::path ConfigFor(const boot_test::DevServerProcess& server, nlohmann::json* out = nullptr) {
        nlohmann::json config = nlohmann::json::parse(Slurp(Config()));
        for (auto& [name, set] : config["serverSets"].items()) {
            set["web"] = server.base_url();
            set["content"] = server.base_url() + "content/";
        }
        const fs::path configFile = dir_ / "client.json";
        std::ofstream(configFile) << config.dump();
        if (out)
            *out = config;
        return configFile;
    }

    std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    fs::path dir_;
};

TEST_F(ClientProgram, BadCommandLinesAndConfigurationsAreExitCodeTwo) {
    nlohmann::json config = nlohmann::json::parse(Slurp(Config()));
    config.erase("aesKey");
    const fs::path broken = dir_ / "broken.json";
    std::ofstream(broken) << config.dump();
    std::ofstream(dir_ / "not_json.json") << "{\"gameServerType\": ";

    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
    const std::string data = (dir_ / "data").string();
    const Case cases[] = {
        {{"--config", Config()}, "usage: client"},
        {{"--config", Config(), "--data-dir", data, "--device-id", "short"}, "usage: client"},
        {{"--config", Config(), "--data-dir", data, "--max-game-seconds", "lots"}, "usage: client"},
        {{"--config", broken.string(), "--data-dir", data}, "aesKey"},
        {{"--config", (dir_ / "not_json.json").string(), "--data-dir", data}, "not_json.json"},
        {{"--config", (dir_ / "missing.json").string(), "--data-dir", data}, "missing.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        const Ran ran = Run(c.args);
        EXPECT_EQ(ran.exitCode, 2) << ran.out << ran.err;
        EXPECT_NE(ran.err.find(c.mentions), std::string::npos) << ran.err;
        EXPECT_EQ(ran.out, "");
        EXPECT_EQ(ran.err.find(config.value("salt", "no salt")), std::string::npos)
            << "no secret in messages";
    }
}

TEST_F(ClientProgram, KeepsOneDeviceIdentifierInTheDataFolderAndEndsWhereAsked) {
    const std::string data = (dir_ / "data").string();
    const Ran first = Run({"--config", Config(), "--data-dir", data, "--until", "scene:StartScene",
                           "--max-game-seconds", "20"});
    EXPECT_EQ(first.exitCode, 0) << first.out << first.err;
    const std::vector<std::string> lines = Lines(first.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(first.out.find("] scene StartScene\n"), std::string::npos) << first.out;
    EXPECT_NE(lines.back().find("] end reached scene:StartScene (exit 0)"), std::string::npos)
        << lines.back();
    const std::string id = Slurp(fs::path(data) / "device_id");
    EXPECT_GE(id.size(), 12u) << "at least 11 characters and a line end";

    const Ran second = Run({"--config", Config(), "--data-dir", data, "--until", "scene:StartScene",
                            "--max-game-seconds", "20"});
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_EQ(Slurp(fs::path(data) / "device_id"), id) << "stable across runs";

    // An until that never comes ends stuck at the time bound, and says so last.
    const Ran stuck = Run({"--config", Config(), "--data-dir", data, "--device-id", "X0123456789ABC",
                           "--until", "scene:NoSuchScene", "--max-game-seconds", "5"});
    EXPECT_EQ(stuck.exitCode, 1);
    const std::vector<std::string> stuckLines = Lines(stuck.out);
    ASSERT_FALSE(stuckLines.empty());
    EXPECT_NE(
        stuckLines.back().find("stuck: the time bound of 5 game seconds ran out; scene:NoSuchScene was never "
                               "reached (exit 1)"),
        std::string::npos)
        << stuckLines.back();
    EXPECT_EQ(Slurp(fs::path(data) / "device_id"), id) << "--device-id does not replace the kept one";
}

// The program against the development server, through the start-up, as a table of server scenarios.
// One start-up run a test, so each stands on its own.
struct StartUpCase {
    const char* name;
    const char* scenario;
    std::vector<std::string> args;
    int exitCode;
    std::vector<std::string> mentions;  // in this order
    std::string last;
    std::vector<std::string> absent;
};

std::vector<StartUpCase> StartUpCases() {
    const std::string login = "UI Root/AnchorCenter/login";
    const std::string center = "UI Root/AnchorCenter";
    const std::string downloadOk =
        "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorCenter/TopPanel/pfCommonPopup(Clone)/CommonPopUp/"
        "yes_button";
    const std::vector<std::string> toMainScene = {"--press", login + "/buttonGameStart",
                                                  "--press", center + "/Terms/Check1",
                                                  "--press", center + "/Terms/buttonConfirm",
                                                  "--press", center + "/Permission/LockSprite",
                                                  "--press", login + "/Login/buttonGuest",
                                                  "--press", center + "/GuestLogin/buttonConfirm",
                                                  "--press", downloadOk,
                                                  "--until", "scene:MainScene"};
    // The prologue's fixed team stands on the battle field once the battle scene's controller has run.
    const std::string battleUnit = "UI Root/AnchorCenter/Battle_Obj/PL_180003_POS_1ST";
    std::vector<std::string> toPrologueBattle(toMainScene.begin(), toMainScene.end() - 2);
    toPrologueBattle.insert(toPrologueBattle.end(), {"--until", "object:" + battleUnit});
    // The lobby's main buttons come in once its start-up has synchronised with the server.
    const std::string lobbyButtons = "UI Root/AnchorCenter/MainBtns";
    std::vector<std::string> toLobby(toMainScene.begin(), toMainScene.end() - 2);
    toLobby.insert(toLobby.end(), {"--until", "object:" + lobbyButtons});
    const std::string lobbyReached = "end reached object:" + lobbyButtons + " (exit 0)";
    const std::string battleReached = "end reached object:" + battleUnit + " (exit 0)";
    return {
        {"a new guest to the main scene",
         "",
         toMainScene,
         0,
         {"press " + login + "/buttonGameStart", "press " + center + "/Terms/Check1",
          "press " + center + "/Terms/buttonConfirm", "press " + center + "/Permission/LockSprite",
          // The system's permission dialog comes and goes; the login buttons follow.
          "focus lost", "focus gained", "shown " + login + "/Login/buttonGuest",
          "press " + login + "/Login/buttonGuest", "call api/LoginPage/CheckPlayerLoginEX: result 2",
          "press " + center + "/GuestLogin/buttonConfirm",
          "call api/LoadAssetBundle/LoadAssetBundleEX: result 1", "popup pfCommonPopup(Clone)",
          "press " + downloadOk, "reply api/Common/verifyNetworkStateAndServerStateEX: HTTP 200",
          "call api/Common/StartSceneDataEX: result 1", "] scene MainScene"},
         "end reached scene:MainScene (exit 0)",
         {"PF_GameStop_NewVersionArrive", "stuck"}},
        {"a new guest into the lobby",
         "",
         toLobby,
         0,
         {"] scene MainScene", "call api/MainScene/ServerCommunicationIntegrationEX: result 1",
          "shown " + lobbyButtons},
         lobbyReached.c_str(),
         {"stuck"}},
        {"to the login panel",
         "",
         {"--until", "state:login"},
         0,
         {"] scene StartScene", "label Start/UI Root/AnchorBottomLeft/VersionLabel \"v1.05\"",
          "template PF_Loading(Clone) under Start/UI Root/AnchorCenter",
          "request POST api/Start/GetClientVersionNewEX", "reply api/Start/GetClientVersionNewEX: HTTP 200",
          "label Start/UI Root/AnchorBottomRight/VersionLabel \"v1.3\"",
          "request GET content/DownloadContents/TQ_LocalDB.sqlite",
          "reply content/DownloadContents/TQ_LocalDB.sqlite: HTTP 200",
          "call api/Init/UpdateInitDataEX: result 1", "shown " + login},
         "end reached state:login (exit 0)",
         {}},
        {"a press once the button shows",
         "",
         {"--press", login + "/buttonGameStart", "--max-game-seconds", "120"},
         0,
         {"shown " + login + "/buttonGameStart", "press " + login + "/buttonGameStart"},
         "end quiet: nothing happened for 60 game seconds and nothing is pending (exit 0)",
         {}},
        {"maintenance notice, then quiet",
         "maintenance",
         {},
         0,
         {"reply api/Start/GetClientVersionNewEX: HTTP 200", "popup PF_GameStop_Maintenance(Clone) under ",
          "\"서버 점검 중입니다.\\n잠시 후 다시 접속해 주세요.\""},
         "end quiet: nothing happened for 60 game seconds and nothing is pending (exit 0)",
         {"PF_GameStop_NewVersionArrive"}},
        {"a new account's prologue battle sets up its fixed team",
         "prologue",
         toPrologueBattle,
         0,
         {"] scene BattleScene", "template PF_BattleUnit(Clone) under UI Root/AnchorCenter/Battle_Obj",
          "shown " + battleUnit},
         battleReached.c_str(),
         {"stuck"}},
        {"the new-version notice's buttons open the store page and the community page",
         "new_version",
         {"--press", "Start/" + center + "/PF_GameStop_NewVersionArrive(Clone)/CommonPopUp/yes_button",
          "--press", "Start/" + center + "/PF_GameStop_NewVersionArrive(Clone)/CommonPopUp/no_button"},
         0,
         {"popup PF_GameStop_NewVersionArrive(Clone)", "browser http://127.0.0.1/store/play",
          "browser http://127.0.0.1/cafe"},
         "end quiet: nothing happened for 60 game seconds and nothing is pending (exit 0)",
         {"stuck"}},
        {"maintenance never shows the login panel",
         "maintenance",
         {"--until", "state:login"},
         1,
         {"popup PF_GameStop_Maintenance(Clone)"},
         "end stuck: nothing happened for 60 game seconds; state:login was never reached (exit 1)",
         {}},
    };
}

class ClientStartUp : public ClientProgram, public ::testing::WithParamInterface<size_t> {};

TEST_P(ClientStartUp, RunsAgainstTheDevelopmentServer) {
    const StartUpCase c = StartUpCases()[GetParam()];
    {
        SCOPED_TRACE(c.name);
        std::vector<std::string> serverArgs;
        if (*c.scenario)
            serverArgs = {"--scenario", c.scenario};
        boot_test::DevServerProcess server(serverArgs);
        ASSERT_GT(server.port(), 0);
        nlohmann::json config = nlohmann::json::parse(Slurp(Config()));
        for (auto& [name, set] : config["serverSets"].items()) {
            set["web"] = server.base_url();
            set["content"] = server.base_url() + "content/";
        }
        const fs::path configFile = dir_ / "client.json";
        std::ofstream(configFile) << config.dump();
        const fs::path data = dir_ / (std::string("data-") + c.name);
        std::vector<std::string> args = {"--config", configFile.string(), "--data-dir", data.string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Ran ran = Run(args);
        server.Stop();

        EXPECT_EQ(ran.exitCode, c.exitCode) << ran.out;
        size_t at = 0;
        for (const std::string& mention : c.mentions) {
            const size_t found = ran.out.find(mention, at);
            EXPECT_NE(found, std::string::npos) << "missing or out of order: " << mention << "\n" << ran.out;
            if (found != std::string::npos)
                at = found;
        }
        const std::vector<std::string> lines = Lines(ran.out);
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines.back().find(c.last), std::string::npos) << lines.back();
        for (const std::string& text : c.absent) {
            EXPECT_EQ(ran.out.find(text), std::string::npos) << "unexpected: " << text << "\n" << ran.out;
        }
        // Never a key, salt or envelope in the transcript.
        EXPECT_EQ(ran.out.find(config.value("aesKey", "?")), std::string::npos);
        EXPECT_EQ(ran.out.find("\"ts\""), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ClientStartUp, ::testing::Range<size_t>(0, StartUpCases().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             std::string name = StartUpCases()[info.param].name;
                             for (char& ch : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             }
                             return name;
                         });

// The roads of scripts/run, with its own steps, against the development server: the play road from a
// fresh install into a story battle and back to the world map, the prologue road of a new account into
// its opening battle until the first turn's buttons are out, the skill-use tutorial's marker waiting
// (the rest of that road, the battle by the tutorial's taps, the nickname screen and the lobby, is
// PrologueRoad's test, in this process), and the units road from the lobby into the
// deck editor, whose change is saved once as it is left, into a unit's detail page, whose equipment
// tab puts a piece on the unit, and then into the main inventory, whose equipment bag sells a piece;
// and the arena road from the lobby's PvP button through an opponent's battle back to the battle log.
// One road a test, so each stands on its own.
struct RoadCase {
    const char* mode;
    const char* scenario;
    std::string upTo;  // the road's steps up to this argument, then --until it; empty: the whole road
    std::vector<std::string> mentions;  // in this order
    const char* last;
    std::vector<std::string> shown = {};  // anywhere in the transcript
};

std::vector<RoadCase> RoadCases() {
    const std::string center = "UI Root/AnchorCenter";
    const std::string result = center + "/BattleResult/PF_BattleResult(Clone)";
    const std::string autoOn = "object:UI Root/AnchorTop/InfoPanel/TopRight/AutoButton/OnMark";
    const std::string buttonsOut = "object:UI Root/AnchorBottom/BattleTurnCtr/Panel/Buttons/Skill1/Select";
    return {
        {"",
         "",
         "",
         {"] scene MainScene",
          "shown " + center + "/MainBtns",
          "press " + center + "/MainBtns/buttonCamaign",
          "press " + center + "/PF_ContinentPanel/ScrollView/ContinentSprite/ContinentRoot/Continent_1/Tag",
          "] scene MainStoryScene",
          "press UI Root/StationPanel/ScrollView/StationBGSprite/Station1",
          "press UI Root/AreaListPanel/AreaList/ScrollView/Grid/32110101",
          "press UI Root/ReadyToBattle/BattleStartButton_l",
          "call api/Battle/PreviousWork_inBattleEX: result 1",
          "] scene BattleScene",
          "] battle start area 32110101",
          "] wave 1",
          "press UI Root/AnchorTop/InfoPanel/TopRight/AutoButton",
          "reached " + autoOn,
          "] turn PL_111002_POS_2ND",
          "] skill PL_111002_POS_2ND 261108 EN_",
          "] damage EN_",
          "] death EN_",
          "] battle end win stars 3",
          "call api/Battle/Arrange_BattleResultEX: result 1",
          "call api/Common/getUserDataEndBattleEX: result 1",
          "press " + result + "/PF_RewardPopup(Clone)/BlackBG",
          "press " + result + "/Panel/ConfirmButton",
          "] scene MainStoryScene"},
         "end reached scene:MainStoryScene (exit 0)",
         // The account's and its units' experience within their levels: the top bar's progress, and a
         // result slot's before its count-up and where the count-up ends (the record holds the 800 the
         // area gives its units, "data17" of 32110101, from the level's start).
         {"InfoSet/Title_Spr02/Exp_Info_Back_Spr/EXP_Progress/Label \"[F0C550]200[ffffff]/2,400\"",
          "Slot1/UnitExpProgress/EXP_AddLabel \"[fff157]800[fffde7] / 1000\"",
          "Slot1/UnitExpProgress/EXP_AddLabel \"[FFFE00]800[FFFFFF] / 1000\""}},
        {"--prologue",
         "prologue",
         buttonsOut,
         {"call api/LoginPage/CheckPlayerLoginEX: result 2",
          "call api/Battle/PreviousWork_inBattleEX: result 1",
          "PF_Dialogue(Clone)/TitlePanel/Title/TitleLabel \"프롤로그\"",
          "PF_Dialogue(Clone)/MessageBox/Teller_Label \"세레나\"", "] scene BattleScene",
          "] battle start area 32110100", "] wave 1", "] turn PL_180006_POS_4TH", "reached " + buttonsOut},
         "end reached object:UI Root/AnchorBottom/BattleTurnCtr/Panel/Buttons/Skill1/Select (exit 0)"},
        {"--units",
         "",
         "",
         {"] scene CardInvenScene", "press UI Root/UnitListPage/Bottom/Setting",
          "press UI Root/HeroDeckMain_Page/Top/DeckPage/DeckUnitPosition/UnitSlot/Slot2",
          "call api/Unit/SaveDeckEX: result 1", "] scene MainScene",
          "call api/Unit/UnitEnhanceExcuteEX: result 1",
          "press UI Root/UnitInfoPage/UnitInfo/Bottom/Equip/Popup/EquipSelectPopup/PopupBG/Equip_Btn",
          "call api/Equip/EquipChangeOneEX: result 1",
          "reached hidden:UI Root/UnitInfoPage/UnitInfo/Bottom/Equip/Popup/EquipSelectPopup",
          "] scene MainScene", "press " + center + "/buttonInventory",
          "call api/MainInventory/GetInventoryDataEX: result 1",
          "press " + center + "/PF_MainInventory(Clone)/Contents/EquipBag/Scroll View/Grid/Cell00",
          "press " + center + "/PF_MainInventory(Clone)/Popup/EquipmentSellCheck/Buttons/Confirm",
          "call api/Equip/EquipSaleEX: result 1", "\"장비를 판매했습니다.\""},
         "end reached "
         "label:_SceneManager/pf_SceneManagerRoot(Clone)/AnchorCenter/TopPanel/pfPopUpMsg(Clone)/"
         "common_popup/"
         "lb_message=장비를 판매했습니다. (exit 0)"},
        {"--myroom",
         "myroom",
         "",
         {"] scene MainScene",
          "] scene MyRoom",
          "call api/MyRoom/GetPlayerMyRoomShopDataEX: result 1",
          "press UI Root/AnchorCenter/RoomButtons/btn_shop",
          "press UI Root/AnchorCenter/MRShop/TopTab/Tab2",
          "press GameManager/PlaceMenu/OK",
          "press UI Root/AnchorCenter/BuyPopUp/LocateBuy/BuyBtn",
          "call api/MyRoom/SetPlayerMyRoomShopDataEX: result 1",
          "reached object:GameManager/Product_9001",
          "press UI Root/AnchorCenter/MRShop/CloseBtn",
          "press GameManager/Product_101/resourceRoot/resource",
          "call api/MyRoom/Get_p_resourceEX: result 1",
          "press " + center + "/RoomButtons/btn_visit",
          "press " + center + "/VisitWindow/Scroll View/Grid/00/Button",
          "call api/MyRoom/SetVisitUserEX",
          "press " + center + "/RoomButtons/btn_randomVisit",
          "press " + center + "/RoomButtons/btn_back",
          "press " + center + "/RoomButtons/btn_chat",
          "call api/MyRoom/SetMyRoomChatEX",
          "call api/MyRoom/GetMyRoomChatEX: result 1"},
         "end reached object:UI Root/AnchorCenter/Board/Scroll View/Table/901/MyPlayer (exit 0)",
         // The typed line on the guestbook's row of it.
         {"Table/901/MyPlayer/ChatBackSprite/Label \"Hello guestbook\""}},
        {"--guild",
         "",
         "",
         {"] scene GuildScene", "call api/Guild/GetGuildDataEX", "call api/Guild/Create_p_guild: result 1",
          "call api/Guild/GuildAttendanceEx: result 1", "call api/Guild/GetGuildBossDataEX",
          "call api/Battle/PreviousWork_inBattle_GvEEX: result", "] scene BattleScene",
          "] battle start area 9101", "press UI Root/AnchorTop/InfoPanel/TopRight/AutoButton",
          "call api/Battle/GvEResultEX", "] scene GuildScene"},
         "end reached object:UI Root/AnchorCenter/Guild_Page/GuildBoss/AnchorBottom/buttonJoin (exit 0)"},
        {"--shop",
         "",
         "",
         {"] scene MainScene",
          "press "
          "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorButtom/QuickMoveSet/Shop_Button_Obj/Shop_Button",
          "press " + center + "/PF_ShopManager(Clone)/Shop_Page/Items/Scroll/Grid/Cell00",
          "call api/Shop/Buying_ShoppingEx: result 1", "call api/Shop/Get_p_shopEx: result 1",
          "call api/Common/getUserDataNeoEX: result 1",
          "press "
          "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorButtom/QuickMoveSet/Equ_Gacha_Button_Obj/"
          "Equ_Gacha_Button",
          "press " + center + "/PF_GachaManager(Clone)/Gacha/Gacha/UI/Buttons/10",
          "call api/Gacha/CGachaEX: result 0",
          "reached object:" + center +
              "/PF_GachaManager(Clone)/Gacha/GachaResult/PF_UnitInfo_Result/UI/buttonNext"},
         "end reached object:UI "
         "Root/AnchorCenter/PF_GachaManager(Clone)/Gacha/GachaResult/PF_UnitInfo_Result/"
         "Texture (exit 0)"},
        {"--arena",
         "",
         "",
         {"press " + center + "/MainBtns/buttonPvP", "] scene ArenaScene",
          "call api/Arena/ArenaInfoGetEX: result 1", "call api/Arena/ArenaGetOpponentListEX: result 1",
          "press UI "
          "Root/ArenaMainPanel/OpponentList/ScrollView/Grid/PF_OpponentListItem(Clone)/RightUI/"
          "ChallengeButton",
          "call api/Arena/SaveArenaDeckEX: result 1", "call api/Arena/ArenaUseTicketEX: result 1",
          "] scene BattleScene", "reached " + autoOn, "] battle end ",
          "call api/Arena/ArenaBattleResultEX: result 1",
          "press " + center + "/ArenaBattleResult/ArenaResult/AnchorBottom/Buttons/ConfirmButton",
          "] scene ArenaScene", "call api/Arena/GetArenaBattlelogEX: result 1"},
         "end reached object:UI Root/ArenaBattlelog/BattlelogList/List/Scrollview/Grid/BattleLogItem(Clone) "
         "(exit 0)",
         // The versus screen's season, from the arena's data after the arena scene has gone.
         // and the result's standing after the fight: win points and their change (a win over Rival,
         // 1,230 points, from 1,250: 20 x (1 - 1 / (10 ^ (-20 / 50) + 1)), six points by "r_arena_rank"
         // tier 2), and the place, which passed nobody (its change label stays empty).
         // Every unit of an arena battle carries the berserk, whose mark counts the turns down to its
         // first stage.
         {"ArenaStart/Title/Label \"시즌 3\"", "ResultPanel/WinPoint/Point \"1,256\"",
          "WinPoint/Defference \"(+6)\"", "Rank/Point/RankPoint \"38위\"",
          "passive PL_111001_POS_4TH B_Passive_261127", "passive EN_111001_POS_1ST B_Passive_261127",
          "TopLeft/Berserk/Label \"-4T\"", "Berserk/Buff1/LabelName \"광폭화 1단계\""}},
    };
}

class ClientRoad : public ClientProgram, public ::testing::WithParamInterface<size_t> {};

TEST_P(ClientRoad, PlaysTheRoadOfScriptsRun) {
    const RoadCase c = RoadCases()[GetParam()];
    {
        SCOPED_TRACE(*c.mode ? c.mode : "the play road");
        std::vector<std::string> steps = client_test::ScriptSteps(c.mode);
        ASSERT_FALSE(steps.empty()) << "scripts/run " << c.mode << " --print-steps";
        if (!c.upTo.empty()) {
            const auto at = std::find(steps.begin(), steps.end(), c.upTo);
            ASSERT_NE(at, steps.end()) << c.upTo << " is not a step of the road";
            steps.erase(at + 1, steps.end());
            steps.insert(steps.end(), {"--until", c.upTo});
        }
        std::vector<std::string> serverArgs;
        if (*c.scenario)
            serverArgs = {"--scenario", c.scenario};
        boot_test::DevServerProcess server(serverArgs);
        ASSERT_GT(server.port(), 0);
        nlohmann::json config;
        const fs::path configFile = ConfigFor(server, &config);
        const fs::path data = dir_ / (std::string("data") + c.mode);
        std::vector<std::string> args = {"--config",    configFile.string(),  "--data-dir",
                                         data.string(), "--max-game-seconds", "900"};
        // The script plays a road's battles from seed 1 unless the road names its own: a road's
        // battle, and so what it shows, is the same every run.
        if (std::find(steps.begin(), steps.end(), "--battle-seed") == steps.end())
            args.insert(args.end(), {"--battle-seed", "1"});
        args.insert(args.end(), steps.begin(), steps.end());
        const Ran ran = Run(args);
        server.Stop();

        EXPECT_EQ(ran.exitCode, 0) << ran.out;
        size_t at = 0;
        for (const std::string& mention : c.mentions) {
            const size_t found = ran.out.find(mention, at);
            EXPECT_NE(found, std::string::npos) << "missing or out of order: " << mention << "\n" << ran.out;
            if (found != std::string::npos)
                at = found;
        }
        const std::vector<std::string> lines = Lines(ran.out);
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines.back().find(c.last), std::string::npos) << lines.back();
        for (const std::string& text : c.shown)
            EXPECT_NE(ran.out.find(text), std::string::npos) << text << "\n" << ran.out;
        // The finished expedition the lobby finds is collected once, however often the road comes
        // back to the lobby.
        size_t completions = 0;
        for (size_t at = ran.out.find("call api/Supply/CompleteSupplyEx:"); at != std::string::npos;
             at = ran.out.find("call api/Supply/CompleteSupplyEx:", at + 1))
            ++completions;
        EXPECT_LE(completions, 1u) << ran.out;
        // Every server call of the road has its fixture: none goes unanswered or is refused.
        EXPECT_EQ(ran.out.find(": HTTP 404"), std::string::npos) << ran.out;
        EXPECT_EQ(ran.out.find(": result -"), std::string::npos) << ran.out;
        EXPECT_EQ(ran.out.find(config.value("aesKey", "?")), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, ClientRoad, ::testing::Range<size_t>(0, RoadCases().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             const std::string mode = RoadCases()[info.param].mode;
                             return mode.empty() ? std::string("play") : mode.substr(2);
                         });

// A fresh account from the lobby's side-story banner into the side story, on the development server's
// own player data: the first story episode is open to it, its area list shows the episode's areas and
// the first area readies on the scene's ready screen. The start-up road is the script's own.
// The run's error stream carries its warnings and errors; its debug lines only when asked for.
TEST_F(ClientProgram, DebugLinesReachTheErrorStreamOnlyWhenAsked) {
    boot_test::DevServerProcess server;
    ASSERT_GT(server.port(), 0);
    const std::string config = ConfigFor(server).string();
    for (const bool asked : {false, true}) {
        SCOPED_TRACE(asked ? "with --debug-log" : "without --debug-log");
        std::vector<std::string> args{
            "--config", config,        "--data-dir",         (dir_ / (asked ? "asked" : "plain")).string(),
            "--until",  "state:login", "--max-game-seconds", "60"};
        if (asked)
            args.push_back("--debug-log");
        const Ran ran = Run(args);
        EXPECT_EQ(ran.exitCode, 0) << ran.out << ran.err;
        EXPECT_EQ(ran.err.find("debug: csStartSceneManager: login panel shown\n") != std::string::npos, asked)
            << ran.err;
        for (const std::string& line : Lines(ran.err)) {
            const bool kept = line.starts_with("warning: ") || line.starts_with("error: ") ||
                              (asked && line.starts_with("debug: "));
            EXPECT_TRUE(kept) << line;
        }
    }
}

// A wait on what only another player can make happen holds for its bound in real seconds: the game
// steps with the wall clock meanwhile, through a request that is under way (the server's first reply
// comes a second late) and after it, instead of running its bound out in a few frames.
TEST_F(ClientProgram, AWaitOnAnotherPlayerHoldsItsBoundInRealSecondsThroughARequestUnderWay) {
    boot_test::DevServerProcess server({"--fault", "slow:api/Common/getSeverStateEX"});
    ASSERT_GT(server.port(), 0);
    const auto started = std::chrono::steady_clock::now();
    const Ran ran =
        Run({"--config", ConfigFor(server).string(), "--data-dir", (dir_ / "data").string(),
             "--max-game-seconds", "60", "--other-wait-seconds", "2", "--wait-other", "object:Nobody"});
    // A lower bound only: a loaded machine makes the run longer, never shorter.
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_EQ(ran.exitCode, 1) << ran.out;
    const size_t waiting =
        ran.out.find("] waiting object:Nobody (another player's doing; at most 2 real seconds)\n");
    const size_t late = ran.out.find("] reply api/Common/getSeverStateEX: HTTP 200\n");
    const std::string end =
        "] end stuck: object:Nobody was not reached in the real seconds it was given (exit 1)";
    const size_t ended = ran.out.find(end);
    ASSERT_NE(waiting, std::string::npos) << ran.out;
    ASSERT_NE(ended, std::string::npos) << ran.out;
    EXPECT_LT(waiting, late) << "the late reply came while the wait held\n" << ran.out;
    EXPECT_LT(late, ended) << ran.out;
    const std::vector<std::string> lines = Lines(ran.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find(end), std::string::npos) << lines.back();
    const double endedAt = std::stod(lines.back().substr(lines.back().find('[') + 1));
    EXPECT_GE(endedAt, 2.0) << lines.back();
    EXPECT_LT(endedAt, 60.0) << "the wait's own bound ended the run, not the run's";
    EXPECT_GE(wall, 2.0);
}

TEST_F(ClientProgram, OpensTheFirstSideStoryEpisodeFromTheLobbysBanner) {
    const std::string center = "UI Root/AnchorCenter";
    const std::string lobbyButtons = "object:" + center + "/MainBtns";
    std::vector<std::string> steps = client_test::ScriptSteps("");
    const auto lobby = std::find(steps.begin(), steps.end(), lobbyButtons);
    ASSERT_NE(lobby, steps.end()) << "the play road no longer waits for the lobby";
    steps.erase(lobby + 1, steps.end());
    const std::string areaCell = center + "/Story/AreaListPanel/ScrollView/Grid/AreaItem";
    const std::string start = center + "/ReadyToBattle/BattleStartButton_l";
    steps.insert(steps.end(),
                 {"--press", center + "/TAP/buttonSideStory", "--wait", "scene:SideStoryScene", "--press",
                  "UI Root/AnchorBottom/SideStoryPage/ButtonStory", "--press",
                  center + "/Story/Episode/Episode1", "--press", areaCell, "--until", "object:" + start});
    boot_test::DevServerProcess server;
    ASSERT_GT(server.port(), 0);
    const fs::path configFile = ConfigFor(server);
    std::vector<std::string> args = {
        "--config", configFile.string(), "--data-dir", (dir_ / "data").string(), "--max-game-seconds", "300"};
    args.insert(args.end(), steps.begin(), steps.end());
    const Ran ran = Run(args);
    server.Stop();

    EXPECT_EQ(ran.exitCode, 0) << ran.out;
    // A press comes before what it changes: the finger goes down, and the screen answers as it lifts.
    const std::string mentions[] = {
        "call api/Common/StartSceneDataEX: result 1",
        "press " + center + "/TAP/buttonSideStory",
        "call api/Common/getUserDataNeoEX: result 1",
        "] scene SideStoryScene",
        "press UI Root/AnchorBottom/SideStoryPage/ButtonStory",
        // The second episode waits for the last area of the first.
        center + "/Story/Episode/Episode2/Lock/Txt \"1-3 ",
        "press " + center + "/Story/Episode/Episode1",
        center + "/Story/AreaListPanel/TopBanner/Banner/Title/Txt \"여름 섬 1\"",
        "shown " + areaCell,
        "press " + areaCell,
        center + "/ReadyToBattle/StageTitle \"1-1\"",
        "end reached object:" + start + " (exit 0)",
    };
    size_t at = 0;
    for (const std::string& mention : mentions) {
        const size_t found = ran.out.find(mention, at);
        EXPECT_NE(found, std::string::npos) << "missing or out of order: " << mention << "\n" << ran.out;
        if (found != std::string::npos)
            at = found;
    }
    EXPECT_EQ(ran.out.find(": HTTP 404"), std::string::npos) << ran.out;
}

}  // namespace
