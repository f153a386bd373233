// The world module's part of the composition root: its classes by name, and its two shared managers,
// which take their lists from the player-data replies.
#include "client/GameWiring.h"
#include "world/WorldClasses.h"
#include "world/explore/ExploreDataManager.h"
#include "world/map/MissionDataManager.h"

namespace client {

void RegisterWorld() { RegisterWorldClasses(); }

void StartWorldManagers() {
    MissionDataManager::Ins();
    ExploreDataManager::Ins();
}

}  // namespace client
