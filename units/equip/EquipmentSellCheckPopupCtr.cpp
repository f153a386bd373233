/*
 * Asks before pieces are sold, showing the gold the caller worked out, and leaves the sale itself
 * to the callback. InitPopup stores what OnConfirm later tests; valuable pieces need a second yes
 * before Finish runs the callback.
 */
#include "units/equip/EquipmentSellCheckPopupCtr.h"

#include "data/TextTranslator.h"
#include "engine/ui/ScreenKit.h"
#include "units/equip/EquipPopupSupport.h"
#include "units/equip/EquipSaleRules.h"

using namespace equip_popup;

void EquipmentSellCheckPopupCtr::Awake() {
    engine::kit::BindClick(gameObject(), "Buttons/Confirm", this, &EquipmentSellCheckPopupCtr::OnConfirm);
    engine::kit::BindClick(gameObject(), "BlackBg", this, &EquipmentSellCheckPopupCtr::Close);
    gameObject()->SetActive(false);
}

void EquipmentSellCheckPopupCtr::InitPopup(std::vector<p_equip> pieces, int gold,
                                           std::function<void()> onConfirm) {
    BackOn("Close", &EquipmentSellCheckPopupCtr::Close);
    onConfirm_ = onConfirm ? std::move(onConfirm) : [] {};
    // Has to come before the warning text is chosen, because HasValuable reads the stored list.
    pieces_ = std::move(pieces);
    engine::kit::SetLabel(gameObject(), "GoldCount/Label", SceneManager::GetCommaNum(gold));
    engine::kit::SetLabel(gameObject(), "InfomationLabel",
                          TextTranslator::GetText(equip_rules::HasValuable(pieces_) ? "EQ_SELL_CAUTION_2"
                                                                                    : "EQUIP_SALE_EXPLAIN"));
    gameObject()->SetActive(true);
}

void EquipmentSellCheckPopupCtr::OnConfirm() {
    Tap();
    if (!equip_rules::HasValuable(pieces_)) {
        Finish();
        return;
    }
    Ask(ask, TextTranslator::GetText("EQ_SELL_CAUTION_2"),
        engine::kit::WhileAlive(this, [](EquipmentSellCheckPopupCtr* me) { me->Finish(); }));
}

void EquipmentSellCheckPopupCtr::Finish() {
    BackOff("Close");
    // Hidden first: the sale may open the next popup.
    gameObject()->SetActive(false);
    // Taken out of the member first, so a callback that opens this popup again can store a new one
    // while it still runs.
    if (auto action = std::move(onConfirm_))
        action();
}

// Shared by the dark background and the back key. Clearing the callback also frees whatever it
// captured, and the sale does not run.
void EquipmentSellCheckPopupCtr::Close() {
    Tap();
    BackOff("Close");
    onConfirm_ = {};
    gameObject()->SetActive(false);
}
