/*
 * Scrolls by moving this object and shifting the panel's clip offset the opposite way, so the
 * window stays put while the content passes through it. Press and Drag follow the pointer, Scroll
 * gathers wheel input, and OnScrollBar follows the bars. LateUpdate plays out the remaining
 * momentum, and SpringPanel eases the view back after an overshoot. Content bounds are cached
 * until calculatedBounds_ is cleared. Updates to the bars run under ignoreCallbacks_, so they do
 * not come back as user input.
 */
#include "engine/ui/UIScrollView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIFields.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProgressBar.h"

#include <cmath>

namespace engine {

UIPanel* UIScrollView::panel() const {
    return GetComponent<UIPanel>();
}

bool UIScrollView::canMoveHorizontally() const {
    return movement == Movement::Horizontal || movement == Movement::Unrestricted ||
           (movement == Movement::Custom && customMovement.x != 0.0f);
}

bool UIScrollView::canMoveVertically() const {
    return movement == Movement::Vertical || movement == Movement::Unrestricted ||
           (movement == Movement::Custom && customMovement.y != 0.0f);
}

bool UIScrollView::shouldMoveHorizontally() const {
    UIPanel* p = panel();
    if (!p)
        return false;
    // bounds() fills its cache on demand, hence the cast in a const query.
    Bounds b = const_cast<UIScrollView*>(this)->bounds();
    float size = b.size().x;
    // Both soft edges count as content, as SetDragAmount lets the view run that far: 295 wide with
    // softness 4 needs 303 and scrolls in a view of 300.
    if (p->clipping() == UIPanel::Clipping::SoftClip)
        size += p->clipSoftness().x * 2.0f;
    // Rounding ignores an excess of a fraction of a pixel, such as 300.4 in 300.
    return Mathf::RoundToInt(size - p->finalClipRegion().z) > 0;
}

bool UIScrollView::shouldMoveVertically() const {
    UIPanel* p = panel();
    if (!p)
        return false;
    Bounds b = const_cast<UIScrollView*>(this)->bounds();
    float size = b.size().y;
    if (p->clipping() == UIPanel::Clipping::SoftClip)
        size += p->clipSoftness().y * 2.0f;
    return Mathf::RoundToInt(size - p->finalClipRegion().w) > 0;
}

bool UIScrollView::shouldMove() const {
    // Without disableDragIfFits, content that fits can still be dragged.
    if (!disableDragIfFits)
        return true;
    bool h = canMoveHorizontally() && shouldMoveHorizontally();
    bool v = canMoveVertically() && shouldMoveVertically();
    return h || v;
}

Bounds UIScrollView::bounds() {
    // Measured in this object's own space, so scrolling leaves the cache valid. Changes to the
    // content do not clear it; Press, ResetPosition and UpdateScrollbars(true) do.
    if (!calculatedBounds_) {
        calculatedBounds_ = true;
        bounds_ = UIMath::CalculateRelativeWidgetBounds(transform(), transform());
    }
    return bounds_;
}

void UIScrollView::DisableSpring() {
    if (auto* sp = GetComponent<SpringPanel>())
        sp->SetEnabled(false);
}

void UIScrollView::ResetPosition() {
    if (!gameObject()->activeInHierarchy())
        return;
    calculatedBounds_ = false;
    // Drag amount y runs from 0 at the top to 1 at the bottom, so the pivot's y is flipped.
    Vector2 pv = UIMath::GetPivotOffset(contentPivot);
    // First move the view back to where the scroll bars at zero put it, then the clip.
    SetDragAmount(pv.x, 1.0f - pv.y, false);
    SetDragAmount(pv.x, 1.0f - pv.y, true);
}

// Places the view at a fraction of its travel on each axis. With updateScrollbars false the object
// moves against the clip, so the window keeps its place; with true only the clip moves and the
// bars are refreshed.
void UIScrollView::SetDragAmount(float x, float y, bool updateScrollbars) {
    UIPanel* p = panel();
    if (!p)
        return;
    DisableSpring();
    Bounds b = bounds();
    // Content that is flat on either axis, or empty, gives no range to place the view in.
    if (b.min().x == b.max().x || b.min().y == b.max().y)
        return;
    Vector4 clip = p->finalClipRegion();
    float hx = clip.z * 0.5f, hy = clip.w * 0.5f;
    // Limits for the view's centre: content from 0 to 1000 in a view of 300 gives 150 to 850, so x
    // = 0.25 puts the centre at 325.
    float left = b.min().x + hx, right = b.max().x - hx;
    float bottom = b.min().y + hy, top = b.max().y - hy;
    if (p->clipping() == UIPanel::Clipping::SoftClip) {
        left -= p->clipSoftness().x;
        right += p->clipSoftness().x;
        bottom -= p->clipSoftness().y;
        top += p->clipSoftness().y;
    }
    float ox = Mathf::Lerp(left, right, x);
    // From top to bottom, so y = 0 shows the top of the content.
    float oy = Mathf::Lerp(top, bottom, y);
    if (!updateScrollbars) {
        // Must use the clip centre before it is overwritten below: the object moves by old minus
        // new centre, the clip by new minus old.
        Vector3 pos = transform()->localPosition();
        if (canMoveHorizontally())
            pos.x += clip.x - ox;
        if (canMoveVertically())
            pos.y += clip.y - oy;
        transform()->SetLocalPosition(pos);
    }
    if (canMoveHorizontally())
        clip.x = ox;
    if (canMoveVertically())
        clip.y = oy;
    // The final region is the base plus the offset, so the base is taken off to get the offset
    // back.
    Vector4 cr = p->baseClipRegion();
    p->SetClipOffset({clip.x - cr.x, clip.y - cr.y});
    if (updateScrollbars)
        UpdateScrollbars(true);
}

void UIScrollView::MoveRelative(Vector3 relative) {
    UIPanel* p = panel();
    // The two moves must stay equal and opposite: content moved by +20 takes the clip offset down
    // by 20. Changing one alone would carry the window across the screen.
    transform()->SetLocalPosition(transform()->localPosition() + relative);
    if (p) {
        Vector2 co = p->clipOffset();
        co.x -= relative.x;
        co.y -= relative.y;
        p->SetClipOffset(co);
    }
    UpdateScrollbars(false);
}

void UIScrollView::MoveAbsolute(Vector3 absolute) {
    Vector3 a = transform()->InverseTransformPoint(absolute);
    // Subtracting the converted origin cancels this object's position, leaving the distance alone.
    Vector3 b = transform()->InverseTransformPoint(Vector3::zero);
    MoveRelative(a - b);
}

bool UIScrollView::RestrictWithinBounds(bool instant) {
    return RestrictWithinBounds(instant, true, true);
}

bool UIScrollView::RestrictWithinBounds(bool instant, bool horizontal, bool vertical) {
    UIPanel* p = panel();
    if (!p)
        return false;
    Bounds b = bounds();
    // The cached bounds are used, so the content must not have changed since they were measured.
    Vector3 constraint = p->CalculateConstrainOffset(Vector2(b.min()), Vector2(b.max()));
    if (!horizontal)
        constraint.x = 0.0f;
    if (!vertical)
        constraint.y = 0.0f;
    // A squared length: corrections up to about 0.32 units count as being within bounds.
    if (constraint.sqrMagnitude() <= 0.1f)
        return false;
    if (!instant && dragEffect == DragEffect::MomentumAndSpring) {
        // The spring ends on whole pixels. True is returned although the view has not moved yet.
        Vector3 pos = transform()->localPosition() + constraint;
        pos.x = Mathf::Round(pos.x);
        pos.y = Mathf::Round(pos.y);
        SpringPanel::Begin(gameObject(), pos, 8.0f);
    } else {
        MoveRelative(constraint);
        // Only a corrected axis loses its momentum, so hitting the side does not stop a vertical
        // fling.
        if (std::fabs(constraint.x) > 0.01f)
            momentum_.x = 0;
        if (std::fabs(constraint.y) > 0.01f)
            momentum_.y = 0;
        if (std::fabs(constraint.z) > 0.01f)
            momentum_.z = 0;
        scroll_ = 0.0f;
    }
    return true;
}

// Turns the hidden lengths before and after the view into a bar value and size. contentMin and
// contentMax arrive as distances, not as positions.
void UIScrollView::UpdateScrollbar(UIProgressBar* bar, float contentMin, float contentMax, float contentSize,
                                   float viewSize, bool inverted) {
    if (!bar)
        return;
    // SetValue may run the bar's onChange, which leads to OnScrollBar; the flag stops the view
    // from being moved by its own report.
    ignoreCallbacks_ = true;
    float padding;
    if (viewSize < contentSize) {
        // For content 1000 and view 250 with 150 hidden before and 600 after, the shares are 0.15
        // and 0.6, the value is 0.15 / 0.75 = 0.2 (0.8 inverted) and the bar size is 0.25.
        contentMin = Mathf::Clamp01(contentMin / contentSize);
        contentMax = Mathf::Clamp01(contentMax / contentSize);
        padding = contentMin + contentMax;
        bar->SetValue(inverted ? (padding > 0.001f ? 1.0f - contentMin / padding : 0.0f)
                               : (padding > 0.001f ? contentMin / padding : 1.0f));
    } else {
        // The view reaches beyond the content here, so the distances are negative on the sides
        // with spare room; the sign is turned before clamping.
        contentMin = Mathf::Clamp01(-contentMin / contentSize);
        contentMax = Mathf::Clamp01(-contentMax / contentSize);
        padding = contentMin + contentMax;
        bar->SetValue(inverted ? (padding > 0.001f ? 1.0f - contentMin / padding : 0.0f)
                               : (padding > 0.001f ? contentMin / padding : 1.0f));
        if (contentSize > 0) {
            contentMin = Mathf::Clamp01(contentMin / contentSize);
            contentMax = Mathf::Clamp01(contentMax / contentSize);
            padding = contentMin + contentMax;
        }
    }
    if (auto* sb = dynamic_cast<UIScrollBar*>(bar))
        sb->SetBarSize(1.0f - padding);
    ignoreCallbacks_ = false;
}

void UIScrollView::UpdateScrollbars(bool recalculateBounds) {
    UIPanel* p = panel();
    if (!p)
        return;
    UIProgressBar* hbar = horizontalScrollBar ? horizontalScrollBar->GetComponent<UIProgressBar>() : nullptr;
    UIProgressBar* vbar = verticalScrollBar ? verticalScrollBar->GetComponent<UIProgressBar>() : nullptr;
    if (!hbar && !vbar) {
        // With no bars to set, only the cache is dropped; the next bounds() call measures again.
        if (recalculateBounds)
            calculatedBounds_ = false;
        return;
    }
    if (recalculateBounds) {
        // Cleared before shouldMove(), which would otherwise judge the old bounds.
        calculatedBounds_ = false;
        shouldMove_ = shouldMove();
    }
    Bounds b = bounds();
    Vector2 bmin(b.min()), bmax(b.max());
    Vector4 clip = p->finalClipRegion();
    auto half = [&](float size, float softness) {
        // The view is rounded and made even so that its half is whole: 301 becomes 300, half 150,
        // or 146 with softness 4.
        int view = Mathf::RoundToInt(size);
        if (view & 1)
            view -= 1;
        float h = Mathf::Round(view * 0.5f);
        if (p->clipping() == UIPanel::Clipping::SoftClip)
            h -= softness;
        return h;
    };
    if (hbar && bmax.x > bmin.x) {
        float h = half(clip.z, p->clipSoftness().x);
        float viewMin = clip.x - h, viewMax = clip.x + h;
        UpdateScrollbar(hbar, viewMin - bmin.x, bmax.x - viewMax, bmax.x - bmin.x, h * 2.0f, false);
    }
    if (vbar && bmax.y > bmin.y) {
        float h = half(clip.w, p->clipSoftness().y);
        float viewMin = clip.y - h, viewMax = clip.y + h;
        // Inverted because the distances are measured from the bottom, while bar value 0 means the
        // top.
        UpdateScrollbar(vbar, viewMin - bmin.y, bmax.y - viewMax, bmax.y - bmin.y, h * 2.0f, true);
    }
}

void UIScrollView::OnScrollBar() {
    if (ignoreCallbacks_)
        return;
    // Bar callbacks raised while the view follows the bar are ignored.
    ignoreCallbacks_ = true;
    UIProgressBar* hbar = horizontalScrollBar ? horizontalScrollBar->GetComponent<UIProgressBar>() : nullptr;
    UIProgressBar* vbar = verticalScrollBar ? verticalScrollBar->GetComponent<UIProgressBar>() : nullptr;
    float x = hbar ? hbar->value() : 0.0f;
    float y = vbar ? vbar->value() : 0.0f;
    SetDragAmount(x, y, false);
    ignoreCallbacks_ = false;
}

void UIScrollView::Press(bool isPressed) {
    UIPanel* p = panel();
    if (!p)
        return;
    if (smoothDragStart && isPressed) {
        // Forgets the previous drag, so the next Drag call counts as the start of a new one.
        dragStarted_ = false;
        dragStartOffset_ = {};
    }
    if (!enabled() || !gameObject()->activeInHierarchy())
        return;
    // The content may have changed since the last touch, so whether it can move is judged on fresh
    // bounds.
    calculatedBounds_ = false;
    shouldMove_ = shouldMove();
    if (!shouldMove_)
        return;
    pressed_ = isPressed;
    if (isPressed) {
        // A press catches a moving view: fling, wheel motion and spring all end here.
        momentum_ = {};
        scroll_ = 0.0f;
        DisableSpring();
        lastPos_ = UICamera::lastWorldPosition();
        // Whole pixels while dragging.
        Vector2 co = p->clipOffset();
        p->SetClipOffset({Mathf::Round(co.x), Mathf::Round(co.y)});
        Vector3 v = transform()->localPosition();
        transform()->SetLocalPosition({Mathf::Round(v.x), Mathf::Round(v.y), v.z});
        // Without smoothDragStart the drag begins at the press; otherwise the first Drag call
        // begins it.
        if (!smoothDragStart) {
            dragStarted_ = true;
            dragStartOffset_ = {};
            if (onDragStarted)
                onDragStarted();
        }
    } else {
        if (restrictWithinPanel && p->clipping() != UIPanel::Clipping::None) {
            // Only MomentumAndSpring eases back; Momentum moves at once too, since
            // RestrictWithinBounds checks the effect itself.
            RestrictWithinBounds(dragEffect == DragEffect::None, canMoveHorizontally(), canMoveVertically());
        }
        if (dragStarted_ && onDragFinished)
            onDragFinished();
        if (!shouldMove_ && onStoppedMoving)
            onStoppedMoving();
    }
}

void UIScrollView::Drag() {
    UIPanel* p = panel();
    if (!p || !pressed_ || !shouldMove_ || !enabled() || !gameObject()->activeInHierarchy())
        return;
    const UICamera::Touch& touch = UICamera::currentTouch();
    if (smoothDragStart && !dragStarted_) {
        dragStarted_ = true;
        // The way covered before the drag began is taken off later positions: a press at 100 first
        // reported at 112 counts as 100, so the view does not jump.
        dragStartOffset_ = touch.totalDelta;
        if (onDragStarted)
            onDragStarted();
    }
    Vector3 currentPos = UICamera::ScreenToWorld(smoothDragStart ? touch.pos - dragStartOffset_ : touch.pos);
    Vector3 offset = currentPos - lastPos_;
    lastPos_ = currentPos;
    if (offset.x != 0.0f || offset.y != 0.0f || offset.z != 0.0f) {
        // The axes are limited in this object's space, so a rotated view still scrolls along its
        // own sides. The result goes back to world space for MoveAbsolute.
        offset = transform()->InverseTransformDirection(offset);
        switch (movement) {
            case Movement::Horizontal:
                offset.y = offset.z = 0.0f;
                break;
            case Movement::Vertical:
                offset.x = offset.z = 0.0f;
                break;
            case Movement::Unrestricted:
                offset.z = 0.0f;
                break;
            case Movement::Custom:
                offset = Vector3(offset.x * customMovement.x, offset.y * customMovement.y, 0);
                break;
        }
        offset = transform()->TransformDirection(offset);
    }
    if (dragEffect == DragEffect::None) {
        momentum_ = {};
    } else {
        // Amounts to adding 0.67 of the new push: with momentumAmount 35, an offset of 10 adds 10
        // * 0.35 * 0.67 = 2.345.
        momentum_ = Vector3::Lerp(momentum_, momentum_ + offset * (0.01f * momentumAmount), 0.67f);
    }
    if (!iOSDragEmulation || dragEffect != DragEffect::MomentumAndSpring) {
        MoveAbsolute(offset);
    } else {
        Bounds b = bounds();
        Vector3 constraint = p->CalculateConstrainOffset(Vector2(b.min()), Vector2(b.max()));
        // More than one unit out of bounds, the content follows at half the pointer's speed and
        // the momentum is halved at each call, which feels like a stretched band.
        if (constraint.magnitude() > 1.0f) {
            MoveAbsolute(offset * 0.5f);
            momentum_ *= 0.5f;
        } else {
            MoveAbsolute(offset);
        }
    }
    // Effects without a spring are held to the bounds during the drag itself.
    if (restrictWithinPanel && p->clipping() != UIPanel::Clipping::None &&
        dragEffect != DragEffect::MomentumAndSpring) {
        RestrictWithinBounds(true, canMoveHorizontally(), canMoveVertically());
    }
}

void UIScrollView::Scroll(float delta) {
    if (!enabled() || !gameObject()->activeInHierarchy() || scrollWheelFactor == 0.0f)
        return;
    DisableSpring();
    // The stored answer is kept if already true, which saves checking again.
    shouldMove_ = shouldMove_ || shouldMove();
    // Turning the wheel the other way drops what is left of the old direction instead of first
    // working it off.
    if (Mathf::Sign(scroll_) != Mathf::Sign(delta))
        scroll_ = 0.0f;
    // Only gathered here; LateUpdate turns it into motion.
    scroll_ += delta * scrollWheelFactor;
}

void UIScrollView::Start() {
    for (GameObject* go : {horizontalScrollBar.get(), verticalScrollBar.get()}) {
        if (!go)
            continue;
        if (auto* bar = go->GetComponent<UIProgressBar>()) {
            // Runs for the user's changes and for UpdateScrollbar's own, which OnScrollBar tells
            // apart by ignoreCallbacks_.
            EventDelegate::Add(bar->onChange, [this] { OnScrollBar(); });
        }
    }
    UpdateScrollbars(true);
}

void UIScrollView::LateUpdate() {
    UIPanel* p = panel();
    if (!p)
        return;
    float delta = Time::unscaledDeltaTime();
    if (!shouldMove_)
        return;
    if (pressed_) {
        scroll_ = 0.0f;
        // While held, Drag moves the view, so the returned offset is unused; the call only wears
        // the momentum down, and a pause before release weakens the fling.
        UIMath::SpringDampen(momentum_, 9.0f, delta);
        return;
    }
    if (momentum_.magnitude() > 0.0001f || scroll_ != 0.0f) {
        moving_ = true;
        switch (movement) {
            case Movement::Horizontal:
                // Wheel motion feeds the momentum with its sign turned: a scroll_ of 2 takes 0.1
                // off along the view's x axis.
                momentum_ -= transform()->TransformDirection({scroll_ * 0.05f, 0, 0});
                break;
            case Movement::Vertical:
                momentum_ -= transform()->TransformDirection({0, scroll_ * 0.05f, 0});
                break;
            case Movement::Unrestricted:
                momentum_ -= transform()->TransformDirection({scroll_ * 0.05f, scroll_ * 0.05f, 0});
                break;
            case Movement::Custom:
                momentum_ -= transform()->TransformDirection(
                    {scroll_ * customMovement.x * 0.05f, scroll_ * customMovement.y * 0.05f, 0});
                break;
        }
        // Fades after being applied, so the wheel gives a few frames of push rather than one jolt.
        scroll_ = UIMath::SpringLerp(scroll_, 0.0f, 20.0f, delta);
        Vector3 offset = UIMath::SpringDampen(momentum_, dampenStrength, delta);
        MoveAbsolute(offset);
        if (restrictWithinPanel && p->clipping() != UIPanel::Clipping::None) {
            // Not instant, so with MomentumAndSpring this starts or retargets the spring while the
            // momentum goes on fading.
            RestrictWithinBounds(false, canMoveHorizontally(), canMoveVertically());
        }
        if (onMomentumMove)
            onMomentumMove();
    } else {
        scroll_ = 0.0f;
        momentum_ = {};
        auto* sp = GetComponent<SpringPanel>();
        // A running spring still counts as motion, so onStoppedMoving waits until it has ended.
        if (sp && sp->enabled())
            return;
        // If this turns false, LateUpdate returns early until Press, Scroll or a full bar update
        // finds the content movable again.
        shouldMove_ = shouldMove();
        // moving_ limits the call to one for each stretch of motion.
        if (moving_) {
            moving_ = false;
            if (onStoppedMoving)
                onStoppedMoving();
        }
    }
}

void UIScrollView::Deserialize(const nlohmann::json& f) {
    using namespace ui_fields;
    ReadEnum(f, "movement", movement,
             {{"Horizontal", Movement::Horizontal},
              {"Vertical", Movement::Vertical},
              {"Unrestricted", Movement::Unrestricted},
              {"Custom", Movement::Custom}});
    ReadEnum(f, "dragEffect", dragEffect,
             {{"None", DragEffect::None},
              {"Momentum", DragEffect::Momentum},
              {"MomentumAndSpring", DragEffect::MomentumAndSpring}});
    Read(f, "customMovement", customMovement);
    ReadEnum(f, "contentPivot", contentPivot,
             {{"TopLeft", Pivot::TopLeft},
              {"Top", Pivot::Top},
              {"TopRight", Pivot::TopRight},
              {"Left", Pivot::Left},
              {"Center", Pivot::Center},
              {"Right", Pivot::Right},
              {"BottomLeft", Pivot::BottomLeft},
              {"Bottom", Pivot::Bottom},
              {"BottomRight", Pivot::BottomRight}});
    Read(f, "restrictWithinPanel", restrictWithinPanel);
    Read(f, "disableDragIfFits", disableDragIfFits);
    Read(f, "smoothDragStart", smoothDragStart);
    Read(f, "iOSDragEmulation", iOSDragEmulation);
    Read(f, "scrollWheelFactor", scrollWheelFactor);
    Read(f, "momentumAmount", momentumAmount);
    Read(f, "dampenStrength", dampenStrength);
    // The bars are only looked up here; Start connects to them.
    horizontalScrollBar = ReadObject(f, "horizontalScrollBar", *this);
    verticalScrollBar = ReadObject(f, "verticalScrollBar", *this);
}

// ---- SpringPanel ----

SpringPanel* SpringPanel::Begin(GameObject* go, Vector3 pos, float strength) {
    // One spring for each object: a new call retargets the running one, so two never pull against
    // each other.
    auto* sp = go->GetComponent<SpringPanel>();
    if (!sp)
        sp = go->AddComponent<SpringPanel>();
    sp->target = pos;
    sp->strength = strength;
    // Drops the callback of an earlier run; callers set theirs on the returned spring after Begin.
    sp->onFinished = nullptr;
    sp->SetEnabled(true);
    return sp;
}

void SpringPanel::Update() {
    float delta = Time::unscaledDeltaTime();
    Transform* t = transform();
    Vector3 before = t->localPosition();
    Vector3 after = UIMath::SpringLerp(before, target, strength, delta);
    bool finished = false;
    // Within 0.1 units (0.01 squared) it lands exactly on the target, as easing alone would only
    // creep closer.
    if ((after - target).sqrMagnitude() < 0.01f) {
        after = target;
        // Disabled before the callback below, so a callback that calls Begin leaves the spring
        // running.
        SetEnabled(false);
        finished = true;
    }
    t->SetLocalPosition(after);
    // Taken after the snap, so the clip offset matches the true move and the window stays put.
    Vector3 offset = after - before;
    if (auto* p = GetComponent<UIPanel>()) {
        Vector2 co = p->clipOffset();
        co.x -= offset.x;
        co.y -= offset.y;
        p->SetClipOffset(co);
    }
    if (auto* sv = GetComponent<UIScrollView>())
        sv->UpdateScrollbars(false);
    if (finished && onFinished) {
        // Called through a copy, because the callback may call Begin, which clears onFinished
        // while it is still running.
        auto done = onFinished;
        done();
    }
}

}  // namespace engine
