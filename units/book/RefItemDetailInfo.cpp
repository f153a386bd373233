/*
 * Fills one item popup that lives in its page and hides it again after a closing effect, without
 * destroying it. InitPopup registers the back key under the name that ClosePopup takes off, and
 * closing_ spans the time from a close to the end of its effect.
 */
#include "units/book/RefItemDetailInfo.h"

#include <functional>

#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "engine/core/Debug.h"
#include "engine/ui/ScreenKit.h"
#include "units/detail/DetailParts.h"

using engine::GameObject;

void RefItemDetailInfo::BindParts() {
    engine::kit::BindClick(engine::kit::Child(gameObject(), "Popup/Button"), this,
                           &RefItemDetailInfo::ClosePopup);
    engine::kit::BindClick(engine::kit::Child(gameObject(), "BlackBg"), this, &RefItemDetailInfo::ClosePopup);
    // Hidden as part of the binding. InitPopup calls Parts() before it activates the object, so
    // this cannot undo an opening.
    gameObject()->SetActive(false);
}

void RefItemDetailInfo::InitPopup(const r_main_inventory_item* row) {
    Parts();
    if (!row) {
        engine::Debug::LogDebug("RefItemDetailInfo: no item to show");
        return;
    }
    item_ = *row;
    // Reset for each opening, or ClosePopup would take the popup for one that is already closing
    // and return.
    closing_ = false;
    BackOn("ClosePopup", &RefItemDetailInfo::ClosePopup);
    GameObject* popup = engine::kit::Child(gameObject(), "Popup");
    // The template's atlas holds the item pictures; the texts stand as the row gives them.
    engine::kit::SetSprite(popup, "Item/ItemSprite", std::to_string(row->item_id));
    engine::kit::SetLabel(popup, "ItemPanel/ItemName", row->item_name);
    engine::kit::SetLabel(popup, "Explanation", row->explanation);
    gameObject()->SetActive(true);
    if (PopUpManager* popups = PopUpManager::Instance())
        popups->PopupOpenEffect(gameObject(), 0.7f);
}

void RefItemDetailInfo::ClosePopup(GameObject* clicked) {
    // The back entry goes before the check below, so it is removed even when the popup is already
    // hidden or closing.
    BackOff("ClosePopup");
    if (!gameObject()->activeSelf() || closing_)
        return;
    detail_parts::ClickEffect(clicked);
    PopUpManager* popups = PopUpManager::Instance();
    if (!popups) {
        gameObject()->SetActive(false);
        return;
    }
    // Set until the effect has ended, so a second tap on the button or background does not start
    // another closing effect. The callback clears it and then hides the popup.
    closing_ = true;
    std::function<void()> hide = engine::kit::WhileAlive(this, [](RefItemDetailInfo* me) {
        me->closing_ = false;
        me->gameObject()->SetActive(false);
    });
    popups->StartCoroutine(popups->PopupCloseEffect(gameObject(), std::move(hide)));
}
