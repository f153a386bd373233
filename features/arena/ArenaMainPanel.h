// The arena's first page: the player's standing in the season, the page buttons, the arena event
// shortcut and the opponents offered, each row with its expected coins and a challenge button. The
// renew button asks for fresh opponents and then locks itself for 30 seconds of the game clock.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/platform/DateTime.h"
#include "features/arena/ArenaSceneManager.h"

class ArenaMainPanel : public engine::Component {
  public:
    static constexpr double kRenewSeconds = 30.0;
    // The opponent-list call: renew flag, completion, and how it ended (false: no new list).
    using Refresh =
        std::function<void(bool renew, std::function<void()> done, std::function<void(bool)> ended)>;

    void InitArenaMainPanel(Refresh refresh);
    void SetTopUnitSpr(const p_unit& unit);
    // The player's ticket count, as the account holds it.
    void ShowTickets();
    void DeActivate();
    void RefreshOpponentList(bool renew);
    // The arena's standing event icon, as the event manager knows it now.
    void RefreshEventIcon();

    void OnClickDefenceDeck();
    void OnClickBattleLog();
    void OnClickRanking();
    void OnClickHallOfFame();
    void OnClickRenew();
    void OnClickEventIcon();

    bool RenewUnlocked() const { return renewUnlocked_; }

  private:
    void FindWidgets();
    void StartRenewCooldown(bool renew);
    void LockRenew();
    void UnlockRenew();
    engine::Routine RenewCooldown();
    engine::Routine DefenceDeckCheck();

    Refresh refresh_;
    engine::DateTime renewTime_;
    engine::Coroutine cooldown_;
    bool renewUnlocked_ = false;
};

// One offered opponent's row.
class OpponentListItem : public engine::Component {
  public:
    void OpponentListItemInit(int player_uid);
    void OnClickChallenge();
    bool Available() const { return available_; }

  private:
    OpponentBundle bundle_;
    bool available_ = true;
};
