// The shelter on the run's player: a junk market slot's goods bought once for their price, less the
// slot's sale, as the market's row of goods lists them; the market renewed for gems; the exchange
// offers bought within their limits and their lists reset for a fee; unit pieces made spirit stones.
#include <algorithm>
#include <cmath>

#include "boot/RowReader.h"
#include "devserver/Turn.h"

namespace devserver {

namespace {

std::string SlotKey(Turn& t, const char* field) {
    return "slot" + std::to_string(t.FormNumber("_slot_num")) + "_" + field;
}

json Market(Turn& t) {
    const json rows = t.Rows(kJunkmarket);
    return rows.empty() ? json() : rows.front();
}

const json* Goods(Turn& t) {
    return t.MasterRow("r_junkmarket_list", "market_id", t.FormText("_market_id"));
}

const json* PriceOf(Turn& t, const json& goods) {
    for (const json& row : t.Master("r_junkmarket_price")) {
        if (Field(row, "goods_type") == Field(goods, "goods_type") &&
            Field(row, "tier") == Field(goods, "goods_tier") &&
            Field(row, "rare") == Field(goods, "goods_rare") &&
            Field(row, "etc") == Field(goods, "goods_etc"))
            return &row;
    }
    return nullptr;
}

// What the slot costs: the price with the slot's sale off, as the cell works it out in 32-bit floats.
int64_t Cost(Turn& t, const json& market, const json& price) {
    float sale = 0;
    try {
        sale = std::stof(Field(market, SlotKey(t, "sale").c_str()));
    } catch (const std::exception&) {
    }
    return std::lround((1.0f - sale) * static_cast<float>(Number(price, "price")));
}

// Goods the slot no longer holds (the market turned over: -1, with the market as it stands), a slot
// bought before (-2) or a price the player cannot pay (-3).
std::optional<std::string> CannotBuy(Turn& t) {
    const json market = Market(t);
    const int64_t slot = t.FormNumber("_slot_num");
    const json* goods = Goods(t);
    if (market.is_null() || slot < 1 || slot > 9 || !goods ||
        Field(market, SlotKey(t, "id").c_str()) != t.FormText("_market_id"))
        return "junk_expired";
    if (Number(market, SlotKey(t, "sold").c_str()) != 0)
        return "again";
    const json* price = PriceOf(t, *goods);
    if (!price || t.Holding(Number(*price, "price_type")) < Cost(t, market, *price))
        return "junk_lack";
    return std::nullopt;
}

// The price is taken, the goods granted and the slot marked sold; the reply's money and item row are
// the player's as they now stand.
void Buy(Turn& t) {
    const json market = Market(t);
    const json* goods = Goods(t);
    const json* price = goods ? PriceOf(t, *goods) : nullptr;
    // Equipment goods (a goods type of 3 or more) come as a piece of their own, which no goods of the
    // sample master data are: those are answered as the fixture says.
    if (market.is_null() || !price || Number(*goods, "goods_type") >= 3)
        return;
    t.Spend(Number(*price, "price_type"), Cost(t, market, *price));
    const int64_t item = Number(*goods, "item_id");
    t.Grant(item, Number(*goods, "item_count"));
    t.Write(kJunkmarket, {{SlotKey(t, "sold"), "1"}}, false);
    const json account = t.Rows(kAccount);
    json& reply = t.Reply();
    reply["p_money"] = json::array({account.empty() ? "0" : Field(account.front(), "luna"),
                                    account.empty() ? "0" : Field(account.front(), "lon")});
    if (const json row = t.Row(kItems, std::to_string(item)); !row.is_null())
        reply["p_main_inventory_item"] = json::array({row});
}

// --- Exchanges ---

bool Open(Turn& t, const json& row) {
    const auto open = ParseTime(Field(row, "open_time"));
    const auto close = ParseTime(Field(row, "close_time"));
    return (!open || *open <= t.now) && (!close || t.now < *close);
}

const json* Offer(Turn& t) {
    return t.MasterRow("r_exchange", "exchange_id", t.FormText("exchange_id"));
}

json Bought(Turn& t, const std::string& id) {
    const json row = t.Row(kExchanges, id);
    return row.is_null()
               ? json{{"player_uid", t.Uid()}, {"exchange_id", id}, {"buy_count", "0"}, {"sold_out", "0"}}
               : row;
}

// The reply's item rows: each item as the player now holds it.
json ItemRows(Turn& t, std::initializer_list<int64_t> items) {
    json rows = json::array();
    for (const int64_t item : items) {
        if (CurrencyField(item))
            continue;
        if (json row = t.Row(kItems, std::to_string(item)); !row.is_null())
            rows.push_back(std::move(row));
    }
    return rows;
}

// An offer that is unknown or not open (-1), bought up to its limit (-2), or its price not held (-3).
std::optional<std::string> CannotExchange(Turn& t) {
    const json* offer = Offer(t);
    if (!offer || !Open(t, *offer))
        return "exchange_not_open";
    const json bought = Bought(t, Field(*offer, "exchange_id"));
    if (Number(bought, "sold_out") != 0 || Number(bought, "buy_count") >= Number(*offer, "buy_limit_amount"))
        return "error";
    if (!t.Holds(Number(*offer, "price_type"), Number(*offer, "price_amount")))
        return "exchange_lack";
    return std::nullopt;
}

bool ExchangeAccepted(Turn& t) {
    int64_t code = -1;
    return rows::ParseLong(CodeOf(t.Reply(), "data"), code) && code >= 0;
}

// The price is paid, the offer's item or piece given, the purchase counted (sold out at its limit);
// the reply shows them as they now stand (code 1 with a piece, 0 with an item).
void Exchange(Turn& t) {
    const json* offer = Offer(t);
    if (!offer)
        return;
    const std::string id = Field(*offer, "exchange_id");
    const int64_t price = Number(*offer, "price_type");
    t.Spend(price, Number(*offer, "price_amount"));
    const int64_t item = Number(*offer, "item_id");
    json& reply = t.Reply();
    if (Number(*offer, "equip_pattern") == 1) {
        json piece = NewPiece(t, std::to_string(item));
        if (!piece.is_null()) {
            t.Write(kEquips, piece, true);
            reply["p_equip"] = json::array({piece});
            reply["data"] = json::array({{{"rt", "1"}}});
        }
    } else {
        t.Grant(item, Number(*offer, "item_amount"));
        reply.erase("p_equip");
        reply["data"] = json::array({{{"rt", "0"}}});
    }
    json bought = Bought(t, id);
    const int64_t count = Number(bought, "buy_count") + 1;
    bought["buy_count"] = std::to_string(count);
    bought["sold_out"] = count >= Number(*offer, "buy_limit_amount") ? "1" : "0";
    t.Write(kExchanges, bought, true);
    reply["p_main_inventory_item"] = ItemRows(t, {price, item});
    reply["p_exchange"] = json::array({t.Row(kExchanges, id)});
}

constexpr int64_t kJunkmarketCategory = 1;

json ResetRow(Turn& t, int64_t category) {
    const json row = t.Row(kExchangeResets, std::to_string(category));
    return row.is_null()
               ? json{{"player_uid", t.Uid()}, {"category", std::to_string(category)}, {"reset_count", "0"}}
               : row;
}

// The cost of a category's next reset: the reset row of the count reached, the fourth from then on.
const json* ResetCost(Turn& t, int64_t category) {
    const int64_t done = Number(ResetRow(t, category), "reset_count");
    const int64_t order = done <= 3 ? done + 1 : 4;
    for (const json& row : t.Master("r_exchange_reset")) {
        if (Number(row, "category") == category && Number(row, "reset_order") == order)
            return &row;
    }
    return nullptr;
}

// A category without resets, or the fee not held (-1).
std::optional<std::string> CannotResetExchange(Turn& t) {
    const auto category = t.FormIn("category", 1, 99);
    const json* cost = category && *category != kJunkmarketCategory ? ResetCost(t, *category) : nullptr;
    if (!cost || !t.Holds(Number(*cost, "cost_type"), Number(*cost, "cost_amount")))
        return "error";
    return std::nullopt;
}

bool ResetAccepted(Turn& t) {
    return CodeOf(t.Reply(), "data") == "0";
}

void CountReset(Turn& t, int64_t category, const json& cost) {
    t.Spend(Number(cost, "cost_type"), Number(cost, "cost_amount"));
    json reset = ResetRow(t, category);
    reset["reset_count"] = std::to_string(Number(reset, "reset_count") + 1);
    t.Write(kExchangeResets, reset, true);
}

// The fee is paid; every offer of the category may be bought again.
void ResetExchange(Turn& t) {
    const auto category = t.FormIn("category", 1, 99);
    const json* cost = category ? ResetCost(t, *category) : nullptr;
    if (!cost)
        return;
    CountReset(t, *category, *cost);
    json offers = json::array();
    for (const json& offer : t.Master("r_exchange")) {
        if (Number(offer, "category") != *category)
            continue;
        json bought = Bought(t, Field(offer, "exchange_id"));
        bought["buy_count"] = "0";
        bought["sold_out"] = "0";
        t.Write(kExchanges, bought, true);
        offers.push_back(bought);
    }
    json& reply = t.Reply();
    reply["p_exchange"] = std::move(offers);
    reply["p_exchange_reset"] = json::array({t.Row(kExchangeResets, std::to_string(*category))});
    reply["p_main_inventory_item"] = ItemRows(t, {Number(*cost, "cost_type")});
}

// The junk market renewed for gems: the gems of its next reset not held (-1).
std::optional<std::string> CannotRenewMarket(Turn& t) {
    const json* cost = ResetCost(t, kJunkmarketCategory);
    if (!cost || !t.Holds(kGemItem, Number(*cost, "cost_amount")))
        return "error";
    return std::nullopt;
}

// The gems are paid and the market's row is the reply's new one, every slot on sale again.
void RenewMarket(Turn& t) {
    const json* cost = ResetCost(t, kJunkmarketCategory);
    if (!cost)
        return;
    t.Spend(kGemItem, Number(*cost, "cost_amount"));
    json reset = ResetRow(t, kJunkmarketCategory);
    reset["reset_count"] = std::to_string(Number(reset, "reset_count") + 1);
    t.Write(kExchangeResets, reset, true);
    json& reply = t.Reply();
    if (const auto rows = reply.find("p_junkmarket");
        rows != reply.end() && rows->is_array() && !rows->empty())
        t.Write(kJunkmarket, rows->front(), false);
    reply["p_exchange_reset"] = json::array({t.Row(kExchangeResets, std::to_string(kJunkmarketCategory))});
}

// --- Spirit stones ---

// The pieces a conversion of `type` takes: those of the player's units above rarity 4 born at rarity 1
// or 2 (type 0) or at 3 and above (type 1), each piece once however many of its unit the player holds.
// A piece is worth one stone at birth rarity 1 or 3 and two at rarity 2.
struct Convertible {
    int64_t piece_id;
    int64_t held;
    int64_t worth;
};
std::vector<Convertible> Convertibles(Turn& t, int64_t type) {
    std::vector<Convertible> pieces;
    for (const json& unit : t.Rows(kUnits)) {
        const int64_t birth = Number(unit, "birth_rare_type");
        if (Number(unit, "rare_type") <= 4 || (type == 1 ? birth <= 2 : birth >= 3))
            continue;
        const json* piece = t.MasterRow("r_piece", "unit_id", Field(unit, "unit_id"));
        if (!piece)
            continue;
        const int64_t id = Number(*piece, "piece_id");
        const int64_t held = t.Holding(id);
        if (held < 1 || std::any_of(pieces.begin(), pieces.end(),
                                    [id](const Convertible& c) { return c.piece_id == id; }))
            continue;
        pieces.push_back({id, held, birth == 2 ? 2 : (birth == 1 || birth == 3 ? 1 : 0)});
    }
    return pieces;
}

// A type other than 0 or 1, or no pieces of it to convert (-1).
std::optional<std::string> NoPieces(Turn& t) {
    const auto type = t.FormIn("type", 0, 1);
    return type && !Convertibles(t, *type).empty() ? std::nullopt : std::optional<std::string>("error");
}

bool StonesGranted(Turn& t) {
    return CodeOf(t.Reply(), "data") == "0";
}

// The pieces become spirit stones (710202 of type 0, 710204 of type 1); the reply's second row names
// how many.
void MakeStones(Turn& t) {
    const auto type = t.FormIn("type", 0, 1);
    if (!type)
        return;
    int64_t stones = 0;
    for (const Convertible& piece : Convertibles(t, *type)) {
        stones += piece.held * piece.worth;
        t.Spend(piece.piece_id, piece.held);
    }
    t.Grant(*type == 0 ? 710202 : 710204, stones);
    t.Reply()["data"] = json::array({{{"rt", "0"}}, {{"rt", std::to_string(stones)}}});
}

const Rule kShelterRules[] = {
    {"api/Junkmarket/Buy_junkmarketEx", "data", Buy, nullptr, nullptr, CannotBuy},
    {"api/Junkmarket/BuyExchangeEX", nullptr, Exchange, nullptr, ExchangeAccepted, CannotExchange},
    {"api/Junkmarket/ResetExchangeEX", nullptr, ResetExchange, nullptr, ResetAccepted, CannotResetExchange},
    {"api/Junkmarket/Reset_gem_junkmarketEx", "data", RenewMarket, nullptr, nullptr, CannotRenewMarket},
    {"api/Junkmarket/GetSpiritStoneEX", nullptr, MakeStones, nullptr, StonesGranted, NoPieces},
};

}  // namespace

std::span<const Rule> ShelterRules() {
    return kShelterRules;
}

}  // namespace devserver
