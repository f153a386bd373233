/*
 * Runs the equipment tab of the unit page: the worn slots, the stat panel, the set effects and the
 * list of owned pieces with its filters, sorting and popups. InitEquipPage opens the tab on a copy
 * of the unit, and SetUnitInfo redraws it after a change; both end in the same refresh methods.
 * Two remembered states drive the feedback: worn_ holds the uid last shown in each slot, and
 * snapshot_ the stats last taken. RefreshSlots compares against them, so they have to be taken
 * before a redraw that should stay quiet and left old before one that should show a change. The
 * popups open one at a time and report back through this page or an end action.
 */
#include "units/detail/UnitInfoPageEquipCtr.h"

#include <algorithm>
#include <map>

#include "app/popup/PF_Sort_Popup_Ctr.h"
#include "app/popup/PopupActions.h"
#include "app/prefab/PrefabManager.h"
#include "app/sound/SoundManager.h"
#include "data/InitGameManager.h"
#include "data/UserDataManager.h"
#include "engine/core/Singleton.h"
#include "engine/core/Template.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "units/InvenDataManager.h"
#include "units/detail/DetailParts.h"
#include "units/detail/PF_ChangeValueEffect_Ctr.h"
#include "units/detail/UnitInfoPageCtr.h"
#include "units/equip/PF_EquipComparePopup_Ctr.h"
#include "units/equip/PF_EquipCtr.h"
#include "units/equip/PF_EquipEnchantPopup_Ctr.h"
#include "units/equip/PF_EquipEnhancePopup_Ctr.h"
#include "units/equip/PF_EquipSelectPopup_Ctr.h"
#include "units/equip/SetEquipButtonCtr.h"

using engine::GameObject;

// The position in this table is the tab's child position in the strip and also the value SelectTab
// casts to PartsTab, which the list compares with a piece's `parts`. Reordering one of them means
// reordering all of them, kTabOff included.
const char* const UnitInfoPageEquipCtr::kTabOn[kTabCount] = {"tab_1", "tab_6", "tab_3", "tab_4",
                                                             "tab_5", "tab_7", "tab_9"};
const char* const UnitInfoPageEquipCtr::kTabOff[kTabCount] = {"tab_1_b", "tab_6_b", "tab_3_b", "tab_4_b",
                                                              "tab_5_b", "tab_7_b", "tab_9_b"};

namespace {

// These paths are relative to the tab's root object. The children of this one stand in slot order,
// the same order as SlotUid.
constexpr const char* kSlots = "Equip";
constexpr const char* kList = "EquipList";
constexpr const char* kScroll = "EquipList/ScrollView";
constexpr const char* kTable = "EquipList/ScrollView/Table";
constexpr const char* kSetButtons = "EquipList/SetButton";
constexpr const char* kPartsButtons = "EquipList/PartsButton";
constexpr const char* kStatShow = "Stat/StatShow";
constexpr const char* kStatClose = "Stat/StatClose";
// Filled from the first line down, so three set effects at most are shown.
constexpr const char* kSetLines[] = {"Set/Set/Set1", "Set/Set/Set2", "Set/Set/Set3"};
constexpr const char* kPopups[] = {"Popup/EquipSelectPopup", "Popup/EquipComparePopup",
                                   "Popup/EquipEnhancePopup", "Popup/EquipEnchantPopup",
                                   "Popup/InventoryAdd"};
// Read on each list refresh. 0 to 4 picks tier, rarity, enhancement, time obtained or lock, and an
// unset key reads as 0, which means tier.
constexpr const char* kSortTop = "TopSortcardinvenequip";
// The piece the equipment tutorial puts on.
constexpr int kTutorialEquipOrigin = 5301110;
constexpr int kTutorialEquipRare = 2;
// 0, also the default for an unset key, sorts ascending; a value above 0 sorts descending.
constexpr const char* kSortBottom = "BottomSortcardinvenequip";

// Gets the component or adds it when the template has none, so calling it again on the same object
// adds no second one. A null object gives null, which callers that dereference the result rule out
// first.
template <class T>
T* On(GameObject* go) {
    if (!go)
        return nullptr;
    auto* component = go->GetComponent<T>();
    return component ? component : go->AddComponent<T>();
}

// The icons a popup template carries get their component before the popup first fills them.
void IconsOf(GameObject* popup, std::initializer_list<const char*> paths) {
    for (const char* path : paths)
        On<PF_EquipCtr>(engine::kit::Child(popup, path));
}

// May give null, which callers treat as an empty inventory.
const InvenDataManager* Inventory() {
    return engine::Singleton<InvenDataManager>::Existing();
}

// The icon sits in a "PF_Equip" child of the slot object, so the slot itself can be moved and
// scaled by the animations. Null when the template has fewer slots than asked for.
PF_EquipCtr* SlotIcon(GameObject* slots, int i) {
    if (!slots || i >= slots->transform()->childCount())
        return nullptr;
    return engine::kit::Widget<PF_EquipCtr>(slots->transform()->GetChild(i)->gameObject(), "PF_Equip");
}

// Slides the object in from `offset` away, ending where the template put it.
void SlideIn(GameObject* go, engine::Vector3 offset) {
    if (!go)
        return;
    engine::Transform* t = go->transform();
    // Finishes a slide still running, so that the position read next is the resting place. Without
    // it, a second call in mid-slide would take the halfway point as home and the object would
    // drift.
    engine::DOComplete(t);
    const engine::Vector3 home = t->localPosition();
    t->SetLocalPosition(home + offset);
    engine::DOLocalMove(t, home, 0.2f);
}

// The sort popup stores this list's choice under its own keys.
void SortContext() {
    if (SceneManager* sm = SceneManager::Ins()) {
        sm->listTopState = static_cast<int>(SortListKind::Sortcardinvenequip);
        sm->listBottomState = static_cast<int>(SortListKind::Sortcardinvenequip);
    }
}

// The time orders have no key here because SortPieces compares get_time itself. An order that is
// not listed gives 0 for each piece, which leaves the list as it was under a stable sort.
int KeyOf(const p_equip& piece, SortKind order) {
    switch (order) {
        case SortKind::TIER_ASC:
        case SortKind::TIER_DESC:
            return piece.tier;
        case SortKind::RARE_ASC:
        case SortKind::RARE_DESC:
            return piece.rare;
        case SortKind::ENHANCE_ASC:
        case SortKind::ENHANCE_DESC:
            return piece.enhance_lv;
        case SortKind::LOCK_ASC:
        case SortKind::LOCK_DESC:
            return piece.is_lock;
        default:
            return 0;
    }
}

}  // namespace

// The one place that ties slot numbers to the unit's fields; worn_, the icons and the set count
// all rely on this order. 0 stands for an empty slot and is also the answer for a number outside 0
// to 5.
int UnitInfoPageEquipCtr::SlotUid(const p_unit& unit, int slot) {
    switch (slot) {
        case 0:
            return unit.equ_weapon;
        case 1:
            return unit.equ_suit;
        case 2:
            return unit.equ_gloves;
        case 3:
            return unit.equ_boots;
        case 4:
            return unit.equ_ring;
        case 5:
            return unit.equ_necklace;
        default:
            return 0;
    }
}

// `top` picks the field and `bottom` the direction. For example, top 2 with bottom 1 starts from
// ENHANCE_ASC and adds one, giving ENHANCE_DESC. A `top` outside 0 to 4 keeps the current order.
SortKind UnitInfoPageEquipCtr::SortChoice(SortKind current, int top, int bottom) {
    static constexpr SortKind kAscending[] = {SortKind::TIER_ASC, SortKind::RARE_ASC, SortKind::ENHANCE_ASC,
                                              SortKind::GET_ASC, SortKind::LOCK_ASC};
    if (top < 0 || top > 4)
        return current;
    const SortKind ascending = kAscending[top];
    return bottom <= 0 ? ascending : static_cast<SortKind>(static_cast<int>(ascending) + 1);
}

// Reads the direction from the lowest bit, so each ascending kind must have an even value and its
// descending partner the odd one after it. Pieces with equal keys keep their inventory order in
// both directions, because the sort is stable and descending swaps the operands of a strict
// comparison rather than reversing the result.
void UnitInfoPageEquipCtr::SortPieces(std::vector<const p_equip*>& pieces, SortKind order) {
    // Every descending kind is its ascending kind plus one.
    const bool descending = (static_cast<int>(order) & 1) != 0;
    const bool byTime = order == SortKind::GET_ASC || order == SortKind::GET_DESC;
    std::stable_sort(pieces.begin(), pieces.end(), [&](const p_equip* a, const p_equip* b) {
        if (byTime)
            return descending ? b->get_time < a->get_time : a->get_time < b->get_time;
        const int ka = KeyOf(*a, order), kb = KeyOf(*b, order);
        return descending ? kb < ka : ka < kb;
    });
}

// Gives the label path of one stat line: "Stat/StatShow/", the line's name, then "/EquipStat" for
// the share or "/Stat" for the total.
std::string UnitInfoPageEquipCtr::LinePath(const Line& line, bool share) const {
    return std::string(kStatShow) + "/" + line.name + (share ? "/EquipStat" : "/Stat");
}

// An enhancement or enchantment changes the stats but no slot.
std::function<void()> UnitInfoPageEquipCtr::AfterGrowth() {
    // The null unit keeps the held copy, and true takes the stat snapshot again so that the panel
    // shows the new values. As the slot uids are unchanged, RefreshSlots plays no change effect.
    return engine::kit::WhileAlive(this, [](UnitInfoPageEquipCtr* me) { me->SetUnitInfo(nullptr, true); });
}

std::function<void(const r_equip_set*)> UnitInfoPageEquipCtr::SetHandler() {
    return engine::kit::WhileAlive(
        this, [](UnitInfoPageEquipCtr* me, const r_equip_set* set) { me->OnSelectSet(set); });
}

// Appends to setButtons_ without clearing it, so it is meant to run once per page; a second run
// would list each button twice. BindPartsTabs fills tabs_ the same way.
void UnitInfoPageEquipCtr::BindSetButtons() {
    GameObject* root = gameObject();
    if (GameObject* strip = engine::kit::Child(root, kSetButtons)) {
        const InitGameManager* holder = engine::Singleton<InitGameManager>::Existing();
        for (int i = 0; i < strip->transform()->childCount(); ++i) {
            auto* button = On<SetEquipButtonCtr>(strip->transform()->GetChild(i)->gameObject());
            // Button 0 is every set, button n the set table's row n.
            const r_equip_set* row = nullptr;
            // The limit includes the list size because the index is one lower: with 5 rows, button
            // 5 takes row 4.
            if (i > 0 && holder && i <= static_cast<int>(holder->data_r_equip_set_list.size())) {
                row = &holder->data_r_equip_set_list[static_cast<size_t>(i - 1)];
            }
            button->init(row, SetHandler());
            setButtons_.emplace_back(button);
        }
    }
}

void UnitInfoPageEquipCtr::BindPartsTabs() {
    GameObject* strip = engine::kit::Child(gameObject(), kPartsButtons);
    if (!strip)
        return;
    // Keeps tabs_ no longer than the sprite tables, which SelectTab indexes with the same number.
    const int count = std::min(kTabCount, strip->transform()->childCount());
    for (int i = 0; i < count; ++i) {
        GameObject* tab = strip->transform()->GetChild(i)->gameObject();
        tabs_.emplace_back(tab);
        engine::kit::BindClick(tab, this, &UnitInfoPageEquipCtr::OnClickPartsTab);
    }
}

// The sort popup belongs to the page two levels above this tab, not to the tab, so the search
// climbs parent by parent and gives up quietly if a level is missing.
void UnitInfoPageEquipCtr::BindSortPopup() {
    GameObject* parent =
        gameObject()->transform()->parent() ? gameObject()->transform()->parent()->gameObject() : nullptr;
    GameObject* page =
        parent && parent->transform()->parent() ? parent->transform()->parent()->gameObject() : nullptr;
    GameObject* popup = engine::kit::Child(page, "PF_Sort_Popup");
    if (!popup)
        return;
    // Set before InitPopup so that the popup is set up while the shared context names this list.
    SortContext();
    sortPopup_ = On<PF_Sort_Popup_Ctr>(popup);
    sortPopup_->InitPopup(SortPopupKind::EQUIP,
                          engine::kit::WhileAlive(this, [](UnitInfoPageEquipCtr* me, int top, int bottom) {
                              me->OnSortConfirmed(top, bottom);
                          }));
    // The click handler holds its own reference to the popup and checks it on each click, since
    // the popup sits outside this tab and can be destroyed separately.
    engine::Ref<PF_Sort_Popup_Ctr> sort = sortPopup_;
    if (GameObject* button = engine::kit::Child(gameObject(), "EquipList/Sort")) {
        engine::kit::OnClick(button, [sort](GameObject* clicked) {
            detail_parts::ClickEffect(clicked);
            // Another list of the scene may have taken the shared context since.
            SortContext();
            if (auto* popupCtr = sort.get())
                popupCtr->OpenPopup();
        });
    }
}

// Attaches the components and handlers that the rest of the class looks up by path later. A part
// the template lacks is skipped, so the later lookups have to handle null as well.
void UnitInfoPageEquipCtr::BindParts() {
    GameObject* root = gameObject();
    if (GameObject* slots = engine::kit::Child(root, kSlots)) {
        const int count = std::min(kSlotCount, slots->transform()->childCount());
        for (int i = 0; i < count; ++i)
            On<PF_EquipCtr>(engine::kit::Child(slots->transform()->GetChild(i)->gameObject(), "PF_Equip"));
    }
    engine::kit::BindClick(engine::kit::Child(root, kStatShow), this, &UnitInfoPageEquipCtr::CollapseStat);
    engine::kit::BindClick(engine::kit::Child(root, kStatClose), this, &UnitInfoPageEquipCtr::ExpandStat);
    BindSetButtons();
    BindPartsTabs();
    BindSortPopup();
    engine::kit::BindClick(engine::kit::Child(root, "EquipList/EquipCount/buttonPlus"), this,
                           &UnitInfoPageEquipCtr::OpenSlotExpansion);
    if (GameObject* popup = engine::kit::Child(root, "Popup/EquipSelectPopup")) {
        IconsOf(popup, {"PopupBG/SelectedItem/PF_Equip"});
        On<PF_EquipSelectPopup_Ctr>(popup)->SetUnitInfoPageEquipCtr(this);
    }
    if (GameObject* popup = engine::kit::Child(root, "Popup/EquipComparePopup")) {
        IconsOf(popup, {"PopupBG/EquipItem/PF_Equip", "PopupBG/SelectItem/PF_Equip"});
        On<PF_EquipComparePopup_Ctr>(popup)->SetUnitInfoPageEquipCtr(this);
    }
    if (GameObject* popup = engine::kit::Child(root, "Popup/EquipEnhancePopup")) {
        IconsOf(popup, {"PopupBG/PF_Equip"});
        // The enhance and enchant popups only get a callback to run at their end, while the select
        // and compare popups get this page itself because they call back into it.
        On<PF_EquipEnhancePopup_Ctr>(popup)->SetEndAction(AfterGrowth());
    }
    if (GameObject* popup = engine::kit::Child(root, "Popup/EquipEnchantPopup")) {
        IconsOf(popup, {"PopupBG/PF_Equip", "CompletePopup/Bg/PF_Equip"});
        On<PF_EquipEnchantPopup_Ctr>(popup)->SetEndAction(AfterGrowth());
    }
    // The popups cover the screen wherever the tab stands.
    for (const char* path : kPopups) {
        if (GameObject* popup = engine::kit::Child(root, path))
            popup->transform()->SetPosition({0, 0, 0});
    }
}

// Gives the first listed piece with both the tutorial's origin id and its rarity. The result is
// null when the piece is not owned, or when the current set or parts filter keeps it out of the
// list.
PF_EquipCtr* UnitInfoPageEquipCtr::TutorialEquip() const {
    GameObject* table = engine::kit::Child(gameObject(), kTable);
    if (!table)
        return nullptr;
    // Only the items the list uses; the hidden surplus holds pieces of earlier refreshes.
    const int used = std::min(static_cast<int>(listed_.size()), table->transform()->childCount());
    for (int i = 0; i < used; ++i) {
        auto* cell = table->transform()->GetChild(i)->GetComponent<PF_EquipCtr>();
        if (!cell || !cell->P_equip())
            continue;
        const p_equip& piece = *cell->P_equip();
        if (piece.origin_id == kTutorialEquipOrigin && piece.rare == kTutorialEquipRare)
            return cell;
    }
    return nullptr;
}

// Slot 0 is the weapon slot, as in SlotUid.
PF_EquipCtr* UnitInfoPageEquipCtr::TutorialWearEquip() const {
    return SlotIcon(engine::kit::Child(gameObject(), kSlots), 0);
}

// This and the tutorial methods below look their popup up at each call. The ones that return an
// object give null when it is not found and the others do nothing, so the tutorial has to check
// what it gets.
GameObject* UnitInfoPageEquipCtr::TutorialWearBtnTrn() const {
    PF_EquipSelectPopup_Ctr* popup = selectPopup();
    return popup ? engine::kit::Child(popup->gameObject(), "PopupBG/Equip_Btn") : nullptr;
}
GameObject* UnitInfoPageEquipCtr::TutorialEquipTrn() const {
    PF_EquipSelectPopup_Ctr* popup = selectPopup();
    return popup ? popup->EquipTrn() : nullptr;
}
GameObject* UnitInfoPageEquipCtr::TutorialWearEquipOptionTrn() const {
    PF_EquipSelectPopup_Ctr* popup = selectPopup();
    return popup ? popup->EquipOptionTrn() : nullptr;
}
GameObject* UnitInfoPageEquipCtr::TutorialSelectPopupEnhanceBtnTrn() const {
    PF_EquipSelectPopup_Ctr* popup = selectPopup();
    return popup ? popup->EquipEnhanceButtonTrn() : nullptr;
}
GameObject* UnitInfoPageEquipCtr::TutorialEnhanceMatrialTrn() const {
    PF_EquipEnhancePopup_Ctr* popup = enhancePopup();
    return popup ? popup->TutorialEnhanceMatrialTrn() : nullptr;
}
GameObject* UnitInfoPageEquipCtr::TutorialEnhanceBtnTrn() const {
    PF_EquipEnhancePopup_Ctr* popup = enhancePopup();
    return popup ? popup->TutorialEnhanceBtnTrn() : nullptr;
}
void UnitInfoPageEquipCtr::TutorialWear(GameObject*) {
    if (PF_EquipSelectPopup_Ctr* popup = selectPopup())
        popup->ClickEquipBtn();
}
void UnitInfoPageEquipCtr::TutorialClickEnhanceBtn(GameObject*) {
    if (PF_EquipSelectPopup_Ctr* popup = selectPopup())
        popup->ClickEnhanceBtn();
}
void UnitInfoPageEquipCtr::TutorialEnhanceMatrerialAdd() {
    if (PF_EquipEnhancePopup_Ctr* popup = enhancePopup())
        popup->TutorialAddMat(0, 1);
}
void UnitInfoPageEquipCtr::TutorialEquipEnhacne(GameObject*) {
    if (PF_EquipEnhancePopup_Ctr* popup = enhancePopup())
        popup->ClickEnhance();
}
void UnitInfoPageEquipCtr::TutorialBattlePath3Start() {
    if (PF_EquipEnhancePopup_Ctr* popup = enhancePopup())
        popup->TutorialBattlePath3Start();
}

// The popup lookups are repeated on each call instead of being stored, so no pointer is kept to a
// popup that has been destroyed.
PF_EquipSelectPopup_Ctr* UnitInfoPageEquipCtr::selectPopup() const {
    return engine::kit::Widget<PF_EquipSelectPopup_Ctr>(gameObject(), "Popup/EquipSelectPopup");
}
PF_EquipComparePopup_Ctr* UnitInfoPageEquipCtr::comparePopup() const {
    return engine::kit::Widget<PF_EquipComparePopup_Ctr>(gameObject(), "Popup/EquipComparePopup");
}
PF_EquipEnhancePopup_Ctr* UnitInfoPageEquipCtr::enhancePopup() const {
    return engine::kit::Widget<PF_EquipEnhancePopup_Ctr>(gameObject(), "Popup/EquipEnhancePopup");
}
PF_EquipEnchantPopup_Ctr* UnitInfoPageEquipCtr::enchantPopup() const {
    return engine::kit::Widget<PF_EquipEnchantPopup_Ctr>(gameObject(), "Popup/EquipEnchantPopup");
}

// Changes the sprites and the filter value only. The caller refreshes the list afterwards, which
// lets InitEquipPage set the tab first and fill the list once at the end.
void UnitInfoPageEquipCtr::SelectTab(int index) {
    for (size_t i = 0; i < tabs_.size(); ++i) {
        engine::kit::SetSprite(tabs_[i].get(), "", static_cast<int>(i) == index ? kTabOn[i] : kTabOff[i]);
    }
    partsTab_ = static_cast<PartsTab>(index);
}

// Makes the current pieces the baseline for RefreshSlots. InitEquipPage calls it before the first
// redraw, so opening the tab on another unit does not play a change effect in every slot that
// differs.
void UnitInfoPageEquipCtr::TakeSlotSnapshot() {
    if (!unit_)
        return;
    for (int i = 0; i < kSlotCount; ++i)
        worn_[static_cast<size_t>(i)] = SlotUid(*unit_, i);
    TakeStatSnapshot();
}

// snapshot_ has two uses: the stat panel prints it, and EquipChangeEffect takes it as the values
// before the change. Without a unit manager or a unit the earlier values stay.
void UnitInfoPageEquipCtr::TakeStatSnapshot() {
    if (const UnitDataManager* units = UnitDataManager::Ins(); units && unit_)
        snapshot_.SetFromUnit(*units, *unit_);
}

void UnitInfoPageEquipCtr::InitEquipPage(const p_unit* unit, bool skipIntro) {
    if (!unit)
        return;
    unit_ = *unit;
    master_.reset();
    Parts();
    setFilter_.reset();
    for (size_t i = 0; i < setButtons_.size(); ++i) {
        if (SetEquipButtonCtr* button = setButtons_[i].get()) {
            if (i == 0) {
                // Button 0 stands for every set, which matches the filter cleared just above.
                button->ButtonOn();
            } else {
                button->ButtonOff();
            }
        }
    }
    SelectTab(0);
    TakeSlotSnapshot();
    // Only a fallback: RefreshEquipList replaces it with the stored choice unless the stored field
    // number is out of range.
    sortOrder_ = SortKind::GET_ASC;
    RefreshSlots();
    StatInfoUpdate();
    RefreshSetEffects();
    gameObject()->SetActive(true);
    RefreshEquipList(true);
    StartCoroutine(PlayEntryAnimation(skipIntro));
    // The fade over the whole tab is left out along with the list's slide. The slots and the stat
    // panel slide in either way, from PlayEntryAnimation.
    if (!skipIntro) {
        if (engine::UIRect* rect = engine::kit::RectOf(gameObject())) {
            rect->SetAlpha(0);
            engine::DOFade(rect, 1.0f, 0.3f);
        }
    }
}

// A null unit redraws the held one. Pass refreshSnapshot as false when the slots have changed:
// RefreshSlots needs the old stats to show the difference and takes the new ones itself. With true
// the snapshot would already hold the new stats and the difference would come out as zero.
void UnitInfoPageEquipCtr::SetUnitInfo(const p_unit* unit, bool refreshSnapshot) {
    if (unit)
        unit_ = *unit;
    if (!unit_)
        return;
    if (refreshSnapshot)
        TakeStatSnapshot();
    if (auto* page = GetComponentInParent<UnitInfoPageCtr>(true))
        page->UnitInfoUpdate(*unit_);
    RefreshEquipList(false);
    // Goes before StatInfoUpdate, because a changed slot renews snapshot_ here and the panel
    // prints from it.
    RefreshSlots();
    StatInfoUpdate();
    RefreshSetEffects();
}

// Counts all owned pieces, not just those the filters let through: 37 pieces and 100 slots give
// "37/100". A missing manager or user record counts as 0.
void UnitInfoPageEquipCtr::RefreshEquipCount() {
    const InvenDataManager* inventory = Inventory();
    const UserDataManager* user = engine::Singleton<UserDataManager>::Existing();
    const size_t owned = inventory ? inventory->data_p_equip_list.size() : 0;
    const int slots = user && user->userData ? user->userData->equipment_slot : 0;
    engine::kit::SetLabel(gameObject(), "EquipList/EquipCount/Label",
                          std::to_string(owned) + "/" + std::to_string(slots));
}

// Filters and sorts the owned pieces, then lays them over the table's existing cells, cloning more
// when needed and hiding the rest. `replay` is for a list whose content changes as a whole, such
// as a new tab or set, and plays the entry effect; otherwise the cells are just laid out again.
void UnitInfoPageEquipCtr::RefreshEquipList(bool replay) {
    RefreshEquipCount();
    GameObject* table = engine::kit::Child(gameObject(), kTable);
    const InvenDataManager* inventory = Inventory();
    // Cleared before the early return, so its size never exceeds the number of cells this refresh
    // filled. TutorialEquip depends on that.
    listed_.clear();
    if (!table)
        return;
    std::vector<const p_equip*> shown;
    if (inventory) {
        for (const p_equip& piece : inventory->data_p_equip_list) {
            // The two filters combine: a piece has to pass both the set and the parts tab to be
            // shown.
            if (setFilter_ && piece.set_option != setFilter_->set_id)
                continue;
            if (partsTab_ != PartsTab::ALL && piece.parts != static_cast<int>(partsTab_))
                continue;
            // These pointers lead into the inventory's own list, so that list must not change
            // before the cells are filled. listed_ keeps uids instead, which last beyond this
            // call.
            shown.push_back(&piece);
        }
    }
    // The stored choice is read again on each refresh and outranks sortOrder_.
    sortOrder_ = SortChoice(sortOrder_, engine::PlayerPrefs::GetInt(kSortTop, 0),
                            engine::PlayerPrefs::GetInt(kSortBottom, 0));
    SortPieces(shown, sortOrder_);
    engine::Transform* rows = table->transform();
    if (replay) {
        for (int i = 0; i < rows->childCount(); ++i)
            if (auto* icon = rows->GetChild(i)->GetComponent<PF_EquipCtr>())
                icon->ItemOff();
    }
    // The first cell doubles as the template for clones, so the table must keep at least one
    // child, even while that child is hidden.
    GameObject* item = engine::kit::ChildAt(rows->gameObject(), 0);
    if (!item)
        return;
    for (size_t i = 0; i < shown.size(); ++i) {
        GameObject* cell = nullptr;
        // Cells are reused before new ones are made. With 5 cells and 8 pieces, 0 to 4 are reused
        // and 5 to 7 cloned; a later list of 3 fills 0 to 2 and hides 3 to 7.
        if (static_cast<int>(i) < rows->childCount()) {
            cell = rows->GetChild(static_cast<int>(i))->gameObject();
        } else if ((cell = engine::Instantiate(item, rows))) {
            cell->transform()->SetLocalPosition({0, 0, 0});
        }
        // Stops at the first clone that fails; listed_ then counts just the cells that were
        // filled.
        if (!cell)
            break;
        cell->transform()->SetLocalScale({0.8f, 0.8f, 0.8f});
        auto* icon = On<PF_EquipCtr>(cell);
        icon->init(shown[i],
                   engine::kit::WhileAlive(this, [](UnitInfoPageEquipCtr* me, const p_equip& piece) {
                       me->OnClickEquip(piece);
                   }));
        icon->ItemOn();
        listed_.push_back(shown[i]->equip_uid);
    }
    // Surplus cells are hidden rather than destroyed so that a longer list can use them again.
    // They keep their old pieces, so code that walks the table has to stop at listed_.
    for (int i = static_cast<int>(shown.size()); i < rows->childCount(); ++i)
        rows->GetChild(i)->gameObject()->SetActive(false);
    // The replay lays the list out a frame later through ReplayListEffect; the plain refresh does
    // it right away.
    if (replay) {
        StartCoroutine(ReplayListEffect());
    } else {
        ResetList(false);
    }
}

// Lays out the cells and scrolls back to the top. The table may carry either a UITable or a
// UIGrid, so both are tried and the absent one is skipped.
void UnitInfoPageEquipCtr::ResetList(bool withEffect) {
    GameObject* table = engine::kit::Child(gameObject(), kTable);
    GameObject* view = engine::kit::Child(gameObject(), kScroll);
    if (auto* grid = table ? table->GetComponent<engine::UITable>() : nullptr)
        grid->Reposition();
    if (auto* grid = table ? table->GetComponent<engine::UIGrid>() : nullptr)
        grid->Reposition();
    if (auto* scroll = view ? view->GetComponent<engine::UIScrollView>() : nullptr)
        scroll->ResetPosition();
    if (withEffect) {
        if (const auto& effect = CardInvenServices::Ins().gridItemEffect)
            effect(table);
    }
    // Scrolling moves the panel and its clip offset in opposite directions, so both return to zero
    // together. Resetting just one would leave the visible window shifted away from the rows.
    if (view)
        view->transform()->SetLocalPosition({0, 0, 0});
    if (auto* panel = view ? view->GetComponent<engine::UIPanel>() : nullptr)
        panel->SetClipOffset({0, 0});
}

engine::Routine UnitInfoPageEquipCtr::ReplayListEffect() {
    co_await engine::NextFrame{};
    ResetList(true);
}

// Fills each slot icon and plays the change effect where the uid differs from the one in worn_.
// Going from uid 12 to 15 shows the stat difference, stores 15, renews the snapshot and pulses the
// slot. A uid whose piece is not in the inventory is passed on as null, but still counts as a
// change.
void UnitInfoPageEquipCtr::RefreshSlots() {
    GameObject* slots = engine::kit::Child(gameObject(), kSlots);
    InvenDataManager* inventory = InvenDataManager::Ins();
    if (!slots || !unit_)
        return;
    for (int i = 0; i < kSlotCount; ++i) {
        PF_EquipCtr* icon = SlotIcon(slots, i);
        if (!icon)
            continue;
        const int uid = SlotUid(*unit_, i);
        const p_equip* piece = inventory && uid > 0 ? inventory->FindEquip(uid) : nullptr;
        icon->init(piece, engine::kit::WhileAlive(this, [](UnitInfoPageEquipCtr* me, const p_equip& worn) {
                       me->OnClickEquip(worn);
                   }));
        int& remembered = worn_[static_cast<size_t>(i)];
        if (uid == remembered)
            continue;
        // The effect shows new minus old, so it goes before the snapshot moves on.
        EquipChangeEffect(icon);
        remembered = uid;
        // The unit already carries all its new pieces here, so when two slots change in one
        // refresh the first effect shows the whole difference and the second starts from the new
        // stats.
        TakeStatSnapshot();
        if (engine::Transform* parent = icon->gameObject()->transform()->parent()) {
            // Two yoyo loops go out and back, so the slot ends at the scale it started from: it
            // shrinks to 0.9 when emptied and swells to 1.15 when filled. The slot object is
            // scaled, not the icon inside it.
            engine::DOScale(parent, uid == 0 ? 0.9f : 1.15f, 0.1f)->SetLoops(2, engine::LoopType::Yoyo);
        }
        if (uid != 0)
            icon->ItemEffect();
    }
}

void UnitInfoPageEquipCtr::EquipChangeEffect(PF_EquipCtr* slot) {
    PrefabManager* prefabs = PrefabManager::Ins();
    if (!slot || !unit_ || !prefabs || !prefabs->PF_ChangeValueEffect)
        return;
    GameObject* effect = engine::Instantiate(*prefabs->PF_ChangeValueEffect, gameObject()->transform());
    if (!effect)
        return;
    effect->transform()->SetPosition(slot->gameObject()->transform()->position());
    effect->transform()->SetLocalScale({1, 1, 1});
    // A copy of the old stats that lives only until this method returns, so the pointer handed
    // over is good for the length of the DisplayValues call alone.
    const UnitStatValues before = snapshot_;
    On<PF_ChangeValueEffect_Ctr>(effect)->DisplayValues(&*unit_, &before, 1.5f);
}

void UnitInfoPageEquipCtr::StatInfoUpdate() {
    SetAddStat();
    // The order must follow kLines, which supplies the label name and suffix at the same index,
    // and kLines must not hold more entries than this array.
    const float values[] = {snapshot_.attack,       snapshot_.hp,       snapshot_.defence,
                            snapshot_.attack_speed, snapshot_.critical, snapshot_.critical_damage,
                            snapshot_.accuracy,     snapshot_.dodge};
    for (size_t i = 0; i < std::size(kLines); ++i) {
        engine::kit::SetLabel(gameObject(), LinePath(kLines[i], false),
                              engine::FormatNumber(values[i], "N0") + kLines[i].suffix);
    }
}

void UnitInfoPageEquipCtr::RefreshSetEffects() {
    InvenDataManager* inventory = InvenDataManager::Ins();
    // Maps a set id to the number of worn pieces that belong to it.
    std::map<int, int> worn;
    if (unit_ && inventory) {
        for (int i = 0; i < kSlotCount; ++i) {
            const int uid = SlotUid(*unit_, i);
            // A slot whose piece is not held counts for no set.
            if (const p_equip* piece = uid > 0 ? inventory->FindEquip(uid) : nullptr)
                ++worn[piece->set_option];
        }
    }
    GameObject* root = gameObject();
    // All lines go back to the "no effect" look first, so a set that is no longer complete
    // disappears and the lines left over below need no further work.
    for (const char* line : kSetLines) {
        engine::kit::SetSprite(engine::kit::Child(root, line), "Sprite", "set_icon_non");
        engine::kit::SetLabel(engine::kit::Child(root, line), "Label",
                              "[959595]" + TextTranslator::GetText("NONE_SET_EFFECT"));
    }
    const InitGameManager* holder = engine::Singleton<InitGameManager>::Existing();
    if (!holder)
        return;
    size_t next = 0;
    for (const r_equip_set& row : holder->data_r_equip_set_list) {
        // When more sets qualify than there are lines, the order of the set table decides which
        // are shown.
        if (next >= std::size(kSetLines))
            break;
        const auto found = worn.find(row.set_id);
        // A row counts once its piece number is reached, and is used once: 4 worn pieces against a
        // condition of 2 still fill one line.
        if (found == worn.end() || found->second < row.condition)
            continue;
        // The line number moves on only for a row that qualifies, so the effects fill from the top
        // without gaps.
        GameObject* line = engine::kit::Child(root, kSetLines[next++]);
        std::string text = TextTranslator::GetText("SET");
        // The first '#' in the translated text is the place for the set's name; a text without one
        // is shown unchanged.
        if (const size_t at = text.find('#'); at != std::string::npos)
            text.replace(at, 1, row.set_name);
        engine::kit::SetSprite(line, "Sprite", std::to_string(row.set_id));
        engine::kit::SetLabel(line, "Label", "[9dc9ff]" + text);
    }
}

void UnitInfoPageEquipCtr::OnClickPartsTab(GameObject* tab) {
    detail_parts::ClickEffect(tab);
    int index = -1;
    for (size_t i = 0; i < tabs_.size(); ++i)
        if (tabs_[i].get() == tab)
            index = static_cast<int>(i);
    // A tap on the tab already shown stops here, so the list keeps its scroll position and does
    // not replay its effect.
    if (index < 0 || index == static_cast<int>(partsTab_))
        return;
    SelectTab(index);
    RefreshEquipList(true);
}

// RefreshEquipList reads the stored keys again, so the popup has to save the choice before it
// calls back; otherwise the stored order replaces the one set here.
void UnitInfoPageEquipCtr::OnSortConfirmed(int top, int bottom) {
    sortOrder_ = SortChoice(sortOrder_, top, bottom);
    RefreshEquipList(false);
}

void UnitInfoPageEquipCtr::CollapseStat(GameObject*) {
    popup_actions::Tap();
    GameObject* panel = engine::kit::Child(gameObject(), kStatShow);
    if (!panel)
        return;
    // The tween ends after this method has returned, so both objects are held by reference and
    // checked again in the callback. The closed bar appears only once the panel has finished
    // shrinking.
    engine::Ref<GameObject> show(panel);
    engine::Ref<GameObject> bar(engine::kit::Child(gameObject(), kStatClose));
    engine::DOScale(panel->transform(), engine::Vector3{1, 0.3f, 1}, 0.1f)->OnComplete([show, bar] {
        if (GameObject* open = show.get())
            open->SetActive(false);
        if (GameObject* closed = bar.get())
            closed->SetActive(true);
    });
}

void UnitInfoPageEquipCtr::ExpandStat(GameObject*) {
    popup_actions::Tap();
    GameObject* panel = engine::kit::Child(gameObject(), kStatShow);
    if (!panel)
        return;
    // Shown before the tween starts, so the growth is visible from the 0.3 height that
    // CollapseStat left it at.
    panel->SetActive(true);
    engine::kit::Show(gameObject(), kStatClose, false);
    engine::DOScale(panel->transform(), engine::Vector3{1, 1, 1}, 0.1f);
}

void UnitInfoPageEquipCtr::OpenSlotExpansion(GameObject* clicked) {
    detail_parts::ClickEffect(clicked);
    if (const auto& open = CardInvenServices::Ins().equipSlotExpansion) {
        // Only the count is refreshed afterwards, since more slots do not change the pieces in the
        // list.
        open(engine::kit::Child(gameObject(), "Popup/InventoryAdd"),
             engine::kit::WhileAlive(this, [](UnitInfoPageEquipCtr* me) { me->RefreshEquipCount(); }));
    }
}

// Waits one frame before it moves anything, so the slides start after InitEquipPage has finished
// filling the tab.
engine::Routine UnitInfoPageEquipCtr::PlayEntryAnimation(bool skipIntro) {
    co_await engine::NextFrame{};
    GameObject* root = gameObject();
    if (auto* strip = engine::kit::Widget<engine::UIScrollView>(root, kSetButtons))
        strip->ResetPosition();
    if (!skipIntro)
        SlideIn(engine::kit::Child(root, kList), {0, -200, 0});
    GameObject* slots = engine::kit::Child(root, kSlots);
    for (int i = 0; i < kSlotCount; ++i) {
        PF_EquipCtr* icon = SlotIcon(slots, i);
        engine::Transform* parent = icon ? icon->gameObject()->transform()->parent() : nullptr;
        if (!parent)
            continue;
        // Slots right of the centre come in from the right and the others from the left; a slot at
        // exactly x 0 counts as left.
        const float from = parent->localPosition().x > 0 ? 150.0f : -150.0f;
        SlideIn(parent->gameObject(), {from, 0, 0});
    }
    SlideIn(engine::kit::Child(root, kStatShow), {0, -250, 0});
}

// Closes the four equipment popups at once, which keeps a single one open when another follows.
// The slot expansion popup is not among them.
void UnitInfoPageEquipCtr::HidePopups() {
    if (auto* popup = selectPopup())
        popup->CloseImmediately();
    if (auto* popup = comparePopup())
        popup->CloseImmediately();
    if (auto* popup = enhancePopup())
        popup->CloseImmediately();
    if (auto* popup = enchantPopup())
        popup->CloseImmediately();
}

void UnitInfoPageEquipCtr::OnClickEquip(const p_equip& piece) {
    GameObject* view = engine::kit::Child(gameObject(), kScroll);
    // A click that comes while the list is being dragged belongs to the scroll, so it opens
    // nothing. The worn slots share this handler and the same check.
    if (auto* scroll = view ? view->GetComponent<engine::UIScrollView>() : nullptr;
        scroll && scroll->isDragging())
        return;
    popup_actions::Tap();
    SelectPopupOpen(piece);
}

void UnitInfoPageEquipCtr::SelectPopupOpen(const p_equip& piece) {
    // Copied before the popups close, because the reference may belong to one of them and change
    // or end with it. The three openers below do the same.
    const p_equip chosen = piece;
    HidePopups();
    if (auto* popup = selectPopup(); popup && unit_) {
        popup->SetUnitInfoPageEquipCtr(this);
        popup->SetPopup(chosen.equip_uid, &*unit_);
    }
}

void UnitInfoPageEquipCtr::ComparePopupOpen(const p_equip& worn, const p_equip& chosen) {
    const p_equip left = worn;
    const p_equip right = chosen;
    HidePopups();
    if (auto* popup = comparePopup()) {
        popup->SetUnitInfoPageEquipCtr(this);
        popup->InitPopup(left, right);
    }
}

void UnitInfoPageEquipCtr::EnhancePopupOpen(const p_equip& piece) {
    const p_equip chosen = piece;
    HidePopups();
    if (auto* popup = enhancePopup())
        popup->InitPopup(chosen);
}

void UnitInfoPageEquipCtr::EnchanctPopupOpen(const p_equip& piece) {
    const p_equip chosen = piece;
    HidePopups();
    if (auto* popup = enchantPopup())
        popup->InitPopup(chosen);
}

void UnitInfoPageEquipCtr::OnSelectSet(const r_equip_set* set) {
    // Keeps a copy of the row, so the filter does not depend on the table's storage. Null clears
    // the filter and shows every set.
    setFilter_ = set ? std::optional<r_equip_set>(*set) : std::nullopt;
    for (const auto& ref : setButtons_) {
        if (SetEquipButtonCtr* button = ref.get())
            button->ButtonOff();
    }
    RefreshEquipList(true);
}
