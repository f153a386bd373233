/*
 * Fills a fixed row of reward slots from a list of item ids. Awake collects the grid's children as
 * the slots, so it has to run before InitReward, which pairs each slot with the id at the same
 * index.
 */
#include "world/explore/PF_GetInventoryItemRewards_Ctr.h"
#include "engine/ui/ScreenKit.h"

#include <algorithm>

#include "app/scene/SceneManager.h"
#include "data/InitGameManager.h"
#include "engine/ui/UISprite.h"

void PF_GetInventoryItemRewards_Ctr::Awake() {
    grid = engine::kit::Widget<engine::UIGrid>(gameObject(), "Grid");
    if (!grid)
        grid = GetComponent<engine::UIGrid>();
    if (grid) {
        for (engine::Transform* slot : *grid->transform())
            rewardList.push_back(slot->gameObject());
    }
}

void PF_GetInventoryItemRewards_Ctr::InitReward(const std::vector<int>& itemIds) {
    const InitGameManager* holder = InitGameManager::Ins();
    // Every id starts at 0, so a slot skipped below keeps 0 and nothing remains of an earlier
    // call.
    shownIds.assign(rewardList.size(), 0);
    for (size_t i = 0; i < rewardList.size(); ++i) {
        engine::GameObject* slot = rewardList[i];
        // The index test comes first, so itemIds is not read past its end: with three slots and
        // two ids, the third slot gets null and is hidden.
        const r_main_inventory_item* item =
            i < itemIds.size() && holder ? holder->ItemRow(itemIds[i]) : nullptr;
        engine::kit::Show(slot, item != nullptr);
        if (!item)
            continue;
        shownIds[i] = item->item_id;
        // The item's icon on the plain frame, without a count.
        if (auto* frame = slot->GetComponent<engine::UISprite>())
            frame->SetSpriteName("reward_frame1");
        // The icon comes from the item bundle, as every reward icon's does.
        if (auto* icon = engine::kit::Widget<engine::UISprite>(slot, "Icon")) {
            if (SceneManager* scenes = SceneManager::Ins())
                scenes->LoadSpriteItem(std::to_string(item->item_id), icon);
        }
        engine::kit::Show(engine::kit::Child(slot, "Count"), false);
    }
    if (grid)
        grid->Reposition();
}
