// The arena's editor of the player's defence deck: four slots with the deck's combat power, the
// shared unit list in its arena state below them, the deck select button and the set-deck button
// that saves (also on the back key). An empty deck cannot be saved.
#pragma once

#include <array>
#include <functional>

#include "app/scene/ScreenCtr.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "units/cardinven/UnitListDeckHost.h"
#include "units/cardinven/UnitListPage_Ctr.h"

// One slot of an arena deck panel as the panel drives it (the arena's UnitSlotCtrForArena).
class ArenaDeckSlot {
  public:
    virtual ~ArenaDeckSlot() = default;
    virtual void InitArenaSlot(ArenaDeckPanel* panel, int slotNumber) = 0;
    virtual void SlotSetUnit(const p_unit* unit) = 0;
    virtual const p_unit* SlotUnit() const = 0;
};

// The arena's unit list page: set up when made, no fades of its own, always in the arena state.
class ArenaUnitListPage : public UnitListPage_Ctr {
  public:
    void Awake() override { UISetting(); }
    void OpenWindow() override {}
    void CloseWindow() override {}
    void UnitListUpdate() { ChangeCardListState(UnitListPageState::State_Arena); }
};

// Writes the slots' units into the deck (0 for an empty slot) and has the list mark them again.
void CopySlotsToDeck(const std::array<ArenaDeckSlot*, 4>& slots, p_deck& deck, ArenaUnitListPage* list);

class SetDefenceDeckPanel : public ScreenCtr<SetDefenceDeckPanel>, public ArenaDeckPanel {
  public:
    // `arenaInfo` is the player's arena record, passed through unread.
    void InitDefenceDeckPanel(const void* arenaInfo, p_deck* deck, std::function<void()> onSaved);
    void ReturnToUserDeckSelectPanel();

    p_deck* GetTargetDeck() override { return deck_; }
    void SelectUnit(UnitListCell_Ctr* cell) override;
    void UnselectUnit(UnitListCell_Ctr* cell) override;
    void SetDeckSlotChangeUpdate() override;
    void SelectUnitFromSlot(ArenaDeckSlot* slot);

    void OnSetDeckButton(engine::GameObject*);
    void OnDeckSelectButton();
    bool DeckHasUnit() const;
    ArenaUnitListPage* GetUnitListPageCtr() const;

  private:
    void BindParts() override;
    void RefreshSlots();
    void ShowDeckPower();
    void UpdateSetDeckButton();
    void ShowSaveButton();
    p_unit* Owned(int unit_uid) const;
    p_deck* deck_ = nullptr;
    std::array<ArenaDeckSlot*, 4> slots_{};
    engine::Ref<ArenaUnitListPage> list_;
    std::function<void()> onSaved_;
};
