#include "client/GameWiring.h"

#include "app/assets/LoadAssetManager.h"
#include "app/assets/SceneAssetView.h"
#include "app/popup/PopUpManager.h"
#include "app/popup/PopupClasses.h"
#include "app/scene/SceneManager.h"
#include "app/scene/SharedComponents.h"
#include "app/sound/SoundManager.h"
#include "app/widgets/AppClasses.h"
#include "data/InitGameManager.h"
#include "data/LabelTranslationCtr.h"
#include "data/LocalDatabaseAccess.h"
#include "data/NotificationManager.h"
#include "engine/core/Engine.h"
#include "units/UnitClasses.h"

namespace client {

void RegisterGameClasses() {
    RegisterDataClasses();
    RegisterSceneClasses();
    RegisterPopupClasses();
    RegisterAssetSoundWidgetClasses();
    RegisterUnitClasses();
}

void StartSharedManagers() {
    InitGameManager::Ins();
    SceneManager* scene = SceneManager::Ins();
    SoundManager::Instance();
    PopUpManager::Instance();
    if (LoadAssetManager* assets = LoadAssetManager::Ins(); assets && scene) AttachAssetsToScene(*assets, *scene);

    NotificationManager::Ins();
    if (PushManager* push = PushManager::Ins()) {
        PushEnvironment& env = push->environment;
        env.currentScene = [] {
            SceneManager* m = SceneManager::Ins();
            return m ? m->s_currentScene : std::string();
        };
        env.loadScene = [](const std::string& name, std::function<void()> onLoaded) {
            if (SceneManager* m = SceneManager::Ins()) m->LoadScene(name, std::move(onLoaded));
        };
        env.touchPopup = [](const std::string& text) {
            if (PopUpManager* popups = PopUpManager::Instance()) popups->displayerPopup_ReadyToTouch(text);
        };
        push->init();
    }
}

void SceneBecameCurrent() {
    // The local database access belongs to the scene it was made in.
    LocalDatabaseAccess::Ins();
}

}  // namespace client
