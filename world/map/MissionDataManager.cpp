/*
 * Keeps the opened areas and star reward rows in memory and claims star rewards from the server.
 * Lists reach it through hand-off callbacks registered in Awake, or through the reply of a claim,
 * which CopyStarReward spreads over the reward rows, the bag and the unit list. GetStarReward
 * marks a claim in claiming_, builds the request with GetStarRewardCall and runs it as a
 * coroutine; the call's done callback clears the mark.
 */
#include "world/map/MissionDataManager.h"

#include <algorithm>

#include "app/scene/SceneManager.h"
#include "app/sound/SoundIds.h"
#include "app/sound/SoundManager.h"
#include "boot/RowReader.h"
#include "data/UserDataManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Singleton.h"
#include "units/InvenDataManager.h"
#include "units/UnitDataManager.h"

MissionDataManager* MissionDataManager::Ins() {
    return engine::Singleton<MissionDataManager>::Ins("_MissionDataManager");
}

void MissionDataManager::Awake() {
    if (UserDataManager* user = UserDataManager::Ins())
        RegisterHandoffs(*user);
}

void MissionDataManager::RegisterHandoffs(UserDataManager& user) {
    // The callbacks hold a bare `this`, which relies on this component living for the whole run.
    user.handoff["p_area"] = [this](const rows::RowList& list) {
        // Kept in ascending area_id, as the progress reply's rows are (equal ids in reply order).
        std::vector<p_area> areas = rows::ReadList<p_area>(list, "p_area");
        SortByArea(areas);
        playerAreas_ = std::move(areas);
    };
    user.handoff["p_star_reward"] = [this](const rows::RowList& list) {
        starRewards_ = rows::ReadList<p_star_reward>(list, "p_star_reward");
    };
}

void MissionDataManager::SortByArea(std::vector<p_area>& areas) {
    // Stable, so areas 3a, 1, 3b become 1, 3a, 3b.
    std::stable_sort(areas.begin(), areas.end(),
                     [](const p_area& a, const p_area& b) { return a.area_id < b.area_id; });
}

void MissionDataManager::CopyStarReward(const rows::Tables& reply) {
    // The star reward list is read without a Has check, while units and pieces are optional:
    // without them the vectors stay empty and the loops below do nothing.
    auto rewards = rows::ReadList<p_star_reward>(reply.List("p_star_reward"), "p_star_reward");
    std::vector<p_unit> units;
    if (reply.Has("p_unit"))
        units = rows::ReadList<p_unit>(reply.List("p_unit"), "p_unit");
    std::vector<p_equip> equips;
    if (reply.Has("p_equip"))
        equips = rows::ReadList<p_equip>(reply.List("p_equip"), "p_equip");
    // Replaces the whole list; the claimed row is not merged into the old one.
    starRewards_ = std::move(rewards);
    // A granted piece takes the place of any held copy of its uid, at the end of the bag.
    if (InvenDataManager* bag = InvenDataManager::Ins()) {
        for (p_equip& piece : equips) {
            // With uids 5, 7, 9 held and 7 granted, the bag ends as 5, 9, 7. The erase must
            // precede the move, since its test still reads the piece's uid.
            std::erase_if(bag->data_p_equip_list,
                          [&](const p_equip& held) { return held.equip_uid == piece.equip_uid; });
            bag->data_p_equip_list.push_back(std::move(piece));
        }
    }
    // A granted unit likewise, at the end of the units.
    if (UnitDataManager* held = UnitDataManager::Ins()) {
        for (p_unit& unit : units) {
            std::erase_if(held->p_Unit_List, [&](const p_unit& u) { return u.unit_uid == unit.unit_uid; });
            held->p_Unit_List.push_back(std::move(unit));
        }
    }
}

ServerCall MissionDataManager::GetStarRewardCall(const p_star_reward& row, std::function<void()> completion,
                                                 std::function<void()> reread) {
    ServerCall call("MissionDataManager", "api/Mission/GetStarRewardEX");
    call.form["player_uid"] = UserDataManager::CurrentPlayerUid();
    call.form["continent_id"] = row.continent_id;
    call.form["continent_type"] = row.continent_type;
    call.form["star_count"] = row.reward_star_count;
    call.result = ResultForm::Tables(call.result);
    call.copy_tables = [this](const rows::Tables& reply) { CopyStarReward(reply); };
    call.completion = std::move(completion);
    call.other_codes = PopupText::Key("POPUP_ERROR");
    // The server may have given the reward: the progress is read again, and the account with it (the
    // unit or piece the step grants), and the screen shows that.
    engine::Ref<MissionDataManager> self(this);
    call.reread = [self, reread = std::move(reread)] {
        MissionDataManager* m = self.get();
        if (!m)
            return;
        // The coroutine takes its values as parameters, which are copied into its frame; captures
        // would die with the temporary lambda while the load is still awaited.
        m->StartCoroutine([](engine::Ref<MissionDataManager> self,
                             std::function<void()> then) -> engine::Routine {
            if (MissionDataManager* again = self.get()) {
                engine::Coroutine load = again->StartCoroutine(again->Load_PlayerMissionData());
                co_await load;
            }
            // Runs before the account update, which is started but not awaited, so the screen may
            // still see the older account here.
            if (then)
                then();
            if (UserDataManager* user = engine::Singleton<UserDataManager>::Existing(); user && self.get())
                user->StartCoroutine(user->UpdateData(std::function<void()>()));
        }(self, reread));
    };
    return call;
}

void MissionDataManager::GetStarReward(const p_star_reward& row, std::function<void()> completion,
                                       std::function<void()> reread) {
    // The same three values the form posts: while (2, 1, 10) is pending, a claim of (2, 1, 20)
    // still goes out.
    const auto key = std::make_tuple(row.continent_id, row.continent_type, row.reward_star_count);
    if (!claiming_.insert(key).second)
        return;
    // Tested before the move below hands the completion to the call.
    if (completion) {
        if (SoundManager* sound = SoundManager::Instance())
            sound->PlaySFX2(922001);
    }
    ServerCall call = GetStarRewardCall(row, std::move(completion), std::move(reread));
    // Wraps the done handler the call already had. The key is erased first, so that handler could
    // claim the same row again.
    call.done = [this, key, ended = std::move(call.done)](const ServerCallResult& result) {
        claiming_.erase(key);
        if (ended)
            ended(result);
    };
    StartCoroutine(RunServerCall(std::move(call)));
}
