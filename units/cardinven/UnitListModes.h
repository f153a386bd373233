// The mode of each list state of the unit picker: which units it lists and in what order, how each
// is marked, whether the take-out entry is offered, the back key and the title.
#pragma once

#include <memory>

#include "units/cardinven/UnitListPage_Ctr.h"

class UnitListMode {
  public:
    virtual ~UnitListMode() = default;
    virtual UnitListPageState GetState() const = 0;
    virtual void Enter(UnitListPage_Ctr& page) { SharedEntry(page); }
    virtual void Refresh(UnitListPage_Ctr& page) = 0;
    virtual void Exit() {}

    // The mode of a state; none for a value outside the ten states.
    static std::unique_ptr<UnitListMode> Make(UnitListPageState state);

  protected:
    // Fill, drag-to-scroll from 17 entries, the count, the layout and the list title.
    static void SharedEntry(UnitListPage_Ctr& page);
    // UNIT_USE for the units of any main deck (or of any guild boss deck), UNIT for the rest.
    static void MarkByDecks(UnitListPage_Ctr& page, bool guildBoss);
    // The ready screen's fixed heroine left out and, when the slot holds a unit, the take-out entry first.
    static void DeckSlotEntries(UnitListPage_Ctr& page);
    static void CountWithoutDeckOut(UnitListPage_Ctr& page);
};
