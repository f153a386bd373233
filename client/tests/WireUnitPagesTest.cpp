// The program's wiring of the unit pages: a card of the card inventory opens the unit detail page on
// that unit (its skills open their detail popup, its equipment tab puts a piece on it through the select
// popup), and the lobby menu's collection book button opens the book scene on its lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/lobby/QuickMoveSet_Ctr.h"
#include "app/popup/PopUpManager.h"
#include "app/popup/RewardPopupCtr.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "boot/Define.h"
#include "boot/ServerCall.h"
#include "boot/tests/DevServerProcess.h"
#include "client/tests/WireClient.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/Template.h"
#include "engine/platform/Http.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "features/inventory/InventoryAddCtr.h"
#include "features/inventory/UseItemPanelCtr.h"
#include "features/tutorials/UnitPageTutorials.h"
#include "units/InvenDataManager.h"
#include "units/UnitDataManager.h"
#include "units/book/DictionaryScene_Manager.h"
#include "units/book/Dictionary_Platoon_List_Ctr.h"
#include "units/cardinven/CardInvenSceneManager.h"
#include "units/detail/PF_ChangeValueEffect_Ctr.h"
#include "units/detail/PF_Enhance_YesNo_Pop_Ctr.h"
#include "units/detail/UnitInfoPageCtr.h"
#include "units/detail/UnitInfoPageEquipCtr.h"
#include "units/detail/UnitInfoPage_Ctr.h"
#include "units/detail/UnitInfoSectionPanelCtr.h"
#include "units/equip/PF_EquipComparePopup_Ctr.h"
#include "units/equip/PF_EquipCtr.h"
#include "units/equip/PF_EquipEnchantPopup_Ctr.h"
#include "units/equip/PF_EquipEnhancePopup_Ctr.h"
#include "units/equip/PF_EquipSelectPopup_Ctr.h"

namespace {

class WireUnitPagesTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_GT(server.port(), 0);
        Define::Configure(std::string(CLIENT_SOURCE_DIR) + "/config/dev.json");
        Define::Ins().SetWebServerPath(server.base_url());
        engine().AddFrameHook(engine::FramePhase::Services, [] { engine::HttpClient::Ins().Poll(); });
        engine::PlayerPrefs::Store().DeleteAll();
        client_test::WireClient(engine());
        std::ifstream in(std::string(CLIENT_SOURCE_DIR) + "/assets/masterdata/sample.json", std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        auto loader = InitGameManager::Ins()->MakeLoader(buffer.str());
        while (loader->Step()) {
        }
        ASSERT_EQ(loader->state(), MasterDataLoader::State::Succeeded) << loader->errorMessage();
        UserDataManager::Ins()->player_uid = 7;
        UserDataManager::Ins()->userData.emplace();
        for (int uid : {5001, 5002}) {
            p_unit unit;
            unit.unit_uid = uid;
            unit.unit_id = 111000 + uid % 10;
            unit.origin_id = unit.unit_id;
            unit.unit_level = 10;
            UnitDataManager::Ins()->p_Unit_List.push_back(unit);
        }
    }
    void TearDown() override {
        engine::HttpClient::Ins().AbortAll();
        EngineFixture::TearDown();
        Define::shutdown();
    }
    void Lobby() {
        std::string error;
        ASSERT_TRUE(engine().scenes().LoadSceneNow("MainScene", &error)) << error;
        SceneManager::Ins()->s_currentScene = SceneManager::S_MAIN_SCENE;
        SceneManager::Ins()->quickMoveSetPanel->SetActive(true);  // as the lobby shows it once it is ready
        Step();
        // The lobby's own calls end first: the day's attendance and the account read after it, whose
        // units would otherwise come in while a test's page is opening.
        int quiet = 0;
        ASSERT_TRUE(StepUntil([&] {
            quiet = engine::HttpClient::Ins().ActiveCount() == 0 ? quiet + 1 : 0;
            return quiet >= 120;
        }));
    }

    // The card inventory's first card opened on its detail page.
    UnitInfoPageCtr* OpenFirstCard() {
        Lobby();
        const std::string bar = "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorButtom/QuickMoveSet/";
        engine::UICamera::Tap(engine::GameObject::Find(bar + "Deck_Button_Obj/Deck_Button"));
        if (!StepUntil([] {
                return SceneManager::Ins()->s_currentScene == SceneManager::S_CARDINVEN_SCENE &&
                       CardInvenSceneManager::Ins();
            })) {
            return nullptr;
        }
        Step(2);
        engine::UICamera::Tap(
            engine::GameObject::Find("UI Root/UnitListPage/DeckScrollView/Table/GetUnit/Grid/PF_UnitCard_R"));
        Step();
        engine::GameObject* pageObject = CardInvenSceneManager::Ins()->unitInfoPageCtr();
        return pageObject ? pageObject->GetComponent<UnitInfoPageCtr>() : nullptr;
    }

    // The collection book opened from the lobby menu's book button; null when a step of the way fails.
    DictionaryScene_Manager* OpenBook() {
        Lobby();
        PrefabManager::Ins()->UnLoadBattlePrefab();  // the lobby set
        QuickMoveSet_Ctr* bar = QuickMoveSet_Ctr::Get();
        if (!bar)
            return nullptr;
        engine::UICamera::Tap(bar->gameObject()->transform()->Find("Menu_Button_Obj/Plate")->gameObject());
        Step();
        engine::GameObject* menu = engine::GameObject::Find("pf_Menu_Popup(Clone)");
        if (!menu)
            return nullptr;
        engine::UICamera::Tap(menu->transform()->Find("Back_Spr/Contents/Dictionary_Btn")->gameObject());
        if (!StepUntil([] { return DictionaryScene_Manager::Ins() != nullptr; }))
            return nullptr;
        Step(2);
        return DictionaryScene_Manager::Ins();
    }

    boot_test::DevServerProcess server;
};

// The stat change effects the tab is playing.
std::vector<engine::GameObject*> ChangeEffectObjects(const UnitInfoPageEquipCtr* tab) {
    std::vector<engine::GameObject*> effects;
    engine::Transform* t = tab->gameObject()->transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (t->GetChild(i)->GetComponent<PF_ChangeValueEffect_Ctr>())
            effects.push_back(t->GetChild(i)->gameObject());
    return effects;
}

// The stat change effects that come up on the tab while this watches, seen at the end of every frame:
// each floats for a second and a half of game time and goes, so one is counted however many frames the
// game ran before the test looks, and one still floating from before is not counted.
class FloatedEffects {
  public:
    FloatedEffects(engine::Engine& engine, const UnitInfoPageEquipCtr* tab) : engine_(engine), tab_(tab) {
        Look(false);
        hook_ = engine_.AddFrameHook(engine::FramePhase::EndOfFrame, [this] { Look(true); });
    }
    ~FloatedEffects() { engine_.RemoveFrameHook(hook_); }
    FloatedEffects(const FloatedEffects&) = delete;
    FloatedEffects& operator=(const FloatedEffects&) = delete;
    int count() {
        Look(true);
        return count_;
    }

  private:
    void Look(bool counting) {
        for (engine::GameObject* effect : ChangeEffectObjects(tab_)) {
            // A destroyed effect's handle reads null, so a new one in its place counts anew.
            if (std::any_of(seen_.begin(), seen_.end(),
                            [effect](const engine::Ref<engine::GameObject>& s) { return s.get() == effect; }))
                continue;
            seen_.emplace_back(effect);
            if (counting)
                ++count_;
        }
    }
    engine::Engine& engine_;
    const UnitInfoPageEquipCtr* tab_;
    std::vector<engine::Ref<engine::GameObject>> seen_;
    int count_ = 0;
    engine::Engine::HookId hook_ = 0;
};

p_equip Piece(int uid, int parts) {
    p_equip piece;
    piece.equip_uid = uid;
    piece.player_uid = 7;
    piece.origin_id = 5001;
    piece.equip_name = "blade " + std::to_string(uid);
    piece.tier = 1;
    piece.rare = 1;
    piece.parts = parts;
    piece.tag = 1;
    piece.basic_option = {1001, 0, 0};
    return piece;
}

// The sample equipment plays: every piece finds its option rows by its stat codes and tier and
// rarity, so it has its main stat, grows with enhancement and raises the unit that wears it; every
// box offers something, every enchant material has its enchantment and every enhancement material
// its points.
TEST_F(WireUnitPagesTest, TheSampleEquipmentBoxesAndMaterialsPlay) {
    const InitGameManager& holder = *InitGameManager::Ins();
    const InvenDataManager& inventory = *InvenDataManager::Ins();
    ASSERT_FALSE(holder.data_r_equip_list.empty());
    for (const r_equip& row : holder.data_r_equip_list) {
        SCOPED_TRACE(row.equip_id);
        p_equip piece;
        piece.equip_uid = 9000;
        piece.tier = row.tier;
        piece.rare = row.rare;
        piece.basic_option = {row.basic_option1, 0, 0};
        piece.basic_option_value = {row.basic_option1_value, 0, 0};
        const float base = inventory.EquipMainStat(piece, 1, 0);
        EXPECT_GT(base, 0.0f) << "the main stat " << row.basic_option1;
        piece.enhance_lv = 5;
        EXPECT_GT(inventory.EquipMainStat(piece, 1, 0), base) << "enhanced";
    }

    UnitDataManager* units = UnitDataManager::Ins();
    const p_unit wearer = *units->GetUnitData(5001);
    p_equip blade = Piece(9001, 1);
    blade.basic_option_value = {20.0f, 0, 0};
    const std::vector<p_equip> none;
    const std::vector<p_equip> worn = [&] {
        p_equip on = blade;
        on.equip_unit = wearer.unit_uid;
        return std::vector<p_equip>{on};
    }();
    EXPECT_GT(units->statValue(wearer, StatType::ATTACK, true, &worn),
              units->statValue(wearer, StatType::ATTACK, true, &none))
        << "wearing the piece raises the unit";

    using Category = r_main_inventory_item::ItemCategory;
    int boxes = 0, enchants = 0, materials = 0;
    for (const r_main_inventory_item& item : holder.RefMainInventoryItem) {
        SCOPED_TRACE(item.item_id);
        if (item.item_category == Category::ITEM_GET_RANDOM ||
            item.item_category == Category::ITEM_GET_SELECT) {
            ++boxes;
            EXPECT_FALSE(UseItemPanelCtr::Candidates(item.item_id, holder.RefMainInventoryItem).empty())
                << "the box offers";
        }
        const int enchant = item.item_id - PF_EquipEnchantPopup_Ctr::kFirstMaterial;
        if (enchant >= 0 && enchant < PF_EquipEnchantPopup_Ctr::kMaterialIds) {
            ++enchants;
            EXPECT_TRUE(std::any_of(holder.data_r_enchant_list.begin(), holder.data_r_enchant_list.end(),
                                    [&item](const r_enchant& e) { return e.enchant_id == item.item_id; }));
        }
        const int material = item.item_id - PF_EquipEnhancePopup_Ctr::kFirstMaterial;
        if (material >= 0 && material < 4) {
            ++materials;
            EXPECT_GT(item.reinforce_value, 0) << "the material's points";
        }
    }
    EXPECT_EQ(boxes, 2) << "a random and a select box";
    EXPECT_GE(enchants, 1);
    EXPECT_EQ(materials, 4);
}

TEST_F(WireUnitPagesTest, ACardOpensTheDetailPageOnItsUnit) {
    Lobby();
    const std::string bar = "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorButtom/QuickMoveSet/";
    engine::UICamera::Tap(engine::GameObject::Find(bar + "Deck_Button_Obj/Deck_Button"));
    ASSERT_TRUE(StepUntil([] {
        return SceneManager::Ins()->s_currentScene == SceneManager::S_CARDINVEN_SCENE &&
               CardInvenSceneManager::Ins();
    }));
    Step(2);
    engine::GameObject* card =
        engine::GameObject::Find("UI Root/UnitListPage/DeckScrollView/Table/GetUnit/Grid/PF_UnitCard_R");
    ASSERT_NE(card, nullptr);
    engine::UICamera::Tap(card);
    Step();
    engine::GameObject* pageObject = CardInvenSceneManager::Ins()->unitInfoPageCtr();
    ASSERT_NE(pageObject, nullptr);
    EXPECT_TRUE(pageObject->activeSelf());
    auto* page = pageObject->GetComponent<UnitInfoPageCtr>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->currentUnit());
    EXPECT_EQ(page->mode(), UnitInfoPageMode::INFO);
    // The info tab's skills: a short tap on an icon opens the skill's detail popup.
    const std::string skills = "UI Root/UnitInfoPage/UnitInfo/Bottom/Skill/";
    ASSERT_NE(engine::GameObject::Find(skills + "Skill1/SpriteSkill"), nullptr);
    EXPECT_TRUE(engine::GameObject::Find(skills + "Skill1/SpriteSkill")->activeInHierarchy());
    engine::UICamera::Tap(engine::GameObject::Find(skills + "Skill1/SpriteSkill"));
    Step();
    EXPECT_TRUE(engine::GameObject::Find(skills + "Skill_Details_Info")->activeSelf());
    // The stat tab's affinity mark opens the pledge window.
    engine::UICamera::Tap(engine::GameObject::Find("UI Root/UnitInfoPage/UnitInfo/Bottom/Stat/Affinity"));
    Step();
    EXPECT_TRUE(engine::GameObject::Find("UI Root/UnitInfoPage/UnitInfo/Cavalier")->activeSelf());
    engine::UICamera::Tap(
        engine::GameObject::Find("UI Root/UnitInfoPage/UnitInfo/Bottom/Button/buttonEnhance"));
    EXPECT_EQ(page->mode(), UnitInfoPageMode::ENHANCE);
}

// The equipment tab lists the owned pieces; a tap opens the select popup for the page's unit, whose
// equip button sends the change once. Accepted, the reply's unit and pieces are held and the tab's
// weapon slot shows the piece; refused, unreadable or lost, nothing changes, the player is told and
// the popup stays for another try. (A server that cannot be reached at all holds the call at the
// network check's retry popup, so the lost road is the answer the call gives when its reply is lost.)
TEST_F(WireUnitPagesTest, TheEquipmentTabPutsAPieceOnTheUnitOnEachRoad) {
    boot_test::DevServerProcess refused({"--scenario", "error"});
    boot_test::DevServerProcess unreadable({"--scenario", "equip_unreadable"});
    boot_test::DevServerProcess lost({"--fault", "lose:api/Equip/EquipChangeOneEX"});
    // Answered a second late: the game runs on meanwhile, and the slot still floats its change.
    boot_test::DevServerProcess late({"--fault", "slow:api/Equip/EquipChangeOneEX"});
    const struct {
        const char* road;
        std::string base;
        bool worn;
        // No answer: the records as read again, the server's. Its records have 7001 on unit 5001; a
        // lost change has put it on this unit (the page shows the weapon slot's change), an unreadable
        // one changed nothing.
        int unitWears = 0;
        int pieceWearer = 0;  // as the held piece reads after the road
    } roads[] = {
        {"refused", refused.base_url(), false},       {"unreadable", unreadable.base_url(), false, 0, 5001},
        {"lost", lost.base_url(), false, 7001, 5002}, {"accepted", server.base_url(), true},
        {"accepted late", late.base_url(), true},
    };
    UnitInfoPageCtr* page = OpenFirstCard();
    ASSERT_NE(page, nullptr);
    // The server's unit 5002 wears nothing: the piece goes on it, off unit 5001.
    const p_unit* held = UnitDataManager::Ins()->GetUnitData(5002);
    ASSERT_NE(held, nullptr);
    ASSERT_EQ(held->equ_weapon, 0);
    const p_unit bare = *held;
    page->UnitInfoUpdate(bare);
    Step();
    const int unitUid = page->currentUnit()->unit_uid;
    ASSERT_EQ(unitUid, 5002);
    engine::UICamera::Tap(
        engine::GameObject::Find("UI Root/UnitInfoPage/UnitInfo/Bottom/Button/buttonEquip"));
    ASSERT_EQ(page->mode(), UnitInfoPageMode::EQUIP);
    UnitInfoPageEquipCtr* tab = page->equipTab();
    ASSERT_NE(tab, nullptr);
    const std::string root = "UI Root/UnitInfoPage/UnitInfo/Bottom/Equip/";
    for (const auto& road : roads) {
        SCOPED_TRACE(road.road);
        // Each road starts from the bare unit, as held and as the tab shows it: a road before may have
        // left the piece on it as read again.
        InvenDataManager::Ins()->data_p_equip_list = {Piece(7001, 1), Piece(7002, 3)};
        for (p_unit& unit : UnitDataManager::Ins()->p_Unit_List) {
            if (unit.unit_uid == unitUid)
                unit = bare;
        }
        tab->SetUnitInfo(&bare, false);
        ASSERT_EQ(tab->wornUids()[0], 0);
        FloatedEffects floated(engine(), tab);
        EXPECT_EQ(tab->listedUids(), (std::vector<int>{7001, 7002}));
        engine::UICamera::Tap(engine::GameObject::Find(root + "EquipList/ScrollView/Table/PF_Equip"));
        PF_EquipSelectPopup_Ctr* select = tab->selectPopup();
        ASSERT_NE(select, nullptr);
        ASSERT_TRUE(select->gameObject()->activeSelf());
        ASSERT_TRUE(select->Shown() && select->Unit());
        EXPECT_EQ(select->Shown()->equip_uid, 7001);
        EXPECT_EQ(select->Unit()->unit_uid, unitUid);

        int changes = 0;
        bool unanswered = false;  // no readable answer: told, then read again
        int readsAgain = 0;       // the last read of what the change may have changed
        const auto ended = ServerCallHooks::Ins().ended;
        ServerCallHooks::Ins().ended = [&, ended](const ServerCall& call, const ServerCallResult& result) {
            if (call.path == "api/Equip/EquipChangeOneEX") {
                ++changes;
                unanswered = result.Lost();
            }
            if (call.path == "api/Equip/Get_p_main_inventory_itemEX")
                ++readsAgain;
            if (ended)
                ended(call, result);
        };
        Define::Ins().SetWebServerPath(road.base);
        engine::GameObject* equip =
            engine::GameObject::Find(root + "Popup/EquipSelectPopup/PopupBG/Equip_Btn");
        engine::UICamera::Tap(equip);
        engine::UICamera::Tap(equip);  // before the answer: sends nothing more
        ASSERT_TRUE(StepUntil(
            [&] { return !select->gameObject()->activeSelf() || PopUpManager::Instance()->popupObject; }));
        ASSERT_TRUE(StepUntil([&] { return !unanswered || readsAgain > 0; }));
        // The reads again run on the network's time, one after another: the records are looked at
        // once none is under way.
        for (int settle = 0; settle < 3; ++settle) {
            ASSERT_TRUE(StepUntil([] { return engine::HttpClient::Ins().ActiveCount() == 0; }));
            Step(2);
        }
        ServerCallHooks::Ins().ended = ended;
        EXPECT_EQ(changes, 1) << "one request a press";
        const p_unit* unit = UnitDataManager::Ins()->GetUnitData(unitUid);
        ASSERT_NE(unit, nullptr);
        const p_equip* piece = InvenDataManager::Ins()->FindEquip(7001);
        ASSERT_NE(piece, nullptr);
        if (road.worn) {
            EXPECT_FALSE(select->gameObject()->activeSelf());
            EXPECT_EQ(unit->equ_weapon, 7001);
            EXPECT_EQ(piece->equip_unit, unitUid);
            EXPECT_EQ(page->currentUnit()->equ_weapon, 7001) << "the page shows the reply's unit";
            auto* slot =
                engine::kit::Widget<PF_EquipCtr>(engine::GameObject::Find(root + "Equip/Weapon"), "PF_Equip");
            ASSERT_NE(slot, nullptr);
            ASSERT_TRUE(slot->P_equip());
            EXPECT_EQ(slot->P_equip()->equip_uid, 7001);
            EXPECT_EQ(floated.count(), 1) << "the weapon slot floats its change";
            EXPECT_EQ(PopUpManager::Instance()->popupObject.get(), nullptr);
        } else {
            EXPECT_EQ(floated.count(), road.unitWears ? 1 : 0) << "changed only as read again";
            EXPECT_TRUE(select->gameObject()->activeSelf()) << "the popup stays for another try";
            EXPECT_EQ(unit->equ_weapon, road.unitWears);
            EXPECT_EQ(piece->equip_unit, road.pieceWearer);
            ASSERT_NE(PopUpManager::Instance()->popupObject.get(), nullptr) << "the player is told";
            engine::Destroy(PopUpManager::Instance()->popupObject.get());
            Step();
            select->CloseImmediately();
        }
    }
}

// The select popup offers the compare popup against the unit's piece of the same part, and not on the
// unit's own piece, which its button takes off; the compare popup counts the chosen piece's set as if
// it took the part and puts it on the worn piece's wearer.
TEST_F(WireUnitPagesTest, TheSelectPopupComparesWithTheWornPieceOfItsPart) {
    UnitInfoPageCtr* page = OpenFirstCard();
    ASSERT_NE(page, nullptr);
    const int unitUid = page->currentUnit()->unit_uid;
    p_unit* held = nullptr;
    for (p_unit& unit : UnitDataManager::Ins()->p_Unit_List) {
        if (unit.unit_uid == unitUid)
            held = &unit;
    }
    ASSERT_NE(held, nullptr);
    held->equ_weapon = 7001;
    p_equip worn = Piece(7001, 1);
    worn.equip_unit = unitUid;
    InvenDataManager::Ins()->data_p_equip_list = {worn, Piece(7002, 1), Piece(7003, 3)};
    engine::UICamera::Tap(
        engine::GameObject::Find("UI Root/UnitInfoPage/UnitInfo/Bottom/Button/buttonEquip"));
    UnitInfoPageEquipCtr* tab = page->equipTab();
    ASSERT_NE(tab, nullptr);
    PF_EquipSelectPopup_Ctr* select = tab->selectPopup();
    ASSERT_NE(select, nullptr);
    engine::GameObject* compare = engine::kit::Child(select->gameObject(), "PopupBG/Compare_Btn");
    ASSERT_NE(compare, nullptr);
    const struct {
        int uid;
        bool compare;
        const char* label;
    } cases[] = {
        {7002, true, "COMMON_EQUIP"},     // the unit wears another weapon
        {7001, false, "COMMON_RELEASE"},  // the unit's own weapon
        {7003, false, "COMMON_EQUIP"},    // nothing worn in that part
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uid);
        tab->SelectPopupOpen(*InvenDataManager::Ins()->FindEquip(c.uid));
        ASSERT_TRUE(select->gameObject()->activeSelf());
        EXPECT_EQ(compare->activeSelf(), c.compare);
        auto* label = engine::kit::Widget<engine::UILabel>(select->gameObject(), "PopupBG/Equip_Btn/Label");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), TextTranslator::GetText(c.label));
    }
    tab->SelectPopupOpen(*InvenDataManager::Ins()->FindEquip(7002));
    engine::UICamera::Tap(compare);
    PF_EquipComparePopup_Ctr* popup = tab->comparePopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(select->gameObject()->activeSelf()) << "the tab hides its other popups";
    ASSERT_TRUE(popup->gameObject()->activeSelf());
    ASSERT_TRUE(popup->worn() && popup->chosen());
    EXPECT_EQ(popup->worn()->equip_uid, 7001);
    EXPECT_EQ(popup->chosen()->equip_uid, 7002);
    engine::UICamera::Tap(engine::kit::Child(popup->gameObject(), "PopupBG/Equip_Btn"));
    ASSERT_TRUE(StepUntil([&] { return !popup->gameObject()->activeSelf(); }));
    EXPECT_EQ(InvenDataManager::Ins()->FindEquip(7002)->equip_unit, unitUid)
        << "the fixture's reply names the chosen piece";
    EXPECT_EQ(page->currentUnit()->equ_weapon, 7002);
}

// On the unit page the select popup hands enhance and enchant to the tab, which hides its popups and
// opens its own enhance or enchant popup on the piece.
TEST_F(WireUnitPagesTest, TheSelectPopupHandsEnhanceAndEnchantToTheTab) {
    UnitInfoPageCtr* page = OpenFirstCard();
    ASSERT_NE(page, nullptr);
    InvenDataManager::Ins()->data_p_equip_list = {Piece(7001, 1)};
    engine::UICamera::Tap(
        engine::GameObject::Find("UI Root/UnitInfoPage/UnitInfo/Bottom/Button/buttonEquip"));
    UnitInfoPageEquipCtr* tab = page->equipTab();
    ASSERT_NE(tab, nullptr);
    PF_EquipSelectPopup_Ctr* select = tab->selectPopup();
    ASSERT_NE(select, nullptr);
    const struct {
        const char* button;
        std::function<engine::Component*()> popup;
    } cases[] = {
        {"PopupBG/Enhance_Btn", [&]() -> engine::Component* { return tab->enhancePopup(); }},
        {"PopupBG/Enchant_Btn", [&]() -> engine::Component* { return tab->enchantPopup(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        tab->SelectPopupOpen(*InvenDataManager::Ins()->FindEquip(7001));
        ASSERT_TRUE(select->gameObject()->activeSelf());
        engine::UICamera::Tap(engine::kit::Child(select->gameObject(), c.button));
        EXPECT_FALSE(select->gameObject()->activeSelf());
        engine::Component* popup = c.popup();
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->gameObject()->activeSelf());
        auto* name = engine::kit::Widget<engine::UILabel>(popup->gameObject(), "PopupBG/ItemName");
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->text(), "blade 7001");
    }
    EXPECT_FALSE(tab->enhancePopup()->gameObject()->activeSelf()) << "opening one hides the others";
}

// The enhance, enchant and compare popups fold away before they hide, from their dark background or
// the back key, and a second close while one folds changes nothing.
TEST_F(WireUnitPagesTest, TheEquipmentPopupsFoldAwayWhenClosed) {
    UnitInfoPageCtr* page = OpenFirstCard();
    ASSERT_NE(page, nullptr);
    const int unitUid = page->currentUnit()->unit_uid;
    for (p_unit& unit : UnitDataManager::Ins()->p_Unit_List) {
        if (unit.unit_uid == unitUid)
            unit.equ_weapon = 7001;
    }
    p_equip worn = Piece(7001, 1);
    worn.equip_unit = unitUid;
    InvenDataManager::Ins()->data_p_equip_list = {worn, Piece(7002, 1)};
    engine::UICamera::Tap(
        engine::GameObject::Find("UI Root/UnitInfoPage/UnitInfo/Bottom/Button/buttonEquip"));
    UnitInfoPageEquipCtr* tab = page->equipTab();
    ASSERT_NE(tab, nullptr);
    SceneManager* sm = SceneManager::Ins();
    const auto listed = [sm] {
        return std::count_if(sm->BackButtonList.begin(), sm->BackButtonList.end(),
                             [](const BackAction& a) { return a.name == "ClosePopupEffect"; });
    };
    const struct {
        const char* button;
        std::function<engine::Component*()> popup;
    } popups[] = {
        {"PopupBG/Enhance_Btn", [&]() -> engine::Component* { return tab->enhancePopup(); }},
        {"PopupBG/Enchant_Btn", [&]() -> engine::Component* { return tab->enchantPopup(); }},
        {"PopupBG/Compare_Btn", [&]() -> engine::Component* { return tab->comparePopup(); }},
    };
    for (const auto& c : popups) {
        for (bool byBack : {false, true}) {
            SCOPED_TRACE(std::string(c.button) + (byBack ? " by the back key" : " by the background"));
            tab->SelectPopupOpen(*InvenDataManager::Ins()->FindEquip(7002));
            engine::UICamera::Tap(engine::kit::Child(tab->selectPopup()->gameObject(), c.button));
            engine::Component* popup = c.popup();
            ASSERT_NE(popup, nullptr);
            ASSERT_TRUE(popup->gameObject()->activeSelf());
            if (byBack) {
                ASSERT_FALSE(sm->BackButtonList.empty());
                sm->BackButtonList.back().run(nullptr);
            } else {
                engine::UICamera::Tap(engine::kit::Child(popup->gameObject(), "BlackBG"));
            }
            EXPECT_TRUE(popup->gameObject()->activeSelf()) << "it folds first";
            EXPECT_EQ(listed(), 0);
            engine::UICamera::Tap(engine::kit::Child(popup->gameObject(), "BlackBG"));
            ASSERT_TRUE(StepUntil([&] { return !popup->gameObject()->activeSelf(); }));
            EXPECT_EQ(listed(), 0) << "the second close listed nothing again";
        }
    }
}

// The tab's set buttons: button n stands for the set table's row n, and a tap narrows the list to
// that set; the first button lists every piece again.
TEST_F(WireUnitPagesTest, TheEquipmentTabsSetButtonsFilterTheList) {
    UnitInfoPageCtr* page = OpenFirstCard();
    ASSERT_NE(page, nullptr);
    const std::vector<r_equip_set>& sets = InitGameManager::Ins()->data_r_equip_set_list;
    ASSERT_FALSE(sets.empty()) << "the sample's set rows";
    p_equip ofSet = Piece(7002, 3);
    ofSet.set_option = sets[0].set_id;
    InvenDataManager::Ins()->data_p_equip_list = {Piece(7001, 1), ofSet};
    engine::UICamera::Tap(
        engine::GameObject::Find("UI Root/UnitInfoPage/UnitInfo/Bottom/Button/buttonEquip"));
    UnitInfoPageEquipCtr* tab = page->equipTab();
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->listedUids(), (std::vector<int>{7001, 7002}));
    const std::string strip = "UI Root/UnitInfoPage/UnitInfo/Bottom/Equip/EquipList/SetButton/";
    engine::UICamera::Tap(engine::GameObject::Find(strip + "Set1"));
    EXPECT_EQ(tab->listedUids(), (std::vector<int>{7002}));
    ASSERT_TRUE(tab->setFilter());
    EXPECT_EQ(tab->setFilter()->set_id, sets[0].set_id);
    engine::UICamera::Tap(engine::GameObject::Find(strip + "All"));
    EXPECT_EQ(tab->listedUids(), (std::vector<int>{7001, 7002}));
    EXPECT_FALSE(tab->setFilter());
}

// The count's plus button opens the inventory's slot expansion popup, or at the slot limit only tells
// the player so.
TEST_F(WireUnitPagesTest, TheEquipmentTabsPlusButtonOpensTheSlotExpansion) {
    UnitInfoPageCtr* page = OpenFirstCard();
    ASSERT_NE(page, nullptr);
    engine::UICamera::Tap(
        engine::GameObject::Find("UI Root/UnitInfoPage/UnitInfo/Bottom/Button/buttonEquip"));
    ASSERT_EQ(page->mode(), UnitInfoPageMode::EQUIP);
    const std::string root = "UI Root/UnitInfoPage/UnitInfo/Bottom/Equip/";
    engine::GameObject* expansion = engine::kit::Child(page->equipTab()->gameObject(), "Popup/InventoryAdd");
    ASSERT_NE(expansion, nullptr);
    for (int slots : {500, 120}) {
        SCOPED_TRACE(slots);
        UserDataManager::Ins()->userData->equipment_slot = slots;
        engine::UICamera::Tap(engine::GameObject::Find(root + "EquipList/EquipCount/buttonPlus"));
        Step();
        EXPECT_NE(expansion->GetComponent<InventoryAddCtr>(), nullptr);
        EXPECT_EQ(expansion->activeSelf(), slots < 500);
        EXPECT_EQ(PopUpManager::Instance()->popupObject.get() != nullptr, slots >= 500)
            << "the limit message";
        if (PopUpManager::Instance()->popupObject) {
            engine::Destroy(PopUpManager::Instance()->popupObject.get());
            PopUpManager::Instance()->popupObject = nullptr;
            Step();
        }
    }
}

TEST_F(WireUnitPagesTest, TheMenusBookButtonOpensTheCollectionBook) {
    DictionaryScene_Manager* book = OpenBook();
    ASSERT_NE(book, nullptr);
    ASSERT_NE(book->list01_Page_Ctr(), nullptr);
    EXPECT_FALSE(book->list01_Page_Ctr()->ref_Unit_List().empty()) << "the sample's playable units";
    ASSERT_NE(book->list02_Page_Ctr(), nullptr);
    EXPECT_FALSE(book->list02_Page_Ctr()->rows().empty()) << "the sample's team collections";
    const book::OwnedCount counts = book->dictionary_Index_Page_Ctr()->counts();
    EXPECT_LE(counts.owned, counts.total);
    // A unit of the list, its page, and from there its character page; the back key takes both away.
    engine::GameObject* cell = nullptr;
    for (engine::Transform* t :
         book->list01_Page_Ctr()->gameObject()->transform()->Find("ScrollView/Table")->children())
        if (!cell && t->gameObject()->activeSelf())
            cell = t->gameObject();
    ASSERT_NE(cell, nullptr);
    engine::UICamera::Tap(cell);
    Dictionary_UnitInfo_Ctr* unitPage = book->dictionary_UnitInfo_Ctr();
    ASSERT_TRUE(unitPage->gameObject()->activeSelf());
    engine::UICamera::Tap(
        unitPage->gameObject()->transform()->Find("UnitInfo/Top/Button/buttonCharInfo")->gameObject());
    Dictionary_Char_Info_Ctr* charPage = book->dictionary_Char_Info_Ctr();
    ASSERT_NE(charPage, nullptr);
    ASSERT_TRUE(charPage->gameObject()->activeSelf());
    ASSERT_TRUE(charPage->unit());
    EXPECT_EQ(charPage->unit()->unit_id, book->list01_Page_Ctr()->ref_Unit_List().front()->unit_id);
    EXPECT_NE(charPage->gameObject()
                  ->transform()
                  ->Find("Details_Info/Info/txt_hp")
                  ->gameObject()
                  ->GetComponent<engine::UILabel>()
                  ->text(),
              "")
        << "the sample row's stats";
    SceneManager::Ins()->BackButtonList.back().run(nullptr);
    EXPECT_FALSE(charPage->gameObject()->activeSelf());
    EXPECT_FALSE(unitPage->gameObject()->activeSelf());
    // The back key leads home.
    SceneManager::Ins()->BackButtonList.back().run(nullptr);
    ASSERT_TRUE(StepUntil([] { return SceneManager::Ins()->s_currentScene == SceneManager::S_MAIN_SCENE; }));
}

// In the book's list of team collections, a team's buff step opens the team's buff popup, which names
// the total level the step needs.
TEST_F(WireUnitPagesTest, ATeamRowsBuffStepOpensItsBuffPopup) {
    DictionaryScene_Manager* book = OpenBook();
    ASSERT_NE(book, nullptr);
    engine::Transform* index =
        book->gameObject()->transform()->Find("AnchorCenter/Dictionary_Page/Dictionary_Index_Page");
    ASSERT_NE(index, nullptr);
    engine::UICamera::Tap(index->Find("Tab_Buttons/List02_Button")->gameObject());
    Step();
    ASSERT_FALSE(book->list02_Page_Ctr()->rows().empty());
    engine::Transform* row = book->list02_Page_Ctr()->rows()[0]->gameObject()->transform();
    engine::Transform* buff = row->Find("reward3/BuffIcon");
    ASSERT_NE(buff, nullptr) << "the third step is the team's buff";
    engine::UICamera::Tap(buff->gameObject());
    Step();
    engine::Transform* popup = book->gameObject()->transform()->Find("AnchorCenter/BuffDetailInfo");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    const std::string condition = popup->Find("Popup/ConditionPanel/Explanation")
                                      ->gameObject()
                                      ->GetComponent<engine::UILabel>()
                                      ->text();
    EXPECT_NE(condition.find(".3 "), std::string::npos) << condition;
}

// The development account's own unit stands in a team collection of the sample, so the team's first
// step can be claimed from the book: the server's reply is shown and the row covers the step.
TEST_F(WireUnitPagesTest, TheAccountsTeamCollectionClaimsItsFirstStep) {
    DictionaryScene_Manager* book = OpenBook();
    ASSERT_NE(book, nullptr);
    engine::Transform* index =
        book->gameObject()->transform()->Find("AnchorCenter/Dictionary_Page/Dictionary_Index_Page");
    ASSERT_NE(index, nullptr);
    engine::UICamera::Tap(index->Find("Tab_Buttons/List02_Button")->gameObject());
    Step();
    ASSERT_FALSE(book->list02_Page_Ctr()->rows().empty());
    Dictionary_Platoon_List_Ctr* row = book->list02_Page_Ctr()->rows()[0].get();
    EXPECT_GT(row->totalLevel(), 0) << "the account's unit counts for the team";
    ASSERT_TRUE(row->claimEnabled());
    engine::UICamera::Tap(row->gameObject()->transform()->Find("GetRewardBtn")->gameObject());
    ASSERT_TRUE(StepUntil([row] { return !row->claimRunning(); }));
    EXPECT_EQ(row->lastClaimCode(), 1);
    ASSERT_NE(book->rewardPopup(), nullptr);
    EXPECT_TRUE(book->rewardPopup()->gameObject()->activeSelf()) << "what the claim gave";
    EXPECT_TRUE(row->gameObject()->transform()->Find("reward1/Disabled_Panel")->gameObject()->activeSelf())
        << "the claimed step is covered";
}

}  // namespace

// The panels no screen opens yet build from their templates with the program's classes; the enhancement
// confirm popup's plain request reaches the server and its success reloads the owned units.
TEST_F(WireUnitPagesTest, TheUnopenedPanelsBuildFromTheirTemplates) {
    Lobby();
    engine::Transform* root = SceneManager::Ins()->gameObject()->transform();
    auto make = [&](const char* path) -> engine::GameObject* {
        PrefabRef shape = PrefabManager::LoadTemplate(path);
        return shape ? engine::Instantiate(*shape, root) : nullptr;
    };
    engine::GameObject* section = make("Prefab/P_CardInvenScene/PF_UnitInfoSectionPanel");
    ASSERT_NE(section, nullptr);
    ASSERT_NE(section->GetComponent<UnitInfoSectionPanelCtr>(), nullptr);
    engine::GameObject* page = make("Prefab/P_CardInvenScene/PF_UnitInfoPage");
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->GetComponent<UnitInfoPage_Ctr>(), nullptr);
    page->GetComponent<UnitInfoPage_Ctr>()->Update_UnitInfoPage_Ctr(
        UnitDataManager::Ins()->p_Unit_List.front(), true);

    engine::GameObject* confirm = make("Prefab/P_CardInvenScene/PF_Enhance_YesNo_Pop");
    ASSERT_NE(confirm, nullptr);
    auto* popup = confirm->GetComponent<PF_Enhance_YesNo_Pop_Ctr>();
    ASSERT_NE(popup, nullptr);
    const std::vector<p_unit> materials = {UnitDataManager::Ins()->p_Unit_List.back()};
    popup->Init_Enhance_YesNo_Pop(materials, UnitDataManager::Ins()->p_Unit_List.front(), 0);
    engine::Ref<engine::GameObject> alive(confirm);
    engine::UICamera::Tap(confirm->transform()->Find("yes_button")->gameObject());
    ASSERT_TRUE(StepUntil([&] { return !alive; }));
    engine::GameObject* message = PopUpManager::Instance()->popupObject.get();
    ASSERT_NE(message, nullptr);
    auto* label = message->transform()->Find("common_popup/lb_message")->GetComponent<engine::UILabel>();
    EXPECT_EQ(label->text(), TextTranslator::GetText("POPUP_SUCCES_ENHANCE"));
}

// At the equipment wear step the card inventory opens on the tutorial unit's equipment tab through
// the program's wiring; the page hands the tutorial its piece and wears it for the player, and the
// account moves on once the server takes it.
TEST_F(WireUnitPagesTest, TheEquipmentWearStepReachesTheTabsTutorialHooks) {
    // The server's player is at the wear step with the tutorial unit.
    ASSERT_TRUE(server.SetScenarios("tutorial_equip_wear"));
    Lobby();  // its account read comes first: the tutorial's state is laid over it
    p_unit hero;
    hero.unit_uid = 5065;
    hero.unit_id = 111065;
    hero.origin_id = hero.unit_id;
    hero.unit_level = 10;
    UnitDataManager::Ins()->p_Unit_List.push_back(hero);
    p_equip tutorialPiece = Piece(7001, 1);
    tutorialPiece.origin_id = 5301110;
    tutorialPiece.rare = 2;
    InvenDataManager::Ins()->data_p_equip_list = {Piece(7002, 1), tutorialPiece};
    UserDataManager::Ins()->userData->tutorial = 891007;
    std::string error;
    ASSERT_TRUE(engine().scenes().LoadSceneNow("CardInvenScene", &error)) << error;
    SceneManager::Ins()->s_currentScene = SceneManager::S_CARDINVEN_SCENE;
    Step(2);
    ASSERT_NE(CardInvenSceneManager::Ins(), nullptr);
    auto* page = CardInvenSceneManager::Ins()->unitInfoPageCtr()->GetComponent<UnitInfoPageCtr>();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->mode(), UnitInfoPageMode::EQUIP);
    ASSERT_EQ(page->currentUnit()->unit_uid, 5065);
    PF_EquipCtr* cell = page->TutorielEquip();
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(cell->P_equip());
    EXPECT_EQ(cell->P_equip()->equip_uid, 7001);
    page->TutorialSelectPopupOpen(*cell->P_equip());
    ASSERT_NE(page->TutorialEquipWearBtnTrn(), nullptr);
    page->TutorialEquipWear();
    ASSERT_TRUE(StepUntil([] { return UserDataManager::Ins()->userData->tutorial == 891008; }));
    EXPECT_EQ(page->equipTab()->wornUids()[0], 7001);
    // The enhancement tutorial opens on the row now due, so it runs its first step.
    Step(2);
    auto* next = engine::GameObject::FindObjectOfType<EquipmentEnhanceTutorial>(true);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->isOpen());
    EXPECT_EQ(next->step(), EquipmentEnhanceTutorial::Step::WEAREQUIP_TOUCH);
}
