// The names of the four main decks, kept in the stored settings under "Deck" and the deck index, and
// the rule a new name passes: only Latin letters, digits and Hangul are kept, and the kept text must
// be neither empty nor longer than eight UTF-16 units. The card inventory's deck page and the
// arena's rename popup share both.
#pragma once

#include <string>
#include <string_view>

// The stored name of deck `index` (0 to 3), else the text of "QUICK_MOVE_DECK" and index + 1.
std::string StoredDeckName(int index);

struct DeckNameCheck {
    std::string cleaned;  // the input without the characters the rule removes
    std::string refusal;  // the popup text of a refused name; empty when the name is taken
};
// Cleans first, then tests: an input of removed characters alone is refused like an empty one.
DeckNameCheck CheckDeckName(std::string_view input);
void StoreDeckName(int index, const std::string& name);
