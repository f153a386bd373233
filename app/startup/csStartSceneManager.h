// The start scene's controller: prepares the start screen when the scene is created, then runs the
// start-up routine (server clock, notifications, network check, version check with its maintenance
// and new-version gates, local database install, master data) and shows the login panel. The login
// panel's handlers, the sign-in call and the downloads into the main scene follow the player's touch.
//
// Files:
//   csStartSceneManager.cpp        creation set-up, language list, start-up routine, source choice
//   csStartSceneManagerSignIn.cpp  sign-in, downloads, server-state watcher, main-scene entry
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/startup/VersionReply.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class UILabel;
class UIPopupList;
class UIProgressBar;
class UISprite;
}  // namespace engine

class csStartSceneManager : public engine::Component {
  public:
    static constexpr std::string_view kVersionPath = "api/Start/GetClientVersionNewEX";
    static constexpr int kStartBgm = 921001;
    static constexpr int kButtonSound = 922001;
    static inline const std::string kKorean = "한국어";
    static inline const std::string kJapanese = "日本語";

    // ---- screen references (found by the creation set-up) ---------------------------------------
    engine::Ref<engine::GameObject> uiRoot;
    engine::Ref<engine::UILabel> clientVersionLabel;    // "UI Root/AnchorBottomLeft/VersionLabel"
    engine::Ref<engine::UILabel> serverVersionLabel;    // "AnchorBottomRight/VersionLabel"
    engine::Ref<engine::GameObject> anchorCenter;       // "UI Root/AnchorCenter"
    engine::Ref<engine::GameObject> loginPanel;         // "login"
    engine::Ref<engine::GameObject> loginButtonsPanel;  // "login/Login"
    engine::Ref<engine::GameObject> buttonGoogle;
    engine::Ref<engine::GameObject> buttonGuest;
    engine::Ref<engine::GameObject> buttonGameStart;  // "login/buttonGameStart"
    engine::Ref<engine::GameObject> noticeButton;     // "AnchorCenter/login/NoticeButton"
    // The terms and permission screens; their controllers (TermsCtr, PermissionCtr,
    // PermissionsRationaleDialog) are components of these objects.
    engine::Ref<engine::GameObject> termsScreen;         // "Terms"
    engine::Ref<engine::GameObject> permissionScreen;    // "Permission"
    engine::Ref<engine::GameObject> permissionConfirm;   // "PermissionConfirm"
    engine::Ref<engine::GameObject> guestLoginPanel;     // "GuestLogin"
    engine::Ref<engine::GameObject> guestConfirmButton;  // "GuestLogin/buttonConfirm"
    engine::Ref<engine::GameObject> guestCancelButton;   // "GuestLogin/buttonCancel"
    // The sign-in message line and the line beneath it ("login/labelLoginMessage",
    // "login/labelLoginMessageSub").
    engine::Ref<engine::UILabel> loginMessageLabel;
    engine::Ref<engine::UILabel> loginMessageSubLabel;
    engine::Ref<engine::UIPopupList> languageList;   // "UI Root/AnchorTop/TranslationPopup/PopupList"
    engine::Ref<engine::GameObject> loadingDisplay;  // "PF_Loading(Clone)" under the centre anchor
    engine::Ref<engine::UILabel> statusLabel;        // "labelLoadingState"
    engine::Ref<engine::UILabel> progressLabel;      // "Progress/labelCurrent" (no step writes it)
    engine::Ref<engine::UIProgressBar> progressBar;  // "Progress/ProgressBar" (no step moves it)
    engine::Ref<engine::UISprite> spinner;           // "spriteLoading"

    // ---- values of the version reply ----------------------------------------------------------------
    int32_t major = 0;
    int32_t minor = 0;
    int32_t major_ex = 0;
    int32_t minor_ex = 0;
    int32_t prologue_version = 0;
    int32_t privacy_and_term = 0;
    std::string server_path;  // kept, not used
    std::string login_path;   // kept, not used
    int32_t sqliteVersion = 0;
    bool emergencyRefDataLoad = false;
    int32_t isPass = 0;
    int32_t serverState = 1;
    // The store page of the build's store; none for a store the reply does not serve.
    std::optional<std::string> storeLink;

    // ---- sign-in values -----------------------------------------------------------------------------
    std::string accountId;
    std::string deviceId;
    // Sent as "storeType"; none (a null in the form) for an APPSTORE build.
    std::optional<std::string> storeName;
    std::string loginType;  // "google" or "guest"
    bool isLoginBusy = false;
    // The running load-and-enter routine, so it can be restarted.
    engine::Coroutine loadAndEnterRoutine;
    // The running server-state watcher; one at a time.
    engine::Coroutine watcherRoutine;

    // Language list items, in list order.
    std::vector<std::string> languageItems{kKorean, kJapanese};

    // Where the start-up routine has got to (tests and the run transcript read it).
    enum class StartupState {
        Created,
        Starting,
        VersionCheck,
        VersionRequestFailed,  // transport error or unreadable reply: the routine ended
        EndedByMaintenance,    // maintenance notice shown, or a listed device under maintenance
        EndedByNewVersion,     // new-version notice shown
        Database,
        MasterData,        // also while a document that cannot be read waits at the failure popup
        MasterDataFailed,  // the master data could not be loaded: the routine ended
        WaitingForPlayer,  // login panel shown
    };
    StartupState startupState = StartupState::Created;

    // The 10 characters at positions 1 to 10 of the device's unique identifier; empty when the
    // identifier is shorter than 11 characters.
    static std::string DeviceAccountId();
    static std::string DeviceAccountId(std::string_view uniqueIdentifier);
    // "v1.05" for major 1, minor 5.
    static std::string ClientVersionText(int32_t majorVersion, int32_t minorVersion);
    // "v1.3" for major 1, major_ex 3.
    static std::string ServerVersionText(int32_t majorVersion, int32_t majorEx);

    // ---- life cycle -----------------------------------------------------------------------------------
    // Creation set-up (A1-A12).
    void Awake() override;
    // Starts the start-up routine.
    void Start() override;
    // The start-up routine (B1-B11).
    engine::Routine StartRoutine();

    void SetUpLanguageList();
    void OnChangeLanguage();
    void OnClickNoticeButton();

    // Applies the version and server-state gates to the values read; true when start-up may go on.
    // Shows the maintenance or new-version notice where they ask for it.
    bool ApplyVersionRules();
    // Copies a read reply into this screen and the scene manager.
    void TakeVersionReply(const VersionReply& reply);
    // Loads the master data from the chosen source and waits for it; false when it could not be loaded.
    // A server document that came but cannot be read waits at the failure popup, whose touch fetches
    // it again; a fetch without a reply ends it.
    engine::Routine LoadMasterData(bool* loaded);

    // ---- sign-in ----------------------------------------------------------------------------------
    // Prepares the platform sign-in (creation set-up, A2).
    void SetUpPlatformSignIn();
    void OnClickGameStart();
    void OnClickGoogleLogin();
    void OnClickGuestLogin();
    void OnPlatformSignedIn();
    void OnClickLoginBtn(const std::string& kind);
    engine::Routine CheckPlayerLogin(std::string account, std::string device, std::string kind,
                                     std::optional<std::string> store);
    void OnClickGuestConfirm();
    void OnClickGuestCancel();
    void OnClickCancelSecession();
    void OnClickKeepSecession();
    void OnSecessionCancelled();

    // ---- downloads and entry to the main scene ------------------------------------------------------
    void StartDownloads();
    engine::Routine DownloadsRoutine();
    void OnClickDownloadOk(engine::GameObject* button);
    void LoadAndEnterMainScene();
    engine::Routine LoadAndEnterRoutine();
    // The server-state watcher: a probe every kWatchPause real seconds while the server answers;
    // after a failure the pause doubles up to kWatchPauseMax.
    engine::Routine GetNetworkState();
    static constexpr float kWatchPause = 1.0f;
    static constexpr float kWatchPauseMax = 30.0f;
    engine::Routine StartPrologueBattle();
};
