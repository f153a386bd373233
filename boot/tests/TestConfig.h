// Shared by the boot tests: the sample development configuration and small byte helpers.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "boot/Define.h"

namespace boot_test {

inline std::string SourcePath(const std::string& relative) {
    return std::string(CLIENT_SOURCE_DIR) + "/" + relative;
}

inline std::string DevConfigPath() {
    return SourcePath("config/dev.json");
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::string Hex(const std::string& hex) {
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return out;
}

// Gives each test the development configuration in Define and drops it afterwards.
class ConfiguredTest : public ::testing::Test {
  protected:
    void SetUp() override { Define::Configure(DevConfigPath()); }
    void TearDown() override { Define::shutdown(); }
};

}  // namespace boot_test
