// CameraControlManager: zooms, moves, shakes and bounces an orthographic camera for effect.
//
// Every operation takes the camera first; the manager holds none of its own. Moves work on the
// camera object's local position and add up: each tween adds its change of position frame by frame,
// so a zoom, a shake and a bounce running at once sum instead of overriding each other. The camera at
// rest sits at local (0, 0, 0) with orthographic size 1, where Camera_ZoomOut brings it back.
//
// The shakes and random bounces draw from the presentation's camera stream (seeded from the battle
// seed in a battle): what the camera does must never move the battle's own stream.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/media/Camera.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

// The integer values are what skill plays pass.
enum class BounceDirection {
    UP = 0,
    RIGHT = 1,
    LEFT = 2,
    DOWN = 3,
    UPRIGHT = 4,
    UPLEFT = 5,
    DOWNRIGHT = 6,
    DOWNLEFT = 7,
    RANDOM = 8
};

class CameraControlManager : public engine::Component {
  public:
    // The scene's manager: the remembered one while it lives, else the first in the loaded scenes,
    // else a new "_CameraControlManager". It belongs to the scene (it does not survive a load).
    static CameraControlManager* Ins();
    // For a caller that has just destroyed every object outside a set that holds no manager (a battle
    // world between battles): the next Ins() makes one at once instead of searching the scenes.
    static void NoneLeft();

    // Size tween from the current size; the caller may stop it. The camera does not move.
    engine::TweenPtr Camera_Zoom(engine::Camera* camera, float duration, float size, bool independent);
    // Towards a world point, clamped so the zoomed view stays on the field.
    void Camera_ZoomInPos(engine::Camera* camera, engine::Vector3 worldPoint, float duration, float size,
                          bool raise, bool narrow, bool independent);
    // Towards a point in the camera parent's space.
    void Camera_ZoomInLocal(engine::Camera* camera, engine::Vector3 localPoint, float duration, float size,
                            bool independent);
    // Stops the stand-alone moves and heads back to (0, 0, 0) at size 1; shakes and bounces go on.
    void Camera_ZoomOut(engine::Camera* camera, float duration, bool independent);
    void Camera_Move(engine::Camera* camera, engine::Vector3 offset, float duration, bool independent);
    // Jitter: a random offset within +-strength every frame for `duration`; leaves the camera where
    // the other moves put it. Every call jitters on its own.
    void Camera_Shake(engine::Camera* camera, float strength, float duration, bool independent);
    // Axis shake: pulses of `step` there and back; axes 0 both, 1 horizontal, 2 vertical. After pulse
    // `count` every pulse reverses and shrinks by `decay`. Replaces the last shake of the same axis.
    void Camera_Shake(engine::Camera* camera, float strength, float duration, int axes, float decay,
                      int count, float step, bool independent);
    // Pulses along a direction, each smaller, shorter and reversed; RANDOM (or any value outside 0..7)
    // draws one of the eight.
    void Camera_Bounce(engine::Camera* camera, float distance, float duration, int count,
                       BounceDirection direction, bool independent);
    // Kept for the plays that call it: the same as the jitter shake.
    void Camera_Shake_Raise(engine::Camera* camera, float strength, float duration, int unused,
                            bool independent);

    // The unit vector of a direction 0..7 (the diagonals as the plays have always had them).
    static engine::Vector3 BounceVector(int direction);

    // Handles of the last zoom move and axis shakes (tests read them).
    const engine::TweenPtr& zoomMoveTween() const { return zoomMoveTween_; }
    const engine::TweenPtr& shakeSequenceX() const { return shakeSequenceX_; }
    const engine::TweenPtr& shakeSequenceY() const { return shakeSequenceY_; }

    void OnDestroy() override;

  private:
    struct StandaloneMove {
        engine::Ref<engine::Camera> camera;
        std::weak_ptr<engine::Tween> tween;
    };

    void ZoomInAt(engine::Camera* camera, engine::Vector3 point, float duration, float size,
                  bool independent);
    // A stand-alone move that ZoomOut stops.
    engine::TweenPtr StartMove(engine::Camera* camera, engine::Vector3 offset, float duration,
                               engine::Ease ease, bool independent);
    engine::SequencePtr AxisSequence(engine::Camera* camera, engine::Vector3 axis, float& strength,
                                     float duration, float decay, int count, float step, bool independent);
    engine::Routine Jitter(engine::Ref<engine::Camera> camera, float strength, float duration,
                           bool independent);

    engine::TweenPtr zoomMoveTween_;
    engine::TweenPtr shakeSequenceX_;
    engine::TweenPtr shakeSequenceY_;
    std::vector<StandaloneMove> moves_;
};

// A tween that adds `offset` to the transform's local position over `duration`, frame by frame, on
// top of whatever else moves it. Killed midway it leaves the part it has added; completed, all of it.
engine::TweenPtr AdditiveLocalMove(engine::Transform* transform, engine::Vector3 offset, float duration);
