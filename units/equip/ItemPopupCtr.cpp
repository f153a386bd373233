/*
 * Turns a press on an icon into a delayed tooltip. Give attaches the handler and hands it a row,
 * of which init keeps a copy; OnPress starts or stops one coroutine, and HoldRoutine opens the
 * tooltip once the wait is over. The release ends the wait and hides the tooltip through the same
 * scene object.
 */
#include "units/equip/ItemPopupCtr.h"

#include <algorithm>

#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "units/equip/PF_MaterialInfo_ToolTip_Ctr.h"

ItemPopupCtr* ItemPopupCtr::Give(engine::GameObject* icon, const std::vector<r_main_inventory_item>& rows,
                                 int item_id) {
    if (!icon)
        return nullptr;
    auto* press = icon->GetComponent<ItemPopupCtr>();
    if (!press)
        press = icon->AddComponent<ItemPopupCtr>();
    // The first row with the id wins. The pointer into `rows` goes no further than init, which
    // copies the row, so the list need not outlive this call.
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [&](const r_main_inventory_item& r) { return r.item_id == item_id; });
    press->init(row != rows.end() ? &*row : nullptr);
    return press;
}

void ItemPopupCtr::BindParts() {
    sprite_ = GetComponent<engine::UISprite>();
    engine::UIEventListener::Get(gameObject())->onPress += engine::kit::WhileAlive(
        this, [](ItemPopupCtr* me, engine::GameObject*, bool pressed) { me->OnPress(pressed); });
}

void ItemPopupCtr::init(const r_main_inventory_item* row) {
    Parts();
    item_ = row ? std::optional<r_main_inventory_item>(*row) : std::nullopt;
}

void ItemPopupCtr::OnPress(bool pressed) {
    // Only a press is dropped here; a release goes on, so a hold begun before the item was cleared
    // can still be ended.
    if (pressed && !item_)
        return;
    if (routine_)
        StopCoroutine(routine_);
    routine_ = {};
    if (pressed) {
        routine_ = StartCoroutine(HoldRoutine());
        return;
    }
    // Also when the item was taken away during the hold: what this hold showed goes.
    if (!item_ && !shown_)
        return;
    shown_ = false;
    if (PF_MaterialInfo_ToolTip_Ctr* tip = PF_MaterialInfo_ToolTip_Ctr::OfScene())
        tip->HideToolTip();
}

engine::Routine ItemPopupCtr::HoldRoutine() {
    co_await engine::WaitForSeconds{kHoldSeconds};
    // Read again after the wait, as init may have changed or cleared the item meanwhile.
    if (!item_)
        co_return;
    float width = 0;
    float height = 0;
    // The drawn size is the sprite's size times the local scale: 100 wide at scale 0.72 gives 72.
    // Without a sprite the size stays 0 by 0.
    if (const engine::UISprite* sprite = sprite_.get()) {
        const engine::Vector3 scale = transform()->localScale();
        width = static_cast<float>(sprite->width()) * scale.x;
        height = static_cast<float>(sprite->height()) * scale.y;
    }
    if (PF_MaterialInfo_ToolTip_Ctr* tip = PF_MaterialInfo_ToolTip_Ctr::OfScene()) {
        shown_ = true;
        tip->OnToolTip(*item_, transform()->position(), width, height);
    }
}
