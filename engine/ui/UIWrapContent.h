// UIWrapContent: a recycling list. Its children are laid out one item size apart along the scroll
// view's direction; as the view scrolls, children that leave one end are moved to the other end and
// onInitializeItem(object, wrapIndex, realIndex) tells the game which data row they now show.
// realIndex is the item's position over itemSize (down the screen it is 0, -1, -2... vertically, as
// in the toolkit). With minIndex != maxIndex items stop at that range.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class UIPanel;
class UIScrollView;

class UIWrapContent : public Component {
  public:
    int itemSize = 100;
    bool cullContent = true;
    int minIndex = 0;
    int maxIndex = 0;
    bool hideInactive = false;

    std::function<void(GameObject* go, int wrapIndex, int realIndex)> onInitializeItem;

    // Re-reads the children, lays them out from the start and initialises each.
    void SortBasedOnScrollMovement();
    void SortAlphabetically();
    // Moves the children that left the view to its other end.
    void WrapContent();

    void Start() override;
    void Deserialize(const nlohmann::json& fields) override;

  private:
    bool CacheScrollView();
    void ResetChildPositions();
    void UpdateItem(Transform* item, int index);

    UIPanel* panel_ = nullptr;
    UIScrollView* scroll_ = nullptr;
    bool horizontal_ = false;
    bool firstTime_ = true;
    std::vector<Transform*> children_;
};

}  // namespace engine
