/*
 * Shows the player's units in a fixed set of cells, filtered and sorted by two popups whose
 * choices are kept in PlayerPrefs. BindParts prepares the popups, and Init_MyProfile_Ctr then
 * selects the stored choices, which fills the cells. A refill filters a fresh copy of the owned
 * units, sorts the result, then hands each cell its unit or none. unitList points into ownedRows_,
 * so the two must change together. Confirming refreshes the main unit data and the profile before
 * the screen fades out and is destroyed; closing goes straight to the fade.
 */
#include "social/profile/MainUnitList.h"
#include "engine/ui/ScreenKit.h"

#include <algorithm>
#include <locale>
#include <string>

#include "app/lobby/Topinfo_Moonkindle_Ctr.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "data/TextTranslator.h"
#include "engine/core/Singleton.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIPopupList.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "social/profile/pf_MyProfile_Ctr.h"
#include "social/profile/pf_MyProfile_Ctr2.h"
#include "units/UnitDataManager.h"
#include "units/widgets/UnitCardCtr.h"

namespace profile {

// The result points into owned, so that vector must outlive it and stay unchanged. Units keep
// their order. Filter 0 takes all, 1 to 3 match a branch, and 4 to 7 match rare_type 8 - filter,
// so 5 keeps rare_type 3; any other number gives an empty list.
std::vector<const p_unit*> FilterUnits(const std::vector<p_unit>& owned, int filter) {
    std::vector<const p_unit*> kept;
    for (const p_unit& unit : owned) {
        bool keep = false;
        switch (filter) {
            case 0:
                keep = true;
                break;
            case 1:
                keep = unit.branch == 130201;
                break;
            case 2:
                keep = unit.branch == 130202;
                break;
            case 3:
                keep = unit.branch == 130203;
                break;
            case 4:
                keep = unit.rare_type == 4;
                break;
            case 5:
                keep = unit.rare_type == 3;
                break;
            case 6:
                keep = unit.rare_type == 2;
                break;
            case 7:
                keep = unit.rare_type == 1;
                break;
            default:
                break;
        }
        if (keep)
            kept.push_back(&unit);
    }
    return kept;
}

namespace {

// Negative, zero or positive as a's key comes before, with or after b's, ascending.
int CompareKey(MainUnitSortType sort, const p_unit& a, const p_unit& b) {
    // The two directions of a sort share a case because the direction is applied later, in
    // SortUnits. Subtracting two comparisons gives 1, 0 or -1: levels 30 and 12 give 1 - 0 = 1.
    switch (sort) {
        case MainUnitSortType::Rare_Low:
        case MainUnitSortType::Rare_High:
            return (a.rare_type > b.rare_type) - (a.rare_type < b.rare_type);
        case MainUnitSortType::Level_Low:
        case MainUnitSortType::Level_High:
            return (a.unit_level > b.unit_level) - (a.unit_level < b.unit_level);
        case MainUnitSortType::Get_ASC:
        case MainUnitSortType::Get_DESC:
            return (b.get_date < a.get_date) - (a.get_date < b.get_date);
        case MainUnitSortType::Name_ASC:
        case MainUnitSortType::Name_DESC: {
            // Names are ordered by the rules of the program's current global locale, so the order
            // can differ between locales.
            const auto& collate = std::use_facet<std::collate<char>>(std::locale());
            return collate.compare(a.name.data(), a.name.data() + a.name.size(), b.name.data(),
                                   b.name.data() + b.name.size());
        }
    }
    return 0;
}

bool Descending(MainUnitSortType sort) {
    return sort == MainUnitSortType::Rare_High || sort == MainUnitSortType::Level_High ||
           sort == MainUnitSortType::Get_DESC || sort == MainUnitSortType::Name_DESC;
}

}  // namespace

// A number outside 0 to 7 returns false and leaves the order of the units alone.
bool SortUnits(std::vector<const p_unit*>& units, int sort) {
    if (sort < 0 || sort > 7)
        return false;
    const auto type = static_cast<MainUnitSortType>(sort);
    std::stable_sort(units.begin(), units.end(), [type](const p_unit* a, const p_unit* b) {
        const int key = CompareKey(type, *a, *b);
        // Descending turns the key's sign around instead of swapping the units, so equal keys
        // still go by ascending origin_id. For levels 30 and 12 the key is 1: descending puts 30
        // first, ascending 12.
        if (key != 0)
            return Descending(type) ? key > 0 : key < 0;
        return a->origin_id < b->origin_id;  // ascending for every sort
    });
    return true;
}

}  // namespace profile

namespace {

void Click(int id) {
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySFX2(id);
}

pf_MyProfile_Ctr* ProfileCtr() {
    engine::GameObject* page = engine::GameObject::Find("pf_MyProfile(Clone)");
    return page ? page->GetComponent<pf_MyProfile_Ctr>() : nullptr;
}

// Returns a copy, so the pointers made from it do not depend on later changes to the manager's
// list; without a manager it is empty.
std::vector<p_unit> Owned() {
    const UnitDataManager* units = engine::Singleton<UnitDataManager>::Existing();
    return units ? units->p_Unit_List : std::vector<p_unit>{};
}

}  // namespace

void pf_Main_Unit_ListCell_Ctr::BindParts() {
    if (engine::GameObject* marker = engine::kit::Child(gameObject(), "CardObjs/DeckSelect"))
        marker->SetActive(true);
    engine::UIEventListener::Get(gameObject())->onClick = engine::kit::WhileAlive(
        this, [](pf_Main_Unit_ListCell_Ctr* me, engine::GameObject*) { me->Click_Cell(); });
}

// A null unit empties the cell: the stored unit is dropped, the object is hidden and its touch
// area is off. Otherwise the cell stores its own copy, which outlives the list's pointer.
void pf_Main_Unit_ListCell_Ctr::Init_Cell(const p_unit* shown) {
    Parts();
    unit = shown ? std::optional<p_unit>(*shown) : std::nullopt;
    gameObject()->SetActive(shown != nullptr);
    if (engine::GameObject* cards = engine::kit::Child(gameObject(), "CardObjs"))
        cards->SetActive(shown != nullptr);
    if (auto* touch = gameObject()->GetComponent<engine::BoxCollider>())
        touch->SetEnabled(shown != nullptr);
    if (!shown)
        return;
    if (auto* card = engine::kit::Widget<UnitCardCtr>(gameObject(), "CardObjs/PF_UnitCard_R"))
        card->Update_Player_R_Card(shown, true);
    if (ProfileCtr())
        Off_Deck_Select();
}

void pf_Main_Unit_ListCell_Ctr::Off_Deck_Select() {
    if (auto* marker = engine::kit::Widget<engine::UISprite>(gameObject(), "CardObjs/DeckSelect"))
        marker->SetAlpha(0.0f);
}

void pf_Main_Unit_ListCell_Ctr::Click_Cell() {
    Click(922001);
}

void pf_Main_Unit_Select_Ctr::BindParts() {
    ownedRows_ = Owned();
    unitList = profile::FilterUnits(ownedRows_, 0);
    // This first order, rarity ascending and then origin_id, holds until Init_MyProfile_Ctr
    // applies the stored choices.
    std::stable_sort(unitList.begin(), unitList.end(), [](const p_unit* a, const p_unit* b) {
        return a->rare_type != b->rare_type ? a->rare_type < b->rare_type : a->origin_id < b->origin_id;
    });
    sortPopup_ = engine::kit::Widget<engine::UIPopupList>(gameObject(), "Unit_Sort_Popup");
    if (sortPopup_) {
        sortPopup_->Clear();
        // Two items per key, ▲ before ▼, so an item's position is 2 x key + direction:
        // COMMON_LEVEL ▼ is 2 x 1 + 1 = 3. SortState_Change passes that position on as the sort
        // number, so the items' order must match MainUnitSortType.
        for (const char* key : {"COMMON_RARE", "COMMON_LEVEL", "EVENT_GET", "COMMON_NAME"}) {
            sortPopup_->AddItem(TextTranslator::GetText(key) + " ▲");
            sortPopup_->AddItem(TextTranslator::GetText(key) + " ▼");
        }
        engine::EventDelegate::Add(
            sortPopup_->onChange,
            engine::kit::WhileAlive(this, [](pf_Main_Unit_Select_Ctr* me) { me->SortState_Change(); }));
    }
    filterPopup_ = engine::kit::Widget<engine::UIPopupList>(gameObject(), "Unit_Filter_Popup");
    if (filterPopup_) {
        filterPopup_->Clear();
        for (const char* key : {"FILTER_ITEM_01", "FILTER_ITEM_02", "FILTER_ITEM_03", "FILTER_ITEM_04"}) {
            filterPopup_->AddItem(TextTranslator::GetText(key));
        }
        // These follow four translated items and so stand at positions 4 to 7, the numbers
        // FilterUnits maps to rare_type 4 down to 1.
        for (const char* word : {"SR", "S", "R", "N"})
            filterPopup_->AddItem(word);
        engine::EventDelegate::Add(
            filterPopup_->onChange,
            engine::kit::WhileAlive(this, [](pf_Main_Unit_Select_Ctr* me) { me->FilterState_Change(); }));
    }
    if (engine::GameObject* ok = engine::kit::Child(gameObject(), "Ok_Btn_Spr")) {
        engine::UIEventListener::Get(ok)->onClick = engine::kit::WhileAlive(
            this, [](pf_Main_Unit_Select_Ctr* me, engine::GameObject*) { me->Click_Ok(); });
    }
    if (engine::Singleton<SceneManager>::Existing()) {
        BackOn("Click_Close", [](pf_Main_Unit_Select_Ctr* me, engine::GameObject*) { me->Click_Close(); });
    }
    if (auto* panel = gameObject()->GetComponent<engine::UIPanel>())
        panel->SetAlpha(0.0f);
}

void pf_Main_Unit_Select_Ctr::Init_MyProfile_Ctr() {
    Parts();
    // Off while the stored choices are applied, so the change handlers they set off play no click
    // sound.
    isInit = false;
    if (auto* panel = gameObject()->GetComponent<engine::UIPanel>())
        engine::DOFade(panel, 1.0f, 0.2f);
    // Both selections refill the list; a stored choice outside the items falls back to the first.
    const auto select = [](engine::UIPopupList* popup, int stored) {
        if (!popup || popup->items.empty())
            return;
        const int index = stored >= 0 && stored < static_cast<int>(popup->items.size()) ? stored : 0;
        if (popup->value() == popup->items[static_cast<std::size_t>(index)]) {
            popup->SetValue("", false);  // a selection that stands already still refills the list
        }
        popup->SetIndex(index);
    };
    select(sortPopup_, engine::PlayerPrefs::GetInt(profile::kSortKey, 0));
    select(filterPopup_, engine::PlayerPrefs::GetInt(profile::kFilterKey, 0));
    // With neither popup there is no change handler to fill the cells, so the same steps run
    // directly.
    if (!sortPopup_ && !filterPopup_) {
        Apply_Filter(engine::PlayerPrefs::GetInt(profile::kFilterKey, 0));
        Apply_Sort(engine::PlayerPrefs::GetInt(profile::kSortKey, 0));
        List_Cell_Refresh();
    }
    isInit = true;
}

namespace {

// Position of the popup's value among its items; 0 when there is no popup or no match. Equal texts
// would give the first one's position.
int IndexOf(const engine::UIPopupList* popup) {
    if (!popup)
        return 0;
    const auto at = std::find(popup->items.begin(), popup->items.end(), popup->value());
    return at == popup->items.end() ? 0 : static_cast<int>(at - popup->items.begin());
}

void ShowOnLabel(engine::UIPopupList* popup) {
    if (!popup)
        return;
    if (auto* label = engine::kit::Widget<engine::UILabel>(popup->gameObject(), "Label"))
        label->SetText(popup->value());
}

}  // namespace

void pf_Main_Unit_Select_Ctr::SortState_Change() {
    if (isInit)
        Click(922001);
    const int index = IndexOf(sortPopup_);
    // The filter comes first because it rebuilds unitList in the owned order, which would undo a
    // sort made before it. The stored filter is used, so a sort change keeps the current one.
    Apply_Filter(engine::PlayerPrefs::GetInt(profile::kFilterKey, 0));
    Apply_Sort(index);
    ShowOnLabel(sortPopup_);
    engine::PlayerPrefs::SetInt(profile::kSortKey, static_cast<int>(sortType));
    List_Cell_Refresh();
}

void pf_Main_Unit_Select_Ctr::FilterState_Change() {
    if (isInit)
        Click(922001);
    const int index = IndexOf(filterPopup_);
    Apply_Filter(index);
    Apply_Sort(engine::PlayerPrefs::GetInt(profile::kSortKey, 0));
    ShowOnLabel(filterPopup_);
    engine::PlayerPrefs::SetInt(profile::kFilterKey, index);
    List_Cell_Refresh();
}

// Replacing ownedRows_ ends the life of the rows the old unitList points to, so unitList is
// rebuilt at once from the new ones. A number outside 0 to 7 changes neither.
void pf_Main_Unit_Select_Ctr::Apply_Filter(int filter) {
    if (filter < 0 || filter > 7)
        return;
    ownedRows_ = Owned();
    unitList = profile::FilterUnits(ownedRows_, filter);
}

void pf_Main_Unit_Select_Ctr::Apply_Sort(int sort) {
    if (profile::SortUnits(unitList, sort))
        sortType = static_cast<profile::MainUnitSortType>(sort);
}

pf_Main_Unit_ListCell_Ctr* pf_Main_Unit_Select_Ctr::Cell(int index) const {
    engine::GameObject* cell = engine::kit::Child(
        gameObject(), "ListPage/DeckScrollView/Table/ListCell (" + std::to_string(index) + ")");
    if (!cell)
        return nullptr;
    auto* ctr = cell->GetComponent<pf_Main_Unit_ListCell_Ctr>();
    return ctr ? ctr : cell->AddComponent<pf_Main_Unit_ListCell_Ctr>();
}

void pf_Main_Unit_Select_Ctr::List_Cell_Refresh() {
    for (int i = 0; i < profile::kMainUnitCells; ++i) {
        pf_Main_Unit_ListCell_Ctr* cell = Cell(i);
        if (!cell)
            continue;
        cell->Init_Cell(i < static_cast<int>(unitList.size()) ? unitList[static_cast<std::size_t>(i)]
                                                              : nullptr);
    }
    engine::GameObject* view = engine::kit::Child(gameObject(), "ListPage/DeckScrollView");
    if (!view)
        return;
    // Scrolling moves the view and the panel's clip offset against each other, so both are set
    // back together.
    view->transform()->SetLocalPosition({0, 468, 0});
    if (auto* panel = view->GetComponent<engine::UIPanel>())
        panel->SetClipOffset({0, -368});
    if (auto* table = engine::kit::Widget<engine::UITable>(view, "Table")) {
        table->Reposition();
        // Held by Ref because the table keeps the callback after this call; assigning it replaces
        // the one from the last refresh.
        engine::Ref<engine::GameObject> scroll(view);
        table->onReposition = [scroll] {
            if (auto* list = scroll ? scroll->GetComponent<engine::UIScrollView>() : nullptr)
                list->ResetPosition();
        };
    }
}

void pf_Main_Unit_Select_Ctr::All_List_Cell_OffSelect() {
    for (int i = 0; i < profile::kMainUnitCells; ++i) {
        if (pf_Main_Unit_ListCell_Ctr* cell = Cell(i))
            cell->Off_Deck_Select();
    }
}

void pf_Main_Unit_Select_Ctr::Click_Ok() {
    if (closing_)
        return;  // one refresh per popup: a second tap while it runs is ignored
    closing_ = true;
    StartCoroutine(Refresh_And_Close());
}

// The wait for the unit data comes before the profile and the top bar are updated, so both run
// after the request has ended.
engine::Routine pf_Main_Unit_Select_Ctr::Refresh_And_Close() {
    Click(922001);
    engine::Ref<pf_Main_Unit_Select_Ctr> self(this);
    if (UnitDataManager* units = UnitDataManager::Ins())
        co_await units->Get_p_main_unit();
    // The screen may have been destroyed during the wait; nothing of it may be touched then.
    if (!self)
        co_return;
    if (pf_MyProfile_Ctr* profile = ProfileCtr())
        profile->Init_My_Profile();
    if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get())
        bar->Update_Topinfo();
    if (engine::Singleton<SceneManager>::Existing())
        BackOff("Click_Close");
    StartCoroutine(Fade_Out_And_Destroy());
}

void pf_Main_Unit_Select_Ctr::Click_Close() {
    if (engine::Singleton<SceneManager>::Existing())
        BackOff("Click_Close");
    // Makes a later Ok tap return early, so no refresh starts during the fade.
    closing_ = true;
    StartCoroutine(Fade_Out_And_Destroy());
}

// The wait lets the fade finish before the object is destroyed; without a panel the destroying
// follows at once. Inactive profile pages are brought back first, leaving out those already being
// destroyed.
engine::Routine pf_Main_Unit_Select_Ctr::Fade_Out_And_Destroy() {
    if (auto* panel = gameObject()->GetComponent<engine::UIPanel>())
        co_await engine::DOFade(panel, 0.0f, 0.2f);
    // The profile page stepped aside for the list: it comes back as the list goes.
    for (pf_MyProfile_Ctr2* page : engine::GameObject::FindObjectsOfType<pf_MyProfile_Ctr2>(true))
        if (!page->gameObject()->activeSelf() && !page->gameObject()->destroyPending())
            page->HideProfile(false);
    engine::Object::Destroy(gameObject());
}
