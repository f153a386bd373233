// Calls the development server refuses on its own rules, nothing forced: a scenario or the road's own
// steps put the player where the rule holds, the player presses, reads why, sees nothing of what an
// acceptance shows, and once the client has read the account again its balance reads as before.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "client/tests/RoadRun.h"

namespace {

const std::string kAnchor = "UI Root/AnchorCenter";
const std::string kTop = "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorCenter/TopPanel";
const std::string kQuick = "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorButtom/QuickMoveSet";
const std::string kInfoSet = "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorTop/TopInfo_Moonkindle/InfoSet";
const std::string kGold = kInfoSet + "/Gold/Gold_Label";
const std::string kGems = kInfoSet + "/Lon/Lon_Label";
const std::string kMessage = kTop + "/pfPopUpMsg(Clone)";
const std::string kGuildWindow = kAnchor + "/pf_Create_Guild(Clone)/Create_Guild_Back_Spr";
const std::string kShop = kAnchor + "/PF_ShopManager(Clone)";
const std::string kDailyCapsules = kShop + "/Shop_Page/Items/Scroll/Grid/Cell01";
const std::string kYes = kTop + "/pfCommonPopup(Clone)/CommonPopUp/yes_button";
const std::string kShopFailed = kShop + "/Buy_Failed_Popup";
// The lobby's start-up reads the account again ("api/MainScene/ServerCommunicationIntegrationEX").
const std::string kSync = "api/MainScene/ServerCommunicationIntegrationEX";
const std::string kSpirit = kAnchor + "/Shelter_Page/Junkmarket_Page(Clone)/DownPanel";
// The shelter's high pieces: its spirit stone popup, which counts the pieces the stones are made of.
const std::vector<std::string> kSpiritPopup = {"--press", kAnchor + "/buttonShelter",
                                               "--press", kAnchor + "/Shelter_Page/Tab/3/Sprite_b",
                                               "--press", kSpirit + "/ButtonSpirit"};
const std::vector<std::string> kHome = {"--press", kQuick + "/Home_Button_Obj/Home_Button", "--wait",
                                        "scene:MainScene"};
// From an overlay on the lobby: into the guild scene and home again.
const std::vector<std::string> kAwayAndHome = {
    "--press", kQuick + "/Guild_Button_Obj/Guild_Button", "--wait", "scene:GuildScene",
    "--press", kQuick + "/Home_Button_Obj/Home_Button",   "--wait", "scene:MainScene"};

struct StateRefusal {
    const char* name;
    const char* scenario;           // the player's situation; "" for the fixtures' player
    const char* mode;               // scripts/run's road
    std::string upTo;               // the road's step up to which it is played
    std::vector<std::string> then;  // the steps after it, up to the press the server refuses
    std::string path;
    size_t posts;       // of the path, the refused one the last
    std::string line;   // the refused call's line
    std::string told;   // the words the player reads
    std::string shown;  // the message that says them, whose touch closes it
    std::string close;
    std::string never;                        // what must not show once the call is refused
    std::string balance;                      // the label of what the call would have spent
    std::string held;                         // what it reads throughout, where the situation names it
    std::vector<std::string> reread;          // steps that have the account read again
    std::string end = kAnchor + "/MainBtns";  // where the run ends, once they are done
};

void PrintTo(const StateRefusal& r, std::ostream* out) {
    *out << r.name;
}

const StateRefusal kRefusals[] = {
    // 200 gold against a founding of 300: the window checks neither gold nor rank, the server does.
    {"GuildWithoutTheGold",
     "short_purse",
     "--guild",
     kGuildWindow + "/Create_Guild_Button",
     {},
     "api/Guild/Create_p_guild",
     1,
     "result -2",
     "길드를 만들 골드가 부족합니다.",
     kMessage,
     kMessage,
     "Have_Guild_Page",
     kGold,
     "200",
     kHome},
    // Rank 9 against a founding rank of 10.
    {"GuildBelowTheRank",
     "rank_9",
     "--guild",
     kGuildWindow + "/Create_Guild_Button",
     {},
     "api/Guild/Create_p_guild",
     1,
     "result -1",
     "길드를 만들 랭크가 부족합니다.",
     kMessage,
     kMessage,
     "Have_Guild_Page",
     kGold,
     "",
     kHome},
    // The daily capsules, one a day: bought once, the second purchase is refused as bought up.
    {"DailyGoodBoughtUp",
     "",
     "--shop",
     kQuick + "/Shop_Button_Obj/Shop_Button",
     {"--press", kDailyCapsules, "--press", kYes, "--press", kShop + "/PF_RewardPopup(Clone)/BlackBG",
      "--press", kDailyCapsules, "--press", kYes},
     "api/Shop/Buying_ShoppingEx",
     2,
     "result -2",
     "구매에 실패했습니다.",
     kShopFailed,
     kShopFailed + "/BlackBg",
     kShop + "/PF_RewardPopup(Clone)",
     kGems,
     "",
     kAwayAndHome},
    // Rank 12 against a good of rank 30 and more: the cell shows its condition and still asks; the
    // server refuses the rank.
    {"GoodAboveTheRank",
     "",
     "--shop",
     kQuick + "/Shop_Button_Obj/Shop_Button",
     {"--press", kShop + "/Shop_Page/Bottom/1/1", "--press", kShop + "/Shop_Page/Items/Scroll/Grid/Cell01",
      "--press", kYes},
     "api/Shop/Buying_ShoppingEx",
     1,
     "result -1",
     "구매에 실패했습니다.",
     kShopFailed,
     kShopFailed + "/BlackBg",
     kShop + "/PF_RewardPopup(Clone)",
     kGold,
     "",
     kAwayAndHome},
    // No pieces to make stones of: the popup's button stays active and the server refuses.
    {"SpiritStonesWithoutPieces", "", "--units", "object:" + kAnchor + "/MainBtns",
     [] {
         // The day's attendance reward is touched away first: it would wait its turn under the shelter.
         std::vector<std::string> steps = {"--wait",  "object:" + kAnchor + "/AttendanceCheck_Popup",
                                           "--press", "UI Root/PF_RewardPopup(Clone)/BlackBG",
                                           "--wait",  "hidden:UI Root/PF_RewardPopup(Clone)"};
         steps.insert(steps.end(), kSpiritPopup.begin(), kSpiritPopup.end());
         steps.insert(steps.end(), {"--press", kSpirit + "/SpiritPopup/ButtonGet"});
         return steps;
     }(),
     "api/Junkmarket/GetSpiritStoneEX", 1, "result -1", "교환 재화가 부족합니다.", kMessage, kMessage,
     "PF_RewardItem(Clone) under UI Root/PF_RewardPopup(Clone)", kSpirit + "/SpiritPopup/Amount/Label", "0",
     [] {
         std::vector<std::string> steps = kAwayAndHome;
         steps.insert(steps.end(), {"--wait", "object:" + kAnchor + "/MainBtns"});
         steps.insert(steps.end(), kSpiritPopup.begin(), kSpiritPopup.end());
         return steps;
     }(),
     kSpirit + "/SpiritPopup/ButtonGet"},
};

std::string RefusalName(const ::testing::TestParamInfo<StateRefusal>& info) {
    return info.param.name;
}

// The text a label was last given before `end` in the transcript, or none.
std::optional<std::string> LastText(const std::string& transcript, const std::string& label, size_t end) {
    const std::string mark = "label " + label + " \"";
    std::optional<std::string> text;
    for (size_t at = transcript.find(mark); at != std::string::npos && at < end;
         at = transcript.find(mark, at + 1)) {
        const size_t from = at + mark.size();
        text = transcript.substr(from, transcript.find('"', from) - from);
    }
    return text;
}

class StateRefusedRoad : public ::testing::TestWithParam<StateRefusal> {};

TEST_P(StateRefusedRoad, TheServerRefusesWhatThePlayerCannotDo) {
    const StateRefusal& r = GetParam();
    std::vector<std::string> steps = client_test::RoadStepsUpTo(r.mode, r.upTo);
    ASSERT_FALSE(steps.empty()) << r.upTo;
    steps.insert(steps.end(), r.then.begin(), r.then.end());
    steps.insert(steps.end(), {"--wait", "object:" + r.shown, "--press", r.close});
    steps.insert(steps.end(), r.reread.begin(), r.reread.end());
    steps.insert(steps.end(), {"--until", "object:" + r.end});
    std::vector<std::string> server;
    if (*r.scenario)
        server = {"--scenario", r.scenario};
    const client_test::Played run = client_test::PlaySteps(std::string("state_refused_") + r.name, server,
                                                           steps, client_test::kRoadSeconds);
    ASSERT_TRUE(run.message.empty()) << run.message;

    EXPECT_EQ(run.code, 0) << run.transcript;
    EXPECT_EQ(run.Posts(r.path), r.posts) << "a refusal is not sent again\n" << run.transcript;
    const std::string callMark = "call " + r.path + ": ";
    const size_t refused = run.transcript.rfind(callMark);
    ASSERT_NE(refused, std::string::npos) << run.transcript;
    EXPECT_EQ(run.transcript.compare(refused, callMark.size() + r.line.size() + 1, callMark + r.line + "\n"),
              0)
        << run.transcript.substr(refused, 80);
    EXPECT_NE(run.transcript.find(r.told, refused), std::string::npos) << run.transcript;
    EXPECT_EQ(run.transcript.find(r.never, refused), std::string::npos) << run.transcript;

    // The account read again after the refusal, and the balance as it was before it.
    EXPECT_NE(run.transcript.find("call " + kSync + ": result 1", refused), std::string::npos)
        << run.transcript;
    const std::optional<std::string> before = LastText(run.transcript, r.balance, refused);
    const std::optional<std::string> after = LastText(run.transcript, r.balance, std::string::npos);
    ASSERT_TRUE(before.has_value()) << run.transcript;
    EXPECT_EQ(after, before) << run.transcript;
    if (!r.held.empty()) {
        EXPECT_EQ(*before, r.held) << run.transcript;
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, StateRefusedRoad, ::testing::ValuesIn(kRefusals), RefusalName);

}  // namespace
