// UIRect: what widgets and panels share: an alpha that multiplies down the tree, and anchors that
// pull a rectangle's sides to another rectangle (or a plain object's position) with offsets.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class UIRect : public Component {
  public:
    // Update does something only for an anchored rect: the others stay out of the frame's calls.
    using UpdateOnRequest = UIRect;

    enum class AnchorUpdate { OnEnable, OnUpdate, OnStart };

    struct AnchorPoint {
        Ref<GameObject> target;
        float relative = 0.0f;  // 0 = target's left/bottom side, 1 = right/top
        int absolute = 0;       // pixels added after
        void Set(GameObject* t, float rel, int abs) {
            target = t;
            relative = rel;
            absolute = abs;
        }
    };

    // Targets change through SetAnchor, ResetAnchors and Deserialize, which take the rect into the
    // frame's Update calls or out of them; the offsets may be written directly.
    AnchorPoint leftAnchor, rightAnchor, bottomAnchor, topAnchor;
    AnchorUpdate updateAnchors = AnchorUpdate::OnUpdate;

    // Own alpha (a widget's colour alpha, a panel's alpha).
    virtual float alpha() const = 0;
    virtual void SetAlpha(float value) = 0;
    // Own alpha times every UIRect above it.
    float finalAlpha() const;

    // The nearest UIRect on the parent objects.
    UIRect* parentRect() const;

    bool isAnchored() const;
    // Anchors all four sides to the target's sides with the given pixel offsets (left, bottom, right, top).
    void SetAnchor(GameObject* target, int left, int bottom, int right, int top);
    void SetAnchor(GameObject* target);  // to the target's position, no offsets
    void ResetAnchors();
    // Applies the anchors now.
    void UpdateAnchors();

    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    virtual std::array<Vector3, 4> worldCorners() const = 0;
    // Mid points of the left, top, right and bottom sides in relativeTo's space (world when nullptr).
    std::array<Vector3, 4> GetSides(const Transform* relativeTo) const;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void Deserialize(const nlohmann::json& fields) override;

  protected:
    virtual void OnAnchor() {}

  private:
    void AnchorsChanged() { RequestUpdate(isAnchored()); }
};

}  // namespace engine
