/*
 * Turns play into lasting progress: stages cleared and opened, counters, arena standings and guild
 * boss entries. A victory goes through RecordClear, which writes the stage's row, moves the
 * counters and, on a first clear, opens what follows; StageClosed later reads those same rows to
 * decide whether a stage may be entered. Count adds to a counter and Reach raises one to a value,
 * and both pass the change on to the event quests, Count to the daily missions as well. Numbers
 * are stored in the rows as text. Master tables and the condition file say what is measured, the
 * player's rows how far it has come.
 */
#include "devserver/Progress.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <set>

#include "boot/RowReader.h"

namespace devserver {

namespace {

// The kinds of area ("area_type") and of dungeon ("dungeon_type") the rules tell apart.
constexpr int64_t kTutorialArea = 0;
constexpr int64_t kStoryNormal = 1;
constexpr int64_t kStoryHard = 2;
constexpr int64_t kStoryVeryHard = 3;
constexpr int64_t kDailyArea = 4;
constexpr int64_t kSearchArea = 7;
constexpr int64_t kArenaArea = 10;
constexpr int64_t kGuildBossArea = 11;
// Dungeon types are numbered apart from area types but share Stage's `type` field, so they mean
// something only after `dungeon` has been checked.
constexpr int64_t kDayOfWeekDungeon = 5;
constexpr int64_t kStationDungeon = 6;

// The day's quests of the simulator room and of the lost library, each opened by its content.
constexpr const char* kSimulatorQuest = "352101";
constexpr const char* kLibraryQuest = "352102";

// The server's table of what each daily mission kind and each event quest counts (the master rows
// name their kinds, the server says what play moves them).
constexpr const char* kConditions = "QuestConditions.json";
// Counted by the missions and quests themselves: the day's other missions done, the event's other
// quests done, the player's level.
constexpr const char* kMissionsDone = "missions_done";
constexpr const char* kQuestsDone = "event_quests_done";
// Not one of kCounters, so Reach moves event quests with it and leaves the achievement row alone.
constexpr const char* kPlayerLevel = "player_level";

// The columns of the achievement row. Count and Reach write the row only for a name listed here;
// other names still reach the quests. The size must match the list: a larger one leaves null
// pointers at the end, which IsCounter and CountersRow would read as text.
const std::array<const char*, 27> kCounters = {"kill_monster",
                                               "count_clear_stage",
                                               "last_clear_n",
                                               "last_clear_h",
                                               "last_clear_v",
                                               "count_supply",
                                               "count_simul",
                                               "count_lib",
                                               "count_explore",
                                               "count_dungeon",
                                               "item_enhance",
                                               "item_limit",
                                               "item_sell",
                                               "item_gacha",
                                               "item_enchant",
                                               "count_d_mission",
                                               "used_gold",
                                               "used_capsule",
                                               "used_dia",
                                               "count_get_equip",
                                               "count_login",
                                               "count_clear_searchmode",
                                               "get_gold",
                                               "count_gacha",
                                               "count_incubate_char",
                                               "count_unit_enhance",
                                               "count_arena_rank"};

std::string Today(Turn& t) {
    // Days are compared for equality only, so the text serves as the day's name and is not parsed
    // again.
    return TimeText(t.now, true).substr(0, 10);
}

bool ContentOpen(Turn& t, const char* content) {
    const json rows = t.Rows(kContentOpen);
    // A player without a content row has nothing open.
    return !rows.empty() && Number(rows.front(), content) >= 1;
}

// A file that is absent, malformed or lacks the list gives an empty array. ConditionOf then
// answers "" for each id, so missions and quests stand still while the call itself is still
// answered.
json Conditions(Turn& t, const char* list) {
    try {
        const auto doc = t.Documents()->Get(t.Fixtures() / kConditions).value;
        if (doc && doc->is_object() && doc->contains(list) && (*doc)[list].is_array())
            return (*doc)[list];
    } catch (const std::exception& e) {
        std::fprintf(stderr, "devserver: %s cannot be read: %s\n", kConditions, e.what());
    }
    return json::array();
}

// The counter a daily mission or an event quest is measured by; "" for one the server does not count.
std::string ConditionOf(Turn& t, const char* list, const char* key, const std::string& id) {
    // Held in a local because `row` points into it.
    const json rows = Conditions(t, list);
    const json* row = Find(rows, key, id);
    return row ? Field(*row, "counter") : std::string();
}

// The content-open table the server serves ("r_content_open": the content, the area whose clear
// opens it).
json ContentTable(Turn& t) {
    try {
        // Asked without scenarios and with an empty form, so an active scenario does not change
        // which contents an area opens.
        const auto reply = FixtureStore(t.Fixtures(), t.Documents())
                               .Reply("api/Mission/GetRefContensOpenEX", {}, json::object(), t.now);
        if (reply && reply->is_object() && reply->contains("r_content_open") &&
            (*reply)["r_content_open"].is_array())
            return (*reply)["r_content_open"];
    } catch (const std::exception& e) {
        std::fprintf(stderr, "devserver: the content-open table cannot be read: %s\n", e.what());
    }
    return json::array();
}

bool IsOpen(Turn& t, const char* table, const char* key, const std::string& id) {
    const json* row = t.MasterRow(table, key, id);
    // A row the master table lacks counts as closed.
    return row && Number(*row, "is_open") == 1;
}

// A story area the player reaches: its row, no mission done yet, on an open station of an open
// continent; an area the player holds stays as it is.
void OpenArea(Turn& t, const json& area) {
    const std::string id = Field(area, "area_id");
    // The held check protects progress: the write below would lay zeros over the missions and
    // rewards of an area already played.
    if (!t.Row(kAreas, id).is_null() || !IsOpen(t, "r_station", "station_id", Field(area, "station_id")) ||
        !IsOpen(t, "r_continent", "continent_id", Field(area, "continent_id")))
        return;
    t.Write(kAreas,
            {{"player_uid", t.Uid()},
             {"continent_id", Field(area, "continent_id")},
             {"station_id", Field(area, "station_id")},
             {"area_id", id},
             {"mission1", "0"},
             {"mission2", "0"},
             {"mission3", "0"},
             {"sub_story_reward", "0"},
             {"explore_reward", "0"}},
            true);
}

// The first area of a kind on a continent, by area id; none when it has none.
const json* FirstArea(Turn& t, const std::string& continent, int64_t type) {
    const json* first = nullptr;
    for (const json& area : t.Master("data17")) {
        if (Field(area, "continent_id") == continent && Number(area, "area_type", -1) == type &&
            (!first || Number(area, "area_id") < Number(*first, "area_id")))
            first = &area;
    }
    return first;
}

// `kind` is the column's name and the continent's id its value, so the row tells where the mode or
// continent opened. AcknowledgeOpenings sets the column back to 0.
void Announce(Turn& t, const char* kind, const std::string& continent) {
    t.Write(kContentOpen, {{kind, continent}}, false);
}

// What a story area's first clear opens: the next area of its mode on its continent (on the next
// station when it is that station's first); after the mode's last area, the continent's next mode
// (hard after normal, very hard after hard) and, after the last normal area, the next continent.
void OpenStory(Turn& t, const json& area, int64_t type) {
    const std::string continent = Field(area, "continent_id");
    const int64_t id = Number(area, "area_id");
    const json* next = nullptr;
    // Takes the lowest id above the cleared one, so neither the order of the master rows nor gaps
    // in the ids matter: with 101, 104 and 102 in the table, clearing 101 finds 102.
    for (const json& row : t.Master("data17")) {
        const int64_t other = Number(row, "area_id");
        if (Field(row, "continent_id") == continent && Number(row, "area_type", -1) == type && other > id &&
            (!next || other < Number(*next, "area_id")))
            next = &row;
    }
    if (next) {
        OpenArea(t, *next);
        return;
    }
    // Normal leads to hard and hard to very hard; very hard gives -1, which skips the search for a
    // harder mode.
    const int64_t harder = type == kStoryNormal ? kStoryHard : type == kStoryHard ? kStoryVeryHard : -1;
    if (const json* first = harder < 0 ? nullptr : FirstArea(t, continent, harder)) {
        OpenArea(t, *first);
        Announce(t, harder == kStoryHard ? "hard" : "very_hard", continent);
    }
    // Hard and very hard clears end here, so the next continent depends on the normal mode alone.
    if (type != kStoryNormal)
        return;
    // Continents follow each other by number, so clearing the last normal area of "3" looks for
    // "4". An id that is no positive number has no successor.
    int64_t number = 0;
    if (!rows::ParseLong(continent, number) || number <= 0)
        return;
    const std::string following = std::to_string(number + 1);
    if (!IsOpen(t, "r_continent", "continent_id", following))
        return;
    if (const json* first = FirstArea(t, following, kStoryNormal)) {
        OpenArea(t, *first);
        Announce(t, "continent", following);
    }
}

// A daily area's clear records it and the next area of its station, which that opens.
void OpenDaily(Turn& t, const json& area) {
    const std::string station = Field(area, "station_id");
    const int64_t id = Number(area, "area_id");
    // StageClosed looks for a daily area's own record, so writing the next id is what opens it.
    // Clearing 501 records 501, and 502 as well if that area exists on the same station; the areas
    // of a station therefore need consecutive ids.
    for (const int64_t recorded : {id, id + 1}) {
        const json* row = t.MasterRow("data17", "area_id", std::to_string(recorded));
        if (!row || Field(*row, "station_id") != station)
            continue;
        if (t.Row(kDailyComplete, std::to_string(recorded)).is_null())
            t.Write(kDailyComplete, {{"player_uid", t.Uid()}, {"area_id", std::to_string(recorded)}}, true);
    }
}

// The contents the content-open table opens at the area.
void OpenContents(Turn& t, const std::string& area) {
    // The content's name is used as the column that ContentOpen reads. The loop goes on after a
    // match because one area may open several contents.
    for (const json& row : ContentTable(t)) {
        const std::string content = Field(row, "content");
        if (Field(row, "area_id") == area && !content.empty())
            t.Write(kContentOpen, {{content, "1"}}, false);
    }
}

// The enemies of a stage's fields, the monsters its victory defeated.
int64_t Enemies(Turn& t, const std::string& stage) {
    int64_t enemies = 0;
    for (const json& field : t.Master("data18")) {
        if (Field(field, "area_id") != stage)
            continue;
        // A field has five places, and an empty text or "0" is a vacant one. Two fields holding
        // 12, 0, 15, 0, 0 make four enemies.
        for (int i = 1; i <= 5; ++i) {
            const std::string npc = Field(field, ("field_npc" + std::to_string(i)).c_str());
            enemies += !npc.empty() && npc != "0" ? 1 : 0;
        }
    }
    return enemies;
}

// The counters a victory moves.
void CountVictory(Turn& t, const Stage& stage) {
    // Repeated victories count here too, unlike the openings in RecordClear, which need a first
    // clear.
    Count(t, "count_clear_stage");
    Count(t, "kill_monster", Enemies(t, stage.id));
    int64_t id = 0;
    rows::ParseLong(stage.id, id);
    // Must come before the type checks: a dungeon's type could otherwise be taken for an area's.
    if (stage.dungeon) {
        Count(t, "count_dungeon");
        return;
    }
    if (stage.type == kStoryNormal)
        Reach(t, "last_clear_n", id);
    if (stage.type == kStoryHard)
        Reach(t, "last_clear_h", id);
    if (stage.type == kStoryVeryHard)
        Reach(t, "last_clear_v", id);
    // One search victory moves two counters, since missions and quests may be measured by either.
    if (stage.type == kSearchArea) {
        Count(t, "count_explore");
        Count(t, "count_clear_searchmode");
    }
    const std::string quest = Field(stage.row, "quest_id");
    if (quest == kSimulatorQuest)
        Count(t, "count_simul");
    if (quest == kLibraryQuest)
        Count(t, "count_lib");
}

// The player's row of the achievement counters, made from the counters' keys when the player has none.
json CountersRow(Turn& t) {
    const json rows = t.Rows(kAchieveCounters);
    if (!rows.empty())
        return rows.back();
    // Starting each counter at "0" makes the row complete from the first write, whichever counter
    // moves first.
    json row = json::object();
    for (const char* key : kCounters)
        row[key] = "0";
    return row;
}

bool IsCounter(const char* key) {
    // The string_view makes this a comparison of text; two const char pointers would be compared
    // by address.
    return std::any_of(kCounters.begin(), kCounters.end(),
                       [key](const char* known) { return std::string_view(known) == key; });
}

int64_t Clamped(int64_t value) {
    // Keeps a count within 0 and 2147483647: adding 1000 to 2147483000 stops at the upper end.
    return std::clamp<int64_t>(value, 0, std::numeric_limits<int32_t>::max());
}

// The main daily mission counts the day's other missions done.
void CountMissionsDone(Turn& t) {
    // Works in two passes over one copy of the rows: the first counts the finished missions,
    // leaving out those measured by this very count, and the second writes the total to those.
    // With three others done, a target of 5 gets 3 and a target of 2 gets 2.
    const json rows = t.Rows(kDaily);
    int64_t done = 0;
    for (const json& row : rows) {
        const json* mission = t.MasterRow("daily_mission", "mission_id", Field(row, "mission_id"));
        if (!mission ||
            ConditionOf(t, "daily_mission", "mission_kind", Field(*mission, "mission_kind")) == kMissionsDone)
            continue;
        // The claim flag is not looked at, so a mission whose reward was taken still counts as
        // done.
        done += Number(row, "achieve_count") >= Number(*mission, "Mission_Clear_Count") ? 1 : 0;
    }
    for (const json& row : rows) {
        const json* mission = t.MasterRow("daily_mission", "mission_id", Field(row, "mission_id"));
        if (mission && Number(row, "get_reward") == 0 &&
            ConditionOf(t, "daily_mission", "mission_kind", Field(*mission, "mission_kind")) == kMissionsDone)
            t.Write(
                kDaily,
                {{"mission_id", Field(row, "mission_id")},
                 {"achieve_count", std::to_string(std::min(done, Number(*mission, "Mission_Clear_Count")))}},
                false);
    }
}

void MoveMissions(Turn& t, const std::string& counter, int64_t amount) {
    for (const json& row : t.Rows(kDaily)) {
        const json* mission = t.MasterRow("daily_mission", "mission_id", Field(row, "mission_id"));
        // A mission whose reward was taken is left as it is, and so is one the master table does
        // not know.
        if (!mission || Number(row, "get_reward") != 0 ||
            ConditionOf(t, "daily_mission", "mission_kind", Field(*mission, "mission_kind")) != counter)
            continue;
        const int64_t target = Number(*mission, "Mission_Clear_Count");
        // The count stops at the target: 3 of 5 with an amount of 4 becomes 5, not 7.
        const int64_t count = std::min(target, Clamped(Number(row, "achieve_count") + amount));
        t.Write(kDaily, {{"mission_id", Field(row, "mission_id")}, {"achieve_count", std::to_string(count)}},
                false);
    }
    // Has to follow the loop, because it reads the rows again and must see the counts just
    // written.
    CountMissionsDone(t);
}

bool QuestRunning(Turn& t, const json& quest) {
    const auto open = ParseTime(Field(quest, "open_time"));
    const auto close = ParseTime(Field(quest, "close_time"));
    // Both ends belong to the period. A quest whose opening or closing time cannot be read is not
    // running.
    return open && close && *open <= t.now && t.now <= *close;
}

// An event quest's count: to `count` (up to its target); reached, it is ready to be received.
void SetQuestCount(Turn& t, const json& row, int64_t count) {
    const int64_t target = Number(row, "target_cnt");
    const int64_t held = std::min(target, Clamped(count));
    json fields = {{"event_quest_id", Field(row, "event_quest_id")}, {"cur_cnt", std::to_string(held)}};
    // get_reward moves from 0 to 1 when the target is reached, and from then on the callers skip
    // the quest. A value other than 0 is not overwritten, so a quest already past that step is not
    // made ready again.
    if (held >= target && Number(row, "get_reward") == 0)
        fields["get_reward"] = "1";
    t.Write(kEvents, fields, false);
}

// The quests measured by the event's other quests count those that are done.
void CountQuestsDone(Turn& t) {
    // All quests are judged on this one copy, so a quest made ready during the loop does not yet
    // count for another one in the same pass.
    const json rows = t.Rows(kEvents);
    for (const json& row : rows) {
        const std::string id = Field(row, "event_quest_id");
        const json* quest = t.MasterRow("data97", "event_quest_id", id);
        if (!quest || Number(row, "get_reward") != 0 ||
            ConditionOf(t, "event_quest", "event_quest_id", id) != kQuestsDone)
            continue;
        int64_t done = 0;
        for (const json& other : rows) {
            const json* master = t.MasterRow("data97", "event_quest_id", Field(other, "event_quest_id"));
            // A quest does not count itself, nor quests of other events. Ready and received both
            // have get_reward at 1 or more and count as done.
            if (master && Field(other, "event_quest_id") != id &&
                Field(*master, "event_id") == Field(*quest, "event_id"))
                done += Number(other, "get_reward") >= 1 ? 1 : 0;
        }
        SetQuestCount(t, row, done);
    }
}

// The event quests measured by the counter: by `amount` more, or (`to_value`) to the value reached.
void MoveQuests(Turn& t, const std::string& counter, int64_t amount, bool to_value) {
    bool moved = false;
    for (const json& row : t.Rows(kEvents)) {
        const std::string id = Field(row, "event_quest_id");
        const json* quest = t.MasterRow("data97", "event_quest_id", id);
        if (!quest || Number(row, "get_reward") != 0 || !QuestRunning(t, *quest) ||
            ConditionOf(t, "event_quest", "event_quest_id", id) != counter)
            continue;
        const int64_t held = Number(row, "cur_cnt");
        // Reaching a value does not lower the count: held 30 and value 25 stay 30. Adding 2 to 30
        // asks for 32, which SetQuestCount then limits to the target.
        SetQuestCount(t, row, to_value ? std::max(held, amount) : held + amount);
        moved = true;
    }
    // Runs after the loop so that it sees the quests that have just become ready; when none moved,
    // that count cannot have changed through this call.
    if (moved)
        CountQuestsDone(t);
}

}  // namespace

// --- Stages ---

std::optional<Stage> StageOf(Turn& t, const std::string& id) {
    if (id.empty())
        return std::nullopt;
    // Areas are looked up before dungeons, so an id found in both tables is taken as an area. The
    // fallback type -1 matches none of the kinds, and StageClosed then has no condition for it.
    if (const json* area = t.MasterRow("data17", "area_id", id))
        return Stage{*area, false, id, Number(*area, "area_type", -1)};
    if (const json* dungeon = t.MasterRow("r_dungeon", "dungeon_id", id))
        return Stage{*dungeon, true, id, Number(*dungeon, "dungeon_type", -1)};
    return std::nullopt;
}

bool Cleared(Turn& t, const std::string& stage_id) {
    // RecordClear fills the stars from mission1 upwards, which makes mission1 the mark of a clear.
    // Dungeons are recorded in the same table, so this also answers for a floor.
    const json row = t.Row(kAreas, stage_id);
    return !row.is_null() && Number(row, "mission1") >= 1;
}

// Gives the reason the stage is refused, or nothing when it may be entered. It only reads, so it
// can be asked before the fight without moving any progress.
std::optional<std::string> StageClosed(Turn& t, const Stage& stage) {
    if (stage.dungeon) {
        if (stage.type == kDayOfWeekDungeon && !ContentOpen(t, "dungeon"))
            return "the dungeons are not open";
        if (stage.type != kStationDungeon)
            return std::nullopt;
        // The station's dungeons open with the continent's key area: its last normal area of a fourth
        // station. A floor opens once the one below it is cleared.
        const std::string continent = Field(stage.row, "continent_id");
        const json* key = nullptr;
        const json* first = nullptr;
        for (const json& area : t.Master("data17")) {
            if (Field(area, "continent_id") == continent && Number(area, "area_type", -1) == kStoryNormal &&
                Number(area, "station_id") % 10 == 4 &&
                (!key || Number(area, "area_id") > Number(*key, "area_id")))
                key = &area;
        }
        // The lowest dungeon id of the station is its first floor, which has no floor below it to
        // clear.
        for (const json& dungeon : t.Master("r_dungeon")) {
            if (Field(dungeon, "station_id") == Field(stage.row, "station_id") &&
                (!first || Number(dungeon, "dungeon_id") < Number(*first, "dungeon_id")))
                first = &dungeon;
        }
        // A continent without a key area sets no such condition.
        if (key && !Cleared(t, Field(*key, "area_id")))
            return "its dungeons open when area " + Field(*key, "area_id") + " is cleared";
        int64_t id = 0;
        rows::ParseLong(stage.id, id);
        // Floors are numbered one after another: 6013 needs 6012 cleared. The first floor is
        // exempt, since the id before it is not a floor of this station.
        if (first && Field(*first, "dungeon_id") != stage.id && !Cleared(t, std::to_string(id - 1)))
            return "the floor below it is not cleared";
        return std::nullopt;
    }
    switch (stage.type) {
        case kStoryNormal:
        case kStoryHard:
        case kStoryVeryHard:
            // OpenArea writes the row with no mission done, so having the row means open and not
            // yet cleared.
            return t.Row(kAreas, stage.id).is_null() ? std::optional<std::string>("the area is not open yet")
                                                     : std::nullopt;
        case kDailyArea: {
            const std::string quest = Field(stage.row, "quest_id");
            if ((quest == kSimulatorQuest && !ContentOpen(t, "simulator_room")) ||
                (quest == kLibraryQuest && !ContentOpen(t, "lost_library")))
                return "its content is not open";
            // The first area of its station is open; each later one once the one before it is cleared.
            const json* first = Find(t.Master("data17"), "station_id", Field(stage.row, "station_id"));
            // The stage's own record is enough to check, because OpenDaily writes it when the area
            // before is cleared.
            if (first && Field(*first, "area_id") != stage.id && t.Row(kDailyComplete, stage.id).is_null())
                return "the area before it is not cleared";
            return std::nullopt;
        }
        case kSearchArea: {
            if (!ContentOpen(t, "explore"))
                return "exploration is not open";
            const json row = t.Row(kSearchModes, stage.id);
            // Both a missing search row and a count below 1 mean there is no entry to use.
            return row.is_null() || Number(row, "count") < 1
                       ? std::optional<std::string>("no search entry is left")
                       : std::nullopt;
        }
        // The tutorial, the arena, the guild boss and unknown kinds have no condition here.
        default:
            return std::nullopt;
    }
}

// Returns true only for the first clear of a stage that keeps a record. The tutorial, arena and
// guild boss return false before anything is written or counted.
bool RecordClear(Turn& t, const Stage& stage, int64_t gained) {
    if (!stage.dungeon &&
        (stage.type == kTutorialArea || stage.type == kArenaArea || stage.type == kGuildBossArea))
        return false;
    const json held = t.Row(kAreas, stage.id);
    int64_t before = 0;
    for (const char* mission : {"mission1", "mission2", "mission3"})
        before += Number(held, mission) >= 1 ? 1 : 0;
    // Must be read before the row is written, since the write below sets mission1.
    const bool first = held.is_null() || Number(held, "mission1") < 1;
    // A victory clears the stage; its stars are the best so far with what this one added.
    const int64_t stars =
        std::clamp<int64_t>(before + std::clamp<int64_t>(gained, 0, 3), std::max<int64_t>(before, 1), 3);
    // A held row is taken over whole, so its story and exploration rewards keep their state; a new
    // row starts them at 0.
    json row = held.is_null() ? json{{"player_uid", t.Uid()},
                                     {"continent_id", Field(stage.row, "continent_id")},
                                     {"station_id", Field(stage.row, "station_id")},
                                     {"area_id", stage.id},
                                     {"sub_story_reward", "0"},
                                     {"explore_reward", "0"}}
                              : held;
    // One star held and one gained writes 1, 1, 0. A first victory that gained none still writes
    // 1, 0, 0, because the lower limit is one star, and three held plus three gained stay at
    // three.
    for (int i = 1; i <= 3; ++i)
        row["mission" + std::to_string(i)] = i <= stars ? "1" : "0";
    t.Write(kAreas, row, true);
    // Placed before the check for a first clear, so that a repeated victory moves the counters as
    // well.
    CountVictory(t, stage);
    if (!first)
        return false;
    if (!stage.dungeon) {
        OpenContents(t, stage.id);
        if (stage.type == kStoryNormal || stage.type == kStoryHard || stage.type == kStoryVeryHard)
            OpenStory(t, stage.row, stage.type);
        if (stage.type == kDailyArea)
            OpenDaily(t, stage.row);
    }
    return true;
}

// --- Units ---

int64_t UnitLevelCap(int64_t rare_type) {
    // The step between 4 and 5 is larger than the others: 3 gives 70, 4 gives 80 and 5 gives 100.
    return rare_type <= 4 ? rare_type * 10 + 40 : rare_type * 10 + 50;
}

void GainUnitExperience(Turn& t, const std::string& unit_uid, int64_t amount) {
    const json unit = t.Row(kUnits, unit_uid);
    if (unit.is_null() || amount <= 0)
        return;
    // Experience goes on growing past the level cap; the cap limits only the level.
    const int64_t exp = Clamped(Number(unit, "unit_exp") + amount);
    const int64_t cap = UnitLevelCap(Number(unit, "rare_type", 1));
    // Starting from the held level means it cannot fall. If level 2 needs 100 and level 3 needs
    // 300, going from 250 to 310 gives level 3, provided the cap allows it; several levels may be
    // gained at once.
    int64_t level = Number(unit, "unit_level", 1);
    for (const json& row : t.Master("data85")) {
        const int64_t at = Number(row, "unit_level");
        if (at <= cap && exp >= Number(row, "need_exp"))
            level = std::max(level, at);
    }
    t.Write(
        kUnits,
        {{"unit_uid", unit_uid}, {"unit_exp", std::to_string(exp)}, {"unit_level", std::to_string(level)}},
        false);
}

// --- The arena ---

namespace {

// Reads the plain fixture, not what the player's run made of it. A reply that fails or lacks the
// list gives an empty array.
json FixtureList(Turn& t, const char* path, const char* list) {
    try {
        const auto reply = FixtureStore(t.Fixtures(), t.Documents()).Reply(path, {}, json::object(), t.now);
        if (reply && reply->is_object() && reply->contains(list) && (*reply)[list].is_array())
            return (*reply)[list];
    } catch (const std::exception& e) {
        std::fprintf(stderr, "devserver: %s cannot be read: %s\n", path, e.what());
    }
    return json::array();
}

const json* TierRow(Turn& t, int64_t tier) {
    return t.MasterRow("r_arena_rank", "tier", std::to_string(tier));
}

// The highest tier whose win points the standing holds.
int64_t TierOf(Turn& t, int64_t mmr) {
    // Compares the conditions themselves, so the rows may come in any order. With conditions 0,
    // 1000 and 1500, 1200 points get the tier of the 1000 row; if none is met the tier is 1.
    int64_t tier = 1;
    int64_t best = -1;
    for (const json& row : t.Master("r_arena_rank")) {
        const int64_t condition = Number(row, "mmr_condition");
        if (mmr >= condition && condition > best) {
            best = condition;
            tier = Number(row, "tier", tier);
        }
    }
    return tier;
}

// The standings the server knows beside the two fighting: the ranking's rows, the opponents offered,
// the other players'.
std::vector<int64_t> OtherPoints(Turn& t, const std::string& a, const std::string& b) {
    std::vector<int64_t> points;
    // Seeding the set with both fighters keeps them out of the list. A player found in several
    // sources counts once, with the points of the first.
    std::set<std::string> seen = {a, b};
    auto add = [&](const std::string& uid, int64_t mmr) {
        if (seen.insert(uid).second)
            points.push_back(mmr);
    };
    for (const json& row : FixtureList(t, "api/Arena/GetArenaRankingEX", "p_arena_ranking"))
        add(Field(row, "player_uid"), Number(row, "mmr"));
    for (const json& row : FixtureList(t, "api/Arena/ArenaGetOpponentListEX", "p_arena_info"))
        add(Field(row, "player_uid"), Number(row, "mmr"));
    for (Account* other : t.Players().All()) {
        // An account without an id is left out.
        if (!other->account_id.empty())
            add(other->uid, Number(ArenaStanding(t, *other), "mmr"));
    }
    return points;
}

// A standing after a fight: its points and tier, its place past the standings it passed.
json Moved(Turn& t, json standing, int64_t delta, bool won, bool attacking,
           const std::vector<int64_t>& others) {
    // `standing` is a copy, so the caller keeps the one from before the fight. `won` is meant from
    // this standing's side, which is why the defender is passed the opposite result.
    const int64_t before = Number(standing, "mmr");
    const int64_t after = std::max<int64_t>(0, before + delta);
    int64_t place = Number(standing, "ranking", 1);
    for (const int64_t mmr : others) {
        // Only standings between the old and the new points move the place. Going from 1000 to
        // 1020 passes 1010 and 1020 but not 1030, so place 8 becomes 6; falling works the same way
        // in reverse.
        if (after > before && mmr > before && mmr <= after)
            --place;
        if (after < before && mmr < before && mmr >= after)
            ++place;
    }
    standing["mmr"] = std::to_string(after);
    standing["tier"] = std::to_string(TierOf(t, after));
    standing["ranking"] = std::to_string(std::max<int64_t>(1, place));
    const char* counted =
        attacking ? (won ? "attack_win" : "attack_lose") : (won ? "defence_win" : "defence_lose");
    standing[counted] = std::to_string(Clamped(Number(standing, counted) + 1));
    return standing;
}

}  // namespace

json ArenaStanding(Turn& t, Account& player) {
    // The player of this turn is read through the turn, another one from that account's own state.
    // Without any row the result holds just the uid, which is set in each case so that a fixture's
    // row carries this player's.
    json rows = player.uid == t.Uid() ? t.Rows(kArenaInfo) : t.RowsOf(player, kArenaInfo);
    json standing = rows.empty() ? json::object() : rows.back();
    standing["player_uid"] = player.uid;
    return standing;
}

// Takes the points, tier and place of both sides before the fight, works out one delta from them
// and applies it with opposite signs. A null `defender` means the opponent is no account: it is
// looked for among the fixture's offers, and nothing is stored for it.
void RecordArenaFight(Turn& t, json& log, Account* defender) {
    const bool won = t.FormNumber("battle_result") == 1;
    const json own = ArenaStanding(t, t.Self());
    json other = nullptr;
    if (defender) {
        other = ArenaStanding(t, *defender);
    } else {
        const json offered = FixtureList(t, "api/Arena/ArenaGetOpponentListEX", "p_arena_info");
        if (const json* row = Find(offered, "player_uid", t.FormText("enemy_uid")))
            other = *row;
    }
    const int64_t ownPoints = Number(own, "mmr");
    // An opponent found nowhere is treated as equal in points, which makes the chance one half.
    const int64_t otherPoints = other.is_null() ? ownPoints : Number(other, "mmr");
    const json* tier = TierRow(t, Number(own, "tier", TierOf(t, ownPoints)));
    // At least 1, because it divides the difference in points below; 400 and 20 serve when the
    // tier has no row.
    const double constant =
        tier ? std::max<double>(1.0, static_cast<double>(Number(*tier, "constant_win_rate"))) : 400.0;
    const double gain = tier ? static_cast<double>(Number(*tier, "constant_mmr_up")) : 20.0;
    // The expected result as in an Elo rating. Equal points give 0.5, so with a gain of 20 a win
    // brings 10 and a loss takes 10. Against an opponent 400 points higher, with a constant of
    // 400, the chance is 1/11: a win brings 18 and a loss takes 2.
    const double chance =
        1.0 / (std::pow(10.0, static_cast<double>(otherPoints - ownPoints) / constant) + 1.0);
    int64_t delta = std::llround(gain * ((won ? 1.0 : 0.0) - chance));
    // Against a far weaker opponent the rounded gain can be 0; a win still brings one point.
    if (won)
        delta = std::max<int64_t>(1, delta);
    const std::vector<int64_t> others =
        OtherPoints(t, t.Uid(), other.is_null() ? "" : Field(other, "player_uid"));
    const json after = Moved(t, own, delta, won, true, others);
    t.Write(kArenaInfo, after, true);
    log["attack_mmr"] = Field(after, "mmr");
    log["attack_delta_mmr"] = std::to_string(delta);
    log["attack_tier"] = Field(after, "tier");
    log["attack_ranking"] = Field(after, "ranking");
    // Reach keeps the highest value, so falling to a lower tier later does not take the counter
    // back.
    Reach(t, "count_arena_rank", Number(after, "tier"));
    if (other.is_null())
        return;
    // The defender loses what the attacker won; another player's own standing holds it.
    const json defended = defender ? Moved(t, other, -delta, !won, false, others) : other;
    // Written to the defender's own state, since t.Write changes the player of this turn.
    if (defender)
        defender->state.Write(kArenaInfo, "", defended, true);
    // For an opponent from the fixtures the log gets the computed points, with tier and place as
    // they were offered.
    log["defence_mmr"] =
        defender ? Field(defended, "mmr") : std::to_string(std::max<int64_t>(0, otherPoints - delta));
    log["defence_delta_mmr"] = std::to_string(-delta);
    log["defence_tier"] = defender ? Field(defended, "tier") : Field(other, "tier");
    log["defence_ranking"] = defender ? Field(defended, "ranking") : Field(other, "ranking");
}

// --- The guild boss ---

int64_t GuildBossAttacks(PlayerState& player) {
    const auto made = player.Value("guild boss attacks");
    // No value yet, or one that is not an integer, counts as no attack.
    return made && made->is_number_integer() ? made->get<int64_t>() : 0;
}

void CountGuildBossAttack(Turn& t) {
    // Reading and storing lock separately, so the sum relies on the whole call being answered
    // under the change lock of PlayerRules.
    t.Player().SetValue("guild boss attacks", GuildBossAttacks(t.Player()) + 1);
}

int64_t GuildBossEntriesLeft(Turn& t) {
    const json stamina = FixtureList(t, "api/Guild/GetGuildBossDataEX", "p_guild_stamina");
    const int64_t food = stamina.empty() ? 0 : Number(stamina.front(), "consum_food");
    int64_t entries = 0;
    int64_t step = -1;
    for (const json& row : t.Master("r_guild_boss_stamina")) {
        const int64_t needs = Number(row, "consume_food");
        // Picks the highest step the food reaches. With steps at 0, 100 and 300 allowing 1, 2 and
        // 3 entries, 150 food gives 2.
        if (needs <= food && needs > step) {
            step = needs;
            entries = Number(row, "join_able");
        }
    }
    int64_t kills = 0;
    if (const auto guild = t.Shared().GuildOf(t.Uid())) {
        if (const auto founded = t.Shared().Guild(*guild)) {
            kills = static_cast<int64_t>(
                std::count_if(founded->kills.begin(), founded->kills.end(),
                              [&](const WorldGuild::Kill& kill) { return kill.uid == t.Uid(); }));
        }
    }
    // Each kill by this player gives one more entry: 2 entries, 1 kill and 2 attacks leave 1. A
    // player without a guild has no kills to add.
    return entries + kills - GuildBossAttacks(t.Player());
}

// --- Counters ---

void Count(Turn& t, const char* counter, int64_t amount) {
    if (amount <= 0)
        return;
    // The day has to turn before the count is added; turned afterwards, the reset would wipe out
    // what was just counted.
    TurnMissionDay(t);
    if (IsCounter(counter)) {
        json row = CountersRow(t);
        row[counter] = std::to_string(Clamped(Number(row, counter) + amount));
        t.Write(kAchieveCounters, row, true);
    }
    MoveMissions(t, counter, amount);
    MoveQuests(t, counter, amount, false);
}

void Reach(Turn& t, const char* counter, int64_t value) {
    if (IsCounter(counter)) {
        json row = CountersRow(t);
        // The row changes only upwards: with 120 held, a value of 115 leaves it alone.
        if (value > Number(row, counter)) {
            row[counter] = std::to_string(Clamped(value));
            t.Write(kAchieveCounters, row, true);
        }
    }
    // Passed on even when the row did not rise, because a quest that began later may still be
    // behind this value. Daily missions are not moved by values reached.
    MoveQuests(t, counter, value, true);
}

void TurnMissionDay(Turn& t) {
    const std::string today = Today(t);
    const auto day = t.Player().Value("mission day");
    if (day && Text(*day) == today)
        return;
    // Stored before the reset, so that further counts on the same day find it and leave the
    // missions alone.
    t.Player().SetValue("mission day", today);
    // The missions the fixtures give are the first day's.
    if (!day)
        return;
    // Clearing get_reward along with the count lets a mission claimed yesterday be played and
    // claimed again.
    for (const json& row : t.Rows(kDaily))
        t.Write(kDaily,
                {{"mission_id", Field(row, "mission_id")}, {"achieve_count", "0"}, {"get_reward", "0"}},
                false);
}

void ReachLevel(Turn& t) {
    const json account = t.Rows(kAccount);
    // Calling this again at the same level changes nothing, as a quest keeps the larger count.
    if (!account.empty())
        Reach(t, kPlayerLevel, Number(account.front(), "player_level"));
}

void CountLogin(Turn& t) {
    const std::string today = Today(t);
    const auto day = t.Player().Value("login day");
    if (day && Text(*day) == today)
        return;
    // Count turns the mission day itself, so the first login of a day lands on that day's missions
    // and not on the old ones.
    t.Player().SetValue("login day", today);
    Count(t, "count_login");
}

namespace {

// The story's announcements (a continent's hard and very hard modes, a new continent) are told once:
// the acknowledgment of the main-story map clears them.
void AcknowledgeOpenings(Turn& t) {
    // Only the three announcement columns are cleared; the contents opened at an area stay open.
    if (t.FormNumber("check_place") == 2)
        t.Write(kContentOpen, {{"hard", "0"}, {"very_hard", "0"}, {"continent", "0"}}, false);
}

// The play that an accepted call of a path counts, and how much of it: one a call, or what the
// call names (the tries of an incubation, the units drawn, the pieces sold).
int64_t One(Turn&) {
    return 1;
}
// Reads the list from the reply, so the reply must be complete before play is counted. A missing
// list gives 0, which Count ignores.
int64_t ListedRows(Turn& t, const char* list) {
    const auto rows = t.Reply().find(list);
    return rows != t.Reply().end() && rows->is_array() ? static_cast<int64_t>(rows->size()) : 0;
}
int64_t Drawn(Turn& t) {
    return ListedRows(t, "cgacha_result");
}
int64_t PiecesSold(Turn& t) {
    // Taken from what the client sent; `items` that is missing or no array counts as nothing sold.
    const auto pieces = t.form.find("items");
    return pieces != t.form.end() && pieces->is_array() ? static_cast<int64_t>(pieces->size()) : 0;
}
int64_t UnitsMade(Turn& t) {
    // A reply that came from a variant counts no units, even if it lists some.
    return t.variant.empty() ? ListedRows(t, "p_unit") : 0;
}
int64_t MissionsClaimed(Turn& t) {
    return t.FormNumber("mission_type") == 0 ? ListedRows(t, "reward") : 0;
}

// Ties an exact request path to the counter it moves and to the function that says by how much.
struct Counted {
    const char* path;
    const char* counter;
    int64_t (*amount)(Turn&);
};
// For api/Gacha/GachaEX a call counts once however much it draws, while api/Gacha/CGachaEX counts
// each row of its result.
const Counted kCounted[] = {
    {"api/Unit/UnitEnhanceExcuteEX", "count_unit_enhance", One},
    {"api/Unit/UnitEnhanceExcute", "count_unit_enhance", One},
    {"api/Equip/EquipEnhanceMatEX", "item_enhance", One},
    {"api/Equip/EquipEnhanceEX", "item_enhance", One},
    {"api/Equip/EquipEnchantEX", "item_enchant", One},
    {"api/Equip/EquipSaleEX", "item_sell", PiecesSold},
    {"api/Gacha/GachaEX", "item_gacha", One},
    {"api/Gacha/CGachaEX", "count_gacha", Drawn},
    {"api/Unit/Create_IncubateEX", "count_incubate_char", UnitsMade},
    {"api/Supply/CompleteSupplyEx", "count_supply", One},
    {"api/DailyMission/GetMissionRewardEX", "count_d_mission", One},
    {"api/DailyMission/GetMissionRewardAllEX", "count_d_mission", MissionsClaimed},
};

const Rule kProgressRules[] = {
    {"api/Common/GetContentOpenCheckEX", "data", AcknowledgeOpenings},
};

}  // namespace

// To be called for accepted calls, once the reply is finished. The loop does not stop at a match,
// so a path may be listed more than once to move several counters.
void CountPlay(Turn& t) {
    for (const Counted& counted : kCounted) {
        if (t.path == counted.path)
            Count(t, counted.counter, counted.amount(t));
    }
}

std::span<const Rule> ProgressRules() {
    return kProgressRules;
}

}  // namespace devserver
