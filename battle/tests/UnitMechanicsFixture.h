// UnitMechanicsFixture: a few bare battle units on a battle that stands in STATE_IN_BATTLE without its
// turn loop, so a test drives damage, healing, buffs and choices by hand on the virtual clock.
//
//   class DamageTest : public unittest::UnitMechanicsFixture {};
//   TEST_F(DamageTest, Hits) {
//       BattleUnitCtr* a = MakeUnit("A", UnitSide::PLAYER);
//       BattleUnitCtr* d = MakeUnit("D", UnitSide::NPC, /*hp=*/1000, /*defence=*/300);
//       d->OnDamageForSkill(a, a->AllBuffStatApply(), 1000, false, 0, false);
//   }
//
// TestBuff is a status effect whose kind, category, overlap, time kind, strength and stat change the
// test chooses; it records the moments it was told of.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/BattleEventManager.h"
#include "battle/BattleRandom.h"
#include "battle/buffs/BuffBG.h"
#include "battle/presentation/BattleFactPresenter.h"
#include "battle/scene/BattleSceneManager.h"
#include "battle/turn/BattleTurnCtr.h"
#include "battle/units/BattleUnitCtr.h"
#include "battle/units/DamageResult.h"
#include "data/master/UnitRecords.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/GameObject.h"

#include <nlohmann/json.hpp>
#include "engine/testing/EngineFixture.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"

namespace unittest {

struct TestBuffSpec {
    BuffDefine define = BuffDefine::ATTACK_UP;
    BuffType type = BuffType::BUFF;
    BuffOverlap overlap = BuffOverlap::OVERLAP;
    BuffTimeKind time = BuffTimeKind::LIMIT;
    int key = 0;
    float attack = 0;   // added to attack by BuffStatApply
    float defence = 0;  // added to defence by BuffStatApply
    float maxHp = 0;    // added to max hp by BuffStatApply, keeping the hp ratio
    float duration = 3;
    std::string message = "msg";
};

class TestBuff : public BuffBG {
  public:
    using BuffBG::BuffTrigger;

    TestBuffSpec spec;
    BuffKindDef def{BuffDefine::ATTACK_UP, BuffType::BUFF, BuffOverlap::OVERLAP};
    std::vector<std::string>* journal = nullptr;         // "stat <key>", "renew", trigger names
    std::function<float(BuffTriggerType, float)> chain;  // the float-chaining triggers
    std::function<void(BattleUnitCtr*, float)> onHit;    // the vampire-mark / reflection call

    void BuffStatApply(BattleUnitData& stats) override {
        stats.attack += spec.attack;
        stats.defence += spec.defence;
        if (spec.maxHp != 0) {
            stats.max_hp += spec.maxHp;
            stats.hp = stats.hp_ratio * stats.max_hp;
        }
        Note("stat " + std::to_string(spec.key));
    }
    void BuffTrigger(BuffTriggerType t, IBuff* b) override {
        Note("trigger " + std::to_string(static_cast<int>(t)) + (b == this ? " self" : ""));
    }
    void BuffTrigger(BuffTriggerType t, BattleUnitCtr* /*unit*/) override {
        Note("trigger " + std::to_string(static_cast<int>(t)) + " unit");
    }
    void BuffTrigger(BattleUnitCtr* unit, float value) override {
        if (onHit)
            onHit(unit, value);
    }
    float BuffTrigger(BuffTriggerType t, IBuff* /*buff*/, float value) override {
        return chain ? chain(t, value) : value;
    }
    float BuffTrigger(BuffTriggerType t, BattleUnitCtr* /*unit*/, float value) override {
        return chain ? chain(t, value) : value;
    }
    float BuffTrigger(BuffTriggerType t, BattleUnitCtr* /*u1*/, BattleUnitCtr* /*u2*/, float value) override {
        return chain ? chain(t, value) : value;
    }
    void RenewBuff(IBuff* /*older*/) override { Note("renew"); }

  protected:
    const BuffKindDef& Kind() const override { return def; }
    void OnSetValues() override {
        buffTime = spec.time;
        compareKey = spec.key;
        buffDurationTime = spec.duration;
        buffMessage = spec.message;
    }

  private:
    void Note(const std::string& line) {
        if (journal)
            journal->push_back(line);
    }
};

class UnitMechanicsFixture : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The facts shown as the battle's class list has them shown.
        BattleEventManager::SetFactPresenter(&BattleFactPresenter::Show);
        engine::GameObject* root = engine::GameObject::Create("BattleScene");
        scene_ = root->AddComponent<BattleSceneManager>();
        // The battle stands in STATE_IN_BATTLE; nothing plays turns (no turn control, no loop).
        scene_->SetEnabled(false);
        scene_->StopAllCoroutines();
        BattleTurnCtr* turns = scene_->battleTurnCtr;
        scene_->battleTurnCtr = nullptr;
        scene_->ChangeBattleState(BattleStateType::STATE_IN_BATTLE);
        scene_->StopAllCoroutines();
        scene_->battleTurnCtr = turns;
        SeedBattleRandom(1234);
    }

    BattleSceneManager* scene() { return scene_; }

    // A unit with these stats, on the scene's list of its side; attribute as a master code (0 none).
    BattleUnitCtr* MakeUnit(const std::string& name, UnitSide side, float hp = 1000, float defence = 300,
                            int attribute = 0, bool withWidgets = false) {
        auto row = std::make_shared<r_unit>();
        row->unit_id = row->origin_id = 100000 + static_cast<int>(rows_.size());
        row->attribute = static_cast<UnitAttribute>(attribute);
        rows_.push_back(row);
        engine::GameObject* go = engine::GameObject::Create(name);
        if (withWidgets)
            AddWidgets(go);
        auto* u = go->AddComponent<BattleUnitCtr>();
        u->r_unit = row.get();
        u->unit.master_unit = row.get();
        u->unit.unit_side = side;
        u->unit.max_hp = u->unit.hp = hp;
        u->unit.hp_ratio = 1;
        u->unit.defence = defence;
        u->unit.attack = 100;
        u->unit.speed = 100;
        u->unit.critical = 0;
        u->unit.critical_damage = 150;
        auto& list =
            side == UnitSide::PLAYER ? scene_->battleUnitCtrList_Player : scene_->battleUnitCtrList_Enemy;
        list.push_back(u);
        return u;
    }

    // The target marks and the hp bar a unit binds when it is made.
    static void AddWidgets(engine::GameObject* go) {
        auto child = [](engine::GameObject* parent, const char* name) {
            return engine::GameObject::Create(name, parent->transform());
        };
        engine::GameObject* target = child(go, "TargetUI");
        engine::GameObject* select = child(target, "SelectRoot");
        select->AddComponent<engine::UIPanel>();
        child(select, "SelectSprite");
        child(select, "Target");
        engine::GameObject* marks = child(target, "Attribute_Com");
        for (const char* m : {"Attribute_Normal", "Attribute_Strong", "Attribute_Weak"})
            child(marks, m);
        engine::GameObject* bar = child(go, "hp_Bar");
        bar->AddComponent<engine::UIPanel>();
        bar->AddComponent<engine::UIProgressBar>();
        engine::GameObject* fill = child(bar, "hpF");
        fill->AddComponent<engine::UISprite>();
        child(fill, "Barrier")->AddComponent<engine::UISprite>();
        child(fill, "DeepWound")->AddComponent<engine::UISprite>();
    }

    // A figure with these clips (name, seconds) under a unit made by MakeUnit.
    engine::SkeletonAnimation* GiveFigure(BattleUnitCtr* u,
                                          const std::vector<std::pair<std::string, float>>& clips) {
        nlohmann::json doc = {{"bones", nlohmann::json::array({{{"name", "root"}}})},
                              {"animations", nlohmann::json::array()}};
        for (const auto& [name, seconds] : clips)
            doc["animations"].push_back({{"name", name}, {"duration", seconds}});
        std::string error;
        auto data = engine::SkeletonData::Parse(doc.dump(), "figure_" + u->gameObject()->name(), &error);
        EXPECT_NE(data, nullptr) << error;
        engine::GameObject* figure = engine::GameObject::Create("Figure", u->transform());
        auto* sk = figure->AddComponent<engine::SkeletonAnimation>();
        sk->SetSkeletonData(data);
        u->skAni = sk;
        return sk;
    }

    TestBuff* AddBuff(BattleUnitCtr* target, BattleUnitCtr* caster, TestBuffSpec spec) {
        std::vector<std::string>* journal = &journal_;
        IBuff* b = target->BuffAdd(
            caster,
            [spec, journal](engine::GameObject* go) -> BuffBG* {
                auto* t = go->AddComponent<TestBuff>();
                t->spec = spec;
                t->def = BuffKindDef{spec.define, spec.type, spec.overlap};
                t->journal = journal;
                return t;
            },
            nullptr, nullptr, nullptr);
        return dynamic_cast<TestBuff*>(b);
    }

    static bool Holds(const BattleUnitCtr* u, const IBuff* b) {
        return std::find(u->buffList.begin(), u->buffList.end(), b) != u->buffList.end();
    }

    // Every post of one event type, as (sender, first argument as a unit).
    std::vector<std::pair<engine::Component*, BattleUnitCtr*>>& Watch(BattleEventType type) {
        auto& seen = posts_[static_cast<int>(type)];
        BattleEventManager::Ins()->AddListener(
            type, BattleEventManager::BattleEventListener(
                      [&seen](BattleEventType, engine::Component* s, const BattleEventArgs& a) {
                          seen.emplace_back(s, BattleEventArg<BattleUnitCtr*>(a, 0));
                      }));
        return seen;
    }

    std::vector<std::string> journal_;

  private:
    BattleSceneManager* scene_ = nullptr;
    std::vector<std::shared_ptr<r_unit>> rows_;
    std::map<int, std::vector<std::pair<engine::Component*, BattleUnitCtr*>>> posts_;
};

}  // namespace unittest
