/*
 * Runs the collection book scene: a root manager, an index page with two tabs, a sorted list of
 * unit cards and a list of team rows. Start finds or adds the page components, passes the master
 * tables down and then fills the lists, so the tables have to be set before a page is initialised.
 * A tapped card goes from the list to the manager, which hides the index and opens the unit page
 * with the list to browse. The selection kept in each list is what the character page steps
 * through. BackButtonEvent undoes these layers one at a time, from the innermost view out to the
 * main scene.
 */
#include "units/book/DictionaryScene_Manager.h"

#include "app/popup/PF_Sort_Popup_Ctr.h"
#include "app/popup/PopUpManager.h"
#include "app/popup/RewardPopupCtr.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "engine/core/Debug.h"
#include "engine/core/Template.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UISprite.h"
#include "units/UnitDataManager.h"
#include "units/book/Dictionary_Platoon_List_Ctr.h"
#include "units/book/Dictionary_UnitInfo_Ctr.h"
#include "units/book/TeamBuffDetailInfo.h"
#include "units/detail/DetailParts.h"
#include "units/detail/SkillDetailsInfoCtr.h"
#include "units/widgets/UnitCardCtr.h"

using engine::GameObject;

namespace {

// PlayerPrefs key under which the unit list's sort kind, 0 to 3, is saved and read again on the
// next visit. Renaming it would lose the order a player has already chosen.
constexpr const char* kSortSetting = "Sortdictionarylist";

// The one shared reference to the scene's manager, made on first use. Start and Ins fill it and
// OnDestroy empties it.
engine::Ref<DictionaryScene_Manager>& Cached() {
    static engine::Ref<DictionaryScene_Manager> cached;
    return cached;
}

// The list's template object (kept inactive) copied once for each entry.
GameObject* Copy(GameObject* shape, size_t index) {
    // Without a template the result is null and the caller decides: the unit list keeps the null
    // as an empty place, the team list stops building.
    if (!shape)
        return nullptr;
    // The copy goes under the template's own parent, so the table that lays out that parent's
    // children takes it in.
    GameObject* copy = engine::Instantiate(shape, shape->transform()->parent());
    // The callers hide the template before copying, so each copy has to be switched on here.
    copy->SetActive(true);
    (void)index;
    return copy;
}

// Lays the table out again. A null object, or one without a UITable, is passed over.
void Reposition(GameObject* table) {
    if (auto* layout = table ? table->GetComponent<engine::UITable>() : nullptr)
        layout->Reposition();
}

}  // namespace

// ---- unit list ----------------------------------------------------------------------------------------

const MasterTables& List01_Page_Ctr::Tables() const {
    return detail_parts::TablesOr(tables);
}

// Builds one cell per entry of list_, so list_ must be filled before this runs. A missing template
// still adds a null per unit, which keeps cells_[i] matched with list_[i]; later loops therefore
// test each cell.
void List01_Page_Ctr::BindParts() {
    GameObject* shape = engine::kit::Child(gameObject(), "ScrollView/Table/Cell");
    for (size_t i = 0; i < list_.size(); ++i)
        cells_.emplace_back(Copy(shape, i));
    // A cell shows the unit at its place in the current order.
    for (size_t i = 0; i < cells_.size(); ++i)
        if (GameObject* cell = cells_[i].get())
            engine::kit::OnClick(cell, engine::kit::WhileAlive(this, [i](List01_Page_Ctr* me, GameObject*) {
                                     // The click holds the place i, not a unit, so after a new
                                     // sort the same cell opens whichever unit has moved into it.
                                     // The size test covers a list that has become shorter than
                                     // the row of cells.
                                     DictionaryScene_Manager* scene = DictionaryScene_Manager::Ins();
                                     if (scene && i < me->list_.size())
                                         scene->OpenUnitInfo(*me->list_[i]);
                                 }));
    // The popup keeps its choice under the book's own keys, and hands the key and the direction back.
    if (SceneManager* sm = SceneManager::Ins()) {
        sm->listTopState = static_cast<int>(SortListKind::Sortdictionarylist);
        sm->listBottomState = static_cast<int>(SortListKind::Sortdictionarylist);
    }
    if (GameObject* popup = engine::kit::Child(gameObject(), "PF_Sort_Popup")) {
        sortPopup_ = popup->GetComponent<PF_Sort_Popup_Ctr>();
        if (!sortPopup_)
            sortPopup_ = popup->AddComponent<PF_Sort_Popup_Ctr>();
        // The popup answers with a key and a direction, which the two-argument SortChange folds
        // into one kind.
        sortPopup_->InitPopup(SortPopupKind::DICTIONARY,
                              engine::kit::WhileAlive(this, [](List01_Page_Ctr* me, int key, int direction) {
                                  me->SortChange(key, direction);
                              }));
    }
    if (GameObject* sort = engine::kit::Child(gameObject(), "List01_Page_Sub/Sort")) {
        engine::kit::OnClick(sort, engine::kit::WhileAlive(this, [](List01_Page_Ctr* me, GameObject*) {
                                 PopUpManager::PlaySound(922001);
                                 if (PF_Sort_Popup_Ctr* popup = me->sortPopup_.get()) {
                                     popup->OpenPopup();
                                 } else {
                                     // Without the sort popup the button steps through the four kinds.
                                     me->SortChange((me->kind_ + 1) % 4);
                                 }
                             }));
    }
}

// Reads the playable units, builds the cells and shows them in the saved order. The steps depend
// on each other: the units come first because the cells are counted from them, and the first Fill
// comes before the saved kind is applied.
void List01_Page_Ctr::Init_List01_Page() {
    list_ = book::PlayableUnits(Tables().data_r_unit_list);
    kind_ = 0;
    engine::kit::Show(gameObject(), "ScrollView/Table/Cell", false);
    Parts();
    // This fill is needed even though SortChange follows: when the saved kind is 0 it equals
    // kind_, SortList returns at once and the cells would otherwise stay blank.
    Fill();
    // The stored choice is applied over the first rarity order; an unknown value is rarity ascending.
    const int stored = book::StoredKind(engine::PlayerPrefs::GetInt(kSortSetting, 0));
    SortChange(stored);
}

// Writes list_ into the cells by position and never creates or destroys a cell. It has to run
// again after each reorder, since the cells keep their places and only their contents change.
void List01_Page_Ctr::Fill() {
    const UnitDataManager* units = UnitDataManager::Ins();
    for (size_t i = 0; i < cells_.size(); ++i) {
        GameObject* cell = cells_[i].get();
        if (!cell)
            continue;
        const r_unit* row = i < list_.size() ? list_[i] : nullptr;
        // A cell past the end of the list is switched off rather than removed.
        cell->SetActive(row != nullptr);
        if (!row)
            continue;
        // Points into the player's unit list and is used only within this pass of the loop. It
        // stays null when no owned unit shares the origin, and the card then gets its disabled
        // panel below.
        const p_unit* owned = nullptr;
        if (units) {
            for (const p_unit& unit : units->p_Unit_List) {
                if (unit.origin_id == row->origin_id) {
                    owned = &unit;
                    break;
                }
            }
        }
        // The card art of the origin: the linked art once the first owned unit of it is linked.
        GameObject* artObject = engine::kit::Child(cell, "PF_UnitCard_R/Unit_Spr");
        if (auto* art = artObject ? artObject->GetComponent<engine::UISprite>() : nullptr) {
            if (SceneManager* sm = SceneManager::Ins()) {
                const bool linked = owned && owned->link == 1;
                // Folder number and name have to change together: 14 with "Card_R_L" for linked
                // art, 7 with "Card_R" for the rest. An origin the player doesn't own counts as
                // not linked.
                sm->LoadSpriteCard_R(linked ? 14 : 7, linked ? "Card_R_L" : "Card_R",
                                     std::to_string(row->origin_id), art);
            }
            artObject->transform()->SetLocalPosition({0, 0, 0});
            art->MakePixelPerfect();
            // Set after MakePixelPerfect, so the 0.7 size is the last word on the art's scale.
            artObject->transform()->SetLocalScale({0.7f, 0.7f, 0.7f});
        }
        // A branch or attribute without a sprite name leaves the template's picture in place.
        if (const auto branch = UnitCardCtr::BranchSprite(row->branch))
            engine::kit::SetSprite(cell, "PF_UnitCard_R/Branch", *branch);
        if (const auto attribute = UnitCardCtr::AttributeSprite(row->attribute))
            engine::kit::SetSprite(cell, "PF_UnitCard_R/Attribute", *attribute);
        engine::kit::SetSprite(cell, "PF_UnitCard_R/Card_R_Bg_Spr",
                               "r_card_bg_" + std::to_string(row->birth_rare_type));
        engine::kit::SetSprite(cell, "PF_UnitCard_R/Frame", "r_frame" + std::to_string(row->birth_rare_type));
        engine::kit::SetLabel(cell, "PF_UnitCard_R/Name", TextTranslator::GetText(row->name_tk));
        engine::kit::Show(cell, "Disabled_Panel", owned == nullptr);
    }
}

// Applies one of four kinds. The half picks the key (0 and 1 rarity, 2 and 3 name) and the
// remainder picks the direction icon. Kind 3 gives 3 / 2 = 1, the name label, and 3 % 2 = 1,
// "sort_icon".
void List01_Page_Ctr::SortChange(int kind) {
    kind = book::StoredKind(kind);
    engine::kit::SetLabel(gameObject(), "List01_Page_Sub/Sort/Label",
                          TextTranslator::GetText(kind / 2 == 0 ? "COMMON_RARE" : "COMMON_NAME"));
    engine::kit::SetSprite(gameObject(), "List01_Page_Sub/Sort/Sprite",
                           kind % 2 == 0 ? "sort_icon2" : "sort_icon");
    // Saved after StoredKind has checked it, so an unknown number read at start is replaced in the
    // settings too.
    engine::PlayerPrefs::SetInt(kSortSetting, kind);
    SortList(kind);
    // Comes after SortList, because the fill there decides which cells are active and what they
    // show.
    Reposition(engine::kit::Child(gameObject(), "ScrollView/Table"));
}

void List01_Page_Ctr::SortChange(int key, int direction) {
    engine::Debug::LogDebug("List01_Page_Ctr: sort key " + std::to_string(key) + ", direction " +
                            std::to_string(direction));
    // Folds the popup's pair into a kind: key 0 keeps the direction, a higher key adds 2. Key 1
    // with direction 0 gives 2, by name with the even icon; key 0 with direction 1 gives 1.
    SortChange(key < 1 ? direction : direction + 2);
}

void List01_Page_Ctr::SortList(int kind) {
    // kind_ names the order list_ is in now, so picking the same kind again skips both the sort
    // and the refill. Code that reorders list_ elsewhere must keep kind_ in step.
    if (kind == kind_)
        return;
    kind_ = kind;
    book::SortUnits(list_, kind);
    Fill();
}

// Finds the unit by unit_id and keeps its place in the current order. A unit that isn't in the
// list leaves the earlier selection as it was.
void List01_Page_Ctr::SetSelectedChar(const r_unit& unit) {
    for (size_t i = 0; i < list_.size(); ++i) {
        if (list_[i]->unit_id == unit.unit_id) {
            selected_ = static_cast<int>(i);
            return;
        }
    }
}

// Looks one place back and wraps from the first unit to the last, without moving the selection;
// OpenCharInfo moves it when it shows a unit. With five units and selected_ at 0 the result is
// entry 4.
const r_unit* List01_Page_Ctr::GetPrevUnitData() const {
    if (list_.empty())
        return nullptr;
    return selected_ <= 0 ? list_.back() : list_[static_cast<size_t>(selected_ - 1)];
}

const r_unit* List01_Page_Ctr::GetNextUnitData() const {
    if (list_.empty())
        return nullptr;
    // The mirror of the step back: with five units and selected_ at 4, next is 5, which is past
    // the end, so the first unit is returned.
    const size_t next = static_cast<size_t>(selected_) + 1;
    return next >= list_.size() ? list_.front() : list_[next];
}

// ---- team list ----------------------------------------------------------------------------------------

void List02_Page_Ctr::Init_List02Page() {
    GameObject* shape = engine::kit::Child(gameObject(), "ScrollView/Table/Row");
    if (shape)
        shape->SetActive(false);
    // The rows are built once. A second call hides the template again and leaves the existing rows
    // alone.
    if (!rows_.empty())
        return;
    const MasterTables& t = detail_parts::TablesOr(tables);
    for (size_t i = 0; i < t.data_r_dictionary_platoon_reward.size(); ++i) {
        GameObject* copy = Copy(shape, i);
        if (!copy)
            break;
        auto* row = copy->GetComponent<Dictionary_Platoon_List_Ctr>();
        if (!row)
            row = copy->AddComponent<Dictionary_Platoon_List_Ctr>();
        // The row needs its tables before SetData, which is handed the master record to show.
        row->tables = tables;
        row->SetData(t.data_r_dictionary_platoon_reward[i]);
        rows_.emplace_back(row);
    }
    Reposition(engine::kit::Child(gameObject(), "ScrollView/Table"));
}

void List02_Page_Ctr::SetSelectedChar(Dictionary_Platoon_List_Ctr* row, int slot) {
    selectedRow_ = row;
    // A slot outside 0 to 3 falls back to the first, so selectedSlot_ can index the team's four
    // members without a further test.
    selectedSlot_ = slot >= 0 && slot <= 3 ? slot : 0;
}

Dictionary_Platoon_List_Ctr* List02_Page_Ctr::selectedRow() const {
    return selectedRow_.get();
}

// Turns the selected slot into a unit through the row's own lookup. There is no result without a
// selected row or when that row has no team.
const r_unit* List02_Page_Ctr::SelectedMember() const {
    const Dictionary_Platoon_List_Ctr* row = selectedRow_.get();
    if (!row || !row->Get_p_team())
        return nullptr;
    return row->tmpGetUnitData(row->Get_p_team()->team_units[static_cast<size_t>(selectedSlot_)]);
}

// Unlike the unit list, this moves the selection as it reads. With members 11, 12, 13, 0 a step
// back from slot 0 skips the empty slot 3 and lands on slot 2; from slot 2 it goes to slot 1. It
// counts on members filling the slots from the front.
const r_unit* List02_Page_Ctr::GetPrevUnitData() {
    const Dictionary_Platoon_List_Ctr* row = selectedRow_.get();
    if (!row || !row->Get_p_team())
        return nullptr;
    const auto& members = row->Get_p_team()->team_units;
    if (selectedSlot_ == 0) {
        // From the first slot to the last one that holds a member.
        for (int slot = 3; slot >= 0; --slot) {
            if (members[static_cast<size_t>(slot)] > 0) {
                selectedSlot_ = slot;
                break;
            }
        }
    } else {
        --selectedSlot_;
    }
    return SelectedMember();
}

const r_unit* List02_Page_Ctr::GetNextUnitData() {
    const Dictionary_Platoon_List_Ctr* row = selectedRow_.get();
    if (!row || !row->Get_p_team())
        return nullptr;
    const auto& members = row->Get_p_team()->team_units;
    // The bound is tested before the member is read, so slot 3 never looks at a fifth entry. With
    // members 11, 12, 13, 0 the step from slot 2 finds 0 in slot 3 and returns to slot 0.
    selectedSlot_ =
        selectedSlot_ < 3 && members[static_cast<size_t>(selectedSlot_ + 1)] > 0 ? selectedSlot_ + 1 : 0;
    return SelectedMember();
}

// ---- index ----------------------------------------------------------------------------------------------

void Dictionary_Index_Page_Ctr::BindParts() {
    const UnitDataManager* units = UnitDataManager::Ins();
    // Counted when the parts are bound and kept in counts_, which the bar, the label and counts()
    // all share. Without a unit manager an empty list is counted.
    counts_ = book::CountOwned(detail_parts::TablesOr(tables).data_r_unit_list,
                               units ? units->p_Unit_List : std::vector<p_unit>{});
    if (GameObject* bar =
            engine::kit::Child(gameObject(), "List01_Page/List01_Page_Sub/Back_bar/Front_bar")) {
        // The cast to float comes before the division, as whole numbers would give 0 for any
        // partial collection: 3 of 12 fills 0.25. A total of 0 shows an empty bar instead of
        // dividing by it.
        if (auto* sprite = bar->GetComponent<engine::UISprite>())
            sprite->SetFillAmount(counts_.total > 0 ? static_cast<float>(counts_.owned) / counts_.total
                                                    : 0.0f);
    }
    engine::kit::SetLabel(
        gameObject(), "List01_Page/List01_Page_Sub/txt",
        "[00ffcc]" + std::to_string(counts_.owned) + "[e2e2f3] / " + std::to_string(counts_.total));
    engine::kit::BindClick(engine::kit::Child(gameObject(), "Tab_Buttons/List01_Button"), this,
                           &Dictionary_Index_Page_Ctr::OnTab);
    engine::kit::BindClick(engine::kit::Child(gameObject(), "Tab_Buttons/List02_Button"), this,
                           &Dictionary_Index_Page_Ctr::OnTab);
}

// Draws the tab sprites from bState without changing it, so whoever switches tabs sets bState
// first. The same holds for InitPageState.
void Dictionary_Index_Page_Ctr::InitButtonState() {
    const bool first = bState == DictionaryIndexTab::List01;
    engine::kit::SetSprite(gameObject(), "Tab_Buttons/List01_Button/Sprite", first ? "tab_5" : "tab_5_b");
    engine::kit::SetSprite(gameObject(), "Tab_Buttons/List02_Button/Sprite", first ? "tab_5_b" : "tab_5");
}

void Dictionary_Index_Page_Ctr::InitPageState() {
    const bool first = bState == DictionaryIndexTab::List01;
    // Exactly one of the two pages is shown. OpenCharInfo later reads the first page's active flag
    // to learn which list a unit came from.
    engine::kit::Show(gameObject(), "List01_Page", first);
    engine::kit::Show(gameObject(), "List02_Page", !first);
    const engine::Color off(0.56f, 0.55f, 0.69f, 1), on(0.28f, 0.2f, 0.49f, 1);
    if (auto* label = engine::kit::LabelAt(gameObject(), "Tab_Buttons/List01_Button/Label"))
        label->SetColor(first ? on : off);
    if (auto* label = engine::kit::LabelAt(gameObject(), "Tab_Buttons/List02_Button/Label"))
        label->SetColor(first ? off : on);
}

// Both tabs share this handler and are told apart by the object's name; a name other than
// "List02_Button" counts as the first tab. Tapping the open tab does nothing, not even a sound.
void Dictionary_Index_Page_Ctr::OnTab(GameObject* clicked) {
    if (!clicked)
        return;
    const DictionaryIndexTab tab =
        clicked->name() == "List02_Button" ? DictionaryIndexTab::List02 : DictionaryIndexTab::List01;
    if (tab == bState)
        return;
    PopUpManager::PlaySound(PopUpManager::CLICK_BTN);
    // Set before the two calls below, since both draw from it.
    bState = tab;
    InitButtonState();
    InitPageState();
    helpNumber_ = tab == DictionaryIndexTab::List01 ? 1101 : 1102;
}

// ---- scene --------------------------------------------------------------------------------------------

DictionaryScene_Manager* DictionaryScene_Manager::Ins() {
    SceneManager* sm = SceneManager::Ins();
    // Another current scene gives null even if a manager is still cached. With no SceneManager at
    // all the test is skipped and the search below goes on.
    if (sm && sm->s_currentScene != SceneManager::S_DICTIONARY_SCENE)
        return nullptr;
    if (!Cached())
        Cached() = GameObject::FindObjectOfType<DictionaryScene_Manager>(true);
    return Cached().get();
}

void DictionaryScene_Manager::OnDestroy() {
    // Clears the reference only if it is this object, so a manager that has already registered
    // itself in its place is kept.
    if (Cached().get() == this)
        Cached() = nullptr;
}

// Wires the scene in a fixed order: register, find the pages, prepare the popup, hand out the
// tables, fill the lists, then report the scene as loaded. Pages that aren't found stay null and
// are skipped by the tests further down.
void DictionaryScene_Manager::Start() {
    Cached() = this;
    GameObject* index =
        engine::kit::Child(gameObject(), "AnchorCenter/Dictionary_Page/Dictionary_Index_Page");
    // Gives the object's component of the wanted type, adding it when absent, or null without an
    // object. The second argument is a null pointer that serves only to carry the type T.
    auto attach = [](GameObject* go, auto* tag) {
        using T = std::remove_pointer_t<decltype(tag)>;
        if (!go)
            return static_cast<T*>(nullptr);
        T* component = go->GetComponent<T>();
        return component ? component : go->AddComponent<T>();
    };
    index_ = attach(index, static_cast<Dictionary_Index_Page_Ctr*>(nullptr));
    list01_ = attach(engine::kit::Child(index, "List01_Page"), static_cast<List01_Page_Ctr*>(nullptr));
    list02_ = attach(engine::kit::Child(index, "List02_Page"), static_cast<List02_Page_Ctr*>(nullptr));
    unitInfo_ = attach(engine::kit::Child(gameObject(), "AnchorCenter/Dictionary_UnitInfo"),
                       static_cast<Dictionary_UnitInfo_Ctr*>(nullptr));
    charInfo_ = attach(engine::kit::Child(gameObject(), "AnchorCenter/Dictionary_Char_Info"),
                       static_cast<Dictionary_Char_Info_Ctr*>(nullptr));
    refItemDetailInfo_ = attach(engine::kit::Child(gameObject(), "AnchorCenter/ItemDetailInfo"),
                                static_cast<RefItemDetailInfo*>(nullptr));
    page_ = engine::kit::Child(gameObject(), "AnchorCenter/Dictionary_Page");
    title_ = engine::kit::Child(gameObject(), "AnchorCenter/Title");
    engine::kit::BindClick(engine::kit::Child(gameObject(), "AnchorCenter/RewardBubble"), this,
                           &DictionaryScene_Manager::CloseReward);
    // If the template can't be loaded, rewardPopup_ stays empty, rewardPopup() returns null and
    // InitRewardPopup does nothing.
    if (PrefabRef shape = PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_RewardPopup"))) {
        rewardPopup_ =
            engine::Instantiate(*shape, engine::kit::Child(gameObject(), "AnchorCenter")
                                            ? engine::kit::Child(gameObject(), "AnchorCenter")->transform()
                                            : transform());
        if (!rewardPopup_->GetComponent<RewardPopupCtr>())
            rewardPopup_->AddComponent<RewardPopupCtr>();
        rewardPopup_->transform()->SetLocalPosition({0, 0, 0});
        // The popup is copied once and kept hidden; its close handler hides it again instead of
        // destroying it.
        rewardPopup_->SetActive(false);
    }
    SceneManager* sm = SceneManager::Ins();
    if (sm) {
        sm->ContrainUIRoot(gameObject());
        sm->listState = SortListState::Sortdictionarylist;
    }
    if (PrefabManager* prefabs = PrefabManager::Ins())
        prefabs->LoadDictionaryScenePrefab();
    for (auto* list : {list01_.get()}) {
        if (list)
            list->tables = tables;
    }
    if (list02_) {
        // The rows take this pointer as they are built, so it must be set before the call below.
        list02_->tables = tables;
        list02_->Init_List02Page();
    }
    if (sm && sm->topInfo_Moonkindle && !sm->topInfo_Moonkindle->activeSelf())
        sm->topInfo_Moonkindle->SetActive(true);
    if (sm) {
        BackOn("BackButtonEvent",
               [](DictionaryScene_Manager* me, GameObject* go) { me->BackButtonEvent(go); });
    }
    if (index_) {
        index_->tables = tables;
        // Binds the counts and tab clicks before the two calls that draw the starting tab.
        index_->Parts();
        index_->InitButtonState();
        index_->InitPageState();
    }
    if (list01_)
        list01_->Init_List01_Page();
    // Last on purpose: the scene is reported as loaded once the lists are filled and the back key
    // is answered.
    if (sm)
        sm->CompleteToLoadScene();
}

// Selects the unit in the list first, so the step to the previous or next one starts from it, then
// opens the page with the whole list in its current order.
void DictionaryScene_Manager::OpenUnitInfo(const r_unit& unit) {
    if (list01_)
        list01_->SetSelectedChar(unit);
    // Static because the other overload passes on the list's address; a local vector would be gone
    // once this call returns.
    static const std::vector<const r_unit*> none;
    OpenUnitInfo(unit, list01_ ? list01_->ref_Unit_List() : none);
}

void DictionaryScene_Manager::OpenUnitInfo(const r_unit& unit, const std::vector<const r_unit*>& browse) {
    Dictionary_UnitInfo_Ctr* page = unitInfo_.get();
    // Tested before anything is hidden, so a missing page leaves the index on screen.
    // BackButtonEvent later restores the quick-move panel and the index page hidden here.
    if (!page)
        return;
    PopUpManager::PlaySound(PopUpManager::CLICK_BTN);
    if (SceneManager* sm = SceneManager::Ins(); sm && sm->quickMoveSetPanel)
        sm->quickMoveSetPanel->SetActive(false);
    if (page_)
        page_->SetActive(false);
    page->tables = tables;
    page->Init(unit, &browse);
}

void DictionaryScene_Manager::OpenCharInfo(const r_unit& unit) {
    Dictionary_Char_Info_Ctr* page = charInfo_.get();
    if (!page)
        return;
    // The page steps on from the unit shown, which a swipe of the unit page may have moved.
    if (list01_ && list01_->gameObject()->activeSelf()) {
        // The list on screen decides which selection follows: the unit list when its page is
        // active, otherwise the selected team row.
        list01_->SetSelectedChar(unit);
    } else if (Dictionary_Platoon_List_Ctr* row = list02_ ? list02_->selectedRow() : nullptr;
               row && row->Get_p_team()) {
        const auto& members = row->Get_p_team()->team_units;
        // The search doesn't stop at a match, so the last slot holding the unit would win; with no
        // match the selected slot stays.
        for (size_t slot = 0; slot < members.size(); ++slot)
            if (members[slot] == unit.unit_id)
                list02_->SetSelectedChar(row, static_cast<int>(slot));
    }
    page->tables = tables;
    page->ResetSetting();
    page->SetData(unit);
}

void DictionaryScene_Manager::OffSkillInfo() {
    PopUpManager::PlaySound(PopUpManager::CLICK_BTN);
    GameObject* sheet = charInfo_ ? charInfo_->skill_Info_Obj() : nullptr;
    if (!sheet)
        return;
    // The sheet's own back entry goes with it, so the next key press is not spent on it.
    if (auto* ctr = sheet->GetComponent<Skill_Details_Info_Ctr>())
        ctr->BackOff("OnClickClose");
    sheet->SetActive(false);
}

void DictionaryScene_Manager::BuffInfoPopup(const r_team& team) {
    GameObject* go = engine::kit::Child(gameObject(), "AnchorCenter/BuffDetailInfo");
    if (!go)
        return;
    auto* popup = go->GetComponent<TeamBuffDetailInfo>();
    if (!popup)
        popup = go->AddComponent<TeamBuffDetailInfo>();
    // Stays empty when the player has no record for this team, and the popup receives it that way.
    std::optional<p_team> record;
    if (const UnitDataManager* units = UnitDataManager::Ins())
        for (const p_team& mine : units->p_Team_List)
            if (mine.team_id == team.team_id)
                record = mine;
    popup->InitPopup(team, record);
}

void DictionaryScene_Manager::SetTitle(const std::string& text) {
    engine::kit::SetLabel(gameObject(), "AnchorCenter/Title/Label", text);
}

std::string DictionaryScene_Manager::getIdName(int id, int value) const {
    return book::IdName(detail_parts::TablesOr(tables), id, value);
}

// Fills the bubble's title and text but doesn't show it; SetRewardPopUP places it and switches it
// on. The same split holds for SetRewardDataBuff.
void DictionaryScene_Manager::SetRewardDataItem(const std::string& teamName, int id, int value) {
    GameObject* bubble = engine::kit::Child(gameObject(), "AnchorCenter/RewardBubble");
    engine::kit::SetLabel(bubble, "Title",
                          "[59C0AB]" + teamName + "[-][FFF267] " +
                              TextTranslator::GetText("DICTIONARY_PROMOTE_REWARD") + "[-]");
    engine::kit::SetLabel(bubble, "Text", getIdName(id, value));
}

void DictionaryScene_Manager::SetRewardDataBuff(const std::string& teamName, const std::array<int, 3>& ids,
                                                const std::array<int, 3>& values) {
    GameObject* bubble = engine::kit::Child(gameObject(), "AnchorCenter/RewardBubble");
    engine::kit::SetLabel(bubble, "Title",
                          "[59C0AB]" + teamName + "[-][FFF267] " +
                              TextTranslator::GetText("DICTIONARY_PROMOTE_COMPLETE") + "[-]");
    engine::kit::SetLabel(bubble, "Text", book::BuffEntries(detail_parts::TablesOr(tables), ids, values));
}

void DictionaryScene_Manager::SetRewardPopUP(float x, float y, float z) {
    GameObject* bubble = engine::kit::Child(gameObject(), "AnchorCenter/RewardBubble");
    if (!bubble)
        return;
    bubble->transform()->SetPosition({x, y, z});
    // Read back after the world position is set, because the edge limit and the lift are in the
    // parent's units. A local point of (-300, 40) becomes (-248, 190).
    engine::Vector3 local = bubble->transform()->localPosition();
    // Kept inside the screen's left edge.
    if (local.x < -248)
        local.x = -248;
    local.y += 150;
    bubble->transform()->SetLocalPosition(local);
    bubble->SetActive(true);
}

void DictionaryScene_Manager::CloseReward(GameObject*) {
    engine::kit::Show(gameObject(), "AnchorCenter/RewardBubble", false);
}

// Null until Start has copied the popup, so callers have to test the result.
RewardPopupCtr* DictionaryScene_Manager::rewardPopup() const {
    return rewardPopup_ ? rewardPopup_->GetComponent<RewardPopupCtr>() : nullptr;
}

void DictionaryScene_Manager::InitRewardPopup(const r_team& team, int first, int end, int code) {
    RewardPopupCtr* popup = rewardPopup();
    if (!popup)
        return;
    // The close handler runs after this call has returned. It therefore holds references it can
    // test before use and its own copy of the team record, not the caller's `team`.
    engine::Ref<DictionaryScene_Manager> self(this);
    engine::Ref<GameObject> shown(rewardPopup_.get());
    const r_team row = team;
    RewardPopupCtr::ClickFn close = [self, shown, row, code](GameObject*) {
        if (code == 2) {
            // The buff step was among the claimed ones: its popup follows, without the player's record.
            GameObject* go =
                self ? engine::kit::Child(self->gameObject(), "AnchorCenter/BuffDetailInfo") : nullptr;
            auto* buff = go ? go->GetComponent<TeamBuffDetailInfo>() : nullptr;
            if (go && !buff)
                buff = go->AddComponent<TeamBuffDetailInfo>();
            if (buff)
                buff->InitPopup(row, std::nullopt);
        } else if (shown) {
            shown->SetActive(false);
        }
    };
    popup->InitPopup(book::ClaimedItems(team, first, end), {}, std::move(close));
}

// Each press closes one layer and returns, so the order of the tests is the order in which views
// lie on top of each other.
void DictionaryScene_Manager::BackButtonEvent(GameObject*) {
    SceneManager* sm = SceneManager::Ins();
    if (Dictionary_Char_Info_Ctr* chars = charInfo_.get()) {
        // Only the illustration view hides the page's information panel.
        if (chars->unitInfo_Obj() && !chars->unitInfo_Obj()->activeSelf()) {
            chars->OffIllustration();
            return;
        }
        // Here the whole hierarchy counts, so a sheet still switched on inside a closed character
        // page doesn't catch the key.
        if (chars->skill_Info_Obj() && chars->skill_Info_Obj()->activeInHierarchy()) {
            OffSkillInfo();
            return;
        }
    }
    // The unit detail page closes back to the index, which the character page does not stay over.
    if (unitInfo_ && unitInfo_->gameObject()->activeSelf()) {
        if (SoundManager* sound = SoundManager::Instance())
            sound->DestroyVoice();
        if (sm && sm->quickMoveSetPanel)
            sm->quickMoveSetPanel->SetActive(true);
        unitInfo_->gameObject()->SetActive(false);
        if (charInfo_)
            charInfo_->gameObject()->SetActive(false);
        if (page_)
            page_->SetActive(true);
        return;
    }
    if (sm) {
        // Takes back the entry Start registered with BackOn before the scene is left.
        BackOff("BackButtonEvent");
        sm->LoadScene(SceneManager::S_MAIN_SCENE);
    }
}
