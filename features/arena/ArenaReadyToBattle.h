// The arena's deck pages: the ready screen that edits the attack deck against one opponent and
// starts the battle, the deck slot widget both deck pages use, and the panel that copies one of the
// player's main decks into the arena deck being edited.
#pragma once

#include <array>
#include <functional>
#include <optional>

#include "app/scene/ScreenCtr.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/UIDragDropItem.h"
#include "features/arena/ArenaSceneManager.h"
#include "units/cardinven/SetDefenceDeckPanel.h"
#include "units/cardinven/UnitListDeckHost.h"

// One deck position: the unit's level, attribute and class; a tap takes the unit out, a drag onto
// another slot swaps the two slots' units.
class UnitSlotCtrForArena : public engine::UIDragDropItem, public ArenaDeckSlot {
  public:
    static constexpr float kDragPixels = 10.0f;

    void Awake() override;
    void InitArenaSlot(ArenaDeckPanel* panel, int slotNumber) override;
    void SlotSetUnit(const p_unit* unit) override;
    const p_unit* SlotUnit() const override { return unit_ ? &*unit_ : nullptr; }
    void FindWidgets();
    void OnTap();
    void OnPress(bool pressed) override;
    // The end of a drag over `surface` (none when over nothing).
    void OnSlotDrop(engine::GameObject* surface);
    bool dragged() const { return moved_; }
    int slotNum = 0;

  protected:
    void OnDragDropRelease(engine::GameObject* surface) override { OnSlotDrop(surface); }

  private:
    engine::Routine DetectDrag();

    ArenaDeckPanel* panel_ = nullptr;
    std::optional<p_unit> unit_;
    bool moved_ = false;
    float pressPointerX_ = 0;
    engine::Vector3 pressSlotPosition_{};
    engine::Coroutine detection_;
};

class ArenaReadyToBattle : public ScreenCtr<ArenaReadyToBattle>, public ArenaDeckPanel {
  public:
    void InitReadyToBattle(const p_arena_info* own, p_deck* attack, const OpponentBundle& bundle,
                           std::function<void()> back);
    void ReturnToUserDeckSelectPanel();
    void ActiveBattleStartButton(bool on);
    void BattleStartCancel();
    // The attack deck as the arena holds it after a read (a save that was not answered): shown, and
    // the start offered again.
    void ShowHeldDeck(p_deck* attack);

    p_deck* GetTargetDeck() override { return deck_; }
    void SelectUnit(UnitListCell_Ctr* cell) override;
    void UnselectUnit(UnitListCell_Ctr* cell) override;
    void SetDeckSlotChangeUpdate() override;
    void SelectUnitFromSlot(ArenaDeckSlot* slot);

    void OnClickDeckSelect();
    void OnClickBattleStart();
    void OnClickBack();

    bool starting() const { return starting_; }
    bool StartButtonOn() const { return startOn_; }
    const OpponentBundle& Bundle() const { return bundle_; }

  private:
    void RefreshReadyScreen();
    void RegisterBack();
    bool DeckHasUnit() const;

    void BindParts() override;
    bool starting_ = false;
    bool startOn_ = false;
    p_deck* deck_ = nullptr;
    OpponentBundle bundle_;
    std::function<void()> back_;
    std::array<ArenaDeckSlot*, 4> slots_{};
    engine::Ref<ArenaUnitListPage> list_;
};

class UserDeckSelectPanel : public ScreenCtr<UserDeckSelectPanel> {
  public:
    void InitDeckSelectPanel(ArenaDeckPanel* page, p_deck* target);
    ArenaDeckPanel* ArenaDeck() const { return page_; }
    void DeckNameChangeAndReturn();
    void OnClickArrow(int step);
    void OnClickLeft() { OnClickArrow(-1); }
    void OnClickRight() { OnClickArrow(1); }
    void OnClickChangeName();
    void OnClickConfirm();
    void OnClickBack();
    int deckNumber() const { return deckNumber_; }

  private:
    void ShowDeck(int n);
    void RegisterBack();

    void BindParts() override;
    ArenaDeckPanel* page_ = nullptr;
    p_deck* target_ = nullptr;
    int deckNumber_ = 1;
    std::array<UnitSlotCtrForArena*, 4> slots_{};
};
