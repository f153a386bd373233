/*
 * Takes a new player from typed text to a stored nickname. The confirm button strips the text and
 * checks it locally, then on the server; a name that passes opens a popup, whose OK button sends
 * the store call. Once the name is known to be stored, the screen fades out, writes the name into
 * the player record and dialogue texts, tells the scene manager and destroys itself. The routines
 * share nickName, set at each confirm press, and storing_, which blocks further presses from the
 * OK touch until a store has failed or the screen is gone.
 */
#include "app/startup/NickNameCtr.h"

#include "app/popup/PopUpManager.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "app/startup/ScreenEffects.h"
#include "boot/Common.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Layers.h"
#include "engine/core/Template.h"
#include "engine/text/Text.h"
#include "engine/tween/UITweener.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"

namespace {

constexpr const char* kOwner = "NickNameCtr";

// Removes each ASCII space, inner ones included: " a b " becomes "ab", which then counts as two
// characters. Tabs and other blank characters stay in and are left to the later checks. Working
// bytewise is fine for UTF-8, where no multi-byte character contains the space byte.
std::string WithoutBlanks(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c != ' ')
            out.push_back(c);
    }
    return out;
}

void HideWaitIndicator() {
    if (SceneManager* sm = SceneManager::Ins())
        sm->WaitSpr_On_Off(false, false);
}

// The code was read (whatever it was): the routine's last step hides the waiting indicator.
bool CodeWasRead(const ServerCallResult& result) {
    using O = ServerCallResult::Outcome;
    // Failure belongs here too: a refusal code is an answer that was read, and the popups or
    // handlers of the call cover its message. CheckNickName treats the remaining outcomes as a
    // network error.
    return result.outcome == O::Success || result.outcome == O::CopyFailed || result.outcome == O::Failure;
}

}  // namespace

NickNameCtr* NickNameCtr::Open() {
    PrefabManager* prefabs = PrefabManager::Ins();
    SceneManager* sm = SceneManager::Ins();
    if (!prefabs || !sm)
        return nullptr;
    // The template is loaded on demand, so the pointer has to be tested again below; loading may
    // leave it null.
    if (!prefabs->PF_NickName)
        prefabs->LoadStartScenePrefab();
    engine::GameObject* panel = sm->topPanel.get();
    if (!prefabs->PF_NickName || !panel) {
        engine::Debug::LogWarning(std::string(kOwner) + ": no nickname template or top panel");
        return nullptr;
    }
    engine::GameObject* screen = engine::Instantiate(*prefabs->PF_NickName, panel->transform(),
                                                     engine::Vector3(0, 0, 0), engine::Vector3::one);
    if (!screen)
        return nullptr;
    // Applied to the whole tree before the controller is attached, so the children land on the
    // same layer as the root.
    screen->SetLayerRecursively(engine::LayerMask::NameToLayer("TOP_GUI"));
    return screen->AddComponent<NickNameCtr>();
}

// Looks up the parts by their path in the template. A part that is absent leaves an empty
// reference, which is why later uses test them first.
void NickNameCtr::Awake() {
    engine::GameObject* root = gameObject();
    noticeLabel = engine::kit::Widget<engine::UILabel>(root, "labelNotice");
    inputLabel = engine::kit::Widget<engine::UILabel>(root, "InputNickName/Label");
    confirmButton = engine::kit::Child(root, "buttonConfirm");
    // A template whose confirm object has no UIButton still works: the click then comes through an
    // event listener on the object itself.
    if (engine::UIButton* button = ConfirmButtonComponent()) {
        engine::EventDelegate::Set(
            button->onClick, engine::kit::WhileAlive(this, [](NickNameCtr* ctr, engine::GameObject* go) {
                ctr->OnClickConfirm(go);
            }));
    } else if (confirmButton) {
        engine::UIEventListener::Get(confirmButton.get())->onClick = engine::kit::WhileAlive(
            this, [](NickNameCtr* ctr, engine::GameObject* go) { ctr->OnClickConfirm(go); });
    }
    PrefabManager* prefabs = PrefabManager::Ins();
    auto font = prefabs ? prefabs->FontLoadByTranslation() : nullptr;
    if (font) {
        for (engine::UILabel* label : {noticeLabel.get(), inputLabel.get()}) {
            if (label)
                label->SetFontName(font->path);
        }
    }
    // The back key stays away while a name is being chosen.
    if (InitGameManager* holder = InitGameManager::Ins();
        holder && !holder->backKeyEnvironment().nicknameOpen) {
        // Installed only when nothing is set yet. The function captures nothing and reads the
        // static flag, so it stays valid after this screen is destroyed and serves later screens
        // as well.
        holder->backKeyEnvironment().nicknameOpen = [] { return GetISNickNamePopupOpne; };
    }
}

void NickNameCtr::Start() {
    if (noticeLabel)
        noticeLabel->SetText(TextTranslator::GetText("NICKNAME_MAKE_EXPLAIN"));
}

void NickNameCtr::OnEnable() {
    GetISNickNamePopupOpne = true;
}

void NickNameCtr::OnDisable() {
    GetISNickNamePopupOpne = false;
}

void NickNameCtr::OnDestroy() {
    GetISNickNamePopupOpne = false;
}

engine::UIButton* NickNameCtr::ConfirmButtonComponent() const {
    return confirmButton ? confirmButton->GetComponent<engine::UIButton>() : nullptr;
}

void NickNameCtr::OnClickConfirm(engine::GameObject* button) {
    // While a name is on its way to be stored, no second one can be chosen.
    if (storing_)
        return;
    // A null button falls back to the confirm button, so the bounce has a target. The reference is
    // counted as lost if the object is destroyed while the routine waits.
    StartCoroutine(ConfirmRoutine(engine::Ref<engine::GameObject>(button ? button : confirmButton.get())));
}

engine::Routine NickNameCtr::ConfirmRoutine(engine::Ref<engine::GameObject> button) {
    // One check at a time: the button cannot be pressed again until this one has ended.
    if (engine::UIButton* b = ConfirmButtonComponent())
        b->SetEnabled(false);
    co_await screen_effects::PressBounce(button);
    // Read after the bounce, so the text as it stands then is what gets checked. Without an input
    // label the name is empty and fails the length check.
    nickName = WithoutBlanks(inputLabel ? inputLabel->text() : std::string());
    co_await CheckNickName();
    // Reached after each way CheckNickName can end, since its early returns only finish the
    // awaited routine. SetNickName therefore has to disable the button again for the store.
    if (engine::UIButton* b = ConfirmButtonComponent())
        b->SetEnabled(true);
}

// Builds the request without sending it. Codes -3 and -2 have texts of their own, -1 goes through
// a handler that also logs, and other refusal codes share the general error text.
ServerCall NickNameCtr::CheckNickNameCall() {
    ServerCall call(kOwner, "api/Start/CheckNickNameEX");
    call.form["player_uid"] = UserDataManager::CurrentPlayerUid();
    call.form["nickName"] = nickName;
    call.result = ResultForm::ResultRows("data1");
    call.popups[-3] = PopupText::Key("NICKNAME_EXCEPTION_NG_WORD");
    call.popups[-2] = PopupText::Key("NICKNAME_EXCEPTION_SAME_NICKNAME");
    // The server turned the name down without a reason of its own: the player still reads that it
    // cannot be used.
    call.handlers[-1] = [](const nlohmann::json&) {
        engine::Debug::LogDebug("NickNameCtr: the server refused the nickname without a reason");
        PopUpManager::MessageOf("NICKNAME_ERROR_MESSAGE");
    };
    call.other_codes = PopupText::Key("NICKNAME_ERROR_MESSAGE");
    return call;
}

// Repeats the refusals for a bad or taken name, because the name can be taken between the check
// and the store. Here -1 needs no handler and shows the same text as unlisted codes.
ServerCall NickNameCtr::SetNickNameCall() {
    ServerCall call(kOwner, "api/Start/SetNickNameEX");
    call.form["player_uid"] = UserDataManager::CurrentPlayerUid();
    call.form["nickName"] = nickName;
    call.result = ResultForm::ResultRows("data1");
    call.popups[-3] = PopupText::Key("NICKNAME_EXCEPTION_NG_WORD");
    call.popups[-2] = PopupText::Key("NICKNAME_EXCEPTION_SAME_NICKNAME");
    call.popups[-1] = PopupText::Key("NICKNAME_SET_NOT_COMPLETED");
    call.other_codes = PopupText::Key("NICKNAME_SET_NOT_COMPLETED");
    return call;
}

engine::Routine NickNameCtr::CheckNickName() {
    // Counted in UTF-16 units, not bytes: three Hangul syllables are nine bytes in UTF-8 but three
    // units, so they pass. Both limits are inclusive: 2 and 8 pass, 1 and 9 are refused, as is an
    // empty name.
    const auto length = engine::Utf16Length(nickName);
    if (length < static_cast<size_t>(kMinLength) || length > static_cast<size_t>(kMaxLength)) {
        PopUpManager::MessageOf("NICKNAME_EXCEPTION_NOT_ALLOW");
        co_return;
    }
    if (!Common::WordCheck(nickName)) {
        if (PopUpManager* pm = PopUpManager::Instance()) {
            pm->displayerPopup_NonButton1ReadyToTouch(TextTranslator::GetText("NICKNAME_ERROR_TITLE"),
                                                      TextTranslator::GetText("NICKNAME_ERROR_MESSAGE"));
        }
        co_return;
    }
    ServerCallResult result;
    ServerCall call = CheckNickNameCall();
    // The callback writes into a local of this routine. That local lives in the coroutine frame,
    // which is kept while the call is awaited.
    call.done = [&result](const ServerCallResult& r) { result = r; };
    co_await RunServerCall(std::move(call));
    if (!CodeWasRead(result)) {
        // Nothing was changed by a check: the player is told and may press confirm again.
        if (!result.ToStart())
            PopUpManager::MessageOf("NETWORK_ERROR");
        co_return;
    }
    // A read refusal opens nothing and only has the indicator hidden; the player can change the
    // text and press again.
    if (result.outcome == ServerCallResult::Outcome::Success)
        OpenConfirmPopup();
    HideWaitIndicator();
}

void NickNameCtr::OpenConfirmPopup() {
    PrefabManager* prefabs = PrefabManager::Ins();
    SceneManager* sm = SceneManager::Ins();
    engine::GameObject* panel = sm ? sm->topPanel.get() : nullptr;
    if (!prefabs || !prefabs->PF_NickNameConfirm || !panel) {
        engine::Debug::LogWarning(std::string(kOwner) + ": no confirmation template or top panel");
        return;
    }
    // One confirmation at a time.
    if (confirmPopup)
        engine::Object::Destroy(confirmPopup.get());
    engine::GameObject* popup = engine::Instantiate(*prefabs->PF_NickNameConfirm, panel->transform(),
                                                    engine::Vector3(0, 0, 0), engine::Vector3::one);
    if (!popup)
        return;
    confirmPopup = popup;
    if (auto* label = engine::kit::Widget<engine::UILabel>(popup, "labelConfirm")) {
        // For the name "Kim" the label starts with [2c3242]'[923aff]Kim[2c3242]' and the
        // translated question follows directly, with no blank added between.
        label->SetText("[2c3242]'[923aff]" + nickName + "[2c3242]'" +
                       TextTranslator::GetText("NICKNAME_ARE_YOU_CONFIRM"));
    }
    if (auto* label = engine::kit::Widget<engine::UILabel>(popup, "labelConfirm_2")) {
        label->SetText(TextTranslator::GetText("NICKNAME_ARE_YOU_CONFIRM3"));
    }
    // Accepts a null target, so a template lacking one of the named children still opens with the
    // others wired. As in Awake, a UIButton is preferred over a listener.
    auto bind = [](engine::GameObject* target, std::function<void(engine::GameObject*)> fn) {
        if (!target)
            return;
        if (auto* button = target->GetComponent<engine::UIButton>()) {
            engine::EventDelegate::Set(button->onClick, std::move(fn));
        } else {
            engine::UIEventListener::Get(target)->onClick = std::move(fn);
        }
    };
    bind(engine::kit::Child(popup, "ConfirmButton"),
         engine::kit::WhileAlive(
             this, [](NickNameCtr* ctr, engine::GameObject* go) { ctr->OnClickConfirmOk(go); }));
    // Touching the dark background counts as cancel, just like the cancel button.
    for (const char* cancel : {"CancelButton", "spriteBlackBG"}) {
        bind(engine::kit::Child(popup, cancel),
             engine::kit::WhileAlive(
                 this, [](NickNameCtr* ctr, engine::GameObject* go) { ctr->OnClickConfirmCancel(go); }));
    }
}

void NickNameCtr::OnClickConfirmOk(engine::GameObject* button) {
    StartCoroutine(ConfirmOkRoutine(engine::Ref<engine::GameObject>(button)));
}

void NickNameCtr::OnClickConfirmCancel(engine::GameObject* button) {
    StartCoroutine(ConfirmCancelRoutine(engine::Ref<engine::GameObject>(button)));
}

// Closes the popup only. Nothing is sent and storing_ is untouched, so the nickname screen
// underneath accepts another confirm.
engine::Routine NickNameCtr::ConfirmCancelRoutine(engine::Ref<engine::GameObject> button) {
    co_await screen_effects::PressBounce(button, screen_effects::kCancelSound);
    if (confirmPopup)
        engine::Object::Destroy(confirmPopup.get());
    confirmPopup = nullptr;
}

engine::Routine NickNameCtr::ConfirmOkRoutine(engine::Ref<engine::GameObject> button) {
    // Taken at the touch, so the bounce cannot let a second store start.
    if (storing_)
        co_return;
    storing_ = true;
    co_await screen_effects::PressBounce(button);
    if (confirmPopup)
        engine::Object::Destroy(confirmPopup.get());
    confirmPopup = nullptr;
    co_await SetNickName();
}

// Sends the name and decides whether the server has it: either the call succeeded, or the player
// data read again carries the same name. Anything else unlocks the screen for another try.
engine::Routine NickNameCtr::SetNickName() {
    storing_ = true;
    // ConfirmRoutine enabled the button again after the check, so it is taken away here for the
    // length of the store.
    if (engine::UIButton* b = ConfirmButtonComponent())
        b->SetEnabled(false);
    ServerCallResult result;
    bool reread = false;
    ServerCall call = SetNickNameCall();
    call.done = [&result](const ServerCallResult& r) { result = r; };
    // A reply that was lost or cannot be read may follow a stored name: the road tells the player, and
    // the player data read again says whether the server keeps it.
    call.reread = [&reread] { reread = true; };
    co_await RunServerCall(std::move(call));
    bool stored = result.outcome == ServerCallResult::Outcome::Success;
    if (reread) {
        if (UserDataManager* users = UserDataManager::Ins()) {
            engine::Coroutine again = users->StartCoroutine(users->UpdateData(nullptr));
            co_await again;
            // With nickName "Kim" a record holding "Kim" counts as stored, while an empty or
            // different one does not. The test for an empty name keeps two empty strings from
            // passing as a match.
            stored = users->userData && !nickName.empty() && users->userData->player_nickName == nickName;
        }
        if (stored) {
            // The network word first; the hand-over follows once it has been touched.
            PopUpManager* pm = PopUpManager::Instance();
            while (pm && pm->popupObject)
                co_yield nullptr;
        }
    }
    // Both locks are released together; leaving storing_ set would make OnClickConfirm ignore the
    // button. On success they stay closed, so no press counts during the fade.
    if (!stored) {
        storing_ = false;
        if (engine::UIButton* b = ConfirmButtonComponent())
            b->SetEnabled(true);
        co_return;
    }

    engine::Ref<engine::GameObject> done;
    if (PopUpManager* pm = PopUpManager::Instance()) {
        done = pm->displayerPopup_ReadyToTouch(TextTranslator::GetText("NICKNAME_SET_COMPLETED"));
    }
    engine::TweenAlpha* fade = engine::TweenAlpha::Begin(gameObject(), 0.3f, 0.0f);
    engine::Ref<engine::TweenAlpha> fadeRef(fade);
    // Waits for the 0.3 second fade and then for the completion popup to be gone, in whichever
    // order they end. Without a popup manager the second reference is empty and its loop ends at
    // once.
    while (fadeRef && fadeRef->enabled())
        co_yield nullptr;
    while (done)
        co_yield nullptr;

    // The local record is updated by hand, since a plain success does not read the player data
    // again. It comes before NickNameSettingComplete, so what that call starts finds the new name
    // in the record and the dialogue texts.
    if (UserDataManager* player = UserDataManager::Ins(); player && player->userData) {
        player->userData->player_nickName = nickName;
    }
    if (InitGameManager* holder = InitGameManager::Ins())
        holder->DialoguePlayerNickNameAdd(nickName);
    if (SceneManager* sm = SceneManager::Ins())
        sm->NickNameSettingComplete();
    // Comes last because it destroys the object this routine belongs to.
    engine::Object::Destroy(gameObject());
}
