/*
 * Shows one inventory item in detail and leads the player through selling it. The detail popup
 * posts a sell or use event, the sell check settles the count and gold and posts them, and the
 * confirmation runs the callback it was opened with. The popups do not call each other: each keeps
 * a copy of the item row and sends it along with the event, and the inventory screen opens the
 * next one. Each removes its back entry and hides itself before it posts, and cancelling either
 * sell step asks for the detail popup again.
 */
#include "features/inventory/ItemSellPopups.h"

#include <algorithm>
#include <utility>

#include "app/popup/PopupActions.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "features/inventory/MainInventoryItemCtr.h"
#include "units/SceneEventBus.h"

using engine::GameObject;
using engine::kit::BindClick;
using engine::kit::EnsureWidget;
using engine::kit::SetLabel;
using engine::kit::Show;
using engine::kit::WhileAlive;
using popup_actions::Tap;
using popup_actions::Unlist;
using Category = r_main_inventory_item::ItemCategory;
using Type = MainInventoryEventType;

namespace {

// The receiver reads `args` by position and by exact type, so their order and types are a contract
// with MainInventoryCtr::OnEvent. Without an event manager the post is dropped.
void Post(Type type, engine::Component* sender, std::vector<std::any> args) {
    if (MainInventoryEventManager* bus = MainInventoryEventManager::Ins())
        bus->PostNotification(type, sender, args);
}

// Picks the name key or the explanation key of the master row and translates it; no master row
// gives an empty text.
std::string Text(const std::optional<r_main_inventory_item>& item, bool name) {
    if (!item)
        return {};
    return TextTranslator::GetText(name ? item->item_name_tk : item->explanation_tk);
}

}  // namespace

// --- detail --------------------------------------------------------------------------------------------

void ItemDetailInfoPopupCtr::Awake() {
    BindClick(gameObject(), "Buttons/ConfirmButton", this, &ItemDetailInfoPopupCtr::OnConfirmClick);
    BindClick(gameObject(), "Buttons/SellButton", this, &ItemDetailInfoPopupCtr::OnClickSell);
    BindClick(gameObject(), "Buttons/UseButton", this, &ItemDetailInfoPopupCtr::OnClickUse);
    BindClick(gameObject(), "BlackBg", this, &ItemDetailInfoPopupCtr::OnClose);
    gameObject()->SetActive(false);
}

void ItemDetailInfoPopupCtr::InitPopup(const p_main_inventory_item& given) {
    BackOn("OnClose", &ItemDetailInfoPopupCtr::CloseByBack);
    // A row made for an item the player may not hold (an attendance reward) comes without its master
    // row: it is named by the master data and offers neither a use nor a sale.
    p_main_inventory_item row = given;
    // Taken before the master row is filled in below. Taken after it, an item the player does not
    // hold would be offered for use or sale.
    const bool held = row.master.has_value();
    if (!held) {
        const InitGameManager* holder = engine::Singleton<InitGameManager>::Existing();
        if (const r_main_inventory_item* item = holder ? holder->ItemRow(row.item_id) : nullptr)
            row.master = *item;
    }
    row_ = row;
    if (MainInventoryItemCtr* cell =
            EnsureWidget<MainInventoryItemCtr>(gameObject(), "ItemIcon/PF_MainInventoryItem"))
        cell->InitItemForItemShow(row);
    SetLabel(gameObject(), "ItemPanel/ItemName", Text(row.master, true));
    SetLabel(gameObject(), "Explanation", Text(row.master, false));
    // The popup is reused for one item after another, so the buttons of the last one are hidden
    // before one is chosen.
    for (const char* path : {"Buttons/SellButton", "Buttons/UseButton", "Buttons/ConfirmButton"}) {
        Show(engine::kit::Child(gameObject(), path), false);
    }
    const char* button = nullptr;
    // Use goes before sale: an ITEM_GET_SELECT row with a sell_price of 100 still shows only the
    // use button. At most one button is switched on, so both can take the same centre position.
    if (held && (row.master->item_category == Category::ITEM_GET_RANDOM ||
                 row.master->item_category == Category::ITEM_GET_SELECT)) {
        button = "Buttons/UseButton";
    } else if (held && row.master->sell_price >= 1) {
        button = "Buttons/SellButton";
    }
    if (button) {
        if (GameObject* go = engine::kit::Child(gameObject(), button)) {
            go->SetActive(true);
            go->transform()->SetLocalPosition({0, 0, 0});
        }
    }
    gameObject()->SetActive(true);
}

void ItemDetailInfoPopupCtr::Hide() {
    BackOff("OnClose");
    gameObject()->SetActive(false);
}

void ItemDetailInfoPopupCtr::OnClose() {
    PopUpManager::PlaySound(922006);
    Hide();
}

// The back key closes it without the background's sound.
void ItemDetailInfoPopupCtr::CloseByBack() {
    Hide();
}

void ItemDetailInfoPopupCtr::OnConfirmClick() {
    Tap();
    Hide();
}

void ItemDetailInfoPopupCtr::OnClickSell() {
    // Hidden first, so this popup's back entry is gone before the next popup adds its own.
    Hide();
    if (row_)
        Post(Type::ITEM_SELL_CHECK_POPUP, this, {*row_});
}

void ItemDetailInfoPopupCtr::OnClickUse() {
    Hide();
    if (row_)
        Post(Type::ITEM_USE_READY, this, {*row_});
}

// --- sell check -----------------------------------------------------------------------------------------

void ItemSellCheckPopupCtr::Awake() {
    BindClick(gameObject(), "BlackBg", this, &ItemSellCheckPopupCtr::OnCancelClick);
    BindClick(gameObject(), "Buttons/PlusButton", this, &ItemSellCheckPopupCtr::OnClickPlus);
    BindClick(gameObject(), "Buttons/MinusButton", this, &ItemSellCheckPopupCtr::OnClickMinus);
    BindClick(gameObject(), "Buttons/MaxButton", this, &ItemSellCheckPopupCtr::OnClickMax);
    BindClick(gameObject(), "Buttons/MinButton", this, &ItemSellCheckPopupCtr::OnClickMin);
    gameObject()->SetActive(false);
}

void ItemSellCheckPopupCtr::InitPopup(const p_main_inventory_item& row) {
    BackOn("OnCancelClick", &ItemSellCheckPopupCtr::OnCancelClick);
    row_ = row;
    SetLabel(gameObject(), "ItemExplanation/Title", Text(row.master, true));
    SetLabel(gameObject(), "ItemExplanation/Label", Text(row.master, false));
    // Starts at one unit. A row with no units starts at 0, which RefreshSellInfo shows as a grey
    // confirm button without a click.
    count_ = row.amound > 0 ? 1 : 0;
    RefreshSellInfo();
    if (MainInventoryItemCtr* cell = EnsureWidget<MainInventoryItemCtr>(gameObject(), "MainInventoryItem"))
        cell->InitItemForItemShow(row);
    gameObject()->SetActive(true);
}

void ItemSellCheckPopupCtr::RefreshSellInfo() {
    // Three units at a sell_price of 250 give 750; without a master row the gold is 0.
    gold_ = count_ * (row_ && row_->master ? row_->master->sell_price : 0);
    SetLabel(gameObject(), "GoldCount/Label", SceneManager::GetCommaNum(gold_));
    SetLabel(gameObject(), "SellItemCount/Word_Input/Label", SceneManager::GetCommaNum(count_));
    GameObject* confirm = engine::kit::Child(gameObject(), "Buttons/Confirm");
    if (!confirm)
        return;
    if (auto* widget = confirm->GetComponent<engine::UIWidget>()) {
        widget->SetColor(count_ >= 1 ? engine::Color::white : engine::Color::grey);
    }
    // The click follows the count, so it is set on each refresh: emptied below 1, put back from 1
    // on. Binding it once in Awake would leave a grey button that still sells.
    auto* listener = engine::UIEventListener::Get(confirm);
    if (count_ < 1) {
        listener->onClick = {};
        return;
    }
    listener->onClick =
        WhileAlive(this, [](ItemSellCheckPopupCtr* me, GameObject*) { me->OnConfirmClick(); });
}

// Each of the four count buttons proposes a number here, and CheckNum settles it and redraws the
// gold.
void ItemSellCheckPopupCtr::SetCount(int count) {
    Tap();
    count_ = count;
    CheckNum();
}

void ItemSellCheckPopupCtr::CheckNum() {
    if (count_ < 1) {
        count_ = 1;
    } else if (count_ > Owned()) {
        count_ = Owned();
    }
    RefreshSellInfo();
}

void ItemSellCheckPopupCtr::OnClickPlus() {
    // With 5 owned and 5 chosen, the proposed 6 is cut back to 5.
    SetCount(std::clamp(count_ + 1, 0, Owned()));
}
void ItemSellCheckPopupCtr::OnClickMinus() {
    // std::clamp needs its lower bound not to exceed the upper one; the inner max keeps that true
    // when nothing is owned.
    SetCount(std::clamp(count_ - 1, 1, std::max(1, Owned())));
}
void ItemSellCheckPopupCtr::OnClickMax() {
    SetCount(Owned());
}
void ItemSellCheckPopupCtr::OnClickMin() {
    SetCount(1);
}

void ItemSellCheckPopupCtr::OnConfirmClick() {
    BackOff("OnCancelClick");
    // Settles the count and its gold once more, so the two numbers posted below belong together.
    CheckNum();
    gameObject()->SetActive(false);
    // Count, gold, row is the order OnEvent reads. Both numbers are ints, so swapping them would
    // pass its casts unnoticed.
    if (row_)
        Post(Type::ITEM_SELL_CONFIRM_POPUP, this, {count_, gold_, *row_});
}

void ItemSellCheckPopupCtr::OnCancelClick() {
    if (SoundManager* sound = engine::Singleton<SoundManager>::Existing())
        sound->PlaySFX2(922006);
    BackOff("OnCancelClick");
    gameObject()->SetActive(false);
    if (row_)
        Post(Type::ITEM_DETAIL_INFO_POPUP, this, {*row_});
}

// --- confirmation ---------------------------------------------------------------------------------------

void ItemSellConfirmCtr::Awake() {
    BindClick(gameObject(), "Buttons/Confirm", this, &ItemSellConfirmCtr::OnConfirmClick);
    BindClick(gameObject(), "Buttons/Cancel", this, &ItemSellConfirmCtr::OnCancelClick);
    gameObject()->SetActive(false);
}

// Takes gold before count, the reverse of the event's order. The count is kept here and handed to
// `onConfirm` when the player agrees.
void ItemSellConfirmCtr::InitPopup(const p_main_inventory_item& row, int gold, int count,
                                   std::function<void(int)> onConfirm) {
    BackOn("OnCancelClick", &ItemSellConfirmCtr::OnCancelClick);
    row_ = row;
    count_ = count;
    onConfirm_ = onConfirm ? std::move(onConfirm) : [](int) {};
    SetLabel(gameObject(), "MainInventoryItem/Amount/Label", SceneManager::GetCommaNum(count));
    SetLabel(gameObject(), "GoldCount/Label", SceneManager::GetCommaNum(gold));
    if (auto* icon = engine::kit::Widget<engine::UISprite>(gameObject(), "MainInventoryItem/ItemSprite")) {
        icon->SetSpriteName(std::to_string(row.item_id));
    }
    gameObject()->SetActive(true);
}

void ItemSellConfirmCtr::OnConfirmClick() {
    BackOff("OnCancelClick");
    gameObject()->SetActive(false);
    // Once: a second tap while the sale runs sells nothing more.
    if (auto action = std::exchange(onConfirm_, {}))
        action(count_);
}

void ItemSellConfirmCtr::OnCancelClick() {
    BackOff("OnCancelClick");
    gameObject()->SetActive(false);
    // Dropped with the cancel, so the abandoned sale's callback cannot run from here later.
    onConfirm_ = {};
    if (row_)
        Post(Type::ITEM_DETAIL_INFO_POPUP, this, {*row_});
}
