/*
 * Makes a few children stand in for a long list by moving them a full list length once the view
 * has scrolled past them. Start sorts and lays out the children, runs the first wrap and hooks
 * WrapContent to the panel's clip moves, which drive it from then on. The sort methods settle
 * scroll_, panel_ and horizontal_ and fill children_, so one of them must succeed before
 * WrapContent has anything to move. Row numbers are worked out from positions, not stored.
 */
#include "engine/ui/UIWrapContent.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIFields.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"

#include <algorithm>

namespace engine {

bool UIWrapContent::CacheScrollView() {
    scroll_ = GetComponentInParent<UIScrollView>(true);
    if (!scroll_)
        return false;
    panel_ = scroll_->GetComponent<UIPanel>();
    if (!panel_)
        return false;
    if (scroll_->movement == UIScrollView::Movement::Horizontal) {
        horizontal_ = true;
    } else if (scroll_->movement == UIScrollView::Movement::Vertical) {
        horizontal_ = false;
    } else {
        // A list wraps along one axis, so a view with another movement is refused and the sort
        // methods leave the children as they are.
        return false;
    }
    return true;
}

void UIWrapContent::SortBasedOnScrollMovement() {
    if (!CacheScrollView())
        return;
    children_.clear();
    for (Transform* t : transform()->children()) {
        if (hideInactive && !t->gameObject()->activeInHierarchy())
            continue;
        children_.push_back(t);
    }
    auto cmp = horizontal_ ? UIGrid::SortHorizontal : UIGrid::SortVertical;
    std::stable_sort(children_.begin(), children_.end(),
                     [&](Transform* a, Transform* b) { return cmp(a, b) < 0; });
    ResetChildPositions();
}

void UIWrapContent::SortAlphabetically() {
    if (!CacheScrollView())
        return;
    children_.clear();
    for (Transform* t : transform()->children()) {
        if (hideInactive && !t->gameObject()->activeInHierarchy())
            continue;
        children_.push_back(t);
    }
    std::stable_sort(children_.begin(), children_.end(),
                     [](Transform* a, Transform* b) { return UIGrid::SortByName(a, b) < 0; });
    ResetChildPositions();
}

void UIWrapContent::ResetChildPositions() {
    for (size_t i = 0; i < children_.size(); ++i) {
        Transform* t = children_[i];
        float d = static_cast<float>(i) * static_cast<float>(itemSize);
        // Columns grow downwards: with itemSize 100 the third child stands at y -200 and reports
        // realIndex -2.
        t->SetLocalPosition(horizontal_ ? Vector3(d, 0, 0) : Vector3(0, -d, 0));
        UpdateItem(t, static_cast<int>(i));
    }
}

void UIWrapContent::WrapContent() {
    if (!panel_ || !scroll_)
        return;
    const float size = static_cast<float>(itemSize);
    // Half the length the children cover. Five of size 100 give 250: with the view's centre at y
    // -300, the child at 0 is 300 away, so it moves by -500 to y -500 and becomes realIndex -5.
    float extents = size * static_cast<float>(children_.size()) * 0.5f;
    auto corners = panel_->worldCorners();
    // Brought into the list's own space, where they can be compared with the children's
    // localPosition.
    for (auto& c : corners)
        c = transform()->InverseTransformPoint(c);
    Vector3 center = Vector3::Lerp(corners[0], corners[2], 0.5f);
    bool allWithinRange = true;
    float ext2 = extents * 2.0f;
    const bool unlimited = minIndex == maxIndex;
    for (size_t i = 0; i < children_.size(); ++i) {
        Transform* t = children_[i];
        const int index = static_cast<int>(i);
        Vector3 pos = t->localPosition();
        float axis = horizontal_ ? pos.x : pos.y;
        float centerAxis = horizontal_ ? center.x : center.y;
        float distance = axis - centerAxis;
        if (distance < -extents || distance > extents) {
            float moved = axis + (distance < -extents ? ext2 : -ext2);
            int realIndex = Mathf::RoundToInt(moved / size);
            if (unlimited || (minIndex <= realIndex && realIndex <= maxIndex)) {
                (horizontal_ ? pos.x : pos.y) = moved;
                t->SetLocalPosition(pos);
                UpdateItem(t, index);
            } else {
                // The index range ends here: the child stays put, and the scroll view is told
                // below to restrict itself.
                allWithinRange = false;
            }
            distance = moved - centerAxis;
        } else if (firstTime_) {
            // On the first pass children already in place are reported too, after
            // ResetChildPositions has done so once, so the callback must bear repeats.
            UpdateItem(t, index);
        }
        if (cullContent) {
            float lo = (horizontal_ ? corners[0].x : corners[0].y) - size;
            float hi = (horizontal_ ? corners[2].x : corners[2].y) + size;
            distance += horizontal_ ? panel_->clipOffset().x - transform()->localPosition().x
                                    : panel_->clipOffset().y - transform()->localPosition().y;
            // A pressed child keeps its active state, so culling does not switch off the object
            // being dragged.
            if (!UICamera::IsPressed(t->gameObject()))
                t->gameObject()->SetActive(distance > lo && distance < hi);
        }
    }
    scroll_->restrictWithinPanel = !allWithinRange;
    // Moved or hidden children change the extent of the content, so the view has to measure it
    // again.
    scroll_->InvalidateBounds();
}

void UIWrapContent::UpdateItem(Transform* item, int index) {
    if (!onInitializeItem || !scroll_)
        return;
    Vector3 p = item->localPosition();
    int realIndex = scroll_->movement == UIScrollView::Movement::Vertical ? Mathf::RoundToInt(p.y / itemSize)
                                                                          : Mathf::RoundToInt(p.x / itemSize);
    onInitializeItem(item->gameObject(), index, realIndex);
}

void UIWrapContent::Start() {
    SortBasedOnScrollMovement();
    WrapContent();
    if (panel_) {
        // The handler holds a Ref instead of a bare this and tests it on each call, as the panel
        // may outlive the list.
        Ref<UIWrapContent> self(this);
        panel_->onClipMove = [self](UIPanel*) {
            if (UIWrapContent* w = self)
                w->WrapContent();
        };
    }
    firstTime_ = false;
}

void UIWrapContent::Deserialize(const nlohmann::json& f) {
    using namespace ui_fields;
    Read(f, "itemSize", itemSize);
    // WrapContent and UpdateItem divide by itemSize.
    if (itemSize <= 0)
        Fail("itemSize", "must be positive");
    Read(f, "cullContent", cullContent);
    Read(f, "minIndex", minIndex);
    Read(f, "maxIndex", maxIndex);
    Read(f, "hideInactive", hideInactive);
}

}  // namespace engine
