#include "devserver/PlayerRules.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <set>

#include "boot/RowReader.h"
#include "devserver/FixtureStore.h"
#include "devserver/SafePath.h"
#include "devserver/Turn.h"

namespace devserver {

using json = nlohmann::json;

namespace {

// The loads of a room and the form key that names its owner: another player's room answers from its
// "room_<uid>" variant when the fixtures have one.
const std::map<std::string, const char*> kRoomLoads = {
    {"api/MyRoom/GetPlayerMyRoomShopDataEX", "puid"},
    {"api/MyRoom/GetMyRoomChatEX", "player_uid"},
    {"api/MyRoom/GetMyRoomUnitEX", "player_uid"},
};

bool Unreadable(const std::string& variant) {
    return variant == "unreadable" || variant.ends_with("_unreadable");
}

// The loads whose lists of the player's tables hold the whole table, so that what the run added is
// listed too. Any other reply's list of a table holds the rows a call changed: they show the fields
// as the run left them, and nothing is added to them.
const std::set<std::string> kWholeLoads = {
    "api/Common/getUserDataNeoEX",
    "api/Common/getUserDataEX",
    "api/Common/getUserData2NeoEX",
    "api/Common/getUserDataEndBattleEX",
    "api/Common/StartSceneDataEX",
    "api/Equip/Get_p_equip_ListEX",
    "api/Equip/Get_p_main_inventory_itemEX",
    "api/MainInventory/GetInventoryDataEX",
    "api/Unit/Get_p_unit_ListEX",
    "api/Shop/Get_p_shopEx",
    "api/Mail/GetMailEX",
    "api/Mail/GetMailGiftEX",
    "api/Mail/GetMailGiftALLEX",
    "api/MainScene/ServerCommunicationIntegrationEX",
    "api/DailyMission/GetDaliyMissionEX",
    "api/Mission/GetPlayerAchievementsEX",
    "api/Event/Get_p_eventEX",
    "api/Event/GetEventRewardEX",
    "api/Arena/GetArenaBattlelogEX",
};

// Replies whose unit and equipment lists are another player's (an opponent, a guild member, a room
// owner): the player's own edits never touch them.
bool OthersUnits(const std::string& path) {
    static const std::set<std::string> paths = {
        "api/Arena/ArenaGetOpponentListEX", "api/Friend/GetRecommendFriendEx", "api/MyRoom/GetVisitUserEX"};
    return paths.contains(path) || path.starts_with("api/Guild/") || path.starts_with("api/Chat/");
}

}  // namespace

namespace {

// --- The rules ---

// --- Shop ---

void BuyGoods(Turn& t) {
    const json* goods = t.MasterRow("r_shop", "shop_id", t.FormText("shop_id"));
    if (!goods)
        return;
    if (const auto currency = PriceItem(Number(*goods, "price_type")))
        t.Spend(*currency, Number(*goods, "price_amount"));
    for (int i = 1; i <= 5; ++i) {
        const std::string item = "item" + std::to_string(i);
        t.Grant(Number(*goods, item.c_str()), Number(*goods, (item + "_amount").c_str()));
    }
    const std::string shopId = Field(*goods, "shop_id");
    const json shop = t.Rows(kShop);
    const json* held = Find(shop, "shop_id", shopId);
    json row =
        held ? *held
             : json{{"player_uid", t.Uid()}, {"shop_id", shopId},
                    {"shop_amount", "0"},    {"shelf_life", "0"},
                    {"remaining", "0"},      {"live_idx", std::to_string(t.Highest(shop, "live_idx") + 1)}};
    row["shop_amount"] = std::to_string(Number(row, "shop_amount") + 1);
    row["buy_time"] = TimeText(t.now, true);
    t.Write(kShop, row, true);
}

// A refill of power capsules: 8 gems for 80 capsules, as the question shows.
void BuyCapsules(Turn& t) {
    t.Spend(710105, 8);
    t.Grant(710101, 80);
    t.AddToAccount("power_capsule_buy_count", 1);
}

// --- MyRoom ---

std::string RoomOwner(Turn& t) {
    const std::string puid = t.FormText("puid");
    return puid.empty() ? t.FormText("player_uid") : puid;
}

const json* ProductRow(Turn& t, const json& copy) {
    return t.MasterRow("product", "product_id", Field(copy, "product_id"));
}

// The gathered amount of a producing copy now, as the room counts it: whole minutes since its last
// collection over the level's time, times the level's amount, up to its storage.
struct Gathered {
    int64_t item = 0;
    int64_t amount = 0;
    bool collectable = false;
};
Gathered GatheredBy(Turn& t, const json& copy) {
    Gathered out;
    const json* product = ProductRow(t, copy);
    if (!product || Number(*product, "is_function") != 1 || Number(copy, "is_upgraded") == 1)
        return out;
    for (const json& level : t.Master("product_level")) {
        if (Field(level, "product_id") != Field(copy, "product_id") ||
            Field(level, "product_level") != Field(copy, "product_level"))
            continue;
        const auto since = ParseTime(Field(copy, "get_time"));
        const int64_t time = Number(level, "time");
        if (!since || time <= 0)
            return out;
        const int64_t minutes = std::max<int64_t>(0, (t.now - *since) / 60'000);
        out.item = Number(level, "reward");
        out.amount = std::min(minutes / time * Number(level, "reward_amount"), Number(level, "storage"));
        out.collectable = out.amount >= std::max<int64_t>(1, Number(level, "pickup_min"));
        return out;
    }
    return out;
}

bool ProductSaveAccepts(Turn& t) {
    const json& reply = t.Reply();
    if (!reply.is_object() || !reply.contains("data1") || !reply["data1"].is_array() ||
        reply["data1"].empty())
        return false;
    int64_t uid = 0;
    return rows::ParseLong(Field(reply["data1"].front(), "product_uid"), uid);
}

int64_t CopyNumber(Turn& t, const std::string& owner, const json& held);

// A save with product uid 0 buys a copy (its gold price in luna) where it stands; any other moves,
// places or stores the copy of that uid. A purchase sent again into the cell where the copy it bought
// stands (a retry after a lost answer) is answered with that copy and charged once.
void SaveProduct(Turn& t) {
    const std::string owner = RoomOwner(t);
    const json place = {{"product_x", t.FormText("pdx")},
                        {"product_y", t.FormText("pdy")},
                        {"is_location", t.FormText("isl")},
                        {"is_rotate", t.FormText("isr")}};
    json& data1 = t.Reply()["data1"];
    if (t.FormNumber("pduid") != 0) {
        const std::string uid = t.FormText("pduid");
        json copy = t.Row(kProducts, uid, owner);
        if (copy.is_null())
            return;
        json moved = place;
        moved["product_uid"] = uid;
        t.Write(kProducts, moved, false, owner);
        copy.update(moved);
        data1 = json::array({copy});
        return;
    }
    const std::string productId = t.FormText("pdid");
    const json held = t.Rows(kProducts, owner);
    const std::string cell = "bought " + owner + " " + productId + " " + place.dump();
    if (t.FormNumber("isl") > 0) {
        for (const json& copy : held) {
            if (t.Player().Marked(cell + " " + Field(copy, "product_uid")) &&
                Field(copy, "product_x") == Field(place, "product_x") &&
                Field(copy, "product_y") == Field(place, "product_y") &&
                Field(copy, "is_location") == Field(place, "is_location")) {
                data1 = json::array({copy});
                return;
            }
        }
    }
    if (const json* product = t.MasterRow("product", "product_id", productId))
        t.Spend(710104, Number(*product, "gold_price"));
    const int64_t uid = CopyNumber(t, owner, held);
    json copy = {{"product_uid", std::to_string(uid)},
                 {"player_uid", owner},
                 {"product_id", productId},
                 {"product_level", "1"},
                 {"is_upgraded", "0"},
                 {"get_time", TimeText(t.now, false)},
                 {"upgrade_time", TimeText(t.now, false)}};
    copy.update(place);
    t.Write(kProducts, copy, true, owner);
    t.Player().Mark(cell + " " + std::to_string(uid));
    data1 = json::array({copy});
}

// Sells stored copies of a product, the newest first, for their sale price in luna.
void SellProducts(Turn& t) {
    const std::string owner = RoomOwner(t);
    const std::string productId = t.FormText("pdid");
    std::vector<int64_t> stored;
    for (const json& copy : t.Rows(kProducts, owner)) {
        if (Field(copy, "product_id") == productId && Number(copy, "is_location") == 0)
            stored.push_back(Number(copy, "product_uid"));
    }
    std::sort(stored.rbegin(), stored.rend());
    const auto sold =
        std::min<size_t>(stored.size(), static_cast<size_t>(std::max<int64_t>(0, t.FormNumber("count"))));
    for (size_t i = 0; i < sold; ++i)
        t.Remove(kProducts, std::to_string(stored[i]), owner);
    if (const json* product = t.MasterRow("product", "product_id", productId))
        t.Grant(710104, Number(*product, "sell_price") * static_cast<int64_t>(sold));
}

// Puts the copies placed on a floor into storage. The floor, wall and background stay, so does a
// theme's copy; a producing copy only when `functional`.
void StoreFloor(Turn& t, bool functional) {
    const std::string owner = RoomOwner(t);
    const int64_t floor = t.FormNumber("floor", 1);
    for (const json& copy : t.Rows(kProducts, owner)) {
        if (Number(copy, "is_location") != floor)
            continue;
        const json* product = ProductRow(t, copy);
        const int64_t type = product ? Number(*product, "product_type") : 0;
        const int64_t detail = product ? Number(*product, "type_detail") : 0;
        if ((type == 3 && detail >= 13 && detail <= 15) || type == 5)
            continue;
        if (!functional && product && Number(*product, "is_function") == 1)
            continue;
        t.Write(kProducts,
                {{"product_uid", Field(copy, "product_uid")},
                 {"is_location", "0"},
                 {"product_x", "0"},
                 {"product_y", "0"}},
                false, owner);
    }
}
void StoreAll(Turn& t) {
    StoreFloor(t, t.FormNumber("isPutFunctionally") == 1);
}
void ClearFloor(Turn& t) {
    StoreFloor(t, true);
}

// Places the theme's copies where the list puts them.
void LocateTheme(Turn& t) {
    const std::string owner = RoomOwner(t);
    const auto list = t.form.find("product_list");
    if (list == t.form.end() || !list->is_array())
        return;
    const json held = t.Rows(kProducts, owner);
    for (const json& record : *list) {
        const std::string uid = Field(record, "product_uid");
        if (!Find(held, "product_uid", uid))
            continue;
        t.Write(kProducts,
                {{"product_uid", uid},
                 {"product_x", Field(record, "product_x")},
                 {"product_y", Field(record, "product_y")},
                 {"is_location", Field(record, "is_location")},
                 {"is_rotate", Field(record, "is_rotate")}},
                false, owner);
    }
}

// The number of a copy the server sells: from 9001 up in a run, above every copy the room holds.
int64_t CopyNumber(Turn& t, const std::string& owner, const json& held) {
    return t.Player().NextNumber(std::string(kProducts.name) + "@" + owner,
                                 std::max<int64_t>(9000, t.Highest(held, "product_uid")));
}

json NewCopy(Turn& t, const std::string& owner, const std::string& productId, const json& held) {
    const int64_t uid = CopyNumber(t, owner, held);
    return {{"product_uid", std::to_string(uid)},
            {"player_uid", owner},
            {"product_id", productId},
            {"product_level", "1"},
            {"product_x", "0"},
            {"product_y", "0"},
            {"is_location", "0"},
            {"is_rotate", "0"},
            {"is_upgraded", "0"},
            {"get_time", TimeText(t.now, false)},
            {"upgrade_time", TimeText(t.now, false)}};
}

// Buys the copies of a theme the player lacks (the list names the copies the theme holds) at their
// gold price, and the theme itself, into storage.
void BuyTheme(Turn& t) {
    const std::string owner = RoomOwner(t);
    json held = t.Rows(kProducts, owner);
    auto buy = [&](const std::string& productId, int64_t count) {
        int64_t owned = 0;
        for (const json& copy : held)
            owned += Field(copy, "product_id") == productId ? 1 : 0;
        for (int64_t i = owned; i < count; ++i) {
            json copy = NewCopy(t, owner, productId, held);
            t.Write(kProducts, copy, true, owner);
            held.push_back(std::move(copy));
        }
        return std::max<int64_t>(0, count - owned);
    };
    int64_t cost = 0;
    if (const auto list = t.form.find("product_list"); list != t.form.end() && list->is_array()) {
        for (const json& line : *list) {
            const std::string productId = Field(line, "id");
            const int64_t bought = buy(productId, Number(line, "count"));
            if (const json* product = t.MasterRow("product", "product_id", productId))
                cost += bought * Number(*product, "gold_price");
        }
    }
    buy(t.FormText("theme_id"), 1);
    t.Spend(710104, cost);
}

json HeldCopy(Turn& t, const char* uid_key) {
    return t.Row(kProducts, t.FormText(uid_key), RoomOwner(t));
}

std::optional<std::string> NothingGathered(Turn& t) {
    const json copy = HeldCopy(t, "pduid");
    if (copy.is_null() || !GatheredBy(t, copy).collectable)
        return "again";
    return std::nullopt;
}

void Collect(Turn& t, const json& copy, std::map<int64_t, int64_t>* granted) {
    const Gathered gathered = GatheredBy(t, copy);
    if (!gathered.collectable)
        return;
    t.Grant(gathered.item, gathered.amount);
    if (granted)
        (*granted)[gathered.item] += gathered.amount;
    t.Write(kProducts, {{"product_uid", Field(copy, "product_uid")}, {"get_time", TimeText(t.now, false)}},
            false, RoomOwner(t));
}

void Harvest(Turn& t) {
    const json copy = HeldCopy(t, "pduid");
    if (!copy.is_null())
        Collect(t, copy, nullptr);
}

// Collects every producing copy placed on the floor; the reply lists what was granted.
void HarvestAll(Turn& t) {
    const int64_t floor = t.FormNumber("floor", 1);
    std::map<int64_t, int64_t> granted;
    for (const json& copy : t.Rows(kProducts, RoomOwner(t))) {
        if (Number(copy, "is_location") == floor)
            Collect(t, copy, &granted);
    }
    json list = json::array();
    for (const auto& [item, count] : granted)
        list.push_back({{"item_id", std::to_string(item)}, {"item_count", std::to_string(count)}});
    t.Reply()["data1"] = std::move(list);
}

const json* LevelRow(Turn& t, const json& copy) {
    for (const json& level : t.Master("product_level")) {
        if (Field(level, "product_id") == Field(copy, "product_id") &&
            Field(level, "product_level") == Field(copy, "product_level"))
            return &level;
    }
    return nullptr;
}

// Starts an upgrade: the level's cost in luna, finished after its time in minutes.
void StartUpgrade(Turn& t) {
    const json copy = HeldCopy(t, "product_uid");
    if (copy.is_null() || Number(copy, "is_upgraded") == 1)
        return;
    const json* level = LevelRow(t, copy);
    t.Spend(710104, level ? Number(*level, "up_cost") : 0);
    const int64_t minutes = level ? Number(*level, "up_time") : 0;
    t.Write(kProducts,
            {{"product_uid", Field(copy, "product_uid")},
             {"is_upgraded", "1"},
             {"upgrade_time", TimeText(t.now + minutes * 60'000, false)}},
            false, RoomOwner(t));
}

void FinishUpgrade(Turn& t) {
    const json copy = HeldCopy(t, "product_uid");
    if (copy.is_null() || Number(copy, "is_upgraded") != 1)
        return;
    t.Write(kProducts,
            {{"product_uid", Field(copy, "product_uid")},
             {"product_level", std::to_string(Number(copy, "product_level") + 1)},
             {"is_upgraded", "0"},
             {"get_time", TimeText(t.now, false)},
             {"upgrade_time", TimeText(t.now, false)}},
            false, RoomOwner(t));
}

void CancelUpgrade(Turn& t) {
    const json copy = HeldCopy(t, "product_uid");
    if (copy.is_null() || Number(copy, "is_upgraded") != 1)
        return;
    t.Write(kProducts,
            {{"product_uid", Field(copy, "product_uid")},
             {"is_upgraded", "0"},
             {"upgrade_time", TimeText(t.now, false)}},
            false, RoomOwner(t));
}

// The guestbook of a room: a line written by a visitor ("puid") into the room of "muid", and one
// taken out by the room's owner.
void WriteGuestbook(Turn& t) {
    const std::string owner = t.FormText("muid");
    const json lines = t.Rows(kGuestbook, owner);
    const json account = t.Rows(kAccount);
    std::string nick = account.empty() ? std::string() : Field(account.front(), "player_nickName");
    if (nick.empty())
        nick = "Guest";
    // Numbered from 901 up in a run, above every line the guestbook holds.
    const int64_t uid =
        t.Player().NextNumber(kGuestbook.name, std::max<int64_t>(900, t.Highest(lines, "chat_uid")));
    t.Write(kGuestbook,
            {{"chat_uid", std::to_string(uid)},
             {"puid", t.FormText("puid")},
             {"cid", "111002"},
             {"c_linked", "0"},
             {"nick", nick},
             {"txt", t.FormText("txt")},
             {"chatTime", TimeText(t.now, false)}},
            true, owner);
}

void DeleteGuestbookLine(Turn& t) {
    t.Remove(kGuestbook, t.FormText("chat_uid"), t.FormText("owner_uid"));
}

// A save of the characters placed on a floor: the reply lists the room's characters afterwards. Its
// refusal answers the same list unchanged, so only the plain fixture's answer changes the room.
bool RoomUnitsSaveAccepts(Turn& t) {
    const json& reply = t.Reply();
    if (!t.variant.empty() || !reply.is_object() || !reply.contains("data") || !reply["data"].is_array())
        return false;
    for (const json& row : reply["data"]) {
        int64_t value = 0;
        if (!rows::ParseLong(Field(row, "unit_uid"), value) || !rows::ParseLong(Field(row, "unit_id"), value))
            return false;
    }
    return true;
}

void SaveRoomUnits(Turn& t) {
    const std::string owner = RoomOwner(t);
    const std::string floor = std::to_string(t.FormNumber("floor", 1));
    std::vector<std::string> placed;
    for (int i = 1; i <= 5; ++i) {
        const std::string key = "uid" + std::to_string(i);
        if (t.FormNumber(key.c_str()) != 0)
            placed.push_back(t.FormText(key.c_str()));
    }
    const json units = t.Rows(kUnits);
    const json held = t.Rows(kRoomUnits, owner);
    for (const json& row : held) {
        const std::string uid = Field(row, "unit_uid");
        if (Field(row, "myroom_lotate") == floor &&
            std::find(placed.begin(), placed.end(), uid) == placed.end())
            t.Remove(kRoomUnits, uid, owner);
    }
    for (const std::string& uid : placed) {
        std::string unitId;
        if (const json* unit = Find(units, "unit_uid", uid))
            unitId = Field(*unit, "unit_id");
        else if (const json* row = Find(held, "unit_uid", uid))
            unitId = Field(*row, "unit_id");
        else if (const json* answered = Find(t.Reply()["data"], "unit_uid", uid))
            unitId = Field(*answered, "unit_id");
        t.Write(kRoomUnits, {{"unit_uid", uid}, {"unit_id", unitId}, {"myroom_lotate", floor}}, true, owner);
    }
    t.Reply()["data"] = t.Rows(kRoomUnits, owner);
}

// --- Claims: each one-time reward is marked in the player's own rows, which the loads list ---

bool Claimed(const json& row, const char* key, const char* value) {
    return !row.is_null() && Field(row, key) == value;
}

// A daily mission's reward: granted once, then its row reads received.
std::optional<std::string> DailyTaken(Turn& t) {
    if (Claimed(t.Row(kDaily, t.FormText("mission_id")), "get_reward", "1"))
        return "again";
    return std::nullopt;
}

void ClaimDaily(Turn& t, const json& row) {
    const std::string id = Field(row, "mission_id");
    if (const json* mission = t.MasterRow("daily_mission", "mission_id", id))
        t.Grant(Number(*mission, "Reward"), Number(*mission, "Reward_amount"));
    t.Write(kDaily, {{"mission_id", id}, {"get_reward", "1"}}, false);
}

void ClaimDailyMission(Turn& t) {
    const json row = t.Row(kDaily, t.FormText("mission_id"));
    if (!row.is_null())
        ClaimDaily(t, row);
}

// The daily missions' claim-all (type 0) takes every mission done and not yet received. The
// achievement groups' claim-all (types 1 to 4) is answered as its fixture lists, once.
bool DailyReady(Turn& t, const json& row) {
    const json* mission = t.MasterRow("daily_mission", "mission_id", Field(row, "mission_id"));
    return mission && Number(row, "get_reward") == 0 &&
           Number(row, "achieve_count") >= Number(*mission, "Mission_Clear_Count");
}

std::string ClaimMark(const std::string& path, const json& form);

std::optional<std::string> NothingToClaim(Turn& t) {
    if (t.FormNumber("mission_type") >= 1)
        return t.Player().Marked(ClaimMark(t.path, t.form)) ? std::optional<std::string>("again")
                                                            : std::nullopt;
    for (const json& row : t.Rows(kDaily)) {
        if (DailyReady(t, row))
            return std::nullopt;
    }
    return "again";
}

bool RewardListReads(Turn& t) {
    const json& reply = t.Reply();
    if (!reply.is_object() || !reply.contains("reward") || !reply["reward"].is_array())
        return false;
    for (const json& row : reply["reward"]) {
        int64_t value = 0;
        if (!rows::ParseLong(Field(row, "reward_id"), value) ||
            !rows::ParseLong(Field(row, "reward_amount"), value))
            return false;
    }
    return true;
}

void ClaimAll(Turn& t) {
    if (t.FormNumber("mission_type") >= 1) {
        t.Player().Mark(ClaimMark(t.path, t.form));
        for (const json& row : t.Reply()["reward"])
            t.Grant(Number(row, "reward_id"), Number(row, "reward_amount"));
        return;
    }
    json rewards = json::array();
    for (const json& row : t.Rows(kDaily)) {
        if (!DailyReady(t, row))
            continue;
        if (const json* mission = t.MasterRow("daily_mission", "mission_id", Field(row, "mission_id")))
            rewards.push_back({{"reward_id", Field(*mission, "Reward")},
                               {"reward_amount", Field(*mission, "Reward_amount")}});
        ClaimDaily(t, row);
    }
    t.Reply()["reward"] = std::move(rewards);
}

// An achievement's reward (the quest page's rank-up rewards among them): granted once, then its row
// reads received, a row of its own when the player's rows had none.
std::optional<std::string> AchievementTaken(Turn& t) {
    if (Claimed(t.Row(kAchieve, t.FormText("achieve_id")), "get_reward", "1"))
        return "again";
    return std::nullopt;
}

void ClaimAchievement(Turn& t) {
    const std::string id = t.FormText("achieve_id");
    const json* achieve = t.MasterRow("r_achieve", "achieve_id", id);
    if (achieve)
        t.Grant(Number(*achieve, "reward"), Number(*achieve, "reward_amount"));
    const json row = t.Row(kAchieve, id);
    json claimed = {{"achieve_kind", row.is_null() ? (achieve ? Field(*achieve, "achieve_kind") : "0")
                                                   : Field(row, "achieve_kind")},
                    {"achieve_id", id},
                    {"get_reward", "1"}};
    t.Write(kAchieve, claimed, true);
}

// An event quest's reward: a quest ready to claim (1) is received (2) once.
std::optional<std::string> EventTaken(Turn& t) {
    if (Claimed(t.Row(kEvents, t.FormText("event_quest_id")), "get_reward", "2"))
        return "again";
    return std::nullopt;
}

void ClaimEvent(Turn& t) {
    const std::string id = t.FormText("event_quest_id");
    if (const json* quest = t.MasterRow("data97", "event_quest_id", id)) {
        for (int i = 1; i <= 5; ++i) {
            const std::string reward = "reward" + std::to_string(i);
            t.Grant(Number(*quest, reward.c_str()), Number(*quest, (reward + "_count").c_str()));
        }
    }
    if (!t.Row(kEvents, id).is_null())
        t.Write(kEvents,
                {{"event_quest_id", id}, {"get_reward", "2"}, {"get_reward_time", TimeText(t.now, true)}},
                false);
}

// The day's attendance reward: the day's row of the attendance table, once a day.
std::optional<std::string> AttendanceTaken(Turn& t) {
    const json rows = t.Rows(kAttendance);
    if (!rows.empty() && Claimed(rows.front(), "receiveGoods", "1"))
        return "again";
    return std::nullopt;
}

void ClaimAttendance(Turn& t) {
    const json rows = t.Rows(kAttendance);
    const std::string day = rows.empty() ? std::string() : Field(rows.front(), "attendance_day");
    if (const json* reward = t.MasterRow("r_attendance", "attendance_day", day))
        t.Grant(Number(*reward, "reward_id"), Number(*reward, "reward_amount"));
    t.Write(kAttendance, {{"receiveGoods", "1"}, {"receiveGoodsDate", TimeText(t.now, true)}}, false);
}

void ClaimEventAttendance(Turn& t) {
    t.Write(kEventAttendance, {{"receiveGoods", "1"}, {"receiveGoodsDate", TimeText(t.now, true)}}, false);
}

// A continent's star reward: its row reads received (1) once claimed.
std::string StarKey(Turn& t) {
    return t.FormText("continent_id") + "|" + t.FormText("star_count");
}

std::optional<std::string> StarsTaken(Turn& t) {
    if (Claimed(t.Row(kStars, StarKey(t)), "state", "1") || t.Player().Marked(ClaimMark(t.path, t.form)))
        return "again";
    return std::nullopt;
}

void ClaimStars(Turn& t) {
    t.Player().Mark(ClaimMark(t.path, t.form));
    for (const json& reward : t.Master("r_star_reward")) {
        if (Field(reward, "continent_id") == t.FormText("continent_id") &&
            Field(reward, "reward_star_count") == t.FormText("star_count")) {
            const int64_t item = Number(reward, "reward_id");
            // An equipment reward comes as a row of the reply's own; items and currencies are granted.
            if (CurrencyField(item) || t.MasterRow("r_main_inventory_item", "item_id", std::to_string(item)))
                t.Grant(item, Number(reward, "reward_amount"));
        }
    }
    // Pieces and units the reward brings come as the reply's rows: the player holds them from now on.
    for (const auto& [list, table] : {std::pair{"p_equip", &kEquips}, std::pair{"p_unit", &kUnits}}) {
        if (const auto rows = t.Reply().find(list); rows != t.Reply().end() && rows->is_array()) {
            for (const json& row : *rows)
                t.Write(*table, row, true);
        }
    }
    if (!t.Row(kStars, StarKey(t)).is_null())
        t.Write(kStars,
                {{"continent_id", t.FormText("continent_id")},
                 {"reward_star_count", t.FormText("star_count")},
                 {"state", "1"}},
                false);
}

// A side story's reward: taken once, and its area's row says so.
std::optional<std::string> SubStoryTaken(Turn& t) {
    return t.Player().Marked(ClaimMark(t.path, t.form)) ? std::optional<std::string>("again") : std::nullopt;
}

void ClaimSubStory(Turn& t) {
    t.Player().Mark(ClaimMark(t.path, t.form));
    const json* story = t.MasterRow("r_sub_story", "story_id", t.FormText("story_id"));
    if (story && !t.Row(kAreas, Field(*story, "area_id")).is_null())
        t.Write(kAreas, {{"area_id", Field(*story, "area_id")}, {"sub_story_reward", "1"}}, false);
}

// --- Guild membership ---

// The guild the fixtures show a member in: the first guild of the "in_guild" variant of the
// player's guild list. A guild the player founds or joins is that one.
std::string MemberGuild(Turn& t) {
    try {
        std::vector<std::string> scenarios = {"in_guild"};
        const auto reply =
            FixtureStore(t.Fixtures(), t.Documents())
                .Reply("api/Guild/Get_my_p_guild_listEx", scenarios, {{"player_uid", t.Uid()}}, t.now);
        if (reply && reply->contains("p_guild_list") && (*reply)["p_guild_list"].is_array() &&
            !(*reply)["p_guild_list"].empty())
            return Field((*reply)["p_guild_list"].front(), "guild_uid");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "devserver: the guild list cannot be read: %s\n", e.what());
    }
    return {};
}

// Founding a guild costs the luna the guild table names; the player then leads it, under the name,
// concept, join style and introduction sent.
void CreateGuild(Turn& t) {
    const json& table = t.Master("r_guild");
    if (!table.empty())
        t.Spend(710104, Number(table.front(), "guild_create_need_luna"));
    const std::string guild = MemberGuild(t);
    t.Player().JoinGuild(t.Uid(), guild);
    t.Write(kGuilds,
            {{"guild_uid", guild},
             {"guild_name", t.FormText("guild_name")},
             {"guild_concept", t.FormText("guild_concept")},
             {"guild_join_style", t.FormText("guild_join_style")},
             {"guild_comment", t.FormText("guild_comment")}},
            false);
    // The founder's member row names the guild too (a closure's farewell reads it there).
    t.Write(kGuildMembers, {{"guild_member_uid", t.Uid()}, {"guild_name", t.FormText("guild_name")}}, false);
}

void JoinGuild(Turn& t) {
    t.Player().JoinGuild(t.Uid(), MemberGuild(t));
}

void LeaveGuild(Turn& t) {
    t.Player().LeaveGuild(t.Uid());
}

// An expelled member leaves the guild: its member lists no longer list them, and the player state
// answers the chat relay that they are no member.
void ExpelMember(Turn& t) {
    const std::string member = t.FormText("guild_member_uid");
    t.Player().LeaveGuild(member);
    t.Remove(kGuildMembers, member);
}

// --- Arena ---

void UseTicket(Turn& t) {
    const json account = t.Rows(kAccount);
    const int64_t tickets = account.empty() ? 0 : Number(account.front(), "p_point");
    t.Write(kAccount, {{"p_point", std::to_string(std::max<int64_t>(0, tickets - 1))}}, false);
}

// A refill: 10 gems for a full stock of 10 tickets, as the question shows.
void RefillTickets(Turn& t) {
    t.Spend(710105, 10);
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

// --- Battles ---

// An entry opens a battle of the area under a number of its own and charges the area's power
// capsules. While that battle has no result, an entry of the same area sent again (a retry after a
// lost answer) gets the first answer; a result closes it.
std::string EntryKey(const std::string& area) {
    return "api/Battle/PreviousWork_inBattleEX\narea " + area;
}

void EnterBattle(Turn& t) {
    json& rewards = t.Reply()["npc_reward"];
    if (rewards.is_array() && !rewards.empty()) {
        const std::string uid = std::to_string(t.Player().NextNumber("battle", 70009));
        for (json& row : rewards) {
            if (row.is_object())
                row["battle_uid"] = uid;
        }
        t.Player().SetValue("battle " + uid, t.FormText("area_id"));
    }
    if (const json* area = t.MasterRow("data17", "area_id", t.FormText("area_id")))
        t.Spend(710101, Number(*area, "need_capsule"));
}

void CloseBattle(Turn& t) {
    const std::string uid = t.FormText("battle_uid");
    if (const auto area = t.Player().Value("battle " + uid)) {
        t.Player().Forget(EntryKey(Text(*area)));
        t.Player().SetValue("battle " + uid, nullptr);
    }
}

// The first of a reply's list of bare numbers ("GetPlayerExp": [35]); 0 without one.
int64_t FirstNumber(const json& reply, const char* list) {
    const auto it = reply.find(list);
    int64_t value = 0;
    if (it == reply.end() || !it->is_array() || it->empty() || !rows::ParseLong(Text(it->front()), value))
        return 0;
    return value;
}

// The battle's experience: the player's, and each unit's of the deck it was fought with.
void GrantBattleExperience(Turn& t) {
    if (const int64_t player = FirstNumber(t.Reply(), "GetPlayerExp"); player > 0)
        t.AddToAccount("player_exp", player);
    const int64_t each = FirstNumber(t.Reply(), "GetUnitExp");
    const json deck = t.Row(kDecks, t.FormText("deck_type") + "|" + t.FormText("deck_no"));
    if (each <= 0 || deck.is_null())
        return;
    for (int i = 1; i <= 5; ++i) {
        const std::string uid = Field(deck, ("slot" + std::to_string(i)).c_str());
        const json unit = uid.empty() || uid == "0" ? json() : t.Row(kUnits, uid);
        if (!unit.is_null())
            t.Write(kUnits,
                    {{"unit_uid", uid}, {"unit_exp", std::to_string(Number(unit, "unit_exp") + each)}},
                    false);
    }
}

// A victory grants its experience, the gold of its "data2" row and the pieces of its "p_equip" rows,
// each numbered above the pieces the player holds.
void RecordVictory(Turn& t) {
    CloseBattle(t);
    GrantBattleExperience(t);
    if (const auto gold = t.Reply().find("data2");
        gold != t.Reply().end() && gold->is_array() && !gold->empty())
        t.Grant(710104, Number(gold->back(), "rt"));
    json& pieces = t.Reply()["p_equip"];
    if (!pieces.is_array())
        return;
    // Numbered from 9001 up in a run, above every piece the player holds.
    const int64_t held = std::max<int64_t>(9000, t.Highest(t.Rows(kEquips), "equip_uid"));
    for (json& piece : pieces) {
        if (!piece.is_object())
            continue;
        piece["equip_uid"] = std::to_string(t.Player().NextNumber(kEquips.name, held));
        piece["player_uid"] = t.Uid();
        t.Write(kEquips, piece, true);
    }
}

bool VictoryRead(Turn& t) {
    return CodeOf(t.Reply(), "data1") == "1";
}

bool DefeatRecorded(Turn& t) {
    const auto rows = t.Reply().find("data1");
    if (rows == t.Reply().end() || !rows->is_array())
        return false;
    return std::any_of(rows->begin(), rows->end(), [](const json& row) { return Field(row, "rt") == "1"; });
}

void RecordDefeat(Turn& t) {
    CloseBattle(t);
}

// The guild boss: an entry answers the battle's number as its code (above 0); its result is keyed
// by that number.
std::string GuildEntryKey(Turn& t) {
    return "api/Battle/PreviousWork_inBattle_GvEEX\nguild " + t.FormText("guild_uid") + " area " +
           t.FormText("area_id");
}

bool GuildEntryOpened(Turn& t) {
    return Number(t.Reply()["data"].is_array() && !t.Reply()["data"].empty() ? t.Reply()["data"].front()
                                                                             : json(),
                  "rt") > 0;
}

void EnterGuildBattle(Turn& t) {
    const std::string uid = std::to_string(t.Player().NextNumber("guild battle", 88000));
    t.Reply()["data"].front()["rt"] = uid;
    t.Player().SetValue("guild battle " + uid, GuildEntryKey(t));
}

bool GuildResultRead(Turn& t) {
    const auto rows = t.Reply().find("data");
    if (rows == t.Reply().end() || !rows->is_array() || rows->empty())
        return false;
    int64_t code = 0;
    return rows::ParseLong(Field(rows->back(), "rt"), code) && code >= 0;
}

void RecordGuildBattle(Turn& t) {
    const std::string uid = t.FormText("gve_battle_uid");
    if (const auto entry = t.Player().Value("guild battle " + uid)) {
        t.Player().Forget(Text(*entry));
        t.Player().SetValue("guild battle " + uid, nullptr);
    }
}

// --- The account ---

void StoreNickname(Turn& t) {
    t.Write(kAccount, {{"player_nickName", t.FormText("nickName")}}, false);
}

// A tutorial step reported done grants the step's rewards once (the step itself is the fixtures').
void ReportTutorialStep(Turn& t) {
    const json account = t.Rows(kAccount);
    const std::string step = account.empty() ? std::string() : Field(account.front(), "tutorial");
    if (step.empty() || step == "0" || !t.Player().Mark("tutorial " + step))
        return;
    if (const json* tutorial = t.MasterRow("r_tutorial", "tutorial_id", step)) {
        for (int i = 1; i <= 5; ++i) {
            const std::string reward = "reward" + std::to_string(i);
            t.Grant(Number(*tutorial, (reward + "_id").c_str()),
                    Number(*tutorial, (reward + "_amount").c_str()));
        }
    }
}

bool TutorialStepRead(Turn& t) {
    return Field(t.Reply(), "RT") == "1";
}

// --- Mail ---

// A receipt's reply is read as the client reads it: every reward row has its type, id and amount.
bool ReceiptReads(Turn& t) {
    const json& reply = t.Reply();
    if (!reply.is_object() || !reply.contains("mail") || !reply["mail"].is_array())
        return false;
    const auto rewards = reply.find("mail_reward");
    if (rewards == reply.end() || !rewards->is_array())
        return false;
    for (const json& row : *rewards) {
        int64_t value = 0;
        for (const char* key : {"reward_type", "reward_id", "reward_amound"}) {
            if (!rows::ParseLong(Field(row, key), value))
                return false;
        }
    }
    return true;
}

// Grants a mail's gifts (items, and the pieces of equipment it carries) and takes the mail away.
void Receive(Turn& t, const std::string& mailUid, json& rewards) {
    if (t.Row(kMail, mailUid).is_null())
        return;
    const json equips = t.Rows(kMailEquips);
    for (const json& gift : t.Rows(kMailGifts)) {
        if (Field(gift, "mail_uid") != mailUid)
            continue;
        if (Number(gift, "reward_type") == 0) {
            t.Grant(Number(gift, "reward_id"), Number(gift, "reward_amound"));
        } else if (const json* piece = Find(equips, "equip_uid", Field(gift, "reward_id"))) {
            json owned = *piece;
            owned["player_uid"] = t.Uid();
            t.Write(kEquips, owned, true);
            t.Remove(kMailEquips, Field(*piece, "equip_uid"));
        }
        rewards.push_back(gift);
    }
    t.Remove(kMailGifts, mailUid);
    t.Remove(kMail, mailUid);
}

// One mail: received (its gifts granted) or, with nothing to receive, deleted.
void ReceiveMail(Turn& t) {
    json rewards = json::array();
    Receive(t, t.FormText("mail_uid"), rewards);
    t.Reply()["mail_reward"] = std::move(rewards);
}

// Every mail with something to receive (a type above 0).
void ReceiveAllMail(Turn& t) {
    json rewards = json::array();
    for (const json& mail : t.Rows(kMail)) {
        if (Number(mail, "mail_type") > 0)
            Receive(t, Field(mail, "mail_uid"), rewards);
    }
    t.Reply()["mail_reward"] = std::move(rewards);
}

// --- Gacha ---

// The character draw answers "0" when it drew.
bool CharacterDrawAccepts(Turn& t) {
    return CodeOf(t.Reply(), "data") == "0";
}

constexpr int64_t kDrawTicket = 710200;

// A draw the player cannot pay is refused (the "error" reply), so no balance goes below nothing.
std::optional<std::string> DrawUnpaid(Turn& t) {
    const json* gacha = t.MasterRow("r_cgacha", "gacha_id", t.FormText("_gacha_id"));
    if (!gacha)
        return std::nullopt;
    const int64_t type = Number(*gacha, "gacha_type");
    const int64_t price = Number(*gacha, "price");
    const json account = t.Rows(kAccount);
    const int64_t bought = account.empty() ? 0 : Number(account.front(), "cash_lon");
    const bool paid =
        type == 0 ? bought >= price : t.Holding(710105) >= price || (type == 1 && t.Holding(kDrawTicket) > 0);
    return paid ? std::nullopt : std::optional<std::string>("error");
}

// A character draw: its price as the draw's row sets it (the daily draw from bought diamonds, a single
// draw with a ticket while the player holds one, else gems), and every unit the reply drew joins the
// player's units, shaped as the units the player already holds.
void DrawCharacters(Turn& t) {
    if (const json* gacha = t.MasterRow("r_cgacha", "gacha_id", t.FormText("_gacha_id"))) {
        const int64_t type = Number(*gacha, "gacha_type");
        const int64_t price = Number(*gacha, "price");
        if (type == 0)
            t.AddToAccount("cash_lon", -price);
        else if (type == 1 && t.Holding(kDrawTicket) > 0)
            t.Spend(kDrawTicket, 1);
        else
            t.Spend(710105, price);
    }
    const auto drawn = t.Reply().find("cgacha_result");
    if (drawn == t.Reply().end() || !drawn->is_array())
        return;
    const json units = t.Rows(kUnits);
    json shape = units.empty() ? json::object() : units.front();
    int64_t uid = t.Highest(units, "unit_uid");
    for (const json& card : *drawn) {
        const std::string unitId = Field(card, "unit_id");
        if (unitId.empty())
            continue;
        t.Write(kUnits, NewUnit(t, shape, unitId, ++uid), true);
    }
}

const Rule kRules[] = {
    {"api/Shop/Buying_ShoppingEx", "data", BuyGoods},
    {"api/Shop/Buying_CapsuleEx", "data", BuyCapsules},
    {"api/Gacha/CGachaEX", nullptr, DrawCharacters, DrawUnpaid, CharacterDrawAccepts},
    {"api/MyRoom/SetPlayerMyRoomShopDataEX", nullptr, SaveProduct, nullptr, ProductSaveAccepts},
    {"api/MyRoom/ProductSellEX", "data", SellProducts},
    {"api/MyRoom/AllMyRoomStorageEX", "data", StoreAll},
    {"api/MyRoom/InventoryMyRoomProductEX", "data", ClearFloor},
    {"api/MyRoom/LocateMyRoomProductsEX", "data", LocateTheme},
    {"api/MyRoom/BuyMyRoomThemeEX", "data", BuyTheme},
    {"api/MyRoom/Get_p_resourceEX", "data", Harvest, NothingGathered},
    {"api/MyRoom/Get_p_resource_ALLEX", "data", HarvestAll},
    {"api/MyRoom/ProductUpgradeEX", "data", StartUpgrade},
    {"api/MyRoom/ProductUpgradeCompleteEX", "data", FinishUpgrade},
    {"api/MyRoom/ProductUpgradeCancelEX", "data", CancelUpgrade},
    {"api/Mail/GetMailGiftEX", nullptr, ReceiveMail, nullptr, ReceiptReads},
    {"api/Mail/GetMailGiftALLEX", nullptr, ReceiveAllMail, nullptr, ReceiptReads},
    {"api/MyRoom/SetMyRoomChatEX", "data", WriteGuestbook},
    {"api/MyRoom/DelMyRoomChatEX", "data", DeleteGuestbookLine},
    {"api/MyRoom/SetMyRoomUnitEX", nullptr, SaveRoomUnits, nullptr, RoomUnitsSaveAccepts},
    {"api/DailyMission/GetMissionRewardEX", "data", ClaimDailyMission, DailyTaken},
    {"api/DailyMission/GetMissionRewardAllEX", nullptr, ClaimAll, NothingToClaim, RewardListReads},
    {"api/Mission/GetAchieveRewardEX", "data", ClaimAchievement, AchievementTaken},
    {"api/Event/GetEventRewardEX", "rt", ClaimEvent, EventTaken},
    {"api/Common/Get_Attendance_RewardEX", "data1", ClaimAttendance, AttendanceTaken},
    {"api/Common/Get_Event_Attendance_RewardEX", "data1", ClaimEventAttendance},
    {"api/Mission/GetStarRewardEX", "data", ClaimStars, StarsTaken},
    {"api/StoryBook/Check_sub_story_rewardEx", "data", ClaimSubStory, SubStoryTaken},
    {"api/Guild/Create_p_guild", "data", CreateGuild},
    {"api/Guild/InvitationAccept_p_guildEx", "data", JoinGuild},
    {"api/Guild/Secession_p_guildEx", "data", LeaveGuild},
    {"api/Guild/Guild_Member_FireEx", "data", ExpelMember},
    {"api/Arena/ArenaUseTicketEX", "rt", UseTicket},
    {"api/Arena/ArenaRefileBattleTiketForUserEX", "rt", RefillTickets},
    {"api/Arena/ArenaBattleResultEX", nullptr, LogArenaBattle, nullptr, BattleLogRead},
    {"api/Battle/PreviousWork_inBattleEX", "data", EnterBattle},
    {"api/Battle/Arrange_BattleResultEX", nullptr, RecordVictory, nullptr, VictoryRead},
    {"api/Battle/Defeat_BattleResultEX", nullptr, RecordDefeat, nullptr, DefeatRecorded},
    {"api/Battle/PreviousWork_inBattle_GvEEX", nullptr, EnterGuildBattle, nullptr, GuildEntryOpened},
    {"api/Battle/GvEResultEX", nullptr, RecordGuildBattle, nullptr, GuildResultRead},
    {"api/Start/SetNickNameEX", "data1", StoreNickname},
    {"api/Tutorial/TutorialProgressEX", nullptr, ReportTutorialStep, nullptr, TutorialStepRead},
};

// Every rule of the server: this file's and those of the feature files beside it.
const Rule* RuleOf(const std::string& path) {
    static const std::span<const Rule> lists[] = {
        kRules,           SupplyRules(),          IncubationRules(), ShelterRules(), UnitGrowthRules(),
        EquipmentRules(), GuildAttendanceRules(), MyRoomGiftRules(),
    };
    for (const std::span<const Rule> list : lists) {
        for (const Rule& rule : list) {
            if (path == rule.path)
                return &rule;
        }
    }
    return nullptr;
}

// The one-time claims of paths with an "again" variant and no rule of their own: a claim is the
// path and its whole form, taken once it was accepted.
std::string ClaimMark(const std::string& path, const json& form) {
    return "claim " + path + "\n" + form.dump();
}

bool Accepted(Turn& t, const Rule* rule) {
    if (rule && rule->accepts)
        return rule->accepts(t);
    const char* list = rule && rule->code_list ? rule->code_list : nullptr;
    if (list)
        return CodeOf(t.Reply(), list) == "1";
    for (const char* any : {"data", "data1", "rt", "RT", "rt_type"}) {
        const std::string code = CodeOf(t.Reply(), any);
        if (!code.empty())
            return code == "1";
    }
    return false;
}

}  // namespace

PlayerRules::PlayerRules(std::filesystem::path fixtures, DocumentCache& documents)
    : fixtures_(std::move(fixtures)), documents_(documents) {}

bool PlayerRules::Changes(const std::string& path) const {
    if (RuleOf(path))
        return true;
    std::error_code ec;
    const auto again = FileBelow(fixtures_, path + ".again.json");
    return again && std::filesystem::is_regular_file(*again, ec);
}

std::optional<std::string> PlayerRules::RepeatKey(const std::string& path, const json& form) const {
    // A post that names its own key.
    const struct {
        const char* path;
        std::vector<const char*> keys;
    } keyed[] = {
        {"api/Shop/Buying_ShoppingEx", {"order_id"}},
        {"api/Battle/Arrange_BattleResultEX", {"battle_uid"}},
        {"api/Battle/Defeat_BattleResultEX", {"battle_uid"}},
        {"api/Battle/GvEResultEX", {"gve_battle_uid"}},
        {"api/Arena/ArenaBattleResultEX", {"battle_time", "enemy_uid"}},
    };
    for (const auto& k : keyed) {
        if (path != k.path)
            continue;
        for (const char* name : k.keys) {
            const std::string value = Field(form, name);
            // No key, no repeat: goods paid with gems or luna carry no order id and are bought again.
            if (value.empty() || value == "0")
                return std::nullopt;
        }
        // A repeat sends the first send's form whole; a post of another form with the same key is
        // another post.
        return path + "\n" + form.dump();
    }
    // The entries: the battle of an area, or the guild boss battle of a guild's area, stays open until
    // its result, and an entry sent again meanwhile is its repeat.
    if (path == "api/Battle/PreviousWork_inBattleEX")
        return EntryKey(Field(form, "area_id"));
    if (path == "api/Battle/PreviousWork_inBattle_GvEEX") {
        if (const std::string uid = Field(form, "gve_battle_uid"); !uid.empty() && uid != "0")
            return path + "\ngve_battle_uid " + uid;
        return path + "\nguild " + Field(form, "guild_uid") + " area " + Field(form, "area_id");
    }
    return std::nullopt;
}

std::vector<std::string> PlayerRules::Variants(const std::string& path, const json& form,
                                               const std::vector<std::string>& scenarios, int64_t now_ms) {
    std::vector<std::string> variants;
    if (const auto room = kRoomLoads.find(path); room != kRoomLoads.end()) {
        if (const auto variant = RoomVariant(Field(form, room->second)))
            variants.push_back(*variant);
    }
    if (path.starts_with("api/Guild/") || path == "api/MainScene/ServerCommunicationIntegrationEX") {
        for (const char* key : {"player_uid", "_player_uid"}) {
            if (const std::string uid = Field(form, key); !uid.empty() && player_.GuildOf(uid)) {
                variants.push_back("in_guild");
                break;
            }
        }
    }
    const Rule* rule = RuleOf(path);
    Turn turn(*this, path, form, scenarios, now_ms, nullptr);
    if (rule && rule->variant) {
        if (auto variant = rule->variant(turn))
            variants.push_back(*variant);
    } else if (!rule && player_.Marked(ClaimMark(path, form))) {
        variants.push_back("again");
    }
    return variants;
}

std::vector<std::string> PlayerRules::Refusals(const std::string& path, const json& form,
                                               const std::vector<std::string>& scenarios, int64_t now_ms) {
    const Rule* rule = RuleOf(path);
    if (!rule || !rule->refusal)
        return {};
    Turn turn(*this, path, form, scenarios, now_ms, nullptr);
    try {
        if (auto refusal = rule->refusal(turn))
            return {*refusal};
    } catch (const std::exception& e) {
        std::fprintf(stderr, "devserver: %s could not be checked against the player: %s\n", path.c_str(),
                     e.what());
    }
    return {};
}

void PlayerRules::Apply(const std::string& path, const json& form, json& reply,
                        const std::vector<std::string>& scenarios, const std::string& variant,
                        int64_t now_ms) {
    const Rule* rule = RuleOf(path);
    Turn turn(*this, path, form, scenarios, now_ms, &reply, variant);
    // An unreadable answer is sent as written and changes nothing.
    if (!Changes(path) || Unreadable(variant) || !Accepted(turn, rule))
        return;
    try {
        if (rule)
            rule->apply(turn);
        else
            player_.Mark(ClaimMark(path, form));
    } catch (const std::exception& e) {
        // A seed or master row of an unexpected shape: the call is answered as its fixture says.
        std::fprintf(stderr, "devserver: %s changed the player only in part: %s\n", path.c_str(), e.what());
    }
}

void PlayerRules::Show(const std::string& path, const json& form, const std::vector<std::string>& scenarios,
                       const std::string& variant, int64_t now_ms, json& reply) {
    if (!reply.is_object() || Unreadable(variant))
        return;
    // The expeditions are listed whole wherever a reply lists them: the player's list as it stands,
    // whatever rows the reply's own fixture gives.
    if (const auto it = reply.find("p_supplyinfo"); it != reply.end() && it->is_array())
        *it = Turn(*this, path, form, scenarios, now_ms, nullptr).Rows(kSupply);
    const bool whole = kWholeLoads.contains(path);
    auto show = [&](const char* list, const PlayerTable& table, bool all, const std::string& owner = {}) {
        const auto it = reply.find(list);
        if (it != reply.end() && it->is_array())
            player_.Show(table, owner, *it, all);
    };
    show("UserData", kAccount, false);
    show("userdata", kAccount, false);
    show("p_main_inventory_item", kItems, whole);
    if (!OthersUnits(path)) {
        show("p_unit", kUnits, whole);
        show("p_equip", kEquips, whole);
    }
    show("p_shop", kShop, whole);
    show("p_DailyMission", kDaily, whole);
    show("p_achieve", kAchieve, whole);
    show("p_event", kEvents, whole);
    show("p_attendance", kAttendance, false);
    show("p_event_attendance", kEventAttendance, false);
    show("p_star_reward", kStars, false);
    show("p_area", kAreas, false);
    show("p_junkmarket", kJunkmarket, false);
    show("p_gift", kGifts, whole);
    if (path == "api/DailyMission/GetDaliyMissionEX")
        show("mission", kDaily, true);
    if (path.starts_with("api/Guild/") || path == "api/MainScene/ServerCommunicationIntegrationEX") {
        show("p_guild_list", kGuilds, false);
        show("p_guild_member", kGuildMembers, false);
    }
    if (path.starts_with("api/Arena/"))
        show("p_arena_battlelog", kArenaLogs, whole);
    if (path == "api/Common/Get_Event_Attendance_RewardEX")
        show("data2", kEventAttendance, false);
    if (path.starts_with("api/Mail/")) {
        show("mail", kMail, whole);
        show("mail_gift", kMailGifts, whole);
        show("mail_equip", kMailEquips, whole);
    }
    if (path == "api/MyRoom/GetPlayerMyRoomShopDataEX")
        show("data", kProducts, true, Field(form, "puid"));
    if (path == "api/MyRoom/GetMyRoomChatEX")
        show("data1", kGuestbook, true, Field(form, "player_uid"));
    if (path == "api/MyRoom/GetMyRoomUnitEX")
        show("data1", kRoomUnits, true, Field(form, "player_uid"));
}

}  // namespace devserver
