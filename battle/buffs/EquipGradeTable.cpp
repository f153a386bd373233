/*
 * Resolves an equipment effect's slot to a group define or an item class, and an effect's name to
 * its message key.
 */
#include "battle/buffs/EquipGradeTable.h"

#include <array>
#include <cstdlib>

namespace equip_grade {

namespace {

constexpr std::array<std::string_view, kLastSlot - kGroupSlots> kItemSlots{
    "B_EQ_OldPocketWatch",   "B_EQ_GoldFeatherPen",   "B_EQ_MagicalRoulette", "B_EQ_SnailPendant",
    "B_EQ_RunningBackShoes", "B_EQ_WingBoots",        "B_EQ_BraceletSylphid", "B_EQ_BreathOfLife",
    "B_EQ_CharmOfGod",       "B_EQ_CurseContract",    "B_EQ_FlagOfSaintess",  "B_EQ_EyeOfMedusa",
    "B_EQ_WarriorsCloak",    "B_EQ_RoarInBottle",     "B_EQ_FruitOfYouth",    "B_EQ_HelmetOfGladiator",
    "B_EQ_MermaidTear",      "B_EQ_GLeipnir",         "B_EQ_DaggerOfGod",     "B_EQ_OldBronzeShield",
    "B_EQ_QrouseFeather",    "B_EQ_HolyGrailOfBlood", "B_EQ_GladiatorToken",
};

}  // namespace

std::optional<BuffDefine> SlotDefine(int slot) {
    if (slot < 1 || slot > kGroupSlots)
        return std::nullopt;
    // Slot 7 gives family index (7 - 1) / 5 = 1 and the second group in slot order, REPRESSION.
    return FamilyDefine(SlotFamily(slot), SlotGroup(slot));
}

std::string_view SlotItemClass(int slot) {
    if (slot <= kGroupSlots || slot > kLastSlot)
        return {};
    // Slot 46 reads entry 0 and slot 68 entry 22, so the order of the table is the slot numbering.
    return kItemSlots[static_cast<size_t>(slot - kGroupSlots - 1)];
}

std::string ClassName(int id) {
    return "B_EQ_" + std::to_string(id);
}

std::string ItemMessageKey(std::string_view className) {
    constexpr std::string_view kPrefix = "B_EQ_";
    if (className.starts_with(kPrefix)) {
        // A name without digits after the prefix parses to 0, which is no numbered id, and is
        // returned as it came.
        const int id = std::atoi(std::string(className.substr(kPrefix.size())).c_str());
        if (IsNumberedId(id) && !SlotItemClass(SlotOf(id)).empty())
            return std::string(SlotItemClass(SlotOf(id)));
    }
    return std::string(className);
}

}  // namespace equip_grade
