// The skill logic form: an A_<id>Skill is one row of its family's logic table, run by one generic logic
// (TableSkillInfo). The row gives whom the skill strikes (the target rule and count, and for skills the
// player aims the range and how the targets follow from the pick), how its play is made and driven (the
// play shape, the template, the play class, the callback form, the sound id) and what it leaves on
// units at impact (effect class, holder, effect template, chance). A skill with numbered steps of its
// own derives from TableSkillInfo and overrides only those steps.
//
// Contract:
// - RegisterSkillLogicRows registers "A_<id>Skill" for each row; the slot's lookup by name finds it. A
//   name no list holds gives the slot no logic (the slot logs it).
// - Shapes: TEMPLATE / NAMED make a new play object for each use and wait until the play has removed it;
//   COMMON does so with the generic enemy play (SP_EnemyCommonSkill) on a new empty object, set up for
//   the row's hit kind;
//   PER_TARGET does so once per target, one frame apart, and waits for them all; KEPT makes its object
//   and play once (again when gone) and waits on isSkillEnd; NORMAL_ATTACK keeps a SP_NormalAttack (or
//   the row's play) on the caster's own object; NONE applies the impacts at once and ends that frame.
// - A kept or normal-attack play is started with ExtraPower as its extra power: the row's share of one of
//   the caster's buffed stats (none by default), read as the use starts.
//   A play with a setting (the generic buff and debuff plays' effect, the generic enemy plays' hit kind
//   and approach) is configured before its Init, also when a kept play is made again.
// - The impact callbacks capture the use's target list and level row; a later use never changes what
//   an earlier callback applies to. Effects are added with the holder's BuffAdd.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "battle/skills/SkillInfoBG.h"
#include "battle/skills/SkillPlayBG.h"
#include "engine/core/Math.h"

enum class SkillPlayShape { TEMPLATE, NAMED, PER_TARGET, KEPT, NORMAL_ATTACK, COMMON, NONE };
// How a picked unit becomes the targets: no pick, the picked unit alone, or the automatic targets.
enum class SkillPick { NONE, PICKED_ALONE, PICKED_IGNORED };
// CASTER: once per use; CASTER_PER_TARGET: the caster once for each target.
enum class ImpactHolder { TARGET, CASTER, FIRST_TARGET, CASTER_PER_TARGET };
// The dice of an impact: none, RunBuffDiceFromUseUnit with a rate of the level row (or buff1_turn read
// as a percent, as some rows roll), or the roll the impact before it made on the same holder (one roll
// for a pair of effects).
enum class ImpactDice { NONE, BUFF1_RATE, BUFF2_RATE, BUFF3_RATE, VALUE2, BUFF1_TURN, PREVIOUS };
// What an impact does to its holder: its effect, or a unit operation with the level row's value<n>:
// turn points gained or lost (value x 0.01 of the gauge), a heal (value x 0.01 of max hp), or a clean-up
// of the stat-ups and buffs or of the stat-downs and debuffs (up to value of them; 0 or none: all).
enum class ImpactAct { EFFECT, TURN_POINTS, TURN_POINTS_LOST, HEAL, STRIP_BUFFS, STRIP_DEBUFFS };
// How the impact reaches the play: per target (onTargetHit) or once for all (onSkillEnd).
enum class ImpactHook { PER_TARGET, PLAIN };
// The caster's buffed stat whose share a kept or normal-attack play adds to its power.
enum class ExtraPowerStat { NONE, DEFENCE, MAX_HP, HP };

struct SkillImpactRow {
    std::string_view effectClass;  // "B_Active_211034", or a generic kind "B_DeffenceDown"
    ImpactHolder holder = ImpactHolder::TARGET;
    std::string_view effectTemplate;  // "PF_Stun"; empty: none
    ImpactDice dice = ImpactDice::NONE;
    int callback = 1;  // the first or the second callback of the play
    ImpactAct act = ImpactAct::EFFECT;
    int value = 0;          // 1..4: the level row's value<n> the act reads; 0: none
    bool withLast = false;  // lands on each holder where the impact before it landed: one roll for both
    bool operator==(const SkillImpactRow&) const = default;
};

// The setting call a play takes before its Init: the common buff plays' effect (InitBuffEffectSetting)
// or the generic enemy plays' hit kind, clip and approach (InitSkillSetting).
struct SkillPlaySetting {
    std::string_view buffEffect;  // a template of SkillPrefabManagerBG; empty: InitSkillSetting instead
    float effectDelay = 0;
    std::string_view clip = "Skill";
    float endDelay = 0;
    SkillPlayBG::HitKind hit = SkillPlayBG::HitKind::Blunt;
    SkillPlayBG::MovePosition move = SkillPlayBG::MovePosition::None;
    bool operator==(const SkillPlaySetting&) const = default;
};

struct SkillLogicRow {
    int id = 0;
    SkillInfoBG::SkillTargetRule target = SkillInfoBG::SkillTargetRule::ONE_ENEMY_UNIT;
    int count = 0;
    SkillPick pick = SkillPick::NONE;
    std::optional<SkillInfoBG::SkillRangeKind> range;       // the player's range (range kinds)
    std::optional<SkillInfoBG::SkillTargetRule> rangeRule;  // or a target rule as the range
    SkillPlayShape shape = SkillPlayShape::TEMPLATE;
    int templateId = 0;        // PF_BS_Skill_<templateId>; 0: the skill's own
    int childIndex = -1;       // one child of the template instead of the whole
    bool emptyObject = false;  // a new empty object of the template's name (always so for NAMED)
    engine::Vector3 position{};
    bool underTarget = false;    // PER_TARGET: the object goes under its target
    std::string_view playClass;  // empty: SP_<id> (SP_NormalAttack for NORMAL_ATTACK)
    ImpactHook hook = ImpactHook::PER_TARGET;
    int soundId = 0;
    int afterObjectsSoundId = 0;  // PER_TARGET: a sound once the last object is made (pitch 1)
    // TEMPLATE: the play is handed a list of this rule made afresh as the use starts; the impacts keep
    // the use's own targets.
    std::optional<SkillInfoBG::SkillTargetRule> playTargets;
    bool healSkill = false;
    std::optional<SkillPlaySetting> setting;
    std::vector<SkillImpactRow> impacts;
    ExtraPowerStat extraStat = ExtraPowerStat::NONE;  // extra power: that stat x extraFactor
    float extraFactor = 0;
    bool operator==(const SkillLogicRow&) const = default;
};

class TableSkillInfo : public SkillInfoBG {
  public:
    // The row registered for this class's name; null for a class made by hand without one.
    const SkillLogicRow* Row() const;
    void UseRow(const SkillLogicRow* row) { row_ = row; }

    void SetHealSkill() override;
    std::optional<UnitList> GetSkillRange() override;
    std::optional<UnitList> GetTarget(BattleUnitCtr* chosen) override;
    UnitList GetTarget() override;
    engine::Routine SkillPlay(UnitList targets) override;

    // The play a kept or normal-attack row keeps from use to use (the play of the last use for the other
    // shapes, or none). It is made at the skill's first use, not at the battle's set-up: a unit may fall
    // before it uses every skill it carries, and a battle starts sooner. Asked before that, it is made
    // now. A skill whose kept play stands on an object of its own overrides it.
    virtual SkillPlayBG* KeptPlay();

    // The play object of one use: the template (or one of its children) or an empty object named
    // "PF_BS_Skill_<id>", under `parent` at the row's position and scale 1.
    engine::GameObject* MakeSkillObject(engine::Transform* parent);
    // Adds the row's play class to the object; none (one log line) for a name no class bears.
    SkillPlayBG* AddPlay(engine::GameObject* object);
    // The row's impacts of one callback on the use's targets (`only` null: every target). A skill whose
    // targets get more than effects (a clean-up before or after) overrides it.
    virtual void ApplyImpacts(const UnitList& targets, BattleUnitCtr* only, const r_skill_level* level,
                              int callback);

    static std::string PlayClassName(const SkillLogicRow& row);
    // The row's setting call on a play made for it (none: nothing).
    void ConfigurePlay(SkillPlayBG* play) const;
    // What a kept or normal-attack play adds to its power at this use: the row's share of the caster's
    // buffed stat, read as the use starts. A skill whose extra follows its targets overrides it.
    virtual float ExtraPower(const UnitList& targets, const r_skill_level* level);

  protected:
    // Starts a use of a kept or normal-attack play; a skill that adds power, a critical chance or a bash
    // overrides it.
    virtual void Invoke(SkillPlayBG* play, const UnitList& targets, const r_skill_level* level) {
        play->InvokeAction(0, ExtraPower(targets, level), 0, false);
    }

    // A step between the generic enemy play's InitSkillSetting and its Init (an attack sound of its own).
    virtual void PrepareCommonPlay(SkillPlayBG* /*play*/) {}
    // The level row of a use, read afresh.
    const r_skill_level* UseLevel() const { return GetRefSkillLevel(); }
    // The long Init with the row's callbacks over `captured`, the use's whole target list (a plain
    // callback only on `only` when it is given: the one target of a per-target play).
    void InitPlay(SkillPlayBG* play, UnitList targets, const UnitList& captured, BattleUnitCtr* only,
                  const r_skill_level* level);
    // Hands a kept play the use's targets and callbacks; a skill with callbacks of another form overrides it.
    virtual void SetTargets(SkillPlayBG* play, const UnitList& targets, const r_skill_level* level);
    // The callbacks of one use: they hold its targets and level row, and do nothing once the logic is gone.
    std::function<void()> PlainImpact(const UnitList& captured, BattleUnitCtr* only,
                                      const r_skill_level* level, int callback);
    std::function<void(BattleUnitCtr*)> TargetImpact(const UnitList& captured, const r_skill_level* level,
                                                     int callback);
    SkillPlayBG* MakeKeptPlay(const r_skill_level* level);

  private:
    mutable const SkillLogicRow* row_ = nullptr;
};

namespace skill_logic {
// The row registered under that class name ("A_211001Skill"); null when none is.
const SkillLogicRow* RowOf(std::string_view className);
}  // namespace skill_logic

// Registers "A_<id>Skill" for every row; the same row again changes nothing. A name already registered (a
// class with steps of its own, registered before its family's rows) keeps its class and reads the row.
// Throws std::invalid_argument, naming the class, for an id that already holds another row.
void RegisterSkillLogicRows(std::span<const SkillLogicRow> rows);
