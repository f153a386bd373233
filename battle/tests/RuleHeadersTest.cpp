// The battle's units and status effects are rules: they change the battle's state and post facts, and the
// presentation shows them. So no file of battle/units or battle/buffs includes a widget, tween, sound,
// particle, camera or presentation header; what a rule needs shown goes through a fact or the views'
// declarations in battle/units/UnitViews.h.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "battle/tests/SourceScan.h"

namespace {

namespace fs = std::filesystem;

// The headers a rule never includes: widgets, tweens, sounds (the client's), the engine's audio,
// particles and cameras, and the battle's presentation.
bool ShowsOnly(const std::string& path) {
    static const char* const kShown[] = {"engine/ui/", "engine/tween/", "app/sound/", "engine/media/",
                                         "battle/presentation/"};
    return std::any_of(std::begin(kShown), std::end(kShown),
                       [&](const char* prefix) { return path.starts_with(prefix); });
}

// What `source` includes that a rule may not, in order.
std::vector<std::string> ShownIncludes(const std::string& source) {
    std::vector<std::string> found;
    for (const std::string& path : battle_test::IncludedPaths(battle_test::StripComments(source)))
        if (ShowsOnly(path))
            found.push_back(path);
    return found;
}

// Neither folder has an exception.
const std::set<std::string> kBuffsNotYetMoved = {};
const std::set<std::string> kUnitsNotYetMoved = {};

struct Folder {
    const char* path;
    const std::set<std::string>* exceptions;
};

TEST(RuleHeaders, TheScanFindsEveryFormOfInclude) {
    struct Case {
        const char* source;
        std::vector<std::string> found;
    };
    const Case cases[] = {
        {"#include \"engine/ui/UISprite.h\"\n", {"engine/ui/UISprite.h"}},
        {"#include <engine/tween/Tween.h>\n", {"engine/tween/Tween.h"}},
        {"  #  include \"app/sound/SoundManager.h\"\n", {"app/sound/SoundManager.h"}},
        {"#include \"engine/media/AudioSource.h\"\n", {"engine/media/AudioSource.h"}},
        {"#include \"engine/media/ParticleSystem.h\"\n", {"engine/media/ParticleSystem.h"}},
        {"#include \"engine/media/Camera.h\"\n", {"engine/media/Camera.h"}},
        {"#include \"battle/presentation/EffectManager.h\" // the effects\n",
         {"battle/presentation/EffectManager.h"}},
        {"#include \"battle/units/UnitViews.h\"\n#include \"engine/anim/SkeletonAnimation.h\"\n", {}},
        {"// #include \"engine/ui/UILabel.h\"\n", {}},
        {"/* #include \"engine/ui/UILabel.h\"\n#include \"engine/tween/Ease.h\" */\n", {}},
        {"const char* s = \"#include \\\"engine/ui/UILabel.h\\\"\";\n", {}},
        {"#include \"battle/BattleFacts.h\"\n#include \"engine/tween/Ease.h\"\n", {"engine/tween/Ease.h"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShownIncludes(c.source), c.found) << c.source;
}

TEST(RuleHeaders, NoUnitOrEffectFileIncludesAShownHeader) {
    const Folder folders[] = {{"battle/units", &kUnitsNotYetMoved}, {"battle/buffs", &kBuffsNotYetMoved}};
    for (const Folder& folder : folders) {
        ASSERT_TRUE(fs::is_directory(folder.path)) << "run from the source root: " << folder.path;
        size_t scanned = 0;
        for (const auto& entry : fs::recursive_directory_iterator(folder.path)) {
            const fs::path& file = entry.path();
            if (file.extension() != ".cpp" && file.extension() != ".h")
                continue;
            ++scanned;
            const std::string name = file.generic_string();
            const std::vector<std::string> found = ShownIncludes(battle_test::ReadSource(file));
            if (folder.exceptions->count(name)) {
                EXPECT_FALSE(found.empty())
                    << name << " no longer includes a shown header: take it off the list";
                continue;
            }
            for (const std::string& path : found)
                ADD_FAILURE() << name << " includes " << path;
        }
        EXPECT_GT(scanned, 0u) << folder.path;
        for (const std::string& name : *folder.exceptions)
            EXPECT_TRUE(fs::exists(name)) << name << " is gone: take it off the list";
    }
}

}  // namespace
