/*
 * Builds the settings key from the deck index and cleans and tests typed names; checking stores
 * nothing, so a caller stores the cleaned text once the refusal is empty.
 */
#include "units/cardinven/DeckNames.h"

#include "data/TextTranslator.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/text/Regex.h"
#include "engine/text/Text.h"

namespace {

std::string Key(int index) {
    return "Deck" + std::to_string(index);
}

}  // namespace

std::string StoredDeckName(int index) {
    // The key counts from 0 and the fallback text from 1: index 2 reads "Deck2" and falls back to
    // a name ending in 3.
    const std::string fallback = TextTranslator::GetText("QUICK_MOVE_DECK") + std::to_string(index + 1);
    return engine::PlayerPrefs::GetString(Key(index), fallback);
}

DeckNameCheck CheckDeckName(std::string_view input) {
    static const engine::Regex removed("[^a-zA-Z0-9가-힣ㄱ-ㅎㅏ-ㅣ]", engine::RegexOptions::Singleline);
    DeckNameCheck check;
    // The length test sees the cleaned text: "Deck-12345" becomes "Deck12345", nine units, and is
    // refused.
    check.cleaned = removed.Replace(input, "");
    if (check.cleaned.empty()) {
        check.refusal = TextTranslator::GetText("INPUT_NAME_TEXT");
    } else if (engine::Utf16Length(check.cleaned) > 8) {
        std::string text = TextTranslator::GetText("INPUT_MAX_TEXT");
        if (const size_t at = text.find("#value1"); at != std::string::npos)
            text.replace(at, 7, "8");
        check.refusal = std::move(text);
    }
    return check;
}

void StoreDeckName(int index, const std::string& name) {
    engine::PlayerPrefs::SetString(Key(index), name);
}
