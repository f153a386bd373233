// The text lookup: every shown text is looked up by its upper-case key at the moment it is shown.
// A key without a text (or any key before the master data is loaded) shows as the key itself; markers
// such as "#value" and colour markup ("[DCDC00]", "[-]") are returned untouched for callers to fill.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "boot/SharedText.h"

class TextDictionary;

enum class TranslationLanguage : int32_t { KR = 0, JP = 1 };

class TextTranslator {
  public:
    // The language screens pick fonts by. Every lookup resets it to KR: the client always shows the
    // Korean texts, whatever was chosen.
    static inline TranslationLanguage CurrentLanguage = TranslationLanguage::KR;

    static TextTranslator& GetInstance();

    static std::string GetText(std::string_view key);
    // The same text written into `out`, in the room it already has.
    static void GetText(std::string_view key, std::string& out);
    // The same into a shared text, made in the thread's pool of texts: the re-translation of the master
    // rows rewrites every display text of a load.
    static void GetText(std::string_view key, rows::SharedText& out);

    // While one is alive on a thread, GetText there reads `dictionary` (the Korean texts) instead of
    // the master data held, and leaves CurrentLanguage alone: the loader translates the tables it has
    // read on its workers, against their own dictionary, before it hands them over.
    class ThreadDictionary {
      public:
        explicit ThreadDictionary(const TextDictionary& dictionary);
        ~ThreadDictionary();
        ThreadDictionary(const ThreadDictionary&) = delete;
        ThreadDictionary& operator=(const ThreadDictionary&) = delete;

      private:
        const TextDictionary* previous_;
    };

    // The keys that showed as themselves (no row, or an empty text) since the last ForgetMisses, each
    // once, in key order: a screen that showed one showed a bare key. The empty key and the keys with a
    // built-in text (BuiltInText) are no misses. Lookups on every thread are recorded.
    static std::vector<std::string> Misses();
    static void ForgetMisses();

    // Stores the language's name ("KR" or "JP") under "Translation" and makes it current; texts already
    // shown and the master rows keep theirs.
    static void ChangeTextLanguage(TranslationLanguage language);

    // Stat names and values of the unit and equipment screens, by stat code (1000 to 1013).
    static std::string GetStatName(int statType);

    // The built-in Korean text of a key the start-up can show before the text table exists (the
    // failure popups, their touch hint, the quit question); empty for any other key. A row of the
    // text table wins over it.
    static std::string_view BuiltInText(std::string_view key);
    static std::string FormatStatValue(int statType, float value);
    static std::string FormatStatChange(int statType, float change);

    // Built-in Korean texts for the start scene, before any master data exists.
    const std::string NetworkRetryText = "네트워크 연결이 끊어졌거나 불안정합니다.\n다시 연결을 시도합니다.";
    const std::string BundleFailureText = "리소스를 받지 못했습니다.\n터치하면 다시 받습니다.";
    const std::string ServerTimeRefusedText =
        "서버가 시간 요청을 받지 않았습니다.\n터치하면 다시 요청합니다.";
    const std::string ExtraDownloadText =
        "추가 리소스를 다운로드합니다.\n[DCDC00]#valueMB\n[CB4A4E]Wi-Fi를 사용하지 않으면 데이터 이용료가 "
        "부과될 수 "
        "있습니다.";
    const std::string DataLoadingText = "데이터 로딩 중입니다.";
    const std::string OkText = "확인";
    const std::string QuitGameText = "게임을 종료하시겠습니까?";
    const std::string StorageFullText =
        "저장 공간이 부족하여 다운로드를 진행할 수 없습니다.\n저장공간을 확보한 후 다시 게임을 "
        "실행시켜주세요.";
    const std::string LoginText = "로그인";
    const std::string PlatformLoginText = "구글 로그인";
    const std::string GuestLoginText = "게스트 로그인";

  private:
    TextTranslator() = default;
};
