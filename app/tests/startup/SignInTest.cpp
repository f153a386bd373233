// The login panel, the sign-in call and the downloads into the main scene or the prologue battle,
// against a development server process and its sign-in and bundle-list fixtures; the sign-in form
// against a loopback stub that records it.
#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>
// <resolv.h>, which the HTTP library pulls in, defines p_option as a macro; the player records use the name.
#undef p_option

#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "app/scene/SharedComponents.h"
#include "app/startup/LoginDataManager.h"
#include "app/startup/StartSceneHooks.h"
#include "app/startup/StartScreenClasses.h"
#include "app/startup/StartupClasses.h"
#include "app/startup/csStartSceneManager.h"
#include "app/tests/scene/SceneTestSupport.h"
#include "app/tests/startup/SignInMasterRows.h"
#include "boot/Define.h"
#include "boot/ServerCall.h"
#include "boot/tests/DevServerProcess.h"
#include "boot/tests/TestConfig.h"
#include "data/UserDataManager.h"
#include "data/master/WorldRecords.h"
#include "engine/assets/BundleCache.h"
#include "engine/assets/BundleDownloader.h"
#include "engine/core/Scenes.h"
#include "engine/platform/Http.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/services/LocalAnalytics.h"
#include "engine/services/LocalDevice.h"
#include "engine/services/LocalSignInService.h"
#include "engine/services/Services.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;

// The tests expect the device id to be the ten characters after the first one: dropping the X and
// stopping before the dash turns this value into 0123456789. Change both constants together.
constexpr const char* kDeviceIdentifier = "X0123456789-local-device";
constexpr const char* kDeviceId = "0123456789";
// Differs from the device id, so an account check can tell a platform sign-in from a guest one.
constexpr const char* kPlatformUid = "platform-uid-77";
constexpr const char* kDeadServer = "http://127.0.0.1:1/";

// Awaits the scene manager's check, then points every later request at a dead address: the sign-in
// post itself fails in transport.
engine::Routine CheckThenCut(std::function<engine::Routine()> check) {
    // The hook may be empty, and calling an empty std::function throws.
    if (check)
        co_await check();
    Define::Ins().SetWebServerPath(kDeadServer);
}

// Cases of one suite share a server process, so whatever a case changes there or in the
// process-wide singletons has to be put right in SetUp or TearDown. start_ and sm_ stay null until
// OpenStartScreen has run; helpers that read them must come after it.
class StartScreenFixture : public engine::testing::EngineFixture {
  protected:
    // Runs once for each suite built on this fixture, not once per case. The pointer is shared by
    // those suites, so the matching reset ends one suite's server before the next suite starts its
    // own.
    static void SetUpTestSuite() { server_ = std::make_unique<boot_test::DevServerProcess>(); }
    static void TearDownTestSuite() { server_.reset(); }

    // The order matters: the engine and its class registrations come before any scene can load,
    // the services are reset before they are attached, and the server is put back to a known
    // player and scenario last. A fatal assertion here keeps the test body from running, but
    // TearDown still runs.
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterSceneClasses();
        RegisterStartupClasses();
        RegisterStartScreenClasses();
        ASSERT_GT(server_->port(), 0);
        // A stored "id" from an earlier case would make the checks for an empty "id" fail and
        // would count as a stored sign-in.
        engine::PlayerPrefs::Store().DeleteAll();
        locals_ = &engine::Services::Reset();
        engine::Services::Attach(engine());
        locals_->device->SetUniqueIdentifier(kDeviceIdentifier);
        locals_->signIn->SetAccount({kPlatformUid, "Player", "player@example.com", ""});
        Define::Configure(boot_test::DevConfigPath());
        // Replies and bundle downloads move forward from the frame loop, so stepping the engine is
        // what lets a test see them arrive.
        engine().AddFrameHook(engine::FramePhase::Services, [] { engine::HttpClient::Ins().Poll(); });
        engine().AddFrameHook(
            engine::FramePhase::Services, [] { engine::BundleDownloader::Ins().Update(); }, 1);
        // Both hook sets are copied by value, so a test may replace single hooks or the whole set
        // and TearDown can still put the former ones back.
        serverHooks_ = ServerCallHooks::Ins();
        startHooks_ = StartSceneHooks::Ins();
        // The test name and process id keep cases and parallel runs apart. A parameterised test's
        // name holds a slash, so its folder lies one level deeper, such as
        // signin-cache-SignInReplyLeadsOn/ReturningGuest-4711.
        cacheDir_ =
            fs::path(CLIENT_BINARY_DIR) / "test-data" /
            ("signin-cache-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
             "-" + std::to_string(::getpid()));
        // Process ids are reused, so a folder left by an earlier run could otherwise pass for
        // downloaded bundles. A folder that does not exist is no error here.
        fs::remove_all(cacheDir_);
        engine::BundleCache::Ins().SetFolder(cacheDir_);
        // Each case's sign-in is the server's first: the fixtures' player.
        httplib::Client admin("127.0.0.1", server_->port());
        // The server outlives the case, so its player has to be put back. The result is true once
        // a response has arrived, whatever its status.
        ASSERT_TRUE(admin.Put("/devserver/player", "", "text/plain"));
        // The default for tests that name no scenario: a known player and no bundles to fetch. A
        // test that needs another one sets it again before the sign-in.
        SetScenario("returning,bundle_empty");
    }
    // Transfers are stopped first, so that none is still running when the hooks, the configuration
    // and the engine go. The cache folder is removed last, when no download writes to it any more.
    void TearDown() override {
        engine::BundleDownloader::Ins().CancelAll();
        engine::HttpClient::Ins().AbortAll();
        ServerCallHooks::Ins() = serverHooks_;
        StartSceneHooks::Ins() = startHooks_;
        Define::shutdown();
        EngineFixture::TearDown();
        fs::remove_all(cacheDir_);
    }

    // Takes a comma-separated list such as "returning,bundle_empty". A failed assertion returns
    // from this helper alone: the test is marked as failed but its body goes on.
    static void SetScenario(const std::string& scenario) {
        httplib::Client admin("127.0.0.1", server_->port());
        auto res = admin.Put("/devserver/scenario", scenario, "text/plain");
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 200);
    }

    // Opens the start scene with the start-up routine stopped before its first request, points the
    // client at the development server and shows the login panel as the routine would at its end.
    void OpenStartScreen() {
        // The rows go in before the scene loads, so withDialogue_ has an effect only if a test
        // sets it before calling OpenStartScreen.
        start_scene_test::FillMasterRows(withDialogue_);
        sm_ = SceneManager::Ins();
        ASSERT_NE(sm_, nullptr);
        ASSERT_TRUE(engine().scenes().LoadSceneNow("StartScene"));
        Step();
        // Looked up afresh on each call, because loading the scene again makes a new controller.
        // Tests that reopen the screen in a loop must not keep pointers into the old one.
        start_ = GameObject::FindObjectOfType<csStartSceneManager>(true);
        ASSERT_NE(start_, nullptr);
        // Stopped while the client still has its configured address. Pointing it at the
        // development server first would let the routine's own requests mix with those under test.
        start_->StopCoroutine("StartRoutine");
        Define::Ins().SetWebServerPath(server_->base_url());
        // "content/" is appended bare, so base_url() has to end in a slash.
        Define::Ins().cdnPath = server_->base_url() + "content/";
        // Set by hand, since the routine does not run to its end here; after a full start-up the
        // scene manager is expected to hold this same name.
        sm_->s_currentScene = SceneManager::S_START_SCENE;
        ASSERT_TRUE(start_->loginPanel && start_->loginButtonsPanel);
        start_->loginPanel->SetActive(true);
        start_->loginButtonsPanel->SetActive(true);
        Step();
    }

    // Steps a fixed number of frames with the server answering in real time in between: each frame
    // waits a little on the transfers that run.
    void Settle(int frames = 30) {
        // There is no end condition, which suits checks that something does not happen. With the
        // default of 30 frames the waits ask for 30 x 2 = 60 ms in total, on top of the frames
        // themselves.
        for (int i = 0; i < frames; ++i) {
            Step();
            engine::HttpClient::Ins().Wait(std::chrono::milliseconds(2));
        }
    }

    // Null stands both for no popup manager and for no open popup, so a null result does not tell
    // the two apart.
    GameObject* Popup() const {
        PopUpManager* popups = PopUpManager::Instance();
        return popups ? popups->popupObject.get() : nullptr;
    }
    // Gives an empty string when the popup, its label or the widget is absent. A check that some
    // text is not in the popup would pass on that empty string, so pair it with a check for text
    // that must be there.
    std::string PopupText() const {
        GameObject* popup = Popup();
        engine::Transform* label =
            popup ? popup->transform()->Find("CommonPopUp/lb_common_message") : nullptr;
        auto* widget = label ? label->GetComponent<engine::UILabel>() : nullptr;
        return widget ? widget->text() : std::string();
    }
    // Searches below the top panel for the instantiated prefab, whose name carries the "(Clone)"
    // suffix. Needs sm_, so call it after OpenStartScreen.
    bool MaintenanceNoticeShown() const {
        return sm_->topPanel && sm_->topPanel->transform()->FindDeep("PF_GameStop_Maintenance(Clone)");
    }
    // Also true before any press, so a test has to see the lock taken first; otherwise a wait on
    // this would end at once.
    bool SignInAnswered() const { return !start_->isLoginBusy; }
    UserDataManager* users() const { return UserDataManager::Ins(); }

    static inline std::unique_ptr<boot_test::DevServerProcess> server_;
    const engine::LocalServices* locals_ = nullptr;
    SceneManager* sm_ = nullptr;
    csStartSceneManager* start_ = nullptr;
    bool withDialogue_ = true;
    fs::path cacheDir_;

  private:
    ServerCallHooks serverHooks_;
    StartSceneHooks startHooks_;
};

// ---- sign-in scenarios ----------------------------------------------------------------------------------

enum class After {
    GuestPanel,  // new guest account: the confirmation panel, no downloads yet
    Downloads,   // signed in: the sign-in is stored and the downloads run into `scene`
    Notice,      // maintenance notice
    Withdrawal,  // the withdrawal question
    Message,     // the server's description in the message line, login panel back
    Nothing,     // nothing shown, login panel back
    Untouched,   // transport error: the login panel never went away
};

// One row of the sign-in table. Which fields count depends on `after`: `scene` is read for
// Downloads and `message` for Message, and both stay empty elsewhere.
struct SignInCase {
    // Becomes part of the test's name, so it has to be unique in the table and made of letters,
    // digits and underscores.
    const char* name;
    std::string scenario;
    std::string kind;  // "guest" or "google"
    After after;
    std::string scene;    // Downloads: the scene reached
    // Not a sign of a completed sign-in: the guest panel and the withdrawal question expect 1042
    // too, as their replies already name the account. Replies without an account leave 0.
    int playerUid;        // UserDataManager::player_uid after the reply
    std::string message;  // Message: the line's text
    // When true the scenario's reply is not reached, because the address is changed between the
    // network check and the sign-in post.
    bool transportError = false;
    // Copied to the start screen before the press. With 1 the maintenance reply brings up no
    // notice and the player is back at the login panel; with 0 the same reply shows the notice.
    int isPass = 0;
};

class SignInScenarioTest : public StartScreenFixture, public ::testing::WithParamInterface<SignInCase> {};

// Presses one sign-in button, waits until the lock is released, then checks what the reply left
// behind: popups, panels, stored preferences and the scene reached. The lock is released before
// the downloads end, so the scene needs a wait of its own.
TEST_P(SignInScenarioTest, SignInReplyLeadsOn) {
    const SignInCase& c = GetParam();
    SetScenario(c.scenario);
    OpenStartScreen();
    // start_ exists only from OpenStartScreen on, so this cannot move above it.
    start_->isPass = c.isPass;
    if (c.transportError) {
        // The present check is kept and wrapped, not replaced, so the server-state request still
        // succeeds and the failure falls on the post that follows. The lambda and the routine hold
        // their own copies, so neither depends on this local.
        auto check = ServerCallHooks::Ins().network_check;
        ServerCallHooks::Ins().network_check = [check] { return CheckThenCut(check); };
    }
    if (c.after == After::Nothing) {
        // Cleared before the press, so the later check for an empty record speaks of this reply
        // and not of leftovers.
        users()->userData.reset();  // a first sign-in: no user record yet
    }

    ASSERT_TRUE(PressAt(c.kind == "guest" ? start_->buttonGuest.get() : start_->buttonGoogle.get()));
    // Checked without a step in between: the press itself has to take the lock, or a second touch
    // in the same frame could start another sign-in.
    EXPECT_TRUE(start_->isLoginBusy);
    ASSERT_TRUE(StepUntil([&] { return SignInAnswered(); })) << "the sign-in lock is released";

    EXPECT_EQ(users()->player_uid, c.playerUid);
    // Read once, at the moment the lock is released, before any further step can change the
    // panels.
    const bool panelShown = start_->loginPanel->activeSelf();
    switch (c.after) {
        case After::GuestPanel:
            EXPECT_TRUE(start_->guestLoginPanel->activeSelf());
            EXPECT_FALSE(panelShown);
            EXPECT_EQ(engine::PlayerPrefs::GetString("id"), "") << "no downloads before the confirmation";
            ASSERT_TRUE(users()->userData);
            EXPECT_EQ(users()->userData->account_id, kDeviceId);
            EXPECT_EQ(engine::PlayerPrefs::GetInt("101", 0), 1) << "new account: shop flags stored";
            EXPECT_EQ(engine::PlayerPrefs::GetInt("205", 0), 1);
            break;
        case After::Downloads: {
            // A guest's account is the device id and a platform account is the platform uid, while
            // deviceID holds the device id for both kinds.
            const std::string account = c.kind == "guest" ? kDeviceId : kPlatformUid;
            EXPECT_FALSE(start_->guestLoginPanel->activeSelf());
            EXPECT_EQ(engine::PlayerPrefs::GetString("id"), account);
            EXPECT_EQ(engine::PlayerPrefs::GetString("loginType"), c.kind);
            EXPECT_EQ(sm_->accountID, account);
            EXPECT_EQ(sm_->deviceID, kDeviceId);
            ASSERT_TRUE(users()->userData);
            EXPECT_EQ(users()->userData->account_id, account) << "the server saw this account id";
            if (c.kind == "google") {
                EXPECT_EQ(sm_->email, "player@example.com");
            }
            EXPECT_TRUE(StepUntil([&] { return engine::Scenes::activeSceneName() == c.scene; }));
            break;
        }
        case After::Notice:
            EXPECT_TRUE(MaintenanceNoticeShown());
            EXPECT_FALSE(panelShown);
            break;
        case After::Withdrawal:
            ASSERT_NE(Popup(), nullptr);
            // The date comes from the server's reply and takes the place of "#value" in the
            // popup's text; the next check makes sure that no placeholder is left.
            EXPECT_NE(PopupText().find("2027-01-06 12:00"), std::string::npos) << PopupText();
            EXPECT_EQ(PopupText().find("#value"), std::string::npos);
            break;
        case After::Message:
            ASSERT_TRUE(start_->loginMessageLabel);
            EXPECT_EQ(start_->loginMessageLabel->text(), c.message);
            EXPECT_EQ(start_->loginMessageLabel->color(), engine::Color::red);
            // Cleared along with the new message, so an older second line does not stay below it.
            EXPECT_EQ(start_->loginMessageSubLabel->text(), "");
            EXPECT_TRUE(panelShown) << "the buttons can be touched again";
            break;
        case After::Nothing:
            EXPECT_EQ(Popup(), nullptr);
            EXPECT_TRUE(panelShown);
            EXPECT_FALSE(users()->userData);
            break;
        case After::Untouched:
            EXPECT_TRUE(panelShown);
            EXPECT_FALSE(users()->userData);
            EXPECT_EQ(engine::PlayerPrefs::GetString("id"), "");
            break;
    }
    // Downloads is left out because it stores "id" and may enter the main scene; the guest panel
    // has made its own check that nothing is stored yet.
    if (c.after != After::Downloads && c.after != After::GuestPanel) {
        EXPECT_NE(engine::Scenes::activeSceneName(), "MainScene");
        EXPECT_EQ(engine::PlayerPrefs::GetString("id"), "") << "only a successful sign-in is stored";
    }
}

// Rows differ in as little as possible: Maintenance and MaintenanceWithPass share a reply and
// differ in isPass, 0 against 1. TransportError uses the "returning" scenario, whose reply would
// sign the player in, so the row passes only if the post really fails.
INSTANTIATE_TEST_SUITE_P(
    Replies, SignInScenarioTest,
    ::testing::Values(
        SignInCase{"NewGuestAccount", "bundle_empty", "guest", After::GuestPanel, "", 1042, ""},
        SignInCase{"ReturningGuest", "returning,bundle_empty", "guest", After::Downloads, "MainScene", 1042,
                   ""},
        SignInCase{"NewPlatformAccountGoesToThePrologue", "prologue,bundle_empty", "google", After::Downloads,
                   "BattleScene", 1042, ""},
        SignInCase{"ReturningPlatformAccount", "returning,bundle_empty", "google", After::Downloads,
                   "MainScene", 1042, ""},
        SignInCase{"Maintenance", "maintenance", "guest", After::Notice, "", 0, ""},
        SignInCase{"MaintenanceWithPass", "maintenance", "guest", After::Nothing, "", 0, "", false, 1},
        SignInCase{"AccountInWithdrawal", "withdrawal", "guest", After::Withdrawal, "", 1042, ""},
        SignInCase{"Refused", "error", "guest", After::Message, "", 0, "로그인에 실패했습니다."},
        SignInCase{"CodeZeroOnAFirstSignIn", "login_zero", "guest", After::Nothing, "", 0, ""},
        SignInCase{"UserRecordMissing", "login_unreadable", "guest", After::Nothing, "", 0, ""},
        SignInCase{"TransportError", "returning", "guest", After::Untouched, "", 0, "", true}),
    [](const ::testing::TestParamInfo<SignInCase>& info) { return std::string(info.param.name); });

// ---- the lock, the game-start button, the guest panel, the withdrawal question ---------------------------

using SignInFlowTest = StartScreenFixture;

TEST_F(SignInFlowTest, ASecondTouchWhileSigningInDoesNothing) {
    OpenStartScreen();
    // Holding the platform's answer keeps the sign-in unfinished, so the lock stays taken for the
    // whole test.
    locals_->signIn->Async().SetDelivery(engine::Delivery::Held);
    ASSERT_TRUE(PressAt(start_->buttonGoogle.get()));
    ASSERT_TRUE(start_->isLoginBusy);
    // The results are ignored on purpose: it does not matter whether the press lands, just that it
    // has no effect. A guest press that got through would change loginType, and a second platform
    // press would add another "SignIn" call.
    PressAt(start_->buttonGuest.get());
    PressAt(start_->buttonGoogle.get());
    Settle();
    EXPECT_EQ(start_->loginType, "google");
    EXPECT_EQ(locals_->signIn->Calls(), std::vector<std::string>{"SignIn"});
    EXPECT_EQ(engine::PlayerPrefs::GetString("id"), "");
}

TEST_F(SignInFlowTest, AFailedPlatformSignInFreesTheButtons) {
    struct Case {
        const char* name;
        bool platform;  // the platform step fails, else the credential step
        engine::TaskStatus status;
    };
    const Case cases[] = {
        {"platform sign-in cancelled", true, engine::TaskStatus::Canceled},
        {"platform sign-in failed", true, engine::TaskStatus::Faulted},
        {"credential sign-in cancelled", false, engine::TaskStatus::Canceled},
        {"credential sign-in failed", false, engine::TaskStatus::Faulted},
    };
    OpenStartScreen();
    // The credential step needs this object, so the rows wait until the start scene has made it.
    ASSERT_TRUE(StepUntil([&] { return LoginDataManager::Ins()->auth != nullptr; }))
        << "set up by the start scene";
    // The rows share one start screen, so pressing the same button in the next row also shows that
    // the failure before it left no lock behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.platform) {
            // The queued outcome is taken by the next call. In the credential rows nothing is
            // queued for the platform step, which then succeeds and lets the flow reach the step
            // that fails.
            locals_->signIn->QueueOutcome(c.status, "no");
        } else {
            locals_->auth->QueueOutcome(c.status, "no");
        }
        ASSERT_TRUE(PressAt(start_->buttonGoogle.get()));
        ASSERT_TRUE(StepUntil([&] { return !start_->isLoginBusy; }));
        EXPECT_EQ(engine::PlayerPrefs::GetString("id"), "");
        EXPECT_TRUE(start_->loginPanel->activeSelf());
    }
    // The buttons work again: a guest touch signs in.
    ASSERT_TRUE(PressAt(start_->buttonGuest.get()));
    EXPECT_TRUE(StepUntil([&] { return engine::PlayerPrefs::GetString("id") == kDeviceId; }));
}

TEST_F(SignInFlowTest, AStoredPlatformSignInWithoutAUserShowsNoAccountId) {
    // Stored before the screen opens, as they would be from an earlier run of the client.
    engine::PlayerPrefs::SetString("id", kPlatformUid);
    engine::PlayerPrefs::SetString("loginType", "google");
    OpenStartScreen();
    // The preferences still name an account, but the sign-in service knows no user. The button
    // must then end at a popup with the lock free, not at a sign-in.
    locals_->auth->SetCurrentUser(std::nullopt);
    ASSERT_TRUE(PressAt(start_->buttonGameStart.get()));
    Settle(5);
    EXPECT_FALSE(start_->buttonGameStart->activeSelf());
    EXPECT_NE(Popup(), nullptr);
    EXPECT_FALSE(start_->isLoginBusy);
    EXPECT_TRUE(start_->buttonGuest->GetComponent<engine::UIButton>()->isEnabled());
    EXPECT_NE(engine::Scenes::activeSceneName(), "MainScene");
}

TEST_F(SignInFlowTest, GameStartButtonChoosesTheWayIn) {
    struct Case {
        const char* name;
        bool stored;      // "id" and "loginType" stored
        // -1 leaves the key unset, which is not the same as storing a 0.
        int privacyTerm;  // stored "PrivacyTerm"; -1: none
        bool granted;     // storage permission
        // The hooks expected to fire, in order. With the terms accepted and the permission granted
        // the list is empty; with the permission not granted it holds "permission" and then
        // "rationale".
        std::vector<std::string> screens;
        bool buttonsShown;
        bool standIns = true;  // false: the start scene's own terms screen
    };
    const Case cases[] = {
        {"first run, the scene's terms screen", false, -1, false, {}, false, false},
        {"first run", false, -1, false, {"terms", "permission", "rationale"}, true},
        {"terms accepted, permission granted", false, 1, true, {}, true},
        {"terms accepted, permission missing", false, 1, false, {"permission", "rationale"}, true},
        {"stored sign-in", true, -1, false, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one process, and the row with a stored sign-in ends with a new "id", so
        // the preferences start empty in each pass.
        engine::PlayerPrefs::Store().DeleteAll();
        if (c.stored) {
            engine::PlayerPrefs::SetString("id", "stored-id");
            engine::PlayerPrefs::SetString("loginType", "guest");
        }
        if (c.privacyTerm >= 0)
            engine::PlayerPrefs::SetInt("PrivacyTerm", c.privacyTerm);
        if (c.granted) {
            locals_->device->Grant("android.permission.READ_EXTERNAL_STORAGE");
        } else {
            locals_->device->Revoke("android.permission.READ_EXTERNAL_STORAGE");
        }
        std::vector<std::string> screens;
        auto record = [&screens](const char* name) {
            return [&screens, name](StartSceneHooks::Done done) {
                screens.push_back(name);
                done();
            };
        };
        StartSceneHooks::Ins() = {};
        if (c.standIns) {
            StartSceneHooks::Ins().openTerms = record("terms");
            StartSceneHooks::Ins().openPermission = record("permission");
            StartSceneHooks::Ins().openPermissionRationale = record("rationale");
        }
        OpenStartScreen();
        // OpenStartScreen has just shown this panel. Hiding it makes sure that a visible panel
        // later is the button's doing.
        start_->loginButtonsPanel->SetActive(false);
        ASSERT_TRUE(PressAt(start_->buttonGameStart.get()));
        EXPECT_FALSE(start_->buttonGameStart->activeSelf());
        EXPECT_EQ(screens, c.screens);
        EXPECT_EQ(start_->loginButtonsPanel->activeSelf(), c.buttonsShown);
        if (!c.standIns) {
            ASSERT_TRUE(start_->termsScreen);
            EXPECT_TRUE(start_->termsScreen->activeInHierarchy()) << "the terms screen is up";
        }
        if (c.stored) {
            EXPECT_EQ(start_->loginType, "guest");
            // The stored value was "stored-id", so the wait cannot end on the old preference: it
            // needs a sign-in that writes the device id.
            EXPECT_TRUE(StepUntil([&] { return engine::PlayerPrefs::GetString("id") == kDeviceId; }))
                << "a stored guest signs in at once with the device id";
        }
        Settle(5);
    }
}

TEST_F(SignInFlowTest, GuestConfirmationPanel) {
    // Cancel comes first because it checks that "id" is empty, and confirm stores it.
    for (bool confirm : {false, true}) {
        SCOPED_TRACE(confirm ? "confirm" : "cancel");
        // A new account each time: an account signs in as new only once.
        httplib::Client admin("127.0.0.1", server_->port());
        ASSERT_TRUE(admin.Put("/devserver/player", "", "text/plain"));
        SetScenario("prologue,bundle_empty");
        OpenStartScreen();
        ASSERT_TRUE(PressAt(start_->buttonGuest.get()));
        ASSERT_TRUE(StepUntil([&] { return start_->guestLoginPanel->activeSelf(); }));
        if (!confirm) {
            // The panels change within the press, so they are checked without a step. Nothing may
            // be stored on this way out, or the next start would take the guest as signed in.
            ASSERT_TRUE(PressAt(start_->guestCancelButton.get()));
            EXPECT_FALSE(start_->guestLoginPanel->activeSelf());
            EXPECT_TRUE(start_->loginPanel->activeSelf());
            EXPECT_EQ(engine::PlayerPrefs::GetString("id"), "");
            continue;
        }
        ASSERT_TRUE(PressAt(start_->guestConfirmButton.get()));
        EXPECT_FALSE(start_->guestLoginPanel->activeSelf());
        // The id is stored by the confirming press itself, before the downloads have led anywhere.
        EXPECT_EQ(engine::PlayerPrefs::GetString("id"), kDeviceId);
        EXPECT_TRUE(StepUntil([&] { return engine::Scenes::activeSceneName() == "BattleScene"; }))
            << "a new account plays the prologue";
    }
}

TEST_F(SignInFlowTest, WithdrawalQuestion) {
    for (bool cancelWithdrawal : {false, true}) {
        SCOPED_TRACE(cancelWithdrawal ? "cancel the withdrawal" : "keep it");
        // The popup belongs to the popup manager and closes over several frames, so the pass
        // before may leave one up. Without this wait the test could take the old question for the
        // new one.
        ASSERT_TRUE(StepUntil([&] { return Popup() == nullptr; })) << "the last question has closed";
        SetScenario("withdrawal");
        OpenStartScreen();
        ASSERT_TRUE(PressAt(start_->buttonGuest.get()));
        ASSERT_TRUE(StepUntil([&] { return Popup() != nullptr; }));
        EXPECT_FALSE(start_->loginPanel->activeSelf());
        Settle(60);  // the opening effect
        // Fetched again after the effect, so the press goes to the popup that is open now.
        GameObject* popup = Popup();
        ASSERT_NE(popup, nullptr);
        // Either answer leads on (the login panel, or a new sign-in): the question's close must not
        // end the client as a start-scene question otherwise does.
        const int quitsBefore = engine::Services::Locals().device->QuitCount();
        if (!cancelWithdrawal) {
            ASSERT_TRUE(PressAt(popup->transform()->Find("CommonPopUp/no_button")->gameObject()));
            EXPECT_TRUE(start_->loginPanel->activeSelf());
            EXPECT_TRUE(start_->loginButtonsPanel->activeSelf());
            ASSERT_TRUE(StepUntil([&] { return Popup() == nullptr; }));
            Settle(30);
            EXPECT_EQ(engine::Services::Locals().device->QuitCount(), quitsBefore)
                << "keeping the withdrawal leaves the player at the login buttons";
            EXPECT_TRUE(start_->loginButtonsPanel->activeSelf());
            continue;
        }
        // Changed before the press because "yes" signs in again: with the old scenario still set,
        // the server would answer with the same question.
        SetScenario("returning,bundle_empty");
        ASSERT_TRUE(PressAt(popup->transform()->Find("CommonPopUp/yes_button")->gameObject()));
        EXPECT_TRUE(StepUntil([&] { return engine::PlayerPrefs::GetString("id") == kDeviceId; }))
            << "signs in again once the withdrawal is cancelled";
        EXPECT_TRUE(StepUntil([&] { return engine::Scenes::activeSceneName() == "MainScene"; }));
        EXPECT_EQ(engine::Services::Locals().device->QuitCount(), quitsBefore)
            << "the cancelled withdrawal's sign-in goes on";
    }
}

// The back key takes the question away without an answer: the player is back at the login buttons.
TEST_F(SignInFlowTest, AWithdrawalQuestionTakenAwayLeavesTheLoginButtons) {
    SetScenario("withdrawal");
    OpenStartScreen();
    ASSERT_TRUE(PressAt(start_->buttonGuest.get()));
    ASSERT_TRUE(StepUntil([&] { return Popup() != nullptr; }));
    EXPECT_FALSE(start_->loginPanel->activeSelf());
    Settle(60);  // the opening effect
    // Closes the popup through its manager, so neither button's handler runs and the login panels
    // have to come back by way of the close itself.
    PopUpManager::Instance()->DestroyPopup();
    Settle(5);
    EXPECT_TRUE(start_->loginPanel->activeSelf());
    EXPECT_TRUE(start_->loginButtonsPanel->activeSelf());
    ASSERT_TRUE(PressAt(start_->buttonGuest.get()));
    // The scenario is still "withdrawal", so a second question is the proof that the press reached
    // the server.
    EXPECT_TRUE(StepUntil([&] { return Popup() != nullptr; })) << "the buttons sign in again";
}

// Any other question the start scene closes still ends the client.
TEST_F(SignInFlowTest, AStartSceneQuestionClosedByItsBackgroundStillEndsTheClient) {
    SetScenario("withdrawal");
    OpenStartScreen();
    ASSERT_TRUE(PressAt(start_->buttonGuest.get()));
    ASSERT_TRUE(StepUntil([&] { return Popup() != nullptr; }));
    Settle(60);  // the opening effect
    const int quitsBefore = engine::Services::Locals().device->QuitCount();
    // Neither answer button is touched, so the close counts as unanswered. One more quit than
    // before is expected: none would leave the client running, and two would mean that the close
    // was handled twice.
    ASSERT_TRUE(PressAt(Popup()->transform()->Find("BGsprite")->gameObject()));
    ASSERT_TRUE(StepUntil([&] { return Popup() == nullptr; }));
    Settle(30);
    EXPECT_EQ(engine::Services::Locals().device->QuitCount(), quitsBefore + 1);
}

// ---- the sign-in form
// ---------------------------------------------------------------------------------------

TEST_F(SignInFlowTest, FormCarriesAccountDeviceAndStore) {
    struct Case {
        StoreType store;
        // A JSON value rather than a string, because the last row expects a null in the form, not
        // an empty text.
        nlohmann::json storeType;
    };
    const Case cases[] = {{StoreType::PLAYSTORE, "play"},
                          {StoreType::ONESTORE, "one"},
                          {StoreType::GALAXYSTORE, "galaxy"},
                          {StoreType::APPSTORE, nullptr}};
    // The stub stands in for the development server because it keeps the requests it receives, so
    // the form can be read back.
    scene_test::LoopbackServer stub;
    // The server-state request comes before the sign-in post, so without this answer the post
    // would not be sent.
    stub.On("api/Common/getSeverStateEX", scene_test::ServerState(1));
    // A refusal stores nothing and frees the lock, so one start screen can serve all four stores.
    stub.On("api/LoginPage/CheckPlayerLoginEX",
            nlohmann::json{{"data1", nlohmann::json::array({{{"rt_type", "-1"}, {"rt_desc", "no"}}})}});
    OpenStartScreen();
    // Has to follow OpenStartScreen, which points the client at the development server.
    Define::Ins().SetWebServerPath(stub.base_url());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storeType.dump());
        Define::Ins().storeType = c.store;
        // The stub keeps counting across the rows, so the check is for one more request than
        // before.
        const int before = stub.count("api/LoginPage/CheckPlayerLoginEX");
        ASSERT_TRUE(PressAt(start_->buttonGuest.get()));
        ASSERT_TRUE(StepUntil([&] { return !start_->isLoginBusy; }));
        ASSERT_EQ(stub.count("api/LoginPage/CheckPlayerLoginEX"), before + 1);
        nlohmann::json form;
        // There is no early exit, so the last match wins, which is this row's request; earlier
        // rows' forms are still in the list.
        for (const auto& request : stub.requests()) {
            if (request.path == "api/LoginPage/CheckPlayerLoginEX")
                form = request.form;
        }
        // Compares the whole object, so an extra or absent field fails as well. A guest sends the
        // device id both as user id and as password.
        EXPECT_EQ(form,
                  (nlohmann::json{{"userId", kDeviceId}, {"userPw", kDeviceId}, {"storeType", c.storeType}}));
        EXPECT_FALSE(form.contains("player_uid"));
    }
}

// ---- downloads
// ----------------------------------------------------------------------------------------------

struct DownloadCase {
    const char* name;
    std::string bundles;  // bundle-list scenario; empty: the plain list
    // The two numbers choose the way together: 891000 with tutorial2 at 1 leads to the prologue
    // battle, while 891000 with 0, or 0 with 0, leads to the main scene.
    int tutorial;
    int tutorial2;
    // Preset consent for the download. The size popup still appears, but the load goes on without
    // waiting for a press.
    bool acceptedEarlier;
    bool withDialogue;
    std::string popupSize;  // the popup's size line; empty: no popup
    std::string scene;
};

class DownloadsTest : public StartScreenFixture, public ::testing::WithParamInterface<DownloadCase> {};

// Starts at the downloads, with no sign-in request: the test fills in the user record, uid and
// account that a reply would have left, then calls StartDownloads. The recorded calls show which
// road was taken and in what order.
TEST_P(DownloadsTest, DownloadsThenTheWayIn) {
    const DownloadCase& c = GetParam();
    SetScenario(c.bundles);
    withDialogue_ = c.withDialogue;
    OpenStartScreen();
    std::vector<std::string> calls;
    // Set after the screen is open and before the downloads start. The recorders stand in for the
    // battle's own set-up, and TearDown puts the former hooks back.
    StartSceneHooks::Ins().setBattleInfo = [&calls](const r_area& area) {
        calls.push_back("battle " + std::to_string(area.area_id));
    };
    // A coroutine lambda reads its captures from the closure, not from its own frame. The hook
    // keeps that closure alive while the routine runs.
    StartSceneHooks::Ins().previousWorkInBattle = [&calls]() -> engine::Routine {
        calls.push_back("announce");
        co_return;
    };
    sm_->hooks.dialogueOn = [&calls](int id, std::function<void()> onEnd) {
        calls.push_back("dialogue " + std::to_string(id));
        // Reports the end at once, so nothing waits on a dialogue that is not shown.
        onEnd();
    };
    sm_->isWifiUseConfirm = c.acceptedEarlier;

    UserData user;
    user.player_nickName = "Hero";
    user.tutorial = c.tutorial;
    user.tutorial2 = c.tutorial2;
    users()->userData = user;
    users()->player_uid = 1042;
    start_->loginType = "guest";
    start_->accountId = kDeviceId;
    start_->StartDownloads();
    EXPECT_EQ(engine::PlayerPrefs::GetString("loginType"), "guest");
    EXPECT_EQ(engine::PlayerPrefs::GetString("id"), kDeviceId);

    if (!c.popupSize.empty()) {
        ASSERT_TRUE(StepUntil([&] { return Popup() != nullptr; }));
        // The colour mark stands directly before the number, so 12.3 has to appear as
        // "[DCDC00]12.3MB".
        EXPECT_NE(PopupText().find("[DCDC00]" + c.popupSize + "MB"), std::string::npos) << PopupText();
        if (!c.acceptedEarlier) {
            // Gives a load that does not wait the time to give itself away, through a recorded
            // call or a change of scene.
            Settle(10);
            EXPECT_TRUE(calls.empty()) << "waits for the player's OK";
            EXPECT_EQ(engine::Scenes::activeSceneName(), "StartScene");
            ASSERT_TRUE(PressAt(Popup()->transform()->Find("CommonPopUp/yes_button")->gameObject()));
            // Waits for both: the consent is remembered for the rest of the run, and the popup has
            // closed.
            EXPECT_TRUE(StepUntil([&] { return sm_->isWifiUseConfirm && Popup() == nullptr; }));
        }
    }
    ASSERT_TRUE(StepUntil([&] { return engine::Scenes::activeSceneName() == c.scene; }, 30));
    if (c.popupSize.empty()) {
        EXPECT_EQ(Popup(), nullptr);
    }

    if (c.scene == "BattleScene") {
        // The order is part of the check: the battle is set up, then announced, then the dialogue
        // starts. Without the first dialogue line in the master rows the list ends after
        // "announce".
        std::vector<std::string> expected{"battle 32110100", "announce"};
        if (c.withDialogue)
            expected.push_back("dialogue 41000001");
        EXPECT_EQ(calls, expected);
        // The default of -1 tells a stored 0 from a key that was not written.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("AutoDialogue", -1), 0);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("Current_deck_no", -1), 1);
    } else {
        EXPECT_TRUE(calls.empty());
    }
    // Exactly one event is expected on both roads, so a load that logged the sign-in twice would
    // fail here.
    const auto events = locals_->analytics->EventsNamed("login");
    ASSERT_EQ(events.size(), 1u);
    const engine::AnalyticsParameter* uid = events[0].Find("player_uid");
    ASSERT_NE(uid, nullptr);
    EXPECT_EQ(std::get<std::int64_t>(uid->value), 1042);
}

// The two "bundle_size" rows into the main scene differ in the earlier consent alone, and the two
// rows with 891000 and "bundle_empty" differ in tutorial2 and the dialogue line.
INSTANTIATE_TEST_SUITE_P(
    Roads, DownloadsTest,
    ::testing::Values(
        DownloadCase{"NothingMissing", "bundle_empty", 0, 0, false, true, "", "MainScene"},
        DownloadCase{"MissingBundlesAskFirst", "bundle_size", 0, 0, false, true, "12.3", "MainScene"},
        DownloadCase{"AcceptedEarlierInTheRun", "bundle_size", 0, 0, true, true, "12.3", "MainScene"},
        DownloadCase{"PrologueWhileBundlesDownload", "bundle_size", 891000, 1, true, true, "12.3",
                     "BattleScene"},
        DownloadCase{"PrologueWithoutFirstDialogueLine", "bundle_empty", 891000, 1, false, false, "",
                     "BattleScene"},
        DownloadCase{"PrologueDoneTakesTheMainRoad", "bundle_empty", 891000, 0, false, true, "",
                     "MainScene"}),
    [](const ::testing::TestParamInfo<DownloadCase>& info) { return std::string(info.param.name); });

TEST_F(SignInFlowTest, WatcherShowsThePopupAndRestartsTheLoadWhenTheServerIsBack) {
    SetScenario("bundle_empty");
    OpenStartScreen();
    ASSERT_TRUE(StepUntil([&] { return true; }));
    Define::Ins().SetWebServerPath(kDeadServer);
    // Started by hand because OpenStartScreen stops the start-up routine. The address is already
    // dead, so the watcher's checks fail from the first one on.
    start_->watcherRoutine = start_->StartCoroutine(start_->GetNetworkState());
    // The network popup has a slot of its own, popupObject2, which Popup() does not look at.
    ASSERT_TRUE(StepUntil([&] { return PopUpManager::Instance()->popupObject2.get() != nullptr; }))
        << "the network popup after the third failure";
    EXPECT_EQ(engine::Scenes::activeSceneName(), "StartScene");
    Define::Ins().SetWebServerPath(server_->base_url());
    // Nothing is pressed after the address is put back: the watcher's own next check has to notice
    // the server and restart the load.
    EXPECT_TRUE(StepUntil([&] { return engine::Scenes::activeSceneName() == "MainScene"; }))
        << "the first success restarts the load, which enters the main scene";
}

}  // namespace
