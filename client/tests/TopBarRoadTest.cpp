// Grants and spends whose replies name no balance, on their roads with the program's own wiring in this
// process: once the server has acted (accepted, or a lost reply after which the account is read again)
// the counters the player sees show the server's new values. The lobby's attendance grant and the guild
// founding used to leave the top bar at the old values until some later redraw, and a lost founding did
// not read the account at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "client/tests/RoadRun.h"

namespace {

const std::string kBar = "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorTop/TopInfo_Moonkindle/InfoSet/";
const std::string kInventory = "UI Root/AnchorCenter/PF_MainInventory(Clone)/";
const std::string kGuildWindow =
    "UI Root/AnchorCenter/pf_Create_Guild(Clone)/Create_Guild_Back_Spr/Create_Guild_Button";

struct Counted {
    const char* name;
    const char* mode;                  // scripts/run's road
    std::string fault;                 // how the call's reply goes, if not as usual
    std::string after;                 // the road's step that sends the call
    std::string until;                 // the counter's label as the server's new value shows it
    std::vector<std::string> inOrder;  // what the transcript says before it
    // What the run waits for in the lobby first: the grant the lobby claims by itself, shown, so that
    // its own read of the account, whose answer may come at any time, is over before the call goes.
    std::string lobbyShows = {};
    std::vector<std::string> then = {};  // the steps after `after` that send the call
};

void PrintTo(const Counted& c, std::ostream* out) {
    *out << c.name;
}

// The new account holds 15,000 luna; the day's attendance grants 1,000 and founding a guild costs 300.
// The lobby claims the attendance by itself while the player goes on: the guild's cases found the
// guild once the lobby shows its grant, so that the attendance's own read of the account (which,
// answered after the founding, would show the founding's price too) cannot stand in for the founding's.
const Counted kCounted[] = {
    {"AttendanceGranted",
     "--missions",
     "",
     "object:UI Root/AnchorCenter/MainBtns",
     "label:" + kBar + "Gold/Gold_Label=16,000",
     {"call api/Common/Get_Attendance_RewardEX: result 1", "call api/Common/getUserDataNeoEX: result 1"}},
    {"GuildFounded",
     "--guild",
     "",
     kGuildWindow,
     "label:" + kBar + "Gold/Gold_Label=15,700",
     {"call api/Guild/Create_p_guild: result 1", "call api/Common/getUserDataNeoEX: result 1"},
     "label:" + kBar + "Gold/Gold_Label=16,000"},
    {"GuildFoundingLost",
     "--guild",
     "lose:api/Guild/Create_p_guild",
     kGuildWindow,
     "label:" + kBar + "Gold/Gold_Label=15,700",
     {"call api/Guild/Create_p_guild: transport error", "call api/Guild/GetGuildDataEX",
      "call api/Common/getUserDataNeoEX: result 1"},
     "label:" + kBar + "Gold/Gold_Label=16,000"},
    // The enhancement's one drink, for a unit born an N (rarity 1), costs the first step's 100 gold once,
    // of the 16,500 the road holds by then; its lost reply is told, the unit and the account are read
    // again, and the bar shows what the server spent.
    {"EnhancementLost",
     "--units",
     "lose:api/Unit/UnitEnhanceExcuteEX",
     "UI Root/UnitInfoPage/UnitInfo/Bottom/Enhance/Button/ButtonEnhance",
     "label:" + kBar + "Gold/Gold_Label=16,400",
     {"call api/Unit/UnitEnhanceExcuteEX: transport error", "call api/Common/getUserDataNeoEX: result 1"},
     "",
     {"--press",
      "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorCenter/TopPanel/pfCommonPopup(Clone)/CommonPopUp/"
      "yes_button"}},
    // The growth tab's first item, small enhancement drinks (20001), of which the player holds six,
    // sells for 50 gold each: one sold, the tab shows the five the reply holds, the account is read
    // again and the bar shows the server's 16,050.
    {"ItemSold",
     "--missions",
     "",
     "object:UI Root/AnchorCenter/MainBtns",
     "label:" + kBar + "Gold/Gold_Label=16,050",
     {"call api/MainInventory/InventoryItemSellEX: result 1",
      "label " + kInventory +
          "Contents/GrowupMaterialPanel/Scrollview/Grid/PF_MainInventoryItem(Clone)/Amount/Label \"5\"",
      "call api/Common/getUserDataNeoEX: result 1"},
     "label:" + kBar + "Gold/Gold_Label=16,000",
     {"--press", "UI Root/AnchorCenter/buttonInventory", "--press",
      kInventory + "TapListPanel/Grid/GrowUpButton", "--press",
      kInventory + "Contents/GrowupMaterialPanel/Scrollview/Grid/PF_MainInventoryItem(Clone)", "--press",
      kInventory + "Popup/ItemDetailInfo/Buttons/SellButton", "--press",
      kInventory + "Popup/ItemSellCheck/Buttons/Confirm", "--press",
      kInventory + "Popup/ItemSellConfirm/Buttons/Confirm"}},
};

std::string CountedName(const ::testing::TestParamInfo<Counted>& info) {
    return info.param.name;
}

class TopBarRoad : public ::testing::TestWithParam<Counted> {};

TEST_P(TopBarRoad, ShowsTheServersNewValues) {
    const Counted& c = GetParam();
    std::vector<std::string> steps = client_test::RoadStepsUpTo(c.mode, c.after);
    ASSERT_FALSE(steps.empty()) << c.after;
    if (!c.lobbyShows.empty()) {
        const auto lobby = std::find(steps.begin(), steps.end(), "object:UI Root/AnchorCenter/MainBtns");
        ASSERT_NE(lobby, steps.end());
        steps.insert(lobby + 1, {"--wait", c.lobbyShows});
    }
    steps.insert(steps.end(), c.then.begin(), c.then.end());
    steps.insert(steps.end(), {"--until", c.until});
    std::vector<std::string> server;
    if (!c.fault.empty())
        server = {"--fault", c.fault};
    const client_test::Played run =
        client_test::PlaySteps(std::string("top_bar_") + c.name, server, steps, client_test::kRoadSeconds);
    ASSERT_TRUE(run.message.empty()) << run.message;

    EXPECT_EQ(run.code, 0) << "the counter shows the new value\n" << run.transcript;
    std::vector<std::string> mentions = c.inOrder;
    mentions.push_back("end reached " + c.until);
    client_test::ExpectInOrder(run.transcript, mentions);
}

INSTANTIATE_TEST_SUITE_P(Roads, TopBarRoad, ::testing::ValuesIn(kCounted), CountedName);

}  // namespace
