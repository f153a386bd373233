/*
 * Turns stored JSON rows into values the rules can compare and back into the text form rows hold.
 * Each player table is identified by the address of its constant, which links it to the recorded
 * replies that seed it. Text and Field reduce a missing or null value to an empty string, and
 * Number, Find, CodeOf and the card and row builders rest on that. TimeText and ParseTime carry
 * times between milliseconds and row text. On top of these, Card gathers what is shown of a
 * player, while NewUnit and NewPiece return finished rows that the calling rule must still write.
 */
#include "devserver/Turn.h"

#include <chrono>
#include <cstdio>

#include "boot/RowReader.h"

namespace devserver {

// --- The player's tables and where their rows come from before the run changes them ---

const PlayerTable kAccount{"UserData", {}};
// The first string names the table and the braces list the fields that tell its rows apart, so a
// rule's lookup by item id needs a row carrying "item_id".
const PlayerTable kItems{"p_main_inventory_item", {"item_id"}};
const PlayerTable kUnits{"p_unit", {"unit_uid"}};
// This name also serves as the counter name when NewPiece numbers a piece, so renaming the table
// would start another count.
const PlayerTable kEquips{"p_equip", {"equip_uid"}};
const PlayerTable kShop{"p_shop", {"shop_id"}};
const PlayerTable kProducts{"p_myRoom_product", {"product_uid"}};  // per room owner
const PlayerTable kMail{"mail", {"mail_uid"}};
// Keyed by the mail's own uid, so a gift row is found through its mail, while an attached piece of
// equipment below has a uid of its own.
const PlayerTable kMailGifts{"mail_gift", {"mail_uid"}};
const PlayerTable kMailEquips{"mail_equip", {"equip_uid"}};
const PlayerTable kGuestbook{"guestbook", {"chat_uid"}};    // per room owner
const PlayerTable kRoomUnits{"myroom_unit", {"unit_uid"}};  // per room owner
const PlayerTable kDaily{"p_DailyMission", {"mission_id"}};
const PlayerTable kAchieve{"p_achieve", {"achieve_id"}};
// With no key field the table is taken as a single row: the account and the main-unit set,
// declared the same way, are read here through front().
const PlayerTable kAchieveCounters{"p_achieve_userdata", {}};
const PlayerTable kEvents{"p_event", {"event_quest_id"}};
const PlayerTable kAttendance{"p_attendance", {}};
const PlayerTable kEventAttendance{"p_event_attendance", {}};
// Two fields together make the key, since one continent can have a row for each star count; a deck
// likewise needs both its type and its number.
const PlayerTable kStars{"p_star_reward", {"continent_id", "reward_star_count"}};
const PlayerTable kAreas{"p_area", {"area_id"}};
// No seed names this table, nor the guild requests, so SeedsOf gives an empty list for both.
const PlayerTable kGuilds{"p_guild_list", {"guild_uid"}};
const PlayerTable kGuildMembers{"p_guild_member", {"guild_member_uid"}};
const PlayerTable kGuildRequests{"p_guild_request", {"request_player_uid"}};
const PlayerTable kArenaLogs{"p_arena_battlelog", {"log_uid"}};
const PlayerTable kSupply{"p_supplyinfo", {"supply_id"}};
const PlayerTable kJunkmarket{"p_junkmarket", {}};
const PlayerTable kGifts{"p_gift", {"item_id"}};
const PlayerTable kDecks{"p_deck", {"deck_type", "deck_no"}};
const PlayerTable kOptions{"p_option", {}};
const PlayerTable kDialogues{"p_dialogue", {"dialogue_id"}};
const PlayerTable kExchanges{"p_exchange", {"exchange_id"}};
const PlayerTable kExchangeResets{"p_exchange_reset", {"category"}};
const PlayerTable kMainUnit{"main_unit", {}};
const PlayerTable kBlackList{"p_black_list", {"player_uid"}};
const PlayerTable kArenaDecks{"p_arena_deck", {"deck_type"}};
const PlayerTable kSearchModes{"p_search_mode", {"area_id"}};
const PlayerTable kTeams{"p_team", {"team_id"}};
const PlayerTable kDailyComplete{"p_daily_complete", {"area_id"}};
const PlayerTable kDailyQuests{"p_daily_quest", {}};
const PlayerTable kCharacterStories{"p_character_story", {"unit_story_id"}};
const PlayerTable kGuildBosses{"p_guild_boss", {"guild_boss_uid"}};
const PlayerTable kContentOpen{"p_content_open", {}};
const PlayerTable kArenaInfo{"p_arena_info", {}};
const PlayerTable kAffinities{"p_character_affinity", {"unit_origin_id"}};

namespace {

// Each entry gives a table, the call whose reply holds its first rows, and the field of that reply
// to read. The field need not match the table's name: room products come from "data", the
// guestbook from "data1". A table may have several entries, as the search modes do, and their
// order here is the order SeedsOf returns.
const Seed kSeeds[] = {
    {&kAccount, "api/Common/getUserDataNeoEX", "UserData"},
    {&kItems, "api/Common/getUserDataNeoEX", "p_main_inventory_item"},
    {&kUnits, "api/Common/getUserDataNeoEX", "p_unit"},
    {&kEquips, "api/Common/getUserDataNeoEX", "p_equip"},
    {&kShop, "api/Shop/Get_p_shopEx", "p_shop"},
    {&kProducts, "api/MyRoom/GetPlayerMyRoomShopDataEX", "data"},
    {&kMail, "api/Mail/GetMailEX", "mail"},
    {&kMailGifts, "api/Mail/GetMailEX", "mail_gift"},
    {&kMailEquips, "api/Mail/GetMailEX", "mail_equip"},
    {&kGuestbook, "api/MyRoom/GetMyRoomChatEX", "data1"},
    {&kRoomUnits, "api/MyRoom/GetMyRoomUnitEX", "data1"},
    {&kDaily, "api/Common/getUserDataNeoEX", "p_DailyMission"},
    {&kAchieve, "api/Common/getUserDataNeoEX", "p_achieve"},
    {&kAchieveCounters, "api/Common/getUserDataNeoEX", "p_achieve_userdata"},
    {&kEvents, "api/Common/getUserDataNeoEX", "p_event"},
    {&kAttendance, "api/Common/Get_p_attendanceEX", "p_attendance"},
    {&kEventAttendance, "api/Common/Get_p_event_attendanceEX", "p_event_attendance"},
    {&kStars, "api/Common/getUserDataNeoEX", "p_star_reward"},
    {&kAreas, "api/Common/getUserDataNeoEX", "p_area"},
    {&kGuildMembers, "api/Guild/GetGuildDataEX", "p_guild_member"},
    {&kArenaLogs, "api/Arena/GetArenaBattlelogEX", "p_arena_battlelog"},
    {&kSupply, "api/Supply/Get_p_SupplyinfoEx", "p_supplyinfo"},
    {&kJunkmarket, "api/Junkmarket/Get_p_junkmarketEx", "p_junkmarket"},
    {&kGifts, "api/Common/getUserDataNeoEX", "p_gift"},
    {&kDecks, "api/Common/getUserDataNeoEX", "p_deck"},
    {&kOptions, "api/Common/getUserDataNeoEX", "p_option"},
    {&kDialogues, "api/Common/getUserDataNeoEX", "p_dialogue"},
    {&kExchanges, "api/Common/StartSceneDataEX", "p_exchange"},
    {&kExchangeResets, "api/Common/StartSceneDataEX", "p_exchange_reset"},
    {&kMainUnit, "api/Common/StartSceneDataEX", "main_unit"},
    {&kBlackList, "api/Common/StartSceneDataEX", "p_black_list"},
    {&kArenaDecks, "api/Arena/ArenaInfoGetEX", "p_arena_deck"},
    {&kSearchModes, "api/Common/GetUserSearchModeCountEX", "p_search_mode"},
    {&kSearchModes, "api/Common/getUserDataNeoEX", "p_search_mode"},
    {&kTeams, "api/Common/getUserDataNeoEX", "p_team"},
    {&kDailyComplete, "api/Mission/Get_p_daily_completeEX", "p_daily_complete"},
    {&kDailyQuests, "api/Common/getUserDataNeoEX", "p_daily_quest"},
    {&kCharacterStories, "api/StoryBook/Get_p_character_storyEx", "p_character_story"},
    {&kGuildBosses, "api/Guild/Get_p_guild_bossEx", "p_guild_boss"},
    {&kContentOpen, "api/Common/getUserDataNeoEX", "p_content_open"},
    {&kArenaInfo, "api/Arena/ArenaInfoGetEX", "p_arena_info"},
    {&kAffinities, "api/Common/getUserDataNeoEX", "p_character_affinity"},
};

}  // namespace

// Returns pointers into the static seed list, which stay valid for the whole run; a table without
// seeds gives an empty vector.
std::vector<const Seed*> SeedsOf(const PlayerTable& table) {
    std::vector<const Seed*> seeds;
    for (const Seed& s : kSeeds) {
        // Tables are compared by address, not by name, so the caller must pass the shared constant
        // itself: a copy with the same name and keys would match nothing.
        if (s.table == &table)
            seeds.push_back(&s);
    }
    return seeds;
}

// Only a non-empty run of decimal digits is taken as an owner, so "42" gives "room_42", while ""
// and "4a" give no variant.
std::optional<std::string> RoomVariant(const std::string& owner) {
    if (owner.empty() || owner.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return "room_" + owner;
}

// --- Values ---

std::string Text(const json& value) {
    // Null is caught before the conversion so that callers can test for a missing value with
    // empty() alone.
    return value.is_null() ? std::string() : rows::TextForm(value);
}

std::string Field(const json& row, const char* key) {
    // A row that was not found arrives as null and reads as empty fields, which lets callers ask
    // for a field without first checking the row.
    if (!row.is_object())
        return {};
    const auto it = row.find(key);
    return it == row.end() ? std::string() : Text(*it);
}

// A whole number from a row or form value; `fallback` when it is missing or not a number.
int64_t Number(const json& row, const char* key, int64_t fallback) {
    int64_t value = 0;
    // Reading through the text form lets a count stored as a string, as the rows built here store
    // theirs, be used as a number.
    const std::string text = Field(row, key);
    return rows::ParseLong(text, value) ? value : fallback;
}

// Gives the first match as a pointer into `rows`, so the caller must keep that array in a variable
// for as long as it uses the result. A row without the field reads as "" and therefore matches an
// empty `value`.
const json* Find(const json& rows, const char* key, const std::string& value) {
    if (!rows.is_array())
        return nullptr;
    for (const json& row : rows) {
        if (Field(row, key) == value)
            return &row;
    }
    return nullptr;
}

// The result code a reply gives in the first row of `list` ("rt", or "rt_type"), as text.
std::string CodeOf(const json& reply, const char* list) {
    if (!reply.is_object())
        return {};
    const auto rows = reply.find(list);
    if (rows == reply.end())
        return {};
    // The list may also be a bare object or value, which then counts as its own first row. An
    // empty array gives null. Since one branch makes a temporary, the whole expression yields a
    // copy, kept alive by the reference until the function ends.
    const json& first = rows->is_array() ? (rows->empty() ? json() : rows->front()) : *rows;
    if (first.is_object()) {
        // "rt" is looked for first and wins when both are present; an object with neither gives an
        // empty code.
        for (const char* key : {"rt", "rt_type"}) {
            if (first.contains(key))
                return Text(first[key]);
        }
        return {};
    }
    // A plain value is the code itself, so {"data": ["0"]} gives "0" just as {"data": [{"rt":
    // "0"}]} does.
    return first.is_null() ? std::string() : Text(first);
}

// Times as the game server writes them: "yyyy-MM-ddTHH:mm:ssZ" and "yyyy-MM-dd HH:mm:ss", both UTC.
std::string TimeText(int64_t posix_ms, bool date_form) {
    using namespace std::chrono;
    // Milliseconds are dropped: 90,061,500 becomes 90,061 seconds, which is one day, 1 h, 1 min
    // and 1 s. That prints as "1970-01-02 01:01:01" with date_form and "1970-01-02T01:01:01Z"
    // without.
    const sys_seconds t{seconds{posix_ms / 1000}};
    const auto day = floor<days>(t);
    const year_month_day ymd{day};
    const hh_mm_ss hms{t - day};
    char text[32];
    std::snprintf(text, sizeof text,
                  date_form ? "%04d-%02u-%02u %02d:%02d:%02d" : "%04d-%02u-%02uT%02d:%02d:%02dZ",
                  static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()), static_cast<int>(hms.hours().count()),
                  static_cast<int>(hms.minutes().count()), static_cast<int>(hms.seconds().count()));
    return text;
}

// Reads both forms TimeText writes. An empty or malformed text gives nullopt, which the shop's
// opening check takes as no bound on that side.
std::optional<int64_t> ParseTime(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char sep = 0;
    // The seven conversions are the six numbers and the separator. Scanning stops after the
    // seconds, so a closing "Z" may be present or absent.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d", &y, &mo, &d, &sep, &h, &mi, &s) != 7 ||
        (sep != 'T' && sep != ' '))
        return std::nullopt;
    using namespace std::chrono;
    // The scan checks digits only; a date such as 2023-02-30 passes it and is turned away by ok().
    const year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    if (!ymd.ok())
        return std::nullopt;
    const auto t = sys_days{ymd} + hours{h} + minutes{mi} + seconds{s};
    return duration_cast<milliseconds>(t.time_since_epoch()).count();
}

// The item ids that stand for the account's currencies, by the account field that holds them: the
// client's ids and the sample master data's.
const char* CurrencyField(int64_t item) {
    // Two ids lead to one field, so either spends from and adds to the same balance. Null tells
    // the caller that the item is no currency of the account.
    switch (item) {
        case kGemItem:
        case kSampleGemItem:
            return "lon";
        case kGoldItem:
        case kSampleGoldItem:
            return "luna";
        case kCapsuleItem:
        case kSampleCapsuleItem:
            return "power_capsule";
        default:
            return nullptr;
    }
}

// The shop's price types (features/shop ShopRules): 1 gems, 2 gold; 0 is paid in the platform store
// and 3 is a pass reward, neither charged here.
std::optional<int64_t> PriceItem(int64_t price_type) {
    // Nullopt means nothing is charged, and BuyGoods then skips its Spend. Types above 3 are item
    // ids, which PaidIn returns itself before it would ask here.
    switch (price_type) {
        case 1:
            return kGemItem;
        case 2:
            return kGoldItem;
        default:
            return std::nullopt;
    }
}

// Gives a copy of the list, and an empty array when it is missing, misshapen or unreadable.
// Exceptions derived from std::exception are logged and end here, so a bad list costs the
// residents but not the player's turn.
json Turn::Residents() {
    try {
        const auto file =
            FixtureStore(rules_.fixtures_, &rules_.documents_).Reply("Residents", {}, json::object(), now);
        if (file && file->is_object() && file->contains("residents") && (*file)["residents"].is_array())
            return (*file)["residents"];
    } catch (const std::exception& e) {
        std::fprintf(stderr, "devserver: the residents cannot be read: %s\n", e.what());
    }
    return json::array();
}

// Tries the accounts first and the residents second, so an account wins over a resident with the
// same uid. `real` is set for accounts alone, `known` for both; a uid found in neither returns a
// card with just the uid filled in.
PlayerCard Turn::Card(const std::string& uid) {
    PlayerCard card;
    card.uid = uid;
    // The turn's own player is taken from the account already at hand; any other uid is looked up.
    if (Account* other = uid == Uid() ? &account_ : rules_.accounts_.ByUid(uid)) {
        card.known = card.real = true;
        const json account = RowsOf(*other, kAccount);
        // An account without rows yields an empty object, so the fields below come out empty
        // instead of front() being called on an empty array.
        const json row = account.empty() ? json::object() : account.front();
        card.account = row;
        card.name = Field(row, "player_nickName");
        card.player_id = Field(row, "player_id");
        card.level = Field(row, "player_level");
        card.aboutme = Field(row, "player_aboutme");
        card.oneword = Field(row, "player_oneword");
        // A sign-in time of zero counts as none, and the turn's own time is shown in its place.
        card.connect = TimeText(other->signed_in_ms ? other->signed_in_ms : now, false);
        // The guild's uid is kept even when its record is not found; only the name depends on the
        // record.
        if (const auto guild = rules_.world_.GuildOf(uid)) {
            card.guild_uid = *guild;
            if (const auto founded = rules_.world_.Guild(*guild))
                card.guild_name = Field(founded->row, "guild_name");
        }
        // The representative unit: the main-unit set's first, else the first unit held.
        const json units = RowsOf(*other, kUnits);
        const json main = RowsOf(*other, kMainUnit);
        // A missing set leaves this empty, and a uid no longer among the held units finds no row;
        // both cases fall through to the first unit.
        const std::string first = main.empty() ? std::string() : Field(main.front(), "unit1_uid");
        const json* unit = Find(units, "unit_uid", first);
        if (!unit && !units.empty())
            unit = &units.front();
        if (unit) {
            // The row is copied into the card because `unit` points into the local `units`, which
            // ends with this block.
            card.unit = *unit;
            card.unit_id = Field(*unit, "unit_id");
        }
        return card;
    }
    // Kept in a variable because `resident` below points into it.
    const json residents = Residents();
    if (const json* resident = Find(residents, "player_uid", uid)) {
        card.known = true;
        card.name = Field(*resident, "player_nickName");
        // The uid doubles as the player id. The card's `account` and `unit` rows are not filled
        // for a resident, so code showing one has to rely on the single fields and on unit_id.
        card.player_id = uid;
        card.level = Field(*resident, "player_level");
        card.aboutme = Field(*resident, "player_aboutme");
        card.oneword = Field(*resident, "player_oneword");
        card.connect = Field(*resident, "connect_time");
        card.guild_uid = Field(*resident, "guild_uid");
        card.guild_name = Field(*resident, "guild_name");
        card.unit_id = Field(*resident, "unit_id");
    }
    return card;
}

// Builds a first-level unit in three passes whose order matters: progress copied from the shape is
// reset, the master row's values are laid over it, and the identity is written last so that
// neither source can override it. The caller picks a free uid and writes the row.
json NewUnit(Turn& t, const json& shape, const std::string& unit_id, int64_t uid) {
    json unit = shape.is_object() ? shape : json::object();
    // Clears what the shape's unit had earned or was wearing. The prefixes are tested before the
    // "_lv" ending, so a level field beginning with "enhance_" becomes "0", while other "_lv"
    // fields start at "1".
    for (auto& [key, value] : unit.items()) {
        if (key.starts_with("equ_") || key.starts_with("enhance_") || key == "unit_exp" ||
            key == "affinity" || key == "piece_count" || key == "link" || key == "link_exp" ||
            key == "cavalier" || key == "myroom_locate" || key == "support_unit" || key == "base_unit")
            value = "0";
        else if (key.ends_with("_lv"))
            value = "1";
    }
    // This and the name key are defaults: the loop below replaces them when the master row has
    // columns of the same name.
    unit["origin_id"] = unit_id;
    unit["name_tk"] = "UNIT_NAME_" + unit_id;
    // The unit is its own master row's, not the shape's: its stats, weapon, attribute and skills.
    if (const json* master = t.MasterRow("data1", "unit_id", unit_id)) {
        for (const auto& [key, value] : master->items()) {
            // The shape decides which fields a unit has: a master column the unit lacks is
            // skipped, and so are nested values. With an empty shape only the two fields set above
            // can be replaced here.
            if (unit.contains(key) && value.is_primitive())
                unit[key] = Text(value);
        }
        unit["birth_rare_type"] = Field(*master, "rare_type");
        // The master row names a passive "passive_skill_1_id", the unit record "passive_skill_id_1".
        for (const char* n : {"1", "2", "3"}) {
            // For "1", the master's "passive_skill_1_id" goes to "passive_skill_id_1". The names
            // differ, so the loop above cannot carry it over; here the field is added even if the
            // shape lacks it.
            const std::string from = std::string("passive_skill_") + n + "_id";
            if (master->contains(from))
                unit[std::string("passive_skill_id_") + n] = Field(*master, from.c_str());
        }
    }
    unit["unit_uid"] = std::to_string(uid);
    unit["player_uid"] = t.Uid();
    unit["unit_id"] = unit_id;
    unit["unit_level"] = "1";
    // Cutting at 19 characters drops the closing "Z" and leaves "1970-01-02T01:01:01".
    unit["get_date"] = TimeText(t.now, false).substr(0, 19);
    return unit;
}

// Returns a null value for an id the master data does not list, which callers must test before
// writing. Otherwise the piece is complete but not yet stored.
json NewPiece(Turn& t, const std::string& equip_id) {
    const json* master = t.MasterRow("r_equip", "equip_id", equip_id);
    if (!master)
        return nullptr;
    // The number handed to the counter is the highest uid held, but at least 9000: with 120 as the
    // highest it is 9000, with 9500 it is 9500.
    const int64_t held = std::max<int64_t>(9000, t.Highest(t.Rows(kEquips), "equip_uid"));
    // The number is drawn only once the master row is found, so an unknown id uses none up.
    // Upgrade fields start at "0", and values are text like those of the other rows.
    json piece = {{"equip_uid", std::to_string(t.Player().NextNumber(kEquips.name, held))},
                  {"player_uid", t.Uid()},
                  {"equip_name", ""},
                  {"enhance_lv", "0"},
                  {"enhance_exp", "0"},
                  {"limitbreak_lv", "0"},
                  {"enchant_option", "0"},
                  {"enchant_option_value", "0"},
                  {"sub_option1", "0"},
                  {"sub_option1_lv", "0"},
                  {"sub_option2", "0"},
                  {"sub_option2_lv", "0"},
                  {"sub_option3", "0"},
                  {"sub_option3_lv", "0"},
                  {"set_option", "0"},
                  {"is_lock", "0"},
                  {"equip_unit", "0"},
                  {"get_time", TimeText(t.now, false).substr(0, 19)},
                  {"is_new", "1"},
                  {"equip_name_tk", Field(*master, "name_tk")},
                  {"tag", "0"}};
    // These come from the master row, with "0" for a missing or empty column, so a piece with one
    // basic option still carries the fields of the other two.
    for (const char* key : {"equip_id", "origin_id", "tier", "rare", "parts", "branch", "type", "unit_id",
                            "basic_option1", "basic_option1_value", "basic_option2", "basic_option2_value",
                            "basic_option3", "basic_option3_value"})
        piece[key] = Field(*master, key).empty() ? "0" : Field(*master, key);
    return piece;
}

}  // namespace devserver
