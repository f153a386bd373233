// Equipment on the run's player: pieces sold for the gold of their kind, pieces worn (and taken off
// by a whole change), locks turned, and the equipment bag's expansion, five slots for 30 gems.
#include <array>
#include <set>

#include "devserver/Turn.h"

namespace devserver {

namespace {

constexpr int64_t kExpansionGems = 30;
constexpr int64_t kExpansionSlots = 5;

std::vector<std::string> SoldUids(Turn& t) {
    std::vector<std::string> uids;
    const auto items = t.form.find("items");
    if (items == t.form.end() || !items->is_array())
        return uids;
    for (const json& item : *items)
        uids.push_back(Field(item, "equip_uid"));
    return uids;
}

// Whether the piece is worn by a unit or locked: such a piece is neither sold nor spent.
bool Kept(const json& piece) {
    const std::string wearer = Field(piece, "equip_unit");
    return (!wearer.empty() && wearer != "0") || Number(piece, "is_lock") == 1;
}

// A sale naming a piece the player does not hold (sold before, a sale sent again after a lost answer
// among them), a piece worn or locked, or no piece at all, is refused (-1) and sells nothing.
std::optional<std::string> NotHeld(Turn& t) {
    const std::vector<std::string> uids = SoldUids(t);
    if (uids.empty() || std::set<std::string>(uids.begin(), uids.end()).size() != uids.size())
        return "again";
    const json held = t.Rows(kEquips);
    for (const std::string& uid : uids) {
        const json* piece = uid.empty() ? nullptr : Find(held, "equip_uid", uid);
        if (!piece || Kept(*piece))
            return "again";
    }
    return std::nullopt;
}

// Each piece brings the gold of its kind (tier, part and rarity) and leaves the player's equipment.
void Sell(Turn& t) {
    const json held = t.Rows(kEquips);
    int64_t gold = 0;
    for (const std::string& uid : SoldUids(t)) {
        const json* piece = Find(held, "equip_uid", uid);
        if (!piece)
            continue;
        for (const json& kind : t.Master("r_equip_use")) {
            if (Field(kind, "tier") == Field(*piece, "tier") &&
                Field(kind, "parts") == Field(*piece, "parts") &&
                Field(kind, "rare") == Field(*piece, "rare")) {
                gold += Number(kind, "get_gold");
                break;
            }
        }
        t.Remove(kEquips, uid);
    }
    t.Grant(kGoldItem, gold);
}

// The enhancement experience a piece spent as material gives: its kind's ("r_equip_use").
int64_t MaterialExp(Turn& t, const json& piece) {
    for (const json& kind : t.Master("r_equip_use")) {
        if (Field(kind, "tier") == Field(piece, "tier") && Field(kind, "parts") == Field(piece, "parts") &&
            Field(kind, "rare") == Field(piece, "rare"))
            return Number(kind, "get_enhance_exp");
    }
    return 0;
}

// Gems short: not enough gems (-1).
std::optional<std::string> ExpansionUnpaid(Turn& t) {
    return t.Holding(kGemItem) < kExpansionGems ? std::optional<std::string>("error") : std::nullopt;
}

void ExpandBag(Turn& t) {
    const json account = t.Rows(kAccount);
    const int64_t slots = account.empty() ? 0 : Number(account.front(), "equipment_slot");
    t.Spend(kGemItem, kExpansionGems);
    t.Write(kAccount, {{"equipment_slot", std::to_string(slots + kExpansionSlots)}}, false);
}

// The unit's field that holds the piece of each part (1 the weapon, 2 the helmet, ...); the eleven
// slots of a whole change are the parts 1 to 11 in this order.
constexpr std::array<const char*, 11> kSlots = {"equ_weapon", "equ_helmet", "equ_suit",     "equ_gloves",
                                                "equ_boots",  "equ_ring",   "equ_necklace", "equ_sp_a",
                                                "equ_sp_b",   "equ_sp_c",   "equ_chara"};

const char* SlotOf(const json& piece) {
    const int64_t part = Number(piece, "parts");
    return part >= 1 && part <= static_cast<int64_t>(kSlots.size()) ? kSlots[static_cast<size_t>(part - 1)]
                                                                    : nullptr;
}

// The piece leaves whoever wears it: its wearer's slot empties (when it holds this piece) and the piece
// names no wearer.
void TakeOff(Turn& t, const json& piece) {
    const std::string uid = Field(piece, "equip_uid");
    const std::string wearer = Field(piece, "equip_unit");
    if (const char* slot = SlotOf(piece); slot && !wearer.empty() && wearer != "0") {
        const json unit = t.Row(kUnits, wearer);
        if (!unit.is_null() && Field(unit, slot) == uid)
            t.Write(kUnits, {{"unit_uid", wearer}, {slot, "0"}}, false);
    }
    t.Write(kEquips, {{"equip_uid", uid}, {"equip_unit", "0"}}, false);
}

// The unit wears the piece in its part's slot, which the piece there before leaves.
void PutOn(Turn& t, const json& piece, const std::string& unit_uid) {
    const char* slot = SlotOf(piece);
    if (!slot)
        return;
    TakeOff(t, piece);
    const std::string before = Field(t.Row(kUnits, unit_uid), slot);
    if (!before.empty() && before != "0") {
        const json worn = t.Row(kEquips, before);
        if (!worn.is_null())
            t.Write(kEquips, {{"equip_uid", before}, {"equip_unit", "0"}}, false);
    }
    const std::string uid = Field(piece, "equip_uid");
    t.Write(kUnits, {{"unit_uid", unit_uid}, {slot, uid}}, false);
    t.Write(kEquips, {{"equip_uid", uid}, {"equip_unit", unit_uid}}, false);
}

// The piece goes on the unit, off the unit that wore it. A piece the unit already wears stays on: the
// fixture's reply names it worn, and a request sent again changes nothing more. A unit or piece the
// player does not hold changes nothing.
void ChangeOne(Turn& t) {
    const std::string unit = t.FormText("unit_uid");
    const json piece = t.Row(kEquips, t.FormText("equip_uid"));
    if (piece.is_null() || t.Row(kUnits, unit).is_null() || Field(piece, "equip_unit") == unit)
        return;
    PutOn(t, piece, unit);
}

std::string SlotPiece(Turn& t, size_t slot) {
    return t.FormText(("equip_" + std::to_string(slot) + "_uid").c_str());
}

// The unit wears what the eleven slots name; a slot of 0 is emptied. A piece not held, or named in
// another part's slot, is left as it is.
void ChangeAll(Turn& t) {
    const std::string unit_uid = t.FormText("unit_uid");
    if (t.Row(kUnits, unit_uid).is_null())
        return;
    for (size_t slot = 0; slot < kSlots.size(); ++slot) {
        const std::string uid = SlotPiece(t, slot);
        if (!uid.empty() && uid != "0") {
            const json piece = t.Row(kEquips, uid);
            if (!piece.is_null() && SlotOf(piece) == kSlots[slot] && Field(piece, "equip_unit") != unit_uid)
                PutOn(t, piece, unit_uid);
            continue;
        }
        const std::string worn = Field(t.Row(kUnits, unit_uid), kSlots[slot]);
        if (const json piece = worn.empty() || worn == "0" ? json() : t.Row(kEquips, worn); !piece.is_null())
            TakeOff(t, piece);
    }
}

// The lock turns: on when it was off, off when it was on.
void TurnLock(Turn& t) {
    const std::string uid = t.FormText("equip_uid");
    const json piece = t.Row(kEquips, uid);
    if (!piece.is_null())
        t.Write(kEquips, {{"equip_uid", uid}, {"is_lock", Field(piece, "is_lock") == "1" ? "0" : "1"}},
                false);
}

// A piece or unit the player does not hold (-1; the changes -3).
std::optional<std::string> PieceNotHeld(Turn& t) {
    return t.Row(kEquips, t.FormText("equip_uid")).is_null() ? std::optional<std::string>("error")
                                                             : std::nullopt;
}
std::optional<std::string> ChangeOneRefused(Turn& t) {
    if (t.Row(kUnits, t.FormText("unit_uid")).is_null())
        return "error";
    return PieceNotHeld(t);
}
std::optional<std::string> ChangeAllRefused(Turn& t) {
    return t.Row(kUnits, t.FormText("unit_uid")).is_null() ? std::optional<std::string>("error")
                                                           : std::nullopt;
}

// --- Enchantment ---

const json* Enchantment(Turn& t) {
    return t.MasterRow("r_enchant", "enchant_id", t.FormText("enchant_id"));
}

// A piece the player does not hold, an unknown enchantment, or its material or gold not held (-2).
std::optional<std::string> CannotEnchant(Turn& t) {
    const json* enchant = Enchantment(t);
    if (t.Row(kEquips, t.FormText("equip_uid")).is_null() || !enchant ||
        !t.Holds(Number(*enchant, "enchant_id"), 1) || !t.Holds(kGoldItem, Number(*enchant, "cost_gold")))
        return "error";
    return std::nullopt;
}

// One material and its gold are spent; the piece takes one of the enchantment's options, in turn over
// the run's enchantments. The reply's piece is the piece as it now stands.
void Enchant(Turn& t) {
    const json* enchant = Enchantment(t);
    const std::string uid = t.FormText("equip_uid");
    if (!enchant || t.Row(kEquips, uid).is_null())
        return;
    std::vector<std::pair<std::string, std::string>> options;
    for (int i = 1; i <= 4; ++i) {
        const std::string n = std::to_string(i);
        if (Number(*enchant, ("option" + n).c_str()) != 0)
            options.emplace_back(Field(*enchant, ("option" + n).c_str()),
                                 Field(*enchant, ("option" + n + "_value").c_str()));
    }
    if (options.empty())
        return;
    t.Spend(Number(*enchant, "enchant_id"), 1);
    t.Spend(kGoldItem, Number(*enchant, "cost_gold"));
    const auto& [option, value] =
        options[static_cast<size_t>(t.Player().NextNumber("enchantment", 0) - 1) % options.size()];
    t.Write(kEquips, {{"equip_uid", uid}, {"enchant_option", option}, {"enchant_option_value", value}},
            false);
    t.Reply()["p_equip"] = json::array({t.Row(kEquips, uid)});
}

// --- Enhancement ---

constexpr int64_t kTopEnhanceLevel = 20;
constexpr int64_t kFirstStone = 740501;  // the four enhancement stones, 740501 to 740504

const json* GrowthOf(Turn& t, const json& piece) {
    for (const json& row : t.Master("r_equip_grow")) {
        if (Field(row, "parts") == Field(piece, "parts") && Field(row, "rare") == Field(piece, "rare") &&
            (Field(row, "tier").empty() || Field(row, "tier") == Field(piece, "tier")))
            return &row;
    }
    return nullptr;
}

// The total experience of each level from 1 to 20.
std::vector<int64_t> Thresholds(const json& growth) {
    std::vector<int64_t> need;
    for (int level = 1; level <= kTopEnhanceLevel; ++level)
        need.push_back(Number(growth, ("enhance_lv" + std::to_string(level) + "_exp").c_str()));
    return need;
}

// What an enhancement gives: the experience it adds (up to the top level's) and its gold.
struct Gain {
    int64_t exp = 0;
    int64_t gold = 0;
};
Gain GainOf(const json& piece, const json& growth, int64_t points) {
    const int64_t top = Thresholds(growth).back();
    const int64_t before = Number(piece, "enhance_exp");
    const int64_t exp = std::min(before + points, std::max(top, before));
    return {exp - before, Number(growth, "enhance_cost") * (exp - before)};
}

void Raise(Turn& t, const json& piece, const json& growth, int64_t points) {
    const Gain gain = GainOf(piece, growth, points);
    const int64_t exp = Number(piece, "enhance_exp") + gain.exp;
    int64_t level = Number(piece, "enhance_lv");
    const auto need = Thresholds(growth);
    for (size_t i = 0; i < need.size(); ++i) {
        if (exp >= need[i])
            level = std::max<int64_t>(level, static_cast<int64_t>(i) + 1);
    }
    t.Spend(kGoldItem, gain.gold);
    const std::string uid = Field(piece, "equip_uid");
    t.Write(kEquips,
            {{"equip_uid", uid}, {"enhance_exp", std::to_string(exp)}, {"enhance_lv", std::to_string(level)}},
            false);
    t.Reply()["p_equip"] = json::array({t.Row(kEquips, uid)});
}

// The stones of the form, each count within what the player holds; none for a count out of range.
std::optional<std::array<int64_t, 4>> Stones(Turn& t) {
    std::array<int64_t, 4> counts{};
    for (size_t i = 0; i < counts.size(); ++i) {
        const std::string key = "mat" + std::to_string(i + 1);
        const auto count = t.FormIn(key.c_str(), 0, t.Holding(kFirstStone + static_cast<int64_t>(i)));
        if (!count)
            return std::nullopt;
        counts[i] = *count;
    }
    return counts;
}

int64_t StonePoints(Turn& t, const std::array<int64_t, 4>& counts) {
    int64_t points = 0;
    for (size_t i = 0; i < counts.size(); ++i) {
        const json* stone = t.MasterRow("r_main_inventory_item", "item_id",
                                        std::to_string(kFirstStone + static_cast<int64_t>(i)));
        points += counts[i] * (stone ? Number(*stone, "reinforce_value") : 0);
    }
    return points;
}

// A piece the player does not hold or at the top level, stones not held or none chosen (-2); the
// gold of the experience not held (-7).
std::optional<std::string> CannotEnhanceWithStones(Turn& t) {
    const json piece = t.Row(kEquips, t.FormText("equip"));
    const auto counts = Stones(t);
    const json* growth = piece.is_null() ? nullptr : GrowthOf(t, piece);
    if (!growth || !counts || Number(piece, "enhance_lv") >= kTopEnhanceLevel)
        return "error";
    const int64_t points = StonePoints(t, *counts);
    if (points <= 0)
        return "error";
    return t.Holds(kGoldItem, GainOf(piece, *growth, points).gold)
               ? std::nullopt
               : std::optional<std::string>("enhance_lack");
}

void EnhanceWithStones(Turn& t) {
    const json piece = t.Row(kEquips, t.FormText("equip"));
    const auto counts = Stones(t);
    const json* growth = piece.is_null() ? nullptr : GrowthOf(t, piece);
    if (!growth || !counts)
        return;
    const int64_t points = StonePoints(t, *counts);
    for (size_t i = 0; i < counts->size(); ++i)
        t.Spend(kFirstStone + static_cast<int64_t>(i), (*counts)[i]);
    Raise(t, piece, *growth, points);
}

// The list form: the first piece is enhanced, the others (held, neither worn nor locked, each named
// once) are spent for their kind's experience.
std::vector<std::string> ListedUids(Turn& t) {
    return SoldUids(t);
}

std::optional<std::string> CannotEnhanceWithPieces(Turn& t) {
    const std::vector<std::string> uids = ListedUids(t);
    if (uids.size() < 2 || std::set<std::string>(uids.begin(), uids.end()).size() != uids.size())
        return "error";
    const json target = t.Row(kEquips, uids.front());
    const json* growth = target.is_null() ? nullptr : GrowthOf(t, target);
    if (!growth || Number(target, "enhance_lv") >= kTopEnhanceLevel)
        return "error";
    int64_t points = 0;
    for (size_t i = 1; i < uids.size(); ++i) {
        const json piece = t.Row(kEquips, uids[i]);
        if (piece.is_null() || Kept(piece))
            return "error";
        points += MaterialExp(t, piece);
    }
    return t.Holds(kGoldItem, GainOf(target, *growth, points).gold) ? std::nullopt
                                                                    : std::optional<std::string>("error");
}

void EnhanceWithPieces(Turn& t) {
    const std::vector<std::string> uids = ListedUids(t);
    const json target = uids.empty() ? json() : t.Row(kEquips, uids.front());
    const json* growth = target.is_null() ? nullptr : GrowthOf(t, target);
    if (!growth)
        return;
    int64_t points = 0;
    for (size_t i = 1; i < uids.size(); ++i) {
        const json piece = t.Row(kEquips, uids[i]);
        if (piece.is_null())
            continue;
        points += MaterialExp(t, piece);
        t.Remove(kEquips, uids[i]);
    }
    Raise(t, target, *growth, points);
}

const Rule kEquipmentRules[] = {
    {"api/Equip/EquipSaleEX", "data", Sell, nullptr, nullptr, NotHeld},
    {"api/Equip/EquipChangeOneEX", "data", ChangeOne, nullptr, nullptr, ChangeOneRefused},
    {"api/Equip/EquipChangeEX", "data", ChangeAll, nullptr, nullptr, ChangeAllRefused},
    {"api/Equip/EquipLockEX", "data", TurnLock, nullptr, nullptr, PieceNotHeld},
    {"api/Equip/EquipEnchantEX", "data", Enchant, nullptr, nullptr, CannotEnchant},
    {"api/Equip/EquipEnhanceMatEX", "data", EnhanceWithStones, nullptr, nullptr, CannotEnhanceWithStones},
    {"api/Equip/EquipEnhanceEX", "data", EnhanceWithPieces, nullptr, nullptr, CannotEnhanceWithPieces},
    {"api/MainInventory/ExpansionEquipmentSlotEX", "RT", ExpandBag, nullptr, nullptr, ExpansionUnpaid},
};

}  // namespace

std::span<const Rule> EquipmentRules() {
    return kEquipmentRules;
}

}  // namespace devserver
