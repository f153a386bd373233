/*
 * Tells a tap from a hold on an icon and sends each to the right display. A press starts
 * ToolTipRoutine, which waits, reads what the neighbouring PF_ItemCtr or RewardItemCtr shows, and
 * opens a tooltip for a piece, a master row or an item. Release stops that routine, hides the
 * tooltips and, if no hold was completed, may open the information popup. The two halves share
 * toolTipShown: the routine sets it and the release consumes it.
 */
#include "features/inventory/PF_ItemPopupCtr.h"

#include "app/popup/PopupActions.h"
#include "app/scene/SceneManager.h"
#include "battle/scene/BattleSceneManager.h"
#include "data/InitGameManager.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "features/inventory/RewardItemCtr.h"
#include "features/inventory/ToolTipCtr.h"
#include "units/equip/EquipInfoCtr.h"
#include "units/equip/PF_ItemCtr.h"
#include "units/equip/PF_MaterialInfo_ToolTip_Ctr.h"
#include "world/map/MainStorySceneManager.h"

using engine::GameObject;
using popup_actions::Scenes;

namespace {

// Without a scene manager the name is empty, so it matches none of the scene names compared here.
std::string CurrentScene() {
    const SceneManager* scenes = Scenes();
    return scenes ? scenes->s_currentScene : std::string();
}

// The battle's and the story's own equipment tooltip, which a release puts out of sight.
engine::GameObject* SceneOwnToolTip() {
    const std::string scene = CurrentScene();
    if (scene == "BattleScene") {
        BattleSceneManager* battle = BattleSceneManager::Existing();
        return battle ? engine::kit::Child(battle->anchorCenter, "ToolTip") : nullptr;
    }
    if (scene == "MainStoryScene") {
        MainStorySceneManager* story = MainStorySceneManager::Ins();
        return story ? story->toolTip : nullptr;
    }
    return nullptr;
}

const r_main_inventory_item* MasterItem(int id) {
    const InitGameManager* holder = engine::Singleton<InitGameManager>::Existing();
    return holder ? holder->ItemRow(id) : nullptr;
}

}  // namespace

PF_ItemCtr* PF_ItemPopupCtr::itemCtr() const {
    return GetComponent<PF_ItemCtr>();
}
RewardItemCtr* PF_ItemPopupCtr::rewardItemCtr() const {
    return GetComponent<RewardItemCtr>();
}

// The tooltip is placed by the icon's size as drawn, so the widget's size is multiplied by the
// local scale: a sprite 100 high at scale 0.6 counts as 60. With neither a sprite nor a widget the
// sizes stay 0.
void PF_ItemPopupCtr::Awake() {
    const engine::Vector3 scale = transform()->localScale();
    if (const auto* sprite = GetComponent<engine::UISprite>()) {
        iconHeight = static_cast<float>(sprite->height()) * scale.y;
        iconWidth = static_cast<float>(sprite->width()) * scale.x;
    } else if (const auto* widget = GetComponent<engine::UIWidget>()) {
        iconHeight = static_cast<float>(widget->height()) * scale.y;
        iconWidth = static_cast<float>(widget->width()) * scale.x;
    }
}

void PF_ItemPopupCtr::OnPress(bool pressed) {
    if (pressed) {
        // Only the hold is switched off here. The release still reaches Release(), so an icon
        // without a tooltip can still open the popup on a tap.
        if (!tooltipAble)
            return;
        if (routine_)
            StopCoroutine(routine_);
        routine_ = StartCoroutine(ToolTipRoutine());
        return;
    }
    Release();
}

// Hides first and decides about the popup second, so a tooltip goes away even on icons that never
// open a popup.
void PF_ItemPopupCtr::Release() {
    if (routine_)
        StopCoroutine(routine_);
    routine_ = {};
    if (PF_MaterialInfo_ToolTip_Ctr* material = PF_MaterialInfo_ToolTip_Ctr::OfScene();
        material && material->gameObject()->activeSelf()) {
        material->HideToolTip();
    }
    // This tooltip is moved far to the left and stays active, unlike the two others, which are
    // hidden.
    if (engine::GameObject* own = SceneOwnToolTip())
        own->transform()->SetLocalPosition({-3000, 0, 0});
    if (ToolTipCtr* tip = ToolTipCtr::OfScene(); tip && tip->gameObject()->activeSelf())
        tip->HideTooltip();
    if (isNotEquipInfo)
        return;
    if (toolTipShown) {
        toolTipShown = false;  // a hold never opens a popup
        return;
    }
    // What the icon shows now: a reused icon opens its own piece, never the one of an earlier hold.
    if (const PF_ItemCtr* icon = itemCtr()) {
        shownEquip = icon->shown_p_equip;
        shownMasterEquip = icon->shown_r_equip;
    } else if (const RewardItemCtr* reward = rewardItemCtr()) {
        shownEquip = reward->p_equip_shown;
        shownMasterEquip = reward->r_equip_shown;
    }
    // The popup is looked up through the lobby, so taps in other scenes end here.
    if (!popupAble || CurrentScene() != "MainScene")
        return;
    EquipInfoCtr* info = EquipInfoCtr::OfLobby();
    if (!info)
        return;
    // An owned piece goes before its master row, as it carries the piece's own values.
    if (shownEquip) {
        info->SetEquipInfo(*shownEquip);
    } else if (shownMasterEquip) {
        info->SetEquipInfo(*shownMasterEquip);
    }
}

engine::Routine PF_ItemPopupCtr::ToolTipRoutine() {
    engine::Ref<engine::UIScrollView> view;
    if (const auto* drag = GetComponent<engine::UIDragScrollView>())
        view = drag->scrollView;
    float elapsed = 0;
    // Counts frame by frame instead of waiting once, so that a drag of the surrounding scroll view
    // can end the hold at any frame. With frames of 0.2 s the sum runs 0.2, 0.4, 0.6 and the loop
    // ends after the third.
    while (elapsed < kHoldSeconds) {
        co_yield nullptr;
        elapsed += static_cast<float>(engine::Time::deltaTime());
        if (const engine::UIScrollView* scroll = view.get(); scroll && scroll->isDragging())
            co_return;
    }
    const PF_ItemCtr* icon = itemCtr();
    const RewardItemCtr* reward = rewardItemCtr();
    // For the owned piece the item icon is asked first and the reward widget second; for the
    // master row below the order is the other way round.
    shownEquip = icon ? icon->shown_p_equip : (reward ? reward->p_equip_shown : std::nullopt);
    // When a reward has an owned piece the master row isn't refreshed. That has no effect on the
    // display, because shownEquip is tested first below and in Release.
    if (!(reward && shownEquip)) {
        shownMasterEquip = reward ? reward->r_equip_shown : (icon ? icon->shown_r_equip : std::nullopt);
    }
    ToolTipCtr* tip = ToolTipCtr::OfScene();
    const engine::Vector3 at = transform()->position();
    if (shownEquip) {
        // Set even when the scene has no tooltip, so a completed hold is never taken for a tap on
        // release.
        toolTipShown = true;
        if (tip) {
            tip->gameObject()->SetActive(true);
            tip->SetEquipInfo(*shownEquip, at, iconHeight, iconWidth);
        }
        co_return;
    }
    toolTipShown = true;
    if (shownMasterEquip) {
        const std::string scene = CurrentScene();
        // Passed on as the area reward flag: in the story scene the tooltip judges random options
        // by the area's drop chances, elsewhere by the row's own rarity.
        const bool story = scene == "MainStoryScene";
        if (tip && (story || scene == "MainScene" || scene == "IncubateScene")) {
            tip->gameObject()->SetActive(true);
            tip->SetEquipInfo(*shownMasterEquip, at, iconHeight, iconWidth, story);
        }
        co_return;
    }
    // Reached only when the icon shows neither an owned piece nor a master equipment row.
    ShowMaterial();
}

// Measures the icon anew, because an icon without a sprite takes its size from the collider here,
// while Awake falls back to the widget.
void PF_ItemPopupCtr::ShowMaterial() {
    const engine::Vector3 scale = transform()->localScale();
    float width = 0;
    float height = 0;
    if (const auto* sprite = GetComponent<engine::UISprite>()) {
        width = static_cast<float>(sprite->width()) * scale.x;
        height = static_cast<float>(sprite->height()) * scale.y;
    } else if (const auto* box = GetComponent<engine::BoxCollider>()) {
        width = box->size.x * scale.x;
        height = box->size.y * scale.y;
    }
    const r_main_inventory_item* row = nullptr;
    const RewardItemCtr* reward = rewardItemCtr();
    const PF_ItemCtr* icon = itemCtr();
    // Supply experience is looked up under another id: 710103 becomes row 999995.
    if (reward && reward->item_info.item_id == kSupplyExp) {
        row = MasterItem(kSupplyExpRow);
    } else if (reward) {
        row = MasterItem(reward->item_info.item_id);
    }
    // The item icon is the second source, used when there is no reward widget or its id has no
    // master row.
    if (!row && icon && icon->shown_r_item)
        row = MasterItem(icon->shown_r_item->item_id);
    if (!row)
        return;
    if (PF_MaterialInfo_ToolTip_Ctr* material = PF_MaterialInfo_ToolTip_Ctr::OfScene()) {
        material->OnToolTip(*row, transform()->position(), width, height);
    }
}
