// The panel in the profile popup where the player picks the unit that represents them: every owned
// unit as a slot named by its unit_uid, three attribute and three branch toggles that hide units,
// and at most one pick.
#pragma once

#include <array>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "units/p_unit.h"

class RepresentChar_Select_Obj_Ctr : public ScreenCtr<RepresentChar_Select_Obj_Ctr> {
  public:
    // Attribute toggles: EARTH, WATER, WIND; branch toggles: 130201, 130202, 130203.
    std::array<bool, 3> showType{true, true, true};
    std::array<bool, 3> showClass{true, true, true};
    // Rows of the panel's own copy of the player's units, taken as the list was drawn, so a refresh
    // of the manager's table leaves them standing.
    std::vector<const p_unit*> unitList;
    engine::Ref<engine::GameObject> selectObj;  // the picked slot's "Select" marker

    void UISetting();
    void ListUpdate();
    void Click_Type_Filter(int index);
    void Click_Class_Filter(int index);
    void Click_Slot(engine::GameObject* slot);
    // The picked unit's uid; none without a pick.
    std::optional<int> PickedUid() const;
    engine::GameObject* Grid() const;

    static void Set_Rare_Frame(engine::GameObject* slot, int rareType);
    // A small card's picture of a unit: the linked set when the unit is linked, else the plain one.
    static void Set_Card_Picture(engine::GameObject* slot, int originId, int link);

  private:
    void Filter_Sprite_Update();
    void BindParts() override;
    std::vector<p_unit> listedRows_;
};
