// The equipment tutorials' hooks on the unit detail page: the card inventory scene opened at the
// equipment wear step (891007) shows the tutorial unit's equipment tab, the page hands the tutorial
// the tutorial piece's cell, the select popup's parts and the enhance popup's, and performs the taps
// the tutorial makes for the player; the wear step moves the account on once the server takes it.
#include <memory>

#include <gtest/gtest.h>

#include "engine/platform/Http.h"
#include "engine/platform/PlayerPrefs.h"
#include "units/InvenDataManager.h"
#include "units/cardinven/CardInvenSceneManager.h"
#include "units/detail/UnitInfoPageCtr.h"
#include "units/detail/UnitInfoPageEquipCtr.h"
#include "units/equip/PF_EquipCtr.h"
#include "units/equip/PF_EquipEnhancePopup_Ctr.h"
#include "units/equip/PF_EquipSelectPopup_Ctr.h"
#include "units/tests/CardInvenTestSupport.h"
#include "units/tests/UnitServerSupport.h"

namespace {

constexpr int kWearStep = 891007;
constexpr int kTutorialPiece = 77;

class EquipTutorialHooksTest : public cardinven_test::CardInvenFixture {
  protected:
    void SetUp() override {
        CardInvenFixture::SetUp();
        hooks_ = ServerCallHooks::Ins();
        unit_server::Connect(engine());
        // What the program's wiring plugs in: the scene opens the page and its tab through these.
        CardInvenServices::Ins().unitInfoInit = [](engine::GameObject* page, const p_unit& unit,
                                                   const std::vector<p_unit*>& list) {
            page->GetComponent<UnitInfoPageCtr>()->Init(unit, list);
        };
        CardInvenServices::Ins().unitInfoTab = [](engine::GameObject* page, const char* tab) {
            page->GetComponent<UnitInfoPageCtr>()->ShowTab(tab);
        };
        inventory = InvenDataManager::Ins();
        inventory->tables = &tables;
        inventory->data_p_equip_list.clear();
        units->hooks.inventory_equips = [this] { return &inventory->data_p_equip_list; };
        engine::PlayerPrefs::DeleteKey("TopSortcardinvenequip");
        engine::PlayerPrefs::DeleteKey("BottomSortcardinvenequip");
        UserDataManager::Ins()->userData->equipment_slot = 200;
        Bag();
    }
    // A piece of the tutorial's origin at the wrong rarity comes first in the list.
    void Bag() {
        inventory->data_p_equip_list.clear();
        Piece(75, 5301110, 1, 1);
        Piece(76, 5001, 2, 1);
        Piece(kTutorialPiece, 5301110, 2, 1);
    }
    void TearDown() override {
        engine::HttpClient::Ins().AbortAll();
        ServerCallHooks::Ins() = hooks_;
        CardInvenFixture::TearDown();
    }
    void Piece(int uid, int origin, int rare, int parts) {
        p_equip piece;
        piece.equip_uid = uid;
        piece.origin_id = origin;
        piece.tier = 1;
        piece.rare = rare;
        piece.parts = parts;
        piece.basic_option = {1001, 0, 0};
        inventory->data_p_equip_list.push_back(piece);
    }
    // The scene at a tutorial step with the tutorial unit owned; its page.
    UnitInfoPageCtr* OpenAt(int step, int weapon = 0) {
        units->p_Unit_List.clear();
        Own(5001);
        p_unit& hero = Own(5065);  // 111065, the tutorial unit
        hero.equ_weapon = weapon;
        UserDataManager::Ins()->userData->tutorial = step;
        OpenScene();
        auto* page = CardInvenSceneManager::Ins()->unitInfoPageCtr()->GetComponent<UnitInfoPageCtr>();
        page->tables = &tables;
        return page;
    }
    ServerCallHooks hooks_;
    InvenDataManager* inventory = nullptr;
};

TEST_F(EquipTutorialHooksTest, TheWearStepFindsThePieceOpensItsPopupAndEquipsIt) {
    for (const bool accepted : {true, false}) {
        SCOPED_TRACE(accepted ? "accepted" : "refused");
        // The server's account at the wearing step holds the guide unit 5065 and the piece 77.
        auto server = unit_server::Serve(accepted ? "tutorial_equip_wear" : "error");
        Bag();  // the accepted reply replaced the bag
        UnitInfoPageCtr* page = OpenAt(kWearStep);
        ASSERT_EQ(page->mode(), UnitInfoPageMode::EQUIP);
        ASSERT_EQ(page->currentUnit()->unit_uid, 5065);

        PF_EquipCtr* cell = page->TutorielEquip();
        ASSERT_NE(cell, nullptr);
        ASSERT_TRUE(cell->P_equip());
        EXPECT_EQ(cell->P_equip()->equip_uid, kTutorialPiece)
            << "origin 5301110 at rarity 2, not the first of the origin";

        page->TutorialSelectPopupOpen(*cell->P_equip());
        PF_EquipSelectPopup_Ctr* select = page->equipTab()->selectPopup();
        ASSERT_TRUE(select->gameObject()->activeSelf());
        EXPECT_EQ(select->Shown()->equip_uid, kTutorialPiece);
        EXPECT_EQ(page->TutorialEquipWearBtnTrn(), PartAt(select->gameObject(), "PopupBG/Equip_Btn"));
        EXPECT_EQ(page->TutorialEquipTrn(), PartAt(select->gameObject(), "PopupBG/SelectedItem/PF_Equip"));
        EXPECT_EQ(page->TutorialWearEquipOptionTrn(),
                  PartAt(select->gameObject(), "PopupBG/SelectedItem/Equip_Option"));

        page->TutorialEquipWear();
        page->TutorialEquipWear();  // a second tap while the request is out sends nothing more
        if (accepted) {
            ASSERT_TRUE(
                StepUntil([] { return UserDataManager::Ins()->userData->tutorial == kWearStep + 1; }));
            EXPECT_FALSE(select->gameObject()->activeSelf());
            EXPECT_EQ(page->equipTab()->wornUids()[0], kTutorialPiece) << "the tab shows the piece on";
            EXPECT_EQ(page->TutorialWearEquip()->P_equip()->equip_uid, kTutorialPiece);
        } else {
            RunSeconds(2);
            EXPECT_EQ(UserDataManager::Ins()->userData->tutorial, kWearStep) << "the step waits for a wear";
            EXPECT_EQ(page->equipTab()->wornUids()[0], 0);
        }
        ClearPopups();
    }
}

TEST_F(EquipTutorialHooksTest, TheEnhanceStepLeadsThroughTheSelectAndEnhancePopups) {
    auto server = unit_server::Serve("");
    Piece(1, 5301110, 2, 1);
    const struct {
        const char* name;
        int owned;
        int chosen;
    } cases[] = {{"one of three materials", 3, 1}, {"none owned: none chosen", 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        p_main_inventory_item material;
        material.item_id = PF_EquipEnhancePopup_Ctr::kFirstMaterial;
        material.amound = c.owned;
        inventory->ReplaceItems({material});
        UnitInfoPageCtr* page = OpenAt(kWearStep + 1, kTutorialPiece);
        ASSERT_EQ(page->mode(), UnitInfoPageMode::EQUIP);
        PF_EquipCtr* weapon = page->TutorialWearEquip();
        ASSERT_NE(weapon, nullptr);
        ASSERT_TRUE(weapon->P_equip());
        EXPECT_EQ(weapon->P_equip()->equip_uid, kTutorialPiece);

        page->TutorialSelectPopupOpen(*weapon->P_equip());
        PF_EquipSelectPopup_Ctr* select = page->equipTab()->selectPopup();
        EXPECT_EQ(page->TutorialSelectPopupEnhanceBtnTrn(),
                  PartAt(select->gameObject(), "PopupBG/Enhance_Btn"));
        page->TutorialClickEnhanceBtn(nullptr);
        PF_EquipEnhancePopup_Ctr* enhance = page->equipTab()->enhancePopup();
        EXPECT_FALSE(select->gameObject()->activeSelf());
        ASSERT_TRUE(enhance->gameObject()->activeSelf());
        EXPECT_EQ(enhance->targetEquip().equip_uid, kTutorialPiece);
        EXPECT_EQ(page->TutorialEnhanceMatrialTrn(),
                  PartAt(enhance->gameObject(), "PopupBG/EnhanceMaterial/Grid/0"));
        EXPECT_EQ(page->TutorialEnhanceBtnTrn(), PartAt(enhance->gameObject(), "PopupBG/EnhanceBtn"));

        page->TutorialEnhanceMatrerialAdd();
        page->TutorialEnhanceMatrerialAdd();  // set to one, not raised by one
        EXPECT_EQ(enhance->selectedCount(0), c.chosen);

        page->TutorialBattlePath3Start();
        EXPECT_FALSE(enhance->gameObject()->activeSelf());
        for (const auto& action : sm->BackButtonList)
            EXPECT_NE(action.name, "ClosePopupEffect");
        ClearPopups();
    }
}

// The equipment enhancement tutorial ends with its enhancement: the step is reported once, and the
// account moves on (to the third battle path) only when the server takes it.
TEST_F(EquipTutorialHooksTest, TheEnhanceStepsEnhancementReportsTheStepOnceAndMovesOnOnlyWhenAccepted) {
    // The account the server holds stands at the step too.
    for (const char* scenario : {"equip_enhance_tutorial", "equip_enhance_tutorial,tutorial_refused",
                                 "equip_enhance_tutorial,tutorial_unreadable"}) {
        SCOPED_TRACE(scenario);
        const bool accepted = std::string(scenario) == "equip_enhance_tutorial";
        auto server = unit_server::Serve(scenario);
        int reports = 0;
        ServerCallHooks::Ins().ended = [&reports](const ServerCall& call, const ServerCallResult&) {
            if (call.path == "api/Tutorial/TutorialProgressEX")
                ++reports;
        };
        Bag();  // the accepted enhancement replaced the bag
        p_main_inventory_item material;
        material.item_id = PF_EquipEnhancePopup_Ctr::kFirstMaterial;
        material.amound = 3;
        inventory->ReplaceItems({material});
        UserDataManager::Ins()->userData->luna = 1000000;
        UnitInfoPageCtr* page = OpenAt(PF_EquipEnhancePopup_Ctr::kEnhanceTutorialStep, kTutorialPiece);
        PF_EquipCtr* weapon = page->TutorialWearEquip();
        ASSERT_NE(weapon, nullptr);
        ASSERT_TRUE(weapon->P_equip());
        page->TutorialSelectPopupOpen(*weapon->P_equip());
        page->TutorialClickEnhanceBtn(nullptr);
        page->TutorialEnhanceMatrerialAdd();
        page->TutorialEquipEnhacne(nullptr);
        ASSERT_TRUE(StepUntil([&reports] { return reports > 0; }));
        RunSeconds(2);
        EXPECT_EQ(reports, 1);
        EXPECT_EQ(UserDataManager::Ins()->userData->tutorial,
                  PF_EquipEnhancePopup_Ctr::kEnhanceTutorialStep + (accepted ? 1 : 0));
        ServerCallHooks::Ins().ended = nullptr;
        ClearPopups();
    }
}

TEST_F(EquipTutorialHooksTest, WithoutTheTutorialPieceOrATabTheHooksHandNothing) {
    inventory->data_p_equip_list.clear();
    Piece(76, 5001, 2, 1);
    UnitInfoPageCtr* page = OpenAt(kWearStep);
    ASSERT_EQ(page->mode(), UnitInfoPageMode::EQUIP);
    EXPECT_EQ(page->TutorielEquip(), nullptr);
    ASSERT_NE(page->TutorialWearEquip(), nullptr);
    EXPECT_FALSE(page->TutorialWearEquip()->P_equip()) << "nothing worn";
    page->TutorialEquipWear();  // no popup content: nothing is sent
    page->TutorialEquipEnhacne(nullptr);
    page->TutorialBattlePath3Start();
    Step(3);
    EXPECT_EQ(UserDataManager::Ins()->userData->tutorial, kWearStep);
}

}  // namespace
