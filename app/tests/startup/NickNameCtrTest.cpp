// The nickname screen against the development server and its shipped nickname fixtures.
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/popup/PopUpManager.h"
#include "app/popup/PopupClasses.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "app/startup/NickNameCtr.h"
#include "boot/Define.h"
#include "boot/ServerCall.h"
#include "boot/tests/DevServerProcess.h"
#include "boot/tests/TestConfig.h"
#include "data/InitGameManager.h"
#include "data/UserDataManager.h"
#include "engine/core/Layers.h"
#include "engine/platform/Http.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/testing/EngineFixture.h"
#include "engine/tween/UITweener.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"

// Last: a system header it takes in defines a macro named like a record.
#include <httplib.h>

namespace {

using engine::GameObject;

// Opens the nickname screen, types and confirms names as a player would, and follows them through
// the name check, the confirmation popup, the store and the dialogue that continues the tutorial.
// A local server process gives the answers, and its scenario or a fault argument picks success,
// refusal or loss. SetUp replaces two hooks: one counts server calls, the other records what the
// player record and dialogue held when the dialogue began. Requests progress through a poll run on
// each frame, so tests must step the engine to receive a reply.
class NickNameCtrTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::PlayerPrefs::Store().DeleteAll();
        Define::Configure(boot_test::DevConfigPath());
        // Without this poll stepping would not move a request on, and the waits for a reply would
        // run out.
        engine().AddFrameHook(engine::FramePhase::Services, [] { engine::HttpClient::Ins().Poll(); });
        // Copied before the network check is replaced, so that TearDown can put the original hooks
        // back.
        hooks_ = ServerCallHooks::Ins();
        RegisterPopupClasses();
        sm_ = SceneManager::Ins();
        ASSERT_NE(sm_, nullptr);
        ASSERT_NE(PopUpManager::Instance(), nullptr);
        // Every call passes the network check first: counting the checks counts the calls.
        auto check = ServerCallHooks::Ins().network_check;
        // Wraps the former check instead of dropping it, so a counted call still goes through it
        // when there is one.
        ServerCallHooks::Ins().network_check = [this, check]() -> engine::Routine {
            ++calls_;
            return check ? check() : engine::Routine{};
        };
        // Takes the place of the real dialogue and does not call onEnd, so the flow stops here.
        // Name and teller are copied at this moment because the tests care whether they were ready
        // before the dialogue started.
        sm_->hooks.dialogueOn = [this](int id, std::function<void()> onEnd) {
            dialogues_.push_back(id);
            UserDataManager* player = UserDataManager::Ins();
            namesAtDialogue_.push_back(player && player->userData ? player->userData->player_nickName : "");
            InitGameManager* holder = InitGameManager::Ins();
            tellersAtDialogue_.push_back(
                holder && !holder->data_r_dialogue.empty() ? holder->data_r_dialogue[0].teller : "");
            (void)onEnd;
        };
        UserDataManager* player = UserDataManager::Ins();
        ASSERT_NE(player, nullptr);
        player->player_uid = 1042;
        // Starts with an empty nickname, so a name that appears later must come from the flow
        // under test.
        player->userData.emplace();
        r_dialogue line;
        // A placeholder for the player's name, which is replaced once a name has been stored.
        line.teller = "[주인공]";
        InitGameManager::Ins()->data_r_dialogue = {line};
    }
    void TearDown() override {
        // Open requests are dropped first, so no reply reaches a screen or manager that is being
        // taken down.
        engine::HttpClient::Ins().AbortAll();
        ServerCallHooks::Ins() = hooks_;
        Define::shutdown();
        EngineFixture::TearDown();
    }

    // Starts a server on the shipped fixtures and points Define at it. The caller owns the
    // returned process object and must keep it for as long as calls are made.
    std::unique_ptr<boot_test::DevServerProcess> Serve(const std::string& scenario = {}) {
        std::vector<std::string> args = {"--fixtures",
                                         std::string(CLIENT_SOURCE_DIR) + "/devserver/fixtures"};
        if (!scenario.empty())
            args.insert(args.end(), {"--scenario", scenario});
        auto server = std::make_unique<boot_test::DevServerProcess>(args);
        EXPECT_GT(server->port(), 0);
        Define::Ins().SetWebServerPath(server->base_url());
        return server;
    }

    NickNameCtr* OpenScreen() {
        NickNameCtr* screen = NickNameCtr::Open();
        EXPECT_NE(screen, nullptr);
        // One frame lets the screen finish its opening before a test uses it.
        Step();
        return screen;
    }
    static engine::UIButton* ConfirmButton(NickNameCtr* screen) {
        return screen->confirmButton->GetComponent<engine::UIButton>();
    }
    // Types the name and presses confirm; returns once the button works again.
    bool TypeAndConfirm(NickNameCtr* screen, const std::string& typed) {
        // The result is false if the button refuses the press or does not work again in time. True
        // says nothing about the answer: a refused name returns true as well.
        screen->inputLabel->SetText(typed);
        if (!ConfirmButton(screen)->Click())
            return false;
        return StepUntil([&] { return ConfirmButton(screen)->isEnabled(); });
    }
    // Every label text of the open message popup, joined by "|"; "" when none is open.
    static std::string PopupTexts() {
        GameObject* popup = PopUpManager::Instance()->popupObject.get();
        if (!popup)
            return "";
        std::string joined;
        // Tests search the joined text for a key, since a popup can carry other labels beside the
        // message.
        for (engine::UILabel* label : popup->GetComponentsInChildren<engine::UILabel>(true)) {
            if (!label->text().empty())
                joined += (joined.empty() ? "" : "|") + label->text();
        }
        return joined;
    }
    // Null when the popup was not opened or has been closed.
    GameObject* ConfirmPopup(NickNameCtr* screen) { return screen->confirmPopup.get(); }

    SceneManager* sm_ = nullptr;
    int calls_ = 0;
    std::vector<int> dialogues_;
    std::vector<std::string> namesAtDialogue_;
    std::vector<std::string> tellersAtDialogue_;

  private:
    ServerCallHooks hooks_;
};

TEST_F(NickNameCtrTest, ScreenOpensOnTheTopPanelAndHoldsTheBackKey) {
    EXPECT_FALSE(NickNameCtr::GetISNickNamePopupOpne);
    NickNameCtr* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->gameObject()->name(), "PF_NickName(Clone)");
    EXPECT_EQ(screen->transform()->parent()->gameObject(), sm_->topPanel.get());
    EXPECT_EQ(screen->gameObject()->layer(), engine::LayerMask::NameToLayer("TOP_GUI"));
    EXPECT_EQ(screen->noticeLabel->text(), "NICKNAME_MAKE_EXPLAIN");
    EXPECT_TRUE(NickNameCtr::GetISNickNamePopupOpne);
    // The back key logic asks through this function, so it has to be set as well as return true
    // while the screen is open.
    ASSERT_TRUE(InitGameManager::Ins()->backKeyEnvironment().nicknameOpen);
    EXPECT_TRUE(InitGameManager::Ins()->backKeyEnvironment().nicknameOpen());
    // The flag must fall on disabling as well as on destruction; the screen is made active again
    // so that the destruction is tested by itself.
    screen->gameObject()->SetActive(false);
    EXPECT_FALSE(NickNameCtr::GetISNickNamePopupOpne);
    screen->gameObject()->SetActive(true);
    engine::Object::Destroy(screen->gameObject());
    Step(2);
    EXPECT_FALSE(NickNameCtr::GetISNickNamePopupOpne);
}

// The checks of one press of the confirm button: local rules (lengths in UTF-16 units, characters)
// and the server's answers.
TEST_F(NickNameCtrTest, ChecksAName) {
    struct Case {
        const char* typed;
        const char* scenario;
        const char* popup;     // a text key the shown popup carries; "" for none
        bool confirmation;     // the confirmation popup opens
        int calls;             // server calls made
        const char* sentName;  // the name the check sends
    };
    // Spaces are removed first, then the length must be 2 to 8 units, then the characters are
    // checked: "  a  " shrinks to one unit and fails, "a b" passes as "ab". Four emoji of two
    // units each and one letter make 9. "😀a" is 3 units, so it passes the length and fails on its
    // characters. Names refused locally cost no server call.
    const Case cases[] = {
        {"A", "", "NICKNAME_EXCEPTION_NOT_ALLOW", false, 0, "A"},
        {"abcdefghi", "", "NICKNAME_EXCEPTION_NOT_ALLOW", false, 0, "abcdefghi"},
        {"가나다라마바사아자", "", "NICKNAME_EXCEPTION_NOT_ALLOW", false, 0, "가나다라마바사아자"},
        // Five characters, but nine UTF-16 units.
        {"😀😀😀😀a", "", "NICKNAME_EXCEPTION_NOT_ALLOW", false, 0, "😀😀😀😀a"},
        {"  a  ", "", "NICKNAME_EXCEPTION_NOT_ALLOW", false, 0, "a"},
        {"ab", "", "", true, 1, "ab"},
        {"가나다라마바사아", "", "", true, 1, "가나다라마바사아"},
        {"Ab12", "", "", true, 1, "Ab12"},
        {"a b", "", "", true, 1, "ab"},
        {"ab_c", "", "NICKNAME_ERROR_MESSAGE", false, 0, "ab_c"},
        {"abㄱ", "", "NICKNAME_ERROR_MESSAGE", false, 0, "abㄱ"},
        {"abカナ", "", "NICKNAME_ERROR_MESSAGE", false, 0, "abカナ"},
        {"😀a", "", "NICKNAME_ERROR_MESSAGE", false, 0, "😀a"},
        {"bad word", "nickname_ng_word", "NICKNAME_EXCEPTION_NG_WORD", false, 1, "badword"},
        {"taken", "nickname_taken", "NICKNAME_EXCEPTION_SAME_NICKNAME", false, 1, "taken"},
        {"broken", "error", "NICKNAME_ERROR_MESSAGE", false, 1,
         "broken"},  // refused without a reason of its own
    };
    // One server for every case, its scenario switched between them.
    auto server = Serve();
    // The scenario is set through a client of its own, so these requests do not add to calls_.
    httplib::Client admin("127.0.0.1", server->port());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_TRUE(admin.Put("/devserver/scenario", c.scenario, "text/plain"));
        // A popup left by the case before would be taken for this one's answer.
        PopUpManager::Instance()->DestroyPopup();
        calls_ = 0;
        NickNameCtr* screen = OpenScreen();
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(TypeAndConfirm(screen, c.typed));
        EXPECT_EQ(screen->nickName, c.sentName);
        EXPECT_EQ(calls_, c.calls);
        const std::string shown = PopupTexts();
        if (*c.popup) {
            EXPECT_NE(shown.find(c.popup), std::string::npos) << shown;
        } else {
            EXPECT_EQ(shown, "");
        }
        EXPECT_EQ(ConfirmPopup(screen) != nullptr, c.confirmation);
        // Pins the exact request body, including the order of its fields and the name as sent,
        // without its spaces.
        EXPECT_EQ(screen->CheckNickNameCall().form.dump(),
                  std::string(R"({"player_uid":1042,"nickName":")") + c.sentName + "\"}");
        if (std::string(c.scenario) == "error") {
            EXPECT_TRUE(Logged(engine::LogLevel::Debug, {"refused the nickname without a reason"}));
        }
        engine::Object::Destroy(screen->gameObject());
        // The confirmation hangs on the top panel, not under the screen, so destroying the screen
        // does not remove it.
        if (ConfirmPopup(screen))
            engine::Object::Destroy(ConfirmPopup(screen));
        Step(2);
    }
}

TEST_F(NickNameCtrTest, ConfirmationShowsTheNameAndCancelOnlyClosesIt) {
    auto server = Serve();
    NickNameCtr* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    // The cancel button and the dark background behind the popup must act alike.
    for (const char* closer : {"CancelButton", "spriteBlackBG"}) {
        SCOPED_TRACE(closer);
        calls_ = 0;
        ASSERT_TRUE(TypeAndConfirm(screen, "ab"));
        GameObject* popup = ConfirmPopup(screen);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->name(), "PF_NickNameConfirm(Clone)");
        EXPECT_EQ(popup->transform()->parent()->gameObject(), sm_->topPanel.get());
        // The bracketed codes colour the name differently from the text and quotes around it.
        EXPECT_EQ(PartAt(popup, "labelConfirm")->GetComponent<engine::UILabel>()->text(),
                  "[2c3242]'[923aff]ab[2c3242]'NICKNAME_ARE_YOU_CONFIRM");
        EXPECT_EQ(PartAt(popup, "labelConfirm_2")->GetComponent<engine::UILabel>()->text(),
                  "NICKNAME_ARE_YOU_CONFIRM3");
        engine::UICamera::Tap(PartAt(popup, closer));
        // The screen's reference must clear too, or a later confirm could find a dead popup.
        ASSERT_TRUE(StepUntil([&] { return ConfirmPopup(screen) == nullptr; }));
        Step(2);
        EXPECT_FALSE(engine::GameObject::Find("PF_NickNameConfirm(Clone)"));
        EXPECT_EQ(calls_, 1) << "only the check was sent";
        EXPECT_TRUE(screen->gameObject()->activeSelf());
    }
}

// Follows the success path in order: the check, the confirmation, the store, the completion popup
// with the screen fading, and after a touch the new record, the dialogue and the end of the
// screen.
TEST_F(NickNameCtrTest, StoredNameReachesTheRecordAndDialoguesBeforeTheTutorialGoesOn) {
    auto server = Serve();
    NickNameCtr* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    // Tells later whether the screen has been destroyed; the plain pointer must not be used after
    // that.
    engine::Ref<GameObject> screenObject(screen->gameObject());
    ASSERT_TRUE(TypeAndConfirm(screen, "새 이름"));
    ASSERT_NE(ConfirmPopup(screen), nullptr);
    engine::UICamera::Tap(PartAt(ConfirmPopup(screen), "ConfirmButton"));
    ASSERT_TRUE(StepUntil([&] { return PopupTexts().find("NICKNAME_SET_COMPLETED") != std::string::npos; }));
    // Half a second covers the fade, so the alpha has reached 0 by the check below.
    RunSeconds(0.5);
    ASSERT_NE(screenObject->GetComponent<engine::TweenAlpha>(), nullptr);
    EXPECT_FLOAT_EQ(screenObject->GetComponent<engine::TweenAlpha>()->value(), 0.0f)
        << "the screen faded out";
    EXPECT_TRUE(dialogues_.empty()) << "waits for the completion popup to be touched";
    // The record stays empty until the completion popup is touched, even though the store has
    // already succeeded.
    EXPECT_EQ(UserDataManager::Ins()->userData->player_nickName, "");

    engine::UICamera::Tap(PopUpManager::Instance()->popupObject.get());
    ASSERT_TRUE(StepUntil([&] { return !dialogues_.empty(); }));
    EXPECT_EQ(dialogues_, std::vector<int>{41910110});
    // Recorded inside the dialogue hook, so this proves the name was in the record before the
    // dialogue began. The space typed in "새 이름" is gone.
    EXPECT_EQ(namesAtDialogue_[0], "새이름");
    // The placeholder teller has become the name wrapped in colour codes, also before the dialogue
    // started.
    EXPECT_EQ(tellersAtDialogue_[0], "[FFC974]새이름[ffffff]");
    Step(2);
    EXPECT_FALSE(screenObject);
    EXPECT_FALSE(NickNameCtr::GetISNickNamePopupOpne);
}

TEST_F(NickNameCtrTest, RefusedStoreKeepsTheScreenOpenForAnotherTry) {
    struct Case {
        const char* scenario;
        const char* popup;  // "" for none
    };
    for (const Case& c : {Case{"error", "NICKNAME_SET_NOT_COMPLETED"},
                          Case{"nickname_taken", "NICKNAME_EXCEPTION_SAME_NICKNAME"}}) {
        SCOPED_TRACE(c.scenario);
        auto server = Serve(c.scenario);
        PopUpManager::Instance()->DestroyPopup();
        NickNameCtr* screen = OpenScreen();
        ASSERT_NE(screen, nullptr);
        // Set directly, without the check: the server runs in a refusing scenario from the start,
        // which would stop the name at the check before the store is reached.
        screen->nickName = "abc";
        engine::Coroutine store = screen->StartCoroutine(screen->SetNickName());
        ASSERT_TRUE(StepUntil([&] { return store.IsDone(); }));
        const std::string shown = PopupTexts();
        if (*c.popup) {
            EXPECT_NE(shown.find(c.popup), std::string::npos) << shown;
        } else {
            EXPECT_EQ(shown, "");
        }
        // Gives a wrongly started fade or dialogue time to show itself before the checks that
        // nothing followed.
        RunSeconds(1.0);
        EXPECT_TRUE(dialogues_.empty());
        EXPECT_TRUE(screen->gameObject()->activeSelf());
        EXPECT_EQ(screen->GetComponent<engine::TweenAlpha>(), nullptr) << "no fade";
        EXPECT_EQ(UserDataManager::Ins()->userData->player_nickName, "");
        EXPECT_TRUE(ConfirmButton(screen)->isEnabled());
        engine::Object::Destroy(screen->gameObject());
        Step(2);
    }
}

TEST_F(NickNameCtrTest, OneCheckAtATimeAndATransportErrorLetsThePlayerRetry) {
    // Nothing listens here: the call fails at the transport level.
    ServerCallHooks::Ins().network_check = [this]() -> engine::Routine {
        ++calls_;
        return engine::Routine{};
    };
    Define::Ins().SetWebServerPath("http://127.0.0.1:1/");
    NickNameCtr* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    screen->inputLabel->SetText("abc");
    ASSERT_TRUE(ConfirmButton(screen)->Click());
    // The button is off while the check runs, which is what keeps a second press from sending a
    // second call; the count of 1 below confirms it.
    EXPECT_FALSE(ConfirmButton(screen)->isEnabled());
    EXPECT_FALSE(ConfirmButton(screen)->Click()) << "a second press while the check runs";
    ASSERT_TRUE(StepUntil([&] { return ConfirmButton(screen)->isEnabled(); }));
    EXPECT_EQ(calls_, 1);
    // Position 0 is required: the popup's text must begin with the network error, not just contain
    // it.
    EXPECT_EQ(PopupTexts().find("NETWORK_ERROR"), 0u) << "the player is told: " << PopupTexts();
    EXPECT_EQ(ConfirmPopup(screen), nullptr);
}

// The store's roads through the confirmation's button: a refusal says why, a lost or unreadable reply
// says so and reads the player again, and only a name the server holds goes on to the tutorial.
TEST_F(NickNameCtrTest, TheStoreTellsItsRoadAndGoesOnOnlyWithANameTheServerHolds) {
    struct Case {
        const char* name;
        // Extra arguments for the server process; a fault named here hits the store's address and
        // leaves the name check alone.
        std::vector<std::string> serverArgs;
        const char* storeScenario;  // switched on once the check has passed
        const char* typed;
        const char* popup;  // a text key the first popup carries
        bool goesOn;
        // After a loss the name read from the server decides. Typed "abc" against a reread "Guest"
        // means not stored, so the screen stays; typed "Guest" matches and the flow goes on.
        const char* reread;  // the record's name after the store ("" when the player was not read)
    };
    const Case cases[] = {
        {"refused", {}, "error", "abc", "NICKNAME_SET_NOT_COMPLETED", false, ""},
        {"refused: taken", {}, "nickname_taken", "abc", "NICKNAME_EXCEPTION_SAME_NICKNAME", false, ""},
        // The server keeps what it stores: a store whose answer is lost and that it did not take
        // is one it refused.
        {"lost, not stored",
         {"--fault", "lose:api/Start/SetNickNameEX"},
         "error",
         "abc",
         "NETWORK_ERROR",
         false,
         "Guest"},
        {"unreadable, not stored",
         {"--fault", "garble:api/Start/SetNickNameEX"},
         "error",
         "abc",
         "NETWORK_ERROR",
         false,
         "Guest"},
        // The fixtures' player is named "Guest": the read after the loss finds that name stored.
        {"lost, stored",
         {"--fault", "lose:api/Start/SetNickNameEX"},
         "",
         "Guest",
         "NETWORK_ERROR",
         true,
         "Guest"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = {"--fixtures",
                                         std::string(CLIENT_SOURCE_DIR) + "/devserver/fixtures"};
        args.insert(args.end(), c.serverArgs.begin(), c.serverArgs.end());
        // A new process per case, since faults are given at start and a name stored by one case
        // must not be seen by the next.
        boot_test::DevServerProcess server(args);
        ASSERT_GT(server.port(), 0);
        Define::Ins().SetWebServerPath(server.base_url());
        PopUpManager::Instance()->DestroyPopup();
        // The same player record serves the whole loop, so the name reread by an earlier case has
        // to be cleared.
        UserDataManager::Ins()->userData->player_nickName = "";
        dialogues_.clear();
        NickNameCtr* screen = OpenScreen();
        ASSERT_NE(screen, nullptr);
        engine::Ref<GameObject> screenObject(screen->gameObject());
        ASSERT_TRUE(TypeAndConfirm(screen, c.typed));
        ASSERT_NE(ConfirmPopup(screen), nullptr);
        httplib::Client admin("127.0.0.1", server.port());
        // Switched after the check has passed; set earlier, the error scenarios would refuse the
        // name before the store was tried.
        ASSERT_TRUE(admin.Put("/devserver/scenario", c.storeScenario, "text/plain"));
        // Reset after the check, so the counts below cover the store and a possible reread.
        calls_ = 0;
        engine::UICamera::Tap(PartAt(ConfirmPopup(screen), "ConfirmButton"));
        ASSERT_TRUE(StepUntil([&] { return !PopupTexts().empty(); }));
        EXPECT_NE(PopupTexts().find(c.popup), std::string::npos) << PopupTexts();
        if (c.goesOn) {
            // The reread happens while the network popup is still open: the record is filled
            // before anyone touches it.
            ASSERT_TRUE(
                StepUntil([&] { return UserDataManager::Ins()->userData->player_nickName == c.reread; }));
            RunSeconds(1.0);
            EXPECT_TRUE(dialogues_.empty()) << "waits for the network word to be touched";
            // The button stays blocked while the popup waits, although the reply is lost, so the
            // same name is not sent twice.
            EXPECT_FALSE(ConfirmButton(screen)->Click()) << "no second store meanwhile";
            // Two touches are needed on this path: this one closes the network message and brings
            // up the completion popup, the next one starts the dialogue.
            engine::UICamera::Tap(PopUpManager::Instance()->popupObject.get());
            ASSERT_TRUE(
                StepUntil([&] { return PopupTexts().find("NICKNAME_SET_COMPLETED") != std::string::npos; }));
            RunSeconds(0.5);
            engine::UICamera::Tap(PopUpManager::Instance()->popupObject.get());
            ASSERT_TRUE(StepUntil([&] { return !dialogues_.empty(); }));
            EXPECT_EQ(dialogues_, std::vector<int>{41910110});
            EXPECT_EQ(calls_, 2) << "the store once, then the player read again";
            Step(2);
            EXPECT_FALSE(screenObject);
            continue;
        }
        // When the name is not held by the server the button works again, so the player can try
        // another one.
        ASSERT_TRUE(StepUntil([&] { return ConfirmButton(screen)->isEnabled(); }));
        RunSeconds(1.0);
        EXPECT_EQ(UserDataManager::Ins()->userData->player_nickName, c.reread);
        // A plain refusal is a clear answer and costs one call; a lost or unreadable reply costs a
        // second one to read the player.
        EXPECT_EQ(calls_, *c.reread ? 2 : 1) << "the store once, and the player read again after a loss";
        EXPECT_TRUE(dialogues_.empty());
        ASSERT_TRUE(screenObject);
        EXPECT_TRUE(screen->gameObject()->activeSelf());
        EXPECT_EQ(screen->GetComponent<engine::TweenAlpha>(), nullptr) << "no fade";
        engine::Object::Destroy(screen->gameObject());
        Step(2);
    }
}

}  // namespace
