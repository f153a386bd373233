#include "client/GameWiring.h"

#include "app/assets/LoadAssetManager.h"
#include "app/assets/SceneAssetView.h"
#include "app/lobby/csLoadMainPage.h"
#include "app/popup/PopUpManager.h"
#include "app/popup/PopupClasses.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "app/scene/SharedComponents.h"
#include "app/sound/SoundManager.h"
#include "app/startup/LoginDataManager.h"
#include "app/startup/StartSceneHooks.h"
#include "app/startup/StartScreenClasses.h"
#include "app/startup/StartupClasses.h"
#include "app/widgets/AppClasses.h"
#include "battle/BattleClasses.h"
#include "battle/data/BattleDataManager.h"
#include "battle/presentation/EffectManager.h"
#include "battle/skills/SkillFrameworkClasses.h"
#include "boot/KeptCalls.h"
#include "boot/RowReader.h"
#include "data/InitGameManager.h"
#include "data/LabelTranslationCtr.h"
#include "data/LocalDatabaseAccess.h"
#include "data/NotificationManager.h"
#include "data/UserDataManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Singleton.h"
#include "features/inventory/InventoryClasses.h"
#include "skills/SkillClasses.h"
#include "units/UnitClasses.h"
#include "units/UnitDataManager.h"
#include "world/story/StoryClasses.h"

namespace client {

// Classes are registered by name and looked up only when a scene or template is made, so the order of
// these calls does not matter; every one of them must come before the first scene.
void RegisterGameClasses() {
    RegisterDataClasses();
    RegisterSceneClasses();
    RegisterStartupClasses();
    RegisterStartScreenClasses();
    RegisterPopupClasses();
    RegisterLobbyClasses();
    RegisterAssetSoundWidgetClasses();
    RegisterUnitClasses();
    RegisterInventoryClasses();
    RegisterBattleClasses();
    RegisterSkillClasses();
    WirePrep();
    RegisterStoryClasses();
    RegisterWorld();
    RegisterStoryScenes();
    RegisterMenu();
    WireGuild();
    RegisterTutorials();
}

void LoadGameSettings(const std::string& configPath) {
    LoginDataManager::Settings() = LoginSettings::FromFile(configPath);
}

namespace {

// The player's tutorial step (UserData "tutorial"); 0 before the account record arrives.
int PlayerTutorial() {
    const UserDataManager* users = engine::Singleton<UserDataManager>::Existing();
    return users && users->userData ? users->userData->tutorial : 0;
}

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
        if (!users)
            return;
        try {
            users->UpdateData(rows::Row(row, "UserData"));
        } catch (const rows::RowError& e) {
            // The record held so far stays.
            engine::Debug::LogError(std::string("UserDataManager: ") + e.what());
        }
    };
    hooks.playerTutorial = PlayerTutorial;
    hooks.playerContentOpen = [](std::string_view key) {
        const UserDataManager* users = engine::Singleton<UserDataManager>::Existing();
        return users && users->ContentOpen() ? users->ContentOpen()->Flag(key) : 0;
    };
    hooks.clearTutorial2 = [] {
        UserDataManager* users = UserDataManager::Ins();
        if (users && users->userData)
            users->userData->tutorial2 = 0;
    };
    hooks.tutorialProgress = [] {
        if (UserDataManager* users = UserDataManager::Ins())
            users->TutorialProgress();
    };
}

// The account manager's touch popups and device id, from the popup and scene managers.
void AttachUserEnvironment(UserDataManager& users) {
    UserDataEnvironment& env = users.environment;
    env.deviceID = [] {
        SceneManager* scene = SceneManager::Ins();
        return scene ? scene->deviceID : std::string();
    };
    env.touchPopup = [](const std::string& text, std::function<void()> onTouch) {
        PopUpManager* popups = PopUpManager::Instance();
        if (!popups)
            return false;
        return popups->displayerPopup_ReadyToTouch(text, [onTouch](engine::GameObject*) {
            if (onTouch)
                onTouch();
        }) != nullptr;
    };
    env.popupOpen = [] {
        const PopUpManager* popups = PopUpManager::Instance();
        return popups && static_cast<bool>(popups->popupObject);
    };
}

// The unit holder: the account refresh after a growth call, the screen's busy flag and the wait
// indicator of the scene manager, and the account row a growth reply carries. Its lists come from
// the player data's replies (the manager takes them when it wakes up).
void AttachUnits(UnitDataManager& units, SceneManager* scene) {
    UnitDataHooks& hooks = units.hooks;
    hooks.player_uid = [] { return UserDataManager::CurrentPlayerUid(); };
    hooks.update_data = []() -> engine::Routine {
        UserDataManager* users = UserDataManager::Ins();
        return users ? users->UpdateData(std::function<void()>()) : engine::Routine();
    };
    hooks.set_loading_check = [](bool value) {
        if (SceneManager* m = SceneManager::Ins())
            m->loadingCheck = value;
    };
    hooks.wait_indicator = [](bool on) {
        if (SceneManager* m = SceneManager::Ins())
            m->WaitSpr_On_Off(on, false);
    };
    hooks.network_popup = [](const std::string& text, std::function<void()> retry) {
        if (SceneManager* m = SceneManager::Ins())
            m->popups().displayerPopup_Network(text, std::move(retry));
    };
    hooks.set_user_data = [](const nlohmann::json& row) {
        if (UserDataManager* users = UserDataManager::Ins())
            users->UpdateData(rows::Row(row, "UserData"));
    };
    if (!scene)
        return;
    // The full network check sends the combat power of every owned unit.
    scene->hooks.unitAttackPowers = [] {
        std::vector<float> powers;
        if (const UnitDataManager* held = engine::Singleton<UnitDataManager>::Existing()) {
            for (const p_unit& unit : held->p_Unit_List)
                powers.push_back(held->AttackPowerValue(&unit));
        }
        return powers;
    };
    scene->hooks.spineSetSkin1 = [](engine::SkeletonAnimation* figure, int spineId, int link) {
        UnitDataManager::SpineSetSkin_1(figure, spineId, link);
    };
}

// Once the player has signed in and the lobby has come up: the results and purchases an earlier run
// kept because their replies never came go again, once, each to the feature of its path.
engine::Routine SendKeptCalls(KeptCalls* kept) {
    co_await engine::WaitUntil([] {
        const SceneManager* sm = engine::Singleton<SceneManager>::Existing();
        return sm && sm->s_currentScene == SceneManager::S_MAIN_SCENE &&
               UserDataManager::CurrentPlayerUid() > 0;
    });
    co_await kept->SendKept(std::to_string(UserDataManager::CurrentPlayerUid()));
}

}  // namespace

// The order that matters: the core managers are made first (master data, scenes, sound, popups,
// templates), then plugged into each other (assets into the scene manager, the account, the player data,
// the units). The feature wirings after them only fill their own hooks on managers that already stand,
// and every hook looks the others up when it runs, never here, so they may come in any order (the
// client's suites pass with them reversed). The kept calls go once the lobby is up, after all of this.
void StartSharedManagers() {
    InitGameManager* holder = InitGameManager::Ins();
    SceneManager* scene = SceneManager::Ins();
    SoundManager::Instance();
    PopUpManager::Instance();
    PrefabManager::Ins();
    if (LoadAssetManager* assets = LoadAssetManager::Ins(); assets && scene)
        AttachAssetsToScene(*assets, *scene);
    if (UserDataManager* users = UserDataManager::Ins())
        AttachUserEnvironment(*users);
    if (scene)
        AttachPlayerData(*scene);
    // The back key stays off during the first tutorial steps.
    if (holder)
        holder->backKeyEnvironment().playerTutorial = PlayerTutorial;
    if (UnitDataManager* units = UnitDataManager::Ins())
        AttachUnits(*units, scene);
    StartWorldManagers();
    StartLobby();
    StartFacilities();
    StartTutorials();
    StartUnits();
    StartMenu();
    // The start screen's buttons get the shared press feedback.
    StartSceneHooks::Ins().clickButton = [](engine::GameObject* button) {
        EffectManager::Ins()->ClickButton2(button);
    };
    StartSceneHooks::Ins().clickButton2 = [](engine::GameObject* button) {
        EffectManager::Ins()->ClickButton2(button);
    };

    // The prologue battle: its area becomes the current battle, without a deck (its team is fixed).
    StartSceneHooks::Ins().setBattleInfo = [](const r_area& area) {
        if (BattleDataManager* battle = BattleDataManager::Ins())
            battle->SetBattleInfo(area, std::nullopt);
    };

    StartStoryManagers();
    StartSideStory();
    StartInventory();
    StartMyRoom();
    StartMyRoomWindows();
    StartMyRoomShop();
    StartMyRoomChars();
    StartMissions();
    StartShop();
    if (KeptCalls* kept = KeptCalls::Ins())
        kept->StartCoroutine(SendKeptCalls(kept));

    WireBattleData();
    StartPrep();
    StartGuild();
    StartSocial();
    StartArena();

    if (NotificationManager* notifications = NotificationManager::Ins()) {
        // Capsule delays are measured against the server's clock, which the scene manager keeps.
        notifications->environment.serverTime = [] {
            SceneManager* m = SceneManager::Ins();
            return m ? m->server_Time : engine::DateTime::Now();
        };
    }
    // The push handlers are registered by the sign-in set-up of the start scene (LoginDataManager::init).
    if (PushManager* push = PushManager::Ins()) {
        PushEnvironment& env = push->environment;
        env.currentScene = [] {
            SceneManager* m = SceneManager::Ins();
            return m ? m->s_currentScene : std::string();
        };
        env.loadScene = [](const std::string& name, std::function<void()> onLoaded) {
            if (SceneManager* m = SceneManager::Ins())
                m->LoadScene(name, std::move(onLoaded));
        };
        env.touchPopup = [](const std::string& text) {
            if (PopUpManager* popups = PopUpManager::Instance())
                popups->displayerPopup_ReadyToTouch(text);
        };
    }
}

void SceneBecameCurrent() {
    // The local database access belongs to the scene it was made in.
    LocalDatabaseAccess::Ins();
}

}  // namespace client
