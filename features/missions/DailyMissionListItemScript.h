// One row of the mission lists: a daily mission, an achievement or a rank-up reward (a player-level
// milestone), with its title, count, bar, reward icon and state button. A touch moves the player to
// where the goal is pursued or claims the reward through DailyMissionDataManager; the touched control
// stays off while its claim is on its way.
#pragma once

#include <optional>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "data/master/MissionRecords.h"
#include "data/player/ProgressRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

class RewardItemCtr;

class DailyMissionListItemScript : public ScreenCtr<DailyMissionListItemScript> {
  public:
    enum ListType { DAILY = 0, ACHIEVE = 1, RANK_UP = 2 };

    // A new row of the mission list template under the page's "ScrollView/Grid"; nullptr when the
    // page has no grid or the template is missing.
    static DailyMissionListItemScript* AddRowTo(engine::GameObject* page);

    int list_type = DAILY;
    std::optional<p_DailyMission> missionRow;
    std::optional<r_daily_mission> missionRef;
    std::optional<p_achieve> achieveRow;  // as drawn (the group's row holds the same clamp)
    std::optional<r_achieve> achieveRef;
    std::vector<int> doneKindList;
    float progress = 0;

    engine::Ref<engine::GameObject> rewardIcon;

    void SetData(const p_DailyMission& row);
    void SetData(p_achieve& row);
    void SetData(const r_achieve& rankUp);
    void SetBtnSpr();
    void OnClickItem(engine::GameObject* touched);

    // Widgets, for the tests.
    engine::UILabel* QuestTitle() const;
    engine::UILabel* QuestCount() const;
    engine::UISprite* QuestBar() const;
    engine::UISprite* CountPanel() const;
    engine::UISprite* BtnSprite() const;
    engine::UILabel* BtnTxt() const;
    engine::GameObject* GetRewardAble() const;
    engine::GameObject* CompleteIcon() const;
    engine::GameObject* DailyRewardGetIcon() const;
    engine::GameObject* RewardableTxt() const;

    // Whether the server's records of the player ("p_achieve") hold the rank-up reward as received:
    // a mark kept on the device would be wrong after a reinstall or for another account.
    static bool RankUpClaimed(int achieve_id);

  private:
    enum class Style { Claim, Go, Locked, Ongoing };
    void BindParts() override;
    void RewardIcon(int item_id, int amount, bool daily);
    void SetStyle(Style style, bool keepTop = false);
    void DrawButton(bool drawn);
    engine::Routine CoClaimAchieveReward(bool rankUp);
    void OnRankUpRewardGot();
};
