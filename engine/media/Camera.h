// Camera: an orthographic or perspective view with the conversions between screen, viewport and
// world points (CameraMath: exact for orthographic cameras; perspective cameras are taken as looking
// straight down +z, the camera's rotation is not applied). The aspect follows the screen (Screen.h)
// and the camera's rect unless set. Image effects are recorded state: a name with an enabled flag and
// parameters.
// Cameras by name ("BattleCamera", "UICamera", "MainCamera"): Find looks among the loaded scenes'
// cameras; main() is the first enabled camera tagged "MainCamera", else one on an object of that name.
// Template fields: "orthographic", "orthographicSize", "fieldOfView", "nearClipPlane", "farClipPlane",
// "depth", "cullingMask", "rect", "backgroundColor", "aspect".
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/media/CameraMath.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction;
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct ImageEffect {
    bool enabled = false;
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, Color, std::less<>> colors;
};

class Camera : public Component {
  public:
    bool orthographic = true;
    float orthographicSize = 5.0f;
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0;
    int cullingMask = -1;  // every layer
    Rect rect{0, 0, 1, 1};
    Color backgroundColor = Color::black;

    float aspect() const;
    void SetAspect(float aspect) { aspect_ = aspect; }
    void ResetAspect() { aspect_.reset(); }
    int pixelWidth() const;
    int pixelHeight() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;
    // The view as the conversions see it now (position from the transform, screen size from Screen).
    CameraView View() const;

    // Recorded image effects by name ("Bloom", "ColorCorrection", ...); Effect creates on first use.
    ImageEffect& Effect(std::string_view name);
    const ImageEffect* FindEffect(std::string_view name) const;
    const std::map<std::string, ImageEffect, std::less<>>& effects() const { return effects_; }

    static Camera* main();
    // The camera on the object named `name` in the loaded scenes (inactive objects included).
    static Camera* Find(std::string_view name);
    // Enabled cameras on active objects, by depth then tree order.
    static std::vector<Camera*> allCameras();

    void Deserialize(const nlohmann::json& fields) override;

  private:
    std::optional<float> aspect_;
    std::map<std::string, ImageEffect, std::less<>> effects_;
};

}  // namespace engine
