/*
 * Converts between screen pixels and UI pixels from one shared screen size and each root's design
 * size. activeHeight picks the UI height by the constraint, and the width, the scale and the point
 * conversions derive from it, so a new screen size takes effect at the next call without any
 * refresh.
 */
#include "engine/ui/UIRoot.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIFields.h"

namespace engine {
namespace {
int gScreenWidth = 720;
int gScreenHeight = 1280;
}  // namespace

int UIRoot::screenWidth() {
    return gScreenWidth;
}
int UIRoot::screenHeight() {
    return gScreenHeight;
}
void UIRoot::SetScreenSize(int width, int height) {
    // At least 1, since both sizes are used in divisions.
    gScreenWidth = width > 0 ? width : 1;
    gScreenHeight = height > 0 ? height : 1;
}

UIRoot::Constraint UIRoot::constraint() const {
    if (fitWidth)
        return fitHeight ? Constraint::Fit : Constraint::FitWidth;
    return fitHeight ? Constraint::FitHeight : Constraint::Fill;
}

int UIRoot::activeHeight() const {
    float aspect = static_cast<float>(gScreenWidth) / static_cast<float>(gScreenHeight);
    float initialAspect =
        static_cast<float>(manualWidth) / static_cast<float>(manualHeight > 0 ? manualHeight : 1);
    // The height at which the design width just spans the screen: 720 wide on 1080x2160 (aspect
    // 0.5) gives 1440.
    int byWidth = Mathf::RoundToInt(static_cast<float>(manualWidth) / aspect);
    switch (constraint()) {
        case Constraint::FitHeight:
            return manualHeight;
        case Constraint::FitWidth:
            return byWidth;
        case Constraint::Fit:
            // Fit takes the larger height, so the whole design shows: 1440 for 720x1280 on
            // 1080x2160. Fill takes the smaller, 1280, leaving 640 of the 720 width in view.
            return initialAspect > aspect ? byWidth : manualHeight;
        case Constraint::Fill:
            return initialAspect < aspect ? byWidth : manualHeight;
    }
    return manualHeight;
}

int UIRoot::activeWidth() const {
    return Mathf::RoundToInt(static_cast<float>(activeHeight()) * gScreenWidth /
                             static_cast<float>(gScreenHeight));
}

float UIRoot::pixelSizeAdjustment() const {
    return static_cast<float>(activeHeight()) / static_cast<float>(gScreenHeight);
}

Vector3 UIRoot::ScreenToRoot(Vector2 screen) const {
    // With 1440 UI pixels on 2160 screen pixels the scale is 2/3, so the top right corner (1080,
    // 2160) becomes (360, 720).
    float k = pixelSizeAdjustment();
    return {(screen.x - gScreenWidth * 0.5f) * k, (screen.y - gScreenHeight * 0.5f) * k, 0.0f};
}

Vector3 UIRoot::ScreenToWorld(Vector2 screen) const {
    return transform()->TransformPoint(ScreenToRoot(screen));
}

Vector2 UIRoot::WorldToScreen(Vector3 world) const {
    // Undoes ScreenToWorld; depth in the root's space is dropped.
    Vector3 p = transform()->InverseTransformPoint(world);
    float k = pixelSizeAdjustment();
    return {p.x / k + gScreenWidth * 0.5f, p.y / k + gScreenHeight * 0.5f};
}

void UIRoot::Awake() {
    UICamera::EnsureInstalled();
}

void UIRoot::Deserialize(const nlohmann::json& f) {
    using namespace ui_fields;
    Read(f, "fitWidth", fitWidth);
    Read(f, "fitHeight", fitHeight);
    Read(f, "manualWidth", manualWidth);
    Read(f, "manualHeight", manualHeight);
    if (manualWidth <= 0 || manualHeight <= 0)
        Fail("manualHeight", "design size must be positive");
}

}  // namespace engine
