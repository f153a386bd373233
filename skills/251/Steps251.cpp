// The skills of the family whose steps do not fit a row: each derives from the form's class, keeps its
// row and overrides only its own steps.
#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "battle/BattleEventManager.h"
#include "battle/BattleRandom.h"
#include "battle/buffs/BuffBG.h"
#include "battle/buffs/ControlKinds.h"
#include "battle/buffs/MarkKinds.h"
#include "battle/buffs/OverTimeKinds.h"
#include "battle/scene/BattleSceneManager.h"
#include "battle/skills/HealPlay.h"
#include "battle/skills/SkillSceneAccess.h"
#include "battle/skills/SkillStage.h"
#include "battle/skills/SkillStagingWatch.h"
#include "battle/skills/SkillUnitAccess.h"
#include "battle/units/BattleUnitCtr.h"
#include "data/master/SkillRecords.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/media/ParticleSystem.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"
#include "skills/251/Family251.h"
#include "skills/251/Plays251.h"
#include "skills/TickingEffect.h"

namespace ss = skillscene;
namespace su = skillunit;

namespace family251 {
namespace {

using UnitList = SkillInfoBG::UnitList;

// The boss calls two units of value1 at level value2 into the front line, once per use.
class ReinforcementSkill : public TableSkillInfo {
  public:
    void ApplyImpacts(const UnitList&, BattleUnitCtr*, const r_skill_level* level, int callback) override {
        if (callback != 1 || !level)
            return;
        BattleEventManager::Ins()->PostNotification(
            BattleEventType::BOSS_ENEMY_UNIT_REINFORCMENTS, this,
            {static_cast<int>(level->value1), static_cast<int>(level->value2)});
    }
};

// Each target loses its helpful effects on its own roll of value1 %.
class A_251017Skill : public TableSkillInfo {
  public:
    void ApplyImpacts(const UnitList& targets, BattleUnitCtr*, const r_skill_level* level,
                      int callback) override {
        if (callback != 1 || !level)
            return;
        for (BattleUnitCtr* target : targets)
            if (target && level->value1 * 0.01f > buffs::RollPermille() * 0.001f)
                target->DeleteBuff();
    }
};

// The caster heals itself by value2 % once per use, whatever it struck.
class A_251042Skill : public TableSkillInfo {
  public:
    void ApplyImpacts(const UnitList&, BattleUnitCtr*, const r_skill_level* level, int callback) override {
        if (callback == 1 && level && skillUseUnit)
            skillUseUnit->HealByRatio(skillUseUnit, level->value2 * 0.01f);
    }
};

// Each target healed by value1 % of its max hp, the caster healing.
class AllyHealSkill : public TableSkillInfo {
  public:
    void ApplyImpacts(const UnitList& targets, BattleUnitCtr*, const r_skill_level* level,
                      int callback) override {
        if (callback != 1 || !level)
            return;
        for (BattleUnitCtr* target : targets)
            if (target)
                target->HealByRatio(skillUseUnit, level->value1 * 0.01f);
    }
};

// The play is made one frame after the use starts.
class DelayedPlaySkill : public TableSkillInfo {
  public:
    engine::Routine SkillPlay(UnitList targets) override {
        co_await engine::NextFrame{};
        co_await TableSkillInfo::SkillPlay(std::move(targets));
    }
};

// A caster that holds a barrier strikes each target once more for attack x value2 %.
class A_251082Skill : public DelayedPlaySkill {
  public:
    void ApplyImpacts(const UnitList&, BattleUnitCtr* only, const r_skill_level* level,
                      int callback) override {
        BattleUnitCtr* caster = skillUseUnit;
        if (callback != 1 || !only || !level || !caster || !caster->HasBuff(BuffDefine::BARRIER))
            return;
        const BattleUnitData stats = caster->AllBuffStatApply();
        only->OnDamageForSkill(caster, stats, stats.attack * level->value2 * 0.01f, false, 0, false);
    }
};

// No play: the use waits one frame and spends the turn; its effect is handed to nothing.
class NoPlaySkill : public TableSkillInfo {
  public:
    engine::Routine SkillPlay(UnitList) override { co_await engine::NextFrame{}; }
};

// The template's child of the caster's kind: its unit id's thousands digit, from 1. A caster whose digit
// is 0 names no child: the use misses, with one log line, instead of reaching for child -1.
class ChildByUnitSkill : public TableSkillInfo {
  public:
    engine::Routine SkillPlay(UnitList targets) override {
        const SkillLogicRow* row = Row();
        const int unitId = skillUseUnit && skillUseUnit->r_unit ? skillUseUnit->r_unit->unit_id : 0;
        const int digit = unitId / 1000 % 10;
        if (!row || digit <= 0) {
            engine::Debug::LogWarning(className() +
                                      "----------------------------------- no template child for unit " +
                                      std::to_string(unitId));
            co_return;
        }
        own_ = *row;
        own_.childIndex = digit - 1;
        UseRow(&own_);
        co_await TableSkillInfo::SkillPlay(std::move(targets));
    }

  private:
    SkillLogicRow own_;
};

// The bleeding keeps its kind's 3 % tick, not its buff row's.
class B_Active_251003 : public ActiveEffect<B_Bleeding> {
  protected:
    void OnSetValues() override {
        ActiveEffect::OnSetValues();
        bleedingRatio = 0.03f;
    }
};

// A bleeding shown and counted down that never ticks.
class SilentBleeding : public ActiveEffect<B_Bleeding> {
  protected:
    void OnArmed() override {}
};

// Half the holder's own max hp, whatever the level.
class B_Active_251037 : public ActiveEffect<B_DeepWound> {
  protected:
    void OnSetValues() override {
        ActiveEffect::OnSetValues();
        buffValue = battleUnitCtr ? battleUnitCtr->unit.max_hp * -0.5f : 0.0f;
    }
};

// A poison without a share of its own and without the turn-start tick: only its countdown's tick, once a
// second, hurts, by the least a poison can.
using LeastPoison = skill_effects::TickingEffect<B_Poison, skill_effects::NO_SHARE | skill_effects::NO_TICK>;

// Defence by value2 % and magic defence by value3 % of the holder's own.
class B_Active_251055 : public ActiveEffect<B_AllDeffenceUp> {
  protected:
    void OnSetValues() override {
        ActiveEffect::OnSetValues();
        if (battleUnitCtr && skillLevelInfo)
            SetAmount(1, battleUnitCtr->unit.magic_defence * skillLevelInfo->value3 * 0.01f);
    }
};

// A poison that lowers accuracy by value4 points; the same negative share makes each tick of its countdown
// the least. It has no turn-start tick.
class B_Active_251075 : public ActiveEffect<B_Poison> {
  public:
    void BuffStatApply(BattleUnitData& stats) override {
        ActiveEffect::BuffStatApply(stats);
        stats.accuracy += effectValue;
    }

  protected:
    void OnSetValues() override {
        ActiveEffect::OnSetValues();
        effectValue = skillLevelInfo ? -static_cast<float>(skillLevelInfo->value4) : 0.0f;
    }
    void OnArmed() override {
        ActiveEffect::OnArmed();
        turnStartAction = nullptr;
    }
};

// A silence that wounds its holder by value3 % of its max hp every value2 seconds, defence aside.
class B_Active_251079 : public ActiveEffect<B_Slience> {
  protected:
    void OnCountdownStart() override {
        ActiveEffect::OnCountdownStart();
        BattleUnitCtr* holder = battleUnitCtr;
        if (!holder || !skillLevelInfo)
            return;
        holder->PopupBuffMessage(this);
        const float ratio = skillLevelInfo->value3 * 0.01f;
        auto tick = [this, ratio] { DamageTick(ratio); };
        buffs::RegisterOverTime(holder, this, std::move(tick), static_cast<float>(skillLevelInfo->value2));
    }

  private:
    void DamageTick(float ratio) {
        BattleUnitCtr* holder = battleUnitCtr;
        if (!holder)
            return;
        const float amount = std::max(holder->unit.max_hp * ratio, 1.0f);
        holder->OnDamageForBuff(holder, &holder->unit, buffDefine, amount, true);
    }
};

// A stun that lands only on a holder with a barrier; the barrier stays.
class B_Active_251081 : public ActiveEffect<B_Stun> {
  protected:
    bool RollLanding() override { return battleUnitCtr && battleUnitCtr->HasBuff(BuffDefine::BARRIER); }
};

}  // namespace

void SP_251042::DealDamage(BattleUnitCtr* target, float amount) {
    Tick(target, amount * 0.5f);
    StartCoroutine(SecondTick(engine::Ref<BattleUnitCtr>(target), amount * 0.5f));
}

engine::Routine SP_251042::SecondTick(engine::Ref<BattleUnitCtr> target, float amount) {
    co_await engine::WaitForSeconds{kSecondTickDelay};
    if (target)
        Tick(target.get(), amount);
}

void SP_251073::DealDamage(BattleUnitCtr* target, float amount) {
    if (target && casterData)
        target->OnDamageForSkill(caster, *casterData, amount, true, 0, false);
}

void SP_251073::Start() {
    // Bound before the pool takes any child; the beams wait hidden for the clip.
    beamTemplate_ = Child(0);
    if (beamTemplate_)
        beamTemplate_->SetActive(false);
    TableSkillPlay::Start();
}

void SP_251073::OnClipStart() {
    if (beamTemplate_)
        ss::EffectLayerSetting(beamTemplate_.get(), caster, kBeamOrder);
    StartCoroutine(Charge());
}

engine::Routine SP_251073::Charge() {
    // Every moment from the clip's start, so the frames its waits end on never add up.
    co_await UntilClipAt(kChargeLead);
    // The tremble ends where it began: an even number of ways.
    engine::DOLocalMoveY(caster->transform(), kTrembleRise, kTrembleStep)
        ->SetRelative()
        .SetLoops(kTrembleLoops, engine::LoopType::Yoyo);
    if (beamTemplate_)
        StartCoroutine(Beams());
    for (const float test : kTests) {
        co_await UntilClipAt(test);
        if (!CasterAlive()) {
            Stop();
            co_return;
        }
    }
    engine::SkeletonAnimation* sk = su::SkeletonOf(caster);
    if (!sk || !su::HasClip(caster, "Skill"))
        co_return;
    sk->SetAnimation(0, "Skill", false);
    sk->AddAnimation(0, IdleClip, true, 0);
}

engine::Routine SP_251073::Beams() {
    const engine::Vector3 at = skillunit::SkeletonPlace(caster);
    for (int b = 0; b < kBeamCount && beamTemplate_; ++b) {
        engine::GameObject* beam =
            b == 0 ? beamTemplate_.get() : engine::Instantiate(beamTemplate_.get(), transform());
        beam->transform()->SetLocalScale(engine::Vector3::one);
        beam->SetActive(true);
        if (skillstage::Ready() && caster)
            skillstage::Track(beam, caster, "Effect_" + std::to_string(b + 1), kBeamTracking, false, at.x,
                              at.y, true);
        StartCoroutine(BeamSweep(engine::Ref<engine::GameObject>(beam),
                                 kChargeLead + kBeamInterval * static_cast<float>(b)));
        co_await UntilClipAt(kChargeLead + kBeamInterval * static_cast<float>(b + 1));
    }
}

engine::Routine SP_251073::BeamSweep(engine::Ref<engine::GameObject> beam, float shownAt) {
    engine::GameObject* charge = engine::kit::Child(beam.get(), "charge");
    engine::GameObject* burnObject = engine::kit::Child(beam.get(), "burn");
    engine::GameObject* lineObject = engine::kit::Child(beam.get(), "beam");
    auto* line = engine::kit::Widget<engine::LineRenderer>(beam.get(), "beam");
    if (!charge || !burnObject || !line)
        co_return;
    engine::Transform* burn = burnObject->transform();
    burn->SetLocalPosition(engine::Vector3{0, -300, 0});
    burnObject->SetActive(false);
    lineObject->SetActive(false);
    charge->SetActive(true);
    co_await UntilClipAt(shownAt + kBeamCharge);
    if (!beam)
        co_return;
    lineObject->SetActive(true);
    burnObject->SetActive(true);
    const engine::Vector3 from = burn->localPosition();
    for (float elapsed = 0; elapsed < kBeamSweep; elapsed += engine::Time::deltaTime()) {
        if (!beam)
            co_return;
        const float x = engine::EaseValue(engine::Ease::InQuad, std::min(elapsed / 0.5f, 1.0f));
        const float y =
            engine::EaseValue(engine::Ease::InOutSine, std::clamp((elapsed - 0.4f) / 0.6f, 0.0f, 1.0f));
        const engine::Vector3 at{from.x + (-1200 - from.x) * x, from.y + 600 * y, from.z};
        burn->SetLocalPosition(at);
        // White fading to clear: the colour stays in range all the way.
        const engine::Color colour{
            1, 1, 1, 1 - engine::EaseValue(engine::Ease::InExpo, std::min(elapsed / kBeamSweep, 1.0f))};
        line->startColor = colour;
        line->endColor = colour;
        if (line->positionCount() >= 3) {
            line->SetPosition(1, at * 0.5f);
            line->SetPosition(2, at);
        }
        co_await engine::NextFrame{};
    }
}

void AlternatingHitsPlay::Start() {
    // Bound before the pool takes the row's child; only its copies show.
    oddTemplate_ = Child(Row() ? Row()->hitEffectChild + 1 : -1);
    if (oddTemplate_)
        oddTemplate_->SetActive(false);
    TableSkillPlay::Start();
}

void AlternatingHitsPlay::OnClipStart() {
    const size_t struck = StruckCount();
    if (!oddTemplate_ || struck == 0)
        return;
    // The pool holds hit after hit, a block of the struck targets each: the odd blocks take the other child.
    for (size_t slot = 0; slot < effectPool.size(); ++slot) {
        engine::GameObject* even = effectPool[slot].get();
        if ((slot / struck) % 2 == 0 || !even)
            continue;
        engine::GameObject* odd = engine::Instantiate(oddTemplate_.get(), even->transform()->parent());
        odd->transform()->SetLocalScale(even->transform()->localScale());
        odd->SetActive(false);
        engine::Destroy(even);
        effectPool[slot] = engine::Ref<engine::GameObject>(odd);
    }
}

namespace {

// Runs on the unit itself, so that it appears even when the play is gone first; its tweens run to their
// end whatever becomes of the play. Its appear effect shows at its place as it rises.
engine::Routine Arrive(engine::Ref<BattleUnitCtr> unit, engine::Ref<engine::GameObject> appear, double due) {
    // Its delay counts from the callback's own moment, not from the frame this started in.
    co_await engine::WaitForSeconds{std::max(static_cast<float>(due - engine::Time::timeAsDouble()), 0.0f)};
    if (!unit)
        co_return;
    engine::Transform* t = unit->transform();
    if (engine::GameObject* fx = appear.get(); fx && !fx->destroyPending()) {
        ss::EffectLayerSetting(fx, unit.get(), 3);
        if (fx->transform()->childCount() > 0)
            ss::EffectLayerOrder(fx->transform()->GetChild(0)->gameObject(),
                                 su::SortingOrder(unit.get()) - 1);
        fx->transform()->SetLocalPosition(engine::Vector3::zero);
        fx->SetActive(true);
    }
    const float place = t->localPosition().y;
    t->SetLocalPosition(t->localPosition() + engine::Vector3{0, -ReinforcementPlay::kRise, 0});
    skillstaging::Tell("arrive", skillstaging::UnitName(unit.get()) + " rises from " +
                                     skillstaging::Place(t->localPosition()) + " by " +
                                     skillstaging::Number(ReinforcementPlay::kRise) + " over " +
                                     skillstaging::Number(ReinforcementPlay::kRiseSeconds) +
                                     ", fades in over " +
                                     skillstaging::Number(ReinforcementPlay::kFadeSeconds));
    std::function<void()> risen = [unit] {
        if (!unit)
            return;
        unit->HideCharacterUI(true);
        skillstaging::Tell("arrive", skillstaging::UnitName(unit.get()) + " risen, bars shown");
    };
    engine::DOLocalMoveY(t, place, ReinforcementPlay::kRiseSeconds)
        ->SetEase(engine::Ease::InQuad)
        .OnComplete(std::move(risen));
    if (unit->skAni)
        engine::DOFade(unit->skAni, 1.0f, ReinforcementPlay::kFadeSeconds)->SetEase(engine::Ease::InQuad);
    else
        unit->UnitShow();
}

std::vector<BattleUnitCtr*> EnemyList() {
    BattleSceneManager* scene = BattleSceneManager::Ins();
    return scene ? scene->battleUnitCtrList_Enemy : std::vector<BattleUnitCtr*>{};
}

}  // namespace

void ReinforcementPlay::Awake() {
    TableSkillPlay::Awake();
    // The appear effect is only the pattern of the newcomers' copies.
    appear_ = Child(1);
    if (appear_)
        appear_->SetActive(false);
}

void ReinforcementPlay::Start() {
    for (BattleUnitCtr* u : EnemyList())
        if (u)
            before_.push_back(u);
    TableSkillPlay::Start();
}

void ReinforcementPlay::AfterLastHit() {
    std::vector<BattleUnitCtr*> newcomers;
    for (BattleUnitCtr* u : EnemyList())
        if (u && std::find(before_.begin(), before_.end(), u) == before_.end())
            newcomers.push_back(u);
    if (newcomers.size() > 2)
        newcomers.erase(newcomers.begin(), newcomers.end() - 2);
    const float scale = className() == "SP_251007" ? 1.5f : 1.0f;
    const double due = (StrikeDueAt() >= 0 ? StrikeDueAt() : engine::Time::timeAsDouble()) + kArrivalDelay;
    for (BattleUnitCtr* u : newcomers) {
        u->UnitHide();
        u->HideCharacterUI(false);
        skillstaging::Tell("arrive", skillstaging::UnitName(u) + " hidden, without bars");
        engine::GameObject* fx = appear_ ? engine::Instantiate(appear_.get(), u->transform()) : nullptr;
        if (fx) {
            fx->transform()->SetLocalScale(engine::Vector3::one * scale);
            fx->SetActive(false);
            ss::EffectTimeScale(fx, true);
            // Its own end, whatever becomes of the unit's routine.
            engine::Destroy(fx, kArrivalDelay + kAppearHold);
        }
        u->StartCoroutine(Arrive(engine::Ref<BattleUnitCtr>(u), engine::Ref<engine::GameObject>(fx), due));
    }
}

void RegisterOwnSteps() {
    auto& r = engine::ComponentRegistry::Global();
    r.Register<ReinforcementSkill>("A_251007Skill");
    r.Register<ReinforcementSkill>("A_251051Skill");
    r.Register<A_251017Skill>("A_251017Skill");
    r.Register<A_251042Skill>("A_251042Skill");
    r.Register<AllyHealSkill>("A_251049Skill");
    r.Register<AllyHealSkill>("A_251068Skill");
    r.Register<DelayedPlaySkill>("A_251033Skill");
    r.Register<DelayedPlaySkill>("A_251081Skill");
    r.Register<A_251082Skill>("A_251082Skill");
    r.Register<NoPlaySkill>("A_251079Skill");
    r.Register<NoPlaySkill>("A_251080Skill");
    r.Register<ChildByUnitSkill>("A_251073Skill");
    r.Register<ChildByUnitSkill>("A_251074Skill");
    for (const char* heal : {"SP_251004", "SP_251010", "SP_251021"})
        r.Register<HealPlay>(heal);
    r.Register<ReinforcementPlay>("SP_251007");
    r.Register<ReinforcementPlay>("SP_251051");
    r.Register<SP_251003>("SP_251003");
    r.Register<SP_251014>("SP_251014");
    r.Register<FlyingStrikesPlay>("SP_251009");
    r.Register<TargetSetsPlay>("SP_251005");
    r.Register<SP_251042>("SP_251042");
    r.Register<SP_251073>("SP_251073");
    r.Register<AlternatingHitsPlay>("SP_251036");
    r.Register<SP_251001>("SP_251001");
    r.Register<LightningPlay>("SP_251011");
    r.Register<LightningPlay>("SP_251013");
    r.Register<SP_251024>("SP_251024");
    r.Register<AlternatingHitsPlay>("SP_251038");
    r.Register<B_Active_251003>("B_Active_251003");
    r.Register<SilentBleeding>("B_Active_251030");
    r.Register<SilentBleeding>("B_Active_251052");
    r.Register<B_Active_251037>("B_Active_251037");
    r.Register<LeastPoison>("B_Active_251043");
    r.Register<LeastPoison>("B_Active_251048");
    r.Register<B_Active_251055>("B_Active_251055");
    r.Register<B_Active_251075>("B_Active_251075");
    r.Register<B_Active_251079>("B_Active_251079");
    r.Register<B_Active_251081>("B_Active_251081");
    for (const char* freezing : {"B_Active_251022", "B_Active_251064"})
        r.Register<skill_effects::TickingEffect<B_Freezing, skill_effects::NO_TICK>>(freezing);
}

}  // namespace family251
