/*
 * Plays battles from a master data file and a team file and reports how they end. RunProgram takes
 * the command line through parsing, file reading and checking, builds one BattleWorld, and plays
 * the seeds from o.seed upward on it, stopping early on bad input. A battle is opened by
 * OpenOnCurrentEngine, which needs an engine whose tables are loaded, and is then stepped by
 * PlayBattle until it has an outcome or reaches its game-second bound. The two halves share state
 * through the engine's managers, so opening must come before playing. The readers and checks
 * report failure as a message, with an empty string for success, and RunProgram turns it into an
 * exit code.
 */
#include "runner/BattleRunner.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

#include "app/assets/LoadAssetManager.h"
#include "battle/data/BattleDataManager.h"
#include "battle/scene/BattleSceneManager.h"
#include "battle/sim/BattleSim.h"
#include "battle/units/BattleUnitCtr.h"
#include "boot/RowReader.h"
#include "data/InitGameManager.h"
#include "data/master/MasterTables.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/platform/PlayerPrefs.h"
#include "runner/BattleLog.h"
#include "runner/StagingLog.h"
#include "skills/SkillClasses.h"
#include "units/UnitDataManager.h"
#include "units/p_unit.h"

namespace battlerunner {
namespace {

// Clock seconds handed to one engine step. PlayBattle multiplies it by the clock's timeScale to
// get game seconds: at a scale of 2 a frame takes 1/30 of a game second.
constexpr double kFrame = 1.0 / 60.0;
// The enemy slots of a field the battle places, as many as a deck's.
constexpr size_t kFieldSlots = UnitDataManager::MAX_DECKUNIT_COUNT;

// The whole file, up to `limit` bytes; empty on success, else a message naming `what` and the path.
std::string ReadFile(const std::string& what, const std::string& path, std::size_t limit, std::string& text) {
    // Binary mode keeps the bytes as they are on disk, so the limit counts the file's own size.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return "cannot read " + what + " " + path;
    text.clear();
    std::vector<char> chunk(1 << 16);
    // The last, short read sets the end and fail flags but still delivers bytes, so gcount() is
    // used inside the loop and the stream is tested only on the next round.
    while (in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        const auto got = static_cast<std::size_t>(in.gcount());
        // A device or a growing file never ends: stop at the limit instead of reading on.
        if (text.size() + got > limit) {
            // A refused file leaves no partial text with the caller.
            text = {};
            return what + " " + path + " is larger than " + std::to_string(limit) + " bytes";
        }
        text.append(chunk.data(), got);
    }
    // The end of the file also stops the loop and is normal; only the bad flag means that reading
    // itself failed.
    if (in.bad())
        return "cannot read " + what + " " + path;
    return {};
}

// As printf's "%g" writes it (six significant digits), without going through the format parser: a
// battle cut short by its bound says so in every run.
std::string Decimal(double v) {
    // Six digits with a sign, a point and an exponent fit easily. 600.0 gives "600" and 1234567.0
    // gives "1.23457e+06".
    char text[64];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, v, std::chars_format::general, 6);
    return ec == std::errc{} ? std::string(text, end) : std::string();
}

// Every unit on the field: name, hp and turn gauge, one line each (players first, by position).
std::string UnitStates() {
    std::string out;
    const BattleSceneManager* scene = BattleSceneManager::Existing();
    if (!scene)
        return out;
    // Pointers to the two lists, so the loop copies neither.
    for (const auto* list : {&scene->battleUnitCtrList_Player, &scene->battleUnitCtrList_Enemy}) {
        for (const BattleUnitCtr* u : *list) {
            if (!u)
                continue;
            out.append(u->gameObject()->name()).append(" hp ").append(Fixed(u->unit.hp, 3));
            out.append(" turn-point ").append(Fixed(u->GetUnitTurnPoint(), 3)).append("\n");
        }
    }
    return out;
}

// The environment variable wins when it is set and not empty; an empty one counts as unset and the
// source tree's assets are used.
std::filesystem::path AssetsRoot() {
    if (const char* env = std::getenv("CLIENT_ASSETS_ROOT"); env && *env)
        return env;
    return std::filesystem::path(CLIENT_SOURCE_DIR) / "assets";
}

// The skill effects the client has from its download before any battle: here from the development
// server's content folder, so every play runs on its template.
void HoldSkillBundle() {
    if (LoadAssetManager* assets = LoadAssetManager::Ins())
        assets->SkillLoadFromContent(std::filesystem::path(CLIENT_SOURCE_DIR) / "devserver" / "content");
}

}  // namespace

// Reads a whole decimal number within low..high. strtoll skips leading blanks and takes a sign, so
// "+5" passes, while "5x" fails because `end` stops at the x. `value` is written on most failures
// too, so callers may use it only after true. An empty text needs its own test: `end` would stand
// on the terminator and the text would read as 0.
bool Whole(const std::string& text, long long low, long long high, long long& value) {
    if (text.empty())
        return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old error would make
    // a good number fail.
    errno = 0;
    value = std::strtoll(text.c_str(), &end, 10);
    return errno == 0 && end && *end == '\0' && value >= low && value <= high;
}

engine::EngineOptions EngineOptionsForBattles() {
    engine::EngineOptions options;
    options.assetsRoot = AssetsRoot();
    return options;
}

std::string Usage() {
    return "usage: battle --masterdata FILE (--area ID | --arena FILE) --team FILE [--seed N] [--count K] "
           "[--log FILE] [--staging-log FILE] [--max-game-seconds N] [--speed-up] [--shown]";
}

// Reads the arguments in one pass, then checks them together, so their order on the command line
// does not matter. On failure the options are empty and the message says why; on success the
// message is empty. When --arena or --count is repeated, the last value holds.
ParsedOptions ParseOptions(const std::vector<std::string>& args) {
    Options o;
    bool haveArea = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--speed-up") {
            o.speedUp = true;
            continue;
        }
        if (a == "--shown") {
            o.shown = true;
            continue;
        }
        // Tested before the value is looked for, so a misspelled last argument is reported as
        // unknown and not as lacking a value.
        if (!IsSharedOption(a) && a != "--count" && a != "--arena")
            return {std::nullopt, "unknown argument '" + a + "'"};
        if (i + 1 >= args.size())
            return {std::nullopt, a + " needs a value"};
        // Takes the next argument whatever it looks like: "--arena --count" makes "--count" the
        // arena file.
        const std::string& v = args[++i];
        if (a == "--arena") {
            o.arena = v;
        } else if (a == "--count") {
            long long n = 0;
            // The range makes the cast to int exact and keeps o.count - 1 from going below zero in
            // the seed check at the end.
            if (!Whole(v, 1, 1000000, n))
                return {std::nullopt, "--count needs a number 1..1000000, not '" + v + "'"};
            o.count = static_cast<int>(n);
        } else if (std::string error = ReadSharedOption(a, v, o); !error.empty()) {
            return {std::nullopt, error};
        }
        // A flag of its own records that --area was given, so the checks below need not infer it
        // from the value of o.area.
        haveArea = haveArea || a == "--area";
    }
    if (o.masterdata.empty())
        return {std::nullopt, "--masterdata FILE is missing"};
    if (haveArea && !o.arena.empty())
        return {std::nullopt, "--arena fights on the arena's own area: no --area with it"};
    if (!haveArea && o.arena.empty())
        return {std::nullopt, "--area ID is missing"};
    // With an opponent's file the area is fixed here, so the code that looks up options.area works
    // the same for both kinds of battle.
    if (!o.arena.empty())
        o.area = kArenaArea;
    if (o.team.empty())
        return {std::nullopt, "--team FILE is missing"};
    // The staging is what the battle shows.
    if (!o.stagingLog.empty())
        o.shown = true;
    // The last seed played is seed + count - 1 and must fit 32 bits. Subtracting from the largest
    // seed avoids a sum that could wrap: 4294967295 passes with a count of 1, but with a count of
    // 2 the highest start is 4294967294 and it is refused.
    if (o.seed > 0xFFFFFFFFu - static_cast<std::uint32_t>(o.count - 1))
        return {std::nullopt, "--seed N plus --count K runs past the largest seed"};
    return {o, ""};
}

// Checks the file's form and its own cross references. Whether the unit ids exist, and whether the
// deck names units the team has, is left to CheckTeam, which needs the master tables. After an
// error `team` may be partly filled and must not be used.
std::string ReadTeamFile(const std::string& path, Team& team) {
    std::string text;
    if (std::string error = ReadFile("team file", path, kTeamFileLimit, text); !error.empty())
        return error;
    // With exceptions switched off, a syntax error gives a discarded value, which is tested next.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded())
        return "team file " + path + " is not valid JSON";
    if (!doc.is_object())
        return "team file " + path + ": the top level must be an object";
    const auto units = doc.find("p_unit");
    if (units == doc.end() || !units->is_array() || units->empty())
        return "team file " + path + ": \"p_unit\" must be a non-empty list of rows";
    const auto deck = doc.find("deck");
    if (deck == doc.end() || !deck->is_array() || deck->empty())
        return "team file " + path + ": \"deck\" must be a non-empty list of unit_uid";
    // Five entries are accepted although a side fights with fewer: the surplus slot may be
    // written, but the check after the deck loop lets it hold only 0.
    if (deck->size() > 5)
        return "team file " + path + ": \"deck\" holds at most 5 slots";
    // Clears the whole team, the arena opponent included, so an opponent must be filled in after
    // this call.
    team = {};
    for (size_t i = 0; i < units->size(); ++i) {
        const nlohmann::json& row = (*units)[i];
        const std::string where = "team file " + path + ": p_unit row " + std::to_string(i);
        if (!row.is_object())
            return where + " is not an object";
        // The row readers report a missing or mistyped column by throwing; caught here, the
        // message gains the file and the row's index.
        try {
            p_unit unit{rows::Row(row, "p_unit")};
            if (unit.unit_uid <= 0)
                return where + ": unit_uid must be positive";
            if (unit.unit_id <= 0)
                return where + ": unit_id must be positive";
            team.records.push_back(std::move(unit));
        } catch (const std::exception& e) {
            return where + ": " + e.what();
        }
        // The raw row goes in beside its parsed record, so `records` and `units` stay the same
        // length and in the same order. TeamRecords relies on that.
        team.units.push_back(row);
    }
    for (size_t i = 0; i < deck->size(); ++i) {
        const nlohmann::json& slot = (*deck)[i];
        // The type test comes first, because get() on a string would throw outside any try block.
        // The upper bound is the largest int, so the get<int>() below cannot narrow. 0 stands for
        // an empty slot.
        if (!slot.is_number_integer() || slot.get<long long>() < 0 || slot.get<long long>() > 2147483647)
            return "team file " + path + ": deck slot " + std::to_string(i) + " is not a unit_uid";
        team.deck.push_back(slot.get<int>());
    }
    // The battle places a deck's first four slots; a unit in the fifth would be left out unseen.
    for (size_t i = UnitDataManager::MAX_DECKUNIT_COUNT; i < team.deck.size(); ++i)
        if (team.deck[i] != 0)
            return "team file " + path + ": deck slot " + std::to_string(i) + " names unit_uid " +
                   std::to_string(team.deck[i]) + ", but a side fights with " +
                   std::to_string(UnitDataManager::MAX_DECKUNIT_COUNT) + " slots (0 to " +
                   std::to_string(UnitDataManager::MAX_DECKUNIT_COUNT - 1) + ")";
    // The list is optional; without it the team simply has no equipment.
    if (const auto equips = doc.find("p_equip"); equips != doc.end()) {
        try {
            team.equips = rows::ReadList<p_equip>(*equips, "p_equip");
        } catch (const std::exception& e) {
            return "team file " + path + ": " + e.what();
        }
        // All units of the file count as wearers, not just those in the deck.
        std::set<int> uids;
        for (const p_unit& u : team.records)
            uids.insert(u.unit_uid);
        std::set<int> pieces;
        for (const p_equip& e : team.equips) {
            // insert() gives false in `second` when the uid is already there, which finds a
            // duplicate without a second search.
            if (!pieces.insert(e.equip_uid).second)
                return "team file " + path + ": p_equip repeats equip_uid " + std::to_string(e.equip_uid);
            if (e.Worn() && !uids.count(e.equip_unit))
                return "team file " + path + ": piece " + std::to_string(e.equip_uid) +
                       " is worn by unit_uid " + std::to_string(e.equip_unit) + ", which no p_unit row has";
        }
    }
    return {};
}

// Reads one opponent, the first row of p_arena_info, and picks that player's deck and units by
// player_uid. The equipment list is taken whole, without that filter. It checks that each deck
// slot in use names exactly one unit; the unit ids are checked against the master data later, when
// the battle is opened.
std::string ReadArenaFile(const std::string& path, ArenaOpponent& opponent) {
    std::string text;
    if (std::string error = ReadFile("arena file", path, kTeamFileLimit, text); !error.empty())
        return error;
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    const std::string where = "arena file " + path;
    if (doc.is_discarded())
        return where + " is not valid JSON";
    if (!doc.is_object())
        return where + ": the top level must be an object";
    opponent = {};
    try {
        const nlohmann::json& infos = rows::List(doc, "p_arena_info");
        if (infos.empty())
            return where + ": \"p_arena_info\" names no opponent";
        const rows::Row info(infos.front(), "p_arena_info");
        const int uid = info.Int("player_uid");
        opponent.nickname = info.Text("nickname");
        opponent.tier = info.Int("tier");
        opponent.ranking = info.Int("ranking");
        bool found = false;
        // The loop runs on after a match on purpose: a second deck for the same player is an
        // error, not something to choose from.
        for (const p_deck& d : rows::ReadList<p_deck>(rows::List(doc, "p_arena_deck"), "p_arena_deck"))
            if (d.player_uid == uid) {
                if (found)
                    return where + ": opponent " + std::to_string(uid) + " has two decks";
                opponent.deck = d;
                found = true;
            }
        if (!found)
            return where + ": opponent " + std::to_string(uid) + " has no deck";
        // The loop variable is not const, so matching units can be moved out of the temporary
        // list. Rows of other players are dropped, and a slot naming one of them then fails below
        // as having no row.
        for (p_unit& u : rows::ReadList<p_unit>(rows::List(doc, "p_unit"), "p_unit"))
            if (u.player_uid == uid)
                opponent.units.push_back(std::move(u));
        opponent.equips = rows::ReadList<p_equip>(rows::List(doc, "p_equip"), "p_equip");
    } catch (const std::exception& e) {
        return where + ": " + e.what();
    }
    bool any = false;
    for (size_t i = 0; i < opponent.deck.slot.size(); ++i) {
        const int slot = opponent.deck.slot[i];
        if (slot == 0)
            continue;
        // An empty slot past the fighting ones has already been skipped, so only one that names a
        // unit is refused.
        if (i >= UnitDataManager::MAX_DECKUNIT_COUNT)
            return where + ": deck slot " + std::to_string(i) + " names unit_uid " + std::to_string(slot) +
                   ", but a side fights with " + std::to_string(UnitDataManager::MAX_DECKUNIT_COUNT) +
                   " slots";
        any = true;
        // Counts the matches instead of stopping at the first, so that 0 and 2 both fail, with
        // "no" and "several" in the message.
        int matches = 0;
        for (const p_unit& u : opponent.units)
            matches += u.unit_uid == slot;
        if (matches != 1)
            return where + ": deck slot " + std::to_string(i) + " names unit_uid " + std::to_string(slot) +
                   ", which " + (matches ? "several" : "no") + " p_unit rows of the opponent have";
    }
    if (!any)
        return where + ": the opponent's deck has no unit";
    return {};
}

// Returns a copy of the parsed records if they run parallel to the raw rows, else parses the rows,
// as for a team that was given only `units`. Just the sizes are compared, so code that changes a
// raw row in place must change its record too. An exception from a malformed row passes to the
// caller.
std::vector<p_unit> TeamRecords(const Team& team) {
    if (team.records.size() == team.units.size())
        return team.records;
    std::vector<p_unit> records;
    records.reserve(team.units.size());
    for (const nlohmann::json& row : team.units)
        records.emplace_back(rows::Row(row, "p_unit"));
    return records;
}

// For callers that hold no parsed records; OpenOnCurrentEngine has them already and calls the
// other overload.
std::string CheckTeam(const Team& team, const std::string& path) {
    return CheckTeam(TeamRecords(team), team, path);
}

// Needs the master tables in place, since MasterUnit looks the ids up there. The uids gathered in
// the first loop serve the deck check in the second, so a deck is judged only once all records are
// known to be good.
std::string CheckTeam(const std::vector<p_unit>& records, const Team& team, const std::string& path) {
    std::set<int> uids;
    for (size_t i = 0; i < records.size(); ++i) {
        const p_unit& unit = records[i];
        if (!MasterUnit(unit.unit_id))
            return "team file " + path + ": p_unit row " + std::to_string(i) + " names unit_id " +
                   std::to_string(unit.unit_id) + ", which the master data has no unit for";
        if (!uids.insert(unit.unit_uid).second)
            return "team file " + path + ": p_unit row " + std::to_string(i) + " repeats unit_uid " +
                   std::to_string(unit.unit_uid);
    }
    bool any = false;
    for (size_t i = 0; i < team.deck.size(); ++i) {
        if (team.deck[i] == 0)
            continue;
        any = true;
        if (!uids.count(team.deck[i]))
            return "team file " + path + ": deck slot " + std::to_string(i) + " names unit_uid " +
                   std::to_string(team.deck[i]) + ", which no p_unit row has";
    }
    if (!any)
        return "team file " + path + ": the deck has no unit";
    return {};
}

// Parses the document once into tables that battles can share. `tables` is set only on success.
std::string ParseMasterData(const std::string& masterDocument, const Options& options,
                            std::shared_ptr<const MasterTables>& tables) {
    // This engine lives only as long as the function, which is why the tables are copied out of it
    // before the return.
    engine::Engine engine{EngineOptionsForBattles()};
    // The battle world sets the text language the loader translates the rows into.
    battlesim::PrepareBattleWorld();
    if (std::string error = battlesim::LoadMasterData(masterDocument); !error.empty())
        return "master data " + options.masterdata + ": " + error;
    tables = battlesim::CopyMasterTables();
    return {};
}

namespace {

// A path as a shell reads it back.
std::string ShellWord(const std::string& word) {
    // Written for every battle's first line: a test per character, not a search of the set.
    auto plainChar = [](char c) {
        // These characters mean nothing special to a shell inside a word; any other one makes the
        // whole word quoted.
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-' || c == '.' || c == '/' || c == '=' || c == ':' || c == '+' || c == ',' || c == '@' ||
               c == '%';
    };
    // An empty word has to be quoted as well, or it would vanish from the command.
    const bool plain = !word.empty() && std::all_of(word.begin(), word.end(), plainChar);
    if (plain)
        return word;
    std::string quoted = "'";
    // A single quote cannot stand inside single quotes, so it closes them, adds an escaped quote
    // and opens them again: it's becomes 'it'\''s'.
    for (const char c : word)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The log's first line: the seed and the command that plays this battle again (the game-second bound
// only cuts a battle short, so it is left out).
std::string SeedLine(const Options& o, std::uint32_t seed) {
    // Only one of the two is written, because ParseOptions refuses --area together with --arena.
    const std::string where =
        o.arena.empty() ? " --area " + std::to_string(o.area) : " --arena " + ShellWord(o.arena);
    return "[0.000] seed " + std::to_string(seed) + " replay: battle --masterdata " +
           ShellWord(o.masterdata) + where + " --team " + ShellWord(o.team) + " --seed " +
           std::to_string(seed) + (o.speedUp ? " --speed-up" : "") + "\n";
}

// What the runner cannot play or must say about the area, after the battle record is filled: the arena
// fights an opponent's deck that only the server gives; a field must name enemies the master data has.
// Empty when it can be played; `note` gets the log lines the set-up adds.
std::string CheckArea(const r_area& area, const Options& o, std::string& note) {
    // Written only for a line that needs it.
    auto where = [&o] { return "master data " + o.masterdata + ": area " + std::to_string(o.area); };
    // The area's type and the options must agree both ways, as the two kinds of battle are set up
    // by different calls.
    if (area.area_type == AreaType::ARENA && o.arena.empty())
        return where() + " is an arena area, whose enemies are an opponent's deck (--arena FILE)";
    if (area.area_type != AreaType::ARENA && !o.arena.empty())
        return where() + " is not the arena's area";
    // The opponent's deck fills the arena's field.
    if (!o.arena.empty())
        return {};
    // Reads the field list that the set-up has just stored, so calling this before the set-up
    // would judge other data.
    const BattleDataManager* data = BattleDataManager::Ins();
    for (const r_field& field : data->battleFieldList) {
        bool any = false;
        for (size_t p = 0; p < field.field_npcs.size(); ++p) {
            const int npc = field.field_npcs[p];
            if (npc == 0)
                continue;
            if (p >= kFieldSlots) {
                // Many fields name a fifth enemy: said, not refused, so their areas stay playable.
                const std::string line = where() + ": field " + std::to_string(field.field_id) + " slot " +
                                         std::to_string(p + 1) + " names enemy " + std::to_string(npc) +
                                         ", which is not fought (a side fights with " +
                                         std::to_string(kFieldSlots) + " slots)";
                note += "[0.000] " + line + "\n";
                engine::Debug::LogWarning(line);
                // Skips the line below that sets `any`, so a field whose sole enemy stands in an
                // unfought slot is refused as having none.
                continue;
            }
            any = true;
            if (!MasterUnit(npc))
                return where() + ": field " + std::to_string(field.field_id) + " slot " +
                       std::to_string(p + 1) + " names enemy " + std::to_string(npc) +
                       ", which the master data has no unit for";
        }
        if (!any)
            return where() + ": field " + std::to_string(field.field_id) + " has no enemy";
    }
    // With an empty list the loop above checks nothing, so this case needs its own test.
    if (data->battleFieldList.empty())
        return where() + " has no field";
    if (area.area_id == BattleSceneManager::FixedTeamArea) {
        std::string units;
        for (const int id : BattleSceneManager::FixedTeamUnits)
            units += (units.empty() ? "" : ",") + std::to_string(id);
        // Tells the reader of the log why the units that fight are not those of the deck named in
        // the replay command.
        note += "[0.000] team fixed by the area: " + units + " (the team file's deck is not used)\n";
    }
    return {};
}

// The battle on the current engine, whose tables are in place.
std::string OpenOnCurrentEngine(const Team& team, const Options& options, std::uint32_t seed,
                                std::string& head) {
    // Opens one battle in a fixed order: the team is checked, units and equipment are handed to
    // the managers, the battle record is set up, the area is judged, and the scene is opened last.
    // An error on the way leaves no new scene, though the managers may already hold the team.
    const r_area* area = InitGameManager::Ins()->AreaRow(options.area);
    if (!area)
        return "master data " + options.masterdata + " has no area " + std::to_string(options.area);
    std::vector<p_unit> records = TeamRecords(team);
    // Comes before the records join the shared unit list, so a faulty team adds nothing to it.
    if (std::string error = CheckTeam(records, team, options.team); !error.empty())
        return error;
    std::vector<p_unit>& owned = UnitDataManager::Ins()->p_Unit_List;
    // The records are moved away here and must not be read below. `team` itself stays whole, since
    // the next seed uses it again.
    owned.insert(owned.end(), std::make_move_iterator(records.begin()),
                 std::make_move_iterator(records.end()));
    // The pieces the team wears are its inventory: their stats and their effects come with them. A team
    // without pieces leaves none from a battle before.
    UnitDataManager::Ins()->hooks.inventory_equips = nullptr;
    if (!team.equips.empty()) {
        // The hook returns a bare pointer, so the lambda holds the list through a shared pointer:
        // the pieces live as long as the hook does, whatever becomes of `team`.
        auto worn = std::make_shared<const std::vector<p_equip>>(team.equips);
        UnitDataManager::Ins()->hooks.inventory_equips = [worn] { return worn.get(); };
    }
    // Written for both values, so a setting left by an earlier battle cannot carry over.
    engine::PlayerPrefs::SetInt("SpeedUp", options.speedUp ? 1 : 0);
    if (!options.arena.empty()) {
        // Naming the file in the options is not enough: the caller must also have read it into the
        // team, as RunProgram does.
        if (!team.arenaOpponent)
            return "arena file " + options.arena + " is not read";
        const ArenaOpponent& opponent = *team.arenaOpponent;
        for (const p_unit& u : opponent.units)
            if (!MasterUnit(u.unit_id))
                return "arena file " + options.arena + ": unit_uid " + std::to_string(u.unit_uid) +
                       " names unit_id " + std::to_string(u.unit_id) +
                       ", which the master data has no unit for";
        // The team's deck in the form the arena set-up takes. Both sizes bound the copy, so a
        // shorter deck leaves the remaining slots as p_deck makes them.
        p_deck attack;
        attack.deck_type = 2;
        for (size_t i = 0; i < team.deck.size() && i < attack.slot.size(); ++i)
            attack.slot[i] = team.deck[i];
        BattleDataManager* battle = BattleDataManager::Ins();
        battle->SetArenaBattleInfo(*area, attack, opponent.deck, opponent.units, opponent.equips,
                                   opponent.nickname, 0, 0, opponent.ranking, opponent.tier);
    } else {
        battlesim::SetUpBattle(*area, team.deck);
    }
    // The run ends at the battle's end state: no record to post, and no way back to a lobby to load.
    BattleDataManager::Ins()->postsResult = false;
    // Assigned before CheckArea runs, which appends its notes: the seed line must stay the log's
    // first.
    head = SeedLine(options, seed);
    if (std::string error = CheckArea(*area, options, head); !error.empty())
        return error;
    BattleSceneManager* scene = battlesim::OpenBattleScene(/*autoSkill=*/true, seed);
    // Set before the first step, because PlayBattle reads it to choose between full steps and
    // quiet ones.
    scene->context().shown = options.shown;
    return {};
}

// The badInput mark separates input that cannot be played from a battle that ran out of time:
// RunProgram stops at the first with exit code 2 and goes on after the second with 1.
BattleResult BadInput(std::string error) {
    BattleResult r;
    r.error = std::move(error);
    r.badInput = true;
    return r;
}

}  // namespace

// Opens a battle on a new engine, which the caller must have made already. BattleWorld does the
// first three steps once in its constructor and calls OpenOnCurrentEngine directly.
std::string OpenBattle(const MasterTables& tables, const Team& team, const Options& options,
                       std::uint32_t seed, std::string& head) {
    battlesim::PrepareBattleWorld();
    RegisterSkillClasses();
    HoldSkillBundle();
    battlesim::UseMasterTables(tables);
    return OpenOnCurrentEngine(team, options, seed, head);
}

// Plays the open battle to its outcome or its bound and gathers the result. The log starts with
// `head`, and its game seconds count from the Start() call here.
BattleResult PlayBattle(engine::Engine& engine, double maxGameSeconds, std::uint32_t seed,
                        const std::string& head, bool staged) {
    // Declared before `log`, which keeps a pointer to r.log and writes through it, so the text
    // outlives its writer.
    BattleResult r;
    r.log = head;
    BattleLog log;
    log.Start(r.log);
    StagingLog staging;
    if (staged) {
        r.staging = "[0.000] seed " + std::to_string(seed) + "\n";
        staging.Start(r.staging);
    }
    // Unscaled time gives clockSeconds, the battle's length on the clock before timeScale;
    // gameSeconds is taken from the scaled clock.
    const double clockStart = engine.clock().unscaledTime;
    for (;;) {
        // One look at the scene a frame: it is asked for the outcome and for the switch below.
        BattleSceneManager* open = BattleSceneManager::Existing();
        // Read once a frame: nothing before the frame's step moves the clock.
        const double seconds = log.GameSeconds();
        // The comparison is negated so that a bound that is not a number ends the loop at once
        // instead of never.
        if ((open && open->battleOutcome.has_value()) || !(seconds < maxGameSeconds))
            break;
        // Both sides choose for themselves: the arena's set-up turns the switch off, so the runner
        // turns it on again as the player's button would.
        if (open && !open->IsAutoSkill)
            open->IsAutoSkill = true;
        // Unshown, the frames that only advance go by cheaply; nothing in them can end the battle, and
        // they stay two frames short of the bound.
        if (open && !open->context().shown) {
            // Worked out anew on each round, because the battle may change timeScale while it
            // runs.
            const double perFrame = kFrame * engine.clock().timeScale;
            // Far from the bound the quiet frames go at most a chunk at a time, which saves working out
            // the frames left: a run cut at a chunk's end only comes back here and goes on as it was.
            constexpr int kChunk = 4096;
            // The chunk plus three frames must fit before the bound. At a timeScale of 1 that is
            // 4099 / 60, about 68.3 game seconds; with less left, the exact count below takes
            // over.
            if (perFrame > 0 && maxGameSeconds - seconds >= perFrame * (kChunk + 3)) {
                engine.StepWhileQuiet(kFrame, kChunk);
                continue;
            }
            // The frames left, less the two kept back: one game second at a timeScale of 1 gives
            // 60 - 2 = 58 quiet frames. A stopped clock has no game time to run out, so the
            // largest count is used and the division by zero is avoided.
            const double room = perFrame > 0 ? (maxGameSeconds - seconds) / perFrame - 2 : 1e9;
            if (room >= 1) {
                // The cap keeps the cast in range, as 1e9 is below the largest int.
                engine.StepWhileQuiet(kFrame, static_cast<int>(std::min(room, 1e9)));
                continue;
            }
        }
        // A shown battle comes here on every frame, an unshown one only near its bound. The
        // staging log is fed only here, so a staged battle must also be shown; ParseOptions sees
        // to that by setting `shown` with the staging log.
        engine.Step(kFrame);
        staging.Frame();
    }
    const BattleSceneManager* scene = BattleSceneManager::Existing();
    r.gameSeconds = log.GameSeconds();
    r.clockSeconds = engine.clock().unscaledTime - clockStart;
    r.classlessSkillUses = log.ClasslessSkillUses();
    // Moves the counts out of the log, so the log has none afterwards.
    r.skillUses = log.TakeSkillUses();
    r.turns = log.Turns();
    // Taken before the outcome is tested, so a battle cut short also carries where its units
    // stood.
    r.state = UnitStates();
    // `ended` and `badInput` stay false here, which RunProgram reports as exit code 1. The log so
    // far is kept but gets no "end" line.
    if (!battlesim::Decided()) {
        r.error = "seed " + std::to_string(seed) + ": the battle did not end within " +
                  Decimal(maxGameSeconds) + " game seconds (" + std::to_string(r.turns) + " turns)";
        return r;
    }
    r.ended = true;
    // Relies on Decided() being true only for a scene that holds an outcome.
    r.win = *scene->battleOutcome;
    // Appends to r.log through the pointer the log holds, so it has to come before the return.
    log.End(r.win, r.turns);
    return r;
}

// One battle on an engine of its own, made before OpenBattle and gone at the return. For many
// seeds BattleWorld saves building it each time.
BattleResult RunBattle(const MasterTables& tables, const Team& team, const Options& options,
                       std::uint32_t seed) {
    engine::Engine engine{EngineOptionsForBattles()};
    std::string head;
    if (std::string error = OpenBattle(tables, team, options, seed, head); !error.empty())
        return BadInput(std::move(error));
    return PlayBattle(engine, options.maxGameSeconds, seed, head, !options.stagingLog.empty());
}

// Parses the document again on every call. The engine used for parsing is gone before the other
// overload makes the one that plays.
BattleResult RunBattle(const std::string& masterDocument, const Team& team, const Options& options,
                       std::uint32_t seed) {
    std::shared_ptr<const MasterTables> tables;
    if (std::string error = ParseMasterData(masterDocument, options, tables); !error.empty())
        return BadInput(std::move(error));
    return RunBattle(*tables, team, options, seed);
}

// The engine is made in the initializer list, so it exists before the calls in the body, the same
// order RunBattle keeps.
BattleWorld::BattleWorld() : engine_(std::make_unique<engine::Engine>(EngineOptionsForBattles())) {
    // The templates, figures and file lookups each battle's objects are built from are read once.
    battlesim::ShareParsedFilesAcrossBattles(true);
    battlesim::PrepareBattleWorld();
    RegisterSkillClasses();
    HoldSkillBundle();
}

// Takes back the sharing that the constructor turned on. The body runs before the members are
// destroyed, so the engine still exists at this point.
BattleWorld::~BattleWorld() {
    battlesim::ShareParsedFilesAcrossBattles(false);
}

// Must succeed before Run. On a failed first load `world_` stays null, and Run then refuses to
// play.
std::string BattleWorld::LoadMasterData(std::string masterDocument, const Options& options) {
    if (std::string error = battlesim::LoadMasterData(std::move(masterDocument)); !error.empty())
        return "master data " + options.masterdata + ": " + error;
    // Everything the engine holds now is the world; a battle makes the rest.
    world_ = std::make_unique<battlesim::BattleWorld>();
    world_->KeepCurrentObjects();
    return {};
}

// May be called again and again, one battle per call. The reset comes before the new battle is
// opened, so that it starts from the loaded world and not from what the last one left.
BattleResult BattleWorld::Run(const Team& team, const Options& options, std::uint32_t seed) {
    if (!world_)
        return BadInput("master data " + options.masterdata + " is not loaded");
    world_->ResetBattle(*engine_);
    std::string head;
    if (std::string error = OpenOnCurrentEngine(team, options, seed, head); !error.empty())
        return BadInput(std::move(error));
    return PlayBattle(*engine_, options.maxGameSeconds, seed, head, !options.stagingLog.empty());
}

// The map keeps its keys sorted, so equal counts give equal lines: uses of 3 for id 0 and 1 for id
// 12 give "skills 0:3 12:1", and no uses give just "skills".
std::string SkillUsesLine(const std::map<int, int>& uses) {
    std::string line = "skills";
    for (const auto& [id, n] : uses)
        line += " " + std::to_string(id) + ":" + std::to_string(n);
    return line;
}

// Looks at all arguments, wherever they stand, so a help flag in the place of an option's value
// counts too.
bool IsHelpMode(const std::vector<std::string>& args) {
    return std::any_of(args.begin(), args.end(),
                       [](const std::string& a) { return a == "--help" || a == "-h"; });
}

int RunHelpProgram(std::ostream& out) {
    out << Usage() << "\n"
        << "       battle --masterdata FILE --skill ID [--team FILE] [--area ID] [--seed N] [--log FILE]\n"
        << "              [--staging-log FILE] [--max-game-seconds N]\n"
        << "       battle --masterdata FILE --list-skills\n"
        << "       battle --skill-info ID\n"
        << "\n"
        << "Plays an area's battle (or an arena battle against an opponent's file) from master data and a\n"
        << "team file, with no server and no screen; every seed names one battle. --skill plays one skill "
           "in\n"
        << "a small field, --list-skills prints the logic, play and effect class of each skill id, and\n"
        << "--skill-info prints the rows the code holds for one skill. Exit 0: done; 1: a battle or a use\n"
        << "did not end in time; 2: a bad command line, file, row or id.\n";
    return 0;
}

// The whole program behind the command line. Arguments, input files and output files are dealt
// with before the world is built, so a mistake there is reported without loading the master data.
// The summary goes to `out`, errors and warnings to `err`.
int RunProgram(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const ParsedOptions parsed = ParseOptions(args);
    if (!parsed.options) {
        err << "battle: " << parsed.error << "\n" << Usage() << "\n";
        return 2;
    }
    const Options& o = *parsed.options;
    std::string master;
    if (std::string error = ReadFile("master data file", o.masterdata, kMasterDataFileLimit, master);
        !error.empty()) {
        err << "battle: " << error << "\n";
        return 2;
    }
    Team team;
    if (std::string error = ReadTeamFile(o.team, team); !error.empty()) {
        err << "battle: " << error << "\n";
        return 2;
    }
    if (!o.arena.empty()) {
        // Has to follow ReadTeamFile, which resets the whole team.
        team.arenaOpponent.emplace();
        if (std::string error = ReadArenaFile(o.arena, *team.arenaOpponent); !error.empty()) {
            err << "battle: " << error << "\n";
            return 2;
        }
    }
    std::ofstream logFile;
    if (!o.log.empty()) {
        // Opened before the first battle, so a path that cannot be written is reported at once.
        // The logs of all seeds go one after another into this file.
        logFile.open(o.log, std::ios::binary | std::ios::trunc);
        if (!logFile) {
            err << "battle: cannot write log file " << o.log << "\n";
            return 2;
        }
    }
    std::ofstream stagingFile;
    if (!o.stagingLog.empty()) {
        stagingFile.open(o.stagingLog, std::ios::binary | std::ios::trunc);
        if (!stagingFile) {
            err << "battle: cannot write staging log file " << o.stagingLog << "\n";
            return 2;
        }
    }

    // The battle code's own warnings, each once, until the battles are done.
    std::optional<WarningsOnce> warnings(std::in_place, err);

    int wins = 0, losses = 0, classless = 0, exit = 0;
    std::map<int, int> uses;
    // Kept as doubles, so the means below are not cut to whole numbers.
    double turns = 0, seconds = 0;
    bool logLost = false, stagingLost = false;
    // Started before the world is built, so battles-per-second includes the time to load the
    // master data.
    const auto wallStart = std::chrono::steady_clock::now();
    // The world (engine, classes, figures, templates, tables) is built once; each seed resets the battle.
    BattleWorld world;
    // The text is moved in, as it is not needed again; `master` must not be read after this.
    if (std::string error = world.LoadMasterData(std::move(master), o); !error.empty()) {
        warnings.reset();
        err << "battle: " << error << "\n";
        return 2;
    }
    for (int i = 0; i < o.count; ++i) {
        // Cannot wrap, because ParseOptions has refused a seed and count that run past 32 bits.
        const std::uint32_t seed = o.seed + static_cast<std::uint32_t>(i);
        const BattleResult r = world.Run(team, o, seed);
        if (logFile.is_open() && !logLost) {
            logFile << r.log;
            // Flushed after each battle, so the finished ones are on disk if a later one stops the
            // program. After a failed write no more is written, and the loss is reported at the
            // end.
            logLost = !logFile.flush();
        }
        if (stagingFile.is_open() && !stagingLost) {
            stagingFile << r.staging;
            stagingLost = !stagingFile.flush();
        }
        // Skill counts include battles that were cut short, while turns and seconds are added only
        // for those that ended.
        classless += r.classlessSkillUses;
        for (const auto& [id, n] : r.skillUses)
            uses[id] += n;
        // A battle that ran out of time sets the exit code to 1 and the next seed is still played;
        // a later win does not set it back to 0.
        if (!r.ended) {
            err << "battle: " << r.error << "\n";
            // Where the battle stood: each unit's hp and turn gauge.
            std::istringstream state(r.state);
            for (std::string line; std::getline(state, line);)
                err << "  " << line << "\n";
            // A file or id at fault fails every seed alike.
            exit = r.badInput ? 2 : 1;
            if (r.badInput)
                break;
            continue;
        }
        (r.win ? wins : losses) += 1;
        turns += r.turns;
        seconds += r.gameSeconds;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    warnings.reset();
    if (logFile.is_open()) {
        // Closing writes what is still buffered and can fail as well, so the stream is tested once
        // more afterwards.
        logFile.close();
        logLost = logLost || logFile.fail();
    }
    if (stagingFile.is_open()) {
        stagingFile.close();
        stagingLost = stagingLost || stagingFile.fail();
    }
    // Bad input prints no summary, since its figures would not cover the battles asked for.
    if (exit == 2)
        return 2;
    // The means are taken over ended battles: with a count of 10, 6 wins and 3 losses, they divide
    // by 9 and "unended" shows 1. Zero ended battles give 0.0 instead of a division by zero.
    const int ended = wins + losses;
    char line[320];
    std::snprintf(line, sizeof line,
                  "battles %d wins %d losses %d unended %d mean-turns %.2f mean-game-seconds %.2f "
                  "battles-per-second %.2f skill-uses-without-class %d",
                  o.count, wins, losses, o.count - ended, ended ? turns / ended : 0.0,
                  ended ? seconds / ended : 0.0, wall > 0 ? o.count / wall : 0.0, classless);
    out << line << "\n";
    out << SkillUsesLine(uses) << "\n";
    // Tested after the summary is printed, so the results are not lost with the log. An incomplete
    // log gives exit code 2 even where an unended battle had set 1.
    if (logLost) {
        err << "battle: cannot write log file " << o.log << " (the log is incomplete)\n";
        return 2;
    }
    if (stagingLost) {
        err << "battle: cannot write staging log file " << o.stagingLog << " (the log is incomplete)\n";
        return 2;
    }
    return exit;
}

}  // namespace battlerunner
