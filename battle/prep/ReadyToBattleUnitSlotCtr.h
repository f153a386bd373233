// One deck slot of the ready-to-battle screen: the slot's unit as a standing figure on a floor
// marker, dragged onto another slot to swap the two, tapped to open the unit picker. The arena's
// deck slot derives from it for the figure, the drag detection and the touch effect.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/UIDragDropItem.h"
#include "units/p_unit.h"

class ReadyToBattleCtr;
class SpineUnitCtr;

class ReadyToBattleUnitSlotCtr : public engine::UIDragDropItem {
  public:
    // A pointer that moves further sideways than this during a press makes it a drag.
    static constexpr float kDragPixels = 10.0f;

    void Awake() override;
    void OnDisable() override;

    int slotNum() const { return slotNum_; }
    void set_slotNum(int value) { slotNum_ = value; }
    engine::GameObject* goUnitObj() const { return goUnitObj_.get(); }

    // Fills the slot with a copy of `unit`, or empties it when `unit` is none.
    void SlotInit(const p_unit* unit, ReadyToBattleCtr* owner);
    // Draws the slot for `unit` (the arena's slot calls it too).
    void SlotInit2(const p_unit* unit);
    // The slot's unit; the empty record (unit_uid 0) when the slot is empty.
    const p_unit& Get_Slot_Unit() const { return p_unit_; }
    bool HasUnit() const { return p_unit_.unit_id != 0; }

    void Blinking_Spine_Red();
    void Blinking_Spine_Red_Stop();
    engine::Routine TouchSlotEffect();
    engine::Routine SlotEffect(float delay);

    // Whether the current press moved far enough sideways to be a drag.
    bool moved() const { return moved_; }
    // The figure's sorting order of a slot: 70, 72, 71, 73 for slots 0 .. 3.
    static int FigureOrder(int slotNum) { return slotNum / 2 + (slotNum % 2) * 2 + 70; }
    // The floor ring's spin about z (its rotation over lifetime, radians a second).
    float RingSpin() const;

    void OnPress(bool pressed) override;

  protected:
    void OnDragDropRelease(engine::GameObject* surface) override;
    // Passes a press straight to the draggable item's own handling (the arena's slot uses it).
    void BasePress(bool pressed) { engine::UIDragDropItem::OnPress(pressed); }
    engine::Routine DetectDrag();
    void ShowEmpty();
    void SetRingSpin(float z);
    void TapHandling();

    p_unit p_unit_;
    int previousUnitId_ = 0;
    int slotNum_ = 0;
    engine::Ref<engine::GameObject> goUnitObj_;
    engine::Ref<SpineUnitCtr> figure_;
    engine::Ref<engine::GameObject> floor_, empty_, lineS_, lineU_, appear_;
    engine::Ref<ReadyToBattleCtr> owner_;
    float pressPointerX_ = 0;
    engine::Vector3 pressSlotPosition_{};
    bool moved_ = false;
    engine::Coroutine detection_;
};
