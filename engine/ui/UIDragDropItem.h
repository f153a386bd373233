// UIDragDropItem: an item that can be dragged with the pointer and dropped on a surface (the
// touchable object under the pointer on release). While dragged its collider is off, so the surface
// beneath is what the pointer finds. Dropped on (or inside) a UIDragDropContainer it moves under the
// container's target; otherwise it goes back under its old parent. Grids and tables around it
// reposition afterwards. Subclasses override OnDragDropStart / OnDragDropRelease; the hooks suit code
// that does not subclass.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/UIEventHandler.h"

namespace engine {

class UIDragDropItem : public Component, public UIEventHandler {
  public:
    enum class Restriction { None, Horizontal, Vertical, PressAndHold };

    Restriction restriction = Restriction::None;
    bool interactable = true;
    float pressAndHoldDelay = 1.0f;

    std::function<void(UIDragDropItem&)> onDragStart;
    std::function<void(UIDragDropItem&, GameObject* surface)> onDrop;

    bool isDragging() const { return dragging_; }
    // The item being dragged now, or nullptr.
    static UIDragDropItem* dragged();

    void OnPress(bool pressed) override;
    void OnDragStart() override;
    void OnDrag(Vector2 delta) override;
    void OnDragEnd() override;
    void Deserialize(const nlohmann::json& fields) override;

  protected:
    virtual void OnDragDropStart();
    virtual void OnDragDropMove(Vector2 delta);
    virtual void OnDragDropRelease(GameObject* surface);
    void StopDragging(GameObject* surface);

  private:
    bool dragging_ = false;
    bool pressed_ = false;
    float pressTime_ = 0.0f;
    Transform* parent_ = nullptr;
};

// UIDragDropContainer: a surface that takes dropped items (under reparentTarget, else itself).
class UIDragDropContainer : public Component {
  public:
    Ref<GameObject> reparentTarget;
    void Deserialize(const nlohmann::json& fields) override;
};

}  // namespace engine
