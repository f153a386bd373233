/*
 * Lays out an object's children, in equal cells (UIGrid) or in lines and columns sized by their
 * content (UITable). Both take the same path: Start, or Update when reposition_ is set, calls
 * Reposition, which gathers and sorts the children, places them and then calls onReposition.
 * Placing has two passes: positions are worked out first, then all are shifted by an offset taken
 * from the pivot, which TopLeft skips.
 */
#include "engine/ui/UIGrid.h"

#include "engine/core/GameObject.h"
#include "engine/text/Collation.h"
#include "engine/ui/UIFields.h"

#include <algorithm>

namespace engine {
namespace {

// A comparator returns a negative number when its first argument goes first. Custom without a
// function leaves the list in sibling order.
void SortList(std::vector<Transform*>& list, UIGrid::Sorting sorting,
              const std::function<int(Transform*, Transform*)>& custom) {
    std::function<int(Transform*, Transform*)> cmp;
    switch (sorting) {
        case UIGrid::Sorting::None:
            return;
        case UIGrid::Sorting::Alphabetic:
            cmp = UIGrid::SortByName;
            break;
        case UIGrid::Sorting::Horizontal:
            cmp = UIGrid::SortHorizontal;
            break;
        case UIGrid::Sorting::Vertical:
            cmp = UIGrid::SortVertical;
            break;
        case UIGrid::Sorting::Custom:
            cmp = custom;
            break;
    }
    if (!cmp)
        return;
    // Stable, so equal keys keep their sibling order and every run lays out the same.
    std::stable_sort(list.begin(), list.end(), [&](Transform* a, Transform* b) { return cmp(a, b) < 0; });
}

int CompareFloat(float a, float b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

const std::initializer_list<std::pair<const char*, Pivot>> kPivots = {
    {"TopLeft", Pivot::TopLeft},        {"Top", Pivot::Top},
    {"TopRight", Pivot::TopRight},      {"Left", Pivot::Left},
    {"Center", Pivot::Center},          {"Right", Pivot::Right},
    {"BottomLeft", Pivot::BottomLeft},  {"Bottom", Pivot::Bottom},
    {"BottomRight", Pivot::BottomRight}};

const std::initializer_list<std::pair<const char*, UIGrid::Sorting>> kSortings = {
    {"None", UIGrid::Sorting::None},
    {"Alphabetic", UIGrid::Sorting::Alphabetic},
    {"Horizontal", UIGrid::Sorting::Horizontal},
    {"Vertical", UIGrid::Sorting::Vertical},
    {"Custom", UIGrid::Sorting::Custom}};

}  // namespace

int UIGrid::SortByName(Transform* a, Transform* b) {
    return CompareNames(a->name(), b->name());
}
int UIGrid::SortHorizontal(Transform* a, Transform* b) {
    return CompareFloat(a->localPosition().x, b->localPosition().x);
}
int UIGrid::SortVertical(Transform* a, Transform* b) {
    // The arguments are swapped so that larger y sorts first: a child at y 0 comes before one at y
    // -50, reading from top to bottom.
    return CompareFloat(b->localPosition().y, a->localPosition().y);
}

std::vector<Transform*> UIGrid::GetChildList() const {
    std::vector<Transform*> list;
    for (Transform* t : transform()->children()) {
        if (!hideInactive || t->gameObject()->activeSelf())
            list.push_back(t);
    }
    // Snapping depends on each child's own position, so order would make no difference.
    if (arrangement != Arrangement::CellSnap)
        SortList(list, sorting, onCustomSort);
    return list;
}

void UIGrid::Reposition() {
    // Withdrawn before the layout, so that a new request made from onReposition is not cancelled
    // here.
    SetRepositionNow(false);
    ResetPosition(GetChildList());
    if (onReposition)
        onReposition();
}

void UIGrid::ResetPosition(const std::vector<Transform*>& list) {
    // x counts places within a line and y counts lines; the arrangement decides which of them runs
    // across the screen.
    int x = 0, y = 0, maxX = 0, maxY = 0;
    for (Transform* t : list) {
        Vector3 pos = t->localPosition();
        float depth = pos.z;
        if (arrangement == Arrangement::CellSnap) {
            // With a width of 100, x 130 snaps to 100 and x 160 to 200. A size of zero or less
            // leaves that axis alone, which also avoids dividing by zero.
            if (cellWidth > 0)
                pos.x = Mathf::Round(pos.x / cellWidth) * cellWidth;
            if (cellHeight > 0)
                pos.y = Mathf::Round(pos.y / cellHeight) * cellHeight;
        } else if (arrangement == Arrangement::Horizontal) {
            // With cells of 100 by 50 and maxPerLine 3, the sixth child has x 2 and y 1: (200,
            // -50) here, (100, -100) in the vertical branch.
            pos = Vector3(cellWidth * x, -cellHeight * y, depth);
        } else {
            pos = Vector3(cellWidth * y, -cellHeight * x, depth);
        }
        t->SetLocalPosition(pos);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
        // A maxPerLine of zero never wraps, so all children share one line.
        if (++x >= maxPerLine && maxPerLine > 0) {
            x = 0;
            ++y;
        }
    }
    if (pivot == Pivot::TopLeft)
        return;
    // The span runs between the first and last cell positions, not outer edges. Three columns of
    // 100 have maxX 2, so with po.x at 0.5 fx is 100 and the columns move from 0, 100, 200 to
    // -100, 0, 100.
    Vector2 po = UIMath::GetPivotOffset(pivot);
    float fx, fy;
    if (arrangement == Arrangement::Horizontal) {
        fx = Mathf::Lerp(0.0f, maxX * cellWidth, po.x);
        fy = Mathf::Lerp(-maxY * cellHeight, 0.0f, po.y);
    } else {
        fx = Mathf::Lerp(0.0f, maxY * cellWidth, po.x);
        fy = Mathf::Lerp(-maxX * cellHeight, 0.0f, po.y);
    }
    for (Transform* t : list) {
        Vector3 pos = t->localPosition();
        pos.x -= fx;
        pos.y -= fy;
        t->SetLocalPosition(pos);
    }
}

void UIGrid::Start() {
    Reposition();
}

void UIGrid::Update() {
    if (reposition_)
        Reposition();
}

void UIGrid::Deserialize(const nlohmann::json& f) {
    using namespace ui_fields;
    static const std::initializer_list<std::pair<const char*, Arrangement>> kArrangementNames = {
        {"Horizontal", Arrangement::Horizontal},
        {"Vertical", Arrangement::Vertical},
        {"CellSnap", Arrangement::CellSnap}};
    ReadEnum(f, "arrangement", arrangement, kArrangementNames);
    ReadEnum(f, "sorting", sorting, kSortings);
    bool sorted = false;
    // A true "sorted" overrides whatever "sorting" gave; false or absent leaves it.
    if (Read(f, "sorted", sorted) && sorted)
        sorting = Sorting::Alphabetic;
    ReadEnum(f, "pivot", pivot, kPivots);
    Read(f, "maxPerLine", maxPerLine);
    Read(f, "cellWidth", cellWidth);
    Read(f, "cellHeight", cellHeight);
    Read(f, "hideInactive", hideInactive);
    Read(f, "keepWithinPanel", keepWithinPanel);
    Read(f, "animateSmoothly", animateSmoothly);
}

// ---- UITable ----

std::vector<Transform*> UITable::GetChildList() const {
    std::vector<Transform*> list;
    for (Transform* t : transform()->children()) {
        // Unlike the grid's activeSelf test, this one also drops children whose own flag is on but
        // which sit under an inactive ancestor.
        if (!hideInactive || t->gameObject()->activeInHierarchy())
            list.push_back(t);
    }
    SortList(list, sorting, onCustomSort);
    return list;
}

void UITable::Reposition() {
    SetRepositionNow(false);
    RepositionVariableSize(GetChildList());
    if (onReposition)
        onReposition();
}

void UITable::RepositionVariableSize(const std::vector<Transform*>& children) {
    const int count = static_cast<int>(children.size());
    float xOffset = 0, yOffset = 0;
    // Here cols is the number of lines and rows the places per line. Seven children in 3 columns
    // give 7 / 3 + 1 = 3 lines of 3 places; an exact multiple leaves one spare line. Without
    // columns, everything goes on a single line.
    int cols = columns > 0 ? count / columns + 1 : 1;
    int rows = columns > 0 ? columns : count;
    // Unset bounds start at the origin, as the toolkit's do: encapsulating grows them from there.
    std::vector<Bounds> bounds(static_cast<size_t>(cols * rows));
    std::vector<Bounds> boundsRows(static_cast<size_t>(rows));
    std::vector<Bounds> boundsCols(static_cast<size_t>(cols));
    auto at = [&](int y, int x) -> Bounds& { return bounds[static_cast<size_t>(y * rows + x)]; };

    int x = 0, y = 0;
    for (Transform* t : children) {
        // Measured in the child's own space, so its local scale has to be applied to get the size
        // it takes up in the table.
        Bounds b = UIMath::CalculateRelativeWidgetBounds(t, t, !hideInactive);
        Vector3 scale = t->localScale();
        b.SetMinMax(Vector3::Scale(b.min(), scale), Vector3::Scale(b.max(), scale));
        at(y, x) = b;
        // Despite the names, boundsRows is indexed by place and gives the column widths, while
        // boundsCols is indexed by line and gives the line heights.
        boundsRows[static_cast<size_t>(x)].Encapsulate(b);
        boundsCols[static_cast<size_t>(y)].Encapsulate(b);
        if (++x >= columns && columns > 0) {
            x = 0;
            ++y;
        }
    }

    x = 0;
    y = 0;
    Vector2 po = UIMath::GetPivotOffset(cellAlignment);
    for (Transform* t : children) {
        const Bounds& b = at(y, x);
        const Bounds& br = boundsRows[static_cast<size_t>(x)];
        const Bounds& bc = boundsCols[static_cast<size_t>(y)];
        Vector3 pos = t->localPosition();
        // Extent minus center is minus the left edge, so this puts the child's left edge at
        // xOffset. The next line spreads the spare width: a child 40 wide in a column of 100 with
        // padding 5 moves right by 5, 35 or 65 for po.x 0, 0.5 or 1.
        pos.x = xOffset + b.extents.x - b.center.x;
        pos.x -= Mathf::Lerp(0.0f, b.max().x - b.min().x - br.max().x + br.min().x, po.x) - padding.x;
        if (direction == Direction::Down) {
            // Puts the top edge at -yOffset; the spare height then lowers the child fully at po.y
            // 0 and not at all at 1. The upward branch starts from the bottom edge instead.
            pos.y = -yOffset - b.extents.y - b.center.y;
            pos.y += Mathf::Lerp(b.max().y - b.min().y - bc.max().y + bc.min().y, 0.0f, po.y) - padding.y;
        } else {
            pos.y = yOffset + b.extents.y - b.center.y;
            pos.y -= Mathf::Lerp(0.0f, b.max().y - b.min().y - bc.max().y + bc.min().y, po.y) - padding.y;
        }
        xOffset += br.size().x + padding.x * 2.0f;
        t->SetLocalPosition(pos);
        if (++x >= columns && columns > 0) {
            x = 0;
            ++y;
            xOffset = 0.0f;
            // bc was bound before y advanced, so it still refers to the line just finished.
            yOffset += bc.size().y + padding.y * 2.0f;
        }
    }

    if (pivot == Pivot::TopLeft)
        return;
    po = UIMath::GetPivotOffset(pivot);
    // Measured after the children have been placed, so it covers the new layout. Only its size is
    // used for the shift.
    Bounds all = UIMath::CalculateRelativeWidgetBounds(transform(), transform());
    float fx = Mathf::Lerp(0.0f, all.size().x, po.x);
    float fy = Mathf::Lerp(-all.size().y, 0.0f, po.y);
    for (Transform* t : children) {
        Vector3 pos = t->localPosition();
        pos.x -= fx;
        pos.y -= fy;
        t->SetLocalPosition(pos);
    }
}

void UITable::Start() {
    Reposition();
}

void UITable::Update() {
    if (reposition_)
        Reposition();
}

void UITable::Deserialize(const nlohmann::json& f) {
    using namespace ui_fields;
    Read(f, "columns", columns);
    static const std::initializer_list<std::pair<const char*, Direction>> kDirectionNames = {
        {"Down", Direction::Down}, {"Up", Direction::Up}};
    ReadEnum(f, "direction", direction, kDirectionNames);
    ReadEnum(f, "sorting", sorting, kSortings);
    bool sorted = false;
    if (Read(f, "sorted", sorted) && sorted)
        sorting = Sorting::Alphabetic;
    ReadEnum(f, "pivot", pivot, kPivots);
    // pivot shifts the table as a whole, while cellAlignment places each child within its cell;
    // both accept the same names.
    ReadEnum(f, "cellAlignment", cellAlignment, kPivots);
    Read(f, "hideInactive", hideInactive);
    Read(f, "keepWithinPanel", keepWithinPanel);
    Read(f, "padding", padding);
}

}  // namespace engine
