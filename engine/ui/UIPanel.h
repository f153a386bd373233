// UIPanel: a layer of widgets with its own alpha, depth and sorting, and an optional clip region
// (centre x, y and size z, w in the panel's space) moved by a clip offset, as scroll views do.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/ui/UIRect.h"

namespace engine {

class UIPanel : public UIRect {
  public:
    enum class Clipping { None, TextureMask, SoftClip, ConstrainButDontClip };

    float alpha() const override { return alpha_; }
    void SetAlpha(float value) override { alpha_ = Mathf::Clamp01(value); }

    int depth() const { return depth_; }
    void SetDepth(int d) { depth_ = d; }
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    Clipping clipping() const { return clipping_; }
    void SetClipping(Clipping c) { clipping_ = c; }
    // (centre x, centre y, width, height) before the clip offset.
    Vector4 baseClipRegion() const { return clipRegion_; }
    void SetBaseClipRegion(Vector4 r) { clipRegion_ = r; }
    Vector2 clipOffset() const { return clipOffset_; }
    // Moving the clip offset tells onClipMove (recycling lists follow it).
    void SetClipOffset(Vector2 offset);
    Vector2 clipSoftness() const { return clipSoftness_; }
    void SetClipSoftness(Vector2 s) { clipSoftness_ = s; }
    bool softBorderPadding = true;

    // The clip region with the offset applied; without clipping, the screen in UI pixels at the origin.
    Vector4 finalClipRegion() const;
    Vector2 GetViewSize() const;
    std::array<Vector3, 4> worldCorners() const override;
    // Offset that brings [min, max] (panel space) inside the clip region.
    Vector3 CalculateConstrainOffset(Vector2 min, Vector2 max) const;
    // Whether a world point is inside the clip region (always true without clipping).
    bool IsVisible(Vector3 world) const;

    std::function<void(UIPanel*)> onClipMove;

    void Deserialize(const nlohmann::json& fields) override;

  private:
    float alpha_ = 1.0f;
    int depth_ = 0;
    Clipping clipping_ = Clipping::None;
    Vector4 clipRegion_{0, 0, 300, 200};
    Vector2 clipOffset_;
    Vector2 clipSoftness_{4, 4};
};

}  // namespace engine
