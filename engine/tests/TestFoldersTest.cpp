// The folders every test program gets for itself (engine/testing/IsolatedDataFolder.cpp): what a test
// leaves in the temporary folder or its data folder goes when the program ends.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* kProbe = "CLIENT_TEST_FOLDERS_PROBE";

// Runs this program again on the probe alone, as ctest starts it (no data folder given), and returns
// what it printed.
std::string RunProbe() {
    char self[4096] = {};
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return {};
    const std::string command = "env -u CLIENT_DATA_DIR " + std::string(kProbe) + "=1 '" +
                                std::string(self, static_cast<size_t>(n)) +
                                "' --gtest_filter=TestFolders.Probe 2>&1";
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, p))
            out += buffer;
        ::pclose(p);
    }
    return out;
}

// The value printed after `key ` on a line of its own.
std::string Printed(const std::string& out, const std::string& key) {
    const size_t at = out.find("\n" + key + " ");
    if (at == std::string::npos)
        return {};
    const size_t from = at + key.size() + 2;
    return out.substr(from, out.find('\n', from) - from);
}

}  // namespace

// Leaves a file in the temporary folder and one in the data folder, as a careless test would.
TEST(TestFolders, Probe) {
    if (std::getenv(kProbe) == nullptr)
        GTEST_SKIP() << "run by TestFolders.WhatATestLeavesGoesWithItsProgram";
    const fs::path temp = fs::temp_directory_path() / "left_behind";
    const fs::path data = fs::path(std::getenv("CLIENT_DATA_DIR")) / "left_behind";
    std::ofstream(temp) << "x";
    std::ofstream(data) << "x";
    std::printf("\ntemp %s\ndata %s\n", temp.c_str(), data.c_str());
}

TEST(TestFolders, WhatATestLeavesGoesWithItsProgram) {
    const std::string out = RunProbe();
    const fs::path temp = Printed(out, "temp");
    const fs::path data = Printed(out, "data");
    ASSERT_FALSE(temp.empty()) << out;
    ASSERT_FALSE(data.empty()) << out;
    // The probe's folders were its own, inside this program's temporary folder.
    const fs::path mine = fs::temp_directory_path();
    EXPECT_EQ(temp.parent_path().parent_path(), mine) << temp;
    EXPECT_FALSE(fs::exists(temp)) << temp;
    EXPECT_FALSE(fs::exists(data)) << data;
    EXPECT_FALSE(fs::exists(temp.parent_path())) << temp.parent_path();
    EXPECT_TRUE(fs::exists(mine));
}
