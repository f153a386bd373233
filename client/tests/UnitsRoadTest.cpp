// The units road's equipment select popup, with the program's own wiring in this process: a piece put on
// or a lock turned whose reply is lost or cannot be read is told as lost, never as a failure; the player,
// the pieces and the items are read again and the popup stays open on what that read says. And the
// sale at the road's end: the top bar shows the gold the server holds after it, answered or not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/tests/RoadRun.h"

namespace {

TEST(UnitsRoad, AnEquipmentChangeOrLockWithoutAnAnswerIsToldAsLostAndReadAgain) {
    const std::string popup = "UI Root/UnitInfoPage/UnitInfo/Bottom/Equip/Popup/EquipSelectPopup";
    const std::string message =
        "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorCenter/TopPanel/pfPopUpMsg(Clone)";
    std::vector<std::string> upToPopup = client_test::RoadStepsUpTo(
        "--units", "UI Root/UnitInfoPage/UnitInfo/Bottom/Equip/EquipList/ScrollView/Table/PF_Equip");
    ASSERT_FALSE(upToPopup.empty());
    const struct {
        const char* name;
        const char* button;
        std::string fault;
    } roads[] = {
        {"change lost", "Equip_Btn", "lose:api/Equip/EquipChangeOneEX"},
        {"change unreadable", "Equip_Btn", "garble:api/Equip/EquipChangeOneEX"},
        {"lock lost", "Lock_Btn", "lose:api/Equip/EquipLockEX"},
        {"lock unreadable", "Lock_Btn", "garble:api/Equip/EquipLockEX"},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.name);
        const std::string path = road.fault.substr(road.fault.find(':') + 1);
        std::vector<std::string> steps = upToPopup;
        steps.insert(steps.end(), {"--press", popup + "/PopupBG/" + road.button, "--wait",
                                   "object:" + message, "--press", message, "--wait", "hidden:" + message,
                                   "--until", "object:" + popup + "/PopupBG/" + road.button});
        const client_test::Played run =
            client_test::PlaySteps("units_equip", {"--fault", road.fault}, steps, 300);
        ASSERT_TRUE(run.message.empty()) << run.message;
        EXPECT_EQ(run.code, 0) << run.transcript;
        EXPECT_EQ(run.Posts(path), 1u);
        client_test::ExpectInOrder(
            run.transcript,
            {"call " + path + ": ", "\"네트워크 오류가 발생했습니다.\"",
             "call api/Common/getUserDataNeoEX: result 1", "call api/Equip/Get_p_equip_ListEX: result 1",
             "call api/Equip/Get_p_main_inventory_itemEX: result 1", "hidden " + message});
        const size_t sent = run.transcript.find("call " + path);
        ASSERT_NE(sent, std::string::npos);
        EXPECT_EQ(run.transcript.find("요청을 처리하지 못했습니다.", sent), std::string::npos)
            << "what the server may have done is never called a failure";
    }
}

TEST(UnitsRoad, TheTopBarShowsTheGoldOfASaleAsTheServerHoldsIt) {
    const std::string message =
        "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorCenter/TopPanel/pfPopUpMsg(Clone)";
    const std::string gold =
        "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorTop/TopInfo_Moonkindle/InfoSet/Gold/Gold_Label";
    const std::string sale = "api/Equip/EquipSaleEX";
    std::vector<std::string> upToSale = client_test::RoadStepsUpTo(
        "--units", "UI Root/AnchorCenter/PF_MainInventory(Clone)/Popup/EquipmentSellCheck/Buttons/Confirm");
    ASSERT_FALSE(upToSale.empty());
    upToSale.insert(upToSale.end(),
                    {"--wait", "object:" + message, "--press", message, "--until", "hidden:" + message});
    // The piece sold brings 200 gold over the 16,400 the road holds by then (its enhancement of a unit
    // born an N spent 100 of 16,500).
    const std::string read = "call api/Common/getUserDataNeoEX: result 1", held = gold + " \"16,600\"";
    const std::string lost = "\"네트워크 오류가 발생했습니다.\"";
    const struct {
        const char* name;
        std::vector<std::string> server;
        std::vector<std::string> after;  // the sale's call
    } roads[] = {
        {"accepted", {}, {read, held, "\"장비를 판매했습니다.\""}},
        {"lost", {"--fault", "lose:" + sale}, {lost, read, held}},
        {"unreadable", {"--fault", "garble:" + sale}, {lost, read, held}},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.name);
        const client_test::Played run = client_test::PlaySteps("units_sale", road.server, upToSale, 300);
        ASSERT_TRUE(run.message.empty()) << run.message;
        EXPECT_EQ(run.code, 0) << run.transcript;
        EXPECT_EQ(run.Posts(sale), 1u);
        std::vector<std::string> mentions = {gold + " \"16,400\"", "call " + sale + ": "};
        mentions.insert(mentions.end(), road.after.begin(), road.after.end());
        client_test::ExpectInOrder(run.transcript, mentions);
    }
}

// A deck unit carried onto an empty slot of the deck editor moves there: the saved deck keeps both of
// the first deck's units, in their new places (the unit left the deck and the save kept the smaller
// one).
TEST(UnitsRoad, AUnitDroppedOnAnEmptySlotMovesThereAndTheDeckKeepsIt) {
    const std::string quick = "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorButtom/QuickMoveSet";
    const std::string slots = "UI Root/HeroDeckMain_Page/Top/DeckPage/DeckUnitPosition/UnitSlot";
    std::vector<std::string> steps = client_test::ScriptSteps("--lobby");
    ASSERT_FALSE(steps.empty());
    steps.insert(steps.end(), {"--wait",         "object:UI Root/AnchorCenter/MainBtns",
                               "--press",        quick + "/Deck_Button_Obj/Deck_Button",
                               "--wait",         "scene:CardInvenScene",
                               "--press",        "UI Root/UnitListPage/Bottom/Setting",
                               "--wait",         "object:" + slots + "/Slot2/Info",
                               "--drop",         slots + "/Slot2",
                               slots + "/Slot3", "1.5",
                               "--wait",         "object:" + slots + "/Slot3/Info",
                               "--wait",         "hidden:" + slots + "/Slot2/Info",
                               "--press",        quick + "/Home_Button_Obj/Home_Button",
                               "--until",        "scene:MainScene"});
    const client_test::Played run = client_test::PlaySteps("deck_drop", {}, steps, 120);
    ASSERT_TRUE(run.message.empty()) << run.message;
    EXPECT_EQ(run.code, 0) << run.transcript;
    const auto saved = run.posted.find("api/Unit/SaveDeckEX");
    ASSERT_NE(saved, run.posted.end()) << run.transcript;
    ASSERT_EQ(saved->second.size(), 1u);
    // The first deck as sent: its units in slots 1 and 3, slot 2 empty.
    const auto text = [](const nlohmann::json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); };
    bool found = false;
    for (const nlohmann::json& deck : saved->second[0].value("deck", nlohmann::json::array())) {
        const nlohmann::json parsed =
            deck.is_string() ? nlohmann::json::parse(deck.get<std::string>()) : deck;
        if (text(parsed.value("deck_type", nlohmann::json())) != "1" ||
            text(parsed.value("deck_no", nlohmann::json())) != "1")
            continue;
        found = true;
        const nlohmann::json slot = parsed.value("slot", nlohmann::json::array());
        ASSERT_GE(slot.size(), 3u) << parsed.dump();
        EXPECT_NE(text(slot[0]), "0") << parsed.dump();
        EXPECT_EQ(text(slot[1]), "0") << parsed.dump();
        EXPECT_NE(text(slot[2]), "0") << parsed.dump();
    }
    EXPECT_TRUE(found) << saved->second[0].dump();
}

// The back key while a call that changes the account is on its way (the sale, the guild's founding,
// each answered a second late): the page that sent it stays for its answer, which shows (the page used
// to close and its routine with it, the server's answer never shown, the sold item still listed).
TEST(BackKeyRoad, APageWhoseCallIsOnItsWayStaysForTheAnswer) {
    const std::string top = "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorCenter/TopPanel";
    const struct {
        const char* name;
        const char* mode;
        std::string path;
        std::string press;  // the press whose call changes the account; the back key follows it
        std::string until;
    } cases[] = {
        {"the equipment sale", "--units", "api/Equip/EquipSaleEX",
         "UI Root/AnchorCenter/PF_MainInventory(Clone)/Popup/EquipmentSellCheck/Buttons/Confirm",
         "label:" + top + "/pfPopUpMsg(Clone)/common_popup/lb_message=장비를 판매했습니다."},
        {"the guild founding", "--guild", "api/Guild/Create_p_guild",
         "UI Root/AnchorCenter/pf_Create_Guild(Clone)/Create_Guild_Back_Spr/Create_Guild_Button",
         "object:UI Root/AnchorCenter/Guild_Page/Have_Guild_Page"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> steps = client_test::RoadStepsUpTo(c.mode, c.press);
        ASSERT_FALSE(steps.empty());
        steps.insert(steps.end(), {"--back", "--until", c.until});
        const client_test::Played run =
            client_test::PlaySteps("back_key_road", {"--fault", "slow:" + c.path}, steps, 300);
        ASSERT_TRUE(run.message.empty()) << run.message;
        EXPECT_EQ(run.code, 0) << run.transcript;
        EXPECT_EQ(run.Posts(c.path), 1u) << run.transcript;
        client_test::ExpectInOrder(run.transcript,
                                   {"press " + c.press, "back", "call " + c.path + ": result 1"});
    }
}

}  // namespace
