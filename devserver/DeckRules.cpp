// The player's decks on the run's player: a deck save holds each unit once a deck, and the saved decks
// are what every later load lists.
#include <set>

#include "boot/RowReader.h"
#include "devserver/Turn.h"

namespace devserver {

namespace {

constexpr size_t kSlots = 5;
constexpr int64_t kMostDecks = 99;

// A deck as the client sends it ({"slot": [five uids], "deck_type", "deck_no", ...}) as the server's
// row; none for a deck that names one unit twice, a unit number that is none, a unit the player does
// not hold, or a deck number out of range.
std::optional<json> DeckRow(Turn& t, const json& deck) {
    if (!deck.is_object())
        return std::nullopt;
    int64_t type = 0;
    int64_t number = 0;
    if (!rows::ParseLong(Field(deck, "deck_type"), type) || type < 1 || type > kMostDecks ||
        !rows::ParseLong(Field(deck, "deck_no"), number) || number < 1 || number > kMostDecks)
        return std::nullopt;
    const auto slots = deck.find("slot");
    if (slots == deck.end() || !slots->is_array() || slots->size() > kSlots)
        return std::nullopt;
    json row = {{"player_uid", t.Uid()},
                {"deck_type", std::to_string(type)},
                {"deck_no", std::to_string(number)},
                {"deck_power", std::to_string(std::max<int64_t>(0, Number(deck, "deck_power")))}};
    for (const char* key : {"d_etc1", "d_etc2", "d_etc3"})
        row[key] = std::to_string(Number(deck, key));
    std::set<std::string> placed;
    for (size_t i = 0; i < kSlots; ++i) {
        int64_t uid = 0;
        if (i < slots->size() && (!rows::ParseLong(Text((*slots)[i]), uid) || uid < 0))
            return std::nullopt;
        const std::string text = std::to_string(uid);
        if (uid != 0 && (!placed.insert(text).second || t.Row(kUnits, text).is_null()))
            return std::nullopt;
        row["slot" + std::to_string(i + 1)] = text;
    }
    return row;
}

std::optional<std::vector<json>> DeckRows(Turn& t) {
    const auto decks = t.form.find("deck");
    if (decks == t.form.end() || !decks->is_array() || decks->empty())
        return std::nullopt;
    std::vector<json> rows;
    for (const json& deck : *decks) {
        auto row = DeckRow(t, deck);
        if (!row)
            return std::nullopt;
        rows.push_back(std::move(*row));
    }
    return rows;
}

std::optional<std::string> CannotSaveDecks(Turn& t) {
    return DeckRows(t) ? std::nullopt : std::optional<std::string>("error");
}

bool DecksSaved(Turn& t) {
    return CodeOf(t.Reply(), "success") == "1";
}

void SaveDecks(Turn& t) {
    for (const json& row : DeckRows(t).value_or(std::vector<json>{}))
        t.Write(kDecks, row, true);
}

const Rule kDeckRules[] = {
    {"api/Unit/SaveDeckEX", nullptr, SaveDecks, nullptr, DecksSaved, CannotSaveDecks},
};

}  // namespace

std::span<const Rule> DeckRules() {
    return kDeckRules;
}

}  // namespace devserver
