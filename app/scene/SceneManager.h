// The one manager that survives every scene change: the permanent screen root (top panel, loading
// cover, wait indicators, quick-move bar, top information bar, chat), the scene table and the switch
// with its loading cover and server check, the back path, the screen layout rules, the network,
// server-state and server-time checks with the server clock, and shared state slots other screens
// read and write.
//
// Its operations are spread over several files by concern:
//   SceneManager.cpp         creation, the switch, history, back actions, short loading
//   SceneManagerNetwork.cpp  network, server-state and server-time checks, the server clock
//   SceneManagerLayout.cpp   screen ratio, root fit, anchors
//   SceneManagerUtil.cpp     wait indicators, go-to jumps, scene popups, texts and numbers
// Picture loaders and the bundle waiting screen live in files of their own (see the sections below).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/scene/ContentOpenState.h"
#include "app/scene/SceneHooks.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/platform/DateTime.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UISprite.h"

enum class SceneLoadState : int32_t { NONE = 0, LOADING = 1, DONE = 2 };
enum class ScenePopupState : int32_t { NONE = 0, GACHA = 1, SHOP = 2, FRIEND = 3, EXPLORE = 4 };
enum class McState : int32_t { NONE = 0, PROFILE = 1, INCUBATE = 2, QUEST = 3, SUPPLY = 4, FRIEND = 5 };
enum class IncubateKind : int32_t { Incubate_Equ = 0, Incubate_Unit = 1 };
enum class SortListState : int32_t {
    SortcardinvenList = 0,
    Sortcardinvenenhance = 1,
    Sortcardinvenlink = 2,
    Sortcardinvenlimit = 3,
    Sortcardinvendeck = 4,
    Sortcampaigndeck = 5,
    Sortdungeondeck = 6,
    Sortlibrarydeck = 7,
    Sortsimulatordeck = 8,
    Sortprofilelist = 9,
    Sortdictionarylist = 10,
    Sortcharstorydeck = 11,
    Sortraiddeck = 12,
    Sortguildmanagerlist = 13,
    Sortguildmemberlist = 14,
    Sortguildgvedeck = 15,
    Sortinventorylist = 16,
    Sortmyroomchar = 17,
    Sortcardinvenequip = 18,
};

// One entry of the back-key stack: the screen that registered it and the name of its action, so the
// same action can be removed again (and stands once).
struct BackAction {
    const void* owner = nullptr;
    std::string name;
    std::function<void(engine::GameObject*)> run;
    // The screen covers what the scene shows on its own (the lobby's menu): an action that a screen it
    // did not open registers while it stands comes beneath it, as that screen shows beneath it.
    bool covers = false;
    // Whether its screen still stands (none: for as long as it is listed). An action whose screen has
    // gone leaves the list, so it never holds the back key with nothing to close.
    std::function<bool()> standing;
};

// How the UI root fits the screen.
struct UIRootFit {
    bool fitHeight = true;
    bool fitWidth = false;
    friend bool operator==(const UIRootFit&, const UIRootFit&) = default;
};

class SceneManager : public engine::Component {
  public:
    // ---- scene table ----------------------------------------------------------------------------
    static inline const std::string S_START_SCENE = "StartScene";
    static inline const std::string S_MAIN_SCENE = "MainScene";
    static inline const std::string S_BATTLE_SCENE = "BattleScene";
    static inline const std::string S_MAIN_STORY_SCENE = "MainStoryScene";
    static inline const std::string S_SHOP_SCENE = "ShopScene";
    static inline const std::string S_LAB_SCENE = "LabScene";
    static inline const std::string S_CARDINVEN_SCENE = "CardInvenScene";
    static inline const std::string S_LOADGAME_SCENE = "LoadGameScene";
    static inline const std::string S_PRODUCE_SCENE = "ProduceScene";
    static inline const std::string S_DICTIONARY_SCENE = "DictionaryScene";
    static inline const std::string S_STORYBOOK_SCENE = "StoryBookScene";
    static inline const std::string S_GUILD_SCENE = "GuildScene";
    static inline const std::string S_MYROOM_SCENE = "MyRoom";
    static inline const std::string S_DUNGEON_SCENE = "DungeonScene";
    static inline const std::string S_ARENA_SCENE = "ArenaScene";
    static inline const std::string S_INCUBATE = "IncubateScene";
    static inline const std::string S_REAL_DUNGEON_SCENE = "RealDungeonScene";
    static inline const std::string S_SIDE_STORY_SCENE = "SideStoryScene";
    static const std::vector<std::string>& SceneNames();
    static inline const std::string Character_StoryBook_NewOpen = "Character_StoryBook_NewOpen";

    // The manager on "_SceneManager", found or made on first use; nullptr without a running engine.
    static SceneManager* Ins();

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // Hooks into later modules and the popups they show (the default popups log and record).
    SceneHooks hooks;
    ScenePopups& popups() { return *popups_; }
    void SetPopups(std::unique_ptr<ScenePopups> popups);

    // ---- switch -----------------------------------------------------------------------------------
    std::string s_currentScene = S_START_SCENE;
    std::string s_nextScene;
    std::string s_beforeScene;
    SceneLoadState smstate = SceneLoadState::NONE;
    std::string requestedScene;
    std::function<void()> onSceneLoaded;
    std::vector<std::string> sceneHistory;
    bool isMovingBack = false;
    int moveState = 0;
    std::vector<BackAction> BackButtonList;
    // The one scene-wide back action; nothing sets it.
    std::function<void(engine::GameObject*)> BackButton;
    bool isBackButtonNotAble = false;
    bool loadingCheck = false;

    // Starts a switch; during a running switch only records the target and replaces the completion
    // action (a switch to "StartScene" asked for then runs once the running switch has ended).
    void LoadScene(const std::string& sceneName, std::function<void()> onLoaded = {});
    void LoadSceneInTutorial(const std::string& sceneName, engine::GameObject* object = nullptr,
                             bool flag = false);
    void LoadSceneInPlanetSelect(const std::string& sceneName, engine::GameObject* object = nullptr,
                                 bool flag = false);
    engine::Routine SceneLoading(std::string sceneName);
    // Called by the new scene's manager once its start-up is done.
    void CompleteToLoadScene();
    void MoveBack();
    engine::Routine CoShortLoading(float seconds, std::function<void()> action = {});
    void SetLoadPanelOnOff(bool on);
    void ClickExit(engine::GameObject* button);
    void FailToLoadData();

    // Back-key stack: a screen pushes its close action when it opens (an equal entry is removed
    // first) and removes it when it closes.
    void AddBackAction(BackAction action);
    // While one stands, the actions added come over the covering ones: the screens a covering screen
    // opens itself show over it.
    struct OpenedOverCover {
        explicit OpenedOverCover(SceneManager* sm) : sm_(sm) {
            if (sm_)
                ++sm_->openingOverCover_;
        }
        ~OpenedOverCover() {
            if (sm_)
                --sm_->openingOverCover_;
        }
        OpenedOverCover(const OpenedOverCover&) = delete;
        OpenedOverCover& operator=(const OpenedOverCover&) = delete;

      private:
        SceneManager* sm_;
    };
    void RemoveBackAction(const void* owner, std::string_view name);
    // Takes off the actions whose screen has gone; once a frame, and before an action is added.
    void DropGoneBackActions();
    void Update() override;

    // ---- permanent screen root --------------------------------------------------------------------
    engine::Ref<engine::GameObject> sceneManagerRoot;  // "pf_SceneManagerRoot(Clone)"
    engine::Ref<engine::GameObject> topPanel;
    engine::Ref<engine::GameObject> loadPanel;
    engine::Ref<engine::GameObject> NormalLoading;
    engine::Ref<engine::GameObject> loadingImage;  // "LoadingImage/ImageSprite"
    engine::Ref<engine::GameObject> loadingTip;    // "LoadingImage/LabelTip"
    std::vector<engine::Ref<engine::GameObject>> loadingDots;
    engine::Ref<engine::GameObject> connectionWait;
    engine::Ref<engine::GameObject> waitSpr;
    engine::Ref<engine::GameObject> connectionWaitDim;  // "BlackBg"
    engine::Ref<engine::GameObject> transparentWait;
    engine::Ref<engine::GameObject> goChat;
    engine::Ref<engine::GameObject> goChatPanel;
    engine::Ref<engine::GameObject> equipToolTip;
    engine::Ref<engine::GameObject> materialToolTip;
    engine::Ref<engine::GameObject> quickMoveSetPanel;
    engine::Ref<engine::GameObject> topInfo_Moonkindle;
    engine::Ref<engine::GameObject> bundleGaugeBar;
    engine::Ref<engine::GameObject> bundleWaitingScreen;
    engine::Ref<engine::GameObject> CAMERA_TOP_GUI;
    engine::Ref<engine::GameObject> chattingPanel;
    engine::Ref<engine::GameObject> uiRoot;  // "UI Root" of the current scene

    // Alpha of the parts the switch fades (applied to their widgets when they carry one).
    float loadingCoverAlpha = 0.0f;
    float loadingImageAlpha = 0.0f;
    std::array<float, 5> loadingDotAlpha{};
    bool loadingDotsLit = false;
    float loadPanelAlpha = 0.0f;
    bool loadPanelBlocking = false;
    float connectionWaitDimAlpha = 0.0f;

    // ---- shared state slots -----------------------------------------------------------------------
    ScenePopupState popupState = ScenePopupState::NONE;
    McState mcState = McState::NONE;
    IncubateKind incuState = IncubateKind::Incubate_Equ;
    SortListState listState = SortListState::SortcardinvenList;
    int32_t listTopState = 0;
    int32_t listBottomState = 0;
    bool isJustTutorialOver = false;
    bool isJustAcitveMessenger = false;
    bool isInvite = false;
    int32_t roomNumber = 0;
    bool isWifiUseConfirm = false;
    bool isStoryOpenSearchMode = false;
    bool isPrologueDone = false;
    int32_t saveDungeonStationId = 0;
    std::string beforeDungeonScene;
    bool mainInventoryActive = false;
    bool isInventoryToDeck = false;
    std::string nameOfNation;
    std::string deviceID;
    std::string accountID;
    std::string email;
    std::string maintenance_text;
    std::string version_up_text;
    bool isBundleWating = false;

    // ---- screen ratio and anchors ----------------------------------------------------------------
    static constexpr int REFERENCE_WIDTH = 576;
    static constexpr int REFERENCE_HEIGHT = 1024;
    float screenRatio = 0.5625f;
    float bestRatio = 0.5625f;
    std::array<float, 3> screenScale{1, 1, 1};

    void SetScreenRatio();
    // The fit rule for the current ratio, and the same applied to the root object.
    UIRootFit ContrainUIRoot() const;
    UIRootFit ContrainUIRoot(engine::GameObject* root) const;
    void SetScaleScreenSize(engine::GameObject* object);
    void ReSetAnchorBottom(engine::GameObject* object) const;
    void ReSetAnchorTop(engine::GameObject* object) const;
    void ReSetAnchorRight(engine::GameObject* object) const;
    void ReSetAnchorLeft(engine::GameObject* object) const;
    void ReSetAnchorBottomRight(engine::GameObject* object) const;
    void ReSetAnchorBottomLeft(engine::GameObject* object) const;
    void ReSetAnchorTopRight(engine::GameObject* object) const;
    void ReSetAnchorTopLeft(engine::GameObject* object) const;

    // ---- network, server-state and server-time checks ----------------------------------------------
    int32_t serverState = 1;
    int32_t isPass = 1;
    std::vector<std::string> enableDeviceID;
    std::string cafe_url;
    std::optional<std::string> storeUrl;
    int32_t serverMinorVersion = 0;
    int32_t serverMinorVersionEx = 0;
    // The last full check's reply was read and carried the version rows: only then do the versions
    // stand for the server's (a reply without them must not stop the client as outdated).
    bool serverVersionRead = false;
    ContentOpenState content_open_state;
    engine::DateTime server_Time;
    float clockAccumulator = 0.0f;
    bool isReceivingTime = false;
    // Decides when the network popup shows; its button sets it back to 2.
    float retryBudget = 2.0f;

    // The light check every server call awaits first; ends only once the server has answered. It
    // asks again after kNetworkRetryPause real seconds, the pause doubling up to kNetworkRetryPauseMax.
    engine::Routine GetNetworkState();
    static constexpr float kNetworkRetryPause = 2.0f;
    static constexpr float kNetworkRetryPauseMax = 30.0f;
    // The network popup with its retry text for a step that cannot go on without the server: runs
    // `onRetry` once the popup has closed (touched, or closed by a check that reached the server).
    // With another network popup open this one rides on it, so no waiter is left without a popup.
    void ShowRetryPopup(std::function<void()> onRetry);
    // The full check of every switch.
    engine::Routine VerifyNetworkStateAndServerState();
    // The forced sign-out of a server state -1 (the account signed in on another device) or 5 (the
    // account cannot play now): the platform account and the chat signed out, the stored sign-in
    // forgotten, back to the start scene, where the state's word shows. The full check calls it, and so
    // does every call the server refuses for want of a session.
    void SignOutToStart(int32_t state);
    engine::Routine Get_ServerTime();
    void NoticePopup();
    // The maintenance and new-version gates after the full check (only when isPass is 0).
    void ApplyServerGates();
    // True when the device id's ten characters from index 1 equal an entry of enableDeviceID.
    bool DeviceIsAllowed() const;

    // ---- wait indicators and scene utilities -------------------------------------------------------
    void WaitSpr_On_Off(bool on, bool dim);
    void TransparentWaitSpr_On_Off(bool on);
    engine::Routine Tween_Page(engine::Transform* outgoing, float delay, engine::Transform* incoming,
                               int offsetX, float duration);
    engine::Routine DeepMove(int code);
    void CloseScenePopup();
    std::string GetContentsConditionTxt(int kind) const;
    std::string GetContentsConditionTxt(std::string_view areaText) const;
    static std::string ContentKey(int kind);
    static std::string GetCommaNum(int n);
    static std::string GetCommaMoney(int n);
    void SystemChatSetActive(bool on);
    void CheckInventoryAndDestroy();
    void BundleWatingScreen();
    // Start-up's nickname step is done: dialogue 41910110, then on to the lobby (after the bundles).
    void NickNameSettingComplete();
    void EndNicknameDialogue();
    static void ChangeLayersRecursively(engine::Transform* object, std::string_view layerName);
    void ShowNavigationBarForAndroid();
    // The touch mark: PF_TouchEffect under the scene's "UI Root" at the touched point, with a
    // TouchEffectCtr that removes it. The routine runs for the whole run, from creation.
    void SpawnTouchEffect(engine::Vector2 screenPosition);

    // ---- picture loaders (card faces, icons, banners, backgrounds, portraits) ----------------------
    // SceneManagerPictures.cpp. A picture is a sprite of an atlas in an asset bundle, the bundle
    // chosen by number and name together; a linked unit's picture comes from the bundle whose name
    // ends in "_L". The card loaders set the widget's atlas even when none was found (it then shows
    // nothing); the banner loaders keep the widget's atlas then.
    enum class SprBundleKind : int32_t {
        BANNER = 0,
        LIST_BANNER = 1,
        LOBBY_BANNER = 2,
        EVENT_MAIN_BANNER = 3,
        EVENT_SUB_BANNER = 4,
        EVENT_POPUP_BANNER = 5,
        GACHABACKGROUND = 6,
        SHOP_ICON = 7,
        CARD_V = 8,
        SKILL_ICON = 9,
        CARD_Q = 10,
        BOSSPOTRAIT = 11,
        HELP = 12,
        ENEMY_INFO = 13,
    };
    // The (number, name) pairs a chain card kind ('C', 'L', 'G') tries, in order, for the caller's pair.
    static std::vector<std::pair<int, std::string>> CardBundleChain(char kind, int number,
                                                                    const std::string& name);
    std::shared_ptr<engine::UIAtlas> LoadAtlasFromBundle(int number, const std::string& name,
                                                         const std::string& atlasName) const;
    engine::Routine LoadSpriteCard_C(int number, std::string name, std::string id, engine::UISprite* widget);
    std::shared_ptr<engine::UIAtlas> LoadAtlasCard_C(int number, const std::string& name,
                                                     const std::string& id) const;
    void LoadSpriteCard_F(int number, const std::string& name, const std::string& id,
                          engine::UISprite* widget);
    void LoadSpriteCard_L(int number, const std::string& name, const std::string& id,
                          engine::UISprite* widget);
    void LoadSpriteCard_L2(int number, const std::string& name, const std::string& id,
                           engine::UISprite* widget);
    engine::Routine LoadSpriteCard_G(int number, std::string name, std::string id, engine::UISprite* widget);
    engine::Routine LoadSpriteCard_H(int number, std::string name, std::string id, engine::UISprite* widget);
    void LoadSpriteCard_S(int number, const std::string& name, const std::string& id,
                          engine::UISprite* widget);
    void LoadSpriteCard_R(int number, const std::string& name, const std::string& id,
                          engine::UISprite* widget);
    void LoadSpriteCard_N(int number, const std::string& name, const std::string& id,
                          engine::UISprite* widget);
    engine::Routine LoadSpriteCard_Z(int number, std::string name, std::string id, engine::UISprite* widget);
    void LoadSpriteItem(const std::string& id, engine::UISprite* widget);
    void LoadSpriteEquip(const std::string& id, engine::UISprite* widget);
    void LoadGachaBackground(const std::string& id, engine::UISprite* widget);
    void LoadSpriteBG(int number, const std::string& name, const std::string& id, engine::UISprite* widget);
    void LoadNormalSprBundle(SprBundleKind kind, int id, engine::UISprite* widget, bool pixelPerfect);
    void LoadNormalSprBundle(SprBundleKind kind, int id, int link, engine::UISprite* widget,
                             bool pixelPerfect);
    void LoadMainLobbySprite(int id, engine::UISprite* widget, bool pixelPerfect);
    void LoadBattleUnitPotrait(int id, engine::UISprite* widget, bool linked);
    // Fills a figure with the small figure of a master unit below 120000, chosen at random.
    void UnitShow(engine::SkeletonAnimation* figure);
    // ---- end of picture loaders ----

  private:
    int openingOverCover_ = 0;
    engine::Routine LoadSceneRoutine(std::string target);
    engine::Routine LoadingDotsRoutine();
    engine::Routine FadeCover(float to, float seconds);
    engine::Routine LoadPanelOnOff(bool on);
    engine::Routine DelayedWaitRoutine();
    engine::Routine ServerClockRoutine();
    engine::Routine WaitBundlesThenLobbyRoutine();
    engine::Routine TouchEffectRoutine();
    void FindRootParts();
    static void ApplyAlpha(engine::GameObject* object, float alpha);
    void InstallHooks();
    void ShowNetworkPopup(const std::string& text, std::function<void()> onTouch);
    // The network popup of a check, unless one is open already. `own` is set while the open popup is
    // the check's: only that one may the check's reply close, never another call's retry popup.
    void ShowCheckPopup(const std::shared_ptr<bool>& own);
    void ResetLoadingDots();
    void StartServerClock();
    void StopServerClock();

    std::unique_ptr<ScenePopups> popups_ = std::make_unique<ScenePopups>();
    // A switch to "StartScene" asked for while another switch ran: carried out after it.
    bool restartPending_ = false;
    std::function<void()> restartAction_;
    engine::Coroutine delayedWait_;
    engine::Coroutine serverClock_;
};
