// The headless battle runner: the area's battle of the master data against a team file, both sides on
// auto choice, on the virtual clock as fast as the machine goes, up to the battle's end state (no
// result is posted). One log line per event: "[GAME-SECONDS] KIND DETAIL", then
// "end win|lose turns N game-seconds T".
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"

struct MasterTables;

namespace battlerunner {

struct Options {
    std::string masterdata;
    int area = 0;
    std::string team;
    std::uint32_t seed = 1;
    int count = 1;
    std::string log;  // empty: no log file
    double maxGameSeconds = 3600;
    bool speedUp = false;  // the battle's own speed-up switch
};

// The command line (argv[0] excluded); `error` names the argument at fault.
struct ParsedOptions {
    std::optional<Options> options;
    std::string error;
};
ParsedOptions ParseOptions(const std::vector<std::string>& args);
std::string Usage();
// A battle's engine: the assets of the source tree (or CLIENT_ASSETS_ROOT).
engine::EngineOptions EngineOptionsForBattles();

// A team file: {"p_unit": [rows as the server sends them], "deck": [unit_uid, ...]} (deck order =
// formation slots, 0 an empty slot).
struct Team {
    std::vector<nlohmann::json> units;
    std::vector<int> deck;
};
// Reads and checks the file's form; empty on success, else a message naming the file and the row.
std::string ReadTeamFile(const std::string& path, Team& team);
// Checks the team against the loaded master data: every row's unit is a master unit, every deck uid
// is one of the rows. Empty when it holds, else a message naming the file, the row and the id.
std::string CheckTeam(const Team& team, const std::string& path);

struct BattleResult {
    bool ended = false;  // reached the end state
    bool win = false;
    int turns = 0;
    double gameSeconds = 0;
    std::string log;    // every line, the end line included when the battle ended
    std::string state;  // each unit's hp and turn gauge where the run stopped
    std::string error;  // why it did not end
    bool badInput = false;  // the master data, the area or the team is at fault
};

// Parses a whole master-data document once, on an engine of its own, for any number of battles. Empty on
// success, else a message naming the file (options.masterdata).
std::string ParseMasterData(const std::string& masterDocument, const Options& options,
                            std::shared_ptr<const MasterTables>& tables);

// Sets up the battle on the current engine: a copy of the parsed master data, the team's units, the
// battle record and the scene. Empty on success, else a message naming the file, row or id at fault.
std::string OpenBattle(const MasterTables& tables, const Team& team, const Options& options, std::uint32_t seed);
// Runs the open battle to its end state or to maxGameSeconds, writing its log.
BattleResult PlayBattle(engine::Engine& engine, double maxGameSeconds, std::uint32_t seed);

// One battle on a fresh engine, on parsed master data.
BattleResult RunBattle(const MasterTables& tables, const Team& team, const Options& options, std::uint32_t seed);
// The same from the whole master-data text, parsed for this battle alone.
BattleResult RunBattle(const std::string& masterDocument, const Team& team, const Options& options,
                       std::uint32_t seed);

// The whole program: exit 0 when every battle ended, 1 when one did not, 2 for a bad command line or
// file. Messages go to `err`, the summary of --count to `out`.
int RunProgram(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace battlerunner
