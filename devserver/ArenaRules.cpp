// The arena on the run's player: its tickets used and refilled, and its battles logged.
#include "devserver/Turn.h"

namespace devserver {

namespace {

void UseTicket(Turn& t) {
    const json account = t.Rows(kAccount);
    const int64_t tickets = account.empty() ? 0 : Number(account.front(), "p_point");
    t.Write(kAccount, {{"p_point", std::to_string(std::max<int64_t>(0, tickets - 1))}}, false);
}

// A refill: 10 gems for a full stock of 10 tickets, as the question shows.
void RefillTickets(Turn& t) {
    t.Spend(kGemItem, 10);
    t.Write(kAccount, {{"p_point", "10"}}, false);
}

bool BattleLogRead(Turn& t) {
    const json& reply = t.Reply();
    return t.variant.empty() && reply.is_object() && reply.contains("p_arena_battlelog") &&
           reply["p_arena_battlelog"].is_array() && !reply["p_arena_battlelog"].empty() &&
           reply["p_arena_battlelog"].front().is_object();
}

// The battle is logged under a number of its own, and the battle log lists it.
void LogArenaBattle(Turn& t) {
    json& row = t.Reply()["p_arena_battlelog"].front();
    const int64_t uid = t.Player().NextNumber(kArenaLogs.name, t.Highest(t.Rows(kArenaLogs), "log_uid"));
    row["log_uid"] = std::to_string(uid);
    t.Write(kArenaLogs, row, true);
}

const Rule kArenaRules[] = {
    {"api/Arena/ArenaUseTicketEX", "rt", UseTicket},
    {"api/Arena/ArenaRefileBattleTiketForUserEX", "rt", RefillTickets},
    {"api/Arena/ArenaBattleResultEX", nullptr, LogArenaBattle, nullptr, BattleLogRead},
};

}  // namespace

std::span<const Rule> ArenaRules() {
    return kArenaRules;
}

}  // namespace devserver
