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
    int PickerFixedUnit() const override { return fixedUnit; }
    bool PickerSlotFilled(int slot) const override { return deck.slot[static_cast<size_t>(slot)] != 0; }
    void PickerSetUnit(const p_unit* unit, int slot) override {
        picks.push_back({unit ? unit->unit_uid : 0, slot});
        deck.slot[static_cast<size_t>(slot)] = unit ? unit->unit_uid : 0;
    }
    p_deck deck;
    int fixedUnit = 0;
    std::vector<std::pair<int, int>> picks;
};

class UnitPickerTest : public cardinven_test::CardInvenFixture {
  protected:
    void SetUp() override {
        CardInvenFixture::SetUp();
        sm->s_currentScene = SceneManager::S_MAIN_STORY_SCENE;
        engine::GameObject* ready = engine::GameObject::Create("ReadyToBattle");
        screen = ready->AddComponent<TestReadyScreen>();
        engine::GameObject* holder = engine::GameObject::Create("PF_UnitList_Page");
        holder->transform()->SetParent(ready->transform());
        page = UnitListPage_Ctr::Attach(holder);
        ASSERT_NE(page, nullptr);
    }
    std::vector<int> Listed() const {
        std::vector<int> out;
        for (const p_unit* unit : page->unitList)
            out.push_back(unit->unit_uid);
        return out;
    }
    std::string Count() { return Text(page->gameObject(), "Title_Spr/CardCount/Count_Label"); }

    TestReadyScreen* screen = nullptr;
    UnitListPage_Ctr* page = nullptr;
};

TEST_F(UnitPickerTest, TheModesListMarkAndCountTheirOwnWay) {
    using S = UnitListPageState;
    struct Case {
        const char* name;
        S state;
        int slot;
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
    Own(1, 10, 3);
    Own(2, 10, 1);
    Own(3, 10, 5, UnitAttribute::WATER, 130202);
    Own(4, 10, 2, UnitAttribute::NEUTRAL);
    MainDecks({{1, 0, 0, 0, 0}, {3, 0, 0, 0, 0}});
    p_deck guild;
    guild.slot = {4, 0, 0, 0, 0};
    units->gveDeckList = {guild};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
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
    ASSERT_EQ(page->unitList.size(), 60u);
    EXPECT_EQ(Count(), "60");

    std::set<int> seen;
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
    EXPECT_EQ(page->FirstShownEntry(), 16) << "the window ends at the list's last row";
    UnitListCell_Ctr* last = nullptr;
    for (int i = 0; i < UnitListPage_Ctr::kCells; ++i) {
        UnitListCell_Ctr* cell = page->Cell(i);
        if (cell->gameObject()->activeSelf() && cell->Get_p_unit() && cell->Get_p_unit()->unit_uid == 60)
            last = cell;
    }
    ASSERT_NE(last, nullptr);
    Tap(last->gameObject());
    EXPECT_EQ(screen->picks, (std::vector<std::pair<int, int>>{{60, 1}}));
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 922015), 1);
}

TEST_F(UnitPickerTest, TheTakeOutEntryEmptiesTheSlotAndSurvivesASortOrFilter) {
    Own(1);
    Own(2, 10, 3, UnitAttribute::WATER);
    Own(3);
    MainDecks({{1, 2, 0, 0, 0}});
    screen->deck.slot = {1, 2, 0, 0, 0};
    page->ChangeCardListState(UnitListPageState::State_CardSwitch, 1);
    ASSERT_EQ(Listed(), (std::vector<int>{0, 1, 2, 3}));
    // A filter change keeps the entry first; the slot's own unit is no longer offered.
    page->OnAttributeToggle(1);
    EXPECT_EQ(Listed(), (std::vector<int>{0, 1, 3}));
    page->OnAttributeToggle(1);
    EXPECT_EQ(Listed(), (std::vector<int>{0, 1, 3}));
    Tap(page->Cell(0)->gameObject());
    EXPECT_EQ(screen->picks, (std::vector<std::pair<int, int>>{{0, 1}}));
    EXPECT_EQ(screen->deck.slot[1], 0);
}

}  // namespace
