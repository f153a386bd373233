// MyRoom of the signed-in player: products bought, placed, stored, sold and upgraded, their harvests,
// the themes, the characters placed on a floor, and the guestbooks of the player's and others' rooms.
#include <limits>
#include <set>

#include "boot/RowReader.h"
#include "devserver/Turn.h"

namespace devserver {

namespace {

// A room's changes are the signed-in player's own room's, whichever room the form names.
std::string RoomOwner(Turn& t) {
    return t.Uid();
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
        t.Spend(kGoldItem, Number(*product, "gold_price"));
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

// A save the room refuses (no copy answered): a copy the player does not hold moved, or a purchase of
// a product the master data does not list or whose gold the player does not hold. A purchase sent
// again into the cell its copy already stands in is its retry, answered with that copy.
std::optional<std::string> CannotSaveProduct(Turn& t) {
    const std::string owner = RoomOwner(t);
    if (!t.FormIn("pduid", 0, std::numeric_limits<int32_t>::max()))
        return "myroom_refused";
    if (t.FormNumber("pduid") != 0)
        return t.Row(kProducts, t.FormText("pduid"), owner).is_null()
                   ? std::optional<std::string>("myroom_refused")
                   : std::nullopt;
    const json* product = t.MasterRow("product", "product_id", t.FormText("pdid"));
    if (!product)
        return "myroom_refused";
    const json place = {{"product_x", t.FormText("pdx")},
                        {"product_y", t.FormText("pdy")},
                        {"is_location", t.FormText("isl")},
                        {"is_rotate", t.FormText("isr")}};
    const std::string cell = "bought " + owner + " " + t.FormText("pdid") + " " + place.dump();
    for (const json& copy : t.Rows(kProducts, owner)) {
        if (t.Player().Marked(cell + " " + Field(copy, "product_uid")))
            return std::nullopt;
    }
    return t.Holds(kGoldItem, Number(*product, "gold_price")) ? std::nullopt
                                                              : std::optional<std::string>("myroom_refused");
}

// The copies of a product the room holds in storage, the newest first.
std::vector<int64_t> StoredCopies(Turn& t, const std::string& productId) {
    std::vector<int64_t> stored;
    for (const json& copy : t.Rows(kProducts, RoomOwner(t))) {
        if (Field(copy, "product_id") == productId && Number(copy, "is_location") == 0)
            stored.push_back(Number(copy, "product_uid"));
    }
    std::sort(stored.rbegin(), stored.rend());
    return stored;
}

// A sale of more copies than storage holds, of none, or of a product the master data does not list
// (-1).
std::optional<std::string> CannotSell(Turn& t) {
    const auto count = t.FormIn("count", 1, 1000);
    if (!count || !t.MasterRow("product", "product_id", t.FormText("pdid")) ||
        static_cast<int64_t>(StoredCopies(t, t.FormText("pdid")).size()) < *count)
        return "myroom_refused";
    return std::nullopt;
}

// Sells stored copies of a product, the newest first, for their sale price in luna.
void SellProducts(Turn& t) {
    const std::string owner = RoomOwner(t);
    const std::string productId = t.FormText("pdid");
    const std::vector<int64_t> stored = StoredCopies(t, productId);
    const auto sold =
        std::min<size_t>(stored.size(), static_cast<size_t>(t.FormIn("count", 1, 1000).value_or(0)));
    for (size_t i = 0; i < sold; ++i)
        t.Remove(kProducts, std::to_string(stored[i]), owner);
    if (const json* product = t.MasterRow("product", "product_id", productId))
        t.Grant(kGoldItem, Number(*product, "sell_price") * static_cast<int64_t>(sold));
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
// The room has three floors; storing one it does not have is refused (-1).
constexpr int64_t kFloors = 3;
std::optional<std::string> NoSuchFloor(Turn& t) {
    return t.FormIn("floor", 1, kFloors) ? std::nullopt : std::optional<std::string>("myroom_refused");
}

void StoreAll(Turn& t) {
    StoreFloor(t, t.FormNumber("isPutFunctionally") == 1);
}
void ClearFloor(Turn& t) {
    StoreFloor(t, true);
}

// A list that names a copy the room does not hold, or a place off the room's floors (-1).
std::optional<std::string> CannotLocate(Turn& t) {
    const auto list = t.form.find("product_list");
    if (list == t.form.end() || !list->is_array())
        return "myroom_refused";
    const json held = t.Rows(kProducts, RoomOwner(t));
    for (const json& record : *list) {
        int64_t floor = -1;
        if (!Find(held, "product_uid", Field(record, "product_uid")) ||
            !rows::ParseLong(Field(record, "is_location"), floor) || floor < 0 || floor > kFloors)
            return "myroom_refused";
    }
    return std::nullopt;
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

// The product type of a theme: a whole furniture set sold as one product.
constexpr int64_t kThemeType = 5;

// A theme's pieces as the theme table lays them out (a row a copy), by product in the order of each
// product's first row, with the number of copies the theme holds; none for an id that is no theme.
std::vector<std::pair<std::string, int64_t>> ThemePieces(Turn& t, const std::string& theme) {
    std::vector<std::pair<std::string, int64_t>> pieces;
    const json* product = theme.empty() ? nullptr : t.MasterRow("product", "product_id", theme);
    if (!product || Number(*product, "product_type") != kThemeType)
        return pieces;
    for (const json& row : t.Master("r_myroom_product_theme")) {
        if (Field(row, "theme_id") != theme)
            continue;
        const std::string product = Field(row, "product_id");
        const auto it =
            std::find_if(pieces.begin(), pieces.end(), [&](const auto& p) { return p.first == product; });
        if (it == pieces.end())
            pieces.emplace_back(product, 1);
        else
            ++it->second;
    }
    return pieces;
}

int64_t CopiesHeld(const json& held, const std::string& product) {
    int64_t owned = 0;
    for (const json& copy : held)
        owned += Field(copy, "product_id") == product ? 1 : 0;
    return owned;
}

// The gold of the theme's pieces the player lacks, each at its own gold price.
int64_t ThemeCost(Turn& t, const std::vector<std::pair<std::string, int64_t>>& pieces, const json& held) {
    int64_t cost = 0;
    for (const auto& [product, need] : pieces) {
        const json* row = t.MasterRow("product", "product_id", product);
        cost +=
            std::max<int64_t>(0, need - CopiesHeld(held, product)) * (row ? Number(*row, "gold_price") : 0);
    }
    return cost;
}

// Buys the copies of a theme the player lacks at their gold price, and the theme itself, into storage.
void BuyTheme(Turn& t) {
    const std::string owner = RoomOwner(t);
    json held = t.Rows(kProducts, owner);
    const std::string theme = t.FormText("theme_id");
    const auto pieces = ThemePieces(t, theme);
    const int64_t cost = ThemeCost(t, pieces, held);
    auto buy = [&](const std::string& productId, int64_t count) {
        for (int64_t i = CopiesHeld(held, productId); i < count; ++i) {
            json copy = NewCopy(t, owner, productId, held);
            t.Write(kProducts, copy, true, owner);
            held.push_back(std::move(copy));
        }
    };
    for (const auto& [product, need] : pieces)
        buy(product, need);
    buy(theme, 1);
    t.Spend(kGoldItem, cost);
}

// A theme is bought by its own id, a theme product the theme table lays out, at the price of its own
// pieces the player lacks, whatever the list says: the list the purchase popup sends names the theme's
// pieces, each product of it once, with a count from 0 to 1,000 (the popup's own count of them). An id
// of no theme, a list naming anything else, or the gold of the pieces lacked not held is refused (-1).
std::optional<std::string> CannotBuyTheme(Turn& t) {
    const auto pieces = ThemePieces(t, t.FormText("theme_id"));
    if (pieces.empty())
        return "myroom_refused";
    if (const auto list = t.form.find("product_list"); list != t.form.end()) {
        if (!list->is_array())
            return "myroom_refused";
        std::set<std::string> named;
        for (const json& line : *list) {
            int64_t count = 0;
            const std::string product = Field(line, "id");
            if (!rows::ParseLong(Field(line, "count"), count) || !named.insert(product).second)
                return "myroom_refused";
            const auto piece =
                std::find_if(pieces.begin(), pieces.end(), [&](const auto& p) { return p.first == product; });
            if (piece == pieces.end() || count < 0 || count > 1000)
                return "myroom_refused";
        }
    }
    const int64_t cost = ThemeCost(t, pieces, t.Rows(kProducts, RoomOwner(t)));
    return t.Holds(kGoldItem, cost) ? std::nullopt : std::optional<std::string>("myroom_refused");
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
    t.Spend(kGoldItem, level ? Number(*level, "up_cost") : 0);
    const int64_t minutes = level ? Number(*level, "up_time") : 0;
    t.Write(kProducts,
            {{"product_uid", Field(copy, "product_uid")},
             {"is_upgraded", "1"},
             {"upgrade_time", TimeText(t.now + minutes * 60'000, false)}},
            false, RoomOwner(t));
}

// An upgrade of a copy the player does not hold, or of one upgrading already (-1); its luna not held (3).
std::optional<std::string> CannotUpgrade(Turn& t) {
    const json copy = HeldCopy(t, "product_uid");
    if (copy.is_null() || Number(copy, "is_upgraded") == 1)
        return "upgrade_refused";
    const json* level = LevelRow(t, copy);
    return t.Holds(kGoldItem, level ? Number(*level, "up_cost") : 0)
               ? std::nullopt
               : std::optional<std::string>("myroom_refused");
}

// An upgrade completed before its time is up, or of no copy upgrading (-1).
std::optional<std::string> UpgradeNotDue(Turn& t) {
    const json copy = HeldCopy(t, "product_uid");
    if (copy.is_null() || Number(copy, "is_upgraded") != 1)
        return "upgrade_refused";
    const auto due = ParseTime(Field(copy, "upgrade_time"));
    return due && *due <= t.now ? std::nullopt : std::optional<std::string>("upgrade_refused");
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

// A cancel of a copy that is not upgrading, or not held (-1).
std::optional<std::string> NotUpgrading(Turn& t) {
    const json copy = HeldCopy(t, "product_uid");
    return copy.is_null() || Number(copy, "is_upgraded") != 1 ? std::optional<std::string>("myroom_refused")
                                                              : std::nullopt;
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

// The guestbook of a room: a line written by the signed-in player into the room of "muid", and one
// taken out by the room's owner or by its writer.
void WriteGuestbook(Turn& t) {
    const std::string owner = t.FormText("muid");
    const json lines = t.Rows(kGuestbook, owner);
    const json account = t.Rows(kAccount);
    std::string nick = account.empty() ? std::string() : Field(account.front(), "player_nickName");
    if (nick.empty())
        nick = "Guest";
    // Numbered from 901 up in a run, above every line the guestbook holds, by the room's owner: two
    // writers never take one number.
    const int64_t uid = t.StateOf(owner).NextNumber(std::string(kGuestbook.name) + "@" + owner,
                                                    std::max<int64_t>(900, t.Highest(lines, "chat_uid")));
    t.Write(kGuestbook,
            {{"chat_uid", std::to_string(uid)},
             {"puid", t.Uid()},
             {"cid", "111002"},
             {"c_linked", "0"},
             {"nick", nick},
             {"txt", t.FormText("txt")},
             {"chatTime", TimeText(t.now, false)}},
            true, owner);
}

bool MayDeleteLine(Turn& t) {
    const std::string owner = t.FormText("owner_uid");
    if (owner == t.Uid())
        return true;
    const json line = t.Row(kGuestbook, t.FormText("chat_uid"), owner);
    return !line.is_null() && Field(line, "puid") == t.Uid();
}

// Another's line in another's room is not the player's to take out, nor a line the room does not
// hold.
std::optional<std::string> NotTheirLine(Turn& t) {
    const std::string owner = t.FormText("owner_uid");
    if (t.Row(kGuestbook, t.FormText("chat_uid"), owner).is_null() || !MayDeleteLine(t))
        return "myroom_refused";
    return std::nullopt;
}

// A line with no text, or one into the room of nobody the world holds; a room whose owner blocked the
// writer is closed to it.
std::optional<std::string> CannotWriteLine(Turn& t) {
    if (t.FormText("txt").empty() || !t.Card(t.FormText("muid")).known)
        return "myroom_refused";
    return GuestbookClosed(t);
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

// Characters the player does not hold (among its units or the room's own), or one of them named
// twice: the room stays as it was.
std::optional<std::string> CannotPlaceUnits(Turn& t) {
    if (!t.FormIn("floor", 1, kFloors))
        return "myroom_refused";
    const json units = t.Rows(kUnits);
    const json room = t.Rows(kRoomUnits, RoomOwner(t));
    std::set<std::string> placed;
    for (int i = 1; i <= 5; ++i) {
        const std::string key = "uid" + std::to_string(i);
        if (t.FormNumber(key.c_str()) == 0)
            continue;
        const std::string uid = t.FormText(key.c_str());
        if ((!Find(units, "unit_uid", uid) && !Find(room, "unit_uid", uid)) || !placed.insert(uid).second)
            return "myroom_refused";
    }
    return std::nullopt;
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

const Rule kMyRoomRules[] = {
    {"api/MyRoom/SetPlayerMyRoomShopDataEX", nullptr, SaveProduct, nullptr, ProductSaveAccepts,
     CannotSaveProduct},
    {"api/MyRoom/ProductSellEX", "data", SellProducts, nullptr, nullptr, CannotSell},
    {"api/MyRoom/AllMyRoomStorageEX", "data", StoreAll, nullptr, nullptr, NoSuchFloor},
    {"api/MyRoom/InventoryMyRoomProductEX", "data", ClearFloor, nullptr, nullptr, NoSuchFloor},
    {"api/MyRoom/LocateMyRoomProductsEX", "data", LocateTheme, nullptr, nullptr, CannotLocate},
    {"api/MyRoom/BuyMyRoomThemeEX", "data", BuyTheme, nullptr, nullptr, CannotBuyTheme},
    {"api/MyRoom/Get_p_resourceEX", "data", Harvest, NothingGathered},
    {"api/MyRoom/Get_p_resource_ALLEX", "data", HarvestAll},
    {"api/MyRoom/ProductUpgradeEX", "data", StartUpgrade, nullptr, nullptr, CannotUpgrade},
    {"api/MyRoom/ProductUpgradeCompleteEX", "data", FinishUpgrade, nullptr, nullptr, UpgradeNotDue},
    {"api/MyRoom/ProductUpgradeCancelEX", "data", CancelUpgrade, nullptr, nullptr, NotUpgrading},
    {"api/MyRoom/SetMyRoomChatEX", "data", WriteGuestbook, nullptr, nullptr, CannotWriteLine},
    {"api/MyRoom/DelMyRoomChatEX", "data", DeleteGuestbookLine, nullptr, nullptr, NotTheirLine},
    {"api/MyRoom/SetMyRoomUnitEX", nullptr, SaveRoomUnits, nullptr, RoomUnitsSaveAccepts, CannotPlaceUnits},
};

}  // namespace

std::span<const Rule> MyRoomRules() {
    return kMyRoomRules;
}

}  // namespace devserver
