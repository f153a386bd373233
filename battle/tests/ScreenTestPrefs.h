// A fresh stored-settings folder per test, so a test's switches never reach the next one.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/platform/PlayerPrefs.h"

namespace battle_test {

inline std::filesystem::path OpenFreshPrefs(const std::string& suite) {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(CLIENT_BINARY_DIR) / "test-data" /
                   (suite + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::PlayerPrefs::Store().Open(dir);
    return dir;
}

}  // namespace battle_test
