// The visit calls of the room's data manager: the visitors, the recommended rooms and the report of
// a visit.
#include <string>

#include "engine/core/Debug.h"
#include "social/myroom/data/MyRoomDataManager.h"
#include "social/myroom/data/MyRoomEnvironment.h"

namespace {

constexpr const char* kOwner = "MyRoomDataManager";

using Outcome = ServerCallResult::Outcome;

// The players of "p_friendList" with their main units from "p_unit"; read whole, so that a bad row
// replaces nothing.
FriendList ReadFriends(const nlohmann::json& reply) {
    // Players go in first because each unit is matched to an entry by player uid. With players 7
    // and 9 and units of 9 and 12, player 9 gets a unit, 7 stays without one and the unit of 12 is
    // dropped.
    FriendList list;
    for (p_myRoom_friend& row :
         rows::ReadList<p_myRoom_friend>(rows::List(reply, "p_friendList"), "p_myRoom_friend")) {
        list.Add(std::move(row));
    }
    for (const p_unit& unit : rows::ReadList<p_unit>(rows::List(reply, "p_unit"), "p_unit")) {
        if (p_myRoom_friend* entry = list.Find(unit.player_uid))
            entry->SetMainUnit(unit);
    }
    return list;
}

// Folds each outcome but success into Lost, a server refusal included, so these calls tell a
// screen only whether they were accepted. An empty `done` is allowed.
void Tell(const MyRoomDataManager::Done& done, bool accepted) {
    if (done)
        done(accepted ? MyRoomDataManager::CallEnd::Accepted : MyRoomDataManager::CallEnd::Lost);
}

}  // namespace

engine::Routine MyRoomDataManager::CoSetVisitUser(int owner_uid, Done done) {
    ServerCall call(kOwner, "api/MyRoom/SetVisitUserEX");
    call.form["puid"] = MyRoomEnvironment::Ins().PlayerUid();
    call.form["fuid"] = owner_uid;
    call.result = ResultForm::None();
    call.timestamp_check = false;
    call.done = [done](const ServerCallResult& result) {
        // A lost report is only logged here; the room's lists are untouched and `done` still hears
        // the end.
        if (result.outcome == Outcome::TransportError)
            engine::Debug::LogDebug("MyRoomDataManager: the visit record did not reach the server");
        Tell(done, result.outcome == Outcome::Success);
    };
    co_await RunServerCall(std::move(call));
}

engine::Routine MyRoomDataManager::CoGetVisitUser(Done done) {
    ServerCall call(kOwner, "api/MyRoom/GetVisitUserEX");
    call.form["puid"] = MyRoomEnvironment::Ins().PlayerUid();
    // Both replies are read into locals before either member is assigned, so visitors and visit
    // times change together. The lambda holds a bare `this`: the manager has to outlive the call.
    call.copy = [this](nlohmann::json& reply) {
        FriendList friends = ReadFriends(reply);
        VisitList visits;
        for (p_myRoom_visit& row :
             rows::ReadList<p_myRoom_visit>(rows::List(reply, "visit"), "p_myRoom_visit")) {
            visits.Add(std::move(row));
        }
        p_visit_info_List = std::move(friends);
        visitTimeList = std::move(visits);
    };
    call.done = [this, done](const ServerCallResult& result) {
        // Once a reply has come, the visitors are those it lists, or none.
        const bool replied = result.outcome == Outcome::Failure || result.outcome == Outcome::Unreadable ||
                             result.outcome == Outcome::CopyFailed;
        // A transport error is not among these outcomes, so visitors loaded earlier stay in both
        // lists. After a success the lists keep what the copy step stored.
        if (replied) {
            p_visit_info_List.clear();
            visitTimeList.clear();
        }
        // Comes after the clearing, so a screen that reads the lists from `done` finds their final
        // state.
        Tell(done, result.outcome == Outcome::Success);
    };
    co_await RunServerCall(std::move(call));
}

engine::Routine MyRoomDataManager::GetRecommendList(Done done) {
    ServerCall call(kOwner, "api/Friend/GetRecommendFriendEx");
    call.form["player_uid"] = MyRoomEnvironment::Ins().PlayerUid();
    call.form["condition"] = 1;
    // The assignment happens only once ReadFriends has returned a full list, and `done` clears
    // nothing, unlike in CoGetVisitUser; that is how earlier recommendations survive a failed
    // call.
    call.copy = [this](nlohmann::json& reply) { p_recommend_info_List = ReadFriends(reply); };
    call.done = [done](const ServerCallResult& result) { Tell(done, result.outcome == Outcome::Success); };
    co_await RunServerCall(std::move(call));
}
