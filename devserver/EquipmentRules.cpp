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

// A sale naming a piece the player does not hold (sold before, a sale sent again after a lost answer
// among them), or no piece at all, is refused (-1) and sells nothing.
std::optional<std::string> NotHeld(Turn& t) {
    const std::vector<std::string> uids = SoldUids(t);
    if (uids.empty() || std::set<std::string>(uids.begin(), uids.end()).size() != uids.size())
        return "again";
    const json held = t.Rows(kEquips);
    for (const std::string& uid : uids) {
        if (uid.empty() || !Find(held, "equip_uid", uid))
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

const Rule kEquipmentRules[] = {
    {"api/Equip/EquipSaleEX", "data", Sell, nullptr, nullptr, NotHeld},
    {"api/Equip/EquipChangeOneEX", "data", ChangeOne},
    {"api/Equip/EquipChangeEX", "data", ChangeAll},
    {"api/Equip/EquipLockEX", "data", TurnLock},
    {"api/MainInventory/ExpansionEquipmentSlotEX", "RT", ExpandBag, nullptr, nullptr, ExpansionUnpaid},
};

}  // namespace

std::span<const Rule> EquipmentRules() {
    return kEquipmentRules;
}

}  // namespace devserver
