// The lobby's quest screen: three tabs, the daily missions (DailyMissionPageCtr), the achievements
// and the rank-up rewards that this page owns (the achieve rows of kind 401, claimed one after
// another by its claim-all; claimed as the player's "p_achieve" rows say). The page that is open is
// Quest_Page_Ctr::Current(): the mission manager redraws it after a claim.
#pragma once

#include <vector>

#include "app/scene/ScreenCtr.h"
#include "data/master/ItemRecords.h"
#include "data/master/MissionRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class DailyMissionListItemScript;
class DailyMissionPageCtr;

class Quest_Page_Ctr : public ScreenCtr<Quest_Page_Ctr> {
  public:
    static constexpr const char* kTemplatePath = "Prefab/P_DailyMission/PF_Quest_Page";
    static Quest_Page_Ctr* Current();

    std::vector<r_achieve> rankRewardList;
    std::vector<engine::Ref<DailyMissionListItemScript>> rankItemList;
    bool loadEnd = false;
    bool soundable = true;

    void Awake() override;
    void OnDestroy() override;

    void Init_Quest_Page();
    bool CheckRankUpReward_Bool();
    void CheckRankUPReward();
    void RefreshData();
    void SetRewardItem(int item_id, int count);
    void SetRewardItem(const std::vector<RewardItemInfo>& rewards);
    void ClickRewardPopUp(engine::GameObject* clicked);
    void BackButtonEvent(engine::GameObject* clicked);
    void BtnSound();
    void MakePrefab();
    void OnClickTab(engine::GameObject* clicked);
    void OnClickRankGetAll(engine::GameObject* clicked);

    // What the mission manager redraws after a claim.
    void RefreshDailyPage();
    void RefreshAchievementPage();
    void RefreshRankUpPage();
    void SetTabBadge(int tab, bool shown);

    DailyMissionPageCtr* dailyMissionPage() const;
    engine::GameObject* RewardPopupObject() const { return rewardPopUpObj.get(); }
    bool RankClaiming() const { return rankClaiming_; }

    // The rank-up entries the player has reached, in list order: the walk stops at the first entry
    // above the player's level.
    static std::vector<const r_achieve*> Reached(const std::vector<r_achieve>& list, int player_level);
    // The rank-up entries of the master data, by achieve id.
    static std::vector<r_achieve> RankUpEntries();
    // Whether a reached entry is not claimed in the server's records (the lobby's badge, with no page
    // built).
    static bool RankUpRewardWaiting();

  private:
    void OpenPage();
    void LoadPageData();
    void SetTabLook(int tab);
    engine::Routine SoundBlockRoutine();
    engine::Routine RankRewardGetAllRoutine();
    engine::Routine RefreshTabRoutine(int tab);
    engine::Ref<engine::GameObject> titleObj, rewardPopUpObj;
    void BindParts() override;
    bool rankClaiming_ = false;
};
