// UIScrollView: moves its content (its children) inside the clip region of the panel on the same
// object. Moving the view moves the object and shifts the clip offset back by as much, so the clip
// stays put on screen while the content slides. Dragging comes from UIDragScrollView items; release
// restricts the content to the clip (instantly, or with a SpringPanel); momentum and the wheel
// carry it on after release. Bounds of the content are cached until InvalidateBounds.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UIMath.h"

namespace engine {

class UIPanel;
class UIProgressBar;

class UIScrollView : public Component {
  public:
    enum class Movement { Horizontal, Vertical, Unrestricted, Custom };
    enum class DragEffect { None, Momentum, MomentumAndSpring };

    Movement movement = Movement::Horizontal;
    DragEffect dragEffect = DragEffect::MomentumAndSpring;
    Vector2 customMovement{1, 0};
    Pivot contentPivot = Pivot::TopLeft;
    bool restrictWithinPanel = true;
    bool disableDragIfFits = false;
    bool smoothDragStart = true;
    bool iOSDragEmulation = true;
    float scrollWheelFactor = 0.25f;
    float momentumAmount = 35.0f;
    float dampenStrength = 9.0f;
    Ref<GameObject> horizontalScrollBar;  // objects with a UIProgressBar (or UIScrollBar)
    Ref<GameObject> verticalScrollBar;

    std::function<void()> onDragStarted, onDragFinished, onMomentumMove, onStoppedMoving;

    UIPanel* panel() const;
    bool canMoveHorizontally() const;
    bool canMoveVertically() const;
    bool shouldMoveHorizontally() const;
    bool shouldMoveVertically() const;
    bool isDragging() const { return pressed_ && dragStarted_; }
    Vector3 currentMomentum() const { return momentum_; }

    // Content bounds in the view's space (cached).
    Bounds bounds();
    void InvalidateBounds() { calculatedBounds_ = false; }

    // Moves the content to its pivot corner (top-left by default), as when the screen opens.
    void ResetPosition();
    // Scrolls to a fraction of the scrollable range on each axis (0 = left/top, 1 = right/bottom).
    // Without updateScrollbars the view moves; with it, the clip moves and the scroll bars follow.
    void SetDragAmount(float x, float y, bool updateScrollbars);
    void MoveRelative(Vector3 relative);
    void MoveAbsolute(Vector3 absolute);
    // Brings the content back inside the clip; true when it had to move.
    bool RestrictWithinBounds(bool instant);
    bool RestrictWithinBounds(bool instant, bool horizontal, bool vertical);
    void UpdateScrollbars(bool recalculateBounds);
    void DisableSpring();

    // Pointer input, forwarded by UIDragScrollView.
    void Press(bool pressed);
    void Drag();
    void Scroll(float delta);

    void Start() override;
    void LateUpdate() override;
    void Deserialize(const nlohmann::json& fields) override;

  private:
    void UpdateScrollbar(UIProgressBar* bar, float contentMin, float contentMax, float contentSize,
                         float viewSize, bool inverted);
    void OnScrollBar();
    bool shouldMove() const;

    Bounds bounds_;
    bool calculatedBounds_ = false;
    bool pressed_ = false;
    bool dragStarted_ = false;
    bool shouldMove_ = true;
    bool ignoreCallbacks_ = false;
    bool moving_ = false;
    Vector2 dragStartOffset_;
    Vector3 lastPos_;
    Vector3 momentum_;
    float scroll_ = 0.0f;
};

// SpringPanel: moves a scroll view's panel to a target over time (on unscaled time), shifting the
// clip offset with it, then disables itself and calls onFinished.
class SpringPanel : public Component {
  public:
    Vector3 target;
    float strength = 10.0f;
    std::function<void()> onFinished;

    // Starts (or retargets) the spring on the object, adding the component when needed.
    static SpringPanel* Begin(GameObject* go, Vector3 pos, float strength);

    void Update() override;
};

}  // namespace engine
