// What play moves on for the signed-in player, shared by the battle, claim, growth and arena rules:
// the stages cleared and what a clear opens (the next area and station, a continent's harder modes
// and the next continent, the contents of the content-open table, the next dungeon floor), whether a
// stage is open to enter, unit experience and levels, and the counters that missions, achievements
// and event quests are measured by. Everything comes from the master data the server serves and the
// player's own rows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "devserver/Turn.h"

namespace devserver {

// --- Stages ---

// A stage the client enters by its id: a story area of "data17", or a dungeon's stage of "r_dungeon"
// (a station dungeon's floor, a day-of-week dungeon's stage).
struct Stage {
    json row;
    bool dungeon = false;
    std::string id;
    int64_t type = 0;  // "area_type", or a dungeon's "dungeon_type"
};
std::optional<Stage> StageOf(Turn& t, const std::string& id);

// Whether the stage is open to the player: a story area once the player holds its row, a daily area
// once its content is open and the area before it cleared, a search area once exploration is open and
// an entry is left, a station dungeon's floor once its continent's key area and the floor below are
// cleared, a day-of-week dungeon once the dungeons are open. The reason when it is not, for the log.
std::optional<std::string> StageClosed(Turn& t, const Stage& stage);

// A victory on the stage that earned `gained` stars beyond the stage's best (0 to 3): the stage's row
// holds its clear and its stars (never fewer than before), and what its clear opens opens. Answers
// whether it was the stage's first clear.
bool RecordClear(Turn& t, const Stage& stage, int64_t gained);

// Whether the player has cleared the stage (its row's first mission).
bool Cleared(Turn& t, const std::string& stage_id);

// The battle tutorial step the player's last victory was won at (a value of the player's state).
inline constexpr const char* kTutorialWon = "tutorial won";

// --- Units ---

// The highest level a unit of that rarity reaches.
int64_t UnitLevelCap(int64_t rare_type);
// Experience to a unit the player holds: its level is then the highest of the unit level table
// ("data85") whose total experience it has reached, up to its rarity's cap, never lower than it was.
void GainUnitExperience(Turn& t, const std::string& unit_uid, int64_t amount);

// --- The arena ---

// The player's standing in the running season ("p_arena_info"), as the server holds it.
json ArenaStanding(Turn& t, Account& player);
// An arena fight's result moves both standings, as its log row then tells: the attacker's win points
// by the row "constant_mmr_up" of its tier's "r_arena_rank" times the result less the chance its
// prediction gave it (1 / (10 ^ ((other - own) / "constant_win_rate") + 1)), at least one point for a
// win; its tier the highest whose "mmr_condition" it holds; its place moved past every standing the
// server knows (the ranking's rows, the opponents, the other players) whose points it passed; its wins
// or losses one more. Another player defending loses (or wins) what the attacker won (or lost).
void RecordArenaFight(Turn& t, json& log, Account* defender);

// --- The guild boss ---

// The guild boss entries the player has left this season: the entries of the highest step of the
// stamina table ("r_guild_boss_stamina") whose food the player has consumed ("p_guild_stamina"
// "consum_food"), one more for each boss the player killed, less the entries made ("attack_count").
int64_t GuildBossEntriesLeft(Turn& t);
// The guild boss entries the player has made this season.
int64_t GuildBossAttacks(PlayerState& player);
// One more entry made.
void CountGuildBossAttack(Turn& t);

// --- Counters ---

// Adds to one of the player's achievement counters ("p_achieve_userdata", by its key: "kill_monster",
// "count_clear_stage", ...) and moves the day's missions and the event quests measured by it.
void Count(Turn& t, const char* counter, int64_t amount = 1);
// Raises a counter that holds a mark rather than a tally ("last_clear_n": the furthest normal area
// cleared) to `value` when it is higher.
void Reach(Turn& t, const char* counter, int64_t value);
// The quests measured by the player's level take the level the account stands at.
void ReachLevel(Turn& t);
// The counters an accepted call of a path moves (an enhancement, a draw, a sale, a completed
// expedition, a mission claimed); run after the path's rule.
void CountPlay(Turn& t);
// The day's missions start again at the turn of the day (midnight of the server's time, UTC): every
// count 0, nothing received. Run wherever they are read or moved.
void TurnMissionDay(Turn& t);
// The first sign-in of a day counts a login.
void CountLogin(Turn& t);

}  // namespace devserver
