// The shared unit picker on a ready screen: its modes' lists, marks, counts and take-out entry, every
// owned unit reachable through the 44 recycled cells, and a pick handed to the screen.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Component.h"
#include "units/cardinven/UnitListCell_Ctr.h"
#include "units/cardinven/UnitListDeckHost.h"
#include "units/cardinven/UnitListPage_Ctr.h"
#include "units/tests/CardInvenTestSupport.h"

namespace {

// A ready screen as the picker sees it: the deck it edits and the picks it was handed.
class TestReadyScreen : public engine::Component, public UnitListDeckHost {
  public:
    const p_deck& PickerDeck() const override { return deck; }
    int PickerMainDeckIndex() const override { return 0; }
    // The unit the picker must leave out of its list, with 0 for none.
    int PickerFixedUnit() const override { return fixedUnit; }
    // The slot is used as an index without a check, so it must lie within the deck's five.
    bool PickerSlotFilled(int slot) const override { return deck.slot[static_cast<size_t>(slot)] != 0; }
    // A null unit is the take-out entry, recorded as uid 0. The deck is changed too, so that the
    // picker finds the new state when it next asks.
    void PickerSetUnit(const p_unit* unit, int slot) override {
        picks.push_back({unit ? unit->unit_uid : 0, slot});
        deck.slot[static_cast<size_t>(slot)] = unit ? unit->unit_uid : 0;
    }
    p_deck deck;
    int fixedUnit = 0;
    // Pairs of unit uid and slot, in the order they were handed over.
    std::vector<std::pair<int, int>> picks;
};

class UnitPickerTest : public cardinven_test::CardInvenFixture {
  protected:
    void SetUp() override {
        CardInvenFixture::SetUp();
        // The ordinary ready screen. The story book test changes this before it opens its list.
        sm->s_currentScene = SceneManager::S_MAIN_STORY_SCENE;
        engine::GameObject* ready = engine::GameObject::Create("ReadyToBattle");
        screen = ready->AddComponent<TestReadyScreen>();
        engine::GameObject* holder = engine::GameObject::Create("PF_UnitList_Page");
        // Being a child of the ready screen is the only tie the fixture makes between the page and
        // TestReadyScreen, and it is in place before Attach.
        holder->transform()->SetParent(ready->transform());
        page = UnitListPage_Ctr::Attach(holder);
        ASSERT_NE(page, nullptr);
    }
    // The take-out entry is a real record with uid 0, not a null pointer, so it shows up here as
    // 0.
    std::vector<int> Listed() const {
        std::vector<int> out;
        for (const p_unit* unit : page->unitList)
            out.push_back(unit->unit_uid);
        return out;
    }
    std::string Count() { return TextAt(page->gameObject(), "Title_Spr/CardCount/Count_Label"); }

    TestReadyScreen* screen = nullptr;
    UnitListPage_Ctr* page = nullptr;
};

TEST_F(UnitPickerTest, TheModesListMarkAndCountTheirOwnWay) {
    using S = UnitListPageState;
    struct Case {
        const char* name;
        S state;
        int slot;
        // Unit uids by slot, with 0 for an empty one. In the second case slot 0 holds unit 1, and
        // that is what brings the take-out entry.
        std::array<int, 5> readyDeck;
        int fixedUnit;
        std::vector<int> listed;  // 0: the take-out entry
        std::string count;
        std::vector<int> marked;
    } const cases[] = {
        {"an empty slot: no take-out entry, every unit counted",
         S::State_CardSwitch,
         2,
         {1, 0, 0, 0, 0},
         0,
         {1, 2, 3, 4},
         "4",
         {1, 3}},
        {"a filled slot: the take-out entry first, not counted",
         S::State_CardSwitch,
         0,
         {1, 0, 0, 0, 0},
         0,
         {0, 1, 2, 3, 4},
         "4",
         {1, 3}},
        {"a character story never lists its heroine",
         S::State_CardSwitch,
         1,
         {0, 0, 0, 2, 0},
         2,
         {1, 3, 4},
         "3",
         {1, 3}},
        {"the collecting list leaves the neutral unit out, by rarity",
         S::State_List,
         0,
         {},
         0,
         {2, 1, 3},
         "3",
         {1, 3}},
        {"the guild boss list marks the guild decks", S::State_GvE, 0, {}, 0, {2, 4, 1, 3}, "4", {4}},
    };
    // The third argument is the rarity, here 3, 1, 5 and 2 for units 1 to 4. Lists ordered by it
    // run from the lowest number up: 2, 4, 1, 3, or 2, 1, 3 without the neutral unit 4.
    Own(1, 10, 3);
    Own(2, 10, 1);
    Own(3, 10, 5, UnitAttribute::WATER, 130202);
    Own(4, 10, 2, UnitAttribute::NEUTRAL);
    // Units 1 and 3 stand in main decks and unit 4 in the guild deck alone, so the marks tell
    // which decks a mode has looked at: {1, 3} or {4}.
    MainDecks({{1, 0, 0, 0, 0}, {3, 0, 0, 0, 0}});
    p_deck guild;
    guild.slot = {4, 0, 0, 0, 0};
    units->gveDeckList = {guild};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the list is opened, because the picker asks the screen for its deck while it
        // builds the list.
        screen->deck.slot = c.readyDeck;
        screen->fixedUnit = c.fixedUnit;
        page->ChangeCardListState(c.state, c.slot);
        EXPECT_EQ(page->slotNum, c.slot);
        EXPECT_EQ(Listed(), c.listed);
        EXPECT_EQ(Count(), c.count);
        std::vector<int> marked;
        for (const p_unit* unit : page->unitList) {
            if (unit->list_state == UnitListState::UNIT_USE)
                marked.push_back(unit->unit_uid);
        }
        EXPECT_EQ(marked, c.marked);
        // The cells are reused from case to case, so those filled by a longer list before, such as
        // the five entries of the second case, must be switched off again.
        for (int i = static_cast<int>(c.listed.size()); i < UnitListPage_Ctr::kCells; ++i)
            EXPECT_FALSE(page->Cell(i)->gameObject()->activeSelf()) << "cell " << i;
    }
}

TEST_F(UnitPickerTest, EverySixtiethUnitCanBeReachedAndPicked) {
    for (int uid = 1; uid <= 60; ++uid)
        Own(uid);
    MainDecks({{1, 0, 0, 0, 0}});
    screen->deck.slot = {1, 0, 0, 0, 0};
    page->ChangeCardListState(UnitListPageState::State_CardSwitch, 1);
    // Exactly 60, since slot 1 is empty and there is no take-out entry to add to the units.
    ASSERT_EQ(page->unitList.size(), 60u);
    EXPECT_EQ(Count(), "60");

    std::set<int> seen;
    // Scrolls on by one row at a time and gathers every unit that some active cell shows. The set
    // ignores the many units seen more than once.
    for (int first = 0; first < 60; first += UnitListPage_Ctr::kCellsPerRow) {
        page->ScrollToEntry(first);
        for (int i = 0; i < UnitListPage_Ctr::kCells; ++i) {
            UnitListCell_Ctr* cell = page->Cell(i);
            if (cell->gameObject()->activeSelf() && cell->Get_p_unit())
                seen.insert(cell->Get_p_unit()->unit_uid);
        }
    }
    EXPECT_EQ(seen.size(), 60u) << "no unit past the 44th is out of reach";

    // The last unit, shown once the list has scrolled to its end, is picked for the slot.
    page->ScrollToEntry(59);
    // 60 entries less 44 cells gives 16, so scrolling to entry 59 stops there and the cells cover
    // entries 16 to 59.
    EXPECT_EQ(page->FirstShownEntry(), 16) << "the window ends at the list's last row";
    UnitListCell_Ctr* last = nullptr;
    // Searched by uid, as recycling leaves open which cell holds the unit.
    for (int i = 0; i < UnitListPage_Ctr::kCells; ++i) {
        UnitListCell_Ctr* cell = page->Cell(i);
        if (cell->gameObject()->activeSelf() && cell->Get_p_unit() && cell->Get_p_unit()->unit_uid == 60)
            last = cell;
    }
    ASSERT_NE(last, nullptr);
    TouchAt(last->gameObject());
    EXPECT_EQ(screen->picks, (std::vector<std::pair<int, int>>{{60, 1}}));
    // The pick sound must be heard once, not once for the cell and again for the page.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 922015), 1);
}

TEST_F(UnitPickerTest, TheTakeOutEntryEmptiesTheSlotAndSurvivesASortOrFilter) {
    Own(1);
    Own(2, 10, 3, UnitAttribute::WATER);
    Own(3);
    MainDecks({{1, 2, 0, 0, 0}});
    screen->deck.slot = {1, 2, 0, 0, 0};
    page->ChangeCardListState(UnitListPageState::State_CardSwitch, 1);
    // Unit 2 fills slot 1, so the take-out entry is there, and on opening unit 2 itself is still
    // listed.
    ASSERT_EQ(Listed(), (std::vector<int>{0, 1, 2, 3}));
    // A filter change keeps the entry first; the slot's own unit is no longer offered.
    page->OnAttributeToggle(1);
    EXPECT_EQ(Listed(), (std::vector<int>{0, 1, 3}));
    // Switches the filter back. Unit 2 stays out all the same, because it is the one already in
    // the slot.
    page->OnAttributeToggle(1);
    EXPECT_EQ(Listed(), (std::vector<int>{0, 1, 3}));
    TouchAt(page->Cell(0)->gameObject());
    EXPECT_EQ(screen->picks, (std::vector<std::pair<int, int>>{{0, 1}}));
    // The emptied slot comes from PickerSetUnit being called with a null unit.
    EXPECT_EQ(screen->deck.slot[1], 0);
}

// In the story book the members of the story's deck carry the entry and the selection marks; the
// other units carry neither.
TEST_F(UnitPickerTest, TheStoryBooksDeckMembersShowTheirEntryAndSelectionMarks) {
    // Changed before the list is opened, so that its cells are filled for the story book.
    sm->s_currentScene = SceneManager::S_STORYBOOK_SCENE;
    Own(1, 10, 1);
    Own(2, 10, 2);
    Own(3, 10, 3);
    screen->deck.slot = {0, 2, 0, 0, 0};
    page->ChangeCardListState(UnitListPageState::State_StoryBook, 0);
    ASSERT_EQ(Listed(), (std::vector<int>{1, 2, 3}));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        engine::GameObject* cell = page->Cell(i)->gameObject();
        // The list is short and not scrolled, so cell i shows entry i. Only unit 2 is in the deck,
        // which leaves one member between two others.
        const bool member = page->unitList[static_cast<size_t>(i)]->unit_uid == 2;
        EXPECT_EQ(PartAt(cell, "CardObjs/State")->activeSelf(), member);
        EXPECT_EQ(PartAt(cell, "CardObjs/State/DeckNum")->activeSelf(), member);
        EXPECT_EQ(PartAt(cell, "CardObjs/State/DeckSelect")->activeSelf(), member);
    }
}

}  // namespace

namespace {

TEST_F(UnitPickerTest, TheEquipmentListShowsWhoMayWearThePieceAndHandsTheTapToTheBag) {
    struct Case {
        const char* name;
        // In order: the piece's uid, its part number, its branch and its weapon id, the last being
        // 0 for pieces that are not weapons.
        UnitListEquip equip;
        std::vector<int> listed;
    } const cases[] = {
        {"a weapon: its branch and weapon id, not its wearer", {900, 1, 130201, 7}, {2}},
        {"a helmet: its branch", {900, 2, 130201, 0}, {1, 2, 3}},
        {"a special piece: every branch but its wearer", {901, 8, 130201, 0}, {1, 2, 4}},
        {"an unknown part: nobody", {900, 11, 130201, 0}, {}},
    };
    // Units 1 to 3 share the pieces' branch and unit 4 has another, so unit 4 can appear for the
    // special piece alone.
    for (int uid = 1; uid <= 4; ++uid)
        Own(uid, 10, 3, UnitAttribute::EARTH, uid == 4 ? 130202 : 130201);
    units->p_Unit_List[0].weapon_id = 7;
    // For the weapon, unit 1 drops out as its wearer, unit 3 by its weapon id and unit 4 by its
    // branch, which leaves unit 2. The helmet case uses uid 900 as well and still lists unit 1,
    // because there the uid in the weapon slot does not count.
    units->p_Unit_List[0].equ_weapon = 900;
    units->p_Unit_List[1].weapon_id = 7;
    units->p_Unit_List[2].weapon_id = 5;
    units->p_Unit_List[2].equ_sp_a = 901;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        page->InitEquipUnitList(c.equip);
        EXPECT_EQ(Listed(), c.listed);
        // There is no take-out entry in this mode, so the count equals the length of the list.
        EXPECT_EQ(Count(), std::to_string(c.listed.size()));
    }
    std::vector<int> chosen;
    // Holds the local vector by reference, so this hook may only be called while the test body
    // runs.
    CardInvenServices::Ins().equipBagUnitChosen = [&chosen](engine::GameObject*, const p_unit& unit) {
        chosen.push_back(unit.unit_uid);
    };
    // Opened again because the last case ended with an empty list. The helmet lists 1, 2, 3, so
    // cell 1 is unit 2.
    page->InitEquipUnitList({900, 2, 130201, 0});
    TouchAt(page->Cell(1)->gameObject());
    EXPECT_EQ(chosen, (std::vector<int>{2}));
    EXPECT_TRUE(screen->picks.empty()) << "the ready screen is not told";

    // A branch filter collects the piece's wearers again; switched back on, they all return.
    units->p_Unit_List[1].branch = 130202;
    page->OnAttributeToggle(3);
    EXPECT_EQ(Listed(), (std::vector<int>{})) << "the helmet's wearers share its branch, now filtered";
    page->OnAttributeToggle(3);
    EXPECT_EQ(Listed(), (std::vector<int>{1, 3}));
}

TEST_F(UnitPickerTest, TheSupplyChoiceAsksTheWindowAndShowsItsCount) {
    sm->mcState = McState::SUPPLY;
    // The levels are 10, 20 and 30, so the order by level is the reverse of the order by uid.
    for (int uid = 1; uid <= 3; ++uid)
        Own(uid, uid * 10);
    std::vector<int> chosen;
    // The choice belongs to the window. The picker keeps no list of its own here but asks through
    // this hook, so marks and count follow whatever the vector holds.
    CardInvenServices::Ins().supplyChosenUids = [&chosen] { return chosen; };
    // Plays the window's part on a tap: a unit not yet chosen is added, and one already chosen is
    // removed.
    CardInvenServices::Ins().supplyInspect = [&chosen](const p_unit& unit, engine::GameObject*) {
        auto at = std::find(chosen.begin(), chosen.end(), unit.unit_uid);
        if (at == chosen.end()) {
            chosen.push_back(unit.unit_uid);
        } else {
            chosen.erase(at);
        }
    };
    // Unit 3 is away. With the highest level it is also first in the list, so its mark is looked
    // for on cell 0.
    CardInvenServices::Ins().supplyingUnitUids = [] { return std::vector<int>{3}; };
    page->Update_Supply_Select_Count(true);
    page->ChangeCardListState(UnitListPageState::State_Supply);
    EXPECT_EQ(Listed(), (std::vector<int>{3, 2, 1})) << "the supply list's own order: highest level first";
    EXPECT_TRUE(PartAt(page->gameObject(), "Suppling_Count_Spr")->activeSelf());
    EXPECT_FALSE(PartAt(page->gameObject(), "Title_Spr/Sort_Button")->activeSelf());
    EXPECT_TRUE(PartAt(page->Cell(0)->gameObject(), "CardObjs/State/DeckSuppling")->activeSelf())
        << "away on an expedition";

    // Cell 1 is unit 2, the first in the list that is not away.
    engine::GameObject* second = page->Cell(1)->gameObject();
    TouchAt(second);
    EXPECT_EQ(chosen, (std::vector<int>{2}));
    EXPECT_TRUE(PartAt(second, "CardObjs/State/DeckSelect")->activeSelf());
    EXPECT_EQ(TextAt(page->gameObject(), "Suppling_Count_Spr/Suppling_Panel_Spr/Current_Count"), "1");
    TouchAt(second);
    EXPECT_TRUE(chosen.empty()) << "a second tap drops it again";
    EXPECT_FALSE(PartAt(second, "CardObjs/State/DeckSelect")->activeSelf());
    EXPECT_EQ(TextAt(page->gameObject(), "Suppling_Count_Spr/Suppling_Panel_Spr/Current_Count"), "0");
    // Being chosen or away is shown by the cell's own marks and must not turn into the deck state
    // that other modes use.
    for (const p_unit* unit : page->unitList)
        EXPECT_NE(unit->list_state, UnitListState::UNIT_USE) << "no ENTRY mark";
    // Put back so that the supply state does not outlast this case.
    sm->mcState = McState::NONE;
}

}  // namespace
