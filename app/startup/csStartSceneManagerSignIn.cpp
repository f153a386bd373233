// The start screen after the player's touch: the login panel's handlers, the sign-in call and its
// result codes, then the downloads and the way into the prologue battle or the main scene.
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/assets/LoadAssetManager.h"
#include "app/popup/PopUpManager.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "app/startup/LoginDataManager.h"
#include "app/startup/PermissionCtr.h"
#include "app/startup/PermissionsRationaleDialog.h"
#include "app/startup/ScreenEffects.h"
#include "app/startup/StartSceneHooks.h"
#include "app/startup/StartSceneMasterData.h"
#include "app/startup/TermsCtr.h"
#include "app/startup/csStartSceneManager.h"
#include "boot/Common.h"
#include "boot/Define.h"
#include "boot/ResultInfo.h"
#include "boot/RowReader.h"
#include "boot/ServerCall.h"
#include "boot/ServerStateProbe.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/RetryPause.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Random.h"
#include "engine/services/Services.h"
#include "engine/text/Format.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

using engine::Debug;

namespace {

constexpr const char* kOwner = "csStartSceneManager";
constexpr const char* kLoginPath = "api/LoginPage/CheckPlayerLoginEX";
constexpr const char* kStoragePermission = "android.permission.READ_EXTERNAL_STORAGE";
constexpr int kPrologueAreaId = 32110100;
constexpr int kPrologueTutorial = 891000;
constexpr int kPrologueTutorial2 = 1;

void SetButtonEnabled(engine::GameObject* object, bool on) {
    if (!object)
        return;
    if (auto* button = object->GetComponent<engine::UIButton>())
        button->SetEnabled(on);
}

// The press effect of a start-screen button: the owner's effect when one is plugged in, else the
// start screens' own bounce with its click sound.
void ClickEffect(csStartSceneManager& screen, engine::GameObject* button, bool second) {
    const StartSceneHooks& hooks = StartSceneHooks::Ins();
    const auto& effect = second ? hooks.clickButton2 : hooks.clickButton;
    if (effect) {
        effect(button);
    } else if (button) {
        screen.StartCoroutine(screen_effects::PressBounce(engine::Ref<engine::GameObject>(button)));
    }
}

// Opens one of the terms and permission screens (a plugged-in stand-in first, else the screen's own
// controller on its object); `done` runs when the player has finished with it, or at once when there
// is no such screen.
template <class Screen>
void OpenScreen(const std::function<void(StartSceneHooks::Done)>& standIn, engine::GameObject* object,
                StartSceneHooks::Done done) {
    if (standIn) {
        standIn(std::move(done));
        return;
    }
    Screen* screen = object ? object->GetComponent<Screen>() : nullptr;
    if (!screen) {
        Debug::LogWarning(std::string(kOwner) + ": a terms or permission screen is missing; going on");
        done();
        return;
    }
    screen->init(std::move(done));
}

// The store name sent with a sign-in; none for a store the server has no name for.
std::optional<std::string> StoreNameOf(StoreType store) {
    switch (store) {
        case StoreType::PLAYSTORE:
            return "play";
        case StoreType::ONESTORE:
            return "one";
        case StoreType::GALAXYSTORE:
            return "galaxy";
        case StoreType::APPSTORE:
            break;
    }
    return std::nullopt;
}

// The sign-in reply, read whole before anything is changed.
struct LoginReply {
    ResultInfo info;
    std::optional<int32_t> playerUid;  // the last "data1" row that carries one
    std::string chatToken;             // that row's "chat_token", when it has one
    std::optional<UserData> userData;  // the first "userdata" row, for codes 1 and 2
    const rows::Json* userRow = nullptr;
};

// Throws rows::RowError (or a JSON error) for a reply that cannot be read.
LoginReply ReadLoginReply(const nlohmann::json& reply) {
    LoginReply out;
    const rows::Json& list = rows::List(reply, "data1");
    out.info = ResultReader::ReadRows(list, "data1");
    for (const auto& row : list) {
        const rows::Row r(row, "data1");
        // A refusal may come without a player id; a success must carry one.
        if (r.Has("player_uid")) {
            out.playerUid = r.Int("player_uid");
            out.chatToken = r.Has("chat_token") ? r.Text("chat_token") : std::string();
        }
    }
    if (out.info.rt_type == 1 || out.info.rt_type == 2) {
        if (!out.playerUid)
            rows::Row(list.empty() ? reply : list.back(), "data1").Fail("player_uid", "missing");
        const rows::Json& users = rows::List(reply, "userdata");
        if (users.empty())
            rows::Row(reply, "userdata").Fail("userdata", "no row");
        out.userRow = &users.front();
        out.userData = UserData(rows::Row(users.front(), "userdata"));
    }
    return out;
}

// One title voice, picked at random among the master voices of that kind.
void PlayTitleVoice() {
    const std::vector<int> voices = start_scene::TitleVoiceIds();
    if (voices.empty())
        return;
    const int pick = voices[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(voices.size())))];
    if (SoundManager* sound = SoundManager::Instance())
        sound->aLoadAndVoiceSFX(pick, 0);
}

}  // namespace

// ---- sign-in --------------------------------------------------------------------------------------

void csStartSceneManager::SetUpPlatformSignIn() {
    if (LoginDataManager* login = LoginDataManager::Ins())
        login->init();
}

void csStartSceneManager::OnClickGameStart() {
    ClickEffect(*this, buttonGameStart.get(), false);
    engine::kit::Show(buttonGameStart.get(), false);

    const std::string storedId = engine::PlayerPrefs::GetString("id");
    const std::string storedKind = engine::PlayerPrefs::GetString("loginType");
    if (!storedId.empty() && !storedKind.empty()) {
        accountId = storedId;
        loginType = storedKind;
        OnClickLoginBtn(storedKind);
        return;
    }

    engine::Ref<csStartSceneManager> self = this;
    auto showButtons = engine::kit::WhileAlive(
        this, [](csStartSceneManager* me) { engine::kit::Show(me->loginButtonsPanel.get(), true); });
    auto permissionThenButtons = [self, showButtons] {
        if (!self)
            return;
        OpenScreen<PermissionCtr>(
            StartSceneHooks::Ins().openPermission, self->permissionScreen.get(), [self, showButtons] {
                if (!self)
                    return;
                OpenScreen<PermissionsRationaleDialog>(StartSceneHooks::Ins().openPermissionRationale,
                                                       self->permissionConfirm.get(), showButtons);
            });
    };
    if (engine::PlayerPrefs::GetInt("PrivacyTerm", 0) == 0) {
        OpenScreen<TermsCtr>(StartSceneHooks::Ins().openTerms, termsScreen.get(), permissionThenButtons);
    } else if (engine::Services::Device().HasPermission(kStoragePermission)) {
        showButtons();
    } else {
        permissionThenButtons();
    }
}

void csStartSceneManager::OnClickGoogleLogin() {
    if (isLoginBusy)
        return;
    ClickEffect(*this, buttonGoogle.get(), true);
    isLoginBusy = true;
    loginType = "google";
    LoginDataManager* login = LoginDataManager::Ins();
    if (!login) {
        isLoginBusy = false;
        return;
    }
    login->OnSignIn(engine::kit::WhileAlive(this, [](csStartSceneManager* me) { me->OnPlatformSignedIn(); }),
                    // A cancelled or failed platform sign-in frees the buttons for another try.
                    engine::kit::WhileAlive(this, [](csStartSceneManager* me) { me->isLoginBusy = false; }));
}

void csStartSceneManager::OnClickGuestLogin() {
    if (isLoginBusy)
        return;
    ClickEffect(*this, buttonGuest.get(), true);
    isLoginBusy = true;
    loginType = "guest";
    OnClickLoginBtn("guest");
}

void csStartSceneManager::OnPlatformSignedIn() {
    OnClickLoginBtn(loginType);
}

void csStartSceneManager::OnClickLoginBtn(const std::string& kind) {
    SceneManager* scene = SceneManager::Ins();
    if (kind == "guest") {
        accountId = DeviceAccountId();
    } else if (kind == "google") {
        // A stored platform sign-in relies on the service keeping its user from an earlier run.
        std::optional<engine::AuthUser> user;
        if (LoginDataManager* login = LoginDataManager::Ins())
            user = login->CurrentUser();
        accountId = user ? user->uid : std::string();
        if (scene)
            scene->email = user ? user->email : std::string();
    }
    if (kind == "guest" || kind == "google")
        storeName = StoreNameOf(Define::Ins().storeType);

    if (accountId.empty()) {
        if (PopUpManager* popups = PopUpManager::Instance()) {
            popups->displayerPopup_ReadyToTouch(TextTranslator::GetText("NO_ACCOUNT_ID"));
        }
        SetButtonEnabled(buttonGoogle.get(), true);
        SetButtonEnabled(buttonGuest.get(), true);
        isLoginBusy = false;
        return;
    }

    deviceId = DeviceAccountId();
    if (scene) {
        scene->deviceID = deviceId;
        scene->accountID = accountId;
    }
    StartCoroutine(CheckPlayerLogin(accountId, deviceId, kind, storeName));
}

engine::Routine csStartSceneManager::CheckPlayerLogin(std::string account, std::string device,
                                                      std::string kind, std::optional<std::string> store) {
    ServerCall call(kOwner, kLoginPath);
    // The protocol signs in with the account id and the device id; the server holds the proof.
    call.form = Form::object();
    call.form["userId"] = account;
    call.form["userPw"] = device;
    call.form["storeType"] = store ? Form(*store) : Form(nullptr);
    call.result = ResultForm::ResultRows("data1");
    call.timestamp_check = false;
    ServerCallResult ended;
    call.done = [&ended](const ServerCallResult& result) { ended = result; };
    co_await RunServerCall(std::move(call));

    // The sign-in buttons work again after every sign-in that does not go on.
    auto refused = [this] {
        isLoginBusy = false;
        engine::kit::Show(loginPanel.get(), true);
        engine::kit::Show(loginButtonsPanel.get(), true);
    };

    if (ended.outcome == ServerCallResult::Outcome::TransportError || ended.ToStart()) {
        isLoginBusy = false;
        co_return;
    }
    if (ended.outcome == ServerCallResult::Outcome::Unreadable) {
        refused();
        co_return;
    }
    LoginReply reply;
    try {
        reply = ReadLoginReply(ended.reply);
    } catch (const std::exception& e) {
        Debug::LogError(std::string(kOwner) + ": sign-in reply cannot be read: " + e.what());
        refused();
        co_return;
    }

    UserDataManager* users = UserDataManager::Ins();
    if (users && reply.playerUid) {
        users->player_uid = *reply.playerUid;
        users->chat_token = reply.chatToken;
    }
    engine::kit::Show(loginPanel.get(), false);

    const int32_t code = reply.info.rt_type;
    const std::string desc = reply.info.rt_desc.value_or("");
    auto failureMessage = [this, &desc] {
        if (loginMessageLabel) {
            loginMessageLabel->SetText(desc);
            loginMessageLabel->SetColor(engine::Color::red);
        }
        if (loginMessageSubLabel)
            loginMessageSubLabel->SetText("");
    };

    switch (code) {
        case 1:
        case 2: {
            PlayTitleVoice();
            if (users && reply.userRow)
                users->UpdateData(rows::Row(*reply.userRow, "userdata"));
            if (code == 2) {
                for (int shopId : start_scene::ShopIds())
                    engine::PlayerPrefs::SetInt(std::to_string(shopId), 1);
            }
            isLoginBusy = false;
            if (code == 2 && kind == "guest") {
                engine::kit::Show(guestLoginPanel.get(), true);
            } else {
                StartDownloads();
            }
            co_return;
        }
        case -3: {
            isLoginBusy = false;
            PopUpManager* popups = PopUpManager::Instance();
            if (!popups) {
                refused();
                co_return;
            }
            engine::Ref<csStartSceneManager> self = this;
            auto answered = std::make_shared<bool>(false);
            // Both answers lead on, so the question's close leaves the client running.
            auto answer = [self, answered](void (csStartSceneManager::*then)()) {
                return [self, answered, then](engine::GameObject*) {
                    *answered = true;
                    if (PopUpManager* p = PopUpManager::Instance())
                        p->answerLeadsOn = true;
                    if (csStartSceneManager* screen = self.get())
                        (screen->*then)();
                };
            };
            const std::string text = Common::ReplaceAll(
                TextTranslator::GetText("CANCEL_ACCOUNT_SECESSION_EXPLAIN"), "#value", desc);
            // The question waits its turn behind a popup still folding (the answer to the one before).
            auto asked = std::make_shared<std::optional<engine::Ref<engine::GameObject>>>();
            popups->AskInTurn(
                [popups, text, yes = answer(&csStartSceneManager::OnClickCancelSecession),
                 no = answer(&csStartSceneManager::OnClickKeepSecession)] {
                    return popups->PopUp_YesORNo(text, yes, no);
                },
                [asked](engine::GameObject* question) {
                    *asked = engine::Ref<engine::GameObject>(question);
                });
            // Named: GCC 12 destroys the captures of an awaited temporary twice.
            engine::WaitUntil shown([asked] { return asked->has_value(); });
            co_await shown;
            // A question that cannot show, or that goes without an answer (the back key takes it
            // away), leaves the player at the login buttons rather than on an empty start screen.
            if (engine::Ref<engine::GameObject> question = **asked) {
                engine::WaitUntil closed([question] { return !question; });
                co_await closed;
            }
            if (!*answered)
                refused();
            co_return;
        }
        case -2:
            if (isPass == 0) {
                isLoginBusy = false;
                if (SceneManager* scene = SceneManager::Ins())
                    scene->NoticePopup();
                co_return;
            }
            refused();
            co_return;
        case 0:
            if (users && users->userData && users->userData->player_nickName == accountId)
                failureMessage();
            refused();
            co_return;
        default:
            failureMessage();
            refused();
            co_return;
    }
}

void csStartSceneManager::OnClickGuestConfirm() {
    ClickEffect(*this, guestConfirmButton.get(), false);
    StartDownloads();
    engine::kit::Show(guestLoginPanel.get(), false);
}

void csStartSceneManager::OnClickGuestCancel() {
    SoundManager::PlayEffect(kButtonSound);
    engine::kit::Show(guestLoginPanel.get(), false);
    engine::kit::Show(loginPanel.get(), true);
}

void csStartSceneManager::OnClickCancelSecession() {
    UserDataManager* users = UserDataManager::Ins();
    if (!users)
        return;
    users->StartCoroutine(users->Cancel_Account_Secession(
        engine::kit::WhileAlive(this, [](csStartSceneManager* me) { me->OnSecessionCancelled(); })));
}

void csStartSceneManager::OnClickKeepSecession() {
    SoundManager::PlayEffect(kButtonSound);
    engine::kit::Show(loginPanel.get(), true);
    engine::kit::Show(loginButtonsPanel.get(), true);
}

void csStartSceneManager::OnSecessionCancelled() {
    // A first sign-in has stored nothing yet: sign in again with the kind the player chose.
    std::string kind = engine::PlayerPrefs::GetString("loginType");
    if (kind.empty())
        kind = loginType;
    OnClickLoginBtn(kind);
}

// ---- downloads and entry to the main scene ----------------------------------------------------------

void csStartSceneManager::StartDownloads() {
    StartCoroutine(DownloadsRoutine());
}

engine::Routine csStartSceneManager::DownloadsRoutine() {
    engine::PlayerPrefs::SetString("loginType", loginType);
    engine::PlayerPrefs::SetString("id", accountId);
    engine::PlayerPrefs::Save();

    if (statusLabel) {
        statusLabel->transform()->SetLocalPosition({0, 21, 0});
        statusLabel->gameObject()->SetActive(true);
        statusLabel->SetText(TextTranslator::GetText("LOADING_GAME"));
    }
    if (spinner)
        spinner->gameObject()->SetActive(true);

    LoadAssetManager* assets = LoadAssetManager::Ins();
    SceneManager* scene = SceneManager::Ins();
    if (!assets || !scene)
        co_return;
    co_await assets->AssetBundleDataLoadFromWeb();
    engine::AssetBundle::UnloadAllAssetBundles(true);

    if (assets->checkBundleDown()) {
        const std::string text = Common::ReplaceAll(TextTranslator::GetInstance().ExtraDownloadText, "#value",
                                                    engine::FormatNumber(assets->bundle_mb, "F1"));
        // The download must be answered before the client goes on: the question waits its turn behind
        // another popup (a quit question the back key opened), and one taken away without its answer
        // (the back key) is asked again. One answered earlier in the run is shown once all the same.
        do {
            PopUpManager* popups = PopUpManager::Instance();
            if (!popups)
                break;
            auto asked = std::make_shared<std::optional<engine::Ref<engine::GameObject>>>();
            popups->AskInTurn(
                [popups, text,
                 ok = engine::kit::WhileAlive(this,
                                              [](csStartSceneManager* me, engine::GameObject* b) {
                                                  me->OnClickDownloadOk(b);
                                              })] { return popups->PopUp_YesORNoForAssetBundle(text, ok); },
                [asked](engine::GameObject* question) {
                    *asked = engine::Ref<engine::GameObject>(question);
                });
            // Named: GCC 12 destroys the captures of an awaited temporary twice.
            engine::WaitUntil shown([asked, scene] { return asked->has_value() || scene->isWifiUseConfirm; });
            co_await shown;
            if (asked->has_value() && !asked->value()) {
                Debug::LogError(std::string(kOwner) + ": the download question cannot be shown");
                break;
            }
            engine::WaitUntil answered([asked, scene] { return scene->isWifiUseConfirm || !asked->value(); });
            co_await answered;
        } while (!scene->isWifiUseConfirm);
    }

    UserDataManager* users = UserDataManager::Ins();
    const UserData* user = users && users->userData ? &*users->userData : nullptr;
    if (user && user->tutorial == kPrologueTutorial && user->tutorial2 == kPrologueTutorial2) {
        if (PrefabManager* prefabs = PrefabManager::Ins())
            prefabs->PrologueLoad();
        assets->AllAssetBundleLoadForStartScene2();
        engine::PlayerPrefs::SetInt("AutoDialogue", 0);
        engine::PlayerPrefs::SetInt("Current_deck_no", 1);
        StartCoroutine(StartPrologueBattle());
    } else {
        start_scene::DialoguePlayerNickNameAdd(user ? user->player_nickName : std::string());
        if (assets->checkBundleDown()) {
            if (PrefabManager* prefabs = PrefabManager::Ins())
                prefabs->PrologueLoad();
            assets->AllAssetBundleLoadForStartScene2();
            scene->BundleWatingScreen();
        } else {
            LoadAndEnterMainScene();
        }
    }
    engine::Services::Analytics().LogEvent(
        "login",
        {engine::AnalyticsParameter("player_uid", static_cast<std::int64_t>(users ? users->player_uid : 0))});
}

void csStartSceneManager::OnClickDownloadOk(engine::GameObject* button) {
    SoundManager::PlayEffect(kButtonSound);
    engine::Ref<engine::GameObject> pressed = button;
    StartCoroutine([](engine::Ref<engine::GameObject> pressed) -> engine::Routine {
        SceneManager* scene = SceneManager::Ins();
        if (!scene)
            co_return;
        co_await scene->GetNetworkState();
        scene->WaitSpr_On_Off(false, false);
        scene->isWifiUseConfirm = true;
        // The popup is the object two levels above its button.
        engine::Transform* parent = pressed ? pressed->transform()->parent() : nullptr;
        engine::Transform* popup = parent ? parent->parent() : nullptr;
        if (popup)
            engine::Object::Destroy(popup->gameObject());
    }(pressed));
}

void csStartSceneManager::LoadAndEnterMainScene() {
    // One watcher is enough: a watcher that restarts the load keeps running itself.
    if (!watcherRoutine.IsRunning())
        watcherRoutine = StartCoroutine(GetNetworkState());
    if (loadAndEnterRoutine.IsRunning())
        StopCoroutine(loadAndEnterRoutine);
    loadAndEnterRoutine = StartCoroutine(LoadAndEnterRoutine());
}

engine::Routine csStartSceneManager::LoadAndEnterRoutine() {
    LoadAssetManager* assets = LoadAssetManager::Ins();
    if (assets)
        co_await assets->AllAssetBundleLoadForStartScene();
    if (SceneManager* scene = SceneManager::Ins())
        scene->LoadScene(SceneManager::S_MAIN_SCENE);
}

engine::Routine csStartSceneManager::GetNetworkState() {
    // Shared with the popup's touch, which may come after this routine has stopped.
    auto allowance = std::make_shared<int>(2);
    bool healthy = true;
    ServerStateProbe probe(kOwner);
    engine::RetryPause pause(kWatchPause, kWatchPauseMax);
    while (true) {
        SceneManager* scene = SceneManager::Ins();
        if (!scene || scene->isBundleWating)
            co_return;
        co_await probe.Send();
        if (!probe.reached) {
            healthy = false;
            --*allowance;
            if (*allowance < 0) {
                if (PopUpManager* popups = PopUpManager::Instance()) {
                    popups->displayerPopup_Network(TextTranslator::GetInstance().NetworkRetryText,
                                                   [allowance](engine::GameObject*) { *allowance = 2; });
                }
            }
            co_await engine::WaitForSecondsRealtime(pause.Next());
            continue;
        }
        pause.Reset();
        if (!healthy) {
            healthy = true;
            LoadAndEnterMainScene();
        }
        co_await engine::WaitForSecondsRealtime(pause.first());
    }
}

engine::Routine csStartSceneManager::StartPrologueBattle() {
    const r_area* area = start_scene::FindArea(kPrologueAreaId);
    if (!area) {
        Debug::LogError(std::string(kOwner) + ": the master data has no prologue area " +
                        std::to_string(kPrologueAreaId));
        co_return;
    }
    const StartSceneHooks& hooks = StartSceneHooks::Ins();
    if (hooks.setBattleInfo)
        hooks.setBattleInfo(*area);

    const std::optional<int> dialogueId = start_scene::FirstDialogueLine(area->start_dialogue);
    if (hooks.previousWorkInBattle) {
        co_await hooks.previousWorkInBattle();
        if (hooks.battleEntered && !hooks.battleEntered()) {
            // A refusal is an answer the popup tells, not a fault of the client's: no error line.
            Debug::LogDebug(std::string(kOwner) + ": the prologue battle was not entered");
            // The entry's popup said why; its touch tries the entry again, since nothing else on
            // this screen leads on. Without a popup to touch nothing is offered.
            PopUpManager* popups = PopUpManager::Instance();
            engine::Ref<engine::GameObject> told = popups ? popups->popupObject : nullptr;
            if (!told)
                co_return;
            engine::WaitUntil touched([told] { return !told; });
            co_await touched;
            StartCoroutine(StartPrologueBattle());
            co_return;
        }
    }

    auto enter = [] {
        SceneManager* scene = SceneManager::Ins();
        if (!scene)
            return;
        scene->LoadScene(SceneManager::S_BATTLE_SCENE, [] {
            SceneManager* loaded = SceneManager::Ins();
            if (!loaded || !loaded->topPanel)
                return;
            engine::Transform* panel = loaded->topPanel->transform();
            while (panel->childCount() > 0) {
                engine::Transform* child = panel->GetChild(0);
                child->SetParent(nullptr);
                engine::Object::Destroy(child->gameObject());
            }
        });
    };
    SceneManager* scene = SceneManager::Ins();
    if (dialogueId && scene && scene->hooks.dialogueOn) {
        engine::kit::Show(engine::kit::Child(anchorCenter, "New SkeletonAnimation"), false);
        scene->hooks.dialogueOn(*dialogueId, enter);
    } else {
        enter();
    }
}
