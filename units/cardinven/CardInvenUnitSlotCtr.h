// One of the deck page's four unit places: the unit's figure on a floor with its attribute, branch
// and level marks, or an empty floor. A filled slot can be dragged onto another slot; the drop swaps
// the two units and hands the new order to the deck page, which writes it into the deck.
#pragma once

#include <functional>

#include "app/scene/ScreenCtr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/UIDragDropItem.h"
#include "units/p_unit.h"

class SpineUnitCtr;

class CardInvenUnitSlotCtr : public ScreenCtr<CardInvenUnitSlotCtr, engine::UIDragDropItem> {
  public:
    int slotNum = 0;
    // Told after every drop, swapped or not (the deck page's AfterDragSwitchingDeckCard).
    std::function<void()> onDropped;

    void OnDisable() override;

    // Shows `unit` (a copy is kept) or the empty floor; the int is not read.
    void SlotInit(const p_unit* unit, int = 0);
    // The empty floor; the kept unit stays.
    void SlotInit();
    const p_unit* GetUnitInfo() const { return unit_.unit_uid != 0 ? &unit_ : nullptr; }

    engine::Routine SlotEffect(float delay);
    engine::Routine TouchSlotEffect();
    void OpenUnitListPage();
    // The same, under the names the detail page's tabs call it by.
    void OpenUnitListPageEquip() { OpenUnitListPage(); }
    void OpenUnitListPageEhnace() { OpenUnitListPage(); }

    // The figure's drawing order: 50, 52, 51, 53 for slots 0 .. 3.
    static int FigureOrder(int slot) { return slot / 2 + (slot % 2) * 2 + 50; }

    void OnPress(bool pressed) override;

  protected:
    void OnDragDropRelease(engine::GameObject* surface) override;

  private:
    void ShowUnit();
    void ShowEmpty();
    engine::Routine LongPressWatch();
    void OnBackAfterLongPress(engine::GameObject*);

    p_unit unit_;
    void BindParts() override;
    engine::Ref<engine::GameObject> figureObject_, floor_, empty_, lineS_, lineU_, effect_, info_;
    engine::Ref<SpineUnitCtr> figure_;
    engine::Vector3 home_{};
    float pressX_ = 0;
    float longPress_ = 0;
    engine::Coroutine watch_;
};
