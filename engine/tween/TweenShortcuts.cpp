/*
 * Builds tweens for the common values of transforms, materials, panels and textures, each from a
 * getter, a setter and a duration. Transform tweens go through OnTransform, Path or Punch, which
 * register the tween, make the transform its target and link it to the game object. The target is
 * what DOKill and DOComplete search by, while a lost link makes TweenManager kill the tween on its
 * next step. Material tweens hold their material weakly instead.
 */
#include "engine/tween/TweenShortcuts.h"

namespace engine {
namespace {

// What a transform tween writes whole: one mark a value, told apart by address.
constexpr char kPosition = 0, kLocalPosition = 0, kLocalScale = 0, kEulerAngles = 0, kLocalEulerAngles = 0;

// To registers the tween before its target and link are set, which works because the manager does
// not step it in between. `writes` is compared by address, so it must point to something that
// outlives the tween, such as the static marks passed here.
template <class V>
std::shared_ptr<Tweener<V>> OnTransform(Transform* t, std::function<V()> get,
                                        std::function<void(const V&)> set, V to, float duration,
                                        const void* writes) {
    auto tw = Tweens::To<V>(std::move(get), std::move(set), to, duration);
    tw->SetTarget(t).SetAppliesQuietly().SetWrites(writes);
    if (t)
        tw->SetLink(t->gameObject());
    return tw;
}

// Gives PathTweener a plain function whose address it can take as its measure between points.
float Distance3(const Vector3& a, const Vector3& b) {
    return Vector3::Distance(a, b);
}

// `local` is captured by both lambdas, so reading and writing stay in the same space. Unlike
// OnTransform, this sets neither a write mark nor quiet applying.
PathTweenPtr Path(Transform* t, std::vector<Vector3> points, float duration, bool local) {
    std::function<Vector3()> get = [t, local] { return local ? t->localPosition() : t->position(); };
    std::function<void(const Vector3&)> set = [t, local](const Vector3& v) {
        local ? t->SetLocalPosition(v) : t->SetPosition(v);
    };
    auto tw = MakeTween<PathTweener<Vector3>>(std::move(get), std::move(set), std::move(points), duration,
                                              &Distance3);
    tw->SetTarget(t);
    if (t)
        tw->SetLink(t->gameObject());
    TweenManager::Ins().Add(tw);
    return tw;
}

// The caller picks the value through `get` and `set`, so position, scale and rotation share this
// one set-up.
PunchTweenPtr Punch(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity,
                    std::function<Vector3()> get, std::function<void(const Vector3&)> set) {
    auto tw = MakeTween<PunchTweener<Vector3>>(std::move(get), std::move(set), punch, duration, vibrato,
                                               elasticity);
    tw->SetTarget(t);
    if (t)
        tw->SetLink(t->gameObject());
    TweenManager::Ins().Add(tw);
    return tw;
}

}  // namespace

// Moves the end to the equivalent angle nearest the start, axis by axis. From 350 to 10 the
// difference is 20, so the end becomes 370 and the turn passes through 360 instead of going back
// 340 degrees. A relative end is left as it is, so a turn of more than 180 degrees keeps its full
// length.
void ShortRotation(Vector3& start, Vector3& end, bool relative) {
    if (relative)
        return;
    end = {start.x + Mathf::DeltaAngle(start.x, end.x), start.y + Mathf::DeltaAngle(start.y, end.y),
           start.z + Mathf::DeltaAngle(start.z, end.z)};
}

Vector3TweenPtr DOMove(Transform* t, Vector3 to, float duration) {
    return OnTransform<Vector3>(
        t, [t] { return t->position(); }, [t](const Vector3& v) { t->SetPosition(v); }, to, duration,
        &kPosition);
}

// The setter reads the whole vector again and changes one axis, so tweens on different axes can
// run together: DOMoveX to 5 and DOMoveY to 3 end at x 5, y 3. kWrites is static inside each
// generated function, which gives every axis tween a mark of its own.
#define CLIENT_AXIS_TWEEN(NAME, GET, SET, AXIS)                  \
    FloatTweenPtr NAME(Transform* t, float to, float duration) { \
        static constexpr char kWrites = 0;                       \
        return OnTransform<float>(                               \
            t, [t] { return t->GET().AXIS; },                    \
            [t](const float& v) {                                \
                Vector3 p = t->GET();                            \
                p.AXIS = v;                                      \
                t->SET(p);                                       \
            },                                                   \
            to, duration, &kWrites);                             \
    }

CLIENT_AXIS_TWEEN(DOMoveX, position, SetPosition, x)
CLIENT_AXIS_TWEEN(DOMoveY, position, SetPosition, y)
CLIENT_AXIS_TWEEN(DOMoveZ, position, SetPosition, z)
CLIENT_AXIS_TWEEN(DOLocalMoveX, localPosition, SetLocalPosition, x)
CLIENT_AXIS_TWEEN(DOLocalMoveY, localPosition, SetLocalPosition, y)
CLIENT_AXIS_TWEEN(DOLocalMoveZ, localPosition, SetLocalPosition, z)
CLIENT_AXIS_TWEEN(DOScaleX, localScale, SetLocalScale, x)
CLIENT_AXIS_TWEEN(DOScaleY, localScale, SetLocalScale, y)
CLIENT_AXIS_TWEEN(DOScaleZ, localScale, SetLocalScale, z)
#undef CLIENT_AXIS_TWEEN

Vector3TweenPtr DOLocalMove(Transform* t, Vector3 to, float duration) {
    return OnTransform<Vector3>(
        t, [t] { return t->localPosition(); }, [t](const Vector3& v) { t->SetLocalPosition(v); }, to,
        duration, &kLocalPosition);
}

PathTweenPtr DOPath(Transform* t, std::vector<Vector3> waypoints, float duration) {
    return Path(t, std::move(waypoints), duration, false);
}

PathTweenPtr DOLocalPath(Transform* t, std::vector<Vector3> waypoints, float duration) {
    return Path(t, std::move(waypoints), duration, true);
}

// Punches the local position, so a parent that moves meanwhile still carries the object along.
PunchTweenPtr DOPunchPosition(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Punch(
        t, punch, duration, vibrato, elasticity, [t] { return t->localPosition(); },
        [t](const Vector3& v) { t->SetLocalPosition(v); });
}

Vector3TweenPtr DOScale(Transform* t, Vector3 to, float duration) {
    return OnTransform<Vector3>(
        t, [t] { return t->localScale(); }, [t](const Vector3& v) { t->SetLocalScale(v); }, to, duration,
        &kLocalScale);
}

// One factor for all three axes: 2 becomes (2, 2, 2).
Vector3TweenPtr DOScale(Transform* t, float to, float duration) {
    return DOScale(t, Vector3{to, to, to}, duration);
}

PunchTweenPtr DOPunchScale(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Punch(
        t, punch, duration, vibrato, elasticity, [t] { return t->localScale(); },
        [t](const Vector3& v) { t->SetLocalScale(v); });
}

Vector3TweenPtr DORotate(Transform* t, Vector3 euler, float duration) {
    auto tw = OnTransform<Vector3>(
        t, [t] { return t->eulerAngles(); }, [t](const Vector3& v) { t->SetEulerAngles(v); }, euler, duration,
        &kEulerAngles);
    // Without this, a target given as 10 from a start of 350 would turn the long way round.
    tw->SetAdjust(&ShortRotation);
    return tw;
}

Vector3TweenPtr DOLocalRotate(Transform* t, Vector3 euler, float duration) {
    auto tw = OnTransform<Vector3>(
        t, [t] { return t->localEulerAngles(); }, [t](const Vector3& v) { t->SetLocalEulerAngles(v); }, euler,
        duration, &kLocalEulerAngles);
    tw->SetAdjust(&ShortRotation);
    return tw;
}

// ShortRotation is not used here: `punch` is the size of a swing, not an angle to arrive at.
PunchTweenPtr DOPunchRotation(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Punch(
        t, punch, duration, vibrato, elasticity, [t] { return t->localEulerAngles(); },
        [t](const Vector3& v) { t->SetLocalEulerAngles(v); });
}

// The tween does not keep the material alive. Once the material has gone, the getter gives a zero
// offset and the setter does nothing, while the tween itself runs on. The raw pointer set as
// target serves to find the tween by material.
Vector2TweenPtr DOOffset(const std::shared_ptr<Material>& m, Vector2 to, float duration,
                         std::string property) {
    std::weak_ptr<Material> weak = m;
    auto tw = Tweens::To<Vector2>(
        [weak, property] {
            auto mat = weak.lock();
            if (!mat)
                return Vector2{};
            TextureTransform tt = mat->GetTextureTransform(property);
            return Vector2{tt.offsetX, tt.offsetY};
        },
        [weak, property](const Vector2& v) {
            if (auto mat = weak.lock())
                mat->SetTextureOffset(property, v.x, v.y);
        },
        to, duration);
    tw->SetTarget(m.get());
    return tw;
}

// `r` must not be null. The link goes to the renderer's object but the target stays the material,
// so DOKill on the game object does not match this tween.
Vector2TweenPtr DOOffset(MeshRenderer* r, Vector2 to, float duration, std::string property) {
    auto tw = DOOffset(r->material(), to, duration, std::move(property));
    tw->SetLink(r->gameObject());
    return tw;
}

Vector2TweenPtr DOTiling(const std::shared_ptr<Material>& m, Vector2 to, float duration,
                         std::string property) {
    std::weak_ptr<Material> weak = m;
    auto tw = Tweens::To<Vector2>(
        [weak, property] {
            auto mat = weak.lock();
            if (!mat)
                return Vector2{1, 1};
            TextureTransform tt = mat->GetTextureTransform(property);
            return Vector2{tt.scaleX, tt.scaleY};
        },
        [weak, property](const Vector2& v) {
            if (auto mat = weak.lock())
                mat->SetTextureScale(property, v.x, v.y);
        },
        to, duration);
    tw->SetTarget(m.get());
    return tw;
}

std::shared_ptr<Tweener<Vector4>> DOClipRegion(UIPanel* panel, Vector4 to, float duration) {
    return DOValue<Vector4>(
        panel, [panel] { return panel->baseClipRegion(); },
        [panel](const Vector4& v) { panel->SetBaseClipRegion(v); }, to, duration);
}

Vector2TweenPtr DOClipOffset(UIPanel* panel, Vector2 to, float duration) {
    return DOValue<Vector2>(
        panel, [panel] { return panel->clipOffset(); },
        [panel](const Vector2& v) { panel->SetClipOffset(v); }, to, duration);
}

// uvRect is a plain field, so it is read and written directly, through a raw pointer that must
// stay valid while the tween runs.
std::shared_ptr<Tweener<Rect>> DOUvRect(UITexture* texture, Rect to, float duration) {
    return DOValue<Rect>(
        texture, [texture] { return texture->uvRect; }, [texture](const Rect& r) { texture->uvRect = r; }, to,
        duration);
}

int DOKill(Transform* t, bool complete) {
    return t ? Tweens::Kill(t, complete) : 0;
}
// Tweens may have either the transform or the game object as target, so both are searched and the
// counts added: 3 on the transform and 1 on the object return 4. A null object returns 0.
int DOKill(GameObject* go, bool complete) {
    return go ? Tweens::Kill(go->transform(), complete) + Tweens::Kill(go, complete) : 0;
}
int DOComplete(Transform* t, bool withCallbacks) {
    return t ? Tweens::Complete(t, withCallbacks) : 0;
}
// Searches both targets as DOKill does; tweens already complete are not counted.
int DOComplete(GameObject* go, bool withCallbacks) {
    return go ? Tweens::Complete(go->transform(), withCallbacks) + Tweens::Complete(go, withCallbacks) : 0;
}

}  // namespace engine
