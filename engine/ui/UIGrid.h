// UIGrid: lays its children out in cells of a fixed size, a given number per line, and UITable: lays
// them out by their own widget bounds in columns. Both reposition at start, on Reposition(), or in the
// next frame after repositionNow; positions follow the UI toolkit's arithmetic exactly (a cell's
// origin is its top-left; the whole block then moves by the pivot).
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/UIMath.h"

namespace engine {

class UIGrid : public Component {
  public:
    enum class Arrangement { Horizontal, Vertical, CellSnap };
    enum class Sorting { None, Alphabetic, Horizontal, Vertical, Custom };

    Arrangement arrangement = Arrangement::Horizontal;
    Sorting sorting = Sorting::None;
    Pivot pivot = Pivot::TopLeft;
    int maxPerLine = 0;  // 0: one line
    float cellWidth = 200.0f;
    float cellHeight = 200.0f;
    bool hideInactive = false;     // leave inactive children out of the layout
    bool keepWithinPanel = false;  // accepted; the grid is not moved into its panel
    bool animateSmoothly = false;  // accepted; positions are always set at once

    // Called after every reposition.
    std::function<void()> onReposition;
    // For Sorting::Custom: negative, zero or positive, like a comparison.
    std::function<int(Transform*, Transform*)> onCustomSort;

    // Its Update only carries out an asked-for reposition: the frame calls it only while one is asked.
    using UpdateOnRequest = UIGrid;

    // Asks for a reposition in the next frame.
    void SetRepositionNow(bool value) {
        reposition_ = value;
        RequestUpdate(value);
    }
    bool repositionNow() const { return reposition_; }
    void Reposition();
    // The children that take part, in layout order.
    std::vector<Transform*> GetChildList() const;

    static int SortByName(Transform* a, Transform* b);
    static int SortHorizontal(Transform* a, Transform* b);
    static int SortVertical(Transform* a, Transform* b);

    void Start() override;
    void Update() override;
    void Deserialize(const nlohmann::json& fields) override;

  private:
    void ResetPosition(const std::vector<Transform*>& list);
    bool reposition_ = false;
};

class UITable : public Component {
  public:
    enum class Direction { Down, Up };
    using Sorting = UIGrid::Sorting;

    int columns = 0;  // 0: one row
    Direction direction = Direction::Down;
    Sorting sorting = Sorting::None;
    Pivot pivot = Pivot::TopLeft;
    Pivot cellAlignment = Pivot::TopLeft;
    bool hideInactive = true;
    bool keepWithinPanel = false;
    Vector2 padding;

    std::function<void()> onReposition;
    std::function<int(Transform*, Transform*)> onCustomSort;

    using UpdateOnRequest = UITable;

    void SetRepositionNow(bool value) {
        reposition_ = value;
        RequestUpdate(value);
    }
    bool repositionNow() const { return reposition_; }
    void Reposition();
    std::vector<Transform*> GetChildList() const;

    void Start() override;
    void Update() override;
    void Deserialize(const nlohmann::json& fields) override;

  private:
    void RepositionVariableSize(const std::vector<Transform*>& children);
    bool reposition_ = false;
};

}  // namespace engine
