// SkillFamilyField: the small field the family tests use every id of a skill family on: a caster with
// two allies and four foes of graded stats, the battle in its fight, level rows made on demand, and a
// use driven to its end.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/buffs/BuffClasses.h"
#include "battle/scene/BattleSceneManager.h"
#include "battle/skills/SkillLogicForm.h"
#include "battle/skills/SkillPrefabManagerBG.h"
#include "battle/tests/BuffRows.h"
#include "battle/tests/SkillFieldFixture.h"
#include "battle/turn/BattleTurnCtr.h"

namespace skilltest {

class SkillFamilyField : public battletest::SkillFieldFixture {
protected:
    struct Layout {
        float casterHpRatio = 1;
        float foeMaxHp = 1000;
        std::vector<Clip> clips;
    };

    // The shared templates loaded, the battle in its fight (its turn loop held), then the units.
    void BuildField(const Layout& layout) {
        SkillPrefabManagerBG::Ins()->LoadSkillPrefabBG();
        BattleSceneManager* scene = field();
        BattleTurnCtr* turns = scene->battleTurnCtr;
        scene->battleTurnCtr = nullptr;
        scene->ChangeBattleState(BattleStateType::STATE_IN_BATTLE);
        scene->StopAllCoroutines();
        scene->battleTurnCtr = turns;

        caster = Unit("caster", UnitSide::PLAYER, {.position = 0, .hpRatio = layout.casterHpRatio, .attack = 1000});
        Figure(caster, layout.clips);
        allies = {caster, Unit("ally1", UnitSide::PLAYER, {.position = 1, .hpRatio = 0.5f}),
                  Unit("ally2", UnitSide::PLAYER, {.position = 3, .hpRatio = 0.8f})};
        for (int i = 0; i < 4; ++i)
            foes.push_back(Unit("foe" + std::to_string(i), UnitSide::NPC,
                                {.position = i, .hpRatio = 1.0f - 0.2f * static_cast<float>(i),
                                 .attack = 100.0f + 10.0f * static_cast<float>(i),
                                 .defence = 80.0f - 10.0f * static_cast<float>(i),
                                 .magicDefence = 40.0f + 10.0f * static_cast<float>(i),
                                 .dodge = static_cast<float>(i), .maxHp = layout.foeMaxHp}));
        for (BattleUnitCtr* u : Everyone()) ratios_[u] = u->unit.hp_ratio;
    }

    // A skill of one level row: value1 to value4, buff1 values 15 and 5.
    r_skill* SkillRows(int id, std::array<int, 4> v) {
        keep_.push_back(bufftest::MakeRows(id, bufftest::kLimit,
                                           {.value1 = v[0], .value2 = v[1], .value3 = v[2], .value4 = v[3],
                                            .buff1Value1 = 15, .buff1Value2 = 5}));
        return &keep_.back()->skill;
    }
    TableSkillInfo* Logic(int id, r_skill* skill) {
        auto* logic =
            dynamic_cast<TableSkillInfo*>(caster->gameObject()->AddComponent("A_" + std::to_string(id) + "Skill"));
        EXPECT_NE(logic, nullptr) << id;
        if (logic) logic->Init(caster, skill, skill->levels, 1, false);
        return logic;
    }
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
    // Every unit back to its effects-free start and its first hp ratio; the recorded hits cleared.
    void Reset() {
        hits.clear();
        for (BattleUnitCtr* u : Everyone()) u->AllActiveBuffDelete();
        RunSeconds(0.1);
        for (BattleUnitCtr* u : Everyone()) {
            u->buffList.clear();
            u->unit.hp_ratio = ratios_[u];
            u->unit.hp = u->unit.max_hp * u->unit.hp_ratio;
        }
    }

    BattleUnitCtr* caster = nullptr;
    std::vector<BattleUnitCtr*> allies, foes;

private:
    std::vector<std::unique_ptr<bufftest::Rows>> keep_;
    std::map<BattleUnitCtr*, float> ratios_;
};

}  // namespace skilltest
