// What the incubation page lists and asks with: a unit cell (a unit card, dimmed when its recipe cannot
// be paid now), an equipment cell, the panel where the player types how many pieces to make, and the
// popup that lists received equipment.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "data/master/EquipRecords.h"
#include "data/master/FacilityRecords.h"
#include "data/master/UnitRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "units/p_equip.h"

namespace engine {
class GameObject;
}
class Incubate_Page_Ctr;

namespace incubate_cells {
// Gold and all six materials suffice for the recipe (an empty pair always does).
bool Affordable(const r_incubate& recipe, int luna);
// The frame sprite of an equipment cell by its rarity.
const char* FrameSprite(int rare);
// Item ids below 1000000 take the item sprite, the rest the equipment sprite.
bool IsItemSprite(int originId);
}  // namespace incubate_cells

class Incubate_UnitCell_Ctr : public ScreenCtr<Incubate_UnitCell_Ctr> {
  public:
    void Awake() override;
    void Init_Cell(const r_unit* unit);
    bool Get_Off_Panel_State() const;

    engine::Ref<engine::GameObject> deckSelect;
    std::optional<r_unit> unit;

  private:
    void OnClickCell();
    void OnClickInfo();
    Incubate_Page_Ctr* Page() const;
    void BindParts() override;
};

class Incubate_EquCell_Ctr : public ScreenCtr<Incubate_EquCell_Ctr> {
  public:
    void Awake() override;
    void Init_Equ_Cell(const r_equip* equip);
    bool Get_Off_Panel_State() const;

    engine::Ref<engine::GameObject> deckSelect;
    std::optional<r_equip> equip;

  private:
    void BindParts() override;
};

class Incubate_MakeEquipCounter_Ctr : public ScreenCtr<Incubate_MakeEquipCounter_Ctr> {
  public:
    void Init(std::function<void(int)> receiver);
    void OpenPanel(int maximum);
    void OnClickConfirm(engine::GameObject* clicked);
    void OnClickCancel(engine::GameObject* clicked);

    int maxCount = 10;

  private:
    void BindParts() override;
    std::function<void(int)> receiver_;
};

class Incubate_GetRewardPopup_Ctr : public engine::Component {
  public:
    void Awake() override;
    void OpenGetRewardPopup(const std::vector<p_equip>& pieces);

  private:
    engine::Ref<engine::GameObject> grid_;
};
