// The supply road whole, with the program's own wiring in this process: under the server's supply
// scenario the lobby's small button of the finished expedition collects it, a free area starts on
// the auto choice, the shelter's junk market sells its first goods, and the incubation page makes two
// pieces of equipment whose cards end the run; nothing is posted twice.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "boot/tests/DevServerProcess.h"
#include "client/tests/RoadRun.h"

namespace {

TEST(SupplyRoad, CollectsStartsBuysAndIncubatesEachOnceAndEndsOnTheResultCards) {
    boot_test::DevServerProcess server({"--scenario", "supply"});
    ASSERT_GT(server.port(), 0);
    const client_test::Played run = client_test::PlayRoad("supply", server.base_url(), "--supply", 300);
    server.Stop();
    ASSERT_TRUE(run.message.empty()) << run.message;
    EXPECT_EQ(run.code, 0) << run.transcript;
    for (const char* path : {"api/Supply/CompleteSupplyEx", "api/Supply/StartSupplyEx",
                             "api/Junkmarket/Buy_junkmarketEx", "api/Unit/Create_IncubateEX"})
        EXPECT_EQ(run.Posts(path), 1u) << path;
    client_test::ExpectInOrder(
        run.transcript,
        // The completion's boxes: the experience, the gold the account gained, the drink.
        {"call api/Supply/CompleteSupplyEx: result 1", "BottomRoot/Reward/Grid/Item_Box0/Count \"50\"",
         "BottomRoot/Reward/Grid/Item_Box1/Count \"500\"", "BottomRoot/Reward/Grid/Item_Box2/Count \"1\"",
         "call api/Supply/StartSupplyEx: result 1", "call api/Junkmarket/Get_p_junkmarketEx: result 1",
         "call api/Junkmarket/Buy_junkmarketEx: result 1", "hidden UI Root/PF_RewardPopup(Clone)",
         // The tier range as it was: no raised tier to tell.
         "scene IncubateScene", "call api/Common/Get_p_produceEX: result 1",
         "label UI Root/AnchorCenter/Incubate_Page/UperUI/Bottom/Create_Button/Cost_Label \"4,000\"",
         "call api/Unit/Create_IncubateEX: result 3",
         "end reached object:UI Root/AnchorCenter/Incubate_Page/EquipCompletePanel/UIPanel/Reward/Card1 "
         "(exit 0)"});
}

const std::string kCenter = "UI Root/AnchorCenter";
const std::string kTop = "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorCenter/TopPanel";
const std::string kMarket = kCenter + "/Shelter_Page/Junkmarket_Page(Clone)";

client_test::Played PlaySupplySteps(const std::string& name, const std::vector<std::string>& serverArgs,
                                    std::vector<std::string> steps) {
    std::vector<std::string> args = {"--scenario", "supply"};
    args.insert(args.end(), serverArgs.begin(), serverArgs.end());
    return client_test::PlaySteps(name, args, steps, 300);
}

// A purchase whose reply is lost after the server acted: the player is told (the network error, shown
// once the question has folded away) and the market and the player data are read again, which the
// screen then shows (the slot sold, the goods in the reward popup). The word and the read's answer
// come in whichever order the reply and the fold make, so each is looked for after the loss, each in
// its own order. The word stays on screen until it is touched (a moment after it shows, it is still
// there), and the purchase went once.
TEST(SupplyRoad, ALostJunkMarketPurchaseIsToldAndReadAgain) {
    std::vector<std::string> steps =
        client_test::RoadStepsUpTo("--supply", kTop + "/pfCommonPopup_Buy(Clone)/CommonPopUp/yes_button");
    ASSERT_FALSE(steps.empty());
    const std::string reward = "UI Root/PF_RewardPopup(Clone)";
    steps.insert(steps.end(),
                 {"--wait", "object:" + kTop + "/pfPopUpMsg(Clone)", "--wait", "object:" + reward, "--type",
                  " ", "--until", "object:" + kTop + "/pfPopUpMsg(Clone)"});
    const std::string lost = "call api/Junkmarket/Buy_junkmarketEx: transport error";
    const struct {
        const char* name;
        std::vector<std::string> faults;
    } cases[] = {
        {"the read answered at once", {"--fault", "lose:api/Junkmarket/Buy_junkmarketEx"}},
        // The player data's reads a second late: the word shows before the read is answered, as on a
        // loaded machine.
        {"the read answered late",
         {"--fault", "lose:api/Junkmarket/Buy_junkmarketEx", "--fault",
          "slow:api/Common/getUserDataNeoEX:99"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const client_test::Played run = PlaySupplySteps("junk_lost", c.faults, steps);
        EXPECT_EQ(run.code, 0) << run.transcript;
        EXPECT_EQ(run.Posts("api/Junkmarket/Buy_junkmarketEx"), 1u);
        client_test::ExpectInOrder(run.transcript, {lost, "\"네트워크 오류가 발생했습니다.\""});
        client_test::ExpectInOrder(run.transcript,
                                   {lost, "call api/Common/getUserDataNeoEX: result 1",
                                    "call api/Junkmarket/Get_p_junkmarketEx: result 1", "shown " + reward,
                                    "end reached object:" + kTop + "/pfPopUpMsg(Clone) (exit 0)"});
    }
}

// A refused purchase or incubation on the supply road's screens ends with a way on: the player reads
// the refusal's reason, takes the message away (a touch, or the back key), and the page's next press
// asks its question again; the refused call went once.
TEST(SupplyRoad, ARefusedPurchaseOrIncubationIsToldAndThePageGoesOn) {
    const std::string message = kTop + "/pfPopUpMsg(Clone)";
    const std::string incubate = kCenter + "/Incubate_Page/UperUI/Bottom/Create_Button";
    const std::string junkPath = "api/Junkmarket/Buy_junkmarketEx";
    const std::string incubatePath = "api/Unit/Create_IncubateEX";
    struct Refusal {
        const char* name;
        std::string path;
        std::string fault;
        std::string code;  // the call's line
        std::string told;  // the message's words
        bool backKey;      // the message taken away by the back key, not a touch
    };
    const Refusal refusals[] = {
        {"junk market: refused", junkPath, "refuse", "result -2", "상품을 구매하지 못했습니다.", false},
        {"junk market: refused, the back key", junkPath, "refuse", "result -2", "상품을 구매하지 못했습니다.",
         true},
        {"junk market: gold short", junkPath, "refuse.junk_lack", "result -3", "상품을 구매하지 못했습니다.",
         false},
        {"junk market: goods changed", junkPath, "refuse.junk_expired", "result -1",
         "상품이 새로 바뀌었습니다.", false},
        {"incubation: gold short", incubatePath, "refuse", "result -2", "골드가 부족합니다.", false},
        {"incubation: gold short, the back key", incubatePath, "refuse", "result -2", "골드가 부족합니다.",
         true},
        {"incubation: materials short", incubatePath, "refuse.incubate_lack", "result -3",
         "재료가 부족합니다.", false},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        const bool junk = r.path == junkPath;
        std::vector<std::string> steps = client_test::RoadStepsUpTo(
            "--supply", junk ? kTop + "/pfCommonPopup_Buy(Clone)/CommonPopUp/yes_button" : incubate);
        ASSERT_FALSE(steps.empty());
        if (!junk)
            steps.insert(steps.end(), {"--press", kTop + "/pfCommonPopup(Clone)/CommonPopUp/yes_button"});
        steps.insert(steps.end(), {"--wait", "object:" + message});
        if (r.backKey)
            steps.push_back("--back");
        else
            steps.insert(steps.end(), {"--press", message});
        const std::string question =
            junk ? kTop + "/pfCommonPopup_Buy(Clone)" : kTop + "/pfCommonPopup(Clone)";
        steps.insert(steps.end(), {"--wait", "hidden:" + message, "--press",
                                   junk ? kMarket + "/DownPanel/Scroll View/Grid/Item_1" : incubate,
                                   "--until", "object:" + question});
        const client_test::Played run =
            PlaySupplySteps("refused_purchase", {"--fault", r.fault + ":" + r.path}, steps);
        ASSERT_TRUE(run.message.empty()) << run.message;
        EXPECT_EQ(run.code, 0) << run.transcript;
        EXPECT_EQ(run.Posts(r.path), 1u);
        client_test::ExpectInOrder(
            run.transcript, {"call " + r.path + ": " + r.code, "\"" + r.told + "\"", "hidden " + message,
                             "end reached object:" + question + " (exit 0)"});
    }
}

// A completion whose reply is lost or cannot be read after the server granted it: told, the player and
// the expeditions read again, and the top bar's gold is what that read holds (500 over the 16,000 of
// the day's attendance).
TEST(SupplyRoad, ACompletionWithoutAnAnswerShowsTheGoldTheServerGranted) {
    const std::string gold =
        "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorTop/TopInfo_Moonkindle/InfoSet/Gold/Gold_Label";
    const std::string message = kTop + "/pfPopUpMsg(Clone)";
    const std::string complete = "api/Supply/CompleteSupplyEx";
    std::vector<std::string> steps = client_test::RoadStepsUpTo(
        "--supply", "UI Root/AnchorTop/SmallSupplyInfo/pf_Small_Supply_Button(Clone)/Complete");
    ASSERT_FALSE(steps.empty());
    steps.insert(steps.end(),
                 {"--wait", "object:" + message, "--press", message, "--until", "hidden:" + message});
    for (const char* fault : {"lose", "garble"}) {
        SCOPED_TRACE(fault);
        const client_test::Played run =
            PlaySupplySteps("supply_complete", {"--fault", std::string(fault) + ":" + complete}, steps);
        EXPECT_EQ(run.code, 0) << run.transcript;
        EXPECT_EQ(run.Posts(complete), 1u);
        client_test::ExpectInOrder(
            run.transcript,
            {"call " + complete + ": ", "\"네트워크 오류가 발생했습니다.\"",
             "call api/Common/getUserDataNeoEX: result 1", gold + " \"16,500\"", "hidden " + message});
    }
}

// A first fetch of the market that is lost closes the shelter and says the server could not be
// reached (its touch takes the player back to the lobby), instead of leaving the page open,
// transparent and dead.
TEST(SupplyRoad, ALostFirstMarketFetchClosesTheShelterAndSaysSo) {
    std::vector<std::string> steps = client_test::RoadStepsUpTo("--supply", kCenter + "/buttonShelter");
    ASSERT_FALSE(steps.empty());
    steps.insert(steps.end(), {"--wait", "object:" + kTop + "/pfPopUpMsg(Clone)", "--until",
                               "hidden:" + kCenter + "/Shelter_Page"});
    const client_test::Played run =
        PlaySupplySteps("junk_fetch_lost", {"--fault", "lose:api/Junkmarket/Get_p_junkmarketEx"}, steps);
    EXPECT_EQ(run.code, 0) << run.transcript;
    client_test::ExpectInOrder(run.transcript, {"call api/Junkmarket/Get_p_junkmarketEx: transport error",
                                                "\"서버 상태가 좋지 않습니다.",
                                                "end reached hidden:" + kCenter + "/Shelter_Page (exit 0)"});
}

// The supply page's back button takes the player back to the lobby's gates with the quick-move bar
// that was there when the page opened: its menu button shows again and opens the menu.
TEST(SupplyRoad, ThePagesBackButtonBringsTheGatesAndTheQuickMoveBarBack) {
    const std::string back =
        "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorTop/TopInfo_Moonkindle/InfoSet/Backbutton";
    const std::string menu =
        "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorButtom/QuickMoveSet/Menu_Button_Obj/Plate";
    const std::string gate = kCenter + "/Gate_Page/Buttons/Supply_Button";
    const std::string popup = "UI Root/pf_Menu_Popup(Clone)";
    std::vector<std::string> steps = client_test::RoadStepsUpTo("--supply", back);
    ASSERT_FALSE(steps.empty());
    steps.insert(steps.end(), {"--wait", "object:" + menu, "--wait", "object:" + gate, "--press", menu,
                               "--until", "object:" + popup});
    const client_test::Played run = PlaySupplySteps("supply_back", {}, steps);
    EXPECT_EQ(run.code, 0) << run.transcript;
    // The gates and the bar show in the same frame, in either order.
    for (const std::string& shown : {gate, menu}) {
        client_test::ExpectInOrder(
            run.transcript, {"call api/Supply/StartSupplyEx: result 1", "press " + back, "shown " + shown,
                             "press " + menu, "end reached object:" + popup + " (exit 0)"});
    }
}

// The incubation page's two popups on what the equipment incubation gives: the rate popup shows the
// incubation gacha's four rates (its master row: 50, 30, 17.5 and 2.5) and its background closes it; the
// list shows the one piece the account's range allows (tiers 1 to 3, parts 5 or 6: the sample's 5007) in
// the SSR, SR and R frames on the "All" tab and in the N frame alone on the "N" tab, and its confirm
// button closes it. The first opening of the rate popup read a row of a copy of the gacha table gone by
// then.
TEST(SupplyRoad, TheIncubationRateAndListPopupsShowTheirRowsAndClose) {
    const std::string page = kCenter + "/Incubate_Page";
    const std::string buttons = page + "/UperUI/Bottom/EquButtons";
    const std::string rates = page + "/EquipGachaRatioPanel";
    const std::string section = rates + "/Background/RatioByRare/RareSection/";
    const std::string list = page + "/EquipGachaListPanel";
    const std::string grid = list + "/Background/EquipList/Scrollview/Grid/";
    std::vector<std::string> steps =
        client_test::RoadStepsUpTo("--supply", "hidden:UI Root/PF_RewardPopup(Clone)");
    ASSERT_FALSE(steps.empty());
    steps.insert(steps.end(), {"--press", kCenter + "/MainBtns/buttonExploration",
                               "--press", kCenter + "/Gate_Page/Buttons/Cultivation_Button",
                               "--wait",  "object:" + buttons,
                               "--press", buttons + "/EquipGachaRatio",
                               "--wait",  "label:" + section + "Section_N/Label=50%",
                               "--wait",  "label:" + section + "Section_R/Label=30%",
                               "--wait",  "label:" + section + "Section_SR/Label=17.5%",
                               "--wait",  "label:" + section + "Section_SSR/Label=2.5%",
                               "--press", rates + "/BlackBG",
                               "--wait",  "hidden:" + rates,
                               "--press", buttons + "/EquipGachaList",
                               "--wait",  "sprite:" + grid + "PF_Item(Clone)=equipment_frame_ssr",
                               "--wait",  "sprite:" + grid + "PF_Item(Clone)(Clone)=equipment_frame_sr",
                               "--wait",  "sprite:" + grid + "PF_Item(Clone)(Clone)#2=equipment_frame_r",
                               "--press", list + "/Background/TabButton/N",
                               "--wait",  "sprite:" + grid + "PF_Item(Clone)=equipment_frame_n",
                               "--wait",  "hidden:" + grid + "PF_Item(Clone)(Clone)",
                               "--press", list + "/Background/ConfirmButton",
                               "--until", "hidden:" + list});
    const client_test::Played run = PlaySupplySteps("incubate_popups", {}, steps);
    EXPECT_EQ(run.code, 0) << run.transcript;
    client_test::ExpectInOrder(
        run.transcript,
        {"press " + buttons + "/EquipGachaRatio", "press " + rates + "/BlackBG", "reached hidden:" + rates,
         "press " + buttons + "/EquipGachaList", "press " + list + "/Background/TabButton/N",
         "press " + list + "/Background/ConfirmButton", "end reached hidden:" + list + " (exit 0)"});
}

// The finished expedition's small button pressed again once its collection was answered: nothing more
// is sent (it was sent again and refused right after the completion), and the completion window stays
// with what the server granted.
TEST(SupplyRoad, ASecondPressOnACollectedExpeditionSendsNothing) {
    const std::string small = "UI Root/AnchorTop/SmallSupplyInfo/pf_Small_Supply_Button(Clone)/Complete";
    const std::string complete = kCenter + "/pf_Complete_Window(Clone)";
    std::vector<std::string> steps = client_test::RoadStepsUpTo("--supply", small);
    ASSERT_FALSE(steps.empty());
    steps.insert(steps.end(), {"--wait", "object:" + complete + "/BottomRoot/UnitSlots/Slot0", "--tap", small,
                               "--wait", "object:" + complete + "/BottomRoot/UnitSlots/Slot0", "--press",
                               complete + "/BottomRoot/Confirm_Button", "--until", "hidden:" + complete});
    const client_test::Played run = PlaySupplySteps("supply_twice", {}, steps);
    EXPECT_EQ(run.code, 0) << run.transcript;
    EXPECT_EQ(run.Posts("api/Supply/CompleteSupplyEx"), 1u) << run.transcript;
    EXPECT_EQ(run.transcript.find("call api/Supply/CompleteSupplyEx: result -"), std::string::npos);
}

// The shelter's spirit stones asked for with their reply lost after the server made them: the player
// reads the network text, as for every call that spends, and stays in the shelter (the server-state
// failure that leads back to the lobby was shown).
TEST(SupplyRoad, ALostSpiritStoneConversionSaysTheNetworkText) {
    const std::string spirit = kCenter + "/Shelter_Page/Junkmarket_Page(Clone)/DownPanel";
    const std::string message = kTop + "/pfPopUpMsg(Clone)";
    std::vector<std::string> steps = client_test::ScriptSteps("--lobby");
    ASSERT_FALSE(steps.empty());
    steps.insert(steps.end(),
                 {"--wait",  "object:" + kCenter + "/MainBtns",
                  "--wait",  "object:" + kCenter + "/AttendanceCheck_Popup",
                  "--press", "UI Root/PF_RewardPopup(Clone)/BlackBG",
                  "--wait",  "hidden:UI Root/PF_RewardPopup(Clone)",
                  "--press", kCenter + "/buttonShelter",
                  "--press", kCenter + "/Shelter_Page/Tab/3/Sprite_b",
                  "--press", spirit + "/ButtonSpirit",
                  "--press", spirit + "/SpiritPopup/ButtonGet",
                  "--wait",  "label:" + message + "/common_popup/lb_message=네트워크 오류가 발생했습니다.",
                  "--press", message,
                  "--until", "object:" + spirit + "/ButtonSpirit"});
    const client_test::Played run = client_test::PlaySteps(
        "spirit_lost", {"--scenario", "spirit_ready", "--fault", "lose:api/Junkmarket/GetSpiritStoneEX"},
        steps, 120);
    ASSERT_TRUE(run.message.empty()) << run.message;
    EXPECT_EQ(run.code, 0) << run.transcript;
    EXPECT_EQ(run.Posts("api/Junkmarket/GetSpiritStoneEX"), 1u);
    EXPECT_EQ(run.transcript.find("서버 상태가 좋지 않습니다."), std::string::npos) << run.transcript;
    client_test::ExpectInOrder(run.transcript, {"call api/Junkmarket/GetSpiritStoneEX: transport error",
                                                "\"네트워크 오류가 발생했습니다.\"",
                                                "call api/Junkmarket/Get_p_junkmarketEx: result 1"});
}

// Under the supply_level_up scenario the finished expedition's unit stands 20 experience short of level
// 11 (5,480 of the 5,500 where it begins), so collecting area 1's 50 raises it: from the lobby, the
// attendance reward touched away, the small button collects it and the result slot's level-up label
// rises.
TEST(SupplyRoad, ACollectionThatRaisesTheUnitsLevelShowsTheLevelUpLabel) {
    std::vector<std::string> steps =
        client_test::RoadStepsUpTo("--tutorial", "object:" + kCenter + "/MainBtns");
    ASSERT_FALSE(steps.empty());
    const std::string reward = "UI Root/PF_RewardPopup(Clone)";
    const std::string label =
        "object:" + kCenter + "/pf_Complete_Window(Clone)/BottomRoot/UnitSlots/Slot0/Level_Up_Label";
    steps.insert(steps.end(), {"--wait", "object:" + kCenter + "/AttendanceCheck_Popup", "--press",
                               reward + "/BlackBG", "--wait", "hidden:" + reward, "--press",
                               "UI Root/AnchorTop/SmallSupplyInfo/pf_Small_Supply_Button(Clone)/Complete",
                               "--until", label});
    const client_test::Played run =
        client_test::PlaySteps("supply_level_up", {"--scenario", "supply_level_up,supply"}, steps, 300);
    ASSERT_TRUE(run.message.empty()) << run.message;
    EXPECT_EQ(run.code, 0) << run.transcript;
    EXPECT_EQ(run.Posts("api/Supply/CompleteSupplyEx"), 1u);
    // 980 of level 10's 1,000 at first; the count passes 1,000 and goes on within level 11's 1,100.
    const std::string text =
        "label " + kCenter +
        "/pf_Complete_Window(Clone)/BottomRoot/UnitSlots/Slot0/UnitExpProgress/EXP_AddLabel ";
    client_test::ExpectInOrder(
        run.transcript, {"call api/Supply/CompleteSupplyEx: result 1",
                         text + "\"[fff157]980[fffde7] / 1000\"", text + "\"[FFFE00]1002[FFFFFF] / 1000\"",
                         text + "\"[FFFE00]2[FFFFFF] / 1100\"", text + "\"[FFFE00]30[FFFFFF] / 1100\"",
                         "shown " + label.substr(7), "end reached " + label + " (exit 0)"});
}

}  // namespace
