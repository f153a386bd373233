#include "app/lobby/LobbySync.h"

#include <optional>
#include <string_view>

#include "data/UserDataManager.h"
#include "engine/core/Debug.h"

namespace lobby {
namespace {

using rows::Json;
using rows::RowList;
using rows::Tables;

// Every row read before anything is replaced, so a bad row keeps the held data whole.
template <class T>
std::vector<T> ReadAll(const Tables& reply, std::string_view key) {
    return rows::ReadList<T>(reply.List(key), key);
}

// The last row stands; an empty list keeps what was held.
template <class T>
void LastRow(const Tables& reply, std::string_view key, std::optional<T>& dest) {
    std::vector<T> read = ReadAll<T>(reply, key);
    if (!read.empty())
        dest = std::move(read.back());
}

// The rows of a list another manager keeps, after each has been read as a T.
template <class T>
RowList Checked(const Tables& reply, std::string_view key) {
    RowList list = reply.List(key);
    rows::ReadList<T>(list, key);
    return list;
}

RowList AnyRows(const Tables& reply, std::string_view key) {
    RowList list = reply.List(key);
    list.RequireObjects(key);
    return list;
}

}  // namespace

std::vector<std::string> MergeLobbySync(UserDataManager& users, const Tables& reply) {
    auto hand = [&users](std::string_view name, const RowList& list) {
        if (auto hook = users.handoff.find(name); hook != users.handoff.end() && hook->second)
            hook->second(list);
    };
    struct Step {
        const char* key;
        std::function<void()> merge;
    };
    const Step steps[] = {
        {"p_attendance", [&] { LastRow(reply, "p_attendance", users.p_attendance_data); }},
        {"p_daily_quest",
         [&] {
             const RowList list = Checked<p_daily_quest>(reply, "p_daily_quest");
             if (!list.empty())
                 hand("p_daily_quest", list.Pick({list.size() - 1}));
         }},
        // The receiving managers replace their lists with what they are handed: emptied, then refilled.
        {"p_daily_complete",
         [&] { hand("p_daily_complete", Checked<p_daily_complete>(reply, "p_daily_complete")); }},
        {"p_achieve_userdata", [&] { LastRow(reply, "p_achieve_userdata", users.achieveData); }},
        {"p_achieve",
         [&] {
             std::map<int, p_achieve> fresh;
             for (p_achieve& row : ReadAll<p_achieve>(reply, "p_achieve")) {
                 const int id = row.achieve_id;
                 fresh.emplace(id, std::move(row));  // the first row of an id stays
             }
             users.p_achieve_list = std::move(fresh);
         }},
        {"p_DailyMission", [&] { hand("p_DailyMission", Checked<p_DailyMission>(reply, "p_DailyMission")); }},
        {"p_mail", [&] { hand("p_mail", AnyRows(reply, "p_mail")); }},
        {"p_supplyinfo",
         [&] {
             const RowList list = reply.List("p_supplyinfo");
             users.data_p_Supplyinfo_List = rows::ReadList<p_supplyinfo>(list, "p_supplyinfo");
             hand("p_supplyinfo", list);
         }},
        {"p_event", [&] { hand("p_event", Checked<p_event>(reply, "p_event")); }},
        {"p_event_attendance",
         [&] {
             std::vector<p_event_attendance> read = ReadAll<p_event_attendance>(reply, "p_event_attendance");
             users.p_event_attendance_data.reset();
             if (!read.empty())
                 users.p_event_attendance_data = std::move(read.back());
         }},
        {"p_myRoom_product",
         [&] {
             const RowList list = AnyRows(reply, "p_myRoom_product");
             std::vector<Json> products;
             products.reserve(list.size());
             for (size_t i = 0; i < list.size(); ++i)
                 products.push_back(list.RowJson(i));
             users.p_myRoom_Product_list = std::move(products);
         }},
        {"p_guild_list", [&] { hand("p_guild_list", AnyRows(reply, "p_guild_list")); }},
        {"UserData", [&] { LastRow(reply, "UserData", users.userData); }},
        {"p_arena_info",
         [&] {
             const RowList list = AnyRows(reply, "p_arena_info");
             if (!list.empty())
                 users.userArenaInfo = list.RowJson(list.size() - 1);
         }},
    };
    std::vector<std::string> skipped;
    for (const Step& step : steps) {
        try {
            step.merge();
        } catch (const rows::RowError& e) {
            engine::Debug::LogError(std::string("csLoadMainPage: ") + kSyncPath + ": " + e.what());
            skipped.emplace_back(step.key);
        } catch (const nlohmann::json::exception& e) {
            engine::Debug::LogError(std::string("csLoadMainPage: ") + kSyncPath + ": " + step.key + ": " +
                                    e.what());
            skipped.emplace_back(step.key);
        }
    }
    return skipped;
}

ServerCall LobbySyncCall(UserDataManager& users, std::function<void(const ServerCallResult&)> done) {
    ServerCall call("csLoadMainPage", kSyncPath);
    call.form["player_uid"] = users.player_uid;
    // The result code in "data" is read: a failure code merges nothing (the page asks again).
    call.result = ResultForm::Tables(ResultForm::Default());
    // The lobby shows the player's day from this reply: a lost one is offered again from the network
    // popup, an unreadable one a few times.
    call.retry_until_read = true;
    call.unread_tries = kSyncTries;
    call.copy_tables = [&users](const rows::Tables& reply) { MergeLobbySync(users, reply); };
    call.done = std::move(done);
    return call;
}

}  // namespace lobby
