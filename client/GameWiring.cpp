#include "client/GameWiring.h"

#include "boot/RowReader.h"
#include "app/assets/LoadAssetManager.h"
#include "app/assets/SceneAssetView.h"
#include "app/lobby/csLoadMainPage.h"
#include "app/popup/PopUpManager.h"
#include "app/popup/PopupClasses.h"
#include "app/scene/SceneManager.h"
#include "app/scene/SharedComponents.h"
#include "app/sound/SoundManager.h"
#include "app/startup/LoginDataManager.h"
#include "app/widgets/AppClasses.h"
#include "data/InitGameManager.h"
#include "data/LabelTranslationCtr.h"
#include "data/LocalDatabaseAccess.h"
#include "data/NotificationManager.h"
#include "data/UserDataManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Singleton.h"
#include "app/startup/StartSceneHooks.h"
#include "battle/BattleClasses.h"
#include "battle/data/BattleDataManager.h"
#include "battle/skills/SkillFrameworkClasses.h"
#include "units/UnitClasses.h"

namespace client {

void RegisterGameClasses() {
    RegisterDataClasses();
    RegisterSceneClasses();
    RegisterPopupClasses();
    RegisterLobbyClasses();
    RegisterAssetSoundWidgetClasses();
    RegisterUnitClasses();
    RegisterBattleClasses();
    RegisterSkillFrameworkClasses();
}

void LoadGameSettings(const std::string& configPath) {
    LoginDataManager::Settings() = LoginSettings::FromFile(configPath);
}

namespace {

// The player data the scene switch waits for and reads, from the user data manager of the run.
void AttachPlayerData(SceneManager& scene) {
    SceneHooks& hooks = scene.hooks;
    hooks.startSceneData = []() -> engine::Routine {
        UserDataManager* users = UserDataManager::Ins();
        return users ? users->StartSceneData({}) : engine::Routine();
    };
    hooks.updateData = []() -> engine::Routine {
        UserDataManager* users = UserDataManager::Ins();
        return users ? users->UpdateData(std::function<void()>()) : engine::Routine();
    };
    hooks.playerUid = [] { return UserDataManager::CurrentPlayerUid(); };
    hooks.setUserData = [](const nlohmann::json& row) {
        UserDataManager* users = UserDataManager::Ins();
        if (!users) return;
        try {
            users->UpdateData(rows::Row(row, "UserData"));
        } catch (const rows::RowError& e) {
            // The record held so far stays.
            engine::Debug::LogError(std::string("UserDataManager: ") + e.what());
        }
    };
    hooks.playerTutorial = [] {
        const UserDataManager* users = engine::Singleton<UserDataManager>::Existing();
        return users && users->userData ? users->userData->tutorial : 0;
    };
}

}  // namespace

void StartSharedManagers() {
    InitGameManager::Ins();
    SceneManager* scene = SceneManager::Ins();
    SoundManager::Instance();
    PopUpManager::Instance();
    if (LoadAssetManager* assets = LoadAssetManager::Ins(); assets && scene) AttachAssetsToScene(*assets, *scene);
    UserDataManager::Ins();
    if (scene) AttachPlayerData(*scene);

    // The prologue battle: its area becomes the current battle, without a deck (its team is fixed).
    StartSceneHooks::Ins().setBattleInfo = [](const r_area& area) {
        if (BattleDataManager* battle = BattleDataManager::Ins()) battle->SetBattleInfo(area, std::nullopt);
    };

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
