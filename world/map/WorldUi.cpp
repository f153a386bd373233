#include "world/map/WorldUi.h"

#include "app/sound/SoundManager.h"
#include "battle/data/BattleDataManager.h"

namespace world {

void PlaySound(int id) {
    SoundManager::PlayEffect(id);
}

const r_area* ReadyArea() {
    const BattleDataManager* battle = BattleDataManager::Ins();
    return battle && battle->readyArea ? &*battle->readyArea : nullptr;
}

void PlayMusic(int id) {
    SoundManager::PlayMusic(id);
}

}  // namespace world
