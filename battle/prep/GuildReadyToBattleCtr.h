// GuildReadyToBattleCtr: the deck screen before a guild boss battle, in practice (challenge 0) or
// challenge (1) mode. It shows the boss, the player's units in a list filtered by attribute and
// branch and sorted six ways in both directions, and four deck slots. Practice loads the battle at
// once; a challenge first asks the server to open the battle and enters only on a battle uid. In a
// challenge the units that already attacked the boss are marked, sorted last and cannot be picked.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "battle/data/BattleDataManager.h"
#include "battle/prep/GuildBossUnitList.h"
#include "data/master/GuildArenaRecords.h"
#include "data/master/UnitRecords.h"
#include "data/master/WorldRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "units/DeckRecords.h"

class GVEUnitSlotCtr;

class GuildReadyToBattleCtr : public ScreenCtr<GuildReadyToBattleCtr> {
  public:
    // Opens the screen for the boss; `bossState` is the guild's current boss health.
    void init(const r_unit& bossUnit, const r_guild_boss& boss, const GuildBossNow& bossState, int challenge);
    // Puts `unit` into the deck or takes it out; with none, takes the unit of `card` out.
    void SwitchUnit_inDeck(const p_unit* unit, engine::GameObject* card);

    void OnClickBattleStart(engine::GameObject* button);
    void OnClickSort(engine::GameObject* button);
    void OnSortChosen(int kind, int direction);
    void OnClickAttributeFilter(engine::GameObject* icon);
    void OnClickBranchFilter(engine::GameObject* icon);
    void OnClickDeckSlot(engine::GameObject* slot);
    void OnClickUnitCard(engine::GameObject* card);
    void OnChallengeEntered(int rt);
    void Close();

    std::optional<r_guild_boss> boss;
    SortType sortType = SortType::GET_ASC;
    guild_boss_list::Filters filters;
    // The owned units the filters leave, in the current order: rows of the screen's own copy of the
    // player's units, taken as the list was drawn, so a refresh of the manager's table leaves them
    // standing (the cards find their units again by uid).
    std::vector<p_unit*> unitList;

    const std::array<engine::Ref<GVEUnitSlotCtr>, 4>& deckSlots() const { return deckSlots_; }
    int deckPower() const { return deckPower_; }
    // True while the challenge's entry call runs; the start button waits for it.
    bool entering() const { return entering_; }
    // The owned unit uid each list card shows, by the card's position in the grid.
    const std::vector<int>& cardUnits() const { return cardUnits_; }
    engine::GameObject* Card(int index) const;

  private:
    void RefreshUnitList();
    void RefreshFilterIcons();
    void RefreshDeckPower();
    bool IsInDeck(int unitUid) const;
    const p_unit* CardUnit(engine::GameObject* card) const;
    engine::Routine StartChallenge(r_area area, p_deck deck);
    engine::Routine ResetListPosition();

    void BindParts() override;
    std::array<engine::Ref<GVEUnitSlotCtr>, 4> deckSlots_{};
    engine::Ref<engine::GameObject> grid_, cardTemplate_;
    std::vector<int> cardUnits_;
    std::vector<p_unit> listedRows_;
    int deckPower_ = 0;
    bool entering_ = false;
    std::optional<r_area> heldArea_;
    std::optional<p_deck> heldDeck_;
};
