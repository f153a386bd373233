/*
 * Fills and runs the box-opening popup. InitItem looks up the box, works out what it can give,
 * fills the cells, fits the layout to the number of candidates and shows the panel; the count and
 * candidate clicks then change count_ and selected_. OnClickUse hides the panel and either asks
 * for a missing choice or puts the yes/no question, and a yes leads to ConfirmUse, which posts the
 * use on the inventory event bus. InitItem must run before the clicks mean anything, since it
 * resets the state they share.
 */
#include "features/inventory/UseItemPanelCtr.h"

#include "app/popup/PopupActions.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UISprite.h"
#include "features/inventory/MainInventoryItemCtr.h"
#include "units/InvenDataManager.h"
#include "units/SceneEventBus.h"

using engine::GameObject;
using engine::kit::BindClick;
using engine::kit::SetLabel;
using engine::kit::Show;
using engine::kit::WhileAlive;
using popup_actions::Ask;
using popup_actions::Tap;
using popup_actions::Unlist;
using Category = r_main_inventory_item::ItemCategory;

namespace {

// What each box of 750001 to 750012 offers: a category and the ids it leaves out.
struct BoxOffer {
    Category category;
    // True for an id the box does offer, so the lambdas in OfferOf state what stays.
    std::function<bool(int item_id)> keep;
};

// 750005 and 750010 have no case of their own and reach the default, as does an unknown id: such a
// box offers the whole ITEM_MATERIAL category.
BoxOffer OfferOf(int boxItemId) {
    auto all = [](int) { return true; };
    switch (boxItemId) {
        case 750001:
        case 750006:
            return {Category::LINK_ENHANCEMENT, [](int id) { return id != 740304; }};
        case 750002:
        case 750007:
            // Two pairs of boxes split this category by the parity of the item id: an even id such
            // as 12 falls to 750002 and 750007, an odd one such as 13 to 750003 and 750008.
            return {Category::LIMIT_BREAK_MATERIAL, [](int id) { return id % 2 == 0; }};
        case 750003:
        case 750008:
            return {Category::LIMIT_BREAK_MATERIAL, [](int id) { return id % 2 != 0; }};
        case 750004:
        case 750009:
            return {Category::SKILL_ENHANCEMENT, all};
        case 750011:
        case 750012:
            return {Category::CHARACTER_ENHANCEMENT, [](int id) { return id != 740105; }};
        default:
            return {Category::ITEM_MATERIAL, all};
    }
}

// Reads the position back first so that x and z survive the layout steps in InitItem.
void SetY(GameObject* go, float y) {
    if (!go)
        return;
    engine::Vector3 p = go->transform()->localPosition();
    p.y = y;
    go->transform()->SetLocalPosition(p);
}

void SetHeight(GameObject* go, int height) {
    if (!go)
        return;
    if (auto* sprite = go->GetComponent<engine::UISprite>())
        sprite->SetHeight(height);
}

}  // namespace

// A row's position in the result becomes its cell number and the value of selected_, so the order
// must stay stable between filling the cells and confirming. The result is not cut to kCells.
std::vector<r_main_inventory_item> UseItemPanelCtr::Candidates(
    int boxItemId, const std::vector<r_main_inventory_item>& items) {
    const BoxOffer offer = OfferOf(boxItemId);
    std::vector<r_main_inventory_item> out;
    for (const r_main_inventory_item& item : items) {
        if (item.item_category == offer.category && offer.keep(item.item_id))
            out.push_back(item);
    }
    return out;
}

void UseItemPanelCtr::Awake() {
    BindClick(gameObject(), "Count/PlusBtn", this, &UseItemPanelCtr::OnClickPlus);
    BindClick(gameObject(), "Count/MinusBtn", this, &UseItemPanelCtr::OnClickMinus);
    BindClick(gameObject(), "Count/MaxBtn", this, &UseItemPanelCtr::OnClickMax);
    BindClick(gameObject(), "Count/MinBtn", this, &UseItemPanelCtr::OnClickMin);
    BindClick(gameObject(), "Btn/UseBtn", this, &UseItemPanelCtr::OnClickUse);
    BindClick(gameObject(), "BlackBg", this, &UseItemPanelCtr::ClosePanel);
    transform()->SetLocalPosition({0, 0, 0});
    gameObject()->SetActive(false);
}

// False while box_ is empty, so a box id without a master row is handled as a box without a
// choice.
bool UseItemPanelCtr::ChoiceBox() const {
    return box_ && box_->item_category == Category::ITEM_GET_SELECT;
}

void UseItemPanelCtr::InitItem(int boxItemId) {
    BackOn("ClosePanel", &UseItemPanelCtr::ClosePanel);
    candidates_.clear();
    asked_ = false;
    count_ = 1;
    selected_ = -1;
    const InitGameManager* holder = engine::Singleton<InitGameManager>::Existing();
    // Without an InitGameManager, items refers to this empty list, so it has to live as long as
    // that reference. The panel then opens with an empty title and no candidates.
    const std::vector<r_main_inventory_item> none;
    const auto& items = holder ? holder->RefMainInventoryItem : none;
    // Without this reset, an id missing from the master data would leave the previous box in
    // place, and ConfirmUse would post that one.
    box_.reset();
    for (const auto& item : items) {
        if (item.item_id == boxItemId)
            box_ = item;
    }
    SetLabel(gameObject(), "Title/Title", box_ ? TextTranslator::GetText(box_->item_name_tk) : std::string());
    SetLabel(gameObject(), "CountPanel/Label", "1");
    owned_ = 0;
    if (const InvenDataManager* inventory = engine::Singleton<InvenDataManager>::Existing()) {
        for (const auto& row : inventory->data_p_main_inventory_item_list) {
            if (row.item_id == boxItemId)
                owned_ = row.amound;
        }
    }
    candidates_ = Candidates(boxItemId, items);
    for (int i = 0; i < kCells; ++i) {
        GameObject* cell = engine::kit::Child(gameObject(), "Items/Item_" + std::to_string(i));
        if (!cell)
            continue;
        Show(engine::kit::Child(cell, "selected"), false);
        // With three candidates, cells 0 to 2 are filled and 3 to 7 are switched off; a ninth
        // candidate would get no cell.
        const bool shown = i < static_cast<int>(candidates_.size());
        cell->SetActive(shown);
        if (!shown)
            continue;
        auto* ctr = cell->GetComponent<MainInventoryItemCtr>();
        if (!ctr)
            ctr = cell->AddComponent<MainInventoryItemCtr>();
        // A held candidate shows what it is, as the inventory's own cells do.
        ctr->InitItemForItemShow(candidates_[static_cast<size_t>(i)],
                                 MainInventoryItemCtr::SceneTooltipShow(),
                                 MainInventoryItemCtr::SceneTooltipHide(), {});
        // The index is captured by value because the loop variable is gone when the click comes.
        // Assigning onClick replaces the handler from the previous opening.
        engine::UIEventListener::Get(cell)->onClick =
            WhileAlive(this, [i](UseItemPanelCtr* me, GameObject*) { me->OnClickCandidate(i); });
    }
    // Five or more candidates take the tall layout, and the numbers below belong together as two
    // sets. Six candidates give a bg of 988, Items at 199 and itemDeco at 199 - 231 = -32; four
    // give 758, with both at 84.
    const bool tall = candidates_.size() >= 5;
    SetHeight(engine::kit::Child(gameObject(), "bg"), tall ? 988 : 758);
    SetHeight(engine::kit::Child(gameObject(), "ListPanel"), tall ? 494 : 263);
    const float itemsY = tall ? 199.0f : 84.0f;
    SetY(engine::kit::Child(gameObject(), "Items"), itemsY);
    SetY(engine::kit::Child(gameObject(), "itemDeco"), tall ? itemsY - 231.0f : itemsY);
    SetY(engine::kit::Child(gameObject(), "Title"), tall ? 0.0f : -115.0f);
    SetY(engine::kit::Child(gameObject(), "Count"), tall ? -245.0f : -130.0f);
    SetY(engine::kit::Child(gameObject(), "Btn"), tall ? -413.0f : -299.0f);
    if (GameObject* table = engine::kit::Child(gameObject(), "Items")) {
        if (auto* layout = table->GetComponent<engine::UITable>())
            layout->Reposition();
    }
    gameObject()->SetActive(true);
    if (SoundManager* sound = engine::Singleton<SoundManager>::Existing())
        sound->PlaySFX2(922012);
}

// Does no range check of its own: plus stops at owned_ and minus stops at 1 before calling it.
void UseItemPanelCtr::SetCount(int count) {
    Tap();
    count_ = count;
    SetLabel(gameObject(), "CountPanel/Label", std::to_string(count_));
}

void UseItemPanelCtr::OnClickPlus() {
    if (count_ < owned_)
        SetCount(count_ + 1);
}

void UseItemPanelCtr::OnClickMinus() {
    if (count_ > 1)
        SetCount(count_ - 1);
}

void UseItemPanelCtr::OnClickMin() {
    SetCount(1);
}
void UseItemPanelCtr::OnClickMax() {
    SetCount(owned_);
}

// Cells of a box without a choice are bound as well, and the first test makes their clicks do
// nothing. A second click on the chosen cell keeps it, so a choice can be moved but not cleared.
void UseItemPanelCtr::OnClickCandidate(int cell) {
    if (!ChoiceBox() || cell == selected_)
        return;
    if (selected_ >= 0)
        Show(engine::kit::Child(gameObject(), "Items/Item_" + std::to_string(selected_) + "/selected"),
             false);
    Tap();
    selected_ = cell;
    Show(engine::kit::Child(gameObject(), "Items/Item_" + std::to_string(cell) + "/selected"), true);
}

void UseItemPanelCtr::OnClickUse() {
    BackOff("ClosePanel");
    if (ChoiceBox() && selected_ < 0) {
        if (SoundManager* sound = engine::Singleton<SoundManager>::Existing())
            sound->PlaySFX2(922012);
        auto reopen = WhileAlive(this, [](UseItemPanelCtr* me) { me->gameObject()->SetActive(true); });
        const std::string text = TextTranslator::GetText("MAIN_INVENTORY_PLEASE_SELECT");
        if (message) {
            message(text, reopen);
        } else if (PopUpManager* popups = PopUpManager::Instance()) {
            popups->displayerPopup_ReadyToTouch(text, [reopen](GameObject*) { reopen(); });
        }
    } else {
        const std::string name = box_ ? TextTranslator::GetText(box_->item_name_tk) : std::string();
        // Set before Ask, since an ask hook may call yes at once and ConfirmUse drops an answer
        // that finds asked_ false.
        asked_ = true;
        Ask(ask, "[A5ABFF]" + name + "[-]" + TextTranslator::GetText("MAIN_INVENTORY_Q_USE"),
            WhileAlive(this, [](UseItemPanelCtr* me) { me->ConfirmUse(); }));
    }
    gameObject()->SetActive(false);
}

void UseItemPanelCtr::ConfirmUse() {
    // One use a question: a second yes posts nothing more.
    if (!box_ || !asked_)
        return;
    asked_ = false;
    // 0 tells the receiver that nothing was chosen. Otherwise selected_ indexes candidates_, which
    // InitItem refills while setting selected_ back to -1.
    const int chosen = selected_ >= 0 ? candidates_[static_cast<size_t>(selected_)].item_id : 0;
    if (MainInventoryEventManager* bus = MainInventoryEventManager::Ins()) {
        // The values go out as box id, count, chosen id: three boxes without a choice post their
        // id, 3 and 0.
        bus->PostNotification(MainInventoryEventType::ITEM_USE_POPUP, this, {box_->item_id, count_, chosen});
    }
}

// Closing posts nothing and leaves the count and choice as they are, because InitItem resets them
// at the next opening.
void UseItemPanelCtr::ClosePanel() {
    BackOff("ClosePanel");
    if (SoundManager* sound = engine::Singleton<SoundManager>::Existing())
        sound->PlaySFX2(922006);
    gameObject()->SetActive(false);
}
