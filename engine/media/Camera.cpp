/*
 * Fills a CameraView from the component's fields, its transform and the Screen, and hands the
 * conversions to it. A new view is built for each call, so a moved camera or a resized screen
 * counts at once, with nothing cached to refresh. Points widen to double on the way in and narrow
 * to float on the way out. The static lookups scan the loaded cameras on each call.
 */
#include "engine/media/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Serialize.h"
#include "engine/media/Screen.h"

namespace engine {
namespace {

Vector3 ToVector(CameraPoint p) {
    return {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
}
CameraPoint ToPoint(Vector3 v) {
    return {v.x, v.y, v.z};
}

}  // namespace

CameraView Camera::View() const {
    CameraView view;
    view.orthographic = orthographic;
    view.orthographicSize = orthographicSize;
    view.fieldOfView = fieldOfView;
    // 0 makes CameraView::Aspect work the ratio out from the screen and rect.
    view.aspect = aspect_.value_or(0);
    view.nearClip = nearClipPlane;
    view.position = ToPoint(transform()->position());
    view.rect = {rect.x, rect.y, rect.width, rect.height};
    view.screenWidth = Screen::width;
    view.screenHeight = Screen::height;
    return view;
}

float Camera::aspect() const {
    return static_cast<float>(View().Aspect());
}
int Camera::pixelWidth() const {
    // The cast drops the fraction: a screen 721 wide with a rect width of 0.5 gives 360.
    return static_cast<int>(Screen::width * rect.width);
}
int Camera::pixelHeight() const {
    return static_cast<int>(Screen::height * rect.height);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ToVector(View().WorldToScreen(ToPoint(world)));
}
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ToVector(View().ScreenToWorld(ToPoint(screen)));
}
Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    return ToVector(View().WorldToViewport(ToPoint(world)));
}
Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    return ToVector(View().ViewportToWorld(ToPoint(viewport)));
}
Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    return ToVector(View().ScreenToViewport(ToPoint(screen)));
}
Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    return ToVector(View().ViewportToScreen(ToPoint(viewport)));
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    auto ray = View().ScreenPointToRay(screen.x, screen.y);
    return {ToVector(ray.origin), ToVector(ray.direction)};
}

// A new effect starts disabled and without parameters. The returned reference stays valid while
// other effects are added, because map nodes do not move.
ImageEffect& Camera::Effect(std::string_view name) {
    auto it = effects_.find(name);
    if (it == effects_.end()) {
        it = effects_.emplace(std::string(name), ImageEffect{}).first;
    }
    return it->second;
}

// Returns null for a name that Effect was never called with, and unlike Effect adds no entry.
const ImageEffect* Camera::FindEffect(std::string_view name) const {
    auto it = effects_.find(name);
    return it == effects_.end() ? nullptr : &it->second;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cameras;
    for (Camera* c : GameObject::FindObjectsOfType<Camera>()) {
        if (c->enabled()) {
            cameras.push_back(c);
        }
    }
    // The sort must be stable to keep cameras of equal depth in the order they were found: A, B, C
    // with depths 1, 0, 1 come out as B, A, C.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return cameras;
}

// Two passes let the tag win over the name: a tagged camera is returned even when an untagged one
// named "MainCamera" has a lower depth. Within a pass the lowest depth wins, as allCameras is
// sorted. Disabled cameras are not considered, so the result can be null.
Camera* Camera::main() {
    auto cameras = allCameras();
    for (Camera* c : cameras) {
        if (c->gameObject()->CompareTag("MainCamera")) {
            return c;
        }
    }
    for (Camera* c : cameras) {
        if (c->gameObject()->name() == "MainCamera") {
            return c;
        }
    }
    return nullptr;
}

Camera* Camera::Find(std::string_view name) {
    // Unlike main(), this does not test enabled(), so a disabled camera can be returned; with
    // duplicate names the first one found wins.
    for (Camera* c : GameObject::FindObjectsOfType<Camera>(true)) {
        if (c->gameObject()->name() == name) {
            return c;
        }
    }
    return nullptr;
}

void Camera::Deserialize(const nlohmann::json& fields) {
    ReadField(fields, "orthographic", orthographic);
    ReadField(fields, "orthographicSize", orthographicSize);
    ReadField(fields, "fieldOfView", fieldOfView);
    ReadField(fields, "nearClipPlane", nearClipPlane);
    ReadField(fields, "farClipPlane", farClipPlane);
    ReadField(fields, "depth", depth);
    ReadField(fields, "cullingMask", cullingMask);
    ReadField(fields, "rect", rect);
    ReadField(fields, "backgroundColor", backgroundColor);
    float a = 0;
    // A missing, zero or negative aspect leaves aspect_ as it was, so a camera without a set one
    // keeps following the screen.
    if (ReadField(fields, "aspect", a) && a > 0) {
        aspect_ = a;
    }
}

}  // namespace engine
