/*
 * Shows one effect on each target of a buff or debuff, timed by a clock that starts when the ready
 * phase ends. SkillAction prepares the pool, waits out the ready phase, plays the clip and places
 * the effects. From there two timers run side by side: InvokeEndAfterDelay for onSkillEnd, and
 * SkillAction's own wait for SkillEndReuse.
 */
#include "battle/skills/SP_EnemyCommonBuff.h"

#include <algorithm>

#include "battle/skills/SkillSceneAccess.h"
#include "battle/skills/SkillUnitAccess.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace su = skillunit;
namespace ss = skillscene;
using engine::Vector3;

void SP_EnemyCommonBuff::InitHitEffectRoot() {
    // A filled pool is kept, so the call in each SkillAction adds no further copies.
    if (!effectPool.empty())
        return;
    SkillPlayBG::InitHitEffectRoot();
    engine::GameObject* first = buffEffectTemplate
                                    ? engine::Instantiate(*buffEffectTemplate, hitEffectRoot.get())
                                    : engine::GameObject::Create("BuffEffect", hitEffectRoot.get());
    first->transform()->SetLocalScale(Vector3::one);
    CreateEffectPool4(first, 1);
}

engine::Routine SP_EnemyCommonBuff::InvokeEndAfterDelay() {
    co_await engine::WaitForSeconds{endDelay};
    if (onSkillEnd)
        onSkillEnd();
}

engine::Routine SP_EnemyCommonBuff::SkillAction() {
    const float d = static_cast<float>(direction);
    // A buff shifts the camera before the ready phase; a debuff does so only once its effects are
    // showing, and in the opposite direction.
    if (!IsDebuff())
        ss::CameraZoomInLocal(Vector3{-200 * d, 0, 0}, 0.3f, 0.9f);
    InitHitEffectRoot();
    co_await SkillReadyNPC("Ready", true);
    if (skillSoundId != 0)
        ss::PlaySkillSFX(skillSoundId, 0);
    PlayAnimation(skillClipName, "", IdleBattleClip);
    // Counted from the ready phase's end, however late this resumed after it.
    const double from = readyEndedAt >= 0 ? readyEndedAt : engine::Time::timeAsDouble();
    // Turns a time on that clock into the wait still left: for at = 1.0, resuming 0.2 s after the
    // ready phase waits 0.8 s, and a time already past waits 0.
    auto until = [from](float at) {
        return engine::WaitForSeconds{
            std::max(at - static_cast<float>(engine::Time::timeAsDouble() - from), 0.0f)};
    };
    co_await until(effectDelay);
    // Entry i serves target i: the pool grows to every target (a side fields up to six).
    FitEffectPool(1, static_cast<int>(targets.size()));
    for (size_t i = 0; i < targets.size(); ++i) {
        if (i >= effectPool.size() || !effectPool[i])
            continue;
        engine::GameObject* fx = effectPool[i];
        fx->transform()->SetPosition(su::TransformOf(targets[i])->position());
        ss::EffectLayerSetting(fx, targets[i], 3);
        if (fx->transform()->childCount() > 0)
            ss::EffectLayerOrder(fx->transform()->GetChild(0)->gameObject(),
                                 su::SortingOrder(targets[i]) + 2);
        fx->SetActive(true);
    }
    if (IsDebuff())
        ss::CameraZoomInLocal(Vector3{200 * d, 0, 0}, 0.3f, 0.9f);
    StartCoroutine(InvokeEndAfterDelay());
    co_await until(effectDelay + 2.0f);
    SkillEndReuse(0);
}
