// The arena on the run's player: its tickets used and refilled, and its battles logged.
#include "devserver/Turn.h"

namespace devserver {

namespace {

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

// No ticket left: refused (0), "ARENA_TICKET_EMPTY".
std::optional<std::string> NoTicket(Turn& t) {
    return Tickets(t) >= 1 && !t.FormText("enemy_player_uid").empty()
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

// A result of no battle a ticket opened against that opponent: no log, code -1.
std::optional<std::string> NoArenaBattle(Turn& t) {
    return t.Player().Marked(ArenaBattle(t.FormText("enemy_uid")))
               ? std::nullopt
               : std::optional<std::string>("arena_result_refused");
}

bool BattleLogRead(Turn& t) {
    const json& reply = t.Reply();
    return t.variant.empty() && reply.is_object() && reply.contains("p_arena_battlelog") &&
           reply["p_arena_battlelog"].is_array() && !reply["p_arena_battlelog"].empty() &&
           reply["p_arena_battlelog"].front().is_object();
}

// The battle is logged under a number of its own, and the battle log lists it.
void LogArenaBattle(Turn& t) {
    t.Player().Unmark(ArenaBattle(t.FormText("enemy_uid")));
    json& row = t.Reply()["p_arena_battlelog"].front();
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

const Rule kArenaRules[] = {
    {"api/Arena/ArenaUseTicketEX", "rt", UseTicket, nullptr, nullptr, NoTicket},
    {"api/Arena/ArenaRefileBattleTiketForUserEX", "rt", RefillTickets, nullptr, nullptr, CannotRefill},
    {"api/Arena/ArenaBattleResultEX", nullptr, LogArenaBattle, nullptr, BattleLogRead, NoArenaBattle},
};

}  // namespace

std::span<const Rule> ArenaRules() {
    return kArenaRules;
}

}  // namespace devserver
