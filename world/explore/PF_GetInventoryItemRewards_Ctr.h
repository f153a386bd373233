// A row of item icons: the rewards that a daily content's areas or a site's stages can drop, in the
// order given. Its slots are the children of its grid; ids beyond them are not shown, and an id
// without an inventory item row hides its slot.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/UIGrid.h"

class PF_GetInventoryItemRewards_Ctr : public engine::Component {
  public:
    void Awake() override;
    void InitReward(const std::vector<int>& itemIds);

    std::vector<engine::GameObject*> rewardList;
    engine::UIGrid* grid = nullptr;
    // The ids the slots show, in slot order (0 for a hidden slot).
    std::vector<int> shownIds;
};
