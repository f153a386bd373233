/*
 * Drives one inventory cell, from filling it with a piece to answering presses on it. Awake routes
 * the press events to OnPress, and InitItem stores the callbacks, draws the piece and builds a
 * fresh corner mark. OnPress then branches on the panel's shared static mode: normal mode runs a
 * hold timer, while other modes flip isSelected, change the mark and call the matching callback.
 * SetTooltipCtr has to supply the tooltip and the info panel before a hold or a tap in normal mode
 * has something to show.
 */
#include "features/inventory/PF_ItemForMainInventoryCtr.h"

#include "app/popup/PopupActions.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UISprite.h"
#include "features/inventory/EquipmentPanelCtr.h"
#include "features/inventory/ToolTipCtr.h"
#include "units/equip/EquipInfoCtr.h"

using engine::GameObject;
using engine::kit::Show;
using engine::kit::WhileAlive;
using popup_actions::Tap;

// Looks the mark's objects up once under the cell and starts hidden, which matches the initial
// state NORMAL.
StateMark::StateMark(GameObject* cell) {
    state_object_ = engine::kit::Child(cell, "State");
    icon_ = engine::kit::Widget<engine::UISprite>(cell, "State/Icon");
    label_ = engine::kit::Child(cell, "State/Label");
    Show(state_object_, false);
}

// Records the state even when the widgets are absent, so state() stays right on a cell without a
// mark. CHECK and LOCK share the icon and differ in its sprite; CHARA swaps the icon for the
// label. NORMAL hides the parent and leaves the children as they were, since the next visible
// state sets both again.
void StateMark::Set(StateMarkType type) {
    state_ = type;
    Show(state_object_, type != StateMarkType::NORMAL);
    switch (type) {
        case StateMarkType::NORMAL:
            break;
        case StateMarkType::CHECK:
        case StateMarkType::LOCK:
            if (icon_) {
                icon_->gameObject()->SetActive(true);
                icon_->SetSpriteName(type == StateMarkType::CHECK ? "check_1" : "lock_icon");
            }
            Show(label_, false);
            break;
        case StateMarkType::CHARA:
            if (icon_)
                icon_->gameObject()->SetActive(false);
            Show(label_, true);
            break;
    }
    if (icon_)
        icon_->MakePixelPerfect();
}

void PF_ItemForMainInventoryCtr::Awake() {
    if (const auto* sprite = GetComponent<engine::UISprite>()) {
        iconHeight = static_cast<float>(sprite->height());
        iconWidth = static_cast<float>(sprite->width());
    }
    engine::UIEventListener::Get(gameObject())->onPress = WhileAlive(
        this, [](PF_ItemForMainInventoryCtr* me, GameObject*, bool pressed) { me->OnPress(pressed); });
}

void PF_ItemForMainInventoryCtr::InitItem(const p_equip& piece, PieceAction onSelect,
                                          PieceAction onUnselect) {
    // Empty callbacks become functions that do nothing, so OnPress can call them without a test.
    onSelect_ = onSelect ? std::move(onSelect) : [](const p_equip&) {};
    onUnselect_ = onUnselect ? std::move(onUnselect) : [](const p_equip&) {};
    Item_p_equip(&piece, nullptr, nullptr);
    isSelected = false;
    mark_.emplace(gameObject());
    // LOCK is set from the piece itself; a unit's piece gets its CHARA mark only when StateCheck
    // is called afterwards.
    mark_->Set(piece.is_lock == 1 ? StateMarkType::LOCK : StateMarkType::NORMAL);
}

void PF_ItemForMainInventoryCtr::InitItem(const p_equip& piece, PieceAction onSelect, PieceAction onUnselect,
                                          std::function<void(const p_equip&, engine::UISprite*)> onLongPress,
                                          std::function<void()> onRelease) {
    InitItem(piece, std::move(onSelect), std::move(onUnselect));
    // Kept for the callers that hand them; the cell shows the tooltip itself.
    onLongPress_ = onLongPress ? std::move(onLongPress) : [](const p_equip&, engine::UISprite*) {};
    onRelease_ = onRelease ? std::move(onRelease) : [] {};
}

void PF_ItemForMainInventoryCtr::SetTooltipCtr(ToolTipCtr* toolTip, EquipInfoCtr* equipInfo) {
    toolTip_ = engine::Ref<ToolTipCtr>(toolTip);
    equipInfo_ = engine::Ref<EquipInfoCtr>(equipInfo);
}

// The lock wins over the unit mark: a locked piece with a unit keeps LOCK.
void PF_ItemForMainInventoryCtr::StateCheck() {
    const p_equip* shown = piece();
    if (shown && shown->is_lock != 1 && shown->unit_id != 0 && mark_)
        mark_->Set(StateMarkType::CHARA);
}

// Clears the tick without calling onUnselect_, so the caller hears nothing back. A CHARA mark also
// falls to NORMAL here, and StateCheck can put it on again.
void PF_ItemForMainInventoryCtr::UnSelect() {
    const p_equip* shown = piece();
    if (!shown || shown->is_lock == 1)
        return;
    if (mark_)
        mark_->Set(StateMarkType::NORMAL);
    isSelected = false;
}

void PF_ItemForMainInventoryCtr::OnPress(bool pressed) {
    const EquipmentPanelMode mode = EquipmentPanelCtr::equipmentPanelMode;
    if (mode == EquipmentPanelMode::NORMAL) {
        pressed_ = pressed;
        if (pressed) {
            // Stopping by name first keeps a single hold timer running per cell.
            StopCoroutine("ToolTipRoutine");
            StartCoroutine("ToolTipRoutine", ToolTipRoutine());
            return;
        }
        StopCoroutine("ToolTipRoutine");
        ToolTipCtr* tip = toolTip_.get();
        // A visible tooltip means the hold was completed, so the release only hides it. Released
        // after 0.3 s, the timer is stopped before it fires, the tooltip is still hidden, and the
        // press counts as a tap.
        if (tip && tip->gameObject()->activeInHierarchy()) {
            tip->HideTooltip();
        } else if (EquipInfoCtr* info = equipInfo_.get(); info && piece()) {
            info->SetEquipInfo2(*piece());
        }
        return;
    }
    const p_equip* shown = piece();
    // Selection happens on release, and a locked piece can't be ticked.
    if (pressed || !shown || shown->is_lock == 1)
        return;
    // Selling refuses a piece that belongs to a unit; the other selection modes let it through.
    if (mode == EquipmentPanelMode::SELL && shown->unit_id != 0)
        return;
    isSelected = !isSelected;
    Tap();
    // The callback gets a local copy, which stays valid even if the callback refills this cell.
    const p_equip copy = *shown;
    if (isSelected) {
        if (mark_)
            mark_->Set(StateMarkType::CHECK);
        onSelect_(copy);
    } else {
        if (mark_)
            mark_->Set(StateMarkType::NORMAL);
        onUnselect_(copy);
    }
}

engine::Routine PF_ItemForMainInventoryCtr::ToolTipRoutine() {
    co_await engine::WaitForSeconds{kHoldSeconds};
    ToolTipCtr* tip = toolTip_.get();
    // Checked after the wait, because the tooltip or the piece may have gone during the half
    // second.
    if (!tip || !piece())
        co_return;
    if (!tip->gameObject()->activeSelf())
        tip->gameObject()->SetActive(true);
    tip->SetEquipInfo(*piece(), transform()->position(), iconHeight, iconWidth);
}
