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
    baseZoomStep = zoomStep;
}

void CameraController::Start() {
    Origin = {0.0f, 500.0f, 0.0f};
    zoomStep = 0.1f;
}

float CameraController::OrthographicSize() const {
    return cam ? cam->orthographicSize : zoomFactor * 4100.0f;
}

engine::Vector3 CameraController::Clamp(engine::Vector3 point) const {
    const float w = static_cast<float>(engine::UIRoot::screenWidth());
    const float h = static_cast<float>(engine::UIRoot::screenHeight());
    const float halfView = h > 0 ? w / h * OrthographicSize() : 0.0f;
    const float limit = kRoomHalfWidth - halfView;
    // A view wider than the room has no room to pan: it stays centred.
    point.x = limit < 0 ? 0.0f : std::clamp(point.x, -limit, limit);
    const float band = maxZoom - zoom;
    point.y = std::clamp(point.y, std::min(band * southMin, band * northMax),
                         std::max(band * southMin, band * northMax));
    point.z = 0.0f;
    return point;
}

void CameraController::ResetCameraPos() {
    transform()->SetPosition(resetPos);
    zoomFactor = 0.366f;
    if (cam)
        cam->orthographicSize = 1500.0f;
}

void CameraController::SetCamPos(engine::Vector3 point) {
    transform()->SetPosition(point);
}

void CameraController::SetOrigin(engine::Vector3 point) {
    const engine::Vector3 target = Clamp(point);
    glide_.Stop();
    glide_ = StartCoroutine(CoGlideTo(target));
}

engine::Routine CameraController::CoGlideTo(engine::Vector3 target) {
    cameraMoved = true;
    while ((transform()->position() - target).sqrMagnitude() > 2.0f) {
        co_await engine::NextFrame{};
        transform()->SetPosition(engine::Vector3::Lerp(transform()->position(), target, speed * 4.0f * Dt()));
    }
    cameraMoved = false;
    transform()->SetPosition(target);
    if (TestManager* scene = TestManager::instance(); scene && scene->structureCreatorObj.get()) {
        scene->structureCreatorObj->SetMenuPos();
    }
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
    if (Relay::Paused() || PopupOpen())
        return;
    if (fading) {
        if (zoomFading) {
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
    isCameraStop = engine::Vector3::Distance({at.x, at.y, 0.0f}, clamped) <= 15.0f;
    transform()->SetPosition(engine::Vector3::Lerp(at, clamped, speed * Dt()));
}

void CameraController::WheelZoom() {
    const float wheel = engine::Input::mouseScrollDelta().y;
    zoomingIn = wheel > 0;
    zoomingOut = wheel < 0;
}

void CameraController::PinchZoom() {
    zoom = zoomFactor;
    const int touches = engine::Input::touchCount();
    if (touches == 0)
        lastPinchDistance = 0.0f;
    if (touches >= 2) {
        const engine::Touch a = engine::Input::GetTouch(0), b = engine::Input::GetTouch(1);
        if (a.phase != engine::TouchPhase::Moved || b.phase != engine::TouchPhase::Moved)
            return;
        const float d = engine::Vector2::Distance(a.position, b.position);
        if (lastPinchDistance != 0.0f) {
            if (d - lastPinchDistance > 5.0f && zoom > minZoom) {
                zoomingIn = true;
                zoomingOut = false;
                fading = zoomFading = true;
                zoomFactor -= zoomStep;
                zoomStep = baseZoomStep;
            } else if (d - lastPinchDistance < -5.0f && zoom < maxZoom) {
                zoomingOut = true;
                zoomingIn = false;
                fading = zoomFading = true;
                zoomFactor += zoomStep;
                zoomStep = baseZoomStep;
            }
        }
        lastPinchDistance = d;
    } else if (touches == 1 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Stationary) {
        zoomingIn = zoomingOut = false;
    }
}

void CameraController::ZoomStep() {
    zoom = zoomFactor;
    if (zoomingIn && zoom > minZoom) {
        zoomFactor -= zoomStep;
    } else if (zoomingOut && zoom < maxZoom && OrthographicSize() < 2850.0f) {
        zoomFactor += zoomStep;
    } else {
        return;
    }
    if (cam)
        cam->orthographicSize = zoomFactor * 4100.0f;
    const engine::Vector3 at = transform()->position();
    transform()->SetPosition(engine::Vector3::Lerp(at, Clamp(at), speed * Dt()));
}
