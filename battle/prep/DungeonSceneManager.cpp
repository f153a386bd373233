/*
 * Runs the day-of-week dungeon scene from its start to the entry into a battle. Awake finds the
 * page, the ready screen and the map effects, and CoStart then initialises the page, lets the
 * scene's opener act, plays or skips the opening effect and checks the tutorial. The order in
 * CoStart matters: the opener may reopen a continent through Turn_On_Dungeon_Page, which needs the
 * page's quest list and must clear playOpenEffect_ before that flag is read. Later the dungeon
 * entries show the ready screen through On_ReadyToBattle, and a BATTLE_START event starts the
 * battle entry.
 */
#include "battle/prep/DungeonSceneManager.h"

#include <algorithm>

#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "battle/prep/DungeonBattleStart.h"
#include "battle/prep/DungeonTutorials.h"
#include "battle/prep/Dungeon_Page_Ctr.h"
#include "battle/prep/PrepServices.h"
#include "battle/prep/ReadyToBattleCtr.h"
#include "battle/scene/BattleSceneServices.h"
#include "data/InitGameManager.h"
#include "data/UserDataManager.h"
#include "engine/core/Template.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIRect.h"

using engine::GameObject;

namespace {

engine::Ref<DungeonSceneManager>& Cached() {
    static engine::Ref<DungeonSceneManager> instance;
    return instance;
}

// The dialogue that introduces the dungeon tutorial.
constexpr int kDungeonTutorialDialogue = 4401113;
constexpr int kDungeonTutorial = 891113;

}  // namespace

// The cached manager is used while it lives and is not about to be destroyed. Otherwise the scene
// is searched and the result cached, null included, so a null answer is searched for again at the
// next call.
DungeonSceneManager* DungeonSceneManager::Ins() {
    engine::Ref<DungeonSceneManager>& instance = Cached();
    if (DungeonSceneManager* m = instance.get(); m && !m->destroyPending())
        return m;
    DungeonSceneManager* found = engine::GameObject::FindObjectOfType<DungeonSceneManager>(true);
    instance = found && !found->destroyPending() ? found : nullptr;
    return instance.get();
}

void DungeonSceneManager::Awake() {
    uiRoot_ = dungeon_battle::UiRootOf(gameObject());
    GameObject* pageObject = engine::kit::Child(uiRoot_.get(), "Dungeon_Page");
    page_ = dungeon_battle::ComponentOn<Dungeon_Page_Ctr>(pageObject);
    // The ready screen is a child of the page, so without a page ready_ stays null and
    // On_ReadyToBattle and Off_ReadyToBattle do nothing.
    if (pageObject)
        ready_ =
            dungeon_battle::ComponentOn<ReadyToBattleCtr>(engine::kit::Child(pageObject, "ReadyToBattle"));
    if (GameObject* effects = engine::kit::Child(gameObject(), "MapEffect")) {
        // The order of the children is what gives each effect its index in StartMapEffects.
        for (engine::Transform* child : effects->transform()->children())
            mapEffectList_.emplace_back(child->gameObject());
    }
    if (SceneManager* sm = SceneManager::Ins(); sm && uiRoot_)
        sm->ContrainUIRoot(uiRoot_.get());
    Cached() = this;
}

void DungeonSceneManager::Start() {
    StartCoroutine("CoStart", CoStart());
}

void DungeonSceneManager::OnDestroy() {
    // Only its own entry is cleared: a newer manager may have put itself in the cache before this
    // one is destroyed.
    if (Cached().get() == this)
        Cached() = nullptr;
}

engine::Routine DungeonSceneManager::CoStart() {
    if (SoundManager* sound = SoundManager::Instance())
        co_await sound->PlayBGM(921004);
    dungeon_battle::ListenForBattleStart(this);
    if (page_)
        page_->Init_Dungeon_Page();
    if (PrefabManager* prefabs = PrefabManager::Ins())
        prefabs->LoadDungeonScenePrefab();
    // The opener's action (a battle's way back opens the fought continent here) runs now.
    if (SceneManager* sm = SceneManager::Ins())
        sm->CompleteToLoadScene();
    if (page_) {
        page_->CheckOrdinaryEvents();
        if (playOpenEffect_) {
            page_->StartCoroutine(page_->OpenEffect());
        } else {
            // EffectReady flattens the main title and the subtitle, and OpenEffect would normally
            // grow them again. Here only the subtitle is brought back to full size, so the main
            // title stays invisible.
            page_->EffectReady();
            if (GameObject* sub = page_->subTitle())
                sub->transform()->SetLocalScale({1, 1, 1});
        }
    }
    StartMapEffects();
    CheckTutorial();
    started_ = true;
}

void DungeonSceneManager::StartMapEffects() {
    struct Scroll {
        size_t entry;
        engine::Vector2 to;
        float seconds;
    };
    // Entries 2 and 3 are only shown and hidden.
    static constexpr Scroll kScrolls[] = {{0, {0, 5}, 2.0f}, {1, {0, 5}, 2.0f}, {4, {10, 5}, 20.0f}};
    for (const Scroll& s : kScrolls) {
        GameObject* effect = s.entry < mapEffectList_.size() ? mapEffectList_[s.entry].get() : nullptr;
        auto* mesh = effect ? effect->GetComponentInChildren<engine::MeshRenderer>(true) : nullptr;
        if (!mesh)
            continue;
        engine::DOOffset(mesh, s.to, s.seconds)
            ->SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Restart);
    }
}

void DungeonSceneManager::Turn_On_Dungeon_Page(int quest_id) {
    if (page_)
        page_->Turn_On_Dungeon_List(quest_id);
    // CoStart reads this flag once, after the opener's action, so a call made by that action skips
    // the effect.
    playOpenEffect_ = false;
}

void DungeonSceneManager::On_ReadyToBattle() {
    if (!ready_)
        return;
    GameObject* screen = ready_->gameObject();
    screen->SetActive(true);
    screen->transform()->SetLocalPosition({0, 0, 0});
    engine::kit::FadeAlpha(screen, 1.0f, 0.1f);
}

void DungeonSceneManager::Off_ReadyToBattle() {
    if (!ready_)
        return;
    GameObject* screen = ready_->gameObject();
    // The screen is moved out of view only when the fade has ended, and it stays active there.
    // On_ReadyToBattle brings it back to the origin. The reference covers a screen destroyed
    // during the fade.
    engine::kit::FadeAlphaThen(screen, 0.0f, 0.1f, [held = engine::Ref<GameObject>(screen)] {
        if (GameObject* s = held.get())
            s->transform()->SetLocalPosition({-3000, 0, 0});
    });
}

void DungeonSceneManager::MapEffectOnOff(bool on) {
    for (auto& effect : mapEffectList_) {
        if (effect)
            effect->SetActive(on);
    }
}

void DungeonSceneManager::OnEvent(DungeonEventType type, engine::Component*, const DungeonEventArgs& args) {
    if (type != DungeonEventType::BATTLE_START)
        return;
    r_area area;
    p_deck deck;
    if (!dungeon_battle::ReadArgs(args, area, deck))
        return;
    StartCoroutine(dungeon_battle::Start(area, deck, entering_));
}

void DungeonSceneManager::CheckTutorial() {
    const UserDataManager* users = UserDataManager::Ins();
    if (!UserDataManager::TUTORIAL_ENABLE || !users || !users->userData)
        return;
    if (users->userData->tutorial != kDungeonTutorial)
        return;
    const r_tutorial* row = dungeon_battle::TutorialRow(kDungeonTutorial);
    if (!row)
        return;
    // The row and the step are copied because the popup opens only after the dialogue, when the
    // callback runs.
    const r_tutorial tutorial = *row;
    const int step = users->userData->tutorial2;
    dungeon_battle::OpenTutorialAfterDialogue(this, uiRoot_.get(), &PrefabManager::PF_Tutorial_Dungeon,
                                              kDungeonTutorialDialogue, [tutorial, step](GameObject* popup) {
                                                  popup->AddComponent<DungeonTutorial>()->Popup(tutorial,
                                                                                                step, {});
                                              });
}
