// One cell of the unit picker: a listed unit as a card with the marks of its state in the page's
// context (in a deck, away on a supply expedition, chosen, not usable), and its tap turned into
// that context's action.
#pragma once

#include "app/scene/ScreenCtr.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "units/p_unit.h"

class UnitListPage_Ctr;
class UnitListDeckHost;

class UnitListCell_Ctr : public ScreenCtr<UnitListCell_Ctr> {
  public:
    void Init_Cell(p_unit* unit);
    p_unit* Get_p_unit() const { return unit_; }
    void Click_UnitListCell(engine::GameObject* clicked);
    void Click_UnitListCell_State_UnitSwitch();
    void Click_UnitListCell_State_Arena();
    // Hides the quick-move bar and puts the way back from a unit's details on the back key.
    void Click_UnitListCell_State_List();
    void TestOnDeckState(bool on);
    void OnSelectIcon(const p_unit& unit);
    void Exit_State_CardSwitch(engine::GameObject*);
    UnitListPage_Ctr* page() const { return page_.get(); }

    int unitListCellState = 0;

  private:
    void FindOwners();
    bool SupplyChosen() const;

    void BindParts() override;
    p_unit* unit_ = nullptr;
    engine::Ref<UnitListPage_Ctr> page_;
};
