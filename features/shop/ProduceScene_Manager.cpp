/*
 * Keeps track of the current gacha overlay, equips it and takes it down again. Awake enters the
 * object as the current one and prepares the gacha screen and a hidden reward popup; Start swaps
 * the music. DestroyGacha restores the bars and the music while the object still exists, then
 * clears the entry and destroys it. OnDestroy clears the entry and the back handler also for an
 * overlay removed another way.
 */
#include "features/shop/ProduceScene_Manager.h"

#include "app/lobby/QuickMoveSet_Ctr.h"
#include "app/lobby/Topinfo_Moonkindle_Ctr.h"
#include "app/popup/RewardPopupCtr.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "engine/core/Singleton.h"
#include "engine/core/Template.h"
#include "engine/ui/ScreenKit.h"
#include "features/shop/GachaCtr.h"

using engine::GameObject;

namespace {

engine::Ref<ProduceScene_Manager>& Current() {
    static engine::Ref<ProduceScene_Manager> current;
    return current;
}

}  // namespace

ProduceScene_Manager* ProduceScene_Manager::Ins() {
    // An overlay that has begun to close counts as none, even while its object still exists.
    if (ProduceScene_Manager* m = Current().get(); m && !m->destroyed_ && !m->destroyPending())
        return m;
    return nullptr;
}

void ProduceScene_Manager::Awake() {
    Current() = this;
    if (GameObject* screen = engine::kit::Child(gameObject(), "Gacha")) {
        auto* ctr = screen->GetComponent<GachaCtr>();
        gachaCtr = ctr ? ctr : screen->AddComponent<GachaCtr>();
    }
    PrefabManager* prefabs = PrefabManager::Ins();
    PrefabRef shape = prefabs && prefabs->PF_RewardPopup
                          ? prefabs->PF_RewardPopup
                          : PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_RewardPopup"));
    if (shape) {
        if (GameObject* made = engine::Instantiate(*shape, transform())) {
            auto* popup = made->GetComponent<RewardPopupCtr>();
            rewardPopup = popup ? popup : made->AddComponent<RewardPopupCtr>();
            made->SetActive(false);
        }
    }
}

void ProduceScene_Manager::Start() {
    if (SoundManager* sound = SoundManager::Instance()) {
        // The playing track must be noted before the new one starts, or closing would bring back
        // the shop music itself.
        previousBGM = sound->currentPlayBGM;
        StartCoroutine(sound->PlayBGM(kMusic));
    }
}

void ProduceScene_Manager::OnDestroy() {
    // A newer overlay may have entered itself by now, and its entry must stay.
    if (Current().get() == this)
        Current() = nullptr;
    if (engine::Singleton<SceneManager>::Existing())
        BackOff("SceneMove");
}

void ProduceScene_Manager::SceneMove(GameObject*) {
    // The handler leaves the list first, because DestroyGacha turns off the top bar's back button
    // only when BackButtonList is empty.
    BackOff("SceneMove");
    if (ProduceScene_Manager* open = Ins())
        open->DestroyGacha();
}

void ProduceScene_Manager::DestroyGacha() {
    if (destroyed_)
        return;
    SceneManager* sm = SceneManager::Ins();
    if (sm && sm->s_currentScene == SceneManager::S_MAIN_SCENE && sm->BackButtonList.empty())
        if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get())
            bar->Off_BackButton();
    if (sm && sm->quickMoveSetPanel && sm->quickMoveSetPanel->activeSelf())
        if (QuickMoveSet_Ctr* bar = QuickMoveSet_Ctr::Get())
            bar->ButtonImageControl(sm->s_currentScene);
    if (sm && sm->s_currentScene == SceneManager::S_MYROOM_SCENE && QuickMoveHooks::Ins().myRoomCharacterMute)
        QuickMoveHooks::Ins().myRoomCharacterMute(false);
    // The coroutine runs on the sound manager, since this object is destroyed below and could not
    // carry it to its end.
    if (SoundManager* sound = SoundManager::Instance())
        sound->StartCoroutine(sound->PlayBGM(previousBGM));
    destroyed_ = true;
    if (Current().get() == this)
        Current() = nullptr;
    if (sm) {
        BackOff("SceneMove");
        sm->popupState = ScenePopupState::NONE;
    }
    engine::Object::Destroy(gameObject());
}
