// An asset file that is missing at first and comes while the program runs, for the caches that
// remember a missing file while file lookups are shared:
//   engine::testing::LateAssetFile file_{"my_test", "resources/Prefab/P_NeoBattle/PF_X.json"};
//   std::filesystem::path AssetsRoot() const override { return file_.root(); }
//   file_.ExpectFoundAsSharingAllows(R"({"name": "PF_X"})", [&] { drop(); }, [&] { return load(); });
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Resources.h"

namespace engine::testing {

class LateAssetFile {
  public:
    // An assets folder of the test's own under the temporary folder; it goes with this object.
    LateAssetFile(std::string_view folder, std::string_view file)
        : root_(std::filesystem::temp_directory_path() /
                (std::string(folder) + "_" + std::to_string(::getpid()))),
          file_(root_ / file) {
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(file_.parent_path());
    }
    ~LateAssetFile() {
        Resources::ShareFileLookups(false);
        std::filesystem::remove_all(root_);
    }
    LateAssetFile(const LateAssetFile&) = delete;
    LateAssetFile& operator=(const LateAssetFile&) = delete;

    const std::filesystem::path& root() const { return root_; }

    // For each period of sharing: `drop` lets go of what was loaded, and `load` loads and tells whether
    // the file was found. A first load misses it; after the file came, the next load finds it unless
    // the lookups are still shared from that first miss.
    void ExpectFoundAsSharingAllows(std::string_view contents, const std::function<void()>& drop,
                                    const std::function<bool()>& load) const {
        struct Case {
            const char* name;
            bool shared;
            std::function<void()> between;  // after the file came, before the next load
            bool found;
        };
        const std::vector<Case> cases = {
            {"file lookups not shared: the disk is asked again", false, [] {}, true},
            {"shared: the kept answer stands", true, [] {}, false},
            {"shared again after a pause: asked again", true,
             [] {
                 Resources::ShareFileLookups(false);
                 Resources::ShareFileLookups(true);
             },
             true},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            std::filesystem::remove(file_);
            Resources::ShareFileLookups(false);
            Resources::ShareFileLookups(c.shared);
            drop();
            ASSERT_FALSE(load());
            std::ofstream(file_) << contents;
            c.between();
            EXPECT_EQ(load(), c.found);
        }
    }

  private:
    std::filesystem::path root_;
    std::filesystem::path file_;
};

}  // namespace engine::testing
