#include "engine/ui/UIScrollView.h"

#include "UIFixture.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIWrapContent.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace engine {
namespace {

// A vertical list: a 300x200 clip at the root's centre over content 300 wide and 600 high whose top
// edge starts at the clip's top (content y from -500 to 100, clip y from -100 to 100).
class UIScrollViewTest : public testing::UIFixture {
  protected:
    void SetUp() override {
        UIFixture::SetUp();
        GameObject* go = GameObject::Create("Scroll View", uiRoot()->transform());
        panel = go->AddComponent<UIPanel>();
        panel->SetClipping(UIPanel::Clipping::SoftClip);
        panel->SetBaseClipRegion({0, 0, 300, 200});
        panel->SetClipSoftness({0, 0});
        view = go->AddComponent<UIScrollView>();
        view->movement = UIScrollView::Movement::Vertical;
        content = Make<UIWidget>("Content", go, {0, 100, 0}, 300, 600);
        content->SetRawPivot(Pivot::Top);
        AddCollider(content->gameObject());
        content->gameObject()->AddComponent<UIDragScrollView>();
    }
    float y() const { return view->transform()->localPosition().y; }

    UIPanel* panel = nullptr;
    UIScrollView* view = nullptr;
    UIWidget* content = nullptr;
};

TEST_F(UIScrollViewTest, SetDragAmountAndResetPosition) {
    Step();
    EXPECT_EQ(view->bounds().min(), Vector3(-150, -500, 0));
    EXPECT_EQ(view->bounds().max(), Vector3(150, 100, 0));
    struct Case {
        float amount;
        float viewY;
    } cases[] = {{1.0f, 400.0f}, {0.5f, 200.0f}, {0.25f, 100.0f}, {0.0f, 0.0f}, {2.0f, 400.0f}};
    for (const auto& c : cases) {
        view->SetDragAmount(0.0f, c.amount, false);
        EXPECT_FLOAT_EQ(y(), c.viewY) << c.amount;
        // The clip stays where it is on screen: offset and movement cancel.
        EXPECT_FLOAT_EQ(panel->clipOffset().y, -c.viewY) << c.amount;
        EXPECT_FLOAT_EQ(view->transform()->localPosition().x, 0.0f);
    }
    view->SetDragAmount(0.0f, 1.0f, false);
    view->ResetPosition();
    EXPECT_FLOAT_EQ(y(), 0.0f);
    EXPECT_FLOAT_EQ(panel->clipOffset().y, 0.0f);
}

TEST_F(UIScrollViewTest, ScrollBarsFollowAndDriveTheView) {
    GameObject* barGo = GameObject::Create("Bar", uiRoot()->transform());
    auto* bar = barGo->AddComponent<UIScrollBar>();
    bar->SetValue(0.0f);
    view->verticalScrollBar = barGo;
    Step();
    EXPECT_FLOAT_EQ(y(), 0.0f);
    view->SetDragAmount(0.0f, 0.5f, true);  // moves the clip; the bar follows
    EXPECT_FLOAT_EQ(panel->clipOffset().y, -200.0f);
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);
    EXPECT_NEAR(bar->barSize(), 200.0f / 600.0f, 1e-5f);
    bar->SetValue(1.0f);  // the bar scrolls the view: the content's bottom meets the clip's
    EXPECT_FLOAT_EQ(y() - 500.0f, y() + panel->clipOffset().y - 100.0f);
    view->ResetPosition();
    EXPECT_FLOAT_EQ(bar->value(), 0.0f);
    EXPECT_FLOAT_EQ(y() + 100.0f, y() + panel->clipOffset().y + 100.0f);  // tops meet
}

TEST_F(UIScrollViewTest, RestrictWithinBoundsInstantlyOrWithASpring) {
    Step();
    view->MoveRelative({0, -50, 0});  // pulled past the top
    EXPECT_FALSE(view->RestrictWithinBounds(true, false, false));
    EXPECT_TRUE(view->RestrictWithinBounds(true));
    EXPECT_FLOAT_EQ(y(), 0.0f);
    EXPECT_FLOAT_EQ(panel->clipOffset().y, 0.0f);
    EXPECT_FALSE(view->RestrictWithinBounds(true));  // already inside

    view->MoveRelative({0, 450, 0});  // past the bottom by 50
    EXPECT_TRUE(view->RestrictWithinBounds(false));
    auto* spring = view->GetComponent<SpringPanel>();
    ASSERT_NE(spring, nullptr);
    EXPECT_EQ(spring->target, Vector3(0, 400, 0));
    bool finished = false;
    spring->onFinished = [&] { finished = true; };
    Step();
    EXPECT_GT(y(), 400.0f);
    EXPECT_LT(y(), 450.0f);
    RunSeconds(2.0);
    EXPECT_TRUE(finished);
    EXPECT_FALSE(spring->enabled());
    EXPECT_FLOAT_EQ(y(), 400.0f);
    EXPECT_FLOAT_EQ(panel->clipOffset().y, -400.0f);
}

TEST_F(UIScrollViewTest, DraggingAnItemScrollsOnlyAlongTheMovement) {
    Step();
    Input::PointerDown(Screen(0, 0));
    Step();
    EXPECT_FALSE(view->isDragging());
    Input::PointerMove(Screen(5, 10));  // past the drag threshold: the drag starts here
    Step();
    Input::PointerMove(Screen(40, 100));
    Step();
    EXPECT_TRUE(view->isDragging());
    EXPECT_FLOAT_EQ(y(), 90.0f);
    EXPECT_FLOAT_EQ(view->transform()->localPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(panel->clipOffset().y, -90.0f);
    Input::PointerUp(Screen(40, 100));
    Step();
    EXPECT_FALSE(view->isDragging());
    RunSeconds(3.0);  // momentum carries it a little further, within the content
    EXPECT_GT(y(), 90.0f);
    EXPECT_LE(y(), 400.0f);
}

TEST_F(UIScrollViewTest, WrapContentRecyclesItemsAsTheViewMoves) {
    content->gameObject()->SetActive(false);
    GameObject* wrapGo = GameObject::Create("Wrap", view->transform());
    std::vector<Transform*> items;
    for (int i = 0; i < 5; ++i) {
        items.push_back(Make<UIWidget>("Item" + std::to_string(i), wrapGo, {}, 300, 100)->transform());
    }
    auto* wrap = wrapGo->AddComponent<UIWrapContent>();
    wrap->itemSize = 100;
    wrap->cullContent = false;
    wrap->minIndex = -19;  // twenty rows of data
    wrap->maxIndex = 0;
    using Call = std::tuple<std::string, int, int>;
    std::vector<Call> calls;
    wrap->onInitializeItem = [&](GameObject* go, int wrapIndex, int realIndex) {
        calls.emplace_back(go->name(), wrapIndex, realIndex);
    };
    Step();
    ASSERT_GE(calls.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(calls[static_cast<size_t>(i)], Call("Item" + std::to_string(i), i, -i));
    EXPECT_EQ(items[3]->localPosition(), Vector3(0, -300, 0));
    EXPECT_TRUE(view->restrictWithinPanel);  // at row 0 the list ends: the view is held inside again

    calls.clear();
    view->MoveRelative({0, 260, 0});  // the first item leaves the top and comes back as row 5
    EXPECT_EQ(calls, (std::vector<Call>{Call("Item0", 0, -5)}));
    EXPECT_EQ(items[0]->localPosition(), Vector3(0, -500, 0));
    EXPECT_FALSE(view->restrictWithinPanel);  // mid-list: the items wrap, nothing holds the view

    calls.clear();
    view->MoveRelative({0, -260, 0});
    EXPECT_EQ(calls, (std::vector<Call>{Call("Item0", 0, 0)}));
    EXPECT_EQ(items[0]->localPosition(), Vector3(0, 0, 0));

    calls.clear();
    view->MoveRelative({0, -100, 0});  // past row 0: nothing wraps and the view springs back
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(items[4]->localPosition(), Vector3(0, -400, 0));
    EXPECT_TRUE(view->restrictWithinPanel);
}

}  // namespace
}  // namespace engine
