/*
 * Keeps the player's guild state in memory and runs the guild's server calls as coroutines. A
 * routine builds a ServerCall, gives it a copy hook where the reply is to be kept, awaits
 * RunServerCall and then acts on how the call ended: it may yield once, read more data, show a
 * popup or hand a code to the caller's callback. Copy hooks that fill several lists parse them
 * into locals first and store them last, so a reply that fails halfway leaves the kept lists as
 * they were. Several calls that spend, grant or change membership read the state again when their
 * reply is lost. The kept lists are shared, so one routine's reply replaces what another stored.
 */
#include "social/guild/GuildDataManager.h"

#include <algorithm>
#include <utility>

#include "battle/data/BattleDataManager.h"
#include "boot/RowList.h"
#include "boot/ServerCall.h"
#include "boot/ServerCallEnd.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/OnExit.h"
#include "engine/core/Singleton.h"
#include "units/UnitDataManager.h"

namespace {

constexpr const char* kOwner = "GuildDataManager";
using Json = nlohmann::json;
using Outcome = ServerCallResult::Outcome;

using Ended = ServerCallEnd;

// Routines with a Result end here, after any re-read, so that the callback finds the refreshed
// lists. An empty callback is allowed. When CallbackCode gives no code the callback does not run,
// so a caller must not wait on it without another way out.
void Tell(const GuildDataManager::Result& result, const Ended& ended) {
    if (!result)
        return;
    if (auto code = ended.CallbackCode(GuildDataManager::kCallFailed))
        result(*code);
}

// A call that grants or spends, or changes the membership: a reply that was lost or could not be
// read is told by the road (the network error text), and the routine then reads the guild again.
void TellWhenLost(ServerCall& call) {
    // The hook itself does nothing. The routine that sets it has to check ended.Lost() after the
    // await and do its own reading there.
    call.reread = [] {};
}

// The result code of a reply whose form reads none: "rt" of the first row of "data", when it has one.
std::optional<int> CarriedCode(const Json& reply) {
    // For {"data":[{"rt":"-1"}]} the answer is -1. A reply without "data", with an empty list, or
    // with an "rt" that does not parse gives none, which the boss loads treat as no refusal.
    if (!reply.is_object())
        return std::nullopt;
    auto data = reply.find("data");
    // The order of the tests matters: front() may be called only once the value is known to be an
    // array with a row in it.
    if (data == reply.end() || !data->is_array() || data->empty() || !data->front().is_object())
        return std::nullopt;
    auto rt = data->front().find("rt");
    int32_t code = 0;
    // The test against end() has to stay first, since the iterator is dereferenced in the same
    // condition.
    if (rt == data->front().end() || !rows::ParseInt(rows::TextForm(*rt), code))
        return std::nullopt;
    return code;
}

void ShowPopup(const PopupText& text) {
    ServerCallHooks::Popup(text);
}

int PlayerUid() {
    return UserDataManager::CurrentPlayerUid();
}
// Form values are typed: a number passed through here travels as a string, while one assigned
// directly travels as a number. The calls below differ in this key by key, so keep the type a call
// already uses.
std::string Text(int value) {
    return std::to_string(value);
}

// Joins the path to the common prefix: "Create_p_guild" becomes "api/Guild/Create_p_guild". No
// player uid is set, so calls that start from here add it themselves where they send one, under
// their own key and type.
ServerCall Call(const char* path) {
    ServerCall call(kOwner, std::string("api/Guild/") + path);
    return call;
}

// "player_uid" as decimal text first, as most guild calls send it.
ServerCall PlayerCall(const char* path) {
    ServerCall call = Call(path);
    call.form["player_uid"] = Text(PlayerUid());
    return call;
}

// For record types that rows::ReadList can build by itself. The key serves twice: to find the list
// in the reply and to name it to the reader.
template <class T>
std::vector<T> Rows(const Json& reply, const char* key) {
    return rows::ReadList<T>(rows::List(reply, key), key);
}

// The records that fill themselves key by key.
template <class T>
std::vector<T> Filled(const Json& reply, const char* key) {
    // Each row gets a fresh record, so nothing carries over from the row before it. The list is
    // returned only when the whole walk is done; an exception on the way leaves the caller with
    // nothing to store.
    std::vector<T> out;
    rows::RowList(rows::List(reply, key)).ForEach(key, [&out](const rows::Row& row) {
        T record;
        record.Fill(row);
        out.push_back(std::move(record));
    });
    return out;
}

std::vector<p_unit> Units(const Json& reply, const char* key) {
    return Rows<p_unit>(reply, key);
}

// Ascending by idx, so the oldest number comes first. The sort is stable: rows with the same idx
// keep the order they arrived in.
void SortActivity(std::vector<p_guild_activity>& list) {
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.idx < b.idx; });
}

// The last row of a one-record list; none for an empty list.
template <class T>
std::optional<T> LastRow(const Json& reply, const char* key) {
    std::vector<T> all = Rows<T>(reply, key);
    if (all.empty())
        return std::nullopt;
    return std::move(all.back());
}

// Does nothing when there is no user data manager. The empty function means that no completion is
// asked for; the caller simply awaits the update.
engine::Routine UpdatePlayerData() {
    if (UserDataManager* users = UserDataManager::Ins())
        co_await users->UpdateData(std::function<void()>());
}

}  // namespace

GuildDataManager* GuildDataManager::Ins() {
    return engine::Singleton<GuildDataManager>::Ins("_GuildDataManager");
}

void GuildDataManager::Awake() {
    // The object has to live on through scene changes: it holds the guild state, and the handoff
    // below captures this.
    if (engine::Engine* e = engine::Engine::Current())
        e->DontDestroyOnLoad(gameObject());
    // The start-up's and the lobby's refreshes carry the player's guild too.
    if (UserDataManager* users = UserDataManager::Ins())
        users->handoff["p_guild_list"] = [this](const rows::RowList& list) {
            // Replaces the whole list, as Get_my_p_guild_list does, so pointers from MyGuild() do
            // not survive a refresh.
            data_p_guild_List = rows::ReadList<p_guild>(list, "p_guild_list");
        };
}

// Null both before the first load and when the loaded list is empty, so null alone does not prove
// that the player has no guild. The pointer leads into data_p_guild_List and dies when a reply
// replaces that list; do not hold it across a co_await.
const p_guild* GuildDataManager::MyGuild() const {
    return data_p_guild_List && !data_p_guild_List->empty() ? &data_p_guild_List->front() : nullptr;
}

// Call it after the new member list is stored. With 28 rows in that list the guild row's count
// becomes 28, whatever it said before. If either list has not been loaded, or there is no guild
// row, nothing changes.
void GuildDataManager::CountMembers() {
    // A reply that lists the members without the guild's row: the row counts what the list holds.
    if (data_p_guild_List && !data_p_guild_List->empty() && data_p_guild_member_List)
        data_p_guild_List->front().guild_member_count = static_cast<int>(data_p_guild_member_List->size());
}

// 0 stands for no known guild. The calls below send it as it is and do not stop on it.
int GuildDataManager::MyGuildUid() const {
    const p_guild* guild = MyGuild();
    return guild ? guild->guild_uid : 0;
}

// Searches by the current player's uid at each call. Null means that the members are not loaded or
// that the player is not among them. The pointer is good until the member list is next replaced.
const p_guild_member* GuildDataManager::MyMemberRow() const {
    if (!data_p_guild_member_List)
        return nullptr;
    const int uid = PlayerUid();
    for (const p_guild_member& m : *data_p_guild_member_List)
        if (m.guild_member_uid == uid)
            return &m;
    return nullptr;
}

// Joins a unit list to the list it was read with: the rows carry player uids, and this finds the
// unit to show beside one. The first match wins; null covers a list never loaded as well as a
// player without a unit in it.
const p_unit* GuildDataManager::UnitOfPlayer(const std::optional<std::vector<p_unit>>& units, int playerUid) {
    if (!units)
        return nullptr;
    for (const p_unit& unit : *units)
        if (unit.player_uid == playerUid)
            return &unit;
    return nullptr;
}

// For a guild named Dawn this gives "[747089]Dawn " followed by the translated GUILD_BAN2 text.
std::string GuildDataManager::ExpelledText(const p_guild& guild) {
    // The colour is never closed: the whole notice shows in it.
    return "[747089]" + guild.guild_name + " " + TextTranslator::GetText("GUILD_BAN2");
}

// ---- lists and lookups ---------------------------------------------------------------------------

engine::Routine GuildDataManager::Get_my_p_guild_list() {
    // ResultForm::None means that no result code is read from this reply. An empty "p_guild_list"
    // still replaces the old list, and from then on MyGuild() is null and MyGuildUid() is 0.
    ServerCall call = PlayerCall("Get_my_p_guild_listEx");
    call.result = ResultForm::None();
    call.copy = [this](Json& reply) { data_p_guild_List = Rows<p_guild>(reply, "p_guild_list"); };
    co_await RunServerCall(std::move(call));
}

// Looks up a guild by uid. The rows go to the lookup list and not to data_p_guild_List, because
// MyGuild() takes the first row there as the player's own guild.
engine::Routine GuildDataManager::Get_p_guild_list(int guildUid) {
    ServerCall call = PlayerCall("Get_p_guild_listEx");
    call.form["guild_uid"] = Text(guildUid);
    call.copy = [this](Json& reply) { data_p_guild_lookup_List = Rows<p_guild>(reply, "p_guild_list"); };
    call.other_codes = PopupText::Key("GUILD_LOOKUP_REFUSED");
    co_await RunServerCall(std::move(call));
}

// Reads the members together with their units. Both are parsed before either is stored, so a
// member list is not left beside the units of an earlier one.
engine::Routine GuildDataManager::Get_p_guild_member() {
    ServerCall call = PlayerCall("Get_p_guild_memberEx");
    call.result = ResultForm::None();
    call.copy = [this](Json& reply) {
        auto members = Rows<p_guild_member>(reply, "p_guild_member");
        auto units = Units(reply, "p_unit");
        data_p_guild_member_List = std::move(members);
        data_p_guild_member_Main_Unit_List = std::move(units);
        // Needs the member list stored just above. The guild row is corrected only if it was
        // loaded before this call.
        CountMembers();
    };
    co_await RunServerCall(std::move(call));
}

// Replaces the time list. On a Failure outcome the routine yields once more before it ends, so an
// awaiting caller goes on a step later than it does after the other outcomes.
engine::Routine GuildDataManager::Get_p_guild_time() {
    ServerCall call = PlayerCall("Get_p_guild_timeEx");
    call.copy = [this](Json& reply) { data_p_guild_time_List = Filled<p_guild_time>(reply, "p_guild_time"); };
    Ended ended;
    call.done = KeepEnd(ended);
    co_await RunServerCall(std::move(call));
    if (ended.outcome == Outcome::Failure)
        co_yield nullptr;
}

// ---- membership and requests ---------------------------------------------------------------------

engine::Routine GuildDataManager::Search_p_guild(int guildConcept, int memberCountRange, int joinStyle) {
    // Sends the three filters as text and replaces the previous search result. An empty result is
    // stored like any other, so the guilds of an earlier search do not linger.
    ServerCall call = PlayerCall("Search_p_guildEx");
    call.form["guild_concept"] = Text(guildConcept);
    call.form["guild_member_count_range"] = Text(memberCountRange);
    call.form["guild_join_style"] = Text(joinStyle);
    call.copy = [this](Json& reply) {
        auto guilds = Rows<p_guild>(reply, "p_guild_list");
        auto units = Units(reply, "p_unit");
        // The guilds and the units of their masters are swapped in together, because a unit is
        // matched to a guild by player uid.
        data_p_guild_search_List = std::move(guilds);
        data_p_guild_master_Main_Unit_List = std::move(units);
    };
    call.other_codes = PopupText::Key("GUILD_SEARCH_REFUSED");
    co_await RunServerCall(std::move(call));
}

// Founds a guild. A refusal such as -2 shows its popup and goes straight to the callback. An
// accepted call first updates the account. A lost one reads the guild, then the account, and only
// then calls back. The strings are taken by value because a coroutine may run on after the
// caller's own strings are gone.
engine::Routine GuildDataManager::Create_p_guild(std::string name, int guildConcept, int joinStyle,
                                                 std::string comment, Result result) {
    ServerCall call = PlayerCall("Create_p_guild");
    // Cleared before the call and set by the copy hook, so a true value left by an earlier
    // creation cannot be taken for this one's.
    createGuild_ = false;
    call.form["guild_name"] = std::move(name);
    call.form["guild_concept"] = Text(guildConcept);
    call.form["guild_join_style"] = Text(joinStyle);
    call.form["guild_comment"] = std::move(comment);
    call.copy = [this](Json&) { createGuild_ = true; };
    call.popups = {{-1, PopupText::Key("POPUP_GUILD_MAKE_NEED_RANK_SHORT")},
                   {-2, PopupText::Key("POPUP_GUILD_MAKE_NEED_GOLD_SHORT")},
                   {-5, PopupText::Key("POPUP_ALREADY_GUILD_MEMBER")},
                   {-6, PopupText::Key("POPUP_ALREADY_USE_NAME")}};
    // -3, -4 and -7 have no reason of their own.
    call.other_codes = PopupText::Key("GUILD_CREATE_REFUSED");
    // The founder pays for the guild: a lost reply may have made it.
    TellWhenLost(call);
    Ended ended;
    call.done = KeepEnd(ended);
    co_await RunServerCall(std::move(call));
    // It is not known here whether the server made the guild; GetGuildData shows it in
    // data_p_guild_List if it did.
    if (ended.Lost())
        co_await GetGuildData();
    // The reply carries no balance: the account is read again for the luna the founding cost, which a
    // lost reply may have cost too.
    if (ended.Lost() || ended.Accepted()) {
        if (UserDataManager* users = UserDataManager::Ins())
            co_await users->UpdateData(std::function<void()>{});
    }
    Tell(result, ended);
}

// Changes the guild's concept, join style and comment. There is no copy hook, so the kept guild
// row still shows the old values until a later read replaces it.
engine::Routine GuildDataManager::Modify_p_guild(int guildUid, int guildConcept, int joinStyle,
                                                 std::string comment) {
    ServerCall call = PlayerCall("Modify_p_guildEx");
    call.form["guild_uid"] = Text(guildUid);
    call.form["guild_concept"] = Text(guildConcept);
    call.form["guild_join_style"] = Text(joinStyle);
    call.form["guild_comment"] = std::move(comment);
    // -1 and -2 have no reason of their own.
    call.other_codes = PopupText::Key("GUILD_MODIFY_REFUSED");
    Ended ended;
    call.done = KeepEnd(ended);
    co_await RunServerCall(std::move(call));
    if (ended.Accepted())
        co_yield nullptr;
}

// Sends a new notice and takes the changed guild row from the reply. The reply's activity rows are
// additions to the kept log, unlike those of the role calls, which bring a log that replaces it.
engine::Routine GuildDataManager::Modify_p_guild_notice(int guildUid, std::string notice, Result result) {
    ServerCall call = PlayerCall("Modify_p_guild_notice");
    call.form["guild_uid"] = Text(guildUid);
    // The notice travels under the comment's key.
    call.form["guild_comment"] = std::move(notice);
    call.copy = [this](Json& reply) {
        auto guilds = Rows<p_guild>(reply, "p_guild_list");
        auto added = Rows<p_guild_activity>(reply, "p_guild_activity");
        // Works on a copy, and starts from an empty log when none was loaded. With idx 4 and 7
        // kept and 8 added, the stored log is 4, 7, 8.
        std::vector<p_guild_activity> log =
            data_p_guild_activity_List.value_or(std::vector<p_guild_activity>{});
        log.insert(log.end(), added.begin(), added.end());
        SortActivity(log);
        data_p_guild_List = std::move(guilds);
        data_p_guild_activity_List = std::move(log);
    };
    // -1: the player leads the guild no more (the role was taken away meanwhile).
    call.popups = {{-1, PopupText::Key("POPUP_HAVE_NO_AUTHORITY_USE_FUNTION")}};
    call.other_codes = PopupText::Key("GUILD_NOTICE_REFUSED");
    Ended ended;
    call.done = KeepEnd(ended);
    co_await RunServerCall(std::move(call));
    Tell(result, ended);
}

// Asks to join a guild. request_ is false from the start of the call until the copy hook has run,
// so it can be read afterwards to see whether this request got through.
engine::Routine GuildDataManager::Request_p_guild(int guildUid, Result result) {
    ServerCall call = PlayerCall("Request_p_guildEx");
    request_ = false;
    call.form["guild_uid"] = Text(guildUid);
    call.copy = [this](Json&) { request_ = true; };
    Ended ended;
    call.done = KeepEnd(ended);
    co_await RunServerCall(std::move(call));
    if (ended.Accepted())
        co_yield nullptr;
    Tell(result, ended);
}

// Lets an applicant in. The reply's members, units and activity replace the kept lists, while the
// request lists are edited in place, since the reply is not read for them. There is no callback:
// what changed is seen in the lists.
engine::Routine GuildDataManager::RequestAccept_p_guild(int guildUid, int requestPlayerUid) {
    ServerCall call = PlayerCall("RequestAccept_p_guildEx");
    call.form["guild_uid"] = Text(guildUid);
    call.form["request_player_uid"] = Text(requestPlayerUid);
    call.copy = [this, requestPlayerUid](Json& reply) {
        auto members = Rows<p_guild_member>(reply, "p_guild_member");
        auto units = Units(reply, "p_guild_member_unit");
        auto log = Rows<p_guild_activity>(reply, "p_guild_activity");
        SortActivity(log);
        data_p_guild_member_List = std::move(members);
        data_p_guild_member_Main_Unit_List = std::move(units);
        data_p_guild_activity_List = std::move(log);
        // The new member is in the list by now, so the guild row's count includes them. Called any
        // earlier, it would count the old list.
        CountMembers();
        // Drops the accepted player from the requests and from their units, matched by uid. A list
        // that was never loaded stays unloaded and does not become an empty one.
        if (data_p_guild_request_List)
            std::erase_if(*data_p_guild_request_List,
                          [&](const p_guild_request& r) { return r.request_player_uid == requestPlayerUid; });
        if (data_p_guild_request_player_Main_Unit_List)
            std::erase_if(*data_p_guild_request_player_Main_Unit_List,
                          [&](const p_unit& u) { return u.player_uid == requestPlayerUid; });
    };
    call.popups = {{-1, PopupText::Key("CANCEL_GUILD_REQUEST_MEMBER_TXT")},
                   {-2, PopupText::Key("POPUP_ALREADY_GUILD_JOIN_PLAYER")},
                   {-3, PopupText::Key("GUILD_MEMBER_MAX_CANT_JOIN")},
                   {-4, PopupText::Key("POPUP_HAVE_NO_AUTHORITY_USE_FUNTION")}};
    co_await RunServerCall(std::move(call));
}

// Turns an applicant down. The request stays in the kept list here; it goes when the list is next
// read.
engine::Routine GuildDataManager::RequestRefuse_p_guild(int guildUid, int requestPlayerUid) {
    ServerCall call = PlayerCall("RequestRefuse_p_guildEx");
    call.form["guild_uid"] = Text(guildUid);
    call.form["request_player_uid"] = Text(requestPlayerUid);
    call.popups = {{-2, PopupText::Key("POPUP_ALREADY_GUILD_JOIN_PLAYER")},
                   {-3, PopupText::Key("GUILD_MEMBER_MAX_CANT_JOIN")}};
    call.other_codes = PopupText::Key("GUILD_REQUEST_REFUSE_REFUSED");
    Ended ended;
    call.done = KeepEnd(ended);
    co_await RunServerCall(std::move(call));
    if (ended.Accepted())
        co_yield nullptr;
}

// Reads the requests made to a guild and the applicants' units. GetGuildData fills the same two
// lists.
engine::Routine GuildDataManager::Get_p_guild_request(int guildUid) {
    ServerCall call = PlayerCall("Get_p_guild_requestEx");
    call.form["guild_uid"] = Text(guildUid);
    call.result = ResultForm::None();
    call.copy = [this](Json& reply) {
        auto requests = Rows<p_guild_request>(reply, "p_guild_request");
        auto units = Units(reply, "p_unit");
        data_p_guild_request_List = std::move(requests);
        data_p_guild_request_player_Main_Unit_List = std::move(units);
    };
    co_await RunServerCall(std::move(call));
}

// Shares data_p_guild_request_List with Get_p_guild_request, so the list holds the rows of
// whichever answered last. The applicants' unit list is not touched here and may belong to other
// rows.
engine::Routine GuildDataManager::Get_my_p_guild_request() {
    ServerCall call = PlayerCall("Get_my_p_guild_requestEx");
    call.copy = [this](Json& reply) {
        data_p_guild_request_List = Rows<p_guild_request>(reply, "p_guild_request");
    };
    Ended ended;
    call.done = KeepEnd(ended);
    co_await RunServerCall(std::move(call));
    if (ended.outcome == Outcome::Failure)
        co_yield nullptr;
}

// Reads the refusals, with the units of the masters who lead those guilds, and keeps the two lists
// as a pair.
engine::Routine GuildDataManager::Get_p_guild_request_refuse() {
    ServerCall call = PlayerCall("Get_p_guild_request_refuseEx");
    call.copy = [this](Json& reply) {
        // This reply names its list "p_guild_request".
        auto refusals = Filled<p_guild_request_refuse>(reply, "p_guild_request");
        auto units = Units(reply, "p_unit");
        data_p_guild_request_refuse_List = std::move(refusals);
        data_p_guild_refuse_master_Main_Unit_List = std::move(units);
    };
    call.other_codes = PopupText::Key("GUILD_REFUSAL_NOTICE_REFUSED");
    co_await RunServerCall(std::move(call));
}

engine::Routine GuildDataManager::Confirm_p_guild_request_refuse() {
    ServerCall call = PlayerCall("Confirm_p_guild_request_refuseEx");
    Ended ended;
    call.done = KeepEnd(ended);
    co_await RunServerCall(std::move(call));
    // Success and Failure both give a further yield before the routine ends; for other outcomes it
    // ends at once.
    if (ended.outcome == Outcome::Success || ended.outcome == Outcome::Failure)
        co_yield nullptr;
}

// Removes one refusal notice on the server. The kept refusal list is left as it is, so a page that
// shows it has to read it again or drop the row itself.
engine::Routine GuildDataManager::Delete_p_guild_request_refuse(int requestRefuseId, Result result) {
    ServerCall call = PlayerCall("Delete_p_guild_request_refuseEx");
    call.form["request_refuse_id"] = Text(requestRefuseId);
    call.other_codes = PopupText::Key("GUILD_REFUSAL_NOTICE_REFUSED");
    Ended ended;
    call.done = KeepEnd(ended);
    co_await RunServerCall(std::move(call));
    if (ended.Accepted())
        co_yield nullptr;
    Tell(result, ended);
}

// ---- invitations -------------------------------------------------------------------------------

engine::Routine GuildDataManager::Get_p_guild_invitation() {
    // Invitations the player has received, with the units that go with them. No result code is
    // read.
    ServerCall call = PlayerCall("Get_p_guild_invitationEx");
    call.result = ResultForm::None();
    call.copy = [this](Json& reply) {
        auto invitations = Filled<p_guild_invitation>(reply, "p_guild_invitation");
        auto units = Units(reply, "p_unit");
        data_p_guild_invitation_List = std::move(invitations);
        data_p_guild_invitation_Main_Unit_List = std::move(units);
    };
    co_await RunServerCall(std::move(call));
}

// The other side of the previous call: invitations a guild has sent, stored under the names that
// begin with data_my_. Mixing up the two pairs would show sent invitations as received ones.
engine::Routine GuildDataManager::Get_my_p_guild_invitation(int guildUid) {
    ServerCall call = PlayerCall("Get_my_p_guild_invitationEx");
    call.form["guild_uid"] = Text(guildUid);
    call.result = ResultForm::None();
    call.copy = [this](Json& reply) {
        auto invitations = Rows<my_p_guild_invitation>(reply, "my_p_guild_invitation");
        auto units = Units(reply, "p_unit");
        data_my_p_guild_invitation_List = std::move(invitations);
        data_my_p_guild_invitation_Main_Unit_List = std::move(units);
    };
    co_await RunServerCall(std::move(call));
}

// Looks for a player to invite by name. Finding nobody can come back in two ways, as code -3 or as
// an accepted reply with an empty list, and both show the same text.
engine::Routine GuildDataManager::InvitationSearch_p_guild(int searchNumber, std::string playerName) {
    ServerCall call = PlayerCall("InvitationSearch_p_guildEx");
    invitationSearch_ = false;
    call.form["guild_uid"] = Text(searchNumber);
    call.form["target_player_name"] = std::move(playerName);
    // Captured by reference in the copy hook. That holds because the variable lives in this
    // coroutine's frame, which is suspended, not gone, while the call runs.
    bool empty = false;
    call.copy = [this, &empty](Json& reply) {
        auto found = Rows<p_guild_invitation_search>(reply, "p_guild_invitation_search");
        auto units = Units(reply, "p_unit");
        empty = found.empty();
        data_p_guild_invitation_search_List = std::move(found);
        data_p_guild_invitation_search_Main_Unit_List = std::move(units);
        // Says that the reply was read, not that somebody was found: it is true for an empty
        // result too.
        invitationSearch_ = true;
    };
    call.popups = {{-2, PopupText::Key("POPUP_NOT_GUILD_STATE")},
                   {-5, PopupText::Key("POPUP_NOT_GUILD_STATE")},
                   {-3, PopupText::Key("EMPTY_GUILD_SEARCH_USER_POPUP_TXT")},
                   {-4, PopupText::Key("POPUP_ALREADY_GUILD_JOIN_PLAYER")}};
    // The fallback here carries a meaning of its own: a code outside the table above, such as -1,
    // is told as a player who takes no invitations.
    call.other_codes = PopupText::Key("POPUP_NOT_ACCEPT_INVITATION_PLAYER");
    Ended ended;
    call.done = KeepEnd(ended);
    co_await RunServerCall(std::move(call));
    if (ended.Accepted() && empty)
        ShowPopup(PopupText::Key("EMPTY_GUILD_SEARCH_USER_POPUP_TXT"));
}

// Sends one invitation. Nothing is stored, so the list of sent invitations has to be read again to
// show it.
engine::Routine GuildDataManager::Invitation_p_guild(int guildUid, int targetPlayerUid, Result result) {
    ServerCall call = PlayerCall("Invitation_p_guildEx");
    call.form["guild_uid"] = Text(guildUid);
    call.form["target_player_uid"] = Text(targetPlayerUid);
    Ended ended;
    call.done = KeepEnd(ended);
    co_await RunServerCall(std::move(call));
    Tell(result, ended);
}

// Joins the guild that sent the invitation. The reply itself is not kept; once accepted, the guild
// and its members are read by two further calls before the callback runs.
engine::Routine GuildDataManager::InvitationAccept_p_guild(int guildUid, Result result) {
    ServerCall call = PlayerCall("InvitationAccept_p_guildEx");
    call.form["guild_uid"] = Text(guildUid);
    call.popups = {{-2, PopupText::Key("POPUP_INVITATION_GUILD_CLOSE")},
                   {-3, PopupText::Key("POPUP_INVITATION_GUILD_CLOSE")},
                   {-1, PopupText::Key("POPUP_GUILD_CANCEL_INVITATION")},
                   {-4, PopupText::Key("POPUP_GUILD_WITHDRAWAL_24_NOT_AGAIN")}};
    call.other_codes = PopupText::Key("GUILD_INVITATION_ACCEPT_REFUSED");
    Ended ended;
    call.done = KeepEnd(ended);
    co_await RunServerCall(std::move(call));
    if (ended.Accepted()) {
        // The guild comes first because Get_p_guild_member corrects the member count on the guild
        // row. In the opposite order the count would go to the old row, or nowhere if no guild was
        // loaded.
        co_await Get_my_p_guild_list();
        co_await Get_p_guild_member();
    }
    Tell(result, ended);
}

// Turns an invitation down. The kept invitation list is not changed here.
engine::Routine GuildDataManager::InvitationRefuse_p_guild(int guildUid, Result result) {
    ServerCall call = PlayerCall("InvitationRefuse_p_guildEx");
    call.form["guild_uid"] = Text(guildUid);
    Ended ended;
    call.done = KeepEnd(ended);
    co_await RunServerCall(std::move(call));
    if (ended.Accepted())
        co_yield nullptr;
    // The notice follows a Failure outcome as well as a Success; for other outcomes nothing is
    // shown at this point.
    if (ended.outcome == Outcome::Success || ended.outcome == Outcome::Failure)
        ShowPopup(PopupText::Key("GUILD_REFUSE"));
    Tell(result, ended);
}

engine::Routine GuildDataManager::Confirm_p_guild_invitation() {
    ServerCall call = PlayerCall("Confirm_p_guild_invitationEx");
    Ended ended;
    call.done = KeepEnd(ended);
    co_await RunServerCall(std::move(call));
    if (ended.outcome == Outcome::Success || ended.outcome == Outcome::Failure)
        co_yield nullptr;
}

// Takes back an invitation the guild has sent. The list of sent invitations is not edited, so the
// row stays until the next read.
engine::Routine GuildDataManager::InvitationCancel_p_guild(int guildUid, int targetPlayerUid) {
    ServerCall call = PlayerCall("InvitationCancel_p_guildEx");
    // The server takes this call's guild uid as a number.
    call.form["guild_uid"] = guildUid;
    call.form["target_player_uid"] = Text(targetPlayerUid);
    Ended ended;
    call.done = KeepEnd(ended);
    co_await RunServerCall(std::move(call));
    if (ended.outcome == Outcome::Success || ended.outcome == Outcome::Failure)
        co_yield nullptr;
}

// ---- roles, leaving, chat, shop, attendance ------------------------------------------------------

engine::Routine GuildDataManager::Secession_p_guild(Result result) {
    // Leaves the guild. The kept guild is not cleared when the server accepts; only a lost reply
    // leads to a new read here.
    ServerCall call = PlayerCall("Secession_p_guildEx");
    TellWhenLost(call);
    Ended ended;
    call.done = KeepEnd(ended);
    co_await RunServerCall(std::move(call));
    if (ended.Lost())
        co_await GetGuildData();
    Tell(result, ended);
}

// Reads the chat by guild uid alone, sent as a number; no player uid goes with it. The lines
// replace the kept chat and are not added to it.
engine::Routine GuildDataManager::Get_p_guild_chat() {
    ServerCall call = Call("Get_p_guild_chatEx");
    call.form["guild_uid"] = MyGuildUid();
    call.timestamp_check = false;
    call.result = ResultForm::None();
    call.copy = [this](Json& reply) {
        auto lines = Filled<p_guild_chat>(reply, "p_guild_chat");
        // Oldest first. Lines with the same chat_time keep the order of the reply, so they do not
        // change places from one read to the next.
        std::stable_sort(lines.begin(), lines.end(), [](const p_guild_chat& a, const p_guild_chat& b) {
            return a.chat_time < b.chat_time;
        });
        data_p_guild_chat_List = std::move(lines);
    };
    co_await RunServerCall(std::move(call));
}

namespace {

// The member, member-unit and activity lists of a role call's reply, read whole before any is kept.
struct RoleLists {
    std::vector<p_guild_member> members;
    std::vector<p_unit> units;
    std::vector<p_guild_activity> log;
    // The units come under "p_guild_member_unit" here, not "p_unit" as in the plain member call.
    // The log leaves this function sorted, so callers store it as it is.
    static RoleLists Read(const Json& reply) {
        RoleLists lists{Rows<p_guild_member>(reply, "p_guild_member"), Units(reply, "p_guild_member_unit"),
                        Rows<p_guild_activity>(reply, "p_guild_activity")};
        SortActivity(lists.log);
        return lists;
    }
};

}  // namespace

// Hands the guild to another member. Unlike the other role calls it parks the reply in locals and
// stores it only after the call was accepted and one yield has passed; until then the old roles
// stay visible.
engine::Routine GuildDataManager::Guild_Master_Succession(int memberUid, Result result) {
    ServerCall call = PlayerCall("Guild_Master_SuccessionEx");
    call.form["guild_member_uid"] = Text(memberUid);
    std::optional<RoleLists> read;
    std::vector<p_guild> guilds;
    call.copy = [&read, &guilds](Json& reply) {
        RoleLists lists = RoleLists::Read(reply);
        guilds = Rows<p_guild>(reply, "p_guild_list");
        // Set last on purpose: if reading the guild rows throws, read stays empty and the block
        // that stores the lists is skipped as a whole.
        read = std::move(lists);
    };
    // -1 and -2 have no reason of their own.
    call.popups = {{-3, PopupText::Key("POPUP_ANYMORE_NOT_GUILD_MEMBER")}};
    call.other_codes = PopupText::Key("GUILD_ROLE_REFUSED");
    TellWhenLost(call);
    Ended ended;
    call.done = KeepEnd(ended);
    co_await RunServerCall(std::move(call));
    if (ended.Accepted() && read) {
        // The captured locals stay valid across this yield, as they belong to the coroutine's
        // frame.
        co_yield nullptr;
        data_p_guild_member_List = std::move(read->members);
        data_p_guild_member_Main_Unit_List = std::move(read->units);
        data_p_guild_activity_List = std::move(read->log);
        data_p_guild_List = std::move(guilds);
    }
    if (ended.Lost())
        co_await GetGuildData();
    Tell(result, ended);
}

// Makes a member the second in command. The lists are replaced in the copy hook, and
// secondAppointment_ turns true only after they are stored, so whoever sees it set finds the new
// roles in place.
engine::Routine GuildDataManager::Guild_Second_Appointment(int memberUid, Result result) {
    ServerCall call = PlayerCall("Guild_Second_AppointmentEx");
    secondAppointment_ = false;
    call.form["guild_member_uid"] = Text(memberUid);
    call.copy = [this](Json& reply) {
        RoleLists lists = RoleLists::Read(reply);
        data_p_guild_member_List = std::move(lists.members);
        data_p_guild_member_Main_Unit_List = std::move(lists.units);
        data_p_guild_activity_List = std::move(lists.log);
        secondAppointment_ = true;
    };
    // -1 (no authority) is the member row's to show: its touch refreshes the in-guild page.
    call.popups = {{-2, PopupText::Key("POPUP_ANYMORE_NOT_GUILD_MEMBER")}};
    // An empty handler gives -1 an entry of its own, apart from the general text set in
    // other_codes. The code still matters to the caller, who has the refresh to do.
    call.handlers[-1] = [](const Json&) {};
    call.other_codes = PopupText::Key("GUILD_ROLE_REFUSED");
    TellWhenLost(call);
    Ended ended;
    call.done = KeepEnd(ended);
    co_await RunServerCall(std::move(call));
    if (ended.Lost())
        co_await GetGuildData();
    Tell(result, ended);
}

// Puts a member out of the guild. The member list is not edited after an accepted call, so the row
// stays until a later read; a lost reply brings that read at once.
engine::Routine GuildDataManager::Guild_Member_Fire(int memberUid, Result result) {
    ServerCall call = PlayerCall("Guild_Member_FireEx");
    call.form["guild_member_uid"] = Text(memberUid);
    TellWhenLost(call);
    Ended ended;
    call.done = KeepEnd(ended);
    co_await RunServerCall(std::move(call));
    if (ended.Accepted())
        co_yield nullptr;
    if (ended.Lost())
        co_await GetGuildData();
    Tell(result, ended);
}

// Takes the second's role away again and keeps the reply's lists in the copy hook. They are
// therefore already new when the yield after an accepted call lets other code run.
engine::Routine GuildDataManager::Guild_Second_Fire(int memberUid, Result result) {
    ServerCall call = PlayerCall("Guild_Second_FireEx");
    call.form["guild_member_uid"] = Text(memberUid);
    call.copy = [this](Json& reply) {
        RoleLists lists = RoleLists::Read(reply);
        data_p_guild_member_List = std::move(lists.members);
        data_p_guild_member_Main_Unit_List = std::move(lists.units);
        data_p_guild_activity_List = std::move(lists.log);
    };
    call.popups = {{-2, PopupText::Key("POPUP_ANYMORE_NOT_GUILD_MEMBER")}};
    call.other_codes = PopupText::Key("GUILD_ROLE_REFUSED");
    TellWhenLost(call);
    Ended ended;
    call.done = KeepEnd(ended);
    co_await RunServerCall(std::move(call));
    if (ended.Accepted())
        co_yield nullptr;
    if (ended.Lost())
        co_await GetGuildData();
    Tell(result, ended);
}

// Posts a chat line under the player's main unit. If the unit data is missing, or the main unit is
// not among the player's units, nothing is sent and the caller is not told.
engine::Routine GuildDataManager::WriteGuildChat(std::string message, int playerUid) {
    const UnitDataManager* units = engine::Singleton<UnitDataManager>::Existing();
    const UserDataManager* users = engine::Singleton<UserDataManager>::Existing();
    const p_unit* own = nullptr;
    if (units && units->p_Main_Unit) {
        for (const p_unit& unit : units->p_Unit_List)
            if (unit.unit_uid == units->p_Main_Unit->unit1_uid)
                own = &unit;
    }
    if (!own)
        co_return;
    ServerCall call = Call("WriteGuildChat");
    call.form["guild_uid"] = Text(MyGuildUid());
    call.form["player_uid"] = playerUid;
    // The name is sent empty when no user data is loaded; that does not stop the message.
    call.form["nick"] = users && users->userData ? users->userData->player_nickName : std::string();
    call.form["unit_id"] = own->unit_id;
    call.form["chat"] = std::move(message);
    call.result = ResultForm::None();
    co_await RunServerCall(std::move(call));
}

engine::Routine GuildDataManager::Get_p_guild_shop() {
    ServerCall call = PlayerCall("Get_p_guild_shopEx");
    call.form["guild_uid"] = Text(MyGuildUid());
    co_await RunServerCall(std::move(call));
}

// Buys one shop item, with at most one purchase per shop id under way. While item 12 is being
// bought, another call for 12 ends at once without running its callback, but a call for 15 goes
// through.
engine::Routine GuildDataManager::Buy_GuildShop(int shopId, Result result) {
    // A second tap while the first purchase is on its way would pay for the goods twice.
    if (!buying_->insert(shopId).second)
        co_return;
    // Frees the id however the coroutine ends, also when it is destroyed while waiting. It holds
    // its own copy of the buying_ pointer and not this. The id stays taken through the re-reads
    // and the callback, since locals are released last.
    const engine::OnExit release{[buying = buying_, shopId] { buying->erase(shopId); }};
    ServerCall call = PlayerCall("Buy_GuildShopEx");
    call.form["guild_uid"] = Text(MyGuildUid());
    call.form["shop_id"] = Text(shopId);
    TellWhenLost(call);
    Ended ended;
    call.done = KeepEnd(ended);
    co_await RunServerCall(std::move(call));
    // A lost purchase may have been made: the account and the guild are read as after one.
    if (ended.Accepted() || ended.Lost()) {
        // One after the other and before the callback, so the caller finds the new balance and
        // guild row in place.
        co_await UpdatePlayerData();
        co_await Get_my_p_guild_list();
        co_await Get_p_guild_shop();
    }
    Tell(result, ended);
}

// Claims the day's attendance reward. The callback gets a code and the rewards; the list is empty
// unless the claim was accepted. The account and guild reads are done even when no callback was
// given.
engine::Routine GuildDataManager::GuildAttendance(
    std::function<void(int code, std::vector<RewardItemInfo> rewards)> result) {
    ServerCall call = Call("GuildAttendanceEx");
    // This call's keys begin with an underscore, and the guild uid goes as text while the player
    // uid goes as a number.
    call.form["_guild_uid"] = Text(MyGuildUid());
    call.form["_player_uid"] = PlayerUid();
    std::vector<RewardItemInfo> rewards;
    call.copy = [this, &rewards](Json& reply) {
        std::vector<RewardItemInfo> read;
        rows::RowList(rows::List(reply, "reward")).ForEach("reward", [&read](const rows::Row& row) {
            // The server spells the count "reawrd_count".
            read.emplace_back(row.Int("reward_id"), row.Int("reawrd_count"), false);
        });
        std::vector<p_guild> guilds = Rows<p_guild>(reply, "p_guild_list");
        // The guild row is required. Throwing here, before anything is stored, leaves both the
        // kept guild and the outer rewards unchanged.
        if (guilds.empty())
            throw rows::RowError("p_guild_list", "guild_uid", "no rows");
        if (data_p_guild_List && !data_p_guild_List->empty())
            data_p_guild_List->front() = guilds.front();
        else
            data_p_guild_List = std::vector<p_guild>{guilds.front()};
        // Handed over last, so rewards is filled only from a reply that was read to its end.
        rewards = std::move(read);
    };
    // The day's rewards are granted by the server: a lost reply may have granted them.
    TellWhenLost(call);
    Ended ended;
    call.done = KeepEnd(ended);
    co_await RunServerCall(std::move(call));
    // Taken for the day: the own member row says so until the next member list, so a press after
    // the answer asks nothing more of the server.
    if (ended.Accepted() && data_p_guild_member_List) {
        for (p_guild_member& m : *data_p_guild_member_List)
            if (m.guild_member_uid == PlayerUid())
                m.attendance = 1;
    }
    if (ended.Lost())
        co_await GetGuildData();
    if (ended.Accepted() || ended.Lost())
        co_await UpdatePlayerData();
    if (!result)
        co_return;
    // The move is fine because rewards is not used again after the callback.
    if (auto code = ended.CallbackCode(GuildDataManager::kCallFailed))
        result(*code, ended.Accepted() ? std::move(rewards) : std::vector<RewardItemInfo>{});
}

// ---- guild data and the guild boss ---------------------------------------------------------------

engine::Routine GuildDataManager::Get_p_guild_boss() {
    // Reads the bosses and the units already used against them, then brings the player's own units
    // into line with that list.
    ServerCall call = Call("Get_p_guild_bossEx");
    call.form["guild_uid"] = Text(MyGuildUid());
    call.form["player_uid"] = PlayerUid();
    call.copy = [this](Json& reply) {
        auto bosses = Rows<p_guild_boss>(reply, "p_guild_boss");
        auto used = Rows<p_guild_boss_attack_unit>(reply, "p_guild_boss_attack_unit");
        data_p_guild_boss_List = std::move(bosses);
        data_p_guild_boss_attack_unit_List = std::move(used);
        // The full list of used uids goes to each of the player's units, also to those not in it,
        // so a unit that is no longer listed can be updated too.
        std::vector<int> uids;
        for (const p_guild_boss_attack_unit& u : *data_p_guild_boss_attack_unit_List)
            uids.push_back(u.unit_uid);
        if (UnitDataManager* units = engine::Singleton<UnitDataManager>::Existing())
            for (p_unit& unit : units->p_Unit_List)
                unit.RefreshGuildBossUsed(uids);
    };
    // Takes away the text for codes that have no entry, so this call brings none of its own for
    // them.
    call.other_codes.reset();
    co_await RunServerCall(std::move(call));
}

// Claims the reward for the damage dealt to the guild boss. The reply is held in locals and
// reaches the battle data only when the claim was accepted.
engine::Routine GuildDataManager::GiveGuildBossReward(int damage) {
    ServerCall call = PlayerCall("GiveGuildBossRewardEx");
    call.form["guild_uid"] = Text(MyGuildUid());
    call.form["damage"] = Text(damage);
    std::vector<p_guild_boss_reward> rewards;
    std::optional<GvE_Result> rank;
    call.copy = [&rewards, &rank](Json& reply) {
        auto read = Rows<p_guild_boss_reward>(reply, "p_guild_boss_reward");
        auto ranks = Rows<GvE_Result>(reply, "GvE_Result");
        // The rank is optional in the reply. Without a row it stays empty, and gve_Result keeps
        // its former value.
        if (!ranks.empty())
            rank = ranks.front();
        rewards = std::move(read);
    };
    Ended ended;
    call.done = KeepEnd(ended);
    co_await RunServerCall(std::move(call));
    // The battle's reward list stays as it was unless the claim was accepted.
    if (!ended.Accepted())
        co_return;
    if (BattleDataManager* battle = BattleDataManager::Ins()) {
        // The list is rebuilt and not added to, so an accepted claim without rewards leaves it
        // empty. Each reward's id and count are carried over into the battle's own record type.
        battle->battle_npc_reward_List.clear();
        for (const p_guild_boss_reward& r : rewards) {
            npc_reward entry;
            entry.npc_reward_id = r.reward_id;
            entry.npc_reward_count = r.reward_count;
            battle->battle_npc_reward_List.push_back(entry);
        }
    }
    if (rank)
        gve_Result = rank;
}

// Loads the boss season. The form is replaced by an empty object, so neither a player nor a guild
// uid is sent.
engine::Routine GuildDataManager::Get_b_guild_boss() {
    ServerCall call = Call("Get_b_guild_bossEx");
    call.form = Form::object();
    call.timestamp_check = false;
    call.result = ResultForm::None();
    std::optional<int> refused;
    call.copy = [this, &refused](Json& reply) {
        // The load reads no code on its way; a reply that carries one other than 1 (a player the guild
        // no longer holds) is a refusal and changes nothing.
        if (std::optional<int> code = CarriedCode(reply); code && *code != 1) {
            refused = code;
            return;
        }
        // The leading :: is needed: inside this class the plain name means the data member, not
        // the record type. An empty list leaves the season already kept.
        auto seasons = Rows<::b_guild_boss>(reply, "b_guild_boss");
        if (!seasons.empty())
            b_guild_boss = seasons.front();
    };
    co_await RunServerCall(std::move(call));
}

// Asks whether the player was put out of a guild and, if so, shows the notice. No kept list
// changes. The popup waits until the call is over, so it is not raised from inside the copy hook.
engine::Routine GuildDataManager::CheckExpelledGuild() {
    ServerCall call = Call("Check_Expelled_GuildEX");
    call.form["player_uid"] = PlayerUid();
    std::optional<p_guild> expelled;
    call.result = ResultForm::None();
    call.copy = [&expelled](Json& reply) {
        const auto& data = rows::List(reply, "data");
        if (data.empty())
            throw rows::RowError("data", "rt", "no rows");
        // 0 or less means that there is nothing to tell; with 1 the first row of "guild_data"
        // names the guild.
        if (rows::Row(data.front(), "data").Int("rt") <= 0)
            return;
        auto guilds = Rows<p_guild>(reply, "guild_data");
        if (!guilds.empty())
            expelled = guilds.front();
    };
    co_await RunServerCall(std::move(call));
    if (expelled)
        ShowPopup(PopupText::Plain(ExpelledText(*expelled)));
}

// Reads the whole guild state in one call: own guild, members, invitations both ways, requests,
// refusals, activity and boss season. Several routines above await it after a lost reply to learn
// what the server really did. It takes no result callback, so a caller sees the outcome only in
// the lists.
engine::Routine GuildDataManager::GetGuildData() {
    ServerCall call = Call("GetGuildDataEX");
    call.form["player_uid"] = PlayerUid();
    call.result = ResultForm::None();
    std::vector<p_guild> expelled;
    call.copy = [this, &expelled](Json& reply) {
        auto members = Rows<p_guild_member>(reply, "p_guild_member");
        auto memberUnits = Units(reply, "p_guild_member_unit");
        auto invitations = Filled<p_guild_invitation>(reply, "p_guild_invitation");
        auto invitationUnits = Units(reply, "p_guild_invitation_unit");
        auto refusals = Filled<p_guild_request_refuse>(reply, "p_guild_request_refuse");
        auto refusalUnits = Units(reply, "p_guild_request_refuse_unit");
        auto gone = Rows<p_guild>(reply, "expelled_guild_data");
        auto guilds = Rows<p_guild>(reply, "p_guild_list");
        auto sent = Rows<my_p_guild_invitation>(reply, "my_p_guild_invitation");
        auto sentUnits = Units(reply, "my_p_guild_invitation_unit");
        auto requests = Rows<p_guild_request>(reply, "p_guild_request");
        auto requestUnits = Units(reply, "p_guild_request_unit");
        auto log = Rows<p_guild_activity>(reply, "p_guild_activity");
        SortActivity(log);
        auto seasons = Rows<::b_guild_boss>(reply, "b_guild_boss");
        // Every list read: now they are kept together.
        data_p_guild_member_List = std::move(members);
        data_p_guild_member_Main_Unit_List = std::move(memberUnits);
        data_p_guild_invitation_List = std::move(invitations);
        data_p_guild_invitation_Main_Unit_List = std::move(invitationUnits);
        data_p_guild_request_refuse_List = std::move(refusals);
        data_p_guild_refuse_master_Main_Unit_List = std::move(refusalUnits);
        data_p_guild_List = std::move(guilds);
        data_my_p_guild_invitation_List = std::move(sent);
        data_my_p_guild_invitation_Main_Unit_List = std::move(sentUnits);
        data_p_guild_request_List = std::move(requests);
        data_p_guild_request_player_Main_Unit_List = std::move(requestUnits);
        data_p_guild_activity_List = std::move(log);
        // The last season row counts here. When none came, the earlier season stays, unlike the
        // lists above, which an empty reply does empty.
        if (!seasons.empty())
            b_guild_boss = seasons.back();
        expelled = std::move(gone);
    };
    co_await RunServerCall(std::move(call));
    // Shown after the lists are stored, one popup for each guild named. If the copy hook did not
    // finish, expelled is still empty and nothing is shown.
    for (const p_guild& guild : expelled)
        ShowPopup(PopupText::Plain(ExpelledText(guild)));
}

// Loads what the guild boss page needs and then calls one of the two callbacks: completion when
// the data was stored, failed otherwise. Either may be empty. The flag given to failed tells a
// lost reply (true) from a refusal or another failure (false).
engine::Routine GuildDataManager::GetGuildBossData(std::function<void()> completion,
                                                   std::function<void(bool lost)> failed) {
    ServerCall call = Call("GetGuildBossDataEX");
    call.form["player_uid"] = PlayerUid();
    call.form["guild_uid"] = MyGuildUid();
    call.result = ResultForm::None();
    std::optional<int> refused;
    call.copy = [this, &refused](Json& reply) {
        // The load reads no code on its way; a reply that carries one other than 1 (a player the guild
        // no longer holds) is a refusal and changes nothing.
        if (std::optional<int> code = CarriedCode(reply); code && *code != 1) {
            // Kept for the code after the await. Returning early from the copy hook looks like a
            // normal read there, so this value alone marks the refusal.
            refused = code;
            return;
        }
        auto seasons = Rows<::b_guild_boss>(reply, "b_guild_boss");
        auto bosses = Rows<p_guild_boss>(reply, "p_guild_boss");
        auto totals = Rows<p_guild_boss_attack_all>(reply, "p_guild_boss_attack_all");
        // Highest total first: 300, 900, 500 becomes 900, 500, 300. Equal totals keep the order of
        // the reply. The list of top values below is sorted in the same way.
        std::stable_sort(totals.begin(), totals.end(), [](const auto& a, const auto& b) {
            return a.attack_value_all > b.attack_value_all;
        });
        auto used = Rows<p_guild_boss_attack_unit>(reply, "p_guild_boss_attack_unit");
        auto stamina = Rows<::p_guild_stamina>(reply, "p_guild_stamina");
        auto top = Rows<p_guild_gve_value>(reply, "p_guild_gve_value_100");
        std::stable_sort(top.begin(), top.end(),
                         [](const auto& a, const auto& b) { return a.value > b.value; });
        auto mine = Rows<p_guild_gve_value>(reply, "p_guild_gve_value_my");
        if (!seasons.empty())
            b_guild_boss = seasons.back();
        data_p_guild_boss_List = std::move(bosses);
        data_p_guild_boss_attack_all_List = std::move(totals);
        data_p_guild_boss_attack_unit_List = std::move(used);
        // Stamina and season are single records and keep their old value when the reply has no row
        // for them. The lists around them are replaced even by empty ones.
        if (!stamina.empty())
            p_guild_stamina = stamina.back();
        data_p_guild_gve_value_100_List = std::move(top);
        data_p_guild_gve_value_List = std::move(mine);
    };
    // A page waits on this load: a reply that was lost or could not be read is told by the road.
    TellWhenLost(call);
    Ended ended;
    call.done = KeepEnd(ended);
    co_await RunServerCall(std::move(call));
    // Both tests are needed, since a reply carrying a refusal code can still count as accepted:
    // this call reads no result code of its own.
    if (ended.Accepted() && !refused) {
        if (completion)
            completion();
        co_return;
    }
    if (refused)
        ShowPopup(PopupText::Key("GUILD_BOSS_DATA_REFUSED"));
    // With a carried code of -1 the popup above is shown and failed gets false; with a lost reply
    // and no refusal it gets true.
    if (failed)
        failed(!refused && ended.Lost());
}
