// UIRoot: the top of a UI tree. It decides how many UI pixels the screen is high: the design height
// when fitting the height, the design width over the screen's aspect when fitting the width. The
// root's own space is UI pixels with the origin at the screen's centre.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class UIRoot : public Component {
  public:
    enum class Constraint { Fit, Fill, FitWidth, FitHeight };

    bool fitWidth = false;
    bool fitHeight = true;
    int manualWidth = 720;
    int manualHeight = 1280;

    Constraint constraint() const;
    int activeHeight() const;
    int activeWidth() const;
    // UI pixels per screen pixel.
    float pixelSizeAdjustment() const;

    // Screen size in pixels (one screen for the whole client; portrait 720x1280 unless set).
    static int screenWidth();
    static int screenHeight();
    static void SetScreenSize(int width, int height);

    // A screen position (pixels, origin bottom-left) as a point in the root's space and in world space.
    Vector3 ScreenToRoot(Vector2 screen) const;
    Vector3 ScreenToWorld(Vector2 screen) const;
    Vector2 WorldToScreen(Vector3 world) const;

    void Awake() override;
    void Deserialize(const nlohmann::json& fields) override;
};

}  // namespace engine
