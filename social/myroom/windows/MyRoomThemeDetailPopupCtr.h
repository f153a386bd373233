// The theme detail popup: the theme's products with what is owned and still to buy, without a
// purchase; it leaves the room's input as it was.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "social/myroom/windows/ThemeCounts.h"
#include "social/myroom/windows/WindowParts.h"

namespace engine {
class UIGrid;
class UILabel;
class UIScrollView;
}  // namespace engine
class PF_MyRoomThemeItemCtr;

class MyRoomThemeDetailPopupCtr : public engine::Component {
  public:
    static constexpr int kSlots = 10;

    engine::UILabel* title = nullptr;
    engine::UILabel* txt = nullptr;
    engine::UIScrollView* scrollView = nullptr;
    engine::UIGrid* grid = nullptr;
    std::vector<engine::Ref<PF_MyRoomThemeItemCtr>> itemSlots;
    ThemeCounts counts;

    void SetData(int theme_id);
    void OnPopup();
    // Shows product d of the list in its slot (d mod 10), or hides that slot when there is none.
    void SetSlotData(int d);
    void ClosePopup();

    void Awake() override;

  private:
    myroom_parts::PopupFold fold_;
};
