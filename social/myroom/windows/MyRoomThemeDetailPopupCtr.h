// The theme detail popup: the theme's products with what is owned and still to buy, without a
// purchase; it leaves the room's input as it was.
#pragma once

#include "engine/core/Component.h"
#include "social/myroom/windows/ThemeSlotList.h"
#include "social/myroom/windows/WindowParts.h"

namespace engine {
class UILabel;
}  // namespace engine

class MyRoomThemeDetailPopupCtr : public engine::Component, public ThemeSlotList {
  public:
    engine::UILabel* title = nullptr;
    engine::UILabel* txt = nullptr;

    void SetData(int theme_id);
    void OnPopup();
    void ClosePopup();

    void Awake() override;

  private:
    myroom_parts::PopupFold fold_;
};
