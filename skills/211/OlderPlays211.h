// The older plays of the family (SP_211001 to SP_211006, SP_211008, SP_211024, SP_211025, SP_213001):
// plain components outside SkillPlayBG, each with its own Init form, the parts of its object found by
// name, its own hits or heals, sounds and slow motion, ending by removing its own object. They share one
// form (OlderPlay over a row: the Init form, the particles' time, the slow motion, the cut-in time) and
// each row names the steps of its own. Their logic (OlderPlaySkill) makes the object from the template,
// adds the play, calls its Init form and waits until the object is gone.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "battle/skills/SkillLogicForm.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class BattleUnitCtr;
struct r_skill_level;
namespace engine {
class GameObject;
class ParticleSystem;
class SkeletonAnimation;
}  // namespace engine

namespace family211 {

class OlderPlay;

// Init(caster, targets, info, level, main); Init(caster, target, info, level, main) for a play made per
// target; Init(caster, targets, info, main), the level row taken from the logic.
enum class OlderInit { TARGETS, ONE_TARGET, SHORT };
// How the play's particle systems count time once Init has run: unscaled for a main skill (else scaled),
// always unscaled, or as the template has it.
enum class OlderTime { BY_MAIN, UNSCALED, TEMPLATE };
// The main skill's slow motion: teammates hidden, teammates left shown, or none.
enum class OlderSlow { HIDING, SHOWING, NONE };

struct OlderPlayRow {
    int id = 0;
    OlderInit init = OlderInit::TARGETS;
    OlderTime time = OlderTime::BY_MAIN;
    OlderSlow slow = OlderSlow::HIDING;
    float cutIn = 2;           // the cut-in time when not a main skill (0.5 for one); < 0: no cut-in call
    bool cutInAlways = false;  // the row's time also for a main skill
    bool singleSkill = true;   // the end clears the battle's isSingleSkill
    engine::Routine (*steps)(OlderPlay&) = nullptr;
    void (*prepare)(OlderPlay&) = nullptr;  // on the object as it is made, before Init
};

std::span<const OlderPlayRow> OlderPlayRows();
const OlderPlayRow* OlderRowOf(int id);

class OlderPlay : public engine::Component {
  public:
    using UnitList = std::vector<BattleUnitCtr*>;

    void Init(BattleUnitCtr* caster, UnitList targets, SkillInfoBG* info, const r_skill_level* level,
              bool mainSkill);
    void Init(BattleUnitCtr* caster, BattleUnitCtr* target, SkillInfoBG* info, const r_skill_level* level,
              bool mainSkill);
    void Init(BattleUnitCtr* caster, UnitList targets, SkillInfoBG* info, bool mainSkill);
    // The row's own form, from what a logic holds (the first target for a play made per target).
    void InitByForm(BattleUnitCtr* caster, const UnitList& targets, SkillInfoBG* info,
                    const r_skill_level* level, bool mainSkill);

    void Awake() override;
    void Start() override;
    void OnDisable() override;

    const OlderPlayRow* Row() const;

    BattleUnitCtr* caster = nullptr;
    UnitList targets;
    BattleUnitCtr* mainTarget = nullptr;
    SkillInfoBG* skillInfo = nullptr;
    const r_skill_level* skillLevel = nullptr;
    bool isMainSkill = false;
    bool isInitialized = false;

    // Used by the steps of the rows.
    engine::GameObject* Part(std::string_view path) const;
    engine::ParticleSystem* Particles(std::string_view path) const;
    // The caster's own attack x value1 %, read at each hit (no buffs).
    float Power() const;
    // A hit for `share` of the power.
    void Hit(BattleUnitCtr* target, float share);
    void Heal(BattleUnitCtr* target);
    void SlowMotionOn();
    void SlowMotionOff();
    void CutInTime();
    void End();
    // A skeleton's time scale that follows the caster's in slow motion.
    float SlowScale() const { return isMainSkill ? kSlowSkeletonScale : 1.0f; }
    // The side's horizontal sign: +1 for a caster on the player side.
    float SideSign() const;

    static constexpr float kSlowSkeletonScale = 10000;

  protected:
    // One hit of `amount` on the target, with the caster's own data.
    virtual void DealDamage(BattleUnitCtr* target, float amount);

  private:
    engine::Routine Run();
    mutable const OlderPlayRow* row_ = nullptr;
    bool slowed_ = false;  // slow motion is on and not yet off
    bool hid_ = false;
};

// The logic of the older plays: its row's shape (one play under the caster, or one per target, one a
// frame, under the target or the caster) with the play's own Init form.
class OlderPlaySkill : public TableSkillInfo {
  public:
    engine::Routine SkillPlay(UnitList targets) override;

  private:
    engine::GameObject* StartPlay(engine::Transform* parent, const UnitList& targets,
                                  const r_skill_level* level);
};

// Registers the older plays and their logic under their names.
void RegisterOlderPlays();

}  // namespace family211
