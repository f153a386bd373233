// One of the four deck slots of the guild boss ready screen: the placed unit as a standing figure
// with its attribute, branch and level, or an empty floor marker. A filled slot dragged onto
// another slot exchanges the two slots' units; the screen reads the slots when the battle starts.
#pragma once

#include <optional>

#include "app/scene/ScreenCtr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/UIDragDropItem.h"
#include "units/p_unit.h"

class SpineUnitCtr;

class GVEUnitSlotCtr : public ScreenCtr<GVEUnitSlotCtr, engine::UIDragDropItem> {
  public:
    void OnDisable() override;
    void OnPress(bool pressed) override;

    // Puts a copy of `unit` into the slot, or empties it for none.
    void SlotInit(const p_unit* unit);
    const p_unit* GetUnitInfo() const { return unit_ ? &*unit_ : nullptr; }
    int slotNum() const { return slotNum_; }
    void set_slotNum(int value) { slotNum_ = value; }
    engine::Routine SlotEffect(float delay);
    engine::Routine TouchSlotEffect();
    engine::Vector3 startPosition() const { return startPosition_; }
    // The floor ring's turn about z (radians a second).
    float RingSpin() const;

    // The figure's sorting order: slotNum / 2 + (slotNum mod 2) * 2 + 50.
    static int FigureOrder(int slotNum) { return slotNum / 2 + (slotNum % 2) * 2 + 50; }

  protected:
    void OnDragDropRelease(engine::GameObject* surface) override;

  private:
    void BindParts() override;
    std::optional<p_unit> unit_;
    int slotNum_ = 0;
    engine::Ref<engine::GameObject> figureObject_, floor_, empty_, lineS_, lineU_, appear_;
    engine::Ref<SpineUnitCtr> figure_;
    engine::Vector3 startPosition_{};
};
