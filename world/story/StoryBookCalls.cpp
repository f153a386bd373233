// The story book's calls that only the server's code answers, the affinity list, the sub-story reward
// and the episodes opened for a set of units.
#include "boot/RowReader.h"
#include "data/UserDataManager.h"
#include "world/story/StoryBookDataManager.h"

namespace {

constexpr const char* kOwner = "StoryBookDataManager";

// Shared start of the calls below that send the player's uid and show the POPUP_ERROR text for a
// code with no popup of its own. Ids go into the form as decimal text, so 42 is sent as "42".
ServerCall StoryCall(const char* path) {
    ServerCall call(kOwner, path);
    call.form["player_uid"] = std::to_string(UserDataManager::CurrentPlayerUid());
    call.other_codes = PopupText::Key("POPUP_ERROR");
    return call;
}

ServerCall StoryUnitCall(const char* path, int storyId, int unitUid) {
    ServerCall call = StoryCall(path);
    call.form["story_id"] = std::to_string(storyId);
    call.form["unit_uid"] = std::to_string(unitUid);
    return call;
}

// Only the Success outcome counts. A refusal and a call that got no usable answer both give false,
// so a routine that must tell them apart has to look at the outcome itself.
bool Succeeded(const ServerCallResult& result) {
    return result.outcome == ServerCallResult::Outcome::Success;
}

}  // namespace

// The callback writes to ok by reference; ok lives in the coroutine's frame, so it is still there
// when the co_await resumes. The caller is not told the result: success shows only as one extra
// yield before the routine ends.
engine::Routine StoryBookDataManager::Renew_character_story_getDate(int storyId, int unitUid) {
    bool ok = false;
    ServerCall call = StoryUnitCall(kRenewDatePath, storyId, unitUid);
    call.done = [&ok](const ServerCallResult& r) { ok = Succeeded(r); };
    co_await RunServerCall(std::move(call));
    if (ok)
        co_yield nullptr;
}

ServerCall StoryBookDataManager::Update_character_affinityCall(int unitOriginId) {
    ServerCall call = StoryCall(kUpdateAffinityPath);
    call.form["unit_origin_id"] = std::to_string(unitOriginId);
    return call;
}

engine::Routine StoryBookDataManager::Update_character_affinity(int unitOriginId) {
    bool ok = false;
    ServerCall call = Update_character_affinityCall(unitOriginId);
    call.done = [&ok](const ServerCallResult& r) { ok = Succeeded(r); };
    co_await RunServerCall(std::move(call));
    if (ok)
        co_yield nullptr;
}

// Built this way the call reports refusals only: done gets the code on Failure and hears nothing
// on Success or on a missing answer. The value 1 comes from the routine below, so code that runs
// this call directly must handle success itself. An empty done is accepted.
ServerCall StoryBookDataManager::Check_watch_character_storyCall(int storyId, int unitUid,
                                                                 std::function<void(int)> done) {
    ServerCall call = StoryUnitCall(kWatchPath, storyId, unitUid);
    call.done = [done = std::move(done)](const ServerCallResult& r) {
        if (r.outcome == ServerCallResult::Outcome::Failure && done)
            done(r.code);
    };
    return call;
}

engine::Routine StoryBookDataManager::Check_watch_character_story(int storyId, int unitUid,
                                                                  std::function<void(int)> done) {
    bool ok = false;
    // done is copied here, not moved, because the routine needs it again at the end to report
    // success.
    ServerCall call = Check_watch_character_storyCall(storyId, unitUid, done);
    // The builder's callback is taken out before call.done is replaced, and the new one runs both
    // steps. Without it a refusal would set ok to false but its code would never reach done.
    auto refused = std::move(call.done);
    call.done = [&ok, refused](const ServerCallResult& r) {
        ok = Succeeded(r);
        refused(r);
    };
    co_await RunServerCall(std::move(call));
    if (!ok)
        co_return;
    co_yield nullptr;
    if (done)
        done(1);
}

ServerCall StoryBookDataManager::Get_p_character_affinityCall() {
    ServerCall call = StoryCall(kAffinityPath);
    // The reply can arrive after the manager is gone, so the callback holds a Ref and asks it
    // again before writing. The rows are read in full first, so a list that fails to read leaves
    // the held affinities as they were.
    engine::Ref<StoryBookDataManager> self(this);
    call.copy = [self](nlohmann::json& reply) {
        auto rows = rows::ReadList<p_character_affinity>(rows::List(reply, "p_character_affinity"),
                                                         "p_character_affinity");
        if (StoryBookDataManager* m = self.get())
            m->data_p_Character_Affinity_List = std::move(rows);
    };
    return call;
}

engine::Routine StoryBookDataManager::Get_p_character_affinity() {
    co_await RunServerCall(Get_p_character_affinityCall());
}

ServerCall StoryBookDataManager::Check_sub_story_rewardCall(int storyId) {
    ServerCall call = StoryCall(kSubStoryRewardPath);
    call.form["story_id"] = std::to_string(storyId);
    // The refusals name no reason of their own: the player reads that the request was not done.
    call.popups[-2] = PopupText::Key("POPUP_ERROR");
    call.popups[-1] = PopupText::Key("POPUP_ERROR");
    // The server may have paid: the player is told; the sub-story button reads the account and the
    // progress again whatever the answer.
    call.reread = [] {};
    return call;
}

engine::Routine StoryBookDataManager::Check_sub_story_reward(int storyId) {
    bool ok = false;
    ServerCall call = Check_sub_story_rewardCall(storyId);
    call.done = [&ok](const ServerCallResult& r) { ok = Succeeded(r); };
    co_await RunServerCall(std::move(call));
    if (ok)
        co_yield nullptr;
}

ServerCall StoryBookDataManager::CheckOpenCharacterStoryCall(std::vector<int> units) {
    // Not started from StoryCall, because that would set other_codes and a refusal would then show
    // a popup.
    ServerCall call(kOwner, kStoryOpenPath);
    call.form["player_uid"] = std::to_string(UserDataManager::CurrentPlayerUid());
    call.form["units"] = units;
    engine::Ref<StoryBookDataManager> self(this);
    call.copy = [self](nlohmann::json& reply) {
        auto opened = rows::ReadList<p_character_story>(rows::List(reply, "p_story"), "p_character_story");
        // New episodes join the back of the queue, so those already waiting for their notice keep
        // their place.
        if (StoryBookDataManager* m = self.get())
            for (p_character_story& row : opened)
                m->open_p_character_story_list.push_back(std::move(row));
    };
    return call;
}

engine::Routine StoryBookDataManager::CheckOpenCharacterStory(std::vector<int> units) {
    co_await RunServerCall(CheckOpenCharacterStoryCall(std::move(units)));
}

// The first row with isreward 2 decides alone, in the order StoriesOf holds them. For a unit at
// level 30, if that row needs level 40 the result is 0, even when a later row needs only level 20.
// Both limits are inclusive: level 40 meets a condition of 40. A unit with no rows, or none with
// isreward 2, also gives 0.
int StoryBookDataManager::GetOpenStoryId(const p_unit& unit) const {
    for (const p_character_story& story : StoriesOf(unit.unit_id)) {
        if (story.isreward != 2)
            continue;
        return story.condition_unit_level <= unit.unit_level && story.condition_unit_affinity <= unit.affinity
                   ? story.unit_story_id
                   : 0;
    }
    return 0;
}
