/*
 * Exercises a file store rooted at one folder: writing, reading, listing and deleting by relative
 * name, with failures returned as error values. The fixture gives each of its tests a temporary
 * folder and a store that starts there. Two tests do without it: one uses a store with no folder
 * set, the other compares the shared instance's path with environment variables.
 */
#include "engine/platform/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/tests/platform/TempFolder.h"

namespace engine {
namespace {

class DataFolderTest : public ::testing::Test {
  protected:
    // Must stay declared before folder: members are built in declaration order, and folder takes
    // its path from this one.
    testing::TempFolder temp;
    DataFolder folder{temp.path()};
};

TEST_F(DataFolderTest, WriteReadSizeListDelete) {
    // The folders bundles and ui do not exist yet, so this also shows that Write creates missing
    // parents.
    ASSERT_TRUE(folder.Write("bundles/ui/atlas.json", std::string_view("{\"a\":1}")));
    ASSERT_TRUE(folder.Write("bytes.bin", std::vector<std::uint8_t>{0, 1, 2, 0xff}));
    EXPECT_TRUE(folder.Exists("bundles/ui/atlas.json"));
    EXPECT_TRUE(folder.Exists("bundles"));
    EXPECT_EQ(folder.ReadText("bundles/ui/atlas.json").value, "{\"a\":1}");
    EXPECT_EQ(folder.ReadBytes("bytes.bin").value, (std::vector<std::uint8_t>{0, 1, 2, 0xff}));
    EXPECT_EQ(folder.Size("bytes.bin").value, 4u);
    // A listing covers one level and marks folders with a trailing slash. Names are relative to
    // the listed folder, so the nested listing gives atlas.json without its path.
    EXPECT_EQ(folder.List().value, (std::vector<std::string>{"bundles/", "bytes.bin"}));
    EXPECT_EQ(folder.List("bundles/ui").value, (std::vector<std::string>{"atlas.json"}));

    ASSERT_TRUE(folder.Write("bytes.bin", std::string_view("replaced")));
    EXPECT_EQ(folder.ReadText("bytes.bin").value, "replaced");

    // Deleting a folder takes its contents along. A second delete reports NotFound and does not
    // pass as a success.
    ASSERT_TRUE(folder.Delete("bundles"));
    EXPECT_FALSE(folder.Exists("bundles/ui/atlas.json"));
    EXPECT_EQ(folder.Delete("bundles").error, DataError::NotFound);
}

TEST_F(DataFolderTest, MissingFilesAreNotFoundValues) {
    EXPECT_FALSE(folder.Exists("none.txt"));
    EXPECT_EQ(folder.ReadText("none.txt").error, DataError::NotFound);
    EXPECT_EQ(folder.ReadBytes("none.txt").error, DataError::NotFound);
    EXPECT_EQ(folder.Size("none.txt").error, DataError::NotFound);
    EXPECT_EQ(folder.List("nodir").error, DataError::NotFound);
}

TEST_F(DataFolderTest, NamesThatEscapeTheFolderAreRefused) {
    // A file beside the data folder that a hostile name would reach.
    const auto outside = temp.path().parent_path() / (temp.path().filename().string() + "-outside.txt");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // on disk before the checks begin.
    std::ofstream(outside) << "secret";
    const std::string escape = "../" + outside.filename().string();

    // Covers the empty name, absolute paths, parent steps with either slash, drive letters and a
    // network share. The name a/.. is refused even though it would resolve to the folder itself,
    // and the backslash forms are expected to fail whatever the platform.
    const char* names[] = {"",     "/etc/passwd", "..",    "../x", "a/../../x",
                           "a/..", "a\\..\\x",    "C:\\x", "C:x",  "\\\\server\\share"};
    for (std::string name : names) {
        SCOPED_TRACE("name: " + name);
        EXPECT_EQ(folder.ReadText(name).error, DataError::BadPath);
        EXPECT_EQ(folder.Write(name, std::string_view("x")).error, DataError::BadPath);
        EXPECT_EQ(folder.Delete(name).error, DataError::BadPath);
        EXPECT_EQ(folder.Size(name).error, DataError::BadPath);
        EXPECT_FALSE(folder.Exists(name));
    }
    EXPECT_EQ(folder.ReadText(escape).error, DataError::BadPath);
    EXPECT_EQ(folder.Delete(escape).error, DataError::BadPath);
    EXPECT_EQ(folder.List("..").error, DataError::BadPath);
    EXPECT_FALSE(folder.ReadText(escape).message.empty());
    // Shows that the refused Delete did not touch the file. It lies beside the temporary folder,
    // not in it, so the test removes it by hand.
    EXPECT_TRUE(std::filesystem::exists(outside));
    std::filesystem::remove(outside);

    // Dots inside names are ordinary.
    EXPECT_TRUE(folder.Write("v1..2/a..b.txt", std::string_view("ok")));
    // A leading ./ names the same file. Two dots are refused only as a whole path component, not
    // as part of a name.
    EXPECT_EQ(folder.ReadText("./v1..2/a..b.txt").value, "ok");
}

TEST_F(DataFolderTest, AtomicWriteLeavesNoTemporaryFiles) {
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(folder.Write("save.json", std::to_string(i)));
    }
    // Counts entries through the file system and not through List, so the result does not depend
    // on what List chooses to show.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(temp.path())) {
        (void)entry;
        ++files;
    }
    // Five writes to one name must leave just that file; a leftover temporary would raise the
    // count.
    EXPECT_EQ(files, 1);
    EXPECT_EQ(folder.ReadText("save.json").value, "4");
}

TEST_F(DataFolderTest, WriteFailsAsAValueWhenTheTargetIsAFolder) {
    ASSERT_TRUE(folder.Write("dir/file", std::string_view("x")));
    // The write above made dir a folder, so it cannot be replaced by a file. The failure comes
    // back as a status, and the file inside keeps its text.
    DataStatus status = folder.Write("dir", std::string_view("y"));
    EXPECT_EQ(status.error, DataError::Io);
    EXPECT_FALSE(status.message.empty());
    EXPECT_EQ(folder.ReadText("dir/file").value, "x");
}

TEST(DataFolder, UnsetFolderIsAnError) {
    DataFolder unset;
    // NotSet keeps a store without a folder distinct from a bad name or a missing file.
    EXPECT_EQ(unset.ReadText("a").error, DataError::NotSet);
    EXPECT_FALSE(unset.Write("a", std::string_view("x")));
}

// Test programs must never share the machine's real data folder: a setting one test stored used to
// change what tests of other programs started with.
TEST(DataFolder, TestProgramsStartOnAFolderOfTheirOwn) {
    const char* dir = std::getenv("CLIENT_DATA_DIR");
    // An assertion, because the path built from this pointer below needs a non-null string.
    ASSERT_NE(dir, nullptr);
    EXPECT_EQ(DataFolder::Ins().Path(), std::filesystem::path(dir));
    // HOME may be unset, in which case there is no default location to compare with and the check
    // is skipped.
    if (const char* home = std::getenv("HOME")) {
        EXPECT_NE(DataFolder::Ins().Path(), std::filesystem::path(home) / ".local" / "share" / "gameclient");
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir));
}

}  // namespace
}  // namespace engine
