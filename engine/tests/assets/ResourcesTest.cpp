/*
 * Runs Resources and its helpers against the media folder of the source tree, and against small
 * temporary folders where a test has to change the disk. The root, the loaded assets, the clip
 * lengths and the log sink are state of the whole process, so the fixture sets them up before a
 * test and resets them after it. Sharing of file lookups is process-wide too, but the tests that
 * turn it on undo it themselves. The tests cover typed loading, clip lengths, path checks,
 * remembered lookups, registered objects and the release of unused assets.
 */
#include "engine/assets/Resources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/RegisterAssetTypes.h"
#include "engine/assets/SharedTemplateLookups.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/media/AudioClip.h"
#include "engine/media/Material.h"

namespace engine {
namespace {

class ResourcesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterAssetTypes();
        Resources::UnloadAll();
        Resources::SetRoot(std::filesystem::path(CLIENT_SOURCE_DIR) / "assets/engine/media");
        ClipLengths::Ins().Clear();
        // A fatal failure in SetUp skips the test body, so no clip test runs without its table.
        ASSERT_TRUE(ClipLengths::Ins().LoadFile(CLIENT_SOURCE_DIR "/assets/engine/media/clip_lengths.json"));
        old_ = Debug::SetSink([this](LogLevel level, std::string_view text) {
            // Keeps every level except Info, so a test that expects silence also notices errors.
            if (level != LogLevel::Info) {
                warnings_.emplace_back(text);
            }
        });
    }
    void TearDown() override {
        Debug::SetSink(old_);
        Resources::UnloadAll();
        Resources::SetRoot("assets");
        ClipLengths::Ins().Clear();
    }
    Debug::Sink old_;
    std::vector<std::string> warnings_;
};

TEST_F(ResourcesTest, LoadsEachKindFromItsFileAndChecksTheType) {
    auto text = Resources::Load<TextAsset>("Text/hello");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, "hello\n");
    auto raw = Resources::Load<TextAsset>("Text/raw");
    ASSERT_TRUE(raw);
    // The length 5 is passed because the content has a zero byte; built from the literal alone,
    // the string would end after "AB".
    EXPECT_EQ(raw->bytes(), std::string("AB\0CD", 5));
    auto texture = Resources::Load<Texture2D>("Texture/bg");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width, 64);
    EXPECT_EQ(Resources::Load<Texture2D>("Texture/bg"), texture);  // read once

    // Asking for the wrong type gives null and one warning per call. The count of 2 also proves
    // that the good loads above logged nothing. The missing file is asked for after the count, so
    // its logging is left open.
    EXPECT_FALSE(Resources::Load<Texture2D>("Text/hello"));
    EXPECT_FALSE(Resources::Load<AudioClip>("Texture/bg"));
    EXPECT_EQ(warnings_.size(), 2u);
    EXPECT_FALSE(Resources::Load<TextAsset>("Text/none"));
}

struct ClipCase {
    const char* path;
    double length;
    bool warned;
};

TEST_F(ResourcesTest, SoundClipsTakeTheirLengthFromFileThenTableThenDefault) {
    const ClipCase cases[] = {
        {"Sound/900001", 4.5, false},   // its own file
        {"Sound/921001", 95.0, false},  // the table
        {"Sound/922001", 0.35, false},
        {"Sound/999999", AudioClip::kDefaultLength, true},
    };
    for (const auto& c : cases) {
        // Cleared for each clip, so a warning from one case cannot count for the next.
        warnings_.clear();
        auto clip = Resources::Load<AudioClip>(c.path);
        ASSERT_TRUE(clip) << c.path;
        EXPECT_DOUBLE_EQ(clip->length, c.length) << c.path;
        // "Sound/" is six characters long, so "Sound/900001" must give the name "900001".
        EXPECT_EQ(clip->name, std::string(c.path).substr(6)) << c.path;
        EXPECT_EQ(!warnings_.empty(), c.warned) << c.path;
    }
}

TEST_F(ResourcesTest, TheDefaultClipTableIsTheOneUnderTheAssets) {
    // Drops the table that SetUp loaded, so the 95.0 found below can only come from LoadDefault.
    ClipLengths::Ins().Clear();
    EXPECT_FALSE(ClipLengths::Ins().Find("Sound/921001"));
    EngineOptions options;
    options.assetsRoot = std::filesystem::path(CLIENT_SOURCE_DIR) / "assets";
    Engine engine(options);
    ASSERT_TRUE(ClipLengths::Ins().LoadDefault());
    EXPECT_EQ(ClipLengths::Ins().Find("Sound/921001"), 95.0);
    options.assetsRoot = std::filesystem::path(CLIENT_BINARY_DIR) / "no-assets-here";
    // Building this engine moves the place where LoadDefault looks, even though the first engine
    // still exists. The folder has no table, so the load fails, and the lengths already read must
    // survive that.
    Engine elsewhere(options);
    EXPECT_FALSE(ClipLengths::Ins().LoadDefault());
    EXPECT_EQ(ClipLengths::Ins().Find("Sound/921001"), 95.0);  // kept
}

TEST_F(ResourcesTest, PathsThatLeaveTheFolderAreRefused) {
    // "Text/../Text/hello" would lead back to a real file and is still refused: a path is judged
    // by its parts, not by where it ends up. Empty parts count as bad too, as in "Text//hello" and
    // "Text/".
    for (const char* path : {"../media/resources/Text/hello", "/etc/passwd", "Text/../Text/hello",
                             "Text//hello", "Text\\hello", "C:Text/hello", "", "Text/"}) {
        EXPECT_FALSE(Resources::IsValidPath(path)) << path;
        EXPECT_FALSE(Resources::Load<TextAsset>(path)) << path;
    }
    EXPECT_TRUE(Resources::IsValidPath("Prefab/Start/PF_Loading"));
    EXPECT_TRUE(Resources::IsValidPath("UI/name with blank "));
}

// Shared lookups remember what was on disk, a missing file included, until they are turned off; off,
// every lookup looks again.
TEST_F(ResourcesTest, SharedKindLookupsRememberTheDiskUntilTurnedOff) {
    // Turns sharing off however the test ends, an exception included; otherwise later tests would
    // get remembered answers instead of looking at the disk.
    struct Sharing {
        ~Sharing() { Resources::ShareFileLookups(false); }
    } restore;
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kind_lookups_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    // Lookups go below "resources" under the root, so "note" is found as resources/note.txt and
    // its extension gives the kind.
    std::filesystem::create_directories(dir / "resources");
    Resources::SetRoot(dir);
    // The temporary stream closes at the end of its statement, so the file is on the disk before
    // the next lookup.
    auto write = [&](const char* name) { std::ofstream(dir / "resources" / name) << "x"; };

    EXPECT_EQ(Resources::KindAt("note"), std::nullopt);
    write("note.txt");
    EXPECT_EQ(Resources::KindAt("note"), AssetKind::Text) << "off: looked up again";

    Resources::ShareFileLookups(true);
    EXPECT_EQ(Resources::KindAt("later"), std::nullopt);
    write("later.txt");
    EXPECT_EQ(Resources::KindAt("later"), std::nullopt) << "on: the first answer stands";
    // The Text answer for "note" was given while sharing was off and so was not stored. With the
    // file removed before the first shared question, a leftover answer would show up here.
    std::filesystem::remove(dir / "resources" / "note.txt");
    EXPECT_EQ(Resources::KindAt("note"), std::nullopt) << "first asked while on";
    EXPECT_EQ(Resources::KindAt("note"), std::nullopt);

    Resources::ShareFileLookups(false);
    EXPECT_EQ(Resources::KindAt("later"), AssetKind::Text) << "off again: forgotten";
    std::filesystem::remove_all(dir);
}

// The plain file check follows the same rule: off it looks each time, on its first answer stands (a
// missing file included), and turning sharing off forgets. A folder is never a regular file.
TEST_F(ResourcesTest, SharedFileChecksRememberTheDiskUntilTurnedOff) {
    struct Sharing {
        ~Sharing() { Resources::ShareFileLookups(false); }
    } restore;
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("file_checks_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    // A folder with a file's extension, so a check that went by the name or by mere existence
    // would be caught.
    std::filesystem::create_directories(dir / "folder.json");
    const std::string file = (dir / "a.json").string();
    auto write = [&] { std::ofstream(file) << "x"; };

    EXPECT_FALSE(Resources::IsRegularFile(file));
    write();
    EXPECT_TRUE(Resources::IsRegularFile(file)) << "off: looked up again";
    EXPECT_FALSE(Resources::IsRegularFile((dir / "folder.json").string()));

    Resources::ShareFileLookups(true);
    // This question stores the answer while the file still exists; without it, the check after the
    // removal would be the first and find nothing.
    EXPECT_TRUE(Resources::IsRegularFile(file));
    std::filesystem::remove(file);
    EXPECT_TRUE(Resources::IsRegularFile(file)) << "on: the first answer stands";
    const std::string later = (dir / "later.json").string();
    EXPECT_FALSE(Resources::IsRegularFile(later));
    std::ofstream(later) << "x";
    EXPECT_FALSE(Resources::IsRegularFile(later)) << "on: a missing file stays missing";

    Resources::ShareFileLookups(false);
    // With sharing off both answers flip to match the disk: a.json was removed and later.json was
    // written while the old answers stood.
    EXPECT_FALSE(Resources::IsRegularFile(file)) << "off again: forgotten";
    EXPECT_TRUE(Resources::IsRegularFile(later));
    std::filesystem::remove_all(dir);
}

// Remembered templates exist only while lookups are shared: off, nothing is kept; turning sharing off
// forgets what was kept on.
TEST_F(ResourcesTest, RememberedTemplatesLastWhileLookupsAreShared) {
    struct Sharing {
        ~Sharing() { Resources::ShareFileLookups(false); }
    } restore;
    std::shared_ptr<const Template> t =
        Template::Parse(nlohmann::json{{"name", "Kept"}}, "Kept", "kept.json");
    ASSERT_NE(t, nullptr);
    RememberTemplate("/a/kept.json", t);
    EXPECT_EQ(RememberedTemplate("/a/kept.json"), nullptr) << "off: nothing kept";

    Resources::ShareFileLookups(true);
    EXPECT_EQ(RememberedTemplate("/a/kept.json"), nullptr);
    RememberTemplate("/a/kept.json", t);
    // Storing null must not make the lookup return anything else, so a caller sees the same null
    // as for a name that was never stored.
    RememberTemplate("/a/none.json", nullptr);
    EXPECT_EQ(RememberedTemplate("/a/kept.json"), t);
    EXPECT_EQ(RememberedTemplate("/a/none.json"), nullptr) << "a miss is not remembered as a template";
    EXPECT_EQ(RememberedTemplate("/b/kept.json"), nullptr) << "by the whole file name";

    // Sharing is turned on again before the check, so the null below means the template was
    // forgotten and not just that sharing is off.
    Resources::ShareFileLookups(false);
    Resources::ShareFileLookups(true);
    EXPECT_EQ(RememberedTemplate("/a/kept.json"), nullptr) << "turned off in between: forgotten";
}

TEST_F(ResourcesTest, RegisteredObjectsComeFirst) {
    auto made = std::make_shared<TextAsset>(TextAsset{"hello", "from code"});
    // The path is also that of a real file, whose text is "hello\n", so getting this same object
    // back shows that the registration wins over the disk. The type check still applies to it:
    // asking for a Texture2D gives null.
    Resources::Register("Text/hello", AssetObject{AssetKind::Text, "hello", made, typeid(TextAsset)});
    EXPECT_EQ(Resources::Load<TextAsset>("Text/hello"), made);
    EXPECT_FALSE(Resources::Load<Texture2D>("Text/hello"));
}

TEST_F(ResourcesTest, UnusedAssetsAreReleasedAndReadAgainHeldOnesAndRegistrationsStay) {
    auto held = Resources::Load<Texture2D>("Texture/bg");
    // The returned shared_ptr dies with this statement, which leaves Resources as the only owner;
    // the weak_ptr can then show the release without preventing it.
    std::weak_ptr<TextAsset> unused = Resources::Load<TextAsset>("Text/hello");
    auto made = std::make_shared<TextAsset>(TextAsset{"raw", "from code"});
    Resources::Register("Text/raw", AssetObject{AssetKind::Text, "raw", made, typeid(TextAsset)});
    // Gives up the test's own reference, so "Text/raw" can outlive the unload only because it is
    // registered.
    made.reset();
    ASSERT_TRUE(held);
    ASSERT_FALSE(unused.expired());

    // Of the three assets only "Text/hello" goes: the texture is still held by the test and
    // "Text/raw" is a registration, hence the count of 1.
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 1);
    EXPECT_TRUE(unused.expired());
    EXPECT_EQ(Resources::Load<Texture2D>("Texture/bg"), held);
    ASSERT_TRUE(Resources::Load<TextAsset>("Text/raw"));
    EXPECT_EQ(Resources::Load<TextAsset>("Text/raw")->text, "from code");
    // The released text can be loaded again under the same path, and its content comes from the
    // file once more.
    ASSERT_TRUE(Resources::Load<TextAsset>("Text/hello"));
    EXPECT_EQ(Resources::Load<TextAsset>("Text/hello")->text, "hello\n");
}

}  // namespace
}  // namespace engine
