// A fresh folder per test under the build tree, removed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <string>

namespace engine::testing {

class TempFolder {
  public:
    TempFolder() {
        // The process-wide counter separates several folders made in one test, and the process id
        // separates test processes running side by side.
        static std::atomic<int> counter{0};
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name =
            info != nullptr ? std::string(info->test_suite_name()) + "." + info->name() : "folder";
        // Names of parameterized tests contain slashes, which would otherwise split the name into
        // nested folders: "A/B.C/0" becomes "A_B.C_0".
        for (char& c : name) {
            if (c == '/') {
                c = '_';
            }
        }
        path_ = std::filesystem::path(CLIENT_BINARY_DIR) / "test-data" /
                (name + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // A folder left under a reused process id is cleared first, so each one starts empty.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        // The error code overload reports a failed removal without throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace engine::testing
