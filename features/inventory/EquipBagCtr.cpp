/*
 * Shows the player's equipment as a scrolling grid of reused cells, and sells pieces ticked by
 * hand or chosen by the conditions of a panel. BuildList is the centre: it copies the current
 * tab's pieces from the inventory, sorts and filters them, refills the cells and restarts the
 * routine that follows the scroll. Tabs, the set filter and mode changes set their fields first
 * and then call it. Both ways of selling share sellList_, whose copies are matched by equip_uid,
 * but each has its own total. SellRoutine sends the sale, then clears the selection and rebuilds.
 */
#include "features/inventory/EquipBagCtr.h"

#include <algorithm>

#include "app/popup/PF_Sort_Popup_Ctr.h"
#include "app/popup/PopupActions.h"
#include "app/scene/SceneManager.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/Template.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIPopupList.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "features/inventory/InventoryAddCtr.h"
#include "units/InvenDataManager.h"
#include "units/SceneEventBus.h"
#include "units/equip/EquipSaleRules.h"
#include "units/equip/PF_EquipCtr.h"
#include "units/equip/PF_EquipEnchantPopup_Ctr.h"
#include "units/equip/PF_EquipEnhancePopup_Ctr.h"
#include "units/equip/PF_EquipSelectPopup_Ctr.h"
#include "units/equip/PF_ItemCtr.h"

using engine::GameObject;
using engine::kit::BindClick;
using engine::kit::Child;
using engine::kit::OnClick;
using engine::kit::SetLabel;
using engine::kit::Show;
using engine::kit::WhileAlive;
using popup_actions::Ask;
using popup_actions::Scenes;
using Order = EquipBagCtr::ListSortOrder;

namespace {

// The stored sort choice, read at each BuildList: the first is an index into kAscending, the
// second is 0 for ascending and anything else for descending. With neither stored the bag is
// sorted by tier, lowest first.
constexpr const char* kTopSort = "TopSortinventorylist";
constexpr const char* kBottomSort = "BottomSortinventorylist";

// The arguments travel as std::any, so a receiver has to cast each one back to the exact type put
// in here. Without a bus the event is dropped.
void Post(MainInventoryEventType type, std::vector<std::any> args) {
    if (MainInventoryEventManager* bus = MainInventoryEventManager::Ins())
        bus->PostNotification(type, nullptr, args);
}

// The bag's keys, one per sort key choice of the popup: tier, rarity, enhancement, acquisition, lock.
constexpr Order kAscending[] = {Order::TIER_ASC, Order::RARE_ASC, Order::ENHANCE_ASC, Order::GET_ASC,
                                Order::LOCK_ASC};

// Each tab's sprite when selected; "_b" follows it when not.
constexpr const char* kTabSprites[] = {"tab_1", "tab_3", "tab_4", "tab_5", "tab_6", "tab_7", "tab_9"};

// The multi-sell panel's two lists: the tier ceiling and the enhancement ceiling, entry 0 admits all.
std::vector<std::string> TierEntries() {
    // The entry's position is the ceiling itself: entry 2 admits tiers 1 and 2. SelectForMultiSell
    // compares the index with the tier directly, so the order must stay.
    std::vector<std::string> entries = {TextTranslator::GetText("UNDER_TIER_ALL")};
    for (int tier = 1; tier <= 4; ++tier)
        entries.push_back(std::to_string(tier) + TextTranslator::GetText("UNDER_TIER"));
    return entries;
}

std::vector<std::string> EnhanceEntries() {
    std::vector<std::string> entries = {TextTranslator::GetText("BELOW_ALL")};
    // Entries 1 to 3 are read back as five times their index (entry 2 admits up to +10), and entry
    // 4, added last, admits unenhanced pieces alone. A change to these levels or their order needs
    // the same change in SelectForMultiSell.
    for (int level : {5, 10, 15})
        entries.push_back("+" + std::to_string(level) + " " + TextTranslator::GetText("BELOW"));
    entries.push_back(TextTranslator::GetText("NO_ENHANCE_EQUIP"));
    return entries;
}

float RowHeight(GameObject* bag) {
    const auto* grid = engine::kit::Widget<engine::UIGrid>(bag, "Scroll View/Grid");
    return grid ? grid->cellHeight : 0;
}

}  // namespace

// The single table behind the panel's tick boxes: path under SellPopUP, preference key, the kind
// of test and the value compared with the piece's field. boxStates_ runs parallel to it by index.
// The order of the part and set rows is also the order in which SelectForMultiSell gathers pieces.
const std::vector<EquipBagCtr::SellBox>& EquipBagCtr::SellBoxes() {
    // The part boxes name the slot kinds by the record's own codes: the body is the suit, the hand
    // the gloves, the foot the boots and the bracelet the ring.
    static const std::vector<SellBox> boxes = {
        {"sellpanel/CheckNormal", "checkNormalState", SellBox::RARE, 1},
        {"sellpanel/CheckRare", "checkRareState", SellBox::RARE, 2},
        {"sellpanel/CheckSuper", "checkSuperState", SellBox::RARE, 3},
        {"sellpanel/CheckSuperRare", "checkSuperRareState", SellBox::RARE, 4},
        {"sellpanel2/CheckWeapon", "checkWeaponState", SellBox::PARTS, static_cast<int>(EquipParts::WEAPON)},
        {"sellpanel2/CheckBody", "checkSuitState", SellBox::PARTS, static_cast<int>(EquipParts::SUIT)},
        {"sellpanel2/CheckHand", "checkGloveState", SellBox::PARTS, static_cast<int>(EquipParts::GLOVES)},
        {"sellpanel2/CheckFoot", "checkBootsState", SellBox::PARTS, static_cast<int>(EquipParts::BOOTS)},
        {"sellpanel2/CheckNecklace", "checkNecklaceState", SellBox::PARTS,
         static_cast<int>(EquipParts::NECKLACE)},
        {"sellpanel2/CheckBracelet", "checkBraceletState", SellBox::PARTS,
         static_cast<int>(EquipParts::RING)},
        {"sellpanel4/CheckSet1", "checkSetState_1", SellBox::SET, 115},
        {"sellpanel4/CheckSet2", "checkSetState_2", SellBox::SET, 111},
        {"sellpanel4/CheckSet3", "checkSetState_3", SellBox::SET, 112},
        {"sellpanel4/CheckSet4", "checkSetState_4", SellBox::SET, 116},
        {"sellpanel4/CheckSet5", "checkSetState_5", SellBox::SET, 113},
        {"sellpanel4/CheckSet6", "checkSetState_6", SellBox::SET, 114},
        {"sellpanel4/CheckSet7", "checkSetState_7", SellBox::SET, 117},
        {"sellpanel4/CheckSet8", "checkSetState_8", SellBox::SET, 118},
        {"sellpanel3/CheckObj", "checkEnchantState", SellBox::ENCHANT, 1},
    };
    return boxes;
}

// Finds the master row for the piece's tier, part and rarity together; the first match wins. The
// result points into the master list, not to a copy, and is null when the table is not loaded or
// has no such row.
const r_equip_use* EquipBagCtr::UseRowOf(const p_equip& piece) {
    const InitGameManager* holder = engine::Singleton<InitGameManager>::Existing();
    if (!holder)
        return nullptr;
    for (const r_equip_use& row : holder->data_r_equip_use_list) {
        if (row.tier == piece.tier && row.parts == piece.parts && row.rare == piece.rare)
            return &row;
    }
    return nullptr;
}

// A piece without a master row counts as 0 gold, so it adds nothing to a total but can still be in
// the selection.
int EquipBagCtr::SaleGold(const p_equip& piece) {
    const r_equip_use* row = UseRowOf(piece);
    return row ? row->get_gold : 0;
}

GameObject* EquipBagCtr::Bg(const char* path) const {
    return Child(gameObject(), std::string("bg/") + path);
}

bool EquipBagCtr::PanelShown() const {
    GameObject* panel = Bg("SellPopUP");
    return panel && panel->activeSelf();
}

// Binds the taps, completes the popups with the components they lack, fills the drop-down lists
// and hides the selling controls. A component that is already there is kept, so none is added
// twice.
void EquipBagCtr::Awake() {
    for (int tab = 0; tab < static_cast<int>(kTabParts.size()); ++tab) {
        OnClick(Bg(("TabBtnPanel/Grid/" + std::to_string(tab)).c_str()),
                WhileAlive(this, [tab](EquipBagCtr* me, GameObject*) { me->OnTabClick(tab); }));
    }
    BindClick(Bg("CountLabel"), this, &EquipBagCtr::OnCountLabelClick);
    BindClick(Bg("Btn/NormalBtns/SellBtn"), this, &EquipBagCtr::EnterSellMode);
    BindClick(Bg("Btn/SellBtns/SellBtn"), this, &EquipBagCtr::SellTicked);
    BindClick(Bg("Btn/SellBtns/MultiSell"), this, &EquipBagCtr::OpenMultiSell);
    BindClick(Bg("Btn/SellBtns/FilterBtn"), this, &EquipBagCtr::LeaveSellMode);
    BindClick(Bg("SellPopUP/SellBtn"), this, &EquipBagCtr::MultiSell);
    BindClick(Bg("SellPopUP/BlackBG"), this, &EquipBagCtr::CloseMultiSell);
    for (const SellBox& box : SellBoxes()) {
        // The captured pointer is a string literal from the static table, so it stays valid for as
        // long as the click can come.
        const char* path = box.path;
        OnClick(Bg((std::string("SellPopUP/") + path).c_str()),
                WhileAlive(this, [path](EquipBagCtr* me, GameObject*) { me->ToggleSellBox(path); }));
    }
    rows_.Gather(engine::kit::Child(gameObject(), "Scroll View/Grid"));
    // What is bound is the cell's number, not a list entry: cells are reused while scrolling, so
    // OnCellClick asks rows_ which entry the cell stands for at that moment.
    for (int i = 0; i < kCells; ++i)
        OnClick(rows_.cell(i), WhileAlive(this, [i](EquipBagCtr* me, GameObject*) { me->OnCellClick(i); }));
    if (GameObject* popup = engine::kit::Child(gameObject(), "EquipSelectPopup")) {
        if (GameObject* icon = engine::kit::Child(popup, "PopupBG/SelectedItem/PF_Equip");
            icon && !icon->GetComponent<PF_EquipCtr>()) {
            icon->AddComponent<PF_EquipCtr>();
        }
        auto* select = popup->GetComponent<PF_EquipSelectPopup_Ctr>();
        if (!select)
            select = popup->AddComponent<PF_EquipSelectPopup_Ctr>();
        // Each of the three popups may have changed a piece, and the bag shows copies, so the list
        // is built again when one ends.
        select->SetEndAction(WhileAlive(this, [](EquipBagCtr* me) { me->BuildList(); }));
        if (GameObject* enhanceObject = engine::kit::Child(gameObject(), "EquipEnhancePopup")) {
            if (GameObject* icon = engine::kit::Child(enhanceObject, "PopupBG/PF_Equip");
                icon && !icon->GetComponent<PF_EquipCtr>()) {
                icon->AddComponent<PF_EquipCtr>();
            }
            auto* enhance = enhanceObject->GetComponent<PF_EquipEnhancePopup_Ctr>();
            if (!enhance)
                enhance = enhanceObject->AddComponent<PF_EquipEnhancePopup_Ctr>();
            enhance->SetEndAction(WhileAlive(this, [](EquipBagCtr* me) { me->BuildList(); }));
            // The callback keeps a Ref and tests it at each call, so it does nothing once the
            // popup is gone.
            engine::Ref<PF_EquipEnhancePopup_Ctr> popup(enhance);
            select->openEnhance = [popup](const p_equip& piece) {
                if (auto* p = popup.get())
                    p->InitPopup(piece);
            };
        }
        if (GameObject* enchantObject = engine::kit::Child(gameObject(), "EquipEnchantPopup")) {
            for (const char* path : {"PopupBG/PF_Equip", "CompletePopup/Bg/PF_Equip"}) {
                if (GameObject* icon = engine::kit::Child(enchantObject, path);
                    icon && !icon->GetComponent<PF_EquipCtr>()) {
                    icon->AddComponent<PF_EquipCtr>();
                }
            }
            auto* enchant = enchantObject->GetComponent<PF_EquipEnchantPopup_Ctr>();
            if (!enchant)
                enchant = enchantObject->AddComponent<PF_EquipEnchantPopup_Ctr>();
            enchant->SetEndAction(WhileAlive(this, [](EquipBagCtr* me) { me->BuildList(); }));
            enchant->offerGoldShop = [] {
                if (PopUpManager* popups = PopUpManager::Instance())
                    popups->Move_Go_Shop_Qustion(3);
            };
            engine::Ref<PF_EquipEnchantPopup_Ctr> popup(enchant);
            select->openEnchant = [popup](const p_equip& piece) {
                if (auto* p = popup.get())
                    p->InitPopup(piece);
            };
        }
    }
    BindClick(Bg("Sort"), this, &EquipBagCtr::OnSortButton);
    // The bag carries the shared sort popup, made once.
    if (!engine::kit::Child(gameObject(), "PF_Sort_Popup")) {
        if (GameObject* made = engine::InstantiateResource("Prefab/PopUp/PF_Sort_Popup", transform())) {
            made->SetName("PF_Sort_Popup");
            if (!made->GetComponent<PF_Sort_Popup_Ctr>())
                made->AddComponent<PF_Sort_Popup_Ctr>();
            made->SetActive(false);
        }
    }
    // The set filter: every set, then one entry a set row, in table order (entry k is set 110 + k).
    if (auto* filter = engine::kit::Widget<engine::UIPopupList>(gameObject(), "bg/Filter")) {
        filter->Clear();
        filter->AddItem(TextTranslator::GetText("COMMON_SET"));
        if (const InitGameManager* holder = engine::Singleton<InitGameManager>::Existing()) {
            for (const r_equip_set& row : holder->data_r_equip_set_list) {
                std::string text = TextTranslator::GetText("SET");
                // Puts the set's name in place of each '#'. The search goes on behind the inserted
                // name, so a '#' inside the name itself is not replaced again and the loop ends.
                for (size_t at = text.find('#'); at != std::string::npos;
                     at = text.find('#', at + row.set_name.size())) {
                    text.replace(at, 1, row.set_name);
                }
                filter->AddItem(text);
            }
        }
        engine::EventDelegate::Set(filter->onChange, WhileAlive(this, [filter](EquipBagCtr* me) {
                                       me->EquipFilter(filter->index());
                                   }));
    }
    SetLabel(gameObject(), "bg/Filter/Label", TextTranslator::GetText("COMMON_SET"));
    const struct {
        const char* path;
        std::vector<std::string> entries;
        void (EquipBagCtr::*change)(int);
    } conditions[] = {{"bg/SellPopUP/Sort1", TierEntries(), &EquipBagCtr::ChangeTierCondition},
                      {"bg/SellPopUP/Sort2", EnhanceEntries(), &EquipBagCtr::ChangeEnhanceCondition}};
    for (const auto& condition : conditions) {
        auto* list = engine::kit::EnsureWidget<engine::UIPopupList>(gameObject(), condition.path);
        if (!list)
            continue;
        // Emptied first, so entries already in the widget cannot shift the indexes that the change
        // handlers receive.
        list->Clear();
        for (const std::string& entry : condition.entries)
            list->AddItem(entry);
        engine::EventDelegate::Set(list->onChange,
                                   WhileAlive(this, [list, change = condition.change](EquipBagCtr* me) {
                                       (me->*change)(list->index());
                                   }));
    }
    Show(Bg("GoldCost"), false);
    Show(Bg("Btn/SellBtns"), false);
    Show(Bg("SellPopUP"), false);
    if (SceneManager* scenes = Scenes()) {
        scenes->listTopState = static_cast<int32_t>(SortListState::Sortinventorylist);
        scenes->listBottomState = static_cast<int32_t>(SortListState::Sortinventorylist);
    }
    // One state per row of SellBoxes(), all ticked. The other methods index both with the same i,
    // so the lengths must agree.
    boxStates_.assign(SellBoxes().size(), true);
}

// Start registers for this list and OnDestroy removes by it, so an event added here is covered at
// both ends. Those without a case in Start's switch are received and ignored.
const std::vector<EquipEventType>& EquipBagCtr::ListenedEvents() {
    using E = EquipEventType;
    static const std::vector<EquipEventType> events = {
        E::ITEM_BAG_OPEN,         E::ITEM_ENHANCE,
        E::ITEM_ENHANCE2,         E::ITEM_ENHANCE3,
        E::ITEM_CHANGE,           E::ITEM_ENCHANT,
        E::ITEM_ENCHANT2,         E::ITEM_ENCHANT3,
        E::ITEM_BAG_EQUIP_CHANGE, E::ITEM_BAG_EQUIP_UNIT_CLOSE,
        E::ITEM_CHANGE_CLOSE,     E::ITEM_ENCHAT_COMPLETE,
        E::ITEM_ENHANCE_COMPLETE,
    };
    return events;
}

void EquipBagCtr::Start() {
    EquipEventManager* bus = EquipEventManager::Ins();
    if (!bus)
        return;
    for (EquipEventType type : ListenedEvents()) {
        bus->AddListener(type, WhileAlive(this, [](EquipBagCtr* me, EquipEventType event, engine::Component*,
                                                   const std::vector<std::any>&) {
                             switch (event) {
                                 case EquipEventType::ITEM_CHANGE:
                                 case EquipEventType::ITEM_ENHANCE:
                                 case EquipEventType::ITEM_ENHANCE2:
                                 case EquipEventType::ITEM_ENHANCE3:
                                 case EquipEventType::ITEM_ENCHANT:
                                 case EquipEventType::ITEM_ENCHANT2:
                                 case EquipEventType::ITEM_ENCHANT3:
                                     // An open bag stands at x 0 and a hidden one at 1500, so a
                                     // bag already out of the way is not hidden a second time.
                                     if (me->transform()->localPosition().x < 1)
                                         me->HideBag();
                                     break;
                                 case EquipEventType::ITEM_ENHANCE_COMPLETE:
                                 case EquipEventType::ITEM_ENCHAT_COMPLETE:
                                     me->BuildList();
                                     break;
                                 default:
                                     break;
                             }
                         }));
    }
}

void EquipBagCtr::OnDestroy() {
    // Only a bus still standing: on a scene change it may already be gone.
    EquipEventManager* bus = engine::GameObject::FindObjectOfType<EquipEventManager>(true);
    if (!bus || bus->destroyPending())
        return;
    for (EquipEventType type : ListenedEvents())
        bus->RemoveEvent(type);
}

// Hiding moves the bag out of view and leaves its object active. The scroll routine is therefore
// stopped by hand, and the next BuildList starts it again.
void EquipBagCtr::HideBag() {
    if (gameObject()->activeInHierarchy())
        popup_actions::Tap(922001);
    CloseMultiSell();
    StopRecycling();
    transform()->SetLocalPosition({1500, 0, 0});
}

// Opens the bag on the first tab, out of sell mode and with nothing chosen. The object is
// activated before BuildList, which starts the scroll routine only on an active object. The set
// filter is not reset, so the one chosen last still applies.
void EquipBagCtr::MainInventoryInit() {
    playTabSound_ = false;
    // In the inventory the screen's own title stands over the bag.
    Show(Bg("Title"), false);
    gameObject()->SetActive(true);
    transform()->SetLocalPosition({0, -77, 0});
    sellList_.clear();
    isSellMode_ = false;
    Show(Bg("Btn/NormalBtns"), true);
    Show(Bg("Btn/SellBtns"), false);
    Show(Bg("GoldCost"), false);
    Show(Bg("SellPopUP"), false);
    SetLabel(gameObject(), "bg/GoldCost/Label", "0");
    currentTab_ = 0;
    ShowTabSprites();
    ClearTicks();
    playTabSound_ = true;
    BuildList();
}

// Only the scrolling stops: a sale already sent still comes back and refreshes the bag.
void EquipBagCtr::MainInventoryClose() {
    StopRecycling();
}

// Fills equipList_ with copies in inventory order, so ticking a piece here does not mark the
// inventory's own record. A part code of 0 in kTabParts means the tab takes every part. Without an
// inventory the list is left empty.
void EquipBagCtr::LoadTabList(int tab) {
    equipList_.clear();
    const InvenDataManager* inventory = engine::Singleton<InvenDataManager>::Existing();
    if (!inventory)
        return;
    const int parts = kTabParts[static_cast<size_t>(tab)];
    for (const p_equip& piece : inventory->data_p_equip_list) {
        if (parts != 0 && piece.parts != parts)
            continue;
        // In sell mode only what may be sold: worn by nobody and not locked.
        if (isSellMode_ && (piece.equip_unit >= 1 || piece.is_lock >= 1))
            continue;
        equipList_.push_back(piece);
        // A rebuild in sell mode (a sort, the set filter) keeps what is ticked: an unticked copy of
        // a piece already chosen would be chosen a second time by the next tap. The multi-sell
        // panel's choice is its own and ticks nothing.
        equipList_.back().is_selected =
            isSellMode_ && !PanelShown() &&
            std::any_of(sellList_.begin(), sellList_.end(),
                        [&](const p_equip& chosen) { return chosen.equip_uid == piece.equip_uid; });
    }
}

void EquipBagCtr::UpdateCountLabel() {
    const UserDataManager* users = engine::Singleton<UserDataManager>::Existing();
    // Without user data the slot count is shown as 0.
    const int slots = users && users->userData ? users->userData->equipment_slot : 0;
    SetLabel(gameObject(), "bg/CountLabel/Label",
             std::to_string(equipList_.size()) + "/" + std::to_string(slots));
}

// Relies on each descending value following its ascending one: the key picks the ascending value,
// and any order other than 0 adds 1. A key outside 0 to 4 leaves the earlier order in force.
void EquipBagCtr::SetSortOrder(int key, int order) {
    if (key < 0 || key > 4)
        return;
    sortOrder_ = static_cast<Order>(static_cast<int>(kAscending[key]) + (order == 0 ? 0 : 1));
}

// The steps depend on their order: the tab is loaded, counted, sorted, filtered by set and then
// drawn. Because the count is taken before the set filter, it covers the tab's pieces and not just
// those of the chosen set.
void EquipBagCtr::BuildList() {
    LoadTabList(currentTab_);
    UpdateCountLabel();
    // The stored choice is read at each rebuild, so it takes the place of whatever SetSortOrder
    // was given before.
    SetSortOrder(engine::PlayerPrefs::GetInt(kTopSort, 0), engine::PlayerPrefs::GetInt(kBottomSort, 0));
    const int order = static_cast<int>(sortOrder_);
    // Ascending values are even and descending ones odd. Taking off the remainder gives the
    // ascending twin, so one switch serves both directions.
    const bool descending = order % 2 == 1;
    auto key = [order](const p_equip& piece) -> long long {
        switch (static_cast<Order>(order - order % 2)) {
            case Order::GET_ASC:
                return piece.get_time.Ticks();
            case Order::TIER_ASC:
                return piece.tier;
            case Order::RARE_ASC:
                return piece.rare;
            case Order::ENHANCE_ASC:
                return piece.enhance_lv;
            default:
                return piece.is_lock;
        }
    };
    // The stable sort leaves pieces with equal keys in inventory order, in both directions, so
    // they do not change places from one rebuild to the next.
    std::stable_sort(equipList_.begin(), equipList_.end(), [&](const p_equip& a, const p_equip& b) {
        return descending ? key(a) > key(b) : key(a) < key(b);
    });
    // Index 0 keeps all sets; index 3 keeps the pieces whose set_option is 113.
    if (setFilterIndex_ > 0) {
        std::erase_if(equipList_,
                      [this](const p_equip& piece) { return piece.set_option != setFilterIndex_ + 110; });
    }
    // Back to the top: every cell to its own row, the view unscrolled.
    StopRecycling();
    rows_.Rewind(engine::kit::Child(gameObject(), "Scroll View"), RowHeight(gameObject()));
    for (int i = 0; i < kCells; ++i)
        FillCell(i);
    // The routine starts after the cells are filled, and only on an active object. While the bag
    // is inactive the list can still be rebuilt, but nothing follows the scroll.
    if (gameObject()->activeInHierarchy())
        scrollRoutine_ = StartCoroutine(RecycleRows());
}

// The handle is emptied after the stop, so a second call finds nothing to stop.
void EquipBagCtr::StopRecycling() {
    if (scrollRoutine_)
        StopCoroutine(scrollRoutine_);
    scrollRoutine_ = {};
}

engine::Routine EquipBagCtr::RecycleRows() {
    const float rowHeight = RowHeight(gameObject());
    // The size is read once, when the routine starts. If equipList_ changes length the routine has
    // to be restarted, as BuildList does; otherwise rows would be followed for the old length.
    const int size = static_cast<int>(equipList_.size());
    while (true) {
        rows_.Follow(engine::kit::Child(gameObject(), "Scroll View"), rowHeight, size,
                     [this](int index) { FillCell(index); });
        co_yield nullptr;
    }
}

// Draws list entry index in the cell that index falls on, entry kCells sharing the cell of entry
// 0. An index past the end is allowed: with 7 pieces, 7 to 19 are drawn as empty frames and cells
// from 20 on are switched off.
void EquipBagCtr::FillCell(int index) {
    rows_.Showing(index);
    GameObject* cell = rows_.cell(index % kCells);
    if (!cell)
        return;
    const bool filled = index < static_cast<int>(equipList_.size());
    // The first four rows stand as empty frames when the list is short.
    cell->SetActive(filled || index < 20);
    auto* icon = cell->GetComponent<PF_ItemCtr>();
    if (!icon)
        icon = cell->AddComponent<PF_ItemCtr>();
    // Null for an empty frame. The uses of piece below test filled first, and that order of the
    // conditions keeps them from reading through null.
    const p_equip* piece = filled ? &equipList_[static_cast<size_t>(index)] : nullptr;
    icon->Item_p_equip(piece, nullptr, nullptr);
    icon->ViewLock(filled);
    icon->SetSlot(false);
    icon->SetNewIcon(filled && piece->is_new > 0);
    if (filled)
        cell->transform()->SetLocalScale({0.88f, 0.88f, 0.88f});
    Show(engine::kit::Child(cell, "Check"), filled && isSellMode_ && piece->is_selected);
    // A finger on a piece drags the list; a list that fits the view does not scroll.
    if (auto* drag = engine::kit::EnsureWidget<engine::UIDragScrollView>(cell, "")) {
        if (!drag->scrollView)
            drag->scrollView = engine::kit::Widget<engine::UIScrollView>(gameObject(), "Scroll View");
        // The limit of 15 is three rows of five, by the same count that makes the first 20 entries
        // four rows.
        drag->SetEnabled(filled && equipList_.size() > 15);
    }
}

// Clears the marks in the list and on the cells, but not sellList_. The callers empty that as
// well; otherwise the next rebuild in sell mode would tick the pieces again.
void EquipBagCtr::ClearTicks() {
    for (p_equip& piece : equipList_)
        piece.is_selected = false;
    for (int i = 0; i < kCells; ++i) {
        if (GameObject* cell = rows_.cell(i))
            Show(engine::kit::Child(cell, "Check"), false);
    }
}

// Tapping the tab already open does nothing. The selection does not carry over to another tab:
// sellList_ is emptied before BuildList, which would otherwise restore ticks from it.
void EquipBagCtr::OnTabClick(int tab) {
    if (tab == currentTab_ || tab < 0 || tab >= static_cast<int>(kTabParts.size()))
        return;
    if (playTabSound_)
        popup_actions::Tap(922001);
    currentTab_ = tab;
    ShowTabSprites();
    sellList_.clear();
    ClearTicks();
    UpdateSellTotal();
    BuildList();
}

void EquipBagCtr::ShowTabSprites() {
    // Walks kTabParts and reads kTabSprites with the same index, so a new tab needs an entry in
    // both. Tab 1 shows "tab_3" when selected and "tab_3_b" when not.
    for (int tab = 0; tab < static_cast<int>(kTabParts.size()); ++tab) {
        const std::string name = kTabSprites[tab];
        engine::kit::SetSprite(gameObject(), "bg/TabBtnPanel/Grid/" + std::to_string(tab),
                               tab == currentTab_ ? name : name + "_b");
    }
}

void EquipBagCtr::OnCellClick(int cellIndex) {
    popup_actions::Tap(922001);
    if (cellIndex < 0 || cellIndex >= kCells)
        return;
    const int cell = rows_.CellEntry(cellIndex);
    // An empty frame can be tapped too, but it has no entry behind it.
    if (cell >= static_cast<int>(equipList_.size()))
        return;
    // Outside sell mode a tap opens the piece's popup; in sell mode it turns the tick on or off.
    if (!isSellMode_) {
        if (auto* select = engine::kit::Widget<PF_EquipSelectPopup_Ctr>(gameObject(), "EquipSelectPopup")) {
            select->SetPopup(equipList_[static_cast<size_t>(cell)].equip_uid, nullptr);
        }
        return;
    }
    p_equip& piece = equipList_[static_cast<size_t>(cell)];
    if (piece.is_selected) {
        piece.is_selected = false;
        // sellList_ holds copies, so the piece to take out is found by its uid and not by its
        // address.
        auto it = std::find_if(sellList_.begin(), sellList_.end(),
                               [&](const p_equip& sold) { return sold.equip_uid == piece.equip_uid; });
        if (it != sellList_.end())
            sellList_.erase(it);
    } else {
        piece.is_selected = true;
        sellList_.push_back(piece);
    }
    FillCell(cell);
    UpdateSellTotal();
}

// Adds everything up again instead of adjusting by one piece, so the total follows sellList_
// whatever changed it.
void EquipBagCtr::UpdateSellTotal() {
    sellTotal_ = 0;
    for (const p_equip& piece : sellList_)
        sellTotal_ += SaleGold(piece);
    SetLabel(gameObject(), "bg/GoldCost/Label", SceneManager::GetCommaNum(sellTotal_));
}

void EquipBagCtr::EnterSellMode() {
    popup_actions::Tap(922001);
    // The mode is set before BuildList because LoadTabList reads it to leave out worn and locked
    // pieces.
    isSellMode_ = true;
    Show(Bg("Btn/NormalBtns"), false);
    Show(Bg("Btn/SellBtns"), true);
    Show(Bg("GoldCost"), true);
    BuildList();
    UpdateSellTotal();
}

void EquipBagCtr::LeaveSellMode() {
    popup_actions::Tap(922006);
    isSellMode_ = false;
    Show(Bg("Btn/SellBtns"), false);
    Show(Bg("Btn/NormalBtns"), true);
    Show(Bg("GoldCost"), false);
    // Without this the choice would still be there, and ticked, when sell mode is next entered.
    sellList_.clear();
    ClearTicks();
    BuildList();
}

void EquipBagCtr::SellTicked() {
    // The list is tested as well as the total, because leaving sell mode or closing the panel
    // empties the list without resetting sellTotal_. A choice worth 0 gold is not offered for
    // sale.
    if (sellTotal_ < 1 || sellList_.empty())
        return;
    popup_actions::Tap(922001);
    // The event carries its own copy of the list, so clearing sellList_ afterwards does not change
    // what was sent.
    Post(MainInventoryEventType::SELL_CHECK_POPUP_OPEN, {sellList_, sellTotal_});
}

void EquipBagCtr::RefreshList() {
    ClearTicks();
    sellList_.clear();
    sellTotal_ = 0;
    multiSellTotal_ = 0;
    SetLabel(gameObject(), "bg/GoldCost/Label", "0");
    SetLabel(gameObject(), "bg/SellPopUP/GoldCost/Label", "0");
    BuildList();
}

// Restores the boxes and ceilings last stored by a sale, drops the ticks made by hand and works
// out the first selection before the panel is shown. Boxes, ceilings and selection must come in
// that order, as SelectForMultiSell reads the first two.
void EquipBagCtr::OpenMultiSell() {
    popup_actions::Tap(922001);
    popup_actions::Tap(922012);
    const auto& boxes = SellBoxes();
    for (size_t i = 0; i < boxes.size(); ++i) {
        // A box with nothing stored counts as ticked.
        boxStates_[i] = engine::PlayerPrefs::GetInt(boxes[i].key, 1) > 0;
        Show(Bg((std::string("SellPopUP/") + boxes[i].path + "/Check").c_str()), boxStates_[i]);
    }
    // The clamp keeps a stored value within the five entries of each list.
    tierCondition_ = std::clamp(engine::PlayerPrefs::GetInt("checkTier", 0), 0, 4);
    enhanceCondition_ = std::clamp(engine::PlayerPrefs::GetInt("checkEnhance", 0), 0, 4);
    ShowCondition("bg/SellPopUP/Sort1", tierCondition_);
    ShowCondition("bg/SellPopUP/Sort2", enhanceCondition_);
    SetLabel(gameObject(), "bg/GoldCost/Label", "0");
    SetLabel(gameObject(), "bg/SellPopUP/GoldCost/Label", "0");
    sellList_.clear();
    ClearTicks();
    SelectForMultiSell();
    Show(Bg("SellPopUP"), true);
}

// The new state lives in boxStates_ and is stored when a sale runs. Closing the panel without
// selling drops it, since opening reads the stored states again.
void EquipBagCtr::ToggleSellBox(const char* path) {
    popup_actions::Tap(922001);
    const auto& boxes = SellBoxes();
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (std::string_view(boxes[i].path) != path)
            continue;
        boxStates_[i] = !boxStates_[i];
        Show(Bg((std::string("SellPopUP/") + path + "/Check").c_str()), boxStates_[i]);
    }
    SelectForMultiSell();
}

// An entry outside 0 to 4 leaves the ceiling as it was, and the list is set back to show it. The
// tap is made only while the panel is open, so a change made behind a closed panel passes without
// one.
void EquipBagCtr::ChangeTierCondition(int entry) {
    if (PanelShown())
        popup_actions::Tap(922001);
    if (entry >= 0 && entry <= 4)
        tierCondition_ = entry;
    ShowCondition("bg/SellPopUP/Sort1", tierCondition_);
    SelectForMultiSell();
}

void EquipBagCtr::ChangeEnhanceCondition(int entry) {
    if (PanelShown())
        popup_actions::Tap(922001);
    if (entry >= 0 && entry <= 4)
        enhanceCondition_ = entry;
    ShowCondition("bg/SellPopUP/Sort2", enhanceCondition_);
    SelectForMultiSell();
}

void EquipBagCtr::ShowCondition(const char* path, int entry) {
    auto* list = engine::kit::Widget<engine::UIPopupList>(gameObject(), path);
    // An index beyond the entries, as with a list not filled yet, changes nothing on screen.
    if (!list || entry < 0 || entry >= static_cast<int>(list->items.size()))
        return;
    const std::string& text = list->items[static_cast<size_t>(entry)];
    list->SetValue(text, false);
    engine::kit::SetLabel(gameObject(), std::string(path) + "/Label", text);
}

// Chooses from equipList_, so the open tab and the set filter limit what can be sold. Worn and
// locked pieces are not tested here: leaving them out depends on the list having been loaded in
// sell mode. The result replaces sellList_ completely.
void EquipBagCtr::SelectForMultiSell() {
    std::vector<p_equip> kept;
    const auto& boxes = SellBoxes();
    auto ticked = [&](SellBox::Kind kind, int value) {
        // Finds the box by kind and value. A value that has no box counts as not ticked.
        for (size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].kind == kind && boxes[i].value == value)
                return static_cast<bool>(boxStates_[i]);
        }
        return false;
    };
    const bool enchanted = ticked(SellBox::ENCHANT, 1);
    for (const p_equip& piece : equipList_) {
        if (tierCondition_ > 0 && piece.tier > tierCondition_)
            continue;
        if (enhanceCondition_ == 4 && piece.enhance_lv >= 1)
            continue;
        // The ceiling itself is admitted: with entry 2 a +10 piece stays and a +11 piece is left
        // out.
        if (enhanceCondition_ >= 1 && enhanceCondition_ <= 3 && piece.enhance_lv > 5 * enhanceCondition_)
            continue;
        // The enchant box lets enchanted pieces in; ticking it does not shut out the others.
        if (!enchanted && piece.enchant_option >= 1)
            continue;
        kept.push_back(piece);
    }
    // Gathered by rarity (4 down to 1), then by part, then by set, box by box.
    auto gather = [&](const std::vector<p_equip>& from, SellBox::Kind kind, std::vector<int> order,
                      auto field) {
        std::vector<p_equip> out;
        // Works as filter and ordering in one: a piece is taken when its value's box is ticked,
        // and a value without a box is never asked for, so such a piece drops out. If all boxes of
        // one kind are unticked, nothing is left.
        for (int value : order) {
            if (!ticked(kind, value))
                continue;
            for (const p_equip& piece : from) {
                if (field(piece) == value)
                    out.push_back(piece);
            }
        }
        return out;
    };
    std::vector<int> partsOrder;
    std::vector<int> setOrder;
    for (const SellBox& box : boxes) {
        if (box.kind == SellBox::PARTS)
            partsOrder.push_back(box.value);
        if (box.kind == SellBox::SET)
            setOrder.push_back(box.value);
    }
    kept = gather(kept, SellBox::RARE, {4, 3, 2, 1}, [](const p_equip& p) { return p.rare; });
    kept = gather(kept, SellBox::PARTS, partsOrder, [](const p_equip& p) { return p.parts; });
    // Each pass keeps the earlier order among equal values, so the last one weighs most: the
    // result runs by set, within a set by part, and within a part from rarity 4 down to 1.
    sellList_ = gather(kept, SellBox::SET, setOrder, [](const p_equip& p) { return p.set_option; });
    SetLabel(gameObject(), "bg/SellPopUP/SelectCount/Txt",
             std::to_string(sellList_.size()) + TextTranslator::GetText("COMMON_PCS") + " " +
                 TextTranslator::GetText("COMMON_SELECT"));
    multiSellTotal_ = 0;
    for (const p_equip& piece : sellList_)
        multiSellTotal_ += SaleGold(piece);
    SetLabel(gameObject(), "bg/SellPopUP/GoldCost/Label", SceneManager::GetCommaNum(multiSellTotal_));
}

// Empties the selection along with hiding the panel, so pieces chosen by conditions do not turn
// into ticks at the next rebuild.
void EquipBagCtr::CloseMultiSell() {
    sellList_.clear();
    Show(Bg("SellPopUP"), false);
}

void EquipBagCtr::MultiSell() {
    // A selection worth nothing, an empty one included, does not get as far as the question.
    if (multiSellTotal_ <= 0)
        return;
    popup_actions::Tap(922001);
    std::string text = TextTranslator::GetText("EQUIP_SALE_EXPLAIN");
    // The warning goes in front of the usual question and does not stop the sale.
    if (equip_rules::HasValuable(sellList_))
        text = TextTranslator::GetText("EQUIP_WARNING_EXPLAIN") + "\n" + text;
    engine::Ref<EquipBagCtr> self(this);
    Ask(ask, text, [self] {
        // A second yes while the sale runs sells nothing more.
        if (auto* me = self.get(); me && !me->selling_)
            me->StartCoroutine(me->SellRoutine());
    });
}

engine::Routine EquipBagCtr::SellRoutine() {
    // Stays set across the wait for the answer until the list is rebuilt; the yes callback in
    // MultiSell tests it before starting another sale.
    selling_ = true;
    const auto& boxes = SellBoxes();
    // The conditions are stored before the sale is sent, so they are remembered even if it fails.
    for (size_t i = 0; i < boxes.size(); ++i)
        engine::PlayerPrefs::SetInt(boxes[i].key, boxStates_[i] ? 1 : 0);
    engine::PlayerPrefs::SetInt("checkTier", tierCondition_);
    engine::PlayerPrefs::SetInt("checkEnhance", enhanceCondition_);
    InvenDataManager* inventory = InvenDataManager::Ins();
    // Settled before the wait, while the panel still tells which way of selling is in use: its own
    // total when it is open, that of the ticked pieces otherwise. The totals may change during the
    // wait and are set to 0 after it.
    const int gold = PanelShown() ? multiSellTotal_ : sellTotal_;
    // Starts as a failure, so a missing inventory takes the same path as a call that did not
    // succeed.
    int code = InvenDataManager::kCallFailed;
    if (inventory)
        co_await inventory->EquipSale(sellList_, [&code](int c) { code = c; });
    if (code == 1) {
        popup_actions::Tap(922009);
        Post(MainInventoryEventType::SELL_REWARD, {gold});
        CloseMultiSell();
    }
    // Done whatever the code was: after a failed sale the choice is dropped too, and the list is
    // read from the inventory again.
    sellList_.clear();
    ClearTicks();
    sellTotal_ = 0;
    multiSellTotal_ = 0;
    SetLabel(gameObject(), "bg/GoldCost/Label", "0");
    SetLabel(gameObject(), "bg/SellPopUP/GoldCost/Label", "0");
    BuildList();
    selling_ = false;
}

// A negative index keeps the filter in force and just redraws it. Index 3 shows the third set's
// text from the list, with sprite "113" as its icon.
void EquipBagCtr::EquipFilter(int setFilterIndex) {
    if (setFilterIndex >= 0)
        setFilterIndex_ = setFilterIndex;
    const bool all = setFilterIndex_ == 0;
    Show(Bg("Filter/AllMark"), all);
    Show(Bg("Filter/SetIcon"), !all);
    if (all) {
        SetLabel(gameObject(), "bg/Filter/Label", TextTranslator::GetText("COMMON_SET"));
    } else {
        if (auto* filter = engine::kit::Widget<engine::UIPopupList>(gameObject(), "bg/Filter")) {
            if (setFilterIndex_ < static_cast<int>(filter->items.size())) {
                SetLabel(gameObject(), "bg/Filter/Label",
                         filter->items[static_cast<size_t>(setFilterIndex_)]);
            }
        }
        if (auto* icon = engine::kit::Widget<engine::UISprite>(gameObject(), "bg/Filter/SetIcon")) {
            icon->SetSpriteName(std::to_string(setFilterIndex_ + 110));
        }
    }
    BuildList();
}

void EquipBagCtr::OnSortButton() {
    popup_actions::Tap(922012);
    auto* sort = engine::kit::Widget<PF_Sort_Popup_Ctr>(gameObject(), "PF_Sort_Popup");
    if (!sort)
        return;
    // The popup is told the mode at each opening, and its answer comes back as the key and order
    // that SetSortOrder takes.
    sort->InitPopup(isSellMode_ ? SortPopupKind::EQUIP_SELL : SortPopupKind::EQUIP,
                    WhileAlive(this, [](EquipBagCtr* me, int key, int order) {
                        me->SetSortOrder(key, order);
                        me->BuildList();
                    }));
    sort->OpenPopup();
}

void EquipBagCtr::OnCountLabelClick() {
    auto* add = engine::kit::Widget<InventoryAddCtr>(gameObject(), "InventoryAdd");
    if (!add)
        return;
    // The count is written again when the popup calls back, so a changed number of slots shows
    // without rebuilding the list.
    add->init(WhileAlive(this, [](EquipBagCtr* me) { me->UpdateCountLabel(); }));
}
