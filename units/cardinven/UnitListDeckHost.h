// The screens whose deck the shared unit picker fills, as the picker sees them: a ready-to-battle
// screen on the page's parent (its deck, deck number, fixed heroine, slots and the pick itself) and
// an arena deck panel (the deck it edits and its pick and drop). Their owners implement these.
#pragma once

#include "units/DeckRecords.h"
#include "units/p_unit.h"

class UnitListCell_Ctr;

class UnitListDeckHost {
  public:
    virtual ~UnitListDeckHost() = default;
    virtual const p_deck& PickerDeck() const = 0;                  // the deck the screen edits
    virtual int PickerMainDeckIndex() const = 0;                   // its index in the main decks
    virtual int PickerFixedUnit() const = 0;                       // a character story's heroine, else 0
    virtual bool PickerSlotFilled(int slot) const = 0;             // UnitCheck
    virtual void PickerSetUnit(const p_unit* unit, int slot) = 0;  // Set_targetUnitArray
};

class ArenaDeckPanel {
  public:
    virtual ~ArenaDeckPanel() = default;
    virtual void SetDeckSlotChangeUpdate() = 0;
    virtual void UnselectUnit(UnitListCell_Ctr* cell) = 0;
    virtual void SelectUnit(UnitListCell_Ctr* cell) = 0;
    virtual p_deck* GetTargetDeck() = 0;
};
