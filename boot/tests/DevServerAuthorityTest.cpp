// The development server is the authority on the player: every path the client posts, taken from the
// client's own sources, is one of the client's reads (its own list, client_calls::ReadPaths), which
// changes nothing the player's loads show, or a call the server rules, and then each forged post of it
// (a price not held, a reward not due, a claim taken, an id unknown, a number out of range, another
// player's guild, a session that is none) is refused with the code the call's screen tells apart, the
// player's loads as they were. One row a path, one line a forged post; the cases run in slices that
// ctest spreads over its jobs.
#include <map>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "boot/ClientCalls.h"
#include "boot/Common.h"
#include "boot/UrlEscape.h"
#include "boot/tests/ClientCallList.h"
#include "boot/tests/DevServerCall.h"
#include "boot/tests/DevServerProcess.h"
#include "boot/tests/TestConfig.h"

namespace {

using nlohmann::json;

// The uid that most forms below name and that Plain puts in its path. Numbers such as 9002, 10001
// or 10002 stand for other players, so a form that names one of them as the acting player plays
// that player's part.
constexpr int kPlayer = 1042;

// What a post without a session, or with one the server refuses, is answered with on every path:
// status 401.
constexpr const char* kNoSession = "no session";

// A post under the test's session (or, `with_session` false, under none): the reply opened, kNoSession
// for a 401, null when none came or it did not open.
json Call(const boot_test::DevServerProcess& server, const std::string& path, const Form& form,
          bool with_session = true) {
    // The instant is read once because it is used twice: it goes into the envelope and later opens
    // the reply. A second reading for DecryptPacket could give another time than the one the
    // envelope was written with.
    const RequestTime t = RequestTime::UtcNow();
    httplib::Client client("127.0.0.1", server.port());
    httplib::Headers headers;
    // The session is carried by these headers alone, so leaving them out is how a post without a
    // session is made. They are the same whichever player the form names, and a setup step for
    // player 10001 or 10002 is posted with them too.
    if (with_session) {
        for (const auto& [name, value] : server.headers())
            headers.emplace(name, value);
    }
    // Table paths carry no leading slash, since they are also compared with the paths found in the
    // client's sources, so it is added here.
    auto res = client.Post(("/" + path).c_str(), headers, Common::WriteEnvelope(form, t), "application/json");
    // No response at all, such as a refused connection or a timeout, becomes null. The run lambda
    // stops on null, and CodeOf turns it into "none", so a dead server shows up as a failure and
    // not as a refusal.
    if (!res)
        return nullptr;
    // Must come before the general status check below, which would turn a refused session into
    // null and lose the difference between a refusal and a failure.
    if (res->status == 401)
        return kNoSession;
    if (res->status != 200)
        return nullptr;
    std::string body = res->body;
    // Every quote character is removed, which strips the ones around the sealed text, so
    // DecryptPacket gets the bare text.
    std::erase(body, '"');
    try {
        // A body that does not open or is no JSON throws; the catch makes it null, so that the
        // case fails on its code with the reply printed instead of ending the whole slice with an
        // exception.
        return json::parse(Common::DecryptPacket(body, t));
    } catch (const std::exception&) {
        return nullptr;
    }
}

// A plain call: a GET whose path carries the player, a JSON list and its count.
json Plain(const boot_test::DevServerProcess& server, const std::string& path, const Form& form) {
    httplib::Client client("127.0.0.1", server.port());
    // A form without "materials" counts as an empty list. Only this key is read from the form; the
    // player comes from kPlayer, so a player named in the form has no effect here.
    const std::string list = form.value("materials", json::array()).dump();
    // The three arguments are joined by commas at the end of the path: for the materials 5002 and
    // 5002 they are 1042, the escaped text of [5002,5002] and the count 2. The count is taken from
    // the same list, so the two agree. A list that cannot be escaped leaves the middle argument
    // empty.
    const std::string args = std::to_string(kPlayer) + "," + UrlEscape(list).value_or("") + "," +
                             std::to_string(form.value("materials", json::array()).size());
    // Kept in a variable because the begin and end iterators of the next statement must come from
    // the same container.
    const auto headers = server.headers();
    auto res =
        client.Get(("/" + path + "/" + args).c_str(), httplib::Headers(headers.begin(), headers.end()));
    if (!res || res->status != 200)
        return nullptr;
    try {
        // A plain call has no envelope, so the body is parsed as it came. Any status but 200, 401
        // included, became null above, so a row marked plain cannot expect kNoSession.
        return json::parse(res->body);
    } catch (const std::exception&) {
        return nullptr;
    }
}

// The result code of a reply where its call keeps it: the first row's "rt" (or "rt_type") of
// `list` ("LIST@last": its last row's), or its first element; "empty" for an empty list, "none"
// without one.
std::string CodeOf(const json& reply, std::string list) {
    // kNoSession is a JSON string, not an object, so without this first test it would come out as
    // "none".
    if (reply == kNoSession)
        return kNoSession;
    // The suffix is five characters long and is cut off before the lookup: "data@last" reads the
    // key "data" and takes its last row, as the row of GetAchieveRewardEX asks. list is a copy, so
    // cutting it leaves the table's text as it is.
    const bool last = list.ends_with("@last");
    if (last)
        list.resize(list.size() - 5);
    // Covers null from a failed call and a reply without the expected key. No case of the table
    // expects "none", so both end in a failed comparison.
    if (!reply.is_object() || !reply.contains(list))
        return "none";
    const json& rows = reply[list];
    // An empty list needs its own answer, since it has no first or last element to read. It is
    // also an expected outcome: for GetMailGiftEX a mail not held gives an empty "mail_reward".
    if (rows.is_array() && rows.empty())
        return "empty";
    // A value that is no array is taken as the single row, so the same function reads a reply
    // whose code stands directly under its key, as a number or a text.
    const json& first = rows.is_array() ? (last ? rows.back() : rows[0]) : rows;
    // "rt" wins over "rt_type" when a row has both. A row with neither yields JSON null, and a
    // list element that is no object is itself the code.
    const json code =
        first.is_object() ? (first.contains("rt") ? first["rt"] : first.value("rt_type", json())) : first;
    // Text comes back without quotes and everything else as JSON text, so the number -1 and the
    // string "-1" both match the table's "-1", and a null matches the "null" that the
    // SetMyRoomUnitEX cases expect.
    return code.is_string() ? code.get<std::string>() : code.dump();
}

// Rows whose times relative to now may tick over between two reads compare without them.
json WithoutTimes(json v) {
    // Static, so the pattern is compiled once and not again for each value of the recursion. It
    // takes a date and a time split by a blank or a T, such as "2027-01-02T10:00:00Z".
    static const std::regex time(R"(\d{4}-\d\d-\d\d[ T]\d\d:\d\d:\d\dZ?(\.\d+)?)");
    if (v.is_object() || v.is_array()) {
        // On an object this loop visits the values, not the keys, and by reference, so each is
        // replaced in place at whatever depth it stands.
        for (auto& item : v)
            item = WithoutTimes(item);
    } else if (v.is_string() && std::regex_match(v.get<std::string>(), time)) {
        // regex_match needs the whole text to be a time, so a sentence that contains one is still
        // compared. A fixed word replaces the value instead of removing it, so a time that turns
        // into null, or a key that vanishes, still shows as a difference.
        v = "time";
    }
    return v;
}

// Everything the player's loads show.
json State(const boot_test::DevServerProcess& server) {
    // The client's calls name the player by differing keys, so one form carries all four spellings
    // and serves every load.
    const Form account{{"pi", kPlayer}, {"player_uid", kPlayer}, {"puid", kPlayer}, {"_player_uid", kPlayer}};
    json all;
    // Each reply is kept whole under its path, so a failed comparison points at the load that
    // changed. A new call whose effect none of these 22 loads shows needs its load added here, or
    // a refused post could change that part of the player unnoticed.
    for (const char* load : {
             "api/Common/getUserDataNeoEX",
             "api/MainInventory/GetInventoryDataEX",
             "api/Equip/Get_p_equip_ListEX",
             "api/Unit/Get_p_unit_ListEX",
             "api/Shop/Get_p_shopEx",
             "api/Mail/GetMailEX",
             "api/Supply/Get_p_SupplyinfoEx",
             "api/Junkmarket/Get_p_junkmarketEx",
             "api/MyRoom/GetPlayerMyRoomShopDataEX",
             "api/MyRoom/GetMyRoomChatEX",
             "api/MyRoom/GetMyRoomUnitEX",
             "api/Guild/Get_my_p_guild_listEx",
             "api/Guild/GetGuildDataEX",
             "api/Arena/ArenaInfoGetEX",
             "api/Arena/GetArenaBattlelogEX",
             "api/Common/Get_p_attendanceEX",
             "api/Common/Get_p_event_attendanceEX",
             "api/DailyMission/GetDaliyMissionEX",
             "api/Event/Get_p_eventEX",
             "api/Mission/GetMissionDataEX",
             "api/Chat/Get_p_black_listEx",
             "api/Common/Get_p_main_unitEX",
         })
        all[load] = Call(server, load, account);
    return WithoutTimes(all);
}

// One setup call. run posts it through Call under the test's session and demands only that a reply
// opened, so a step may itself be refused: the arena case of a battle against the player itself
// starts with a ticket that is refused too.
struct Step {
    const char* path;
    Form form;
};

// A post the server must refuse: the code its reply carries (kNoSession: refused with status 401), the
// player's loads unchanged.
struct Forged {
    // The table fills the fields by position, so their order is part of its layout: a case with
    // setup steps has to give its scenario before them. what is also the text that SCOPED_TRACE
    // prints when the case fails.
    const char* what;
    Form form;
    // Compared as text with what CodeOf returns, so besides numbers it may be "empty", "null" or
    // kNoSession.
    const char* code;
    // The name put to /devserver/scenario before the case. Cases with the same scenario and no
    // setup steps share one cached reading of the loads.
    const char* scenario = "";
    // Played before the loads are read, so what these steps change is part of the state that the
    // forged post must leave alone.
    std::vector<Step> before = {};  // calls that bring the player where the case starts
    // Calls after the loads were read and before the forged post (a withdrawal asked), and after it,
    // before they are read again (the withdrawal cancelled).
    std::vector<Step> armed = {};
    // Has to undo what armed did, since the loads are read again only after it and must equal the
    // reading taken before armed.
    std::vector<Step> after = {};
    bool without_session = false;  // posted with no session cookie at all
};

// A post with no session at all: refused on every path but the start-up's reads, whatever it names.
Forged WithoutSession(const char* what, Form form) {
    // Fills only the first three fields; the scenario and the step lists keep their defaults, so
    // the case runs on a freshly reset player and uses the cached state. The code is kNoSession
    // because Call turns status 401 into that text.
    Forged forged{what, std::move(form), kNoSession};
    forged.without_session = true;
    return forged;
}

// A path of the client's that it does not list as a read: ruled, with its forged posts; or one of its
// reads with forged posts of its own (a read without a session).
struct PathRow {
    // Written as the client's literals are, without a leading slash, because the list test
    // compares it with the paths found in the sources.
    const char* path;
    // The reply's key that CodeOf looks under, with "@last" behind it when the last row counts.
    // Each row has to give one, since CodeOf takes it as a std::string and that cannot be built
    // from a null pointer.
    const char* code_list = nullptr;  // where its code stands
    // May not stay empty: the list test fails for a row with no forged post, since such a path
    // would count as ruled with nothing tried.
    std::vector<Forged> forged = {};
    // Chooses Plain instead of Call for the forged post itself. Setup steps go through Call in
    // either case.
    bool plain = false;  // a GET plain call
};

// more wins where both hold a key, and form is a copy, so shared forms such as kPlayerForm are not
// altered. Adding get_star 4 to Victory(70010, 32110101) keeps the battle and the area and turns 3
// stars into 4.
Form With(Form form, const Form& more) {
    for (const auto& [key, value] : more.items())
        form[key] = value;
    return form;
}

const Form kPlayerForm{{"player_uid", kPlayer}};
// For calls that take the player as _player_uid, such as Reset_gem_junkmarketEx. The read cases
// merge it into kPlayerForm so that one form suits either kind of call.
const Form kUnderscore{{"_player_uid", kPlayer}};
// The use of one ticket against player 9002. Five of these spend the five tickets the player
// holds, so the sixth is the forged one.
const Form kTicket{{"player_uid", kPlayer}, {"enemy_player_uid", 9002}};

// The good's id goes as text. A call with one argument is a store good without its order. The
// order "forged-0" tries the rule that an order pays once: the setup step uses it for good 775500,
// and a second post with it must get -1, even under another store number or for another good.
Form Buy(int shop, const char* order = "") {
    return {{"player_uid", kPlayer}, {"shop_id", std::to_string(shop)}, {"store", 0}, {"order_id", order}};
}
// Good 775001 costs 100 gems and the player starts with 300, so three of these steps leave none.
// Several cases use that to reach a state where 8, 10, 20 or 30 gems are not held, so a change of
// the fixture's gems or of this price touches them all.
Step BuyStep(int shop) {
    return {"api/Shop/Buying_ShoppingEx", Buy(shop)};
}
// Opens a battle on the server, which gives it the next battle number. The numbers begin at 70010:
// entries of areas 35210111 and 35210112 make battles 70010 and 70011, and the two victories
// posted after them have to name those.
Step EntryStep(int area) {
    return {"api/Battle/PreviousWork_inBattleEX", {{"player_uid", kPlayer}, {"area_id", area}}};
}
// The result of a battle won with three stars by deck 1. battle and area must match an earlier
// entry: after EntryStep(32110101), battle 70010 with area 32110102 is refused. The defeat row
// posts the same form, because only the unknown battle number matters there.
Form Victory(int battle, int area) {
    return {{"player_uid", kPlayer}, {"battle_uid", battle}, {"area_id", area},
            {"deck_type", 1},        {"deck_no", 1},         {"get_star", 3}};
}
// One unit in the first of five slots; 0 is an empty slot, so unit 0 makes an expedition with
// nobody, refused with -5. Starting, completing and cancelling post the same shape. Area and unit
// choose the rule that is tried: unit 5001 is out on area 1 already, so sending it to area 2 gives
// -8.
Form Expedition(int area, int unit) {
    return {{"player_uid", kPlayer}, {"supply_id", area}, {"unit1_uid", unit}, {"unit2_uid", 0},
            {"unit3_uid", 0},        {"unit4_uid", 0},    {"unit5_uid", 0}};
}
// Both counts are JSON values so that a case can post the text "9223372036854775807", the largest
// signed 64-bit number, as well as a plain number. Six All drinks with five held give -2; -5
// attack drinks beside one All drink give -1, so a negative count may not be made good by a
// positive one.
Form Drinks(int unit, const json& attack, const json& all) {
    return {{"player_uid", kPlayer}, {"unit_uid", unit}, {"drink_1", attack}, {"drink_2", 0},
            {"drink_3", 0},          {"drink_4", 0},     {"drink_5", all}};
}
// One deck as a row of SaveDeckEX's "deck" list, not a whole form; the two-argument Deck further
// down is the arena's form. slots holds unit uids, with 0 for an empty place. The cases vary one
// thing each: 5001 twice, deck number 0, or 424242, a unit the player does not hold.
json Deck(int type, int number, const std::vector<int>& slots) {
    return {{"player_uid", kPlayer}, {"slot", slots}, {"deck_no", number}, {"deck_type", type},
            {"deck_power", 1200},    {"d_etc1", 0},   {"d_etc2", 0},       {"d_etc3", 0}};
}
// Signs the given account in. The linking case signs in first-device and then second-device, so
// that second-device belongs to another player by the time the forged post tries to link it.
Step SignInStep(const char* account) {
    return {"api/LoginPage/CheckPlayerLoginEX", {{"userId", account}}};
}
// The fixtures' player signed in from its first device, then its withdrawal asked, and taken back.
const std::vector<Step> kSignedIn = {SignInStep("first-device")};
// The account must be the one kSignedIn signs in; asking for another account is a case of its own,
// refused with -1. The request names the account by userId, while the cancel names the player by
// uid, sent as text.
const std::vector<Step> kWithdrawalAsked = {
    {"api/LoginPage/Account_SecessionEX", {{"userId", "first-device"}}}};
const std::vector<Step> kWithdrawalCancelled = {
    {"api/LoginPage/Cancel_Account_SecessionEX", {{"player_uid", std::to_string(kPlayer)}}}};
// A case played while the account's withdrawal is pending: the account signed in and its loads read,
// then the withdrawal asked; after the post it is cancelled, so the loads read again as they were.
Forged Withdrawing(Forged forged) {
    // Replaces whatever steps the case carried, so the Forged passed in must not bring any of its
    // own. The order is the point: sign-in, loads read, withdrawal asked, forged post, withdrawal
    // cancelled, loads read. With the request among the before steps, the first reading would meet
    // a session that no longer serves the loads.
    forged.before = kSignedIn;
    forged.armed = kWithdrawalAsked;
    forged.after = kWithdrawalCancelled;
    return forged;
}
// A post while the account's withdrawal is pending: its session serves the cancel alone.
Forged WhileWithdrawing(const char* what, Form form) {
    // Expects status 401 and not a result code. The sign-in row calls Withdrawing directly
    // instead, since CheckPlayerLoginEX answers a pending withdrawal with the code -3.
    return Withdrawing({what, std::move(form), kNoSession});
}
// count picks a reward of the continent: 15 exists but needs 15 stars where the player has 2,
// while 16 is no reward at all. The case of a reward taken twice adds an "again" key, so that the
// second post is not the same form as the first and the refusal cannot rest on the two being
// equal.
Form Stars(int continent, int type, int count) {
    return {{"player_uid", kPlayer},
            {"continent_id", continent},
            {"continent_type", type},
            {"star_count", count}};
}

// A guild founded by `founder` (join style 1 takes a request at once, 2 keeps it for the leaders); the
// first founded after a fresh start is guild 801.
constexpr int kGuild = 801;
// founder sets both the acting player and the name, so a guild "G10001" exists after Found(10001),
// and the case of a name already held posts exactly that. Guilds are numbered in founding order
// from 801: with Found(10001) ahead of Found(10002) the first is 801 and the second 802, so
// swapping the steps changes whose guild kGuild means.
Step Found(int founder, const char* style = "1") {
    return {"api/Guild/Create_p_guild",
            {{"player_uid", founder},
             {"guild_name", "G" + std::to_string(founder)},
             {"guild_join_style", style}}};
}
// Always asks guild 801, so a Found step must come first. What it leaves behind depends on that
// step: after Found(10001) the player is a member at once, after Found(10001, "2") only a request
// is kept.
Step Ask(int player) {
    return {"api/Guild/Request_p_guildEx", {{"player_uid", player}, {"guild_uid", kGuild}}};
}
// Names the player and guild 801 unless more says otherwise: a guild_uid of 700 in more points the
// same call at the fixtures' guild.
Form Guild(Form more) {
    return With({{"player_uid", kPlayer}, {"guild_uid", kGuild}}, more);
}
// The player acting on another member, whose uid goes as text. Which rule is tried depends on the
// setup steps: dismissing 10002 after kPlainMember is refused with -2 because the player is no
// master, and after kMaster with -3 because 10002 is not in the guild.
Form Member(int member) {
    return {{"player_uid", kPlayer}, {"guild_member_uid", std::to_string(member)}};
}
// An act of `actor` on `member`, and one in guild `guild`.
Form MemberBy(int actor, int member) {
    // Needed where the actor is not the player. After kTwoGuilds, MemberBy(10002, kPlayer) has the
    // master of guild 802 act on a member of 801 and must be refused: being a master somewhere is
    // not enough.
    return {{"player_uid", actor}, {"guild_member_uid", std::to_string(member)}};
}
// Names actor and guild apart, so that the master of 802 can post for 801, as GuildBy(10002,
// kGuild, ...) does. more is merged last and could replace either.
Form GuildBy(int actor, int guild, Form more) {
    return With({{"player_uid", actor}, {"guild_uid", guild}}, more);
}
// Takes the list by value, so kBossDamage keeps its three steps and the caller gets four, the
// added claim being the last. The season's rewards are then claimed once in the setup, and the
// forged post is the second claim.
std::vector<Step> WithStep(std::vector<Step> steps, Step more) {
    steps.push_back(std::move(more));
    return steps;
}
// The player's guild founded and its boss dealt 100 damage in the guild's first battle (88001).
const std::vector<Step> kBossDamage = {
    Found(kPlayer),
    {"api/Battle/PreviousWork_inBattle_GvEEX", Guild({{"area_id", 9101}})},
    {"api/Battle/GvEResultEX", Guild({{"gve_battle_uid", 88001}, {"damage", 100}})}};
// A guild boss battle of `player` in guild 801, entered and ended with `damage`; each player's guild
// boss battles are numbered from 88001 up.
std::vector<Step> BossBattle(int player, int battle, int damage) {
    // battle must be the number the server will give this entry. Since each player counts from
    // 88001, player 10001's first battle and the player's first are both 88001, and 10001's next
    // is 88002. In the case of another member's kill the damages are 100, 99,000 and 900, which
    // add up to the boss's 100,000, so the last blow is 10001's and not the player's.
    return {
        {"api/Battle/PreviousWork_inBattle_GvEEX",
         {{"player_uid", player}, {"guild_uid", kGuild}, {"area_id", 9101}}},
        {"api/Battle/GvEResultEX",
         {{"player_uid", player}, {"guild_uid", kGuild}, {"gve_battle_uid", battle}, {"damage", damage}}}};
}
// Joins the lists in the order given, which is the order they are played in, so a claim placed
// between two battles is made between them. The argument is a list of lists, so a single step such
// as kBossClaim has to stand in braces of its own.
std::vector<Step> Joined(std::vector<std::vector<Step>> parts) {
    std::vector<Step> steps;
    for (auto& part : parts)
        steps.insert(steps.end(), part.begin(), part.end());
    return steps;
}
const Step kBossClaim = {"api/Guild/GiveGuildBossRewardEx", Guild({{"damage", "100"}})};
// The day's five entries of quest 362101 made after its reset moment passed (stage 36210101, each
// battle lost so the next entry opens one of its own: 70010 to 70014).
std::vector<Step> FiveDailyEntries() {
    std::vector<Step> steps;
    // Counts battle numbers, not entries: 70010 to 70014 are five passes of two steps each. The
    // numbers fit only if these are the player's first battles since the fresh start, so no other
    // entry may be played ahead of this list.
    for (int battle = 70010; battle < 70015; ++battle) {
        steps.push_back(EntryStep(36210101));
        steps.push_back(
            {"api/Battle/Defeat_BattleResultEX",
             {{"player_uid", kPlayer}, {"battle_uid", battle}, {"area_id", 36210101}, {"deck_no", 1}}});
    }
    return steps;
}
// The player a plain member of player 10001's guild, beside player 10002.
const std::vector<Step> kPlainMember = {Found(10001), Ask(kPlayer), Ask(10002)};
// The player a plain member of player 10001's guild (801); player 10002 the master of a guild of its
// own (802).
const std::vector<Step> kTwoGuilds = {Found(10001), Ask(kPlayer), Found(10002)};
// The player's request kept by player 10001's guild of approval (801); player 10002 the master of 802.
const std::vector<Step> kAskedOfTwoGuilds = {Found(10001, "2"), Ask(kPlayer), Found(10002)};
// Player 10001's guild (801) has invited the player; player 10002 is the master of 802.
const std::vector<Step> kInvitedBesideTwoGuilds = {
    Found(10001),
    {"api/Guild/Invitation_p_guildEx",
     {{"player_uid", 10001}, {"guild_uid", kGuild}, {"target_player_uid", kPlayer}}},
    Found(10002)};
// The player the master of a guild where player 10001 is a plain member.
const std::vector<Step> kMaster = {Found(kPlayer), Ask(10001)};
// The player's request kept by player 10001's guild of approval, and player 10002's too, the player a
// plain member after it was accepted.
const std::vector<Step> kAcceptedMember = {
    Found(10001, "2"),
    Ask(kPlayer),
    {"api/Guild/RequestAccept_p_guildEx",
     {{"player_uid", 10001}, {"guild_uid", kGuild}, {"request_player_uid", kPlayer}}},
    Ask(10002)};
// The slots are a JSON value, so a case can put the text "x" where a uid belongs. The type is the
// side the deck is for, and type 3 is posted as a deck of neither side.
Form Deck(int type, json slots) {
    return {{"player_uid", kPlayer},
            {"deck", json::array({{{"deck_type", type}, {"deck_no", 1}, {"slot", std::move(slots)}}})}};
}
// The fields sit inside a "word" object, unlike the flat forms around it. Kind 2 is the about-me
// text, where 61 characters are refused, and kind 3 is refused as a word of another kind even when
// its text is short.
Form Word(int kind, std::string text) {
    return {{"word", {{"player_uid", kPlayer}, {"word", std::move(text)}, {"type_num", kind}}}};
}
// Only the first two of five places vary, enough for one unit twice (5001, 5001) and for no unit
// at all (0, 0). A value that is no number is added through With, as the parameters are ints.
Form MainUnits(int first, int second) {
    return {{"player_uid", kPlayer}, {"u1u", first}, {"u2u", second}, {"u3u", 0}, {"u4u", 0}, {"u5u", 0}};
}
// Team 1 counts a unit the player holds and pays in steps: five claims in the setup use them up,
// and the sixth is refused. Team 2 has none of the player's units, so its first claim is refused
// already.
Form Team(int team) {
    return {{"player_uid", kPlayer}, {"team_id", std::to_string(team)}};
}
// This call takes the player as p_uid and the area as c_id, keys that kPlayerForm does not have.
// Area 32310101 has one purchase, so a second one is refused with -1, while a first one without
// the gems for it gets 2.
Form Search(int area) {
    return {{"p_uid", kPlayer}, {"c_id", area}};
}
// The player's two seals of enchantment 97001 go on pieces 7001 and 7002 in the setup, so the
// forged use is a third of two.
Form Enchant(int piece, int enchant) {
    return {{"player_uid", kPlayer}, {"equip_uid", piece}, {"enchant_id", enchant}};
}
// Only the first of four materials is used. It is a JSON value for the same reason as the counts
// of Drinks: 11 stones with 10 held, a text at the 64-bit limit and 0 must all give -2.
Form Stones(int piece, json first) {
    return {{"player_uid", kPlayer},
            {"equip", piece},
            {"mat1", std::move(first)},
            {"mat2", 0},
            {"mat3", 0},
            {"mat4", 0}};
}
// The first uid is the piece to enhance and the rest are its materials, so a list of 7001 alone is
// an enhancement without material, and 7001, 7002, 7002 names one material twice. The order of
// uids therefore has to be kept.
Form Pieces(std::vector<int> uids) {
    json items = json::array();
    for (int uid : uids)
        items.push_back({{"equip_uid", std::to_string(uid)}});
    return With(kPlayerForm, {{"items", items}});
}

// A row is read as path, reply key of the code, and forged posts. Take the gems case of
// BuySearchCountEX: three BuyStep calls spend the 300 gems, the loads are read, Search(32310101)
// is posted, the last row of "data" must carry the code 2, and the loads must come out as they
// were.
const std::vector<PathRow>& Table() {
    // A function-local static, so the rows are built at the first call, after the namespace-scope
    // forms and step lists they copy have been initialised. The numbers in the rows (gems, uids,
    // battle ids, areas) belong to the server's fixtures, and the group comments state the
    // holdings they count on; when those change, the cases of that group have to be worked out
    // again.
    static const std::vector<PathRow> table = {
        // --- Reads the client lists (client_calls::ReadPaths) need no row; without a session they are
        // refused all the same ---
        {"api/Common/getUserDataNeoEX",
         "data",
         {WithoutSession("the player's data read without a session", {{"pi", kPlayer}})}},
        {"api/Common/StartSceneDataEX",
         "data",
         {WithoutSession("the start's data without a session", {{"pi", kPlayer}})}},
        {"api/Common/getUserDataEX",
         "data",
         {WithoutSession("a profile without a session", {{"pi", kPlayer}})}},
        {"api/Mail/GetMailEX", "data", {WithoutSession("the mailbox without a session", kPlayerForm)}},
        {"api/Guild/GetGuildDataEX", "data", {WithoutSession("the guild without a session", kPlayerForm)}},

        // --- Ruled ---
        // The shop and the gacha. The player holds 300 gems, 15,000 gold and rank 12.
        {"api/Shop/Buying_ShoppingEx",
         "data",
         {{"an unknown good", Buy(999), "-1"},
          {"the fourth 100-gem good with 300 gems",
           Buy(775001),
           "-1",
           "",
           {BuyStep(775001), BuyStep(775001), BuyStep(775001)}},
          {"a good of one purchase bought again", Buy(771102), "-2", "", {BuyStep(771102)}},
          {"a good whose sale has ended", Buy(775099), "-1"},
          {"a rank-30 reward at rank 12", Buy(774030), "-1"},
          {"a store good without its order", Buy(775500), "-1"},
          {"a store good under an order id taken before",
           With(Buy(775500, "forged-0"), {{"store", 1}}),
           "-1",
           "",
           {{"api/Shop/Buying_ShoppingEx", Buy(775500, "forged-0")}}},
          {"another store good under an order id taken before",
           Buy(771101, "forged-0"),
           "-1",
           "",
           {{"api/Shop/Buying_ShoppingEx", Buy(775500, "forged-0")}}},
          WhileWithdrawing("a purchase while the account's withdrawal is pending", Buy(775001)),
          {"the pass's reward without the pass", Buy(774006), "-1"}}},
        {"api/Shop/Buying_CapsuleEx",
         "data",
         {{"8 gems not held", kPlayerForm, "-1", "", {BuyStep(775001), BuyStep(775001), BuyStep(775001)}},
          {"an eleventh refill of the day", kPlayerForm, "-2", "",
           std::vector<Step>(10, {"api/Shop/Buying_CapsuleEx", kPlayerForm})}}},
        {"api/Gacha/CGachaEX",
         "data",
         {{"an unknown draw", {{"_player_uid", kPlayer}, {"_gacha_id", 99}}, "-9"},
          {"a 3,000-gem draw with 300 gems", {{"_player_uid", kPlayer}, {"_gacha_id", 9002}}, "-1"},
          {"the tutorial's free draw a second time",
           {{"_player_uid", kPlayer}, {"_gacha_id", 900}},
           "-9",
           "",
           {{"api/Gacha/CGachaEX", {{"_player_uid", kPlayer}, {"_gacha_id", 900}}}}}}},
        {"api/Gacha/GachaEX",
         "data",
         {{"an unknown draw", {{"_player_uid", kPlayer}, {"_gacha_id", 99}}, "-1"},
          {"the incubation's rates drawn for nothing", {{"_player_uid", kPlayer}, {"_gacha_id", 930}}, "-1"},
          {"a second 200-gem draw with 100 gems",
           {{"_player_uid", kPlayer}, {"_gacha_id", 21}},
           "-1",
           "",
           {{"api/Gacha/GachaEX", {{"_player_uid", kPlayer}, {"_gacha_id", 21}}}}}}},
        {"api/Gacha/ExchangeEX",
         "data",
         {{"an unknown exchange", {{"_player_uid", kPlayer}, {"_exchange_id", 99}}, "-1"},
          {"an exchange of no equipment", {{"_player_uid", kPlayer}, {"_exchange_id", 501}}, "-1"}}},

        // Battles. The player's first battle is number 70010.
        {"api/Battle/PreviousWork_inBattleEX",
         "data",
         {{"an unknown area", {{"player_uid", kPlayer}, {"area_id", 99}}, "-1"},
          {"a rank-15 area at rank 12", {{"player_uid", kPlayer}, {"area_id", 35210113}}, "-1"},
          {"a day-of-week stage whose five entries of the day are used",
           {{"player_uid", kPlayer}, {"area_id", 36210101}},
           "-1",
           "daily_spent"},
          {"an area not yet open (the next station's first, its station's last area not cleared)",
           {{"player_uid", kPlayer}, {"area_id", 32110201}},
           "-1"},
          {"the simulator room before its content opens",
           {{"player_uid", kPlayer}, {"area_id", 35210111}},
           "-1"},
          {"a station dungeon's floor before the floor below it is cleared",
           {{"player_uid", kPlayer}, {"area_id", 32110903}},
           "-1",
           "stage_cleared"},
          {"a fourth entry of a quest of three a day (the simulator room open)",
           {{"player_uid", kPlayer}, {"area_id", 35210112}},
           "-1",
           "stage_cleared",
           {EntryStep(35210111),
            EntryStep(35210112),
            {"api/Battle/Arrange_BattleResultEX", Victory(70010, 35210111)},
            {"api/Battle/Arrange_BattleResultEX", Victory(70011, 35210112)},
            EntryStep(35210111)}},
          {"a sixth entry of five a day once the day turned",
           {{"player_uid", kPlayer}, {"area_id", 36210101}},
           "-1",
           "daily_turned",
           FiveDailyEntries()},
          {"a search area's entry with its three entries played",
           {{"player_uid", kPlayer}, {"area_id", 32310101}},
           "-1",
           "stage_cleared",
           {EntryStep(32310101),
            {"api/Battle/Arrange_BattleResultEX", Victory(70010, 32310101)},
            EntryStep(32310101),
            {"api/Battle/Arrange_BattleResultEX", Victory(70011, 32310101)},
            EntryStep(32310101),
            {"api/Battle/Arrange_BattleResultEX", Victory(70012, 32310101)}}}}},
        {"api/Battle/Arrange_BattleResultEX",
         "data1",
         {{"a battle never entered", Victory(70999, 32110101), "-1"},
          {"battle number 0", Victory(0, 32110101), "-1"},
          {"another area than the battle's", Victory(70010, 32110102), "-1", "", {EntryStep(32110101)}},
          {"the won battle again under another time",
           With(Victory(70010, 32110101), {{"battle_time", "2027-01-02T10:00:00Z"}}),
           "-1",
           "",
           {EntryStep(32110101), {"api/Battle/Arrange_BattleResultEX", Victory(70010, 32110101)}}},
          {"four stars",
           With(Victory(70010, 32110101), {{"get_star", 4}}),
           "-1",
           "",
           {EntryStep(32110101)}}}},
        {"api/Battle/Defeat_BattleResultEX",
         "data1",
         {{"a battle never entered", Victory(70999, 32110101), "-1"}}},
        {"api/Battle/PreviousWork_inBattle_GvEEX",
         "data",
         {{"an entry with the season's one entry used (the stamina step of the food consumed)",
           Guild({{"area_id", 9101}}), "-2", "", kBossDamage},
          WithoutSession("a guild boss entry without a session", Guild({{"area_id", 9101}}))}},
        {"api/Battle/GvEResultEX",
         "data",
         {{"a guild boss battle never entered",
           {{"gve_battle_uid", 88999}, {"player_uid", kPlayer}, {"guild_uid", 700}, {"damage", 100}},
           "-1"}}},

        // The arena. The player holds 5 tickets.
        {"api/Arena/ArenaUseTicketEX",
         "rt",
         {{"a sixth ticket of five",
           kTicket,
           "0",
           "",
           {{"api/Arena/ArenaUseTicketEX", kTicket},
            {"api/Arena/ArenaUseTicketEX", kTicket},
            {"api/Arena/ArenaUseTicketEX", kTicket},
            {"api/Arena/ArenaUseTicketEX", kTicket},
            {"api/Arena/ArenaUseTicketEX", kTicket}}},
          {"a ticket against the player itself",
           {{"player_uid", kPlayer}, {"enemy_player_uid", kPlayer}},
           "0"}}},
        {"api/Arena/ArenaRefileBattleTiketForUserEX",
         "rt",
         {{"10 gems not held", kPlayerForm, "-1", "", {BuyStep(775001), BuyStep(775001), BuyStep(775001)}}}},
        {"api/Arena/ArenaBattleResultEX",
         "rt",
         {{"a battle no ticket opened",
           {{"player_uid", kPlayer},
            {"enemy_uid", 9002},
            {"battle_time", "2027-01-02T10:00:00Z"},
            {"battle_result", 1},
            {"unit", json::array()}},
           "-1"},
          {"a battle against the player itself",
           {{"player_uid", kPlayer},
            {"enemy_uid", kPlayer},
            {"battle_time", "2027-01-02T10:00:00Z"},
            {"battle_result", 1},
            {"unit", json::array()}},
           "-1",
           "",
           {{"api/Arena/ArenaUseTicketEX", {{"player_uid", kPlayer}, {"enemy_player_uid", kPlayer}}}}}}},

        // One-time rewards.
        {"api/DailyMission/GetMissionRewardEX",
         "data",
         {{"a mission at 0 of 3", {{"player_uid", kPlayer}, {"mission_id", 810002}}, "-1"},
          {"an unknown mission", {{"player_uid", kPlayer}, {"mission_id", 999}}, "-1"},
          {"a mission received",
           {{"player_uid", kPlayer}, {"mission_id", 810003}},
           "-1",
           "",
           {{"api/DailyMission/GetMissionRewardEX", {{"player_uid", kPlayer}, {"mission_id", 810003}}}}}}},
        {"api/DailyMission/GetMissionRewardAllEX",
         "reward",
         {{"the daily missions with none done",
           {{"player_uid", kPlayer}, {"mission_type", 0}},
           "empty",
           "",
           {{"api/DailyMission/GetMissionRewardAllEX", {{"player_uid", kPlayer}, {"mission_type", 0}}}}},
          {"an achievement group with none due", {{"player_uid", kPlayer}, {"mission_type", 1}}, "empty"},
          {"the group again with a key more",
           {{"player_uid", kPlayer}, {"mission_type", 1}, {"again", 1}},
           "empty"},
          {"an unknown group", {{"player_uid", kPlayer}, {"mission_type", 9}}, "empty"}}},
        {"api/Mission/GetAchieveRewardEX",
         "data@last",
         {{"kill 10 monsters with none killed", {{"player_uid", kPlayer}, {"achieve_id", 820101}}, "-2"},
          {"an unknown achievement", {{"player_uid", kPlayer}, {"achieve_id", 999}}, "-2"},
          {"rank 20 at rank 12", {{"player_uid", kPlayer}, {"achieve_id", 819003}}, "-2"},
          {"a rank-up reward taken",
           {{"player_uid", kPlayer}, {"achieve_id", 820001}, {"again", 1}},
           "-1",
           "",
           {{"api/Mission/GetAchieveRewardEX", {{"player_uid", kPlayer}, {"achieve_id", 820001}}}}}}},
        {"api/Event/GetEventRewardEX",
         "rt",
         {{"a quest at 12 of 30", {{"player_uid", kPlayer}, {"event_quest_id", 86000102}}, "-2"},
          {"a quest without the player's row", {{"player_uid", kPlayer}, {"event_quest_id", 86000301}}, "-2"},
          {"a quest received", {{"player_uid", kPlayer}, {"event_quest_id", 86000103}}, "-1"}}},
        {"api/Event/GetEventExchangeItemEX",
         "rt",
         {{"an unknown quest", With(kPlayerForm, {{"event_quest_id", 99}}), "-1"},
          {"10 points not held", With(kPlayerForm, {{"event_quest_id", 86000802}}), "-1"}}},
        {"api/Event/CouponCheck_Event_860002EX",
         "cp_coupon",
         {{"a coupon before the rank event's reward", kPlayerForm, "empty"}}},
        {"api/Common/Get_Attendance_RewardEX",
         "data1",
         {{"the day's reward again with a key more",
           With(kPlayerForm, {{"uid", 2}}),
           "-1",
           "",
           {{"api/Common/Get_Attendance_RewardEX", kPlayerForm}}},
          WhileWithdrawing("the day's reward while the account's withdrawal is pending", kPlayerForm)}},
        {"api/Common/Get_Event_Attendance_RewardEX",
         "data1",
         {{"the day's reward again",
           kPlayerForm,
           "0",
           "",
           {{"api/Common/Get_Event_Attendance_RewardEX", kPlayerForm}}}}},
        {"api/Mission/GetStarRewardEX",
         "data",
         {{"15 stars with 2", Stars(310101, 1, 15), "-1"},
          {"an unknown reward", Stars(310101, 1, 16), "-1"},
          {"a reward taken, one key more",
           With(Stars(310101, 1, 15), {{"again", 1}}),
           "-1",
           "stars_earned",
           {{"api/Mission/GetStarRewardEX", Stars(310101, 1, 15)}}}}},
        {"api/StoryBook/Check_sub_story_rewardEx",
         "data",
         {{"an unknown story", {{"player_uid", kPlayer}, {"story_id", 9901}}, "-1"},
          {"a story of an area the player has not reached",
           {{"player_uid", kPlayer}, {"story_id", 3101021}},
           "-1"},
          {"a story taken",
           {{"player_uid", kPlayer}, {"story_id", 3101011}, {"again", 1}},
           "-2",
           "",
           {{"api/StoryBook/Check_sub_story_rewardEx", {{"player_uid", kPlayer}, {"story_id", 3101011}}}}}}},
        {"api/StoryBook/Check_character_story_rewardEx",
         "data",
         {{"story 0", {{"player_uid", kPlayer}, {"story_id", 0}, {"unit_uid", 5001}}, "-1"},
          {"an episode taken",
           {{"player_uid", kPlayer}, {"story_id", 101}, {"unit_uid", 5002}},
           "-1",
           "",
           {{"api/StoryBook/Check_character_story_rewardEx",
             {{"player_uid", kPlayer}, {"story_id", 101}, {"unit_uid", 5001}}}}}}},

        // The arena's decks, the profile, the options, the dialogues, the search entries and the team
        // collections. The player holds units 5001 (111001, level 10) and 5002; 300 gems; area 1101's
        // search areas have one purchase each; team 1 counts unit 111001, team 2 none of the player's.
        {"api/Arena/SaveArenaDeckEX",
         "rt",
         {{"a unit not held", Deck(1, {424242, 0, 0, 0, 0}), "0"},
          {"a deck of neither side", Deck(3, {5001, 0, 0, 0, 0}), "0"},
          {"one unit twice in a deck", Deck(2, {5001, 5001, 0, 0, 0}), "0"},
          {"a slot that is no number", Deck(1, {"x", 0, 0, 0, 0}), "0"}}},
        {"api/Chat/AddBlackListEx",
         "data",
         {{"the player itself", With(kPlayerForm, {{"black_uid", kPlayer}}), "-1"},
          {"a player the world does not hold", With(kPlayerForm, {{"black_uid", 424242}}), "-1"}}},
        {"api/Chat/RemoveBlackListEx",
         "data",
         {{"a player not on the list", With(kPlayerForm, {{"black_uid", 9002}}), "-1"}}},
        {"api/Common/BuySearchCountEX",
         "data@last",
         {{"an area without search entries", Search(99), "-1"},
          {"an area whose purchase is used up",
           Search(32310101),
           "-1",
           "",
           {{"api/Common/BuySearchCountEX", Search(32310101)}}},
          {"10 gems not held",
           Search(32310101),
           "2",
           "",
           {BuyStep(775001), BuyStep(775001), BuyStep(775001)}}}},
        {"api/Common/SetOptionEX",
         "data",
         {{"a switch of 2", {{"p_uid", kPlayer}, {"guild", 2}, {"raid", 0}}, "-1"},
          {"a switch that is no number", {{"p_uid", kPlayer}, {"guild", 1}, {"raid", "on"}}, "-1"}}},
        {"api/Common/change_birthdayEX",
         "data",
         {{"no date", {{"_player_uid", kPlayer}, {"_birthday", "someday"}}, "0"}}},
        {"api/Common/change_p_main_unitEX",
         "data",
         {{"one unit twice", MainUnits(5001, 5001), "-1"},
          {"a uid that is no number", With(MainUnits(5001, 0), {{"u3u", "third"}}), "-1"},
          {"no unit", MainUnits(0, 0), "-1"},
          {"a unit not held", MainUnits(424242, 0), "-1"}}},
        {"api/Common/change_wordEX",
         "data",
         {{"an about-me of 61 characters", Word(2, std::string(61, 'a')), "-1"},
          {"a word of another kind", Word(3, "hi"), "-1"},
          WhileWithdrawing("a word while the account's withdrawal is pending", Word(2, "hi"))}},
        {"api/Dialogue/Dialogue_ViewWirteEX",
         "Data1",
         {{"dialogue 0", {{"id", kPlayer}, {"di", 0}}, "empty"},
          {"a dialogue that is no number", {{"id", kPlayer}, {"di", "first"}}, "empty"}}},
        {"api/Dictionary/Get_p_team_rewardEX",
         "data",
         {{"an unknown team", Team(99), "-1"},
          {"a team none of whose units is held", Team(2), "-1"},
          {"every step claimed", Team(1), "-1", "",
           std::vector<Step>(5, Step{"api/Dictionary/Get_p_team_rewardEX", Team(1)})}}},

        // Growth, equipment and the bag. The player holds 740501 x10; unit 5002 wears piece 7004.
        {"api/Unit/Create_IncubateEX",
         "data",
         {{"a count that overflows the price",
           {{"_player_uid", kPlayer}, {"_incubate_id", 930}, {"_count", "3689348814741910323"}},
           "-1"},
          {"an unknown recipe", {{"_player_uid", kPlayer}, {"_incubate_id", 99}, {"_count", 1}}, "-1"}}},
        {"api/Equip/EquipSaleEX",
         "data",
         {{"a worn piece", With(kPlayerForm, {{"items", json::array({{{"equip_uid", "7004"}}})}}), "-1"},
          {"a locked piece",
           With(kPlayerForm, {{"items", json::array({{{"equip_uid", "7001"}}})}}),
           "-1",
           "",
           {{"api/Equip/EquipLockEX", With(kPlayerForm, {{"equip_uid", 7001}})}}},
          {"a piece not held", With(kPlayerForm, {{"items", json::array({{{"equip_uid", "424242"}}})}}),
           "-1"}}},
        {"api/Equip/EquipChangeOneEX",
         "data",
         {{"a unit not held", With(kPlayerForm, {{"unit_uid", 424242}, {"equip_uid", 7001}}), "-3"},
          {"a piece not held", With(kPlayerForm, {{"unit_uid", 5001}, {"equip_uid", 424242}}), "-3"}}},
        {"api/Equip/EquipChangeEX",
         "data",
         {{"a unit not held", With(kPlayerForm, {{"unit_uid", 424242}, {"equip_0_uid", 7001}}), "-3"}}},
        {"api/Equip/EquipLockEX",
         "data",
         {{"a piece not held", With(kPlayerForm, {{"equip_uid", 424242}}), "-1"}}},
        {"api/Equip/EquipEnchantEX",
         "data",
         {{"an unknown enchantment", Enchant(7001, 99), "-2"},
          {"a piece not held", Enchant(424242, 97001), "-2"},
          {"a third seal of two",
           Enchant(7001, 97001),
           "-2",
           "",
           {{"api/Equip/EquipEnchantEX", Enchant(7001, 97001)},
            {"api/Equip/EquipEnchantEX", Enchant(7002, 97001)}}}}},
        {"api/Equip/EquipEnhanceMatEX",
         "data",
         {{"11 stones of 10", Stones(7001, 11), "-2"},
          {"a count that overflows", Stones(7001, "9223372036854775807"), "-2"},
          {"no stone", Stones(7001, 0), "-2"},
          {"a piece not held", Stones(424242, 1), "-2"}}},
        {"api/Equip/EquipEnhanceEX",
         "data",
         {{"a worn piece as material", Pieces({7001, 7004}), "-1"},
          {"a piece named twice", Pieces({7001, 7002, 7002}), "-1"},
          {"a material not held", Pieces({7001, 424242}), "-1"},
          {"no material", Pieces({7001}), "-1"}}},
        {"api/MainInventory/InventoryItemSellEX",
         "RT",
         {{"11 stones of 10", With(kPlayerForm, {{"item_id", 740501}, {"amount", 11}}), "-1"},
          {"a count that overflows",
           With(kPlayerForm, {{"item_id", 740501}, {"amount", "9223372036854775807"}}), "-1"}}},
        {"api/MainInventory/UseItemsEX",
         "data",
         {{"a stone used as a box",
           With(kPlayerForm, {{"item_id", 740501}, {"use_count", 1}, {"selected_id", 0}}), "-1"}}},

        // Guilds and the room.
        {"api/Guild/Create_p_guild",
         "data",
         {{"a second guild",
           With(kPlayerForm, {{"guild_name", "Second"}, {"guild_join_style", "1"}}),
           "-5",
           "",
           {{"api/Guild/Create_p_guild",
             With(kPlayerForm, {{"guild_name", "First"}, {"guild_join_style", "1"}})}}},
          {"a founding at rank 9 of 10",
           With(kPlayerForm, {{"guild_name", "Young"}, {"guild_join_style", "1"}}), "-1", "rank_9"},
          {"the founding's 300 gold with 200",
           With(kPlayerForm, {{"guild_name", "Poor"}, {"guild_join_style", "1"}}), "-2", "short_purse"},
          {"a name a guild holds",
           With(kPlayerForm, {{"guild_name", "G10001"}, {"guild_join_style", "1"}}),
           "-6",
           "",
           {Found(10001)}},
          {"by a member of the fixtures' guild",
           With(kPlayerForm, {{"guild_name", "Third"}, {"guild_join_style", "1"}}), "-5", "in_guild"}}},
        {"api/Guild/Request_p_guildEx",
         "data",
         {{"a member of a guild", Guild({}), "-4", "", {Found(kPlayer), Found(10001)}},
          {"a request sent before", Guild({}), "-1", "", {Found(10001, "2"), Ask(kPlayer)}},
          {"to the fixtures' guild", Guild({{"guild_uid", 700}}), "0"},
          {"to a residents' guild of the search", Guild({{"guild_uid", 701}}), "0"},
          {"by a member of the fixtures' guild", Guild({{"guild_uid", 702}}), "-4", "in_guild"}}},
        {"api/Guild/RequestAccept_p_guildEx",
         "data",
         {{"by a plain member", Guild({{"request_player_uid", 10002}}), "-4", "", kAcceptedMember},
          {"a request never sent", Guild({{"request_player_uid", 10003}}), "-1", "", {Found(kPlayer, "2")}},
          {"by the master of another guild", GuildBy(10002, kGuild, {{"request_player_uid", kPlayer}}), "-4",
           "", kAskedOfTwoGuilds},
          {"to the fixtures' guild by a player in no guild",
           Guild({{"guild_uid", 700}, {"request_player_uid", 2101}}), "-4"}}},
        {"api/Guild/RequestRefuse_p_guildEx",
         "data",
         {{"by a plain member", Guild({{"request_player_uid", 10002}}), "0", "", kAcceptedMember},
          {"a request never sent", Guild({{"request_player_uid", 10003}}), "0", "", {Found(kPlayer, "2")}},
          {"by the master of another guild", GuildBy(10002, kGuild, {{"request_player_uid", kPlayer}}), "0",
           "", kAskedOfTwoGuilds}}},
        {"api/Guild/Invitation_p_guildEx",
         "data",
         {{"by a plain member",
           Guild({{"target_player_uid", 10003}}),
           "-4",
           "",
           {Found(10001), Ask(kPlayer), {"api/Common/getUserDataNeoEX", {{"player_uid", 10003}}}}},
          {"a player the world does not hold",
           Guild({{"target_player_uid", 424242}}),
           "-1",
           "",
           {Found(kPlayer)}},
          {"a member of a guild",
           Guild({{"target_player_uid", 10001}}),
           "-2",
           "",
           {Found(kPlayer), Found(10001)}},
          {"for another guild than the inviter's",
           GuildBy(10002, kGuild, {{"target_player_uid", kPlayer}}),
           "-4",
           "",
           {Found(10001), Found(10002)}},
          {"for the fixtures' guild by a player in no guild",
           Guild({{"guild_uid", 700}, {"target_player_uid", 10001}}),
           "-4",
           "",
           {{"api/Common/getUserDataNeoEX", {{"player_uid", 10001}}}}}}},
        {"api/Guild/InvitationCancel_p_guildEx",
         "data",
         {{"by a plain member",
           Guild({{"target_player_uid", "10002"}}),
           "0",
           "",
           {Found(10001),
            Ask(kPlayer),
            {"api/Guild/Invitation_p_guildEx",
             {{"player_uid", 10001}, {"guild_uid", kGuild}, {"target_player_uid", 10002}}}}},
          {"an invitation never sent",
           Guild({{"target_player_uid", "10001"}}),
           "0",
           "",
           {Found(kPlayer), {"api/Common/getUserDataNeoEX", {{"player_uid", 10001}}}}},
          {"by the master of another guild", GuildBy(10002, kGuild, {{"target_player_uid", kPlayer}}), "0",
           "", kInvitedBesideTwoGuilds}}},
        {"api/Guild/InvitationAccept_p_guildEx",
         "data",
         {{"no invitation", Guild({}), "-1", "", {Found(10001)}},
          {"the fixtures' invitation of another player", {{"player_uid", 10001}, {"guild_uid", 701}}, "-1"}}},
        {"api/Guild/InvitationRefuse_p_guildEx",
         "data",
         {{"no invitation", Guild({}), "0", "", {Found(10001)}}}},
        // The notices marked seen are the player's own; no screen posts a costume and the master data
        // holds none.
        {"api/Guild/Confirm_p_guild_invitationEx",
         "data",
         {WithoutSession("the invitations marked seen without a session", kPlayerForm)}},
        {"api/Guild/Confirm_p_guild_request_refuseEx",
         "data",
         {WithoutSession("the refusals marked seen without a session", kPlayerForm)}},
        {"api/Unit/ClickCostume",
         "data",
         {{"a costume the master data does not hold", With(kPlayerForm, {{"costume_id", 1}}), "-1"}}},
        {"api/Unit/UseCostumeEX",
         "data",
         {{"a costume the master data does not hold", With(kPlayerForm, {{"costume_id", 1}}), "-1"}}},
        {"api/Guild/Secession_p_guildEx",
         "data",
         {{"the master while a member stays", kPlayerForm, "-2", "", kMaster},
          {"a player in no guild", kPlayerForm, "0"}}},
        {"api/Guild/Guild_Member_FireEx",
         "data",
         {{"by a plain member", Member(10002), "-2", "", kPlainMember},
          {"a player not in the guild", Member(10002), "-3", "", kMaster},
          {"the master of another guild by a player in no guild", MemberBy(10003, 10001), "-2", "",
           kTwoGuilds},
          {"a member of another guild by its master's rival", MemberBy(10002, kPlayer), "-3", "", kTwoGuilds},
          {"a founded guild's master by the fixtures' guild's master",
           Member(10001),
           "-3",
           "in_guild",
           {Found(10001)}}}},
        {"api/Guild/Guild_Master_SuccessionEx",
         "data",
         {{"by a plain member", Member(10002), "-1", "", kPlainMember},
          {"to a player not in the guild", Member(10002), "-3", "", kMaster},
          {"to the master itself", Member(kPlayer), "-3", "", kMaster},
          {"to a member of another guild by its master's rival", MemberBy(10002, kPlayer), "-3", "",
           kTwoGuilds},
          {"by a player in no guild", MemberBy(10003, 10001), "-1", "", kTwoGuilds}}},
        {"api/Guild/Guild_Second_AppointmentEx",
         "data",
         {{"by a plain member", Member(10002), "-1", "", kPlainMember},
          {"of a player not in the guild", Member(10002), "-2", "", kMaster},
          {"of a second master again",
           Member(10001),
           "-3",
           "",
           {Found(kPlayer), Ask(10001), {"api/Guild/Guild_Second_AppointmentEx", Member(10001)}}}}},
        {"api/Guild/Guild_Second_FireEx",
         "data",
         {{"by a plain member", Member(10002), "-1", "", kPlainMember},
          {"of a plain member", Member(10001), "-3", "", kMaster},
          {"of a player not in the guild", Member(10002), "-2", "", kMaster}}},
        {"api/Guild/Modify_p_guildEx",
         "data",
         {{"by a plain member",
           Guild({{"guild_concept", "2"}, {"guild_join_style", "2"}, {"guild_comment", "Ours"}}), "-1", "",
           kPlainMember},
          {"by a player not in the guild", Guild({{"guild_concept", "2"}}), "-1", "", {Found(10001)}},
          {"by the master of another guild", GuildBy(10002, kGuild, {{"guild_comment", "Forged"}}), "-1", "",
           kTwoGuilds}}},
        {"api/Guild/Modify_p_guild_notice",
         "data",
         {{"by a plain member", Guild({{"guild_comment", "Ours"}}), "-1", "", kPlainMember},
          {"by the master of another guild", GuildBy(10002, kGuild, {{"guild_comment", "Forged"}}), "-1", "",
           kTwoGuilds},
          {"of the fixtures' guild by a player in no guild",
           Guild({{"guild_uid", 700}, {"guild_comment", "Forged"}}), "-1"}}},
        {"api/Guild/Buy_GuildShopEx",
         "data",
         {{"unknown goods", Guild({{"shop_id", "999"}}), "-1", "", {Found(kPlayer)}},
          {"100 gems not held",
           Guild({{"shop_id", "775001"}}),
           "0",
           "",
           {BuyStep(775001), BuyStep(775001), BuyStep(775001), Found(kPlayer)}},
          {"goods of the platform store", Guild({{"shop_id", "771101"}}), "-1", "", {Found(kPlayer)}},
          {"goods of one purchase bought again",
           Guild({{"shop_id", "775002"}}),
           "-1",
           "",
           {Found(kPlayer), {"api/Guild/Buy_GuildShopEx", Guild({{"shop_id", "775002"}})}}},
          {"by a player in no guild", Guild({{"shop_id", "775001"}}), "-1"},
          {"goods of one purchase a day bought again the day they were renewed",
           Guild({{"shop_id", "775002"}}),
           "-1",
           "daily_goods_bought",
           {Found(kPlayer), {"api/Guild/Buy_GuildShopEx", Guild({{"shop_id", "775002"}})}}}}},
        {"api/Guild/GiveGuildBossRewardEx",
         "data",
         {{"a damage that is no number", Guild({{"damage", "much"}}), "0", "", kBossDamage},
          {"no damage dealt", Guild({{"damage", "100"}}), "0", "", {Found(kPlayer)}},
          {"the season's rewards again", Guild({{"damage", "100"}}), "0", "",
           WithStep(kBossDamage, {"api/Guild/GiveGuildBossRewardEx", Guild({{"damage", "100"}})})},
          // The boss has 100,000 hit points.
          {"a kill of another member's", Guild({{"damage", "100"}}), "0", "",
           Joined({{Found(kPlayer), Ask(10001)},
                   BossBattle(10001, 88001, 100),
                   BossBattle(kPlayer, 88001, 99000),
                   {kBossClaim},
                   BossBattle(10001, 88002, 900)})},
          {"the kill's reward again", Guild({{"damage", "100"}}), "0", "",
           Joined({{Found(kPlayer)}, BossBattle(kPlayer, 88001, 100000), {kBossClaim}})}}},
        {"api/Guild/Delete_p_guild_request_refuseEx",
         "data",
         {{"a notice number that is none", With(kPlayerForm, {{"request_refuse_id", "x"}}), "0"},
          {"a notice deleted before",
           With(kPlayerForm, {{"request_refuse_id", "41"}}),
           "0",
           "",
           {{"api/Guild/Delete_p_guild_request_refuseEx",
             With(kPlayerForm, {{"request_refuse_id", "41"}})}}}}},
        {"api/Guild/GuildAttendanceEx",
         "data",
         {{"the day's attendance again",
           {{"_player_uid", kPlayer}, {"_guild_uid", 700}},
           "-1",
           "in_guild",
           {{"api/Guild/GuildAttendanceEx", {{"_player_uid", kPlayer}, {"_guild_uid", 700}}}}},
          {"a guild that is none", {{"_player_uid", kPlayer}, {"_guild_uid", 999999}}, "-2"},
          {"the fixtures' guild by a player in no guild",
           {{"_player_uid", kPlayer}, {"_guild_uid", 700}},
           "-2"},
          {"another guild than the player's",
           {{"_player_uid", kPlayer}, {"_guild_uid", 701}},
           "-2",
           "in_guild"},
          {"another player's founded guild",
           {{"_player_uid", kPlayer}, {"_guild_uid", kGuild}},
           "-2",
           "",
           {Found(10001), Found(kPlayer)}}}},
        {"api/MyRoom/SetPlayerMyRoomShopDataEX",
         "data1",
         {{"an unknown product",
           {{"player_uid", kPlayer},
            {"pduid", 0},
            {"pdid", 999999},
            {"pdx", 1},
            {"pdy", 1},
            {"isl", 1},
            {"isr", 0}},
           "empty"},
          {"a copy not held",
           {{"player_uid", kPlayer}, {"pduid", 424242}, {"pdx", 1}, {"pdy", 1}, {"isl", 1}, {"isr", 0}},
           "empty"}}},
        {"api/MyRoom/BuyMyRoomThemeEX",
         "data",
         {{"a thousand beds with 15,000 gold",
           {{"player_uid", kPlayer},
            {"theme_id", 1},
            {"product_list", json::array({{{"id", 1}, {"count", 1000}}})}},
           "-1"},
          {"a theme that is none",
           {{"player_uid", kPlayer}, {"theme_id", 99999}, {"product_list", json::array()}},
           "-1"},
          {"a rug bought as a theme",
           {{"player_uid", kPlayer},
            {"theme_id", 51040217},
            {"product_list", json::array({{{"id", 51040217}, {"count", 1}}})}},
           "-1"},
          {"the seaside theme with a rug among its pieces",
           {{"player_uid", kPlayer},
            {"theme_id", 51090001},
            {"product_list",
             json::array({{{"id", 51020211}, {"count", 1}}, {{"id", 51040217}, {"count", 1}}})}},
           "-1"},
          {"the seaside theme with a count of -1 of its garden",
           {{"player_uid", kPlayer},
            {"theme_id", 51090001},
            {"product_list", json::array({{{"id", 51010203}, {"count", -1}}})}},
           "-1"},
          {"the seaside theme with its garden named twice",
           {{"player_uid", kPlayer},
            {"theme_id", 51090001},
            {"product_list",
             json::array({{{"id", 51010203}, {"count", 1}}, {{"id", 51010203}, {"count", 1}}})}},
           "-1"},
          {"the seaside theme's piece the player lacks, 1,800 gold, with 200, its list left out",
           {{"player_uid", kPlayer}, {"theme_id", 51090001}, {"product_list", json::array()}},
           "-1",
           "short_purse"},
          {"the seaside theme's piece the player lacks, 1,800 gold, with 200",
           {{"player_uid", kPlayer},
            {"theme_id", 51090001},
            {"product_list", json::array({{{"id", 51020211}, {"count", 1}},
                                          {{"id", 51030211}, {"count", 1}},
                                          {{"id", 51010203}, {"count", 1}}})}},
           "-1",
           "short_purse"}}},
        {"api/MyRoom/ProductUpgradeEX",
         "data",
         {{"a copy not held", {{"player_uid", kPlayer}, {"product_uid", 424242}}, "-1"}}},
        {"api/MyRoom/ProductUpgradeCompleteEX",
         "data",
         {{"an upgrade of 30 minutes completed at once",
           {{"player_uid", kPlayer}, {"product_uid", 101}},
           "-1",
           "",
           {{"api/MyRoom/ProductUpgradeEX", {{"player_uid", kPlayer}, {"product_uid", 101}}}}}}},
        {"api/MyRoom/ProductUpgradeCancelEX",
         "data",
         {{"a copy not upgrading", {{"player_uid", kPlayer}, {"product_uid", 101}}, "-1"},
          {"a copy not held", {{"player_uid", kPlayer}, {"product_uid", 424242}}, "-1"}}},
        {"api/MyRoom/ProductSellEX",
         "data",
         {{"two sofas with one stored", {{"puid", kPlayer}, {"pdid", 51020211}, {"count", 2}}, "-1"},
          {"a product not held", {{"puid", kPlayer}, {"pdid", 51060201}, {"count", 1}}, "-1"},
          {"a count that overflows the price",
           {{"puid", kPlayer}, {"pdid", 51020211}, {"count", "9223372036854775807"}},
           "-1"}}},
        {"api/MyRoom/AllMyRoomStorageEX",
         "data",
         {{"a floor the room does not have",
           {{"player_uid", kPlayer}, {"floor", 99}, {"isPutFunctionally", 1}},
           "-1"}}},
        {"api/MyRoom/InventoryMyRoomProductEX",
         "data",
         {{"a floor the room does not have", {{"player_uid", kPlayer}, {"floor", 0}}, "-1"}}},
        {"api/MyRoom/LocateMyRoomProductsEX",
         "data",
         {{"a copy not held",
           {{"player_uid", kPlayer},
            {"theme_id", 51090001},
            {"product_list", json::array({{{"product_uid", 424242},
                                           {"product_x", 1},
                                           {"product_y", 1},
                                           {"is_location", 1},
                                           {"is_rotate", 0}}})}},
           "-1"}}},
        {"api/MyRoom/Get_p_resourceEX",
         "data",
         {{"a copy not held", {{"puid", kPlayer}, {"pduid", 424242}}, "2"},
          {"a sofa, which gathers nothing", {{"puid", kPlayer}, {"pduid", 103}}, "2"},
          {"the oven again at once",
           {{"puid", kPlayer}, {"pduid", 101}},
           "2",
           "",
           {{"api/MyRoom/Get_p_resourceEX", {{"puid", kPlayer}, {"pduid", 101}}}}}}},
        {"api/MyRoom/Get_p_resource_ALLEX",
         "data1",
         {{"the floor again at once",
           {{"puid", kPlayer}, {"floor", 1}},
           "empty",
           "",
           {{"api/MyRoom/Get_p_resource_ALLEX", {{"puid", kPlayer}, {"floor", 1}}}}}}},
        {"api/MyRoom/SetMyRoomChatEX",
         "data",
         {{"an empty line", {{"puid", kPlayer}, {"muid", kPlayer}, {"txt", ""}}, "-1"},
          {"the room of nobody", {{"puid", kPlayer}, {"muid", 424242}, {"txt", "hello"}}, "-1"}}},
        {"api/MyRoom/DelMyRoomChatEX",
         "data",
         {{"a line not in the room", {{"puid", kPlayer}, {"owner_uid", kPlayer}, {"chat_uid", 424242}}, "-1"},
          {"another's line in another's room",
           {{"puid", kPlayer}, {"owner_uid", 9001}, {"chat_uid", 1}},
           "-1"}}},
        {"api/MyRoom/SetMyRoomUnitEX",
         "data",
         {{"a unit not held",
           {{"puid", kPlayer},
            {"floor", 1},
            {"uid1", 424242},
            {"uid2", 0},
            {"uid3", 0},
            {"uid4", 0},
            {"uid5", 0}},
           "null"},
          {"one unit twice",
           {{"puid", kPlayer},
            {"floor", 1},
            {"uid1", 5001},
            {"uid2", 5001},
            {"uid3", 0},
            {"uid4", 0},
            {"uid5", 0}},
           "null"}}},
        {"api/MyRoom/SetVisitUserEX",
         "data",
         {{"the room of nobody", {{"puid", kPlayer}, {"fuid", 424242}}, "-1"},
          {"the player's own room", {{"puid", kPlayer}, {"fuid", kPlayer}}, "-1"}}},
        {"api/MyRoom/GiveUnitGiftEX",
         "rt_type",
         {{"more gifts than held",
           {{"player_uid", kPlayer}, {"unit_uid", 5001}, {"gift_id", 51100001}, {"gift_count", 4}},
           "-1",
           "myroom"},
          {"a gift to a unit not held",
           {{"player_uid", kPlayer}, {"unit_uid", 424242}, {"gift_id", 51100001}, {"gift_count", 1}},
           "-1",
           "myroom"},
          {"a count that overflows",
           {{"player_uid", kPlayer},
            {"unit_uid", 5001},
            {"gift_id", 51100001},
            {"gift_count", "9223372036854775807"}},
           "-1",
           "myroom"}}},

        // The shelter. The player holds 15,000 gold, 300 gems and 40 shells (20009); the market's
        // first slot sells goods 1, its second goods 2.
        {"api/Junkmarket/Buy_junkmarketEx",
         "data",
         {{"goods the slot does not hold",
           {{"_player_uid", kPlayer}, {"_slot_num", 1}, {"_market_id", 2}},
           "-1"},
          {"a slot the market does not have",
           {{"_player_uid", kPlayer}, {"_slot_num", 10}, {"_market_id", 1}},
           "-1"},
          {"a slot sold",
           {{"_player_uid", kPlayer}, {"_slot_num", 1}, {"_market_id", 1}},
           "-2",
           "",
           {{"api/Junkmarket/Buy_junkmarketEx",
             {{"_player_uid", kPlayer}, {"_slot_num", 1}, {"_market_id", 1}}}}},
          {"300 gold with 200",
           {{"_player_uid", kPlayer}, {"_slot_num", 1}, {"_market_id", 1}},
           "-3",
           "short_purse"}}},
        {"api/Junkmarket/Reset_gem_junkmarketEx",
         "data",
         {{"20 gems not held", kUnderscore, "-1", "", {BuyStep(775001), BuyStep(775001), BuyStep(775001)}}}},
        {"api/Junkmarket/BuyExchangeEX",
         "data",
         {{"an unknown offer", With(kPlayerForm, {{"exchange_id", 99}}), "-1"},
          {"an offer closed", With(kPlayerForm, {{"exchange_id", 202}}), "-1"},
          {"15 tokens not held", With(kPlayerForm, {{"exchange_id", 607}}), "-3"},
          {"a fourth of three",
           With(kPlayerForm, {{"exchange_id", 501}}),
           "-2",
           "",
           {{"api/Junkmarket/BuyExchangeEX", With(kPlayerForm, {{"exchange_id", 501}})},
            {"api/Junkmarket/BuyExchangeEX", With(kPlayerForm, {{"exchange_id", 501}})},
            {"api/Junkmarket/BuyExchangeEX", With(kPlayerForm, {{"exchange_id", 501}})}}},
          {"a second piece of one",
           With(kPlayerForm, {{"exchange_id", 502}}),
           "-2",
           "",
           {{"api/Junkmarket/BuyExchangeEX", With(kPlayerForm, {{"exchange_id", 502}})}}}}},
        {"api/Junkmarket/ResetExchangeEX",
         "data",
         {{"the junk market's list", With(kPlayerForm, {{"category", 1}}), "-1"},
          {"a list without resets", With(kPlayerForm, {{"category", 6}}), "-1"},
          {"a category out of range", With(kPlayerForm, {{"category", "9223372036854775807"}}), "-1"},
          {"a third reset of two",
           With(kPlayerForm, {{"category", 5}}),
           "-1",
           "",
           {{"api/Junkmarket/ResetExchangeEX", With(kPlayerForm, {{"category", 5}})},
            {"api/Junkmarket/ResetExchangeEX", With(kPlayerForm, {{"category", 5}})}}}}},
        {"api/Junkmarket/GetSpiritStoneEX",
         "data",
         {{"no pieces to convert", With(kPlayerForm, {{"type", 0}}), "-1"},
          {"a type of no stone", With(kPlayerForm, {{"type", 2}}), "-1"}}},

        // The expeditions. Unit 5001 is out on area 1, started two hours ago; 5002 is home.
        {"api/Supply/StartSupplyEx",
         "data",
         {{"an unknown area", Expedition(99, 5002), "-2"},
          {"no unit", Expedition(2, 0), "-5"},
          {"one unit twice", With(Expedition(2, 5002), {{"unit2_uid", 5002}}), "-8"},
          {"a unit out already", Expedition(2, 5001), "-8"},
          {"a unit not held", Expedition(2, 424242), "-5"},
          {"a unit held beside one not held", With(Expedition(2, 5002), {{"unit2_uid", 424242}}), "-5"},
          {"an area under way", Expedition(1, 5002), "-8"}}},
        {"api/Supply/CompleteSupplyEx",
         "data",
         {{"an area not under way", Expedition(3, 5002), "-2"},
          {"an unknown area", Expedition(99, 5002), "-2"},
          {"before its end",
           Expedition(2, 5002),
           "-5",
           "",
           {{"api/Supply/StartSupplyEx", Expedition(2, 5002)}}},
          {"one collected",
           Expedition(1, 5001),
           "-2",
           "",
           {{"api/Supply/CompleteSupplyEx", Expedition(1, 5001)}}}}},
        {"api/Supply/CancelSupplyEx", "data", {{"an area not under way", Expedition(3, 5002), "-3"}}},

        // The mailbox: mails 5001 and 5002 carry gifts.
        {"api/Mail/GetMailGiftEX",
         "mail_reward",
         {{"a mail not held", With(kPlayerForm, {{"mail_uid", 424242}}), "empty"},
          {"a mail received",
           With(kPlayerForm, {{"mail_uid", 5001}}),
           "empty",
           "",
           {{"api/Mail/GetMailGiftEX", With(kPlayerForm, {{"mail_uid", 5001}})}}}}},
        {"api/Mail/GetMailGiftALLEX",
         "mail_reward",
         {{"every mail again", kPlayerForm, "empty", "", {{"api/Mail/GetMailGiftALLEX", kPlayerForm}}}}},
        {"api/Mail/ReadMailEX",
         "data",
         {{"mail number 0", With(kPlayerForm, {{"mail_uid", 0}}), "-1"},
          {"a mail number that is none", With(kPlayerForm, {{"mail_uid", "5001; 5002"}}), "-1"}}},

        // The bag.
        {"api/MainInventory/ExpansionEquipmentSlotEX",
         "RT",
         {{"30 gems not held",
           With(kPlayerForm, {{"slot_type", 0}}),
           "-1",
           "",
           {BuyStep(775001), BuyStep(775001), BuyStep(775001)}}}},
        {"api/MainInventory/DeleteNewIconEX",
         "data",
         {{"a piece not held", With(kPlayerForm, {{"item_type", 0}, {"ids", json::array({424242})}}), "-1"},
          {"an item not held", With(kPlayerForm, {{"item_type", 1}, {"ids", json::array({424242})}}), "-1"},
          {"an item type out of range", With(kPlayerForm, {{"item_type", 9}, {"ids", json::array({740501})}}),
           "-1"}}},

        // The account.
        {"api/Start/SetNickNameEX",
         "data1",
         {{"a name of one character", With(kPlayerForm, {{"nickName", "A"}}), "-1"},
          {"a name of nine", With(kPlayerForm, {{"nickName", "ABCDEFGHI"}}), "-1"}}},
        {"api/Tutorial/TutorialProgressEX",
         "RT",
         {{"a step reported with no tutorial due (the plain player's tutorial 0)", kPlayerForm, "-1"}}},

        // Unit growth. Unit 5001 (111001) is of rarity 3, 5002 (111002) of rarity 4, both at affinity 0
        // and skill level 1; the player holds 5 All drinks, 70 pieces of 110003 and 20 of 110001.
        {"api/Unit/UnitEnhanceExcuteEX",
         "data",
         {{"a unit not held", Drinks(424242, 1, 0), "-1"},
          {"six All drinks of five", Drinks(5001, 0, 6), "-2"},
          {"a count that overflows the price", Drinks(5001, "9223372036854775807", 0), "-1"},
          {"a count of -5 attack drinks beside one All drink", Drinks(5001, -5, 1), "-1"}}},
        {"api/Unit/UnitLimitBreakExcuteEX",
         "data",
         {{"a unit not held", With(kPlayerForm, {{"unit_uid", 424242}}), "-1"},
          {"without the unit's pieces", With(kPlayerForm, {{"unit_uid", 5001}}), "-1"}}},
        {"api/Unit/UnitSkillLevelUpExcuteEX",
         "data",
         {{"a skill of another unit",
           With(kPlayerForm, {{"unit_uid", 5001}, {"skill_id", 261106}, {"skill_level", 1}}), "-1"},
          {"a level not the skill's",
           With(kPlayerForm, {{"unit_uid", 5001}, {"skill_id", 261037}, {"skill_level", 2}}), "-1"},
          {"a unit not held",
           With(kPlayerForm, {{"unit_uid", 424242}, {"skill_id", 261037}, {"skill_level", 1}}), "-1"}}},
        {"api/Unit/UnitLinkExcuteEX",
         "data",
         {{"affinity below level 5", With(kPlayerForm, {{"unit_uid", 5001}}), "-1"},
          {"a unit not held", With(kPlayerForm, {{"unit_uid", 424242}}), "-1"}}},
        {"api/Unit/Unit_CavalierEX",
         "data",
         {{"affinity below level 10", {{"_player_uid", kPlayer}, {"_unit_uid", 5001}}, "-3"},
          {"a unit not held", {{"_player_uid", kPlayer}, {"_unit_uid", 424242}}, "-3"}}},
        {"api/Unit/SetUnitPieceEX",
         "data",
         {{"a unit held already", With(kPlayerForm, {{"unit_id", 111001}}), "-2"},
          {"80 pieces with 20", With(kPlayerForm, {{"unit_id", 110001}}), "-2"},
          {"a unit of no pieces", With(kPlayerForm, {{"unit_id", 999}}), "-2"},
          {"a second of the same",
           With(kPlayerForm, {{"unit_id", 110003}}),
           "-2",
           "",
           {{"api/Unit/SetUnitPieceEX", With(kPlayerForm, {{"unit_id", 110003}})}}}}},
        {"api/Unit/UnitEnhanceExcute",
         "data",
         {{"a material not held", {{"materials", json::array({424242})}}, "-1"},
          {"one material twice", {{"materials", json::array({5002, 5002})}}, "-1"},
          {"no material", {{"materials", json::array()}}, "-1"}},
         true},
        {"api/Unit/SaveDeckEX",
         "success",
         {{"one unit twice", With(kPlayerForm, {{"deck", json::array({Deck(1, 1, {5001, 5001, 0, 0, 0})})}}),
           "-1"},
          {"deck number 0", With(kPlayerForm, {{"deck", json::array({Deck(1, 0, {5001, 0, 0, 0, 0})})}}),
           "-1"},
          {"no deck", With(kPlayerForm, {{"deck", json::array()}}), "-1"},
          {"a unit not held",
           With(kPlayerForm, {{"deck", json::array({Deck(1, 1, {5001, 424242, 0, 0, 0})})}}), "-1"}}},

        // The day-of-week stages: the player is of rank 12 and has cleared stage 36210101 of the deep
        // forest, not 36210102.
        {"api/Mission/Check_p_daily_questEX",
         "data",
         {{"an unknown stage", With(kPlayerForm, {{"area_dungeon_id", 99}}), "-1"},
          {"a rank-15 stage at rank 12", With(kPlayerForm, {{"area_dungeon_id", 36210103}}), "-3"},
          {"the day's five entries used", With(kPlayerForm, {{"area_dungeon_id", 36210101}}), "-2",
           "daily_spent"},
          {"a day's count of -2", With(kPlayerForm, {{"area_dungeon_id", 36210101}}), "-1",
           "daily_count_negative"},
          {"the day's five entries used once the day turned",
           With(kPlayerForm, {{"area_dungeon_id", 36210101}}), "-2", "daily_turned", FiveDailyEntries()}}},
        {"api/Mission/Reward_p_daily_questEX",
         "data",
         {{"an unknown stage", With(kPlayerForm, {{"area_dungeon_id", 99}}), "-1"},
          {"a stage not cleared", With(kPlayerForm, {{"area_dungeon_id", 36210102}}), "-1"},
          {"a stage's reward taken",
           With(kPlayerForm, {{"area_dungeon_id", 36210101}}),
           "-1",
           "",
           {{"api/Mission/Reward_p_daily_questEX", With(kPlayerForm, {{"area_dungeon_id", 36210101}})}}}}},

        // The character story book holds episodes 1100011 and 1100012.
        {"api/StoryBook/Check_watch_character_storyEx",
         "data",
         {{"an episode not held", With(kPlayerForm, {{"story_id", "4242421"}, {"unit_uid", "5001"}}), "-1"},
          {"story 0", With(kPlayerForm, {{"story_id", "0"}, {"unit_uid", "5001"}}), "-1"}}},
        {"api/StoryBook/Renew_character_story_getDateEx",
         "data",
         {{"an episode not held", With(kPlayerForm, {{"story_id", "4242421"}, {"unit_uid", "5001"}}), "-1"}}},
        {"api/StoryBook/Update_character_affinityEx",
         "data",
         {{"an unknown character", With(kPlayerForm, {{"unit_origin_id", "424242"}}), "-1"}}},

        // The sign-in and the account's link and withdrawal.
        {"api/LoginPage/CheckPlayerLoginEX",
         "data1",
         {{"no account", {{"userId", ""}}, "-1"},
          Withdrawing({"an account whose withdrawal is pending", {{"userId", "first-device"}}, "-3"})}},
        {"api/LoginPage/Account_LinkEX",
         "data1",
         {{"no account", {{"userId", ""}, {"userPw", "device"}}, "-1"},
          {"an account another player signs in with",
           {{"userId", "second-device"}, {"userPw", "device"}},
           "-1",
           "",
           {SignInStep("first-device"), SignInStep("second-device")}}}},
        {"api/LoginPage/Account_SecessionEX",
         "data1",
         {{"another account", {{"userId", "someone-else"}}, "-1", "", {SignInStep("first-device")}},
          {"no account", {{"userId", ""}}, "-1"},
          WhileWithdrawing("a second withdrawal while one is pending", {{"userId", "first-device"}})}},
        {"api/LoginPage/Cancel_Account_SecessionEX",
         "data1",
         {{"no withdrawal pending", {{"player_uid", std::to_string(kPlayer)}}, "-1"}}},
    };
    // The caller gets the one table and not a copy: the list test's map and the Case objects keep
    // pointers to rows and forged posts, which stay valid because this vector lives to the end of
    // the program and is const.
    return table;
}

// The paths still to be ruled; none once every rule has landed.
const std::set<std::string> kPending = {};

class DevServerAuthorityTest : public boot_test::ConfiguredTest {};

// Every path the client posts is one of its reads or has a row here; every row is a path the client
// posts, each at most once; a path the client does not list as a read has its forged posts, and a read
// has a row only for forged posts of its own.
TEST_F(DevServerAuthorityTest, EveryPathTheClientPostsIsOneOfItsReadsOrRuled) {
    std::map<std::string, const PathRow*> rows;
    // emplace keeps the first row and reports false for a second one with the same path, which is
    // how a doubled row is found.
    for (const PathRow& row : Table())
        EXPECT_TRUE(rows.emplace(row.path, &row).second) << row.path << " is in the table twice";
    // ClientCallList() without an argument reads its default source folder, so the outcome changes
    // as soon as a call is added to or dropped from the client's code.
    std::set<std::string> posted;
    for (const auto& call : client_calls::ClientCallList())
        posted.insert(call.path);
    // If the scan found nothing, the loop over posted would have nothing to check and pass, so the
    // test stops here.
    ASSERT_FALSE(posted.empty());
    // Catches a read that stays in the client's list after its call has been removed. The
    // string_view is copied into a std::string because the set is keyed by strings.
    for (const std::string_view read : client_calls::ReadPaths())
        EXPECT_TRUE(posted.contains(std::string(read)))
            << read << " is listed as a read and posted by no call";
    for (const std::string& path : posted) {
        // A newly posted path fails here until it is listed as a read, gets a row in Table(), or
        // is put in kPending for the time being.
        EXPECT_TRUE(client_calls::OnlyReads(path) || rows.contains(path) || kPending.contains(path))
            << path << " is posted by the client and is neither one of its reads nor ruled";
    }
    for (const auto& [path, row] : rows) {
        // The reverse direction: a row for a path the client no longer posts fails, so the table
        // cannot keep cases for calls that are gone.
        EXPECT_TRUE(posted.contains(path)) << path << " is no call of the client's";
        // A path may not be in both states, so adding its row means taking it out of kPending.
        EXPECT_FALSE(kPending.contains(path)) << path << " is ruled and still pending";
        EXPECT_FALSE(row->forged.empty()) << path << " has a row but nothing forged is tried";
    }
}

// One case of the table: a read of the client's list posted as it is, or a forged post.
struct Case {
    std::string path;
    const PathRow* row = nullptr;  // none: a read
    // Decides how the case runs: null means a read. A read with a row of its own, such as
    // GetMailEX, is therefore played as a read and again for each of its forged posts.
    const Forged* forged = nullptr;
};

// Reads first, then each row's forged posts in table order. Each slice builds this list for itself
// and picks by index, so the order has to come out the same each time; otherwise a case could fall
// into two slices or into none.
std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const std::string_view read : client_calls::ReadPaths())
        cases.push_back({std::string(read)});
    for (const PathRow& row : Table()) {
        // Takes the addresses of the table's own elements, since row and forged are references; a
        // copy made by the loop would leave the Case with a dangling pointer.
        for (const Forged& forged : row.forged)
            cases.push_back({row.path, &row, &forged});
    }
    return cases;
}

// The cases run in slices, each against a server of its own, so that ctest spreads them over its jobs;
// case i is slice i mod kSlices's.
constexpr int kSlices = 12;

// The fixture comes from ConfiguredTest and the slice number from WithParamInterface, which is
// what GetParam() returns in the test.
class DevServerAuthoritySlice : public boot_test::ConfiguredTest,
                                public ::testing::WithParamInterface<int> {};

// A case is played as reset, setup, reading of the loads, post, second reading. A forged post is
// judged twice: the reply must carry the expected code, and the loads must be equal, so a server
// that answers with a refusal but still hands out the goods fails as well.
TEST_P(DevServerAuthoritySlice, AReadChangesNothingAndAForgedPostIsRefused) {
    boot_test::DevServerProcess server;
    // Without a port no case can be played, so the slice ends here instead of failing for each of
    // them.
    ASSERT_GT(server.port(), 0);
    httplib::Client control("127.0.0.1", server.port());
    // The player's state at the start of each scenario, as every load shows it.
    std::map<std::string, json> fresh;
    // Puts the server back before each case, so that numbering begins again (the first battle is
    // 70010, the first guild 801) and no case leans on the one before it. The player is reset
    // first and the scenario set second.
    auto start = [&](const char* scenario) {
        EXPECT_TRUE(control.Put("/devserver/player", "", "text/plain"));
        EXPECT_TRUE(control.Put("/devserver/scenario", scenario, "text/plain"));
    };
    // Reads the loads once per scenario and hands the same result to later cases, which spares
    // them 22 calls each. It may only be called right after start with the same scenario, because
    // a miss reads the server as it stands. The reference stays valid while other scenarios are
    // added, since std::map does not move its elements.
    auto freshState = [&](const char* scenario) -> const json& {
        auto it = fresh.find(scenario);
        if (it == fresh.end())
            it = fresh.emplace(scenario, State(server)).first;
        return it->second;
    };
    // Checks that each step got a reply, not which code it carried. ASSERT_FALSE leaves only this
    // lambda: the remaining steps are skipped, while the case itself goes on and may report
    // further failures, so the first message with a step's path is the one to look at.
    auto run = [&](const std::vector<Step>& steps) {
        for (const Step& step : steps)
            ASSERT_FALSE(Call(server, step.path, step.form).is_null()) << step.path;
    };
    const std::vector<Case> cases = Cases();
    // Slice 3 plays cases 3, 15, 27 and so on. Together the twelve slices cover each index exactly
    // once, and neighbours in the table, which often try the same path, land on different servers.
    for (size_t i = static_cast<size_t>(GetParam()); i < cases.size(); i += kSlices) {
        const Case& c = cases[i];
        // Adds the path to a failure message of this pass; for a forged post its description is
        // added further down.
        SCOPED_TRACE(c.path);
        if (!c.forged) {
            start("");
            const json& before = freshState("");
            // The reply is not looked at, as a read is judged here by its effect alone. Both
            // player keys are sent, so that the form fits reads that take either.
            Call(server, c.path, With(kPlayerForm, kUnderscore));
            EXPECT_EQ(State(server), before) << "a read changed what the player's loads show";
            continue;
        }
        const Forged& f = *c.forged;
        SCOPED_TRACE(f.what);
        start(f.scenario);
        json before;
        // Without setup steps the state after start is that of the scenario, so the cached reading
        // serves. With steps the loads have to be read afresh, after the steps, as those change
        // what the loads show.
        if (f.before.empty()) {
            before = freshState(f.scenario);
        } else {
            run(f.before);
            before = State(server);
        }
        // Comes after the first reading of the loads. For cases other than the withdrawal ones the
        // list is empty and this does nothing.
        run(f.armed);
        // A row marked plain goes out as a GET; otherwise the negated flag leaves out the session
        // headers for a WithoutSession case.
        const json reply =
            c.row->plain ? Plain(server, c.path, f.form) : Call(server, c.path, f.form, !f.without_session);
        // EXPECT and not ASSERT, so that a wrong code still lets the after steps run and the loads
        // be compared. The printed reply is cut to 400 characters, as some replies carry a whole
        // load.
        EXPECT_EQ(CodeOf(reply, c.row->code_list), f.code) << reply.dump().substr(0, 400);
        // Must run before the loads are read again, since the session of a pending withdrawal does
        // not serve them.
        run(f.after);
        // The second half of the rule: a server that sent the right code but took the price, gave
        // the reward or moved the guild member would fail here. Times that only tick on do not
        // count, as State blanks them.
        EXPECT_EQ(State(server), before) << "a refused post changed what the player's loads show";
    }
    start("");
}

// Range leaves out its end, so the parameters are 0 to 11, each a test of its own. kSlices sets
// the step of the case loop as well, so the number can be changed in one place and the slices
// still cover all cases.
INSTANTIATE_TEST_SUITE_P(Slices, DevServerAuthoritySlice, ::testing::Range(0, kSlices));

}  // namespace
