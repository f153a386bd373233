// The room's long lists show their rows through a fixed pool of entries, two a row: while the list
// is dragged or glides, the two entries of a row that leaves the view move to the other end of the
// pool and take the next rows. Data row d is always shown by entry d mod the pool size.
#pragma once

#include <functional>

#include "engine/core/Routine.h"

namespace engine {
class UIScrollView;
}

class RecycleScroll {
  public:
    static constexpr float kAtRest = 65536.0f;

    // `pool` entries, `rows` data rows, `cell` the grid's cell height, `distance` how far a moved entry
    // travels; `move`(entry, dy) shifts an entry, `fill`(d) shows data row d (or hides its entry when
    // there is no such row).
    RecycleScroll(int pool, int rows, float cell, float distance, std::function<void(int, float)> move,
                  std::function<void(int)> fill);

    int row() const { return r_; }
    int lastRow() const { return rowCount_; }
    void Forward();
    void Back();
    // One frame: whether the pointer is held and its height, whether the list is dragged, and its
    // local height.
    void Frame(bool held, float pointer_y, bool dragging, float list_y);

    // Steps the recycling once a frame for a scroll view, from the engine's pointer.
    static engine::Routine Run(RecycleScroll scroll, engine::UIScrollView* view);

  private:
    bool CanForward(float list_y) const {
        return list_y >= cell_ * static_cast<float>(r_ + 2) && r_ < rowCount_;
    }
    bool CanBack(float list_y) const { return r_ > 1 && list_y <= cell_ * static_cast<float>(r_ + 2); }

    int pool_;
    int rowCount_;
    float cell_;
    float distance_;
    std::function<void(int, float)> move_;
    std::function<void(int)> fill_;
    int r_ = 1;
    float startY_ = 0.0f;  // the pointer's height at the start of the press; 0 until a release at rest
    bool forward_ = false;
    bool back_ = false;
};
