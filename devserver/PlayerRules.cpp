#include "devserver/PlayerRules.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <set>

#include "boot/RowReader.h"
#include "devserver/FixtureStore.h"
#include "devserver/Progress.h"
#include "devserver/SafePath.h"
#include "devserver/Turn.h"

namespace devserver {

using json = nlohmann::json;

namespace {

// The loads of a room and the form key that names its owner: another player's room answers from its
// "room_<uid>" variant when the fixtures have one.
const std::map<std::string, const char*> kRoomLoads = {
    {"api/MyRoom/GetPlayerMyRoomShopDataEX", "puid"},
    {"api/MyRoom/GetMyRoomChatEX", "player_uid"},
    {"api/MyRoom/GetMyRoomUnitEX", "player_uid"},
};

bool Unreadable(const std::string& variant) {
    return variant == "unreadable" || variant.ends_with("_unreadable");
}

// The loads whose lists of the player's tables hold the whole table, so that what the run added is
// listed too. Any other reply's list of a table holds the rows a call changed: they show the fields
// as the run left them, and nothing is added to them.
const std::set<std::string> kWholeLoads = {
    "api/Common/getUserDataNeoEX",
    "api/Common/getUserDataEX",
    "api/Common/getUserData2NeoEX",
    "api/Common/getUserDataEndBattleEX",
    "api/Common/StartSceneDataEX",
    "api/Equip/Get_p_equip_ListEX",
    "api/Equip/Get_p_main_inventory_itemEX",
    "api/MainInventory/GetInventoryDataEX",
    "api/Unit/Get_p_unit_ListEX",
    "api/Shop/Get_p_shopEx",
    "api/Mail/GetMailEX",
    "api/Mail/GetMailGiftEX",
    "api/Mail/GetMailGiftALLEX",
    "api/MainScene/ServerCommunicationIntegrationEX",
    "api/DailyMission/GetDaliyMissionEX",
    "api/Mission/GetPlayerAchievementsEX",
    "api/Event/Get_p_eventEX",
    "api/Event/GetEventRewardEX",
    "api/Arena/GetArenaBattlelogEX",
};

// Replies whose unit and equipment lists are another player's (an opponent, a guild member, a room
// owner): the player's own edits never touch them.
bool OthersUnits(const std::string& path) {
    static const std::set<std::string> paths = {
        "api/Arena/ArenaGetOpponentListEX", "api/Friend/GetRecommendFriendEx", "api/MyRoom/GetVisitUserEX"};
    return paths.contains(path) || path.starts_with("api/Guild/") || path.starts_with("api/Chat/");
}

// Every rule of the server, from the feature files beside this one.
const Rule* RuleOf(const std::string& path) {
    static const std::span<const Rule> lists[] = {
        ShopRules(),           MyRoomRules(),     MailRules(),      ClaimRules(),           GuildRules(),
        ArenaRules(),          BattleRules(),     AccountRules(),   SupplyRules(),          IncubationRules(),
        ShelterRules(),        UnitGrowthRules(), EquipmentRules(), GuildAttendanceRules(), MyRoomGiftRules(),
        ProfileRules(),        VisitRules(),      InventoryRules(), DailyQuestRules(),      LoginRules(),
        CharacterStoryRules(), DeckRules(),       ProgressRules(),  CostumeRules(),
    };
    for (const std::span<const Rule> list : lists) {
        for (const Rule& rule : list) {
            if (path == rule.path)
                return &rule;
        }
    }
    return nullptr;
}

// Every view of the path, from the feature files beside this one.
std::vector<const View*> ViewsOf(const std::string& path) {
    static const std::span<const View> lists[] = {GuildViews(), ProfileViews(), ArenaViews(), MyRoomViews()};
    std::vector<const View*> views;
    for (const std::span<const View> list : lists) {
        for (const View& view : list) {
            if (path == view.path)
                views.push_back(&view);
        }
    }
    return views;
}

// The lists an active scenario's variant of the path names itself: every key of a variant of its own,
// the keys a variant laid over another fixture ({"{{over}}": FILE, ...}) adds; none for the plain reply.
std::set<std::string> ScriptedLists(const std::filesystem::path& fixtures, const std::string& path,
                                    const std::string& variant, const std::vector<std::string>& scenarios) {
    std::set<std::string> lists;
    if (variant.empty() || std::find(scenarios.begin(), scenarios.end(), variant) == scenarios.end())
        return lists;
    try {
        std::ifstream in(fixtures / (path + "." + variant + ".json"));
        const json file = json::parse(in);
        if (!file.is_object())
            return lists;
        for (const auto& [key, value] : file.items()) {
            if (key != "{{over}}")
                lists.insert(key);
        }
    } catch (const std::exception&) {
        // A variant that cannot be read scripts nothing here; its reply says so on its own.
    }
    return lists;
}

bool Accepted(Turn& t, const Rule* rule) {
    if (rule && rule->accepts)
        return rule->accepts(t);
    const char* list = rule && rule->code_list ? rule->code_list : nullptr;
    if (list)
        return CodeOf(t.Reply(), list) == "1";
    for (const char* any : {"data", "data1", "rt", "RT", "rt_type"}) {
        const std::string code = CodeOf(t.Reply(), any);
        if (!code.empty())
            return code == "1";
    }
    return false;
}

}  // namespace

PlayerRules::PlayerRules(std::filesystem::path fixtures, DocumentCache& documents)
    : fixtures_(std::move(fixtures)), documents_(documents) {}

void PlayerRules::Clear() {
    accounts_.Clear();
    world_.Clear();
}

bool PlayerRules::Changes(const std::string& path) const {
    return RuleOf(path) != nullptr;
}

std::optional<std::string> PlayerRules::RepeatKey(const std::string& path, const json& form) const {
    // A post that names its own key.
    const struct {
        const char* path;
        std::vector<const char*> keys;
    } keyed[] = {
        {"api/Shop/Buying_ShoppingEx", {"order_id"}},
        {"api/Battle/Arrange_BattleResultEX", {"battle_uid"}},
        {"api/Battle/Defeat_BattleResultEX", {"battle_uid"}},
        {"api/Battle/GvEResultEX", {"gve_battle_uid"}},
        {"api/Arena/ArenaBattleResultEX", {"battle_time", "enemy_uid"}},
    };
    for (const auto& k : keyed) {
        if (path != k.path)
            continue;
        for (const char* name : k.keys) {
            const std::string value = Field(form, name);
            // No key, no repeat: goods paid with gems or luna carry no order id and are bought again.
            if (value.empty() || value == "0")
                return std::nullopt;
        }
        // A repeat sends the first send's form whole; a post of another form with the same key is
        // another post.
        return path + "\n" + form.dump();
    }
    // The entries: the battle of an area, or the guild boss battle of a guild's area, stays open until
    // its result, and an entry sent again meanwhile is its repeat.
    if (path == "api/Battle/PreviousWork_inBattleEX")
        return EntryKey(Field(form, "area_id"));
    if (path == "api/Battle/PreviousWork_inBattle_GvEEX") {
        if (const std::string uid = Field(form, "gve_battle_uid"); !uid.empty() && uid != "0")
            return path + "\ngve_battle_uid " + uid;
        return path + "\nguild " + Field(form, "guild_uid") + " area " + Field(form, "area_id");
    }
    return std::nullopt;
}

std::vector<std::string> PlayerRules::Variants(Account& player, const std::string& path, const json& form,
                                               const std::vector<std::string>& scenarios, int64_t now_ms) {
    std::vector<std::string> variants;
    if (const auto room = kRoomLoads.find(path); room != kRoomLoads.end()) {
        if (const auto variant = RoomVariant(Field(form, room->second)))
            variants.push_back(*variant);
    }
    if ((path.starts_with("api/Guild/") || path == "api/MainScene/ServerCommunicationIntegrationEX") &&
        world_.GuildOf(player.uid))
        variants.push_back("in_guild");
    const Rule* rule = RuleOf(path);
    Turn turn(*this, player, path, form, scenarios, now_ms, nullptr);
    if (rule && rule->variant) {
        if (auto variant = rule->variant(turn))
            variants.push_back(*variant);
    }
    return variants;
}

std::vector<std::string> PlayerRules::Refusals(Account& player, const std::string& path, const json& form,
                                               const std::vector<std::string>& scenarios, int64_t now_ms) {
    const Rule* rule = RuleOf(path);
    if (!rule || !rule->refusal)
        return {};
    Turn turn(*this, player, path, form, scenarios, now_ms, nullptr);
    try {
        if (auto refusal = rule->refusal(turn))
            return {*refusal};
    } catch (const std::exception& e) {
        std::fprintf(stderr, "devserver: %s could not be checked against the player: %s\n", path.c_str(),
                     e.what());
    }
    return {};
}

void PlayerRules::Apply(Account& player, const std::string& path, const json& form, json& reply,
                        const std::vector<std::string>& scenarios, const std::string& variant,
                        int64_t now_ms) {
    const Rule* rule = RuleOf(path);
    Turn turn(*this, player, path, form, scenarios, now_ms, &reply, variant);
    // An unreadable answer is sent as written and changes nothing.
    if (!rule || Unreadable(variant) || !Accepted(turn, rule))
        return;
    try {
        rule->apply(turn);
        CountPlay(turn);
    } catch (const std::exception& e) {
        // A seed or master row of an unexpected shape: the call is answered as its fixture says.
        std::fprintf(stderr, "devserver: %s changed the player only in part: %s\n", path.c_str(), e.what());
    }
}

void PlayerRules::SignedIn(Account& player, const json& form, const std::vector<std::string>& scenarios,
                           int64_t now_ms, bool returning, json& reply) {
    Turn turn(*this, player, "api/LoginPage/CheckPlayerLoginEX", form, scenarios, now_ms, nullptr);
    try {
        const auto rows = reply.find("userdata");
        json* row = rows != reply.end() && rows->is_array() && !rows->empty() && rows->front().is_object()
                        ? &rows->front()
                        : nullptr;
        if (row && returning) {
            const json held = turn.Rows(kAccount);
            if (!held.empty() && held.front().is_object()) {
                for (const auto& [key, value] : held.front().items()) {
                    if (row->contains(key) && key != "account_id")
                        (*row)[key] = value;
                }
            }
        } else if (row && !player.state.Value("tutorial begun")) {
            // A new account whose sign-in names another tutorial than its player data (the prologue's)
            // stands at the sign-in's.
            const json held = turn.Rows(kAccount);
            if (!held.empty() && Field(held.front(), "tutorial") != Field(*row, "tutorial"))
                turn.Write(kAccount,
                           {{"tutorial", Field(*row, "tutorial")}, {"tutorial2", Field(*row, "tutorial2")}},
                           false);
        }
        player.state.SetValue("tutorial begun", true);
        CountLogin(turn);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "devserver: the sign-in was recorded only in part: %s\n", e.what());
    }
}

void PlayerRules::Show(Account& player, const std::string& path, const json& form,
                       const std::vector<std::string>& scenarios, const std::string& variant, int64_t now_ms,
                       json& reply) {
    if (!reply.is_object() || Unreadable(variant))
        return;
    Turn turn(*this, player, path, form, scenarios, now_ms, nullptr);
    // The expeditions are listed whole wherever a reply lists them: the player's list as it stands,
    // whatever rows the reply's own fixture gives.
    if (const auto it = reply.find("p_supplyinfo"); it != reply.end() && it->is_array())
        *it = turn.Rows(kSupply);
    // The day's row of entries is turned to the new day once its reset moment has passed.
    if (const auto it = reply.find("p_daily_quest"); it != reply.end() && it->is_array())
        TurnTheDay(turn);
    // Limited goods bought in an earlier period are listed renewed.
    if (const auto it = reply.find("p_shop"); it != reply.end() && it->is_array())
        RenewPurchases(turn);
    // The day's missions are listed as the new day's once it has turned.
    if (reply.contains("p_DailyMission") ||
        (path == "api/DailyMission/GetDaliyMissionEX" && reply.contains("mission")))
        TurnMissionDay(turn);
    // The player's progress is listed as the server holds it wherever a reply lists it, so that every
    // scene reads the same whatever its own fixture gives; a list a scenario's variant of the reply
    // names itself (not one it takes from the plain fixture it lays over) stands as the scenario
    // scripts it, with what the run changed and added laid over it.
    const std::set<std::string> scripted = ScriptedLists(fixtures_, path, variant, scenarios);
    auto held = [&](const char* list, const PlayerTable& table) {
        const auto it = reply.find(list);
        if (it == reply.end() || !it->is_array())
            return;
        if (scripted.contains(list))
            turn.Player().Show(table, "", *it, true);
        else
            *it = turn.Rows(table);
    };
    held("p_area", kAreas);
    held("p_achieve_userdata", kAchieveCounters);
    // Another player's chat profile carries that player's row.
    if (!path.starts_with("api/Chat/"))
        held("p_content_open", kContentOpen);
    // The refresh after a battle lists the whole inventory, as the other loads do.
    if (path == "api/Common/getUserDataEndBattleEX")
        held("p_main_inventory_item", kItems);
    const bool whole = kWholeLoads.contains(path);
    auto show = [&](const char* list, const PlayerTable& table, bool all, const std::string& owner = {}) {
        const auto it = reply.find(list);
        if (it != reply.end() && it->is_array())
            turn.StateOf(owner).Show(table, owner, *it, all);
    };
    // The account is one row, so every reply that lists it (the sign-in, the lobby's loads, a result)
    // shows the numbers the server holds, over the fixture's own; who the player is (the ids, the name a
    // new account has yet to choose) stays as the reply gives it, with the run's edits. A row a
    // scenario's variant scripts itself stands as it scripts it. Another's account is that player's own
    // (ProfileRules.cpp), never this player's.
    static const std::set<std::string> kIdentity = {"account_id", "player_id", "player_nickName"};
    auto account = [&](const char* list) {
        const auto it = reply.find(list);
        if (it == reply.end() || !it->is_array())
            return;
        turn.Player().Show(kAccount, "", *it, false);
        if (scripted.contains(list))
            return;
        const json held = turn.Rows(kAccount);
        if (held.empty() || !held.front().is_object())
            return;
        for (json& row : *it) {
            if (!row.is_object())
                continue;
            for (const auto& [name, value] : held.front().items()) {
                if (row.contains(name) && !kIdentity.contains(name))
                    row[name] = value;
            }
        }
    };
    if (path != "api/Common/getUserDataEX" && !path.starts_with("api/Chat/"))
        account("UserData");
    account("userdata");
    show("p_main_inventory_item", kItems, whole);
    if (!OthersUnits(path)) {
        show("p_unit", kUnits, whole);
        show("p_equip", kEquips, whole);
    }
    show("p_shop", kShop, whole);
    show("p_daily_quest", kDailyQuests, false);
    show("p_DailyMission", kDaily, whole);
    show("p_achieve", kAchieve, whole);
    show("p_event", kEvents, whole);
    show("p_attendance", kAttendance, false);
    show("p_event_attendance", kEventAttendance, false);
    show("p_star_reward", kStars, false);
    show("p_daily_complete", kDailyComplete, whole || path == "api/Mission/Get_p_daily_completeEX");
    show("p_junkmarket", kJunkmarket, false);
    show("p_gift", kGifts, whole);
    show("p_option", kOptions, false);
    show("p_dialogue", kDialogues, whole);
    show("p_exchange", kExchanges, whole);
    show("p_exchange_reset", kExchangeResets, whole);
    show("p_deck", kDecks, false);
    // The deck loads list the decks as the player saved them.
    if (path == "api/Unit/LoadDeckInfoEX" || path == "api/Unit/LoadAllDeckInfoEX")
        show("deck", kDecks, false);
    show("p_search_mode", kSearchModes, whole);
    show("p_team", kTeams, whole);
    if (path == "api/Dictionary/Get_p_teamEX")
        show("data", kTeams, true);
    if (path == "api/Common/GetOptionEX")
        show("option", kOptions, false);
    if (path == "api/DailyMission/GetDaliyMissionEX")
        show("mission", kDaily, true);
    if (path.starts_with("api/Guild/") || path == "api/MainScene/ServerCommunicationIntegrationEX") {
        show("p_guild_list", kGuilds, false);
        show("p_guild_member", kGuildMembers, false);
        show("p_guild_request", kGuildRequests, false);
    }
    if (path.starts_with("api/Arena/"))
        show("p_arena_battlelog", kArenaLogs, whole);
    // The player's own standing; the opponents' lists their own (ArenaRules.cpp).
    if (path == "api/Arena/ArenaInfoGetEX" || path == "api/MainScene/ServerCommunicationIntegrationEX")
        show("p_arena_info", kArenaInfo, false);
    if (path == "api/Common/Get_Event_Attendance_RewardEX")
        show("data2", kEventAttendance, false);
    if (path.starts_with("api/Mail/")) {
        show("mail", kMail, whole);
        show("mail_gift", kMailGifts, whole);
        show("mail_equip", kMailEquips, whole);
    }
    if (path == "api/MyRoom/GetPlayerMyRoomShopDataEX")
        show("data", kProducts, true, Field(form, "puid"));
    if (path == "api/MyRoom/GetMyRoomChatEX")
        show("data1", kGuestbook, true, Field(form, "player_uid"));
    if (path == "api/MyRoom/GetMyRoomUnitEX")
        show("data1", kRoomUnits, true, Field(form, "player_uid"));
    show("main_unit", kMainUnit, false);
    // The story book's episodes and the affinities with each character, as the book's calls left them.
    if (!OthersUnits(path)) {
        show("p_character_story", kCharacterStories,
             whole || path == "api/StoryBook/Get_p_character_storyEx");
        show("p_character_affinity", kAffinities,
             whole || path == "api/StoryBook/Get_p_character_affinityEx");
    }
    // What the world fills in over the fixture's rows.
    Turn viewed(*this, player, path, form, scenarios, now_ms, &reply, variant);
    for (const View* view : ViewsOf(path)) {
        try {
            view->show(viewed);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "devserver: %s was shown only in part: %s\n", path.c_str(), e.what());
        }
    }
}

}  // namespace devserver
