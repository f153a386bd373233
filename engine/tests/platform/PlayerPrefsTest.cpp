/*
 * Checks the settings store through its file: one PrefsStore writes into a temporary folder and a
 * second one, opened on the same folder, reads the values back, so nothing can pass by way of
 * memory. Other tests put damaged text in place of the file, or leave it out, and watch through
 * CapturedLog whether a warning is given. The last test uses the static PlayerPrefs functions,
 * whose shared store outlives the test and therefore has to be emptied at its end.
 */
#include "engine/platform/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/tests/platform/TempFolder.h"

namespace engine {
namespace {

// Collects warnings for as long as it lives; messages of other levels are dropped and not passed
// on to the earlier sink. The sink it installs points to this object, so the destructor must put
// the earlier one back.
class CapturedLog {
  public:
    CapturedLog() {
        previous_ = Debug::SetSink([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Warning) {
                warnings.emplace_back(text);
            }
        });
    }
    ~CapturedLog() { Debug::SetSink(previous_); }
    std::vector<std::string> warnings;

  private:
    Debug::Sink previous_;
};

class PlayerPrefsTest : public ::testing::Test {
  protected:
    // The stream is a temporary, so the file is written out and closed by the end of the
    // statement, before any store opens it. Binary mode keeps the bytes as given.
    void WriteSettingsFile(const std::string& text) {
        std::ofstream(temp.path() / PrefsStore::kFileName, std::ios::binary) << text;
    }
    testing::TempFolder temp;
};

TEST_F(PlayerPrefsTest, ValuesSurviveARestart) {
    {
        PrefsStore prefs(temp.path());
        prefs.SetInt("sound_sfx", 1);
        prefs.SetInt("min", std::numeric_limits<int>::min());
        prefs.SetFloat("volume", 0.1f);
        // JSON has no number for infinity, so this value checks that the store has some way of its
        // own to write it.
        prefs.SetFloat("huge", std::numeric_limits<float>::infinity());
        prefs.SetString("nick", "용사 \"one\"\n");
        prefs.SetString("empty", "");
        prefs.SetInt("gone", 5);
        prefs.DeleteKey("gone");
        ASSERT_TRUE(prefs.Save());
        EXPECT_FALSE(prefs.IsDirty());
    }
    PrefsStore again(temp.path());
    EXPECT_EQ(again.GetInt("sound_sfx", 0), 1);
    EXPECT_EQ(again.GetInt("min"), std::numeric_limits<int>::min());
    // Compared exactly: the text in the file must give back the very same float, not one close to
    // it.
    EXPECT_EQ(again.GetFloat("volume"), 0.1f);
    EXPECT_TRUE(std::isinf(again.GetFloat("huge")));
    EXPECT_EQ(again.GetString("nick"), "용사 \"one\"\n");
    EXPECT_TRUE(again.HasKey("empty"));
    EXPECT_FALSE(again.HasKey("gone"));
}

TEST_F(PlayerPrefsTest, DefaultsAndTypedKeys) {
    PrefsStore prefs(temp.path());
    EXPECT_EQ(prefs.GetInt("missing", 7), 7);
    EXPECT_EQ(prefs.GetFloat("missing", 1.5f), 1.5f);
    EXPECT_EQ(prefs.GetString("missing", "def"), "def");
    EXPECT_FALSE(prefs.HasKey("missing"));

    // A key keeps the type it was last set with; reading it as another gives the default.
    prefs.SetInt("k", 3);
    EXPECT_EQ(prefs.GetFloat("k", -1.0f), -1.0f);
    EXPECT_EQ(prefs.GetString("k", "d"), "d");
    prefs.SetString("k", "text");
    EXPECT_EQ(prefs.GetInt("k", -1), -1);
    EXPECT_EQ(prefs.GetString("k"), "text");
}

TEST_F(PlayerPrefsTest, UnsavedChangesAreLostAndDeleteAllPersists) {
    {
        PrefsStore prefs(temp.path());
        prefs.SetInt("a", 1);
        prefs.SetInt("b", 2);
        ASSERT_TRUE(prefs.Save());
        prefs.SetInt("c", 3);  // never saved
    }
    {
        PrefsStore prefs(temp.path());
        EXPECT_TRUE(prefs.HasKey("a"));
        EXPECT_FALSE(prefs.HasKey("c"));
        prefs.DeleteAll();
        // Update() stands in place of Save() here, so the deletion has to reach the file by this
        // call alone for the next store to find nothing.
        prefs.Update();  // the loop's per-frame save
        EXPECT_FALSE(prefs.IsDirty());
    }
    PrefsStore prefs(temp.path());
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_FALSE(prefs.HasKey("b"));
}

TEST_F(PlayerPrefsTest, DamagedFileGivesDefaultsAndAWarning) {
    // The texts range from broken JSON to a sound document with one bad entry. 99999999999 is
    // beyond the largest int, 2147483647, and must be refused, not cut down. The last text gives
    // its length of 11 because it starts with a zero byte, at which a plain literal would end.
    const std::string damaged[] = {
        "",
        "{not json",
        "[1,2,3]",
        "{\"format\":1}",
        "{\"format\":99,\"entries\":{}}",
        "{\"format\":1,\"entries\":{\"a\":{\"type\":\"int\",\"value\":\"x\"}}}",
        "{\"format\":1,\"entries\":{\"a\":{\"type\":\"int\",\"value\":99999999999}}}",
        "{\"format\":1,\"entries\":{\"a\":{\"type\":\"float\",\"value\":true}}}",
        "{\"format\":1,\"entries\":{\"a\":{\"type\":\"blob\",\"value\":1}}}",
        "{\"format\":1,\"entries\":{\"ok\":{\"type\":\"int\",\"value\":1},\"a\":5}}",
        std::string("\x00\xff\xfe garbage", 11),
    };
    for (const auto& text : damaged) {
        SCOPED_TRACE("file: " + text);
        WriteSettingsFile(text);
        // Has to be in place before the store is opened, or the warning would go to the earlier
        // sink.
        CapturedLog log;
        PrefsStore prefs(temp.path());
        EXPECT_FALSE(prefs.HasKey("a"));
        // One bad entry spoils the whole file: the sound "ok" beside it is not kept either.
        EXPECT_FALSE(prefs.HasKey("ok"));
        EXPECT_EQ(prefs.GetInt("a", 42), 42);
        // One warning per file, however many keys are read. It is an ASSERT because the next line
        // reads the first element.
        ASSERT_EQ(log.warnings.size(), 1u);
        EXPECT_NE(log.warnings[0].find("damaged"), std::string::npos);

        // The next save replaces the damaged file with a sound one.
        prefs.SetInt("a", 9);
        ASSERT_TRUE(prefs.Save());
        EXPECT_EQ(PrefsStore(temp.path()).GetInt("a"), 9);
    }
}

TEST_F(PlayerPrefsTest, MissingFileIsAnEmptyStoreWithoutWarning) {
    CapturedLog log;
    // The folder does not exist yet, which is the normal state of a first start and not damage.
    PrefsStore prefs(temp.path() / "fresh");
    EXPECT_FALSE(prefs.HasKey("x"));
    EXPECT_TRUE(log.warnings.empty());
    prefs.SetFloat("x", 2.5f);
    ASSERT_TRUE(prefs.Save());  // creates the folder
    EXPECT_EQ(PrefsStore(temp.path() / "fresh").GetFloat("x"), 2.5f);
}

TEST_F(PlayerPrefsTest, StaticFacadeUsesTheSharedStore) {
    PlayerPrefs::Store().Open(temp.path());
    PlayerPrefs::SetInt("sound_sfx", 1);
    PlayerPrefs::SetString("lang", "ko");
    EXPECT_EQ(PlayerPrefs::GetInt("sound_sfx", 0), 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(PrefsStore(temp.path()).GetString("lang"), "ko");
    // The shared store lives on after this test, so its keys are removed and the empty state saved
    // while the temporary folder still exists.
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("lang"));
    PlayerPrefs::Save();
}

}  // namespace
}  // namespace engine
