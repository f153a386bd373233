// A fresh stored-settings folder per test, so a test's switches never reach the next one.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/platform/PlayerPrefs.h"

namespace battle_test {

inline std::filesystem::path OpenFreshPrefs(const std::string& suite) {
    namespace fs = std::filesystem;
    // One folder per process and test: ctest runs each test alone and the whole binary at once.
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(test.begin(), test.end(), '/', '_');
    fs::path dir =
        fs::path(CLIENT_BINARY_DIR) / "test-data" / (suite + "-" + test + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Named by the process, so they go with it.
    struct Made {
        std::vector<fs::path> dirs;
        ~Made() {
            std::error_code ec;
            for (const fs::path& d : dirs)
                fs::remove_all(d, ec);
        }
    };
    static Made made;
    made.dirs.push_back(dir);
    engine::PlayerPrefs::Store().Open(dir);
    return dir;
}

}  // namespace battle_test
