// The shop and the gacha on the run's player: goods and capsule refills bought at their price within
// their limits, a character draw paid as its row says, its units joining the player's, and the
// equipment draw and exchange paid and answered with the pieces they make.
#include <chrono>

#include "devserver/Turn.h"

namespace devserver {

std::optional<int64_t> PeriodStart(int64_t reset_type, int64_t now_ms) {
    using namespace std::chrono;
    const sys_days today = floor<days>(sys_time<milliseconds>(milliseconds(now_ms)));
    sys_days start;
    switch (reset_type) {
        case 2:
            start = today;
            break;
        case 3:
            start = today - (weekday(today) - Monday);
            break;
        case 4: {
            const year_month_day ymd(today);
            start = sys_days(ymd.year() / ymd.month() / 1);
            break;
        }
        default:
            return std::nullopt;
    }
    return duration_cast<milliseconds>(start.time_since_epoch()).count();
}

void RenewPurchases(Turn& t) {
    for (const json& row : t.Rows(kShop)) {
        const json* goods = t.MasterRow("r_shop", "shop_id", Field(row, "shop_id"));
        const auto start = goods ? PeriodStart(Number(*goods, "reset_type"), t.now) : std::nullopt;
        const auto bought = ParseTime(Field(row, "buy_time"));
        if (!start || !bought || *bought >= *start)
            continue;
        const std::string full = Field(*goods, "possible_amount");
        if (Field(row, "remaining") == full)
            continue;
        t.Write(kShop, {{"shop_id", Field(row, "shop_id")}, {"remaining", full}}, false);
    }
}

namespace {

// Whether a row's sale is open now.
bool Open(Turn& t, const json& row) {
    const auto open = ParseTime(Field(row, "open_time"));
    const auto close = ParseTime(Field(row, "close_time"));
    return (!open || *open <= t.now) && (!close || t.now < *close);
}

// --- Goods ---

// The pass whose owner takes the paid track of the rank-up rewards.
constexpr const char* kPass = "773100";

const json* Goods(Turn& t) {
    return t.MasterRow("r_shop", "shop_id", t.FormText("shop_id"));
}

json ShopRow(Turn& t, const std::string& shopId) {
    return t.Row(kShop, shopId);
}

// The price to pay: a good bought before pays its discount, a new one its first-purchase discount,
// else its discount, else the full price.
int64_t EffectivePrice(const json& goods, bool boughtBefore) {
    const int64_t full = Number(goods, "price_amount");
    const int64_t discount = Number(goods, "discount_price");
    const int64_t first = Number(goods, "fst_discount_price");
    if (!boughtBefore && first >= 1)
        return first;
    return discount >= 1 ? discount : full;
}

// The currency a good is paid in: gems (1) or gold (2), or an item named by its id; none for the
// platform store (0) and the pass's rewards (3), which cost nothing here.
std::optional<int64_t> PaidIn(const json& goods) {
    const int64_t type = Number(goods, "price_type");
    if (type > 3)
        return type;
    return PriceItem(type);
}

// Purchases left of a limited good: its row's "remaining", or "possible_amount" when never bought.
int64_t PurchasesLeft(const json& goods, const json& row) {
    return row.is_null() ? Number(goods, "possible_amount") : Number(row, "remaining");
}

bool Limited(const json& goods) {
    return Number(goods, "reset_type") >= 1;
}

// An unknown good, a good of the platform store without its order, the pass's track not owned, a
// rank not reached or a price not held (-1); a limited good bought up (-2).
std::optional<std::string> CannotBuy(Turn& t) {
    RenewPurchases(t);
    const json* goods = Goods(t);
    if (!goods)
        return "error";
    const std::string shopId = Field(*goods, "shop_id");
    const json row = ShopRow(t, shopId);
    if (!Open(t, *goods))
        return "error";
    if (Limited(*goods) && PurchasesLeft(*goods, row) < 1)
        return "shop_over";
    const json account = t.Rows(kAccount);
    const int64_t level = account.empty() ? 0 : Number(account.front(), "player_level");
    if (Number(*goods, "open_rank") > level)
        return "error";
    const int64_t type = Number(*goods, "price_type");
    // A store order is taken once: the same post again is answered as it was the first time (its
    // repeat never reaches the rules), any other post with its id is refused.
    if (type == 0 && (t.FormText("order_id").empty() || t.Shared().OrderTaken(t.FormText("order_id"))))
        return "error";
    if (type == 3 && Number(ShopRow(t, kPass), "shop_amount") < 1)
        return "error";
    if (const auto currency = PaidIn(*goods);
        currency && !t.Holds(*currency, EffectivePrice(*goods, !row.is_null())))
        return "error";
    return std::nullopt;
}

// The price is paid, the goods and their bonus granted, the purchase counted.
void BuyGoods(Turn& t) {
    RenewPurchases(t);
    const json* goods = Goods(t);
    if (!goods)
        return;
    const std::string shopId = Field(*goods, "shop_id");
    const json held = ShopRow(t, shopId);
    const bool boughtBefore = !held.is_null();
    if (Number(*goods, "price_type") == 0)
        t.Shared().TakeOrder(t.FormText("order_id"));
    if (const auto currency = PaidIn(*goods))
        t.Spend(*currency, EffectivePrice(*goods, boughtBefore));
    const int64_t firstBonus = Number(*goods, "fst_bonus_amount");
    const int64_t bonus =
        !boughtBefore && firstBonus >= 1 ? firstBonus : std::max<int64_t>(0, Number(*goods, "bonus_amount"));
    for (int i = 1; i <= 5; ++i) {
        const std::string item = "item" + std::to_string(i);
        const int64_t count = Number(*goods, (item + "_amount").c_str());
        if (count > 0)
            t.Grant(Number(*goods, item.c_str()), count + bonus);
    }
    const json shop = t.Rows(kShop);
    json row =
        boughtBefore
            ? held
            : json{{"player_uid", t.Uid()}, {"shop_id", shopId},
                   {"shop_amount", "0"},    {"shelf_life", "0"},
                   {"remaining", "0"},      {"live_idx", std::to_string(t.Highest(shop, "live_idx") + 1)}};
    row["shop_amount"] = std::to_string(Number(row, "shop_amount") + 1);
    row["remaining"] =
        std::to_string(Limited(*goods) ? std::max<int64_t>(0, PurchasesLeft(*goods, held) - 1) : 0);
    row["buy_time"] = TimeText(t.now, true);
    t.Write(kShop, row, true);
}

// A refill of power capsules: 8 gems for 80 capsules, as the question shows.
constexpr int64_t kCapsuleGems = 8;
constexpr int64_t kCapsules = 80;
// The master data names no limit of refills: the server's own is ten a day (the day of the server's
// clock, UTC), past which the client's "no more refills" word (-2) answers.
constexpr int64_t kCapsuleRefillsADay = 10;

std::string RefillDay(Turn& t) {
    return "capsule refills " + TimeText(t.now, true).substr(0, 10);
}

int64_t RefillsToday(Turn& t) {
    const auto count = t.Player().Value(RefillDay(t));
    return count && count->is_number_integer() ? count->get<int64_t>() : 0;
}

// The day's refills used (-2), or gems short: the question that leads to the gem shop (-1).
std::optional<std::string> CapsulesUnpaid(Turn& t) {
    if (RefillsToday(t) >= kCapsuleRefillsADay)
        return "capsule_over";
    return t.Holds(kGemItem, kCapsuleGems) ? std::nullopt : std::optional<std::string>("capsule_lack");
}

void BuyCapsules(Turn& t) {
    t.Spend(kGemItem, kCapsuleGems);
    t.Grant(kCapsuleItem, kCapsules);
    t.AddToAccount("power_capsule_buy_count", 1);
    t.Player().SetValue(RefillDay(t), RefillsToday(t) + 1);
}

// --- Character draws ---

// The character draw answers "0" when it drew.
bool CharacterDrawAccepts(Turn& t) {
    return CodeOf(t.Reply(), "data") == "0";
}

constexpr int64_t kDrawTicket = 710200;

const json* CharacterDraw(Turn& t) {
    return t.MasterRow("r_cgacha", "gacha_id", t.FormText("_gacha_id"));
}

// The tutorial's own draw (origin 900) is free, and each account's once.
constexpr const char* kTutorialDraw = "tutorial character draw";

bool TutorialDraw(const json& gacha) {
    return Number(gacha, "gacha_origin_id") == 900;
}

// A draw that is unknown or not open, or the tutorial's drawn before (-9), or one the player cannot
// pay (-1), so no balance goes below nothing.
std::optional<std::string> DrawRefused(Turn& t) {
    const json* gacha = CharacterDraw(t);
    if (!gacha || !Open(t, *gacha) || (TutorialDraw(*gacha) && t.Player().Marked(kTutorialDraw)))
        return "gacha_closed";
    const int64_t type = Number(*gacha, "gacha_type");
    const int64_t price = Number(*gacha, "price");
    const json account = t.Rows(kAccount);
    const int64_t bought = account.empty() ? 0 : Number(account.front(), "cash_lon");
    const bool paid =
        type == 0 ? bought >= price : t.Holds(kGemItem, price) || (type == 1 && t.Holds(kDrawTicket, 1));
    return paid ? std::nullopt : std::optional<std::string>("gacha_lack");
}

// A character draw: its price as the draw's row sets it (the daily draw from bought diamonds, a single
// draw with a ticket while the player holds one, else gems), and every unit the reply drew joins the
// player's units, shaped as the units the player already holds.
void DrawCharacters(Turn& t) {
    const json* gacha = CharacterDraw(t);
    if (!gacha)
        return;
    const int64_t type = Number(*gacha, "gacha_type");
    const int64_t price = Number(*gacha, "price");
    if (TutorialDraw(*gacha))
        t.Player().Mark(kTutorialDraw);
    if (type == 0)
        t.AddToAccount("cash_lon", -price);
    else if (type == 1 && t.Holds(kDrawTicket, 1))
        t.Spend(kDrawTicket, 1);
    else
        t.Spend(kGemItem, price);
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

// --- Equipment draws and exchanges ---

const json* EquipmentDraw(Turn& t) {
    return t.MasterRow("r_gacha", "gacha_id", t.FormText("_gacha_id"));
}

// Row 930 holds the equipment incubation's rates, which the incubation page shows: it is no draw, and
// drawing it would give pieces for nothing.
constexpr int64_t kIncubationRates = 930;

// An unknown draw, one not open, the incubation's rates or one whose gems the player does not hold (-1).
std::optional<std::string> EquipmentDrawRefused(Turn& t) {
    const json* gacha = EquipmentDraw(t);
    if (!gacha || Number(*gacha, "gacha_id") == kIncubationRates || !Open(t, *gacha) ||
        !t.Holds(kGemItem, Number(*gacha, "price")))
        return "error";
    return std::nullopt;
}

// Pieces the reply names (a scenario's draw) join the player's, those it holds already and rows that
// name no piece of the master data excepted.
bool TakeAnswered(Turn& t) {
    const auto answered = t.Reply().find("p_equip");
    if (answered == t.Reply().end() || !answered->is_array() || answered->empty())
        return false;
    for (const json& piece : *answered) {
        if (piece.is_object() && t.MasterRow("r_equip", "equip_id", Field(piece, "equip_id")) &&
            t.Row(kEquips, Field(piece, "equip_uid")).is_null())
            t.Write(kEquips, piece, true);
    }
    return true;
}

// The pieces a draw makes: the reply's, or else its count of pieces from its list, taken in turn by
// the draws of the run.
void DrawEquipment(Turn& t) {
    const json* gacha = EquipmentDraw(t);
    if (!gacha)
        return;
    t.Spend(kGemItem, Number(*gacha, "price"));
    if (TakeAnswered(t))
        return;
    std::vector<std::string> list;
    for (const json& row : t.Master("r_gacha_list")) {
        if (Field(row, "gacha_id") == Field(*gacha, "gacha_id"))
            list.push_back(Field(row, "equip_id"));
    }
    json made = json::array();
    for (int64_t i = 0; i < std::max<int64_t>(1, Number(*gacha, "equip_count")) && !list.empty(); ++i) {
        const int64_t turn = t.Player().NextNumber("equipment draw", 0) - 1;
        json piece = NewPiece(t, list[static_cast<size_t>(turn) % list.size()]);
        if (piece.is_null())
            continue;
        t.Write(kEquips, piece, true);
        made.push_back(std::move(piece));
    }
    t.Reply()["p_equip"] = std::move(made);
}

const json* Exchange(Turn& t) {
    const json* offer = t.MasterRow("r_exchange", "exchange_id", t.FormText("_exchange_id"));
    return offer && Number(*offer, "equip_pattern") == 1 ? offer : nullptr;
}

// An exchange that names no piece of equipment, is not open, or whose price the player does not hold
// (-1).
std::optional<std::string> ExchangeRefused(Turn& t) {
    const json* offer = Exchange(t);
    if (!offer || !Open(t, *offer) || !t.Holds(Number(*offer, "price_type"), Number(*offer, "price_amount")))
        return "error";
    return std::nullopt;
}

void ExchangeForEquipment(Turn& t) {
    const json* offer = Exchange(t);
    if (!offer)
        return;
    t.Spend(Number(*offer, "price_type"), Number(*offer, "price_amount"));
    if (TakeAnswered(t))
        return;
    json piece = NewPiece(t, Field(*offer, "item_id"));
    json made = json::array();
    if (!piece.is_null()) {
        t.Write(kEquips, piece, true);
        made.push_back(std::move(piece));
    }
    t.Reply()["p_equip"] = std::move(made);
}

const Rule kShopRules[] = {
    {"api/Shop/Buying_ShoppingEx", "data", BuyGoods, nullptr, nullptr, CannotBuy},
    {"api/Shop/Buying_CapsuleEx", "data", BuyCapsules, nullptr, nullptr, CapsulesUnpaid},
    {"api/Gacha/CGachaEX", nullptr, DrawCharacters, nullptr, CharacterDrawAccepts, DrawRefused},
    {"api/Gacha/GachaEX", "data", DrawEquipment, nullptr, nullptr, EquipmentDrawRefused},
    {"api/Gacha/ExchangeEX", "data", ExchangeForEquipment, nullptr, nullptr, ExchangeRefused},
};

}  // namespace

std::span<const Rule> ShopRules() {
    return kShopRules;
}

}  // namespace devserver
