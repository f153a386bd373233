// The theme purchase popup: an icon form that asks whether to buy, a list form with the theme's
// products, what is owned and still to buy and the total cost, and an icon form after a purchase.
// It asks the server only for the copies still to buy, and the theme counts as bought (applied to the
// floor unless it was bought for storage) only once the server accepted.
#pragma once

#include <functional>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "engine/core/Component.h"
#include "social/myroom/windows/ThemeSlotList.h"
#include "social/myroom/windows/WindowParts.h"

namespace engine {
class GameObject;
class UILabel;
class UISprite;
}  // namespace engine

class MyRoomThemeBuyPopupCtr : public ScreenCtr<MyRoomThemeBuyPopupCtr>, public ThemeSlotList {
  public:
    enum class PopupMode { NONE = 0, BUYICON = 1, BUYLIST = 2, SIMPLEICON = 3 };

    engine::GameObject* noListUI = nullptr;
    engine::UILabel* titleIcon = nullptr;
    engine::UILabel* txtIcon = nullptr;
    engine::UISprite* productImg = nullptr;
    engine::GameObject* buyBtnIcon = nullptr;
    engine::GameObject* cancelBtnIcon = nullptr;
    engine::GameObject* okBtn = nullptr;
    engine::GameObject* listUI = nullptr;
    engine::UILabel* titleList = nullptr;
    engine::UILabel* txtList = nullptr;
    engine::UILabel* costTxt = nullptr;
    engine::GameObject* costObj = nullptr;
    engine::GameObject* buyBtnList = nullptr;
    engine::GameObject* cancelBtnList = nullptr;

    int totalCost = 0;
    PopupMode popupMode = PopupMode::NONE;
    std::function<void()> onBought;
    bool toStorage = false;
    // The purchase is on its way: the popup is hidden and waits for the server.
    bool buying = false;

    void BuyIconPopupOpen(int theme_id);
    void StorageIconPopupOpen(int theme_id);
    void BuyListPopupOpen(int theme_id, bool to_storage, std::function<void()> bought);
    void SimpleIconPopupOpen(int theme_id);
    void OnPopup();
    void OnBuyBtn();
    void ClosePopup();

    void Awake() override;

  private:
    void BindParts() override;
    void IconForm(int theme_id, bool storage);
    void Hide();
    void OnBuyComplete(bool accepted);
    myroom_parts::PopupFold fold_;
};
