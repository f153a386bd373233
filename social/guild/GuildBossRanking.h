// The guild boss ranking page over the boss page: the player's and the guild's places for the last
// and this season, the members by damage and the top guilds. It reads what the boss data load left
// in the guild manager and calls no server.
#pragma once

#include <optional>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "social/guild/GuildRecords.h"
#include "units/p_unit.h"

class PF_GuildRankingCtr : public engine::Component {
  public:
    // The player's own row within one season's member totals.
    void SetRanking(const std::vector<p_guild_boss_attack_all>& season);
    // The player's guild's row of a season, or none.
    void SetRanking(const std::optional<p_guild_gve_value>& guildRow);
    void SetMemberRanking(const p_guild_boss_attack_all& row, int rank);
    void SetGuildRanking(const p_guild_gve_value& row, int rank);

  private:
    void Card(const p_unit* unit);
    void Card(int originId, int link);
    void RankLook(int rank);
};

class GVERankingCtr : public engine::Component {
  public:
    void init();
};

class GVEMemberRankingCtr : public engine::Component {
  public:
    void init();
};

class GVEGuildRankingCtr : public engine::Component {
  public:
    void init();
};

class GuildBossRankingCtr : public ScreenCtr<GuildBossRankingCtr> {
  public:
    void BossRankingOpen();
    void OnClickTab(engine::GameObject* tab);
    void ClosePage(engine::GameObject* clicked);
    int tab = 0;

  private:
    void ShowTab(int index);
    void BindParts() override;
};
