// What both theme popups list: the theme's counts in ten pooled product slots under the list's grid
// ("Scroll View/Grid/item_0" ... "item_9"), the first ten filled at once and the rest reached as the list
// scrolls, two slots refilled at a time.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "social/myroom/windows/ThemeCounts.h"

namespace engine {
class GameObject;
class UIGrid;
class UIScrollView;
}  // namespace engine
class PF_MyRoomThemeItemCtr;

class ThemeSlotList {
  public:
    static constexpr int kSlots = 10;

    engine::UIScrollView* scrollView = nullptr;
    engine::UIGrid* grid = nullptr;
    std::vector<engine::Ref<PF_MyRoomThemeItemCtr>> itemSlots;
    ThemeCounts counts;

    // Shows product d of the list in its slot (d mod 10), or hides that slot when there is none.
    void SetSlotData(int d);

  protected:
    // The list's scroll view, grid and slots below `root`.
    void FindSlots(engine::GameObject* root);
    // The first ten products in their slots, the others hidden.
    void FillSlots();
    // The slots' refilling while the list scrolls, a routine of `owner` ("CoRecycleScroll").
    void StartRecycle(engine::Component& owner);
    // The refilling stopped and the list back at its start.
    void StopRecycle(engine::Component& owner);
};
