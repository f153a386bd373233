// The player's daily-limited contents: today's entries per daily quest (p_daily_quest), the daily areas
// the server has recorded (p_daily_complete), the four "api/Mission/" calls over them (among them the
// server's check that an entry is allowed now) and the weekday rule of the hidden spaces. One instance
// on "_ExploreDataManager" for the whole run.
//
// Entries left today for a quest are the quest's "unit_id" (its entries a day) less its slot's count;
// below 1 the quest is used up for today. Slot 1 is the simulator room (352101), slot 2 the lost
// library (352102), slots 3 to 5 the hidden-space quests of station 322103 in quest_id order.
#pragma once

#include <optional>
#include <vector>

#include "boot/ServerCall.h"
#include "data/master/WorldRecords.h"
#include "data/player/ProgressRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/platform/DateTime.h"

class UserDataManager;

class ExploreDataManager : public engine::Component {
  public:
    static constexpr int kSimulatorRoomQuest = 352101;
    static constexpr int kLostLibraryQuest = 352102;
    static constexpr int kHiddenSpaceStation = 322103;

    static ExploreDataManager* Ins();
    void Awake() override;
    // The player-data replies refill the record and the list through the account manager's hand-off.
    void RegisterHandoffs(UserDataManager& user);

    std::optional<p_daily_quest> data_p_daily_quest;
    std::vector<p_daily_complete> data_p_daily_complete_List;

    engine::Routine Get_p_daily_quest();
    engine::Routine Get_p_daily_complete();
    // Asks the server whether the area (or dungeon stage) may be entered now; Get_Check_Daily tells.
    engine::Routine Check_p_daily_quest(int area_dungeon_id);
    bool Get_Check_Daily() const { return check_Daily; }
    engine::Routine Reward_p_daily_quest(int area_dungeon_id);

    ServerCall Get_p_daily_questCall();
    ServerCall Get_p_daily_completeCall();
    ServerCall Check_p_daily_questCall(int area_dungeon_id);
    ServerCall Reward_p_daily_questCall(int area_dungeon_id);

    // Whether the quest is open today, by the weekday of the server's time (not the device's).
    bool CheckOpenHiddenSpace(const r_quest& quest) const;
    static bool CheckOpenHiddenSpace(const r_quest& quest, const engine::DateTime& serverTime);

    // The daily area is recorded in the completion list (repeats count once).
    bool IsRecorded(int area_id) const;
    // Entries left today of a quest: the limit of the r_quest row whose quest_id is `quest_id` (or
    // `fallbackLimit` without one) less `count`.
    static int Remaining(int quest_id, int count, int fallbackLimit = 0);
    // The slot's quest id and count (slot 1..8); 0 and 0 while no record has arrived.
    int SlotQuest(int slot) const;
    int SlotCount(int slot) const;
    // The hidden-space quests of station 322103, by quest_id.
    static std::vector<const r_quest*> HiddenSpaceQuests();

  private:
    bool check_Daily = false;
};
