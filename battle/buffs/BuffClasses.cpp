/*
 * Binds each status-effect class to the string it is created by and keeps a sorted list of those
 * strings. The first call of BuffClassNames runs RegisterAll, which passes one Registrar through
 * the plain kinds, the table rows, the passives and the equipment effects. Registrar::Add both
 * registers a class and records its name, so the list and the registrations come from the same
 * calls. Later calls return the stored list without registering again.
 */
#include "battle/buffs/BuffClasses.h"

#include <algorithm>
#include <utility>

#include "battle/buffs/AttackPlayPassives.h"
#include "battle/buffs/ControlKinds.h"
#include "battle/buffs/EquipGradeTable.h"
#include "battle/buffs/EquipGroupEffects.h"
#include "battle/buffs/EquipItemEffects.h"
#include "battle/buffs/EquipVariants.h"
#include "battle/buffs/MarkKinds.h"
#include "battle/buffs/OverTimeKinds.h"
#include "battle/buffs/PassiveStats.h"
#include "battle/buffs/Passives.h"
#include "battle/buffs/ProtectKinds.h"
#include "battle/buffs/StatKinds.h"
#include "battle/buffs/_Temp.h"
#include "engine/core/ClassRegistry.h"

namespace {

// Collects names while it registers classes. It holds the registry by reference, so the registry
// must outlive it.
class Registrar {
  public:
    explicit Registrar(engine::ComponentRegistry& registry) : registry_(registry) {}

    template <class T>
    void Add(std::string name) {
        // Registration comes first because the next line moves `name` away; in the other order the
        // class would be registered under a moved-from string.
        registry_.Register<T>(name);
        names_.push_back(std::move(name));
    }

    // One class per row of a stat table, named prefix + id.
    template <PassiveStatTable Table, size_t... I>
    void AddTable(const char* prefix, std::index_sequence<I...>) {
        (Add<PassiveStatAt<Table, I>>(prefix + std::to_string(Table()[I].id)), ...);
    }

    // The five grades of a slot share one class.
    template <class T>
    void AddGrades(int slot) {
        // Both ends are included. Each grade gives its own effect id, and so its own name, for the
        // same T.
        for (int grade = equip_grade::kFirstGrade; grade <= equip_grade::kLastGrade; ++grade)
            Add<T>(equip_grade::ClassName(equip_grade::EffectId(grade, slot)));
    }

    // Hands the list over and leaves the registrar without it, so this is the last call on a
    // registrar. The explicit move is needed because a member is not moved implicitly on return.
    std::vector<std::string> Take() {
        std::sort(names_.begin(), names_.end());
        return std::move(names_);
    }

  private:
    engine::ComponentRegistry& registry_;
    std::vector<std::string> names_;
};

// The bare name creates Family itself, while the numbered names create B_EQ_Numbered<Family>. With
// five grades to a slot, a family that owns three slots ends up with 1 + 3 x 5 = 16 names.
template <class Family>
void AddFamily(Registrar& r, const char* name, EquipFamily family) {
    r.Add<Family>(name);
    for (int slot = 1; slot <= equip_grade::kGroupSlots; ++slot) {
        // Each slot has one family, so passing each family once registers a numbered name at most
        // once here.
        if (equip_grade::SlotFamily(slot) == family)
            r.AddGrades<B_EQ_Numbered<Family>>(slot);
    }
}

// An item effect under its own name and the five numbered names of its slot.
template <class Item>
void AddItem(Registrar& r, std::string_view name) {
    r.Add<Item>(std::string(name));
    for (int slot = equip_grade::kGroupSlots + 1; slot <= equip_grade::kLastSlot; ++slot) {
        // The match is on the text of the name, so a name that differs from the slot table's by
        // one letter gets its plain registration but no numbered ones. Unlike a family, the
        // numbered names create Item directly.
        if (equip_grade::SlotItemClass(slot) == name)
            r.AddGrades<Item>(slot);
    }
}

std::vector<std::string> RegisterAll(engine::ComponentRegistry& registry) {
    Registrar r(registry);
    // Lookup goes by the string, not the C++ class name, so changing a string here also changes
    // what callers must ask for.
    r.Add<_Temp>("_Temp");

    // Stat kinds.
    r.Add<B_AccuracyDown>("B_AccuracyDown");
    r.Add<B_AccuracyUp>("B_AccuracyUp");
    r.Add<B_AllDeffenceDown>("B_AllDeffenceDown");
    r.Add<B_AllDeffenceUp>("B_AllDeffenceUp");
    r.Add<B_AttackAndCriticalUp>("B_AttackAndCriticalUp");
    r.Add<B_AttackDown>("B_AttackDown");
    r.Add<B_AttackUp>("B_AttackUp");
    r.Add<B_CriticalDamageUp>("B_CriticalDamageUp");
    r.Add<B_CriticalRatioDown>("B_CriticalRatioDown");
    r.Add<B_CriticalRatioUp>("B_CriticalRatioUp");
    r.Add<B_DeffenceDown>("B_DeffenceDown");
    r.Add<B_DeffenceUp>("B_DeffenceUp");
    r.Add<B_EvasionDown>("B_EvasionDown");
    r.Add<B_EvasionUp>("B_EvasionUp");
    r.Add<B_MagicDeffenceDown>("B_MagicDeffenceDown");
    r.Add<B_MagicDeffenceUp>("B_MagicDeffenceUp");
    r.Add<B_SpeedDown>("B_SpeedDown");
    r.Add<B_SpeedUp>("B_SpeedUp");

    // Damage and healing over time.
    r.Add<B_Poison>("B_Poison");
    r.Add<B_Bleeding>("B_Bleeding");
    r.Add<B_Fire>("B_Fire");
    r.Add<B_HealOverTime>("B_HealOverTime");
    r.Add<B_AutoRecorvery>("B_AutoRecorvery");

    // Control states.
    r.Add<B_Stun>("B_Stun");
    r.Add<B_Sleep>("B_Sleep");
    r.Add<B_Freezing>("B_Freezing");
    r.Add<B_Paralysis>("B_Paralysis");
    r.Add<B_Panic>("B_Panic");
    r.Add<B_Slience>("B_Slience");
    r.Add<B_Oblivion>("B_Oblivion");
    r.Add<B_Blind>("B_Blind");
    r.Add<B_Dark>("B_Dark");
    r.Add<B_Runaway>("B_Runaway");
    r.Add<B_Rage>("B_Rage");
    r.Add<B_Provocation>("B_Provocation");
    r.Add<B_Stigma>("B_Stigma");
    r.Add<B_TimeBome>("B_TimeBome");

    // Marks and blocks.
    r.Add<B_BuffBlock>("B_BuffBlock");
    r.Add<B_HealingImpossible>("B_HealingImpossible");
    r.Add<B_Incurable>("B_Incurable");
    r.Add<B_EvasionImpossible>("B_EvasionImpossible");
    r.Add<B_VampireMark>("B_VampireMark");
    r.Add<B_DeepWound>("B_DeepWound");

    // Protective and reactive effects.
    r.Add<B_Barrier>("B_Barrier");
    r.Add<B_Shield>("B_Shield");
    r.Add<B_Invincible>("B_Invincible");
    r.Add<B_Endurance>("B_Endurance");
    r.Add<B_Escort>("B_Escort");
    r.Add<B_Sacrifice>("B_Sacrifice");
    r.Add<B_ProtectDebuff>("B_ProtectDebuff");
    r.Add<B_ProtectStatDown>("B_ProtectStatDown");
    r.Add<B_PreventionCritical>("B_PreventionCritical");
    r.Add<B_ReflectDamage>("B_ReflectDamage");
    r.Add<B_Counterattack>("B_Counterattack");
    r.Add<B_Stealth>("B_Stealth");

    // Stat passives and team buffs: one class per table row.
    r.AddTable<PassiveStatRows>("B_Passive_", std::make_index_sequence<PassiveStatRowCount>{});
    // The row count must be a compile-time constant, because each index instantiates its own
    // class. The name takes the row's id, not its position: a row with id 12 at index 0 becomes
    // "B_Team_12".
    r.AddTable<TeamBuffRows>("B_Team_", std::make_index_sequence<TeamBuffRowCount>{});

    // Passives that act at battle moments.
    VisitPassiveClasses([&r]<class Passive>(const char* name) { r.Add<Passive>(name); });
    // The visitor supplies both the class and its name, so a new passive of this group is added to
    // the visitor's list and not here.
    VisitAttackPlayPassiveClasses([&r]<class Passive>(const char* name) { r.Add<Passive>(name); });

    // Equipment effects by attribute group, and their numbered slots 01 to 45.
    AddFamily<B_EQ_LimitResistance>(r, "B_EQ_LimitResistance", EquipFamily::LIMIT_RESISTANCE);
    AddFamily<B_EQ_Resistance>(r, "B_EQ_Resistance", EquipFamily::RESISTANCE);
    AddFamily<B_EQ_NaturalHealing>(r, "B_EQ_NaturalHealing", EquipFamily::NATURAL_HEALING);
    AddFamily<B_EQ_EffectDown>(r, "B_EQ_EffectDown", EquipFamily::EFFECT_DOWN);
    AddFamily<B_EQ_EnchantRatioUp>(r, "B_EQ_EnchantRatioUp", EquipFamily::ENCHANT_RATIO_UP);
    AddFamily<B_EQ_EffectUp>(r, "B_EQ_EffectUp", EquipFamily::EFFECT_UP);
    AddFamily<B_EQ_AddDamage>(r, "B_EQ_AddDamage", EquipFamily::ADD_DAMAGE);
    AddFamily<B_EQ_Boost>(r, "B_EQ_Boost", EquipFamily::BOOST);
    AddFamily<B_EQ_Absorption>(r, "B_EQ_Absorption", EquipFamily::ABSORPTION);

    // Item equipment effects, and their numbered slots 46 to 68.
    VisitEquipItemClasses([&r]<class Item>(std::string_view name) { AddItem<Item>(r, name); });

    // The kind variants the item effects add.
    VisitEquipVariantClasses([&r]<class Variant>(const char* name) { r.Add<Variant>(name); });

    return r.Take();
}

}  // namespace

const std::vector<std::string>& BuffClassNames() {
    // A function-local static is initialised once, even with several threads calling, which is
    // what makes registration idempotent. The returned reference stays valid until the program's
    // static objects are destroyed.
    static const std::vector<std::string> names = RegisterAll(engine::ComponentRegistry::Global());
    return names;
}

// The list is discarded; the call matters for the registration its first run performs.
void RegisterBuffClasses() {
    (void)BuffClassNames();
}
