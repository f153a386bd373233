// The card inventory's first page: every collectable unit as a card, the owned ones in one grid and
// those not yet owned in another, both in the stored sort order and under the six filters. A card
// opens the unit detail page; the deck button opens the deck editor.
#pragma once

#include <functional>
#include <vector>

#include "data/master/UnitRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "units/cardinven/UnitSort.h"

class PF_Sort_Popup_Ctr;

namespace engine {
class UIScrollView;
}

class CardListPageCtr : public engine::Component {
  public:
    void UISetting();
    void Init(std::function<void()> deckOpen);
    void ListUpdate();
    void DeckSettingPageOpen(engine::GameObject* tapped);
    void ApplySortChoice(int top, int bottom);
    void OnSortConfirmed(int top, int bottom);
    void OnClickSort();
    void OnClickAttributeFilter(int index);  // 0..2
    void OnClickBranchFilter(int index);     // 0..2
    void OnClickOwnedCard(engine::GameObject* card);
    void OnClickNotOwnedCard(engine::GameObject* card);

    const std::vector<p_unit*>& GetUnitList() const { return owned_; }
    const std::vector<const r_unit*>& GetUnitList_Ref() const { return notOwned_; }
    engine::Transform* GetTeamButtonTrn() const;

    SortKind sortKind = SortKind::GET_ASC;
    UnitFilters filters;
    engine::Ref<PF_Sort_Popup_Ctr> sortPopupCtr;

  private:
    void FillGrid(engine::GameObject* grid, size_t count,
                  const std::function<void(engine::GameObject*, size_t)>& draw);
    engine::Routine ReplayListEffect();

    engine::Ref<engine::UIScrollView> scroll_;
    engine::Ref<engine::GameObject> table_, ownedGrid_, notOwnedGrid_, ownedTemplate_, notOwnedTemplate_;
    std::function<void()> deckOpen_;
    // The player's units as the list was last drawn, and the owned cards' rows among them. A refresh
    // that replaces the manager's table leaves them standing; a tap opens the unit the player holds now.
    std::vector<p_unit> ownedRows_;
    std::vector<p_unit*> owned_;
    std::vector<const r_unit*> notOwned_;
};
