// GuildBossCtr: the guild's page of the boss season. It shows the boss of the coming fight (the
// latest killed row), its hit points, phase and round, the player's stamina and challenges left, the
// member and guild ranks and the season's remaining time; its join button asks practice or challenge
// (GVEJoinPopupCtr) and opens the guild boss ready screen.
#pragma once

#include <functional>
#include <optional>

#include "data/master/GuildArenaRecords.h"
#include "data/master/UnitRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "social/guild/GuildRecords.h"

class GVEJoinPopupCtr : public engine::Component {
  public:
    // Opens the popup; `chosen` hears 0 for practice, 1 for challenge.
    void init(std::function<void(int mode)> chosen);
    void ClosePopup(engine::GameObject* clicked);
    void OnClickMode(engine::GameObject* button);

  private:
    void FindWidgets();
    bool found_ = false;
    std::function<void(int)> chosen_;
};

// The boss season's reward tables: kill, member ranking and guild ranking, one tab each.
// The boss info page: the boss's name, description and skills.
class GuildBossInfoCtr : public engine::Component {
  public:
    void GuildBossInfoOpen(const r_guild_boss& boss, const r_unit& unit);
    void ClosePage(engine::GameObject* clicked);
};

// The guild boss guide: four pages in a ring, the arrows turning them.
class GVEGuidePageCtr : public engine::Component {
  public:
    static constexpr int PageCount = 4;
    void InitPage(std::function<void()> onClose);
    void ShowPage(int index);
    void OnClickLeft(engine::GameObject* clicked);
    void OnClickRight(engine::GameObject* clicked);
    void ClosePage(engine::GameObject* clicked);
    int page = 0;

  private:
    bool found_ = false;
    std::function<void()> onClose_;
};

// A row of a reward list: holding one of its reward slots shows the item's tooltip after 0.5 s
// (unless the list is being dragged by then), and the release hides it.
class PF_GuildBossRewardCtr : public engine::Component {
  public:
    static constexpr float kTooltipDelay = 0.5f;
    void FindWidgets();
    void OnPressReward(engine::GameObject* slot, bool pressed);

  private:
    engine::Routine ShowTooltipLater(int itemId, engine::Vector3 at, float width, float height);
    bool found_ = false;
    engine::Coroutine tooltip_;
};
// The kill list's rows hold their slots alike.
class PF_GuildBossKillRewardCtr : public PF_GuildBossRewardCtr {};

class GuildBossRewardCtr : public engine::Component {
  public:
    void GuildBossRewardOpen();
    void OnClickTab(engine::GameObject* tab);
    void ClosePage(engine::GameObject* clicked);
    int tab = 0;

  private:
    void ShowTab(int index);
    bool found_ = false;
};

class GuildBossCtr : public engine::Component {
  public:
    void GuildBossOpen();
    void SetGvERemainTime(engine::GameObject* label);
    void ClosePage(engine::GameObject* clicked);

    void OnClickJoin(engine::GameObject* clicked);
    void OnClickDetails(engine::GameObject* clicked);
    void OnClickReward(engine::GameObject* clicked);
    void OnClickRanking(engine::GameObject* clicked);
    void OnClickRule(engine::GameObject* clicked);
    void OnJoinModeChosen(int mode);

    int EntriesLeft() const;
    const std::optional<p_guild_boss>& currentBoss() const { return boss_; }

  private:
    void FindWidgets();
    void RefreshBossInfo();
    void RefreshMyRankings();
    engine::GameObject* ReadyScreen();
    bool found_ = false;
    std::optional<p_guild_boss> boss_;
    std::optional<r_guild_boss> bossMaster_;
    std::optional<r_unit> bossUnit_;
    std::optional<p_guild_boss_attack_all> totals_;
    std::optional<r_guild_boss_stamina> step_;
};
