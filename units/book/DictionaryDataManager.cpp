/*
 * Claims a team's reward from the server and carries the reply into the player's data.
 * Get_p_platoon_reward sends the request, ApplyReward updates the account and team records, and
 * the list row that asked is then told how it ended. The team records matter beyond the book,
 * because the stat formula reads its team buffs from the same p_Team_List.
 */
#include "units/book/DictionaryDataManager.h"

#include "boot/ServerCall.h"
#include "data/UserDataManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Singleton.h"
#include "units/UnitDataManager.h"
#include "units/book/Dictionary_Platoon_List_Ctr.h"
#include "units/cardinven/CardInvenServices.h"

namespace {
constexpr const char* kOwner = "DictionaryDataManager";
using Outcome = ServerCallResult::Outcome;
}  // namespace

DictionaryDataManager* DictionaryDataManager::Ins() {
    return engine::Singleton<DictionaryDataManager>::Ins("_DictionaryDataManager");
}

bool DictionaryDataManager::ApplyReward(const nlohmann::json& reply) {
    try {
        // Read everything first, so a bad row changes nothing.
        std::vector<rows::Row> accounts;
        for (const auto& row : rows::List(reply, "UserData"))
            accounts.emplace_back(row, "UserData");
        auto teams = rows::ReadList<p_team>(rows::List(reply, "p_team"), "p_team");
        UserDataManager* users = UserDataManager::Ins();
        for (const auto& row : accounts) {
            if (users)
                users->UpdateData(row);
        }
        if (UnitDataManager* units = UnitDataManager::Ins()) {
            for (const p_team& team : teams) {
                // Any held record of the team is removed before the new one is added. The stat
                // formula takes the first match, so an old record left in front would hide the new
                // buff state.
                std::erase_if(units->p_Team_List,
                              [&](const p_team& held) { return held.team_id == team.team_id; });
                units->p_Team_List.push_back(team);
            }
        }
        if (const auto& top = CardInvenServices::Ins().updateTopInfo)
            top();
        return true;
    } catch (const std::exception& error) {
        engine::Debug::LogWarning(std::string(kOwner) + ": team reward not applied: " + error.what());
        return false;
    }
}

engine::Routine DictionaryDataManager::Get_p_platoon_reward(int team_id,
                                                            engine::Ref<Dictionary_Platoon_List_Ctr> row) {
    ServerCall call(kOwner, "api/Dictionary/Get_p_team_rewardEX");
    call.form["player_uid"] = UserDataManager::CurrentPlayerUid();
    call.form["team_id"] = team_id;
    bool applied = false;
    // The callbacks write to locals by reference. These live in the coroutine's frame, which lasts
    // across the wait below.
    call.copy = [&applied](nlohmann::json& reply) { applied = ApplyReward(reply); };
    ServerCallResult ended;
    call.done = [&ended](const ServerCallResult& result) { ended = result; };
    co_await RunServerCall(std::move(call));
    // Code 2 is a success too: the buff popup follows the reward popup.
    if (ended.outcome == Outcome::Failure) {
        // A failure with a code below 1 has no reward to apply, so it shows a popup, if one is
        // hooked up.
        if (ended.code >= 1) {
            applied = ApplyReward(ended.reply);
        } else if (const auto& popup = ServerCallHooks::Ins().failure_popup) {
            popup(PopupText::Key("POPUP_NOT_GET_REWARD"));
        }
    }
    // A good code alone is not enough: a reply that could not be applied ends in ClaimFailed.
    const bool success = applied && ended.code >= 1 &&
                         (ended.outcome == Outcome::Success || ended.outcome == Outcome::Failure);
    // The row is looked up after the wait, since it may be gone by then; the reward stays applied
    // either way.
    if (auto* target = row.get()) {
        if (success)
            target->GetSuccess(ended.code);
        else
            target->ClaimFailed();
    }
}
