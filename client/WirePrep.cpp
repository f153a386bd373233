// The wiring of battle preparation: its screen classes by name, so the dungeon scenes and the
// templates can carry them, and the hooks it takes from the managers made before it.
#include "app/scene/SceneManager.h"
#include "battle/prep/PrepServices.h"
#include "battle/prep/ReadyToBattleCtr.h"
#include "client/GameWiring.h"

namespace client {

void WirePrep() {
    RegisterPrepClasses();
    PrepServices& services = PrepServices::Ins();
    // A full equipment bag at a battle start leads to the lobby's inventory.
    services.openInventoryFromLobby = [] {
        if (SceneManager* sm = SceneManager::Ins())
            sm->StartCoroutine(sm->DeepMove(2));
    };
}

}  // namespace client
