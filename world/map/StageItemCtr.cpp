/*
 * Shows one area as a stage row, filled in two steps. Init stores the area and sets the notices
 * and reward at once, while the title and cost are written by a coroutine that Start begins and
 * that waits for Init. Awake has to come before Init, which skips the sprites and labels not yet
 * found.
 */
#include "world/map/StageItemCtr.h"
#include "engine/ui/ScreenKit.h"

#include "engine/ui/UIEventListener.h"

using engine::kit::Child;
using engine::kit::Show;
using engine::kit::Widget;

void StageItemCtr::Awake() {
    engine::GameObject* go = gameObject();
    background = go->GetComponent<engine::UISprite>();
    rewardItem = Widget<engine::UISprite>(go, "RewardItem");
    rewardCount = Widget<engine::UILabel>(go, "RewardItem/CountLabel");
    title = Widget<engine::UILabel>(go, "StageTitle/Label");
    cost = Widget<engine::UILabel>(go, "APInfo/Label");
    clearLabel = Child(go, "NoticeLabel/ClearLabel");
    newLabel = Child(go, "NoticeLabel/NewLabel");
    Show(clearLabel, false);
    Show(newLabel, false);
    // The handler and area are read at click time, so a click before Init does nothing.
    engine::kit::BindClick(go, this, [](StageItemCtr* me) {
        if (me->onClick_ && me->area)
            me->onClick_(*me->area);
    });
}

void StageItemCtr::Start() {
    StartCoroutine(WriteLabelsOnceInitialised());
}

void StageItemCtr::Init(const r_area& shown, int isNew, std::function<void(const r_area&)> onClick) {
    area = shown;
    onClick_ = std::move(onClick);
    // Set after the area is stored, because the waiting coroutine dereferences the area once this
    // is true.
    isInit = true;
    Show(clearLabel, isNew == 0);
    Show(newLabel, isNew != 0);
    if (shown.is_boss == 1 && background)
        background->SetSpriteName("stage_panel2");
    if (rewardItem)
        rewardItem->SetSpriteName(std::to_string(shown.clear_reward_type));
    if (rewardCount)
        rewardCount->SetText(std::to_string(shown.clear_reward_count));
}

engine::Routine StageItemCtr::WriteLabelsOnceInitialised() {
    while (!isInit)
        co_yield nullptr;
    if (title)
        title->SetText(area->area_name);
    if (cost)
        cost->SetText(std::to_string(area->need_capsule));
}
