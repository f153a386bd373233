/*
 * Defines the rectangle a panel shows and answers questions about it: its corners, whether a point
 * lies inside, and how far content must move to fit. These all start from finalClipRegion, which
 * holds centre and size in the panel's local space and adds the clip offset when clipping is on.
 * Without clipping, the size comes from the enclosing UIRoot or, failing that, from the screen.
 */
#include "engine/ui/UIPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIFields.h"
#include "engine/ui/UIMath.h"
#include "engine/ui/UIRoot.h"

namespace engine {

void UIPanel::SetClipOffset(Vector2 offset) {
    // Setting the same offset again does not run onClipMove, so a listener that writes the offset
    // back does not loop.
    if (ExactlyEqual(offset, clipOffset_))
        return;
    clipOffset_ = offset;
    if (onClipMove)
        onClipMove(this);
}

Vector2 UIPanel::GetViewSize() const {
    if (clipping_ != Clipping::None)
        return {clipRegion_.z, clipRegion_.w};
    if (auto* root = GetComponentInParent<UIRoot>(true)) {
        return {static_cast<float>(root->activeWidth()), static_cast<float>(root->activeHeight())};
    }
    return {static_cast<float>(UIRoot::screenWidth()), static_cast<float>(UIRoot::screenHeight())};
}

Vector4 UIPanel::finalClipRegion() const {
    Vector2 size = GetViewSize();
    if (clipping_ != Clipping::None) {
        return {clipRegion_.x + clipOffset_.x, clipRegion_.y + clipOffset_.y, size.x, size.y};
    }
    return {0, 0, size.x, size.y};
}

std::array<Vector3, 4> UIPanel::worldCorners() const {
    Vector4 cr = finalClipRegion();
    // x and y are the centre, z and w the full size. A region of (0, 0, 200, 100) with offset (50,
    // 0) spans x from -50 to 150 and y from -50 to 50. Corners run bottom-left, top-left,
    // top-right, bottom-right.
    float x0 = cr.x - 0.5f * cr.z, y0 = cr.y - 0.5f * cr.w;
    float x1 = x0 + cr.z, y1 = y0 + cr.w;
    const Transform* t = transform();
    return {t->TransformPoint({x0, y0}), t->TransformPoint({x0, y1}), t->TransformPoint({x1, y1}),
            t->TransformPoint({x1, y0})};
}

// min and max must be in the panel's local space, like the region they are compared with.
Vector3 UIPanel::CalculateConstrainOffset(Vector2 min, Vector2 max) const {
    Vector4 cr = finalClipRegion();
    float ox = cr.z * 0.5f, oy = cr.w * 0.5f;
    Vector2 minArea(cr.x - ox, cr.y - oy);
    Vector2 maxArea(cr.x + ox, cr.y + oy);
    // The soft border is kept free on each side: a width of 200 centred on 0 with softness 10
    // leaves -90 to 90.
    if (softBorderPadding && clipping_ == Clipping::SoftClip) {
        minArea += clipSoftness_;
        maxArea -= clipSoftness_;
    }
    return UIMath::ConstrainRect(min, max, minArea, maxArea);
}

bool UIPanel::IsVisible(Vector3 world) const {
    if (clipping_ == Clipping::None || clipping_ == Clipping::ConstrainButDontClip)
        return true;
    // Testing in local space keeps the comparison valid for a rotated or scaled panel. Points
    // exactly on the edge count as visible.
    Vector3 p = transform()->InverseTransformPoint(world);
    Vector4 cr = finalClipRegion();
    return p.x >= cr.x - cr.z * 0.5f && p.x <= cr.x + cr.z * 0.5f && p.y >= cr.y - cr.w * 0.5f &&
           p.y <= cr.y + cr.w * 0.5f;
}

void UIPanel::Deserialize(const nlohmann::json& f) {
    using namespace ui_fields;
    UIRect::Deserialize(f);
    if (f.empty())
        return;
    float a = alpha_;
    if (Read(f, "alpha", a))
        SetAlpha(a);
    Read(f, "depth", depth_);
    Read(f, "sortingLayerName", sortingLayerName);
    Read(f, "sortingOrder", sortingOrder);
    static const std::initializer_list<std::pair<const char*, Clipping>> kClippingNames = {
        {"None", Clipping::None},
        {"TextureMask", Clipping::TextureMask},
        {"SoftClip", Clipping::SoftClip},
        {"ConstrainButDontClip", Clipping::ConstrainButDontClip}};
    ReadEnum(f, "clipping", clipping_, kClippingNames);
    Read(f, "clipRegion", clipRegion_);
    // Read after "clipRegion" into the same field, so this key takes precedence.
    Read(f, "baseClipRegion", clipRegion_);
    // Written directly, so loading an offset does not run onClipMove.
    Read(f, "clipOffset", clipOffset_);
    Read(f, "clipSoftness", clipSoftness_);
    Read(f, "softBorderPadding", softBorderPadding);
}

}  // namespace engine
