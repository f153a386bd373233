// The open and close effects every popup window uses, the destroy routines of the slots and the click
// actions the popups attach to their buttons and dim backgrounds.
#include "app/popup/PopUpManager.h"

#include <utility>

#include "app/scene/SceneManager.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/UITweener.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIRect.h"

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

namespace {

// The dim sprite's alpha from its current value to `to`, on real time: the dim goes on while the
// game is paused under the popup. None when the object has no widget or panel.
void FadeDim(GameObject* dim, float to, float seconds) {
    if (auto fade = engine::kit::FadeAlpha(dim, to, seconds))
        fade->SetUpdate(true);
}

// The window grows from a short flat line into a full-width line, then unfolds.
void UnfoldWindow(GameObject* window) {
    engine::Transform* t = window->transform();
    // The two tweens take 0.1 s and 0.15 s, so the window is fully open after 0.25 s. The start
    // scale is set by hand, since a reopened window may still have the scale a close left on it.
    t->SetLocalScale(Vector3(0.1f, 0.01f, 0));
    auto line = engine::DOScale(t, Vector3(1, 0.01f, 0), 0.1f);
    line->SetEase(engine::Ease::Linear).SetUpdate(true);
    auto unfold = engine::DOScale(t, Vector3(1, 1, 1), 0.15f);
    unfold->SetEase(engine::Ease::OutCubic).SetUpdate(true);
    engine::SequencePtr seq = engine::Tweens::NewSequence();
    seq->Append(line).Append(unfold);
    seq->SetUpdate(true).SetLink(window);
}

// Folds a window into a line and shrinks the line: the close of every popup window.
engine::SequencePtr FoldWindow(GameObject* window) {
    // The window ends at (0.1, 0.01, 0) after 0.1 + 0.15 = 0.25 s and stays active. Destroying it
    // is up to the caller, which can co_await the returned sequence to know when.
    engine::Transform* t = window->transform();
    auto fold = engine::DOScale(t, Vector3(1, 0.01f, 0), 0.1f);
    fold->SetEase(engine::Ease::Linear).SetUpdate(true);
    auto shrink = engine::DOScale(t, Vector3(0.1f, 0.01f, 0), 0.15f);
    shrink->SetEase(engine::Ease::OutCubic).SetUpdate(true);
    engine::SequencePtr seq = engine::Tweens::NewSequence();
    seq->Append(fold).Append(shrink);
    seq->SetUpdate(true).SetLink(window);
    return seq;
}

void Detach(GameObject* go) {
    if (go)
        go->transform()->SetParent(nullptr);
}

}  // namespace

// ---- open ---------------------------------------------------------------------------------------------

void PopUpManager::PopupOpenEffect(GameObject* popup, float dimAlpha, GameObject* window, GameObject* dim) {
    PlaySound(OPEN_POPUP);
    // A null popup means the main slot, and then a window or dim passed in is replaced by its
    // children 0 and 1. With a popup given, the children merely fill in what the caller left out,
    // and the root is switched on. The prefab's child order therefore matters.
    if (!popup) {
        window = engine::kit::ChildAt(popupObject, 0);
        dim = engine::kit::ChildAt(popupObject, 1);
    } else {
        if (!window)
            window = engine::kit::ChildAt(popup, 0);
        if (!dim)
            dim = engine::kit::ChildAt(popup, 1);
        popup->SetActive(true);
    }
    if (engine::UIRect* rect = engine::kit::RectOf(dim)) {
        rect->SetAlpha(0.0f);
        FadeDim(dim, dimAlpha, 0.3f);
    }
    if (window)
        UnfoldWindow(window);
}

// For popups whose root is itself the window: the dim is child 0 and unfolds along with its
// parent. PopupCloseEffect2 expects the same layout.
void PopUpManager::PopupOpenEffect2(GameObject* popup, float dimAlpha) {
    if (!popup)
        return;
    PlaySound(OPEN_POPUP);
    GameObject* dim = engine::kit::ChildAt(popup, 0);
    if (engine::UIRect* rect = engine::kit::RectOf(dim)) {
        rect->SetAlpha(0.0f);
        FadeDim(dim, dimAlpha, 0.3f);
    }
    UnfoldWindow(popup);
}

void PopUpManager::PopupOpenEffect_Scale(GameObject* object, float scale, bool playSound) {
    if (!object)
        return;
    if (playSound)
        PlaySound(OPEN_POPUP);
    // A zero-length tween puts the alpha at 1 straight away; an object last hidden by
    // PopupCloseEffect_Alpha would otherwise grow back invisible.
    engine::TweenAlpha::Begin(object, 0.0f, 1.0f);
    object->transform()->SetLocalScale(Vector3(0, 0, 0));
    engine::DOScale(object->transform(), scale, 0.2f)->SetUpdate(true);
}

// ---- close --------------------------------------------------------------------------------------------

engine::Routine PopUpManager::PopupCloseEffect(GameObject* popup, std::function<void()> done,
                                               GameObject* window, GameObject* dim) {
    GameObject* source = popup ? popup : popupObject.get();
    if (!window)
        window = engine::kit::ChildAt(source, 0);
    if (!dim)
        dim = engine::kit::ChildAt(source, 1);
    // Runs beside the fold, and at 0.3 s outlasts its 0.25 s; a caller that destroys the popup
    // when this routine ends cuts off the last of the fade.
    FadeDim(dim, 0.0f, 0.3f);
    if (window) {
        engine::SequencePtr fold = FoldWindow(window);
        co_await fold;
    } else {
        // With no window to fold, the wait lasts as long as the fold would (0.1 + 0.15 s), so
        // `done` comes at the same moment either way.
        co_await engine::WaitForSecondsRealtime(0.25f);
    }
    if (done)
        done();
}

engine::Routine PopUpManager::PopupCloseEffect2(GameObject* popup, std::function<void()> done) {
    FadeDim(engine::kit::ChildAt(popup, 0), 0.0f, 0.3f);
    if (popup) {
        engine::SequencePtr fold = FoldWindow(popup);
        co_await fold;
    } else {
        co_await engine::WaitForSecondsRealtime(0.25f);
    }
    if (done)
        done();
}

// The second slot's variant: a null popup means popupObject2. The fade's length follows the game
// speed although the fade runs on real time: 0.3 s at time scale 1, 0.15 s at 0.5, none at 0. The
// fold keeps its 0.25 s.
engine::Routine PopUpManager::PopupCloseEffect3(GameObject* popup, std::function<void()> done) {
    GameObject* source = popup ? popup : popupObject2.get();
    GameObject* window = engine::kit::ChildAt(source, 0);
    // While the game is paused the dim goes at once.
    FadeDim(engine::kit::ChildAt(source, 1), 0.0f, 0.3f * engine::Time::timeScale());
    if (window) {
        engine::SequencePtr fold = FoldWindow(window);
        co_await fold;
    } else {
        co_await engine::WaitForSecondsRealtime(0.25f);
    }
    if (done)
        done();
}

// Leaves the object in place at alpha 0, where PopupOpenEffect_Scale can show it again. With a
// null object nothing starts and `done` is not called.
void PopUpManager::PopupCloseEffect_Alpha(GameObject* object, std::function<void()> done) {
    if (!object)
        return;
    engine::TweenAlpha* fade = engine::TweenAlpha::Begin(object, 0.2f, 0.0f);
    fade->ignoreTimeScale = true;
    fade->SetOnFinished(std::move(done));
}

void PopUpManager::PopupCloseEffect_Scale(GameObject* object, std::function<void()> done) {
    StartCoroutine(CoPopupCloseEffect_Scale(object, std::move(done)));
}

// The object and `done` are taken by value so that they live in the coroutine's frame across the
// wait. A null object skips the shrink, yet `done` still runs.
engine::Routine PopUpManager::CoPopupCloseEffect_Scale(Ref<GameObject> object, std::function<void()> done) {
    if (object) {
        engine::Vector3TweenPtr shrink = engine::DOScale(object->transform(), 0.0f, 0.1f);
        shrink->SetUpdate(true);
        co_await shrink;
    }
    if (done)
        done();
}

// ---- destruction --------------------------------------------------------------------------------------

void PopUpManager::DestroyPopup() {
    if (GameObject* go = popupObject.get()) {
        Destroy(go);
        popupObject = nullptr;
    }
}

void PopUpManager::DestroyPopup2() {
    if (GameObject* go = popupObject2.get()) {
        Destroy(go);
        popupObject2 = nullptr;
    }
}

engine::Routine PopUpManager::DestoryPopupWithEffect(Ref<GameObject> popup) {
    if (!popup)
        co_return;
    {
        engine::Routine step = PopupCloseEffect(popup.get());
        co_await std::move(step);
    }
    if (GameObject* go = popup.get())
        Destroy(go);
}

// The close routines destroy the popup they began to close, never the one that took the slot during
// the fold: a failure popup that replaced a closing question (GameServerError removes what is there)
// must outlive the question's close.
engine::Routine PopUpManager::CoDestroyPopUp(GameObject*) {
    Ref<GameObject> closing = popupObject;
    {
        engine::Routine step = PopupCloseEffect(nullptr);
        co_await std::move(step);
    }
    // The slot is left as it is, since by now it may hold a newer popup.
    if (GameObject* go = closing.get())
        Destroy(go);
}

engine::Routine PopUpManager::CoDestroyPopUp2(GameObject*) {
    Ref<GameObject> closing = popupObject2;
    {
        engine::Routine step = PopupCloseEffect3(popupObject2.get());
        co_await std::move(step);
    }
    if (GameObject* go = closing.get())
        Destroy(go);
}

// Closes a question after either answer, and decides what else the answer means once the fold is
// over. Flags set by a yes action that ran on the same click are therefore seen here.
engine::Routine PopUpManager::CoDestroyYes(GameObject*) {
    Ref<GameObject> closing = popupObject;
    // Noted before the wait: if the popup is destroyed during the fold, `closing` reads empty
    // afterwards, and the code below could take the battle result's branch for an answer given in
    // the main slot.
    const bool mainHeld = static_cast<bool>(closing);
    {
        engine::Routine step = PopupCloseEffect(nullptr);
        co_await std::move(step);
    }
    InitGameManager* holder = InitGameManager::Ins();
    SceneManager* sm = SceneManager::Ins();
    const bool backKeyPrompt = holder && holder->clickBackKeyInStartScene;
    // Read and reset in one go, whatever the scene, so the flag covers one answer and does not
    // carry over to the next.
    const bool leadsOn = std::exchange(answerLeadsOn, false);
    if (sm && sm->s_currentScene == SceneManager::S_START_SCENE && !sm->isWifiUseConfirm && !backKeyPrompt &&
        !leadsOn) {
        // A question the player turned down before the download was accepted ends the client.
        if (GameObject* go = closing.get())
            Destroy(go);
        if (holder)
            holder->FinishGOS();
    }
    // This chain picks one slot: naverAppPopup comes first even when the main slot is held, then
    // the main slot, then the battle result.
    if (mainHeld && !naverAppPopup) {
        if (GameObject* go = closing.get()) {
            Detach(go);
            Destroy(go);
        }
    } else if (naverAppPopup) {
        GameObject* go = naverAppPopup.get();
        Detach(go);
        Destroy(go);
    } else if (battleResultPopup) {
        // Found by its instance name, so the text must match the prefab's name with the clone
        // suffix. The result screen and the question go first, then the main scene loads.
        if (GameObject* result = GameObject::Find("pf_BattleResult(Clone)"))
            Destroy(result);
        GameObject* go = battleResultPopup.get();
        Detach(go);
        Destroy(go);
        if (sm)
            sm->LoadScene(SceneManager::S_MAIN_SCENE);
    }
    // Cleared last, because backKeyPrompt above is read from it: cleared earlier, turning down the
    // back-key prompt on the start scene would finish the client.
    if (holder && holder->clickBackKeyInStartScene)
        holder->clickBackKeyInStartScene = false;
}

engine::Routine PopUpManager::CoDestroyOneShot() {
    co_yield nullptr;
    co_await engine::WaitForSeconds(1.5f);
    // The slot is read after the delay, so the popup that closes is the one held at that moment,
    // not the one shown when the routine began.
    Ref<GameObject> closing = popupObject;
    {
        engine::Routine step = PopupCloseEffect(nullptr);
        co_await std::move(step);
    }
    if (GameObject* go = closing.get())
        Destroy(go);
}

engine::Routine PopUpManager::CoDestroyAndGoMain(GameObject*) {
    Ref<GameObject> closing = popupObject;
    {
        engine::Routine step = PopupCloseEffect(nullptr);
        co_await std::move(step);
    }
    if (GameObject* go = closing.get())
        Destroy(go);
    if (SceneManager* sm = SceneManager::Ins())
        sm->LoadScene(SceneManager::S_MAIN_SCENE);
}

// ---- click actions ------------------------------------------------------------------------------------

void PopUpManager::DestroyTouch(GameObject* clicked) {
    PlaySound(CLICK_BTN);
    StartCoroutine(CoDestroyPopUp(clicked));
}

void PopUpManager::DestroyTouch2(GameObject* clicked) {
    PlaySound(CLICK_BTN);
    StartCoroutine(CoDestroyPopUp2(clicked));
}

void PopUpManager::DestroyYes(GameObject* clicked) {
    StartCoroutine(CoDestroyYes(clicked));
}

// A refusal takes the same routine as a yes, so on the start scene it can end the client.
void PopUpManager::DestroyBackground(GameObject* clicked) {
    PlaySound(CANCEL_BTN);
    StartCoroutine(CoDestroyYes(clicked));
}

void PopUpManager::DestroyNoWithBounce(GameObject* clicked) {
    PlaySound(CANCEL_BTN);
    if (clicked) {
        // The button bounce: a short press-in and back.
        engine::Transform* t = clicked->transform();
        // The bounce is relative to the button's own size: a button at 1.2 dips to 1.08 in 0.05 s
        // and returns to 1.2 in 0.1 s. That is done before the 0.25 s fold ends.
        Vector3 rest = t->localScale();
        auto in = engine::DOScale(t, rest * 0.9f, 0.05f);
        in->SetEase(engine::Ease::Linear).SetUpdate(true);
        auto out = engine::DOScale(t, rest, 0.1f);
        out->SetEase(engine::Ease::OutBack).SetUpdate(true);
        engine::SequencePtr bounce = engine::Tweens::NewSequence();
        bounce->Append(in).Append(out);
        bounce->SetUpdate(true).SetLink(clicked);
    }
    // CoDestroyPopUp, not CoDestroyYes: a refused purchase just closes, without the start-scene
    // and slot rules.
    StartCoroutine(CoDestroyPopUp(clicked));
}

void PopUpManager::DestroyAfterYes(GameObject* clicked) {
    StartCoroutine(CoDestroyPopUp(clicked));
}

void PopUpManager::DestroyAndGoMain(GameObject* clicked) {
    StartCoroutine(CoDestroyAndGoMain(clicked));
}

void PopUpManager::CancelLanguageChange(GameObject*) {
    PlaySound(CANCEL_BTN);
    auto language = static_cast<TranslationLanguage>(previousLanguage);
    // The live language and the saved setting are put back together; restoring just one would
    // leave the saved choice at odds with the texts on screen.
    TextTranslator::ChangeTextLanguage(language);
    engine::PlayerPrefs::SetInt("LanguageType", previousLanguage);
    if (GameObject* go = languageExitPopup.get()) {
        Detach(go);
        Destroy(go);
    }
}

void PopUpManager::DestroyChattingQuestion(GameObject*) {
    PlaySound(CANCEL_BTN);
    if (GameObject* go = chattingPopup.get()) {
        Detach(go);
        Destroy(go);
    }
}

void PopUpManager::QuitGame(GameObject*) {
    PlaySound(CANCEL_BTN);
    if (InitGameManager* holder = InitGameManager::Ins())
        holder->FinishGOS();
}
