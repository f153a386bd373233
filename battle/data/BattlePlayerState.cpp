/*
 * Reads and advances the tutorial counters on the loaded player record, looking the user manager
 * up anew on each call.
 */
#include "battle/data/BattlePlayerState.h"

#include "data/UserDataManager.h"
#include "engine/core/Singleton.h"

PlayerTutorialState CurrentPlayerTutorial() {
    const UserDataManager* users = engine::Singleton<UserDataManager>::Existing();
    if (!users || !users->userData)
        return {};
    return {users->userData->tutorial, users->userData->tutorial2};
}

void AdvancePlayerTutorial2() {
    UserDataManager* users = engine::Singleton<UserDataManager>::Existing();
    // Without a loaded record the step is silently dropped.
    if (users && users->userData)
        users->userData->tutorial2 += 1;
}
