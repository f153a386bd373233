// What the status effects ask of the battle, in one place: its state (through the context their units
// were handed), its units' life, its random source, the units' over-time tickers and the shared effect
// templates.
#include <utility>

#include "battle/BattleField.h"
#include "battle/BattleRandom.h"
#include "battle/buffs/BuffBG.h"
#include "battle/buffs/OverTimeEffectSystem.h"
#include "battle/skills/SkillPrefabManagerBG.h"
#include "battle/units/BattleUnitView.h"
#include "engine/core/GameObject.h"

namespace buffs {

// `fact` arrives by value, so kind, unit and stage are overwritten on a copy while the caller's
// other members go through unchanged.
void StageOn(BattleUnitView unit, BattleFact::Stage stage, BattleFact fact) {
    fact.kind = BattleFact::Kind::EffectStaged;
    fact.unit = unit;
    fact.stage = stage;
    PostBattleFact(fact);
}

const BattleField* FieldOf(BattleUnitView unit) {
    // A null unit falls back to the current battle's context, so the result can be a field even
    // without a unit.
    const BattleContext* context = unit ? unit->Context() : CurrentBattleContext();
    return context ? context->field : nullptr;
}

bool BattleTimersPaused(BattleUnitView holder) {
    const BattleField* field = FieldOf(holder);
    // Without a field this is false, so a countdown that asks is not held back.
    return field && field->AtFieldEnd();
}

bool InBattle(BattleUnitView unit) {
    const BattleField* field = FieldOf(unit);
    return field && field->InBattle();
}

bool IsDead(BattleUnitView unit) {
    return unit && unit->unit().is_dead;
}

int RollPermille() {
    return BattleRandom().Range(0, 1000);
}

int RollRange(int min, int maxExclusive) {
    return BattleRandom().Range(min, maxExclusive);
}

float RollFloat() {
    return BattleRandom().Value();
}

bool RollChance(float chance) {
    // The comparison is strict: chance 0.25 beats rolls 0 to 249, which is 250 in 1000. Chance 0
    // loses even to roll 0, and chance 1 beats the highest roll, 999.
    return chance > static_cast<float>(RollPermille()) * 0.001f;
}

void RegisterOverTime(BattleUnitView holder, IBuff* buff, std::function<void()> callback, float interval) {
    if (!holder)
        return;
    // `buff` identifies the registration, and UnregisterOverTime must be given the same pointer to
    // remove it.
    OverTimeEffectSystem& ticker = holder->GetOverTimeEffectSystem();
    ticker.AddEffect(buff, std::move(callback), interval);
    ticker.DriveFrom(holder);
}

void UnregisterOverTime(BattleUnitView holder, const IBuff* buff) {
    if (holder)
        holder->GetOverTimeEffectSystem().RemoveEffect(buff);
}

void SpawnSharedEffect(const char* slotName, BattleUnitView on) {
    // The manager is asked for only when there is a unit to carry the copy.
    SkillPrefabManagerBG* prefabs = on ? SkillPrefabManagerBG::Ins() : nullptr;
    if (!prefabs || !prefabs->Get(slotName))
        return;
    prefabs->CopyOf(slotName, on->transform());
}

}  // namespace buffs
