/*
 * Plays the reward drop as one coroutine per box. BattleReward::Awake fills up the box objects and
 * caches their components, and ItemBoxDrop then picks a box by formation position and starts its
 * routine. The state they share is isActive: it is set before the routine starts and cleared once
 * the box is back at rest, and NowBoxActive reads it.
 */
#include "battle/result/BattleReward.h"

#include <string>

#include "app/sound/SoundManager.h"
#include "battle/scene/BattleSceneManager.h"
#include "battle/units/BattleUnitCtr.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UISprite.h"

void BattleRewardBoxCtr::Awake() {
    Init();
}

// Resetting a box in the middle of a drop drops its pending onDone as well, since only the routine
// calls it.
void BattleRewardBoxCtr::Init() {
    if (drop_.IsRunning())
        drop_.Stop();
    // The routine is stopped before this, as it could otherwise go on and start its next move
    // after the tweens are gone.
    engine::DOKill(transform());
    if (auto* s = GetComponent<engine::UISprite>()) {
        s->SetSpriteName("box_battle");
        s->SetAlpha(0);
    }
    if (engine::GameObject* effect = engine::kit::Child(gameObject(), "Effect"))
        effect->SetActive(false);
    if (engine::GameObject* item = engine::kit::Child(gameObject(), "Item")) {
        engine::kit::SetWidgetAlpha(item, 0);
        item->transform()->SetLocalPosition({0, 0, 0});
    }
    transform()->SetLocalPosition({0, 0, 0});
    transform()->SetLocalScale({1, 1, 1});
    isActive = false;
}

void BattleRewardBoxCtr::ItemBoxPopupAndOpen(BattleUnitCtr* unit, int /*itemId*/,
                                             std::function<void()> onDone) {
    isActive = true;
    // Drop calls onDone without a test, and calling an empty std::function throws, so an empty one
    // becomes a no-op.
    if (!onDone)
        onDone = [] {};
    // The place is read once, so the drop no longer depends on the unit after this call.
    engine::Vector3 at = unit ? unit->transform()->position() : transform()->position();
    drop_ = StartCoroutine(Drop(at, std::move(onDone)));
}

// The awaited steps add up to 0.3 + 0.6 + 0.3 + 1.0 + 0.2 = 2.4 seconds before onDone runs.
engine::Routine BattleRewardBoxCtr::Drop(engine::Vector3 at, std::function<void()> onDone) {
    engine::Transform* t = transform();
    t->SetPosition(at);
    if (auto* s = GetComponent<engine::UISprite>())
        engine::DOFade(s, 1.0f, 0.2f)->SetUpdate(true);
    SoundManager::PlayEffect(922009);
    co_await engine::DOMove(t, at + engine::Vector3{0, 0.1f, 0}, 0.3f)
        ->SetEase(engine::Ease::OutQuart)
        .SetUpdate(true);
    co_await engine::DOMove(t, at, 0.6f)->SetEase(engine::Ease::OutBounce).SetUpdate(true);
    co_await engine::WaitForSecondsRealtime{0.3f};
    // Without a scene or icon the target stays the drop point, and the box shrinks where it lies.
    engine::Vector3 icon = at;
    if (BattleSceneManager* scene = BattleSceneManager::Existing(); scene && scene->boxIcon)
        icon = scene->boxIcon->transform()->position();
    // Not awaited: the 0.8 second shrink runs alongside the 1.0 second flight and ends before the
    // box arrives.
    engine::DOScale(t, 0.4f, 0.8f)->SetEase(engine::Ease::InSine).SetUpdate(true);
    co_await engine::DOMove(t, icon, 1.0f)->SetEase(engine::Ease::OutCubic).SetUpdate(true);
    if (auto* s = GetComponent<engine::UISprite>())
        s->SetAlpha(0);
    if (engine::GameObject* explo = engine::kit::Child(gameObject(), "star_explo"))
        explo->SetActive(true);
    co_await engine::WaitForSecondsRealtime{0.2f};
    // The box still counts as active during this call; isActive falls only at the end of the
    // routine.
    onDone();
    // The rest state without stopping this routine from inside itself.
    engine::DOKill(t);
    if (auto* s = GetComponent<engine::UISprite>())
        s->SetAlpha(0);
    t->SetLocalPosition({0, 0, 0});
    t->SetLocalScale({1, 1, 1});
    isActive = false;
}

void BattleReward::Awake() {
    // The scene's reward object may come without its boxes: the missing ones are made here.
    engine::Transform* t = transform();
    // With three children present, i starts at 3 and Box4 and Box5 are added.
    for (int i = t->childCount(); i < kBoxes; ++i) {
        engine::GameObject* go = engine::GameObject::Create("Box" + std::to_string(i + 1), t);
        go->AddComponent<engine::UISprite>();
        for (const char* child : {"Effect", "Item", "star", "star_explo"})
            engine::GameObject::Create(child, go->transform());
    }
    // The child order decides which position a box serves; the object names play no part.
    for (int i = 0; i < kBoxes; ++i) {
        engine::GameObject* go = t->GetChild(i)->gameObject();
        auto* box = go->GetComponent<BattleRewardBoxCtr>();
        boxes_[static_cast<size_t>(i)] = box ? box : go->AddComponent<BattleRewardBoxCtr>();
    }
}

// On an early return no box starts and onDone is not called.
void BattleReward::ItemBoxDrop(BattleUnitCtr* unit, const npc_reward* reward, std::function<void()> onDone) {
    if (!reward || reward->npc_reward_id == 0 || !unit)
        return;
    // The value is used directly as the index: 0 takes the first box, 4 the last, and 5 is turned
    // away.
    const int position = static_cast<int>(unit->unit.position);
    // Five boxes serve positions 1 to 5; an enemy in the sixth place shows none.
    if (position < 0 || position >= kBoxes)
        return;
    SoundManager::PlayEffect(922035);
    boxes_[static_cast<size_t>(position)]->ItemBoxPopupAndOpen(unit, reward->npc_reward_id,
                                                               std::move(onDone));
}

// The entries are null until Awake has filled them, hence the test on each pointer.
bool BattleReward::NowBoxActive() const {
    for (const BattleRewardBoxCtr* b : boxes_)
        if (b && b->isActive)
            return true;
    return false;
}

void BattleReward::AllItemBoxReset() {
    for (BattleRewardBoxCtr* b : boxes_)
        if (b)
            b->Init();
}
