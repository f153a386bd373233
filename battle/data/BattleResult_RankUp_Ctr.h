// BattleResult_RankUp_Ctr: the account rank-up announcement of the result screen: the old and new
// rank, the capsule maximum of both and the capsules the rank-up adds. It closes on a touch of its
// background, or by itself after 2 s during a repeat series.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

class BattleResult_RankUp_Ctr : public engine::Component {
  public:
    // The power capsules one account rank-up grants, as the screen shows it.
    static constexpr int kRankUpCapsules = 30;

    void Awake() override;

    // The texts for a rank-up from `previousRank`.
    void Init_BattleResult_RankUp(int previousRank);
    // The entrance; ends once the player has touched the background (or 2 s after the reveal during
    // a repeat series).
    engine::Routine Start_Effect();
    // A touch on the background parks the widget.
    void OnClickBackground(engine::GameObject* clicked);

    bool Parked() const;
    std::string Text(const char* path) const;

  private:
    void RestState();
    std::vector<engine::GameObject*> reveal_;
};
