/*
 * Shows a list of units through a fixed set of cells, which act as a window that starts at
 * firstShown_ and moves by whole rows. Attach brings in the parts, UISetting binds them once, and
 * ChangeCardListState picks a mode whose Enter fills unitList and draws it. Filter and sort taps
 * go through RefreshList, which copies the player's units afresh, orders them and refills the
 * cells. The equipment bag takes its own way in, InitEquipUnitList, which uses no mode. unitList
 * holds bare pointers into ownedRows_ and deckOutEntries, so it depends on both staying in place.
 */
#include "units/cardinven/UnitListPage_Ctr.h"

#include <algorithm>

#include "app/popup/PF_Sort_Popup_Ctr.h"
#include "app/popup/PopUpManager.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "data/TextTranslator.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIPopupList.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "units/UnitDataManager.h"
#include "units/cardinven/CardInvenServices.h"
#include "units/cardinven/UnitListCell_Ctr.h"
#include "units/cardinven/UnitListDeckHost.h"
#include "units/cardinven/UnitListModes.h"

using engine::GameObject;

namespace {

constexpr const char* kTemplate = "Prefab/Common/PF_UnitList_Page";
// The position in this array is the filter's index for filters.Flip, filters.IsOn and
// UnitFilters::IconSprite, so reordering the paths would tie icons to the wrong filters.
constexpr const char* kFilterPaths[6] = {"Title_Spr/AttributeObj/Filter1", "Title_Spr/AttributeObj/Filter2",
                                         "Title_Spr/AttributeObj/Filter3", "Title_Spr/BranchObj/Filter4",
                                         "Title_Spr/BranchObj/Filter5",    "Title_Spr/BranchObj/Filter6"};

}  // namespace

// Defined here, where UnitListModes.h has made UnitListMode a complete type: mode_ owns a mode,
// and destroying it needs the full class.
UnitListPage_Ctr::UnitListPage_Ctr() = default;
UnitListPage_Ctr::~UnitListPage_Ctr() = default;

// Returns the page already on the holder, if there is one. The component is added only after the
// parts are in place, so a missing template leaves the holder without a page and a later call can
// try again.
UnitListPage_Ctr* UnitListPage_Ctr::Attach(GameObject* holder) {
    if (!holder)
        return nullptr;
    if (auto* page = holder->GetComponent<UnitListPage_Ctr>())
        return page;
    return BuildParts(holder) ? holder->AddComponent<UnitListPage_Ctr>() : nullptr;
}

bool UnitListPage_Ctr::BuildParts(GameObject* holder) {
    if (!holder)
        return false;
    // A ListPage child shows that the parts are already there, so calling this twice does not add
    // a second set.
    if (engine::kit::Child(holder, "ListPage"))
        return true;
    PrefabRef shape = PrefabManager::LoadTemplate(kTemplate);
    if (!shape) {
        engine::Debug::LogError("UnitListPage_Ctr: no template " + std::string(kTemplate));
        return false;
    }
    // The template's parts become the holder's own, so the page sits right under the screen.
    GameObject* made = engine::Instantiate(*shape, holder->transform());
    // Each SetParent takes a child away from made, so the next one moves up to index 0 and the
    // loop ends when made is empty. The empty shell is then destroyed.
    while (made && made->transform()->childCount() > 0)
        made->transform()->GetChild(0)->SetParent(holder->transform(), false);
    engine::Destroy(made);
    return true;
}

// A bound scrollView_ is the sign that setup is done, so callers may call this freely and the
// handlers are attached once. If the scroll view is missing, nothing else is bound and the next
// call tries again.
void UnitListPage_Ctr::UISetting() {
    if (scrollView_)
        return;
    GameObject* page = gameObject();
    GameObject* view = engine::kit::Child(page, "ListPage/DeckScrollView");
    scrollView_ = view ? view->GetComponent<engine::UIScrollView>() : nullptr;
    if (!scrollView_) {
        engine::Debug::LogError("UnitListPage_Ctr: no ListPage/DeckScrollView");
        return;
    }
    // The cells may sit under either name; Grid is preferred when it exists.
    grid_ = engine::kit::Child(view, "Grid");
    if (!grid_)
        grid_ = engine::kit::Child(view, "Table");
    for (int i = 0; i < kCells; ++i) {
        // The number in the cell's name is its position in the window, not an index into unitList.
        // A missing cell leaves a null entry, which later loops have to allow for.
        GameObject* cell = engine::kit::Child(grid_.get(), "ListCell (" + std::to_string(i) + ")");
        cells_[static_cast<size_t>(i)] = cell;
        if (cell && !cell->GetComponent<UnitListCell_Ctr>())
            cell->AddComponent<UnitListCell_Ctr>();
    }
    countObject_ = engine::kit::Child(page, "Title_Spr/CardCount");
    countLabel_ = engine::kit::LabelAt(page, "Title_Spr/CardCount/Count_Label");
    sortDropDown_ = engine::kit::Child(page, "Title_Spr/Sort_Button");
    supplyPanel_ = engine::kit::Child(page, "Suppling_Count_Spr");
    if (GameObject* start = engine::kit::Child(page, "Suppling_Count_Spr/Suppling_Start_Btn_Spr")) {
        engine::kit::OnClick(start, engine::kit::WhileAlive(this, [](UnitListPage_Ctr* me, GameObject*) {
                                 me->OnSupplyStartButton();
                             }));
    }
    settingButton_ = engine::kit::Child(page, "Title_Spr/Setting");
    for (int i = 0; i < 6; ++i) {
        GameObject* icon = engine::kit::Child(page, kFilterPaths[i]);
        filterIcons_[static_cast<size_t>(i)] = icon ? icon->GetComponent<engine::UISprite>() : nullptr;
        if (icon) {
            engine::kit::OnClick(icon, engine::kit::WhileAlive(this, [i](UnitListPage_Ctr* me, GameObject*) {
                                     me->OnAttributeToggle(i);
                                 }));
        }
    }
    // Part of the one-time setup, so entering another state later keeps the filters the player has
    // chosen.
    filters.Reset();
    if (GameObject* popup = engine::kit::Child(page, "PF_Sort_Popup")) {
        sortPopup_ = popup->GetComponent<PF_Sort_Popup_Ctr>();
        if (!sortPopup_)
            sortPopup_ = popup->AddComponent<PF_Sort_Popup_Ctr>();
    }
    if (GameObject* sort = engine::kit::Child(page, "Title_Spr/Sort")) {
        engine::kit::OnClick(sort, engine::kit::WhileAlive(
                                       this, [](UnitListPage_Ctr* me, GameObject*) { me->OnSortButton(); }));
    }
    // Scrolling moves the window of units the cells show.
    scrollView_->onDragFinished = engine::kit::WhileAlive(this, [](UnitListPage_Ctr* me) {
        if (!me->scrollView_ || !me->grid_)
            return;
        const auto* panel = me->scrollView_->gameObject()->GetComponent<engine::UIPanel>();
        const auto* layout = me->grid_->GetComponent<engine::UIGrid>();
        // The row height is the divisor below, so a zero height must stop here.
        if (!panel || !layout || layout->cellHeight <= 0)
            return;
        // The fraction is cut off, so a partly scrolled row does not count: an offset of -450 with
        // rows 200 high gives 2 rows, and the window is asked to start at entry 2 * kCellsPerRow.
        const int rows = static_cast<int>(std::abs(panel->clipOffset().y) / layout->cellHeight);
        me->ScrollToEntry(rows * kCellsPerRow);
    });
}

// For screens that open the picker for one deck slot. The slot is stored first because the mode's
// Enter reads slotNum to decide whether to offer the take-out entry.
void UnitListPage_Ctr::ChangeCardListState(UnitListPageState state, int slot) {
    gameObject()->SetActive(true);
    slotNum = slot;
    ChangeCardListState(state);
}

// Leaves slotNum as it was. Asking for the state already in force is not a shortcut: it makes a
// new mode and builds the list anew.
void UnitListPage_Ctr::ChangeCardListState(UnitListPageState state) {
    std::unique_ptr<UnitListMode> next = UnitListMode::Make(state);
    if (!next) {
        // An unknown state builds the current one's list again.
        if (mode_)
            mode_->Enter(*this);
        return;
    }
    if (mode_)
        mode_->Exit();
    // The new mode is in place before Enter runs, so Get_UnitList_State already reports the new
    // state while the cells are being filled.
    mode_ = std::move(next);
    deckOutEntries.clear();
    // A new list starts at its top; FillCells also resets the scroll position when it sees 0 here.
    firstShown_ = 0;
    mode_->Enter(*this);
}

// Before any mode has been entered, as when only the equipment list has been opened, this reports
// State_CardSwitch.
UnitListPageState UnitListPage_Ctr::Get_UnitList_State() const {
    return mode_ ? mode_->GetState() : UnitListPageState::State_CardSwitch;
}

// deckOutEntries owns the entry and the caller gets a bare pointer. Since the vector holds
// unique_ptrs, adding more entries does not move earlier ones; the pointer ends with the clear at
// the next state change.
p_unit* UnitListPage_Ctr::NewDeckOutEntry() {
    auto entry = std::make_unique<p_unit>();
    entry->list_state = UnitListState::DECK_OUT;
    deckOutEntries.push_back(std::move(entry));
    return deckOutEntries.back().get();
}

// Copies the player's units into ownedRows_ and returns pointers to the copies, so marks set on
// them do not reach the player's data. Each call replaces the rows and with them the targets of
// earlier pointers, so the caller must rebuild unitList from the result. Without unit data the
// result is empty.
std::vector<p_unit*> UnitListPage_Ctr::OwnedUnits() {
    const UnitDataManager* units = UnitDataManager::Ins();
    ownedRows_ = units ? units->p_Unit_List : std::vector<p_unit>{};
    return PointersTo(ownedRows_);
}

bool UnitListPage_Ctr::HasDeckOut() const {
    return std::any_of(unitList.begin(), unitList.end(), IsDeckOut);
}

// Takes a position in the window, not in unitList. The result is null for a position out of range,
// a missing cell or one without its controller.
UnitListCell_Ctr* UnitListPage_Ctr::Cell(int index) const {
    if (index < 0 || index >= kCells)
        return nullptr;
    GameObject* cell = cells_[static_cast<size_t>(index)].get();
    return cell ? cell->GetComponent<UnitListCell_Ctr>() : nullptr;
}

// Looks only at the direct parent. Null is an ordinary answer, for a page under some other screen,
// and callers then skip their deck steps.
UnitListDeckHost* UnitListPage_Ctr::DeckHost() const {
    engine::Transform* parent = transform()->parent();
    return parent ? parent->gameObject()->GetComponent<UnitListDeckHost>() : nullptr;
}

// Rounds the index down to a row start and holds it within the list. Were there 12 cells in rows
// of 4 and 21 units, last would be (21 - 12 + 3) / 4 * 4 = 12, and index 7 would give 4. When all
// units fit in the cells, last is 0 and the window stays at the top.
void UnitListPage_Ctr::ScrollToEntry(int index) {
    const int size = static_cast<int>(unitList.size());
    int last = size > kCells ? ((size - kCells + kCellsPerRow - 1) / kCellsPerRow) * kCellsPerRow : 0;
    firstShown_ = std::clamp(index / kCellsPerRow * kCellsPerRow, 0, last);
    FillCells();
}

void UnitListPage_Ctr::FillCells() {
    const int size = static_cast<int>(unitList.size());
    // The list may have become shorter since the last fill; a start beyond its end would show
    // nothing, so the window goes back to the top. An empty list ends up at 0 too.
    if (firstShown_ >= size)
        firstShown_ = 0;
    UnitDataManager* units = UnitDataManager::Ins();
    UnitListDeckHost* host = DeckHost();
    SceneManager* sm = SceneManager::Ins();
    const bool storyBook = sm && sm->s_currentScene == SceneManager::S_STORYBOOK_SCENE;
    const auto& storyHook = CardInvenServices::Ins().storyDeckUids;
    // The story deck is asked for only in the story book scene, and once per fill, not once per
    // cell.
    const std::vector<int> story = storyBook && storyHook ? storyHook() : std::vector<int>{};
    for (int i = 0; i < kCells; ++i) {
        UnitListCell_Ctr* cell = Cell(i);
        if (!cell)
            continue;
        const int entry = firstShown_ + i;
        // Cells beyond the end of the list are emptied and hidden, because they may still show a
        // unit from an earlier fill.
        if (entry >= size) {
            cell->Init_Cell(nullptr);
            cell->gameObject()->SetActive(false);
            continue;
        }
        p_unit* unit = unitList[static_cast<size_t>(entry)];
        cell->Init_Cell(unit);
        cell->gameObject()->SetActive(true);
        GameObject* select = engine::kit::Child(cell->gameObject(), "CardObjs/PF_UnitCard_R/Select");
        if (!select)
            continue;
        // Cells are reused for other units, so the mark is cleared first and set again only under
        // a deck host.
        select->SetActive(false);
        if (!host)
            continue;
        if (storyBook) {
            select->SetActive(std::find(story.begin(), story.end(), unit->unit_uid) != story.end());
        } else if (units) {
            // This mark follows the one main deck the host names, while list_state may reflect
            // several decks. An index outside the main decks leaves it off. Uid 0 is ruled out
            // because empty slots hold 0 as well and would match.
            const int deck = host->PickerMainDeckIndex();
            if (deck >= 0 && deck < static_cast<int>(units->player_MainDeckList.size()))
                select->SetActive(
                    unit->unit_uid != 0 &&
                    CommonUtil::ArrayContains(units->player_MainDeckList[static_cast<size_t>(deck)].slot,
                                              unit->unit_uid));
        }
    }
    if (scrollView_) {
        if (auto* panel = scrollView_->gameObject()->GetComponent<engine::UIPanel>();
            panel && firstShown_ == 0)
            panel->SetClipOffset({0, 0});
        // Only a window at the top resets the scroll position; after a scroll further down, the
        // player's position is kept.
        if (firstShown_ == 0) {
            scrollView_->transform()->SetLocalPosition({0, 0, 0});
            scrollView_->ResetPosition();
        }
    }
    // A fill also shows the page, so callers need not activate it, and one that wants it hidden
    // must do so afterwards.
    gameObject()->SetActive(true);
    StartCoroutine(RepositionNextFrame());
}

// The layout waits one frame after the fill. The grid is looked up after the wait, not before,
// since it may be gone by then.
engine::Routine UnitListPage_Ctr::RepositionNextFrame() {
    co_yield nullptr;
    if (auto* layout = grid_ ? grid_->GetComponent<engine::UIGrid>() : nullptr)
        layout->Reposition();
}

void UnitListPage_Ctr::SetCount(int count) {
    if (countLabel_)
        countLabel_->SetText(std::to_string(count));
}

void UnitListPage_Ctr::SetCellDrag(bool on) {
    for (int i = 0; i < kCells; ++i) {
        GameObject* cell = cells_[static_cast<size_t>(i)].get();
        if (auto* drag = cell ? cell->GetComponent<engine::UIDragScrollView>() : nullptr)
            drag->SetEnabled(on);
    }
}

void UnitListPage_Ctr::SetTitle(const std::string& textKey) {
    if (auto* title = engine::kit::LabelAt(gameObject(), "Title/Label"))
        title->SetText(TextTranslator::GetText(textKey));
}

void UnitListPage_Ctr::ShowSettingButton(bool shown) {
    if (settingButton_)
        settingButton_->SetActive(shown);
}

// The sort drop-down and the supply panel take turns: showing one hides the other.
void UnitListPage_Ctr::ShowSupplyPanel(bool shown) {
    if (sortDropDown_)
        sortDropDown_->SetActive(!shown);
    if (supplyPanel_)
        supplyPanel_->SetActive(shown);
}

// The handler is expected to call BackOff with the same name, as the three exit methods here do.
// Without a SceneManager nothing is registered.
void UnitListPage_Ctr::PushBack(const char* name, void (UnitListPage_Ctr::*handler)(GameObject*)) {
    SceneManager* sm = SceneManager::Ins();
    if (!sm)
        return;
    BackOn(name, [handler](UnitListPage_Ctr* me, GameObject* clicked) { (me->*handler)(clicked); });
}

// The scene decides first, then the ready screen's area, then the supply state. known turns false
// only in the arena scene under a parent other than the two named below; the STORY returned with
// it is a filler that callers must not use.
UnitListSortContext UnitListPage_Ctr::SortContext(bool* known) const {
    *known = true;
    SceneManager* sm = SceneManager::Ins();
    const std::string scene = sm ? sm->s_currentScene : std::string();
    const engine::Transform* parent = transform()->parent();
    const std::string parentName = parent ? parent->gameObject()->name() : std::string();
    if (scene == SceneManager::S_DUNGEON_SCENE)
        return UnitListSortContext::DUNGEON;
    if (scene == SceneManager::S_ARENA_SCENE) {
        if (parentName == "ArenaReadyToBattle")
            return UnitListSortContext::ARENA_ATTACK;
        if (parentName == "SetDefenceDeckPanel")
            return UnitListSortContext::ARENA_DEFENCE;
        *known = false;
        return UnitListSortContext::STORY;
    }
    if (scene == SceneManager::S_REAL_DUNGEON_SCENE)
        return UnitListSortContext::REAL_DUNGEON;
    if (const auto& area = CardInvenServices::Ins().readyAreaId) {
        if (const std::optional<int> id = area()) {
            // Only the first six digits of the area id count: 35210207 gives 352102 and so
            // LIBRARY, 35210112 gives SIMULATOR.
            const std::string text = std::to_string(*id).substr(0, 6);
            if (text == "352102")
                return UnitListSortContext::LIBRARY;
            if (text == "352101")
                return UnitListSortContext::SIMULATOR;
            // Any other area id ends the search, so the supply check below is reached only when no
            // area id is given.
            return UnitListSortContext::STORY;
        }
    }
    if (sm && sm->mcState == McState::SUPPLY)
        return UnitListSortContext::SUPPLY;
    return UnitListSortContext::STORY;
}

// Orders unitList by the sort kind kept for the present context. Take-out entries do not come
// through, so callers that need one put it in again afterwards. Without unit data the list is left
// untouched, take-out entry included.
void UnitListPage_Ctr::SortUnitList() {
    bool known = false;
    const UnitListSortContext context = SortContext(&known);
    // An arena page under another parent keeps whatever kind was last in force.
    if (known)
        sortKind = StoredSortKind(context, sortKind);
    UnitDataManager* units = UnitDataManager::Ins();
    if (!units)
        return;
    std::vector<p_unit*> real;
    for (p_unit* unit : unitList) {
        if (!IsDeckOut(unit))
            real.push_back(unit);
    }
    unitList = SortUnits(real, sortKind, *units);
}

// Puts the take-out entry back after a rebuild and drops the unit that stands in the slot, as the
// entry already speaks for it. With slotNum 2 and uid 57 in that slot, 57 leaves the list. Slot
// numbers outside 0 to 4 and a missing host change nothing.
void UnitListPage_Ctr::ReinsertDeckOutEntry() {
    UnitListDeckHost* host = DeckHost();
    if (!host || slotNum < 0 || slotNum >= 5)
        return;
    const int inSlot = host->PickerDeck().slot[static_cast<size_t>(slotNum)];
    if (inSlot != 0)
        std::erase_if(unitList, [inSlot](const p_unit* u) { return u->unit_uid == inSlot; });
    if (host->PickerSlotFilled(slotNum))
        unitList.insert(unitList.begin(), NewDeckOutEntry());
}

void UnitListPage_Ctr::RefreshList() {
    // Must be read before the list is rebuilt, because neither the fresh units nor the sort bring
    // the entry back.
    const bool hadDeckOut = HasDeckOut();
    unitList = filters.Remove(OwnedUnits());
    SortUnitList();
    if (hadDeckOut)
        ReinsertDeckOutEntry();
    // In the tutorial, units with the higher list_state value come first, and among equals those
    // with origin_id 112025. The sort is stable, so the player's chosen order decides the rest.
    if (mode_ && mode_->GetState() == UnitListPageState::STATE_TUTORIAL) {
        std::stable_sort(unitList.begin(), unitList.end(), [](const p_unit* a, const p_unit* b) {
            if (a->list_state != b->list_state)
                return static_cast<int>(a->list_state) > static_cast<int>(b->list_state);
            return (a->origin_id == 112025 ? 0 : 1) < (b->origin_id == 112025 ? 0 : 1);
        });
    }
    firstShown_ = 0;
    FillCells();
}

void UnitListPage_Ctr::DrawFilterIcons() {
    for (int i = 0; i < 6; ++i) {
        if (auto* icon = filterIcons_[static_cast<size_t>(i)].get())
            icon->SetSpriteName(UnitFilters::IconSprite(i, filters.IsOn(i)));
    }
}

// A mode takes precedence over the equipment list. With neither, only the filter and its icon
// change.
void UnitListPage_Ctr::OnAttributeToggle(int index) {
    filters.Flip(index);
    DrawFilterIcons();
    // The equipment bag's wearers are collected again under the new filters.
    if (mode_) {
        RefreshList();
    } else if (equipForList) {
        // InitEquipUnitList assigns its argument to equipForList, so a copy is passed to keep the
        // argument apart from the field being written.
        const UnitListEquip equip = *equipForList;
        InitEquipUnitList(equip);
    }
}

void UnitListPage_Ctr::OnSortButton() {
    GameObject* button = engine::kit::Child(gameObject(), "Title_Spr/Sort");
    if (const auto& click = CardInvenServices::Ins().clickButton; click && button)
        click(button);
    SceneManager* sm = SceneManager::Ins();
    bool known = false;
    const UnitListSortContext context = SortContext(&known);
    if (sm && known) {
        using C = UnitListSortContext;
        const SortListKind kind = context == C::DUNGEON         ? SortListKind::Sortdungeondeck
                                  : context == C::REAL_DUNGEON  ? SortListKind::Sortrealdungeondeck
                                  : context == C::ARENA_ATTACK  ? SortListKind::Sortarenaattackdeck
                                  : context == C::ARENA_DEFENCE ? SortListKind::Sortarenadefensedeck
                                  : context == C::LIBRARY       ? SortListKind::Sortlibrarydeck
                                  : context == C::SIMULATOR     ? SortListKind::Sortsimulatordeck
                                  : context == C::SUPPLY        ? SortListKind::Sortsupplylist
                                                                : SortListKind::Sortstorydeck;
        // Both values are set before the popup is prepared. In an arena page with no known context
        // they keep what they held.
        sm->listTopState = static_cast<int>(kind);
        sm->listBottomState = static_cast<int>(kind);
    }
    if (!sortPopup_)
        return;
    sortPopup_->InitPopup(SortPopupKind::CHAR,
                          engine::kit::WhileAlive(this, [](UnitListPage_Ctr* me, int top, int bottom) {
                              me->OnSortChosen(top, bottom);
                          }));
    sortPopup_->OpenPopup();
}

// The choice is set before the rebuild, since SortUnitList inside RefreshList looks up the kind in
// force.
void UnitListPage_Ctr::OnSortChosen(int top, int bottom) {
    SetSortKind(top, bottom);
    RefreshList();
}

// Does nothing during a supply expedition and leaves closing to the hook in the story book.
// Elsewhere it moves the parent screen back to its local origin; the page itself is neither moved
// nor hidden here.
void UnitListPage_Ctr::Click_Back_Button(GameObject*) {
    SceneManager* sm = SceneManager::Ins();
    if (sm && sm->mcState == McState::SUPPLY)
        return;
    if (sm && sm->s_currentScene == SceneManager::S_STORYBOOK_SCENE) {
        if (const auto& close = CardInvenServices::Ins().closeStoryBookList)
            close(gameObject());
        return;
    }
    if (engine::Transform* parent = transform()->parent())
        parent->SetLocalPosition({0, 0, 0});
}

// Removes its own back entry first, then passes the tap to backTarget. If that page is gone, only
// the entry is removed.
void UnitListPage_Ctr::Exit_State_UnitSwitch(GameObject* clicked) {
    BackOff("Exit_State_UnitSwitch");
    if (UnitListPage_Ctr* target = backTarget.get())
        target->Click_Back_Button(clicked);
}

// Does the same as Exit_State_UnitSwitch under the name that the list and guild boss states
// register.
void UnitListPage_Ctr::OnBackFromList(GameObject* clicked) {
    BackOff("OnBackFromList");
    if (UnitListPage_Ctr* target = backTarget.get())
        target->Click_Back_Button(clicked);
}

namespace {

// Whether `unit` may wear `equip` and does not wear this very piece.
bool MayWear(const p_unit& unit, const UnitListEquip& equip) {
    const bool branch = unit.branch == equip.branch;
    // Parts 1 to 7 require the unit's branch to match, part 1 also its weapon type, while 8 to 10
    // ask for neither. A unit wearing another piece in that place is still listed; only the wearer
    // of this uid is left out. An unknown part lists nobody.
    switch (equip.parts) {
        case 1:
            return branch && unit.weapon_id == equip.type && unit.equ_weapon != equip.equip_uid;
        case 2:
            return branch && unit.equ_helmet != equip.equip_uid;
        case 3:
            return branch && unit.equ_suit != equip.equip_uid;
        case 4:
            return branch && unit.equ_gloves != equip.equip_uid;
        case 5:
            return branch && unit.equ_boots != equip.equip_uid;
        case 6:
            return branch && unit.equ_ring != equip.equip_uid;
        case 7:
            return branch && unit.equ_necklace != equip.equip_uid;
        case 8:
            return unit.equ_sp_a != equip.equip_uid;
        case 9:
            return unit.equ_sp_b != equip.equip_uid;
        case 10:
            return unit.equ_sp_c != equip.equip_uid;
        default:
            return false;
    }
}

}  // namespace

void UnitListPage_Ctr::InitEquipUnitList(const UnitListEquip& equip) {
    UISetting();
    // The old pointers lead into rows that OwnedUnits is about to replace, so they are dropped
    // first.
    unitList.clear();
    // Remembered so that a filter tap can collect the wearers again when no mode is set.
    equipForList = equip;
    std::vector<p_unit*> wearers;
    for (p_unit* unit : OwnedUnits()) {
        if (MayWear(*unit, equip))
            wearers.push_back(unit);
    }
    unitList = filters.Collect(wearers);
    backTarget = this;
    PushBack("Exit_Equip_Bag", &UnitListPage_Ctr::Exit_Equip_Bag);
    firstShown_ = 0;
    // Fills the cells directly from the top of the list, without the deck marks of FillCells. A
    // later scroll goes through FillCells with the same unitList.
    for (int i = 0; i < kCells; ++i) {
        UnitListCell_Ctr* cell = Cell(i);
        if (!cell)
            continue;
        const bool listed = i < static_cast<int>(unitList.size());
        cell->Init_Cell(listed ? unitList[static_cast<size_t>(i)] : nullptr);
        cell->gameObject()->SetActive(listed);
        // Set on the hidden cells too: a scroll may fill them later, and FillCells does not set
        // this value.
        cell->unitListCellState = 1;
    }
    if (auto* layout = grid_ ? grid_->GetComponent<engine::UIGrid>() : nullptr)
        layout->Reposition();
    if (scrollView_)
        scrollView_->ResetPosition();
    if (const auto& effect = CardInvenServices::Ins().gridItemEffect; effect && grid_)
        effect(grid_.get());
    SetCellDrag(unitList.size() >= 17);
    SetCount(static_cast<int>(unitList.size()));
}

// Removes the back entry, then tells the bag through its hook, if set, and hides the page last.
void UnitListPage_Ctr::Exit_Equip_Bag(GameObject*) {
    BackOff("Exit_Equip_Bag");
    if (const auto& close = CardInvenServices::Ins().equipBagUnitClose)
        close();
    gameObject()->SetActive(false);
}

// Once a call has passed true, supplyWindow stays set and later calls may pass false. Before that,
// or without the hook, the count text is left alone.
void UnitListPage_Ctr::Update_Supply_Select_Count(bool windowKnown) {
    UISetting();
    if (windowKnown)
        supplyWindow = true;
    const auto& chosen = CardInvenServices::Ins().supplyChosenUids;
    if (!supplyWindow || !chosen)
        return;
    if (auto* label =
            engine::kit::LabelAt(gameObject(), "Suppling_Count_Spr/Suppling_Panel_Spr/Current_Count"))
        label->SetText(std::to_string(chosen().size()));
}

// The sound plays on every tap, but the start goes ahead only in the supply state. The page is
// hidden before the hook takes over.
void UnitListPage_Ctr::OnSupplyStartButton() {
    PopUpManager::PlaySound(922001);
    SceneManager* sm = SceneManager::Ins();
    if (!sm || sm->mcState != McState::SUPPLY)
        return;
    gameObject()->SetActive(false);
    if (const auto& start = CardInvenServices::Ins().supplyStart)
        start();
}

void UnitListPage_Ctr::ResetColor() {
    for (int i = 0; i < kCells; ++i) {
        GameObject* cell = cells_[static_cast<size_t>(i)].get();
        engine::kit::SetAlpha(engine::kit::Child(cell, "CardObjs/PF_UnitCard_R/Unit_Spr"), 1.0f);
    }
}

// An index outside the drop-down's items is ignored.
void UnitListPage_Ctr::ChangeSort(int index) {
    auto* list = sortDropDown_ ? sortDropDown_->GetComponent<engine::UIPopupList>() : nullptr;
    if (list && index >= 0 && index < static_cast<int>(list->items.size()))
        list->SetValue(list->items[static_cast<size_t>(index)]);
}

// Undoes both effects of CloseWindow, the shift out of view and the fade. Binding comes first, so
// this may be the first call made on a page.
void UnitListPage_Ctr::OpenWindow() {
    UISetting();
    gameObject()->SetActive(true);
    transform()->SetLocalPosition({0, 0, 0});
    if (auto* panel = gameObject()->GetComponent<engine::UIPanel>())
        engine::DOFade(panel, 1.0f, 0.2f);
}

// The page stays active and is only faded and moved out of view. The move waits for the fade to
// end so that the page fades where it stands; without a panel there is no fade and it moves at
// once.
void UnitListPage_Ctr::CloseWindow() {
    auto* panel = gameObject()->GetComponent<engine::UIPanel>();
    if (!panel) {
        transform()->SetLocalPosition({0, -3000, 0});
        return;
    }
    engine::DOFade(panel, 0.0f, 0.2f)->OnComplete(engine::kit::WhileAlive(this, [](UnitListPage_Ctr* me) {
        me->transform()->SetLocalPosition({0, -3000, 0});
    }));
}

// At most the unit with this uid is marked as used, and a uid of 0 or below clears the marks. It
// changes list_state only and does not refill the cells.
void UnitListPage_Ctr::SetStoryBookChar(int unit_uid) {
    for (p_unit* unit : unitList) {
        if (!IsDeckOut(unit))
            unit->list_state =
                unit_uid > 0 && unit->unit_uid == unit_uid ? UnitListState::UNIT_USE : UnitListState::UNIT;
    }
}

// Searches the cells, not unitList, so a unit outside the present window is not found.
UnitListCell_Ctr* UnitListPage_Ctr::GetTutorialCardUnitListCell_Ctr(int origin_id) const {
    for (int i = 0; i < kCells; ++i) {
        UnitListCell_Ctr* cell = Cell(i);
        if (cell && cell->Get_p_unit() && cell->Get_p_unit()->origin_id == origin_id)
            return cell;
    }
    return Cell(kCells - 1);
}
