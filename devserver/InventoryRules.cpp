// The main inventory on the run's player: items sold for their price, boxes opened for what they
// hold, and the new marks cleared once the inventory has shown them.
#include <functional>
#include <limits>
#include <map>

#include "boot/RowReader.h"
#include "devserver/Turn.h"

namespace devserver {

namespace {

constexpr int64_t kRandomBox = 11;  // ITEM_GET_RANDOM
constexpr int64_t kChoiceBox = 12;  // ITEM_GET_SELECT

const json* ItemRow(Turn& t, const std::string& item) {
    return t.MasterRow("r_main_inventory_item", "item_id", item);
}

// --- Sale ---

// An item the player does not hold that many of, one with no sale price, or a box (-1); the reply
// lists no row, so the inventory stays as it was.
std::optional<std::string> CannotSell(Turn& t) {
    const json* item = ItemRow(t, t.FormText("item_id"));
    const int64_t held =
        t.Row(kItems, t.FormText("item_id")).is_null() ? 0 : t.Holding(t.FormNumber("item_id"));
    const auto amount = t.FormIn("amount", 1, std::max<int64_t>(1, held));
    if (!item || !amount || held < *amount || Number(*item, "sell_price") < 1 ||
        Number(*item, "item_category") == kRandomBox || Number(*item, "item_category") == kChoiceBox)
        return "sell_refused";
    return std::nullopt;
}

bool SaleRead(Turn& t) {
    const auto rt = t.Reply().find("RT");
    return rt != t.Reply().end() && rt->is_array() && !rt->empty() && Text(rt->front()) == "1";
}

// The items leave the inventory for their sale price in gold; the reply's row is the item as it
// now stands.
void Sell(Turn& t) {
    const std::string id = t.FormText("item_id");
    const json* item = ItemRow(t, id);
    const auto amount = t.FormIn("amount", 1, t.Holding(t.FormNumber("item_id")));
    if (!item || !amount)
        return;
    t.Spend(t.FormNumber("item_id"), *amount);
    t.Grant(kGoldItem, Number(*item, "sell_price") * *amount);
    const json row = t.Row(kItems, id);
    t.Reply()["p_main_inventory_item"] = row.is_null() ? json::array() : json::array({row});
}

// --- Boxes ---

// The items a box may give, in master order: its category's rows (the table of the item use panel).
std::vector<std::string> Candidates(Turn& t, int64_t box) {
    int64_t category = 10;
    std::function<bool(int64_t)> keep = [](int64_t) { return true; };
    switch (box) {
        case 750001:
        case 750006:
            category = 3;
            keep = [](int64_t id) { return id != 740304; };
            break;
        case 750002:
        case 750007:
            category = 9;
            keep = [](int64_t id) { return id % 2 == 0; };
            break;
        case 750003:
        case 750008:
            category = 9;
            keep = [](int64_t id) { return id % 2 == 1; };
            break;
        case 750004:
        case 750009:
            category = 2;
            break;
        case 750011:
        case 750012:
            category = 1;
            keep = [](int64_t id) { return id != 740105; };
            break;
        default:
            break;
    }
    std::vector<std::string> ids;
    for (const json& row : t.Master("r_main_inventory_item")) {
        if (Number(row, "item_category") == category && keep(Number(row, "item_id")))
            ids.push_back(Field(row, "item_id"));
    }
    return ids;
}

// A box the player does not hold that many of, an item that is no box, or a choice box's pick that
// is none of its items (-1).
std::optional<std::string> CannotUse(Turn& t) {
    const json* box = ItemRow(t, t.FormText("item_id"));
    const int64_t held =
        t.Row(kItems, t.FormText("item_id")).is_null() ? 0 : t.Holding(t.FormNumber("item_id"));
    const auto count = t.FormIn("use_count", 1, std::max<int64_t>(1, held));
    if (!box || !count || held < *count)
        return "error";
    const int64_t category = Number(*box, "item_category");
    if (category != kRandomBox && category != kChoiceBox)
        return "error";
    const auto candidates = Candidates(t, Number(*box, "item_id"));
    if (candidates.empty())
        return "error";
    if (category == kChoiceBox &&
        std::find(candidates.begin(), candidates.end(), t.FormText("selected_id")) == candidates.end())
        return "error";
    return std::nullopt;
}

// The boxes are opened: a choice box gives the item picked, a random box one of its items each, in
// turn over the run's openings; the reply lists what they gave.
void Use(Turn& t) {
    const json* box = ItemRow(t, t.FormText("item_id"));
    const auto count = t.FormIn("use_count", 1, t.Holding(t.FormNumber("item_id")));
    if (!box || !count)
        return;
    const auto candidates = Candidates(t, Number(*box, "item_id"));
    if (candidates.empty())
        return;
    t.Spend(t.FormNumber("item_id"), *count);
    std::map<std::string, int64_t> given;
    for (int64_t i = 0; i < *count; ++i) {
        const std::string item =
            Number(*box, "item_category") == kChoiceBox
                ? t.FormText("selected_id")
                : candidates[static_cast<size_t>(t.Player().NextNumber("box opened", 0) - 1) %
                             candidates.size()];
        given[item] += 1;
    }
    json items = json::array();
    for (const auto& [item, amount] : given) {
        int64_t id = 0;
        if (rows::ParseLong(item, id))
            t.Grant(id, amount);
        items.push_back({{"item_id", item}, {"amound", std::to_string(amount)}});
    }
    t.Reply()["items"] = std::move(items);
}

// --- New marks ---

// The player's row of an item as the inventory shows it: the account's, else the inventory load's.
json InventoryRow(Turn& t, const std::string& item) {
    json row = t.Row(kItems, item);
    if (!row.is_null())
        return row;
    try {
        const auto reply =
            FixtureStore(t.Fixtures(), t.Documents())
                .Reply("api/MainInventory/GetInventoryDataEX", {}, {{"player_uid", t.Uid()}}, t.now);
        if (reply && reply->contains("p_main_inventory_item"))
            if (const json* listed = Find((*reply)["p_main_inventory_item"], "item_id", item))
                return *listed;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "devserver: the inventory load cannot be read: %s\n", e.what());
    }
    return nullptr;
}

// The ids of the form's list, each a whole number; none when the list is no list of numbers.
std::optional<std::vector<std::string>> Ids(Turn& t) {
    const auto ids = t.form.find("ids");
    if (ids == t.form.end() || !ids->is_array())
        return std::nullopt;
    std::vector<std::string> out;
    for (const json& id : *ids) {
        int64_t value = 0;
        if (!rows::ParseLong(Text(id), value))
            return std::nullopt;
        out.push_back(std::to_string(value));
    }
    return out;
}

// A list that is none, an item type out of 0 to 3, or a piece or item the player does not hold (-1).
std::optional<std::string> CannotClear(Turn& t) {
    const auto ids = Ids(t);
    const auto type = t.FormIn("item_type", 0, 3);
    if (!ids || !type)
        return "error";
    for (const std::string& id : *ids) {
        const bool held = *type == 0 ? !t.Row(kEquips, id).is_null() : !InventoryRow(t, id).is_null();
        if (!held)
            return "error";
    }
    return std::nullopt;
}

// The marks stay cleared: every later load shows the pieces and items as seen.
void ClearNewMarks(Turn& t) {
    const auto ids = Ids(t);
    const bool pieces = t.FormNumber("item_type") == 0;
    for (const std::string& id : ids.value_or(std::vector<std::string>{})) {
        if (pieces)
            t.Write(kEquips, {{"equip_uid", id}, {"is_new", "0"}}, false);
        else
            t.Write(kItems, {{"item_id", id}, {"is_new", "0"}}, false);
    }
}

bool Answered(Turn& t) {
    return CodeOf(t.Reply(), "data") == "1";
}

const Rule kInventoryRules[] = {
    {"api/MainInventory/InventoryItemSellEX", nullptr, Sell, nullptr, SaleRead, CannotSell},
    {"api/MainInventory/UseItemsEX", "data", Use, nullptr, nullptr, CannotUse},
    {"api/MainInventory/DeleteNewIconEX", nullptr, ClearNewMarks, nullptr, Answered, CannotClear},
};

}  // namespace

std::span<const Rule> InventoryRules() {
    return kInventoryRules;
}

}  // namespace devserver
