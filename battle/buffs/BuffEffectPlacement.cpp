// Where a status effect's visible object goes once the effect has landed: following the holder, on the
// holder's sorting order, or a little above it. Presentation only: nothing here touches an outcome.
#include <string>

#include "battle/BattleFacts.h"
#include "battle/buffs/BuffBG.h"
#include "battle/buffs/BuffEffectDestory.h"
#include "battle/buffs/ControlKinds.h"
#include "battle/units/BattleUnitView.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"

namespace {

// Given as the following time by GUARD and STEALTH in place of buffDurationTime, so their
// following does not depend on the effect's own duration.
constexpr float kForever = 10000;
// A local offset, measured from the effect's parent and not from the scene.
const engine::Vector3 kAbove{0, 40, 0};

using Stage = BattleFact::Stage;

// How the effect object shows on its holder; only the presentation acts on it.
void StageOn(BattleUnitCtr* holder, engine::GameObject* effect, Stage stage, int order, float seconds = 0,
             float y = 0) {
    // Designated initialisers must keep the order in which BattleFact declares its fields.
    // Anything not named here takes its default.
    PostBattleFact({.kind = BattleFact::Kind::EffectStaged,
                    .unit = holder,
                    .stage = stage,
                    .object = effect,
                    .order = order,
                    .seconds = seconds,
                    .y = y});
}

}  // namespace

// Null when the effect has no visible object, so callers test the result before staging.
engine::GameObject* BuffBG::EffectObject() const {
    return buffEffectDestory ? buffEffectDestory->gameObject() : nullptr;
}

void BuffBG::PlaceEffectObject() {
    engine::GameObject* effect = EffectObject();
    BattleUnitView holder = battleUnitCtr;
    if (!effect || !holder)
        return;
    // There is no default case, so a placement without a case here leaves the object where it was
    // created.
    switch (Kind().placement) {
        case EffectPlacement::NONE:
            return;
        case EffectPlacement::FOLLOW:
            StageOn(holder, effect, Stage::Follow, 0, buffDurationTime);
            return;
        case EffectPlacement::ORDER2_FOLLOW:
            StageOn(holder, effect, Stage::FigureLayer, 2);
            StageOn(holder, effect, Stage::Follow, 0, buffDurationTime);
            return;
        case EffectPlacement::ORDER2_ABOVE:
            StageOn(holder, effect, Stage::FigureLayer, 2);
            effect->transform()->SetLocalPosition(kAbove);
            return;
        case EffectPlacement::GUARD:
            StageOn(holder, effect, Stage::Follow, 0, kForever);
            StageOn(holder, effect, Stage::UnitLayer, 90);
            return;
        case EffectPlacement::STEALTH:
            // STEALTH is the one placement that passes a y, and its order of 91 differs from
            // GUARD's 90 on the same unit layer.
            StageOn(holder, effect, Stage::Follow, 0, kForever, -70);
            StageOn(holder, effect, Stage::UnitLayer, 91);
            return;
    }
}

// ---- the stun's rings ----------------------------------------------------------------------------

void B_Stun::PlaceEffectObject() {
    engine::GameObject* effect = EffectObject();
    BattleUnitView holder = battleUnitCtr;
    if (!effect || !holder)
        return;
    StageOn(holder, effect, Stage::FigureLayer, 2);
    engine::Transform* t = effect->transform();
    // A holder without a unit row counts as origin 0 and so takes the default placement.
    const int origin = View(holder)->r_unit() ? View(holder)->r_unit()->origin_id : 0;
    switch (View(holder)->r_unit() ? origin : 0) {
        case 181221:
            t->SetLocalPosition({-170, 250, 0});
            t->SetLocalScale(engine::Vector3::one * 1.5f);
            return;
        case 181231:
            t->SetLocalPosition({-165, 120, 0});
            t->SetLocalScale(engine::Vector3::one * 1.5f);
            return;
        case 181211: {
            t->SetLocalScale(engine::Vector3::one * 1.5f);
            for (auto& copy : extraEffects) {
                // The copies share the first ring's parent, so one set of local coordinates serves
                // all three.
                copy = engine::Instantiate(effect, t->parent());
                copy->transform()->SetLocalScale(engine::Vector3::one * 1.5f);
            }
            // Read once at landing and passed to the routine, which adds it to every bone
            // position. Without a skeleton the offset is zero.
            const engine::Vector3 at = View(holder)->skAni()
                                           ? View(holder)->skAni()->transform()->localPosition()
                                           : engine::Vector3{};
            if (gameObject()->activeInHierarchy())
                StartCoroutine(FollowEffectBones(at.x, at.y));
            return;
        }
        default:
            t->SetLocalPosition(kAbove);
            return;
    }
}

// The boss's three heads each wear a ring, as long as the first one is there.
engine::Routine B_Stun::FollowEffectBones(float skeletonX, float skeletonY) {
    engine::Ref<engine::GameObject> first(EffectObject());
    // Sideways offset per head. With the third bone at x 10 and the skeleton at x 5, the third
    // ring stands at 10 + 5 + 90 = 105.
    const float dx[3] = {60, 60, 90};
    while (first) {
        // Looked up again each frame, because the holder or its skeleton may be gone. The rings
        // then stay still while the loop goes on.
        engine::SkeletonAnimation* sk = battleUnitCtr ? Holder()->skAni() : nullptr;
        engine::GameObject* rings[3] = {first.get(), extraEffects[0].get(), extraEffects[1].get()};
        for (int i = 0; i < 3 && sk; ++i) {
            const std::string bone = "Effect_" + std::to_string(i + 1);
            // A missing ring or bone skips only that head.
            if (!rings[i] || !sk->HasBone(bone))
                continue;
            const engine::Vector3 b = sk->BoneLocalPosition(bone);
            rings[i]->transform()->SetLocalPosition({b.x + skeletonX + dx[i], b.y + skeletonY + 20, 0});
        }
        co_await engine::NextFrame{};
    }
}

// Removes only the two copies here, then lets the base class put the holder back to idle.
void B_Stun::OnEnd() {
    for (auto& copy : extraEffects) {
        if (!copy)
            continue;
        if (auto* destroyer = copy->GetComponent<BuffEffectDestory>())
            destroyer->BuffDestory(false);
        else
            engine::Destroy(copy.get());
        // An emptied slot is skipped by a second call and by the bone-following loop.
        copy = nullptr;
    }
    IdleOnEndKind::OnEnd();
}
