/*
 * Moves and zooms the room camera from touch, mouse and wheel input. Update runs the pan first,
 * then the wheel, the pinch and the zoom step, so that flags raised by the wheel or pinch are
 * spent by ZoomStep in the same frame. Two coroutines move the camera as well: a glide to a point
 * and the scroll at the screen's edge. While either runs, `cameraMoved` is set and the finger's
 * pan stands aside. `zoomFactor` is the zoom that steps change, `zoom` is a copy of it taken
 * before a step, and 4100 times the factor gives the orthographic size.
 */
#include "social/myroom/scene/CameraController.h"

#include <algorithm>

#include "app/scene/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/media/Camera.h"
#include "engine/ui/UIRoot.h"
#include "social/myroom/scene/Relay.h"
#include "social/myroom/scene/StructureCreator.h"
#include "social/myroom/scene/TestManager.h"

namespace {

float Dt() {
    return engine::Time::deltaTime();
}

bool PopupOpen() {
    SceneManager* sm = engine::Singleton<SceneManager>::Existing();
    return sm && sm->popupState != ScenePopupState::NONE;
}

}  // namespace

void CameraController::Awake() {
    cam = GetComponent<engine::Camera>();
    // Taken before Start lowers `zoomStep` to 0.1, so fades begin from the step the component was
    // set up with, 0.13 by default, while the first plain steps use 0.1.
    baseZoomStep = zoomStep;
}

void CameraController::Start() {
    Origin = {0.0f, 500.0f, 0.0f};
    zoomStep = 0.1f;
}

float CameraController::OrthographicSize() const {
    return cam ? cam->orthographicSize : zoomFactor * 4100.0f;
}

// Returns the nearest allowed camera centre without moving anything. On a 16:9 screen a size of
// 1025 shows about 1822 units to each side, leaving 2160 - 1822 = 338 units of pan either way; a
// size of 1500 shows 2667, more than the room has, so x becomes 0.
engine::Vector3 CameraController::Clamp(engine::Vector3 point) const {
    const float w = static_cast<float>(engine::UIRoot::screenWidth());
    const float h = static_cast<float>(engine::UIRoot::screenHeight());
    const float halfView = h > 0 ? w / h * OrthographicSize() : 0.0f;
    const float limit = kRoomHalfWidth - halfView;
    // A view wider than the room has no room to pan: it stays centred.
    point.x = limit < 0 ? 0.0f : std::clamp(point.x, -limit, limit);
    // The vertical range shrinks as the view widens: at zoom 0.366 the band is 0.534, which allows
    // y from about -374 to 374. A zoom above `maxZoom` makes the band negative and swaps the two
    // ends, hence the min and max below, since std::clamp needs its lower bound first.
    const float band = maxZoom - zoom;
    point.y = std::clamp(point.y, std::min(band * southMin, band * northMax),
                         std::max(band * southMin, band * northMax));
    point.z = 0.0f;
    return point;
}

void CameraController::ResetCameraPos() {
    transform()->SetPosition(resetPos);
    // The factor and the size have to agree, as the next zoom step computes the size from the
    // factor: 0.366 * 4100 is 1500.6.
    zoomFactor = 0.366f;
    if (cam)
        cam->orthographicSize = 1500.0f;
}

// Places the camera at once and, unlike SetOrigin, does not clamp the point.
void CameraController::SetCamPos(engine::Vector3 point) {
    transform()->SetPosition(point);
}

// Starts a glide to the clamped point, replacing one still under way; the drag's anchor field
// `Origin` is not touched.
void CameraController::SetOrigin(engine::Vector3 point) {
    const engine::Vector3 target = Clamp(point);
    glide_.Stop();
    glide_ = StartCoroutine(CoGlideTo(target));
}

engine::Routine CameraController::CoGlideTo(engine::Vector3 target) {
    cameraMoved = true;
    // The glide closes part of the remaining distance each frame, so it ends once within about 1.4
    // units (the square root of 2) and then sets the exact target.
    while ((transform()->position() - target).sqrMagnitude() > 2.0f) {
        co_await engine::NextFrame{};
        transform()->SetPosition(engine::Vector3::Lerp(transform()->position(), target, speed * 4.0f * Dt()));
    }
    cameraMoved = false;
    transform()->SetPosition(target);
    // The menu is placed again only after the camera has reached its final position.
    if (TestManager* scene = TestManager::instance(); scene && scene->structureCreatorObj.get()) {
        scene->structureCreatorObj->SetMenuPos();
    }
}

// Does nothing while `cameraMoved` is set, so a repeated call keeps the running scroll and a call
// during a glide starts none.
void CameraController::StartCameraMove() {
    if (cameraMoved)
        return;
    cameraMoved = true;
    edgeScroll_.Stop();
    edgeScroll_ = StartCoroutine(CoEdgeScroll());
}

void CameraController::StopCameraMove() {
    if (!cameraMoved)
        return;
    cameraMoved = false;
    edgeScroll_.Stop();
}

engine::Routine CameraController::CoEdgeScroll() {
    const float w = static_cast<float>(engine::UIRoot::screenWidth());
    const float h = static_cast<float>(engine::UIRoot::screenHeight());
    // The view's half width as the scroll began: a zoom meanwhile does not widen the scroll's room.
    const float halfView = h > 0 ? w / h * OrthographicSize() : 0.0f;
    const float limit = kRoomHalfWidth - halfView;
    // Viewport coordinates run from 0 to 1, so the outer tenth on each side scrolls. A finger at
    // (0.95, 0.5) gives a step of 200 in x and 0 in y.
    const auto step = [](float v) { return v < 0.1f ? -200 : v > 0.9f ? 200 : 0; };
    for (;;) {
        const engine::Vector3 v = GetViewPoint(GetInputPos(engine::Input::mousePosition()));
        edgeStepX = step(v.x);
        edgeStepY = step(v.y);
        if (edgeStepX != 0 || edgeStepY != 0) {
            if (!cameraMoved)
                co_return;
            const engine::Vector3 at = transform()->position();
            engine::Vector3 target = Clamp(
                at + engine::Vector3{static_cast<float>(edgeStepX), static_cast<float>(edgeStepY), 0.0f});
            // Replaces the x from Clamp, which follows the current zoom, with one bounded by the
            // limit taken when the scroll began. The y from Clamp stays.
            target.x = limit < 0 ? 0.0f : std::clamp(at.x + static_cast<float>(edgeStepX), -limit, limit);
            // The step is a target, not the distance moved: at 60 frames a second the factor is 25
            // / 60, so 200 units become about 83 in a frame.
            transform()->SetPosition(engine::Vector3::Lerp({at.x, at.y, 0.0f}, target, speed * Dt()));
        }
        co_await engine::NextFrame{};
    }
}

void CameraController::ZoomIn() {
    zoomingIn = !zoomingIn;
    zoomingOut = false;
}

void CameraController::ZoomOut() {
    zoomingOut = !zoomingOut;
    zoomingIn = false;
}

// Restarts the fade from the full step even if one is still running. Unlike ZoomIn it sets the
// direction instead of toggling it, so repeated pinch frames cannot switch it off.
void CameraController::FadeZoomIn() {
    zoomingIn = true;
    zoomingOut = false;
    fading = zoomFading = true;
    zoomStep = baseZoomStep;
}

void CameraController::FadeZoomOut() {
    zoomingOut = true;
    zoomingIn = false;
    fading = zoomFading = true;
    zoomStep = baseZoomStep;
}

engine::Vector3 CameraController::GetMenuInCam(engine::Vector3 world, bool to_edge) const {
    const engine::Vector3 v = GetViewPoint(world);
    // Works in viewport units: 0.9 is pulled back to 0.7, and 0.1 becomes 0.2 unless `to_edge` is
    // set, where it stays. The viewport y and z are passed through, so only the horizontal place
    // changes.
    float x = std::min(v.x, 0.7f);
    if (to_edge && v.x < 0.0f)
        x = 0.0f;
    else if (!to_edge && v.x < 0.2f)
        x = 0.2f;
    if (!cam)
        return {x, v.y, v.z};
    return cam->ViewportToWorldPoint({x, v.y, v.z});
}

engine::Vector3 CameraController::GetInputPos(engine::Vector3 screen) const {
    if (cam)
        return cam->ScreenToWorldPoint(screen);
    return screen;
}

engine::Vector3 CameraController::GetViewPoint(engine::Vector3 world) const {
    if (cam)
        return cam->WorldToViewportPoint(world);
    return world;
}

void CameraController::Update() {
    // Holds back panning and zooming during a pause or under a popup. The glide and edge scroll
    // coroutines do not make this test.
    if (Relay::Paused() || PopupOpen())
        return;
    if (fading) {
        if (zoomFading) {
            // With the default values the step goes from 0.13 to 0.11, 0.09 and so on to 0.01; the
            // seventh frame takes it below the threshold, which ends the fade and restores the
            // full step.
            zoomStep -= zoomStepFade;
            if (zoomStep <= 0.0002f) {
                zoomingIn = zoomingOut = zoomFading = false;
                zoomStep = baseZoomStep;
            }
        }
        if (!zoomFading)
            fading = false;
    }
    DragPan();
    WheelZoom();
    PinchZoom();
    ZoomStep();
}

// Keeps the world point that was grabbed under the finger. Two or more touches are left to the
// pinch.
void CameraController::DragPan() {
    if (cameraMoved || engine::Input::touchCount() > 1)
        return;
    if (!engine::Input::GetMouseButton(0)) {
        Drag = false;
        isCameraStop = true;
        return;
    }
    const engine::Vector3 finger = GetInputPos(engine::Input::mousePosition());
    const engine::Vector3 at = transform()->position();
    // Origin minus this difference equals the camera position plus (Origin - finger). With the
    // camera at x 0, a point grabbed at 100 and the finger now at 160, the target is -60.
    Diference = finger - at;
    if (!Drag) {
        Drag = true;
        Origin = finger;
    }
    engine::Vector3 target{Origin.x - Diference.x, Origin.y - Diference.y, 0.0f};
    const engine::Vector3 clamped = Clamp(target);
    // Re-anchored at the edge, so that moving back works at once.
    if (clamped.x != target.x || clamped.y != target.y)
        Origin = finger;
    // True while the camera has at most 15 units left to go, so a slight tremble of the finger
    // still counts as standing still.
    isCameraStop = engine::Vector3::Distance({at.x, at.y, 0.0f}, clamped) <= 15.0f;
    transform()->SetPosition(engine::Vector3::Lerp(at, clamped, speed * Dt()));
}

void CameraController::WheelZoom() {
    // A notch of the wheel is a press of a zoom button: one step this frame, towards its side.
    const float wheel = engine::Input::mouseScrollDelta().y;
    if (wheel > 0 && !zoomingIn)
        ZoomIn();
    else if (wheel < 0 && !zoomingOut)
        ZoomOut();
    else if (wheel == 0)
        zoomingIn = zoomingOut = false;
}

void CameraController::PinchZoom() {
    zoom = zoomFactor;
    const int touches = engine::Input::touchCount();
    if (touches == 0)
        lastPinchDistance = 0.0f;
    if (touches >= 2) {
        const engine::Touch a = engine::Input::GetTouch(0), b = engine::Input::GetTouch(1);
        // Returns before the stored distance is updated, so the next frame in which both fingers
        // move is compared with the last one in which both did.
        if (a.phase != engine::TouchPhase::Moved || b.phase != engine::TouchPhase::Moved)
            return;
        const float d = engine::Vector2::Distance(a.position, b.position);
        if (lastPinchDistance != 0.0f) {
            // The fading step of this frame, then a fresh fade from the full step.
            if (d - lastPinchDistance > 5.0f && zoom > minZoom) {
                zoomFactor -= zoomStep;
                FadeZoomIn();
            } else if (d - lastPinchDistance < -5.0f && zoom < maxZoom) {
                zoomFactor += zoomStep;
                FadeZoomOut();
            }
        }
        // A stored distance of 0 means there is nothing to compare with yet, so the first frame of
        // a pinch only measures.
        lastPinchDistance = d;
    } else if (touches == 1 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Stationary) {
        zoomingIn = zoomingOut = false;
    }
}

void CameraController::ZoomStep() {
    // Copied again because the pinch may have changed the factor earlier in this frame.
    zoom = zoomFactor;
    // Zooming out has a second bound: a size of 2850 corresponds to a factor of about 0.695, which
    // is reached before the default `maxZoom` of 0.9.
    if (zoomingIn && zoom > minZoom) {
        zoomFactor -= zoomStep;
    } else if (zoomingOut && zoom < maxZoom && OrthographicSize() < 2850.0f) {
        zoomFactor += zoomStep;
    } else {
        return;
    }
    if (cam)
        cam->orthographicSize = zoomFactor * 4100.0f;
    // A wider view leaves less room to pan, so the camera is drawn back towards its bounds even
    // when no finger moves it.
    const engine::Vector3 at = transform()->position();
    transform()->SetPosition(engine::Vector3::Lerp(at, Clamp(at), speed * Dt()));
}
