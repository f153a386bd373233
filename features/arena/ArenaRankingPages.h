// The season ranking with the player's own row, and the hall of fame of ended seasons' best players.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "features/arena/ArenaRecords.h"

class RankingPanel : public engine::Component {
public:
    using Fetch = std::function<void(std::function<void()> done)>;
    void InitRankingPanel(Fetch fetch, std::function<void()> back);
    void RankingPanelOpen();
    void OnClickBack();

private:
    Fetch fetch_;
    std::function<void()> back_;
};

class ArenaHallOfFame : public engine::Component {
public:
    using Fetch = std::function<void(std::function<void()> done)>;
    void InitUI();
    void SetActions(Fetch fetch, std::function<void()> back);
    void HallOfFameOpen();
    void OnClickBack();

private:
    Fetch fetch_;
    std::function<void()> back_;
};

namespace arena {
// Fills one ranking row object: place, tier, name, level and win points.
void FillRankingRow(engine::GameObject* row, const p_arena_ranking& rank);
}  // namespace arena
