// A list of any number of data items in a one-directional scroll view, shown as a grid of equal cells
// from a fixed pool: the cells that fit the view plus m_AddRowORColumn extra rows (vertical) or columns
// (horizontal). Cells leaving the view on one side move to the other and are filled with the next
// item. The owner knows the data: the list asks it for the count and to fill a cell for an index.
//
// Each cell object is named after the data index it shows; the list renames cells whenever it changes
// their index, so callbacks must not rename them.
#pragma once

#include <functional>
#include <list>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class UIPanel;
class UIScrollView;
class UIProgressBar;
}  // namespace engine

struct CListViewItem {
    int m_Index = 0;
    engine::Ref<engine::GameObject> item;
};

class CUIListView : public engine::Component {
  public:
    // Set before Init.
    engine::Ref<engine::GameObject> m_ItemList;  // carries the scroll view and the clipping panel
    engine::Ref<engine::GameObject> m_Item;      // the cell template; stays inactive
    int m_AddRowORColumn = 2;
    engine::Vector2 m_ItemPadding;
    engine::Ref<engine::GameObject> m_Scrollbar;  // optional, with a progress or scroll bar
    std::function<void(int index, engine::GameObject* cell)> OnUpdateItem;
    std::function<int()> OnGetItemCount;

    // Layout, set by Init.
    engine::Ref<engine::UIPanel> m_Panel;
    engine::Ref<engine::UIScrollView> m_ScrollView;
    std::list<CListViewItem> m_listItem;
    engine::Vector2 m_ItemSize;
    engine::Vector3 m_TotalItemSize;
    engine::Vector3 m_InitPosition;
    float m_InitBound = 0;
    int m_rowCount = 0;
    int m_columnCount = 0;
    int m_MaxItemCount = 0;
    float m_ExtentX2 = 0, m_ExtentY2 = 0;
    float m_ExtentX = 0, m_ExtentY = 0;
    bool m_bHorizontal = false;

    // Builds the pool from the view size and shows the data from index 0.
    void Init();
    // Gives the pool the indices 0, 1, 2, ... again, refills and places every cell, scrolls to the start.
    void Reset();
    // Refills the cells with their current indices; springs back when the view shows space past the end.
    void Refresh();
    // Springs the view to the row (column) of `index`.
    void SetFocus(int index);
    std::list<CListViewItem>& GetList() { return m_listItem; }
    // The cell object showing `index`, or nothing.
    engine::GameObject* GetItem(int index) const;
    float GetContentsSize() const;
    void UpdateScrollBars();
    // The recycling step: moves cells that left the view to its other side.
    void WrapContent();

    // The local position of the cell showing `index` (in m_ItemList's space).
    engine::Vector3 PositionOf(int index) const;

    void Update() override;
    void OnDestroy() override;

  private:
    int ItemCount() const { return OnGetItemCount ? OnGetItemCount() : 0; }
    void Fill(CListViewItem& cell, int index, bool active);
    engine::Vector2 ClipCenter() const;
    engine::Vector2 ViewSize() const;
    void SpringBy(engine::Vector3 offset);
    void SetScrollEnabled(bool enabled);
};
