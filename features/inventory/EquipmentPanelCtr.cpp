/*
 * Shows the equipment list as a scrollable table of tickable cells, filtered by category and
 * sorted by the chosen order, with bars for selling and disassembling. InitPanel keeps the full
 * list in allEquipList; category and sort changes rebuild the cells of shownEquipList through
 * RefreshPanel, which also drops the selection. The cells report ticks to OnCellSelect and
 * OnCellUnselect, which keep selectedEquipList, and RecountSelection derives the totals and button
 * colours from it. A piece with a unit_id passes through a warning first. Selling posts the
 * selection and its gold as an event.
 */
#include "features/inventory/EquipmentPanelCtr.h"

#include <algorithm>
#include <array>

#include "app/popup/PopupActions.h"
#include "app/prefab/PrefabManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/Template.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIPopupList.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "features/inventory/EquipBagCtr.h"
#include "features/inventory/EquipSortKeys.h"
#include "features/inventory/PF_ItemForMainInventoryCtr.h"
#include "features/inventory/PF_ItemPopupCtr.h"
#include "features/inventory/ToolTipCtr.h"
#include "units/SceneEventBus.h"
#include "units/cardinven/CardInvenServices.h"
#include "units/equip/EquipInfoCtr.h"

using engine::GameObject;
using engine::kit::SetLabel;
using engine::kit::Show;
using popup_actions::Tap;

namespace {

constexpr const char* kBars = "Panel/ItemSellAndDisassemble/";
constexpr const char* kWarning = "Panel/EquipmentDisAssembleWarningCheck";
// These names serve twice: as object names under "Sort/" and as the keys InCategory compares, so a
// renamed button must change in both places. "AllButton" has no case there and so takes each
// piece.
constexpr const char* kCategories[] = {"AllButton", "WeaponButton", "ArmorButton", "AccessoriesButton",
                                       "PrivateEquipButton"};

using engine::kit::BindClick;
using engine::kit::Child;
using engine::kit::WhileAlive;
using equip_sort::Key;
using equip_sort::SortKey;
using equip_sort::SortKeys;

constexpr SortKey kRareDown{Key::RARE, true}, kRareUp{Key::RARE, false}, kPartsUp{Key::PARTS, false},
    kEnhanceDown{Key::ENHANCE, true}, kEnhanceUp{Key::ENHANCE, false}, kOriginDown{Key::ORIGIN, true},
    kOriginUp{Key::ORIGIN, false}, kNameUp{Key::NAME, false}, kNameDown{Key::NAME, true};

// The keys of "EQ_SORT_ITEM_1" .. "EQ_SORT_ITEM_11", first key first.
const std::array<SortKeys, EquipmentPanelCtr::kSortItems>& SortTable() {
    // Row n - 1 belongs to the text EQ_SORT_ITEM_n, so inserting a row shifts the meaning of those
    // after it. Item 3 puts a +9 piece before a +5 one whatever their rarity, and looks at rarity
    // only between equal levels. No chain uses the unique id, so full ties keep the order they
    // came in.
    static const std::array<SortKeys, EquipmentPanelCtr::kSortItems> table = {{
        {kRareDown, kPartsUp, kEnhanceDown, kOriginDown},
        {kRareUp, kPartsUp, kEnhanceDown, kOriginDown},
        {kEnhanceDown, kRareDown, kPartsUp, kOriginDown},
        {kEnhanceUp, kRareDown, kPartsUp, kOriginDown},
        {kRareDown, kPartsUp, kEnhanceDown, kOriginDown},
        {kRareDown, kPartsUp, kEnhanceDown, kOriginDown},
        {kNameUp, kRareDown, kPartsUp, kEnhanceDown, kOriginDown},
        {kNameDown, kRareDown, kPartsUp, kEnhanceDown, kOriginDown},
        {kOriginDown, kRareDown, kPartsUp, kEnhanceDown},
        {kOriginUp, kRareDown, kPartsUp, kEnhanceDown},
        {kRareUp, kPartsUp, kEnhanceDown, kOriginDown},
    }};
    return table;
}

std::string SortText(int item) {
    return TextTranslator::GetText("EQ_SORT_ITEM_" + std::to_string(item));
}

// Goes by the value of parts: 1 weapon, 2 to 5 armour, 6 and 7 accessories, 0 private equipment. A
// piece with parts 8 would appear only under a name without a case here.
bool InCategory(const std::string& button, const p_equip& piece) {
    if (button == "WeaponButton")
        return piece.parts == 1;
    if (button == "ArmorButton")
        return piece.parts >= 2 && piece.parts <= 5;
    if (button == "AccessoriesButton")
        return piece.parts == 6 || piece.parts == 7;
    if (button == "PrivateEquipButton")
        return piece.parts == 0;
    return true;
}

}  // namespace

// The shown text of an order is also its identifier: it is compared with each item's text, and the
// first match sorts and ends the search. A text that matches none leaves the list in its order.
void EquipmentPanelCtr::SortList(std::vector<p_equip>& list, const std::string& sort) {
    for (int item = 1; item <= kSortItems; ++item) {
        if (sort != SortText(item))
            continue;
        equip_sort::SortByKeys(list, SortTable()[static_cast<size_t>(item - 1)]);
        return;
    }
}

void EquipmentPanelCtr::Awake() {
    Parts();
    gameObject()->SetActive(false);
}

void EquipmentPanelCtr::BindParts() {
    Highlight("AllButton");
    SetLabel(gameObject(), (std::string(kBars) + "Disassemble/PieceIcon/Label").c_str(), "0");
    SetLabel(gameObject(), (std::string(kBars) + "Sell/Goldcount/Label").c_str(), "0");
    ShowBars(true, false, false);
    // Must agree with SetIndex(0) below, so that the first refresh sorts by the entry the
    // drop-down shows.
    currentSort = SortText(1);
    if (auto* sort = engine::kit::Widget<engine::UIPopupList>(gameObject(), "Panel/SortListPanel/SortList")) {
        // While this is set the change handler does nothing, so filling the list cannot set off
        // ChangeSort and a rebuild of the cells.
        filling_ = true;
        sort->Clear();
        for (int item = 1; item <= kSortItems; ++item)
            sort->AddItem(SortText(item));
        sort->SetIndex(0);
        engine::EventDelegate::Set(sort->onChange, WhileAlive(this, [](EquipmentPanelCtr* me) {
                                       if (!me->filling_)
                                           me->ChangeSort();
                                   }));
        filling_ = false;
    }
    Show(gameObject(), kWarning, false);
    BindClick(gameObject(), std::string(kWarning) + "/Buttons/Confirm", this,
              &EquipmentPanelCtr::WarningConfirm);
    BindClick(gameObject(), std::string(kWarning) + "/Buttons/Cancel", this,
              &EquipmentPanelCtr::WarningCancel);
    for (const char* name : kCategories)
        BindClick(gameObject(), std::string("Sort/") + name, this, &EquipmentPanelCtr::ClickCategoryButton);
    const std::string bars = kBars;
    BindClick(gameObject(), bars + "NormalMode/SellButton", this, &EquipmentPanelCtr::ClickSellModeButton);
    BindClick(gameObject(), bars + "NormalMode/DisassembleButton", this,
              &EquipmentPanelCtr::ClickDisassembleModeButton);
    BindClick(gameObject(), bars + "Sell/Buttons/CancelButton", this,
              &EquipmentPanelCtr::ClickSellCancelButton);
    BindClick(gameObject(), bars + "Disassemble/Buttons/CancelButton", this,
              &EquipmentPanelCtr::ClickDisassembleCancelButton);
    BindClick(gameObject(), bars + "Sell/Buttons/Sellbutton", this, &EquipmentPanelCtr::ClickSellButton);
    // Batch sale, batch and single disassembly: their screens are not opened from here.
    BindClick(gameObject(), bars + "Sell/Buttons/BatchSellButton", this, &EquipmentPanelCtr::ClickClickSound);
    BindClick(gameObject(), bars + "Disassemble/Buttons/BatchDisassembleButton", this,
              &EquipmentPanelCtr::ClickClickSound);
    BindClick(gameObject(), bars + "Disassemble/Buttons/Disassemblebutton", this,
              &EquipmentPanelCtr::ClickClickSound);
    BindClick(gameObject(), "Panel/EquipmentCount/EquipmentPlusIcon", this,
              &EquipmentPanelCtr::ClickExpansionEquipmentSlotButton);
    if (auto* table = engine::kit::Widget<engine::UITable>(gameObject(), "Scrollview/Table")) {
        // Runs after the layout that RepositionAtFrameEnd asks for, so each rebuilt list opens at
        // its top.
        table->onReposition = WhileAlive(this, [](EquipmentPanelCtr* me) {
            if (auto* view = engine::kit::Widget<engine::UIScrollView>(me->gameObject(), "Scrollview"))
                view->ResetPosition();
        });
    }
    ButtonTint(bars + "Sell/Buttons/Sellbutton", false);
    ButtonTint(bars + "Disassemble/Buttons/Disassemblebutton", false);
    if (GameObject* tip = Child(gameObject(), "ToolTip")) {
        auto* ctr = tip->GetComponent<ToolTipCtr>();
        toolTip_ = engine::Ref<ToolTipCtr>(ctr ? ctr : tip->AddComponent<ToolTipCtr>());
    }
    if (GameObject* info = Child(gameObject(), "EquipInfo")) {
        auto* ctr = info->GetComponent<EquipInfoCtr>();
        equipInfo_ = engine::Ref<EquipInfoCtr>(ctr ? ctr : info->AddComponent<EquipInfoCtr>());
        if (EquipInfoCtr* popup = equipInfo_.get())
            popup->Parts();
    }
}

// Only colours the button, which can still be clicked while grey; ClickSellButton therefore tests
// sellGold itself.
void EquipmentPanelCtr::ButtonTint(const std::string& path, bool white) {
    if (auto* sprite = engine::kit::Widget<engine::UISprite>(gameObject(), path)) {
        sprite->SetColor(white ? engine::Color::white : engine::Color::gray);
    }
}

// Callers pass exactly one true, so one bar shows at a time. equipmentPanelMode is not touched
// here: a method that changes the mode sets both.
void EquipmentPanelCtr::ShowBars(bool normal, bool sell, bool disassemble) {
    const std::string bars = kBars;
    Show(gameObject(), bars + "NormalMode", normal);
    Show(gameObject(), bars + "Sell", sell);
    Show(gameObject(), bars + "Disassemble", disassemble);
}

// Lights the category with this name and darkens the others. A name outside kCategories would
// leave none lit, so ClickCategoryButton passes only known ones.
void EquipmentPanelCtr::Highlight(const char* button) {
    for (const char* name : kCategories)
        Show(gameObject(), std::string("Sort/") + name + "/Highlight", std::string(name) == button);
}

void EquipmentPanelCtr::PanelOnOff(bool on) {
    gameObject()->SetActive(on);
}

// Starts over with a new list: worn pieces (equip_unit not 0) stay in allEquipList but are left
// out of the table. The panel stands at x -2000 while it is active and being filled, and moves
// back to the origin once RefreshPanel has returned.
void EquipmentPanelCtr::InitPanel(const std::vector<p_equip>& list) {
    transform()->SetLocalPosition({-2000, 0, 0});
    allEquipList = list;
    shownEquipList.clear();
    for (const p_equip& piece : allEquipList) {
        if (piece.equip_unit == 0)
            shownEquipList.push_back(piece);
    }
    gameObject()->SetActive(true);
    Parts();
    Highlight("AllButton");
    ShowBars(true, false, false);
    equipmentPanelMode = EquipmentPanelMode::NORMAL;
    RefreshPanel();
    transform()->SetLocalPosition({0, 0, 0});
}

// Unticks the cells and brings labels, totals and buttons back to zero. It walks cellList, so it
// has to run before that list is emptied.
void EquipmentPanelCtr::ClearSelection() {
    const std::string bars = kBars;
    SetLabel(gameObject(), (bars + "Disassemble/PieceIcon/Label").c_str(), "0");
    SetLabel(gameObject(), (bars + "Disassemble/PieceIcon2/Label").c_str(), "0");
    SetLabel(gameObject(), (bars + "Sell/Goldcount/Label").c_str(), "0");
    for (const auto& ref : cellList) {
        if (PF_ItemForMainInventoryCtr* cell = ref.get())
            cell->UnSelect();
    }
    sellGold = 0;
    disassemblePiece1 = 0;
    disassemblePiece2 = 0;
    selectedEquipList.clear();
    ButtonTint(bars + "Sell/Buttons/Sellbutton", false);
    ButtonTint(bars + "Disassemble/Buttons/Disassemblebutton", false);
}

// Rebuilds the whole table from shownEquipList; ticks do not survive it. The label counts the
// listed pieces, so 12 of them with 50 slots give "12/50", and the slots read 0 without user data.
void EquipmentPanelCtr::RefreshPanel() {
    const UserDataManager* users = engine::Singleton<UserDataManager>::Existing();
    const int slots = users && users->userData ? users->userData->equipment_slot : 0;
    SetLabel(gameObject(), "Panel/EquipmentCount/Label",
             std::to_string(shownEquipList.size()) + "/" + std::to_string(slots));
    GameObject* table = Child(gameObject(), "Scrollview/Table");
    if (table)
        table->DestroyChildren();
    ClearSelection();
    cellList.clear();
    SortList(shownEquipList, currentSort);
    PrefabRef shape = PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_Item"));
    if (!table || !shape)
        return;
    for (const p_equip& piece : shownEquipList) {
        GameObject* made = engine::Instantiate(*shape, table->transform());
        if (!made)
            continue;
        made->transform()->SetLocalPosition({0, 0, 0});
        made->transform()->SetLocalScale({0.88f, 0.88f, 0.88f});
        // The plain icon's own behaviour gives way to the cell's.
        if (auto* icon = made->GetComponent<PF_ItemCtr>();
            icon && !dynamic_cast<PF_ItemForMainInventoryCtr*>(icon))
            icon->SetEnabled(false);
        if (auto* press = made->GetComponent<PF_ItemPopupCtr>())
            press->SetEnabled(false);
        auto* cell = made->AddComponent<PF_ItemForMainInventoryCtr>();
        cell->SetTooltipCtr(toolTip_.get(), equipInfo_.get());
        // The select callback carries its cell so that WarningCancel can untick it; the unselect
        // callback needs only the piece, which is found by its id.
        engine::Ref<PF_ItemForMainInventoryCtr> cellRef(cell);
        cell->InitItem(
            piece,
            WhileAlive(this, [cellRef](EquipmentPanelCtr* me,
                                       const p_equip& ticked) { me->OnCellSelect(ticked, cellRef.get()); }),
            WhileAlive(this,
                       [](EquipmentPanelCtr* me, const p_equip& unticked) { me->OnCellUnselect(unticked); }));
        cellList.push_back(cellRef);
    }
    // Two refreshes in one frame leave a single pending layout, as the earlier routine is stopped
    // before the new one starts.
    StopCoroutine("RepositionAtFrameEnd");
    StartCoroutine("RepositionAtFrameEnd", RepositionAtFrameEnd());
}

// Lays the table out at the end of the frame, after RefreshPanel has made its cells, and only then
// runs the grid effect on it. The table is looked up again because the routine resumes later than
// the call that started it.
engine::Routine EquipmentPanelCtr::RepositionAtFrameEnd() {
    co_await engine::WaitForEndOfFrame{};
    GameObject* table = Child(gameObject(), "Scrollview/Table");
    if (!table)
        co_return;
    if (auto* layout = table->GetComponent<engine::UITable>())
        layout->Reposition();
    if (const auto& effect = CardInvenServices::Ins().gridItemEffect)
        effect(table);
}

// Filters allEquipList anew rather than the shown list; going from weapons to armour would
// otherwise find nothing. A null button gives an empty name, which counts as unknown.
void EquipmentPanelCtr::ClickCategoryButton(GameObject* button) {
    Tap();
    const std::string name = button ? button->name() : std::string();
    const bool known =
        std::find(std::begin(kCategories), std::end(kCategories), name) != std::end(kCategories);
    shownEquipList.clear();
    for (const p_equip& piece : allEquipList) {
        // A button of no category lists the whole list, worn pieces included.
        if (!known || (piece.equip_unit == 0 && InCategory(name, piece)))
            shownEquipList.push_back(piece);
    }
    if (known)
        Highlight(name.c_str());
    RefreshPanel();
}

// Takes over the text picked in the drop-down, or keeps the earlier order if the list is not
// there, and rebuilds; the bar and the mode stay as they are.
void EquipmentPanelCtr::ChangeSort() {
    Tap();
    if (auto* sort = engine::kit::Widget<engine::UIPopupList>(gameObject(), "Panel/SortListPanel/SortList")) {
        currentSort = sort->value();
    }
    RefreshPanel();
}

void EquipmentPanelCtr::ClickSellModeButton() {
    Tap();
    ShowBars(false, true, false);
    for (const auto& ref : cellList) {
        if (PF_ItemForMainInventoryCtr* cell = ref.get())
            cell->StateCheck();
    }
    equipmentPanelMode = EquipmentPanelMode::SELL;
}

void EquipmentPanelCtr::ClickDisassembleModeButton() {
    Tap();
    ShowBars(false, false, true);
    equipmentPanelMode = EquipmentPanelMode::DISASSEMBLE;
}

// Leaves either mode: the Cancel of the disassembly bar comes here too, which works because
// ClearSelection resets the figures of both bars.
void EquipmentPanelCtr::ClickSellCancelButton() {
    Tap();
    ClearSelection();
    ShowBars(true, false, false);
    equipmentPanelMode = EquipmentPanelMode::NORMAL;
}

void EquipmentPanelCtr::ClickDisassembleCancelButton() {
    ClickSellCancelButton();
}

// Nothing ticked sums to 0, so the test stops a click that a grey button still lets through. This
// method itself changes neither the selection nor the mode.
void EquipmentPanelCtr::ClickSellButton() {
    if (sellGold == 0)
        return;
    Tap();
    MainInventoryEventManager::Ins()->PostNotification(MainInventoryEventType::SELL_CHECK_POPUP_OPEN, this,
                                                       {selectedEquipList, sellGold});
}

void EquipmentPanelCtr::ClickClickSound() {
    Tap();
}

void EquipmentPanelCtr::ClickExpansionEquipmentSlotButton() {
    Tap();
}

// A piece with unit_id 0 joins the selection at once. Any other is only parked, as a copy and with
// its cell, until the warning is answered; until then this method adds it neither to
// selectedEquipList nor to sellGold.
void EquipmentPanelCtr::OnCellSelect(const p_equip& piece, PF_ItemForMainInventoryCtr* cell) {
    if (piece.unit_id == 0) {
        selectedEquipList.push_back(piece);
        RecountSelection();
        return;
    }
    warningEquip_ = piece;
    warningCell_ = engine::Ref<PF_ItemForMainInventoryCtr>(cell);
    GameObject* warning = Child(gameObject(), kWarning);
    if (EquipBagCtr::UseRowOf(piece))
        SetLabel(warning, "PieceCount/Label", "");
    Show(warning, true);
}

// Matches by equip_uid, as the list holds copies. A piece that was not added, such as one still
// waiting for the warning, removes nothing.
void EquipmentPanelCtr::OnCellUnselect(const p_equip& piece) {
    std::erase_if(selectedEquipList, [&](const p_equip& p) { return p.equip_uid == piece.equip_uid; });
    RecountSelection();
}

// Sums the whole selection again instead of adding and subtracting, so the gold cannot drift from
// the list: pieces worth 300 and 200 show 500, and 200 once the first is unticked.
void EquipmentPanelCtr::RecountSelection() {
    sellGold = 0;
    disassemblePiece1 = 0;
    disassemblePiece2 = 0;
    for (const p_equip& piece : selectedEquipList)
        sellGold += EquipBagCtr::SaleGold(piece);
    const std::string bars = kBars;
    SetLabel(gameObject(), (bars + "Sell/Goldcount/Label").c_str(), std::to_string(sellGold));
    SetLabel(gameObject(), (bars + "Disassemble/PieceIcon/Label").c_str(), std::to_string(disassemblePiece1));
    SetLabel(gameObject(), (bars + "Disassemble/PieceIcon2/Label").c_str(),
             std::to_string(disassemblePiece2));
    ButtonTint(bars + "Sell/Buttons/Sellbutton", sellGold != 0);
    ButtonTint(bars + "Disassemble/Buttons/Disassemblebutton",
               disassemblePiece1 != 0 || disassemblePiece2 != 0);
}

bool EquipmentPanelCtr::warningShown() const {
    GameObject* warning = Child(gameObject(), kWarning);
    return warning && warning->activeSelf();
}

// Moves the parked piece into the selection and leaves its cell as it is. Emptying warningEquip_
// afterwards means a second confirm adds nothing.
void EquipmentPanelCtr::WarningConfirm() {
    GameObject* warning = Child(gameObject(), kWarning);
    if (const auto& effect = CardInvenServices::Ins().clickButton)
        effect(engine::kit::Child(warning, "Buttons/Confirm"));
    if (warningEquip_)
        selectedEquipList.push_back(*warningEquip_);
    warningEquip_.reset();
    warningCell_ = engine::Ref<PF_ItemForMainInventoryCtr>();
    RecountSelection();
    Show(warning, false);
}

// Drops the parked piece, which OnCellSelect had not added to selectedEquipList, so no recount is
// made here. The cell is unticked before warningCell_ is cleared, because that reference is what
// tells which cell the warning was about.
void EquipmentPanelCtr::WarningCancel() {
    GameObject* warning = Child(gameObject(), kWarning);
    if (const auto& effect = CardInvenServices::Ins().clickButton)
        effect(engine::kit::Child(warning, "Buttons/Cancel"));
    Show(warning, false);
    // The cell stays in the list, so later clears and marks still reach it.
    if (PF_ItemForMainInventoryCtr* cell = warningCell_.get())
        cell->UnSelect();
    warningEquip_.reset();
    warningCell_ = engine::Ref<PF_ItemForMainInventoryCtr>();
}
