// What the status effects ask of the battle, in one place: its state (through the context their units
// were handed), its units' life, its random source, the units' over-time tickers and the shared effect
// templates.
#include <memory>
#include <utility>

#include "battle/BattleField.h"
#include "battle/BattleRandom.h"
#include "battle/buffs/BuffBG.h"
#include "battle/buffs/OverTimeEffectSystem.h"
#include "battle/skills/SkillPrefabManagerBG.h"
#include "battle/units/BattleUnitCtr.h"
#include "engine/core/GameObject.h"

namespace buffs {

void StageOn(BattleUnitCtr* unit, BattleFact::Stage stage, BattleFact fact) {
    fact.kind = BattleFact::Kind::EffectStaged;
    fact.unit = unit;
    fact.stage = stage;
    PostBattleFact(fact);
}

const BattleField* FieldOf(const BattleUnitCtr* unit) {
    const BattleContext* context = unit ? unit->Context() : CurrentBattleContext();
    return context ? context->field : nullptr;
}

bool BattleTimersPaused(const BattleUnitCtr* holder) {
    const BattleField* field = FieldOf(holder);
    return field && field->AtFieldEnd();
}

bool InBattle(const BattleUnitCtr* unit) {
    const BattleField* field = FieldOf(unit);
    return field && field->InBattle();
}

bool IsDead(const BattleUnitCtr* unit) {
    return unit && unit->unit.is_dead;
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
    return chance > static_cast<float>(RollPermille()) * 0.001f;
}

void RegisterOverTime(BattleUnitCtr* holder, IBuff* buff, std::function<void()> callback, float interval) {
    if (!holder)
        return;
    OverTimeEffectSystem& ticker = holder->GetOverTimeEffectSystem();
    ticker.AddEffect(buff, std::move(callback), interval);
    ticker.DriveFrom(*holder);
}

void UnregisterOverTime(BattleUnitCtr* holder, const IBuff* buff) {
    if (holder)
        holder->GetOverTimeEffectSystem().RemoveEffect(buff);
}

void SpawnSharedEffect(const char* slotName, BattleUnitCtr* on) {
    SkillPrefabManagerBG* prefabs = on ? SkillPrefabManagerBG::Ins() : nullptr;
    if (!prefabs || !prefabs->Get(slotName))
        return;
    prefabs->CopyOf(slotName, on->transform());
}

}  // namespace buffs

// The unit's ticker, made on first use (the unit declares it; the status effects own the class).
OverTimeEffectSystem& BattleUnitCtr::GetOverTimeEffectSystem() {
    if (!overTimeEffectSystem_)
        overTimeEffectSystem_ = std::make_shared<OverTimeEffectSystem>();
    return *overTimeEffectSystem_;
}
