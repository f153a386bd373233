// The lobby's menus in the composition root: the options page's classes and what it reaches of
// other screens.
#include "app/lobby/OptionManagerScript.h"
#include "app/scene/SceneManager.h"
#include "client/GameWiring.h"

namespace client {

void StartMenu() {
    RegisterOptionClasses();
    OptionPageHooks& options = OptionPageHooks::Ins();
    // The chat window and the room are not part of the program yet: the page then applies nothing
    // to them, and a player whose guild list is not held may always leave.
    options.chatLogOut = [] {
        SceneManager* scene = SceneManager::Ins();
        if (scene && scene->hooks.chatLogOut) scene->hooks.chatLogOut();
    };
}

}  // namespace client
