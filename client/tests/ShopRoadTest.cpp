// The shop's purchases whose replies are lost, with the program's own wiring in this process: the
// player is told, each purchase is sent once, and after the re-read the screen shows what the server
// holds; a paid purchase lost before the client stops is sent once, with its order, at the next start.
// And the character draw of the shop and tutorial roads refused or unreadable: the reason in words, or
// the network error and the gacha screen's counts as the account read again holds them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "boot/KeptCalls.h"
#include "boot/tests/DevServerProcess.h"
#include "client/tests/RoadRun.h"
#include "engine/services/LocalStoreService.h"
#include "engine/services/Services.h"

namespace {

namespace fs = std::filesystem;

const std::string kCenter = "UI Root/AnchorCenter";
const std::string kTop = "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorCenter/TopPanel";
const std::string kShop = kCenter + "/PF_ShopManager(Clone)";
const std::string kBuy = "api/Shop/Buying_ShoppingEx";
const std::string kNetworkError = "\"네트워크 오류가 발생했습니다.\"";

// The shop road's steps up to the lobby: a fresh install's sign-in.
std::vector<std::string> SignInToLobby() {
    std::vector<std::string> steps = client_test::ScriptSteps("--shop");
    const std::string lobby = "object:" + kCenter + "/MainBtns";
    const auto at = std::find(steps.begin(), steps.end(), lobby);
    if (at == steps.end())
        return {};
    steps.erase(at + 1, steps.end());
    return steps;
}

size_t KeptIn(const fs::path& data) {
    std::error_code ec;
    const fs::path folder = data / KeptCalls::kFolder;
    if (!fs::is_directory(folder, ec))
        return 0;
    return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(ShopRoad, ALostDiamondPurchaseIsToldReadAgainAndShowsWhatTheServerGranted) {
    std::vector<std::string> steps = SignInToLobby();
    ASSERT_FALSE(steps.empty());
    steps.insert(
        steps.end(),
        {"--press",
         "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorButtom/QuickMoveSet/Shop_Button_Obj/Shop_Button",
         "--press", kShop + "/Shop_Page/Items/Scroll/Grid/Cell00", "--press",
         kTop + "/pfCommonPopup(Clone)/CommonPopUp/yes_button", "--wait",
         "object:" + kTop + "/pfPopUpMsg(Clone)", "--until", "object:" + kShop + "/PF_RewardPopup(Clone)"});
    const client_test::Played run =
        client_test::PlaySteps("shop_lost", {"--fault", "lose:" + kBuy}, steps, 300);
    ASSERT_TRUE(run.message.empty()) << run.message;

    EXPECT_EQ(run.code, 0) << run.transcript;
    EXPECT_EQ(run.Posts(kBuy), 1u) << "one purchase for one press";
    client_test::ExpectInOrder(run.transcript,
                               {"call " + kBuy + ": transport error", "call api/Shop/Get_p_shopEx: result 1",
                                "call api/Common/getUserDataNeoEX: result 1", "InfoSet/Lon/Lon_Label \"200\"",
                                "shown " + kShop + "/PF_RewardPopup(Clone)"});
    // The word comes with the loss; whether its popup stands before the reads end is the server's time.
    client_test::ExpectInOrder(run.transcript, {"call " + kBuy + ": transport error", kNetworkError});
    EXPECT_EQ(run.transcript.find("구매에 실패했습니다."), std::string::npos)
        << "a purchase the server took is never called failed";
}

TEST(ShopRoad, APaidPurchaseLostBeforeTheClientStopsIsSentOnceAtTheNextStart) {
    // The server takes the first purchase and its reply is lost; the client then stops.
    boot_test::DevServerProcess server({"--fault", "lose:" + kBuy + ":1"});
    ASSERT_GT(server.port(), 0);
    const fs::path dir = client_test::FreshRunFolder("shop_kept");
    std::vector<std::string> first = SignInToLobby();
    ASSERT_FALSE(first.empty());
    // The lobby's shop button opens the recommended goods, whose featured one is sold for real money.
    first.insert(
        first.end(),
        {"--press", kCenter + "/buttonShop", "--press", kShop + "/Shop_Page/Package/Scroll/Top", "--press",
         kShop + "/Buy_Detail_Popup/BG/Btn", "--until", "object:" + kTop + "/pfPopUpMsg(Clone)"});
    client_test::RoadRun firstRun = client_test::PrepareSteps(dir, server.base_url(), first, 300);
    const client_test::Played lost = client_test::Play(firstRun);
    const auto store = engine::Services::Locals().store;
    const size_t charged = store ? store->PurchaseRequests().size() : 0;
    EXPECT_EQ(lost.code, 0) << lost.transcript;
    ASSERT_EQ(lost.Posts(kBuy), 1u) << lost.transcript;
    const std::string order = lost.posted.at(kBuy)[0].value("order_id", "");
    EXPECT_FALSE(order.empty());
    EXPECT_EQ(charged, 1u);
    EXPECT_EQ(KeptIn(dir / "data"), 1u) << "kept in the data folder until it is answered";
    EXPECT_NE(lost.transcript.find(kNetworkError), std::string::npos) << lost.transcript;

    // The next start on the same install signs in again, as the account it made, and reaches the lobby.
    const std::vector<std::string> second = {"--press", kCenter + "/login/buttonGameStart", "--wait",
                                             "object:" + kCenter + "/MainBtns"};
    client_test::RoadRun secondRun = client_test::PrepareSteps(dir, server.base_url(), second, 120);
    const client_test::Played again = client_test::Play(secondRun);
    const auto storeAgain = engine::Services::Locals().store;
    const size_t keptAfter = KeptIn(dir / "data");
    server.Stop();
    fs::remove_all(dir);

    EXPECT_EQ(again.code, 0) << again.transcript;
    ASSERT_EQ(again.Posts(kBuy), 1u) << "sent once at the next start\n" << again.transcript;
    EXPECT_EQ(again.posted.at(kBuy)[0], lost.posted.at(kBuy)[0]) << "with the first send's form and order";
    // The server recorded it once: it answers the repeat with its first answer, and the store charges
    // nothing again.
    EXPECT_NE(again.transcript.find("call " + kBuy + ": result 1"), std::string::npos) << again.transcript;
    EXPECT_EQ(storeAgain ? storeAgain->PurchaseRequests().size() : 0u, 0u);
    EXPECT_EQ(keptAfter, 0u) << "answered: nothing is kept";
}

TEST(ShopRoad, ARefusedOrUnreadableCharacterDrawSaysWhyOrIsToldAndReadAgain) {
    const std::string gacha = kCenter + "/PF_GachaManager(Clone)";
    const std::string message = kTop + "/pfPopUpMsg(Clone)";
    const std::string diamonds = gacha + "/Gacha/UI/Money/FreeDia/Label";
    const struct {
        const char* name;
        const char* road;
        const char* scenario;
        std::string told;
        size_t reads;       // the player data read after the draw
        const char* shown;  // the diamonds the gacha screen shows afterwards; none: not checked
    } roads[] = {
        {"shop, not enough", "--shop", "gacha_lack", "\"모집에 필요한 루나가 부족합니다.\"", 0, nullptr},
        {"shop, not open", "--shop", "gacha_closed", "\"지금은 모집할 수 없습니다.\"", 0, nullptr},
        // The server drew and charged; what it drew cannot be read.
        {"shop, drawn rows unreadable", "--shop", "gacha_bad_rows", kNetworkError, 1, "\"0\""},
        {"tutorial, not enough", "--tutorial", "tutorial,gacha_lack", "\"모집에 필요한 루나가 부족합니다.\"",
         0, nullptr},
        {"tutorial, not open", "--tutorial", "tutorial,gacha_closed", "\"지금은 모집할 수 없습니다.\"", 0,
         nullptr},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.name);
        // The road up to the draw's answer, then its message touched away.
        std::vector<std::string> steps = client_test::ScriptSteps(road.road);
        const auto result =
            std::find(steps.begin(), steps.end(),
                      "object:" + gacha + "/Gacha/GachaResult/PF_UnitInfo_Result/UI/buttonNext");
        ASSERT_NE(result, steps.end());
        steps.erase(result - 1, steps.end());
        steps.insert(steps.end(),
                     {"--wait", "object:" + message, "--press", message, "--until", "hidden:" + message});
        const client_test::Played run = client_test::PlaySteps(std::string("gacha_") + road.scenario,
                                                               {"--scenario", road.scenario}, steps, 300);
        ASSERT_TRUE(run.message.empty()) << run.message;
        EXPECT_EQ(run.code, 0) << run.transcript;
        EXPECT_EQ(run.Posts("api/Gacha/CGachaEX"), 1u);
        const size_t draw = run.transcript.find("call api/Gacha/CGachaEX");
        ASSERT_NE(draw, std::string::npos) << run.transcript;
        size_t reads = 0;
        for (size_t at = run.transcript.find("call api/Common/getUserDataNeoEX", draw);
             at != std::string::npos; at = run.transcript.find("call api/Common/getUserDataNeoEX", at + 1))
            ++reads;
        EXPECT_EQ(reads, road.reads) << run.transcript;
        client_test::ExpectInOrder(run.transcript,
                                   {"call api/Gacha/CGachaEX", road.told, "hidden " + message});
        EXPECT_EQ(run.transcript.find("\"error\"", draw), std::string::npos) << "no bare word";
        if (road.shown)
            client_test::ExpectInOrder(run.transcript,
                                       {"call api/Gacha/CGachaEX", diamonds + " " + road.shown});
    }
}

// A returning player buys in the store again: each run on the install's data folder sends an order
// the server has never seen, so both purchases are granted, once each. The recommended package
// (shop 771101: 300 gems, and 300 more on the first purchase) is the lobby shop's featured good until
// it has been bought, then the first of its list; the account starts with the fixtures' 300 gems.
TEST(ShopRoad, AReturningPlayersStorePurchaseInALaterRunIsGrantedOnce) {
    boot_test::DevServerProcess server;
    ASSERT_GT(server.port(), 0);
    const fs::path dir = client_test::FreshRunFolder("shop_two_runs");
    const std::string gems = "InfoSet/Lon/Lon_Label ";
    struct Run {
        const char* name;
        std::string good;
        const char* gemsAfter;
    };
    const Run runs[] = {{"the first run", kShop + "/Shop_Page/Package/Scroll/Top", "\"900\""},
                        {"the next run", kShop + "/Shop_Page/Package/Scroll/Grid/Cell00", "\"1,200\""}};
    std::vector<std::string> orders;
    for (const Run& run : runs) {
        SCOPED_TRACE(run.name);
        std::vector<std::string> steps =
            orders.empty() ? SignInToLobby()
                           : std::vector<std::string>{"--press", kCenter + "/login/buttonGameStart", "--wait",
                                                      "object:" + kCenter + "/MainBtns"};
        ASSERT_FALSE(steps.empty());
        steps.insert(steps.end(), {"--press", kCenter + "/buttonShop", "--press", run.good, "--press",
                                   kShop + "/Buy_Detail_Popup/BG/Btn", "--until",
                                   "object:" + kShop + "/Buy_Complete_Popup"});
        client_test::RoadRun prepared = client_test::PrepareSteps(dir, server.base_url(), steps, 300);
        const client_test::Played played = client_test::Play(prepared);
        ASSERT_TRUE(played.message.empty()) << played.message;
        EXPECT_EQ(played.code, 0) << played.transcript;
        ASSERT_EQ(played.Posts(kBuy), 1u) << played.transcript;
        orders.push_back(played.posted.at(kBuy)[0].value("order_id", ""));
        client_test::ExpectInOrder(played.transcript,
                                   {"call " + kBuy + ": result 1", gems + run.gemsAfter,
                                    "end reached object:" + kShop + "/Buy_Complete_Popup"});
        EXPECT_EQ(KeptIn(dir / "data"), 0u) << "answered: nothing is kept";
    }
    server.Stop();
    fs::remove_all(dir);
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_FALSE(orders[0].empty());
    EXPECT_NE(orders[0], orders[1]) << "the later run's order is a new one";
}

}  // namespace
