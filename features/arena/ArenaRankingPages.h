// The season ranking with the player's own row and the tiers' conditions and rewards, and the hall
// of fame of ended seasons' best players.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "data/master/GuildArenaRecords.h"
#include "engine/core/Component.h"
#include "features/arena/ArenaRecords.h"

class RankingItem : public engine::Component {
  public:
    // A row of the list (own off) or the player's own row (own on, none when not ranked).
    void InitRankingItem(const std::optional<p_arena_ranking>& rank, bool own);
};

class RankInfoItem : public engine::Component {
  public:
    void InitRankInfoItemItem(const r_arena_rank& rank);
};

class RankingPanel : public ScreenCtr<RankingPanel> {
  public:
    enum class State { RANKING, RANKINFO };
    using Fetch = std::function<void(std::function<void()> done)>;
    void InitRankingPanel(Fetch fetch, std::function<void()> back);
    void RankingPanelOpen();
    void ClickTabButton(engine::GameObject* tab);
    void OnClickBack();
    State state() const { return state_; }

  private:
    void OnRankingLoaded();
    void ShowState(State state);

    void BindParts() override;
    bool loaded_ = false;
    bool tiersBuilt_ = false;
    State state_ = State::RANKING;
    Fetch fetch_;
    std::function<void()> back_;
};

class ArenaHallOfFame : public ScreenCtr<ArenaHallOfFame> {
  public:
    using Fetch = std::function<void(std::function<void()> done)>;
    void SetActions(Fetch fetch, std::function<void()> back);
    void HallOfFameOpen();
    void OnClickBack();

  private:
    void BuildSeasons(const std::vector<p_arena_ranking>& rows);

    void BindParts() override;
    Fetch fetch_;
    std::function<void()> back_;
};

// One season's block: its number, its end date and up to five top players.
class ArenaHallOfFameItem : public engine::Component {
  public:
    void InitHallOfFameItem(const std::vector<p_arena_ranking>& rows);
};
