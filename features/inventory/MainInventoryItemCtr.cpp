/*
 * Draws inventory items as cells and turns touches on them into taps or held-press tooltips. A
 * cell is filled either from a held row, which shows its amount, or from a bare master row with a
 * click hook; each filling also decides whether the cell listens to touches. A press starts a
 * timed routine that may show the tooltip, the release hides it, and the click that follows reads
 * the flag the routine left. The panel rebuilds its grid of cells from a list of rows and wires
 * them to the scene's tooltip.
 */
#include "features/inventory/MainInventoryItemCtr.h"

#include <utility>

#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "data/InitGameManager.h"
#include "engine/core/Singleton.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "units/SceneEventBus.h"
#include "units/cardinven/CardInvenServices.h"
#include "units/equip/PF_MaterialInfo_ToolTip_Ctr.h"

using engine::GameObject;
using engine::kit::WhileAlive;
using Category = r_main_inventory_item::ItemCategory;

namespace {

// Splits ids between the two icon loaders: 999999 loads as an item, 1000000 as equipment. Unit
// pieces are picked out by category before this is looked at.
constexpr int kFirstEquipId = 1000000;

// Copies the master row out, so the caller holds no pointer into the manager. Empty when the
// manager doesn't exist yet or has no row for the id.
std::optional<r_main_inventory_item> MasterOf(int item_id) {
    const InitGameManager* holder = engine::Singleton<InitGameManager>::Existing();
    if (const r_main_inventory_item* row = holder ? holder->ItemRow(item_id) : nullptr)
        return *row;
    return std::nullopt;
}

}  // namespace

void MainInventoryItemCtr::Awake() {
    if (auto* icon = engine::kit::Widget<engine::UISprite>(gameObject(), "ItemSprite"))
        icon->SetSpriteName("");
    for (const char* path : {"make_icon", "New_Icon"}) {
        if (GameObject* go = engine::kit::Child(gameObject(), path))
            go->SetActive(false);
    }
}

// Draws into the given sprite, or into the cell's own "ItemSprite" when none is given. The
// "make_icon" mark is looked up on this cell either way, even if the picture goes to a sprite
// elsewhere.
void MainInventoryItemCtr::SetIcon(const r_main_inventory_item& item, engine::UISprite* icon) {
    if (!icon) {
        GameObject* own = engine::kit::Child(gameObject(), "ItemSprite");
        icon = own ? own->GetComponent<engine::UISprite>() : nullptr;
    }
    GameObject* iconObject = icon ? icon->gameObject() : nullptr;
    if (icon != nullptr) {
        const std::string id = std::to_string(item.item_id);
        SceneManager* scenes = engine::Singleton<SceneManager>::Existing();
        const bool piece = item.item_category == Category::UNIT_PIECE;
        if (scenes) {
            if (piece) {
                scenes->LoadSpriteCard_F(61, "Card_F", id, icon);
            } else if (item.item_id < kFirstEquipId) {
                scenes->LoadSpriteItem(id, icon);
            } else {
                scenes->LoadSpriteEquip(id, icon);
            }
        }
        // Written for both cases, not just for pieces: a cell refilled from a piece to an ordinary
        // item would otherwise keep the 0.8 scale.
        const float scale = piece ? 0.8f : 1.0f;
        iconObject->transform()->SetLocalScale({scale, scale, scale});
    }
    if (GameObject* mark = engine::kit::Child(gameObject(), "make_icon")) {
        mark->SetActive(item.item_category == Category::SPECIAL_EQUIP_MATERIAL ||
                        item.item_category == Category::ITEM_MATERIAL);
    }
}

// Assigns the handlers instead of adding to them, so filling a cell again never makes one tap
// count twice. Turning it off drops both handlers. WhileAlive ties the callbacks to this cell's
// lifetime.
void MainInventoryItemCtr::Listen(bool on) {
    auto* listener = engine::UIEventListener::Get(gameObject());
    if (!on) {
        listener->onClick = {};
        listener->onPress = {};
        return;
    }
    listener->onClick = WhileAlive(this, [](MainInventoryItemCtr* me, GameObject*) { me->ClickItem(); });
    listener->onPress =
        WhileAlive(this, [](MainInventoryItemCtr* me, GameObject*, bool pressed) { me->OnPress(pressed); });
}

// Fills a live cell from a held row. An empty tooltip hook leaves the earlier one in place, while
// the click hook is always cleared, so outside the dungeon scene a tap posts the row to the
// inventory bus.
void MainInventoryItemCtr::InitItem(ShowTooltip show, HideTooltip hide, const p_main_inventory_item& row) {
    if (show)
        show_ = std::move(show);
    if (hide)
        hide_ = std::move(hide);
    row_ = row;
    // The row's own master comes first and the lookup is the fallback. If both are empty, the icon
    // is left as it was and holding shows no tooltip, but the amount is still set.
    item_ = row.master ? row.master : MasterOf(row.item_id);
    click_ = {};
    SetAmount(row.amound);
    if (item_)
        SetIcon(*item_);
    Listen(true);
}

// The tooltip is looked up at each call, not captured here, so the hook holds no pointer to it and
// does nothing while the scene has none.
MainInventoryItemCtr::ShowTooltip MainInventoryItemCtr::SceneTooltipShow() {
    return [](const r_main_inventory_item& item, engine::Vector3 at, float width, float height) {
        if (auto* tip = PF_MaterialInfo_ToolTip_Ctr::OfScene())
            tip->OnToolTip(item, at, width, height);
    };
}

MainInventoryItemCtr::HideTooltip MainInventoryItemCtr::SceneTooltipHide() {
    return [] {
        if (auto* tip = PF_MaterialInfo_ToolTip_Ctr::OfScene())
            tip->HideToolTip();
    };
}

// Display only: the amount and icon are filled as for a live cell, but touches are switched off,
// so neither a tap nor a hold does anything.
void MainInventoryItemCtr::InitItemForItemShow(const p_main_inventory_item& row) {
    row_ = row;
    item_ = row.master ? row.master : MasterOf(row.item_id);
    click_ = {};
    SetAmount(row.amound);
    if (item_)
        SetIcon(*item_);
    Listen(false);
}

// Takes a master row, no held record, and its hooks; a tooltip hook left empty keeps the one there is.
void MainInventoryItemCtr::Bind(const r_main_inventory_item& item, ShowTooltip show, HideTooltip hide,
                                Click click) {
    if (show)
        show_ = std::move(show);
    if (hide)
        hide_ = std::move(hide);
    // Clears a row left by an earlier filling; otherwise a tap with no click hook would post that
    // old row to the bus.
    row_.reset();
    item_ = item;
    click_ = std::move(click);
}

void MainInventoryItemCtr::InitItemForItemShow(const r_main_inventory_item& item, ShowTooltip show,
                                               HideTooltip hide, Click click) {
    Bind(item, std::move(show), std::move(hide), std::move(click));
    if (GameObject* amount = engine::kit::Child(gameObject(), "Amount"))
        amount->SetActive(false);
    SetIcon(item);
    Listen(true);
}

void MainInventoryItemCtr::InitItemForRealDungeon(const r_main_inventory_item& item, ShowTooltip show,
                                                  HideTooltip hide, Click click, engine::UISprite* icon) {
    Bind(item, std::move(show), std::move(hide), std::move(click));
    SetIcon(item, icon);
    Listen(true);
}

// The order of the checks matters. An open tooltip swallows the tap before the new mark is
// cleared, so the mark stays for a later tap. After that, the dungeon scene is handled first, then
// a click hook, and the bus comes last, only for a cell with a held row.
void MainInventoryItemCtr::ClickItem() {
    const SceneManager* scenes = engine::Singleton<SceneManager>::Existing();
    if (scenes && scenes->materialToolTip && scenes->materialToolTip->activeSelf())
        return;
    // The release of a press that showed the tooltip hides it before its click arrives: that click
    // ends the tooltip's press, not a tap on the item.
    if (std::exchange(tooltipShownByPress_, false))
        return;
    SetNewIcon(false);
    // The dungeon's item popup gives the tap its sound and never asks the inventory for a detail.
    if (scenes && scenes->s_currentScene == "DungeonScene") {
        if (scenes->hooks.playSfx)
            scenes->hooks.playSfx(922001, 1.0f);
        if (click_ && item_)
            click_(*item_);
        return;
    }
    if (click_) {
        if (item_)
            click_(*item_);
        return;
    }
    if (row_) {
        if (MainInventoryEventManager* bus = MainInventoryEventManager::Ins()) {
            bus->PostNotification(MainInventoryEventType::ITEM_DETAIL_INFO_POPUP, this, {*row_});
        }
    }
}

void MainInventoryItemCtr::OnPress(bool pressed) {
    pressed_ = pressed;
    if (pressed) {
        // Reset at each press because a click swallowed by an open tooltip, or one that never
        // arrives, leaves the flag set, and it would then eat the next real tap.
        tooltipShownByPress_ = false;
        // A quick release and new press can fall between two steps of the old routine, which would
        // see pressed_ true again and go on with its old time. Stopping it makes each hold count
        // from zero.
        StopCoroutine("HoldRoutine");
        StartCoroutine("HoldRoutine", HoldRoutine());
    } else {
        hide_();
    }
}

engine::Routine MainInventoryItemCtr::HoldRoutine() {
    // Real time: a paused game still shows the tooltip.
    float held = 0;
    while (pressed_) {
        co_yield nullptr;
        // Checked again after the wait, since the release may have come during that frame; without
        // it a tooltip could open after the finger has lifted, with no release left to hide it.
        if (!pressed_)
            co_return;
        held += engine::Time::unscaledDeltaTime();
        if (held >= kHoldSeconds) {
            if (item_) {
                const auto* sprite = GetComponent<engine::UISprite>();
                const float width = sprite ? static_cast<float>(sprite->width()) : 0.0f;
                const float height =
                    sprite ? static_cast<float>(sprite->height()) * transform()->localScale().y : 0.0f;
                show_(*item_, transform()->position(), width, height);
                tooltipShownByPress_ = true;
            }
            co_return;
        }
    }
}

void MainInventoryItemCtr::SetNewIcon(bool on) {
    if (GameObject* mark = engine::kit::Child(gameObject(), "New_Icon"))
        mark->SetActive(on);
}

// Zero or a negative amount hides the whole "Amount" object and leaves the label's old text; 1 is
// already shown as "1".
void MainInventoryItemCtr::SetAmount(int n) {
    GameObject* amount = engine::kit::Child(gameObject(), "Amount");
    if (!amount)
        return;
    amount->SetActive(n >= 1);
    if (n < 1)
        return;
    if (auto* label = engine::kit::Widget<engine::UILabel>(amount, "Label"))
        label->SetText(std::to_string(n));
}

// Rebuilds the list from scratch at x -2000. A fading panel is moved to the origin at the end,
// while the other kind stays out there until PanelOnOff brings it in.
void MainInventoryItemPanel::InitPanel(const std::vector<p_main_inventory_item>& rows) {
    transform()->SetLocalPosition({-2000, 0, 0});
    // Shown before the cells are made: a cell wakes with its marks off, so it must wake before it is filled.
    gameObject()->SetActive(true);
    rows_ = rows;
    GameObject* grid = engine::kit::Child(gameObject(), "Scrollview/Grid");
    if (grid) {
        grid->DestroyChildren();
        PrefabRef shape = PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_MainInventoryItem"));
        for (const p_main_inventory_item& row : rows_) {
            if (!shape)
                break;
            GameObject* made = engine::Instantiate(*shape, grid->transform());
            if (!made)
                continue;
            auto* cell = made->GetComponent<MainInventoryItemCtr>();
            // Adds the component only if the template lacks it, so a cell never carries two.
            if (!cell)
                cell = made->AddComponent<MainInventoryItemCtr>();
            cell->InitItem(MainInventoryItemCtr::SceneTooltipShow(), MainInventoryItemCtr::SceneTooltipHide(),
                           row);
            // Must follow the cell's waking, which switches the mark off; InitItem itself doesn't
            // touch the mark.
            cell->SetNewIcon(row.is_new > 0);
            made->transform()->SetLocalScale({0.87f, 0.87f, 0.87f});
        }
        if (auto* layout = grid->GetComponent<engine::UIGrid>())
            layout->Reposition();
        // The cells come in one row after another.
        if (const auto& effect = CardInvenServices::Ins().gridItemEffect)
            effect(grid);
    }
    if (fades_) {
        if (auto* panel = GetComponent<engine::UIPanel>())
            panel->SetAlpha(1);
        transform()->SetLocalPosition({0, 0, 0});
    }
}

// A panel that doesn't fade is put at the origin whether it is switched on or off, undoing the
// offset InitPanel left. A fading panel keeps its position.
void MainInventoryItemPanel::PanelOnOff(bool on) {
    gameObject()->SetActive(on);
    if (!fades_)
        transform()->SetLocalPosition({0, 0, 0});
}
