/*
 * Works out inherited alpha and side points, and decides when anchors are applied. SetAnchor,
 * ResetAnchors and Deserialize end their target changes with AnchorsChanged, which requests frame
 * updates only while some side has a target. UpdateAnchors then hands over to OnAnchor, the hook
 * where a derived class fits itself to its anchors.
 */
#include "engine/ui/UIRect.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIFields.h"

namespace engine {

float UIRect::finalAlpha() const {
    // Recurses upwards: a widget at 0.5 in a panel at 0.5 gives 0.25.
    const UIRect* p = parentRect();
    return p ? p->finalAlpha() * alpha() : alpha();
}

UIRect* UIRect::parentRect() const {
    // Objects without a UIRect are skipped, so plain grouping objects do not break the alpha
    // chain.
    for (Transform* t = transform()->parent(); t; t = t->parent()) {
        if (auto* r = t->gameObject()->GetComponent<UIRect>())
            return r;
    }
    return nullptr;
}

bool UIRect::isAnchored() const {
    return leftAnchor.target || rightAnchor.target || bottomAnchor.target || topAnchor.target;
}

void UIRect::SetAnchor(GameObject* target, int left, int bottom, int right, int top) {
    leftAnchor.Set(target, 0.0f, left);
    rightAnchor.Set(target, 1.0f, right);
    bottomAnchor.Set(target, 0.0f, bottom);
    topAnchor.Set(target, 1.0f, top);
    AnchorsChanged();
    UpdateAnchors();
}

void UIRect::SetAnchor(GameObject* target) {
    // Relative 0.5 on all sides aims each at the target's middle rather than at its matching side.
    leftAnchor.Set(target, 0.5f, 0);
    rightAnchor.Set(target, 0.5f, 0);
    bottomAnchor.Set(target, 0.5f, 0);
    topAnchor.Set(target, 0.5f, 0);
    AnchorsChanged();
    UpdateAnchors();
}

void UIRect::ResetAnchors() {
    leftAnchor = rightAnchor = bottomAnchor = topAnchor = AnchorPoint{};
    AnchorsChanged();
}

void UIRect::UpdateAnchors() {
    if (isAnchored())
        OnAnchor();
}

std::array<Vector3, 4> UIRect::GetSides(const Transform* relativeTo) const {
    auto c = worldCorners();
    if (relativeTo) {
        // Corners are converted before the mid points are taken, so the results lie in
        // relativeTo's space.
        for (auto& v : c)
            v = relativeTo->InverseTransformPoint(v);
    }
    auto mid = [](Vector3 a, Vector3 b) { return Vector3::LerpUnclamped(a, b, 0.5f); };
    return {mid(c[0], c[1]), mid(c[1], c[2]), mid(c[2], c[3]), mid(c[3], c[0])};
}

void UIRect::Awake() {
    UICamera::EnsureInstalled();
}

void UIRect::OnEnable() {
    if (updateAnchors == AnchorUpdate::OnEnable)
        UpdateAnchors();
}

void UIRect::Start() {
    // Runs in each mode; for OnStart it is the only automatic pass.
    UpdateAnchors();
}

void UIRect::Update() {
    if (updateAnchors == AnchorUpdate::OnUpdate)
        UpdateAnchors();
}

void UIRect::Deserialize(const nlohmann::json& f) {
    using namespace ui_fields;
    // Most rects of a template name no field: nothing to look up then.
    if (!f.empty()) {
        static const std::initializer_list<std::pair<const char*, AnchorUpdate>> kUpdateAnchorsNames = {
            {"OnEnable", AnchorUpdate::OnEnable},
            {"OnUpdate", AnchorUpdate::OnUpdate},
            {"OnStart", AnchorUpdate::OnStart}};
        ReadEnum(f, "updateAnchors", updateAnchors, kUpdateAnchorsNames);
        // {"leftAnchor": {"target": "../Bg", "relative": 0, "absolute": 10}, ...}
        auto readAnchor = [&](const char* key, AnchorPoint& a) {
            auto it = f.find(key);
            // A missing or non-object entry leaves that anchor as it was.
            if (it == f.end() || !it->is_object())
                return;
            a.target = ReadObject(*it, "target", *this);
            Read(*it, "relative", a.relative);
            Read(*it, "absolute", a.absolute);
        };
        readAnchor("leftAnchor", leftAnchor);
        readAnchor("rightAnchor", rightAnchor);
        readAnchor("bottomAnchor", bottomAnchor);
        readAnchor("topAnchor", topAnchor);
    }
    // Stands outside the check so that a rect with no fields also settles its update request.
    AnchorsChanged();
}

}  // namespace engine
