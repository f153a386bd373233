// Scene switching: completion actions, history, the back path and back actions, against a loopback
// game server.
#include <gtest/gtest.h>

#include "app/scene/EffectComponents.h"
#include "app/tests/scene/SceneTestSupport.h"
#include "data/InitGameManager.h"
#include "engine/assets/Resources.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UICamera.h"

namespace {

using scene_test::Answer;
using scene_test::FullCheck;
using scene_test::json;

// The server states of the forced sign-out, and the word each shows on the start scene.
struct SignOut {
    int state;
    const char* text;
};
// Both sign-out tests walk this table. For {5, "USER_STATE_DEFAULT"} the state 5 goes out as the
// string "5" in the server's answer, or straight into the session_ended hook, and the popup must
// then carry exactly that text.
constexpr SignOut kSignOuts[] = {{-1, "GOOGLE_ACCOUNT_MULTI_DEVICE"}, {5, "USER_STATE_DEFAULT"}};

// Tests on a live scene manager. The fixture supplies the stub server, and FinishSwitch plays the
// part of the opened scene by reporting completion, so a switch started here does not settle until
// a test asks for it.
class SceneSwitchTest : public scene_test::SceneFixture {
  protected:
    // Switches to `target` and back to a settled state.
    void SwitchTo(const std::string& target, std::function<void()> action = {}) {
        sm_->LoadScene(target, std::move(action));
        // A fatal assertion inside a helper leaves the helper alone, so the calling test goes on
        // after a failed switch; the streamed target name tells which switch it was.
        ASSERT_TRUE(FinishSwitch(target)) << target;
    }
    // The texts of the touch popups shown, in order.
    std::vector<std::string> Touched() {
        // Other kinds of popup are dropped, so comparing the result with a one-element vector
        // demands exactly one touch popup without forbidding the rest.
        std::vector<std::string> touched;
        for (const auto& shown : sm_->popups().shown) {
            if (shown.kind == "touch")
                touched.push_back(shown.text);
        }
        return touched;
    }
};

// Nothing is loaded here: the fixture's SetUp has merely called SceneManager::Ins(), so everything
// checked is the work of creation itself.
TEST_F(SceneSwitchTest, CreationBuildsTheScreenRootAndFillsTheBootHooks) {
    ASSERT_NE(sm_->sceneManagerRoot.get(), nullptr);
    EXPECT_EQ(sm_->sceneManagerRoot->name(), "pf_SceneManagerRoot(Clone)");
    for (auto* part :
         {&sm_->topPanel, &sm_->loadPanel, &sm_->NormalLoading, &sm_->connectionWait, &sm_->connectionWaitDim,
          &sm_->transparentWait, &sm_->goChat, &sm_->quickMoveSetPanel, &sm_->topInfo_Moonkindle,
          &sm_->bundleGaugeBar, &sm_->bundleWaitingScreen, &sm_->CAMERA_TOP_GUI}) {
        EXPECT_NE(part->get(), nullptr);
    }
    EXPECT_EQ(sm_->loadingDots.size(), 5u);
    EXPECT_EQ(sm_->smstate, SceneLoadState::DONE);
    // The history starts with the lobby although no switch has run, which gives the back path a
    // bottom entry from the beginning.
    EXPECT_EQ(sm_->sceneHistory, std::vector<std::string>{"MainScene"});
    EXPECT_FALSE(sm_->quickMoveSetPanel->activeSelf());
    EXPECT_TRUE(static_cast<bool>(ServerCallHooks::Ins().network_check));
    // SetUp empties the stored preferences and the default here is -1, so reading 0 proves that
    // the key was written during creation.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Character_StoryBook_NewOpen", -1), 0);
    EXPECT_EQ(InitGameManager::Ins()->topPanelObject.get(), sm_->topPanel.get());
    // The same manager on every call.
    EXPECT_EQ(SceneManager::Ins(), sm_);
}

TEST_F(SceneSwitchTest, SwitchRunsItsCompletionActionOnceAndRecordsTheHistory) {
    int ran = 0;
    SwitchTo("MainScene", [&] { ++ran; });
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(sm_->s_currentScene, "MainScene");
    EXPECT_EQ(sm_->s_beforeScene, "StartScene");
    EXPECT_EQ(sm_->smstate, SceneLoadState::DONE);
    EXPECT_TRUE(sm_->s_nextScene.empty());
    EXPECT_NE(sm_->uiRoot.get(), nullptr);
    // The server keeps its request list from the fixture's start, so these two counts cover all
    // that was asked up to the end of the first switch: one light check and one full check.
    EXPECT_EQ(server_.count("api/Common/getSeverStateEX"), 1) << "the light check ran in the start scene";
    EXPECT_EQ(server_.count("api/Common/verifyNetworkStateAndServerStateEX"), 1);

    // A completion report without a pending switch changes nothing.
    sm_->CompleteToLoadScene();
    // The action is spent by the first completion, so a stray report must not run it a second
    // time.
    EXPECT_EQ(ran, 1);

    SwitchTo("ShopScene");
    SwitchTo("ShopScene");
    SwitchTo("BattleScene");
    SwitchTo("GuildScene");
    // Four switches leave two new entries: the repeated ShopScene is not entered twice and
    // BattleScene is not recorded, though it still counts as the scene before GuildScene.
    EXPECT_EQ(sm_->sceneHistory, (std::vector<std::string>{"MainScene", "ShopScene", "GuildScene"}));
    EXPECT_EQ(sm_->s_beforeScene, "BattleScene");
}

// The switch under way keeps its target, while the later call takes over the completion action: A
// is dropped and B runs when ShopScene completes.
TEST_F(SceneSwitchTest, ASecondLoadDuringASwitchOnlyReplacesTheCompletionAction) {
    SwitchTo("MainScene");
    std::vector<std::string> ran;
    sm_->LoadScene("ShopScene", [&] { ran.push_back("A"); });
    // No frame has been stepped since LoadScene, so the state must change inside the call. A
    // second call in the same frame relies on that to see a switch in progress.
    EXPECT_EQ(sm_->smstate, SceneLoadState::LOADING) << "set before the routine's first wait";
    sm_->LoadScene("GuildScene", [&] { ran.push_back("B"); });
    EXPECT_EQ(sm_->requestedScene, "GuildScene");
    ASSERT_TRUE(FinishSwitch("ShopScene"));
    EXPECT_EQ(ran, std::vector<std::string>{"B"});
    EXPECT_EQ(sm_->s_currentScene, "ShopScene");
    // A second of further frames gives a wrongly queued GuildScene switch the time to show itself.
    RunSeconds(1);
    EXPECT_EQ(engine::Scenes::activeSceneName(), "ShopScene") << "GuildScene is never opened";
}

// StartScene is the exception to the rule of the test above: asked for during a switch, it is
// queued instead of dropped, and its action waits with it.
TEST_F(SceneSwitchTest, StartSceneAskedForDuringASwitchRunsAfterIt) {
    SwitchTo("MainScene");
    std::vector<std::string> ran;
    sm_->LoadScene("ShopScene", [&] { ran.push_back("shop"); });
    sm_->LoadScene("StartScene", [&] { ran.push_back("start"); });
    ASSERT_TRUE(FinishSwitch("ShopScene"));
    EXPECT_TRUE(ran.empty()) << "the action belongs to the start scene";
    // No LoadScene call stands between the two waits; the queued switch has to start by itself
    // once ShopScene has completed.
    ASSERT_TRUE(FinishSwitch("StartScene"));
    EXPECT_EQ(ran, std::vector<std::string>{"start"});
    EXPECT_EQ(sm_->s_currentScene, "StartScene");
}

// The sign-out state is met during a switch to ShopScene. That switch is still completed first,
// and the start scene with its popup follows without a further call.
TEST_F(SceneSwitchTest, ForcedSignOutDuringASwitchEndsInTheStartSceneWithItsPopup) {
    SwitchTo("MainScene");
    engine::PlayerPrefs::SetString("loginType", "google");
    engine::PlayerPrefs::SetString("id", "someone");
    for (const SignOut& c : kSignOuts) {
        SCOPED_TRACE(c.state);
        // The previous pass ended in the start scene, so each pass goes back to the lobby before
        // the popup list is cleared and the state is scripted.
        SwitchTo("MainScene");
        sm_->popups().shown.clear();
        server_.On("api/Common/verifyNetworkStateEX", scene_test::ServerState(c.state));
        sm_->LoadScene("ShopScene");
        ASSERT_TRUE(FinishSwitch("ShopScene"));
        // On replaces the script for the path, so checks made from here on get the normal state
        // again, including those of the next pass.
        server_.On("api/Common/verifyNetworkStateEX", scene_test::ServerState(1));
        ASSERT_TRUE(FinishSwitch("StartScene"));
        EXPECT_EQ(Touched(), std::vector<std::string>{c.text});
        // The default "x" tells an emptied value from a missing key: the sign-out must leave an
        // empty string stored.
        EXPECT_EQ(engine::PlayerPrefs::GetString("loginType", "x"), "");
        EXPECT_EQ(engine::PlayerPrefs::GetString("id", "x"), "");
    }
}

// Calls the server refused for want of a session (several at once, as a lobby's reads are) take the
// forced sign-out's road once: back to the start scene, its state's word shown there once, the stored
// sign-in forgotten. On the start screen itself the word alone is shown.
TEST_F(SceneSwitchTest, CallsRefusedForWantOfASessionSignOutToTheStartSceneOnce) {
    for (const SignOut& c : kSignOuts) {
        SCOPED_TRACE(c.state);
        SwitchTo("MainScene");
        // The sign-out empties both values, so they are stored afresh for each state.
        engine::PlayerPrefs::SetString("loginType", "guest");
        engine::PlayerPrefs::SetString("id", "someone");
        sm_->popups().shown.clear();
        // Three refusals arrive with no frame between them, the way parallel calls would fail
        // together; the checks below still expect one popup.
        for (int refused = 0; refused < 3; ++refused)
            ServerCallHooks::Ins().session_ended(c.state);
        ASSERT_TRUE(FinishSwitch("StartScene"));
        EXPECT_EQ(Touched(), std::vector<std::string>{c.text});
        EXPECT_EQ(engine::PlayerPrefs::GetString("loginType", "x"), "");
        EXPECT_EQ(engine::PlayerPrefs::GetString("id", "x"), "");

        // Second half: the manager now stands in the start scene, so the same hook must show the
        // word without starting a switch.
        sm_->popups().shown.clear();
        ServerCallHooks::Ins().session_ended(c.state);
        RunSeconds(1);
        EXPECT_EQ(sm_->s_currentScene, "StartScene");
        EXPECT_NE(sm_->smstate, SceneLoadState::LOADING) << "the start screen is not loaded again";
        // Fatal on a wrong count, because back() on an empty list is undefined.
        ASSERT_EQ(sm_->popups().shown.size(), 1u);
        EXPECT_EQ(sm_->popups().shown.back().text, c.text);
    }
}

TEST_F(SceneSwitchTest, RefusedTimeStampShowsTheNetworkPopupWhoseButtonRestarts) {
    SwitchTo("MainScene");
    // A raw answer skips the sealing, so the client receives the quoted word itself in place of an
    // encrypted packet.
    server_.On("api/Common/verifyNetworkStateAndServerStateEX", [](const std::string&, const json&) {
        return Answer{{}, "\"TIMESTEMP_CHECK_ERROR\""};
    });
    sm_->LoadScene("ShopScene");
    ASSERT_TRUE(StepUntil([&] { return sm_->popups().networkPopupOpen; }));
    // Before or after the text table: its text, never the bare key.
    EXPECT_EQ(sm_->popups().shown.back().text, "기기의 시간 설정을 확인해 주세요.");
    ASSERT_TRUE(sm_->popups().TouchNetworkPopup());
    // The popup opens while the ShopScene switch is still running. The press queues the start
    // scene, so both switches have to be finished, in this order.
    ASSERT_TRUE(FinishSwitch("ShopScene"));
    ASSERT_TRUE(FinishSwitch("StartScene")) << "pressed during the switch, carried out after it";
}

// The new-version notice of a switch stands on a full check whose reply was read and told the
// server's version.
TEST_F(SceneSwitchTest, OnlyAReadFullCheckShowsTheNewVersionNotice) {
    // FullCheck reports minor "0" and minor_ex "0", equal to the client version set below; raising
    // both to "9" makes the one reply that must bring the notice.
    json newer = FullCheck();
    newer["client_version"] = json::array({{{"minor", "9"}, {"minor_ex", "9"}}});
    json noVersion = FullCheck();
    noVersion.erase("client_version");
    struct Case {
        const char* name;
        Answer answer;
        bool notice;
    };
    // Each row pairs a reply with whether the notice may appear. Rows with a raw text are sent as
    // they stand; the others are sealed like a normal answer.
    const Case cases[] = {
        {"unreadable reply", {{}, "\"not a sealed reply\""}, false},
        {"reply that is not JSON", {{}, "{"}, false},
        {"current version", {FullCheck(), {}}, false},
        {"newer version", {newer, {}}, true},
        {"reply without any list", {json::object(), {}}, false},
        {"reply without version rows", {noVersion, {}}, false},
    };
    Define::Ins().client_minor_version = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SwitchTo("MainScene");
        // Clears a notice left by the case before. Destruction takes effect at the end of the
        // frame, so the list is not altered while it is walked, and the Step below is needed
        // before the panel is really empty.
        for (engine::Transform* child : sm_->topPanel->transform()->children())
            engine::Destroy(child->gameObject());
        Step();
        sm_->isPass = 0;
        // The 7s are leftovers planted on purpose: they exceed the client's 0, so a reply that
        // tells no version would raise the notice if these old values were compared.
        sm_->serverMinorVersion = 7;
        sm_->serverMinorVersionEx = 7;
        // The answer is copied into the script, which the server calls later from its own thread.
        server_.On("api/Common/verifyNetworkStateAndServerStateEX",
                   [answer = c.answer](const std::string&, const json&) { return answer; });
        SwitchTo("ShopScene");
        EXPECT_EQ(sm_->topPanel->transform()->Find("PF_GameStop_NewVersionArrive(Clone)") != nullptr,
                  c.notice);
        // The normal reply and isPass 1 are put back so that the lobby switch opening the next
        // case does not run under this case's conditions.
        server_.On("api/Common/verifyNetworkStateAndServerStateEX", FullCheck());
        sm_->isPass = 1;
    }
}

TEST_F(SceneSwitchTest, MoveBackFollowsTheHistory) {
    SwitchTo("MainScene");
    SwitchTo("ShopScene");
    SwitchTo("GuildScene");
    sm_->MoveBack();
    // The last entry is taken off inside the call, before the switch has opened anything. Were the
    // second MoveBack not ignored, ShopScene would be lost from the list as well.
    EXPECT_EQ(sm_->sceneHistory, (std::vector<std::string>{"MainScene", "ShopScene"}));
    sm_->MoveBack();  // ignored while the switch runs
    ASSERT_TRUE(FinishSwitch("ShopScene"));
    EXPECT_EQ(sm_->sceneHistory, (std::vector<std::string>{"MainScene", "ShopScene"}))
        << "not appended again";
    EXPECT_FALSE(sm_->isMovingBack);

    // With a single entry there is nothing to take off: the move goes to that scene and the entry
    // stays.
    sm_->sceneHistory = {"MainScene"};
    sm_->MoveBack();
    ASSERT_TRUE(FinishSwitch("MainScene"));
    EXPECT_EQ(sm_->sceneHistory, std::vector<std::string>{"MainScene"});
}

TEST_F(SceneSwitchTest, BackActionsStandOnceAndASwitchEmptiesThem) {
    SwitchTo("MainScene");
    int closedA = 0, closedB = 0;
    // Only the addresses of these two matter; they stand in for the screens that own the actions.
    int ownerA = 0, ownerB = 0;
    sm_->AddBackAction({&ownerA, "Close", [&](engine::GameObject*) { ++closedA; }});
    sm_->AddBackAction({&ownerB, "Close", [&](engine::GameObject*) { ++closedB; }});
    sm_->AddBackAction({&ownerA, "Close", [&](engine::GameObject*) { ++closedA; }});
    // An action is known by owner and name together. Adding A, B, A gives B, A: the two share the
    // name "Close" but not the owner, and the repeated A moves to the top.
    ASSERT_EQ(sm_->BackButtonList.size(), 2u);
    EXPECT_EQ(sm_->BackButtonList.back().owner, &ownerA) << "re-added on top";

    BackKeyEnvironment& env = InitGameManager::Ins()->backKeyEnvironment();
    EXPECT_EQ(env.backActionCount(), 2u);
    // The back key takes the top entry, which is A after the re-adding, so B must stay untouched.
    env.runLastBackAction();
    EXPECT_EQ(closedA, 1);
    EXPECT_EQ(closedB, 0);

    sm_->RemoveBackAction(&ownerA, "Close");
    EXPECT_EQ(sm_->BackButtonList.size(), 1u);
    sm_->LoadScene("ShopScene");
    // Checked before any frame runs: LoadScene itself empties the list, so the back key cannot
    // reach an action of the scene being left.
    EXPECT_TRUE(sm_->BackButtonList.empty());
    EXPECT_TRUE(env.stateIsLoading());
    ASSERT_TRUE(FinishSwitch("ShopScene"));
    EXPECT_FALSE(env.stateIsLoading());
    EXPECT_EQ(env.currentScene(), "ShopScene");
}

// Three cases in one run: leaving the start scene waits for startSceneData, entering ShopScene
// calls updateData, and entering GuildScene calls neither.
TEST_F(SceneSwitchTest, PlayerRefreshIsAwaitedOnlyWhereTheSwitchNeedsIt) {
    std::vector<std::string> calls;
    bool release = false;
    // The coroutine reads its captures through the closure held in the hook, so the hook must not
    // be replaced while the wait is pending.
    sm_->hooks.startSceneData = [&]() -> engine::Routine {
        calls.push_back("start");
        co_await engine::WaitUntil([&] { return release; });
    };
    sm_->hooks.updateData = [&]() -> engine::Routine {
        calls.push_back("update");
        co_return;
    };
    // SwitchTo would not do here: it waits for the scene to open, which cannot happen until
    // release is set.
    sm_->LoadScene("MainScene");
    ASSERT_TRUE(StepUntil([&] { return !calls.empty(); }));
    Step(30);
    EXPECT_EQ(calls, std::vector<std::string>{"start"});
    EXPECT_NE(engine::Scenes::activeSceneName(), "MainScene") << "held back until the refresh ends";
    release = true;
    ASSERT_TRUE(FinishSwitch("MainScene"));

    SwitchTo("ShopScene");
    SwitchTo("GuildScene");
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "update"})) << "only the shop waits for the refresh";
}

TEST_F(SceneSwitchTest, NicknameDoneWaitsForTheBundlesThenOpensTheLobby) {
    std::vector<std::string> calls;
    std::function<void()> endDialogue;
    // Keeps the end callback instead of running it, so the test decides when the dialogue is over.
    sm_->hooks.dialogueOn = [&](int id, std::function<void()> onEnd) {
        calls.push_back("dialogue " + std::to_string(id));
        endDialogue = std::move(onEnd);
    };
    sm_->hooks.clearTutorial2 = [&] { calls.push_back("tutorial2"); };
    sm_->hooks.tutorialProgress = [&] { calls.push_back("progress"); };
    sm_->hooks.bundleWaitingInit = [&] { calls.push_back("waiting screen"); };
    sm_->isBundleWating = true;
    sm_->NickNameSettingComplete();
    // Calling an empty std::function throws, so the test stops here if no dialogue was started.
    ASSERT_TRUE(endDialogue);
    endDialogue();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"dialogue 41910110", "tutorial2", "progress", "waiting screen"}));
    RunSeconds(1);
    EXPECT_EQ(sm_->smstate, SceneLoadState::DONE) << "no switch while bundles load";
    // Clearing the flag is enough: the pending routine notices it and starts the lobby switch
    // without another call.
    sm_->isBundleWating = false;
    ASSERT_TRUE(FinishSwitch("MainScene"));
}

TEST_F(SceneSwitchTest, BarsFollowTheTarget) {
    struct Case {
        const char* scene;
        bool quickMove;
        bool topInfo;
    };
    // The two bars are independent: BattleScene hides both, IncubateScene keeps the top info alone
    // and ShopScene the quick move alone. The order makes them change in both directions between
    // neighbouring rows.
    const Case cases[] = {
        {"MainScene", true, true},  {"BattleScene", false, false}, {"IncubateScene", false, true},
        {"ShopScene", true, false}, {"GuildScene", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        SwitchTo(c.scene);
        EXPECT_EQ(sm_->quickMoveSetPanel->activeSelf(), c.quickMove);
        EXPECT_EQ(sm_->topInfo_Moonkindle->activeSelf(), c.topInfo);
    }
}

}  // namespace

namespace {

class SceneAssetsTest : public scene_test::SceneFixture {
  protected:
    void TearDown() override {
        // The base class goes first, so that assets held by the engine's objects have lost their
        // holders when the unload runs.
        SceneFixture::TearDown();
        engine::Resources::UnloadUnusedAssets();
    }
};

TEST_F(SceneAssetsTest, ASwitchReleasesWhatNothingHoldsAndKeepsTheRest) {
    PrefabManager* prefabs = PrefabManager::Ins();
    prefabs->LoadStartScenePrefab();
    ASSERT_TRUE(prefabs->PF_Loading && prefabs->PF_PopUpMsg);
    std::weak_ptr<const engine::Template> sceneTemplate = prefabs->PF_Loading;  // emptied by the switch
    PrefabRef runWide = prefabs->PF_PopUpMsg;
    auto kept = engine::Resources::Load<engine::UIAtlas>("DialogueMap/611004");
    // The shared pointer returned by Load ends with this statement, so the resource cache is the
    // one thing left holding this atlas, unlike the one above.
    std::weak_ptr<engine::UIAtlas> dropped = engine::Resources::Load<engine::UIAtlas>("DialogueMap/611037");
    ASSERT_TRUE(kept);
    ASSERT_FALSE(dropped.expired()) << "still cached";

    sm_->LoadScene("MainScene");
    ASSERT_TRUE(FinishSwitch("MainScene"));
    EXPECT_TRUE(dropped.expired());
    EXPECT_TRUE(sceneTemplate.expired());
    // Equal pointers show that the held atlas stayed in the cache through the switch; a fresh read
    // would give another object.
    EXPECT_EQ(engine::Resources::Load<engine::UIAtlas>("DialogueMap/611004"), kept);
    EXPECT_EQ(engine().templates().LoadResource("Prefab/PopUp/pfPopUpMsg"), runWide);
    EXPECT_EQ(prefabs->PF_PopUpMsg, runWide);
    // Released assets read again on demand.
    EXPECT_TRUE(engine::Resources::Load<engine::UIAtlas>("DialogueMap/611037"));
}

TEST_F(SceneAssetsTest, ATouchLeavesAMarkUnderTheSceneRootForOneRealSecond) {
    PrefabManager::Ins()->LoadCommonPrefab();
    engine::GameObject* root = engine::GameObject::Create("UI Root");
    sm_->uiRoot = root;
    // Stops scaled time, so the mark can disappear below only if its life is counted in real time.
    engine::Time::SetTimeScale(0.0f);
    Step(120);  // a touch after a long rest marks in its own frame
    engine::Input::TouchBegin(0, {100, 200});
    Step();
    engine::Transform* mark = root->transform()->Find("PF_TouchEffect(Clone)");
    ASSERT_NE(mark, nullptr);
    EXPECT_NE(mark->gameObject()->GetComponent<TouchEffectCtr>(), nullptr);
    EXPECT_EQ(mark->position(), engine::UICamera::ScreenToWorld({100, 200}));
    // Tracks the mark without keeping it alive; it turns false once the object is destroyed.
    engine::Ref<engine::GameObject> first(mark->gameObject());
    // A held or moving touch makes no further mark.
    engine::Input::TouchMove(0, {120, 220});
    Step(3);
    EXPECT_EQ(root->transform()->childCount(), 1);
    // Slightly more than the mark's one second, to leave room for the frame in which it goes.
    RunSeconds(1.1);
    EXPECT_FALSE(first) << "gone after a real second, whatever the time scale";
    engine::Input::TouchEnd(0, {120, 220});
    Step(60);
    engine::Input::TouchBegin(1, {10, 10});
    Step();
    // The first mark has gone, so a count of one means that the second touch made its own.
    EXPECT_EQ(root->transform()->childCount(), 1);
    // The time scale is global to the engine, so it is put back for whatever runs next.
    engine::Time::SetTimeScale(1.0f);
}

}  // namespace
