/*
 * Decides when a pooled two-column list should move a row of entries to its other end, and does so
 * through the two callbacks it was given. Run feeds Frame once per engine frame; Frame works out
 * the direction and calls Forward or Back, which shift r_ by one row.
 */
#include "social/myroom/windows/RecycleScroll.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/UIScrollView.h"

RecycleScroll::RecycleScroll(int pool, int rows, float cell, float distance,
                             std::function<void(int, float)> move, std::function<void(int)> fill)
    : pool_(pool),
      rowCount_(rows % 2 == 0 ? rows / 2 : (rows + 1) / 2),
      cell_(cell),
      distance_(distance),
      move_(std::move(move)),
      fill_(std::move(fill)) {}

// With a pool of 10 and r_ at 1, d is 10 and 11: entries 0 and 1 move down and take those rows.
// Near the end d can pass the last data row, so fill_ must cope with that.
void RecycleScroll::Forward() {
    for (int k = -2; k <= -1; ++k) {
        const int d = pool_ + k + 2 * r_;
        move_(d % pool_, -distance_);
        fill_(d);
    }
    ++r_;
}

// Undoes one Forward: with r_ at 2, d is 0 and 1, so entries 0 and 1 return to their first rows.
// It needs r_ above 1, as d would otherwise be negative; CanBack ensures this.
void RecycleScroll::Back() {
    for (int k = -4; k <= -3; ++k) {
        const int d = k + 2 * r_;
        move_(d % pool_, distance_);
        fill_(d);
    }
    --r_;
}

void RecycleScroll::Frame(bool held, float pointer_y, bool dragging, float list_y) {
    if (held) {
        if (startY_ == kAtRest)
            startY_ = pointer_y;
        if (dragging) {
            // The direction is judged against where the press began, not frame by frame.
            if (startY_ < pointer_y) {
                if (CanForward(list_y))
                    Forward();
                forward_ = true;
                back_ = false;
            } else if (startY_ > pointer_y) {
                if (CanBack(list_y))
                    Back();
                forward_ = false;
                back_ = true;
            }
        }
    }
    if (!held && !dragging)
        startY_ = kAtRest;
    // A released list still recycles while it glides.
    if (forward_) {
        // CanForward and CanBack overlap: with cell 100, height 300 lets r_ go from 1 to 2, and
        // CanBack then holds at once. The remembered direction keeps the row from bouncing.
        if (CanForward(list_y))
            Forward();
    } else if (back_) {
        // After release startY_ is kAtRest, far above an ordinary pointer height, so this test
        // passes and a backward glide goes on.
        if (startY_ > pointer_y && CanBack(list_y))
            Back();
    }
}

// The scroll is taken by value so that the routine owns its state across frames; the loop ends
// when the view is gone.
engine::Routine RecycleScroll::Run(RecycleScroll scroll, engine::UIScrollView* view) {
    engine::Ref<engine::UIScrollView> held = view;
    while (engine::UIScrollView* v = held.get()) {
        const bool pressed = engine::Input::GetMouseButton(0) || engine::Input::touchCount() > 0;
        scroll.Frame(pressed, engine::Input::mousePosition().y, v->isDragging(),
                     v->transform()->localPosition().y);
        co_await engine::NextFrame{};
    }
}
