// The lobby's inventory badge on a new piece of equipment, with the program's own wiring: opening the
// bag clears the piece's new mark on the server, and back in the lobby the badge is gone, as the
// account read again holds it (the server used to answer the mark for ever, so the badge never
// cleared).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/tests/RoadRun.h"

namespace {

const std::string kCenter = "UI Root/AnchorCenter";
const std::string kBadge = kCenter + "/buttonInventory/Check_Icon";
const std::string kBag = kCenter + "/PF_MainInventory(Clone)/Contents/EquipBag";
const std::string kBack =
    "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorTop/TopInfo_Moonkindle/InfoSet/Backbutton";

// The play road's sign-in, the lobby's own windows (the day's attendance, the event panel, the finished
// expedition) each taken away by the back key, then the bag opened.
std::vector<std::string> ToTheBag() {
    std::vector<std::string> steps = client_test::RoadStepsUpTo("", "object:" + kCenter + "/MainBtns");
    if (steps.empty())
        return steps;
    const std::string complete = kCenter + "/pf_Complete_Window(Clone)";
    steps.insert(steps.end(),
                 {"--wait", "object:" + kBadge, "--wait", "object:" + kCenter + "/AttendanceCheck_Popup",
                  "--back", "--wait", "object:UI Root/PF_Event_Panel(Clone)", "--back", "--wait",
                  "hidden:UI Root/PF_Event_Panel(Clone)", "--wait",
                  "object:" + complete + "/BottomRoot/UnitSlots/Slot0", "--back", "--wait",
                  "hidden:" + complete, "--press", kCenter + "/buttonInventory", "--wait", "object:" + kBag});
    return steps;
}

TEST(InventoryBadgeRoad, OpeningTheBagClearsTheNewPiecesBadge) {
    std::vector<std::string> steps = ToTheBag();
    ASSERT_FALSE(steps.empty());
    // The bar's back button closes the bag.
    steps.insert(steps.end(), {"--press", kBack, "--until", "hidden:" + kBadge});
    // Piece 7001 of the server's player is new.
    const client_test::Played run = client_test::PlaySteps("inventory_badge", {"--scenario", "new_piece"},
                                                           steps, client_test::kRoadSeconds);
    ASSERT_TRUE(run.message.empty()) << run.message;
    EXPECT_EQ(run.code, 0) << run.transcript;
    client_test::ExpectInOrder(
        run.transcript, {"shown " + kBadge, "call api/MainInventory/DeleteNewIconEX",
                         "call api/Common/getUserDataNeoEX: result 1", "end reached hidden:" + kBadge});
    ASSERT_EQ(run.Posts("api/MainInventory/DeleteNewIconEX"), 1u);
    EXPECT_EQ(run.posted.at("api/MainInventory/DeleteNewIconEX").front().value("ids", nlohmann::json()),
              nlohmann::json::array({7001}));
}

// The bag's new marks are cleared once: going to another tab and back to the equipment while the
// clearing is on its way (its reply a second late) sends nothing more.
TEST(InventoryBadgeRoad, TheEquipmentTabOpenedAgainWhileItsMarksAreClearedSendsNothingMore) {
    const std::string mark = "api/MainInventory/DeleteNewIconEX";
    const std::string tabs = kCenter + "/PF_MainInventory(Clone)/TapListPanel/Grid/";
    std::vector<std::string> steps = ToTheBag();
    ASSERT_FALSE(steps.empty());
    // No end of its own: the run goes on until nothing has happened for a while, the answer included.
    steps.insert(steps.end(), {"--press", tabs + "GrowUpButton", "--press", tabs + "EquipButton"});
    const client_test::Played run = client_test::PlaySteps(
        "inventory_badge_again", {"--scenario", "new_piece", "--fault", "slow:" + mark}, steps,
        client_test::kRoadSeconds);
    ASSERT_TRUE(run.message.empty()) << run.message;
    EXPECT_EQ(run.code, 0) << run.transcript;
    EXPECT_EQ(run.Posts(mark), 1u);
    client_test::ExpectInOrder(run.transcript, {"press " + tabs + "EquipButton", "call " + mark});
}

// The bag closed at once, before its marks' clearing is answered: the answer still rules the badge.
// Accepted late, the badge goes out once it comes; refused, it stays lit and the next opening of the
// bag clears the marks again; lost, the player is told and the account read again, which holds the
// marks cleared, puts the badge out.
TEST(InventoryBadgeRoad, TheMarksAnswerRulesTheBadgeAfterTheBagHasClosed) {
    const std::string mark = "api/MainInventory/DeleteNewIconEX";
    const std::string bag = kCenter + "/PF_MainInventory(Clone)";
    const struct {
        const char* road;
        std::string fault;
        bool openedAgain;  // the badge is still lit once the answer is in: the bag is opened again
        size_t posts;
        std::string told;
    } cases[] = {
        {"accepted late", "slow:" + mark, false, 1, ""},
        {"refused", "refuse:" + mark, true, 2, ""},
        {"lost", "lose:" + mark, false, 1, "네트워크 오류가 발생했습니다."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.road);
        std::vector<std::string> steps = ToTheBag();
        ASSERT_FALSE(steps.empty());
        steps.insert(steps.end(), {"--press", kBack, "--wait", "hidden:" + bag});
        if (c.openedAgain) {
            // Two seconds away from the game, so the refusal and the read after it are in.
            steps.insert(steps.end(), {"--background", "2", "--wait", "object:" + kBadge, "--press",
                                       kCenter + "/buttonInventory", "--wait", "object:" + kBag, "--press",
                                       kBack, "--wait", "hidden:" + bag});
        }
        steps.insert(steps.end(), {"--until", "hidden:" + kBadge});
        const client_test::Played run = client_test::PlaySteps(
            std::string("inventory_badge_closed_") + (c.openedAgain ? "again" : c.fault.substr(0, 4)),
            {"--scenario", "new_piece", "--fault", c.fault}, steps, client_test::kRoadSeconds);
        ASSERT_TRUE(run.message.empty()) << run.message;
        EXPECT_EQ(run.code, 0) << run.transcript;
        EXPECT_EQ(run.Posts(mark), c.posts);
        client_test::ExpectInOrder(run.transcript,
                                   {"shown " + kBadge, "press " + kBack, "end reached hidden:" + kBadge});
        if (c.openedAgain) {
            // Lit between the refusal and the second opening.
            const size_t second = run.transcript.rfind("press " + kCenter + "/buttonInventory");
            const size_t refused = run.transcript.find("call " + mark);
            ASSERT_NE(second, std::string::npos);
            EXPECT_EQ(run.transcript.substr(refused, second - refused).find("hidden " + kBadge),
                      std::string::npos);
        }
        if (!c.told.empty()) {
            EXPECT_NE(run.transcript.find(c.told), std::string::npos) << run.transcript;
        }
    }
}

}  // namespace
