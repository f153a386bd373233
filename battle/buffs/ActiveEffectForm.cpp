/*
 * Lets a data row define an effect class: the row names a kind, and its class name is registered
 * as a component running ActiveEffect over that kind. RegisterActiveEffectRows fills the row
 * table, which RowOf and KindOf then read by class name. KindOf lays the row's overrides on the
 * kind's own definition and keeps the result, while Lands decides from the row's chance rule
 * whether an effect takes hold. Rows have to be registered before their classes are looked up,
 * since an unknown name gets null from RowOf and the unchanged kind from KindOf.
 */
#include "battle/buffs/ActiveEffectForm.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "battle/buffs/ControlKinds.h"
#include "battle/buffs/MarkKinds.h"
#include "battle/buffs/OverTimeKinds.h"
#include "battle/buffs/ProtectKinds.h"
#include "battle/buffs/StatKinds.h"
#include "battle/skills/NameTable.h"
#include "battle/units/BattleUnitView.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Debug.h"

namespace {

using Registrar = void (*)(const std::string&);

// Each instantiation has the same plain signature, which lets the table below hold kinds of
// different types as Registrar pointers.
template <class Kind>
void RegisterOver(const std::string& name) {
    engine::ComponentRegistry::Global().Register<ActiveEffect<Kind>>(name);
}

// The kinds skills put on units, by the name their rows give.
const std::map<std::string, Registrar, std::less<>>& Kinds() {
    // Built at first use, so registration during another file's static initialisation finds it
    // ready. A kind absent from this table can't be named by a row.
    static const std::map<std::string, Registrar, std::less<>> kinds = {
        {"B_AccuracyDown", RegisterOver<B_AccuracyDown>},
        {"B_AllDeffenceDown", RegisterOver<B_AllDeffenceDown>},
        {"B_AllDeffenceUp", RegisterOver<B_AllDeffenceUp>},
        {"B_AttackDown", RegisterOver<B_AttackDown>},
        {"B_AttackUp", RegisterOver<B_AttackUp>},
        {"B_CriticalRatioDown", RegisterOver<B_CriticalRatioDown>},
        {"B_CriticalRatioUp", RegisterOver<B_CriticalRatioUp>},
        {"B_DeffenceDown", RegisterOver<B_DeffenceDown>},
        {"B_DeffenceUp", RegisterOver<B_DeffenceUp>},
        {"B_EvasionDown", RegisterOver<B_EvasionDown>},
        {"B_EvasionUp", RegisterOver<B_EvasionUp>},
        {"B_MagicDeffenceDown", RegisterOver<B_MagicDeffenceDown>},
        {"B_MagicDeffenceUp", RegisterOver<B_MagicDeffenceUp>},
        {"B_SpeedDown", RegisterOver<B_SpeedDown>},
        {"B_SpeedUp", RegisterOver<B_SpeedUp>},
        {"B_DeepWound", RegisterOver<B_DeepWound>},
        {"B_HealingImpossible", RegisterOver<B_HealingImpossible>},
        {"B_Stun", RegisterOver<B_Stun>},
        {"B_Sleep", RegisterOver<B_Sleep>},
        {"B_Freezing", RegisterOver<B_Freezing>},
        {"B_Paralysis", RegisterOver<B_Paralysis>},
        {"B_Slience", RegisterOver<B_Slience>},
        {"B_Panic", RegisterOver<B_Panic>},
        {"B_Provocation", RegisterOver<B_Provocation>},
        {"B_Blind", RegisterOver<B_Blind>},
        {"B_BuffBlock", RegisterOver<B_BuffBlock>},
        {"B_Stigma", RegisterOver<B_Stigma>},
        {"B_VampireMark", RegisterOver<B_VampireMark>},
        {"B_Bleeding", RegisterOver<B_Bleeding>},
        {"B_Poison", RegisterOver<B_Poison>},
        {"B_Fire", RegisterOver<B_Fire>},
        {"B_HealOverTime", RegisterOver<B_HealOverTime>},
        {"B_Barrier", RegisterOver<B_Barrier>},
        {"B_Shield", RegisterOver<B_Shield>},
        {"B_Invincible", RegisterOver<B_Invincible>},
        {"B_ProtectDebuff", RegisterOver<B_ProtectDebuff>},
        {"B_Endurance", RegisterOver<B_Endurance>},
        {"B_Escort", RegisterOver<B_Escort>},
        {"B_Stealth", RegisterOver<B_Stealth>},
        {"B_Sacrifice", RegisterOver<B_Sacrifice>},
        {"B_ReflectDamage", RegisterOver<B_ReflectDamage>},
        {"B_Counterattack", RegisterOver<B_Counterattack>},
    };
    return kinds;
}

struct Entry {
    ActiveEffectRow row;
    std::optional<BuffKindDef> kind;  // the merged row, made at the first effect of the class
};

NameTable<Entry>& Rows() {
    static NameTable<Entry> rows;
    return rows;
}

}  // namespace

namespace active_effects {

const ActiveEffectRow* RowOf(std::string_view className) {
    auto it = Rows().find(className);
    return it == Rows().end() ? nullptr : &it->second.row;
}

// The merge happens once per class name, so `kind` counts only on the first call and later calls
// must mean the same kind. Without a row the caller's own reference comes back, so `kind` must
// outlive the use of the result.
const BuffKindDef& KindOf(std::string_view className, const BuffKindDef& kind) {
    auto it = Rows().find(className);
    if (it == Rows().end())
        return kind;
    Entry& e = it->second;
    if (!e.kind) {
        // Works on a copy, leaving the shared kind untouched for other classes. A row that sets
        // only `duration` changes that and keeps the kind's other values.
        BuffKindDef k = kind;
        if (e.row.duration)
            k.duration = *e.row.duration;
        if (e.row.compareKey)
            k.compareKey = *e.row.compareKey;
        if (e.row.endBy)
            k.endBy = *e.row.endBy;
        if (e.row.alwaysLimit)
            k.alwaysLimit = *e.row.alwaysLimit;
        if (e.row.placement)
            k.placement = *e.row.placement;
        e.kind = k;
    }
    return *e.kind;
}

bool Lands(const ActiveEffectRow& row, BuffBG& effect, int field, BattleUnitCtr* caster) {
    // `field` is in percent: 75 becomes 0.75.
    float chance = static_cast<float>(field) * 0.01f;
    switch (row.chance) {
        case EffectChance::KIND:
        case EffectChance::ALWAYS:
            // Returns without a draw, so these rows don't advance the random stream.
            return true;
        case EffectChance::ENCHANT:
            // The caster's view may adjust the chance before the roll; without a caster the row's
            // own chance is rolled.
            if (caster)
                chance = View(caster)->CheckEnchantRatioUp(&effect, chance);
            break;
        case EffectChance::PLAIN:
            break;
        case EffectChance::PLAIN_ABOVE:
            // The inverse of a plain roll: a field of 30 lands when the draw is not below 0.30,
            // about 70 times in 100.
            return !buffs::RollChance(chance);
    }
    // Like every chance of the battle: it lands when the draw is below it.
    return buffs::RollChance(chance);
}

}  // namespace active_effects

const std::vector<std::string>& ActiveEffectKinds() {
    // Collected once from the map, so the names come in sorted order and the returned reference
    // stays valid.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& [name, registrar] : Kinds())
            out.push_back(name);
        return out;
    }();
    return names;
}

void RegisterActiveEffectRows(std::span<const ActiveEffectRow> rows) {
    for (const ActiveEffectRow& row : rows) {
        auto kind = Kinds().find(row.kind);
        if (kind == Kinds().end()) {
            // An unknown kind costs only its own row: it is logged and skipped, and the rows after
            // it are still registered.
            engine::Debug::LogWarning("ActiveEffect----------------------------------- " +
                                      std::string(row.className) + ": no kind " + std::string(row.kind));
            continue;
        }
        const std::string name(row.className);
        // Registering an equal row again is harmless, as try_emplace keeps the first entry along
        // with any merged kind it already holds.
        auto [it, added] = Rows().try_emplace(name, Entry{row, std::nullopt});
        // A second row under a taken class name would make one skill's effect silently another's.
        if (!added && !(it->second.row == row))
            throw std::invalid_argument("RegisterActiveEffectRows: " + name +
                                        " is registered twice with different rows");
        // A class name the registry already holds keeps its registration, though its row is in the
        // table by now.
        if (!engine::ComponentRegistry::Global().Contains(name))
            kind->second(name);
    }
}
