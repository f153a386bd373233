// Equipment on the run's player: pieces sold for the gold of their kind, and the equipment bag's
// expansion, five slots for 30 gems.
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

const Rule kEquipmentRules[] = {
    {"api/Equip/EquipSaleEX", "data", Sell, nullptr, nullptr, NotHeld},
    {"api/MainInventory/ExpansionEquipmentSlotEX", "RT", ExpandBag, nullptr, nullptr, ExpansionUnpaid},
};

}  // namespace

std::span<const Rule> EquipmentRules() {
    return kEquipmentRules;
}

}  // namespace devserver
