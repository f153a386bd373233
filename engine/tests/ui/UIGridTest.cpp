/*
 * Checks how grids and tables place their children, by building small hierarchies and comparing
 * exact local positions. Most layouts are triggered by calling Reposition directly, which takes
 * effect at once; one test instead relies on the frame loop, where a request waits for the next
 * Step. Positions grow to the right and downwards, so later rows have a smaller y.
 */
#include "engine/ui/UIGrid.h"

#include "UIFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

class UIGridTest : public testing::UIFixture {};

// One row of the placement table. Names and positions run in parallel and must have the same
// length, because the check indexes positions by child. Sorting changes the cell a child gets, not
// its place in these lists.
struct GridCase {
    const char* what;
    UIGrid::Arrangement arrangement;
    // 0 puts all children on one line; otherwise the line wraps after this many, a line being a
    // column when the arrangement is vertical.
    int maxPerLine;
    Pivot pivot;
    UIGrid::Sorting sorting;
    bool hideInactive;
    std::vector<const char*> names;  // children in sibling order; a '-' prefix makes one inactive
    std::vector<Vector3> positions;  // expected, by sibling
};

TEST_F(UIGridTest, RepositionPlacesChildrenAsTheToolkitDoes) {
    using A = UIGrid::Arrangement;
    using S = UIGrid::Sorting;
    // Cells are 100 by 50. The pivot shifts the finished layout: three centred cells span 0 to 200
    // and move left by 100, while bottom right moves its two by two block by (-100, 50).
    // Alphabetic order ignores case, so a, B, c, yet compares digits as text, so item10 comes
    // before item2.
    const GridCase cases[] = {
        {"horizontal two per line",
         A::Horizontal,
         2,
         Pivot::TopLeft,
         S::None,
         false,
         {"a", "b", "c"},
         {{0, 0}, {100, 0}, {0, -50}}},
        {"vertical two per line",
         A::Vertical,
         2,
         Pivot::TopLeft,
         S::None,
         false,
         {"a", "b", "c"},
         {{0, 0}, {0, -50}, {100, 0}}},
        {"one line centred",
         A::Horizontal,
         0,
         Pivot::Center,
         S::None,
         false,
         {"a", "b", "c"},
         {{-100, 0}, {0, 0}, {100, 0}}},
        {"vertical from the bottom right",
         A::Vertical,
         2,
         Pivot::BottomRight,
         S::None,
         false,
         {"a", "b", "c"},
         {{-100, 50}, {-100, 0}, {0, 50}}},
        {"names in culture order",
         A::Horizontal,
         0,
         Pivot::TopLeft,
         S::Alphabetic,
         false,
         {"c", "B", "a"},
         {{200, 0}, {100, 0}, {0, 0}}},
        {"item names with numbers",
         A::Horizontal,
         0,
         Pivot::TopLeft,
         S::Alphabetic,
         false,
         {"item2", "item10", "item1"},
         {{200, 0}, {100, 0}, {0, 0}}},
        {"inactive child left out",
         A::Horizontal,
         0,
         Pivot::TopLeft,
         S::None,
         true,
         {"a", "-b", "c"},
         {{0, 0}, {7, 7}, {100, 0}}},
        {"inactive child kept",
         A::Horizontal,
         0,
         Pivot::TopLeft,
         S::None,
         false,
         {"a", "-b", "c"},
         {{0, 0}, {100, 0}, {200, 0}}},
    };
    for (const auto& c : cases) {
        GameObject* go = GameObject::Create(std::string("Grid ") + c.what, uiRoot()->transform());
        std::vector<Transform*> children;
        for (const char* n : c.names) {
            bool inactive = n[0] == '-';
            GameObject* child = GameObject::Create(inactive ? n + 1 : n, go->transform());
            // Starting away from any cell shows whether a child was moved: a skipped one stays at
            // (7, 7), and one placed in the first cell must really return to 0.
            child->transform()->SetLocalPosition({7, 7, 0});
            if (inactive)
                child->SetActive(false);
            children.push_back(child->transform());
        }
        auto* grid = go->AddComponent<UIGrid>();
        grid->arrangement = c.arrangement;
        grid->maxPerLine = c.maxPerLine;
        grid->pivot = c.pivot;
        grid->sorting = c.sorting;
        grid->hideInactive = c.hideInactive;
        grid->cellWidth = 100;
        grid->cellHeight = 50;
        grid->Reposition();
        for (size_t i = 0; i < children.size(); ++i) {
            EXPECT_EQ(children[i]->localPosition(), c.positions[i])
                << c.what << ": " << c.names[i] << " at " << children[i]->localPosition().x << ","
                << children[i]->localPosition().y;
        }
    }
}

TEST_F(UIGridTest, RepositionsAtStartAndTheFrameAfterRepositionNow) {
    GameObject* go = GameObject::Create("Grid", uiRoot()->transform());
    auto* grid = go->AddComponent<UIGrid>();
    grid->cellWidth = 10;
    int calls = 0;
    grid->onReposition = [&] { ++calls; };
    GameObject* a = GameObject::Create("a", go->transform());
    GameObject* b = GameObject::Create("b", go->transform());
    Step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(b->transform()->localPosition(), Vector3(10, 0, 0));

    GameObject* c = GameObject::Create("c", go->transform());
    c->transform()->SetAsFirstSibling();
    grid->SetRepositionNow(true);
    // SetRepositionNow just records the request, so the children keep their old places until a
    // frame runs.
    EXPECT_EQ(a->transform()->localPosition(), Vector3(0, 0, 0));  // not yet
    Step();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(c->transform()->localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(a->transform()->localPosition(), Vector3(10, 0, 0));
    EXPECT_EQ(b->transform()->localPosition(), Vector3(20, 0, 0));
    EXPECT_FALSE(grid->repositionNow());
}

TEST_F(UIGridTest, CustomSortOrdersChildren) {
    GameObject* go = GameObject::Create("Grid", uiRoot()->transform());
    for (const char* n : {"3", "1", "2"})
        GameObject::Create(n, go->transform());
    auto* grid = go->AddComponent<UIGrid>();
    grid->sorting = UIGrid::Sorting::Custom;
    // A negative result puts a first. Comparing "3" with "1" gives 1 - 3 = -2, so larger numbers
    // lead. GetChildList applies the order without a Reposition.
    grid->onCustomSort = [](Transform* a, Transform* b) {
        return std::stoi(b->name()) - std::stoi(a->name());
    };
    std::vector<std::string> order;
    for (Transform* t : grid->GetChildList())
        order.push_back(t->name());
    EXPECT_EQ(order, (std::vector<std::string>{"3", "2", "1"}));
}

TEST_F(UIGridTest, TableStacksChildrenByTheirWidgetBounds) {
    GameObject* go = GameObject::Create("Table", uiRoot()->transform());
    auto* table = go->AddComponent<UITable>();
    table->columns = 2;
    table->padding = {5, 10};
    // Centred widgets of different sizes.
    struct Cell {
        int w, h;
    } cells[] = {{100, 40}, {60, 80}, {80, 20}};
    std::vector<Transform*> children;
    for (size_t i = 0; i < 3; ++i) {
        auto* w = Make<UIWidget>("cell" + std::to_string(i), go, {}, cells[i].w, cells[i].h);
        children.push_back(w->transform());
    }
    table->Reposition();
    // Column widths 100 and 60 (+2*5 padding), row heights 80 and 20 (+2*10 padding).
    EXPECT_EQ(children[0]->localPosition(), Vector3(55, -30, 0));
    EXPECT_EQ(children[1]->localPosition(), Vector3(145, -50, 0));
    EXPECT_EQ(children[2]->localPosition(), Vector3(45, -120, 0));
}

}  // namespace
}  // namespace engine
