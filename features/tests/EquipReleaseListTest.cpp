// The release list: its eleven orders, the first showing of short and long lists, the rows of cells
// moved down a long list while it scrolls, a rebuild that brings every row home, and the drag that
// keeps the scene's tooltip shut.
#include <set>

#include <gtest/gtest.h>

#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIScrollView.h"
#include "features/inventory/InventoryClasses.h"
#include "features/inventory/PF_Equip_Release_New_Ctr.h"
#include "features/inventory/PF_ItemPopupCtr.h"
#include "features/inventory/ToolTipCtr.h"
#include "units/equip/PF_ItemCtr.h"

namespace {

struct Fields {
    int uid, rare, enhance, limitbreak, parts, type, tier;
    const char* name;
};

p_equip Piece(const Fields& f) {
    p_equip piece;
    piece.equip_uid = f.uid;
    piece.rare = f.rare;
    piece.enhance_lv = f.enhance;
    piece.limitbreak_lv = f.limitbreak;
    piece.parts = f.parts;
    piece.type = f.type;
    piece.tier = f.tier;
    piece.equip_name = f.name;
    piece.tag = 1;
    return piece;
}

p_equip Plain(int uid) {
    return Piece({uid, 1, 0, 0, 1, 1, 1, "blade"});
}

std::vector<int> Uids(const std::vector<p_equip>& pieces) {
    std::vector<int> uids;
    for (const p_equip& p : pieces)
        uids.push_back(p.equip_uid);
    return uids;
}

TEST(EquipReleaseListSortTest, EachOrderRanksByItsKeysAndEndsWithTheNewestPiece) {
    using T = EquipSortType;
    const struct {
        T type;
        std::vector<Fields> pieces;
        std::vector<int> expected;
    } cases[] = {
        {T::GET,
         {{1, 4, 9, 9, 1, 1, 9, "a"}, {3, 1, 0, 0, 1, 1, 1, "a"}, {2, 1, 0, 0, 1, 1, 1, "a"}},
         {3, 2, 1}},
        // Rarity first, then enhancement, then limit break.
        {T::RARE_UP,
         {{1, 2, 1, 0, 1, 1, 1, "a"},
          {2, 3, 0, 0, 1, 1, 1, "a"},
          {3, 2, 5, 0, 1, 1, 1, "a"},
          {4, 2, 5, 2, 1, 1, 1, "a"}},
         {2, 4, 3, 1}},
        {T::RARE_DOWN,
         {{1, 2, 1, 0, 1, 1, 1, "a"},
          {2, 3, 0, 0, 1, 1, 1, "a"},
          {3, 2, 5, 0, 1, 1, 1, "a"},
          {4, 2, 5, 2, 1, 1, 1, "a"}},
         {1, 3, 4, 2}},
        {T::ENHANCE_UP,
         {{1, 4, 1, 0, 1, 1, 1, "a"}, {2, 1, 7, 0, 1, 1, 1, "a"}, {3, 2, 1, 0, 1, 1, 1, "a"}},
         {2, 1, 3}},
        {T::ENHANCE_DOWN,
         {{1, 4, 1, 0, 1, 1, 1, "a"}, {2, 1, 7, 0, 1, 1, 1, "a"}, {3, 2, 1, 0, 1, 1, 1, "a"}},
         {3, 1, 2}},
        // The part, then the weapon type, before rarity.
        {T::PARTS_TYPE,
         {{1, 4, 0, 0, 2, 1, 1, "a"},
          {2, 1, 0, 0, 1, 3, 1, "a"},
          {3, 1, 0, 0, 1, 2, 1, "a"},
          {4, 3, 0, 0, 1, 2, 1, "a"}},
         {4, 3, 2, 1}},
        // Two pieces of one name: the rarer first.
        {T::NAME,
         {{1, 1, 0, 0, 1, 1, 1, "sword"}, {2, 3, 0, 0, 1, 1, 1, "sword"}, {3, 1, 0, 0, 1, 1, 1, "axe"}},
         {3, 2, 1}},
        // Equal in tier, rarity and limit break: the enhancement is no key, the part is.
        {T::TIER_UP,
         {{1, 2, 9, 1, 3, 1, 2, "a"},
          {2, 2, 0, 1, 2, 1, 2, "a"},
          {3, 2, 0, 1, 3, 1, 2, "a"},
          {4, 1, 0, 0, 1, 1, 1, "a"}},
         {2, 3, 1, 4}},
        {T::TIER_DOWN,
         {{1, 2, 9, 1, 3, 1, 2, "a"},
          {2, 2, 0, 1, 2, 1, 2, "a"},
          {3, 2, 0, 1, 3, 1, 2, "a"},
          {4, 1, 0, 0, 1, 1, 1, "a"}},
         {4, 2, 3, 1}},
        {T::LIMITBREAK_UP,
         {{1, 4, 0, 0, 1, 1, 1, "a"}, {2, 1, 0, 3, 1, 1, 1, "a"}, {3, 1, 2, 3, 1, 1, 1, "a"}},
         {3, 2, 1}},
        {T::LIMITBREAK_DOWN,
         {{1, 4, 0, 0, 1, 1, 1, "a"}, {2, 1, 0, 3, 1, 1, 1, "a"}, {3, 1, 2, 3, 1, 1, 1, "a"}},
         {1, 2, 3}},
    };
    for (const auto& c : cases) {
        std::vector<p_equip> list;
        for (const Fields& f : c.pieces)
            list.push_back(Piece(f));
        PF_Equip_Release_New_Ctr::Sort(list, c.type);
        EXPECT_EQ(Uids(list), c.expected) << "order " << static_cast<int>(c.type);
    }
}

class EquipReleaseListTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterInventoryClasses();
        // A UI root of one UI pixel per screen pixel, so the pointer can press a cell.
        engine::UIRoot::SetScreenSize(720, 1280);
        engine::GameObject* root = engine::GameObject::Create("UI Root");
        root->AddComponent<engine::UIRoot>();
        engine::UICamera::EnsureInstalled();
        PrefabRef shape = PrefabManager::LoadTemplate("Prefab/MainInventory/PF_Equip_Release_New");
        ASSERT_TRUE(shape);
        engine::GameObject* made = engine::Instantiate(*shape, root->transform());
        ASSERT_NE(made, nullptr);
        list = made->GetComponent<PF_Equip_Release_New_Ctr>();
        ASSERT_NE(list, nullptr);
        view = engine::kit::Child(made, "Scroll View");
        Step();  // the grid lays its cells out
        for (int i = 0; i < PF_Equip_Release_New_Ctr::kCells; ++i)
            home.push_back(Cell(i)->transform()->localPosition().y);
    }
    void Build(int pieces) {
        list->equipList.clear();
        for (int uid = pieces; uid >= 1; --uid)
            list->equipList.push_back(Plain(uid));
        list->SortChange();
        RunSeconds(1.5);  // the grid's appear effect slides the cells to their places
    }
    engine::GameObject* Cell(int i) const {
        return view->transform()->GetChild(0)->GetChild(i)->gameObject();
    }
    // The uid a shown cell holds; 0 for an empty frame, -1 for a hidden cell.
    int Shown(int i) const {
        engine::GameObject* cell = Cell(i);
        if (!cell->activeSelf())
            return -1;
        auto* icon = cell->GetComponent<PF_ItemCtr>();
        return icon && icon->shown_p_equip ? icon->shown_p_equip->equip_uid : 0;
    }
    bool Drags(int i) const { return Cell(i)->GetComponent<engine::UIDragScrollView>()->enabled(); }
    // Scrolls the view a quarter row a frame to `row` rows down.
    void ScrollTo(float row) {
        const float target = row * PF_Equip_Release_New_Ctr::kCellHeight;
        const float step = PF_Equip_Release_New_Ctr::kCellHeight / 4 * (target > y ? 1 : -1);
        while (std::abs(target - y) > 0.01f) {
            y = std::abs(target - y) < std::abs(step) ? target : y + step;
            view->transform()->SetLocalPosition({0, y, 0});
            Step();
        }
    }

    PF_Equip_Release_New_Ctr* list = nullptr;
    engine::GameObject* view = nullptr;
    std::vector<float> home;
    float y = 0;
};

TEST_F(EquipReleaseListTest, AShortListShowsEmptyFramesAndDoesNotScroll) {
    const struct { int pieces; } cases[] = {{0}, {15}, {16}};
    for (const auto& c : cases) {
        Build(c.pieces);
        for (int i = 0; i < PF_Equip_Release_New_Ctr::kCells; ++i) {
            const int expected = i < c.pieces ? c.pieces - i : (i < 20 ? 0 : -1);  // newest first
            EXPECT_EQ(Shown(i), expected) << c.pieces << " pieces, cell " << i;
        }
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(Drags(i), c.pieces >= 16) << c.pieces << " pieces, cell " << i;
        }
    }
    EXPECT_TRUE(list->recycling());
}

TEST_F(EquipReleaseListTest, ALongListMovesItsRowsDownAndBackAndATickShowsOnTheMovedCell) {
    Build(73);
    list->equipList[52].is_selected = true;  // uid 21 after the newest-first order
    const int ticked = list->equipList[52].equip_uid;
    std::set<int> reached;
    for (float row = 0.25f; row <= 14.0f; row += 0.25f) {
        ScrollTo(row);
        for (int i = 0; i < PF_Equip_Release_New_Ctr::kCells; ++i) {
            if (Shown(i) > 0)
                reached.insert(Shown(i));
        }
    }
    EXPECT_EQ(reached.size(), 73u) << "every piece shown on the way down";
    // The row of cells 0 to 4 moved ten rows down to show pieces 50 to 54.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(list->CellEntry(i), 50 + i);
        EXPECT_EQ(Shown(i), list->equipList[static_cast<size_t>(50 + i)].equip_uid);
        EXPECT_FLOAT_EQ(Cell(i)->transform()->localPosition().y,
                        home[static_cast<size_t>(i)] - 10 * PF_Equip_Release_New_Ctr::kCellHeight);
    }
    EXPECT_TRUE(engine::kit::Child(Cell(2), "Check")->activeSelf()) << "piece " << ticked << " is ticked";
    EXPECT_FALSE(engine::kit::Child(Cell(3), "Check")->activeSelf());
    // Entries past the list's end hide their cells.
    for (int i = 0; i < PF_Equip_Release_New_Ctr::kCells; ++i) {
        if (list->CellEntry(i) >= 73) {
            EXPECT_EQ(Shown(i), -1) << "cell " << i << " past the end";
        }
    }

    ScrollTo(0);
    EXPECT_EQ(list->firstRow(), 1);
    for (int i = 0; i < PF_Equip_Release_New_Ctr::kCells; ++i)
        EXPECT_EQ(list->CellEntry(i), i);

    // A new order while scrolled far down shows the top of the list with every cell in its own row.
    ScrollTo(9);
    list->sortType = EquipSortType::NAME;
    list->SortChange();
    RunSeconds(1.5);
    EXPECT_EQ(view->transform()->localPosition().y, 0);
    for (int i = 0; i < PF_Equip_Release_New_Ctr::kCells; ++i) {
        EXPECT_EQ(list->CellEntry(i), i);
        EXPECT_FLOAT_EQ(Cell(i)->transform()->localPosition().y, home[static_cast<size_t>(i)])
            << "cell " << i;
    }
}

TEST_F(EquipReleaseListTest, ItsCellsNeverOpenTheInfoPopupAndItsDragKeepsTheTooltipShut) {
    Build(40);
    for (int i = 0; i < PF_Equip_Release_New_Ctr::kCells; ++i) {
        EXPECT_TRUE(Cell(i)->GetComponent<PF_ItemPopupCtr>()->isNotEquipInfo) << "cell " << i;
    }
    SceneManager::Ins()->s_currentScene = "CardInvenScene";
    ToolTipCtr* tip = ToolTipCtr::OfScene();
    ASSERT_NE(tip, nullptr);
    // A press on a cell that turns into a drag.
    const engine::Vector2 at = engine::UICamera::WorldToScreen(Cell(7)->transform()->position());
    engine::Input::PointerDown(at);
    Step();
    EXPECT_FALSE(tip->isDrag()) << "a press alone is no drag";
    for (int i = 1; i <= 10; ++i) {
        engine::Input::PointerMove({at.x, at.y + 20.0f * static_cast<float>(i)});
        Step();
    }
    ASSERT_TRUE(view->GetComponent<engine::UIScrollView>()->isDragging());
    EXPECT_TRUE(tip->isDrag());
    engine::Input::PointerUp({at.x, at.y + 200});
    Step(3);
    EXPECT_FALSE(tip->isDrag()) << "a drag let go of no longer holds the tooltip shut";
}

}  // namespace
