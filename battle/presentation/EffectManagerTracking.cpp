// The effect manager's battle-only part: effects that follow a unit's bone, listed with the battle
// scene so a main skill can park them out of sight.
#include "battle/presentation/EffectManager.h"
#include "battle/units/BattleUnitCtr.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"

using engine::Vector3;

namespace {

// Local coordinates given to an effect while its marker's offEffect flag is set.
const Vector3 kParked{5000, 5000, 5000};

}  // namespace

Vector3 EffectManager::TargetBonePos(BattleUnitCtr* unit, std::string_view bone) {
    return unit ? TargetBonePos(unit->skAni, bone) : Vector3{};
}

// Follows the bone on both axes; TrackingX differs only in the last flag it passes on. With the
// bone at (10, 40) and offsets of 5 and 20, Tracking puts the effect at (15, 60) and TrackingX at
// (15, 20).
void EffectManager::Tracking(engine::GameObject* effect, Bone bone, float duration, bool hideAtEnd,
                             float offsetX, float offsetY, bool unscaled) {
    StartTracking(effect, std::move(bone), duration, hideAtEnd, offsetX, offsetY, unscaled, true);
}

// The name is copied into the Bone because the coroutine reads it on later frames, when the
// caller's string view may no longer be valid. A null unit gives a Bone without a skeleton.
void EffectManager::Tracking(engine::GameObject* effect, BattleUnitCtr* unit, std::string_view bone,
                             float duration, bool hideAtEnd, float offsetX, float offsetY, bool unscaled) {
    Tracking(effect, Bone{unit ? unit->skAni : nullptr, std::string(bone)}, duration, hideAtEnd, offsetX,
             offsetY, unscaled);
}

void EffectManager::TrackingX(engine::GameObject* effect, Bone bone, float duration, bool hideAtEnd,
                              float offsetX, float offsetY, bool unscaled) {
    StartTracking(effect, std::move(bone), duration, hideAtEnd, offsetX, offsetY, unscaled, false);
}

void EffectManager::TrackingX(engine::GameObject* effect, BattleUnitCtr* unit, std::string_view bone,
                              float duration, bool hideAtEnd, float offsetX, float offsetY, bool unscaled) {
    TrackingX(effect, Bone{unit ? unit->skAni : nullptr, std::string(bone)}, duration, hideAtEnd, offsetX,
              offsetY, unscaled);
}

// "Pelvis" is preferred over "bone". A unit with neither, or without a skeleton, gets a fixed
// height of 70 and no coroutine, so duration and offsets play no part there.
void EffectManager::BuffTracking(engine::GameObject* effect, BattleUnitCtr* unit, float duration,
                                 float offsetX, float offsetY) {
    if (!effect || !unit)
        return;
    if (unit->skAni)
        EffectLayerSetting(effect, unit->skAni, 2);
    engine::SkeletonAnimation* sk = unit->skAni;
    const char* name = sk && sk->HasBone("Pelvis") ? "Pelvis" : sk && sk->HasBone("bone") ? "bone" : nullptr;
    if (!name) {
        effect->transform()->SetLocalPosition({0, 70, 0});
        return;
    }
    StartTracking(effect, Bone{sk, name}, duration, false, offsetX, offsetY, false, true);
}

// The list is looked up before the marker is added, so an effect that cannot be listed is left
// unchanged. The same marker goes to the list and to the coroutine, which is how a flag set
// through the list reaches a running effect.
void EffectManager::StartTracking(engine::GameObject* effect, Bone bone, float duration, bool hideAtEnd,
                                  float offsetX, float offsetY, bool unscaled, bool followY) {
    if (!effect)
        return;
    TrackedEffects* tracked = battleTrackedEffects ? battleTrackedEffects() : nullptr;
    if (!tracked)
        return;  // outside a battle there is no list to park the effect with
    auto* check = effect->AddComponent<TrackingEffectOffCheck>();
    tracked->emplace_back(check);
    StartCoroutine(
        CoTracking(effect, check, std::move(bone), duration, hideAtEnd, offsetX, offsetY, unscaled, followY));
}

// The effect and its marker are held as Refs and tested again after each wait, since either may be
// destroyed between frames.
engine::Routine EffectManager::CoTracking(engine::Ref<engine::GameObject> effect,
                                          engine::Ref<TrackingEffectOffCheck> check, Bone bone,
                                          float duration, bool hideAtEnd, float offsetX, float offsetY,
                                          bool unscaled, bool followY) {
    for (;;) {
        // Tested before the effect is placed, so a duration of zero or less never moves it. With
        // 0.05 s left and frames of 0.02 s, it is placed on three frames and the fourth pass ends
        // the routine.
        if (duration <= 0) {
            if (hideAtEnd && followY && effect)
                effect->SetActive(false);
            co_return;
        }
        if (!effect)
            co_return;
        engine::Transform* t = effect->transform();
        float z = t->localPosition().z;
        if (!bone.valid()) {
            t->SetLocalPosition({offsetX, offsetY, z});
            co_return;
        }
        // Time keeps running while the effect is parked. Once the flag is cleared, the next pass
        // reads the bone afresh and brings the effect back to it.
        if (check && check->offEffect) {
            t->SetLocalPosition(kParked);
        } else {
            Vector3 p = bone.skeleton->BoneLocalPosition(bone.name);
            t->SetLocalPosition({p.x + offsetX, followY ? p.y + offsetY : offsetY, z});
        }
        duration -= unscaled ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
}

void EffectManager::TrackTargetBone(engine::GameObject* effect, Bone bone, float offsetX, float offsetY) {
    if (!effect)
        return;
    if (bone.valid()) {
        const engine::Vector3 world =
            bone.skeleton->transform()->TransformPoint(TargetBonePos(bone.skeleton.get(), bone.name));
        const engine::Vector3 local = effect->transform()->InverseTransformPoint(world);
        engine::Debug::LogDebug("EffectManager: effect follows bone " + bone.name + " at local (" +
                                std::to_string(local.x) + ", " + std::to_string(local.y) + ")");
    }
    // The offsets add to the position the effect already has, so a second call shifts it again; z
    // stays as it is.
    effect->transform()->SetLocalPosition(effect->transform()->localPosition() +
                                          engine::Vector3{offsetX, offsetY, 0});
}
