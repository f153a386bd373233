/*
 * Moves, shakes and bounces cameras with steps that add to the local position instead of setting
 * it, so several can overlap and each keeps its share. StartMove records its moves in moves_,
 * which lets Camera_ZoomOut kill those of one camera before it heads back to the local origin;
 * shakes and bounces are not recorded there. Size 1 is the unzoomed state that ZoomOut returns to.
 * One manager serves all callers, made on first use and cached in Remembered.
 */
#include "battle/presentation/CameraControlManager.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "battle/BattleRandom.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"

using engine::Vector3;

namespace {

engine::Ref<CameraControlManager>& Remembered() {
    static engine::Ref<CameraControlManager> ref;
    return ref;
}

}  // namespace

engine::TweenPtr AdditiveLocalMove(engine::Transform* transform, Vector3 offset, float duration) {
    // The tween drives a factor from 0 to 1 and adds only the change since its last step, so other
    // moves of the same transform keep their share.
    auto applied = std::make_shared<float>(0.0f);
    engine::Ref<engine::GameObject> owner(transform->gameObject());
    auto t = engine::Tweens::To<float>(
        [applied] { return *applied; },
        [applied, owner, offset](const float& v) {
            // With an offset of 100, a step from 0.2 to 0.5 adds 30. On the way back of a Yoyo
            // loop the change is negative and takes the same amount away again.
            float change = v - *applied;
            *applied = v;
            if (owner)
                owner->transform()->SetLocalPosition(owner->transform()->localPosition() + offset * change);
        },
        1.0f, duration);
    t->ChangeStartValue(0.0f);
    t->SetTarget(transform);
    t->SetLink(transform->gameObject());
    return t;
}

void CameraControlManager::NoneLeft() {
    // While the cache still names a manager, the shared search is not told that none is left.
    if (!Remembered().get())
        engine::Singleton<CameraControlManager>::NoneLeft();
}

CameraControlManager* CameraControlManager::Ins() {
    auto& ref = Remembered();
    // A manager already waiting to be destroyed counts as gone, so callers are not handed one
    // about to vanish.
    if (CameraControlManager* m = ref.get(); m && !m->destroyPending())
        return m;
    // With no engine running nothing is created, so callers can get null.
    if (!engine::Engine::Current())
        return nullptr;
    // The shared search, which a reset can tell that none is left; the remembered one is the cache.
    CameraControlManager* m = engine::Singleton<CameraControlManager>::Search();
    if (!m || m->destroyPending())
        m = engine::GameObject::Create("_CameraControlManager")->AddComponent<CameraControlManager>();
    ref = m;
    return m;
}

void CameraControlManager::OnDestroy() {
    // Clears the cache only if it names this object, so an old manager's late destruction does not
    // drop its successor.
    if (Remembered().get() == this)
        Remembered() = nullptr;
}

engine::TweenPtr CameraControlManager::Camera_Zoom(engine::Camera* camera, float duration, float size,
                                                   bool independent) {
    if (!camera)
        return nullptr;
    auto t = engine::DOValue<float>(
        camera, [camera] { return camera->orthographicSize; },
        [camera](const float& v) { camera->orthographicSize = v; }, size, duration);
    // When independent is true the zoom ignores the time scale and keeps its length while play is
    // sped up or slowed.
    t->SetUpdate(independent);
    return t;
}

engine::TweenPtr CameraControlManager::StartMove(engine::Camera* camera, Vector3 offset, float duration,
                                                 engine::Ease ease, bool independent) {
    auto t = AdditiveLocalMove(camera->transform(), offset, duration);
    if (ease != engine::Ease::Unset)
        t->SetEase(ease);
    t->SetUpdate(independent);
    // Finished moves and those of destroyed cameras are dropped before each new entry, so the list
    // does not grow with every move. It holds weak handles and keeps no tween alive.
    std::erase_if(moves_, [](const StandaloneMove& m) {
        return !m.camera || m.tween.expired() || m.tween.lock()->IsDone();
    });
    moves_.push_back({camera, t});
    return t;
}

void CameraControlManager::ZoomInAt(engine::Camera* camera, Vector3 point, float duration, float size,
                                    bool independent) {
    // The old move would go on adding its remaining steps and carry the camera past the new point.
    // It is killed where it stands, and the change below is measured from there.
    if (zoomMoveTween_)
        zoomMoveTween_->Kill(false);
    Vector3 change = point - camera->transform()->localPosition();
    zoomMoveTween_ = StartMove(camera, change, duration, engine::Ease::OutQuad, independent);
    Camera_Zoom(camera, duration, size, independent);
}

namespace {

// Clamps one coordinate to +-limit; a clamped point is brought to the camera's plane.
void ClampAxis(float& v, float& z, float limit) {
    if (v > limit) {
        v = limit;
        z = 0;
    } else if (v < -limit) {
        v = -limit;
        z = 0;
    }
}

}  // namespace

void CameraControlManager::Camera_ZoomInPos(engine::Camera* camera, Vector3 worldPoint, float duration,
                                            float size, bool raise, bool narrow, bool independent) {
    if (!camera)
        return;
    engine::Transform* parent = camera->transform()->parent();
    // The limits and the moves are in the space of the camera's parent, so the world point is
    // converted first.
    Vector3 p = parent ? parent->InverseTransformPoint(worldPoint) : worldPoint;
    // The closer the zoom, the farther the camera may go: at size 0.8 the limit is 0.2 x 500 + 80
    // = 180, or 150 when narrow; at size 1 it is 80 or 50.
    ClampAxis(p.x, p.z, (1.0f - size) * 500.0f + (narrow ? 50.0f : 80.0f));
    // Raised before the vertical clamp, so the lift cannot push the point past the limit, which is
    // 340 at size 0.8.
    if (raise)
        p.y += 45.0f;
    ClampAxis(p.y, p.z, (1.0f - size) * 900.0f + 160.0f);
    ZoomInAt(camera, p, duration, size, independent);
}

void CameraControlManager::Camera_ZoomInLocal(engine::Camera* camera, Vector3 localPoint, float duration,
                                              float size, bool independent) {
    if (!camera)
        return;
    Vector3 p = localPoint;
    // The point is already local, so it needs no conversion; the limits are those of the wide,
    // unraised case above.
    ClampAxis(p.x, p.z, (1.0f - size) * 500.0f + 80.0f);
    ClampAxis(p.y, p.z, (1.0f - size) * 900.0f + 160.0f);
    ZoomInAt(camera, p, duration, size, independent);
}

void CameraControlManager::Camera_ZoomOut(engine::Camera* camera, float duration, bool independent) {
    if (!camera)
        return;
    for (auto& m : moves_) {
        if (m.camera.get() != camera)
            continue;
        // Stopped without completing, so the camera does not jump to the move's end. This has to
        // come before the way back is measured below, or leftover steps would shift the camera off
        // the origin.
        if (auto t = m.tween.lock())
            t->Kill(false);
    }
    std::erase_if(moves_,
                  [camera](const StandaloneMove& m) { return !m.camera || m.camera.get() == camera; });
    StartMove(camera, Vector3{} - camera->transform()->localPosition(), duration, engine::Ease::OutQuad,
              independent);
    Camera_Zoom(camera, duration, 1.0f, independent);
}

void CameraControlManager::Camera_Move(engine::Camera* camera, Vector3 offset, float duration,
                                       bool independent) {
    if (!camera)
        return;
    StartMove(camera, offset, duration, engine::Ease::Unset, independent);
}

engine::Routine CameraControlManager::Jitter(engine::Ref<engine::Camera> camera, float strength,
                                             float duration, bool independent) {
    float elapsed = 0;
    while (elapsed < duration) {
        if (!camera)
            co_return;
        elapsed += independent ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
        engine::RandomSource& random = PresentationRandom(PresentationStream::Camera);
        Vector3 jolt{random.Range(-strength, strength), random.Range(-strength, strength), 0};
        camera->transform()->SetLocalPosition(camera->transform()->localPosition() + jolt);
        co_await engine::NextFrame{};
        // The camera may have been destroyed during the wait.
        if (!camera)
            co_return;
        // Takes back exactly this frame's jolt rather than restoring a saved position, so whatever
        // a tween moved in between is kept.
        camera->transform()->SetLocalPosition(camera->transform()->localPosition() - jolt);
    }
}

void CameraControlManager::Camera_Shake(engine::Camera* camera, float strength, float duration,
                                        bool independent) {
    if (!camera || duration <= 0)
        return;
    StartCoroutine(Jitter(engine::Ref<engine::Camera>(camera), strength, duration, independent));
}

void CameraControlManager::Camera_Shake_Raise(engine::Camera* camera, float strength, float duration,
                                              int /*unused*/, bool independent) {
    Camera_Shake(camera, strength, duration, independent);
}

engine::SequencePtr CameraControlManager::AxisSequence(engine::Camera* camera, Vector3 axis, float& strength,
                                                       float duration, float decay, int count, float step,
                                                       bool independent) {
    auto seq = engine::Tweens::NewSequence();
    seq->SetUpdate(independent);
    seq->SetTarget(camera->transform());
    seq->SetLink(camera->gameObject());
    // A pulse is one step out and one step back: a duration of 1 with a step of 0.125 gives 8
    // steps, so 4 pulses. A step of zero or less gives none and avoids the division.
    int pulses = step > 0 ? static_cast<int>(duration / step) / 2 : 0;
    for (int i = 1; i <= pulses; ++i) {
        Vector3 v = axis * strength;
        seq->Append(AdditiveLocalMove(camera->transform(), v, step));
        seq->Append(AdditiveLocalMove(camera->transform(), Vector3{} - v, step));
        // From pulse number count on, each pulse flips the direction and shrinks by decay.
        // Strength 10, decay 0.5 and count 2 give pulses of 10, 10, -5 and 2.5. As strength is a
        // reference, the caller sees the last value.
        if (i >= count)
            strength = -(strength * decay);
    }
    return seq;
}

void CameraControlManager::Camera_Shake(engine::Camera* camera, float strength, float duration, int axes,
                                        float decay, int count, float step, bool independent) {
    // 0 shakes both axes, 1 the horizontal and 2 the vertical; other values do nothing.
    if (!camera || axes < 0 || axes > 2)
        return;
    // The vertical part carries on from the strength (sign and decay) the horizontal part left.
    if (axes == 0 || axes == 1) {
        // Completed rather than killed: each pulse returns what it added, so a finished sequence
        // leaves no offset, while one cut off midway would leave the camera displaced.
        if (shakeSequenceX_)
            shakeSequenceX_->Complete(true);
        shakeSequenceX_ =
            AxisSequence(camera, {1, 0, 0}, strength, duration, decay, count, step, independent);
    }
    if (axes == 0 || axes == 2) {
        if (shakeSequenceY_)
            shakeSequenceY_->Complete(true);
        // When both axes shake, the vertical steps last 5 ms longer, so the two drift out of step
        // instead of tracing one straight diagonal.
        float stepY = axes == 0 ? step + 0.005f : step;
        shakeSequenceY_ =
            AxisSequence(camera, {0, 1, 0}, strength, duration, decay, count, stepY, independent);
    }
}

// Diagonals are not scaled to unit length: direction 5 moves the full distance on both axes, about
// 1.41 times as far as direction 0.
Vector3 CameraControlManager::BounceVector(int direction) {
    switch (direction) {
        case 0:
            return {0, 1, 0};
        case 1:
            return {1, 0, 0};
        case 2:
            return {-1, 0, 0};
        case 3:
            return {0, -1, 0};
        case 4:
            return {1, 1, 1};
        case 5:
            return {-1, 1, 0};
        case 6:
            return {1, -1, 0};
        case 7:
            return {-1, -1, -1};
        default:
            return {};
    }
}

void CameraControlManager::Camera_Bounce(engine::Camera* camera, float distance, float duration, int count,
                                         BounceDirection direction, bool independent) {
    if (!camera)
        return;
    int d = static_cast<int>(direction);
    // A value outside 0 to 7 asks for a random direction.
    if (d < 0 || d > 7)
        d = PresentationRandom(PresentationStream::Camera).Range(0, 8);
    Vector3 v = BounceVector(d) * distance;
    auto seq = engine::Tweens::NewSequence();
    seq->SetUpdate(independent);
    seq->SetTarget(camera->transform());
    seq->SetLink(camera->gameObject());
    engine::Transform* t = camera->transform();
    // A count of 1 or less is a single swing, half the duration out and half back.
    if (count < 2) {
        seq->Append(AdditiveLocalMove(t, v, duration * 0.5f));
        seq->Append(AdditiveLocalMove(t, Vector3{} - v, duration * 0.5f));
        return;
    }
    for (int k = count; k >= 1; --k) {
        // Each swing is shorter in both reach and time: count 3 gives factors 1, 2/3 and 1/3, so
        // the whole bounce lasts twice the duration.
        float f = static_cast<float>(k) / static_cast<float>(count);
        seq->Append(AdditiveLocalMove(t, v * f, f * duration * 0.5f));
        seq->Append(AdditiveLocalMove(t, Vector3{} - v * f, f * duration * 0.5f));
        // The next swing goes to the opposite side.
        v = Vector3{} - v;
    }
}
