// The player's main-story progress as the world map reads it: the opened areas with their stars, the
// star reward rows, the last main-story area played and how its battle ended, and the star reward
// claim. Found or made on "_MissionDataManager" and kept for the whole run; the player-data replies
// fill the two lists ("p_area", "p_star_reward") through the account manager's hand-off.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

#include "boot/ServerCall.h"
#include "data/master/WorldRecords.h"
#include "data/player/ProgressRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class UserDataManager;

class MissionDataManager : public engine::Component {
  public:
    static MissionDataManager* Ins();

    void Awake() override;
    // Takes "p_area" and "p_star_reward" from the account manager's replies.
    void RegisterHandoffs(UserDataManager& user);

    std::vector<p_area>& GetPlayerAreaInfo_List() { return playerAreas_; }
    std::vector<p_star_reward>& GetPlayerStarRewardList() { return starRewards_; }

    // The area of the last main-story battle, or none.
    std::optional<r_area> LastPlayedMainStoryAreaInfo;
    // The battle result's next-area choice: the scene opens the next area on its return.
    bool clickNextArea = false;
    // How the last battle ended for its area: 2 first clear, 1 more stars than before, 0 otherwise.
    int endState = 0;

    // Claims the star reward of `row` ("api/Mission/GetStarRewardEX"). With a completion the click sound
    // plays first; on success the star reward rows become the reply's and the reply's units and pieces
    // join the owned ones, then the completion runs. A refusal says so and changes nothing; a lost or
    // unreadable reply says so, the progress is loaded again and `reread` runs after that load. A claim
    // of a row whose claim is still on its way is not posted again (a double tap).
    void GetStarReward(const p_star_reward& row, std::function<void()> completion,
                       std::function<void()> reread = {});
    ServerCall GetStarRewardCall(const p_star_reward& row, std::function<void()> completion,
                                 std::function<void()> reread = {});
    // The reply's copy, on its own for the tests: the rows are all read before anything is replaced.
    void CopyStarReward(const rows::Tables& reply);

    // ---- the progress load and the search-entry purchase (MissionDataManagerProgress.cpp) ----
    static constexpr const char* kProgressPath = "api/Mission/GetMissionDataEX";
    static constexpr const char* kBuySearchPath = "api/Common/BuySearchCountEX";
    static constexpr int kSearchEntryPrice = 10;
    // Loads both lists ("api/Mission/GetMissionDataEX"). A refused or unreadable reply keeps the held
    // lists; a reply without one of the lists keeps that list.
    engine::Routine Load_PlayerMissionData();
    ServerCall Load_PlayerMissionDataCall();
    void CopyMissionData(const nlohmann::json& reply);
    void CopyMissionTables(const rows::Tables& reply);
    // Buys more search entries for an area: code 1 refreshes the counts, then the player record, then
    // shows "EXPLORE_COUNT_RECHARGE" and calls back; code 2 asks to go to the shop; any other code
    // shows "FAILED_SUPPLY".
    engine::Routine CoBuySearchModeCount(int areaId, std::function<void()> callback);
    // Raises a popup above the story scenes' layers.
    static void PopUpSetSortingOrder(engine::GameObject* popup);
    // The shop question's yes: the ready-to-battle panel out of sight, then the shop.
    static void MoveToShop(engine::GameObject* clicked);

  private:
    // Ascending area_id, a stable sort: how every reply's area rows are kept.
    static void SortByArea(std::vector<p_area>& areas);

    std::vector<p_area> playerAreas_;
    std::vector<p_star_reward> starRewards_;
    // The rows (continent, mode, star count) whose claim has not ended yet.
    std::set<std::tuple<int, int, int>> claiming_;
    // The areas whose search entries are being bought.
    std::set<int> buyingSearches_;
};
