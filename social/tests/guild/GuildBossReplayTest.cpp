// A guild boss battle on the sample master data (area 9101), with the guild's record of the boss as
// the battle reads it: one seed plays it the same way twice, to the same state and log.
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "battle/data/BattleDataManager.h"
#include "engine/core/Engine.h"
#include "runner/BattleRunner.h"

namespace {

const std::string kMaster = std::string(CLIENT_SOURCE_DIR) + "/assets/masterdata/sample.json";
const std::string kTeam = std::string(CLIENT_SOURCE_DIR) + "/assets/teams/sample_team.json";

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

battlerunner::BattleResult PlayGuildBoss(const MasterTables& tables, const battlerunner::Team& team,
                                         const battlerunner::Options& options, std::uint32_t seed) {
    engine::Engine engine{battlerunner::EngineOptionsForBattles()};
    std::string head;
    if (std::string error = battlerunner::OpenBattle(tables, team, options, seed, head); !error.empty()) {
        battlerunner::BattleResult failed;
        failed.error = error;
        return failed;
    }
    // The boss as the guild holds it: wounded, in its second round.
    BattleDataManager::Ins()->guildBossNow = [] {
        return std::optional<GuildBossNow>(GuildBossNow{100000, 62500, 2});
    };
    return battlerunner::PlayBattle(engine, options.maxGameSeconds, seed, head);
}

// The sample boss strikes back with its normal attack: a player unit takes damage from it.
TEST(GuildBossBattle, TheBossHitsBack) {
    battlerunner::Team team;
    ASSERT_EQ(battlerunner::ReadTeamFile(kTeam, team), "");
    battlerunner::Options options;
    options.masterdata = kMaster;
    options.team = kTeam;
    options.area = 9101;
    options.maxGameSeconds = 40;
    std::shared_ptr<const MasterTables> tables;
    ASSERT_EQ(battlerunner::ParseMasterData(Slurp(kMaster), options, tables), "");
    const battlerunner::BattleResult result = PlayGuildBoss(*tables, team, options, 17);
    ASSERT_FALSE(result.log.empty()) << result.error;
    EXPECT_NE(result.log.find("skill EN_190004_POS_1ST 261001 PL_"), std::string::npos) << result.log;
    EXPECT_NE(result.log.find("damage PL_"), std::string::npos) << result.log;
}

TEST(GuildBossBattle, ReplaysFromItsSeed) {
    battlerunner::Team team;
    ASSERT_EQ(battlerunner::ReadTeamFile(kTeam, team), "");
    battlerunner::Options options;
    options.masterdata = kMaster;
    options.team = kTeam;
    options.area = 9101;
    options.maxGameSeconds = 40;
    std::shared_ptr<const MasterTables> tables;
    ASSERT_EQ(battlerunner::ParseMasterData(Slurp(kMaster), options, tables), "");
    const battlerunner::BattleResult first = PlayGuildBoss(*tables, team, options, 17);
    const battlerunner::BattleResult again = PlayGuildBoss(*tables, team, options, 17);
    ASSERT_TRUE(first.error.empty() || !first.log.empty()) << first.error;
    ASSERT_FALSE(first.log.empty());
    EXPECT_EQ(first.log, again.log);
    EXPECT_EQ(first.state, again.state);
    EXPECT_EQ(first.turns, again.turns);
    EXPECT_EQ(first.ended, again.ended);
    EXPECT_EQ(first.win, again.win);
}

}  // namespace
