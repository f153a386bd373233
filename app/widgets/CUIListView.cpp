/*
 * Shows a long list with a small, fixed set of cells that are reused while scrolling. Init
 * measures the item template, works out the grid and makes the cells, so it must succeed before
 * the rest has anything to work on. Reset numbers and places the cells from the start; WrapContent
 * then carries whole lines from one end to the other as the clip moves and has OnUpdateItem fill
 * them for their new index. The cell list stays in index order, front lowest, which the wrapping
 * relies on. Refresh and SetFocus move the view by a spring on the panel.
 */
#include "app/widgets/CUIListView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/UIMath.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIScrollView.h"

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kSpringStrength = 8.0f;

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Lines needed for count items: 10 items at 4 per line give 13 / 4 = 3. A line size of 0, as
// before a completed Init, gives 0 instead of a division by zero.
int CeilDiv(int count, int per) {
    return per <= 0 ? 0 : (count + per - 1) / per;
}

}  // namespace

void CUIListView::OnDestroy() {
    // The panel may outlive this list, so it must not keep the handler.
    if (m_Panel) {
        m_Panel->onClipMove = nullptr;
    }
}

Vector2 CUIListView::ViewSize() const {
    if (!m_Panel) {
        return {};
    }
    // The base region does not move with scrolling; z and w are its width and height.
    auto clip = m_Panel->baseClipRegion();
    return {clip.z, clip.w};
}

Vector2 CUIListView::ClipCenter() const {
    if (!m_Panel) {
        return {};
    }
    // The final region includes the scroll offset, so this centre travels over the content while
    // the cells keep their local positions.
    auto clip = m_Panel->finalClipRegion();
    return {clip.x, clip.y};
}

// A horizontal list fills a column from top to bottom before the next one; a vertical list fills a
// row from left to right. With 3 columns, index 7 is row 2, column 1. Rows go down, so y falls as
// the row grows.
Vector3 CUIListView::PositionOf(int index) const {
    int row = 0;
    int column = 0;
    if (m_bHorizontal) {
        row = m_rowCount > 0 ? index % m_rowCount : 0;
        column = m_rowCount > 0 ? index / m_rowCount : 0;
    } else {
        row = m_columnCount > 0 ? index / m_columnCount : 0;
        column = m_columnCount > 0 ? index % m_columnCount : 0;
    }
    return {m_InitPosition.x + m_TotalItemSize.x * static_cast<float>(column),
            m_InitPosition.y - m_TotalItemSize.y * static_cast<float>(row), 0};
}

void CUIListView::Fill(CListViewItem& cell, int index, bool active) {
    cell.m_Index = index;
    if (!cell.item) {
        return;
    }
    // The name is more than a label: WrapContent reads the index back from it when a vertical list
    // wraps backward.
    cell.item->SetName(std::to_string(index));
    if (active) {
        // Filled before it is shown, so a reused cell does not appear with its former item's
        // content.
        if (OnUpdateItem) {
            OnUpdateItem(index, cell.item);
        }
        cell.item->SetActive(true);
    } else {
        cell.item->SetActive(false);
    }
}

void CUIListView::SetScrollEnabled(bool enabled) {
    if (m_ScrollView) {
        m_ScrollView->SetEnabled(enabled);
    }
}

void CUIListView::Init() {
    // Old cells are destroyed first, so Init can be called again, for instance after the template
    // or the view size changed.
    for (auto& cell : m_listItem) {
        if (cell.item) {
            engine::Destroy(cell.item);
        }
    }
    m_listItem.clear();
    if (!m_ItemList || !m_Item) {
        return;
    }
    m_ScrollView = m_ItemList->GetComponent<engine::UIScrollView>();
    m_Panel = m_ItemList->GetComponent<engine::UIPanel>();
    if (!m_ScrollView || !m_Panel) {
        return;
    }
    // The handler captures a reference instead of the bare this pointer, and tests it before use.
    engine::Ref<CUIListView> self = this;
    m_Panel->onClipMove = [self](engine::UIPanel*) {
        if (!self) {
            return;
        }
        self->WrapContent();
        if (self->m_Scrollbar) {
            self->UpdateScrollBars();
        }
    };

    const Vector2 view = ViewSize();
    m_Item->SetActive(false);
    // The last argument makes inactive widgets count, which is needed because the template was
    // hidden just above.
    const auto bounds =
        engine::UIMath::CalculateRelativeWidgetBounds(m_Item->transform(), m_Item->transform(), true);
    m_ItemSize = {bounds.size().x, bounds.size().y};
    m_TotalItemSize = {m_ItemSize.x + m_ItemPadding.x, m_ItemSize.y + m_ItemPadding.y, 0};
    const Vector3 step = m_TotalItemSize;

    // Rounds to the nearest whole line: a view of 500 with a step of 120 gives 4.17, so 4. An item
    // without size gives 0 and thus no cells.
    int columns = step.x > 0 ? static_cast<int>(std::nearbyint(view.x / step.x)) : 0;
    int rows = step.y > 0 ? static_cast<int>(std::nearbyint(view.y / step.y)) : 0;
    using Movement = engine::UIScrollView::Movement;
    if (m_ScrollView->movement == Movement::Horizontal) {
        m_bHorizontal = true;
        // The extra lines lie beyond the view; they give the list something to show while a line
        // is carried over. Only the scrolling direction gets them.
        columns += m_AddRowORColumn;
        // The first cell's centre lies half a step inside the left edge, and the rows are centred
        // on 0. With a view of 400, a step of 100 by 80 and 3 rows, x is 50 - 200 = -150 and y is
        // 80.
        m_InitPosition = {step.x * 0.5f - view.x * 0.5f, step.y * static_cast<float>(rows - 1) * 0.5f, 0};
        // The start edge of the content, half a padding outside the view: a view of 400 with
        // padding 10 gives -205. The scroll arithmetic further down measures from this edge.
        m_InitBound = -(view.x + m_ItemPadding.x) * 0.5f;
        m_rowCount = rows;
        m_columnCount = columns;
    } else if (m_ScrollView->movement == Movement::Vertical) {
        m_bHorizontal = false;
        rows += m_AddRowORColumn;
        m_InitPosition = {-step.x * static_cast<float>(columns - 1) * 0.5f, view.y * 0.5f - step.y * 0.5f, 0};
        // The same edge at the top, but half a padding inside: a view of 400 with padding 10 gives
        // 195.
        m_InitBound = (view.y - m_ItemPadding.y) * 0.5f;
        m_rowCount = rows;
        m_columnCount = columns;
    }
    // The full length of the made lines is the distance a wrapped cell jumps; half of it is how
    // far a cell may be from the clip centre before it wraps. Six columns of 100 give 600 and 300.
    m_ExtentX2 = step.x * static_cast<float>(m_columnCount);
    m_ExtentY2 = step.y * static_cast<float>(m_rowCount);
    m_ExtentX = m_ExtentX2 * 0.5f;
    m_ExtentY = m_ExtentY2 * 0.5f;
    // Each factor is held at 0 or more, so two negative counts cannot multiply into a positive
    // one.
    m_MaxItemCount = std::max(0, m_rowCount) * std::max(0, m_columnCount);

    for (int i = 0; i < m_MaxItemCount; ++i) {
        engine::GameObject* cell = engine::Instantiate(m_Item.get(), m_ItemList->transform());
        if (!cell) {
            continue;
        }
        m_listItem.push_back({i, cell});
    }
    Reset();
}

void CUIListView::Reset() {
    const int count = ItemCount();
    int i = 0;
    for (auto& cell : m_listItem) {
        // Numbers restart at 0 in list order, whatever the cells showed before; cells past the
        // item count are hidden but keep their place in the grid.
        Fill(cell, i, i < count);
        if (cell.item) {
            cell.item->transform()->SetLocalPosition(PositionOf(i));
        }
        ++i;
    }
    if (!m_ScrollView || !m_Panel) {
        return;
    }
    const float content = GetContentsSize();
    const auto clip = m_Panel->finalClipRegion();
    const Vector2 view = ViewSize();
    // Content shorter than the view is set back to the start, shifted by the padding's share of
    // the view (10 of 400 is 0.025), and then locked. Content that exactly fills the view stays
    // scrollable.
    if (m_bHorizontal ? content < clip.z : content < clip.w) {
        m_ScrollView->ResetPosition();
        if (m_bHorizontal) {
            m_ScrollView->SetDragAmount(view.x > 0 ? m_ItemPadding.x / view.x : 0, 0, false);
        } else {
            m_ScrollView->SetDragAmount(0, view.y > 0 ? m_ItemPadding.y / view.y : 0, false);
        }
        SetScrollEnabled(false);
    } else {
        SetScrollEnabled(true);
        m_ScrollView->ResetPosition();
    }
}

float CUIListView::GetContentsSize() const {
    const int count = ItemCount();
    if (m_bHorizontal) {
        return m_TotalItemSize.x * static_cast<float>(CeilDiv(count, m_rowCount));
    }
    // Vertical content leaves out the padding after the last row: 10 items in 3 columns with a
    // step of 110 and padding 10 give 4 * 110 - 10 = 430.
    return m_TotalItemSize.y * static_cast<float>(CeilDiv(count, m_columnCount)) - m_ItemPadding.y;
}

void CUIListView::Update() {
    // Also run per frame, so a list whose item count has grown can go on wrapping without a clip
    // move.
    WrapContent();
}

void CUIListView::WrapContent() {
    // front() and back() below need a cell to exist.
    if (m_listItem.empty() || m_MaxItemCount <= 0 || !m_Panel) {
        return;
    }
    const Vector2 c = ClipCenter();
    auto invalidate = [this] {
        if (m_ScrollView) {
            m_ScrollView->InvalidateBounds();
        }
    };
    auto y = [](const CListViewItem& cell) {
        return cell.item ? cell.item->transform()->localPosition().y : 0.0f;
    };
    auto x = [](const CListViewItem& cell) {
        return cell.item ? cell.item->transform()->localPosition().x : 0.0f;
    };
    auto move = [](CListViewItem& cell, Vector3 by) {
        if (cell.item) {
            cell.item->transform()->SetLocalPosition(cell.item->transform()->localPosition() + by);
        }
    };
    // Falls back to the stored index when the object is gone or its name is not a number, which
    // makes stoi throw.
    auto nameIndex = [](const CListViewItem& cell) {
        if (!cell.item) {
            return cell.m_Index;
        }
        try {
            return std::stoi(cell.item->name());
        } catch (const std::exception&) {
            return cell.m_Index;
        }
    };

    const int perLine = m_bHorizontal ? m_rowCount : m_columnCount;
    if (perLine <= 0) {
        return;
    }
    // Forward: the first line has left the view at the start side.
    bool forward = true;
    // Six columns of 100 wrap beyond 300: a first cell at -150 with the clip centre at 151 is 301
    // behind, so it jumps by 600 to 450. Repeating the test carries several lines after a fast
    // scroll.
    while (forward && (m_bHorizontal ? x(m_listItem.front()) - c.x < -m_ExtentX
                                     : y(m_listItem.front()) - c.y > m_ExtentY)) {
        for (int k = 0; k < perLine; ++k) {
            CListViewItem& cell = m_listItem.front();
            const int index = cell.m_Index + m_MaxItemCount;
            // Only the line's first cell decides. If it has an item, the whole line moves and
            // cells past the end are hidden, so both ends of the list keep complete lines. If not,
            // the end is reached and the line stays.
            if (k == 0 && index >= ItemCount()) {
                forward = false;
                break;
            }
            move(cell, m_bHorizontal ? Vector3{m_ExtentX2, 0, 0} : Vector3{0, -m_ExtentY2, 0});
            Fill(cell, index, index < ItemCount());
            // Relinks the node without copying the cell. The next cell of the line is now at the
            // front, ready for the next turn.
            m_listItem.splice(m_listItem.end(), m_listItem, m_listItem.begin());
            invalidate();
        }
    }
    // Backward: the last line has left the view at the end side.
    while (m_bHorizontal ? x(m_listItem.back()) - c.x > m_ExtentX : y(m_listItem.back()) - c.y < -m_ExtentY) {
        // Takes the line from its last cell to its first and puts each in front, so the order
        // holds: with 18 cells, 23, 22, 21 become 5, 4, 3, and 3 ends up foremost.
        for (int k = 0; k < perLine; ++k) {
            CListViewItem& cell = m_listItem.back();
            const int index = (m_bHorizontal ? cell.m_Index : nameIndex(cell)) - m_MaxItemCount;
            // Stops when the first item is already in the list, or when the item count has shrunk
            // below the wanted index.
            if (index < 0 || index >= ItemCount()) {
                return;
            }
            move(cell, m_bHorizontal ? Vector3{-m_ExtentX2, 0, 0} : Vector3{0, m_ExtentY2, 0});
            Fill(cell, index, true);
            m_listItem.splice(m_listItem.begin(), m_listItem, std::prev(m_listItem.end()));
            invalidate();
        }
    }
}

void CUIListView::SpringBy(Vector3 offset) {
    if (!m_Panel) {
        return;
    }
    engine::GameObject* go = m_Panel->gameObject();
    // The content moves against the view: to shift the clip centre by +100, the panel goes to its
    // position minus 100.
    engine::SpringPanel::Begin(go, go->transform()->localPosition() - offset, kSpringStrength);
}

void CUIListView::Refresh() {
    const int count = ItemCount();
    for (auto& cell : m_listItem) {
        // Cells keep their index and place, so new data appears without a jump to the start.
        Fill(cell, cell.m_Index, cell.m_Index < count);
    }
    if (!m_Panel) {
        return;
    }
    const Vector2 c = ClipCenter();
    const Vector2 view = ViewSize();
    const float content = GetContentsSize();
    if (m_bHorizontal) {
        const float half = view.x * 0.5f;
        if (c.x + half > content + m_InitBound - half) {
            SpringBy({std::max(content + m_InitBound - half, half + m_InitBound) - c.x, 0, 0});
        }
        // Scrolling is locked again once the content is shorter than the view.
        SetScrollEnabled(content >= view.x);
    } else {
        const float half = view.y * 0.5f;
        const float end = half + m_InitBound - content;
        if (c.y - half < end) {
            SpringBy({0, std::min(end, m_InitBound - half) - c.y, 0});
        }
        SetScrollEnabled(content >= view.y);
    }
}

void CUIListView::SetFocus(int index) {
    if (index >= ItemCount() || !m_Panel) {
        return;
    }
    const Vector2 c = ClipCenter();
    const Vector2 view = ViewSize();
    const float content = GetContentsSize();
    const Vector3 step = m_TotalItemSize;
    if (m_bHorizontal) {
        const float half = view.x * 0.5f;
        const float line = m_rowCount > 0 ? static_cast<float>(index / m_rowCount) : 0;
        // Puts the line's start edge at the clip centre, held within the content's ends. With half
        // 200, start edge -200, step 100, one row and content 1000, index 5 gives 300, index 1 is
        // raised to 0 and index 9 lowered to 600.
        const float target =
            std::min(std::max(m_InitBound + step.x * line, half + m_InitBound), m_InitBound + content - half);
        SpringBy({target - c.x, 0, 0});
    } else {
        const float half = view.y * 0.5f;
        const float line = m_columnCount > 0 ? static_cast<float>(index / m_columnCount) : 0;
        // The mirror of the horizontal case: y falls along the list, so min and max change places.
        const float target =
            std::max(std::min(m_InitBound - step.y * line, m_InitBound - half), half + m_InitBound - content);
        SpringBy({0, target - c.y, 0});
    }
}

engine::GameObject* CUIListView::GetItem(int index) const {
    for (const auto& cell : m_listItem) {
        if (cell.m_Index == index) {
            return cell.item;
        }
    }
    // An index scrolled out of reach has no cell. A returned object may later stand for another
    // index, so look it up again instead of keeping it.
    return nullptr;
}

void CUIListView::UpdateScrollBars() {
    if (!m_Scrollbar || !m_ScrollView || !m_Panel) {
        return;
    }
    auto* bar = m_Scrollbar->GetComponent<engine::UIProgressBar>();
    if (!bar) {
        return;
    }
    const auto b = m_ScrollView->bounds();
    // Without measured content there is no share to show, and the bar keeps its last state.
    if ((m_bHorizontal ? b.size().x : b.size().y) <= 0) {
        return;
    }
    const Vector2 c = ClipCenter();
    const Vector2 viewSize = ViewSize();
    int viewPixels = static_cast<int>(std::nearbyint(m_bHorizontal ? viewSize.x : viewSize.y));
    // An even count makes the half a whole number: 401 becomes 400, half 200.
    if (viewPixels % 2 != 0) {
        viewPixels -= 1;
    }
    float half = static_cast<float>(viewPixels) * 0.5f;
    if (m_Panel->clipping() == engine::UIPanel::Clipping::SoftClip) {
        // The soft edge fades the content out, so it does not count as visible.
        half -= m_bHorizontal ? m_Panel->clipSoftness().x : m_Panel->clipSoftness().y;
    }
    const float size = GetContentsSize();
    float contentMin = 0;
    float contentMax = 0;
    bool inverted = false;
    if (m_bHorizontal) {
        // How much content is hidden before and after the view. Size 1000, half 200, start edge
        // -200 and clip centre 100 give 100 and 500.
        contentMin = c.x - half - m_InitBound;
        contentMax = size + m_InitBound - (c.x + half);
    } else {
        // Here the first value is the part hidden below and the second the part hidden above, so
        // the result is turned round to make 0 the top.
        contentMin = c.y - half - (m_InitBound - size);
        contentMax = m_InitBound - (c.y + half);
        inverted = true;
    }
    const float view = half * 2.0f;
    float a = 0;
    float b2 = 0;
    if (size > view) {
        a = Clamp01(contentMin / size);
        b2 = Clamp01(contentMax / size);
    } else {
        a = Clamp01(-contentMin / size);
        b2 = Clamp01(-contentMax / size);
    }
    float t = a + b2;
    float value = 0;
    // Following the numbers above, 0.1 and 0.5 make t 0.6 and the value 0.17. With nothing hidden
    // t is near 0, and a fixed value avoids the division.
    if (t > 0.001f) {
        value = inverted ? 1.0f - a / t : a / t;
    } else {
        value = inverted ? 0.0f : 1.0f;
    }
    if (size <= view && size > 0) {
        t = Clamp01(a / size) + Clamp01(b2 / size);
    }
    bar->Set(value, true);
    // A plain progress bar takes just the value; a scroll bar also gets the visible share as its
    // size, here 1 - 0.6 = 0.4, which is 400 of 1000.
    if (auto* scrollBar = dynamic_cast<engine::UIScrollBar*>(bar)) {
        scrollBar->SetBarSize(1.0f - t);
    }
}
