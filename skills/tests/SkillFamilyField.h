// The field the skill family tests share: a caster with its allies against foes (laid out by each test),
// a skill's logic made on the caster, a use driven to its end, and the field put back between cases.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "battle/skills/SkillLogicForm.h"
#include "battle/tests/SkillFieldFixture.h"
#include "engine/core/Routine.h"

class SkillFamilyField : public battletest::SkillFieldFixture {
  protected:
    // The logic of "A_<id>Skill" on the caster, set up at level 1 with the skill's rows.
    TableSkillInfo* Logic(int id, r_skill* skill) {
        auto* logic = dynamic_cast<TableSkillInfo*>(
            caster->gameObject()->AddComponent("A_" + std::to_string(id) + "Skill"));
        EXPECT_NE(logic, nullptr) << id;
        if (logic)
            logic->Init(caster, skill, skill->levels, 1, false);
        return logic;
    }
    // Runs one use to its end; false when it did not end within `bound` seconds.
    bool Use(SkillInfoBG* logic, std::vector<BattleUnitCtr*> targets, double bound = 15) {
        bool done = false;
        logic->StartCoroutine(Drive(logic, std::move(targets), &done));
        return RunUntil([&] { return done; }, bound);
    }
    static engine::Routine Drive(SkillInfoBG* logic, std::vector<BattleUnitCtr*> targets, bool* done) {
        co_await logic->SkillPlay(std::move(targets));
        *done = true;
    }
    std::vector<BattleUnitCtr*> Everyone() const {
        std::vector<BattleUnitCtr*> all = allies;
        all.insert(all.end(), foes.begin(), foes.end());
        return all;
    }
    // Notes the hp ratios and turn points every case starts from, once the field is laid out.
    void KeepField() {
        for (BattleUnitCtr* u : Everyone()) {
            ratios_[u] = u->unit.hp_ratio;
            points_[u] = u->GetUnitTurnPoint();
        }
    }
    // The field as it was kept: no effects, the hp, turn points and hit marks of the start.
    void Reset() {
        hits.clear();
        for (BattleUnitCtr* u : Everyone())
            u->AllActiveBuffDelete();
        RunSeconds(0.1);
        for (BattleUnitCtr* u : Everyone()) {
            u->buffList.clear();
            u->unit.hp_ratio = ratios_[u];
            u->unit.hp = u->unit.max_hp * u->unit.hp_ratio;
            u->unit.is_dead = false;
            u->ResetDamageProp();
            u->AddTurnPoints(points_[u] - u->GetUnitTurnPoint());
        }
    }

    BattleUnitCtr* caster = nullptr;
    std::vector<BattleUnitCtr*> allies, foes;
    std::map<BattleUnitCtr*, float> ratios_, points_;  // what each case starts from
};
