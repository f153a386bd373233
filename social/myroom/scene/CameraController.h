// The room camera: one-finger drag pans, a pinch or the wheel zooms, a glide to a named point, edge
// scrolling while a product is carried, and the home view; every move is kept inside the room's bounds.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
}
class StructureCreator;

class CameraController : public engine::Component {
  public:
    engine::Camera* cam = nullptr;
    float zoomFactor = 0.5f;
    float zoom = 0.0f;
    float zoomStep = 0.13f;
    float zoomStepFade = 0.02f;
    float speed = 25.0f;
    int northMax = 700;
    int southMin = -700;
    engine::Vector3 Origin{0.0f, 500.0f, 0.0f};
    engine::Vector3 Diference;
    bool Drag = false;
    bool cameraMoved = false;
    bool isCameraStop = false;
    bool movingBuilding = false;
    engine::Vector3 resetPos{0.0f, 300.0f, 0.0f};
    float minZoom = 0.25f;
    float maxZoom = 0.9f;
    float baseZoomStep = 0.13f;
    bool zoomingIn = false, zoomingOut = false, fading = false, zoomFading = false;
    float lastPinchDistance = 0.0f;
    // The edge scroll's step this frame: -200, 0 or 200 on each axis.
    int edgeStepX = 0, edgeStepY = 0;

    // Half the room's width: the camera's x stays within it less half the view's width.
    static constexpr float kRoomHalfWidth = 2160.0f;

    void ResetCameraPos();
    void SetOrigin(engine::Vector3 point);
    void SetCamPos(engine::Vector3 point);
    engine::Vector3 Clamp(engine::Vector3 point) const;
    engine::Vector3 GetInputPos(engine::Vector3 screen) const;
    engine::Vector3 GetViewPoint(engine::Vector3 world) const;
    float OrthographicSize() const;
    // Edge scrolling while a carried product is held near the screen's edge; it owns the camera
    // (`cameraMoved`) until stopped.
    void StartCameraMove();
    void StopCameraMove();
    // Zoom steps: the plain ones toggle their direction, the fading ones start a step that shrinks
    // each frame until it dies out.
    void ZoomIn();
    void ZoomOut();
    void FadeZoomIn();
    void FadeZoomOut();
    // The world point moved horizontally into the view: viewport x at most 0.7, and at least 0 with
    // `to_edge`, else at least 0.2.
    engine::Vector3 GetMenuInCam(engine::Vector3 world, bool to_edge) const;

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void DragPan();
    void WheelZoom();
    void PinchZoom();
    void ZoomStep();
    engine::Routine CoGlideTo(engine::Vector3 target);
    engine::Routine CoEdgeScroll();
    engine::Coroutine glide_;
    engine::Coroutine edgeScroll_;
};
