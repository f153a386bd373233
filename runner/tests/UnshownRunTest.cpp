// The runner steps only what decides a battle: unshown (its default) it writes, seed for seed, the log
// and the end state the battle writes shown, as the client plays it, for areas of every kind at 20
// seeds (runner/record-area-logs checks every area the same way, against another tree's logs).
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "battle/BattleEventManager.h"
#include "battle/BattleFacts.h"
#include "battle/scene/BattleSceneManager.h"
#include "data/master/MasterTables.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "runner/BattleRunner.h"

namespace {

const std::string kMaster = std::string(CLIENT_SOURCE_DIR) + "/assets/masterdata/sample.json";
const std::string kTeam = std::string(CLIENT_SOURCE_DIR) + "/assets/teams/sample_team.json";
constexpr std::uint32_t kSeeds = 20;

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

battlerunner::Options AreaOptions(int area, bool shown) {
    battlerunner::Options options;
    options.masterdata = kMaster;
    options.team = kTeam;
    options.area = area;
    options.maxGameSeconds = 1200;
    options.shown = shown;
    return options;
}

// The first story area (a sure win), a hard story area, a contested story area, a day's area, the
// guild boss (whose hp the bars do not follow) and a dungeon.
class UnshownRunTest : public ::testing::TestWithParam<int> {};

TEST_P(UnshownRunTest, EverySeedWritesTheLogOfTheBattleShown) {
    auto quiet = engine::Debug::SetSink([](engine::LogLevel, std::string_view) {});
    battlerunner::Team team;
    ASSERT_EQ(battlerunner::ReadTeamFile(kTeam, team), "");
    battlerunner::BattleWorld world;
    ASSERT_EQ(world.LoadMasterData(Slurp(kMaster), AreaOptions(GetParam(), true)), "");
    for (std::uint32_t seed = 0; seed < kSeeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const battlerunner::BattleResult shown = world.Run(team, AreaOptions(GetParam(), true), seed);
        const battlerunner::BattleResult unshown = world.Run(team, AreaOptions(GetParam(), false), seed);
        ASSERT_TRUE(shown.ended) << shown.error;
        EXPECT_EQ(unshown.log, shown.log);
        EXPECT_EQ(unshown.state, shown.state);
        EXPECT_EQ(unshown.clockSeconds, shown.clockSeconds);
    }
    engine::Debug::SetSink(quiet);
}

INSTANTIATE_TEST_SUITE_P(Areas, UnshownRunTest,
                         ::testing::Values(32110101, 32110151, 1002, 2001, 9101, 3001));

// Unshown, the facts reach the runner's log and no presenter; shown, the presenter hears them all.
TEST(UnshownRun, NoFactReachesThePresenterOfABattleUnshown) {
    auto quiet = engine::Debug::SetSink([](engine::LogLevel, std::string_view) {});
    battlerunner::Team team;
    ASSERT_EQ(battlerunner::ReadTeamFile(kTeam, team), "");
    std::shared_ptr<const MasterTables> tables;
    ASSERT_EQ(battlerunner::ParseMasterData(Slurp(kMaster), AreaOptions(32110101, true), tables), "");
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "shown" : "unshown");
        engine::Engine engine{battlerunner::EngineOptionsForBattles()};
        std::string head;
        ASSERT_EQ(battlerunner::OpenBattle(*tables, team, AreaOptions(32110101, shown), 1, head), "");
        int presented = 0;
        BattleEventManager::Ins()->presenter = [&presented](const BattleFact&) { ++presented; };
        const battlerunner::BattleResult r = battlerunner::PlayBattle(engine, 1200, 1, head);
        ASSERT_TRUE(r.ended) << r.error;
        if (shown) {
            EXPECT_GT(presented, 0);
        } else {
            EXPECT_EQ(presented, 0);
        }
    }
    engine::Debug::SetSink(quiet);
}

}  // namespace
