// The player's daily missions and achievements: the day's missions in display order (the main one,
// 810001, held apart), the achievements in their four groups with progress worked out from the
// player's counters, the claim checks behind the lobby's and the quest page's badges, and the five
// calls that load the missions and claim their rewards. Found or made on "_DailyMissionDataManager"
// and kept for the whole run; the player-data replies hand it "p_DailyMission".
//
// After a granted claim the manager reloads what the claim changed and redraws the quest page that
// is open (Quest_Page_Ctr::Current), then shows the reward popup. A refused claim changes nothing. A
// claim whose reply was lost or unreadable is told, and what it may have changed is read again.
// Each claim reads its own reply's code: two claims on their way at once never see each other's.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "boot/ServerCall.h"
#include "data/master/ItemRecords.h"
#include "data/master/MissionRecords.h"
#include "data/player/ProgressRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class UserDataManager;

class DailyMissionDataManager : public engine::Component {
  public:
    static constexpr int kMainMissionId = 810001;
    static constexpr int kRankUpKind = 401;
    static constexpr int achieveGroupCount = 4;

    static DailyMissionDataManager* Ins();

    void Awake() override;
    // Takes "p_DailyMission" from the account manager's replies.
    void RegisterHandoffs(UserDataManager& user);

    // Code of the last claim that ended (0 while none has).
    int rt_type = 0;
    std::map<int, r_daily_mission> ref_daily_mission;
    std::vector<p_DailyMission> daily_mission_data_list;
    std::optional<p_DailyMission> daily_main_mission;
    std::map<int, r_achieve> ref_achievement;
    // The player's achievement rows by group as they were at the last InitAchieveData (copies: a
    // player-data reload replaces the account manager's rows, and the groups keep theirs until then).
    std::array<std::vector<p_achieve>, achieveGroupCount> achieveList;

    void InitManager();
    // Files one server row (the caller clears the list, starts `counter` at 0, passes every row, then
    // orders the list once).
    void SetDailyMissionDataList(p_DailyMission row, int& counter);
    // Unclaimed first, then finished first, then by mission id.
    void DailyMissionDataListOrderBy();
    // The whole caller protocol for one list of rows.
    void ReplaceDailyMissions(std::vector<p_DailyMission> rows);
    void InitAchieveData();
    int GetAchieveCount(int kind) const;
    // The group index of a kind (0 to 3), none for a kind outside the four groups.
    static std::optional<int> GroupOf(int kind);

    bool CheckGetReward() const { return CheckDailyReward() || CheckAchieveReward(); }
    bool CheckDailyReward() const;
    bool CheckAchieveReward() const;
    bool CheckAchieveReward(int group) const;

    // ---- calls ----
    static constexpr const char* kDailyPath = "api/DailyMission/GetDaliyMissionEX";  // the server's spelling
    static constexpr const char* kMissionRewardPath = "api/DailyMission/GetMissionRewardEX";
    static constexpr const char* kMissionRewardAllPath = "api/DailyMission/GetMissionRewardAllEX";
    static constexpr const char* kAchieveRewardPath = "api/Mission/GetAchieveRewardEX";
    // What a refused claim says.
    static constexpr const char* kNoRewardText = "POPUP_NOT_GET_REWARD";

    engine::Routine CoGetpDailyMission();
    // The completion runs on every end but the time-stamp refusal (the claim's control waits on it).
    engine::Routine CoGetpDailyMissionReward(int mission_id, std::function<void()> completion);
    // With a completion (a rank-up row): reloads the player data only; without: the achievements.
    // The completion runs only when the reward was granted.
    engine::Routine CoGetAchieveReward(int achieve_id, std::function<void()> completion);
    // The same request; on a grant only the completion runs (the caller redraws).
    engine::Routine CoGetAchieveRewardSimple(int achieve_id, std::function<void()> completion);
    // Claims every finished row of one list: 0 the daily missions, 1 to 4 an achievement group. A
    // claim-all still on its way makes a second one end at once without its completion.
    engine::Routine CoGetAchieveRewardAll(int mission_type, std::function<void()> completion);
    bool ClaimingAll() const { return claimingAll_; }
    bool Claiming(int mission_or_achieve_id) const {
        return claimingMissions_.count(mission_or_achieve_id) ||
               claimingAchieves_.count(mission_or_achieve_id);
    }

    ServerCall DailyMissionCall();
    ServerCall MissionRewardCall(int mission_id, int& code);
    ServerCall AchieveRewardCall(int achieve_id, int& code);
    ServerCall MissionRewardAllCall(int mission_type, std::vector<RewardItemInfo>& rewards, bool& read);

    // The claim-all reply's rewards, one entry per item id in the order of its first row.
    static std::vector<RewardItemInfo> MergeRewards(const nlohmann::json& list);

  private:
    // The master dictionaries, once they are loaded: the manager is made before the master data so
    // that the start-up's replies reach it.
    void TakeMasterRows();
    const r_daily_mission* MissionRef(int mission_id) const;
    void ShowReward(int item_id, int count) const;
    void ShowRewards(const std::vector<RewardItemInfo>& rewards) const;
    engine::Routine ReadClaimsAgain();
    void MarkAchieveReceived(int achieve_id) const;
    void RefreshDaily() const;
    void RefreshAchievements() const;
    void DailyBadge() const;
    void AchieveBadge() const;
    static void UpdateTopInfo();

    // The ids whose claim is on its way; a guard lets an id go however its routine ends.
    struct ClaimGuard {
        std::set<int>& ids;
        int id;
        ~ClaimGuard() { ids.erase(id); }
    };
    std::set<int> claimingMissions_, claimingAchieves_;
    bool claimingAll_ = false;
};
