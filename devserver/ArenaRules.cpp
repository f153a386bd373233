// The arena of the signed-in player: its tickets used and refilled, its decks, its battles logged in
// its own log and, when the opponent is another player, in the opponent's as a defence; the opponents
// offered are the other players' defence decks before the fixtures' residents'.
#include <set>

#include "devserver/Progress.h"
#include "devserver/Turn.h"

namespace devserver {

namespace {

// The decks' types: the defence the others fight, the attack the player fights with.
constexpr const char* kDefence = "1";
constexpr const char* kAttack = "2";

constexpr int64_t kFullStock = 10;
constexpr int64_t kArenaCoin = 710201;
constexpr int64_t kMostCoins = 1'000'000;
constexpr int64_t kRefillGems = 10;

int64_t Tickets(Turn& t) {
    const json account = t.Rows(kAccount);
    return account.empty() ? 0 : Number(account.front(), "p_point");
}

std::string ArenaBattle(const std::string& enemy) {
    return "arena battle " + enemy;
}

// No ticket left, no opponent or the player itself: refused (0), "ARENA_TICKET_EMPTY".
std::optional<std::string> NoTicket(Turn& t) {
    const std::string enemy = t.FormText("enemy_player_uid");
    return Tickets(t) >= 1 && !enemy.empty() && enemy != t.Uid()
               ? std::nullopt
               : std::optional<std::string>("arena_refused");
}

// A ticket used opens one battle against that opponent, which its result closes.
void UseTicket(Turn& t) {
    t.Write(kAccount, {{"p_point", std::to_string(std::max<int64_t>(0, Tickets(t) - 1))}}, false);
    t.Player().Mark(ArenaBattle(t.FormText("enemy_player_uid")));
}

// Tickets already full (0) or the gems short (-1).
std::optional<std::string> CannotRefill(Turn& t) {
    if (Tickets(t) >= kFullStock)
        return "arena_tickets_full";
    if (!t.Holds(kGemItem, kRefillGems))
        return "arena_refused";
    return std::nullopt;
}

// A refill: 10 gems for a full stock of 10 tickets, as the question shows.
void RefillTickets(Turn& t) {
    t.Spend(kGemItem, kRefillGems);
    t.Write(kAccount, {{"p_point", std::to_string(kFullStock)}}, false);
}

// A result of no battle a ticket opened against that opponent, or against the player itself: no log,
// code -1.
std::optional<std::string> NoArenaBattle(Turn& t) {
    const std::string enemy = t.FormText("enemy_uid");
    return enemy != t.Uid() && t.Player().Marked(ArenaBattle(enemy))
               ? std::nullopt
               : std::optional<std::string>("arena_result_refused");
}

// The decks sent: each the defence (type 1) or the attack (2), at most one of each, of at most five
// slots, each 0 or a unit the player holds, none twice in a deck; anything else saves nothing (0).
std::optional<std::string> DecksRefused(Turn& t) {
    const auto decks = t.form.find("deck");
    if (decks == t.form.end() || !decks->is_array() || decks->empty())
        return "arena_deck_refused";
    const json units = t.Rows(kUnits);
    std::set<int64_t> types;
    for (const json& deck : *decks) {
        int64_t type = 0;
        if (!deck.is_object() || !rows::ParseLong(Field(deck, "deck_type"), type) ||
            (type != 1 && type != 2) || !types.insert(type).second)
            return "arena_deck_refused";
        const auto slots = deck.find("slot");
        if (slots == deck.end() || !slots->is_array() || slots->size() > 5)
            return "arena_deck_refused";
        std::set<std::string> named;
        for (const json& slot : *slots) {
            int64_t uid = 0;
            if (!rows::ParseLong(Text(slot), uid) || uid < 0)
                return "arena_deck_refused";
            if (uid == 0)
                continue;
            const std::string text = std::to_string(uid);
            if (!named.insert(text).second || !Find(units, "unit_uid", text))
                return "arena_deck_refused";
        }
    }
    return std::nullopt;
}

// A saved deck is the player's as the reply answers it.
void SaveDecks(Turn& t) {
    const json& reply = t.Reply();
    if (!reply.contains("p_arena_deck") || !reply["p_arena_deck"].is_array())
        return;
    for (json row : reply["p_arena_deck"]) {
        if (!row.is_object() || Field(row, "deck_type").empty())
            continue;
        row["player_uid"] = t.Uid();
        t.Write(kArenaDecks, row, true);
    }
}

bool DecksSaved(Turn& t) {
    const json& reply = t.Reply();
    return t.variant.empty() && reply.is_object() && reply.contains("p_arena_deck") &&
           reply["p_arena_deck"].is_array();
}

json DeckOf(Turn& t, Account& player, const char* type) {
    const json decks = t.RowsOf(player, kArenaDecks);
    const json* deck = Find(decks, "deck_type", type);
    return deck ? *deck : json();
}

std::vector<std::string> Slots(const json& deck) {
    std::vector<std::string> uids;
    for (int i = 1; i <= 5; ++i) {
        const std::string uid = Field(deck, ("slot" + std::to_string(i)).c_str());
        uids.push_back(uid.empty() ? "0" : uid);
    }
    return uids;
}

bool HasUnits(const json& deck) {
    for (const std::string& uid : Slots(deck)) {
        if (uid != "0")
            return true;
    }
    return false;
}

// One side of a logged battle: the player's name and level, and the units of the deck it fought with.
void FillSide(Turn& t, json& row, const char* side, Account& player, const json& deck) {
    const PlayerCard card = t.Card(player.uid);
    const std::string prefix = side;
    row[prefix + "_player_uid"] = player.uid;
    row[prefix + "_nickname"] = card.name;
    row[prefix + "_user_level"] = card.level;
    const json units = t.RowsOf(player, kUnits);
    const std::vector<std::string> slots = Slots(deck);
    for (int i = 0; i < 4; ++i) {
        const std::string slot = prefix + "_slot" + std::to_string(i + 1);
        const json* unit = Find(units, "unit_uid", slots[static_cast<size_t>(i)]);
        row[slot + "_unit_uid"] = unit ? Field(*unit, "unit_uid") : "0";
        row[slot + "_unit_id"] = unit ? Field(*unit, "unit_id") : "0";
        row[slot + "_unit_lv"] = unit ? Field(*unit, "unit_level") : "0";
        row[slot + "_rare"] = unit ? Field(*unit, "rare_type") : "0";
        row[slot + "_unit_link"] = unit ? Field(*unit, "link") : "0";
    }
}

Account* PlayerOpponent(Turn& t) {
    Account* other = t.Players().ByUid(t.FormText("enemy_uid"));
    return other && other->uid != t.Uid() && !other->account_id.empty() ? other : nullptr;
}

bool BattleLogRead(Turn& t) {
    const json& reply = t.Reply();
    return t.variant.empty() && reply.is_object() && reply.contains("p_arena_battlelog") &&
           reply["p_arena_battlelog"].is_array() && !reply["p_arena_battlelog"].empty() &&
           reply["p_arena_battlelog"].front().is_object();
}

// The battle is logged under a number of its own in the player's log; against another player it is
// logged in that player's log too, as the defence it was.
void LogArenaBattle(Turn& t) {
    t.Player().Unmark(ArenaBattle(t.FormText("enemy_uid")));
    json& row = t.Reply()["p_arena_battlelog"].front();
    Account& self = t.Self();
    if (Account* opponent = PlayerOpponent(t)) {
        FillSide(t, row, "attack", self, DeckOf(t, self, kAttack));
        FillSide(t, row, "defence", *opponent, DeckOf(t, *opponent, kDefence));
        RecordArenaFight(t, row, opponent);
        json theirs = row;
        const int64_t held = t.Highest(t.RowsOf(*opponent, kArenaLogs), "log_uid");
        theirs["log_uid"] = std::to_string(opponent->state.NextNumber(kArenaLogs.name, held));
        opponent->state.Write(kArenaLogs, "", theirs, true);
    }
    if (!PlayerOpponent(t))
        RecordArenaFight(t, row, nullptr);
    const int64_t uid = t.Player().NextNumber(kArenaLogs.name, t.Highest(t.Rows(kArenaLogs), "log_uid"));
    row["log_uid"] = std::to_string(uid);
    t.Write(kArenaLogs, row, true);
    // The arena coins the reply tells of are the player's.
    if (const auto coins = t.Reply().find("arena_coin");
        coins != t.Reply().end() && coins->is_array() && !coins->empty()) {
        int64_t won = 0;
        if (rows::ParseLong(Text(coins->front()), won) && won > 0 && won <= kMostCoins)
            t.Grant(kArenaCoin, won);
    }
}

// The opponents: every other player with a defence deck, before the fixtures' residents.
void OfferPlayers(Turn& t) {
    json& reply = t.Reply();
    if (!reply.contains("p_arena_info") || !reply["p_arena_info"].is_array())
        return;
    json infos = json::array();
    json decks = json::array();
    json units = json::array();
    for (Account* other : t.Players().All()) {
        if (other->uid == t.Uid() || other->account_id.empty())
            continue;
        json deck = DeckOf(t, *other, kDefence);
        if (!HasUnits(deck))
            continue;
        const PlayerCard card = t.Card(other->uid);
        json info = reply["p_arena_info"].empty() ? json::object() : reply["p_arena_info"].front();
        // The other player's standing as the server holds it.
        const json standing = ArenaStanding(t, *other);
        for (const auto& [key, value] : standing.items())
            info[key] = value;
        info["player_uid"] = other->uid;
        info["nickname"] = card.name;
        info["user_level"] = card.level;
        infos.push_back(std::move(info));
        deck["player_uid"] = other->uid;
        decks.push_back(deck);
        const json held = t.RowsOf(*other, kUnits);
        for (const std::string& uid : Slots(deck)) {
            if (const json* unit = Find(held, "unit_uid", uid))
                units.push_back(*unit);
        }
    }
    for (const char* list : {"p_arena_info", "p_arena_deck", "p_unit"}) {
        if (!reply.contains(list) || !reply[list].is_array())
            continue;
        const json& added = std::string(list) == "p_arena_info"   ? infos
                            : std::string(list) == "p_arena_deck" ? decks
                                                                  : units;
        reply[list].insert(reply[list].begin(), added.begin(), added.end());
    }
}

// The player's own decks as they stand wherever the start lists them.
void OwnDecks(Turn& t) {
    json& reply = t.Reply();
    if (reply.contains("p_arena_deck") && reply["p_arena_deck"].is_array())
        reply["p_arena_deck"] = t.Rows(kArenaDecks);
}

const Rule kArenaRules[] = {
    {"api/Arena/ArenaUseTicketEX", "rt", UseTicket, nullptr, nullptr, NoTicket},
    {"api/Arena/ArenaRefileBattleTiketForUserEX", "rt", RefillTickets, nullptr, nullptr, CannotRefill},
    {"api/Arena/SaveArenaDeckEX", nullptr, SaveDecks, nullptr, DecksSaved, DecksRefused},
    {"api/Arena/ArenaBattleResultEX", nullptr, LogArenaBattle, nullptr, BattleLogRead, NoArenaBattle},
};

const View kArenaViews[] = {
    {"api/Arena/ArenaGetOpponentListEX", OfferPlayers},
    {"api/Arena/ArenaInfoGetEX", OwnDecks},
};

}  // namespace

std::span<const Rule> ArenaRules() {
    return kArenaRules;
}

std::span<const View> ArenaViews() {
    return kArenaViews;
}

}  // namespace devserver
