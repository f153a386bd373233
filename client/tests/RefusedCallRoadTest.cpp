// Calls whose reply carries its refusal in its own rows, refused once on their roads with the program's
// own wiring in this process: the call's line reads the refusal's code (these used to read "result 1"
// while the screen said it was refused), the player reads why, and nothing of the refused reply shows.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "client/tests/RoadRun.h"
#include "engine/core/Debug.h"

namespace {

const std::string kAnchor = "UI Root/AnchorCenter";
const std::string kPopup = "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorCenter/TopPanel/pfPopUpMsg(Clone)";
const std::string kAuto = "object:UI Root/AnchorTop/InfoPanel/TopRight/AutoButton/OnMark";

struct Refusal {
    const char* name;
    const char* mode;      // scripts/run's road
    const char* scenario;  // the road's own scenario, if any
    std::string fault;     // how the one call is refused
    std::string path;
    std::string after;  // the road's step after which the refusal comes
    std::string line;   // the call's line
    std::string told;   // the words the player reads
    std::string never;  // what the road must not show, if anything
};

void PrintTo(const Refusal& r, std::ostream* out) {
    *out << r.name;
}

const Refusal kRefusals[] = {
    {"Attendance", "--missions", "", "refuse:api/Common/Get_Attendance_RewardEX",
     "api/Common/Get_Attendance_RewardEX", "object:" + kAnchor + "/MainBtns", "result -1",
     "받을 수 있는 보상이 없습니다.", "UI Root/PF_RewardPopup(Clone)"},
    {"Victory", "", "", "refuse:api/Battle/Arrange_BattleResultEX", "api/Battle/Arrange_BattleResultEX",
     kAuto, "result -1", "이번 전투 결과는 기록되지 않았습니다.", "PF_RewardPopup(Clone)"},
    {"TutorialStep", "--tutorial", "tutorial", "refuse.tutorial_refused:api/Tutorial/TutorialProgressEX",
     "api/Tutorial/TutorialProgressEX",
     kAnchor + "/PF_Tutorial_Gacha(Clone)/Contents/Phase_1/GachaConfirmButtonHighlight", "result -2",
     "튜토리얼 진행을 저장하지 못했습니다.", ""},
    {"Mail", "--social", "", "refuse:api/Mail/GetMailGiftEX", "api/Mail/GetMailGiftEX",
     kAnchor + "/MailManager/TopGUI/Mail/NormalBtns/Btn", "result -1", "요청을 처리하지 못했습니다.",
     "UI Root/PF_RewardPopup(Clone)"},
    {"EventReward", "--missions", "", "refuse:api/Event/GetEventRewardEX", "api/Event/GetEventRewardEX",
     "UI Root/EVENT_860001(Clone)/Misson/Misson_86000101/GetPanel", "result -2",
     "받을 수 있는 보상이 없습니다.", "Misson_86000101/ClearPanel"},
    {"ArenaTicket", "--arena", "", "refuse.arena_refused:api/Arena/ArenaUseTicketEX",
     "api/Arena/ArenaUseTicketEX", "UI Root/ArenaReadyToBattle/BottomPanel/Bg/BattleStartButton", "result 0",
     "입장권이 부족합니다.", "scene BattleScene"},
    {"GuildBossEntry", "--guild", "", "refuse:api/Battle/PreviousWork_inBattle_GvEEX",
     "api/Battle/PreviousWork_inBattle_GvEEX",
     kAnchor + "/Guild_Page/GuildBoss/GuildReadyToBattle/BottomPanel/BattleStartButton", "result -2",
     "식량이 부족합니다.", "scene BattleScene"},
    {"GuildBossResult", "--guild", "", "refuse:api/Battle/GvEResultEX", "api/Battle/GvEResultEX", kAuto,
     "result -1", "이번 공격은 기록되지 않았습니다.", ""},
    {"MyRoomGift", "--myroom", "myroom", "refuse.myroom_refused:api/MyRoom/GiveUnitGiftEX",
     "api/MyRoom/GiveUnitGiftEX", "UI Root/Window/GiftPop/Background/PresentButton", "result -1",
     "선물할 수 없습니다.", ""},
    {"EquipSale", "--units", "", "refuse:api/Equip/EquipSaleEX", "api/Equip/EquipSaleEX",
     "UI Root/AnchorCenter/PF_MainInventory(Clone)/Popup/EquipmentSellCheck/Buttons/Confirm", "result -1",
     "요청을 처리하지 못했습니다.", "장비를 판매했습니다."},
    // A device whose clock is far off: the server takes the request for none and the player is asked to
    // set the time.
    {"RequestTime", "--social", "", "timestamp:api/Mail/GetMailGiftEX", "api/Mail/GetMailGiftEX",
     kAnchor + "/MailManager/TopGUI/Mail/NormalBtns/Btn", "request time refused",
     "기기의 시간 설정을 확인해 주세요.", "UI Root/PF_RewardPopup(Clone)"},
};

std::string RefusalName(const ::testing::TestParamInfo<Refusal>& info) {
    return info.param.name;
}

class RefusedCallRoad : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusedCallRoad, ReadsAsTheRefusalItIs) {
    const Refusal& r = GetParam();
    std::vector<std::string> steps = client_test::RoadStepsUpTo(r.mode, r.after);
    ASSERT_FALSE(steps.empty()) << r.after;
    steps.insert(steps.end(), {"--until", "object:" + kPopup});
    std::vector<std::string> server = {"--fault", r.fault};
    if (*r.scenario)
        server.insert(server.end(), {"--scenario", r.scenario});
    const client_test::Played run =
        client_test::PlaySteps(std::string("refused_") + r.name, server, steps, 300);
    ASSERT_TRUE(run.message.empty()) << run.message;

    EXPECT_EQ(run.code, 0) << run.transcript;
    EXPECT_EQ(run.Posts(r.path), 1u) << "a refusal is not sent again\n" << run.transcript;
    EXPECT_NE(run.transcript.find("call " + r.path + ": " + r.line), std::string::npos) << run.transcript;
    EXPECT_EQ(run.transcript.find("call " + r.path + ": result 1"), std::string::npos) << run.transcript;
    if (!r.told.empty()) {
        EXPECT_NE(run.transcript.find(r.told), std::string::npos) << run.transcript;
    }
    if (!r.never.empty()) {
        const size_t call = run.transcript.find("call " + r.path);
        EXPECT_EQ(run.transcript.find(r.never, call == std::string::npos ? 0 : call), std::string::npos)
            << run.transcript;
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, RefusedCallRoad, ::testing::ValuesIn(kRefusals), RefusalName);

// After a refused attendance claim the popup is usable again: the player reads why, touches the
// message away, and the popup's own close and the back key both shut it.
TEST(RefusedAttendanceRoad, LeavesThePopupClosable) {
    const std::string attendance = kAnchor + "/AttendanceCheck_Popup";
    struct Close {
        const char* name;
        std::vector<std::string> steps;
    };
    const Close closes[] = {
        {"its dark frame", {"--press", attendance + "/BlackBG"}},
        {"the back key", {"--back"}},
    };
    for (const Close& close : closes) {
        SCOPED_TRACE(close.name);
        std::vector<std::string> steps = client_test::RoadStepsUpTo("--missions", "object:" + attendance);
        ASSERT_FALSE(steps.empty());
        steps.insert(steps.end(), {"--wait", "object:" + kPopup, "--press", kPopup, "--wait",
                                   "hidden:" + kPopup, "--wait", "hidden:" + attendance + "/ClickBG"});
        steps.insert(steps.end(), close.steps.begin(), close.steps.end());
        steps.insert(steps.end(), {"--until", "hidden:" + attendance});
        const client_test::Played run = client_test::PlaySteps(
            "refused_attendance_close", {"--fault", "refuse:api/Common/Get_Attendance_RewardEX"}, steps, 300);
        ASSERT_TRUE(run.message.empty()) << run.message;
        EXPECT_EQ(run.code, 0) << run.transcript;
        EXPECT_EQ(run.Posts("api/Common/Get_Attendance_RewardEX"), 1u) << run.transcript;
        client_test::ExpectInOrder(run.transcript,
                                   {"call api/Common/Get_Attendance_RewardEX: result -1",
                                    "받을 수 있는 보상이 없습니다.", "reached hidden:" + attendance});
    }
}

// The prologue's battle entry refused once: the refusal is an answer, told in words and logged as no
// error; the message's touch sends the entry again and the battle opens.
TEST(RefusedPrologueEntryRoad, TellsWhyAndItsTouchEntersTheBattle) {
    std::vector<std::string> steps = client_test::RoadStepsUpTo(
        "--prologue",
        "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorCenter/TopPanel/pfCommonPopup(Clone)/CommonPopUp/"
        "yes_button");
    ASSERT_FALSE(steps.empty());
    steps.insert(steps.end(),
                 {"--wait", "object:" + kPopup, "--press", kPopup, "--until", "scene:BattleScene"});
    std::vector<std::string> errors;
    const engine::Debug::Sink previous =
        engine::Debug::SetSink([&](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Error)
                errors.emplace_back(text);
        });
    const client_test::Played run = client_test::PlaySteps(
        "refused_prologue_entry",
        {"--scenario", "prologue", "--fault", "refuse:api/Battle/PreviousWork_inBattleEX"}, steps, 300);
    engine::Debug::SetSink(previous);
    ASSERT_TRUE(run.message.empty()) << run.message;
    EXPECT_EQ(run.code, 0) << run.transcript;
    EXPECT_EQ(run.Posts("api/Battle/PreviousWork_inBattleEX"), 2u) << "refused, then sent again\n"
                                                                   << run.transcript;
    client_test::ExpectInOrder(
        run.transcript, {"call api/Battle/PreviousWork_inBattleEX: result -1", "요청을 처리하지 못했습니다.",
                         "press " + kPopup, "reached scene:BattleScene"});
    std::string logged;
    for (const std::string& line : errors)
        logged += "\n  " + line;
    EXPECT_TRUE(errors.empty()) << "error lines:" << logged;
}

}  // namespace

// The opening battle's entry refused or lost in the lobby: the player reads why, touches the word away,
// and the entry is asked again, so the tutorial's battle opens (the lobby offers it no other way).
TEST(OpeningBattleEntryRoad, IsAskedAgainOnceTheWordIsTouched) {
    const std::string entry = "api/Battle/PreviousWork_inBattleEX";
    struct Case {
        const char* name;
        std::string fault;
        std::string line;
        std::string told;
    } const cases[] = {
        {"refused", "refuse:" + entry, "call " + entry + ": result -1", "요청을 처리하지 못했습니다."},
        {"lost", "lose:" + entry, "call " + entry + ": transport error", "네트워크"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> steps = client_test::RoadStepsUpTo(
            "--adv-battle",
            "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorCenter/TopPanel/pfCommonPopup(Clone)/"
            "CommonPopUp/yes_button");
        ASSERT_FALSE(steps.empty());
        steps.insert(steps.end(), {"--press", kPopup, "--until", "scene:BattleScene"});
        const client_test::Played run =
            client_test::PlaySteps(std::string("opening_entry_") + c.name,
                                   {"--scenario", "adv_battle_tutorial", "--fault", c.fault}, steps, 300);
        ASSERT_TRUE(run.message.empty()) << run.message;
        EXPECT_EQ(run.code, 0) << run.transcript;
        EXPECT_EQ(run.Posts(entry), 2u) << "asked again once, after the touch\n" << run.transcript;
        client_test::ExpectInOrder(run.transcript, {c.line, c.told, "press " + kPopup,
                                                    "request POST " + entry, "scene BattleScene"});
    }
}
