// The headless battle runner: the area's battle of the master data against a team file, both sides on
// auto choice, on the virtual clock as fast as the machine goes, up to the battle's end state (no
// result is posted). One log line per event: "[GAME-SECONDS] KIND DETAIL", then
// "end win|lose turns N game-seconds T".
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "units/DeckRecords.h"
#include "units/p_equip.h"
#include "units/p_unit.h"

namespace battlesim {
class BattleWorld;
}
struct MasterTables;

namespace battlerunner {

struct Options {
    std::string masterdata;
    int area = 0;
    std::string team;
    std::uint32_t seed = 1;
    int count = 1;
    std::string log;  // empty: no log file
    // The staging log's file (the plays' staging moments, played shown); empty: none.
    std::string stagingLog;
    double maxGameSeconds = 3600;
    bool speedUp = false;  // the battle's own speed-up switch
    // Runs what only shows the battle too (tweens, numbers, the fact presenter), as the client does;
    // off, the runner steps only what decides it. The log is the same either way.
    bool shown = false;
    // An arena battle against the opponent of this file (the arena's opponent-list reply form) on
    // the arena's area; empty: the battle of --area.
    std::string arena;
};

// A whole number from the command line, within [low, high].
bool Whole(const std::string& text, long long low, long long high, long long& value);

// The options both command forms take (a battle and a skill's run).
inline bool IsSharedOption(const std::string& a) {
    return a == "--masterdata" || a == "--team" || a == "--log" || a == "--staging-log" || a == "--area" ||
           a == "--seed" || a == "--max-game-seconds";
}
// Reads the value `v` of one shared option into `o`; empty on success, else the message.
template <class O>
std::string ReadSharedOption(const std::string& a, const std::string& v, O& o) {
    long long n = 0;
    if (a == "--masterdata") {
        o.masterdata = v;
    } else if (a == "--team") {
        o.team = v;
    } else if (a == "--log") {
        o.log = v;
    } else if (a == "--staging-log") {
        o.stagingLog = v;
    } else if (a == "--area") {
        if (!Whole(v, 1, 2147483647, n))
            return "--area needs a positive id, not '" + v + "'";
        o.area = static_cast<int>(n);
    } else if (a == "--seed") {
        if (!Whole(v, 0, 4294967295LL, n))
            return "--seed needs a number 0..4294967295, not '" + v + "'";
        o.seed = static_cast<std::uint32_t>(n);
    } else if (a == "--max-game-seconds") {
        if (!Whole(v, 1, 100000000, n))
            return "--max-game-seconds needs a positive number, not '" + v + "'";
        o.maxGameSeconds = static_cast<double>(n);
    }
    return {};
}

// The command line (argv[0] excluded); `error` names the argument at fault.
struct ParsedOptions {
    std::optional<Options> options;
    std::string error;
};
ParsedOptions ParseOptions(const std::vector<std::string>& args);
std::string Usage();
// A battle's engine: the assets of the source tree (or CLIENT_ASSETS_ROOT).
engine::EngineOptions EngineOptionsForBattles();

// The largest team file and master-data document the runner reads.
constexpr std::size_t kTeamFileLimit = 4u << 20;
constexpr std::size_t kMasterDataFileLimit = 512u << 20;

// The arena's battles are fought on this area.
constexpr int kArenaArea = 32200001;
// An arena opponent as the opponent-list reply gives it: {"p_arena_info": [one row], "p_arena_deck":
// [its defence deck], "p_unit": [its units], "p_equip": [its pieces]}; the first "p_arena_info" row is
// the opponent fought.
struct ArenaOpponent {
    std::string nickname;
    int tier = 0;
    int ranking = 0;
    p_deck deck;
    std::vector<p_unit> units;
    std::vector<p_equip> equips;
};
// A team file: {"p_unit": [rows as the server sends them], "deck": [unit_uid, ...]} (deck order =
// formation slots, 0 an empty slot; a side fights with four, so a fifth slot, when given, is 0), and
// optionally "p_equip": [the pieces its units wear, as the server sends them], each worn by the unit
// its equip_unit names.
struct Team {
    std::vector<nlohmann::json> units;
    std::vector<int> deck;
    std::vector<p_equip> equips;
    // The rows of `units` as records, when ReadTeamFile made them: each battle takes them as they are
    // instead of reading every row again. A team built by hand leaves it empty; whoever changes `units`
    // after the read clears it.
    std::vector<p_unit> records;
    // The opponent of an arena battle (Options::arena), read once.
    std::optional<ArenaOpponent> arenaOpponent;
};
// Reads and checks the file's form; empty on success, else a message naming the file and the row.
std::string ReadTeamFile(const std::string& path, Team& team);

// Reads and checks an arena file: every list readable, the opponent's deck among the decks, every
// deck uid among its units. Empty on success, else a message naming the file.
std::string ReadArenaFile(const std::string& path, ArenaOpponent& opponent);
// Checks the team against the loaded master data: every row's unit is a master unit, every deck uid
// is one of the rows. Empty when it holds, else a message naming the file, the row and the id.
std::string CheckTeam(const Team& team, const std::string& path);
// The same check of the team's rows read as records (in the order of `units`).
std::string CheckTeam(const std::vector<p_unit>& records, const Team& team, const std::string& path);
// The team's rows as records: its own when it has them, else each row read.
std::vector<p_unit> TeamRecords(const Team& team);

struct BattleResult {
    bool ended = false;  // reached the end state
    bool win = false;
    int turns = 0;                 // of every field
    double gameSeconds = 0;        // the battle's own clock (its time scale applied)
    double clockSeconds = 0;       // the unscaled clock: what a player waits, at either speed
    int classlessSkillUses = 0;    // skill uses whose skill has no logic class (the unit loses its turn)
    std::map<int, int> skillUses;  // uses of each skill id, 0 the substitute normal attack
    std::string log;               // every line, the end line included when the battle ended
    std::string staging;           // the staging log's lines, when the battle was staged
    std::string state;             // each unit's hp and turn gauge where the run stopped
    std::string error;             // why it did not end
    bool badInput = false;         // the master data, the area or the team is at fault
};

// Parses a whole master-data document once, on an engine of its own, for any number of battles. Empty on
// success, else a message naming the file (options.masterdata).
std::string ParseMasterData(const std::string& masterDocument, const Options& options,
                            std::shared_ptr<const MasterTables>& tables);

// Sets up the battle on the current engine: a copy of the parsed master data, the team's units, the
// battle record and the scene. Empty on success, else a message naming the file, row or id at fault.
// `head` gets the log's opening lines (the seed and the command that replays it, notes of the set-up).
std::string OpenBattle(const MasterTables& tables, const Team& team, const Options& options,
                       std::uint32_t seed, std::string& head);
// Runs the open battle to its end state or to maxGameSeconds, writing its log; `head` (the seed line and
// any note of the set-up) opens it.
// With `staged` the plays' staging moments go to the result's staging log (the battle played shown).
BattleResult PlayBattle(engine::Engine& engine, double maxGameSeconds, std::uint32_t seed,
                        const std::string& head = {}, bool staged = false);

// One battle on a fresh engine, on parsed master data.
BattleResult RunBattle(const MasterTables& tables, const Team& team, const Options& options,
                       std::uint32_t seed);
// The same from the whole master-data text, parsed for this battle alone.
BattleResult RunBattle(const std::string& masterDocument, const Team& team, const Options& options,
                       std::uint32_t seed);

// The battles of one process on one world: the engine, the classes, the figures, the templates and the
// parsed master tables are made once and only read by the battles; each battle resets only the battle,
// and plays as it would on a fresh engine.
class BattleWorld {
  public:
    BattleWorld();
    ~BattleWorld();
    BattleWorld(const BattleWorld&) = delete;
    BattleWorld& operator=(const BattleWorld&) = delete;

    // Parses the document into the world's tables; empty on success, else a message naming
    // options.masterdata. Once per world.
    std::string LoadMasterData(std::string masterDocument, const Options& options);
    // One battle of the area against the team, on the loaded tables.
    BattleResult Run(const Team& team, const Options& options, std::uint32_t seed);
    engine::Engine& engine() { return *engine_; }

  private:
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<battlesim::BattleWorld> world_;
};

// Each distinct warning once, on the error stream; the info lines are the battle's own log. The
// sink before it is put back when it goes (a thousand battles say the same things).
class WarningsOnce {
  public:
    explicit WarningsOnce(std::ostream& err)
        : previous_(engine::Debug::SetSink([this, &err](engine::LogLevel level, std::string_view line) {
              if (level == engine::LogLevel::Info || level == engine::LogLevel::Debug)
                  return;
              if (seen_.insert(std::string(line)).second)
                  err << "[log] " << line << "\n";
          })) {}
    ~WarningsOnce() { engine::Debug::SetSink(previous_); }
    WarningsOnce(const WarningsOnce&) = delete;
    WarningsOnce& operator=(const WarningsOnce&) = delete;

  private:
    std::set<std::string> seen_;
    engine::Debug::Sink previous_;
};

// "skills ID:USES ID:USES ...": each skill id used, in id order, with its uses ("skills" alone for none).
std::string SkillUsesLine(const std::map<int, int>& uses);

// The whole program: exit 0 when every battle ended, 1 when one did not, 2 for a bad command line or
// file. Messages go to `err`, the summary of --count to `out`: its figures, then a last line
// "skills ID:USES ..." of the skill ids used over the batch, in id order.
int RunProgram(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// "--help" or "-h" anywhere on the command line: the program prints its usage and ends with 0.
bool IsHelpMode(const std::vector<std::string>& args);
// Every form of the command line, with a line on what each does, to `out`; returns 0.
int RunHelpProgram(std::ostream& out);

}  // namespace battlerunner
