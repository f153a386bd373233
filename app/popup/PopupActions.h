// What the popups of several modules share beyond the screen kit: the tap sound, taking a back-key
// entry off, and the yes/no question asked through the caller's hook or the popup manager.
#pragma once

#include <functional>
#include <string>

#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "engine/core/Singleton.h"
#include "engine/ui/ScreenKit.h"

namespace popup_actions {

inline SceneManager* Scenes() {
    return engine::Singleton<SceneManager>::Existing();
}

// An effect sound (the button's by default), only where the sound manager already stands.
inline void Tap(int id = 922001) {
    if (SoundManager* sound = engine::Singleton<SoundManager>::Existing())
        sound->PlaySFX2(id);
}

inline void Unlist(const void* popup, const char* name) {
    if (SceneManager* scenes = Scenes())
        scenes->RemoveBackAction(popup, name);
}

inline void Ask(const std::function<void(const std::string&, std::function<void()>)>& ask,
                const std::string& text, std::function<void()> yes) {
    if (ask) {
        ask(text, std::move(yes));
    } else if (PopUpManager* popups = PopUpManager::Instance()) {
        popups->PopUp_YesORNo(text, [yes](engine::GameObject*) { yes(); }, {});
    }
}

}  // namespace popup_actions
