/*
 * Sells extra equipment slots for gems and shows the count before and after. init fills the labels
 * and opens the popup; a press on the buy button checks the slot limit, then the gems, and starts
 * one server purchase whose code comes back through OnResult. Slots and gems are read from the
 * user data whenever they are needed, so the labels must be filled again after that data changes.
 * The second popup at the end shows similar figures but buys nothing itself: it runs the action it
 * was given.
 */
#include "features/inventory/InventoryAddCtr.h"

#include "app/popup/PopupActions.h"
#include "boot/Common.h"
#include "boot/ServerCall.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/ui/ScreenKit.h"

using engine::GameObject;
using engine::kit::BindClick;
using engine::kit::SetLabel;
using engine::kit::WhileAlive;
using popup_actions::Ask;
using popup_actions::Tap;
using popup_actions::Unlist;

namespace {}  // namespace

void InventoryAddCtr::Awake() {
    if (GameObject* buy = engine::kit::Child(gameObject(), "ButtonBuy")) {
        BindClick(buy, this, &InventoryAddCtr::ClickExpansionEquipmentSlotButton);
    }
    if (GameObject* bg = engine::kit::Child(gameObject(), "BlackBG")) {
        BindClick(bg, this, &InventoryAddCtr::Close);
    }
    gameObject()->SetActive(false);
}

// Gives 0 while no user data is held, so a missing manager reads as an empty account rather than
// as an error.
int InventoryAddCtr::Slots() const {
    const UserDataManager* users = engine::Singleton<UserDataManager>::Existing();
    return users && users->userData ? users->userData->equipment_slot : 0;
}

// Adds both balances: with lon 20 and cash_lon 15 the player has 35, which covers kGemsNeeded
// although neither balance does alone.
int InventoryAddCtr::Gems() const {
    const UserDataManager* users = engine::Singleton<UserDataManager>::Existing();
    return users && users->userData ? users->userData->lon + users->userData->cash_lon : 0;
}

void InventoryAddCtr::FillLabels() {
    SetLabel(gameObject(), "BeforeLabel", std::to_string(Slots()));
    SetLabel(gameObject(), "AfterLabel", std::to_string(Slots() + kStep));
    SetLabel(gameObject(), "Count/Label", std::to_string(Gems()));
}

// At kMaxSlots the player gets a message instead, the popup stays closed and `onBought` is not
// stored.
void InventoryAddCtr::init(std::function<void()> onBought) {
    if (Slots() >= kMaxSlots) {
        ServerCallHooks::Popup(PopupText::Plain(TextTranslator::GetText("EQ_SLOT_MAX_TXT")));
        return;
    }
    if (onBought)
        onBought_ = std::move(onBought);
    FillLabels();
    gameObject()->SetActive(true);
}

void InventoryAddCtr::ClickExpansionEquipmentSlotButton() {
    Tap();
    // Tested again because an unanswered purchase can leave the popup open at the limit.
    if (Slots() >= kMaxSlots) {
        ServerCallHooks::Popup(PopupText::Plain(TextTranslator::GetText("EQ_SLOT_MAXIMUM")));
        return;
    }
    if (Gems() >= kGemsNeeded) {
        // One purchase at a time: a second press while one is on its way buys nothing.
        if (buying_)
            return;
        if (UserDataManager::Ins()) {
            buying_ = true;
            // Kept for a purchase without an answer: OnResult compares it with the slots read
            // afterwards.
            slotsBefore_ = Slots();
            StartCoroutine(Buy());
        }
        return;
    }
    Ask(ask, TextTranslator::GetText("SB_NOT_ENOUGH_GEM"), WhileAlive(this, [](InventoryAddCtr* me) {
            if (me->openShop)
                me->openShop();
        }));
}

engine::Routine InventoryAddCtr::Buy() {
    if (UserDataManager* users = UserDataManager::Ins()) {
        // Named: GCC 12 destroys the captures of an awaited temporary twice.
        std::function<void(int)> onResult =
            WhileAlive(this, [](InventoryAddCtr* me, int code) { me->OnResult(code); });
        co_await users->CoExpansionEquipmentSlot(0, std::move(onResult));
    }
    // Cleared here too, so a run that ends without OnResult does not block the next press.
    buying_ = false;
}

void InventoryAddCtr::OnResult(int code) {
    buying_ = false;
    if (code == UserDataManager::kExpansionUnanswered) {
        // Told by the road; the popup and the bag show the slots the account read again holds.
        FillLabels();
        // Going from 100 to 105 slots counts as bought and the owner is told; still at 100, there
        // is nothing to tell.
        if (Slots() > slotsBefore_ && onBought_)
            onBought_();
        return;
    }
    if (code == 1) {
        ServerCallHooks::Popup(PopupText::Plain(Common::ReplaceAll(
            TextTranslator::GetText("EQ_SLOT_UP_SUCCESS"), "#value", std::to_string(kStep))));
        FillLabels();
        if (onBought_)
            onBought_();
        // At the limit there is no further step to offer: 495 slots become 500 and the popup
        // closes. Below it the popup stays open for another purchase.
        if (Slots() >= kMaxSlots)
            gameObject()->SetActive(false);
    } else if (code == -1) {
        ServerCallHooks::Popup(PopupText::Plain(TextTranslator::GetText("NOT_ENOUGH_GEM")));
    } else {
        ServerCallHooks::Popup(PopupText::Plain(TextTranslator::GetText("EQ_SLOT_UP_FAIL")));
    }
}

void InventoryAddCtr::Close() {
    Tap();
    gameObject()->SetActive(false);
}

void EquipmentSlotExpansionCheckPopupCtr::Awake() {
    if (GameObject* go = engine::kit::Child(gameObject(), "Buttons/Confirm")) {
        BindClick(go, this, &EquipmentSlotExpansionCheckPopupCtr::Confirm);
    }
    if (GameObject* go = engine::kit::Child(gameObject(), "Buttons/Cancel")) {
        BindClick(go, this, &EquipmentSlotExpansionCheckPopupCtr::Cancel);
    }
    transform()->SetLocalPosition({0, 0, 0});
    gameObject()->SetActive(false);
}

// The slot type is ignored and the price is only displayed; any charge is up to `onConfirm`. An
// empty action is replaced by one that does nothing.
void EquipmentSlotExpansionCheckPopupCtr::InitPopup(int, int added, int price,
                                                    std::function<void()> onConfirm) {
    onConfirm_ = onConfirm ? std::move(onConfirm) : [] {};
    BackOn("Cancel", &EquipmentSlotExpansionCheckPopupCtr::Cancel);
    SetLabel(gameObject(), "InfomationLabel",
             Common::ReplaceAll(TextTranslator::GetText("MAININVEN_EXTEND_SLOT"), "#value",
                                std::to_string(InventoryAddCtr::kMaxSlots)));
    const UserDataManager* users = engine::Singleton<UserDataManager>::Existing();
    const int slots = users && users->userData ? users->userData->equipment_slot : 0;
    SetLabel(gameObject(), "SlotCount/before", std::to_string(slots));
    SetLabel(gameObject(), "SlotCount/after", std::to_string(slots + added));
    SetLabel(gameObject(), "Buttons/Confirm/Label", std::to_string(price));
    gameObject()->SetActive(true);
}

void EquipmentSlotExpansionCheckPopupCtr::Confirm() {
    BackOff("Cancel");
    Tap();
    // Moved into a local first, so the member no longer owns the action while it runs.
    if (auto action = std::move(onConfirm_))
        action();
    gameObject()->SetActive(false);
}

void EquipmentSlotExpansionCheckPopupCtr::Cancel() {
    BackOff("Cancel");
    Tap();
    gameObject()->SetActive(false);
}
