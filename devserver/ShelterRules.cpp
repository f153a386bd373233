// The junk market on the run's player: a slot's goods bought once for their price, less the slot's
// sale, as the market's row of goods lists them.
#include <cmath>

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

const Rule kShelterRules[] = {
    {"api/Junkmarket/Buy_junkmarketEx", "data", Buy, nullptr, nullptr, CannotBuy},
};

}  // namespace

std::span<const Rule> ShelterRules() {
    return kShelterRules;
}

}  // namespace devserver
