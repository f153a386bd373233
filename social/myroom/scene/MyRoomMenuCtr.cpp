/*
 * Runs the room menu popup: Awake wires the dimmed background and the buttons, and OpenMenu and
 * CloseMenu show and fold the popup. A button click goes through BindMenuButton into the Press
 * coroutine, which plays the effect and then calls that button's action. pressing_ is shared by
 * the buttons bound this way, so one press runs at a time, while closing_ tells the end of a fold
 * whether the menu should still be hidden. The back-key entry is added on opening and removed on
 * closing or by a button that leaves the menu.
 */
#include "social/myroom/scene/MyRoomMenuCtr.h"
#include "engine/ui/ScreenKit.h"

#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "data/TextTranslator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/UIButton.h"
#include "social/myroom/data/MyRoomEnvironment.h"
#include "social/myroom/scene/Relay.h"
#include "social/myroom/scene/StructureCreator.h"
#include "social/myroom/scene/TestManager.h"
#include "social/myroom/windows/WindowParts.h"

namespace {

constexpr int kClickSound = 922001;
constexpr const char* kBackName = "MyRoomMenu";

void NotReady() {
    MyRoomEnvironment& env = MyRoomEnvironment::Ins();
    if (env.touchPopup)
        env.touchPopup(TextTranslator::GetText("POPUP_TO_READY"), nullptr);
}

}  // namespace

void MyRoomMenuCtr::Awake() {
    engine::GameObject* dim = myroom_parts::Made(gameObject(), "BGCollider");
    engine::UIButton* close = dim->GetComponent<engine::UIButton>();
    if (!close)
        close = dim->AddComponent<engine::UIButton>();
    // The handler is stored in the button, so it holds a Ref and looks the menu up at each click
    // instead of keeping a bare this.
    engine::Ref<MyRoomMenuCtr> me = this;
    engine::EventDelegate::Set(close->onClick, [me](engine::GameObject*) {
        if (MyRoomMenuCtr* m = me.get())
            m->CloseMenu();
    });
    // The flag is true for buttons whose action hides the menu, and false for those that answer
    // with a notice and leave it open with its back entry. Actions are plain function pointers, so
    // the lambdas capture nothing and get the menu as an argument.
    BindMenuButton("ButtonInventory", true, [](MyRoomMenuCtr& m) {
        Relay::SetPause(true);
        if (engine::GameObject* w = m.inventoryWindow.get())
            w->SetActive(true);
        m.gameObject()->SetActive(false);
    });
    BindMenuButton("ButtonDesign", false, [](MyRoomMenuCtr&) { NotReady(); });
    BindMenuButton("ButtonCharacter", true, [](MyRoomMenuCtr& m) {
        Relay::SetPause(true);
        // The hook stays empty until it is filled, and calling an empty std::function throws.
        if (m.characterWindowReset)
            m.characterWindowReset();
        if (engine::GameObject* w = m.characterWindow.get())
            w->SetActive(true);
        m.gameObject()->SetActive(false);
    });
    BindMenuButton("ButtonAllInven", true, [](MyRoomMenuCtr& m) {
        m.gameObject()->SetActive(false);
        if (StructureCreator* creator = m.structureCreator.get())
            creator->AllStorageBtn();
    });
    BindMenuButton("ButtonFriends", false, [](MyRoomMenuCtr&) { NotReady(); });
    BindMenuButton("ButtonInvite", false, [](MyRoomMenuCtr&) { NotReady(); });
    BindMenuButton("ButtonOption", false, [](MyRoomMenuCtr&) { NotReady(); });
    BindMenuButton("ButtonGift", true, [](MyRoomMenuCtr& m) {
        if (m.giftWindowInit)
            m.giftWindowInit();
        m.gameObject()->SetActive(false);
    });
}

void MyRoomMenuCtr::BindMenuButton(const char* name, bool dropBack, Action action) {
    engine::kit::OnButtonClick(
        myroom_parts::Made(myroom_parts::Made(gameObject(), "Background"), name),
        engine::kit::WhileAlive(this, [dropBack, action](MyRoomMenuCtr* m, engine::GameObject* from) {
            if (!m->pressing_)
                m->StartCoroutine(m->Press(from, dropBack, action));
        }));
}

// The press effect (sound, 0.9, 1.05, back to 1), then the button's action.
engine::Routine MyRoomMenuCtr::Press(engine::GameObject* button, bool dropBack, Action action) {
    pressing_ = true;
    // Taken off before the first wait, so the back key cannot start CloseMenu while the effect
    // plays.
    if (dropBack)
        RemoveBack();
    MyRoomEnvironment::Ins().Sound(kClickSound);
    // The button may be destroyed during the waits, three of 0.05 s or 0.15 s in all, so it is
    // looked up again at each step.
    engine::Ref<engine::GameObject> pressed = button;
    for (float scale : {0.9f, 1.05f, 1.0f}) {
        if (engine::GameObject* b = pressed.get())
            b->transform()->SetLocalScale({scale, scale, scale});
        co_await engine::WaitForSeconds{0.05f};
    }
    pressing_ = false;
    action(*this);
}

void MyRoomMenuCtr::RemoveBack() {
    if (engine::Singleton<SceneManager>::Existing())
        BackOff(kBackName);
}

void MyRoomMenuCtr::OpenMenu() {
    Relay::SetPause(true);
    BackOn(kBackName, &MyRoomMenuCtr::CloseMenu);
    // Cancels a fold still running: its end callback hides the menu only while closing_ is true.
    closing_ = false;
    gameObject()->SetActive(true);
    if (PopUpManager* pm = PopUpManager::Instance())
        pm->PopupOpenEffect(gameObject(), 0.7f);
}

// The pause is lifted and the room's buttons return at once, without waiting for the fold; just
// the hiding of the menu waits for its end.
void MyRoomMenuCtr::CloseMenu() {
    // A second close (the back key during the fold) changes nothing more.
    if (closing_)
        return;
    MyRoomEnvironment::Ins().Sound(kClickSound);
    RemoveBack();
    Relay::SetPause(false);
    PopUpManager* pm = PopUpManager::Instance();
    if (pm) {
        closing_ = true;
        engine::Ref<MyRoomMenuCtr> me = this;
        engine::Routine fold = pm->PopupCloseEffect(gameObject(), [me] {
            MyRoomMenuCtr* m = me.get();
            // Reopened during the fold: the menu stays.
            if (!m || !m->closing_)
                return;
            m->closing_ = false;
            m->gameObject()->SetActive(false);
        });
        // Runs on the popup manager, so the fold does not hang on this menu's own coroutines.
        pm->StartCoroutine(std::move(fold));
    } else {
        // With no popup manager there is no fold to wait for, and closing_ stays false.
        gameObject()->SetActive(false);
    }
    if (TestManager* scene = TestManager::instance())
        scene->OnUIBtn();
}
