// The open and close effects every popup window uses, the destroy routines of the slots and the click
// actions the popups attach to their buttons and dim backgrounds.
#include "app/popup/PopUpManager.h"
#include "app/popup/PopupParts.h"
#include "app/popup/PopupTween.h"
#include "app/scene/SceneManager.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"

using engine::GameObject;
using engine::Ref;
using engine::Vector3;
using popup_tween::Ease;

namespace {

GameObject* ChildIndex(GameObject* go, int index) {
    if (!go) return nullptr;
    engine::Transform* t = go->transform()->GetChild(index);
    return t ? t->gameObject() : nullptr;
}

// Folds a window into a line and shrinks the line: the close of every popup window.
engine::Routine FoldWindow(Ref<GameObject> window) {
    {
        engine::Routine step = popup_tween::Scale(window, Vector3(1, 0.01f, 0), 0.1f, Ease::Linear, true);
        co_await std::move(step);
    }
    {
        engine::Routine step = popup_tween::Scale(window, Vector3(0.1f, 0.01f, 0), 0.15f, Ease::OutCubic, true);
        co_await std::move(step);
    }
}

engine::Routine UnfoldWindow(Ref<GameObject> window) {
    {
        engine::Routine step = popup_tween::Scale(window, Vector3(1, 0.01f, 0), 0.1f, Ease::Linear, true);
        co_await std::move(step);
    }
    {
        engine::Routine step = popup_tween::Scale(window, Vector3(1, 1, 1), 0.15f, Ease::OutCubic, true);
        co_await std::move(step);
    }
}

void Detach(GameObject* go) {
    if (go) go->transform()->SetParent(nullptr);
}

}  // namespace

// ---- open ---------------------------------------------------------------------------------------------

void PopUpManager::PopupOpenEffect(GameObject* popup, float dimAlpha, GameObject* window, GameObject* dim) {
    PlaySound(OPEN_POPUP);
    if (!popup) {
        window = ChildIndex(popupObject, 0);
        dim = ChildIndex(popupObject, 1);
    } else {
        if (!window) window = ChildIndex(popup, 0);
        if (!dim) dim = ChildIndex(popup, 1);
        popup->SetActive(true);
    }
    if (dim) {
        popup_tween::SetAlpha(dim, 0.0f);
        StartCoroutine(popup_tween::Alpha(dim, dimAlpha, 0.3f, popup_tween::kDefaultEase, true));
    }
    if (window) {
        window->transform()->SetLocalScale(Vector3(0.1f, 0.01f, 0));
        StartCoroutine(UnfoldWindow(window));
    }
}

void PopUpManager::PopupOpenEffect2(GameObject* popup, float dimAlpha) {
    if (!popup) return;
    PlaySound(OPEN_POPUP);
    if (GameObject* dim = ChildIndex(popup, 0)) {
        popup_tween::SetAlpha(dim, 0.0f);
        StartCoroutine(popup_tween::Alpha(dim, dimAlpha, 0.3f, popup_tween::kDefaultEase, true));
    }
    popup->transform()->SetLocalScale(Vector3(0.1f, 0.01f, 0));
    StartCoroutine(UnfoldWindow(popup));
}

void PopUpManager::PopupOpenEffect_Scale(GameObject* object, float scale, bool playSound) {
    if (!object) return;
    if (playSound) PlaySound(OPEN_POPUP);
    popup_tween::SetAlpha(object, 1.0f);
    object->transform()->SetLocalScale(Vector3(0, 0, 0));
    StartCoroutine(popup_tween::Scale(object, Vector3(scale, scale, scale), 0.2f, popup_tween::kDefaultEase, true));
}

// ---- close --------------------------------------------------------------------------------------------

engine::Routine PopUpManager::PopupCloseEffect(GameObject* popup, std::function<void()> done, GameObject* window,
                                               GameObject* dim) {
    GameObject* source = popup ? popup : popupObject.get();
    if (!window) window = ChildIndex(source, 0);
    if (!dim) dim = ChildIndex(source, 1);
    if (dim) StartCoroutine(popup_tween::Alpha(dim, 0.0f, 0.3f, popup_tween::kDefaultEase, true));
    if (window) {
        {
            engine::Routine step = FoldWindow(window);
            co_await std::move(step);
        }
    } else {
        co_await engine::WaitForSecondsRealtime(0.25f);
    }
    if (done) done();
}

engine::Routine PopUpManager::PopupCloseEffect2(GameObject* popup, std::function<void()> done) {
    if (GameObject* dim = ChildIndex(popup, 0)) {
        StartCoroutine(popup_tween::Alpha(dim, 0.0f, 0.3f, popup_tween::kDefaultEase, true));
    }
    if (popup) {
        {
            engine::Routine step = FoldWindow(popup);
            co_await std::move(step);
        }
    } else {
        co_await engine::WaitForSecondsRealtime(0.25f);
    }
    if (done) done();
}

engine::Routine PopUpManager::PopupCloseEffect3(GameObject* popup, std::function<void()> done) {
    GameObject* source = popup ? popup : popupObject2.get();
    GameObject* window = ChildIndex(source, 0);
    if (GameObject* dim = ChildIndex(source, 1)) {
        // While the game is paused the dim goes at once.
        StartCoroutine(
            popup_tween::Alpha(dim, 0.0f, 0.3f * engine::Time::timeScale(), popup_tween::kDefaultEase, true));
    }
    if (window) {
        {
            engine::Routine step = FoldWindow(window);
            co_await std::move(step);
        }
    } else {
        co_await engine::WaitForSecondsRealtime(0.25f);
    }
    if (done) done();
}

void PopUpManager::PopupCloseEffect_Alpha(GameObject* object, std::function<void()> done) {
    if (!object) return;
    StartCoroutine([](Ref<GameObject> target, std::function<void()> then) -> engine::Routine {
        {
            engine::Routine step = popup_tween::Alpha(target, 0.0f, 0.2f, popup_tween::kDefaultEase, true);
            co_await std::move(step);
        }
        if (then) then();
    }(object, std::move(done)));
}

void PopUpManager::PopupCloseEffect_Scale(GameObject* object, std::function<void()> done) {
    StartCoroutine(CoPopupCloseEffect_Scale(object, std::move(done)));
}

engine::Routine PopUpManager::CoPopupCloseEffect_Scale(Ref<GameObject> object, std::function<void()> done) {
    {
        engine::Routine step = popup_tween::Scale(object, Vector3(0, 0, 0), 0.1f, popup_tween::kDefaultEase, true);
        co_await std::move(step);
    }
    if (done) done();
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
    if (!popup) co_return;
    {
        engine::Routine step = PopupCloseEffect(popup.get());
        co_await std::move(step);
    }
    if (GameObject* go = popup.get()) Destroy(go);
}

engine::Routine PopUpManager::CoDestroyPopUp(GameObject*) {
    {
        engine::Routine step = PopupCloseEffect(nullptr);
        co_await std::move(step);
    }
    if (GameObject* go = popupObject.get()) Destroy(go);
}

engine::Routine PopUpManager::CoDestroyPopUp2(GameObject*) {
    {
        engine::Routine step = PopupCloseEffect3(popupObject2.get());
        co_await std::move(step);
    }
    if (GameObject* go = popupObject2.get()) Destroy(go);
}

engine::Routine PopUpManager::CoDestroyYes(GameObject*) {
    {
        engine::Routine step = PopupCloseEffect(nullptr);
        co_await std::move(step);
    }
    InitGameManager* holder = InitGameManager::Ins();
    SceneManager* sm = SceneManager::Ins();
    const bool backKeyPrompt = holder && holder->clickBackKeyInStartScene;
    if (sm && sm->s_currentScene == SceneManager::S_START_SCENE && !sm->isWifiUseConfirm && !backKeyPrompt) {
        // A question the player turned down before the download was accepted ends the client.
        if (GameObject* go = popupObject.get()) Destroy(go);
        if (holder) holder->FinishGOS();
    }
    if (popupObject && !naverAppPopup) {
        GameObject* go = popupObject.get();
        Detach(go);
        Destroy(go);
    } else if (naverAppPopup) {
        GameObject* go = naverAppPopup.get();
        Detach(go);
        Destroy(go);
    } else if (battleResultPopup) {
        if (GameObject* result = GameObject::Find("pf_BattleResult(Clone)")) Destroy(result);
        GameObject* go = battleResultPopup.get();
        Detach(go);
        Destroy(go);
        if (sm) sm->LoadScene(SceneManager::S_MAIN_SCENE);
    }
    if (holder && holder->clickBackKeyInStartScene) holder->clickBackKeyInStartScene = false;
}

engine::Routine PopUpManager::CoDestroyOneShot() {
    co_yield nullptr;
    co_await engine::WaitForSeconds(1.5f);
    {
        engine::Routine step = PopupCloseEffect(nullptr);
        co_await std::move(step);
    }
    if (GameObject* go = popupObject.get()) Destroy(go);
}

engine::Routine PopUpManager::CoDestroyAndGoMain(GameObject*) {
    {
        engine::Routine step = PopupCloseEffect(nullptr);
        co_await std::move(step);
    }
    if (GameObject* go = popupObject.get()) Destroy(go);
    if (SceneManager* sm = SceneManager::Ins()) sm->LoadScene(SceneManager::S_MAIN_SCENE);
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

void PopUpManager::DestroyYes(GameObject* clicked) { StartCoroutine(CoDestroyYes(clicked)); }

void PopUpManager::DestroyBackground(GameObject* clicked) {
    PlaySound(CANCEL_BTN);
    StartCoroutine(CoDestroyYes(clicked));
}

void PopUpManager::DestroyNoWithBounce(GameObject* clicked) {
    PlaySound(CANCEL_BTN);
    if (clicked) {
        // The button bounce: a short press-in and back.
        StartCoroutine([](Ref<GameObject> button) -> engine::Routine {
            Vector3 rest = button->transform()->localScale();
            {
                engine::Routine step = popup_tween::Scale(button, rest * 0.9f, 0.05f, Ease::Linear, true);
                co_await std::move(step);
            }
            {
                engine::Routine step = popup_tween::Scale(button, rest, 0.1f, Ease::OutBack, true);
                co_await std::move(step);
            }
        }(clicked));
    }
    StartCoroutine(CoDestroyPopUp(clicked));
}

void PopUpManager::DestroyAfterYes(GameObject* clicked) { StartCoroutine(CoDestroyPopUp(clicked)); }

void PopUpManager::DestroyAndGoMain(GameObject* clicked) { StartCoroutine(CoDestroyAndGoMain(clicked)); }

void PopUpManager::CancelLanguageChange(GameObject*) {
    PlaySound(CANCEL_BTN);
    auto language = static_cast<TranslationLanguage>(previousLanguage);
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
    if (InitGameManager* holder = InitGameManager::Ins()) holder->FinishGOS();
}
