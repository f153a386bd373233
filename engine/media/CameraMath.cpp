/*
 * Converts points between world, viewport and screen, with the viewport as the middle step: world
 * to screen and back are chained from the four functions here. Z passes through the screen steps
 * unchanged as the distance from the camera, so a screen point needs a meaningful z before it can
 * become a world point.
 */
#include "engine/media/CameraMath.h"

#include <cmath>
#include <numbers>

namespace engine {

double CameraView::Aspect() const {
    if (aspect > 0) {
        return aspect;
    }
    double h = screenHeight * rect.height;
    // A full rect on a 720 by 1280 screen gives 0.5625; a zero height falls back to 1 instead of
    // dividing by zero.
    return h > 0 ? (screenWidth * rect.width) / h : 1.0;
}

double CameraView::HalfHeight(double z) const {
    if (orthographic) {
        return orthographicSize;
    }
    // Dividing by 360 halves the angle and converts it to radians: 60 degrees at distance 10 gives
    // about 5.77. A negative z gives a negative height, which mirrors points behind the camera.
    return z * std::tan(fieldOfView * std::numbers::pi / 360.0);
}

CameraPoint CameraView::WorldToViewport(CameraPoint world) const {
    double z = world.z - position.z;
    double hh = HalfHeight(z);
    double hw = hh * Aspect();
    CameraPoint v;
    // A view of no extent, such as perspective at z 0, maps to the centre. Otherwise, with half
    // height 5, a point 2.5 above the camera gets y 0.75.
    v.x = hw != 0 ? (world.x - position.x) / (2 * hw) + 0.5 : 0.5;
    v.y = hh != 0 ? (world.y - position.y) / (2 * hh) + 0.5 : 0.5;
    v.z = z;
    return v;
}

CameraPoint CameraView::ViewportToWorld(CameraPoint viewport) const {
    double hh = HalfHeight(viewport.z);
    double hw = hh * Aspect();
    return {position.x + (viewport.x - 0.5) * 2 * hw, position.y + (viewport.y - 0.5) * 2 * hh,
            position.z + viewport.z};
}

CameraPoint CameraView::ViewportToScreen(CameraPoint viewport) const {
    return {(rect.x + viewport.x * rect.width) * screenWidth,
            (rect.y + viewport.y * rect.height) * screenHeight, viewport.z};
}

CameraPoint CameraView::ScreenToViewport(CameraPoint screen) const {
    double w = rect.width * screenWidth;
    double h = rect.height * screenHeight;
    return {w != 0 ? (screen.x - rect.x * screenWidth) / w : 0,
            h != 0 ? (screen.y - rect.y * screenHeight) / h : 0, screen.z};
}

CameraView::Ray CameraView::ScreenPointToRay(double sx, double sy) const {
    if (orthographic) {
        return {ScreenToWorld({sx, sy, nearClip}), {0, 0, 1}};
    }
    // Any positive distance gives the same direction; using 1 also keeps the length from being
    // zero.
    CameraPoint through = ScreenToWorld({sx, sy, 1.0});
    CameraPoint d{through.x - position.x, through.y - position.y, through.z - position.z};
    double length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return {position, {d.x / length, d.y / length, d.z / length}};
}

}  // namespace engine
