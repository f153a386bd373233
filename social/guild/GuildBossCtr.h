// GuildBossCtr: the guild's page of the boss season. It shows the boss of the coming fight (the
// latest killed row), its hit points, phase and round, the player's stamina and challenges left, the
// member and guild ranks and the season's remaining time; its join button asks practice or challenge
// (GVEJoinPopupCtr) and opens the guild boss ready screen.
#pragma once

#include <functional>
#include <optional>

#include "app/scene/ScreenCtr.h"
#include "data/master/GuildArenaRecords.h"
#include "data/master/UnitRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "social/guild/GuildRecords.h"

class GVEJoinPopupCtr : public ScreenCtr<GVEJoinPopupCtr> {
  public:
    // Opens the popup; `chosen` hears 0 for practice, 1 for challenge.
    void init(std::function<void(int mode)> chosen);
    void ClosePopup(engine::GameObject* clicked);
    void OnClickMode(engine::GameObject* button);

  private:
    void BindParts() override;
    std::function<void(int)> chosen_;
};

// The boss season's reward tables: kill, member ranking and guild ranking, one tab each.
// The boss info page: the boss's name, description and skills.
class GuildBossInfoCtr : public ScreenCtr<GuildBossInfoCtr> {
  public:
    void GuildBossInfoOpen(const r_guild_boss& boss, const r_unit& unit);
    void ClosePage(engine::GameObject* clicked);
};

// The guild boss guide: four pages in a ring, the arrows turning them.
class GVEGuidePageCtr : public ScreenCtr<GVEGuidePageCtr> {
  public:
    static constexpr int PageCount = 4;
    void InitPage(std::function<void()> onClose);
    void ShowPage(int index);
    void OnClickLeft(engine::GameObject* clicked);
    void OnClickRight(engine::GameObject* clicked);
    void ClosePage(engine::GameObject* clicked);
    int page = 0;

  private:
    void BindParts() override;
    std::function<void()> onClose_;
};

// A row of a reward list: holding one of its reward slots shows the item's tooltip after 0.5 s
// (unless the list is being dragged by then), and the release hides it.
class PF_GuildBossRewardCtr : public ScreenCtr<PF_GuildBossRewardCtr> {
  public:
    static constexpr float kTooltipDelay = 0.5f;
    void OnPressReward(engine::GameObject* slot, bool pressed);

  private:
    engine::Routine ShowTooltipLater(int itemId, engine::Vector3 at, float width, float height);
    void BindParts() override;
    engine::Coroutine tooltip_;
};
// The kill list's rows hold their slots alike.
class PF_GuildBossKillRewardCtr : public PF_GuildBossRewardCtr {};

class GuildBossRewardCtr : public ScreenCtr<GuildBossRewardCtr> {
  public:
    void GuildBossRewardOpen();
    void OnClickTab(engine::GameObject* tab);
    void ClosePage(engine::GameObject* clicked);
    int tab = 0;

  private:
    void ShowTab(int index);
    void BindParts() override;
};

class GuildBossCtr : public ScreenCtr<GuildBossCtr> {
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
    void RefreshBossInfo();
    void RefreshMyRankings();
    engine::GameObject* ReadyScreen();
    void BindParts() override;
    std::optional<p_guild_boss> boss_;
    std::optional<r_guild_boss> bossMaster_;
    std::optional<r_unit> bossUnit_;
    std::optional<p_guild_boss_attack_all> totals_;
    std::optional<r_guild_boss_stamina> step_;
};
