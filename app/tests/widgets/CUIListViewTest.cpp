// The recycling list's index arithmetic: pool size from the view, cell places, content length, the
// cells that move when the view scrolls (names always equal to their indices), focus clamping.
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "app/widgets/CUIListView.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIWidget.h"

namespace {

using engine::Vector3;
using Movement = engine::UIScrollView::Movement;

class CUIListViewTest : public engine::testing::EngineFixture {
  protected:
    // A list over a view of `width` x `height`, cells of 90 x 90 with 10 spacing (step 100).
    CUIListView* Make(Movement movement, float width, float height, int count) {
        count_ = count;
        auto* listObject = engine::GameObject::Create("ItemList");
        panel_ = listObject->AddComponent<engine::UIPanel>();
        panel_->SetClipping(engine::UIPanel::Clipping::SoftClip);
        panel_->SetClipSoftness({0, 0});
        panel_->SetBaseClipRegion({0, 0, width, height});
        scroll_ = listObject->AddComponent<engine::UIScrollView>();
        scroll_->movement = movement;

        auto* cell = engine::GameObject::Create("Cell");
        cell->AddComponent<engine::UIWidget>()->SetDimensions(90, 90);

        auto* owner = engine::GameObject::Create("Owner");
        auto* list = owner->AddComponent<CUIListView>();
        list->m_ItemList = listObject;
        list->m_Item = cell;
        list->m_ItemPadding = {10, 10};
        list->OnGetItemCount = [this] { return count_; };
        list->OnUpdateItem = [this](int index, engine::GameObject* cell) { filled_[index] = cell; };
        list->Init();
        return list;
    }
    // Every pooled cell is named after its index, and placed where that index belongs.
    static void ExpectPoolConsistent(const CUIListView& list) {
        for (const auto& cell : list.m_listItem) {
            ASSERT_TRUE(cell.item);
            EXPECT_EQ(cell.item->name(), std::to_string(cell.m_Index));
            EXPECT_EQ(cell.item->transform()->localPosition(), list.PositionOf(cell.m_Index)) << cell.m_Index;
        }
    }
    int ActiveCells(const CUIListView& list) const {
        int n = 0;
        for (const auto& cell : list.m_listItem) {
            n += cell.item->activeSelf() ? 1 : 0;
        }
        return n;
    }

    int count_ = 0;
    engine::UIPanel* panel_ = nullptr;
    engine::UIScrollView* scroll_ = nullptr;
    std::map<int, engine::GameObject*> filled_;
};

TEST_F(CUIListViewTest, PoolLayoutFollowsTheViewSize) {
    struct Case {
        Movement movement;
        float width, height;
        int count;
        int rows, columns;
        Vector3 first, fifth;  // places of indices 0 and 4
        float content;
        bool scrolls;
    };
    const Case cases[] = {
        // 400 high, step 100: 4 rows + 2; 10 items make 390 of content, shorter than the view.
        {Movement::Vertical, 300, 400, 10, 6, 3, {-100, 150, 0}, {0, 50, 0}, 390, false},
        {Movement::Vertical, 300, 400, 40, 6, 3, {-100, 150, 0}, {0, 50, 0}, 1390, true},
        // Halves round to the even count: 2.5 rows -> 2, 3.5 columns -> 4.
        {Movement::Vertical, 350, 250, 5, 4, 4, {-150, 75, 0}, {-150, -25, 0}, 190, false},
        // Horizontal lists fill columns top to bottom and add columns.
        {Movement::Horizontal, 400, 300, 20, 3, 6, {-150, 100, 0}, {-50, 0, 0}, 700, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " count " << c.count);
        auto* list = Make(c.movement, c.width, c.height, c.count);
        EXPECT_EQ(list->m_bHorizontal, c.movement == Movement::Horizontal);
        EXPECT_EQ(list->m_rowCount, c.rows);
        EXPECT_EQ(list->m_columnCount, c.columns);
        EXPECT_EQ(list->m_MaxItemCount, c.rows * c.columns);
        EXPECT_EQ(static_cast<int>(list->m_listItem.size()), c.rows * c.columns);
        EXPECT_EQ(list->PositionOf(0), c.first);
        EXPECT_EQ(list->PositionOf(4), c.fifth);
        EXPECT_FLOAT_EQ(list->GetContentsSize(), c.content);
        EXPECT_EQ(ActiveCells(*list), std::min(c.count, c.rows * c.columns));
        EXPECT_EQ(scroll_->enabled(), c.scrolls);
        ExpectPoolConsistent(*list);
        engine::Destroy(list->gameObject());
        engine::Destroy(list->m_ItemList);
        engine::Destroy(list->m_Item);
        Step();
    }
}

TEST_F(CUIListViewTest, TenItemsInEighteenCellsLeaveTheRestInactive) {
    auto* list = Make(Movement::Vertical, 300, 400, 10);
    for (int i = 0; i < 18; ++i) {
        auto* cell = list->GetItem(i);
        ASSERT_TRUE(cell) << i;
        EXPECT_EQ(cell->activeSelf(), i < 10) << i;
    }
    EXPECT_EQ(filled_.size(), 10u);
    EXPECT_FALSE(list->m_Item->activeSelf());
}

TEST_F(CUIListViewTest, ScrollingMovesWholeRowsAndKeepsNamesEqualToIndices) {
    auto* list = Make(Movement::Vertical, 300, 400, 40);
    const float startY = panel_->finalClipRegion().y;
    // Look 250 further down: the top row (0-2) is now more than half the pool above the view.
    scroll_->MoveRelative({0, 250, 0});
    EXPECT_FLOAT_EQ(panel_->finalClipRegion().y, startY - 250);
    EXPECT_EQ(list->m_listItem.front().m_Index, 3);
    EXPECT_EQ(list->m_listItem.back().m_Index, 20);
    EXPECT_FALSE(list->GetItem(0));
    ASSERT_TRUE(list->GetItem(18));
    EXPECT_TRUE(list->GetItem(18)->activeSelf());
    EXPECT_EQ(filled_.at(18), list->GetItem(18));
    ExpectPoolConsistent(*list);

    // Far past the end: the last row holds 39 and two inactive places.
    scroll_->MoveRelative({0, 5000, 0});
    EXPECT_EQ(list->m_listItem.front().m_Index, 24);
    EXPECT_EQ(list->m_listItem.back().m_Index, 41);
    EXPECT_TRUE(list->GetItem(39)->activeSelf());
    EXPECT_FALSE(list->GetItem(40)->activeSelf());
    EXPECT_FALSE(list->GetItem(41)->activeSelf());
    ExpectPoolConsistent(*list);

    // Back to the start: the cells come back in order and every one is filled again.
    scroll_->MoveRelative({0, -5250, 0});
    EXPECT_EQ(list->m_listItem.front().m_Index, 0);
    EXPECT_EQ(list->m_listItem.back().m_Index, 17);
    EXPECT_EQ(ActiveCells(*list), 18);
    ExpectPoolConsistent(*list);
}

TEST_F(CUIListViewTest, HorizontalScrollingMovesColumns) {
    auto* list = Make(Movement::Horizontal, 400, 300, 20);
    scroll_->MoveRelative({-250, 0, 0});
    EXPECT_EQ(list->m_listItem.front().m_Index, 3);
    EXPECT_EQ(list->m_listItem.back().m_Index, 20);
    EXPECT_FALSE(list->GetItem(20)->activeSelf());  // index 20 is past the 20 items
    ExpectPoolConsistent(*list);
    scroll_->MoveRelative({250, 0, 0});
    EXPECT_EQ(list->m_listItem.front().m_Index, 0);
    ExpectPoolConsistent(*list);
}

TEST_F(CUIListViewTest, FocusIsClampedToTheContentAndIgnoresIndicesPastTheEnd) {
    auto* list = Make(Movement::Vertical, 300, 400, 40);
    const auto clip = panel_->finalClipRegion();
    const Vector3 local = panel_->transform()->localPosition();
    list->SetFocus(39);
    auto* spring = panel_->gameObject()->GetComponent<engine::SpringPanel>();
    ASSERT_TRUE(spring);
    // Row 13 would pass the content's end (195 - 1390 + 200 = -995 is the last reachable centre).
    EXPECT_FLOAT_EQ(spring->target.y, local.y - (-995.0f - clip.y));

    const Vector3 target = spring->target;
    list->SetFocus(40);
    EXPECT_EQ(spring->target, target);

    count_ = 0;
    list->Reset();
    EXPECT_EQ(ActiveCells(*list), 0);
    list->SetFocus(0);
    EXPECT_EQ(spring->target, target);
}

TEST_F(CUIListViewTest, RefreshAfterTheListShrankSpringsBackToTheEnd) {
    auto* list = Make(Movement::Vertical, 300, 400, 40);
    scroll_->MoveRelative({0, 995, 0});  // the view shows the end of 40 items
    count_ = 20;
    list->Refresh();
    for (const auto& cell : list->m_listItem) {
        EXPECT_EQ(cell.item->activeSelf(), cell.m_Index < 20) << cell.m_Index;
    }
    auto* spring = panel_->gameObject()->GetComponent<engine::SpringPanel>();
    ASSERT_TRUE(spring);
    // The end of 20 items (content 690) meets the view's end: centre 195 + 200 - 690 = -295.
    const auto clip = panel_->finalClipRegion();
    EXPECT_FLOAT_EQ(spring->target.y, panel_->transform()->localPosition().y - (-295.0f - clip.y));
}

}  // namespace
