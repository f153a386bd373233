// The one-popup rule, the message and network popups, the questions and the close routines.
#include <functional>
#include <memory>
#include <string>

#include "app/tests/popup/PopupTestFixture.h"
#include "boot/ServerCall.h"
#include "boot/tests/TestConfig.h"
#include "data/InitGameManager.h"
#include "engine/platform/Http.h"

using engine::GameObject;

namespace {

// Calls the popup manager the way game code would, touches the popups it creates, and checks the
// slot pointers, waiting count, label texts, sounds and requested scene that result. A table of
// calls competing for the main slot feeds the holding and queueing tests; the others bring their
// own small tables or follow one popup from opening to closing. Closing takes frames, so a test
// touches or destroys, lets frames pass, then reads the slot again. Cases in a loop share one
// manager, so each must leave the slot empty for the next. The empty callback declared here stands
// for a missing action.
const PopUpManager::ClickFn kNone;

// Wraps calls with different signatures and return types in one shape, so the same slot checks can
// run over each of them.
struct MainSlotCase {
    const char* name;
    std::function<bool(PopUpManager&)> show;  // true when something was shown
    bool question = false;                    // asked while the slot is held, it waits its turn
};

// Calls that return their popup are compared with null; those that return nothing are judged by
// whether popupObject changed.
const MainSlotCase kMainSlotCases[] = {
    {"touch message", [](PopUpManager& m) { return m.displayerPopup_ReadyToTouch("b") != nullptr; }},
    {"titled message",
     [](PopUpManager& m) { return m.displayerPopup_NonButton1ReadyToTouch("t", "b") != nullptr; }},
    {"message with OK", [](PopUpManager& m) { return m.displayerPopup_UseButton2("t", "b") != nullptr; }},
    {"question", [](PopUpManager& m) { return m.PopUp_YesORNo("q", kNone, kNone) != nullptr; }, true},
    {"buy question", [](PopUpManager& m) { return m.PopUp_YesORNo_Buy("q", "q2", {}) != nullptr; }, true},
    {"MyRoom question", [](PopUpManager& m) { return m.PopUp_YesORNoForMyRoom("q", {}) != nullptr; }, true},
    {"download question", [](PopUpManager& m) { return m.PopUp_YesORNoForAssetBundle("q", {}) != nullptr; },
     true},
    {"deletion input", [](PopUpManager& m) { return m.displayerPopup_SecessionInput() != nullptr; }, true},
    {"play service question",
     [](PopUpManager& m) {
         // This call hands back no popup, so the row compares the slot's object before and after.
         // Over a held slot the pointer stays the same and the row reports that nothing was shown.
         GameObject* before = m.popupObject;
         m.PopUp_YesORNoForPlayService("q", {});
         return m.popupObject.get() != before;
     },
     true},
    {"account reset question",
     [](PopUpManager& m) {
         GameObject* before = m.popupObject;
         m.PopUp_YesORNoForResetAccount("q", {});
         return m.popupObject.get() != before;
     },
     true},
    {"one-shot",
     [](PopUpManager& m) {
         GameObject* before = m.popupObject;
         m.displayPopUp_OneShot("b");
         return m.popupObject.get() != before;
     }},
    {"go-to-shop",
     [](PopUpManager& m) {
         GameObject* before = m.popupObject;
         m.Move_Go_Shop_Qustion(1);
         return m.popupObject.get() != before;
     }},
};

// Adds the step shared by the two table-driven tests: occupy the slot, ask again, and confirm the
// holder was left alone.
class PopUpManagerTest : public PopupFixture {
  protected:
    // The main slot held by a touch message, then `c` asked for over it: nothing more shows and the slot
    // keeps the message. The message, or null when it did not show.
    GameObject* AskWhileHeld(const MainSlotCase& c) {
        GameObject* first = pm->displayerPopup_ReadyToTouch("first");
        if (!first) {
            // ASSERT macros return nothing and so cannot be used in a function with a result. The
            // failure is recorded here and null goes back, which is why callers assert on the
            // pointer before using it.
            ADD_FAILURE() << "the touch message did not show";
            return nullptr;
        }
        // Counted once the first message is up, so a second popup added to the panel is caught
        // even if popupObject still points at the first.
        const size_t children = sm->topPanel->transform()->childCount();
        EXPECT_FALSE(c.show(*pm));
        EXPECT_EQ(pm->popupObject.get(), first);
        EXPECT_EQ(static_cast<size_t>(sm->topPanel->transform()->childCount()), children);
        return first;
    }
};

// A message asked for while the slot is held shows nothing then and is shown once the slot is free,
// never while the holder stands.
TEST_F(PopUpManagerTest, AMessageAskedWhileTheSlotIsHeldIsShownOnceItIsFree) {
    for (const MainSlotCase& c : kMainSlotCases) {
        // Question rows are left to the next test; between them the two loops cover the whole
        // table.
        if (c.question)
            continue;
        SCOPED_TRACE(c.name);
        GameObject* first = AskWhileHeld(c);
        ASSERT_NE(first, nullptr);
        // The request that returned nothing was queued, not lost: exactly one turn is waiting.
        EXPECT_EQ(pm->QuestionsWaiting(), 1u);

        // Destroyed this frame: still occupied; once it has gone the waiting one shows.
        engine::Ref<GameObject> held(first);
        engine::Destroy(first);
        EXPECT_EQ(pm->popupObject.get(), first);
        // Both halves are needed. The dying message still fills popupObject at first, so testing
        // that alone would pass before anything new was shown; the emptied reference proves the
        // old popup is gone.
        ASSERT_TRUE(StepUntil([&] { return !held && pm->popupObject; })) << "shown once its turn came";
        EXPECT_EQ(pm->QuestionsWaiting(), 0u);
        pm->DestroyPopup();
        // Lets the destruction finish, so the next row starts from an empty slot and its child
        // count is not upset by a leftover popup.
        Step();
    }
}

// A question the player must answer is never dropped: asked while the slot is held (a popup shown or
// folding), it shows nothing then and is shown once the slot is free.
TEST_F(PopUpManagerTest, AQuestionAskedWhileTheSlotIsHeldWaitsItsTurn) {
    for (const MainSlotCase& c : kMainSlotCases) {
        if (!c.question)
            continue;
        SCOPED_TRACE(c.name);
        GameObject* first = AskWhileHeld(c);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(pm->QuestionsWaiting(), 1u);

        // (A new popup may take the address the destroyed one had.)
        engine::Ref<GameObject> held(first);
        engine::Destroy(first);
        // The queue needs no further call from the asker: stepping frames is enough for the
        // waiting question to open by itself.
        ASSERT_TRUE(StepUntil([&] { return !held && pm->popupObject; }));
        EXPECT_EQ(pm->QuestionsWaiting(), 0u) << "shown once its turn came";
        pm->DestroyPopup();
        Step();
    }
}

// The queue is first in, first out. With a message in the slot, "one" and "two" make the count 2;
// it falls to 1 when "one" opens and to 0 when "two" does.
TEST_F(PopUpManagerTest, QuestionsWaitingTheirTurnAreShownInTheOrderAsked) {
    GameObject* first = pm->displayerPopup_ReadyToTouch("first");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(pm->PopUp_YesORNo("one", kNone, kNone), nullptr);
    EXPECT_EQ(pm->PopUp_YesORNo("two", kNone, kNone), nullptr);
    EXPECT_EQ(pm->QuestionsWaiting(), 2u);
    engine::Ref<GameObject> held(first);
    engine::Destroy(first);
    ASSERT_TRUE(StepUntil([&] { return !held && pm->popupObject; }));
    EXPECT_EQ(TextAt(pm->popupObject, "CommonPopUp/lb_common_message"), "one");
    // Follows the first question through a reference that empties on destruction, so the later
    // wait can tell its end from the arrival of the second.
    engine::Ref<GameObject> one(pm->popupObject.get());
    Step(10);
    EXPECT_EQ(pm->popupObject.get(), one.get()) << "the second waits while the first is open";
    EXPECT_EQ(pm->QuestionsWaiting(), 1u);
    pm->DestroyPopup();
    ASSERT_TRUE(StepUntil([&] { return !one && pm->popupObject; }));
    EXPECT_EQ(TextAt(pm->popupObject, "CommonPopUp/lb_common_message"), "two");
    EXPECT_EQ(pm->QuestionsWaiting(), 0u);
}

// A coroutine can wait for the slot as well. Ten frames after it starts the first message still
// stands, and the not-ready text appears only after a touch has closed that message.
TEST_F(PopUpManagerTest, WaitingCallersQueueUntilTheSlotIsFree) {
    pm->displayerPopup_ReadyToTouch("busy");
    pm->StartCoroutine(pm->CoShowNotReadyWhenFree());
    Step(10);
    EXPECT_EQ(TextAt(pm->popupObject, "common_popup/lb_message"), "busy");
    TouchAt(pm->popupObject);
    Settle();
    ASSERT_TRUE(pm->popupObject);
    EXPECT_EQ(TextAt(pm->popupObject, "common_popup/lb_message"), "POPUP_TO_READY");
}

// A question of a scene left is let go at its turn; what it held may ask for a popup as it goes (a
// routine's guard ending): that one waits its turn after those asked before it, and the turns walked
// meanwhile stay whole.
TEST_F(PopUpManagerTest, AQuestionLetGoWithItsSceneMayAskForAPopupAsItGoes) {
    using Slot = PopUpManager::SharedSlot;
    using Scope = PopUpManager::TurnScope;
    // The scene must be set before the turns are queued, because a turn with Scope::Scene belongs
    // to the scene current when it was asked.
    sm->s_currentScene = SceneManager::S_MAIN_SCENE;
    ASSERT_TRUE(pm->displayerPopup_ReadyToTouch("first"));
    // Asks for a popup from its destructor, which puts a new request into the queue at the very
    // moment the queue is discarding an old one.
    struct AsksAsItGoes {
        PopUpManager* popups = nullptr;
        ~AsksAsItGoes() { popups->displayerPopup_ReadyToTouch("asked as it went"); }
    };
    auto asks = std::make_shared<AsksAsItGoes>();
    asks->popups = pm;
    // The lambda does nothing when run; it matters only for the copy of the pointer it holds,
    // which keeps the object alive while the turn waits.
    ASSERT_TRUE(pm->WaitsItsTurn(
        Slot::Main, [asks] {}, nullptr, Scope::Scene));
    // Gives up the test's own share, leaving the waiting turn as the last owner. The destructor
    // then runs exactly when the queue lets that turn go.
    asks.reset();
    // Scope::AnyScene keeps this turn valid across the scene change below, so it is shown where
    // the first one is dropped.
    ASSERT_TRUE(pm->WaitsItsTurn(
        Slot::Main, [this] { pm->displayerPopup_ReadyToTouch("later"); }, nullptr, Scope::AnyScene));
    // Makes the first turn stale while both wait. Closing the message then walks the queue: the
    // stale turn is released, its destructor queues a message behind "later", and "later" is
    // shown. The new message appears only after "later" has been touched away.
    sm->s_currentScene = SceneManager::S_START_SCENE;
    TouchAt(pm->popupObject);
    Settle();
    ASSERT_TRUE(pm->popupObject);
    EXPECT_EQ(TextAt(pm->popupObject, "common_popup/lb_message"), "later") << "asked before, shown first";
    TouchAt(pm->popupObject);
    Settle();
    ASSERT_TRUE(pm->popupObject);
    EXPECT_EQ(TextAt(pm->popupObject, "common_popup/lb_message"), "asked as it went");
}

// The callback must run while the popup still fills the slot, so that it can read the popup it
// belongs to. Without a callback the touch still closes the message.
TEST_F(PopUpManagerTest, TouchMessageRunsTheCallbackThenClosesWithEffect) {
    struct Case {
        const char* name;
        bool withCallback;
    };
    for (Case c : {Case{"with callback", true}, Case{"without", false}}) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> order;
        PopUpManager::ClickFn cb;
        if (c.withCallback)
            cb = [&](GameObject*) { order.push_back(pm->popupObject ? "callback, popup there" : "late"); };
        GameObject* popup = pm->displayerPopup_ReadyToTouch("hello", cb);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(Depth(popup), PopUpManager::kTouchDepth);
        // No text table here: the hint is the built-in text, never the bare key.
        EXPECT_EQ(TextAt(popup, "touchScreen/lb_touchScreen"), "화면을 터치하세요");
        EXPECT_EQ(PartAt(popup, "common_popup/lb_message")->transform()->localPosition(),
                  engine::Vector3(0, 0, -2));
        // Drops whatever opening the popup recorded, so the comparison below sees the touch alone
        // and fails on a second sound too.
        sounds.clear();
        TouchAt(popup);
        EXPECT_EQ(sounds, std::vector<int>{PopUpManager::CLICK_BTN});
        EXPECT_EQ(order.size(), c.withCallback ? 1u : 0u);
        RunSeconds(0.1);
        EXPECT_TRUE(pm->popupObject) << "closes only once the fold has played";
        Settle();
        EXPECT_FALSE(pm->popupObject);
    }
}

TEST_F(PopUpManagerTest, ColourTagsAreDrawnOnWhite) {
    struct Case {
        std::string message;
        bool white;
    };
    for (const Case& c : {Case{"[8241ef]Rare[-] found", true}, Case{"plain", false}}) {
        SCOPED_TRACE(c.message);
        GameObject* popup = pm->displayerPopup_ReadyToTouch(c.message);
        auto* label = PartAt(popup, "common_popup/lb_message")->GetComponent<engine::UILabel>();
        // Compares in both directions: a tagged message must turn the label white, and a plain one
        // must leave it in some other colour.
        EXPECT_EQ(label->color() == engine::Color::white, c.white);
        pm->DestroyPopup();
        Step();
    }
    // The question recolours only a message longer than the tag itself.
    for (const Case& c : {Case{"[8241ef]x", true}, Case{"[8241ef", false}}) {
        SCOPED_TRACE(c.message);
        // The full tag has eight characters. "[8241ef]x" has nine and turns white, while "[8241ef"
        // has seven and keeps the label's own colour.
        GameObject* popup = pm->PopUp_YesORNo(c.message, kNone, kNone);
        auto* label = PartAt(popup, "CommonPopUp/lb_common_message")->GetComponent<engine::UILabel>();
        EXPECT_EQ(label->color() == engine::Color::white, c.white);
        pm->DestroyPopup();
        Step();
    }
}

TEST_F(PopUpManagerTest, OneShotIgnoresTouchesAndClosesAfterOneAndAHalfGameSeconds) {
    pm->displayPopUp_OneShot("saved");
    GameObject* popup = pm->popupObject;
    ASSERT_NE(popup, nullptr);
    TouchAt(popup);
    // The popup's timer runs on scaled time. At scale zero, three seconds of frames add nothing to
    // it, so neither the earlier touch nor the wait closes the popup.
    engine::Time::SetTimeScale(0.0f);
    RunSeconds(3.0);
    EXPECT_TRUE(pm->popupObject) << "paused game: it stays";
    engine::Time::SetTimeScale(1.0f);
    // 1.2 game seconds fall short of the 1.5 the popup stays. The further 0.7 brings the total to
    // 1.9, which leaves 0.4 for the fold to finish.
    RunSeconds(1.2);
    EXPECT_TRUE(pm->popupObject);
    RunSeconds(0.7);
    EXPECT_FALSE(pm->popupObject);
}

// popupObject2 is a slot of its own, so a network popup opens although popupObject is taken, and
// touching it away leaves the message alone.
TEST_F(PopUpManagerTest, NetworkPopupHasItsOwnSlotAboveMessages) {
    GameObject* message = pm->displayerPopup_ReadyToTouch("note");
    GameObject* network = pm->displayerPopup_Network("lost");
    ASSERT_NE(network, nullptr);
    EXPECT_EQ(Depth(network), PopUpManager::kNetworkDepth);
    EXPECT_GT(Depth(network), Depth(message));
    // Within its own slot the one-popup rule holds too: a second request gets null while the first
    // network popup is open.
    EXPECT_EQ(pm->displayerPopup_Network("again"), nullptr);
    TouchAt(network);
    Settle();
    EXPECT_FALSE(pm->popupObject2);
    EXPECT_TRUE(pm->popupObject) << "the message stays";
    // The slot can be used again once its popup has folded, even though the message still holds
    // the main slot.
    EXPECT_NE(pm->displayerPopup_Network("third"), nullptr);
}

// What each failure popup leads to once touched.
TEST_F(PopUpManagerTest, FailurePopupsFollowUps) {
    // Each row raises a popup, finds it, and after the touch checks where it led.
    struct Case {
        const char* name;
        std::function<void()> show;
        // A function and not a pointer, because the popup does not exist until show has run. It
        // also lets a row name its slot: popupObject2 for the network popups, popupObject for the
        // server error.
        std::function<GameObject*()> popup;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"refused time stamp: back to the start scene",
         [] { ServerCallHooks::Ins().timestamp_popup("WARNING_TIMESTAMP"); },
         [this] { return pm->popupObject2.get(); },
         [this] {
             EXPECT_EQ(sm->requestedScene, SceneManager::S_START_SCENE);
             EXPECT_FALSE(pm->popupObject2);
         }},
        {"lost connection: the check retries",
         [this] {
             // Zeroed first, so the 2.0 read in the check can only have come from the callback run
             // by the touch.
             sm->retryBudget = 0.0f;
             sm->popups().displayerPopup_Network("lost", [this] { sm->retryBudget = 2.0f; });
         },
         [this] { return pm->popupObject2.get(); },
         [this] {
             EXPECT_EQ(sm->retryBudget, 2.0f);
             EXPECT_FALSE(pm->popupObject2);
             // An open flag is kept beside the slot pointer, and a touch must clear both.
             EXPECT_FALSE(sm->popups().networkPopupOpen);
         }},
        {"server error: to the lobby", [this] { sm->FailToLoadData(); },
         [this] { return pm->popupObject.get(); },
         [this] {
             EXPECT_EQ(sm->requestedScene, SceneManager::S_MAIN_SCENE);
             EXPECT_FALSE(pm->popupObject);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared so that a scene requested by an earlier row cannot satisfy this row's check.
        sm->requestedScene.clear();
        c.show();
        GameObject* popup = c.popup();
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(PartAt(popup, "touchScreen/lb_touchScreen"));
        TouchAt(popup);
        Settle();
        c.check();
        Step();
    }
}

// DestroyPopup2 skips the fold: a single frame is enough for the slot to be empty, where a touched
// popup needs time to settle.
TEST_F(PopUpManagerTest, ConnectionBackRemovesTheNetworkPopupAtOnce) {
    sm->popups().displayerPopup_Network("lost", {});
    ASSERT_TRUE(pm->popupObject2);
    sm->popups().DestroyPopup2();
    Step();
    EXPECT_FALSE(pm->popupObject2);
}

// Fills the network slot, the station slot and the main slot first, so the error has three popups
// to clear before it takes the main slot itself.
TEST_F(PopUpManagerTest, ServerErrorClearsTheTopPanelAndStandsAlone) {
    pm->displayerPopup_Network("lost");
    pm->PopUp_YesORNoForStation("station?", {});
    GameObject* chat = nullptr;
    pm->displayerPopupForChatting_ReadyToTouch("chat message");
    // The chat call returns no popup, so the pointer is read back from the main slot.
    chat = pm->popupObject;
    ASSERT_NE(chat, nullptr);
    pm->GameServerError("SERVER_STATUS_PROBLEM");
    // Destroyed popups stay children of the panel until a frame has passed; counted earlier, the
    // panel would still hold more than the error popup.
    Step();
    EXPECT_FALSE(pm->popupObject2);
    EXPECT_FALSE(pm->stationPopup);
    ASSERT_TRUE(pm->popupObject);
    EXPECT_EQ(sm->topPanel->transform()->childCount(), 1);
    EXPECT_EQ(Depth(pm->popupObject), PopUpManager::kQuestionDepth);
    EXPECT_EQ(TextAt(pm->popupObject, "common_popup/lb_message"), "SERVER_STATUS_PROBLEM");
}

// Server calls reach the popups only through a hook, so this checks that the hook leads to the
// touch message. The label shows the key itself, as there is no text table here.
TEST_F(PopUpManagerTest, FailureCodesOfServerCallsShowTheTouchMessage) {
    ServerCallHooks::Ins().failure_popup(PopupText::Key("NOT_ENOUGH_GEM"));
    ASSERT_TRUE(pm->popupObject);
    EXPECT_EQ(TextAt(pm->popupObject, "common_popup/lb_message"), "NOT_ENOUGH_GEM");
}

// The questions' buttons: the caller's action first, then the question's own close.
TEST_F(PopUpManagerTest, QuestionActions) {
    // open receives both callbacks, and rows whose question has no separate refusal ignore the
    // second. press is the path of the touched part below the popup, and calls lists the actions
    // expected from it.
    struct Case {
        const char* name;
        std::function<GameObject*(PopUpManager&, PopUpManager::ClickFn yes, PopUpManager::ClickFn no)> open;
        const char* press;
        std::vector<std::string> calls;
        // False where the question leaves the closing to whoever opened it, for example to keep it
        // up after the download is accepted.
        bool closes;
        int sound;  // -1: none
    };
    const Case cases[] = {
        {"yes",
         [](PopUpManager& m, auto y, auto n) { return m.PopUp_YesORNo("q", y, n); },
         "CommonPopUp/yes_button",
         {"yes"},
         true,
         -1},
        {"no",
         [](PopUpManager& m, auto y, auto n) { return m.PopUp_YesORNo("q", y, n); },
         "CommonPopUp/no_button",
         {"no"},
         true,
         PopUpManager::CANCEL_BTN},
        {"background",
         [](PopUpManager& m, auto y, auto n) { return m.PopUp_YesORNo("q", y, n); },
         "BGsprite",
         {},
         true,
         PopUpManager::CANCEL_BTN},
        {"buy: yes",
         [](PopUpManager& m, auto y, auto n) { return m.PopUp_YesORNo_Buy("q", "r", y, n); },
         "CommonPopUp/yes_button",
         {"yes"},
         true,
         -1},
        {"guild: yes",
         [](PopUpManager& m, auto y, auto) {
             // A text in second place selects the titled overload, which returns nothing; the
             // popup is taken from the slot.
             m.PopUp_YesORNo("title", "q", y);
             return m.popupObject.get();
         },
         "Common/Yes_Button_Spr",
         {"yes"},
         true,
         -1},
        {"download: yes stays for its caller",
         [](PopUpManager& m, auto y, auto) { return m.PopUp_YesORNoForAssetBundle("q", y); },
         "CommonPopUp/yes_button",
         {"yes"},
         false,
         -1},
        {"out value: yes stays for its caller",
         [](PopUpManager& m, auto y, auto) {
             GameObject* out = nullptr;
             // This overload hands the popup back through its last argument, so the caller can
             // close it later. Pressing yes therefore runs the action and leaves the question
             // standing.
             m.PopUp_YesORNo("q", y, out);
             return out;
         },
         "CommonPopUp/yes_button",
         {"yes"},
         false,
         -1},
        {"game exit: background closes without sound",
         [](PopUpManager& m, auto y, auto) {
             m.PopUp_YesORNoForGameExit("quit?", y);
             return m.popupObject.get();
         },
         "BGsprite",
         {},
         true,
         -1},
        {"no-connection question: yes only runs the action",
         [](PopUpManager& m, auto y, auto) {
             m.NetworkNotConnect("offline", y);
             return m.popupObject.get();
         },
         "CommonPopUp/yes_button",
         {"yes"},
         false,
         -1},
    };
    // Chosen because closing a question in the start scene can also end the client, which would
    // mix that behaviour into these rows.
    sm->s_currentScene = SceneManager::S_MAIN_SCENE;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> calls;
        GameObject* popup = c.open(
            *pm, [&](GameObject*) { calls.push_back("yes"); }, [&](GameObject*) { calls.push_back("no"); });
        ASSERT_NE(popup, nullptr);
        // Only sounds made by the press count.
        sounds.clear();
        TouchAt(popup, c.press);
        EXPECT_EQ(calls, c.calls);
        if (c.sound >= 0) {
            EXPECT_EQ(sounds, std::vector<int>{c.sound});
        } else {
            EXPECT_TRUE(sounds.empty());
        }
        Settle();
        // Checks both outcomes: a row that expects the question to stay fails if it has vanished.
        EXPECT_EQ(!pm->popupObject, c.closes);
        // Needed by the rows whose question stays open; on a slot that is already empty it does
        // nothing.
        pm->DestroyPopup();
        Step();
    }
}

TEST_F(PopUpManagerTest, NoActionGivesTheTwoButtonLayout) {
    // A callback with an empty body still counts as an action. The layout depends on whether the
    // function is set, not on what it does, so both buttons appear at x -165 and 165.
    GameObject* two = pm->PopUp_YesORNo("q", kNone, PopUpManager::ClickFn([](GameObject*) {}));
    EXPECT_TRUE(PartAt(two, "CommonPopUp/no_button")->activeSelf());
    EXPECT_EQ(PartAt(two, "CommonPopUp/no_button")->transform()->localPosition(),
              engine::Vector3(-165, -162.5f, 0));
    EXPECT_EQ(PartAt(two, "CommonPopUp/yes_button")->transform()->localPosition(),
              engine::Vector3(165, -162.5f, 0));
    pm->DestroyPopup();
    Step();
    // With no refusal action the no button is hidden and yes moves to the middle, x 0, at the same
    // height.
    GameObject* one = pm->PopUp_YesORNo("q", kNone, kNone);
    EXPECT_FALSE(PartAt(one, "CommonPopUp/no_button")->activeSelf());
    EXPECT_EQ(PartAt(one, "CommonPopUp/yes_button")->transform()->localPosition(),
              engine::Vector3(0, -162.5f, 0));
}

TEST_F(PopUpManagerTest, QuestionReplacesAnOlderStoryBannerButNothingElse) {
    Step();
    engine::Ref<GameObject> banner =
        engine::InstantiateResource("Prefab/PopUp/pfCharacterStoryOpen", sm->topPanel->transform());
    ASSERT_TRUE(banner);
    // Puts the banner in the slot directly, so the question finds the slot taken and has to
    // recognise what holds it.
    pm->popupObject = banner.get();
    EXPECT_NE(pm->PopUp_YesORNo("q", kNone, kNone), nullptr);
    Step();
    EXPECT_FALSE(banner);
    pm->DestroyPopup();
    Step();
    pm->displayerPopup_ReadyToTouch("other");
    // An ordinary message is not replaced: the question gets null here, where over the banner it
    // got a popup.
    EXPECT_EQ(pm->PopUp_YesORNo("q", kNone, kNone), nullptr);
}

// The account reset and play service questions hold the main slot as every other question does: a
// second one waits until the first is closed, and one asked over a message leaves the message up.
TEST_F(PopUpManagerTest, TheResetAndPlayServiceQuestionsTakeTheMainSlotsTurn) {
    pm->PopUp_YesORNoForResetAccount("reset?", {});
    pm->PopUp_YesORNoForResetAccount("reset?", {});
    // Neither call returns a popup, so the panel's child count is what shows that only one
    // question opened.
    EXPECT_EQ(sm->topPanel->transform()->childCount(), 1);
    ASSERT_TRUE(pm->popupObject);
    EXPECT_EQ(pm->QuestionsWaiting(), 1u);
    engine::Ref<GameObject> first(pm->popupObject.get());
    pm->DestroyPopup();
    ASSERT_TRUE(StepUntil([&] { return !first && pm->popupObject; }))
        << "the second shows once the first went";
    EXPECT_EQ(TextAt(pm->popupObject, "CommonPopUp/lb_common_message"), "reset?");
    EXPECT_EQ(pm->QuestionsWaiting(), 0u);
    pm->DestroyPopup();
    Step();

    GameObject* busy = pm->displayerPopup_ReadyToTouch("busy");
    ASSERT_NE(busy, nullptr);
    pm->PopUp_YesORNoForPlayService("play?", {});
    Step();
    EXPECT_EQ(pm->popupObject.get(), busy) << "the open message stays";
    engine::Ref<GameObject> held(busy);
    engine::Destroy(busy);
    ASSERT_TRUE(StepUntil([&] { return !held && pm->popupObject; }));
    EXPECT_EQ(TextAt(pm->popupObject, "CommonPopUp/lb_common_message"), "play?");
}

TEST_F(PopUpManagerTest, DeletionInputHandsTheTypedWordToTheConfirmAction) {
    std::string seen;
    GameObject* popup =
        pm->displayerPopup_SecessionInput([&](GameObject*) { seen = pm->secession_input_word; });
    ASSERT_NE(popup, nullptr);
    // Writes the word straight into the label of the input field, in place of a player's typing.
    PartAt(popup, "common_popup/InputNickName/Label")->GetComponent<engine::UILabel>()->SetText("Delete");
    TouchAt(popup, "common_popup/buttonConfirm");
    // The word must be in secession_input_word before the confirm action runs, because the action
    // reads it from there.
    EXPECT_EQ(seen, "Delete");
    Settle();
    EXPECT_FALSE(pm->popupObject);
}

TEST_F(PopUpManagerTest, MyRoomCheckBoxStoresItsValue) {
    GameObject* popup = pm->PopUp_YesORNoForMyRoom("store all?", {});
    auto* toggle = PartAt(popup, "CommonPopUp/Toggle")->GetComponent<engine::UIToggle>();
    Step();
    toggle->Set(true);
    // The value is stored as the box changes, without waiting for yes or no.
    EXPECT_EQ(pm->is_all_storage, 1);
    toggle->Set(false);
    EXPECT_EQ(pm->is_all_storage, 0);
}

// A close in the start scene ends the client unless the download was accepted or the back key's
// quit prompt is the question.
TEST_F(PopUpManagerTest, CloseInTheStartSceneQuitsUnlessExempt) {
    InitGameManager* holder = InitGameManager::Ins();
    struct Case {
        const char* name;
        bool wifiConfirmed, backKeyPrompt;
        int quits;
    };
    // The same background touch is tried under three states: with neither flag set it quits once,
    // and with either flag set it only closes the question.
    for (Case c : {Case{"plain question", false, false, 1}, Case{"after download consent", true, false, 0},
                   Case{"back key prompt", false, true, 0}}) {
        SCOPED_TRACE(c.name);
        sm->s_currentScene = SceneManager::S_START_SCENE;
        sm->isWifiUseConfirm = c.wifiConfirmed;
        holder->clickBackKeyInStartScene = c.backKeyPrompt;
        // The quit count keeps growing over the cases, so each one looks at the difference from
        // its own start.
        const int before = QuitCount();
        GameObject* popup = pm->PopUp_YesORNo("q", kNone, kNone);
        TouchAt(popup, "BGsprite");
        Settle();
        EXPECT_EQ(QuitCount() - before, c.quits);
        EXPECT_FALSE(pm->popupObject);
        // The back key flag is used up by the close; left set, it would exempt the next question
        // from quitting as well.
        EXPECT_FALSE(holder->clickBackKeyInStartScene);
    }
}

TEST_F(PopUpManagerTest, CloseWithANaverQuestionOpenRemovesOnlyThatOne) {
    sm->s_currentScene = SceneManager::S_MAIN_SCENE;
    GameObject* main = pm->PopUp_YesORNo("q", kNone, kNone);
    pm->PopUp_YesORNoForNaverApp("naver?", {});
    ASSERT_TRUE(pm->naverAppPopup);
    // The touch lands on the main question, yet the close takes the popup in naverAppPopup first
    // and leaves the touched question open.
    TouchAt(main, "BGsprite");
    Settle();
    EXPECT_FALSE(pm->naverAppPopup);
    EXPECT_TRUE(pm->popupObject);
}

TEST_F(PopUpManagerTest, BackKeyHooksReachThePopups) {
    BackKeyEnvironment& env = InitGameManager::Ins()->backKeyEnvironment();
    // The hooks are function objects that may be unset, so they are checked before the test calls
    // them.
    ASSERT_TRUE(env.popupOpen && env.destroyPopup && env.openQuitPrompt && env.showTouchMessage);
    EXPECT_FALSE(env.popupOpen());
    bool yes = false;
    env.openQuitPrompt("quit?", [&] { yes = true; });
    ASSERT_TRUE(env.popupOpen());
    // Instances carry the prefab's name with "(Clone)" added. The close hook further down is given
    // its popup by such a name.
    EXPECT_EQ(pm->popupObject->name(), "pfCommonPopup_gameExit(Clone)");
    TouchAt(pm->popupObject, "CommonPopUp/yes_button");
    // Yes only runs the action in this prompt; the popup goes when the destroy hook is called
    // next.
    EXPECT_TRUE(yes);
    env.destroyPopup();
    // The slot reads as free straight after the destroy hook, before the next frame has run.
    EXPECT_FALSE(env.popupOpen());
    Step();
    env.showTouchMessage("hint");
    ASSERT_TRUE(pm->popupObject);
    env.closeWithEffect("pfPopUpMsg(Clone)");
    Settle();
    EXPECT_FALSE(pm->popupObject);
}

TEST_F(PopUpManagerTest, CloseEffectFoldsWithoutDestroying) {
    GameObject* popup = pm->displayerPopup_ReadyToTouch("x");
    // Lets the opening animation end, so the parts stand at full scale before the fold is started.
    Settle();
    EXPECT_EQ(PartAt(popup, "common_popup")->transform()->localScale(), engine::Vector3(1, 1, 1));
    bool done = false;
    // Runs the fold routine by itself. It shrinks the parts and calls the end action, but leaves
    // the destruction to its caller, which is why the popup is still in the slot afterwards.
    pm->StartCoroutine(pm->PopupCloseEffect(nullptr, [&] { done = true; }));
    Settle();
    EXPECT_TRUE(done);
    EXPECT_TRUE(pm->popupObject);
    EXPECT_EQ(PartAt(popup, "common_popup")->transform()->localScale(), engine::Vector3(0.1f, 0.01f, 0));
    pm->DestroyPopup();
    pm->DestroyPopup();  // empty: nothing
    Step();
    EXPECT_FALSE(pm->popupObject);
}

}  // namespace

namespace {

// A refusal that answers a question arrives while the question folds away, or at the touch itself,
// or after the fold: the player reads it on every road.
TEST_F(PopUpManagerTest, AMessageThatArrivesWhileAQuestionClosesIsShownAfterIt) {
    struct Case {
        const char* name;
        int framesAfterTouch;  // -1: shown from the yes action itself
        bool viaServerCallHook;
    };
    // The fold takes 15 frames, so frames 1 and 12 fall inside it and frame 40 comes well after.
    // With -1 the message is asked for while the question is still being answered.
    const Case cases[] = {
        {"from the yes action", -1, false},
        {"a frame into the fold", 1, false},
        {"late in the fold, through the server call's failure popup", 12, true},
        {"after the fold", 40, false},
    };
    sm->s_currentScene = SceneManager::S_MAIN_SCENE;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto show = [this, &c] {
            if (c.viaServerCallHook) {
                // PopupText::Plain carries a finished text, so the same word is expected on the
                // label as on the direct road.
                ServerCallHooks::Ins().failure_popup(PopupText::Plain("refused"));
            } else {
                pm->displayerPopup_ReadyToTouch("refused");
            }
        };
        GameObject* question = pm->PopUp_YesORNo(
            "sure?",
            [&](GameObject*) {
                if (c.framesAfterTouch < 0)
                    show();
            },
            kNone);
        ASSERT_NE(question, nullptr);
        TouchAt(question, "CommonPopUp/yes_button");
        if (c.framesAfterTouch >= 0) {
            Step(c.framesAfterTouch);
            show();
        }
        // Gives the rest of the fold, the freed slot and the queued message time to play out, so
        // one check serves all four timings.
        Settle();
        ASSERT_TRUE(pm->popupObject);
        EXPECT_EQ(TextAt(pm->popupObject, "common_popup/lb_message"), "refused");
        TouchAt(pm->popupObject);
        Settle();
        EXPECT_FALSE(pm->popupObject) << "shown once";
    }
}

// An open question that nobody answered keeps the one-popup rule: the message waits for its answer and
// is shown after, never over it; the same text asked again meanwhile is shown once.
TEST_F(PopUpManagerTest, AMessageWhileAQuestionStaysOpenWaitsForItsAnswer) {
    GameObject* question = pm->PopUp_YesORNo("sure?", kNone, kNone);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(pm->displayerPopup_ReadyToTouch("refused"), nullptr);
    // The second request has the same text as one already waiting, so it is merged with it: the
    // count below is 1, not 2.
    EXPECT_EQ(pm->displayerPopup_ReadyToTouch("refused"), nullptr);
    RunSeconds(1.0);
    EXPECT_EQ(pm->popupObject.get(), question);
    EXPECT_EQ(pm->QuestionsWaiting(), 1u);
    TouchAt(question, "CommonPopUp/yes_button");
    Settle();
    ASSERT_TRUE(pm->popupObject);
    EXPECT_EQ(TextAt(pm->popupObject, "common_popup/lb_message"), "refused");
    TouchAt(pm->popupObject);
    Settle();
    EXPECT_FALSE(pm->popupObject) << "shown once";
}

// A question whose confirmed call is lost: the server-error popup takes the place of the folding
// question, and the question's own close must not take the error popup with it.
TEST_F(PopUpManagerTest, AServerErrorRaisedWhileTheConfirmedQuestionFoldsStaysUntilTouched) {
    Define::Configure(boot_test::DevConfigPath());
    Define::Ins().SetWebServerPath("http://127.0.0.1:9/");  // nothing listens: the reply is lost
    // The hooks are one shared object and the next line changes it. The copy is put back at the
    // end so later tests find them as they were.
    const ServerCallHooks saved = ServerCallHooks::Ins();
    ServerCallHooks::Ins().network_check = nullptr;
    sm->s_currentScene = SceneManager::S_MAIN_SCENE;
    struct Case {
        const char* name;
        std::function<void()> fail;
    };
    const Case cases[] = {
        {"the scene manager's failure", [this] { sm->FailToLoadData(); }},
        {"the popup manager's own", [this] { pm->GameServerError("SERVER_STATUS_PROBLEM"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool ended = false;
        GameObject* question = pm->PopUp_YesORNo(
            "buy?",
            [&](GameObject*) {
                ServerCall call("PopUpManagerTest", "api/Junkmarket/Buy_junkmarketEx");
                // Holds `ended` and the case by reference, so the reply must arrive within this
                // round of the loop; the wait below sees to that.
                call.done = [&](const ServerCallResult& result) {
                    ended = true;
                    if (result.outcome == ServerCallResult::Outcome::TransportError)
                        c.fail();
                };
                // Started on the manager and not on the question, which is about to fold away
                // while the call is still running.
                pm->StartCoroutine(RunServerCall(std::move(call)));
            },
            kNone);
        ASSERT_NE(question, nullptr);
        TouchAt(question, "CommonPopUp/yes_button");
        // The lost reply comes before the fold has ended (the fold takes 15 frames).
        for (int waited = 0; engine::HttpClient::Ins().ActiveCount() > 0 && waited < 500; ++waited) {
            // Waits in real time without stepping frames, so the fold does not advance while the
            // request fails. The loop gives up after 500 rounds of up to 10 milliseconds, about
            // five seconds.
            engine::HttpClient::Ins().Wait(std::chrono::milliseconds(10));
            engine::HttpClient::Ins().Poll();
        }
        // Two frames let the routine pick up the finished reply and raise the error, still well
        // inside the fold.
        Step(2);
        ASSERT_TRUE(ended);
        GameObject* error = pm->popupObject.get();
        ASSERT_NE(error, nullptr);
        EXPECT_NE(error, question);
        // Two seconds outlast the fold, so the question's own close has had its chance to run and
        // must have spared the popup now in the slot.
        RunSeconds(2.0);
        ASSERT_EQ(pm->popupObject.get(), error) << "the question's close took the error popup";
        EXPECT_EQ(TextAt(error, "common_popup/lb_message"), "SERVER_STATUS_PROBLEM");
        EXPECT_EQ(sm->topPanel->transform()->childCount(), 1);
        TouchAt(error);
        Settle();
        EXPECT_FALSE(pm->popupObject);
        EXPECT_EQ(sm->requestedScene, SceneManager::S_MAIN_SCENE);
        // Both rows lead to the same scene, so the first row's request is cleared before the
        // second is checked.
        sm->requestedScene.clear();
    }
    ServerCallHooks::Ins() = saved;
}

}  // namespace
