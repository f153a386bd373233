/*
 * Fills the spirit stone popup with the pieces a conversion would take and sends that conversion
 * when the get button is pressed. Each init stores the receiver and the type, rebuilds the list
 * and opens the popup; CoGet later sends that stored pair. List cells are kept between openings
 * and refilled.
 */
#include "features/facilities/shelter/SpiritPopupCtr.h"

#include <string>

#include "app/sound/SoundManager.h"
#include "battle/presentation/EffectManager.h"
#include "data/TextTranslator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "units/InvenDataManager.h"
#include "units/equip/PF_ItemCtr.h"
#include "world/story/ShelterDataManager.h"

using engine::GameObject;
using engine::kit::BindClick;
using engine::kit::Child;
using engine::kit::OnClick;
using engine::kit::Show;

// The cell template is itself a child of the table, so it counts among the table's children and
// init fills it like any other cell.
void SpiritPopupCtr::BindParts() {
    table_ = Child(gameObject(), "List/ScrollView/Table");
    itemTemplate_ = Child(table_.get(), "PF_Item");
    BindClick(gameObject(), "LockSprite", this, &SpiritPopupCtr::Close);
    BindClick(gameObject(), "ButtonGet", this, &SpiritPopupCtr::OnClickGet);
}

void SpiritPopupCtr::init(std::function<void(int)> receiver, int kind) {
    Parts();
    receiver_ = std::move(receiver);
    // Any kind other than 1 counts as 0. The text, icon, list and later request all follow this
    // stored value.
    type = kind == 1 ? 1 : 0;
    const int stone = type == 1 ? ShelterDataManager::kSpiritStoneHigh : ShelterDataManager::kSpiritStoneLow;
    if (auto* label = engine::kit::Widget<engine::UILabel>(gameObject(), "Label"))
        label->SetText(TextTranslator::GetText(type == 1 ? "GET_SPIRIT_EXPLAIN3" : "GET_SPIRIT_EXPLAIN"));
    if (auto* icon = engine::kit::Widget<engine::UISprite>(gameObject(), "Amount/Sprite"))
        icon->SetSpriteName(std::to_string(stone));
    // The list is the one the conversion takes, so what is shown is exactly what is spent.
    const std::vector<SpiritPiece> pieces = ShelterDataManager::SpiritCandidates(type);
    // Counted over the whole list, whether or not a piece gets a cell below.
    total = ShelterDataManager::SpiritTotal(pieces);
    GameObject* table = table_.get();
    const InvenDataManager* inventory = InvenDataManager::Ins();
    int shown = 0;
    for (const SpiritPiece& piece : pieces) {
        if (!table || !inventory)
            break;
        const p_main_inventory_item* entry = nullptr;
        // The search runs to the end, so if an id appears twice the last row is used.
        for (const p_main_inventory_item& item : inventory->data_p_main_inventory_item_list) {
            if (item.item_id == piece.piece_id)
                entry = &item;
        }
        if (!entry)
            continue;
        // Existing children are used up before new cells are made. With three children and five
        // pieces, cells 0 to 2 are refilled and two are instantiated. A piece without an inventory
        // row takes no cell, since shown only advances after a fill.
        GameObject* cell = shown < table->transform()->childCount()
                               ? table->transform()->GetChild(shown)->gameObject()
                               : nullptr;
        if (!cell && itemTemplate_)
            cell = engine::Instantiate(itemTemplate_.get(), table->transform());
        if (!cell)
            break;
        cell->transform()->SetLocalScale({1, 1, 1});
        auto* item = cell->GetComponent<PF_ItemCtr>();
        if (!item)
            item = cell->AddComponent<PF_ItemCtr>();
        item->Item_p_main_inventory_item(*entry);
        cell->SetActive(true);
        ++shown;
    }
    // Hides cells left from a longer list: three pieces after five switch off children 3 and 4. An
    // empty list hides them all, the template included, which is why each filled cell is activated
    // above.
    for (int i = shown; table && i < table->transform()->childCount(); ++i)
        table->transform()->GetChild(i)->gameObject()->SetActive(false);
    if (auto* amount = engine::kit::Widget<engine::UILabel>(gameObject(), "Amount/Label"))
        amount->SetText(std::to_string(total));
    gameObject()->SetActive(true);
    if (auto* grid = table ? table->GetComponent<engine::UITable>() : nullptr) {
        // Laid out only after the cells have been filled and the leftovers hidden.
        grid->Reposition();
        if (EffectManager* effects = EffectManager::Ins())
            effects->GridItemEffect(grid);
    }
}

void SpiritPopupCtr::Close(GameObject*) {
    SoundManager::PlayEffect(922001);
    gameObject()->SetActive(false);
}

void SpiritPopupCtr::OnClickGet(GameObject*) {
    SoundManager::PlayEffect(922001);
    // One conversion at a time: a second press while one is on its way sends nothing.
    if (requesting_)
        return;
    StartCoroutine(CoGet());
}

engine::Routine SpiritPopupCtr::CoGet() {
    // Set before the first wait, so a second press already finds it true.
    requesting_ = true;
    engine::Ref<SpiritPopupCtr> self(this);
    ShelterDataManager* shelter = ShelterDataManager::Ins();
    if (shelter) {
        // The receiver is passed on but kept, so the popup can send again without a new init.
        engine::Routine request = shelter->GetSpiritStone(receiver_, type);
        co_await std::move(request);
    }
    if (!self)
        co_return;
    requesting_ = false;
    // The popup closes however the request ended, and also when there was no manager to send it.
    gameObject()->SetActive(false);
}
