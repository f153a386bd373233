// SkillFamilyFixture: the small battle field of the skill family tests, in the fight, with the skill
// classes registered and the shared effect templates loaded. A test lays out its own units (the caster
// first), then makes a family's logic on the caster, drives one use of it and reads what each unit took.
// Recording<Play> in place of a play's class records each hit's amount instead of dealing it.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/buffs/BuffClasses.h"
#include "battle/scene/BattleSceneManager.h"
#include "battle/skills/SkillLogicForm.h"
#include "battle/skills/SkillPrefabManagerBG.h"
#include "battle/skills/SkillSceneAccess.h"
#include "battle/tests/BuffRows.h"
#include "battle/tests/SkillFieldFixture.h"
#include "battle/turn/BattleTurnCtr.h"
#include "engine/core/Time.h"
#include "skills/SkillClasses.h"
#include "units/p_unit.h"

namespace skilltest {

// Gives the unit an owned-unit record of that link, or none.
inline void SetOwnedLink(BattleUnitCtr* unit, std::optional<int> link) {
    if (!link) {
        unit->unit.owned_unit = nullptr;
        return;
    }
    p_unit owned;
    owned.link = *link;
    unit->unit.owned_unit = std::make_shared<const p_unit>(owned);
}

// Where Recording plays put their hits, and the game time of each: the running test's lists.
inline std::vector<std::pair<std::string, float>>* recordedHits = nullptr;
inline std::vector<double>* recordedTimes = nullptr;

template <class Base>
class Recording : public Base {
  protected:
    void DealDamage(BattleUnitCtr* target, float amount) override {
        if (recordedHits)
            recordedHits->emplace_back(target->gameObject()->name(), amount);
        if (recordedTimes)
            recordedTimes->push_back(engine::Time::time());
    }
};

class SkillFamilyFixture : public battletest::SkillFieldFixture {
  protected:
    void SetUp() override {
        SkillFieldFixture::SetUp();
        RegisterBuffClasses();
        RegisterSkillClasses();
        SkillPrefabManagerBG::Ins()->LoadSkillPrefabBG();
        // In the fight, without the turn loop that entering it would start.
        BattleSceneManager* scene = field();
        BattleTurnCtr* turns = scene->battleTurnCtr;
        scene->battleTurnCtr = nullptr;
        scene->ChangeBattleState(BattleStateType::STATE_IN_BATTLE);
        scene->StopAllCoroutines();
        scene->battleTurnCtr = turns;
        recordedHits = &hits;
        recordedTimes = &times;
    }
    void TearDown() override {
        recordedHits = nullptr;
        recordedTimes = nullptr;
        SkillFieldFixture::TearDown();
    }

    // Level row: value1 the power % (and the heal %), value2 the chances (all land), value3 (by default
    // `value3Default`) and value4 durations and percents.
    r_skill* Skill(int id, int value1 = 120, int value2 = 100, int value3 = -1, int value4 = 10) {
        keep_.push_back(bufftest::MakeRows(id, bufftest::kLimit,
                                           {.value1 = value1,
                                            .value2 = value2,
                                            .value3 = value3 < 0 ? value3Default : value3,
                                            .value4 = value4,
                                            .buff1Value1 = 15,
                                            .buff1Value2 = 5}));
        return &keep_.back()->skill;
    }
    TableSkillInfo* Logic(const std::string& name, r_skill* skill) {
        auto* logic = dynamic_cast<TableSkillInfo*>(caster->gameObject()->AddComponent(name));
        EXPECT_NE(logic, nullptr) << name;
        if (logic)
            logic->Init(caster, skill, skill->levels, 1, false);
        return logic;
    }
    TableSkillInfo* Logic(int id, r_skill* skill) {
        return Logic("A_" + std::to_string(id) + "Skill", skill);
    }
    // One use of the logic on those targets, to its end (false: it never ended within the bound).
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
    // The hp ratios and turn points each case starts from: those of every unit now.
    void RememberRatios() {
        for (BattleUnitCtr* u : Everyone()) {
            ratios_[u] = u->unit.hp_ratio;
            points_[u] = u->GetUnitTurnPoint();
        }
    }
    void KeepField() { RememberRatios(); }
    // The field as the case starts: no hit recorded, no effect held, every unit alive at its first hp and
    // turn points, its hit marks cleared.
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

    // What a play must give back: the battle's speed, the caster's place and the camera.
    struct FieldState {
        engine::Vector3 casterAt;
        float timeScale;
        bool cameraAtRest;
    };
    FieldState Snapshot() const {
        return {caster->transform()->localPosition(), engine::Time::timeScale(), skillscene::CameraAtRest()};
    }
    // A moment after the play: the field as `before`, and every unit shown.
    void ExpectFieldAsBefore(const FieldState& before) {
        RunSeconds(0.2);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), before.timeScale);
        EXPECT_EQ(caster->transform()->localPosition(), before.casterAt);
        for (BattleUnitCtr* u : Everyone())
            EXPECT_TRUE(u->gameObject()->activeSelf()) << u->gameObject()->name();
        EXPECT_EQ(skillscene::CameraAtRest(), before.cameraAtRest);
    }

    BattleUnitCtr* caster = nullptr;
    std::vector<BattleUnitCtr*> allies, foes;
    std::vector<double> times;  // of each recorded hit
    int value3Default = 2;
    std::vector<std::unique_ptr<bufftest::Rows>> keep_;
    std::map<BattleUnitCtr*, float> ratios_, points_;  // what each case starts from
};

}  // namespace skilltest
