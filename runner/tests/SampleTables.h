// The sample master data parsed once for the whole test program, as the runner parses it: the tests
// play hundreds of skills on it.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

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

}  // namespace runnertest
