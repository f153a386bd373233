// BattleFixture: a battle from a few master rows, p_unit rows and a seed, run on the virtual clock.
//
//   class MyTest : public battletest::BattleFixture {};
//   TEST_F(MyTest, Wins) {
//       LoadSampleMasterData();                    // or put rows into tables() yourself
//       OwnUnit(110001, 101);                      // owned unit 101 of master unit 110001
//       StartBattle(1002, {101}, /*seed=*/7);      // area 1002, deck slots, seed
//       ASSERT_TRUE(RunBattle());                  // until the battle is decided
//       EXPECT_EQ(*scene()->battleOutcome, true);
//   }
//
// Each test gets a fresh engine, fresh managers (so an empty battle record) and an empty battle log. The
// log holds one readable line per skill start and death ("skill PL_110001_POS_1ST",
// "dead EN_190001_POS_1ST"); States() is the scene's own list of the states it entered.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/prefab/PrefabManager.h"
#include "battle/BattleClasses.h"
#include "battle/BattleEventManager.h"
#include "battle/data/BattleDataManager.h"
#include "battle/scene/BattleSceneManager.h"
#include "battle/sim/BattleSim.h"
#include "battle/turn/BattleTurnCtr.h"
#include "battle/units/BattleUnitCtr.h"
#include "boot/RowReader.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/services/Services.h"
#include "engine/testing/EngineFixture.h"
#include "units/UnitClasses.h"
#include "units/UnitDataManager.h"

namespace battletest {

class BattleFixture : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        log_.clear();
        battlesim::PrepareBattleWorld();
    }

    InitGameManager& tables() { return *InitGameManager::Ins(); }
    BattleDataManager& battleData() { return *BattleDataManager::Ins(); }
    UnitDataManager& units() { return *UnitDataManager::Ins(); }
    BattleSceneManager* scene() { return BattleSceneManager::Existing(); }
    BattleTurnCtr* turnCtr() { return scene() ? scene()->battleTurnCtr : nullptr; }
    const std::vector<std::string>& log() const { return log_; }

    // The sample master data of assets/masterdata (the same document the development server serves).
    void LoadSampleMasterData() {
        std::ifstream in(std::string(CLIENT_SOURCE_DIR) + "/assets/masterdata/sample.json", std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        const std::string error = battlesim::LoadMasterData(buffer.str());
        ASSERT_EQ(error, "");
    }

    // A master unit row with its stats (attack, defence, hp, speed); skills by id (0 none).
    r_unit& AddMasterUnit(int unitId, float attack, float defence, float hp, float speed, int skill1 = 0,
                          int skill2 = 0, int skill3 = 0, int isBoss = 0) {
        r_unit u;
        u.unit_id = u.origin_id = u.spine_id = unitId;
        u.name = "unit " + std::to_string(unitId);
        u.rare_type = u.birth_rare_type = 1;
        u.attack = static_cast<int>(attack);
        u.defence = static_cast<int>(defence);
        u.magic_defence = static_cast<int>(defence);
        u.hp = static_cast<int>(hp);
        u.speed = static_cast<int>(speed);
        u.critical = 10;
        u.critical_damage = 150;
        u.accuracy = 95;
        u.skill_1_id = skill1;
        u.skill_2_id = skill2;
        u.skill_3_id = skill3;
        u.is_boss = isBoss;
        u.shoot_count = 1;
        tables().data_r_unit_list.push_back(u);
        return tables().data_r_unit_list.back();
    }

    // An area row of a type.
    r_area& AddArea(int areaId, AreaType type) {
        r_area a;
        a.area_id = areaId;
        a.area_type = type;
        a.image_id = 600000 + areaId;
        tables().data_r_area_list.push_back(a);
        return tables().data_r_area_list.back();
    }

    // A field (wave) of an area with up to four enemies (master unit id, level).
    r_field& AddField(int areaId, int fieldId, const std::vector<std::pair<int, int>>& enemies) {
        r_field f;
        f.field_id = fieldId;
        f.area_id = areaId;
        for (size_t i = 0; i < enemies.size() && i < f.field_npcs.size(); ++i) {
            f.field_npcs[i] = enemies[i].first;
            f.field_npc_levels[i] = enemies[i].second;
        }
        f.attack_stat_ratio = f.defence_stat_ratio = f.hp_stat_ratio = f.speed_stat_ratio = 1;
        tables().data_r_field_list.push_back(f);
        return tables().data_r_field_list.back();
    }

    const r_unit* MasterUnit(int unitId) { return ::MasterUnit(unitId); }
    const r_area* Area(int areaId) { return InitGameManager::Ins()->AreaRow(areaId); }

    // An owned unit built from a master row (level 1 unless given), added to the player's list.
    p_unit& OwnUnit(int unitId, int unitUid, int level = 1) {
        const r_unit* master = MasterUnit(unitId);
        EXPECT_NE(master, nullptr) << "no master unit " << unitId;
        p_unit u = master ? p_unit(*master) : p_unit();
        u.unit_uid = unitUid;
        u.unit_level = level;
        units().p_Unit_List.push_back(u);
        return units().p_Unit_List.back();
    }

    // An owned unit from a "p_unit" row as the server sends it, added to the player's list.
    p_unit& OwnUnitRow(const nlohmann::json& row) {
        units().p_Unit_List.push_back(p_unit(rows::Row(row, "p_unit")));
        return units().p_Unit_List.back();
    }

    // The player's tutorial values (the turn order reads them).
    void SetPlayerTutorial(int tutorial, int tutorial2) {
        UserDataManager* users = UserDataManager::Ins();
        if (!users->userData)
            users->userData.emplace();
        users->userData->tutorial = tutorial;
        users->userData->tutorial2 = tutorial2;
    }

    // Fills the battle record for the area with a main deck of these unit uids and opens the battle
    // scene with the seed (its controller starts on the next frame).
    void StartBattle(int areaId, const std::vector<int>& deckUids, std::uint32_t seed) {
        const r_area* area = Area(areaId);
        ASSERT_NE(area, nullptr) << "no area " << areaId;
        battlesim::SetUpBattle(*area, deckUids);
        OpenBattleScene(seed);
    }

    // The controller on a bare root object (the battle runs without the screen's object tree); no seed:
    // the next of the program's battle seeds.
    void OpenBattleScene(std::optional<std::uint32_t> seed = std::nullopt) {
        // The player's units choose for themselves unless a test plays them.
        battlesim::OpenBattleScene(autoSkill, seed);
        WatchBattle();
    }

    // Steps the virtual clock until the battle is decided; false when it is not within the bound.
    bool RunBattle(double maxGameSeconds = 3600) { return RunUntil(battlesim::Decided, maxGameSeconds); }

    std::vector<BattleStateType> States() {
        return scene() ? scene()->StateHistory() : std::vector<BattleStateType>{};
    }

    // A stand-in for the damage of a skill, for tests of the battle's flow: every skill start strikes the
    // first living opponent for (attack - defence / 2, at least 1) and logs "hit NAME HP". Real
    // skills deal their own damage; use this only where a test is about turns, fields and ends.
    void UseSimpleStrikes() {
        BattleEventManager::Ins()->AddListener(
            BattleEventType::UNIT_SKILL,
            BattleEventManager::BattleEventListener(
                [this](BattleEventType, engine::Component* sender, const BattleEventArgs&) {
                    auto* attacker = dynamic_cast<BattleUnitCtr*>(sender);
                    if (!attacker || !scene())
                        return;
                    const bool player = attacker->unit.unit_side == UnitSide::PLAYER;
                    for (BattleUnitCtr* target :
                         player ? scene()->battleUnitCtrList_Enemy : scene()->battleUnitCtrList_Player) {
                        if (!target || target->unit.hp <= 0)
                            continue;
                        const float damage = std::max(1.0f, attacker->unit.attack - target->unit.defence / 2);
                        target->unit.hp = std::max(0.0f, target->unit.hp - damage);
                        target->unit.hp_ratio =
                            target->unit.max_hp > 0 ? target->unit.hp / target->unit.max_hp : 0;
                        log_.push_back("hit " + target->gameObject()->name() + " " +
                                       std::to_string(static_cast<int>(target->unit.hp)));
                        return;
                    }
                }));
    }

    int Count(const std::string& prefix) const {
        int n = 0;
        for (const auto& line : log_)
            if (line.rfind(prefix, 0) == 0)
                ++n;
        return n;
    }

  private:
    void WatchBattle() {
        BattleEventManager* bus = BattleEventManager::Ins();
        bus->AddListener(
            BattleEventType::UNIT_DEAD,
            BattleEventManager::BattleEventListener(
                [this](BattleEventType, engine::Component* sender, const BattleEventArgs&) {
                    log_.push_back("dead " + (sender ? sender->gameObject()->name() : std::string("?")));
                }));
        bus->AddListener(
            BattleEventType::UNIT_SKILL,
            BattleEventManager::BattleEventListener(
                [this](BattleEventType, engine::Component* sender, const BattleEventArgs&) {
                    log_.push_back("skill " + (sender ? sender->gameObject()->name() : std::string("?")));
                }));
    }

    std::vector<std::string> log_;

  protected:
    bool autoSkill = true;
};

}  // namespace battletest
