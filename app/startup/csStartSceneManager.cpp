/*
 * Carries the start scene from its first set-up to the login panel. Awake finds and wires the
 * labels, buttons and panels under the UI root; Start launches StartRoutine, which passes through
 * the server clock, the version check, the version rules, the database install and the master data
 * in that order. The version reply steers what follows: the pass flag skips the rules, and the
 * database version and emergency flag go into the data load. `startupState` records how far the
 * routine came or why it ended.
 */
#include "app/startup/csStartSceneManager.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "app/startup/Notices.h"
#include "app/startup/StartupSound.h"
#include "app/startup/StartupUi.h"
#include "boot/Common.h"
#include "boot/Define.h"
#include "boot/GameTimeManager.h"
#include "boot/RowReader.h"
#include "data/InitGameManager.h"
#include "data/LocalDatabaseAccess.h"
#include "data/NotificationManager.h"
#include "data/TextTranslator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/platform/Http.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/services/Services.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPopupList.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"

using engine::Debug;
using engine::GameObject;
using startup_ui::Wire;

namespace {

constexpr const char* kOwner = "csStartSceneManager";

// Pads the digits to two and keeps the sign apart: 7 gives "07", 12 stays "12", -5 gives "-05".
// Widening to long long first keeps std::abs defined for the smallest int32_t.
std::string TwoDigits(int32_t value) {
    const std::string digits = std::to_string(std::abs(static_cast<long long>(value)));
    return (value < 0 ? "-" : "") + (digits.size() < 2 ? "0" + digits : digits);
}

// Master data that came but cannot be used (a database that cannot be installed, a server document
// that cannot be read or did not come) is not asked for again unseen: the same server would send the
// same again. The failure popup says so and its touch asks again.
void RefusedPopup(std::function<void()> retry) {
    // Without a scene manager there is no popup to touch, so the retry runs at once; a routine
    // waiting for it would otherwise never go on.
    if (SceneManager* sm = SceneManager::Ins()) {
        sm->popups().BundleFailure(TextTranslator::GetInstance().BundleFailureText, std::move(retry));
    } else if (retry) {
        retry();
    }
}

// Gives the database object the popup above as its callback and returns the same pointer, so the
// call can be chained. `db` must not be null.
LocalDatabaseAccess* WithRefusedPopup(LocalDatabaseAccess* db) {
    db->refusedPopup = RefusedPopup;
    return db;
}

}  // namespace

// Drops the first character and takes the next ten: "abcdefghijklm" gives "bcdefghijk". Eleven
// characters are the least that can fill this, so a shorter identifier gives an empty id.
std::string csStartSceneManager::DeviceAccountId(std::string_view uniqueIdentifier) {
    if (uniqueIdentifier.size() < 11)
        return {};
    return std::string(uniqueIdentifier.substr(1, 10));
}

std::string csStartSceneManager::DeviceAccountId() {
    return DeviceAccountId(engine::Services::Device().UniqueIdentifier());
}

// Major 1 with minor 5 reads "v1.05".
std::string csStartSceneManager::ClientVersionText(int32_t majorVersion, int32_t minorVersion) {
    return "v" + std::to_string(majorVersion) + "." + TwoDigits(minorVersion);
}

// No padding here: 1 and 5 read "v1.5".
std::string csStartSceneManager::ServerVersionText(int32_t majorVersion, int32_t majorEx) {
    return "v" + std::to_string(majorVersion) + "." + std::to_string(majorEx);
}

// Binds the references that StartRoutine later reads. The prefab and scene managers must exist by
// now, as both are used without a test, and the start-scene prefabs are loaded first because the
// loading display below is made from one of them.
void csStartSceneManager::Awake() {
    const TextTranslator& texts = TextTranslator::GetInstance();
    PrefabManager* prefabs = PrefabManager::Ins();
    SceneManager* sm = SceneManager::Ins();

    // A1-A3
    prefabs->LoadStartScenePrefab();
    SetUpPlatformSignIn();
    Define::Ins().SetServer();
    sm->SetScreenRatio();
    // A value already held by the scene manager wins; the one from Define only fills an empty
    // field.
    if (sm->enableDeviceID.empty())
        sm->enableDeviceID = Define::Ins().enableDeviceID;

    // A4
    engine::Transform* parent = transform()->parent();
    engine::Transform* grandparent = parent ? parent->parent() : nullptr;
    // A root under the grandparent is preferred; the search by name through the scene is the
    // fallback when this object sits elsewhere in the tree.
    if (grandparent)
        uiRoot = engine::kit::Child(grandparent->gameObject(), "UI Root");
    if (!uiRoot)
        uiRoot = GameObject::Find("UI Root");
    // Everything below hangs from this root, so Awake stops here and leaves the remaining
    // references empty.
    if (!uiRoot) {
        Debug::LogError("csStartSceneManager: the start scene has no \"UI Root\"");
        return;
    }
    clientVersionLabel = engine::kit::Widget<engine::UILabel>(uiRoot, "AnchorBottomLeft/VersionLabel");
    engine::kit::SetLabel(clientVersionLabel.get(), ClientVersionText(Define::Ins().client_major_version,
                                                                      Define::Ins().client_minor_version));
    // Placed before the labels further down are filled from `texts`, so the stored language choice
    // is dealt with first.
    SetUpLanguageList();

    // A5
    anchorCenter = engine::kit::Child(uiRoot, "AnchorCenter");
    if (GameObject* bottomRight = GameObject::Find("AnchorBottomRight")) {
        serverVersionLabel = engine::kit::Widget<engine::UILabel>(bottomRight, "VersionLabel");
    }
    loginPanel = engine::kit::Child(anchorCenter, "login");
    loginButtonsPanel = engine::kit::Child(anchorCenter, "login/Login");
    buttonGoogle = engine::kit::Child(loginButtonsPanel, "buttonGoogle");
    buttonGuest = engine::kit::Child(loginButtonsPanel, "buttonGuest");
    Wire(buttonGoogle,
         engine::kit::WhileAlive(this, [](csStartSceneManager* me) { me->OnClickGoogleLogin(); }));
    Wire(buttonGuest,
         engine::kit::WhileAlive(this, [](csStartSceneManager* me) { me->OnClickGuestLogin(); }));
    engine::kit::SetLabel(buttonGoogle, "Label", texts.PlatformLoginText);
    engine::kit::SetLabel(buttonGuest, "Label", texts.GuestLoginText);
    engine::kit::SetLabel(loginButtonsPanel, "Label", texts.LoginText);
    loginMessageLabel = engine::kit::Widget<engine::UILabel>(loginPanel, "labelLoginMessage");
    loginMessageSubLabel = engine::kit::Widget<engine::UILabel>(loginPanel, "labelLoginMessageSub");

    // A6
    buttonGameStart = engine::kit::Child(anchorCenter, "login/buttonGameStart");
    Wire(buttonGameStart,
         engine::kit::WhileAlive(this, [](csStartSceneManager* me) { me->OnClickGameStart(); }));
    noticeButton = engine::kit::Child(uiRoot, "AnchorCenter/login/NoticeButton");
    Wire(noticeButton,
         engine::kit::WhileAlive(this, [](csStartSceneManager* me) { me->OnClickNoticeButton(); }));

    // A7, A8
    engine::PlayerPrefs::SetInt("NoticePopup", 0);
    sm->ContrainUIRoot(uiRoot);

    // A9
    if (prefabs->PF_Loading && anchorCenter) {
        loadingDisplay = engine::Instantiate(*prefabs->PF_Loading, anchorCenter->transform(),
                                             engine::Vector3(0, -300, 0), engine::Vector3::one);
    }
    // The status callbacks and the hiding at the end of StartRoutine test these references, so a
    // missing display costs the visible progress but does not stop them.
    if (loadingDisplay) {
        progressBar = engine::kit::Widget<engine::UIProgressBar>(loadingDisplay, "Progress/ProgressBar");
        statusLabel = engine::kit::Widget<engine::UILabel>(loadingDisplay, "labelLoadingState");
        progressLabel = engine::kit::Widget<engine::UILabel>(loadingDisplay, "Progress/labelCurrent");
        spinner = engine::kit::Widget<engine::UISprite>(loadingDisplay, "spriteLoading");
    } else {
        Debug::LogError("csStartSceneManager: no loading display (Prefab/Start/PF_Loading)");
    }

    // A10-A12
    termsScreen = engine::kit::Child(anchorCenter, "Terms");
    permissionScreen = engine::kit::Child(anchorCenter, "Permission");
    permissionConfirm = engine::kit::Child(anchorCenter, "PermissionConfirm");
    // Kept out of sight during the loading; StartRoutine shows it again once master data is in.
    if (loginPanel)
        loginPanel->SetActive(false);
    guestLoginPanel = engine::kit::Child(anchorCenter, "GuestLogin");
    guestConfirmButton = engine::kit::Child(guestLoginPanel, "buttonConfirm");
    guestCancelButton = engine::kit::Child(guestLoginPanel, "buttonCancel");
    Wire(guestConfirmButton,
         engine::kit::WhileAlive(this, [](csStartSceneManager* me) { me->OnClickGuestConfirm(); }));
    Wire(guestCancelButton,
         engine::kit::WhileAlive(this, [](csStartSceneManager* me) { me->OnClickGuestCancel(); }));
}

void csStartSceneManager::Start() {
    StartCoroutine("StartRoutine", StartRoutine());
}

void csStartSceneManager::SetUpLanguageList() {
    languageList = engine::kit::Widget<engine::UIPopupList>(uiRoot, "AnchorTop/TranslationPopup/PopupList");
    if (!languageList) {
        Debug::LogWarning("csStartSceneManager: no language list");
        return;
    }
    for (const std::string& item : languageItems)
        languageList->AddItem(item);
    // The listener is set before the value, so if the list reports the change, OnChangeLanguage
    // applies the stored choice.
    engine::EventDelegate::Set(
        languageList->onChange,
        engine::kit::WhileAlive(this, [](csStartSceneManager* me) { me->OnChangeLanguage(); }));
    // With nothing stored the choice is Korean; any stored text other than "KR" selects Japanese.
    const std::string stored = engine::PlayerPrefs::GetString("LanguageType", "KR");
    languageList->SetValue(stored == "KR" ? kKorean : kJapanese);
}

// Switches the texts and stores the choice under the key SetUpLanguageList reads, so it lasts into
// the next run. A value that is neither of the two items changes nothing.
void csStartSceneManager::OnChangeLanguage() {
    if (!languageList)
        return;
    const std::string& value = languageList->value();
    if (value == kKorean) {
        TextTranslator::ChangeTextLanguage(TranslationLanguage::KR);
        engine::PlayerPrefs::SetString("LanguageType", "KR");
    } else if (value == kJapanese) {
        TextTranslator::ChangeTextLanguage(TranslationLanguage::JP);
        engine::PlayerPrefs::SetString("LanguageType", "JP");
    }
}

void csStartSceneManager::OnClickNoticeButton() {
    startup_sound::PlaySfx(kButtonSound);
}

// Copies the reply into this object and passes on to the scene manager what other screens share.
// Optional parts are copied only when present, so a list without rows leaves the earlier value
// standing; the server state is not optional and arrives as 1 when it was not sent.
void csStartSceneManager::TakeVersionReply(const VersionReply& reply) {
    SceneManager* sm = SceneManager::Ins();
    server_path = reply.server_path;
    login_path = reply.login_path;
    major = reply.major;
    minor = reply.minor;
    major_ex = reply.major_ex;
    minor_ex = reply.minor_ex;
    prologue_version = reply.prologue;
    privacy_and_term = reply.privacyAndTerm;
    sqliteVersion = reply.sqlite_ver;
    emergencyRefDataLoad = reply.emergency_refdata_load == 1;
    serverState = reply.server_state;
    if (reply.isPass) {
        isPass = *reply.isPass;
        sm->isPass = *reply.isPass;
    }
    // A row replaces the links even where it holds none; without a row the earlier ones stay.
    if (reply.hasLinkRow) {
        sm->cafe_url = reply.cafe_url.value_or("");
        storeLink = reply.storeLink;
        sm->storeUrl = reply.storeLink;
    }
    if (reply.maintenance)
        sm->maintenance_text = *reply.maintenance;
    if (reply.version_up)
        sm->version_up_text = *reply.version_up;
}

// Decides whether start-up may go on. A pass flag other than 0 overrides both checks, and
// maintenance is tested before the version, so a client that fails both is told of maintenance
// only. Each false return has set `startupState` first, and StartRoutine then ends.
bool csStartSceneManager::ApplyVersionRules() {
    if (isPass != 0)
        return true;
    SceneManager* sm = SceneManager::Ins();
    if (serverState == 0) {
        startupState = StartupState::EndedByMaintenance;
        // A listed device is stopped just the same; being on the list only withholds the notice.
        if (DeviceInMaintenanceList()) {
            Debug::LogDebug(
                "csStartSceneManager: maintenance, listed device: start-up stops without a notice");
        } else {
            Debug::LogDebug("csStartSceneManager: maintenance notice");
            sm->NoticePopup();
        }
        return false;
    }
    const int32_t clientMinor = Define::Ins().client_minor_version;
    // Either of the two server minors will do: with 12 and 13 on the server, clients 12 and 13 go
    // on, while 11 and 14 get the notice.
    if (minor != clientMinor && minor_ex != clientMinor) {
        startupState = StartupState::EndedByNewVersion;
        PrefabRef tpl = PrefabManager::Ins()->PF_GameStop_NewVersionArrive;
        // The template may not have been loaded with the others, so one load by path is tried.
        // Start-up ends whether or not the notice can be shown.
        if (!tpl)
            tpl = PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_GameStop_NewVersionArrive"));
        if (!tpl || !anchorCenter) {
            Debug::LogError("csStartSceneManager: no new-version notice template");
            return false;
        }
        GameObject* notice =
            engine::Instantiate(*tpl, anchorCenter->transform(), engine::Vector3::zero, engine::Vector3::one);
        if (notice) {
            auto* ctr = notice->AddComponent<NoticeNewVersionArrive>();
            ctr->appstore_url = storeLink.value_or("");
            ctr->cafe_url = sm->cafe_url;
        }
        Debug::LogDebug("csStartSceneManager: new version notice (client minor " +
                        std::to_string(clientMinor) + ", server " + std::to_string(minor) + "/" +
                        std::to_string(minor_ex) + ")");
        return false;
    }
    return true;
}

// Fills the master tables from the game server when the login server is the DEV one or the reply
// asked for an emergency load, else from the local database. The result goes out through `loaded`,
// which is false until a source has succeeded, so the bool it points to must outlive the wait.
engine::Routine csStartSceneManager::LoadMasterData(bool* loaded) {
    *loaded = false;
    InitGameManager* holder = InitGameManager::Ins();
    // With no holder for the tables `loaded` stays false, and StartRoutine ends as
    // MasterDataFailed.
    if (!holder)
        co_return;
    if (Define::Ins().loginServerIP == LoginServerType::DEV || emergencyRefDataLoad) {
        Debug::LogDebug("csStartSceneManager: master data from the game server");
        // Each round runs one load, and a failed one holds at the popup until it is touched. The
        // loop has no other exit than success, so a false result never comes from this branch.
        for (;;) {
            // Started at once up to its first wait, so the last failure is cleared before the wait.
            holder->StartCoroutine(holder->GetInitRefData());
            // A failed load is reported rather than waited on for ever.
            auto finished =
                engine::WaitUntil([holder] { return holder->isDataLoad || holder->dataLoadFailed; });
            co_await finished;
            *loaded = holder->isDataLoad;
            if (*loaded)
                co_return;
            Debug::LogError("csStartSceneManager: master data not loaded: " + holder->dataLoadError);
            // A lost document waits at the same popup: start-up has nothing to go on without it.
            // Shared with the popup's touch, which may come after this routine has stopped.
            auto touched = std::make_shared<bool>(false);
            RefusedPopup([touched] { *touched = true; });
            // Named: GCC 12 destroys the captures of an awaited temporary twice.
            engine::WaitUntil untilTouched([touched] { return *touched; });
            co_await untilTouched;
        }
    }
    Debug::LogDebug("csStartSceneManager: master data from the local database");
    LocalDatabaseAccess* db = WithRefusedPopup(LocalDatabaseAccess::Ins());
    // The callback holds a Ref of its own and tests it on each call, since the label may be gone
    // by the time a status text arrives.
    engine::Ref<engine::UILabel> status = statusLabel;
    LocalDatabaseAccess::StatusLabel setStatus = [status](const std::string& text) {
        if (status)
            status->SetText(text);
    };
    engine::Routine load = db->LoadOrReinstall(sqliteVersion, setStatus);
    // The outcome is read from `lastError` after the wait, an empty text meaning success. Unlike
    // the server branch, a failure here is logged and handed back to the caller.
    co_await std::move(load);
    *loaded = db->lastError.empty();
    if (!*loaded)
        Debug::LogError("csStartSceneManager: master data not loaded: " + db->lastError);
}

// Runs the stages B1 to B11 strictly in turn, as each uses what the one before has brought. The
// clock and the version check are repeated until they succeed; failed version rules or missing
// master data end the routine, with `startupState` telling which. Only a run through to the last
// line leaves the player at the login panel.
engine::Routine csStartSceneManager::StartRoutine() {
    SceneManager* sm = SceneManager::Ins();

    // B1
    startupState = StartupState::Starting;
    sm->s_currentScene = SceneManager::S_START_SCENE;
    GameTimeManager::SetGameTimer();
    startup_sound::Init();
    sm->CompleteToLoadScene();
    NotificationManager::Ins()->InitNotificationManager();
    startup_sound::PlayBgm(kStartBgm);
    co_await engine::WaitForEndOfFrame{};
    // Every timer reads the game clock: like the other start-up calls, a time reply that cannot be
    // read holds start-up at its retry popup. A refused one is told in words, and its touch asks again.
    if (engine::Ref<GameTimeManager> clock = GameTimeManager::Ins()) {
        for (;;) {
            // The wait ends in three cases: the clock object is gone, the time is set, or the
            // server refused. Without the first, a destroyed clock would hold start-up for good;
            // without the last, the player would wait with no word.
            engine::WaitUntil timeSet([clock] { return !clock || clock->IsSet() || clock->Refusal(); });
            co_await timeSet;
            if (!clock || clock->IsSet())
                break;
            Debug::LogDebug("csStartSceneManager: the server time was refused (" +
                            std::to_string(*clock->Refusal()) + ")");
            auto touched = std::make_shared<bool>(false);
            // With no popup to show, the flag is set at once, so the wait below passes and the
            // time is asked for again.
            if (SceneManager* scenes = SceneManager::Ins())
                scenes->popups().BundleFailure(TextTranslator::GetInstance().ServerTimeRefusedText,
                                               [touched] { *touched = true; });
            else
                *touched = true;
            engine::WaitUntil untilTouched([touched] { return *touched; });
            co_await untilTouched;
            GameTimeManager::SetGameTimer();
        }
    }

    // B2-B5: this reply has no result code and no time-stamp refusal. A version check that gets no
    // usable reply shows the network popup; touching it asks again.
    accountId = DeviceAccountId();
    for (;;) {
        co_await sm->GetNetworkState();
        startupState = StartupState::VersionCheck;
        Form form = Form::object();
        form["account_id"] = accountId;
        engine::HttpRequestSpec spec;
        spec.method = engine::HttpMethod::Post;
        spec.url = Define::Ins().GetWebURL(kVersionPath);
        // The time used to build the packet is kept, because DecryptPacket needs it together with
        // the reply body. Each round builds a new packet, so request and reply must stay paired
        // within one round.
        const RequestTime time = Common::CallPacketContaner(spec, form);
        engine::HttpRequestPtr request = engine::HttpClient::Ins().Send(std::move(spec));
        // Gives control back between tests, so the scene keeps running while the request is open.
        while (!request->isDone())
            co_yield nullptr;
        std::string failure;
        if (request->IsTransportError()) {
            failure = "no reply: " + request->Error();
        } else if (!request->IsSuccessStatus()) {
            failure = "server failure, status " + std::to_string(request->StatusCode());
        } else {
            // Cleared before the reply is taken, so nothing from an earlier state is carried over:
            // an empty "isPass" list leaves the field alone, and the field then means 0.
            isPass = 0;
            sqliteVersion = 0;
            serverState = 1;
            try {
                std::string body = request->Text();
                // Double quotes are removed before decryption, so a body sent as a quoted string
                // is handled like a bare one.
                std::erase(body, '"');
                const nlohmann::json reply = nlohmann::json::parse(Common::DecryptPacket(body, time));
                // Read has to finish before TakeVersionReply is entered, so a reply it rejects
                // changes nothing beyond the three fields reset above.
                TakeVersionReply(VersionReply::Read(reply, Define::Ins().storeType));
                break;
            } catch (const std::exception& e) {
                // A failed parse joins the transport and status failures here: it is logged, and
                // the same retry popup starts another round.
                failure = std::string("unreadable reply: ") + e.what();
            }
        }
        startupState = StartupState::VersionRequestFailed;
        Debug::LogError(std::string(kOwner) + ": " + std::string(kVersionPath) + ": " + failure);
        // Shared with the popup's touch, which may come after this routine has stopped.
        auto touched = std::make_shared<bool>(false);
        sm->ShowRetryPopup([touched] { *touched = true; });
        // Named: GCC 12 destroys the captures of an awaited temporary twice.
        engine::WaitUntil untilTouched([touched] { return *touched; });
        co_await untilTouched;
    }
    Debug::LogDebug(std::string(kOwner) + ": server v" + std::to_string(major) + "." + std::to_string(minor) +
                    " (ex " + std::to_string(major_ex) + "." + std::to_string(minor_ex) + "), state " +
                    std::to_string(serverState) + ", pass " + std::to_string(isPass) + ", database " +
                    std::to_string(sqliteVersion) + ", emergency load " + (emergencyRefDataLoad ? "1" : "0"));

    // B6
    engine::kit::SetLabel(serverVersionLabel.get(), ServerVersionText(major, major_ex));
    if (GameObject* bottomRight = GameObject::Find("AnchorBottomRight"))
        sm->ReSetAnchorBottomRight(bottomRight);
    if (GameObject* managerObject = GameObject::Find("_SceneManager")) {
        if (GameObject* root = engine::kit::Child(managerObject, "pf_SceneManagerRoot(Clone)"))
            sm->ContrainUIRoot(root);
    }

    // B7
    if (!ApplyVersionRules())
        co_return;

    // B8
    startupState = StartupState::Database;
    engine::kit::SetLabel(statusLabel.get(), TextTranslator::GetInstance().DataLoadingText);
    engine::Ref<engine::UILabel> status = statusLabel;
    // Named first: a temporary holding an owning capture must not sit in the co_await expression.
    LocalDatabaseAccess::StatusLabel setStatus = [status](const std::string& text) {
        if (status)
            status->SetText(text);
    };
    // Runs whichever source LoadMasterData will pick afterwards. Whether start-up can go on is
    // decided by `loaded` below.
    engine::Routine install =
        WithRefusedPopup(LocalDatabaseAccess::Ins())->InstallDB(sqliteVersion, setStatus);
    co_await std::move(install);

    // B9
    startupState = StartupState::MasterData;
    // Lives in this routine's own frame, which stays in place while the routine is suspended, so
    // the pointer given to LoadMasterData holds through the wait.
    bool loaded = false;
    co_await LoadMasterData(&loaded);
    if (!loaded) {
        // Without master data nothing after the login panel can work; the loading display stays.
        startupState = StartupState::MasterDataFailed;
        co_return;
    }

    // B10, B11
    if (statusLabel)
        statusLabel->gameObject()->SetActive(false);
    if (spinner)
        spinner->gameObject()->SetActive(false);
    if (loginPanel)
        loginPanel->SetActive(true);
    // The routine has done its part; what happens next comes from the button handlers wired in
    // Awake.
    startupState = StartupState::WaitingForPlayer;
    Debug::LogDebug(std::string(kOwner) + ": login panel shown");
}
