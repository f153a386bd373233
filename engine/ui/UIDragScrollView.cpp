/*
 * Forwards press, drag and wheel events from an item to a scroll view. The target is either set
 * from outside or searched for from the parent upwards, and autoFind_ records that a search has
 * run: from then on enabling and releasing search again, while a target that was set is kept.
 */
#include "engine/ui/UIDragScrollView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIFields.h"
#include "engine/ui/UIScrollView.h"

namespace engine {

void UIDragScrollView::FindScrollView() {
    if (scrollView && !autoFind_)
        return;
    autoFind_ = true;
    Transform* parent = transform()->parent();
    scrollView = parent ? parent->GetComponentInParent<UIScrollView>(true) : nullptr;
}

void UIDragScrollView::OnEnable() {
    if (autoFind_ || !scrollView)
        FindScrollView();
}

void UIDragScrollView::OnPress(bool pressed) {
    if (!pressed && autoFind_)
        FindScrollView();  // the item may have moved to another list
    if (UIScrollView* sv = scrollView; sv && enabled() && gameObject()->activeInHierarchy())
        sv->Press(pressed);
}

// The view is only told that a drag happened, not how far.
void UIDragScrollView::OnDrag(Vector2 /*delta*/) {
    if (UIScrollView* sv = scrollView; sv && enabled())
        sv->Drag();
}

void UIDragScrollView::OnScroll(float delta) {
    if (UIScrollView* sv = scrollView; sv && enabled())
        sv->Scroll(delta);
}

void UIDragScrollView::Deserialize(const nlohmann::json& f) {
    if (GameObject* go = ui_fields::ReadObject(f, "scrollView", *this))
        scrollView = go->GetComponent<UIScrollView>();
}

}  // namespace engine
