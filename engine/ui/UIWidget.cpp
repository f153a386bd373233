/*
 * Holds the widget's rectangle, as a size and a pivot around the transform, and derives corners,
 * bounds, hit tests and anchored layout from it. localCorners is the base: worldCorners,
 * CalculateBounds and ContainsWorldPoint build on it, and SetPivot measures with worldCorners.
 * OnAnchor goes the other way and computes position and size from the four sides. Width and height
 * are kept at 0 or more on every path here that sets them.
 */
#include "engine/ui/UIWidget.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIFields.h"
#include "engine/ui/UIPanel.h"

namespace engine {

void UIWidget::SetWidth(int w) {
    width_ = w < 0 ? 0 : w;
}
void UIWidget::SetHeight(int h) {
    height_ = h < 0 ? 0 : h;
}

void UIWidget::SetPivot(Pivot p) {
    if (p == pivot_)
        return;
    // The same corner is measured under the old and the new pivot, and the transform moves by the
    // difference, so the rectangle stays in place while its origin changes. The rounding
    // afterwards can still shift it by up to half a local unit on each axis.
    Vector3 before = worldCorners()[0];
    pivot_ = p;
    Vector3 after = worldCorners()[0];
    Transform* t = transform();
    Vector3 pos = t->position();
    float z = t->localPosition().z;
    pos.x += before.x - after.x;
    pos.y += before.y - after.y;
    t->SetPosition(pos);
    Vector3 local = t->localPosition();
    local.x = Mathf::Round(local.x);
    local.y = Mathf::Round(local.y);
    // Depth is put back because setting the world position can alter local z under a rotated
    // parent.
    local.z = z;
    t->SetLocalPosition(local);
}

std::array<Vector3, 4> UIWidget::localCorners() const {
    Vector2 po = pivotOffset();
    float x0 = -po.x * width_;
    float y0 = -po.y * height_;
    float x1 = x0 + width_;
    float y1 = y0 + height_;
    // The order is bottom-left, top-left, top-right, bottom-right, and callers index by it. A 100
    // by 40 widget with pivot offset (0.5, 0.5) spans -50 to 50 and -20 to 20.
    return {Vector3(x0, y0), Vector3(x0, y1), Vector3(x1, y1), Vector3(x1, y0)};
}

std::array<Vector3, 4> UIWidget::worldCorners() const {
    auto c = localCorners();
    for (auto& v : c)
        v = transform()->TransformPoint(v);
    return c;
}

Bounds UIWidget::CalculateBounds(const Transform* relativeTo) const {
    auto c = localCorners();
    // With no relativeTo, the bounds stay in the widget's own space.
    if (relativeTo && relativeTo != transform()) {
        for (auto& v : c)
            v = relativeTo->InverseTransformPoint(transform()->TransformPoint(v));
    }
    Bounds b;
    // All four corners take part, since under rotation any of them can be the extreme one.
    b.SetMinMax(Vector3::Min(Vector3::Min(c[0], c[1]), Vector3::Min(c[2], c[3])),
                Vector3::Max(Vector3::Max(c[0], c[1]), Vector3::Max(c[2], c[3])));
    return b;
}

UIPanel* UIWidget::panel() const {
    // The search starts at the widget's own object, so a panel there wins over one on a parent.
    for (Transform* t = transform(); t; t = t->parent()) {
        if (auto* p = t->gameObject()->GetComponent<UIPanel>())
            return p;
    }
    return nullptr;
}

bool UIWidget::ContainsWorldPoint(Vector3 world) const {
    // Testing in local space handles rotation and scale; points exactly on an edge count as
    // inside.
    Vector3 local = transform()->InverseTransformPoint(world);
    auto c = localCorners();
    return local.x >= c[0].x && local.x <= c[2].x && local.y >= c[0].y && local.y <= c[2].y;
}

void UIWidget::MakePixelPerfect() {
    Vector3 pos = transform()->localPosition();
    pos.x = Mathf::Round(pos.x);
    pos.y = Mathf::Round(pos.y);
    transform()->SetLocalPosition(pos);
}

void UIWidget::OnAnchor() {
    Transform* trans = transform();
    Transform* parent = trans->parent();
    Vector3 pos = trans->localPosition();
    Vector2 pvt = pivotOffset();

    // A side reads its target's matching side (a rectangle) or position (a plain object); a side
    // without a target stays where it is.
    auto side = [&](const AnchorPoint& a, bool horizontal, float current) -> float {
        GameObject* target = a.target;
        if (!target)
            return current;
        if (auto* rect = target->GetComponent<UIRect>()) {
            auto s = rect->GetSides(parent);
            float lo = horizontal ? s[0].x : s[3].y;
            float hi = horizontal ? s[2].x : s[1].y;
            // Unclamped, so a relative value outside 0 to 1 reaches beyond the target. With sides
            // 0 and 200, relative 0.5 and absolute 10 give 110.
            return Mathf::LerpUnclamped(lo, hi, a.relative) + static_cast<float>(a.absolute);
        }
        Vector3 p = target->transform()->position();
        // All sides must be in the parent's space, the one localPosition uses, before they are
        // combined.
        if (parent)
            p = parent->InverseTransformPoint(p);
        return (horizontal ? p.x : p.y) + static_cast<float>(a.absolute);
    };
    float lt = side(leftAnchor, true, pos.x - pvt.x * width_);
    float rt = side(rightAnchor, true, pos.x - pvt.x * width_ + width_);
    float bt = side(bottomAnchor, false, pos.y - pvt.y * height_);
    float tt = side(topAnchor, false, pos.y - pvt.y * height_ + height_);

    // The pivot point is placed between the sides by its offset: sides 0 and 100 with 0.5 give x
    // 50.
    Vector3 newPos(Mathf::Round(Mathf::Lerp(lt, rt, pvt.x)), Mathf::Round(Mathf::Lerp(bt, tt, pvt.y)), pos.z);
    // Adding 0.5 before the floor rounds to nearest: 99.6 becomes 100. Crossed sides give a
    // negative size, which SetWidth and SetHeight turn into 0.
    int w = Mathf::FloorToInt(rt - lt + 0.5f);
    int h = Mathf::FloorToInt(tt - bt + 0.5f);
    if ((pos - newPos).sqrMagnitude() > 0.001f)
        trans->SetLocalPosition(newPos);
    if (w != width_)
        SetWidth(w);
    if (h != height_)
        SetHeight(h);
}

void UIWidget::Deserialize(const nlohmann::json& f) {
    using namespace ui_fields;
    UIRect::Deserialize(f);
    int w = width_, h = height_;
    // Most widgets of a template name no field: nothing to look up then.
    if (!f.empty()) {
        Read(f, "color", color_);
        float a = color_.a;
        // Read after the colour, so a separate alpha overrides the one inside it.
        if (Read(f, "alpha", a))
            color_.a = a;
        Read(f, "depth", depth_);
        Read(f, "width", w);
        Read(f, "height", h);
        static const std::initializer_list<std::pair<const char*, Pivot>> kPivotNames = {
            {"TopLeft", Pivot::TopLeft},        {"Top", Pivot::Top},
            {"TopRight", Pivot::TopRight},      {"Left", Pivot::Left},
            {"Center", Pivot::Center},          {"Right", Pivot::Right},
            {"BottomLeft", Pivot::BottomLeft},  {"Bottom", Pivot::Bottom},
            {"BottomRight", Pivot::BottomRight}};
        // Written directly rather than through SetPivot, which would move the transform to
        // compensate.
        ReadEnum(f, "pivot", pivot_, kPivotNames);
        Read(f, "autoResizeBoxCollider", autoResizeBoxCollider);
    }
    width_ = w < 0 ? 0 : w;
    height_ = h < 0 ? 0 : h;
}

}  // namespace engine
