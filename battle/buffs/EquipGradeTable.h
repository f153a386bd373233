// The numbered equipment effects B_EQ_242<grade><slot>: grade 1 to 5, slot 01 to 68. The grade changes
// only the master rows an id selects; the slot fixes the behaviour: slots 01 to 45 are the nine
// attribute-group families (five slots each, one per group in the order INFECTION, REPRESSION, BIND,
// ATTACK, DEFENCE), slots 46 to 68 the item effects.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "battle/buffs/EquipGroupEffects.h"

namespace equip_grade {

constexpr int kFirstGrade = 1, kLastGrade = 5;
constexpr int kGroupSlots = 45, kLastSlot = 68;

constexpr int EffectId(int grade, int slot) {
    return 242000 + grade * 100 + slot;
}
constexpr int GradeOf(int id) {
    return id / 100 % 10;
}
constexpr int SlotOf(int id) {
    return id % 100;
}
constexpr bool IsNumberedId(int id) {
    return id / 1000 == 242 && GradeOf(id) >= kFirstGrade && GradeOf(id) <= kLastGrade && SlotOf(id) >= 1 &&
           SlotOf(id) <= kLastSlot;
}

constexpr EquipFamily SlotFamily(int slot) {
    return static_cast<EquipFamily>((slot - 1) / 5);
}
constexpr EquipGroup SlotGroup(int slot) {
    constexpr EquipGroup kOrder[] = {EquipGroup::INFECTION, EquipGroup::REPRESSION, EquipGroup::BIND,
                                     EquipGroup::ATTACK, EquipGroup::DEFFENCE};
    return kOrder[(slot - 1) % 5];
}
// The define a group slot passes to its family; none for an item slot.
std::optional<BuffDefine> SlotDefine(int slot);
// The item effect class of slots 46 to 68 ("B_EQ_OldPocketWatch"); "" for a group slot.
std::string_view SlotItemClass(int slot);
// "B_EQ_242301".
std::string ClassName(int id);
// The message key of an item effect created under a name: the item's class name for a numbered item
// slot ("B_EQ_242546" speaks as "B_EQ_OldPocketWatch"), else the name itself.
std::string ItemMessageKey(std::string_view className);

}  // namespace equip_grade
