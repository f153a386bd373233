// One request of a signed-in player, as the rules of the development server see it (PlayerRules.cpp
// and its feature files beside it): the request's form and reply, the player's tables as they stand
// now, the world the players share, and the master data. The player is the session's (Accounts.h),
// never whoever the form names. Also the tables themselves, the values the rules read and the item
// ids they name.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "boot/RowReader.h"
#include "devserver/Accounts.h"
#include "devserver/FixtureStore.h"
#include "devserver/PlayerRules.h"
#include "devserver/PlayerState.h"
#include "devserver/World.h"

namespace devserver {

using json = nlohmann::json;

// --- Item ids the rules name ---

inline constexpr int64_t kGemItem = 710105;      // "lon", then "cash_lon"
inline constexpr int64_t kGoldItem = 710104;     // "luna"
inline constexpr int64_t kCapsuleItem = 710101;  // "power_capsule"
// The same currencies as the sample master data names them.
inline constexpr int64_t kSampleGoldItem = 10001;
inline constexpr int64_t kSampleGemItem = 10002;
inline constexpr int64_t kSampleCapsuleItem = 10003;

// --- The player's tables ---

extern const PlayerTable kAccount;
extern const PlayerTable kItems;
extern const PlayerTable kUnits;
extern const PlayerTable kEquips;
extern const PlayerTable kShop;
extern const PlayerTable kProducts;  // per room owner
extern const PlayerTable kMail;
extern const PlayerTable kMailGifts;
extern const PlayerTable kMailEquips;
extern const PlayerTable kGuestbook;  // per room owner
extern const PlayerTable kRoomUnits;  // per room owner
extern const PlayerTable kDaily;
extern const PlayerTable kAchieve;
extern const PlayerTable kAchieveCounters;  // the achievements' counters, one row
extern const PlayerTable kEvents;
extern const PlayerTable kAttendance;
extern const PlayerTable kEventAttendance;
extern const PlayerTable kStars;
extern const PlayerTable kAreas;
extern const PlayerTable kGuilds;
extern const PlayerTable kGuildMembers;
extern const PlayerTable kGuildRequests;  // the fixtures' guild's requests, as the player answered them
extern const PlayerTable kArenaLogs;
extern const PlayerTable kSupply;       // the expeditions, by area
extern const PlayerTable kJunkmarket;   // the junk market's row of goods
extern const PlayerTable kGifts;        // the MyRoom gifts
extern const PlayerTable kDecks;        // read only: the decks a battle names
extern const PlayerTable kMainUnit;     // the main-unit set of the profile ("unit1_uid" the representative)
extern const PlayerTable kBlackList;    // the players the player blocked
extern const PlayerTable kArenaDecks;   // the arena's attack and defence decks
extern const PlayerTable kSearchModes;  // the search areas' entries left and purchases left
extern const PlayerTable kTeams;        // the team collections' reward steps claimed
extern const PlayerTable kOptions;      // the option switches, one row
extern const PlayerTable kDialogues;    // the dialogues seen
extern const PlayerTable kExchanges;    // the exchange offers bought
extern const PlayerTable kExchangeResets;    // the exchange lists' resets, by category
extern const PlayerTable kDailyComplete;     // read only: the day-of-week stages cleared
extern const PlayerTable kDailyQuests;       // the day's entry counts, one row of slots
extern const PlayerTable kCharacterStories;  // the character episodes opened
extern const PlayerTable kAffinities;        // the highest affinity with each character
extern const PlayerTable kGuildBosses;       // read only: the guild's bosses of the season
extern const PlayerTable kContentOpen;       // the contents open and the openings to announce, one row
extern const PlayerTable kArenaInfo;         // the player's standing in the running season, one row

// A table's seed: the list of the feature's own load.
struct Seed {
    const PlayerTable* table;
    const char* path;
    const char* list;
};
// The seeds of a table, first first; none for a table that starts empty.
std::vector<const Seed*> SeedsOf(const PlayerTable& table);

// --- Values ---

// A value as text ("" for null).
std::string Text(const json& value);
// A row's or form's value as text; "" when it is missing.
std::string Field(const json& row, const char* key);
// A whole number from a row or form value; `fallback` when it is missing or not a number.
int64_t Number(const json& row, const char* key, int64_t fallback = 0);
// The first row of `rows` whose `key` reads `value`, or none.
const json* Find(const json& rows, const char* key, const std::string& value);
// The result code a reply gives in the first row of `list` ("rt", or "rt_type"), as text.
std::string CodeOf(const json& reply, const char* list);
// Times as the game server writes them: "yyyy-MM-ddTHH:mm:ssZ" (`date_form` false) and
// "yyyy-MM-dd HH:mm:ss", both UTC.
std::string TimeText(int64_t posix_ms, bool date_form);
std::optional<int64_t> ParseTime(const std::string& text);
// The account field that holds a currency item ("lon", "luna", "power_capsule"), or none.
const char* CurrencyField(int64_t item);
// The currency item of a shop price type (1 gems, 2 gold); none for the types not charged here.
std::optional<int64_t> PriceItem(int64_t price_type);
// The variant a room owner's loads answer from ("room_<uid>"); none for a uid that is not a number.
std::optional<std::string> RoomVariant(const std::string& owner);

class Turn;
// Adds to one of the player's achievement counters and moves what is measured by it (Progress.h).
void Count(Turn& t, const char* counter, int64_t amount);

// Another player as the others see them: a player's own data, or a resident's of the fixtures
// (devserver/fixtures/Residents.json).
struct PlayerCard {
    std::string uid;
    bool known = false;  // a player or a resident
    bool real = false;   // a player's own account
    std::string name;
    std::string player_id;
    std::string level;
    std::string aboutme;
    std::string oneword;
    std::string connect;  // the last sign-in, "yyyy-MM-ddTHH:mm:ssZ"
    std::string guild_uid = "0";
    std::string guild_name;
    std::string unit_id;     // the representative unit's id ("" for none)
    json unit = nullptr;     // its "p_unit" row, as far as it is known
    json account = nullptr;  // a player's whole "UserData" row
};

// One request of the player: its form, its reply, and the tables as they stand now.
class Turn {
  public:
    Turn(PlayerRules& rules, Account& account, const std::string& path, const json& form,
         const std::vector<std::string>& scenarios, int64_t now, json* reply, std::string variant = {})
        : path(path),
          form(form),
          now(now),
          variant(std::move(variant)),
          rules_(rules),
          account_(account),
          scenarios_(scenarios),
          reply_(reply) {}

    const std::string& path;
    const json& form;
    const int64_t now;
    // The variant whose fixture answered ("" for the plain one).
    const std::string variant;

    json& Reply() { return *reply_; }
    // The signed-in player's own state, and account.
    PlayerState& Player() { return account_.state; }
    Account& Self() { return account_; }
    // What every player shares, and the other players.
    World& Shared() { return rules_.world_; }
    Accounts& Players() { return rules_.accounts_; }
    const std::filesystem::path& Fixtures() const { return rules_.fixtures_; }
    DocumentCache* Documents() const { return &rules_.documents_; }

    // The signed-in player's uid (whatever the form names).
    const std::string& Uid() const { return account_.uid; }
    // Where the tables of a room owner are kept: a player's in that player's state (the own room in
    // the own), a resident's of the fixtures in the world's.
    PlayerState& StateOf(const std::string& owner) {
        if (owner.empty() || owner == Uid())
            return Player();
        if (Account* other = rules_.accounts_.ByUid(owner))
            return other->state;
        return rules_.world_.Residents();
    }
    // The scenarios active for the request.
    const std::vector<std::string>& Scenarios() const { return scenarios_; }
    bool Scenario(const std::string& name) const {
        return std::find(scenarios_.begin(), scenarios_.end(), name) != scenarios_.end();
    }
    std::string FormText(const char* key) const { return Field(form, key); }
    int64_t FormNumber(const char* key, int64_t fallback = 0) const { return Number(form, key, fallback); }
    // A whole number of the form within [least, most]; none when it is missing, not a number or out
    // of range. Every count a rule multiplies or adds is read so, so no arithmetic on it overflows.
    std::optional<int64_t> FormIn(const char* key, int64_t least, int64_t most) const {
        int64_t value = 0;
        if (!rows::ParseLong(Field(form, key), value) || value < least || value > most)
            return std::nullopt;
        return value;
    }

    // The table's rows as the player holds them now: its seed list with the run's edits.
    json Rows(const PlayerTable& table, const std::string& owner = {}) {
        json rows = json::array();
        const std::string uid = owner.empty() ? Uid() : owner;
        const json seedForm = {
            {"pi", uid}, {"player_uid", uid}, {"puid", uid}, {"_player_uid", uid}, {"id", uid}};
        std::vector<std::string> scenarios = scenarios_;
        if (const auto room = RoomVariant(owner))
            scenarios.push_back(*room);
        // The first seed that lists a row gives it; a later seed adds the rows the earlier ones lack.
        std::set<std::string> listed;
        for (const Seed* seed : SeedsOf(table)) {
            try {
                auto reply = FixtureStore(rules_.fixtures_, &rules_.documents_)
                                 .Reply(seed->path, scenarios, seedForm, now);
                if (!reply || !reply->is_object() || !reply->contains(seed->list) ||
                    !(*reply)[seed->list].is_array())
                    continue;
                std::set<std::string> keys;
                for (json& row : (*reply)[seed->list]) {
                    const std::string key = RowKey(table, row);
                    if (listed.contains(key))
                        continue;
                    keys.insert(key);
                    rows.push_back(std::move(row));
                }
                listed.merge(keys);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "devserver: the seed of %s cannot be read: %s\n", table.name, e.what());
            }
        }
        StateOf(owner).Show(table, owner, rows, true);
        return rows;
    }
    json Row(const PlayerTable& table, const std::string& key, const std::string& owner = {}) {
        for (const json& row : Rows(table, owner)) {
            if (RowKey(table, row) == key)
                return row;
        }
        return nullptr;
    }
    void Write(const PlayerTable& table, const json& row, bool whole, const std::string& owner = {}) {
        StateOf(owner).Write(table, owner, row, whole);
    }
    void Remove(const PlayerTable& table, const std::string& key, const std::string& owner = {}) {
        StateOf(owner).Remove(table, owner, key);
    }

    // Another account's tables as they stand (its seed lists with its edits).
    json RowsOf(Account& other, const PlayerTable& table) {
        Turn them(rules_, other, path, form, scenarios_, now, nullptr);
        return them.Rows(table);
    }
    // The player `uid` as others see them.
    PlayerCard Card(const std::string& uid);
    // The fixtures' residents' rows ("residents" of Residents.json).
    json Residents();

    // The highest number in a column of the table's rows.
    int64_t Highest(const json& rows, const char* key) const {
        int64_t highest = 0;
        for (const json& row : rows)
            highest = std::max(highest, Number(row, key));
        return highest;
    }

    // --- Currencies and items ---

    int64_t Holding(int64_t item) {
        if (const char* field = CurrencyField(item)) {
            const json account = Rows(kAccount);
            const int64_t held = account.empty() ? 0 : Number(account.front(), field);
            return item == kGemItem || item == kSampleGemItem
                       ? held + (account.empty() ? 0 : Number(account.front(), "cash_lon"))
                       : held;
        }
        const json row = Row(kItems, std::to_string(item));
        return row.is_null() ? 0 : Number(row, "amound");
    }
    void AddToAccount(const char* field, int64_t amount) {
        const json account = Rows(kAccount);
        const int64_t held = account.empty() ? 0 : Number(account.front(), field);
        Write(kAccount, {{field, std::to_string(held + amount)}}, false);
    }
    // Grants (or, with a negative count, takes) an item: a currency goes to its account field, any
    // other item to its inventory row, which is made when the player had none.
    void Grant(int64_t item, int64_t count) {
        if (count == 0 || item <= 0)
            return;
        if (const char* field = CurrencyField(item)) {
            AddToAccount(field, count);
            if (count > 0 && (item == kGoldItem || item == kSampleGoldItem))
                Count(*this, "get_gold", count);
            return;
        }
        const json row = Row(kItems, std::to_string(item));
        if (row.is_null()) {
            Write(kItems,
                  {{"player_uid", Uid()},
                   {"amound", std::to_string(std::max<int64_t>(count, 0))},
                   {"item_id", std::to_string(item)},
                   {"is_new", "1"}},
                  true);
            return;
        }
        Write(kItems,
              {{"item_id", std::to_string(item)},
               {"amound", std::to_string(std::max<int64_t>(Number(row, "amound") + count, 0))}},
              false);
    }
    // Experience to the account: its level is then the highest of the level table ("data23") whose
    // total experience it has reached, never lower than it was.
    void GainPlayerExperience(int64_t amount) {
        if (amount <= 0)
            return;
        const json account = Rows(kAccount);
        const int64_t exp = (account.empty() ? 0 : Number(account.front(), "player_exp")) + amount;
        int64_t level = account.empty() ? 1 : Number(account.front(), "player_level", 1);
        for (const json& row : Master("data23")) {
            if (exp >= Number(row, "user_experience"))
                level = std::max(level, Number(row, "user_level"));
        }
        Write(kAccount, {{"player_exp", std::to_string(exp)}, {"player_level", std::to_string(level)}},
              false);
    }
    // Whether the player holds `count` of the item (gems: "lon" and "cash_lon" together).
    bool Holds(int64_t item, int64_t count) { return count <= 0 || Holding(item) >= count; }
    // Spends an item; gems come from "lon" first, then from "cash_lon".
    void Spend(int64_t item, int64_t count) {
        if (count <= 0)
            return;
        if (const char* spent = item == kGoldItem || item == kSampleGoldItem         ? "used_gold"
                                : item == kGemItem || item == kSampleGemItem         ? "used_dia"
                                : item == kCapsuleItem || item == kSampleCapsuleItem ? "used_capsule"
                                                                                     : nullptr)
            Count(*this, spent, count);
        if (item == kGemItem || item == kSampleGemItem) {
            const json account = Rows(kAccount);
            const int64_t lon = account.empty() ? 0 : Number(account.front(), "lon");
            const int64_t fromLon = std::min(count, std::max<int64_t>(lon, 0));
            AddToAccount("lon", -fromLon);
            if (count > fromLon)
                AddToAccount("cash_lon", -(count - fromLon));
            return;
        }
        Grant(item, -count);
    }

    // --- Master data ---

    const json& Master(const char* table) {
        static const json none = json::array();
        if (!master_) {
            try {
                master_ =
                    FixtureStore(rules_.fixtures_, &rules_.documents_).Document("api/Init/UpdateInitDataEX");
            } catch (const std::exception& e) {
                std::fprintf(stderr, "devserver: the master data cannot be read: %s\n", e.what());
            }
        }
        if (!master_ || !master_->is_object())
            return none;
        const auto it = master_->find(table);
        return it != master_->end() && it->is_array() ? *it : none;
    }
    const json* MasterRow(const char* table, const char* key, const std::string& value) {
        return Find(Master(table), key, value);
    }

  private:
    PlayerRules& rules_;
    Account& account_;
    const std::vector<std::string>& scenarios_;
    json* reply_;
    std::shared_ptr<const json> master_;
};

// A rule: where the reply's code stands ("data": the first row's "rt"; none: the rule's own test of
// the reply), what it does once the reply accepts the call, and the variant its state picks first.
struct Rule {
    const char* path;
    const char* code_list;
    void (*apply)(Turn&);
    std::optional<std::string> (*variant)(Turn&) = nullptr;
    // For a rule without a code: whether the reply accepts the call.
    bool (*accepts)(Turn&) = nullptr;
    // A refusal the player's state calls for (a claim taken, a price the player cannot pay): its
    // variant answers unless an active scenario scripts the path, before the state's other variants.
    std::optional<std::string> (*refusal)(Turn&) = nullptr;
};

// A unit the player gets, shaped as `shape` (a unit the player holds) and filled from its master row:
// level 1, nothing gained or equipped, numbered `uid`.
json NewUnit(Turn& t, const json& shape, const std::string& unit_id, int64_t uid);

// A new piece of equipment of the master row `equip_id` ("r_equip") for the player, numbered from
// 9001 up in a run above every piece the player holds, unworn and marked new; null for an unknown id.
json NewPiece(Turn& t, const std::string& equip_id);

// The rules of each feature, beside PlayerRules.cpp; PlayerRules.cpp lists them all once.
// The key of an area's open battle: an entry sent again while it stays open is its repeat.
std::string EntryKey(const std::string& area);

std::span<const Rule> ShopRules();
// Limited goods renew at the turn of their period (a day, a week from Monday, a month): a purchase row
// bought before the period now running has its "possible_amount" left again. Run wherever the rows
// are read or spent.
void RenewPurchases(Turn& t);
// The start of the period of limited goods that holds `now_ms`: the day's turn (midnight of the server's
// time, UTC) of today for daily goods (2), of this week's Monday for weekly ones (3), of the month's
// first day for monthly ones (4); none for goods that never renew.
std::optional<int64_t> PeriodStart(int64_t reset_type, int64_t now_ms);
// The day's entries start again once their reset moment ("reset_time") has passed: every count 0,
// the moment moved on by whole days past now. Run wherever the counts are read or spent.
void TurnTheDay(Turn& t);
std::span<const Rule> MyRoomRules();
std::span<const Rule> MailRules();
std::span<const Rule> ClaimRules();
std::span<const Rule> GuildRules();
// The guild the player is in: a founded one, or the fixtures' one (its invitation taken, or every
// player's while the `in_guild` scenario shows it); none for a player in no guild.
std::optional<std::string> GuildOfPlayer(Turn& t);
std::span<const Rule> ArenaRules();
std::span<const Rule> BattleRules();
std::span<const Rule> AccountRules();
std::span<const Rule> SupplyRules();
std::span<const Rule> IncubationRules();
std::span<const Rule> ShelterRules();
std::span<const Rule> UnitGrowthRules();
std::span<const Rule> EquipmentRules();
std::span<const Rule> GuildAttendanceRules();
std::span<const Rule> MyRoomGiftRules();
std::span<const Rule> InventoryRules();
std::span<const Rule> DailyQuestRules();
std::span<const Rule> LoginRules();
// The moment the account's withdrawal was asked ("yyyy-MM-dd HH:mm:ss"), while it is pending.
std::optional<std::string> PendingWithdrawal(const PlayerState& state);
// The withdrawal scenario: the account's withdrawal is pending from its first sign-in under it, asked
// at `asked` ("yyyy-MM-dd HH:mm..."), until the account cancels it.
void HoldScenarioWithdrawal(PlayerState& state, const std::string& asked);
std::span<const Rule> CharacterStoryRules();
std::span<const Rule> ProgressRules();
std::span<const Rule> DeckRules();
std::span<const Rule> CostumeRules();

// A reply the world fills in, whatever its fixture lists (the guilds players founded, the other
// players' rooms and decks, a player's profile): run on every readable reply of its path, after the
// path's rule and the player's tables are shown.
struct View {
    const char* path;
    void (*show)(Turn&);
};
std::span<const View> GuildViews();
std::span<const View> ProfileViews();
std::span<const View> ArenaViews();
std::span<const View> MyRoomViews();
std::span<const Rule> ProfileRules();
std::span<const Rule> VisitRules();
// The guestbook of a room whose owner blocked the writer is closed to the writer.
std::optional<std::string> GuestbookClosed(Turn& t);

}  // namespace devserver
