// What the popups of several modules share beyond the screen kit: the tap sound, the back-key entry
// listed once and last, and the yes/no question asked through the caller's hook or the popup manager.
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

// The button sound, only where the sound manager already stands.
inline void Tap() {
    if (SoundManager* sound = engine::Singleton<SoundManager>::Existing())
        sound->PlaySFX2(922001);
}

// Listed once and last, so the back key closes the popup.
template <class Popup>
void ListBack(Popup* popup, const char* name, void (Popup::*fn)()) {
    SceneManager* scenes = Scenes();
    if (!scenes)
        return;
    scenes->RemoveBackAction(popup, name);
    scenes->AddBackAction(
        {popup, name, engine::kit::WhileAlive(popup, [fn](Popup* me, engine::GameObject*) { (me->*fn)(); })});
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
