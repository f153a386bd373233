#include "battle/presentation/UnitFactViews.h"

#include "app/sound/SoundManager.h"
#include "battle/units/BattleUnitCtr.h"
#include "data/master/UnitRecords.h"
#include "engine/core/Time.h"

namespace {

// The fall sound of every unit of the enemy's side.
constexpr int kFallSound = 922037;

}  // namespace

void UnitFactViews::DeathCry(BattleUnitCtr& unit, const BattleFact& fact) {
    SoundManager* sound = SoundManager::Instance();
    if (!sound)
        return;
    if (unit.unit.unit_side != UnitSide::PLAYER) {
        sound->PlaySFX2(kFallSound);
        return;
    }
    // A player's voice once: a cry still playing is not started again.
    if (fact.voice && !BattleUnitCtr::VoicePlaying(fact.voice->unit_id))
        sound->aLoadAndVoiceSFX(fact.voice->voice_id, fact.voice->unit_id);
}

void UnitFactViews::WeaponSound(BattleUnitCtr& unit, const BattleFact& fact) {
    SoundManager* sound = SoundManager::Instance();
    if (!sound || fact.message == 0 || !unit.gameObject()->activeInHierarchy())
        return;
    sound->StartCoroutine(sound->PlaySFX(fact.message, engine::Time::timeScale()));
}
