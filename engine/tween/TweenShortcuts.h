// Library-style shortcuts: tweens of transforms, of anything with alpha or colour, and of materials.
// Each returns the tween, already registered and playing; chain options on it:
//
//   DOLocalMove(unit->transform(), {0, 40, 0}, 0.3f)->SetEase(Ease::OutBack).OnComplete([&] { ... });
//   co_await DOFade(panel, 0.0f, 0.2f);               // a routine waits for the tween's end
//
// Transform tweens have the transform as their target (DOKill(transform) kills them) and are linked to
// its object: they are killed when the object is destroyed. Component tweens have the component as
// target and are linked to its object likewise. Rotation tweens go the short way on each axis unless
// relative.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/media/Material.h"
#include "engine/media/MeshRenderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UITexture.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

// Rect tweens (clip regions) interpolate each field.
template <>
struct TweenTraits<Rect> {
    static Rect Lerp(const Rect& a, const Rect& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.width + (b.width - a.width) * t,
                a.height + (b.height - a.height) * t};
    }
    static Rect Add(const Rect& a, const Rect& b) {
        return {a.x + b.x, a.y + b.y, a.width + b.width, a.height + b.height};
    }
    static Rect Sub(const Rect& a, const Rect& b) {
        return {a.x - b.x, a.y - b.y, a.width - b.width, a.height - b.height};
    }
    static Rect Times(const Rect& v, int n) {
        float k = static_cast<float>(n);
        return {v.x * k, v.y * k, v.width * k, v.height * k};
    }
};

using FloatTweenPtr = std::shared_ptr<Tweener<float>>;
using Vector2TweenPtr = std::shared_ptr<Tweener<Vector2>>;
using Vector3TweenPtr = std::shared_ptr<Tweener<Vector3>>;
using ColorTweenPtr = std::shared_ptr<Tweener<Color>>;
using PathTweenPtr = std::shared_ptr<PathTweener<Vector3>>;
using PunchTweenPtr = std::shared_ptr<PunchTweener<Vector3>>;

// --- positions ---
Vector3TweenPtr DOMove(Transform* t, Vector3 to, float duration);
FloatTweenPtr DOMoveX(Transform* t, float to, float duration);
FloatTweenPtr DOMoveY(Transform* t, float to, float duration);
FloatTweenPtr DOMoveZ(Transform* t, float to, float duration);
Vector3TweenPtr DOLocalMove(Transform* t, Vector3 to, float duration);
FloatTweenPtr DOLocalMoveX(Transform* t, float to, float duration);
FloatTweenPtr DOLocalMoveY(Transform* t, float to, float duration);
FloatTweenPtr DOLocalMoveZ(Transform* t, float to, float duration);
// Along straight segments through the waypoints (world or local), at constant speed.
PathTweenPtr DOPath(Transform* t, std::vector<Vector3> waypoints, float duration);
PathTweenPtr DOLocalPath(Transform* t, std::vector<Vector3> waypoints, float duration);
PunchTweenPtr DOPunchPosition(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                              float elasticity = 1.0f);

// --- scale ---
Vector3TweenPtr DOScale(Transform* t, Vector3 to, float duration);
Vector3TweenPtr DOScale(Transform* t, float to, float duration);
FloatTweenPtr DOScaleX(Transform* t, float to, float duration);
FloatTweenPtr DOScaleY(Transform* t, float to, float duration);
FloatTweenPtr DOScaleZ(Transform* t, float to, float duration);
PunchTweenPtr DOPunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                           float elasticity = 1.0f);

// --- rotation (Euler degrees) ---
Vector3TweenPtr DORotate(Transform* t, Vector3 euler, float duration);
Vector3TweenPtr DOLocalRotate(Transform* t, Vector3 euler, float duration);
PunchTweenPtr DOPunchRotation(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                              float elasticity = 1.0f);

// --- materials (texture offset and tiling of one texture property) ---
Vector2TweenPtr DOOffset(const std::shared_ptr<Material>& m, Vector2 to, float duration,
                         std::string property = Material::kMainTexture);
Vector2TweenPtr DOTiling(const std::shared_ptr<Material>& m, Vector2 to, float duration,
                         std::string property = Material::kMainTexture);
// On the renderer's own material (material()), linked to the renderer's object: destroying the object
// kills the tween, endless loops included.
Vector2TweenPtr DOOffset(MeshRenderer* r, Vector2 to, float duration,
                         std::string property = Material::kMainTexture);

// --- UI records: panel clip region (x, y, width, height) and offset, texture UV rectangle ---
std::shared_ptr<Tweener<Vector4>> DOClipRegion(UIPanel* panel, Vector4 to, float duration);
Vector2TweenPtr DOClipOffset(UIPanel* panel, Vector2 to, float duration);
std::shared_ptr<Tweener<Rect>> DOUvRect(UITexture* texture, Rect to, float duration);

// --- control by object ---
int DOKill(Transform* t, bool complete = false);
int DOKill(GameObject* go, bool complete = false);  // the tweens of its transform and of the object
int DOComplete(Transform* t, bool withCallbacks = true);
int DOComplete(GameObject* go, bool withCallbacks = true);

// Short-way rotation between Euler angles (each axis within 180 degrees); relative tweens are left alone.
void ShortRotation(Vector3& start, Vector3& end, bool relative);

namespace tween_detail {
template <class T>
void LinkTo(Tween& tween, T* target) {
    tween.SetTarget(target);
    if constexpr (std::is_base_of_v<Component, T>) {
        tween.SetLink(target->gameObject());
    } else if constexpr (std::is_base_of_v<Object, T>) {
        tween.SetLink(target);
    }
}
}  // namespace tween_detail

// --- anything with alpha() / SetAlpha(float): widgets, panels, textures, skeletons ---
template <class T>
requires requires(T* t) {
    { t->alpha() } -> std::convertible_to<float>;
    t->SetAlpha(1.0f);
}
FloatTweenPtr DOFade(T* target, float to, float duration) {
    auto t = Tweens::To<float>([target] { return static_cast<float>(target->alpha()); },
                               [target](const float& v) { target->SetAlpha(v); }, to, duration);
    tween_detail::LinkTo(*t, target);
    return t;
}

// --- anything with color() / SetColor(Color) ---
template <class T>
requires requires(T* t) {
    { t->color() } -> std::convertible_to<Color>;
    t->SetColor(Color{});
}
ColorTweenPtr DOColor(T* target, Color to, float duration) {
    auto t = Tweens::To<Color>([target] { return static_cast<Color>(target->color()); },
                               [target](const Color& v) { target->SetColor(v); }, to, duration);
    tween_detail::LinkTo(*t, target);
    return t;
}

// A float or int getter/setter tween linked to a component or object (camera orthographic size, a
// widget's height, a progress value...). The component is the target.
template <class V, class T>
std::shared_ptr<Tweener<V>> DOValue(T* target, std::function<V()> getter,
                                    std::function<void(const V&)> setter, V to, float duration) {
    auto t = Tweens::To<V>(std::move(getter), std::move(setter), to, duration);
    tween_detail::LinkTo(*t, target);
    return t;
}

}  // namespace engine
