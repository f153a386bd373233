/*
 * Shows and hides the room's windows by number, and runs the view mode and the back key. A switch
 * takes two steps: OnOpenWindow or OnCloseWindow records the request in windowNo, isOpen and
 * isClose and starts a first open or close; one frame later CoEndMove reads those fields and opens
 * what comes next. isMoving turns away another open or close in between. isOpenSki is static, and
 * while it is set visits, the view mode and leaving the room are refused. BackOn and BackOff pair
 * their entries by name, so both must be given the same string.
 */
#include "social/myroom/scene/MenuMain.h"

#include "app/scene/SceneManager.h"
#include "data/TextTranslator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/ScreenKit.h"
#include "social/myroom/data/MyRoomEnvironment.h"
#include "social/myroom/scene/Relay.h"
#include "social/myroom/scene/TestManager.h"
#include "social/myroom/windows/MyRoomShopManager.h"

bool MenuMain::isOpenSki = false;

namespace {

constexpr int kWindowSound = 922012;
constexpr int kClickSound = 922001;
constexpr const char* kWindowNames[] = {"Menu",    "MRShop",       "Inventory", "Design", "Character",
                                        "Costume", "AllInventory", "Visits",    "Board"};

SceneManager* Scenes() {
    return engine::Singleton<SceneManager>::Existing();
}

bool SceneLoaded() {
    TestManager* scene = TestManager::instance();
    return scene && scene->sceneDone;
}

void NotReady() {
    MyRoomEnvironment& env = MyRoomEnvironment::Ins();
    if (env.touchPopup)
        env.touchPopup(TextTranslator::GetText("POPUP_TO_READY"), nullptr);
}

void ShowTopBars(bool shown) {
    if (SceneManager* sm = Scenes()) {
        if (engine::GameObject* top = sm->topPanel.get())
            top->SetActive(shown);
        if (engine::GameObject* quick = sm->quickMoveSetPanel.get())
            quick->SetActive(shown);
    }
}

}  // namespace

// The index in kWindowNames is the window number, so "Design" gives 3. An unknown name gives 0,
// the menu, and the menu relies on it: its object is called MyRoomMenu, which the table does not
// hold.
int MenuMain::GetWindowNo(const std::string& name) {
    for (int i = 0; i < static_cast<int>(std::size(kWindowNames)); ++i) {
        if (name == kWindowNames[i])
            return i;
    }
    return 0;
}

void MenuMain::Start() {
    // The flag is static and outlives this object; a value left true from an earlier stay would
    // block OnVisit, OnViewBtn and OnBackBtn.
    isOpenSki = false;
    // The scene's windows by their names; the menu itself is the room menu's object.
    engine::GameObject* ui = engine::GameObject::Find("UI Root");
    if (Panels.empty() && ui) {
        // An entry is added even when no child is found, so that each index stays equal to its
        // window number. The names fill 0 to 8 and the visit window lands on 9, kVisitWindow.
        for (const char* name : kWindowNames) {
            const std::string path =
                std::string("AnchorCenter/") + (std::string(name) == "Menu" ? "MyRoomMenu" : name);
            Panels.emplace_back(engine::kit::Child(ui, path));
        }
        Panels.emplace_back(engine::kit::Child(ui, "AnchorCenter/VisitWindow"));
    }
    if (MyRoomEnvironment::Ins().refreshTopBar)
        MyRoomEnvironment::Ins().refreshTopBar();
}

engine::GameObject* MenuMain::Panel(int n) const {
    return n >= 0 && static_cast<size_t>(n) < Panels.size() ? Panels[static_cast<size_t>(n)].get() : nullptr;
}

void MenuMain::OnMenu() {
    OnOpenWindow(Panel(0));
}

// Picking Design from the menu in the player's own room sets windowNo to 3 and closes window 0; a
// frame later CoEndMove sees isOpen and calls OpenWindowNo(3). The menu itself has nothing to
// close first and opens at once.
void MenuMain::OnOpenWindow(engine::GameObject* panel) {
    if (!panel || !SceneLoaded() || Relay::Delayed())
        return;
    BackOn("OnCloseWindow", &MenuMain::OnCloseWindow);
    isOpen = true;
    if (Relay* relay = Relay::instance())
        relay->DelayInput();
    windowNo = GetWindowNo(panel->name());
    if (windowNo == 0) {
        OpenWindowNo(0);
    } else {
        CloseWindowNo(0);
    }
}

void MenuMain::OpenWindowNo(int n) {
    if (isMoving)
        return;
    MyRoomEnvironment::Ins().Sound(kWindowSound);
    isMoving = true;
    if (engine::GameObject* panel = Panel(n))
        panel->SetActive(true);
    if (n == 0) {
        isOpenSki = true;
        if (TestManager* scene = TestManager::instance())
            scene->OffUIBtn();
        Relay::SetPause(true);
    }
    StartCoroutine(CoEndMove());
}

void MenuMain::OnCloseWindow(engine::GameObject*) {
    if (Relay::Delayed())
        return;
    if (Relay* relay = Relay::instance())
        relay->DelayInput();
    BackOff("OnCloseWindow");
    // Windows above 1 give way to the menu, which needs a back entry of its own. The menu (0) and
    // the shop (1) lead back to the room, so they register none.
    if (windowNo > 1)
        BackOn("OnCloseWindow", &MenuMain::OnCloseWindow);
    isClose = true;
    CloseWindowNo(windowNo);
}

void MenuMain::CloseWindowNo(int n) {
    if (isMoving)
        return;
    isMoving = true;
    TestManager* scene = TestManager::instance();
    if (n == kVisitWindow) {
        isOpenSki = false;
        windowNo = 0;
    } else if (n == 0 && !isOpen) {
        // With isOpen false the menu is closing for the room and not for another window, so the
        // room's buttons come back.
        isOpenSki = false;
        if (scene)
            scene->OnUIBtn();
    } else if ((scene && !scene->CheckMyRoom()) || n == 10) {
        // In a visited room this keeps CoEndMove from opening anything after the close.
        isOpenSki = false;
        windowNo = 0;
    } else if (n == 1) {
        // The shop returns straight to the room: with windowNo at 0, CoEndMove skips reopening the
        // menu although isClose is set.
        isOpenSki = false;
        windowNo = 0;
        Relay::SetPause(false);
        if (scene)
            scene->OnUIBtn();
    }
    if (Relay* relay = Relay::instance())
        relay->DelayInput();
    // Started ahead of CoEndMove: the SetPause(false) in here has to come before the
    // SetPause(true) of a menu that CoEndMove reopens.
    StartCoroutine(CoCloseWindow(n));
    StartCoroutine(CoEndMove());
}

engine::Routine MenuMain::CoCloseWindow(int n) {
    co_await engine::NextFrame{};
    if (engine::GameObject* panel = Panel(n))
        panel->SetActive(false);
    SceneManager* sm = Scenes();
    // A popup still on screen keeps the room paused.
    if (!sm || sm->popupState == ScenePopupState::NONE)
        Relay::SetPause(false);
}

engine::Routine MenuMain::CoEndMove() {
    co_await engine::NextFrame{};
    // Cleared before the calls below, because OpenWindowNo returns at once while it is set.
    isMoving = false;
    if (windowNo != 0) {
        if (isOpen)
            OpenWindowNo(windowNo);
        if (windowNo != 0 && isClose) {
            OpenWindowNo(0);
            windowNo = 0;
        }
    }
    // An OpenWindowNo above has started another CoEndMove; with both requests cleared, that one
    // just ends the move.
    isOpen = isClose = false;
}

void MenuMain::AllCloseMenu(engine::GameObject*) {
    OnCloseWindow();
    isOpenSki = false;
    if (TestManager* scene = TestManager::instance())
        scene->OnUIBtn();
    // CoEndMove reads this a frame later and, finding 0, does not bring the menu back as it would
    // after a plain OnCloseWindow.
    windowNo = 0;
}

void MenuMain::OnShop(engine::GameObject*) {
    MyRoomEnvironment::Ins().Sound(kWindowSound);
    TestManager* scene = TestManager::instance();
    MyRoomShopManager* shop = scene ? scene->shopCtr.get() : nullptr;
    engine::GameObject* window = shop ? shop->gameObject() : Panel(1);
    if (window)
        window->SetActive(true);
    Relay::SetPause(true);
    // Sends a later OnCloseWindow into the shop's branch of CloseWindowNo.
    windowNo = 1;
    if (shop)
        shop->InitSetting();
}

void MenuMain::OnVisit(engine::GameObject* window) {
    if (!SceneLoaded() || isOpenSki)
        return;
    MyRoomEnvironment::Ins().Sound(kWindowSound);
    Relay::SetPause(true);
    isOpenSki = true;
    if (engine::GameObject* shown = window ? window : Panel(kVisitWindow))
        shown->SetActive(true);
}

void MenuMain::OffVisit(engine::GameObject* window) {
    BackOff("OffVisit");
    isOpenSki = false;
    Relay::SetPause(false);
    if (window)
        window->SetActive(false);
    isOpen = isClose = false;
}

void MenuMain::tmpOnWindow(int n) {
    tmpOnWindow(Panel(n));
}

// Shows a window outside the numbered hand-over: windowNo is left alone, so OnCloseWindow still
// acts on the number set before.
void MenuMain::tmpOnWindow(engine::GameObject* window) {
    Relay::SetPause(true);
    isOpenSki = true;
    if (window)
        window->SetActive(true);
}

void MenuMain::OnInvite() {
    NotReady();
}

void MenuMain::OnViewBtn(engine::GameObject* from) {
    if (isOpenSki || Relay::Delayed())
        return;
    OnViewBtn(from, true);
    // Set after the call, because the two-argument OnViewBtn clears the flag.
    isOpenSki = true;
    StopCoroutine("CoViewMode");
    StartCoroutine("CoViewMode", CoViewMode());
}

void MenuMain::OnViewBtn(engine::GameObject*, bool sound) {
    if (sound)
        MyRoomEnvironment::Ins().Sound(kClickSound);
    BackOn("OffViewBtn", [](MenuMain* m, engine::GameObject* from) { m->OffViewBtn(from); });
    isOpenSki = false;
    viewMode = true;
    TestManager* scene = TestManager::instance();
    // The room alone: a visited owner's banner goes too.
    if (scene && !scene->CheckMyRoom() && scene->testFriendInfo.get())
        scene->testFriendInfo->SetActive(false);
    if (scene && scene->floor_panel.get())
        scene->floor_panel->SetActive(false);
    if (Relay* relay = Relay::instance())
        relay->DelayInput();
    ShowTopBars(false);
    if (engine::GameObject* bottom = bottomMenuObj.get())
        bottom->SetActive(false);
}

// A tap leaves the view mode; a press held longer is a camera drag and keeps it.
engine::Routine MenuMain::CoViewMode() {
    // Seconds the button has been down. At 0.02 s a frame, five frames give 0.1, under
    // kTapSeconds, and the release ends the view mode; ten give 0.2, so the mode stays and the
    // count restarts.
    float held = 0.0f;
    while (true) {
        co_await engine::NextFrame{};
        // Frames inside the input delay count neither as holding nor as a release.
        if (Relay::Delayed())
            continue;
        if (engine::Input::GetMouseButton(0)) {
            held += engine::Time::deltaTime();
        } else if (engine::Input::GetMouseButtonUp(0)) {
            if (held < kTapSeconds) {
                MyRoomEnvironment::Ins().Sound(kClickSound);
                OffViewBtn(gameObject());
                co_return;
            }
            held = 0.0f;
        }
    }
}

// Also stops the tap watcher and frees the busy flag; the overload without arguments restores the
// screen and the back entry.
void MenuMain::OffViewBtn(engine::GameObject*) {
    isOpenSki = false;
    StopCoroutine("CoViewMode");
    OffViewBtn();
}

void MenuMain::OffViewBtn() {
    BackOff("OffViewBtn");
    viewMode = false;
    TestManager* scene = TestManager::instance();
    if (scene && !scene->CheckMyRoom() && scene->testFriendInfo.get())
        scene->testFriendInfo->SetActive(true);
    if (scene && scene->floor_panel.get())
        scene->floor_panel->SetActive(true);
    if (Relay* relay = Relay::instance())
        relay->DelayInput();
    ShowTopBars(true);
    if (engine::GameObject* bottom = bottomMenuObj.get())
        bottom->SetActive(true);
}

void MenuMain::OnlyOwnBackKey() {
    SceneManager* sm = Scenes();
    if (!sm)
        return;
    sm->BackButtonList.clear();
    BackOn("OnBackBtn", [](MenuMain* m, engine::GameObject* from) { m->OnBackBtn(from); });
}

void MenuMain::OnBackBtn(engine::GameObject*) {
    if (isOpenSki || Relay::Delayed())
        return;
    // Removed before the load starts, so that a second back press finds no entry that would load
    // again.
    BackOff("OnBackBtn");
    if (Relay* relay = Relay::instance())
        relay->DelayInput();
    if (const TestManager* scene = TestManager::instance(); scene && scene->CheckMyRoom())
        engine::Input::SetMultiTouchEnabled(false);
    SceneManager* sm = Scenes();
    if (!sm)
        return;
    // The room goes dark under the spinner until the scene switch takes over.
    sm->WaitSpr_On_Off(true, true);
    sm->LoadScene(sm->s_beforeScene.empty() ? SceneManager::S_MAIN_SCENE : sm->s_beforeScene);
}
