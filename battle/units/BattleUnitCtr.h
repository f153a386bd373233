// BattleUnitCtr: one unit on the battle field, a component on the unit's object. The scene creates it
// from the battle-unit template and sets it up with Init and SetUnit; it owns its BattleUnitData copy,
// its turn and skill points, its skill slots, its permanent effects and buffs, its hp bar and marks.
//
// One class for every unit service: the turn, skill and set-up members live in BattleUnitCtr.cpp,
// BattleUnitTurn.cpp and BattleUnitSkills.cpp; damage, healing, barriers, stun, buffs, triggers, the
// normal attack, animation, death, floating texts, target choice and event handling each live in a file
// of their own (BattleUnitDamage.cpp, BattleUnitBuffs.cpp, ...). Every field here is readable by every
// battle subsystem; only the unit writes them unless a comment says otherwise.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleEventManager.h"
#include "battle/BattleRandom.h"
#include "battle/DamageNumberKind.h"
#include "battle/StatMessageType.h"
#include "battle/buffs/BuffTypes.h"
#include "battle/units/BattleUnitData.h"
#include "battle/units/DamageResult.h"
#include "battle/units/UnitViews.h"
#include "data/master/SkillRecords.h"
#include "data/master/UnitRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Transform;
class SkeletonAnimation;
class UIProgressBar;
class UIPanel;
class UISprite;
class UIWidget;
class UIGrid;
class Tween;
}  // namespace engine

class ActiveSkillInfoBG;
class BattleContext;
class SkillInfoBG;
class IBuff;
class BuffBG;
class ShieldSystem;
class BarrierSystem;
class OverTimeEffectSystem;
class ShowStatMessage;
class BuffIconArrayCtr;
class TurnUnitIconCtr;
class BattleField;
struct npc_reward;
struct r_voice;
enum class PassiveSkillKind : int;

// What a unit plays on track 0 (SetUnitAnimation picks the clip of the figure).
enum class UnitAnimationType : int {
    ATTACK = 0,
    DAMAGE = 1,
    DIE = 2,
    IDLE = 3,
    MOVE_BACK = 4,
    MOVE_DASH = 5,
    RUN = 6,
    SKILL = 7,
    WIN = 8,
    IDLE_BACK = 9,
    SKILL_1 = 10,
    SKILL_2 = 11,
};

class BattleUnitCtr : public engine::Component {
  public:
    using Action = std::function<void()>;
    // The scene's normal-attack request: attacker, finish action, preferred target (may be null).
    using AttackCallback = std::function<void(BattleUnitCtr* attacker, Action finish, BattleUnitCtr* target)>;

    // Permanent effect entry, turned into an effect object by class name (B_Passive_<id> ...).
    struct PassiveSkillEntry {
        PassiveSkillKind Kind{};
        const r_skill* Skill = nullptr;
        int SkillLevel = 1;
    };

    // The berserk passive every arena unit and the guild boss carry.
    static constexpr int kBerserkPassive = 261127;
    // The passive whose kills shorten the cool times (SkillCoolTimeBonus).
    static constexpr int kCoolTimeByKillPassive = 241036;
    static constexpr const char* ATTACK_EFFECT = "ATTACK_EFFECT";
    static constexpr const char* ENEMY_POINT1 = "enemy_point1";
    static constexpr const char* ENEMY_POINT2 = "enemy_point2";
    static constexpr const char* ENEMY_POINT3 = "enemy_point3";

    BattleUnitCtr();
    ~BattleUnitCtr() override;

    void Awake() override;
    void Start() override;

    // ------------------------------------------------------------------------------------------
    // Data and set-up (BattleUnitCtr.cpp)
    // ------------------------------------------------------------------------------------------
    BattleUnitData unit;
    // The same record as `unit` once set up (the guild boss code reads it under this name).
    BattleUnitData& unit_gve() { return unit; }
    BattleUnitData sourceUnitData;
    const ::r_unit* r_unit = nullptr;

    engine::SkeletonAnimation* skAni = nullptr;
    int originSortingOrder = 0;
    int OrderInLayer() const;
    void SetOrderInLayer(int order);

    engine::Transform* unitTransform = nullptr;
    engine::Transform* battleObjRoot = nullptr;
    engine::Transform* hudRoot = nullptr;
    engine::GameObject* hpBar = nullptr;
    engine::GameObject* hpBarPanel = nullptr;
    engine::GameObject* hpFillSprite = nullptr;
    engine::GameObject* barrierSprite = nullptr;
    engine::GameObject* deepWoundSprite = nullptr;
    engine::GameObject* reloadSpriteBar = nullptr;
    engine::GameObject* elementSprite = nullptr;
    engine::GameObject* selectRoot = nullptr;
    engine::GameObject* selectSpr = nullptr;
    engine::GameObject* targetSprite = nullptr;
    engine::GameObject* targetUiPanel = nullptr;
    engine::GameObject* attributeMarkRoot = nullptr;
    engine::GameObject* attributeNormalMark = nullptr;
    engine::GameObject* attributeStrongMark = nullptr;
    engine::GameObject* attributeWeakMark = nullptr;
    engine::GameObject* turnUiPanel = nullptr;
    engine::GameObject* myTurnSprite = nullptr;
    engine::GameObject* buffAnchorGrid = nullptr;

    const engine::Vector3& GetOriginPosition() const { return originPosition_; }
    const engine::Vector3& GetOriginLocalPosition() const { return originLocalPosition_; }
    const npc_reward* npcReward() const { return npcReward_.get(); }

    const r_skill* refSkill_1 = nullptr;
    const r_skill* refSkill_2 = nullptr;
    const r_skill* refSkill_3 = nullptr;

    // Stores the reward row (none for players) and the origin positions. Before SetUnit.
    void Init(const npc_reward* reward);
    // Builds the unit from the scene's record (stats by the stat formula, skills, passives, name).
    void SetUnit(AttackCallback callback, const BattleUnitData& data);
    void SetHpBarDepth();
    void SetGuildBossBerserker(int multiplier);
    AttackCallback attackCallback;

    // The hp bar's value (0..1) as last drawn.
    float hpBarValue = 1;

    // ------------------------------------------------------------------------------------------
    // Turn points (BattleUnitTurn.cpp)
    // ------------------------------------------------------------------------------------------
    float GetUnitTurnPoint() const { return turnPoint_; }
    int CurrentTurn() const { return currentTurn_; }
    bool TurnPointAdd_Normal();
    bool TurnPointAdd_Special(float ratio, bool resetIcon, bool showText);
    bool TurnPointAdd_Special2(float amount, bool resetIcon, bool showText);
    void TurnPointInit() { turnPoint_ = 0; }
    // What one gauge step adds: speed after buffs x 0.001 (0 for a dead unit).
    float TurnPointGainPerStep();
    // Adds points without any check (the turn control's fast-forward over many gauge steps).
    void AddTurnPoints(float amount) { turnPoint_ += amount; }
    void SetTurnPoints(float points) { turnPoint_ = points; }
    void PopupTurnRegainMessage();
    void CounterAttackActive(BattleUnitCtr* target);
    // Starts the unit's turn routine; the turn control's callbacks.
    void SetUnitCurrentTurn(Action turnEnd, Action inputReady, bool automatic);
    void MyTurnEnd();
    void UnitTurnEffectOff();
    // The turn-end action of the running turn (the turn control's, then MyTurnEnd).
    Action turnEndAction;
    std::vector<IBuff*> turnBuffSnapshot;
    TurnUnitIconCtr* turnUnitIconCtr = nullptr;  // set by the turn control

    // The battle this unit fights in, handed over by the scene that made it (`owner` holds it): its
    // streams and its auto mode. A unit made on its own (a test of one unit) has none and draws from the
    // battle in play, else from the stand-alone stream.
    void SetContext(BattleContext* context, engine::Object* owner);
    BattleContext* Context() const;
    engine::RandomSource& Random();
    engine::RandomSource& Presentation(PresentationStream stream);
    bool AutoSkill() const;

    // ------------------------------------------------------------------------------------------
    // Skills, skill points and cool times (BattleUnitSkills.cpp)
    // ------------------------------------------------------------------------------------------
    ActiveSkillInfoBG* GetActiveSkillIns_1() const { return activeSkill_[0]; }
    ActiveSkillInfoBG* GetActiveSkillIns_2() const { return activeSkill_[1]; }
    ActiveSkillInfoBG* GetActiveSkillIns_3() const { return activeSkill_[2]; }
    void SetActiveSkillIns_1(ActiveSkillInfoBG* skill) { activeSkill_[0] = skill; }
    int coolTime_1 = 1, coolTime_2 = 1, coolTime_3 = 1;
    int skillPoint_1 = 0, skillPoint_2 = 0, skillPoint_3 = 0;
    int CurrentSkillPoint_1() const { return skillPoint_1; }
    int CurrentSkillPoint_2() const { return skillPoint_2; }
    int CurrentSkillPoint_3() const { return skillPoint_3; }
    int Get1SkillId() const;
    int Get2SkillId() const;
    int Get3SkillID() const;
    ActiveSkillInfoBG* GetActiveSkillInfoBG(int skillId) const;
    bool IsSkillCoolTimeMaxNow(const ActiveSkillInfoBG* skill) const;
    float SkillCoolTimeNow(const ActiveSkillInfoBG* skill) const;
    bool SkillPointAdd(int amount, const ActiveSkillInfoBG* skill);
    void CoolTimeReduce(int turns, int which, const SkillInfoBG* caller);
    void CoolTimeAdd(float turns);
    void CoolTimeReduceByRatio(float ratio);
    void CoolTimeAddByRatio(float ratio);
    void SkillCoolTimeBonus();
    void SkillActiveForTurnCtr(int slot, Action callback);
    void SkillActiveNowAct(ActiveSkillInfoBG* skill, BattleUnitCtr* target);
    void SkillActiveNow(ActiveSkillInfoBG* skill, BattleUnitCtr* target);
    void AutoSkillActive(ActiveSkillInfoBG* skill);
    void BuffActiveSkillActiveBegin();
    void BuffActiveSkillActiveEnd();
    void SetSkillAttackEnd() { isSkillAttackEnd = true; }
    // The end step of a skill use (the completion the skill slot calls).
    void SkillEnd();

    bool isSkillUseNow = false;
    // Rung at each write: the waits for an attacker's end sleep until it is written.
    engine::Rung<bool> isSkillAttackEnd = true;
    bool isHitActiveUseNow = false;  // a passive's own attack play is running
    bool isBattlePose = false;
    std::string battlePoseName = "Idle_Battle";
    std::vector<std::shared_ptr<r_voice>> voiceList, skill1Voices, skill2Voices, skill3Voices, myTurnVoices;
    std::shared_ptr<r_voice> dieVoice, HitVoice;

    // ------------------------------------------------------------------------------------------
    // Everything below is declared for the other battle services; each body lives in its owner's file.
    // ------------------------------------------------------------------------------------------

    // Automatic choice and target selection by the player.
    void TurnBattleAutoLogic();
    BattleUnitCtr* GetProvocationBUC();
    // The opponent an unprovoked normal attack strikes in place of `target`: when the target has the
    // lowest hp of the opponents, the first of them under a sacrifice takes the blow.
    static BattleUnitCtr* SacrificeStandIn(const std::vector<BattleUnitCtr*>& opponents,
                                           BattleUnitCtr* target);
    BattleUnitCtr* GetEscortBUC();
    void UnitSelectActiveForTurnBattle(BattleUnitCtr* caster, Action onSelect, ActiveSkillInfoBG* skill);
    void UnitSelectDeActiveForTurnBattle();
    void UnitTargetSpriteDeactiveForTurnBattle();
    void CheckSelectable(bool selectable, bool showDead);

    // Event handling (registered on the first frame).
    void OnEvent(BattleEventType type, engine::Component* sender, const BattleEventArgs& args);
    void ResetDamageProp();

    // Permanent effects by name.
    const std::vector<PassiveSkillEntry>& GetPassiveSkillInfo() const { return passiveSkillEntries; }
    std::vector<PassiveSkillEntry> passiveSkillEntries;
    void AddPassiveSkill(const r_skill* skill, int level);
    void AttachPassiveEffects();
    void AttachPassiveEffect(const r_skill* skill, int level, PassiveSkillKind kind);
    // ---- added for the equipment effects (body in BattleUnitEquipEntries.cpp) ----
    // One EQUIP entry per item the unit wears whose second main option names a special skill (the
    // skill id in basic_option2, its level in basic_option2_value).
    void AddEquipPassiveSkills();
    // ---- end of the equipment effects' block ----
    // ---- added for the status effects' battle moments (bodies in BattleUnitMoments.cpp) ----
    // This unit's blow defeated `victim`: a kill on the other side shortens the cool times
    // (SkillCoolTimeBonus).
    void OnDefeatedEnemy(BattleUnitCtr* victim);
    // An attack of the player's side that damaged this boss wears its stun gauge down by a point a hit
    // (as its effects change the attack's points); a used-up gauge starts full again at the first attack
    // after the stun.
    void WearStunGauge(BattleUnitCtr* attacker);
    // The drain orb's particles: this unit's layer at order 95, lifetimes fitted to the flight.
    void SetDrainOrbParticles(engine::GameObject* orb, float duration);
    // ---- end of the battle moments' block ----

    // Stats with buffs: a fresh copy of `unit` with every effect applied.
    BattleUnitData AllBuffStatApply();

    // Damage, healing, barrier, shield, stun.
    DamageResult SkillDamageProp;
    ShieldSystem& GetShieldSystem();
    BarrierSystem& GetBarrierSystem();
    OverTimeEffectSystem& GetOverTimeEffectSystem();
    // Sets is_dead when the hp ratio is at or below 0; true for a dead unit.
    bool TurnEndUnitDeadCheck();
    void OnDamage(float amount, bool mayKill);
    void OnUnitRebirth(float hpRatio);
    void CheckPassiveBuffState();
    void HealByRatio(BattleUnitCtr* healer, float ratio);
    void HealByPoint(BattleUnitCtr* healer, float points);
    void SetBarrier(float ratio, IBuff* buff);
    void SetBarrier2(float points, IBuff* buff);
    engine::Routine UpdateHpBar(const BattleUnitData* data, Action done);
    // Writes a buffed copy's hp back to the unit through its ratio, as a whole number.
    void WriteBackHp(const BattleUnitData& stats);
    int stunGage = 0;
    int stunMaxGage = 10;
    float stunBar = 0;
    void StunGageUpdate(int points);
    void StunGageReset();
    void OnStun();
    void OnIdle();

    // Buff management and triggers.
    std::vector<IBuff*> buffList;
    std::vector<IBuff*> expiredProvocations;
    // The effects whose landing was told; only these are told gone (one refused at once never landed).
    std::vector<IBuff*> toldLanded;
    Action OnUnitDeadForBuff;
    void PlayBuffList();
    void AllActiveBuffDelete();
    void BuffEffectOnOff(bool on);
    void BuffActiveBattleStart(int fieldNumber);
    void BuffActiveNormalAttackBegin();
    int GetDebuffCnt() const;
    int GetbuffCnt() const;

    // Normal attack (the scene computes the hit, the unit stages it).
    engine::Routine OnAttack(BattleUnitCtr* target, const DamageResult& hit);
    int GetAttackCount() const { return attackEventCount < 2 ? 1 : attackEventCount; }
    int attackEventCount = 0;
    std::string lastAttackEventName;
    float firstAttackTime = 0;
    std::string attackAnimationName;  // the figure's normal-attack clip
    engine::GameObject* attackEffect = nullptr;
    engine::Vector3 attackEffectPos{};
    std::vector<engine::Vector3> attackEffectPosList;
    std::vector<engine::GameObject*> attackParticle;
    int attackEffectIdx = 0;
    engine::GameObject* smokeEffect = nullptr;
    std::vector<engine::GameObject*> smokeEffectList;
    engine::GameObject* readyEffect = nullptr;
    bool isProjectile = false;
    bool isRange = false;
    engine::Color baseColor{1, 1, 1, 1};

    // Animation, visibility, hit effects, death, floating texts.
    float SetUnitAnimation(UnitAnimationType type, bool loop);
    engine::Routine HideCharacter(bool onlyWidgets);
    engine::Routine AppearCharacter(bool onlyWidgets);
    void HideCharacterUI(bool show);
    void UnitHide();
    void UnitShow();
    void VictoryAnimationPlay();
    bool GetVictoryAnimationPlay() const { return victoryAnimationPlay; }
    bool victoryAnimationPlay = false;
    void HitColorEffect(std::uint32_t rgba);
    engine::Routine OnUnitDead(BattleUnitCtr* killer);
    void PopupStatMessage(StatMessageType type);
    void PopupStatMessage(StatMessageType type, const std::string& suffix);
    void PopupSkillNameMessage(const r_skill& skill);
    void PopupBuffMessage(IBuff* buff);
    ShowStatMessage* statMessage = nullptr;
    BuffIconArrayCtr* buffIconArray = nullptr;

    // Small services of the turn routine kept by the buff, icon, damage and tutorial code.
    bool AnyBuffEffectActive(const std::vector<IBuff*>& buffs);
    bool HasPanic() const;
    void CountDownBuffs(const std::vector<IBuff*>& buffs);
    void SetComboCount(int count);
    void TurnIconCurrent();
    void TurnIconPointChanged(bool resetIcon);
    void TurnIconOff();
    bool TutorialAsksSilence() const;
    // The burning unit's damage for using a skill (every fire effect on it).
    void FireDamageBeforeSkill();
    void PlayVoice(const r_voice& voice);

  private:
    engine::Routine TurnRoutine(Action inputReady, bool automatic);
    bool AddSpecialTurnPoints(float amount, bool resetIcon);
    // Runs the turn-end action once.
    void EndTurn();
    void ShowTurnWidgets(bool shown);
    unitview::KeptWidget turnUiWidget_, myTurnWidget_;  // the turn marks' widgets, set at every turn
    engine::Routine AutomaticRoutine(bool activeEffect);
    engine::Routine PlayerRoutine(Action inputReady, bool activeEffect);
    engine::Routine SkillRoutine(ActiveSkillInfoBG* skill, BattleUnitCtr* target);
    // Plays the my-turn pose; true when an animation was played.
    bool MyTurnPresentation();
    void ReturnToBattleStance();
    int* SkillPointOf(const ActiveSkillInfoBG* skill);
    const int* SkillPointOf(const ActiveSkillInfoBG* skill) const;
    int CoolTimeOf(const ActiveSkillInfoBG* skill) const;
    void CapSkillPoints();
    void SetupSkills();
    void SetupStats();
    void SetupAttackAnimation();
    void SetupVoices();
    void ShowAttribute();
    void SetupHpBar();
    void ShowBossSkillIcons();
    ActiveSkillInfoBG* MakeSkill(const r_skill* skill, SkillLevelList levels, int level, bool isMainSkill);
    void BindChildren();
    bool IsPlayer() const { return unit.unit_side == UnitSide::PLAYER; }

    engine::Vector3 originPosition_{};
    engine::Vector3 originLocalPosition_{};
    std::shared_ptr<const npc_reward> npcReward_;
    ActiveSkillInfoBG* activeSkill_[3] = {nullptr, nullptr, nullptr};
    float turnPoint_ = 0;
    int currentTurn_ = 0;
    bool listenersRegistered_ = false;
    std::shared_ptr<ShieldSystem> shieldSystem_;
    std::shared_ptr<BarrierSystem> barrierSystem_;
    std::shared_ptr<OverTimeEffectSystem> overTimeEffectSystem_;

  public:
    // ==========================================================================================
    // Battle-unit mechanics: buffs, damage, healing, triggers, choices, staging. Bodies in
    // BattleUnitBuffs.cpp, BattleUnitDamage.cpp, BattleUnitHeal.cpp, BattleUnitTriggers.cpp,
    // BattleUnitEvents.cpp, BattleUnitAnimation.cpp, BattleUnitSelect.cpp, BattleUnitWeapon.cpp and
    // BattleUnitMessages.cpp.
    // ==========================================================================================

    // ---- buffs by kind and class ----
    bool HasBuff(BuffDefine define) const;
    std::vector<IBuff*> BuffsOf(BuffDefine define) const;
    // The deep-wound overlay's amount: minus the sum of the deep wounds' values, each cut to a whole number.
    float DeepWoundAmount() const;
    // The one with the highest compare key, the earliest among equals; null when there is none.
    IBuff* StrongestBuff(BuffDefine define) const;
    // The first buff whose class was registered under exactly that name.
    IBuff* FindBuffByClass(std::string_view className) const;
    static const std::string& BuffClassName(const IBuff* buff);

    // ---- adding, accepting, removing ----
    // A buff class as BuffAdd takes it: attaches a new effect of the class to the given object.
    using BuffClass = std::function<BuffBG*(engine::GameObject*)>;
    template <class T>
    static BuffClass BuffClassOf() {
        return [](engine::GameObject* go) -> BuffBG* { return go->AddComponent<T>(); };
    }
    // The class registered under that name (RegisterBuffClasses); a name no class bears adds nothing.
    static BuffClass BuffClassNamed(std::string className);
    // Adds a buff to this unit (the target); none before the battle runs or on a dead unit. The
    // buff may have ended already when it returns (refused, or its chance failed).
    IBuff* BuffAdd(BattleUnitCtr* caster, const BuffClass& buffClass, const r_skill* skill,
                   const r_skill_level* level, engine::GameObject* effectTemplate);
    template <class T>
    T* BuffAdd(BattleUnitCtr* caster, const r_skill* skill, const r_skill_level* level,
               engine::GameObject* effectTemplate = nullptr) {
        return dynamic_cast<T*>(BuffAdd(caster, BuffClassOf<T>(), skill, level, effectTemplate));
    }
    IBuff* BuffCopy(IBuff* buff);
    void CheckBuffAdd(BattleUnitCtr* caster, IBuff* buff);
    void AcceptBuff(IBuff* buff, BattleUnitCtr* caster);
    void RenewBuffs(IBuff* buff);
    void RemoveSameDefineBuffs(IBuff* buff);
    void OnBuffDeleted(IBuff* buff);
    void OnBuffRemoved(IBuff* buff);
    void DeleteBuff();
    void DeleteBuff(const std::vector<BuffDefine>& defines);
    int DebuffCancellation();
    int StatUpAndBuffCancellation(int count);
    int StatDownCancellation(int count);
    int StatDownAndDebuffCancellation(int count);
    int DeleteRamdomOnDebuff(int count);
    int DeleteRamdomDebuffAndStatDown(int count);
    void DeleteRandomDeBuff();
    void DeleteRandomBuff(int count);
    // The unit-dead callback, every timed buff deleted, the list emptied.
    void OnDeathBuffCleanup();

    // ---- buff triggers ----
    float OnAttackOnEnemyBuffTriger(float power, BattleUnitCtr* attacker, BattleUnitCtr* target);
    void OnDamageFromAttackFinishBuffTriger();
    void OnDamageFromAttackBuffTriger(BattleUnitCtr* attacker);
    void OnHealFinishBuffTriger();
    void OnEvasionBuffTriger();
    void OnUnitTurnFinishBuffTriger(BattleUnitCtr* unitWhoseTurnEnded);
    // The chance a buff kind lands with, raised by this caster's buffs; within [0, 1].
    float CheckEnchantRatioUp(IBuff* buff, float ratio);
    bool AttackEndWatcherRunning() const { return attackEndWatcherRunning_; }

    // ---- damage ----
    AttributeMatchup AttriButeVsCheck(const BattleUnitCtr* attacker) const;
    DamageResult& OnDamageForSkill(BattleUnitCtr* attacker, const BattleUnitData& stats, float power,
                                   bool ignoreDefence, float criticalRatioBonus, bool ignoreShieldAndBarrier);
    DamageResult& OnBashDamageForSkill(BattleUnitCtr* attacker, const BattleUnitData& stats, float power,
                                       bool ignoreDefence);
    DamageResult& OnDefencePireceDamageForSkill(BattleUnitCtr* attacker, const BattleUnitData& stats,
                                                float power, float pierceRatio);
    DamageResult& OnCritialDamageRatioBonusForSkill(BattleUnitCtr* attacker, const BattleUnitData& stats,
                                                    float power, float criticalDamageBonus);
    DamageResult& OnAlwaysCriDamageForSkill(BattleUnitCtr* attacker, const BattleUnitData& stats,
                                            float power);
    DamageResult& OnDamageForBuff(BattleUnitCtr* attacker, const BattleUnitData* stats, BuffDefine kind,
                                  float damage, bool ignoreDefence);
    DamageResult& OnDamageForBuff(BattleUnitCtr* attacker, const BattleUnitData* stats, AttackType attackType,
                                  BuffDefine kind, float damage, bool ignoreDefence);
    // What the entry operations hand the damage routine.
    struct DamageCall {
        BattleUnitCtr* attacker = nullptr;
        const BattleUnitData* attackerStats = nullptr;
        bool buffDamage = false;
        bool ignoreDefence = false;
        BuffDefine sourceKind =
            BuffDefine::ACCURACY_DOWN;  // what the skill entries pass: no effect of its own
        bool bash = false;
        float power = 0;
        float defenceIgnoreBonus = 0;
        float criticalRatioBonus = 0;
        float criticalDamageBonus = 0;
        bool alwaysCritical = false;
        bool ignoreShieldAndBarrier = false;
    };
    DamageResult& ApplyDamage(const DamageCall& call);
    void DamageValueMaker(int value, DamageNumberKind kind);
    int GetCntHitCritical() const { return cntHitCritical_; }
    int GetCntBash() const { return cntBash_; }
    int GetCntMismatch() const { return cntMismatch_; }
    int GetArenaAttack() const { return arenaAttack_; }
    int GetArenaDamage() const { return arenaDamage_; }
    int GetArenaHeal() const { return arenaHeal_; }

    // ---- healing and barriers ----
    void AttackAndHealByRatio(BattleUnitCtr* healer, float ratio, BattleUnitCtr* source, float duration);
    void AttackAndHealByPoint(BattleUnitCtr* healer, float points, BattleUnitCtr* source, float duration);
    void SetBarrierByHitPoint(float ratio, float extraPoints, IBuff* buff);
    // How a drain orb's flight splits: a wait after the first leg, the two legs.
    struct DrainTiming {
        float wait, first, second;
    };
    static DrainTiming DrainTimingOf(float duration);

    // ---- events and the normal attack ----
    // The number in an event name minus 1 ("Attack_2" gives 1); 0 without digits or below 1.
    static int EventIndexOf(std::string_view name);
    static int WeaponSoundOf(WeaponType weapon);
    // The weapon a figure swings: the origin table over the row's weapon.
    static WeaponType EffectiveWeaponOf(int originId, WeaponType own);
    WeaponType EffectiveWeapon() const;
    // The normal attack's effect object, its particles and flags (set-up step of the weapon).
    void SetupWeaponEffect();
    // The weapon effect, the figure's event hook, the smoke puffs, the buff anchor and icon row.
    void SetupAttackStaging();
    // The floating texts and the buff icon row, made when the unit object is bound.
    void BindMessagesAndIcons();
    void OnSkeletonEvent(const std::string& name);
    void PostSkillReservation(ActiveSkillInfoBG* skill);
    BattleUnitCtr* defenderUnitInfo = nullptr;
    DamageResult damageProperties;  // the precomputed hit of the running normal attack

    // ---- animation, hit flash, death ----
    std::shared_ptr<engine::Tween> appearTween;
    std::shared_ptr<engine::Tween> colorTween;
    bool rewardDropped = false;
    engine::Routine FollowBone(engine::GameObject* effect, std::string bone, bool towardRight);
    engine::Routine DeathFade(float duration);
    bool IsLinked() const;

    // ---- target selection ----
    using TapHandler = std::function<void()>;
    TapHandler selectClickHandler;
    TapHandler tapHandler;  // what a tap on the unit does now
    // Sets what a tap does now; the figure takes taps only while there is one.
    void SetTapHandler(TapHandler handler);
    void UnitSelectFeedback();
    void OnSkillUseEnemySelectAfterForTutorial(engine::GameObject* tapped);
    void OnClick() {}
    // A tap on the unit: its figure's touch target and the tutorial's markers call it.
    void Tap();

    // ---- floating texts ----
    void PopupBuffMessage(int buffKind);

  private:
    // What the player sees of a fact (a hit's number, the hurt clip, the boss's labels) is shown there.
    friend class BattleFactPresenter;
    friend class UnitFactViews;
    IBuff* OverloadedPassive() const;
    bool AutoSkillWanted(ActiveSkillInfoBG* skill);
    void StartAttackEndWatcher(BattleUnitCtr* attacker);
    engine::Routine AttackEndWatcher(BattleUnitCtr* attacker);
    bool WakeStep();
    bool UnstealthStep(BattleUnitCtr* attacker);
    void RollHitKind(const DamageCall& call, AttributeMatchup matchup, bool fixed);
    void ShowBossHpLabels(const BattleUnitData& stats);
    void PlayHurtAnimation();
    int hpFillDepth() const;
    static bool VoicePlaying(int tag);
    void ApplyHeal(BattleUnitCtr* healer, BattleUnitData& stats, float amount, float shown);
    engine::Routine HealAfter(BattleUnitCtr* healer, float value, float duration, bool byRatio);
    void PostDrainOrb(BattleUnitCtr* healer, BattleUnitCtr* source, float duration);
    void PlayDrainOrb(BattleUnitCtr* healer, BattleUnitCtr* source, float duration);
    void OnAttackEffectEvent(const std::string& name);
    void OnSmokeEvent(const std::string& name);
    std::string AttackClipName();
    std::string IdleClipName();
    void ActivateDeathPassive(std::string_view className);
    void DropReward();
    void RebirthComplete();
    void ShowAttributeMarks(AttributeMatchup matchup);
    void HideAttributeMarks();

    BattleContext* context_ = nullptr;
    engine::Ref<engine::Object> contextOwner_;
    bool attackEndWatcherRunning_ = false;
    int cntHitCritical_ = 0, cntBash_ = 0, cntMismatch_ = 0;
    int arenaAttack_ = 0, arenaDamage_ = 0, arenaHeal_ = 0;
    std::string attackEffectTemplate_;

  public:
    // ---- the battle it fights in ----
    // The battle of the context the unit was handed; a unit made on its own (a test of one unit) reads
    // the battle in play. Null outside a battle.
    BattleField* Battle() const;
};
