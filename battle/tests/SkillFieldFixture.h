// SkillFieldFixture: a battle field of hand-made units for the skill framework's tests. The scene
// controller is made but held (its set-up never runs), so a test lays out both sides as it likes:
// dead, stealthed, provoking or escorting units at any place, with their stats and effects, then asks
// the target rules, the dice or a play. Effects are TestMark components with a chosen define and type.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/BattleRandom.h"
#include "battle/buffs/BuffBG.h"
#include "battle/scene/BattleSceneManager.h"
#include "battle/skills/SkillFrameworkClasses.h"
#include "battle/skills/SkillLogicForm.h"
#include "battle/tests/BattleFixture.h"
#include "battle/turn/BattleTurnCtr.h"
#include "battle/units/BattleUnitCtr.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Routine.h"

namespace battletest {

// A status effect that only carries a define and a type.
class TestMark : public BuffBG {
  public:
    void Mark(BuffDefine define, BuffType type) {
        buffDefine = define;
        buffType = type;
    }
};

class SkillFieldFixture : public BattleFixture {
  protected:
    struct Stats {
        int position = 0;
        float hpRatio = 1;
        float attack = 100;
        float defence = 50;
        float magicDefence = 50;
        float dodge = 0;
        float maxHp = 1000;
        float turnPoint = 0;
        UnitElement attribute = UnitElement::NONE;
        bool dead = false;
    };

    void SetUp() override {
        BattleFixture::SetUp();
        RegisterSkillFrameworkClasses();
        engine::GameObject* root = engine::GameObject::Create("BattleScene");
        scene_ = root->AddComponent<BattleSceneManager>();
        scene_->SetEnabled(false);  // held: no set-up routine, no turn loop
        scene_->battleUnitCtrList_Player.assign(6, nullptr);
        scene_->battleUnitCtrList_Enemy.assign(6, nullptr);
        SeedBattleRandom(7);
    }

    BattleSceneManager* field() { return scene_; }

    // The held scene in the fight, so that effects land, without its turn loop starting.
    void Fight() {
        BattleTurnCtr* turns = scene_->battleTurnCtr;
        scene_->battleTurnCtr = nullptr;
        scene_->ChangeBattleState(BattleStateType::STATE_IN_BATTLE);
        scene_->StopAllCoroutines();
        scene_->battleTurnCtr = turns;
    }
    void EnterFight() { Fight(); }

    // A unit of `side` at its place; the name is its object's name.
    BattleUnitCtr* Unit(const std::string& name, UnitSide side, const Stats& s) {
        engine::GameObject* go = engine::GameObject::Create(name, scene_->transform());
        auto* u = go->AddComponent<BattleUnitCtr>();
        masters_.push_back(std::make_unique<r_unit>());
        r_unit& master = *masters_.back();
        master.unit_id = master.origin_id = static_cast<int>(masters_.size());
        master.attribute = static_cast<UnitAttribute>(static_cast<int>(s.attribute));
        u->r_unit = &master;
        u->unit.unit_side = side;
        u->unit.position = static_cast<FormationPosition>(s.position);
        u->unit.hp_ratio = s.hpRatio;
        u->unit.max_hp = s.maxHp;
        u->unit.hp = s.maxHp * s.hpRatio;
        u->unit.attack = s.attack;
        u->unit.defence = s.defence;
        u->unit.magic_defence = s.magicDefence;
        u->unit.dodge = s.dodge;
        u->unit.attribute = s.attribute;
        u->unit.is_dead = s.dead;
        if (s.turnPoint > 0)
            u->AddTurnPoints(s.turnPoint);
        auto& list =
            side == UnitSide::PLAYER ? scene_->battleUnitCtrList_Player : scene_->battleUnitCtrList_Enemy;
        list[static_cast<size_t>(s.position)] = u;
        return u;
    }

    // Puts an effect of that define and type on the unit.
    TestMark* Mark(BattleUnitCtr* u, BuffDefine define, BuffType type = BuffType::BUFF) {
        engine::GameObject* go = engine::GameObject::Create("mark", u->transform());
        auto* mark = go->AddComponent<TestMark>();
        mark->Mark(define, type);
        u->buffList.push_back(mark);
        return mark;
    }

    // Gives the unit a skeleton with these clips: {name, duration, {event names at times}}.
    struct Clip {
        std::string name;
        float duration;
        std::vector<std::pair<std::string, float>> events;
    };
    engine::SkeletonAnimation* Figure(BattleUnitCtr* u, const std::vector<Clip>& clips) {
        std::string json =
            R"({"name":"figure","bones":[{"name":"root"},{"name":"Pelvis","parent":"root","y":40}],"animations":[)";
        for (size_t i = 0; i < clips.size(); ++i) {
            if (i)
                json += ",";
            json += R"({"name":")" + clips[i].name + R"(","duration":)" + std::to_string(clips[i].duration) +
                    R"(,"events":[)";
            for (size_t k = 0; k < clips[i].events.size(); ++k) {
                if (k)
                    json += ",";
                json += R"({"name":")" + clips[i].events[k].first + R"(","time":)" +
                        std::to_string(clips[i].events[k].second) + "}";
            }
            json += "]}";
        }
        json += "]}";
        std::string error;
        auto data = engine::SkeletonData::Parse(json, "figure", &error);
        EXPECT_TRUE(data) << error;
        auto* sk = u->gameObject()->AddComponent<engine::SkeletonAnimation>();
        sk->SetSkeletonData(data);
        u->skAni = sk;
        return sk;
    }

    // The logic class of that skill id on the caster, set up at level 1 of `skill`.
    static TableSkillInfo* SkillLogicOn(BattleUnitCtr* caster, int id, r_skill* skill) {
        auto* logic = dynamic_cast<TableSkillInfo*>(
            caster->gameObject()->AddComponent("A_" + std::to_string(id) + "Skill"));
        EXPECT_NE(logic, nullptr) << id;
        if (logic)
            logic->Init(caster, skill, skill->levels, 1, false);
        return logic;
    }
    // Runs one use of the skill to its end; false when it did not end within the bound.
    bool UseSkill(SkillInfoBG* logic, std::vector<BattleUnitCtr*> targets, double bound = 15) {
        bool done = false;
        logic->StartCoroutine(DriveSkill(logic, std::move(targets), &done));
        return RunUntil([&] { return done; }, bound);
    }
    static engine::Routine DriveSkill(SkillInfoBG* logic, std::vector<BattleUnitCtr*> targets, bool* done) {
        co_await logic->SkillPlay(std::move(targets));
        *done = true;
    }

    static std::string Names(const std::vector<BattleUnitCtr*>& units) {
        std::string out;
        for (BattleUnitCtr* u : units) {
            if (!out.empty())
                out += ",";
            out += u ? u->gameObject()->name() : "-";
        }
        return out;
    }

    // How many effects of that class the unit holds.
    static int Held(BattleUnitCtr* u, std::string_view cls) {
        return static_cast<int>(std::count_if(u->buffList.begin(), u->buffList.end(), [&](IBuff* b) {
            return BattleUnitCtr::BuffClassName(b) == cls;
        }));
    }
    // The children of `parent` whose name holds `name`, not counting those already being destroyed.
    static int ObjectsNamed(engine::Transform* parent, std::string_view name) {
        int n = 0;
        for (int i = 0; i < parent->childCount(); ++i) {
            engine::GameObject* g = parent->GetChild(i)->gameObject();
            if (g->name().find(name) != std::string::npos && !g->destroyPending())
                ++n;
        }
        return n;
    }
    // The damage recorded against the unit of that name.
    float DealtTo(const std::string& name) const {
        float sum = 0;
        for (const auto& [who, amount] : hits)
            if (who == name)
                sum += amount;
        return sum;
    }

    // Each hit as it lands: the target's name and the amount.
    std::vector<std::pair<std::string, float>> hits;

  private:
    BattleSceneManager* scene_ = nullptr;
    std::vector<std::unique_ptr<r_unit>> masters_;
};

}  // namespace battletest
