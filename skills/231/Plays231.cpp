#include "skills/231/Plays231.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/BattleRandom.h"
#include "battle/skills/SkillSceneAccess.h"
#include "battle/skills/SkillUnitAccess.h"
#include "battle/units/BattleUnitCtr.h"
#include "data/master/UnitRecords.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/media/ParticleSystem.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenShortcuts.h"

namespace su = skillunit;
namespace ss = skillscene;
using engine::Vector3;

namespace family231 {
namespace {

using Kind = SkillTimeline::Kind;

bool IsSkillEvent(std::string_view name) {
    return name.substr(0, 5) == "Skill";
}

int BranchDigit(BattleUnitCtr* u) {
    return u && u->r_unit ? u->r_unit->branch % 10 : 0;
}

void Shake(float strength, float duration) {
    ss::CameraShake(strength, duration, 0, 0.9f, 2, 0.02f);
}

// The row of a play's table that names this class; none when no row does.
template <class Row, size_t N>
const Row* RowNamed(const Row (&rows)[N], std::string_view play) {
    for (const Row& row : rows)
        if (row.play == play)
            return &row;
    return nullptr;
}

// One inactive copy of a shared effect under `parent`, layered on the unit; none when it is not loaded.
engine::GameObject* Parked(std::string_view effect, engine::Transform* parent, BattleUnitCtr* on,
                           int offset) {
    engine::GameObject* copy = effect.empty() ? nullptr : ss::CopySharedEffect(effect, parent);
    if (!copy)
        return nullptr;
    copy->SetActive(false);
    ss::EffectLayerSetting(copy, on, offset);
    return copy;
}

}  // namespace

// ---- 231005, 231008 ----

BranchPlay::Variant BranchPlay::VariantOf(int digit) const {
    const bool first = className() == "SP_231005";
    switch (digit) {
        case 1:
            return Variant::DASH;
        case 2:
            return first ? Variant::SIX_HITS : Variant::AREA;
        case 3:
            return first ? Variant::AREA : Variant::SIX_HITS;
        default:
            return Variant::NONE;
    }
}

const BranchPlay::Look& BranchPlay::LookOf() const {
    static const Look first{-150, 1.5f, {90, 120}, {2.5f, 3}, {0.3f, 0.5f}};
    static const Look second{-100, 1, {90, 120}, {1.5f, 2}, {0.3f, 0.5f}};
    return className() == "SP_231005" ? first : second;
}

engine::Routine BranchPlay::Timeline() {
    variant_ = VariantOf(BranchDigit(caster));
    hitCount = variant_ == Variant::SIX_HITS ? 6 : 1;
    const Look& look = LookOf();
    // Bound before any of them moves.
    hitMark_ = Child(1);
    engine::GameObject* mark = hitMark_.get();
    engine::GameObject* pattern = Child(2);
    if ((variant_ == Variant::SIX_HITS || variant_ == Variant::AREA) && pattern)
        for (BattleUnitCtr* u : targets) {
            engine::GameObject* copy = engine::Instantiate(pattern, transform());
            copy->transform()->SetLocalScale(Vector3::one * look.markScale);
            copy->SetActive(false);
            ss::EffectLayerSetting(copy, u, 3);
            marks_.emplace_back(copy);
        }
    if (variant_ == Variant::SIX_HITS && mark)
        for (BattleUnitCtr* u : targets) {
            engine::GameObject* set = engine::Instantiate(mark, transform());
            set->transform()->SetLocalScale(Vector3::one);
            std::vector<engine::Ref<engine::GameObject>> bursts;
            for (int k = 0; k < set->transform()->childCount(); ++k) {
                engine::GameObject* burst = set->transform()->GetChild(k)->gameObject();
                burst->SetActive(false);
                bursts.emplace_back(burst);
            }
            bursts_.push_back(std::move(bursts));
            const int x = Offset(-45, 45);
            const int y = Offset(-15, 45);
            set->transform()->SetPosition(su::TransformOf(u)->position());
            set->transform()->Translate(Vector3{static_cast<float>(x), static_cast<float>(y + 90), 0});
            ss::EffectLayerSetting(set, u, 3);
        }
    // The dash's burst stays where it struck while the caster lunges.
    if (variant_ == Variant::DASH && mark) {
        mark->transform()->SetParent(su::TransformOf(caster)->parent(), true);
        outside_ = mark;
    }
    if (mark) {
        // The burst shows at the hits only; in the six hits it is only the pattern of the sets.
        mark->SetActive(false);
        ss::EffectLayerSetting(mark, mainTarget, 3);
    }
    // The hits come on the clip's events (OnAttackEvent).
    SkillTimeline timeline;
    ReadyMoments(timeline);
    timeline.After(0, Kind::CLIP, [this] {
        if (engine::GameObject* fx = Child(0))
            ss::EffectLayerSetting(fx, caster, 3);
        hitIndex = 0;
        Listen(Clip("Skill", variant_ == Variant::DASH ? "" : "Idle"));
    });
    if (variant_ == Variant::DASH) {
        // The burst goes back under the play, so that it ends with it whatever comes next.
        timeline
            .After(2.0f, Kind::EFFECT,
                   [this] {
                       if (engine::GameObject* burst = hitMark_.get())
                           burst->transform()->SetParent(transform(), true);
                       outside_ = nullptr;
                   })
            .After(0, Kind::TEST, [this] { return CasterAlive(); })
            .After(0, Kind::CLIP,
                   [this] {
                       if (engine::SkeletonAnimation* sk = su::SkeletonOf(caster))
                           sk->AddAnimation(0, IdleClip, true, 0);
                   })
            .After(0, Kind::PHASE, [this] { return FadeBack(); });
    } else if (variant_ != Variant::NONE) {
        timeline
            .After(0, Kind::EFFECT,
                   [this] {
                       ShowMarks();
                       if (className() == "SP_231005")
                           ss::CameraZoomInLocal(Vector3{200.0f * static_cast<float>(direction), -50, 0},
                                                 0.4f, 0.9f);
                   })
            .Wait(variant_ == Variant::SIX_HITS ? 3.0f : 2.5f);
    }
    co_await timeline.Run();
}

void BranchPlay::ShowMarks() {
    const Look& look = LookOf();
    const int v = variant_ == Variant::SIX_HITS ? 0 : 1;
    for (size_t i = 0; i < marks_.size() && i < targets.size(); ++i) {
        engine::GameObject* m = marks_[i].get();
        if (!m)
            continue;
        m->transform()->SetPosition(su::TransformOf(targets[i])->position());
        m->transform()->Translate(Vector3{0, look.markHeight[v], 0});
        m->transform()->SetLocalScale(Vector3::one * look.markFrom[v]);
        auto shrink = engine::DOScale(m->transform(), look.markScale, look.markSeconds[v]);
        if (variant_ == Variant::AREA)
            shrink->SetEase(engine::Ease::Linear);
        m->SetActive(true);
    }
}

void BranchPlay::OnDestroy() {
    if (engine::GameObject* mark = outside_.get(); mark && !mark->destroyPending())
        engine::Destroy(mark);
    TimelinePlay::OnDestroy();
}

void BranchPlay::OnAttackEvent(engine::TrackEntry&, const engine::SkeletonEvent& event) {
    if (!IsSkillEvent(event.name) || !CasterAlive())
        return;
    if (engine::GameObject* fx = Child(0))
        ss::PlayParticles(fx);
    engine::GameObject* mark = hitMark_.get();
    // The burst at the main target, moved by the offsets of this pass.
    auto burstAt = [&](int x0, int x1, int y0, int y1, float raise) {
        if (!mark || !mainTarget)
            return;
        const int x = Offset(x0, x1);
        const int y = Offset(y0, y1);
        mark->transform()->SetPosition(su::TransformOf(mainTarget)->position());
        mark->transform()->Translate(Vector3{static_cast<float>(x), static_cast<float>(y) + raise, 0});
        mark->SetActive(true);
    };
    auto hideMark = [&](size_t i) {
        if (i < marks_.size() && marks_[i])
            marks_[i]->SetActive(false);
    };
    switch (variant_) {
        case Variant::DASH: {
            engine::Transform* t = su::TransformOf(caster);
            engine::DOLocalMove(t, t->localPosition() + Vector3{LookOf().dash, 0, 0}, 0.15f);
            movesCaster = true;  // a cancel takes it back
            burstAt(-60, 60, -45, 60, 75);
            DealDamage(mainTarget, attack);
            Shake(25, 0.3f);
            break;
        }
        case Variant::SIX_HITS:
            for (size_t i = 0; i < targets.size(); ++i) {
                hideMark(i);
                if (i < bursts_.size() && static_cast<size_t>(hitIndex) < bursts_[i].size() &&
                    bursts_[i][static_cast<size_t>(hitIndex)])
                    bursts_[i][static_cast<size_t>(hitIndex)]->SetActive(true);
                DealDamage(targets[i], 0.2f * attack);
            }
            Shake(15, 0.15f);
            break;
        case Variant::AREA:
            // One strike on each target, the burst at the main one.
            for (size_t i = 0; i < targets.size(); ++i) {
                hideMark(i);
                burstAt(-30, 30, -30, 30, 120);
                DealDamage(targets[i], attack);
            }
            Shake(35, 0.3f);
            break;
        case Variant::NONE:
            return;
    }
    ++hitIndex;
    if (hitIndex >= hitCount)
        LastHitCallbacks();
}

// ---- the oldest strike ----

engine::Routine SP_231004_old::Timeline() {
    branchKind = caster && caster->r_unit ? caster->r_unit->branch % 10 : 0;
    hitCount = branchKind == 2 ? 6 : (branchKind == 1 || branchKind == 3 ? 2 : 1);
    ss::EffectTimeScale(gameObject(), false);  // its bursts keep the battle's time
    // The hits come on the clip's events (OnAttackEvent).
    SkillTimeline timeline;
    ReadyMoments(timeline);
    timeline
        .After(0, Kind::CLIP,
               [this] {
                   for (int i : {0, 1})
                       if (engine::GameObject* fx = Child(i))
                           ss::EffectLayerSetting(fx, caster, 3);
                   hitIndex = 0;
                   Listen(Clip("Skill", "Idle"));
               })
        .Wait(1.5f);
    co_await timeline.Run();
}

void SP_231004_old::OnAttackEvent(engine::TrackEntry&, const engine::SkeletonEvent& event) {
    // Events past the counted hits strike nothing.
    if (!IsSkillEvent(event.name) || !CasterAlive() || hitIndex >= hitCount)
        return;
    struct Kind {
        float share, shake, duration;
    };
    const Kind kinds[] = {{0.5f, 25, 0.2f}, {1.0f / 6.0f, 15, 0.1f}, {0.5f, 35, 0.3f}};
    if (branchKind >= 1 && branchKind <= 3) {
        const Kind& k = kinds[branchKind - 1];
        Shake(k.shake, k.duration);
        DealDamage(mainTarget, attack * k.share);
    }
    if (engine::GameObject* burst = Child(hitIndex % 2 == 0 ? 0 : 1))
        ss::PlayParticles(burst);
    ++hitIndex;
    if (hitIndex == hitCount)
        LastHitCallbacks();
}

// ---- the plays on fixed waits ----

namespace {

struct Shown {
    std::string_view play;
    std::string_view clip;      // set on the caster after the ready phase; empty: none
    float showAt = 0;           // s after the ready phase: the effects show at the targets
    std::string_view effect;    // a shared effect per target; empty: copies of the play object's child 1
    float callAfter = 0;        // s after the show: the callbacks (and the strike)
    float share = 0;            // of the power on each target at the call
    float end = 0;              // s after the call: the play ends
    float zoom = 0;             // the camera's zoom with the show; 0: none
    std::string_view backClip;  // set at the call; empty: none
    // The effects fly from the caster to 75 above their targets until the call, where their flight
    // (child 0) gives way to their burst (child 1).
    bool flies = false;
    float castAt = 0;   // s after the ready phase: the cast effect (child 0) shows, layered on the caster;
                        // 0: none
    int castOrder = 3;  // its offset over the caster
    float above = 0;    // how high over its target each effect shows
    float shake = 0;    // the camera's shake at the call, for 0.2 s; 0: none
    // >= 0: the clip queues nothing, and this long after the call the caster loops "Idle" at once.
    float idleAt = -1;
    bool aura = false;    // each effect's first child drawn behind its unit
    bool onMain = false;  // every effect layered on the main target, whichever target it shows at
};
// An aura on each target `wait` after the ready phase, the callbacks half a second later, the end 1.5 s
// after them.
constexpr Shown Aura(std::string_view play, float wait, std::string_view effect) {
    return {.play = play, .showAt = wait, .effect = effect, .callAfter = 0.5f, .end = 1.5f, .aura = true};
}
constexpr Shown kShown[] = {
    // Auras: no clip, no damage.
    Aura("SP_231016", 1.0f, "PF_SPE_DefenceUp"),
    Aura("SP_231017", 1.0f, "PF_SPE_MagicDefenceUp"),
    Aura("SP_231021", 1.0f, "PF_SPE_AttackUp"),
    Aura("SP_231031", 1.5f, "PF_SPE_AttackUp"),
    Aura("SP_231004", 1.0f, "PF_SPE_AllDefenceUp"),
    Aura("SP_231015", 1.0f, "PF_SPE_AttackUp"),
    // Target effects; 231002's projectiles fly half a second and strike each target once.
    {.play = "SP_231001",
     .clip = "Skill",
     .showAt = 0.5f,
     .end = 2.0f,
     .castAt = 0.4f,
     .castOrder = 5,
     .above = 60},
    {.play = "SP_231002",
     .clip = "Skill",
     .showAt = 0.6f,
     .callAfter = 0.5f,
     .share = 1.0f,
     .end = 2.0f,
     .flies = true,
     .castAt = 0.55f,
     .shake = 25},
    {.play = "SP_231028", .showAt = 1.0f, .effect = "PF_EQ_Heal", .callAfter = 0.5f, .end = 1.5f},
    {.play = "SP_231038",
     .clip = "Skill",
     .showAt = 1.1f,
     .effect = "PF_EQ_Heal",
     .callAfter = 0.3f,
     .end = 2.0f,
     .zoom = 0.9f},
    {.play = "SP_231039",
     .clip = "Skill",
     .showAt = 1.0f,
     .effect = "PF_SPE_Sleep",
     .callAfter = 0.3f,
     .end = 1.5f,
     .backClip = "Skill_Back",
     .onMain = true},
    {.play = "SP_231040",
     .clip = "Skill",
     .showAt = 1.0f,
     .effect = "PF_EQ_Cure",
     .end = 2.0f,
     .idleAt = 1.0f},
};

}  // namespace

void ShownPlay::Fly(engine::GameObject* effect, BattleUnitCtr* target, float seconds) {
    if (!effect || !target)
        return;
    engine::Transform* t = effect->transform();
    t->SetPosition(su::TransformOf(target)->position());
    const Vector3 to = t->localPosition() + Vector3{0, 75, 0};
    t->SetLocalPosition(Vector3::zero);
    engine::DOLocalMove(t, to, seconds)->SetEase(engine::Ease::Linear);
    ss::EffectLayerSetting(effect, mainTarget, 3);
    if (t->childCount() > 1)
        ss::EffectLayerSetting(t->GetChild(1)->gameObject(), mainTarget, 4);
    ShowPart(effect, 1, false);
    effect->SetActive(true);
}

engine::Routine ShownPlay::Timeline() {
    const Shown* shown = RowNamed(kShown, className());
    if (!shown)
        co_return;
    // One effect per target: the shared one, or the play object's child 1 and copies of it.
    std::vector<engine::GameObject*> effects;
    if (!shown->effect.empty()) {
        for (BattleUnitCtr* u : targets)
            effects.push_back(Parked(shown->effect, transform(), shown->onMain ? mainTarget : u, 3));
    } else if (engine::GameObject* pattern = Child(1)) {
        CreateEffectPool(pattern, static_cast<int>(targets.size()));
        for (size_t i = 0; i < targets.size(); ++i) {
            effects.push_back(effectPool[i].get());
            ss::EffectLayerSetting(effects.back(), targets[i], 3);
        }
    }
    // An aura's first child is drawn behind its unit.
    for (size_t i = 0; i < effects.size() && shown->aura; ++i)
        if (effects[i] && effects[i]->transform()->childCount() > 0)
            ss::EffectLayerSetting(effects[i]->transform()->GetChild(0)->gameObject(), targets[i], -1);
    engine::GameObject* cast = shown->castAt > 0 ? Child(0) : nullptr;
    if (cast)
        cast->SetActive(false);  // it waits for its moment
    SkillTimeline timeline;
    ReadyMoments(timeline);
    timeline.After(0, Kind::CLIP, [this, shown, cast] {
        if (cast)
            ss::EffectLayerSetting(cast, caster, shown->castOrder);
        if (!shown->clip.empty())
            Clip(shown->clip, shown->backClip.empty() && shown->idleAt < 0 ? "Idle" : "");
    });
    if (cast)
        timeline.After(shown->castAt, Kind::EFFECT, [this] { ShowChild(0); });
    timeline.After(shown->showAt - (cast ? shown->castAt : 0), Kind::TEST, [this] { return CasterAlive(); })
        .After(0, Kind::EFFECT,
               [this, shown, &effects] {
                   for (size_t i = 0; i < effects.size(); ++i) {
                       if (shown->flies)
                           Fly(effects[i], targets[i], shown->callAfter);
                       else
                           ShowOn(effects[i], targets[i], Vector3{0, shown->above, 0});
                   }
                   if (shown->zoom > 0)
                       ss::CameraZoomInLocal(Vector3{-200.0f * static_cast<float>(direction), -50, 0}, 0.3f,
                                             shown->zoom);
               })
        // From here on whatever the caster's hp.
        .After(shown->callAfter, Kind::HIT,
               [this, shown, &effects] {
                   if (shown->flies)
                       for (engine::GameObject* e : effects) {
                           ShowPart(e, 0, false);
                           ShowPart(e, 1, true);
                       }
                   if (shown->share > 0)
                       for (BattleUnitCtr* u : targets)
                           DealDamage(u, attack * shown->share);
               })
        .After(0, Kind::CALLBACK,
               [this] {
                   for (BattleUnitCtr* u : targets)
                       if (onTargetHit)
                           onTargetHit(u);
                   if (onSkillEnd)
                       onSkillEnd();
               })
        .After(0, Kind::CLIP, [this, shown] {
            if (shown->shake > 0)
                Shake(shown->shake, 0.2f);
            if (!shown->backClip.empty())
                Clip(shown->backClip, "Idle");
        });
    if (shown->idleAt >= 0)
        timeline.After(shown->idleAt, Kind::CLIP, [this] {
            if (engine::SkeletonAnimation* sk = su::SkeletonOf(caster); sk && su::HasClip(caster, IdleClip))
                sk->SetAnimation(0, IdleClip, true);
        });
    timeline.Wait(shown->end - std::max(shown->idleAt, 0.0f));
    co_await timeline.Run();
}

// ---- the taunts ----

namespace {

enum class Calls {
    EACH_TARGET,                  // 231029: onHitTarget for each target
    PLAIN_TWICE,                  // 231013: onHit, then onHit2
    TARGETS_SECOND_CASTER_FIRST,  // 231011: each target's provocation, then the caster's reflect
    TARGETS_FIRST_CASTER_SECOND,  // 231030, 231043: each target, then the caster
    CASTER_EARLY_TARGETS_FIRST,   // 231042: the caster's barrier with the marks, the targets after
};
struct Taunt {
    std::string_view play;
    Calls calls;
    std::string_view guardTemplate;  // empty: none
    Vector3 guardAt;
};
constexpr Taunt kTaunts[] = {
    {"SP_231029", Calls::EACH_TARGET, "", {}},
    {"SP_231013", Calls::PLAIN_TWICE, "", {}},
    {"SP_231011", Calls::TARGETS_SECOND_CASTER_FIRST, "PF_SPE_Reflect", {-45, 45, 0}},
    {"SP_231030", Calls::TARGETS_FIRST_CASTER_SECOND, "PF_SPE_MagicDefenceUp", {0, 0, 0}},
    {"SP_231042", Calls::CASTER_EARLY_TARGETS_FIRST, "PF_SPE_Barrier", {-45, 45, 0}},
    {"SP_231043", Calls::TARGETS_FIRST_CASTER_SECOND, "PF_EQ_Heal", {0, 0, 0}},
};

}  // namespace

engine::Routine TauntPlay::Timeline() {
    const Taunt* taunt = RowNamed(kTaunts, className());
    if (!taunt)
        co_return;
    // 231029 layers every mark on its main target.
    std::vector<engine::GameObject*> marks, auras;
    for (BattleUnitCtr* u : targets)
        marks.push_back(Parked("PF_SPE_Provocation", transform(),
                               taunt->calls == Calls::EACH_TARGET ? mainTarget : u, 3));
    for (BattleUnitCtr* a : allyTargets) {
        engine::GameObject* aura = Parked("PF_SPE_AttackUp", transform(), a, 3);
        if (aura && aura->transform()->childCount() > 0)
            ss::EffectLayerSetting(aura->transform()->GetChild(0)->gameObject(), a, -1);
        auras.push_back(aura);
    }
    engine::GameObject* guard = Parked(taunt->guardTemplate, transform(), caster, 3);
    SkillTimeline timeline;
    ReadyMoments(timeline);
    timeline
        .After(0, Kind::EFFECT,
               [this, &marks, &auras] {
                   for (size_t i = 0; i < targets.size(); ++i)
                       ShowOn(marks[i], targets[i]);
                   for (size_t i = 0; i < allyTargets.size(); ++i)
                       ShowOn(auras[i], allyTargets[i]);
               })
        .After(0, Kind::CALLBACK,
               [this, taunt] {
                   if (taunt->calls != Calls::CASTER_EARLY_TARGETS_FIRST)
                       return;
                   if (onTargetHit2)
                       onTargetHit2(caster);
                   ss::CameraZoomInLocal(Vector3{200.0f * static_cast<float>(direction), -50, 0}, 0.3f, 0.9f);
               })
        // From here on whatever the caster's hp.
        .After(0.5f, Kind::CALLBACK,
               [this, taunt] {
                   const UnitAction& toTargets =
                       taunt->calls == Calls::TARGETS_SECOND_CASTER_FIRST ? onTargetHit2 : onTargetHit;
                   if (taunt->calls == Calls::PLAIN_TWICE) {
                       if (onSkillEnd)
                           onSkillEnd();
                       if (onSkillEnd2)
                           onSkillEnd2();
                   } else {
                       for (BattleUnitCtr* u : targets)
                           if (toTargets)
                               toTargets(u);
                   }
               })
        .After(0, Kind::EFFECT,
               [taunt, guard] {
                   if (!guard)
                       return;
                   guard->transform()->SetLocalPosition(taunt->guardAt);
                   guard->SetActive(true);
               })
        .After(0, Kind::CALLBACK,
               [this, taunt] {
                   if (taunt->calls == Calls::TARGETS_SECOND_CASTER_FIRST && onTargetHit)
                       onTargetHit(caster);
                   if (taunt->calls == Calls::TARGETS_FIRST_CASTER_SECOND && onTargetHit2)
                       onTargetHit2(caster);
               })
        .Wait(1.5f);
    co_await timeline.Run();
}

// ---- the side-split taunt ----

void SP_231013::Init(BattleUnitCtr* c, UnitList t, SkillInfoBG* logic, const r_skill_level* row,
                     bool mainSkill, Action hit, Action hit2, UnitList allies) {
    allyTargets = std::move(allies);
    SkillPlayBG::Init(c, std::move(t), logic, row, mainSkill, std::move(hit), std::move(hit2), 0);
}

}  // namespace family231
