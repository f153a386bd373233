/*
 * Keeps the player's daily missions and achievements ready for the quest page and claims their
 * rewards. Account rows are joined with the master tables, given a progress count and a target,
 * and sorted so that claimable ones come first; the badge checks read the result. Each claim
 * routine builds a ServerCall whose handlers write into the routine's own locals, awaits it, then
 * reloads the account, rebuilds the lists and redraws the open page. A claim already on its way is
 * not sent twice, and a lost reply leads to ReadClaimsAgain.
 */
#include "features/missions/DailyMissionDataManager.h"

#include <algorithm>
#include <set>

#include "app/lobby/Topinfo_Moonkindle_Ctr.h"
#include "boot/RowList.h"
#include "data/InitGameManager.h"
#include "data/UserDataManager.h"
#include "engine/core/Debug.h"
#include "engine/core/OnExit.h"
#include "engine/core/Singleton.h"
#include "features/missions/Quest_Page_Ctr.h"
#include "units/UnitDataManager.h"
#include "world/map/MissionDataManager.h"

namespace {

constexpr const char* kOwner = "DailyMissionDataManager";

// A missing arena record or a field that cannot be read counts as 0, so one bad row does not stop
// the achievements from being built.
int ArenaField(const char* key) {
    UserDataManager* users = UserDataManager::Ins();
    if (!users || !users->userArenaInfo)
        return 0;
    try {
        return rows::Row(*users->userArenaInfo, "p_arena_info").Int(key);
    } catch (const std::exception&) {
        return 0;
    }
}

// The largest area of station 322103 whose first mission is done, among the areas of one hundreds digit.
int LargestArea(const std::vector<p_area>& areas, int digit) {
    int best = 0;
    for (const p_area& a : areas) {
        // The digit is the third from the right of the area id: for 1234, 1234 / 100 is 12 and 12
        // % 10 is 2. With no match the result is 0.
        if (a.station_id == 322103 && a.mission1 >= 1 && (a.area_id / 100) % 10 == digit)
            best = std::max(best, a.area_id);
    }
    return best;
}

// Takes the first match in list order, not the largest id, and 0 when no area of the station is
// cleared.
int FirstClearedArea(const std::vector<p_area>& areas, int station) {
    for (const p_area& a : areas) {
        if (a.station_id == station && a.mission1 > 0)
            return a.area_id;
    }
    return 0;
}

}  // namespace

DailyMissionDataManager* DailyMissionDataManager::Ins() {
    return engine::Singleton<DailyMissionDataManager>::Ins("_DailyMissionDataManager");
}

void DailyMissionDataManager::Awake() {
    InitManager();
    if (UserDataManager* user = UserDataManager::Ins())
        RegisterHandoffs(*user);
}

void DailyMissionDataManager::RegisterHandoffs(UserDataManager& user) {
    // Rows handed over by the account go the same way as a reply to DailyMissionCall. The list is
    // read completely before ReplaceDailyMissions clears the old one, so a row that throws leaves
    // the old missions standing.
    user.handoff["p_DailyMission"] = [this](const rows::RowList& list) {
        ReplaceDailyMissions(rows::ReadList<p_DailyMission>(list, "p_DailyMission"));
    };
}

// Copies both master tables, and does nothing once both are filled. The rebuilding methods call it
// first, so tables that were empty at startup are picked up as soon as the master data has them.
void DailyMissionDataManager::TakeMasterRows() {
    if (!ref_daily_mission.empty() && !ref_achievement.empty())
        return;
    if (InitGameManager* master = InitGameManager::Ins()) {
        ref_daily_mission = master->RefDailyMission;
        ref_achievement = master->data_r_achieve_list;
    }
}

// Achievements are rebuilt at once from the account's rows, but the daily list stays empty until
// the server or the account hands over its missions.
void DailyMissionDataManager::InitManager() {
    TakeMasterRows();
    daily_mission_data_list.clear();
    for (auto& group : achieveList)
        group.clear();
    InitAchieveData();
}

const r_daily_mission* DailyMissionDataManager::MissionRef(int mission_id) const {
    auto it = ref_daily_mission.find(mission_id);
    return it == ref_daily_mission.end() ? nullptr : &it->second;
}

// Files one row and fills in what the server does not send. counter is the index the next row will
// get, so it has to equal the size of the list on entry; ReplaceDailyMissions starts both at 0.
void DailyMissionDataManager::SetDailyMissionDataList(p_DailyMission row, int& counter) {
    const r_daily_mission* ref = MissionRef(row.mission_id);
    // The main mission is kept apart from the list, so the sorting does not touch it and
    // CheckDailyReward has to ask for it separately. Unknown to the master data, it gets a target
    // of 0.
    if (row.mission_id == kMainMissionId) {
        row.max_count = ref ? ref->Mission_Clear_Count : 0;
        daily_main_mission = row;
        return;
    }
    // A mission the master data does not know cannot be drawn or claimed: left out.
    if (!ref) {
        engine::Debug::LogDebug(std::string(kOwner) + ": mission " + std::to_string(row.mission_id) +
                                " is not in the master data, left out");
        return;
    }
    daily_mission_data_list.push_back(row);
    p_DailyMission& filed = daily_mission_data_list[static_cast<size_t>(counter)];
    filed.max_count = ref->Mission_Clear_Count;
    // A target of 3 is complete at a count of 3 or more, and not at 2.
    filed.is_complete = filed.achieve_count >= filed.max_count ? 1 : 0;
    ++counter;
}

void DailyMissionDataManager::DailyMissionDataListOrderBy() {
    std::vector<p_DailyMission> sorted = daily_mission_data_list;
    // Puts claimable missions on top, then those still in progress, then those already claimed;
    // within each part the lower mission id comes first.
    std::stable_sort(sorted.begin(), sorted.end(), [](const p_DailyMission& a, const p_DailyMission& b) {
        if (a.get_reward != b.get_reward)
            return a.get_reward < b.get_reward;
        if (a.is_complete != b.is_complete)
            return a.is_complete > b.is_complete;
        return a.mission_id < b.mission_id;
    });
    daily_mission_data_list = std::move(sorted);
}

void DailyMissionDataManager::ReplaceDailyMissions(std::vector<p_DailyMission> rows) {
    // Needed before the first row is filed: with an empty master table every row but the main
    // mission would be left out.
    TakeMasterRows();
    daily_mission_data_list.clear();
    int counter = 0;
    for (p_DailyMission& row : rows)
        SetDailyMissionDataList(row, counter);
    DailyMissionDataListOrderBy();
}

// The hundreds of the kind give the tab: 101 is group 0, 314 is group 2, 403 is group 3. A kind
// below 100 or beyond the last group has none.
std::optional<int> DailyMissionDataManager::GroupOf(int kind) {
    const int group = kind / 100 - 1;
    if (kind < 100 || group < 0 || group >= achieveGroupCount)
        return std::nullopt;
    return group;
}

// Builds the tabs in three steps: file the account's rows by group, give each its count and
// target, sort each group. The rows are copies, so a change to p_achieve_list shows only after
// this runs again. Without an account the groups are left empty.
void DailyMissionDataManager::InitAchieveData() {
    TakeMasterRows();
    for (auto& group : achieveList)
        group.clear();
    UserDataManager* users = UserDataManager::Ins();
    if (!users)
        return;
    for (const auto& [id, row] : users->p_achieve_list) {
        // Rank-up rows come in the same account table but belong to none of the tabs.
        if (row.achieve_kind == kRankUpKind)
            continue;
        const std::optional<int> group = GroupOf(row.achieve_kind);
        // A kind of no group has no tab to be shown on.
        if (!group) {
            engine::Debug::LogDebug(std::string(kOwner) + ": achievement kind " +
                                    std::to_string(row.achieve_kind) + " has no tab, left out");
            continue;
        }
        achieveList[static_cast<size_t>(*group)].push_back(row);
    }
    for (auto& group : achieveList) {
        for (p_achieve& row : group) {
            // The count is worked out from the player's current state and replaces whatever the
            // row carried.
            row.achieve_count = GetAchieveCount(row.achieve_kind);
            auto ref = ref_achievement.find(row.achieve_id);
            row.max_count = ref == ref_achievement.end() ? 0 : ref->second.clear_count;
            // Whole-number division: 7 / 5 is 1, so the row is clear, while 4 / 5 is 0 and it is
            // not. A target of 0 is tested first, which avoids dividing by zero and leaves the row
            // not clear.
            row.is_clear = row.max_count != 0 && row.achieve_count / row.max_count > 0 ? 1 : 0;
        }
        std::vector<p_achieve> sorted = group;
        // The same order as the daily list: claimable, in progress, claimed, then by id.
        std::stable_sort(sorted.begin(), sorted.end(), [](const p_achieve& a, const p_achieve& b) {
            if (a.get_reward != b.get_reward)
                return a.get_reward < b.get_reward;
            if (a.is_clear != b.is_clear)
                return a.is_clear > b.is_clear;
            return a.achieve_id < b.achieve_id;
        });
        group = std::move(sorted);
    }
}

// Turns an achievement kind into the player's progress. Most kinds read a counter the server
// keeps; others are worked out from areas, units, arena results or room products. Whatever is not
// loaded counts as nothing, so the result is then usually 0 and never an error.
int DailyMissionDataManager::GetAchieveCount(int kind) const {
    UserDataManager* users = UserDataManager::Ins();
    const p_achieve_userdata counters =
        users && users->achieveData ? *users->achieveData : p_achieve_userdata{};
    // Stands in when there is no mission manager. It is static because areas is a reference and
    // needs a list that outlives the expression.
    static const std::vector<p_area> kNoAreas;
    MissionDataManager* missions = engine::Singleton<MissionDataManager>::Existing();
    const std::vector<p_area>& areas = missions ? missions->GetPlayerAreaInfo_List() : kNoAreas;
    static const std::vector<p_unit> kNoUnits;
    UnitDataManager* unitManager = engine::Singleton<UnitDataManager>::Existing();
    const std::vector<p_unit>& units = unitManager ? unitManager->p_Unit_List : kNoUnits;
    switch (kind) {
        case 101:
            return counters.kill_monster;
        case 102:
            return counters.count_clear_stage;
        case 103:
            return counters.last_clear_n;
        case 104:
            return counters.last_clear_h;
        case 107:
            return counters.count_clear_searchmode;
        case 108:
            return counters.count_supply;
        case 109:
            return counters.count_simul;
        case 110:
            return counters.count_lib;
        case 111:
        case 122:
            return counters.count_arena_rank;
        case 112:
        case 123:
            // Battles fought are wins plus losses: 7 won and 3 lost give 10.
            return ArenaField("attack_win") + ArenaField("attack_lose");
        case 113:
        case 124:
            return ArenaField("attack_win");
        case 114:
            return counters.count_explore;
        // Kinds 115 to 117 and 119 to 121 return an area id, not a number of things done. It is
        // compared with clear_count like any other count, so a higher area id also meets a lower
        // target. Note that 116 reads digit 3 and 117 digit 2.
        case 115:
            return LargestArea(areas, 1);
        case 116:
            return LargestArea(areas, 3);
        case 117:
            return LargestArea(areas, 2);
        case 118:
            return counters.count_dungeon;
        case 119:
            return FirstClearedArea(areas, 321109);
        case 120:
            return FirstClearedArea(areas, 321209);
        case 121:
            return FirstClearedArea(areas, 321309);
        case 201:
            return counters.count_get_equip;
        case 203:
            return static_cast<int>(units.size());
        case 205:
            return counters.get_gold;
        case 206: {
            // Counts different products, not rows: ids 5, 5 and 8 give 2.
            std::set<int> products;
            if (users) {
                for (const rows::Json& row : users->p_myRoom_Product_list) {
                    try {
                        products.insert(rows::Row(row, "p_myRoom_product").Int("product_id"));
                    } catch (const std::exception& e) {
                        // One bad row leaves the others counted; the log says which table and key.
                        engine::Debug::LogWarning(std::string(kOwner) + ": " + e.what());
                    }
                }
            }
            return static_cast<int>(products.size());
        }
        case 301:
            return counters.used_capsule;
        case 302:
            return counters.used_gold;
        case 303:
            return counters.used_dia;
        case 304:
            return counters.item_gacha;
        case 305:
            return counters.count_unit_enhance;
        case 306: {
            // Adds the levels gained above the first: skills at 3, 1 and 5 give 2 + 0 + 4 = 6. A
            // level of 0 is skipped, as it would otherwise take one away.
            int sum = 0;
            for (const p_unit& u : units) {
                for (int lv : {u.skill_1_lv, u.skill_2_lv, u.skill_3_lv}) {
                    if (lv > 0)
                        sum += lv - 1;
                }
            }
            return sum;
        }
        // Counts units, not link steps: a unit with link 3 adds 1, the same as one with link 1.
        case 307:
            return static_cast<int>(
                std::count_if(units.begin(), units.end(), [](const p_unit& u) { return u.link > 0; }));
        case 308: {
            // Adds the rarity each unit gained since birth: born at 2 and now at 4 gives 2.
            int sum = 0;
            for (const p_unit& u : units)
                sum += u.rare_type - u.birth_rare_type;
            return sum;
        }
        case 309:
            return static_cast<int>(
                std::count_if(units.begin(), units.end(), [](const p_unit& u) { return u.cavalier > 0; }));
        case 310:
            return counters.item_enhance;
        case 311:
            return counters.item_sell;
        case 312:
            return counters.item_enchant;
        case 313:
            return counters.count_gacha;
        case 314:
            return counters.count_incubate_char;
        case 401:
            return users && users->userData ? users->userData->player_level : 0;
        case 402:
            return counters.count_d_mission;
        case 403:
            return counters.count_login;
        // A kind not handled here shows no progress.
        default:
            return 0;
    }
}

// True as soon as one reward can be claimed. Counts are compared with the master table directly,
// so a mission the table does not know never lights the badge.
bool DailyMissionDataManager::CheckDailyReward() const {
    if (daily_main_mission && daily_main_mission->get_reward == 0) {
        const r_daily_mission* ref = MissionRef(kMainMissionId);
        if (ref && daily_main_mission->achieve_count >= ref->Mission_Clear_Count)
            return true;
    }
    for (const p_DailyMission& row : daily_mission_data_list) {
        const r_daily_mission* ref = MissionRef(row.mission_id);
        if (row.get_reward == 0 && ref && row.achieve_count >= ref->Mission_Clear_Count)
            return true;
    }
    return false;
}

bool DailyMissionDataManager::CheckAchieveReward() const {
    for (int g = 0; g < achieveGroupCount; ++g) {
        if (CheckAchieveReward(g))
            return true;
    }
    return false;
}

// Reads the counts and targets stored by InitAchieveData, so that has to run after a reload before
// the badge is asked for. A group out of range has nothing to claim.
bool DailyMissionDataManager::CheckAchieveReward(int group) const {
    if (group < 0 || group >= achieveGroupCount)
        return false;
    const auto& rows = achieveList[static_cast<size_t>(group)];
    return std::any_of(rows.begin(), rows.end(), [](const p_achieve& r) {
        return r.achieve_count >= r.max_count && r.get_reward == 0;
    });
}

// ---- calls ----

ServerCall DailyMissionDataManager::DailyMissionCall() {
    ServerCall call(kOwner, kDailyPath);
    call.form["player_uid"] = UserDataManager::CurrentPlayerUid();
    call.result = ResultForm::None();
    call.copy = [this](nlohmann::json& reply) {
        // Every row is read before the list changes.
        std::vector<p_DailyMission> rows = rows::ReadList<p_DailyMission>(reply.at("mission"), "mission");
        ReplaceDailyMissions(std::move(rows));
    };
    // Only logs: after a failed call the missions read earlier stay in place. The path is captured
    // by value because the call object is handed on to the caller.
    call.done = [path = call.path](const ServerCallResult& result) {
        if (result.outcome == ServerCallResult::Outcome::TransportError)
            engine::Debug::LogDebug(std::string(kOwner) + ": " + path + " did not reach the server");
    };
    return call;
}

// code is captured by reference and written when the call ends, so the caller's variable has to
// live until then; the claim routines keep it in their own frame across the await.
ServerCall DailyMissionDataManager::MissionRewardCall(int mission_id, int& code) {
    ServerCall call(kOwner, kMissionRewardPath);
    call.form["player_uid"] = UserDataManager::CurrentPlayerUid();
    call.form["mission_id"] = mission_id;
    call.result = ResultForm::Default();
    // A refusal (the reward taken before, the mission not done) is told in the text table's words.
    call.other_codes = PopupText::Key(kNoRewardText);
    call.done = [&code](const ServerCallResult& result) {
        // Only an answer from the server brings its code. Any other outcome gives 0, which the
        // claim routines treat as not granted, since they go on only with 1.
        code = result.outcome == ServerCallResult::Outcome::Success ||
                       result.outcome == ServerCallResult::Outcome::Failure
                   ? result.code
                   : 0;
    };
    return call;
}

ServerCall DailyMissionDataManager::AchieveRewardCall(int achieve_id, int& code) {
    ServerCall call(kOwner, kAchieveRewardPath);
    call.form["player_uid"] = UserDataManager::CurrentPlayerUid();
    call.form["achieve_id"] = achieve_id;
    call.result = ResultForm::ResultList("data", true);
    call.other_codes = PopupText::Key(kNoRewardText);
    call.done = [&code, path = call.path](const ServerCallResult& result) {
        if (result.outcome == ServerCallResult::Outcome::TransportError)
            engine::Debug::LogDebug(std::string(kOwner) + ": " + path + " did not reach the server");
        code = result.outcome == ServerCallResult::Outcome::Success ||
                       result.outcome == ServerCallResult::Outcome::Failure
                   ? result.code
                   : 0;
    };
    return call;
}

// Adds up rows of the same item and keeps the order of first appearance: (101, 5), (202, 1), (101,
// 3) become (101, 8), (202, 1).
std::vector<RewardItemInfo> DailyMissionDataManager::MergeRewards(const nlohmann::json& list) {
    std::vector<RewardItemInfo> merged;
    for (const nlohmann::json& json : list) {
        rows::Row row(json, "reward");
        const int id = row.Int("reward_id");
        const int amount = row.Int("reward_amount");
        auto same = std::find_if(merged.begin(), merged.end(),
                                 [id](const RewardItemInfo& r) { return r.item_id == id; });
        if (same != merged.end()) {
            same->count += amount;
        } else {
            RewardItemInfo info;
            info.item_id = id;
            info.count = amount;
            merged.push_back(info);
        }
    }
    return merged;
}

ServerCall DailyMissionDataManager::MissionRewardAllCall(int mission_type,
                                                         std::vector<RewardItemInfo>& rewards, bool& read) {
    ServerCall call(kOwner, kMissionRewardAllPath);
    call.form["player_uid"] = UserDataManager::CurrentPlayerUid();
    call.form["mission_type"] = mission_type;
    call.result = ResultForm::None();
    // The merged list is finished before it is assigned, so a reply with a broken row leaves
    // rewards as it was.
    call.copy = [&rewards](nlohmann::json& reply) { rewards = MergeRewards(reply.at("reward")); };
    call.done = [&read, path = call.path](const ServerCallResult& result) {
        if (result.outcome == ServerCallResult::Outcome::TransportError)
            engine::Debug::LogDebug(std::string(kOwner) + ": " + path + " did not reach the server");
        // Tells a reply that was read from one that was not, which an empty rewards list alone
        // cannot do.
        read = result.outcome == ServerCallResult::Outcome::Success;
    };
    return call;
}

engine::Routine DailyMissionDataManager::CoGetpDailyMission() {
    co_await RunServerCall(DailyMissionCall());
}

engine::Routine DailyMissionDataManager::CoGetpDailyMissionReward(int mission_id,
                                                                  std::function<void()> completion) {
    // A claim of a mission still on its way is not posted again; the first one answers its control.
    if (!claimingMissions_.insert(mission_id).second)
        co_return;
    // Stands right behind the insert, so that every later way out of the routine passes through
    // it.
    ClaimGuard guard{claimingMissions_, mission_id};
    int code = 0;
    bool timestampRefused = false;
    ServerCall call = MissionRewardCall(mission_id, code);
    // Wraps the handler set by MissionRewardCall: that one still fills code, and this one also
    // notes whether the result sends the player back to the start.
    call.done = [&timestampRefused, own = std::move(call.done)](const ServerCallResult& result) {
        own(result);
        timestampRefused = result.ToStart();
    };
    bool lost = false;
    call.reread = [&lost] { lost = true; };
    co_await RunServerCall(std::move(call));
    // In that case nothing more is done here: rt_type keeps its value and the completion is not
    // called.
    if (timestampRefused)
        co_return;
    rt_type = code;
    engine::Debug::LogDebug(std::string(kOwner) + ": mission reward result " + std::to_string(code));
    // The handler only raised the flag; the reading itself has to be awaited, so it is done here,
    // before the code is judged.
    if (lost)
        co_await ReadClaimsAgain();
    // A refused claim still calls the completion, unlike the achievement claims, which end
    // silently.
    if (code != 1) {
        if (completion)
            completion();
        co_return;
    }
    co_await CoGetpDailyMission();
    RefreshDaily();
    if (const r_daily_mission* ref = MissionRef(mission_id))
        ShowReward(ref->Reward, ref->Reward_amount);
    if (UserDataManager* users = UserDataManager::Ins())
        co_await users->UpdateData(nullptr);
    UpdateTopInfo();
    DailyBadge();
    UpdateTopInfo();
    if (UserDataManager* users = UserDataManager::Ins())
        co_await users->CoGetAchieveData();
    // The badge looks at stored counts, so the lists are rebuilt from the fresh counters before
    // AchieveBadge asks.
    InitAchieveData();
    AchieveBadge();
    if (completion)
        completion();
}

engine::Routine DailyMissionDataManager::CoGetAchieveReward(int achieve_id,
                                                            std::function<void()> completion) {
    if (!claimingAchieves_.insert(achieve_id).second)
        co_return;
    ClaimGuard guard{claimingAchieves_, achieve_id};
    int code = 0;
    bool lost = false;
    ServerCall call = AchieveRewardCall(achieve_id, code);
    call.reread = [&lost] { lost = true; };
    co_await RunServerCall(std::move(call));
    rt_type = code;
    if (lost)
        co_await ReadClaimsAgain();
    if (code != 1)
        co_return;
    // Marked in the account's rows first, so that a rebuild before the next reload already sees
    // the reward as taken.
    MarkAchieveReceived(achieve_id);
    auto ref = ref_achievement.find(achieve_id);
    UserDataManager* users = UserDataManager::Ins();
    // With a completion only the account, the top bar and the reward display are updated here; the
    // achievements are not reloaded, and redrawing them is left to the caller. Without one, the
    // routine also rebuilds the tabs and sets the badge.
    if (completion) {
        if (users)
            co_await users->UpdateData(nullptr);
        UpdateTopInfo();
        if (ref != ref_achievement.end())
            ShowReward(ref->second.reward, ref->second.reward_amount);
        completion();
        co_return;
    }
    if (users)
        co_await users->CoGetAchieveData();
    // The page draws achieveList, so it has to be rebuilt between the reload and
    // RefreshAchievements.
    InitAchieveData();
    RefreshAchievements();
    if (ref != ref_achievement.end())
        ShowReward(ref->second.reward, ref->second.reward_amount);
    if (users)
        co_await users->UpdateData(nullptr);
    UpdateTopInfo();
    AchieveBadge();
    UpdateTopInfo();
}

// The bare claim: it marks the row and calls back, but shows no reward, reloads no account and
// redraws nothing. Only a lost reply brings the full reading through ReadClaimsAgain.
engine::Routine DailyMissionDataManager::CoGetAchieveRewardSimple(int achieve_id,
                                                                  std::function<void()> completion) {
    if (!claimingAchieves_.insert(achieve_id).second)
        co_return;
    ClaimGuard guard{claimingAchieves_, achieve_id};
    int code = 0;
    ServerCall call = AchieveRewardCall(achieve_id, code);
    call.timestamp_check = false;
    bool lost = false;
    call.reread = [&lost] { lost = true; };
    co_await RunServerCall(std::move(call));
    rt_type = code;
    if (lost)
        co_await ReadClaimsAgain();
    if (code != 1)
        co_return;
    MarkAchieveReceived(achieve_id);
    if (completion)
        completion();
}

engine::Routine DailyMissionDataManager::CoGetAchieveRewardAll(int mission_type,
                                                               std::function<void()> completion) {
    if (claimingAll_)
        co_return;
    // One claim-all at a time for all types, so a claim of the achievements also holds back one of
    // the daily missions.
    claimingAll_ = true;
    // Also when the routine is stopped on its way.
    const engine::OnExit guard{[this] { claimingAll_ = false; }};
    std::vector<RewardItemInfo> rewards;
    bool read = false;
    bool lost = false;
    ServerCall call = MissionRewardAllCall(mission_type, rewards, read);
    call.reread = [&lost] { lost = true; };
    co_await RunServerCall(std::move(call));
    if (lost)
        co_await ReadClaimsAgain();
    // An unread reply ends here without the completion. A reply that was read goes on even with no
    // rewards in it.
    if (!read)
        co_return;
    rt_type = 1;
    if (!rewards.empty()) {
        ShowRewards(rewards);
    } else if (const auto& popup = ServerCallHooks::Ins().failure_popup) {
        // Nothing granted: the server found nothing to claim.
        popup(PopupText::Key(kNoRewardText));
    }
    UserDataManager* users = UserDataManager::Ins();
    // A type below 1 is the daily missions; from 1 up it is the achievements. Each branch reloads
    // and redraws its own page, and both set the achievement badge after the counters are fresh.
    if (mission_type < 1) {
        co_await CoGetpDailyMission();
        RefreshDaily();
        if (users)
            co_await users->UpdateData(nullptr);
        DailyBadge();
        UpdateTopInfo();
        if (users)
            co_await users->CoGetAchieveData();
        InitAchieveData();
        AchieveBadge();
    } else {
        if (users)
            co_await users->CoGetAchieveData();
        InitAchieveData();
        RefreshAchievements();
        if (users)
            co_await users->UpdateData(nullptr);
        AchieveBadge();
        UpdateTopInfo();
    }
    // Cleared ahead of the guard, so a completion that starts another claim-all is not turned
    // away.
    claimingAll_ = false;
    if (completion)
        completion();
}

// ---- refreshes of the open quest page ----

void DailyMissionDataManager::ShowReward(int item_id, int count) const {
    // With no quest page open the reward is not displayed, though it has been granted.
    if (Quest_Page_Ctr* page = Quest_Page_Ctr::Current())
        page->SetRewardItem(item_id, count);
}

void DailyMissionDataManager::ShowRewards(const std::vector<RewardItemInfo>& rewards) const {
    if (Quest_Page_Ctr* page = Quest_Page_Ctr::Current())
        page->SetRewardItem(rewards);
}

// A claim whose reply was lost or could not be read may have been granted: the player has been told,
// and the missions, the account (its "p_achieve" rows hold the rank-up rewards received) and the
// achievements are read again and drawn as the server holds them.
engine::Routine DailyMissionDataManager::ReadClaimsAgain() {
    // The manager may be destroyed during an await, so its members are used again only after this
    // handle has been checked.
    engine::Ref<DailyMissionDataManager> self(this);
    co_await CoGetpDailyMission();
    if (!self.get())
        co_return;
    RefreshDaily();
    UserDataManager* users = UserDataManager::Ins();
    if (users)
        co_await users->UpdateData(nullptr);
    UpdateTopInfo();
    if (users)
        co_await users->CoGetAchieveData();
    if (!self.get())
        co_return;
    // Runs after both the account and the counters have been read, as it draws on both.
    InitAchieveData();
    RefreshAchievements();
    if (Quest_Page_Ctr* page = Quest_Page_Ctr::Current())
        page->RefreshRankUpPage();
    DailyBadge();
    AchieveBadge();
}

// An accepted claim stands in the player's rows until the next reload brings the server's own.
void DailyMissionDataManager::MarkAchieveReceived(int achieve_id) const {
    UserDataManager* users = UserDataManager::Ins();
    if (!users)
        return;
    // The brackets create the row when the account has none for this achievement, so the id and
    // kind are filled in below.
    p_achieve& row = users->p_achieve_list[achieve_id];
    row.achieve_id = achieve_id;
    // InitAchieveData files rows by kind, and a new row with kind 0 would be left out of every
    // tab.
    if (row.achieve_kind == 0) {
        const auto ref = ref_achievement.find(achieve_id);
        if (ref != ref_achievement.end())
            row.achieve_kind = ref->second.achieve_kind;
    }
    row.get_reward = 1;
}

void DailyMissionDataManager::RefreshDaily() const {
    if (Quest_Page_Ctr* page = Quest_Page_Ctr::Current())
        page->RefreshDailyPage();
}

void DailyMissionDataManager::RefreshAchievements() const {
    if (Quest_Page_Ctr* page = Quest_Page_Ctr::Current())
        page->RefreshAchievementPage();
}

// Tab 0 is the daily page and tab 1 the achievements, as AchieveBadge uses it. Both ask the stored
// lists, so they are called after the lists are rebuilt.
void DailyMissionDataManager::DailyBadge() const {
    if (Quest_Page_Ctr* page = Quest_Page_Ctr::Current())
        page->SetTabBadge(0, CheckDailyReward());
}

void DailyMissionDataManager::AchieveBadge() const {
    if (Quest_Page_Ctr* page = Quest_Page_Ctr::Current())
        page->SetTabBadge(1, CheckAchieveReward());
}

void DailyMissionDataManager::UpdateTopInfo() {
    if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get())
        bar->Update_Topinfo();
}
