/*
 * Holds the player's episodes twice, as a flat list and as a map by unit id, and changes both
 * together when a reply arrives. Reloading and claiming each build a ServerCall whose copy step
 * reads the episode rows and then stores them, while a routine sends the call and waits. The
 * routines return no result: callers read lastReloadSucceeded or lastClaim once the routine has
 * ended. Episodes opened by a claim collect in a queue, which PlayOpenStoryPopup either hands on
 * to the popup routine or empties.
 */
#include "world/story/StoryBookDataManager.h"
#include "engine/ui/ScreenKit.h"

#include <algorithm>

#include "app/popup/PopUpManager.h"
#include "boot/RowReader.h"
#include "data/UserDataManager.h"
#include "engine/core/Singleton.h"
#include "units/InvenDataManager.h"

namespace {
constexpr const char* kOwner = "StoryBookDataManager";
}

StoryBookDataManager* StoryBookDataManager::Ins() {
    return engine::Singleton<StoryBookDataManager>::Ins("_StoryBookDataManager");
}

void StoryBookDataManager::Awake() {
    open_story_popup_routine = {};
}

const std::vector<p_character_story>& StoryBookDataManager::StoriesOf(int unitId) const {
    // A shared empty vector gives units without episodes something to refer to, since the function
    // returns a reference. Looking up with find also keeps the map free of empty entries for
    // unknown units.
    static const std::vector<p_character_story> none;
    auto it = data_p_Character_Story_Dic.find(unitId);
    return it == data_p_Character_Story_Dic.end() ? none : it->second;
}

// The map is filled by copying before the rows are moved into the list; the other way round it
// would be built from an emptied vector. Rows of units 7, 9, 7 give unit 7 two episodes in reply
// order and unit 9 one. An empty reply clears both.
void StoryBookDataManager::ReplaceAll(std::vector<p_character_story> rows) {
    data_p_Character_Story_Dic.clear();
    for (const p_character_story& row : rows)
        data_p_Character_Story_Dic[row.unit_id].push_back(row);
    data_p_Character_Story_List = std::move(rows);
}

// row must not refer to an element of the list or the map: the erase would shift or destroy it
// while it is still being compared and copied. The replaced episode moves to the end, which
// matters to GetOpenStoryId because that goes by order.
void StoryBookDataManager::ReplaceStory(const p_character_story& row) {
    auto same = [&row](const p_character_story& held) { return held.unit_story_id == row.unit_story_id; };
    std::erase_if(data_p_Character_Story_List, same);
    data_p_Character_Story_List.push_back(row);
    std::vector<p_character_story>& unit = data_p_Character_Story_Dic[row.unit_id];
    std::erase_if(unit, same);
    unit.push_back(row);
}

ServerCall StoryBookDataManager::Get_p_character_storyCall() {
    ServerCall call(kOwner, kStoriesPath);
    call.form["player_uid"] = std::to_string(UserDataManager::CurrentPlayerUid());
    engine::Ref<StoryBookDataManager> self(this);
    // Cleared when the call is built, not when it is sent, so the flag reads false from here until
    // the completion sets it.
    lastReloadSucceeded = false;
    call.copy = [self](nlohmann::json& reply) {
        // Every row is read before anything is replaced: a bad row keeps the held episodes.
        std::vector<p_character_story> rows =
            rows::ReadList<p_character_story>(rows::List(reply, "p_character_story"), "p_character_story");
        if (StoryBookDataManager* m = self.get())
            m->ReplaceAll(std::move(rows));
    };
    call.completion =
        engine::kit::WhileAlive(this, [](StoryBookDataManager* m) { m->lastReloadSucceeded = true; });
    call.other_codes = PopupText::Plain("error");
    return call;
}

engine::Routine StoryBookDataManager::Get_p_character_story() {
    co_await RunServerCall(Get_p_character_storyCall());
}

ServerCall StoryBookDataManager::Check_character_story_rewardCall(int storyId, int unitUid) {
    ServerCall call(kOwner, kRewardPath);
    call.form["player_uid"] = std::to_string(UserDataManager::CurrentPlayerUid());
    call.form["story_id"] = std::to_string(storyId);
    call.form["unit_uid"] = std::to_string(unitUid);
    call.copy = engine::kit::WhileAlive(this, [](StoryBookDataManager* m, nlohmann::json& reply) {
        // Read whole first, so a bad row changes nothing.
        auto opened =
            rows::ReadList<p_character_story>(rows::List(reply, "p_character_story"), "p_character_story");
        auto changed = rows::ReadList<p_character_story>(rows::List(reply, "p_story"), "p_character_story");
        std::vector<p_main_inventory_item> items;
        // The items and the UserData record are optional in the reply. When a key is absent, the
        // inventory or the player record stays as it is.
        if (reply.contains("p_main_inventory_item"))
            items = rows::ReadList<p_main_inventory_item>(rows::List(reply, "p_main_inventory_item"),
                                                          "p_main_inventory_item");
        for (p_character_story& row : opened)
            m->open_p_character_story_list.push_back(std::move(row));
        for (const p_character_story& row : changed)
            m->ReplaceStory(row);
        // The reward's items as the server now holds them: each replaces every held stack of its id.
        if (InvenDataManager* inventory = InvenDataManager::Ins()) {
            for (p_main_inventory_item& item : items) {
                std::erase_if(
                    inventory->data_p_main_inventory_item_list,
                    [&](const p_main_inventory_item& held) { return held.item_id == item.item_id; });
                inventory->data_p_main_inventory_item_list.push_back(std::move(item));
            }
        }
        if (reply.contains("UserData")) {
            UserDataManager* users = UserDataManager::Ins();
            for (const auto& row : rows::List(reply, "UserData")) {
                if (users)
                    users->UpdateData(rows::Row(row, "UserData"));
            }
        }
    });
    call.other_codes = PopupText::Plain("error");
    // The server may have paid: the player is told, and the caller reads the episodes again.
    call.reread = [] {};
    return call;
}

engine::Routine StoryBookDataManager::Check_character_story_reward(int storyId, int unitUid) {
    // Set before sending, so if the callback never runs the claim reads as Unanswered and not as
    // the result of an earlier one.
    lastClaim = ClaimEnd::Unanswered;
    ServerCall call = Check_character_story_rewardCall(storyId, unitUid);
    call.done = engine::kit::WhileAlive(this, [](StoryBookDataManager* m, const ServerCallResult& result) {
        if (result.outcome == ServerCallResult::Outcome::Success)
            m->lastClaim = ClaimEnd::Accepted;
        else if (result.outcome == ServerCallResult::Outcome::Failure || result.ToStart())
            m->lastClaim = ClaimEnd::Refused;
        else
            m->lastClaim = ClaimEnd::Unanswered;
    });
    co_await RunServerCall(std::move(call));
    co_yield nullptr;
}

// A missing user manager or missing content record counts as closed, so the queue is emptied then
// too. When stories are open but there is no PopUpManager, the queue is kept and a later call can
// still show it.
void StoryBookDataManager::PlayOpenStoryPopup(engine::GameObject*) {
    const UserDataManager* users = engine::Singleton<UserDataManager>::Existing();
    const bool open = users && users->ContentOpen() && users->ContentOpen()->Flag("character_story") >= 1;
    if (!open) {
        open_p_character_story_list.clear();
        return;
    }
    // The running notice is stopped before the handle is overwritten; otherwise two popup routines
    // could work at the same time and the older one could no longer be stopped through it.
    if (open_story_popup_routine.IsRunning())
        open_story_popup_routine.Stop();
    if (PopUpManager* popups = PopUpManager::Instance())
        open_story_popup_routine = StartCoroutine(popups->CharacterStoryOpenPopup());
}
