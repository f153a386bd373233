// UIWidget: a rectangle of the UI with colour, alpha, depth, size and pivot. Labels, sprites and
// textures derive from it; a bare UIWidget is a container whose alpha fades what is below it.
#pragma once

#include <array>

#include "engine/core/Math.h"
#include "engine/ui/UIMath.h"
#include "engine/ui/UIRect.h"

namespace engine {

class UIPanel;

class UIWidget : public UIRect {
  public:
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float alpha() const override { return color_.a; }
    void SetAlpha(float value) override { color_.a = value; }

    int depth() const { return depth_; }
    void SetDepth(int d) { depth_ = d; }

    int width() const { return width_; }
    int height() const { return height_; }
    virtual void SetWidth(int w);
    virtual void SetHeight(int h);
    void SetDimensions(int w, int h) {
        SetWidth(w);
        SetHeight(h);
    }
    Vector2 localSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }

    // Changing the pivot keeps the rectangle where it is on screen (the object moves).
    Pivot pivot() const { return pivot_; }
    void SetPivot(Pivot p);
    // Changes the pivot alone: the rectangle moves around the object.
    void SetRawPivot(Pivot p) { pivot_ = p; }
    Vector2 pivotOffset() const { return UIMath::GetPivotOffset(pivot_); }

    // The part of the rectangle drawn (x0, y0, x1, y1 in 0..1); bars shrink their foreground through it.
    Vector4 drawRegion() const { return drawRegion_; }
    void SetDrawRegion(Vector4 r) { drawRegion_ = r; }

    // Corners in the object's own space and in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> localCorners() const;
    std::array<Vector3, 4> worldCorners() const override;
    // The rectangle's bounds in relativeTo's space (own space when nullptr).
    Bounds CalculateBounds(const Transform* relativeTo = nullptr) const;

    // The panel this widget draws in (nearest in parents), or nullptr.
    UIPanel* panel() const;
    // Whether a world point falls inside the rectangle.
    bool ContainsWorldPoint(Vector3 world) const;

    // Snaps the position to whole pixels; sprites also take their size from their atlas.
    virtual void MakePixelPerfect();

    bool autoResizeBoxCollider = false;

    void Deserialize(const nlohmann::json& fields) override;

  protected:
    void OnAnchor() override;

    Color color_ = Color::white;
    int depth_ = 0;
    int width_ = 100;
    int height_ = 100;
    Pivot pivot_ = Pivot::Center;
    Vector4 drawRegion_{0, 0, 1, 1};
};

}  // namespace engine
