/*
 * Builds the card list from the player's units and the master unit rows, and passes taps on to the
 * scene root. Init prepares the page once through UISetting and then calls ListUpdate, which
 * filters, sorts and draws two grids: owned units and units still to be had. Sort and filter taps
 * change sortKind or filters and run ListUpdate again. Each redraw ends in ReplayListEffect, which
 * lays out the table a frame later and scrolls back to the start.
 */
#include "units/cardinven/CardListPageCtr.h"

#include <algorithm>
#include <unordered_map>

#include "app/popup/PF_Sort_Popup_Ctr.h"
#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "data/InitGameManager.h"
#include "engine/core/Template.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "units/UnitDataManager.h"
#include "units/cardinven/CardInvenSceneManager.h"
#include "units/cardinven/CardInvenServices.h"
#include "units/widgets/UnitCardCtr.h"

using engine::GameObject;

namespace {

// The position in this array is also the filter's index in `filters`: 0 to 2 are attributes, 3 to
// 5 are branches.
constexpr const char* kFilterPaths[6] = {"Top/AttributeObj/Filter1", "Top/AttributeObj/Filter2",
                                         "Top/AttributeObj/Filter3", "Top/BranchObj/Filter4",
                                         "Top/BranchObj/Filter5",    "Top/BranchObj/Filter6"};

}  // namespace

// scroll_ doubles as the "already set up" mark. If "DeckScrollView" is not found it stays null,
// and the next Init tries again.
void CardListPageCtr::UISetting() {
    if (scroll_)
        return;
    GameObject* page = gameObject();
    GameObject* view = engine::kit::Child(page, "DeckScrollView");
    scroll_ = view ? view->GetComponent<engine::UIScrollView>() : nullptr;
    if (!scroll_) {
        engine::Debug::LogError("CardListPageCtr: no DeckScrollView");
        return;
    }
    table_ = engine::kit::Child(view, "Table");
    ownedGrid_ = engine::kit::Child(table_.get(), "GetUnit/Grid");
    notOwnedGrid_ = engine::kit::Child(table_.get(), "NoneUnit/Grid");
    ownedTemplate_ = engine::kit::Child(ownedGrid_.get(), "PF_UnitCard_R");
    notOwnedTemplate_ = engine::kit::Child(notOwnedGrid_.get(), "PF_UnitCard_R");
    if (SceneManager* sm = SceneManager::Ins()) {
        sm->listTopState = static_cast<int>(SortListKind::SortcardinvenList);
        sm->listBottomState = static_cast<int>(SortListKind::SortcardinvenList);
    }
    if (GameObject* popup = engine::kit::Child(page, "PF_Sort_Popup")) {
        sortPopupCtr = popup->GetComponent<PF_Sort_Popup_Ctr>();
        if (!sortPopupCtr)
            sortPopupCtr = popup->AddComponent<PF_Sort_Popup_Ctr>();
        sortPopupCtr->InitPopup(SortPopupKind::CHAR,
                                engine::kit::WhileAlive(this, [](CardListPageCtr* me, int top, int bottom) {
                                    me->OnSortConfirmed(top, bottom);
                                }));
    }
    // The last choice is read back from the player prefs, with 0 for both halves when nothing was
    // saved. No redraw is needed here, as Init calls ListUpdate afterwards.
    const UnitSortKeys& keys = SortKeysOf(UnitListSortContext::CARDINVEN_LIST);
    ApplySortChoice(engine::PlayerPrefs::GetInt(keys.top, 0), engine::PlayerPrefs::GetInt(keys.bottom, 0));
    engine::kit::OnClick(
        engine::kit::Child(page, "Top/Sort"),
        engine::kit::WhileAlive(this, [](CardListPageCtr* me, GameObject*) { me->OnClickSort(); }));
    for (int i = 0; i < 6; ++i) {
        // i is captured by value because the tap comes long after the loop. Index 4 goes to
        // OnClickBranchFilter(1), which adds the 3 back and flips filter 4.
        engine::kit::OnClick(engine::kit::Child(page, kFilterPaths[i]),
                             engine::kit::WhileAlive(this, [i](CardListPageCtr* me, GameObject*) {
                                 i < 3 ? me->OnClickAttributeFilter(i) : me->OnClickBranchFilter(i - 3);
                             }));
    }
    engine::kit::OnClick(engine::kit::Child(page, "Bottom/Setting"),
                         engine::kit::WhileAlive(this, [](CardListPageCtr* me, GameObject* tapped) {
                             me->DeckSettingPageOpen(tapped);
                         }));
    // Reached only by the first successful setup, so opening the page again through Init leaves
    // the chosen filters on.
    filters.Reset();
}

void CardListPageCtr::Init(std::function<void()> deckOpen) {
    UISetting();
    deckOpen_ = std::move(deckOpen);
    if (GameObject* table = table_.get()) {
        for (int i = 0; i < table->transform()->childCount(); ++i) {
            if (auto* widget =
                    table->transform()->GetChild(i)->gameObject()->GetComponent<engine::UIWidget>()) {
                // Each child of the table starts invisible and fades in over 0.2 s after a wait of
                // 0.1 s, so it is fully shown 0.3 s after opening.
                widget->SetAlpha(0);
                engine::DOFade(widget, 1.0f, 0.2f)->SetDelay(0.1f);
            }
        }
    }
    // The page is made active before ListUpdate, since that ends by starting a coroutine on this
    // component.
    gameObject()->SetActive(true);
    ListUpdate();
}

// Rebuilds both lists from the current data, and does nothing while either manager is absent. It
// is the walk over the master rows that decides what is listed: an owned unit appears only if its
// unit_id has a master row that passes the tests below.
void CardListPageCtr::ListUpdate() {
    UnitDataManager* units = UnitDataManager::Ins();
    InitGameManager* master = InitGameManager::Ins();
    if (!units || !master)
        return;
    // A copy of the player's rows. The pointers in ownedById and owned_ lead into it, so they hold
    // only until the next ListUpdate replaces it.
    ownedRows_ = units->p_Unit_List;
    std::unordered_map<int, p_unit*> ownedById;
    // emplace keeps the first entry of a key: if two owned units share a unit_id, the earlier one
    // is listed.
    for (p_unit& unit : ownedRows_)
        ownedById.emplace(unit.unit_id, &unit);
    std::vector<p_unit*> owned;
    std::vector<const r_unit*> notOwned;
    for (const r_unit& row : master->data_r_unit_list) {
        // Rows above 119999 and rows that point to another origin_id are left out: 119999 with
        // origin_id 119999 stays, 120000 does not.
        if (row.unit_id > 119999 || row.unit_id != row.origin_id)
            continue;
        if (!filters.Passes(row.attribute, row.branch))
            continue;
        if (auto it = ownedById.find(row.unit_id); it != ownedById.end()) {
            // An owned unit is listed even when its row is marked as a boss; without owning it,
            // the player doesn't see a boss at all.
            owned.push_back(it->second);
        } else if (row.is_boss == 0) {
            notOwned.push_back(&row);
        }
    }
    owned_ = SortUnits(owned, sortKind, *units);
    // The master rows by the shorter chain, rebuilt through their unit ids.
    std::vector<UnitSortRecord> records;
    // Sorting works on records rather than rows, so this map leads each sorted record back to its
    // master row. notOwned_ keeps pointers into the master list, not copies.
    std::unordered_map<int, const r_unit*> byId;
    for (const r_unit* row : notOwned) {
        records.push_back(UnitSortRecord::Of(*row, *units));
        byId.emplace(row->unit_id, row);
    }
    SortRecords(records, sortKind, NotOwnedKeyChain(sortKind));
    notOwned_.clear();
    for (const UnitSortRecord& record : records)
        notOwned_.push_back(byId.at(record.unit_id));

    FillGrid(notOwnedGrid_.get(), notOwned_.size(), [&](GameObject* cell, size_t i) {
        auto* card = cell->GetComponent<UnitCardCtr>();
        if (!card)
            card = cell->AddComponent<UnitCardCtr>();
        card->Update_Ref_R_Card(*notOwned_[i]);
        engine::kit::OnClick(cell, engine::kit::WhileAlive(this, [](CardListPageCtr* me, GameObject* tapped) {
                                 me->OnClickNotOwnedCard(tapped);
                             }));
    });
    FillGrid(ownedGrid_.get(), owned_.size(), [&](GameObject* cell, size_t i) {
        auto* card = cell->GetComponent<UnitCardCtr>();
        if (!card)
            card = cell->AddComponent<UnitCardCtr>();
        card->Update_Player_R_Card(owned_[i], true);
        engine::kit::OnClick(cell, engine::kit::WhileAlive(this, [](CardListPageCtr* me, GameObject* tapped) {
                                 me->OnClickOwnedCard(tapped);
                             }));
    });
    // With nothing left to show, the grid object itself is switched off; the next ListUpdate that
    // finds such units switches it on again.
    if (notOwnedGrid_)
        notOwnedGrid_->SetActive(!notOwned_.empty());
    // FillGrid puts each cell at the origin, so the cells lie on top of each other until this
    // layout spreads them.
    for (GameObject* grid : {ownedGrid_.get(), notOwnedGrid_.get()}) {
        if (auto* layout = grid ? grid->GetComponent<engine::UIGrid>() : nullptr)
            layout->Reposition();
    }
    StartCoroutine(ReplayListEffect());
}

// Draws `count` cells, reusing the grid's children before cloning the template. With 5 children, a
// count of 8 reuses 5 and clones 3, while a count of 3 redraws 3 and hides 2. The template is
// itself a child of the grid and serves as a cell too, so a clone starts with whatever the
// template shows at that moment and `draw` has to set the card and its click handler anew.
void CardListPageCtr::FillGrid(GameObject* grid, size_t count,
                               const std::function<void(GameObject*, size_t)>& draw) {
    if (!grid)
        return;
    GameObject* shape = grid == ownedGrid_.get() ? ownedTemplate_.get() : notOwnedTemplate_.get();
    for (size_t i = 0; i < count; ++i) {
        GameObject* cell = nullptr;
        if (grid->transform()->childCount() > static_cast<int>(i)) {
            cell = grid->transform()->GetChild(static_cast<int>(i))->gameObject();
        } else if (shape) {
            cell = engine::Instantiate(shape, grid->transform());
        }
        if (!cell)
            return;
        cell->transform()->SetLocalPosition({0, 0, 0});
        cell->transform()->SetLocalScale({1.425f, 1.425f, 1.425f});
        cell->SetActive(true);
        draw(cell, i);
    }
    // Surplus cells are hidden, not destroyed, so a longer list can take them up again.
    for (int i = static_cast<int>(count); i < grid->transform()->childCount(); ++i)
        grid->transform()->GetChild(i)->gameObject()->SetActive(false);
}

// The first yield lets a frame pass after the grids were filled. The table is then laid out before
// the scroll view is reset, as the reset depends on the content's final size, and the item effects
// come last.
engine::Routine CardListPageCtr::ReplayListEffect() {
    co_yield nullptr;
    if (auto* layout = table_ ? table_->GetComponent<engine::UITable>() : nullptr)
        layout->Reposition();
    if (auto* view = scroll_.get()) {
        // The clip offset and the view's position are both cleared before ResetPosition, so no
        // remainder of the earlier scrolling is carried into the new list.
        if (auto* panel = view->gameObject()->GetComponent<engine::UIPanel>())
            panel->SetClipOffset({0, 0});
        view->transform()->SetLocalPosition({0, 0, 0});
        view->ResetPosition();
    }
    if (const auto& effect = CardInvenServices::Ins().gridItemEffect) {
        if (ownedGrid_)
            effect(ownedGrid_.get());
        if (notOwnedGrid_)
            effect(notOwnedGrid_.get());
    }
}

void CardListPageCtr::DeckSettingPageOpen(GameObject* tapped) {
    if (const auto& click = CardInvenServices::Ins().clickButton; click && tapped)
        click(tapped);
    if (deckOpen_)
        deckOpen_();
}

// Turns the popup's two choices into a sort kind, with the current kind passed along, and saves
// both for the next setup. It doesn't redraw; OnSortConfirmed calls ListUpdate for that.
void CardListPageCtr::ApplySortChoice(int top, int bottom) {
    sortKind = SortKindFor(top, bottom, sortKind);
    const UnitSortKeys& keys = SortKeysOf(UnitListSortContext::CARDINVEN_LIST);
    engine::PlayerPrefs::SetInt(keys.top, top);
    engine::PlayerPrefs::SetInt(keys.bottom, bottom);
}

void CardListPageCtr::OnSortConfirmed(int top, int bottom) {
    ApplySortChoice(top, bottom);
    ListUpdate();
}

// Only opens the popup; the choice comes back through OnSortConfirmed, bound in UISetting.
void CardListPageCtr::OnClickSort() {
    GameObject* button = engine::kit::Child(gameObject(), "Top/Sort");
    if (const auto& click = CardInvenServices::Ins().clickButton; click && button)
        click(button);
    if (sortPopupCtr)
        sortPopupCtr->gameObject()->SetActive(true);
}

// Takes any filter index from 0 to 5, since OnClickBranchFilter comes through here as well. All
// six icons are redrawn from `filters`, so they match its state whatever Flip changed.
void CardListPageCtr::OnClickAttributeFilter(int index) {
    PopUpManager::PlaySound(922001);
    filters.Flip(index);
    for (int i = 0; i < 6; ++i) {
        if (auto* icon = engine::kit::Child(gameObject(), kFilterPaths[i]))
            if (auto* sprite = icon->GetComponent<engine::UISprite>())
                sprite->SetSpriteName(UnitFilters::IconSprite(i, filters.IsOn(i)));
    }
    ListUpdate();
}

void CardListPageCtr::OnClickBranchFilter(int index) {
    OnClickAttributeFilter(3 + index);
}

void CardListPageCtr::OnClickOwnedCard(GameObject* card) {
    // Letting go of a card at the end of a scroll must not open its page.
    if (scroll_ && scroll_->isDragging())
        return;
    const UnitCardCtr* shown = card ? card->GetComponent<UnitCardCtr>() : nullptr;
    const p_unit* unit = shown ? shown->GetUnitCard_P_Unit() : nullptr;
    if (!unit)
        return;
    // Compared by uid and not by pointer, so the test doesn't depend on which copy of the unit the
    // card holds.
    const bool listed = std::any_of(owned_.begin(), owned_.end(), [&](const p_unit* candidate) {
        return candidate->unit_uid == unit->unit_uid;
    });
    if (!listed)
        return;
    UnitDataManager* units = UnitDataManager::Ins();
    // The rows behind the cards are copies from the last ListUpdate, so the unit is fetched again
    // by uid and the detail page gets the player's current data.
    const p_unit* owned = units ? units->GetUnitData(unit->unit_uid) : nullptr;
    // A refresh took the unit away since the list was drawn: the list shows what the player holds.
    if (!owned) {
        ListUpdate();
        return;
    }
    PopUpManager::PlaySound(922001);
    if (CardInvenSceneManager* scene = CardInvenSceneManager::Ins())
        scene->unitInfoPageOpen(*owned, false);
}

// A unit the player doesn't own has no uid to look up, so the master row goes straight to the
// other overload of unitInfoPageOpen.
void CardListPageCtr::OnClickNotOwnedCard(GameObject* card) {
    const UnitCardCtr* shown = card ? card->GetComponent<UnitCardCtr>() : nullptr;
    const r_unit* row = shown ? shown->GetUnitCard_R_Unit() : nullptr;
    if (!row)
        return;
    if (CardInvenSceneManager* scene = CardInvenSceneManager::Ins())
        scene->unitInfoPageOpen(*row);
}

// Looks the button up on each call, so it also works before UISetting has run; null if the page
// has no such button.
engine::Transform* CardListPageCtr::GetTeamButtonTrn() const {
    GameObject* button = engine::kit::Child(gameObject(), "Bottom/Setting");
    return button ? button->transform() : nullptr;
}
