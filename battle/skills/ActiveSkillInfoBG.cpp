/*
 * Carries one skill slot from set-up through target choice to the end of a use. Either Init stores
 * the unit, rows and level and then has CreateSkillLogic add the matching logic component;
 * SkillTargetType and SkillActive work through that component and accept a slot without one.
 * SkillActive is a routine that may span many frames, so the slot has to stay alive until it ends.
 */
#include "battle/skills/ActiveSkillInfoBG.h"

#include <utility>

#include "battle/BattleFacts.h"
#include "battle/skills/NameTable.h"
#include "battle/skills/SkillUnitAccess.h"
#include "data/InitGameManager.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Debug.h"

void ActiveSkillInfoBG::Init(BattleUnitCtr* unit, const r_skill* skill, SkillLevelList levels, int level,
                             bool isMainSkill) {
    ownerKind = SkillOwnerKind::UNIT;
    unit_ = unit;
    skill_ = skill;
    levels_ = std::move(levels);
    level_ = level;
    IsMainSkill = isMainSkill;
    // Must come last: it hands the fields set above to the new logic object.
    CreateSkillLogic();
}

void ActiveSkillInfoBG::Init(BattleUnitCtr* unit, const r_skill* skill) {
    ownerKind = SkillOwnerKind::BOSS;
    unit_ = unit;
    skill_ = skill;
    // Cleared first, so a repeated Init does not pile up rows.
    levels_.clear();
    if (skill) {
        if (InitGameManager* master = InitGameManager::Ins()) {
            for (const auto& row : master->data_r_skill_level)
                if (row && IsOwnLevelRow(*row, skill->skill_id))
                    levels_.push_back(row);
        }
    }
    level_ = 1;
    CreateSkillLogic();
}

std::string ActiveSkillInfoBG::LogicClassName(int skillId) {
    return "A_" + std::to_string(skillId) + "Skill";
}

void ActiveSkillInfoBG::CreateSkillLogic() {
    // Reset before the early returns, so each of them leaves the slot without logic.
    skillBG = nullptr;
    if (!skill_)
        return;
    // LogicClassName's text, written in place.
    const IdName name("A_", skill_->skill_id, "Skill");
    // One line of our own for a missing class; the engine's by-name add would log a second.
    if (!engine::ComponentRegistry::Global().Contains(name.view())) {
        engine::Debug::LogWarning("ActiveSkillInfoBG----------------------------------- no skill class " +
                                  name.str());
        return;
    }
    engine::Component* logic = gameObject()->AddComponent(name.view());
    skillBG = dynamic_cast<SkillInfoBG*>(logic);
    if (!skillBG)
        return;
    // The main-skill flag counts for unit owners only; the boss form of Init does not touch
    // IsMainSkill.
    skillBG->Init(unit_, skill_, levels_, level_, ownerKind == SkillOwnerKind::UNIT && IsMainSkill);
}

// The logic's own range wins, even when it is empty. Otherwise the first default target decides
// the side: if it is of the same kind as the owner, all allies are choosable, else all enemies. A
// skill that by default strikes one enemy thus lets any enemy be chosen.
ActiveSkillInfoBG::UnitList ActiveSkillInfoBG::SkillTargetType() {
    if (!skillBG)
        return {};
    if (auto range = skillBG->GetSkillRange())
        return *range;
    UnitList defaults = skillBG->GetTarget();
    if (defaults.empty())
        return defaults;
    const skillunit::Kind kind = skillunit::KindOf(defaults.front());
    if (kind == skillunit::Kind::NONE)
        return defaults;
    if (kind == skillunit::KindOf(unit_))
        return SkillInfoBG::GetTarget_AllAllyUnit(unit_);
    return SkillInfoBG::GetTarget_AllEnemyUnit(unit_);
}

engine::Routine ActiveSkillInfoBG::SkillActive(BattleUnitCtr* chosen, std::function<void()> endAction) {
    // A slot without logic is never used by the battle unit; should it be, it does nothing.
    UnitList targets;
    // Tells an empty list given for the chosen unit from no answer at all. Only the latter falls
    // back to the default targets.
    bool fixed = false;
    if (skillBG && chosen) {
        if (auto picked = skillBG->GetTarget(chosen)) {
            targets = std::move(*picked);
            fixed = true;
        }
    }
    if (skillBG && !fixed)
        targets = skillBG->GetTarget();
    for (BattleUnitCtr* u : targets)
        skillunit::CheckSelectable(u);
    // Posted even when there are no targets. The fact points to this routine's own list, so a
    // listener that needs it later must copy it.
    if (unit_)
        PostBattleFact(
            {.kind = BattleFact::Kind::SkillUse, .unit = unit_, .skill = skill_, .targets = &targets});

    if (targets.empty()) {
        co_await engine::WaitForSeconds{1.0f};
        if (endAction)
            endAction();
        co_return;
    }
    // Targets can only have come from skillBG, so it is not null here. The local pointer keeps the
    // whole use on one logic object across the wait.
    SkillInfoBG* logic = skillBG;
    co_await logic->SkillPlay(targets);
    if (logic->OnSkillAfter) {
        for (BattleUnitCtr* u : targets)
            skillunit::ResetDamageProp(u);
        // The callback is copied so it survives the logic replacing OnSkillAfter while it runs. It
        // must call the continuation it is given, or the end action never runs.
        auto after = logic->OnSkillAfter;
        after([endAction] {
            if (endAction)
                endAction();
        });
    } else if (endAction) {
        endAction();
    }
}

const r_skill* ActiveSkillInfoBG::EmptyNormalAttackSkill() {
    // Built on the first call and never freed, so slots may keep the pointer.
    static const r_skill* row = [] {
        auto* skill = new r_skill();
        skill->skill_id = 0;
        skill->skill_name_tk = "SKILL_DATA_EMPTY";
        skill->explanation_tk = "SKILL_DATA_EMPTY_EXPLANATION";
        auto level = std::make_shared<r_skill_level>();
        level->skill_id = 0;
        level->skill_level = 1;
        level->value1 = 100;
        level->cool_time = 0;
        skill->levels.push_back(level);
        return skill;
    }();
    return row;
}

void PassiveSkillInfo::Init(BattleUnitCtr* unit, const r_skill* skill, SkillLevelList levels, int level) {
    unit_ = unit;
    skill_ = skill;
    levels_ = std::move(levels);
    level_ = level;
}

// Levels count from 1 and pick rows by position, so level 3 reads levels_[2]. The row's own
// skill_level is not compared, so the list must be in level order without gaps. A level outside
// the list gives null.
const r_skill_level* PassiveSkillInfo::GetRefSkillLevel() const {
    if (level_ < 1 || level_ > static_cast<int>(levels_.size()))
        return nullptr;
    return levels_[static_cast<size_t>(level_ - 1)].get();
}
