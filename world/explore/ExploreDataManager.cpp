/*
 * Keeps the player's daily record and completion list, and answers questions about entries, slots
 * and opening days from them. The data comes in two ways, through the hand-offs registered in
 * Awake and through the replies of the two Get calls, and both write the same two members. Each
 * server request is split into a function that builds the call and a coroutine that runs it. The
 * entry check leaves its answer in check_Daily, which callers read after waiting for the
 * coroutine.
 */
#include "world/explore/ExploreDataManager.h"

#include <algorithm>

#include "app/scene/SceneManager.h"
#include "battle/prep/DungeonDays.h"
#include "boot/RowReader.h"
#include "data/InitGameManager.h"
#include "data/UserDataManager.h"
#include "engine/core/Singleton.h"
#include "world/map/WorldMapRules.h"

ExploreDataManager* ExploreDataManager::Ins() {
    return engine::Singleton<ExploreDataManager>::Ins("_ExploreDataManager");
}

void ExploreDataManager::Awake() {
    if (UserDataManager* user = UserDataManager::Ins())
        RegisterHandoffs(*user);
}

void ExploreDataManager::RegisterHandoffs(UserDataManager& user) {
    // Only row 0 is read, since one player has one daily record. The stored functions hold a plain
    // pointer to this manager, so it must live as long as they can be called.
    user.handoff["p_daily_quest"] = [this](const rows::RowList& row) {
        row.ReadAt(0, "p_daily_quest", [this](const rows::Row& r) { data_p_daily_quest = p_daily_quest{r}; });
    };
    user.handoff["p_daily_complete"] = [this](const rows::RowList& list) {
        data_p_daily_complete_List = rows::ReadList<p_daily_complete>(list, "p_daily_complete");
    };
}

ServerCall ExploreDataManager::Get_p_daily_questCall() {
    ServerCall call("ExploreDataManager", "api/Mission/Get_p_daily_questEX");
    call.form["player_uid"] = UserDataManager::CurrentPlayerUid();
    call.copy = [this](nlohmann::json& reply) {
        const rows::Json& list = rows::List(reply, "p_daily_quest");
        // Thrown before the assignment, so an empty reply keeps the record already held.
        if (list.empty())
            throw rows::RowError("p_daily_quest", "p_daily_quest", "the reply holds no row");
        data_p_daily_quest = p_daily_quest{rows::Row(list.front(), "p_daily_quest")};
    };
    call.other_codes = PopupText::Plain("error");
    return call;
}

ServerCall ExploreDataManager::Get_p_daily_completeCall() {
    ServerCall call("ExploreDataManager", "api/Mission/Get_p_daily_completeEX");
    call.form["player_uid"] = UserDataManager::CurrentPlayerUid();
    call.copy = [this](nlohmann::json& reply) {
        // Every row is read before the list is replaced, so a bad row keeps the old list.
        data_p_daily_complete_List =
            rows::ReadList<p_daily_complete>(rows::List(reply, "p_daily_complete"), "p_daily_complete");
    };
    call.other_codes = PopupText::Plain("error");
    return call;
}

ServerCall ExploreDataManager::Check_p_daily_questCall(int area_dungeon_id) {
    ServerCall call("ExploreDataManager", "api/Mission/Check_p_daily_questEX");
    call.form["player_uid"] = UserDataManager::CurrentPlayerUid();
    call.form["area_dungeon_id"] = area_dungeon_id;
    call.copy = [](nlohmann::json&) {};
    // Sets the flag but never clears it. Check_p_daily_quest does the clearing, so code that runs
    // this call by itself must clear the flag first.
    call.completion = [this] { check_Daily = true; };
    call.popups[-1] = PopupText::Key("POPUP_WRONG_APPROACH");
    call.popups[-2] = PopupText::Key("POPUP_TODAY_USE_ALL_TIMES");
    call.popups[-3] = PopupText::Key("POPUP_BELOW_RANK");
    return call;
}

ServerCall ExploreDataManager::Reward_p_daily_questCall(int area_dungeon_id) {
    ServerCall call("ExploreDataManager", "api/Mission/Reward_p_daily_questEX");
    call.form["player_uid"] = UserDataManager::CurrentPlayerUid();
    call.form["area_dungeon_id"] = area_dungeon_id;
    call.copy = [](nlohmann::json&) {};
    call.popups[-1] = PopupText::Key("POPUP_ERROR");
    return call;
}

engine::Routine ExploreDataManager::Get_p_daily_quest() {
    co_await RunServerCall(Get_p_daily_questCall());
}

engine::Routine ExploreDataManager::Get_p_daily_complete() {
    co_await RunServerCall(Get_p_daily_completeCall());
}

engine::Routine ExploreDataManager::Check_p_daily_quest(int area_dungeon_id) {
    // Cleared before the request, so that a yes from an earlier area cannot pass for this one. The
    // flag is shared by all callers, so overlapping checks would overwrite each other's answer.
    check_Daily = false;
    co_await RunServerCall(Check_p_daily_questCall(area_dungeon_id));
}

engine::Routine ExploreDataManager::Reward_p_daily_quest(int area_dungeon_id) {
    ServerCallResult ended;
    ServerCall call = Reward_p_daily_questCall(area_dungeon_id);
    // The result is copied into a local of this coroutine, which stays valid because the coroutine
    // waits for the call before it reads it.
    call.done = [&ended](const ServerCallResult& result) { ended = result; };
    co_await RunServerCall(std::move(call));
    // Yields once more before ending, but only after a success.
    if (ended.outcome == ServerCallResult::Outcome::Success)
        co_yield nullptr;
}

bool ExploreDataManager::CheckOpenHiddenSpace(const r_quest& quest, const engine::DateTime& serverTime) {
    return dungeon_days::OpenOn(quest, serverTime);
}

bool ExploreDataManager::CheckOpenHiddenSpace(const r_quest& quest) const {
    const SceneManager* scene = SceneManager::Ins();
    // Without a scene manager there is no server time to judge by, and the quest counts as closed.
    return scene && CheckOpenHiddenSpace(quest, scene->server_Time);
}

bool ExploreDataManager::IsRecorded(int area_id) const {
    return std::any_of(data_p_daily_complete_List.begin(), data_p_daily_complete_List.end(),
                       [&](const p_daily_complete& row) { return row.area_id == area_id; });
}

// A quest row that is found always sets the limit, even if its unit_id is 0; the fallback is used
// only when the holder or the row is missing. With a limit of 5 and a count of 3, 2 entries are
// left.
int ExploreDataManager::Remaining(int quest_id, int count, int fallbackLimit) {
    int limit = fallbackLimit;
    if (const InitGameManager* holder = InitGameManager::Ins()) {
        if (const r_quest* quest = holder->QuestRow(quest_id))
            limit = quest->unit_id;
    }
    return world::RemainingDaily(limit, count);
}

int ExploreDataManager::SlotQuest(int slot) const {
    // Slots count from 1 and the arrays from 0, so slot 3 reads quest_id[2]. An unknown slot gives
    // 0, the same value as a missing record.
    if (!data_p_daily_quest || slot < 1 || slot > 8)
        return 0;
    return data_p_daily_quest->quest_id[slot - 1];
}

int ExploreDataManager::SlotCount(int slot) const {
    if (!data_p_daily_quest || slot < 1 || slot > 8)
        return 0;
    return data_p_daily_quest->quest_count[slot - 1];
}

// Returns pointers into the master quest list, not copies, so they hold only while that list is
// neither refilled nor resized.
std::vector<const r_quest*> ExploreDataManager::HiddenSpaceQuests() {
    std::vector<const r_quest*> quests;
    if (const InitGameManager* holder = InitGameManager::Ins()) {
        for (const r_quest& quest : holder->data_r_quest_list) {
            if (quest.station_id == kHiddenSpaceStation)
                quests.push_back(&quest);
        }
    }
    // The order matters to anyone who matches a position in the result to a daily slot, since the
    // master table need not be sorted.
    std::stable_sort(quests.begin(), quests.end(),
                     [](const r_quest* a, const r_quest* b) { return a->quest_id < b->quest_id; });
    return quests;
}
