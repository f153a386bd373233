// Creation, slots, the message and failure popups, and the hooks that hand the boot road's and the
// scene manager's popups to this manager. Questions and purchases: PopUpManagerQuestions.cpp; effects,
// destroy routines and click actions: PopUpManagerEffects.cpp.
#include "app/popup/PopUpManager.h"

#include <utility>

#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "boot/ServerCall.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Template.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

namespace {

// The adapter through which the scene manager's network checks and failures reach this manager.
class ManagerScenePopups : public ScenePopups {
  public:
    explicit ManagerScenePopups(PopUpManager* m) : manager_(m) {}
    // A popup's touch callback holds a copy of this shared flag, so clearing it here is how a
    // callback that runs later learns that the adapter is gone.
    ~ManagerScenePopups() override { *alive_ = false; }

    // Shows the text in the network slot and mirrors it in networkPopupOpen and
    // networkPopupAction. If the slot is already held, the new text and its onTouch are dropped
    // and the mirrored state keeps describing the popup that stands.
    void displayerPopup_Network(const std::string& text, std::function<void()> onTouch) override {
        PopUpManager* m = manager_.get();
        if (!m)
            return;
        GameObject* shownPopup = m->displayerPopup_Network(
            text,
            // The popup may outlive this adapter (the scene manager can be handed another one).
            [this, alive = alive_, onTouch](GameObject*) {
                // The flag must be tested before any member is used, since `this` may dangle by
                // now. onTouch is the lambda's own copy, so it runs either way.
                if (*alive) {
                    networkPopupOpen = false;
                    networkPopupAction = nullptr;
                }
                if (onTouch)
                    onTouch();
            },
            false);
        if (!shownPopup)
            return;
        shown.push_back({"network", text});
        networkPopupOpen = true;
        // Moving is possible here because the lambda above captured its own copy of onTouch.
        networkPopupAction = std::move(onTouch);
    }
    // Reads the manager's slot and not networkPopupOpen, so it also reports a network popup opened
    // by another route, such as the timestamp hook.
    bool NetworkPopupShown() const override {
        const PopUpManager* m = manager_.get();
        return m && m->popupObject2;
    }
    // The mirrored state is cleared even when the manager is gone, so no stale retry action stays
    // behind.
    void DestroyPopup2() override {
        networkPopupOpen = false;
        networkPopupAction = nullptr;
        if (PopUpManager* m = manager_.get())
            m->DestroyPopup2();
    }
    // Only a popup that is up at once is recorded in `shown`. A message that has to wait for the
    // main slot returns null here and leaves no record.
    void displayerPopup_ReadyToTouch(const std::string& text) override {
        PopUpManager* m = manager_.get();
        if (m && m->displayerPopup_ReadyToTouch(text))
            shown.push_back({"touch", text});
    }
    void PopUp_YesORNo(const std::string& text, std::function<void()> yes,
                       std::function<void()> no) override {
        PopUpManager* m = manager_.get();
        if (!m)
            return;
        // Adapts an action without arguments to a click action. The wrapper itself is never empty,
        // so the test for an empty action has to sit inside it.
        auto run = [](std::function<void()> action) {
            return [action = std::move(action)](GameObject*) {
                if (action)
                    action();
            };
        };
        if (m->PopUp_YesORNo(text, run(std::move(yes)), run(std::move(no))))
            shown.push_back({"yes_no", text});
    }
    // The retry is the touch callback, and CloseOnTouch runs that before the closing action, so
    // onRetry starts while the failure popup still holds the main slot.
    void BundleFailure(const std::string& text, std::function<void()> onRetry) override {
        PopUpManager* m = manager_.get();
        if (m && m->displayerPopup_ReadyToTouch(text, [onRetry](GameObject*) {
                if (onRetry)
                    onRetry();
            })) {
            shown.push_back({"bundle_failure", text});
        }
    }
    // The manager's call returns nothing, so the record is made whenever a manager exists, whether
    // or not the popup could be built.
    void GameServerError(const std::string& text) override {
        if (PopUpManager* m = manager_.get()) {
            m->GameServerError(text);
            shown.push_back({"server_error", text});
        }
    }

  private:
    Ref<PopUpManager> manager_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The single registration that Instance, Existing, Awake and OnDestroy share. It is a
// function-local static, so it is constructed on first use, and the handle it holds does not keep
// the manager alive.
Ref<PopUpManager>& Registered() {
    static Ref<PopUpManager> instance;
    return instance;
}

}  // namespace

// Tries the registered manager, then one found in the loaded objects, then makes a new one. A
// manager already marked for destruction counts as absent at each step. The result is null only
// when no engine runs, so callers that may run outside one must test it.
PopUpManager* PopUpManager::Instance() {
    if (PopUpManager* m = Registered().get(); m && !m->destroyPending())
        return m;
    if (!engine::Engine::Current())
        return nullptr;
    if (auto* found = GameObject::FindObjectOfType<PopUpManager>(true); found && !found->destroyPending()) {
        // Registers the found manager at once, possibly before its own Awake has run. Awake allows
        // for this by comparing the registered manager with itself.
        Registered() = found;
        return found;
    }
    GameObject* go = GameObject::Create("_PopupManager");
    return go->AddComponent<PopUpManager>();
}

// For code that must not create a manager as a side effect. It returns null where Instance would
// go on to search or create.
PopUpManager* PopUpManager::Existing() {
    PopUpManager* m = Registered().get();
    return m && !m->destroyPending() ? m : nullptr;
}

void PopUpManager::Awake() {
    // The `other != this` test matters when Instance registered this object before its Awake:
    // without it the manager would destroy itself as a duplicate.
    if (PopUpManager* other = Registered().get(); other && other != this && !other->destroyPending()) {
        // A later manager (a scene's own copy) gives way to the registered one.
        Destroy(this);
        return;
    }
    Registered() = this;
    // Keeps the object across scene loads, so the hooks installed next go on pointing at a living
    // manager when the scene changes.
    engine::Engine::Current()->DontDestroyOnLoad(gameObject());
    InstallHooks();
}

void PopUpManager::OnDestroy() {
    // A duplicate that gave way in Awake also ends here. Without this test its destruction would
    // strip the hooks of the manager that is still registered.
    if (Registered().get() == this) {
        RemoveHooks();
        Registered() = nullptr;
    }
}

// Connects three hosts in turn: the server call hooks, the scene manager's popups and the back key
// environment. The lambdas get the manager as a parameter or through a weak handle, because the
// hosts can outlive it. A hook added here needs its counterpart in RemoveHooks.
void PopUpManager::InstallHooks() {
    Ref<PopUpManager> self(this);
    ServerCallHooks& calls = ServerCallHooks::Ins();
    calls.timestamp_popup = engine::kit::WhileAlive(this, [](PopUpManager* m, std::string_view key) {
        // The touch callback returns the player to the start scene. It runs before the popup's own
        // closing action.
        m->displayerPopup_Network(TextTranslator::GetText(key), [](GameObject*) {
            if (SceneManager* sm = SceneManager::Ins())
                sm->LoadScene(SceneManager::S_START_SCENE);
        });
    });
    calls.failure_popup = engine::kit::WhileAlive(this, [](PopUpManager* m, const PopupText& p) {
        m->displayerPopup_ReadyToTouch(p.is_key ? TextTranslator::GetText(p.text) : p.text);
    });
    if (SceneManager* sm = SceneManager::Ins())
        sm->SetPopups(std::make_unique<ManagerScenePopups>(this));

    // Without a holder only the back key hooks are left out; the server call hooks and the scene
    // popups above are already in place.
    InitGameManager* holder = InitGameManager::Ins();
    if (!holder)
        return;
    BackKeyEnvironment& env = holder->backKeyEnvironment();
    // Answers for the main slot alone. A network popup in popupObject2 does not count as open
    // here.
    env.popupOpen = [self] { return self.get() && static_cast<bool>(self->popupObject); };
    env.destroyPopup = engine::kit::WhileAlive(this, [](PopUpManager* m) { m->DestroyPopup(); });
    env.closeWithEffect = engine::kit::WhileAlive(this, [](PopUpManager* m, std::string_view name) {
        GameObject* target = nullptr;
        // The loop does not stop at the first match, so if both slots hold a popup of that name,
        // the network popup is the one closed.
        for (Ref<GameObject>* slot : {&m->popupObject, &m->popupObject2}) {
            if (GameObject* g = slot->get(); g && g->name() == name)
                target = g;
        }
        // A popup held in neither of the two slots is still reachable by its object name.
        if (!target)
            target = GameObject::Find(name);
        if (target)
            m->StartCoroutine(m->DestoryPopupWithEffect(target));
    });
    env.playSound = [](int soundId) { PlaySound(soundId); };
    env.showTouchMessage = engine::kit::WhileAlive(this, [](PopUpManager* m, const std::string& text) {
        if (GameObject* popup = m->displayerPopup_ReadyToTouch(text)) {
            popup->SetLayerRecursively(engine::LayerMask::NameToLayer("TOP_GUI"));
        }
    });
    env.openQuitPrompt = [self](const std::string& text, std::function<void()> onYes) {
        if (PopUpManager* m = self.get()) {
            m->PopUp_YesORNoForGameExit(text, [onYes](GameObject*) {
                if (onYes)
                    onYes();
            });
        }
    };
}

// Undoes InstallHooks. The server call hooks are not scene objects, so they are cleared before the
// engine check; the other two hosts can be looked up only while an engine runs.
void PopUpManager::RemoveHooks() {
    ServerCallHooks& calls = ServerCallHooks::Ins();
    calls.timestamp_popup = nullptr;
    calls.failure_popup = nullptr;
    if (!engine::Engine::Current())
        return;
    if (auto* sm = GameObject::FindObjectOfType<SceneManager>(true))
        sm->SetPopups(nullptr);
    if (auto* holder = GameObject::FindObjectOfType<InitGameManager>(true)) {
        BackKeyEnvironment& env = holder->backKeyEnvironment();
        env.popupOpen = nullptr;
        env.destroyPopup = nullptr;
        env.closeWithEffect = nullptr;
        env.playSound = nullptr;
        env.showTouchMessage = nullptr;
        env.openQuitPrompt = nullptr;
    }
}

// Silently does nothing when the engine, the scene manager or its sound hook is absent, so popup
// code can call it without any test.
void PopUpManager::PlaySound(int soundId) {
    if (!engine::Engine::Current())
        return;
    if (SceneManager* sm = SceneManager::Ins(); sm && sm->hooks.playSfx)
        sm->hooks.playSfx(soundId, 1.0f);
}

// ---- building --------------------------------------------------------------------------------------

GameObject* PopUpManager::Build(const char* entry, Ref<GameObject>& slot, int depth, GameObject* parent) {
    // Prefers the template registered with the PrefabManager and loads it by path only when there
    // is no manager, no such entry or an empty one.
    PrefabRef tpl;
    if (PrefabManager* pm = PrefabManager::Ins()) {
        if (PrefabRef* e = pm->Entry(entry))
            tpl = *e;
    }
    if (!tpl)
        tpl = PrefabManager::LoadTemplate(PrefabManager::PathOf(entry));
    if (!tpl) {
        engine::Debug::LogWarning(std::string("PopUpManager: no template ") + entry);
        return nullptr;
    }
    if (!parent) {
        if (SceneManager* sm = SceneManager::Ins())
            parent = sm->topPanel;
    }
    GameObject* popup = engine::Instantiate(*tpl, parent ? parent->transform() : nullptr);
    if (!popup)
        return nullptr;
    // The slot is overwritten without destroying what it held. Callers must first have waited
    // their turn, found the slot free or destroyed its popup, or the earlier popup stays on screen
    // with no handle to it.
    slot = popup;
    // Compares addresses, to ask whether the caller passed the main slot itself. Taking the
    // pending key empties it, so a later popup without a key does not inherit this one's text. A
    // popup built in another slot leaves the pending key for the main slot's popup.
    if (&slot == &popupObject) {
        keyedPopup_ = popup;
        shownKey_ = std::exchange(pendingKey_, {});
    }
    popup->transform()->SetLocalScale(Vector3(1, 1, 1));
    popup->transform()->SetLocalPosition(popupPosition);
    // The depth can only be set on a panel, so a template that lacks one is given its own here.
    auto* panel = popup->GetComponent<engine::UIPanel>();
    if (!panel)
        panel = popup->AddComponent<engine::UIPanel>();
    panel->SetDepth(depth);
    return popup;
}

// Turns one of the manager's click methods into a ClickFn, so that listeners hold no bare `this`.
PopUpManager::ClickFn PopUpManager::Action(void (PopUpManager::*member)(GameObject*)) {
    return engine::kit::WhileAlive(this,
                                   [member](PopUpManager* m, GameObject* clicked) { (m->*member)(clicked); });
}

// Writes the message into the shared popup layout. With `move` the label is placed at (0, 0, -2);
// otherwise it keeps the template's position. If the label is missing the popup still stands, only
// without its text.
void PopUpManager::FillMessage(GameObject* popup, const std::string& message, bool move, bool whiteOnTag) {
    GameObject* go = engine::kit::Child(popup, "common_popup/lb_message");
    if (!go)
        return;
    if (move)
        go->transform()->SetLocalPosition(Vector3(0, 0, -2));
    auto* label = go->GetComponent<engine::UILabel>();
    if (!label)
        return;
    // Any '[' counts as a tag: "[ff0000]Low" turns the label white, while "Low" keeps the
    // template's colour.
    if (whiteOnTag && message.find('[') != std::string::npos)
        label->SetColor(engine::Color::white);
    label->SetText(message);
}

void PopUpManager::CloseOnTouch(GameObject* popup, ClickFn callback, void (PopUpManager::*close)(GameObject*),
                                GameObject* opened) {
    AddTouchLabel(popup);
    auto* listener = engine::UIEventListener::Get(popup);
    // Assignment discards any earlier click action, and the close is then appended. The order
    // matters: the callback runs while the popup still exists.
    listener->onClick = std::move(callback);
    listener->onClick += Action(close);
    PopupOpenEffect(opened, 0.7f);
}

void PopUpManager::AddTouchLabel(GameObject* popup) {
    GameObject* touch = GameObject::Create("touchScreen", popup->transform());
    touch->transform()->SetLocalScale(Vector3(1, 1, 1));
    touch->transform()->SetLocalPosition(Vector3(0, -59, 0));
    GameObject* labelObject = GameObject::Create("lb_touchScreen", touch->transform());
    labelObject->transform()->SetLocalScale(Vector3(0, 20, 1));
    auto* label = labelObject->AddComponent<engine::UILabel>();
    label->SetFontName("Font/GODOM");
    label->SetText(TextTranslator::GetText("POPUP_TOUCHMSG"));
    // The hint fades out and in for as long as it exists.
    engine::DOFade(label, 0.0f, 1.0f)->SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo);
}

// ---- messages ----------------------------------------------------------------------------------------

void PopUpManager::Message(const std::string& text) {
    if (PopUpManager* popups = Instance())
        popups->displayerPopup_ReadyToTouch(text);
}

void PopUpManager::MessageOf(std::string_view key) {
    Message(TextTranslator::GetText(key));
}

// Null means either that the message waits or that the template is missing, so a caller that wants
// to change the popup must test for it. The waiting copy keeps the callback and calls this method
// again in its turn, when MessageWaits lets it through to Build.
GameObject* PopUpManager::displayerPopup_ReadyToTouch(const std::string& message, ClickFn callback,
                                                      bool flag) {
    // A reply to a question often lands while the question still folds away: its message waits for
    // the fold, as for any popup that holds the slot.
    if (MessageWaits(message, [this, message, callback, flag] {
            displayerPopup_ReadyToTouch(message, callback, flag);
        }))
        return nullptr;
    GameObject* popup = Build("PF_PopUpMsg", popupObject, kTouchDepth);
    if (!popup)
        return nullptr;
    FillMessage(popup, message, true, true);
    CloseOnTouch(popup, std::move(callback), &PopUpManager::DestroyTouch);
    return popupObject.get();
}

// Differs from the ordinary message in its lower depth and in the touch, which runs the callback
// and then QuitGame in place of a plain close.
void PopUpManager::displayerPopup_ReadyToTouchForGoogleSync(const std::string& message, ClickFn callback) {
    if (MessageWaits(message, [this, message, callback] {
            displayerPopup_ReadyToTouchForGoogleSync(message, callback);
        }))
        return;
    GameObject* popup = Build("PF_PopUpMsg", popupObject, kGoogleSyncDepth);
    if (!popup)
        return;
    FillMessage(popup, message, true, false);
    CloseOnTouch(popup, std::move(callback), &PopUpManager::QuitGame);
}

GameObject* PopUpManager::displayerPopup_NonButton1ReadyToTouch(const std::string& title,
                                                                const std::string& message,
                                                                ClickFn callback) {
    // The key joins title and message, so "Notice" with "Full" and "Error" with "Full" are two
    // popups, while the same pair asked twice counts as one.
    if (MessageWaits(title + "\n" + message, [this, title, message, callback] {
            displayerPopup_NonButton1ReadyToTouch(title, message, callback);
        }))
        return nullptr;
    GameObject* popup = Build("PF_PopUpNonButtonMsg1", popupObject, kTouchDepth);
    if (!popup)
        return nullptr;
    FillMessage(popup, message, true, false);
    if (auto* t = engine::kit::LabelAt(popup, "common_popup/Title_message"))
        t->SetText(title);
    AddTouchLabel(popup);
    auto* listener = engine::UIEventListener::Get(popup);
    listener->onClick += callback;
    listener->onClick += Action(&PopUpManager::DestroyTouch);
    PopupOpenEffect(nullptr, 0.7f);
    return popupObject.get();
}

GameObject* PopUpManager::displayerPopup_UseButton2(const std::string& title, const std::string& message,
                                                    ClickFn callback) {
    if (MessageWaits(title + "\n" + message, [this, title, message, callback] {
            displayerPopup_UseButton2(title, message, callback);
        }))
        return nullptr;
    GameObject* popup = Build("PF_PopUpUseButtonMsg", popupObject, kTouchDepth);
    if (!popup)
        return nullptr;
    FillMessage(popup, message, false, false);
    if (auto* t = engine::kit::LabelAt(popup, "common_popup/Title_message"))
        t->SetText(title);
    AddTouchLabel(popup);
    // Only the OK button runs the callback, followed by the close. A touch on the background
    // closes the popup without running it.
    if (GameObject* ok = engine::kit::Child(popup, "common_popup/OK_Button")) {
        auto* l = engine::UIEventListener::Get(ok);
        l->onClick = callback;
        l->onClick += Action(&PopUpManager::DestroyYes);
    }
    if (GameObject* bg = engine::kit::Child(popup, "BGsprite")) {
        engine::UIEventListener::Get(bg)->onClick = Action(&PopUpManager::DestroyBackground);
    }
    PopupOpenEffect(nullptr, 0.7f);
    return popupObject.get();
}

void PopUpManager::displayerPopupForChatting_ReadyToTouch(const std::string& message, ClickFn callback) {
    if (MessageWaits(message, [this, message, callback] {
            displayerPopupForChatting_ReadyToTouch(message, callback);
        }))
        return;
    SceneManager* sm = SceneManager::Ins();
    // With no scene manager or chat panel the parent is null, and Build falls back to the top
    // panel where there is one.
    GameObject* popup =
        Build("PF_PopUpMsg", popupObject, kQuestionDepth, sm ? sm->chattingPanel.get() : nullptr);
    if (!popup)
        return;
    popup->SetLayer(engine::LayerMask::NameToLayer("TOP_GUI"));
    FillMessage(popup, message, true, false);
    CloseOnTouch(popup, std::move(callback), &PopUpManager::DestroyTouch);
}

// A message that closes itself: it gets no touch hint and no click action, so CoDestroyOneShot is
// the only close started here.
void PopUpManager::displayPopUp_OneShot(const std::string& message) {
    if (MessageWaits(message, [this, message] { displayPopUp_OneShot(message); }))
        return;
    GameObject* popup = Build("PF_PopUpMsg", popupObject, kQuestionDepth);
    if (!popup)
        return;
    if (auto* label = engine::kit::LabelAt(popup, "common_popup/lb_message"))
        label->SetText(message);
    PopupOpenEffect(nullptr, 0.7f);
    StartCoroutine(CoDestroyOneShot());
}

// Destroys the newest notice first and skips handles whose object is already gone. The list ends
// up empty in either case.
void PopUpManager::InvitePopupAllDestroy() {
    for (auto it = inviteTouchObject.rbegin(); it != inviteTouchObject.rend(); ++it) {
        if (GameObject* go = it->get())
            Destroy(go);
    }
    inviteTouchObject.clear();
}

// Counts down on the notice's label, showing 5, 4, 3, 2 and 1 for a second each, then removes the
// notice after about five seconds. The handle is checked again after each wait, because the notice
// may be destroyed in the meantime.
engine::Routine PopUpManager::CoInviteAutoRefuse(Ref<GameObject> notice) {
    int counter = 5;
    while (counter > 0 && notice) {
        if (auto* label = engine::kit::LabelAt(notice, "Label")) {
            label->SetText(std::to_string(counter) + TextTranslator::GetText("AUTO_REFUSE"));
        }
        co_await engine::WaitForSeconds(1.0f);
        --counter;
    }
    if (!notice)
        co_return;
    GameObject* target = notice.get();
    // Takes the notice out of the list before destroying it, so DestroyLastInvite and
    // InvitePopupAllDestroy no longer meet it. It is matched by object, since other invites may
    // have come or gone during the countdown.
    std::erase_if(inviteTouchObject, [target](const Ref<GameObject>& r) { return r.get() == target; });
    Destroy(target);
}

void PopUpManager::DestroyLastInvite() {
    if (inviteTouchObject.empty())
        return;
    if (GameObject* go = inviteTouchObject.back().get())
        Destroy(go);
    // The entry is removed even when its object was already gone, so each call shortens the list
    // by one.
    inviteTouchObject.pop_back();
}

engine::Routine PopUpManager::CoShowNotReadyWhenFree() {
    // Looks again each frame until the main slot reads free. If the slot is taken again, the
    // message call below queues by itself.
    while (popupObject)
        co_yield nullptr;
    displayerPopup_ReadyToTouch(TextTranslator::GetText("POPUP_TO_READY"), {}, false);
}

// ---- failures ----------------------------------------------------------------------------------------

GameObject* PopUpManager::displayerPopup_Network(const std::string& message, ClickFn callback, bool) {
    // Network popups do not take turns: while one stands, a further request is dropped together
    // with its callback, and the caller gets null.
    if (popupObject2)
        return nullptr;
    GameObject* popup = Build("PF_PopUpMsg", popupObject2, kNetworkDepth);
    if (!popup)
        return nullptr;
    FillMessage(popup, message, true, true);
    // Passes its own slot for the open effect; the default would animate whatever popup the main
    // slot holds.
    CloseOnTouch(popup, std::move(callback), &PopUpManager::DestroyTouch2, popupObject2);
    return popupObject2;
}

// Clears the top panel and the main slot, then shows the error without asking for a turn. A
// destroyed popup still reads as held until the next frame, so waiting here would queue the error
// behind a popup that is already on its way out.
void PopUpManager::GameServerError(const std::string& message, ClickFn callback) {
    SceneManager* sm = SceneManager::Ins();
    if (GameObject* top = sm ? sm->topPanel.get() : nullptr) {
        for (engine::Transform* child : top->transform()->children())
            Destroy(child->gameObject());
    }
    // The main slot's popup may hang under another parent, such as the chat panel, where the loop
    // over the top panel does not reach it.
    if (GameObject* held = popupObject.get())
        Destroy(held);
    // It stands alone and leads back to the lobby: what waited for the slot goes with the rest.
    DropWaiting(SharedSlot::Main);
    GameObject* popup = Build("PF_PopUpMsg", popupObject, kQuestionDepth);
    if (!popup)
        return;
    FillMessage(popup, message, true, false);
    CloseOnTouch(popup, std::move(callback), &PopUpManager::DestroyAndGoMain);
}

void PopUpManager::NetworkNotConnect(const std::string& message, ClickFn callback) {
    // No key is passed, so the same notice asked twice is queued twice.
    if (WaitsItsTurn([this, message, callback] { NetworkNotConnect(message, callback); }))
        return;
    GameObject* popup = Build("PF_CommonPopup", popupObject, kQuestionDepth);
    if (!popup)
        return;
    // This template names its parts differently from the "common_popup" layout, so FillMessage
    // cannot fill it.
    if (auto* label = engine::kit::LabelAt(popup, "CommonPopUp/lb_common_message"))
        label->SetText(message);
    if (GameObject* yes = engine::kit::Child(popup, "CommonPopUp/yes_button"))
        engine::UIEventListener::Get(yes)->onClick = callback;
    if (GameObject* bg = engine::kit::Child(popup, "BGsprite")) {
        engine::UIEventListener::Get(bg)->onClick = Action(&PopUpManager::QuitGame);
    }
    PopupOpenEffect(nullptr, 0.7f);
}
