// The star reward popup of the main-story scene: a continent's three rewards of one story mode, the
// stars collected of the total, a gauge with one star marker per reward at its count, and per reward a
// slot with its item, the stars it needs and a button that takes it once earned (the claim is the
// mission manager's; its end is posted as GET_STAR_REWARD_FINISH on the main-story bus). The station
// panel opens it from a reward box and refills it whenever it recounts.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "data/master/WorldRecords.h"
#include "data/player/ProgressRecords.h"
#include "engine/core/Component.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

// The item of one reward: an equipment piece, a unit or an inventory item, with its count.
class StarRewardItemCtr : public engine::Component {
  public:
    void Awake() override;
    void Init(const r_star_reward& reward) { Init(reward.reward_id, reward.reward_amount); }
    void Init(int reward_id, int count);
    void ClickItem(engine::GameObject* clicked);

    engine::UISprite* icon = nullptr;
    engine::UILabel* countLabel = nullptr;
    engine::UISprite* back = nullptr;
    engine::UISprite* rarity = nullptr;
    engine::UISprite* attribute = nullptr;  // only where the template has one
    int rewardId = 0;
    bool isEquip = false, isUnit = false, isItem = false;
    // The item detail popup the last click made; it destroys itself when closed.
    engine::Ref<engine::GameObject> detail;
};

class StarRewardPanelCtr : public ScreenCtr<StarRewardPanelCtr> {
  public:
    // One reward slot of the panel.
    struct StarRewardSlot {
        engine::GameObject* root = nullptr;
        std::optional<r_star_reward> reward;
        std::optional<p_star_reward> player;
        engine::UILabel* starCountLabel = nullptr;
        engine::UISprite* getButton = nullptr;
        engine::UILabel* getLabel = nullptr;
        StarRewardItemCtr* item = nullptr;
        engine::GameObject* seal = nullptr;
        engine::GameObject* takenMark = nullptr;
        int collected = 0;
    };

    void Awake() override;

    // Fills the panel and opens it.
    void Init(const r_continent& continent, const std::vector<r_star_reward>& rewards,
              const std::vector<p_star_reward>& playerRewards, int collected, int total);
    // Fills it without opening (an open panel shows the new states).
    void InitRewardAfter(const r_continent& continent, const std::vector<r_star_reward>& rewards,
                         const std::vector<p_star_reward>& playerRewards, int collected, int total);
    void ClickCloseButton(engine::GameObject* clicked);
    void HidePanel();
    void ClickGetReward(int slot);
    // Each slot again from the held star reward rows (after a claim whose reply was lost).
    void ShowHeldRows();

    std::array<StarRewardSlot, 3> slots;
    std::array<engine::UISprite*, 3> starMarkers{};
    std::array<engine::UILabel*, 3> starMarkerLabels{};
    engine::UILabel* titleLabel = nullptr;
    engine::UILabel* starCountLabel = nullptr;
    engine::UISprite* gauge = nullptr;
    engine::GameObject* blackBG = nullptr;

  private:
    void Fill(const r_continent& continent, const std::vector<r_star_reward>& rewards,
              const std::vector<p_star_reward>& playerRewards, int collected, int total);
    void SetSlot(StarRewardSlot& slot);
};
