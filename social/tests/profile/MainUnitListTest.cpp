// The main unit list: its filters and sorts as tables of cases, the stored choices restored at each
// opening and kept by a change of the other popup, the 35 cells, and the back key's close.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scene/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPopupList.h"
#include "social/profile/MainUnitList.h"
#include "units/UnitDataManager.h"

namespace {

// Builds a unit from only the fields that the filters and sorts here depend on. Everything else
// keeps the default of p_unit. Only the day of get_date varies, so day alone decides the order by
// date and must be a valid day of the month.
p_unit Unit(int uid, int origin, int rare, int level, int branch, const std::string& name, int day) {
    p_unit unit;
    unit.unit_uid = uid;
    unit.origin_id = origin;
    unit.rare_type = rare;
    unit.unit_level = level;
    unit.branch = branch;
    unit.name = name;
    unit.get_date = engine::DateTime(2026, 12, day, 10, 0, 0);
    return unit;
}

// uid 1..6; uids 4 and 5 are copies of one unit (same origin, rarity, level, name).
std::vector<p_unit> Owned() {
    // The values are chosen so that ties show. Uids 2 and 6 share rarity 4, 2 and 3 share level
    // 30, 1 and 6 share level 10. At level 10 uid 1 stands first in this list but has origin 300
    // against 120, so a sort that left ties in list order would be caught. The days all differ,
    // even between the two copies.
    return {Unit(1, 300, 2, 10, 130201, "Cora", 5), Unit(2, 100, 4, 30, 130202, "Aria", 3),
            Unit(3, 200, 3, 30, 130203, "Bell", 1), Unit(4, 150, 1, 20, 130201, "Dina", 4),
            Unit(5, 150, 1, 20, 130201, "Dina", 2), Unit(6, 120, 4, 10, 130203, "Elle", 6)};
}

// Reads through the pointers, so the units they point to must still be alive. The order is kept,
// because the tests compare order as well as membership.
std::vector<int> Uids(const std::vector<const p_unit*>& units) {
    std::vector<int> uids;
    for (const p_unit* unit : units)
        uids.push_back(unit->unit_uid);
    return uids;
}

TEST(MainUnitListRules, EachFilterKeepsOneBranchOrOneRarityInTheListsOrder) {
    const std::vector<p_unit> owned = Owned();
    struct Case {
        int filter;
        std::vector<int> uids;
    };
    // Filter 0 keeps all units, 1 to 3 select the branches 130201 to 130203, and 4 to 7 select
    // rarity from 4 down to 1. Filter 8 is past the last choice and gives an empty list, not the
    // whole one.
    const Case cases[] = {
        {0, {1, 2, 3, 4, 5, 6}},
        {1, {1, 4, 5}},
        {2, {2}},
        {3, {3, 6}},
        {4, {2, 6}},
        {5, {3}},
        {6, {1}},
        {7, {4, 5}},
        {8, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Uids(profile::FilterUnits(owned, c.filter)), c.uids) << c.filter;
}

TEST(MainUnitListRules, EachSortBreaksTiesByOriginAscendingAndKeepsCopiesInTheListsOrder) {
    const std::vector<p_unit> owned = Owned();
    struct Case {
        profile::MainUnitSortType sort;
        std::vector<int> uids;
    };
    using S = profile::MainUnitSortType;
    // Ties go by ascending origin even in the descending sorts: in Rare_High and Rare_Low alike,
    // uid 2 comes before uid 6. Reversing an ascending result would therefore be wrong, as
    // Name_DESC would then put copy 5 before copy 4.
    const Case cases[] = {
        {S::Rare_Low, {4, 5, 1, 3, 2, 6}},
        {S::Rare_High, {2, 6, 3, 1, 4, 5}},  // 2 and 6 both SR: origin 100 before 120
        {S::Level_Low, {6, 1, 4, 5, 2, 3}},
        {S::Level_High, {2, 3, 4, 5, 6, 1}},  // level 30: origin 100, 200; level 10: 120, 300
        {S::Get_ASC, {3, 5, 2, 4, 1, 6}},
        {S::Get_DESC, {6, 1, 4, 2, 5, 3}},
        {S::Name_ASC, {2, 3, 1, 4, 5, 6}},
        {S::Name_DESC, {6, 4, 5, 1, 3, 2}},  // the two copies keep their order descending too
    };
    for (const Case& c : cases) {
        // Filtered afresh for each case because SortUnits reorders the vector in place. Starting
        // from the previous case's order would no longer show that copies 4 and 5 keep the list's
        // order.
        std::vector<const p_unit*> units = profile::FilterUnits(owned, 0);
        ASSERT_TRUE(profile::SortUnits(units, static_cast<int>(c.sort)));
        EXPECT_EQ(Uids(units), c.uids) << static_cast<int>(c.sort);
    }
    // An unknown sort number is refused with false and must leave the order as it was.
    std::vector<const p_unit*> units = profile::FilterUnits(owned, 0);
    EXPECT_FALSE(profile::SortUnits(units, 8));
    EXPECT_EQ(Uids(units), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

class MainUnitListTest : public engine::testing::EngineFixture {
  protected:
    // Stored choices outlive a popup, so they are wiped here to keep one test's sort and filter
    // out of the next. The owned units must be in place before Make, which fills the cells from
    // them.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::PlayerPrefs::Store().DeleteAll();
        UnitDataManager::Ins()->p_Unit_List = Owned();
    }
    // The popup as the screen lays it out: the two popups, the OK sprite and 35 cells.
    pf_Main_Unit_Select_Ctr* Make() {
        // The whole tree stands before the component is added and initialised, and the tests read
        // the cells right after Make without stepping a frame. The object names and nesting are
        // the paths that Popup and ShownCells look up.
        engine::GameObject* root = engine::GameObject::Create("pf_Main_Unit_Select(Clone)");
        for (const char* name : {"Unit_Sort_Popup", "Unit_Filter_Popup"}) {
            engine::GameObject* popup = engine::GameObject::Create(name, root->transform());
            popup->AddComponent<engine::UIPopupList>();
            engine::GameObject::Create("Label", popup->transform())->AddComponent<engine::UILabel>();
        }
        engine::GameObject::Create("Ok_Btn_Spr", root->transform());
        engine::GameObject* table = engine::GameObject::Create(
            "Table",
            engine::GameObject::Create("DeckScrollView",
                                       engine::GameObject::Create("ListPage", root->transform())->transform())
                ->transform());
        for (int i = 0; i < profile::kMainUnitCells; ++i) {
            engine::GameObject* cell =
                engine::GameObject::Create("ListCell (" + std::to_string(i) + ")", table->transform());
            engine::GameObject::Create("CardObjs", cell->transform());
        }
        auto* list = root->AddComponent<pf_Main_Unit_Select_Ctr>();
        list->Init_MyProfile_Ctr();
        return list;
    }
    static engine::UIPopupList* Popup(pf_Main_Unit_Select_Ctr* list, const char* name) {
        return engine::kit::Widget<engine::UIPopupList>(list->gameObject(), name);
    }
    // Counts cells by their own active flag, ignoring their parents. A cell that is not found
    // counts as hidden, so a changed path or name here would show up as a count of 0.
    static int ShownCells(pf_Main_Unit_Select_Ctr* list) {
        int shown = 0;
        for (int i = 0; i < profile::kMainUnitCells; ++i) {
            engine::GameObject* cell = engine::kit::Child(
                list->gameObject(), "ListPage/DeckScrollView/Table/ListCell (" + std::to_string(i) + ")");
            if (cell && cell->activeSelf())
                ++shown;
        }
        return shown;
    }
};

TEST_F(MainUnitListTest, AChoiceIsStoredAndTheNextOpeningRestoresBoth) {
    pf_Main_Unit_Select_Ctr* list = Make();
    EXPECT_EQ(ShownCells(list), 6);
    Popup(list, "Unit_Sort_Popup")->SetIndex(3);    // level, descending
    Popup(list, "Unit_Filter_Popup")->SetIndex(4);  // SR only, still by level
    EXPECT_EQ(engine::PlayerPrefs::GetInt(profile::kSortKey), 3);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(profile::kFilterKey), 4);
    // Of the units with rarity 4, uid 2 has level 30 and uid 6 level 10, so level descending gives
    // 2, 6.
    EXPECT_EQ(Uids(list->unitList), (std::vector<int>{2, 6}));
    EXPECT_EQ(ShownCells(list), 2);

    // The first popup is destroyed and a frame is run before the second is made. The stored
    // choices are left alone in between, so they are the only source for what the new popup
    // restores.
    engine::Object::Destroy(list->gameObject());
    Step();
    pf_Main_Unit_Select_Ctr* again = Make();
    EXPECT_EQ(Uids(again->unitList), (std::vector<int>{2, 6}));
    // Uids 2 and 6 stand in this order in Owned as well, so the sort type and the popup indexes
    // are what prove that the sort came back.
    EXPECT_EQ(again->sortType, profile::MainUnitSortType::Level_High);
    EXPECT_EQ(Popup(again, "Unit_Sort_Popup")->index(), 3);
    EXPECT_EQ(Popup(again, "Unit_Filter_Popup")->index(), 4);
}

// The units replace those of SetUp before the popup is made. Uid 100 + i has level i, so all
// levels differ and uid 139 leads. With 35 cells, uids 104 to 100 are left out.
TEST_F(MainUnitListTest, OnlyTheFirst35OfTheOrderShow) {
    std::vector<p_unit> many;
    for (int i = 0; i < 40; ++i)
        many.push_back(Unit(100 + i, 1000 - i, 2, i, 130201, "U", 1));
    UnitDataManager::Ins()->p_Unit_List = many;
    pf_Main_Unit_Select_Ctr* list = Make();
    Popup(list, "Unit_Sort_Popup")->SetIndex(3);  // level descending: uids 139 down to 105 show
    EXPECT_EQ(ShownCells(list), 35);
    EXPECT_EQ(list->unitList.front()->unit_uid, 139);
}

TEST_F(MainUnitListTest, TheBackKeyClosesWithoutACall) {
    SceneManager* scenes = SceneManager::Ins();
    pf_Main_Unit_Select_Ctr* list = Make();
    // The reference is taken while the popup still exists. It turns false once the object is
    // destroyed, which the last check waits for, whereas the raw list pointer must not be used
    // after the close.
    engine::Ref<engine::GameObject> popup(list->gameObject());
    ASSERT_FALSE(scenes->BackButtonList.empty());
    EXPECT_EQ(scenes->BackButtonList.back().name, "Click_Close");
    scenes->BackButtonList.back().run(nullptr);
    // The popup's entry has to leave the back list as soon as it has run, before the object itself
    // is gone. Otherwise another press of the back key would reach a popup that is already
    // closing.
    for (const BackAction& action : scenes->BackButtonList)
        EXPECT_NE(action.name, "Click_Close");
    EXPECT_TRUE(RunUntil([&popup] { return !popup; }, 2.0));
}

}  // namespace
