// The sample master data parsed once for the whole test program, as the runner parses it: the tests
// play hundreds of skills on it.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "runner/BattleRunner.h"

namespace runnertest {

inline const std::string kSampleMaster = std::string(CLIENT_SOURCE_DIR) + "/assets/masterdata/sample.json";

// Null when the sample did not parse; the test that asked first fails with the parse's error.
inline std::shared_ptr<const MasterTables> SampleTables() {
    static const std::shared_ptr<const MasterTables> tables = [] {
        std::ifstream in(kSampleMaster, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        battlerunner::Options options;
        options.masterdata = kSampleMaster;
        std::shared_ptr<const MasterTables> parsed;
        EXPECT_EQ(battlerunner::ParseMasterData(text.str(), options, parsed), "");
        return parsed;
    }();
    return tables;
}

// The logs of an area's battles against a team file at seeds 1 to `seeds`, on the sample.
inline std::vector<std::string> SampleBattles(int area, const std::string& teamFile, std::uint32_t seeds) {
    std::vector<std::string> logs;
    battlerunner::Team team;
    EXPECT_EQ(battlerunner::ReadTeamFile(teamFile, team), "");
    battlerunner::Options options;
    options.masterdata = kSampleMaster;
    options.area = area;
    const std::shared_ptr<const MasterTables> tables = SampleTables();
    for (std::uint32_t seed = 1; tables && seed <= seeds; ++seed) {
        const battlerunner::BattleResult r = battlerunner::RunBattle(*tables, team, options, seed);
        EXPECT_TRUE(r.ended) << area << " seed " << seed << ": " << r.error;
        logs.push_back(r.log);
    }
    return logs;
}

}  // namespace runnertest
