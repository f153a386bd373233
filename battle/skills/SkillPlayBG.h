// SkillPlayBG: the base of every skill performance (SP_<id>, SP_NormalAttack, the generic enemy and
// boss plays). A performance receives the caster, the targets and the logic's callbacks, computes the
// use's attack value (the power formula), runs the ready phase, moves and animates the caster, and at
// the hits chosen by the derived play deals damage and runs the callbacks; at the end it returns the
// caster to its place and only then sets isSkillEnd, which the logic waits on.
//
// Contract:
// - Outcomes (damage, callbacks, SetSkillAttackEnd) happen on skeleton events and timers only; camera,
//   particles and tints are presentation and never gate them.
// - Power formula (InvokeAction): attack = buffed attack x (override, or the row's value1) x 0.01 + bonus.
// - All waits are scaled game time; every random offset comes from BattleRandom().
// - SkillEnd destroys the play after the delay; SkillEndReuse parks the pooled effects for the next use.
//   Both go through ReturnToOrigin, the one end step: camera zoom, hidden units, caster position, order
//   and clip, a special background, and for a main skill the battle's own time scale, all put back.
// - InvokeAction with no targets starts nothing, calls no callback and ends the use (isSkillEnd set).
// - InitHitEffectRoot makes the "HitEffectRoot" object once; later calls only take the origin again.
//   The ready effect of SkillReadyNPC is made once per play and shown again at each ready phase.
// - SkillReadyNPC takes the caster's buffed stats afresh and keeps the use's percent and bonus: the
//   power the logic handed InvokeAction (a ratio, an extra power) is the power of the hits.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/master/SkillRecords.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"

class BattleUnitCtr;
class BattleUnitData;
class SkillInfoBG;

// A transform held weakly: it reads null once its object is gone (transforms are not engine objects
// themselves, so the handle holds their object).
class TransformRef {
  public:
    TransformRef() = default;
    TransformRef(engine::Transform* t) { *this = t; }
    TransformRef& operator=(engine::Transform* t) {
        object_ = t ? t->gameObject() : nullptr;
        return *this;
    }
    TransformRef& operator=(std::nullptr_t) {
        object_ = nullptr;
        return *this;
    }
    engine::Transform* get() const {
        engine::GameObject* g = object_.get();
        return g ? g->transform() : nullptr;
    }
    operator engine::Transform*() const { return get(); }
    engine::Transform* operator->() const { return get(); }
    engine::GameObject* gameObject() const { return object_.get(); }

  private:
    engine::Ref<engine::GameObject> object_;
};

class SkillPlayBG : public engine::Component {
  public:
    using UnitList = std::vector<BattleUnitCtr*>;
    using Action = std::function<void()>;
    using UnitAction = std::function<void(BattleUnitCtr*)>;
    using FloatAction = std::function<void(float)>;

    enum class MovePosition : int {
        Center_Back = 0,
        Center_Front = 1,
        Center = 2,
        Target_Front = 3,
        Target_Front2 = 4,
        Target_Front3 = 5,
        Target_Front4 = 6,
        Tartget_Line = 7,
        Tartget_LineUp = 8,
        None = 9,
    };
    enum class HitKind : int {
        Bite = 0,
        Blunt = 1,
        Craw = 2,
        Drill = 3,
        Gun = 4,
        Lazer = 5,
        Rapier = 6,
        Sword = 7,
        Water = 8
    };

    static constexpr std::string_view IdleClip = "Idle";
    static constexpr std::string_view IdleBattleClip = "Idle_Battle";
    static constexpr std::string_view RunClip = "Run";
    static constexpr std::string_view GoClip = "Go";
    static constexpr std::string_view BackClip = "Back";

    // ---- state ----
    BattleUnitCtr* caster = nullptr;
    UnitList targets;
    BattleUnitCtr* mainTarget = nullptr;
    SkillInfoBG* skillInfo = nullptr;
    const r_skill_level* levelRow = nullptr;
    bool isMainSkill = false;
    bool isInit = false;
    std::shared_ptr<BattleUnitData> casterData;  // the caster's buffed stats of this use
    float attack = 0;
    float criticalBonus = 0;
    bool isBash = false;
    std::string pelvisBone;  // "Pelvis" (or "bone" for a non-player caster); empty when none
    engine::Vector3 readyEffectOffset;
    Action onSkillEnd, onSkillEnd2;
    UnitAction onTargetHit, onTargetHit2;
    Action onSkillStart;
    Action onHit;
    FloatAction onDamageDealt;
    Action onPlayEnd;
    float waitScale = 1;
    int animationTimeScale = 1;
    int direction = -1;
    engine::TrackEntryPtr trackEntry;
    engine::Vector3 originPosition;
    int originSortingOrder = 0;
    bool movesCaster = false;
    std::string skillClipName = "Skill";
    std::vector<engine::Ref<engine::GameObject>> effectPool;
    std::shared_ptr<const engine::Template> buffEffectTemplate;
    float effectDelay = 1;
    float endDelay = 0.5f;
    TransformRef hitEffectRoot;
    bool isHitEffectRootReady = false;
    MovePosition movePosition = MovePosition::None;
    int skillSoundId = 0;
    engine::Ref<engine::GameObject> npcReadyEffect;  // SkillReadyNPC's effect, made at the first ready phase

    bool isSkillEnd() const { return isSkillEnd_; }
    void SetSkillEnd(bool value) {
        isSkillEnd_ = value;
        skillEndBell_.Ring();
    }
    // Rung whenever isSkillEnd is set (and when the play goes): waits on the use's end hang on it.
    engine::Bell& skillEndBell() { return skillEndBell_; }

    // ---- virtual operations, in slot order ----
    virtual void OnSkillCancle();
    virtual void InitSkillSetting(HitKind kind, std::string clipName, bool showAttackEffect,
                                  MovePosition move);
    virtual void InvokeAction(float percent, float bonus, float critical, bool bash);
    virtual engine::Routine SkillAction();
    virtual void InitHitEffectRoot();

    // ---- set-up ----
    // Long form: a play made for one use.
    void Init(BattleUnitCtr* caster, UnitList targets, SkillInfoBG* logic, const r_skill_level* row,
              bool mainSkill, Action onSkillEnd, int soundId);
    void Init(BattleUnitCtr* caster, UnitList targets, SkillInfoBG* logic, const r_skill_level* row,
              bool mainSkill, Action onSkillEnd, Action onSkillEnd2, int soundId);
    void Init(BattleUnitCtr* caster, UnitList targets, SkillInfoBG* logic, const r_skill_level* row,
              bool mainSkill, UnitAction onTargetHit, int soundId);
    void Init(BattleUnitCtr* caster, UnitList targets, SkillInfoBG* logic, const r_skill_level* row,
              bool mainSkill, UnitAction onTargetHit, UnitAction onTargetHit2, int soundId);
    // Short form: a play made once per battle; targets come with TargetSetting at each use.
    void Init(BattleUnitCtr* caster, SkillInfoBG* logic, const r_skill_level* row, int soundId);
    void InitBuffEffectSetting(std::shared_ptr<const engine::Template> effect, float effectDelay,
                               std::string clipName, float endDelay);

    void TargetSetting(UnitList targets, Action onSkillEnd, Action onSkillStart, Action onHit,
                       Action onPlayEnd);
    void TargetSetting(UnitList targets, FloatAction onDamageDealt);
    void TargetSetting(UnitList targets, UnitAction onTargetHit);

    // ---- shared steps ----
    virtual void OnReadyBegin() {}
    void HideOtherUnits(bool keepTargets);
    void ShowOtherUnits();
    // When the last ready phase ended, on the battle's clock (< 0: none yet): the moment the steps after
    // it count from, however late the routine that waited on it resumes.
    double readyEndedAt = -1;
    engine::Routine SkillReady(std::string clipName);
    engine::Routine SkillReadyNPC(std::string clipName, bool withoutOffset);
    engine::Routine MoveToPosition(MovePosition move, std::string clipName);
    engine::Vector3 GetMovePosition(MovePosition move);
    void PlayAnimation(std::string_view clip, std::string_view followUp, std::string_view loopClip);
    void PlayAnimationThenLoop(std::string_view clip, std::string_view loopClip);
    void PlaySkillSFX();
    // The caster's attack flash: `particle` (the first particle of the caster's weapon effect when
    // null) plays at the caster's "Effect" bone, else 45 above its "Pelvis", x mirrored and moved by
    // `dx`; the weapon's particle also by the caster's attack effect position. Nothing without a weapon
    // effect.
    void AttackFlash(engine::GameObject* particle = nullptr, float dx = 0);
    // The cut-in's special background (SkillBgColor, SkillBgEffect) towards the caster's side; the end
    // step takes it away if the play has not.
    void SpecialBackgroundOn(int color, int kind);
    // The same running one way (`side` 1) or the caster's.
    void SpecialBackgroundOn(int color, int kind, int side);
    void SpecialBackgroundOff(float delay);
    // Events of the caster's clip whose names begin neither with "Smoke" nor "Ready".
    int CountHitEvents(std::string_view clip);
    void CreateEffectPool(engine::GameObject* effect, int n);
    void CreateEffectPool4(engine::GameObject* effect, int n);
    // Grows the pool, by copies of its first entry, to `perTarget` entries for each of `targetCount`
    // targets, so a play that indexes it by target serves every unit a side fields (up to six).
    void FitEffectPool(int perTarget, int targetCount);
    void SkillEnd(float delay);
    void SkillEndReuse(float delay);
    // The last hit's callbacks in their order: onTargetHit then onTargetHit2 for each target, onSkillEnd
    // then onSkillEnd2, then the caster's attack end.
    void LastHitCallbacks();
    // The same callbacks without the attack end.
    void HitCallbacks();
    engine::Routine ReturnToOrigin();

    void OnDisable() override;
    void OnDestroy() override;

  protected:
    // How long the end step takes to give the camera back.
    virtual float EndZoomOutSeconds() const { return 0.5f; }
    // attack = casterData.attack x percent x 0.01 + bonus, with casterData taken afresh.
    void ComputeAttack(float percent, float bonus);
    // The percent and bonus of the current use (0 and 0 before any InvokeAction).
    float usePercent_ = 0;
    float useBonus_ = 0;
    // Deactivates the pooled effects and puts them back under hitEffectRoot (a play that shows more of its
    // own for a use puts that away here too).
    virtual void ParkEffectPool();
    // The end step tests the caster: one that has fallen is left as it fell (its place, order, hp bar and
    // figure's pace), while the camera, the battle's speed, the teammates and the background come back.
    bool endTestsCaster_ = false;

  private:
    void FindPelvisBone();
    engine::Vector3 LocalDestination(MovePosition move);
    std::string DefaultMoveClip(MovePosition move, engine::Vector3 destination);
    int MoveSortingOrder(MovePosition move);

    engine::Routine SkillEndRoutine(float delay);
    engine::Routine SkillEndReuseRoutine(float delay);

    bool isSkillEnd_ = false;
    engine::Bell skillEndBell_;
    bool specialBackground_ = false;
    bool hidOthers_ = false;  // this play faded the caster's teammates and has not shown them again
};
