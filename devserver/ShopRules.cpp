// The shop and the gacha on the run's player: goods and capsule refills bought at their price, and a
// character draw paid as its row says, its units joining the player's.
#include "devserver/Turn.h"

namespace devserver {

namespace {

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
    t.Spend(kGemItem, 8);
    t.Grant(kCapsuleItem, 80);
    t.AddToAccount("power_capsule_buy_count", 1);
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
    const bool paid = type == 0 ? bought >= price
                                : t.Holding(kGemItem) >= price || (type == 1 && t.Holding(kDrawTicket) > 0);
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
            t.Spend(kGemItem, price);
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

const Rule kShopRules[] = {
    {"api/Shop/Buying_ShoppingEx", "data", BuyGoods},
    {"api/Shop/Buying_CapsuleEx", "data", BuyCapsules},
    {"api/Gacha/CGachaEX", nullptr, DrawCharacters, DrawUnpaid, CharacterDrawAccepts},
};

}  // namespace

std::span<const Rule> ShopRules() {
    return kShopRules;
}

}  // namespace devserver
