/*
 * Checks how a text key becomes the text on screen: a loaded row with a Korean text comes first,
 * then a few built-in Korean texts, then the key itself. The look-ups are static and read the
 * tables of the current holder, so tests that need rows must call Load before they ask. The record
 * of misses is shared too, and tests that inspect it clear it first so that their own look-ups
 * alone count. The last test covers stat values, which are formatted by stat code and joined with
 * a looked-up name.
 */
#include "data/TextTranslator.h"

#include <string>
#include <thread>
#include <vector>

#include "data/tests/MasterDataTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/platform/PlayerPrefs.h"

namespace {

using datatest::FreshHolder;
using datatest::Load;

class TextTranslatorTest : public FreshHolder {};

TEST_F(TextTranslatorTest, BeforeAnyLoadEveryKeyShowsAsItself) {
    EXPECT_EQ(TextTranslator::GetText("POPUP_TO_LACK_GOLD"), "POPUP_TO_LACK_GOLD");
    EXPECT_EQ(TextTranslator::GetText(""), "");
    // This key has a built-in text, so it is readable without a table.
    EXPECT_EQ(TextTranslator::GetText("ASK_QUIT_GAME"), "게임을 종료하시겠습니까?");
    // What the start-up's failure popups read before the text table exists.
    struct Case {
        const char* key;
        const char* text;
    } builtIns[] = {
        {"POPUP_TOUCHMSG", "화면을 터치하세요"},
        {"WARNING_TIMESTAMP", "기기의 시간 설정을 확인해 주세요."},
    };
    // The look-ups above may have left misses behind. A built-in text counts as found, so the
    // record must still be empty after the loop.
    TextTranslator::ForgetMisses();
    for (const Case& c : builtIns)
        EXPECT_EQ(TextTranslator::GetText(c.key), c.text) << c.key;
    EXPECT_TRUE(TextTranslator::Misses().empty());
    EXPECT_EQ(
        TextTranslator::GetInstance().ExtraDownloadText,
        "추가 리소스를 다운로드합니다.\n[DCDC00]#valueMB\n[CB4A4E]Wi-Fi를 사용하지 않으면 데이터 이용료가 "
        "부과될 수 있습니다.");
}

// The loader's workers translate rows as they make them; a lookup there must not make the holder (an
// object of the frame's world) when none exists yet.
TEST_F(TextTranslatorTest, ALookupOnAWorkerBeforeAnyHolderMakesNone) {
    std::string text;
    std::thread worker([&text] { text = TextTranslator::GetText("POPUP_TO_LACK_GOLD"); });
    // The join must come before text is read, as the worker writes to it.
    worker.join();
    EXPECT_EQ(text, "POPUP_TO_LACK_GOLD");
    EXPECT_EQ(engine::GameObject::Find("_InitGameManager"), nullptr);
    // Existing() reports the holder without making one. Ins() would create the very object whose
    // absence is being checked.
    EXPECT_EQ(engine::Singleton<InitGameManager>::Existing(), nullptr);
}

TEST_F(TextTranslatorTest, LookupRulesAfterALoad) {
    auto doc = datatest::Sample();
    // Gives a built-in key a row of its own, to show which of the two texts wins.
    doc["r_translation"].push_back(
        {{"idx", 9001}, {"keyword", "ASK_QUIT_GAME"}, {"kr", "그만할까요?"}, {"jp", "終了?"}});
    doc["r_translation"].push_back(
        {{"idx", 9002}, {"keyword", "EMPTY_KR"}, {"kr", ""}, {"jp", "日本語だけ"}});
    ASSERT_TRUE(Load(doc.dump()));

    struct Case {
        const char* key;
        const char* text;
    } cases[] = {
        {"POPUP_TO_LACK_GOLD", "골드가 부족합니다."},
        {"NO_SUCH_KEY", "NO_SUCH_KEY"},                             // missing: the key itself
        {"EMPTY_KR", "EMPTY_KR"},                                   // an empty text: the key
        {"EMPTY_JP_TEXT", "한국어만 있는 글"},                      // an empty jp does not matter
        {"POPUP_GET_REWARD", "[FFC974]#value[-]개를 받았습니다."},  // markers and colour untouched
        {"POPUP_LEVEL_UP", "레벨 #value1 → #value2"},
        {"ASK_QUIT_GAME", "그만할까요?"},  // a row beats the built-in text
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextTranslator::GetText(c.key), c.text) << c.key;
        // Written into a text that held something longer, and into the key's own text.
        std::string into(200, 'x');
        // The target starts with 200 characters, so a write that left the old tail in place would
        // show.
        TextTranslator::GetText(c.key, into);
        EXPECT_EQ(into, c.text) << c.key;
        std::string key = c.key;
        // Key and target are the same string here, so the key must stay readable until the look-up
        // is over, also when the key itself is the answer.
        TextTranslator::GetText(key, key);
        EXPECT_EQ(key, c.text) << c.key;
    }
}

TEST_F(TextTranslatorTest, KeysThatShowAsThemselvesAreRecordedOnce) {
    auto doc = datatest::Sample();
    doc["r_translation"].push_back(
        {{"idx", 9002}, {"keyword", "EMPTY_KR"}, {"kr", ""}, {"jp", "日本語だけ"}});
    ASSERT_TRUE(Load(doc.dump()));
    TextTranslator::ForgetMisses();
    // Of these eight look-ups three find a text, the empty key is not recorded, and NO_SUCH_KEY is
    // asked twice but listed once. The record comes back in alphabetical order, not in the order
    // of asking.
    for (const char* key : {"POPUP_TO_LACK_GOLD", "NO_SUCH_KEY", "EMPTY_KR", "", "ASK_QUIT_GAME",
                            "NO_SUCH_KEY", "EMPTY_JP_TEXT", "A_KEY"}) {
        TextTranslator::GetText(key);
    }
    EXPECT_EQ(TextTranslator::Misses(), (std::vector<std::string>{"A_KEY", "EMPTY_KR", "NO_SUCH_KEY"}));
    TextTranslator::ForgetMisses();
    EXPECT_TRUE(TextTranslator::Misses().empty());
}

TEST_F(TextTranslatorTest, EveryLookupAnswersInKorean) {
    ASSERT_TRUE(Load(datatest::SampleText()));
    TextTranslator::ChangeTextLanguage(TranslationLanguage::JP);
    // Must be checked before the next GetText, because a look-up sets the current language back to
    // KR.
    EXPECT_EQ(TextTranslator::CurrentLanguage, TranslationLanguage::JP);
    EXPECT_EQ(engine::PlayerPrefs::GetString("Translation"), "JP");
    // The answer is Korean although JP was chosen. The saved preference changes through
    // ChangeTextLanguage, so the later call with KR is what rewrites it.
    EXPECT_EQ(TextTranslator::GetText("STAT_ATTACK"), "공격력");
    EXPECT_EQ(TextTranslator::CurrentLanguage, TranslationLanguage::KR);
    TextTranslator::ChangeTextLanguage(TranslationLanguage::KR);
    EXPECT_EQ(engine::PlayerPrefs::GetString("Translation"), "KR");
}

TEST_F(TextTranslatorTest, StatNamesValuesAndChanges) {
    ASSERT_TRUE(Load(datatest::SampleText()));
    // Two codes can share one name: 1012 shows the same as 1002. A code without a name, such as
    // 1009, gives an empty text.
    EXPECT_EQ(TextTranslator::GetStatName(1012), TextTranslator::GetStatName(1002));
    EXPECT_EQ(TextTranslator::GetStatName(1002), "방어력");
    EXPECT_EQ(TextTranslator::GetStatName(1009), "");

    struct Case {
        int code;
        float value;
        const char* shown;
    } values[] = {{1007, 12.5f, "12.5%"}, {1007, 12.0f, "12%"}, {1001, 99.9f, "99"}, {1000, -3.7f, "-3"},
                  {1011, 0.25f, "0.2%"},  {1013, 7.0f, "7%"},   {1009, 5.0f, ""},    {1014, 5.0f, ""}};
    // Percent stats show one decimal and drop it when it is zero: 12.5 gives 12.5%, 12.0 gives
    // 12%, and 0.25 gives 0.2%. Plain stats are cut toward zero, so 99.9 shows 99 and -3.7 shows
    // -3, not -4. Codes 1009 and 1014 give an empty text whatever the value.
    for (const auto& c : values) {
        EXPECT_EQ(TextTranslator::FormatStatValue(c.code, c.value), c.shown) << c.code << " " << c.value;
    }

    // The sign picks colour and arrow, and the value keeps its minus.
    EXPECT_EQ(TextTranslator::FormatStatChange(1001, -3.7f), "[FF0000]▼[-]공격력 -3");
    // Zero counts as a rise: it gets the blue upward arrow.
    EXPECT_EQ(TextTranslator::FormatStatChange(1005, 0.0f), "[0000FF]▲[-]명중 0%");
    EXPECT_EQ(TextTranslator::FormatStatChange(1008, 2.5f), "[0000FF]▲[-]치명타 피해 2.5%");
    // For these codes the whole line is empty, with no arrow or name left standing alone.
    EXPECT_EQ(TextTranslator::FormatStatChange(1003, 5.0f), "");
    EXPECT_EQ(TextTranslator::FormatStatChange(1010, 5.0f), "");
}

}  // namespace
