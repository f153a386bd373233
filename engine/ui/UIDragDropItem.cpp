/*
 * Carries an item with the pointer from press to release. OnDragStart decides whether the
 * restriction allows the drag and takes the item's collider and scroll dragging out of play;
 * OnDrag moves it; OnDragEnd finds the surface and passes it through StopDragging to
 * OnDragDropRelease, which reparents the item and requests new layouts. dragging_ gates the later
 * steps, so after a refused start the rest of the gesture does nothing.
 */
#include "engine/ui/UIDragDropItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIFields.h"
#include "engine/ui/UIGrid.h"

#include <cmath>

namespace engine {
namespace {
Ref<UIDragDropItem> gDragged;
}

UIDragDropItem* UIDragDropItem::dragged() {
    return gDragged;
}

void UIDragDropItem::OnPress(bool pressed) {
    if (!interactable)
        return;
    pressed_ = pressed;
    if (pressed)
        pressTime_ = Time::realtimeSinceStartup();
}

void UIDragDropItem::OnDragStart() {
    if (!interactable || !enabled() || dragging_)
        return;
    // With a total delta of (30, 10), Horizontal accepts the drag and Vertical refuses it; equal
    // amounts pass both.
    const Vector2 total = UICamera::currentTouch().totalDelta;
    switch (restriction) {
        case Restriction::None:
            break;
        case Restriction::Horizontal:
            if (std::fabs(total.x) < std::fabs(total.y))
                return;
            break;
        case Restriction::Vertical:
            if (std::fabs(total.x) > std::fabs(total.y))
                return;
            break;
        case Restriction::PressAndHold:
            if (Time::realtimeSinceStartup() - pressTime_ < pressAndHoldDelay)
                return;
            break;
    }
    dragging_ = true;
    gDragged = this;
    // Stored before the start hook runs, so a hook that reparents the item does not change where
    // it returns to.
    parent_ = transform()->parent();
    UICamera::SetColliderEnabled(gameObject(), false);
    // A scroll view must not move while its item is carried.
    if (auto* dsv = GetComponent<UIDragScrollView>())
        dsv->SetEnabled(false);
    OnDragDropStart();
}

void UIDragDropItem::OnDrag(Vector2 delta) {
    if (dragging_ && enabled())
        OnDragDropMove(delta);
}

void UIDragDropItem::OnDragEnd() {
    if (!dragging_)
        return;
    // The raycast must come before the release, which turns the item's collider back on.
    StopDragging(UICamera::Raycast(UICamera::currentTouch().pos));
}

void UIDragDropItem::StopDragging(GameObject* surface) {
    dragging_ = false;
    // Cleared only if this item still holds the slot, and before the release, so dragged() no
    // longer returns it inside onDrop.
    if (gDragged.get() == this)
        gDragged = nullptr;
    OnDragDropRelease(surface);
}

void UIDragDropItem::OnDragDropStart() {
    if (onDragStart)
        onDragStart(*this);
}

void UIDragDropItem::OnDragDropMove(Vector2 delta) {
    // Subtracting the converted origin turns a screen offset into a world offset; the parent step
    // below does the same to drop the parent's position.
    Vector3 world = UICamera::ScreenToWorld(delta) - UICamera::ScreenToWorld(Vector2::zero);
    Transform* parent = transform()->parent();
    Vector3 local = parent ? parent->InverseTransformPoint(transform()->position() + world) -
                                 parent->InverseTransformPoint(transform()->position())
                           : world;
    transform()->SetLocalPosition(transform()->localPosition() + local);
}

// An override that does not call this must itself restore the collider and the scroll dragging
// switched off in OnDragStart.
void UIDragDropItem::OnDragDropRelease(GameObject* surface) {
    UICamera::SetColliderEnabled(gameObject(), true);
    if (auto* dsv = GetComponent<UIDragScrollView>())
        dsv->SetEnabled(true);
    UIDragDropContainer* container = surface ? surface->GetComponentInParent<UIDragDropContainer>() : nullptr;
    if (container) {
        GameObject* target =
            container->reparentTarget ? container->reparentTarget.get() : container->gameObject();
        transform()->SetParent(target->transform());
        Vector3 pos = transform()->localPosition();
        pos.z = 0.0f;
        transform()->SetLocalPosition(pos);
    } else if (parent_) {
        transform()->SetParent(parent_);
    }
    // The list it left and the one it joined lay out again.
    for (Transform* p : {parent_, transform()->parent()}) {
        if (!p)
            continue;
        if (auto* grid = p->GetComponentInParent<UIGrid>(true))
            grid->SetRepositionNow(true);
        if (auto* table = p->GetComponentInParent<UITable>(true))
            table->SetRepositionNow(true);
    }
    // Runs after reparenting, so the handler sees the new parent; surface may be null.
    if (onDrop)
        onDrop(*this, surface);
}

void UIDragDropItem::Deserialize(const nlohmann::json& f) {
    using namespace ui_fields;
    ReadEnum(f, "restriction", restriction,
             {{"None", Restriction::None},
              {"Horizontal", Restriction::Horizontal},
              {"Vertical", Restriction::Vertical},
              {"PressAndHold", Restriction::PressAndHold}});
    Read(f, "interactable", interactable);
    Read(f, "pressAndHoldDelay", pressAndHoldDelay);
}

void UIDragDropContainer::Deserialize(const nlohmann::json& f) {
    reparentTarget = ui_fields::ReadObject(f, "reparentTarget", *this);
}

}  // namespace engine
