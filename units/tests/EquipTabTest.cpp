// The detail page's equipment tab on the card inventory scene: the sort choice and the list's
// filters, the worn slots' change feedback with the floating stat changes, the stat panel and the
// set lines.
#include <gtest/gtest.h>

#include "app/prefab/PrefabManager.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "units/InvenDataManager.h"
#include "units/cardinven/CardInvenSceneManager.h"
#include "units/detail/PF_ChangeValueEffect_Ctr.h"
#include "units/detail/UnitInfoPageCtr.h"
#include "units/detail/UnitInfoPageEquipCtr.h"
#include "units/equip/PF_EquipCtr.h"
#include "units/tests/CardInvenTestSupport.h"

namespace {

using Tab = UnitInfoPageEquipCtr;
// The path is relative to the page's object, and TabObject resolves it again on each call.
constexpr const char* kTab = "UnitInfo/Bottom/Equip";

TEST(EquipTabSortChoice, TopPicksTheKeyBottomTheDirectionAndOthersKeepTheOrder) {
    const struct {
        int top, bottom;
        SortKind expected;
    } cases[] = {
        {0, 0, SortKind::TIER_ASC},  {0, 1, SortKind::TIER_DESC},   {1, -3, SortKind::RARE_ASC},
        {1, 2, SortKind::RARE_DESC}, {2, 0, SortKind::ENHANCE_ASC}, {2, 1, SortKind::ENHANCE_DESC},
        {3, 0, SortKind::GET_ASC},   {3, 1, SortKind::GET_DESC},    {4, 0, SortKind::LOCK_ASC},
        {4, 1, SortKind::LOCK_DESC}, {5, 0, SortKind::NAME_ASC},    {-1, 1, SortKind::NAME_ASC},
    };
    // Tops 0 to 4 choose the key, and a bottom above zero means descending: 1 with -3 is RARE_ASC,
    // 1 with 2 is RARE_DESC. A top of 5 or -1 returns the order passed in, NAME_ASC, whatever the
    // bottom says.
    for (const auto& c : cases)
        EXPECT_EQ(Tab::SortChoice(SortKind::NAME_ASC, c.top, c.bottom), c.expected)
            << c.top << "/" << c.bottom;
}

class EquipTabTest : public cardinven_test::CardInvenFixture {
  protected:
    void SetUp() override {
        CardInvenFixture::SetUp();
        WholeOptions({1001, 1000, 1005});
        // Three rows share the id 113 and differ only in their condition, one per set line. The
        // condition of 7 is more than the six slots can hold, so the third line stays unlit in
        // every case.
        for (int condition : {2, 4, 7}) {
            r_equip_set row;
            row.set_id = 113;
            row.set_name = "Storm";
            row.condition = condition;
            tables.data_r_equip_set_list.push_back(row);
        }
        inventory = InvenDataManager::Ins();
        inventory->tables = &tables;
        inventory->data_p_equip_list.clear();
        // Both managers have to read the same list, otherwise pieces added by a test would show in
        // the tab but not move the stats.
        units->hooks.inventory_equips = [this] { return &inventory->data_p_equip_list; };
        units->hooks.equip_main_stat = [this](const p_equip& p, int slot, int extra) {
            return inventory->EquipMainStat(p, slot, extra);
        };
        // This copy lives in a shared manager that outlasts the test, which is why TearDown clears
        // it.
        InitGameManager::Ins()->data_r_equip_set_list = tables.data_r_equip_set_list;
        // The sort choice is kept in the preferences, and the list test writes both keys. Without
        // the deletion a later test could open with that order instead of the default.
        engine::PlayerPrefs::DeleteKey("TopSortcardinvenequip");
        engine::PlayerPrefs::DeleteKey("BottomSortcardinvenequip");
        // This is the number after the slash in the count label, as in 4/200.
        UserDataManager::Ins()->userData->equipment_slot = 200;
        OpenScene();
        page = CardInvenSceneManager::Ins()->unitInfoPageCtr()->GetComponent<UnitInfoPageCtr>();
        ASSERT_NE(page, nullptr);
        Own(5001);
    }
    // A piece of `parts` whose main option is `code` worth `value`, worn by `wearer` (0: none).
    p_equip& Piece(int uid, int parts, int tier = 1, int code = 1001, float value = 20, int wearer = 0) {
        // The returned reference points into the vector, so it holds only until the next piece is
        // added. Callers use it at once, for example to set set_option in the same statement.
        p_equip piece;
        piece.equip_uid = uid;
        piece.origin_id = 5001;
        piece.tier = tier;
        piece.rare = 1;
        piece.parts = parts;
        piece.equip_unit = wearer;
        piece.basic_option = {code, 0, 0};
        piece.basic_option_value = {value, 0, 0};
        inventory->data_p_equip_list.push_back(piece);
        return inventory->data_p_equip_list.back();
    }
    void TearDown() override {
        InitGameManager::Ins()->data_r_equip_set_list.clear();
        CardInvenFixture::TearDown();
    }
    // The page is initialised on the first call only. Later calls go straight to InitEquipPage,
    // which reads the stored sort again and drops the filters, so a test can call this a second
    // time to reopen the same tab.
    Tab* Open() {
        if (!page->currentUnit())
            page->Init(units->p_Unit_List[0], {&units->p_Unit_List[0]});
        Tab* tab = page->equipTab();
        tab->InitEquipPage(&units->p_Unit_List[0], false);
        Step(2);
        return tab;
    }
    // The unit after a change the popups report: pieces worn by slot (uid or 0).
    void Wear(Tab* tab, int weapon, int suit) {
        // Wearing is recorded twice, in the unit's slot fields and in each piece's equip_unit, and
        // both are changed before the tab is told. A uid of 0 empties the slot, since no piece
        // here has that uid. Pieces not named are taken off, so each call states the full outfit
        // for the two slots.
        p_unit unit = units->p_Unit_List[0];
        unit.equ_weapon = weapon;
        unit.equ_suit = suit;
        for (p_equip& piece : inventory->data_p_equip_list)
            piece.equip_unit = piece.equip_uid == weapon || piece.equip_uid == suit ? unit.unit_uid : 0;
        units->p_Unit_List[0] = unit;
        tab->SetUnitInfo(&unit, false);
    }
    engine::GameObject* TabObject() { return PartAt(page->gameObject(), kTab); }
    // Looks only at the tab's direct children, where the effects are placed, and returns them in
    // child order. An effect already marked for destruction is left out, as it may still hang in
    // the tree for a while.
    std::vector<PF_ChangeValueEffect_Ctr*> Effects() {
        std::vector<PF_ChangeValueEffect_Ctr*> found;
        engine::Transform* t = TabObject()->transform();
        for (int i = 0; i < t->childCount(); ++i)
            if (auto* e = t->GetChild(i)->GetComponent<PF_ChangeValueEffect_Ctr>();
                e && !e->gameObject()->destroyPending())
                found.push_back(e);
        return found;
    }
    // Keeps the order of the labels, which the tests rely on to check that gains come before
    // losses. Empty references and objects without a label are skipped.
    static std::vector<std::string> Texts(const PF_ChangeValueEffect_Ctr* effect) {
        std::vector<std::string> texts;
        for (const auto& ref : effect->labels())
            if (auto* label = ref ? ref->GetComponent<engine::UILabel>() : nullptr)
                texts.push_back(label->text());
        return texts;
    }

    InvenDataManager* inventory = nullptr;
    UnitInfoPageCtr* page = nullptr;
};

TEST_F(EquipTabTest, TheListSortsStablyByTheStoredChoiceAndFiltersByKindAndSet) {
    // Pieces 1 and 3 are weapons, 2 and 4 are of the second kind. Tiers and sets cut across the
    // kinds, so every filter and sort gives a different list.
    Piece(1, 1, 3);
    Piece(2, 2, 1).set_option = 113;
    Piece(3, 1, 1).set_option = 113;
    Piece(4, 2, 3);
    Tab* tab = Open();
    EXPECT_EQ(tab->sortOrder(), SortKind::TIER_ASC) << "nothing stored";
    EXPECT_EQ(tab->listedUids(), (std::vector<int>{2, 3, 1, 4})) << "equal tiers keep the list's order";
    EXPECT_EQ(TextAt(TabObject(), "EquipList/EquipCount/Label"), "4/200");

    // The weapon tab, then the set on top: the intersection.
    engine::GameObject* weapon =
        PartAt(TabObject(), "EquipList/PartsButton")->transform()->GetChild(1)->gameObject();
    tab->OnClickPartsTab(weapon);
    EXPECT_EQ(tab->partsTab(), Tab::PartsTab::WEAPON);
    EXPECT_EQ(weapon->GetComponent<engine::UISprite>()->spriteName(), "tab_6");
    EXPECT_EQ(SpriteName(TabObject(), "EquipList/PartsButton/All"), "tab_1_b");
    // Of the weapons, piece 3 has tier 1 and piece 1 has tier 3, so the ascending order puts 3
    // first. Adding the set below leaves only 3, because piece 1 has no set.
    EXPECT_EQ(tab->listedUids(), (std::vector<int>{3, 1}));
    tab->OnSelectSet(&tables.data_r_equip_set_list[0]);
    EXPECT_EQ(tab->listedUids(), (std::vector<int>{3}));
    // A tap on the tab already chosen refreshes nothing.
    inventory->data_p_equip_list.pop_back();
    tab->OnClickPartsTab(weapon);
    EXPECT_EQ(tab->listedUids(), (std::vector<int>{3}));

    // Boots of that set: none, every item hidden, the count still the total owned.
    tab->OnClickPartsTab(
        PartAt(TabObject(), "EquipList/PartsButton")->transform()->GetChild(4)->gameObject());
    // The items are hidden rather than removed, so the rows are checked for being inactive and not
    // for being gone. The count drops to 3 only because a piece was removed from the bag above.
    EXPECT_TRUE(tab->listedUids().empty());
    engine::Transform* rows = PartAt(TabObject(), "EquipList/ScrollView/Table")->transform();
    for (int i = 0; i < rows->childCount(); ++i)
        EXPECT_FALSE(rows->GetChild(i)->gameObject()->activeSelf()) << i;
    EXPECT_EQ(TextAt(TabObject(), "EquipList/EquipCount/Label"), "3/200");

    // A confirmed sort: tier descending, ties still in list order; opening again resets the filters.
    tab->OnSelectSet(nullptr);
    // Both filters are lifted first, so the sorted list holds all three remaining pieces: tier 3
    // for piece 1, then the tier 1 pieces 2 and 3 in their bag order.
    tab->OnClickPartsTab(PartAt(TabObject(), "EquipList/PartsButton/All"));
    engine::PlayerPrefs::SetInt("BottomSortcardinvenequip", 1);
    tab->OnSortConfirmed(0, 1);
    EXPECT_EQ(tab->sortOrder(), SortKind::TIER_DESC);
    EXPECT_EQ(tab->listedUids(), (std::vector<int>{1, 2, 3}));
    // Only the top is made unusable. The stored bottom is still 1, yet the result is GET_ASC and
    // neither a descending order nor the TIER_DESC in use before.
    engine::PlayerPrefs::SetInt("TopSortcardinvenequip", 7);
    Open();
    EXPECT_EQ(tab->sortOrder(), SortKind::GET_ASC)
        << "a top outside the popup's keys keeps the opening's order";
    EXPECT_EQ(tab->partsTab(), Tab::PartsTab::ALL);
    EXPECT_FALSE(tab->setFilter());
}

TEST_F(EquipTabTest, ASlotThatChangesPulsesAndFloatsTheStatChangesOnlyForTheChangeItSaw) {
    // The two weapons differ only in attack, 20 against 5, and the suit brings only HP, so each
    // expected text can be traced to one slot.
    Piece(10, 1, 1, 1001, 20);
    Piece(11, 1, 1, 1001, 5);
    Piece(12, 2, 1, 1000, 300);
    Tab* tab = Open();
    EXPECT_TRUE(Effects().empty()) << "opening plays no change";
    engine::GameObject* weaponSlot = PartAt(TabObject(), "Equip/Weapon");
    engine::GameObject* flash = PartAt(weaponSlot, "PF_Equip/White_Spr");

    // On: a pulse to 1.15 with the flash, and attack +20 floats up.
    Wear(tab, 10, 0);
    ASSERT_EQ(Effects().size(), 1u);
    EXPECT_EQ(Texts(Effects()[0]), (std::vector<std::string>{TextTranslator::FormatStatChange(1001, 20)}));
    EXPECT_TRUE(flash->activeSelf());
    // After 0.1 seconds the pulse is close to its peak, and after 0.3 in all it is back at 1. The
    // wide tolerance of 0.04 allows for the frame not landing exactly on the peak.
    RunSeconds(0.1);
    EXPECT_NEAR(weaponSlot->transform()->localScale().x, 1.15f, 0.04f);
    RunSeconds(0.2);
    EXPECT_NEAR(weaponSlot->transform()->localScale().x, 1.0f, 0.001f) << "back and forth";
    RunSeconds(1.7);
    EXPECT_TRUE(Effects().empty()) << "the effect destroys itself after its labels and the duration";

    // A swap to a weaker piece and a suit at once: each slot compares with the snapshot before it.
    flash->SetActive(false);
    // Attack goes from 20 to 5, a change of -15, and HP rises by 300. The weapon's effect is made
    // first and reports both stats, after which the snapshot already holds the new values and the
    // suit's effect finds no difference.
    Wear(tab, 11, 12);
    const auto effects = Effects();
    // The size has to be right before the test goes on, since both entries are indexed below.
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_EQ(Texts(effects[0]), (std::vector<std::string>{TextTranslator::FormatStatChange(1000, 300),
                                                           TextTranslator::FormatStatChange(1001, -15)}))
        << "gains above losses";
    EXPECT_TRUE(Texts(effects[1]).empty()) << "the suit's change was taken in by the snapshot before it";
    EXPECT_EQ(tab->wornUids()[0], 11);
    EXPECT_EQ(tab->wornUids()[1], 12);
    RunSeconds(3);

    // Off: a pulse to 0.9 without the flash.
    flash->SetActive(false);
    Wear(tab, 0, 12);
    EXPECT_FALSE(flash->activeSelf());
    RunSeconds(0.1);
    EXPECT_NEAR(weaponSlot->transform()->localScale().x, 0.9f, 0.04f);
    RunSeconds(3);

    // An enhancement moves the stats, not the slots: no effect, and the next change starts from it.
    inventory->data_p_equip_list[2].basic_option_value[0] = 400;
    // With a null unit the tab stays on the one it already shows and takes its stats anew. Were
    // the snapshot left as it was, the next slot change would float this gain as its own.
    tab->SetUnitInfo(nullptr, true);
    EXPECT_TRUE(Effects().empty());
    EXPECT_EQ(tab->snapshot().hp, units->statValue(units->p_Unit_List[0], StatType::HP, true));
}

TEST_F(EquipTabTest, TheStatPanelShowsTheStatsWithTheEquipmentShareAndCollapses) {
    Piece(10, 1, 1, 1001, 20, 5001);
    // The slot is filled before the tab opens, so the piece belongs to the opening state and is
    // not taken as a change.
    units->p_Unit_List[0].equ_weapon = 10;
    Tab* tab = Open();
    const float attack = units->statValue(units->p_Unit_List[0], StatType::ATTACK, true);
    EXPECT_EQ(TextAt(TabObject(), "Stat/StatShow/Attack/Stat"), engine::FormatNumber(attack, "N0"));
    // The share is the piece's 20 at enhancement level 0, shown apart from the total. A stat with
    // no share, such as HP here, shows an empty text and not a zero.
    EXPECT_EQ(TextAt(TabObject(), "Stat/StatShow/Attack/EquipStat"), "[42ccbd]▲20");
    EXPECT_EQ(TextAt(TabObject(), "Stat/StatShow/HP/EquipStat"), "");
    EXPECT_EQ(TextAt(TabObject(), "Stat/StatShow/CriRatio/Stat").back(), '%');
    EXPECT_EQ(tab->snapshot().attack, attack);

    engine::GameObject* open = PartAt(TabObject(), "Stat/StatShow");
    engine::GameObject* bar = PartAt(TabObject(), "Stat/StatClose");
    tab->StatInfoUpdate();
    engine::UICamera::Tap(open);
    // Folding is animated, and the open panel and the bar change places only by the end of it, so
    // time has to pass before either is checked.
    RunSeconds(0.2);
    EXPECT_FALSE(open->activeSelf());
    EXPECT_TRUE(bar->activeSelf());
    engine::UICamera::Tap(bar);
    RunSeconds(0.2);
    EXPECT_TRUE(open->activeSelf());
    EXPECT_FALSE(bar->activeSelf());
    // The panel has to return to full height, or it would stay squashed after being folded once.
    EXPECT_NEAR(open->transform()->localScale().y, 1.0f, 0.001f);
}

TEST_F(EquipTabTest, SetLinesShowTheRowsWhoseConditionTheWornPiecesMeet) {
    const struct {
        const char* what;
        int worn;  // pieces of set 113 worn (at most six slots)
        int lit;   // set lines filled
    } cases[] = {{"nothing worn", 0, 0}, {"one piece", 1, 0}, {"two", 2, 1}, {"six", 6, 2}};
    for (const auto& c : cases) {
        // The pieces are made anew for each case. Left in place, those of the case before would
        // still name this unit as wearer, and their uids would appear twice.
        inventory->data_p_equip_list.clear();
        p_unit& unit = units->p_Unit_List[0];
        unit.equ_weapon = unit.equ_suit = unit.equ_gloves = unit.equ_boots = unit.equ_ring =
            unit.equ_necklace = 0;
        // The order follows the part numbers, so entry i belongs to the piece of part i + 1
        // created in the loop below.
        int* slots[] = {&unit.equ_weapon, &unit.equ_suit, &unit.equ_gloves,
                        &unit.equ_boots,  &unit.equ_ring, &unit.equ_necklace};
        for (int i = 0; i < c.worn; ++i) {
            Piece(100 + i, i + 1, 1, 1001, 1, unit.unit_uid).set_option = 113;
            *slots[i] = 100 + i;
        }
        Open();
        for (int line = 0; line < 3; ++line) {
            const std::string path = "Set/Set/Set" + std::to_string(line + 1);
            // The lit lines are filled from the top. Two pieces meet only the condition of 2, so
            // one line is lit; six meet 2 and 4 but not 7, so two are.
            if (line < c.lit) {
                EXPECT_EQ(SpriteName(TabObject(), path + "/Sprite"), "113") << c.what << " line " << line;
                // Searching backwards from position 0 can only match at the very start, so this
                // checks that the text begins with the colour tag.
                EXPECT_EQ(TextAt(TabObject(), path + "/Label").rfind("[9dc9ff]", 0), 0u)
                    << c.what << " line " << line;
            } else {
                EXPECT_EQ(SpriteName(TabObject(), path + "/Sprite"), "set_icon_non")
                    << c.what << " line " << line;
                EXPECT_EQ(TextAt(TabObject(), path + "/Label"),
                          "[959595]" + TextTranslator::GetText("NONE_SET_EFFECT"))
                    << c.what << " line " << line;
            }
        }
    }
}

// The effect object on its own, as the tab places it: right of the tab's centre the labels stand
// further left.
TEST_F(EquipTabTest, TheChangeEffectListsGainsThenLossesAndGoesAfterItsDuration) {
    Piece(10, 1, 1, 1001, 20);
    Piece(11, 2, 1, 1000, 300);
    Piece(12, 2, 1, 1005, 5);
    // The tab is opened only to give the effect a parent. It is not told about the changes below,
    // so it adds no effects of its own to the ones counted.
    Open();
    p_unit& unit = units->p_Unit_List[0];
    const struct {
        const char* what;
        std::vector<int> before, after;  // the pieces worn
        std::vector<std::string> texts;
    } cases[] = {
        {"attack up, HP down",
         {11},
         {10},
         {TextTranslator::FormatStatChange(1001, 20), TextTranslator::FormatStatChange(1000, -300)}},
        {"attack down, HP up",
         {10},
         {11},
         {TextTranslator::FormatStatChange(1000, 300), TextTranslator::FormatStatChange(1001, -20)}},
        {"a percentage stat", {}, {12}, {TextTranslator::FormatStatChange(1005, 5)}},
        {"no change", {10}, {10}, {}},
    };
    for (const auto& c : cases) {
        // Goes through every piece on each call, so those not listed come off. Only equip_unit is
        // changed, which is enough for the stats.
        auto wear = [&](const std::vector<int>& uids) {
            for (p_equip& piece : inventory->data_p_equip_list)
                piece.equip_unit =
                    std::find(uids.begin(), uids.end(), piece.equip_uid) != uids.end() ? unit.unit_uid : 0;
        };
        wear(c.before);
        // The old stats must be taken while the earlier pieces are still on. DisplayValues gets
        // only these and the unit, and compares them with what the unit has at that moment, so the
        // later pieces must be on before it is called.
        UnitStatValues before;
        before.SetFromUnit(*units, unit);
        wear(c.after);
        engine::GameObject* go =
            engine::Instantiate(*PrefabManager::Ins()->PF_ChangeValueEffect, TabObject()->transform());
        // The place is set before the values are shown, because the side the labels stand on
        // depends on it: at 100, right of the centre, the offset is -140.
        go->transform()->SetLocalPosition({100, 0, 0});
        auto* effect = go->GetComponent<PF_ChangeValueEffect_Ctr>();
        ASSERT_NE(effect, nullptr) << "the template carries the effect";
        effect->DisplayValues(&unit, &before, 1.5f);
        Step();
        EXPECT_EQ(Texts(effect), c.texts) << c.what;
        EXPECT_EQ(effect->offsetX(), -140) << c.what;
        const int n = static_cast<int>(c.texts.size());
        // The first label stands highest, n rows up, and rises from there.
        if (n > 0) {
            // With two labels the first starts at 2 x 30 = 60, with one at 30. The tolerance
            // covers the little it has risen in the single frame stepped.
            EXPECT_NEAR(effect->labels()[0]->transform()->localPosition().y, n * 30.0f, 1.0f) << c.what;
        }
        // The effect lasts 0.1 seconds per label plus the duration of 1.5. With two labels that is
        // 1.7, so it is still there at about 1.65 and gone at about 1.75; with none it still stays
        // for the 1.5.
        RunSeconds(0.1 * n + 1.45);
        EXPECT_FALSE(go->destroyPending()) << c.what;
        RunSeconds(0.1);
        // The object may be gone by now, so the tab's children are asked instead of the pointer.
        EXPECT_TRUE(Effects().empty()) << c.what;
    }
    EXPECT_TRUE(TextTranslator::FormatStatChange(1005, 2.5f).find("2.5%") != std::string::npos);
    // A whole percentage drops its decimals: a text with 5.0% would not contain 5% and would fail
    // here, while 2.5 keeps its fraction.
    EXPECT_TRUE(TextTranslator::FormatStatChange(1005, 5.0f).find("5%") != std::string::npos);
}

}  // namespace

namespace {

// The sort button takes the scene's shared sort context back from whichever list held it last, so
// the popup's choice lands under this list's keys and no other list's.
TEST_F(EquipTabTest, TheSortButtonOpensThePopupUnderThisListsKeys) {
    Tab* tab = Open();
    // The zeros stand for another list's hold on the shared state, so the values found after the
    // tap must have been written by the tap itself.
    sm->listTopState = sm->listBottomState = 0;  // the card list took it meanwhile
    TouchAt(TabObject(), "EquipList/Sort");
    EXPECT_EQ(sm->listTopState, 19);
    EXPECT_EQ(sm->listBottomState, 19);
    engine::GameObject* popup = PartAt(page->gameObject(), "UnitInfo/PF_Sort_Popup");
    EXPECT_TRUE(popup->activeSelf());

    // The popup offers the equipment keys, and what is confirmed there orders the tab.
    const std::vector<std::string> keys = {"COMMON_TIER", "COMMON_RARE", "EQUIP_ENHANCE", "EVENT_GET",
                                           "COMMON_LOCK"};
    // The items stand in the order of the tops SortChoice knows, 0 for tier up to 4 for lock. A
    // key moved here without moving it there would sort by something other than its label.
    for (size_t i = 0; i < keys.size(); ++i) {
        const std::string item = "BG/Top/Item" + std::to_string(i);
        ASSERT_NE(PartAt(popup, item), nullptr) << item;
        EXPECT_TRUE(PartAt(popup, item)->activeSelf()) << item;
        EXPECT_EQ(TextAt(popup, item + "/Label"), keys[i]) << item;
    }
    // The popup has a sixth item, which must be hidden for this list, as a top of 5 has no key.
    EXPECT_FALSE(PartAt(popup, "BG/Top/Item5")->activeSelf()) << "five keys";
    TouchAt(popup, "BG/Top/Item1");
    TouchAt(popup, "BG/Bottom/Order1");
    // The order is applied on this confirming tap. Item 1 with order 1 is top 1 and bottom 1,
    // which gives RARE_DESC.
    TouchAt(popup, "BG/Btn");
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_EQ(tab->sortOrder(), SortKind::RARE_DESC);
}

}  // namespace
