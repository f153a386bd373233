#include "data/TextTranslator.h"

#include <cmath>
#include <mutex>
#include <set>
#include <utility>

#include "data/InitGameManager.h"
#include "engine/core/Singleton.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/text/Format.h"

namespace {

std::string_view StatKey(int statType) {
    switch (statType) {
        case 1000:
        case 1010:
            return "MAX_HP";
        case 1001:
        case 1011:
            return "STAT_ATTACK";
        case 1002:
        case 1012:
            return "STAT_DEFFENCE";
        case 1003:
        case 1013:
            return "STAT_MAGIC_DEF";
        case 1004:
            return "STAT_SPEED";
        case 1005:
            return "STAT_ACCURACY";
        case 1006:
            return "STAT_EVASION";
        case 1007:
            return "STAT_CRITICAL_RATIO";
        case 1008:
            return "STAT_CRITICAL_DAMAGE";
        default:
            return {};
    }
}

std::string WholeNumber(float value) {
    return std::to_string(static_cast<long long>(std::trunc(value)));
}

// A whole number as it is, anything else with one decimal.
std::string Percent(float value) {
    if (value == std::trunc(value)) {
        return WholeNumber(value) + "%";
    }
    return engine::FormatNumber(value, "F1") + "%";
}

}  // namespace

TextTranslator& TextTranslator::GetInstance() {
    static TextTranslator instance;
    return instance;
}

namespace {

thread_local const TextDictionary* t_dictionary = nullptr;

std::mutex g_missesMutex;
std::set<std::string, std::less<>> g_misses;

std::string_view Missed(std::string_view key) {
    if (!key.empty()) {
        std::lock_guard lock(g_missesMutex);
        if (!g_misses.contains(key))
            g_misses.emplace(key);
    }
    return key;
}

}  // namespace

TextTranslator::ThreadDictionary::ThreadDictionary(const TextDictionary& dictionary)
    : previous_(std::exchange(t_dictionary, &dictionary)) {}

TextTranslator::ThreadDictionary::~ThreadDictionary() {
    t_dictionary = previous_;
}

namespace {

// The text GetText gives for `key`: it lives as long as the dictionary row, the built-in text or `key`.
std::string_view Lookup(std::string_view key) {
    // Every lookup gives the Korean text; on the frame thread it also makes KR current.
    const TextDictionary* dictionary = t_dictionary;
    if (!dictionary) {
        TextTranslator::CurrentLanguage = TranslationLanguage::KR;
        // Never made here: rows are read (and translated as they are made) on the loader's workers, and a
        // holder that does not exist yet has no texts to give.
        if (const InitGameManager* holder = engine::Singleton<InitGameManager>::Existing()) {
            dictionary = &holder->RefTranslationDic;
        }
    }
    if (dictionary) {
        if (auto it = dictionary->find(key); it != dictionary->end()) {
            return it->second.kr.empty() ? Missed(key) : std::string_view(it->second.kr);
        }
    }
    if (std::string_view builtIn = TextTranslator::BuiltInText(key); !builtIn.empty()) {
        return builtIn;
    }
    return Missed(key);
}

}  // namespace

std::string_view TextTranslator::BuiltInText(std::string_view key) {
    struct BuiltIn {
        std::string_view key;
        std::string_view text;
    };
    // Every text a failure popup of the start-up reads by key, shown before the master data is in.
    static constexpr BuiltIn kTexts[] = {
        {"POPUP_TOUCHMSG", "화면을 터치하세요"},
        {"WARNING_TIMESTAMP", "기기의 시간 설정을 확인해 주세요."},
    };
    if (key == "ASK_QUIT_GAME")
        return GetInstance().QuitGameText;
    for (const BuiltIn& b : kTexts) {
        if (b.key == key)
            return b.text;
    }
    return {};
}

std::string TextTranslator::GetText(std::string_view key) {
    return std::string(Lookup(key));
}

void TextTranslator::GetText(std::string_view key, std::string& out) {
    out.assign(Lookup(key));
}

void TextTranslator::GetText(std::string_view key, rows::SharedText& out) {
    // A load translates every record again, and most already hold their text: that copy stays.
    const std::string_view text = Lookup(key);
    if (out.view() != text)
        out = rows::SharedText::Pooled(text);
}

std::vector<std::string> TextTranslator::Misses() {
    std::lock_guard lock(g_missesMutex);
    return {g_misses.begin(), g_misses.end()};
}

void TextTranslator::ForgetMisses() {
    std::lock_guard lock(g_missesMutex);
    g_misses.clear();
}

void TextTranslator::ChangeTextLanguage(TranslationLanguage language) {
    engine::PlayerPrefs::SetString("Translation", language == TranslationLanguage::JP ? "JP" : "KR");
    CurrentLanguage = language;
}

std::string TextTranslator::GetStatName(int statType) {
    std::string_view key = StatKey(statType);
    return key.empty() ? std::string() : GetText(key);
}

std::string TextTranslator::FormatStatValue(int statType, float value) {
    if (statType >= 1000 && statType <= 1004) {
        return WholeNumber(value);
    }
    if ((statType >= 1005 && statType <= 1008) || (statType >= 1010 && statType <= 1013)) {
        return Percent(value);
    }
    return {};
}

std::string TextTranslator::FormatStatChange(int statType, float change) {
    const char* arrow = change < 0 ? "[FF0000]▼[-]" : "[0000FF]▲[-]";
    switch (statType) {
        case 1000:
        case 1001:
        case 1002:
        case 1004:
            return arrow + GetText(StatKey(statType)) + " " + WholeNumber(change);
        case 1005:
        case 1006:
        case 1007:
        case 1008:
            return arrow + GetText(StatKey(statType)) + " " + Percent(change);
        default:
            return {};
    }
}
