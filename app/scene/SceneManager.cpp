/*
 * Takes the client from one scene to the next behind a loading cover and keeps the history, back
 * actions and popups that go with it. LoadScene sets smstate to LOADING and starts
 * LoadSceneRoutine, which raises the cover, clears away the old scene, gets player data and lets
 * the new scene activate. The routine then waits for CompleteToLoadScene to set DONE before it
 * lowers the cover. smstate is thus the lock that the entry points check before starting a switch.
 * Awake has to come first: it finds the screen parts used here and installs the callbacks through
 * which other modules reach this object.
 */
#include "app/scene/SceneManager.h"

#include <algorithm>
#include <iterator>

#include "app/prefab/PrefabManager.h"
#include "boot/ServerCall.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Scenes.h"
#include "engine/core/Singleton.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/services/Services.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIRect.h"

using engine::Debug;
using engine::GameObject;

namespace {

bool OneOf(const std::string& value, std::initializer_list<std::string_view> names) {
    return std::any_of(names.begin(), names.end(), [&](std::string_view n) { return value == n; });
}

}  // namespace

// Missing objects and objects without a UIRect are passed over, so the fades can call this each
// frame without testing their cover.
void SceneManager::ApplyAlpha(GameObject* object, float alpha) {
    if (!object)
        return;
    if (auto* rect = object->GetComponent<engine::UIRect>())
        rect->SetAlpha(alpha);
}

// ---- default popups ---------------------------------------------------------------------------------

void ScenePopups::displayerPopup_Network(const std::string& text, std::function<void()> onTouch) {
    // The refused call's action is not kept, so a touch still runs the action of the popup that
    // opened first.
    if (networkPopupOpen)
        return;
    Debug::LogDebug("SceneManager: network popup: " + text);
    shown.push_back({"network", text});
    networkPopupOpen = true;
    networkPopupAction = std::move(onTouch);
}

void ScenePopups::DestroyPopup2() {
    networkPopupOpen = false;
    networkPopupAction = nullptr;
}

void ScenePopups::displayerPopup_ReadyToTouch(const std::string& text) {
    Debug::LogDebug("SceneManager: touch popup: " + text);
    shown.push_back({"touch", text});
}

void ScenePopups::GameServerError(const std::string& text) {
    Debug::LogDebug("SceneManager: server error popup: " + text);
    shown.push_back({"server_error", text});
}

void ScenePopups::PopUp_YesORNo(const std::string& text, std::function<void()> yes,
                                std::function<void()> no) {
    Debug::LogDebug("SceneManager: question popup: " + text);
    shown.push_back({"yes_no", text});
    questionYes = std::move(yes);
    questionNo = std::move(no);
}

void ScenePopups::BundleFailure(const std::string& text, std::function<void()> onRetry) {
    Debug::LogDebug("SceneManager: bundle failure popup: " + text);
    shown.push_back({"bundle_failure", text});
    bundleFailureAction = std::move(onRetry);
}

bool ScenePopups::TouchBundleFailure() {
    if (!bundleFailureAction)
        return false;
    // Taken out of the slot before it runs: a retry that fails again may store a new action, which
    // must not be wiped afterwards.
    auto action = std::move(bundleFailureAction);
    // A moved-from std::function is left in an unspecified state, and this slot doubles as the
    // sign of an open popup, so it is emptied explicitly.
    bundleFailureAction = nullptr;
    action();
    return true;
}

bool ScenePopups::TouchNetworkPopup() {
    if (!networkPopupOpen)
        return false;
    auto action = std::move(networkPopupAction);
    // Closed before the action runs, because the action may open the next network popup, which
    // would be refused while this one still counted as open.
    DestroyPopup2();
    if (action)
        action();
    return true;
}

// ---- creation -----------------------------------------------------------------------------------------

const std::vector<std::string>& SceneManager::SceneNames() {
    static const std::vector<std::string> names = {
        S_START_SCENE,     S_MAIN_SCENE,         S_BATTLE_SCENE,     S_MAIN_STORY_SCENE, S_SHOP_SCENE,
        S_LAB_SCENE,       S_CARDINVEN_SCENE,    S_LOADGAME_SCENE,   S_PRODUCE_SCENE,    S_DICTIONARY_SCENE,
        S_STORYBOOK_SCENE, S_GUILD_SCENE,        S_MYROOM_SCENE,     S_DUNGEON_SCENE,    S_ARENA_SCENE,
        S_INCUBATE,        S_REAL_DUNGEON_SCENE, S_SIDE_STORY_SCENE,
    };
    return names;
}

SceneManager* SceneManager::Ins() {
    return engine::Singleton<SceneManager>::Ins("_SceneManager");
}

void SceneManager::SetPopups(std::unique_ptr<ScenePopups> popups) {
    // A null argument brings back the default popups, so the pointer is not left empty.
    popups_ = popups ? std::move(popups) : std::make_unique<ScenePopups>();
}

void SceneManager::Awake() {
    const int fpsOption = engine::PlayerPrefs::GetInt("fpsBtnState", 2);
    // Options step by 15 frames from 30: 0 gives 30, 1 gives 45 and the default 2 gives 60.
    engine::Services::Device().SetTargetFrameRate(fpsOption * 15 + 30);

    // The root is sought in three places: a child already there, then the registry's template,
    // then the same template straight from the resources in case the registry's entry is empty.
    if (!sceneManagerRoot) {
        GameObject* root = engine::kit::Child(gameObject(), "pf_SceneManagerRoot(Clone)");
        if (!root) {
            std::shared_ptr<const engine::Template> tpl = PrefabManager::Ins()->PF_SceneManagerRoot;
            if (!tpl) {
                tpl = engine::Engine::Current()->templates().LoadResource(
                    "Prefab/SceneManager/pf_SceneManagerRoot");
            }
            if (tpl)
                root = engine::Instantiate(*tpl, transform(), engine::Vector3::zero);
        }
        // Awake goes on without a root, so that the history, the state and the callbacks are still
        // set up; this is why the screen parts are tested before use.
        if (!root) {
            Debug::LogError("SceneManager: no screen root template");
        }
        sceneManagerRoot = root;
        FindRootParts();
        if (quickMoveSetPanel)
            quickMoveSetPanel->SetActive(false);
        if (topInfo_Moonkindle)
            topInfo_Moonkindle->SetActive(false);
        // The lobby lies at the bottom of the history, so going back from the first screen opened
        // leads there.
        sceneHistory = {S_MAIN_SCENE};
        smstate = SceneLoadState::DONE;
    }

    isJustTutorialOver = false;
    isJustAcitveMessenger = false;
    CAMERA_TOP_GUI = engine::kit::Child(sceneManagerRoot, "CAMERA_TOP_GUI");
    if (engine::Engine* e = engine::Engine::Current())
        e->DontDestroyOnLoad(gameObject());
    StartCoroutine("TouchEffectRoutine", TouchEffectRoutine());
    if (!engine::PlayerPrefs::HasKey(Character_StoryBook_NewOpen)) {
        engine::PlayerPrefs::SetInt(Character_StoryBook_NewOpen, 0);
    }
    // Comes after FindRootParts, since it hands topPanel and connectionWait to the back-key
    // holder.
    InstallHooks();
}

void SceneManager::FindRootParts() {
    GameObject* root = sceneManagerRoot;
    topPanel = engine::kit::Child(root, "AnchorCenter/TopPanel");
    loadPanel = engine::kit::Child(root, "AnchorCenter/LoadPanel");
    NormalLoading = engine::kit::Child(root, "AnchorCenter/NormalLoading");
    loadingImage = engine::kit::Child(root, "AnchorCenter/NormalLoading/LoadingImage/ImageSprite");
    loadingTip = engine::kit::Child(root, "AnchorCenter/NormalLoading/LoadingImage/LabelTip");
    // Emptied first, so that a second search does not list the dots twice.
    loadingDots.clear();
    if (GameObject* dots = engine::kit::Child(root, "AnchorCenter/NormalLoading/LoadingImage/Loading")) {
        for (engine::Transform* dot : dots->transform()->children())
            loadingDots.emplace_back(dot->gameObject());
    }
    connectionWait = engine::kit::Child(root, "AnchorCenter/ConnectionWait");
    waitSpr = engine::kit::Child(root, "AnchorCenter/ConnectionWait/Wait_Spr");
    connectionWaitDim = engine::kit::Child(root, "AnchorCenter/ConnectionWait/BlackBg");
    transparentWait = engine::kit::Child(root, "AnchorCenter/TransparentWait");
    goChat = engine::kit::Child(root, "AnchorCenter/Chat");
    goChatPanel = engine::kit::Child(root, "AnchorCenter/Chat/Panel");
    equipToolTip = engine::kit::Child(root, "AnchorCenter/ToolTip");
    materialToolTip = engine::kit::Child(root, "AnchorCenter/PF_MaterialInfo_ToolTip");
    quickMoveSetPanel = engine::kit::Child(root, "AnchorButtom/QuickMoveSet");
    topInfo_Moonkindle = engine::kit::Child(root, "AnchorTop/TopInfo_Moonkindle");
    bundleGaugeBar = engine::kit::Child(root, "AnchorTop/Panel/BundleGagueBar");
    bundleWaitingScreen = engine::kit::Child(root, "AnchorCenter/PF_BundleWating");
}

// The boot road's network check and popups, and the back-key check's view of the manager.
void SceneManager::InstallHooks() {
    // The callbacks can outlive this object, so they keep a reference that is asked again at each
    // call instead of a bare `this`.
    engine::Ref<SceneManager> self(this);
    ServerCallHooks& calls = ServerCallHooks::Ins();
    calls.network_check = [self]() -> engine::Routine {
        if (SceneManager* m = self.get())
            return m->GetNetworkState();
        return {};
    };
    calls.timestamp_popup = [self](std::string_view key) {
        if (SceneManager* m = self.get()) {
            m->ShowNetworkPopup(
                TextTranslator::GetText(key),
                engine::kit::WhileAlive(m, [](SceneManager* sm) { sm->LoadScene(S_START_SCENE); }));
        }
    };
    calls.failure_popup = engine::kit::WhileAlive(this, [](SceneManager* m, const PopupText& p) {
        // The text is either a key to be translated or already finished text, as a server message
        // may be.
        m->popups().displayerPopup_ReadyToTouch(p.is_key ? TextTranslator::GetText(p.text) : p.text);
    });
    calls.session_ended =
        engine::kit::WhileAlive(this, [](SceneManager* m, int32_t state) { m->SignOutToStart(state); });
    calls.retry_popup = [self](std::function<void()> onRetry) {
        if (SceneManager* m = self.get())
            m->ShowRetryPopup(std::move(onRetry));
    };

    InitGameManager* holder = InitGameManager::Ins();
    // The server-call hooks above are in place by now; without the holder only the back-key part
    // is left out.
    if (!holder)
        return;
    BackKeyEnvironment& env = holder->backKeyEnvironment();
    env.connectionWaitActive = [self] {
        SceneManager* m = self.get();
        return m && m->connectionWait && m->connectionWait->activeSelf();
    };
    env.accountCallOnItsWay = [] { return AccountCallsOnTheirWay() > 0; };
    env.switchingScenes = [self] { return self.get() && self->loadingCheck; };
    env.stateIsLoading = [self] { return self.get() && self->smstate == SceneLoadState::LOADING; };
    env.currentScene = [self] { return self.get() ? self->s_currentScene : std::string(); };
    env.backActionCount = [self] { return self.get() ? self->BackButtonList.size() : size_t{0}; };
    env.backActionsDisabled = [self] { return self.get() && self->isBackButtonNotAble; };
    env.runLastBackAction = [self] {
        SceneManager* m = self.get();
        if (!m || m->BackButtonList.empty())
            return;
        auto run = m->BackButtonList.back().run;  // the action may change the list
        if (run)
            run(nullptr);
    };
    env.sceneBackButton = engine::kit::WhileAlive(this, [](SceneManager* m) {
        if (m->BackButton)
            m->BackButton(nullptr);
    });
    env.sceneTopPanelChildren = [self] {
        std::vector<std::string> names;
        if (SceneManager* m = self.get(); m && m->topPanel) {
            for (engine::Transform* c : m->topPanel->transform()->children())
                names.push_back(c->name());
        }
        return names;
    };
    env.moveBack = engine::kit::WhileAlive(this, [](SceneManager* m) { m->MoveBack(); });
    // Objects the holder already has are kept; only empty places are filled.
    if (!holder->topPanelObject)
        holder->topPanelObject = topPanel.get();
    if (!holder->connectionWaitObject)
        holder->connectionWaitObject = connectionWait.get();
}

// Only the server-call hooks are emptied. The back-key callbacks stay installed and, once the
// manager is gone, answer false, zero or an empty value through their reference.
void SceneManager::OnDestroy() {
    ServerCallHooks& calls = ServerCallHooks::Ins();
    calls.network_check = nullptr;
    calls.timestamp_popup = nullptr;
    calls.session_ended = nullptr;
    calls.failure_popup = nullptr;
    calls.retry_popup = nullptr;
}

void SceneManager::OnApplicationPause(bool /*paused*/) {}

// ---- the switch ---------------------------------------------------------------------------------------

void SceneManager::LoadScene(const std::string& sceneName, std::function<void()> onLoaded) {
    if (hooks.destroyVoice)
        hooks.destroyVoice();
    moveState = 0;
    requestedScene = sceneName;
    if (smstate == SceneLoadState::LOADING) {
        // The refused-time-stamp popup, the forced sign-out and maintenance send the client back to the
        // start scene; that must not be lost because a switch was running. It runs after this one,
        // and the action belongs to it.
        if (sceneName == S_START_SCENE && s_nextScene != S_START_SCENE) {
            // LoadSceneRoutine looks at this flag as its very last step and then starts the switch
            // to the start scene.
            restartPending_ = true;
            restartAction_ = std::move(onLoaded);
            // The running switch still completes, but its own action is dropped, since the client
            // is about to leave that scene again.
            onSceneLoaded = nullptr;
        } else {
            // The running switch keeps its target; only the action is replaced. If the shop is
            // asked for while the guild scene loads, the guild scene opens and the shop request's
            // action runs then.
            onSceneLoaded = std::move(onLoaded);
        }
        return;
    }
    onSceneLoaded = std::move(onLoaded);
    // Has to come before the switch, while s_currentScene still names the scene being left.
    if (s_currentScene == S_CARDINVEN_SCENE && hooks.saveEditedDeck)
        hooks.saveEditedDeck();
    PrefabManager::Ins()->UnPrefab();
    // Set before the routine and the hooks below run, so that a LoadScene call made from one of
    // them takes the branch above instead of starting a second switch.
    smstate = SceneLoadState::LOADING;
    // The back actions belong to screens of the scene being left.
    BackButtonList.clear();
    if (hooks.playSfx)
        hooks.playSfx(922004, 1.0f);
    StartCoroutine("LoadSceneRoutine", LoadSceneRoutine(sceneName));
    if (hooks.quickMoveInitCheckIcon)
        hooks.quickMoveInitCheckIcon();
    if (hooks.chatReconnect)
        hooks.chatReconnect();
}

// Takes the shorter way through SceneLoading: there is no action on completion, and the last two
// arguments are not used.
void SceneManager::LoadSceneInTutorial(const std::string& sceneName, GameObject*, bool) {
    StartCoroutine(SceneLoading(sceneName));
}

void SceneManager::LoadSceneInPlanetSelect(const std::string& sceneName, GameObject*, bool) {
    StartCoroutine(SceneLoading(sceneName));
}

// Takes the LOADING lock itself, because LoadSceneRoutine does not check it. A request that comes
// during another switch is dropped and not kept for later.
engine::Routine SceneManager::SceneLoading(std::string sceneName) {
    if (smstate == SceneLoadState::LOADING)
        co_return;
    smstate = SceneLoadState::LOADING;
    if (s_currentScene == S_CARDINVEN_SCENE && hooks.saveEditedDeck)
        hooks.saveEditedDeck();
    co_await LoadSceneRoutine(std::move(sceneName));
    if (hooks.quickMoveMyRoomCheckIcon)
        hooks.quickMoveMyRoomCheckIcon();
}

// The target is taken by value: the routine outlives the call that started it, and a reference to
// the caller's string would dangle after the first suspension.
engine::Routine SceneManager::LoadSceneRoutine(std::string target) {
    serverState = 1;
    // Battles stay out of the history, so going back does not reopen one. From the lobby and the
    // dungeon into a battle and back to the dungeon, the list remains lobby, dungeon, because a
    // target equal to the last entry is not added again.
    if (!isMovingBack && target != S_BATTLE_SCENE) {
        if (sceneHistory.empty() || sceneHistory.back() != target)
            sceneHistory.push_back(target);
    }
    // Loading the same scene again keeps the scene that came before it.
    if (s_currentScene != target)
        s_beforeScene = s_currentScene;
    s_nextScene = target;
    // The reference is passed as a parameter, not captured: the lambda is a temporary that is gone
    // once the routine suspends, while parameters live on in the routine.
    StartCoroutine([](engine::Ref<SceneManager> self) -> engine::Routine {
        co_yield nullptr;
        SceneManager* m = self.get();
        if (!m || m->s_beforeScene != S_MAIN_SCENE || !m->topPanel)
            co_return;
        if (GameObject* notice = engine::kit::Child(m->topPanel.get(), "PF_WebViewPopUpNotice(Clone)")) {
            // Detached first, so that topPanel's children, which the back-key check reads, no
            // longer include the notice while it is being destroyed.
            notice->transform()->SetParent(nullptr);
            engine::Destroy(notice);
        }
    }(engine::Ref<SceneManager>(this)));
    WaitSpr_On_Off(false, true);
    // An empty s_beforeScene means that no scene was left behind, so play areas remembered from
    // earlier are cleared unless the target is itself a battle or story scene.
    if (s_beforeScene.empty() && !OneOf(target, {S_BATTLE_SCENE, S_MAIN_STORY_SCENE, S_SIDE_STORY_SCENE})) {
        if (hooks.clearPlayedAreas)
            hooks.clearPlayedAreas();
    }

    if (bundleWaitingScreen)
        bundleWaitingScreen->SetActive(false);
    co_await VerifyNetworkStateAndServerState();
    if (isPass == 0)
        ApplyServerGates();

    // The loading cover.
    ResetLoadingDots();
    if (NormalLoading)
        NormalLoading->SetActive(true);
    loadingImageAlpha = 1.0f;
    // Needs no stopping: the dots end by themselves when smstate leaves LOADING.
    StartCoroutine("LoadingDotsRoutine", LoadingDotsRoutine());
    co_await FadeCover(1.0f, 0.2f);

    // Loads in the background but holds activation back until SetAllowSceneActivation below, so
    // that the old scene is cleared away and player data has arrived before the new scene starts.
    std::shared_ptr<engine::AsyncOperation> op = engine::Scenes::LoadSceneAsync(target, false);

    CloseScenePopup();
    if (hooks.destroyVoiceChildren)
        hooks.destroyVoiceChildren();
    if (hooks.endDialogue)
        hooks.endDialogue();
    // A pause or a faster speed from the old scene must not carry over. The cover's own fades use
    // unscaled time and do not depend on this.
    engine::Time::SetTimeScale(1.0f);

    PrefabManager* prefabs = PrefabManager::Ins();
    // A battle entered from the start scene takes the other branch, like every target that is not
    // a battle; that branch also loads the lobby set.
    if (target == S_BATTLE_SCENE && s_beforeScene != S_START_SCENE) {
        prefabs->UnLoadBattleScene();
        if (hooks.skillLoad)
            co_await hooks.skillLoad();
    } else {
        prefabs->UnLoadBattlePrefab();
        if (hooks.loadReset)
            hooks.loadReset();
    }
    // Awaited before activation, so that the first scene after the start scene finds the player
    // data in place.
    if (s_beforeScene == S_START_SCENE && hooks.startSceneData)
        co_await hooks.startSceneData();
    // What the old scene alone held goes now, before the new scene loads its own.
    engine::Resources::UnloadUnusedAssets();

    if (quickMoveSetPanel) {
        bool shown = !OneOf(target, {S_BATTLE_SCENE, S_START_SCENE, S_INCUBATE});
        if (target == S_CARDINVEN_SCENE && hooks.playerTutorial) {
            const int step = hooks.playerTutorial();
            if (step == 891005 || step == 891007 || step == 891008)
                shown = false;
        }
        quickMoveSetPanel->SetActive(shown);
    }
    if (target != S_BATTLE_SCENE && hooks.resetBattleRepeat)
        hooks.resetBattleRepeat();

    SystemChatSetActive(target == S_MAIN_SCENE);
    if (goChat) {
        // Off and on again, because switching on an object that is already active would not enable
        // its components anew.
        goChat->SetActive(false);
        goChat->SetActive(true);
        goChat->transform()->SetLocalPosition({3000, 0, 0});
    }
    if (hooks.chatSceneChanged)
        hooks.chatSceneChanged(target == S_BATTLE_SCENE);

    // Only targets outside this list, such as the shop, my room and the arena, wait here for fresh
    // player data; the listed ones are let through without it.
    if (!OneOf(target, {S_DICTIONARY_SCENE, S_GUILD_SCENE, S_MAIN_SCENE, S_INCUBATE, S_DUNGEON_SCENE,
                        S_MAIN_STORY_SCENE, S_CARDINVEN_SCENE, S_REAL_DUNGEON_SCENE, S_BATTLE_SCENE})) {
        if (hooks.updateData)
            co_await hooks.updateData();
    }

    // From here the new scene may start and call CompleteToLoadScene, which clears s_nextScene, so
    // the steps below go by `target`.
    op->SetAllowSceneActivation(true);
    if (hooks.quickMoveButtonImage)
        hooks.quickMoveButtonImage(target);

    if (topInfo_Moonkindle) {
        const bool shown =
            OneOf(target, {S_MAIN_SCENE, S_MAIN_STORY_SCENE, S_MYROOM_SCENE, S_CARDINVEN_SCENE, S_GUILD_SCENE,
                           S_PRODUCE_SCENE, S_DUNGEON_SCENE, S_STORYBOOK_SCENE, S_DICTIONARY_SCENE,
                           S_ARENA_SCENE, S_INCUBATE, S_REAL_DUNGEON_SCENE, S_SIDE_STORY_SCENE});
        topInfo_Moonkindle->SetActive(shown);
        if (shown) {
            if (hooks.topInfoUpdate)
                hooks.topInfoUpdate(target);
            if (OneOf(target, {S_CARDINVEN_SCENE, S_GUILD_SCENE, S_STORYBOOK_SCENE, S_DICTIONARY_SCENE,
                               S_INCUBATE, S_REAL_DUNGEON_SCENE})) {
                if (hooks.topInfoBackButton)
                    hooks.topInfoBackButton();
            } else if (target == S_MAIN_SCENE && hooks.topInfoProfileButton) {
                hooks.topInfoProfileButton();
            }
        }
    }
    if (GameObject* banner = GameObject::Find("pfCharacterStoryOpenNew(Clone)"))
        engine::Destroy(banner);

    // A scene that cannot be read ends the switch where it was, instead of a cover that never lifts.
    co_await engine::WaitUntil([&op] { return op->IsDone(); });
    if (!op->error().empty()) {
        Debug::LogError("SceneManager: cannot open " + target + ": " + op->error());
        // No new scene will report itself complete, so the state is set here; otherwise the wait
        // below would not end. s_currentScene still names the old scene.
        smstate = SceneLoadState::DONE;
        s_nextScene.clear();
        onSceneLoaded = nullptr;
    }

    // A finished load is not enough: the cover stays until CompleteToLoadScene has set the state
    // to DONE.
    co_await engine::WaitWhile([this] { return smstate == SceneLoadState::LOADING; });

    co_await FadeCover(0.0f, 0.2f);
    loadingCoverAlpha = 0.0f;
    if (NormalLoading)
        NormalLoading->SetActive(false);
    GameObject* newRoot = GameObject::Find("UI Root");
    uiRoot = newRoot;
    // Reset only now, so that the history stayed untouched by the whole way back.
    isMovingBack = false;

    // Kept for the end, when the state is no longer LOADING, so LoadScene starts a real switch
    // instead of deferring it again. The flag is cleared first, or the restart would repeat after
    // the next switch.
    if (restartPending_) {
        restartPending_ = false;
        LoadScene(S_START_SCENE, std::exchange(restartAction_, nullptr));
    }
}

// Ends the switch from the new scene's side and so releases the routine that waits under the
// cover. With no switch under way s_nextScene is empty, and a repeated call does nothing.
void SceneManager::CompleteToLoadScene() {
    if (s_nextScene.empty())
        return;
    s_currentScene = s_nextScene;
    smstate = SceneLoadState::DONE;
    s_nextScene.clear();
    // Taken out of its slot before it runs, so it runs once, and it already finds s_currentScene
    // changed.
    if (auto action = std::exchange(onSceneLoaded, nullptr))
        action();
}

void SceneManager::MoveBack() {
    isMovingBack = true;
    if (smstate == SceneLoadState::LOADING)
        return;
    const size_t n = sceneHistory.size();
    if (n > 1) {
        const std::string target = sceneHistory[n - 2];
        LoadScene(target);
        // The routine does not touch the history while isMovingBack is set, so the entry being
        // left is removed here: lobby, shop becomes lobby, with the lobby as target.
        sceneHistory.pop_back();
    } else if (n == 1) {
        // The last entry is not removed, so going back does not empty the history.
        LoadScene(S_MAIN_SCENE);
    }
}

void SceneManager::DropGoneBackActions() {
    // An action without a `standing` test is taken as still valid and stays until it is removed or
    // the list is cleared.
    std::erase_if(BackButtonList, [](const BackAction& a) { return a.standing && !a.standing(); });
}

void SceneManager::Update() {
    // Done each frame, so that the back key does not count or run actions of screens that have
    // gone.
    DropGoneBackActions();
}

void SceneManager::AddBackAction(BackAction action) {
    DropGoneBackActions();
    // Adding the same owner and name again replaces the old entry instead of doubling it, and the
    // new one gets a fresh place in the order.
    RemoveBackAction(action.owner, action.name);
    if (openingOverCover_ == 0 && !action.covers) {
        // Beneath the covering screen that stands highest: what it did not open shows beneath it.
        const auto cover = std::find_if(BackButtonList.rbegin(), BackButtonList.rend(),
                                        [](const BackAction& a) { return a.covers; });
        if (cover != BackButtonList.rend()) {
            // The base of a reverse iterator lies one past its element, so std::prev gives the
            // cover itself and the action goes in just before it: a, cover, b becomes a, new,
            // cover, b. The back key runs the last entry, so the cover is still closed before the
            // new one.
            BackButtonList.insert(std::prev(cover.base()), std::move(action));
            return;
        }
    }
    BackButtonList.push_back(std::move(action));
}

void SceneManager::RemoveBackAction(const void* owner, std::string_view name) {
    // Both must match: one owner may hold several actions under different names.
    std::erase_if(BackButtonList, [&](const BackAction& a) { return a.owner == owner && a.name == name; });
}

// ---- covers -------------------------------------------------------------------------------------------

engine::Routine SceneManager::FadeCover(float to, float seconds) {
    // Starts from the present alpha, so a new fade continues without a jump from wherever the
    // cover stands.
    const float from = loadingCoverAlpha;
    float elapsed = 0.0f;
    while (elapsed < seconds) {
        co_yield nullptr;
        elapsed += engine::Time::unscaledDeltaTime();
        // Fading from 0 to 1 in 0.2 s, the cover stands at 0.25 after 0.05 s; the cap keeps a long
        // frame from overshooting.
        loadingCoverAlpha = from + (to - from) * std::min(1.0f, elapsed / seconds);
        ApplyAlpha(NormalLoading, loadingCoverAlpha);
    }
    // Sets the exact end value, also when `seconds` is 0 and the loop does not run at all.
    loadingCoverAlpha = to;
    ApplyAlpha(NormalLoading, loadingCoverAlpha);
}

void SceneManager::ResetLoadingDots() {
    loadingDotAlpha.fill(0.0f);
    loadingDotsLit = false;
}

// Lights the dots one after another by 0.1 a frame, about ten frames each, then dims them all
// together and starts over. The pace follows the frame rate, not the clock.
engine::Routine SceneManager::LoadingDotsRoutine() {
    size_t next = 0;
    while (smstate == SceneLoadState::LOADING) {
        if (!loadingDotsLit) {
            if (next < loadingDotAlpha.size()) {
                loadingDotAlpha[next] = std::min(1.0f, loadingDotAlpha[next] + 0.1f);
                if (loadingDotAlpha[next] >= 1.0f)
                    ++next;
            }
            if (loadingDotAlpha[0] >= 1.0f && next >= loadingDotAlpha.size())
                loadingDotsLit = true;
        } else {
            for (float& a : loadingDotAlpha)
                a -= 0.1f;
            // All dots dim in step from full, so the first one speaks for all; the fill clears
            // what rounding left above or below zero.
            if (loadingDotAlpha[0] <= 0.0f) {
                loadingDotsLit = false;
                loadingDotAlpha.fill(0.0f);
                next = 0;
            }
        }
        co_yield nullptr;
    }
}

engine::Routine SceneManager::CoShortLoading(float seconds, std::function<void()> action) {
    // A running switch drives the same cover and alpha, so the short loading gives way, and
    // `action` is then not run.
    if (smstate == SceneLoadState::LOADING)
        co_return;
    if (NormalLoading)
        NormalLoading->SetActive(true);
    loadingImageAlpha = 1.0f;
    co_await FadeCover(1.0f, 0.1f);
    co_await engine::WaitForSeconds(seconds);
    // Runs while the cover is fully up, so what it changes is not seen happening.
    if (action)
        action();
    co_await FadeCover(0.0f, 0.1f);
    if (NormalLoading)
        NormalLoading->SetActive(false);
}

void SceneManager::SetLoadPanelOnOff(bool on) {
    StartCoroutine("LoadPanelOnOff", LoadPanelOnOff(on));
}

engine::Routine SceneManager::LoadPanelOnOff(bool on) {
    // Changes at once, ahead of the fade: blocking begins before the panel is visible and ends
    // before it has faded out.
    loadPanelBlocking = on;
    const float from = loadPanelAlpha;
    const float to = on ? 0.7f : 0.0f;
    const float seconds = on ? 0.5f : 0.3f;
    float elapsed = 0.0f;
    while (elapsed < seconds) {
        co_yield nullptr;
        elapsed += engine::Time::unscaledDeltaTime();
        // Switching on reaches 0.35 after 0.25 s, half of the way to 0.7; switching off from 0.7
        // is back at 0.35 after 0.15 s.
        loadPanelAlpha = from + (to - from) * std::min(1.0f, elapsed / seconds);
        ApplyAlpha(loadPanel, loadPanelAlpha);
    }
}

void SceneManager::ClickExit(GameObject* button) {
    if (InitGameManager* holder = InitGameManager::Ins())
        holder->FinishGOS();
    if (!button)
        return;
    engine::Transform* parent = button->transform()->parent();
    // The popup to remove is taken to be the button's grandparent; a button with fewer than two
    // levels above it removes nothing.
    if (engine::Transform* grand = parent ? parent->parent() : nullptr)
        engine::Destroy(grand->gameObject());
}

void SceneManager::FailToLoadData() {
    popups().GameServerError(TextTranslator::GetText("SERVER_STATUS_PROBLEM"));
}
