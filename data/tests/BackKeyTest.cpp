/*
 * Checks which action one press of the back key leads to for a given state of the screen. A
 * Screens object holds that state in plain fields and hands out a BackKeyEnvironment whose hooks
 * read the fields and write each effect into one list. The table calls BackKeyCheck directly; most
 * later tests set the environment on the holder and run frames with Step, and some empty a few
 * hooks so that the holder uses its own objects or the engine's input.
 */
#include <set>

#include "data/tests/MasterDataTestSupport.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace {

// The outside state one back-key press sees, and what the check did to it.
struct Screens {
    // The defaults are a press on MainScene with nothing open, which ends in the quit prompt; a
    // case changes only what it is about.
    bool pressed = true;
    // Not part of the environment: the table test copies it to the holder before the check.
    bool backKeyWork = true;
    int tutorial = 0;
    bool connectionWait = false;
    bool accountCall = false;
    bool switching = false;
    bool loadingState = false;
    std::set<std::string> objects;
    bool popupOpen = false;
    bool dialogue = false;
    int backActions = 0;
    bool backActionsDisabled = false;
    bool nickname = false;
    std::string scene = "MainScene";
    // Looked at only while Environment() runs, so it must be set before that call.
    bool sceneBackButton = false;
    std::vector<std::string> top;
    std::vector<std::string> sceneTop;
    bool connectionWaitAtRest = false;

    // Effects in the order they happened; comparing the whole list catches an extra effect as well
    // as a missing one.
    std::vector<std::string> calls;

    // The hooks hold this object's address, so it must stay in place and outlive the environment
    // and its copies. In return, a field changed later is seen at the next check.
    BackKeyEnvironment Environment() {
        BackKeyEnvironment env;
        env.backKeyDown = [this] { return pressed; };
        env.playerTutorial = [this] { return tutorial; };
        env.objectExists = [this](std::string_view name) { return objects.count(std::string(name)) > 0; };
        env.connectionWaitActive = [this] { return connectionWait; };
        env.accountCallOnItsWay = [this] { return accountCall; };
        env.switchingScenes = [this] { return switching; };
        env.stateIsLoading = [this] { return loadingState; };
        env.currentScene = [this] { return scene; };
        env.backActionCount = [this] { return static_cast<size_t>(backActions); };
        env.backActionsDisabled = [this] { return backActionsDisabled; };
        env.runLastBackAction = [this] { calls.push_back("back action"); };
        // Without a button the hook stays empty, and the case NoSceneNoBackButton expects no
        // action from that.
        if (sceneBackButton) {
            env.sceneBackButton = [this] { calls.push_back("scene back button"); };
        }
        env.sceneTopPanelChildren = [this] { return sceneTop; };
        env.moveBack = [this] { calls.push_back("move back"); };
        env.topPanelChildren = [this] { return top; };
        // Records the last name but leaves it in the list; top must not be empty here, as back()
        // on an empty vector is undefined.
        env.destroyLastTopPanelChild = [this] { calls.push_back("destroy " + top.back()); };
        env.connectionWaitAtRest = [this] { return connectionWaitAtRest; };
        env.popupOpen = [this] { return popupOpen; };
        env.destroyPopup = [this] { calls.push_back("destroy popup"); };
        env.closeWithEffect = [this](std::string_view name) {
            calls.push_back("close " + std::string(name));
        };
        env.playSound = [this](int id) { calls.push_back("sound " + std::to_string(id)); };
        env.showTouchMessage = [this](const std::string& text) { calls.push_back("message " + text); };
        // The callback for yes is ignored here; a test that needs it sets its own hook.
        env.openQuitPrompt = [this](const std::string& text, std::function<void()>) {
            calls.push_back("quit prompt " + text);
        };
        env.dialogueRunning = [this] { return dialogue; };
        env.skipDialogue = [this] { calls.push_back("skip dialogue"); };
        env.nicknameOpen = [this] { return nickname; };
        env.battleResultBack = [this] { calls.push_back("battle result"); };
        env.dictionaryBack = [this] { calls.push_back("dictionary"); };
        return env;
    }
};

// One row of the table: arrange edits a default Screens, and action and calls are what the check
// must return and do. GoogleTest uses the name in the test's name, so it must be unique and made
// of letters, digits and underscores.
struct BackKeyCase {
    const char* name;
    std::function<void(Screens&)> arrange;
    BackKeyAction action;
    std::vector<std::string> calls;
};

// GoogleTest finds this by argument lookup and shows a failing case by name instead of by its
// bytes.
void PrintTo(const BackKeyCase& c, std::ostream* os) {
    *os << c.name;
}

class BackKeyTest : public datatest::FreshHolder, public ::testing::WithParamInterface<BackKeyCase> {};

// Arranges first and makes the environment afterwards, so that a scene back button is included.
// The last line ties clickBackKeyInStartScene to the result: true after a quit prompt, which
// MainScene gives too, and false after every other action.
TEST_P(BackKeyTest, DecidesByTheFirstMatchingRow) {
    Screens screens;
    GetParam().arrange(screens);
    holder().BackKeyWork = screens.backKeyWork;
    EXPECT_EQ(holder().BackKeyCheck(screens.Environment()), GetParam().action);
    EXPECT_EQ(screens.calls, GetParam().calls);
    EXPECT_EQ(holder().clickBackKeyInStartScene, GetParam().action == BackKeyAction::QuitPrompt);
}

// The entry playSound leaves. It comes before each close with an effect; destroying a popup or a
// screen makes no sound.
const std::string kClose = "sound 922001";

// Cases that set two states show which one is decided first. The others lean on the defaults, so a
// state the check passed over would mostly show up as a quit prompt.
INSTANTIATE_TEST_SUITE_P(
    Rows, BackKeyTest,
    ::testing::Values(
        BackKeyCase{"NotPressed", [](Screens& s) { s.pressed = false; }, BackKeyAction::None, {}},
        BackKeyCase{"SwitchOffDuringTutorial",
                    [](Screens& s) {
                        // With the switch off the tutorial value decides: 891009 stops the press,
                        // while 891010 in the next case lets it through to the quit prompt.
                        s.backKeyWork = false;
                        s.tutorial = 891009;
                    },
                    BackKeyAction::None,
                    {}},
        BackKeyCase{"SwitchOffButTutorialFar",
                    [](Screens& s) {
                        s.backKeyWork = false;
                        s.tutorial = 891010;
                    },
                    BackKeyAction::QuitPrompt,
                    {"quit prompt 게임을 종료하시겠습니까?"}},
        BackKeyCase{
            "ConnectionWaiting", [](Screens& s) { s.connectionWait = true; }, BackKeyAction::None, {}},
        BackKeyCase{"SwitchingScenes", [](Screens& s) { s.switching = true; }, BackKeyAction::None, {}},
        // The page that sent a call changing the account stays for its answer, its back action kept.
        BackKeyCase{"AccountCallOnItsWay",
                    [](Screens& s) {
                        s.accountCall = true;
                        s.backActions = 1;
                    },
                    BackKeyAction::None,
                    {}},
        BackKeyCase{"MessagePopupBeforeNotice",
                    [](Screens& s) {
                        // The notice alone would give NoticeKept, so this shows that the message
                        // popup is looked for first.
                        s.objects = {"pfPopUpMsg(Clone)", "PF_GameStop_Maintenance(Clone)"};
                    },
                    BackKeyAction::ClosedMessagePopup,
                    {kClose, "close pfPopUpMsg(Clone)"}},
        BackKeyCase{"CommonPopup",
                    [](Screens& s) { s.objects = {"pfCommonPopup(Clone)"}; },
                    BackKeyAction::ClosedCommonPopup,
                    {kClose, "close pfCommonPopup(Clone)"}},
        BackKeyCase{"OpenPopupDestroyedAtOnce",
                    [](Screens& s) {
                        // An open popup also comes before the notice, and it goes through
                        // destroyPopup, without the closing effect.
                        s.popupOpen = true;
                        s.objects = {"PF_GameStop_NewVersionArrive(Clone)"};
                    },
                    BackKeyAction::DestroyedPopup,
                    {"destroy popup"}},
        BackKeyCase{"MaintenanceNoticeStays",
                    [](Screens& s) { s.objects = {"PF_GameStop_Maintenance(Clone)"}; },
                    BackKeyAction::NoticeKept,
                    {}},
        BackKeyCase{"BuyApPopup",
                    [](Screens& s) { s.objects = {"PF_Buy_AP_Popup(Clone)"}; },
                    BackKeyAction::ClosedBuyApPopup,
                    {kClose, "close PF_Buy_AP_Popup(Clone)"}},
        BackKeyCase{"BuyApResultPopup",
                    [](Screens& s) { s.objects = {"PF_Buy_AP_Result_Popup(Clone)"}; },
                    BackKeyAction::ClosedBuyApResultPopup,
                    {kClose, "close PF_Buy_AP_Result_Popup(Clone)"}},
        BackKeyCase{"DialogueSkipped",
                    [](Screens& s) {
                        // The registered back action must not run: a running dialogue is skipped
                        // first.
                        s.dialogue = true;
                        s.backActions = 1;
                    },
                    BackKeyAction::SkippedDialogue,
                    {"skip dialogue"}},
        BackKeyCase{"LastBackAction",
                    [](Screens& s) {
                        // An open nickname screen alone blocks the key, but a registered back
                        // action comes before it. Two are registered, and the single entry shows
                        // that one press runs one.
                        s.backActions = 2;
                        s.nickname = true;
                    },
                    BackKeyAction::RanBackAction,
                    {"back action"}},
        BackKeyCase{"BackActionsDisabled",
                    [](Screens& s) {
                        // The press ends here with nothing run, rather than going on to
                        // MainScene's quit prompt.
                        s.backActions = 1;
                        s.backActionsDisabled = true;
                    },
                    BackKeyAction::BackActionsDisabled,
                    {}},
        BackKeyCase{"NicknameScreenOpen", [](Screens& s) { s.nickname = true; }, BackKeyAction::Blocked, {}},
        BackKeyCase{
            "SceneManagerLoading", [](Screens& s) { s.loadingState = true; }, BackKeyAction::Blocked, {}},
        BackKeyCase{"NoSceneNoBackButton", [](Screens& s) { s.scene = ""; }, BackKeyAction::None, {}},
        BackKeyCase{"NoSceneWithBackButton",
                    [](Screens& s) {
                        // With an empty scene name, the scene's back button decides; without one
                        // the press does nothing.
                        s.scene = "";
                        s.sceneBackButton = true;
                    },
                    BackKeyAction::SceneBackButton,
                    {"scene back button"}},
        BackKeyCase{"BattleWhateverIsOpen",
                    [](Screens& s) {
                        // BattleScene is decided before the open screen and the resting connection
                        // panel are considered; in CardInvenScene that panel would stop the press.
                        s.scene = "BattleScene";
                        s.top = {"PF_GaChaResult(Clone)"};
                        s.connectionWaitAtRest = true;
                    },
                    BackKeyAction::BattleResult,
                    {"battle result"}},
        BackKeyCase{"Dictionary",
                    [](Screens& s) { s.scene = "DictionaryScene"; },
                    BackKeyAction::Dictionary,
                    {"dictionary"}},
        BackKeyCase{"ConnectionPanelAtRest",
                    [](Screens& s) {
                        // The panel at rest stops the press before the top screen can be closed,
                        // so no call is expected.
                        s.scene = "CardInvenScene";
                        s.connectionWaitAtRest = true;
                        s.top = {"PF_Screen(Clone)"};
                    },
                    BackKeyAction::ConnectionWaiting,
                    {}},
        BackKeyCase{"GachaResultAlone",
                    [](Screens& s) {
                        // A gacha result on its own stays open and is answered with a message.
                        s.scene = "MainScene";
                        s.top = {"PF_GaChaResult(Clone)"};
                    },
                    BackKeyAction::GachaResultWarning,
                    {"message NO_USE_BACK_GACHA_RESULT"}},
        BackKeyCase{"TooltipAlone",
                    [](Screens& s) {
                        // A lone tooltip uses up the press: it is not closed, and MainScene's quit
                        // prompt does not open either.
                        s.top = {"PF_ToolTip(Clone)"};
                        s.sceneTop = {"PF_ToolTip(Clone)"};
                    },
                    BackKeyAction::TooltipKept,
                    {}},
        BackKeyCase{"TopScreenClosed",
                    [](Screens& s) {
                        // Only the last of the two screens goes. The gacha result beneath it
                        // brings no message, as it is not alone.
                        s.scene = "CardInvenScene";
                        s.top = {"PF_GaChaResult(Clone)", "PF_UnitInfo(Clone)"};
                        s.sceneTop = s.top;
                    },
                    BackKeyAction::ClosedTopScreen,
                    {"destroy PF_UnitInfo(Clone)"}},
        BackKeyCase{"OtherSceneGoesBack",
                    [](Screens& s) { s.scene = "CardInvenScene"; },
                    BackKeyAction::MovedBack,
                    {"move back"}},
        BackKeyCase{"StartSceneClosesItsTopScreen",
                    [](Screens& s) {
                        // StartScene passes over the resting panel that stops CardInvenScene, so
                        // its top screen closes; with none open, the next case reaches the quit
                        // prompt.
                        s.scene = "StartScene";
                        s.connectionWaitAtRest = true;
                        s.top = {"PF_Terms(Clone)"};
                        s.sceneTop = s.top;
                    },
                    BackKeyAction::ClosedTopScreen,
                    {"destroy PF_Terms(Clone)"}},
        BackKeyCase{"StartSceneAsksToQuit",
                    [](Screens& s) {
                        s.scene = "StartScene";
                        s.connectionWaitAtRest = true;
                    },
                    BackKeyAction::QuitPrompt,
                    {"quit prompt 게임을 종료하시겠습니까?"}},
        BackKeyCase{"MainSceneAsksToQuit",
                    [](Screens&) {},
                    BackKeyAction::QuitPrompt,
                    {"quit prompt 게임을 종료하시겠습니까?"}}),
    [](const auto& info) { return info.param.name; });

class BackKeyHolderTest : public datatest::FreshHolder {};

// pressed stays true, so each Step is a press: the first opens the prompt, the second destroys it.
// Closing the prompt must not quit; only the callback given to it does.
TEST_F(BackKeyHolderTest, QuitPromptThenASecondPressClosesIt) {
    Screens screens;
    std::function<void()> yes;
    BackKeyEnvironment env = screens.Environment();
    // Replaces the recording hook, so the prompt leaves no entry in calls. Setting popupOpen is
    // what lets the second press find the prompt. This must come before env is copied to the
    // holder.
    env.openQuitPrompt = [&](const std::string&, std::function<void()> onYes) {
        yes = std::move(onYes);
        screens.popupOpen = true;
    };
    holder().backKeyEnvironment() = env;
    Step();
    EXPECT_TRUE(holder().clickBackKeyInStartScene);
    ASSERT_TRUE(yes);
    Step();
    EXPECT_EQ(screens.calls, std::vector<std::string>{"destroy popup"});
    EXPECT_FALSE(engine::Services::Device().QuitRequested());
    yes();
    EXPECT_TRUE(engine::Services::Device().QuitRequested()) << "the prompt's yes ends the game";
}

// Builds real engine objects, under the names and parents the holder looks for, and lets the check
// work on them instead of on the fields of Screens.
TEST_F(BackKeyHolderTest, ClosesTheLastScreenOfItsOwnTopPanel) {
    auto* root = engine::GameObject::Create("pf_SceneManagerRoot(Clone)");
    auto* anchor = engine::GameObject::Create("AnchorCenter");
    anchor->transform()->SetParent(root->transform());
    auto* top = engine::GameObject::Create("TopPanel");
    top->transform()->SetParent(anchor->transform());
    auto* wait = engine::GameObject::Create("ConnectionWait");
    wait->transform()->SetParent(anchor->transform());
    // At a height of 2000 the panel does not count as at rest; moved to 0, 0, 0 near the end, it
    // stops the press.
    wait->transform()->SetLocalPosition({0, 2000, 0});
    for (const char* name : {"PF_First(Clone)", "PF_Second(Clone)"}) {
        engine::GameObject::Create(name)->transform()->SetParent(top->transform());
    }
    holder();
    Step();
    ASSERT_EQ(holder().topPanelObject.get(), top);
    ASSERT_EQ(holder().connectionWaitObject.get(), wait);

    Screens screens;
    screens.scene = "CardInvenScene";
    BackKeyEnvironment env = screens.Environment();
    // With these hooks empty the check uses the holder's own panel objects, asserted just above.
    env.topPanelChildren = nullptr;
    env.destroyLastTopPanelChild = nullptr;
    env.connectionWaitAtRest = nullptr;
    env.objectExists = nullptr;  // the engine's own search
    EXPECT_EQ(holder().BackKeyCheck(env), BackKeyAction::ClosedTopScreen);
    Step();
    // Two screens less the last leave one, PF_First.
    ASSERT_EQ(top->transform()->childCount(), 1);
    EXPECT_EQ(top->transform()->GetChild(0)->name(), "PF_First(Clone)");

    // PF_First is still open, yet the message popup is taken first. closeWithEffect still only
    // records, so this object stays in the scene.
    engine::GameObject::Create("pfPopUpMsg(Clone)");
    EXPECT_EQ(holder().BackKeyCheck(env), BackKeyAction::ClosedMessagePopup);
    wait->transform()->SetLocalPosition({0, 0, 0});
    // Hides the popup left over from the step before, which would otherwise be taken ahead of the
    // connection panel.
    env.objectExists = [](std::string_view) { return false; };
    EXPECT_EQ(holder().BackKeyCheck(env), BackKeyAction::ConnectionWaiting);
}

}  // namespace

namespace {

TEST_F(BackKeyHolderTest, TheDevicesBackKeyArrivesAsEscapeForOneFrame) {
    Screens screens;
    BackKeyEnvironment env = screens.Environment();
    env.backKeyDown = nullptr;  // read the engine's input
    holder().backKeyEnvironment() = env;
    Step();
    EXPECT_TRUE(screens.calls.empty()) << "no key, no action";
    engine::Input::PressBack();
    Step();
    EXPECT_EQ(screens.calls, std::vector<std::string>{"quit prompt 게임을 종료하시겠습니까?"});
    // Three more frames without a new press must add nothing, so the key may not stay down after
    // its frame.
    Step(3);
    EXPECT_EQ(screens.calls.size(), 1u) << "one press runs one action";
}

TEST_F(BackKeyHolderTest, ABackKeyAfterLongIdleActsInTheFrameItComesIn) {
    Screens screens;
    BackKeyEnvironment env = screens.Environment();
    env.backKeyDown = nullptr;
    std::vector<int> frames;
    // Notes the frame in which the prompt is asked for. popupOpen stays false, so the next press
    // asks again instead of destroying a popup.
    env.openQuitPrompt = [&](const std::string&, std::function<void()>) {
        frames.push_back(engine::Time::frameCount());
    };
    holder().backKeyEnvironment() = env;
    for (int press = 1; press <= 3; ++press) {
        Step(300);
        engine::Input::PressBack();
        Step();
        // One entry per press: an action during the 300 idle frames would make the count too high,
        // and a late one too low.
        ASSERT_EQ(frames.size(), static_cast<size_t>(press));
        EXPECT_EQ(frames.back(), engine::Time::frameCount()) << "press " << press;
    }
}

// The holder has already run 30 frames when the environment is replaced, so hooks fetched once at
// its start would miss the change. Another 30 frames without a press do nothing, then the first
// frame with one acts.
TEST_F(BackKeyHolderTest, AStandInKeySetOnAHolderAtRestIsReadEachFrame) {
    holder();
    Step(30);
    Screens screens;
    screens.pressed = false;
    holder().backKeyEnvironment() = screens.Environment();
    Step(30);
    EXPECT_TRUE(screens.calls.empty());
    screens.pressed = true;
    Step();
    EXPECT_EQ(screens.calls, std::vector<std::string>{"quit prompt 게임을 종료하시겠습니까?"});
}

}  // namespace
