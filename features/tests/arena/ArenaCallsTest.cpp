// The arena's calls against the development server, each on its four roads: accepted (the lists
// are replaced and the completion runs), lost and unreadable (nothing changes, no completion), and
// refused (the refused request time's popup; the ticket calls' own codes are a table of their own).
#include <functional>
#include <optional>

#include "features/tests/arena/ArenaFixture.h"

namespace {

using arena_test::ArenaFixture;

// What the held lists are, in short: enough to see that a reply replaced them or left them.
std::string Summary(const ArenaData& d) {
    // The season, the player's info and the player's own rank are optional and print as "-" when
    // absent, so a cleared value can be told from a kept one. Comparing two of these strings
    // compares all the held lists at once.
    std::string s;
    s += "season " + (d.GetArenaState ? std::to_string(d.GetArenaState->season_id) : "-");
    s += " ended " + std::to_string(d.GetBeforeArenaStateList.size());
    s += " me " + (d.GetArenaInfo ? d.GetArenaInfo->nickname : "-");
    s += " decks";
    for (const p_deck& deck : d.GetArenaDeck)
        s += " " + std::to_string(deck.deck_type) + ":" + std::to_string(deck.deck_power);
    // The opponents are three parallel counts, infos, decks and units, so "2/2/4" is two opponents
    // with two decks and four units between them.
    s += " opponents " + std::to_string(d.GetOpponetArenaInfo.size()) + "/" +
         std::to_string(d.GetOpponetDeck.size()) + "/" + std::to_string(d.GetOpponetUnitList.size());
    s += " logs";
    for (const p_arena_battlelog& l : d.GetArenaBattlelogsList)
        s += " " + std::to_string(l.log_uid);
    s += " ranking";
    for (const p_arena_ranking& r : d.GetArenaRankingList)
        s += " " + std::to_string(r.idx);
    s += " mine " + (d.MyRankingInfo ? std::to_string(d.MyRankingInfo->arena_rank) : "-");
    s += " fame";
    for (const p_arena_ranking& r : d.GetHallOfFameList)
        s += " " + std::to_string(r.idx);
    return s;
}

// Lists that no reply gives, so a replaced list shows.
void HoldEarlierLists(ArenaData& d) {
    b_arena_state season;
    season.season_id = 99;
    season.arena_state = 1;
    d.GetArenaState = season;
    p_arena_info me;
    me.nickname = "earlier";
    d.GetArenaInfo = me;
    p_deck deck;
    deck.deck_type = 1;
    // This deck prints as "1:7", which is also what the accepted deck save is expected to show.
    // For that call the summary looks the same before and after, and the completion count tells
    // the roads apart.
    deck.deck_power = 7;
    d.GetArenaDeck = {deck};
    d.GetOpponetArenaInfo = {me};
    p_arena_battlelog log;
    log.log_uid = 99;
    d.GetArenaBattlelogsList = {log};
    p_arena_ranking rank;
    rank.idx = 99;
    d.GetArenaRankingList = {rank};
    d.GetHallOfFameList = {rank};
}

struct CallCase {
    const char* name;
    // Builds the call on the given manager without running it; the test hands the result to Run.
    std::function<ServerCall(ArenaSceneManager&, std::function<void()>)> call;
    const char* unreadable;  // the scenario whose reply cannot be read
    bool refusalShown;       // whether a refused request time shows the network popup
    const char* accepted;    // the part of the summary an accepted reply gives
};

// The table is built anew at each call, so a test parameter is an index into it and not a case.
// The hall of fame differs from the others in that its refusal shows no popup, and the info call
// has an unreadable scenario of its own.
std::vector<CallCase> Calls() {
    return {
        {"info", [](ArenaSceneManager& a, auto done) { return a.ArenaInfoGetCall(done); },
         "arena_info_unreadable", true, "season 3 ended 2 me Guest decks 1:0 2:0"},
        {"opponents", [](ArenaSceneManager& a, auto done) { return a.ArenaGetOpponentListCall(true, done); },
         "arena_lists_unreadable", true, "opponents 2/2/4"},
        {"deck save", [](ArenaSceneManager& a, auto done) { return a.SaveArenaDeckCall(done); },
         "arena_lists_unreadable", true, "decks 1:7"},
        {"battle log", [](ArenaSceneManager& a, auto done) { return a.GetArenaBattlelogCall(done); },
         "arena_lists_unreadable", true, "logs 703 701 702"},
        {"ranking", [](ArenaSceneManager& a, auto done) { return a.GetArenaRankingCall(done); },
         "arena_lists_unreadable", true, "ranking 1 2 3 mine 38"},
        {"hall of fame", [](ArenaSceneManager& a, auto done) { return a.GetHallOfFameCall(done); },
         "arena_lists_unreadable", false, "fame 1 2"},
    };
}

class ArenaCalls : public ArenaFixture, public ::testing::WithParamInterface<size_t> {};

TEST_P(ArenaCalls, ReplaceTheirListsOnlyFromAWholeReply) {
    const CallCase c = Calls()[GetParam()];
    enum class Road { Accepted, Lost, Unreadable, Refused };
    for (Road road : {Road::Accepted, Road::Lost, Road::Unreadable, Road::Refused}) {
        // The trace prints the road as its number: 0 accepted, 1 lost, 2 unreadable, 3 refused.
        SCOPED_TRACE(static_cast<int>(road));
        // Each road starts with no server and no substitute clock, so what answers is decided by
        // the one serving call chosen below.
        server_.reset();
        engine::DateTime::SetClock(nullptr);
        if (road == Road::Accepted)
            Serve();
        if (road == Road::Lost)
            ServeNothing();
        if (road == Road::Unreadable)
            Serve({c.unreadable});
        if (road == Road::Refused)
            ServeWithSkewedClock();
        ArenaSceneManager* arena = MakeArena();
        // The lists are filled and summed up before the call runs; with empty lists, a failed call
        // that wiped them would go unnoticed.
        HoldEarlierLists(arena->data());
        const std::string before = Summary(arena->data());
        int completions = 0;
        // Run has to succeed on the failing roads too: a lost or refused call must still come to
        // its end.
        ASSERT_TRUE(Run(arena, c.call(*arena, [&completions] { ++completions; })));
        const std::string after = Summary(arena->data());
        if (road == Road::Accepted) {
            EXPECT_EQ(completions, 1);
            // Only a part of the summary is looked for, because a call replaces its own lists and
            // the others still hold the earlier values.
            EXPECT_NE(after.find(c.accepted), std::string::npos) << after;
        } else {
            EXPECT_EQ(completions, 0);
            EXPECT_EQ(after, before);
        }
        // One comparison covers all four roads: the popup is wanted for a refusal that is shown,
        // and its appearance on any other road fails as well.
        EXPECT_EQ(NetworkPopupShown(), road == Road::Refused && c.refusalShown);
        // A popup left open would be counted on the next road.
        SceneManager::Ins()->popups().DestroyPopup2();
        arena->gameObject()->SetActive(false);
    }
}

INSTANTIATE_TEST_SUITE_P(Each, ArenaCalls, ::testing::Range<size_t>(0, Calls().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             std::string name = Calls()[info.param].name;
                             // GoogleTest takes only letters, digits and underscores in a
                             // parameter's name, so "deck save" becomes "deck_save".
                             for (char& ch : name)
                                 if (ch == ' ')
                                     ch = '_';
                             return name;
                         });

TEST_F(ArenaFixture, TheCallsSendTheirForms) {
    Serve();
    ArenaSceneManager* arena = MakeArena();
    // The calls are built and their forms read, but none is run here. The flag travels as a
    // number, 0 or 1.
    EXPECT_EQ(arena->ArenaGetOpponentListCall(false, {}).form["just_update"], 0);
    EXPECT_EQ(arena->ArenaGetOpponentListCall(true, {}).form["just_update"], 1);
    EXPECT_EQ(arena->ArenaUseTicketCall(9101, {}).form["enemy_player_uid"], 9101);
    EXPECT_TRUE(arena->GetHallOfFameCall({}).form.empty());
    EXPECT_EQ(arena->ArenaInfoGetCall({}).form["player_uid"], 1042);
    p_deck deck;
    deck.deck_type = 2;
    deck.slot = {0, 0, 5002, 5001, 0};
    // SaveArenaDeckCall takes no deck; it sends what the arena data holds, so the deck must be in
    // place before the call is built.
    arena->data().GetArenaDeck = {deck};
    const ServerCall save = arena->SaveArenaDeckCall({});
    ASSERT_EQ(save.form["deck"].size(), 1u);
    EXPECT_EQ(save.form["deck"][0]["deck_type"], 2);
    EXPECT_EQ(save.form["deck"][0]["slot"][3], 5001);
}

TEST_F(ArenaFixture, TheInfoReplyKeepsTheRunningSeasonTheEndedOnesLatestFirstAndItsOwnPowers) {
    Serve();
    ArenaSceneManager* arena = MakeArena();
    ASSERT_TRUE(Run(arena, arena->ArenaInfoGetCall({})));
    const ArenaData& d = arena->data();
    ASSERT_TRUE(d.GetArenaState);
    EXPECT_EQ(d.GetArenaState->season_id, 3);
    // The size is asserted first because the next line reads the first element.
    ASSERT_EQ(d.GetBeforeArenaStateList.size(), 2u);
    EXPECT_EQ(d.GetBeforeArenaStateList[0].season_id, 2);  // ended later
    // The server's powers are replaced by the client's own over the owned units.
    for (const p_deck& deck : d.GetArenaDeck)
        EXPECT_EQ(deck.deck_power, ::arena::SetBattlePower(units->p_Unit_List, deck));
    // The points are kept in the user data and not in ArenaData, so they are checked there.
    EXPECT_EQ(users->userData->p_point, 5);
}

TEST_F(ArenaFixture, TheInfoReplyWithoutARunningSeasonLeavesNone) {
    Serve({"arena_closed"});
    ArenaSceneManager* arena = MakeArena();
    int done = 0;
    ASSERT_TRUE(Run(arena, arena->ArenaInfoGetCall([&done] { ++done; })));
    // A closed arena is still an accepted reply: the completion runs, and only the season is
    // absent.
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(arena->data().GetArenaState);
}

TEST_F(ArenaFixture, AnUnrankedPlayerHasNoRowOfTheirOwnAndTheRankingStillComes) {
    Serve({"arena_unranked"});
    ArenaSceneManager* arena = MakeArena();
    p_arena_ranking earlier;
    // An earlier row is held on purpose, so the value checked below can be empty only if the reply
    // cleared it.
    arena->data().MyRankingInfo = earlier;
    int done = 0;
    ASSERT_TRUE(Run(arena, arena->GetArenaRankingCall([&done] { ++done; })));
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(arena->data().MyRankingInfo);
    EXPECT_EQ(arena->data().GetArenaRankingList.size(), 3u);
}

// The ticket calls hand their code to the caller; a lost or unreadable one hands none.
TEST_F(ArenaFixture, TheTicketCallsGiveTheirCodes) {
    struct Case {
        const char* name;
        const char* scenario;  // null: nothing listens
        bool use;              // the ticket's use, else the refill
        std::optional<int> code;
    };
    // The same code means different things to the two calls: 0 is no ticket for a use but already
    // full for a refill, and only the refill has -1, for too few gems.
    const Case cases[] = {
        {"a ticket used", "", true, 1},
        {"no ticket", "arena_refused", true, 0},
        {"a use lost", nullptr, true, std::nullopt},
        {"a use unreadable", "arena_lists_unreadable", true, std::nullopt},
        {"refilled", "", false, 1},
        {"too few gems", "arena_refused", false, -1},
        {"already full", "arena_tickets_full", false, 0},
        // The refill answers the player on every road: no code read is its own answer.
        {"a refill lost", nullptr, false, ArenaSceneManager::kNoAnswer},
        {"a refill unreadable", "arena_lists_unreadable", false, ArenaSceneManager::kNoAnswer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server_.reset();
        // Three choices in one field: a null scenario starts nothing, an empty one starts the
        // plain server, and a name starts the server in that scenario.
        if (c.scenario)
            Serve(*c.scenario ? std::vector<std::string>{c.scenario} : std::vector<std::string>{});
        else
            ServeNothing();
        ArenaSceneManager* arena = MakeArena();
        std::optional<int> heard;
        std::optional<bool> lost;
        // The use reports its outcome through a second callback, while the refill has a single one
        // and must put its failures into the code.
        ServerCall call =
            c.use ? arena->ArenaUseTicketCall(
                        9101, [&heard](int code) { heard = code; },
                        [&lost](const ServerCallResult& r) { lost = r.Lost(); })
                  : arena->ArenaRefileBattleTiketForUserCall([&heard](int code) { heard = code; });
        ASSERT_TRUE(Run(arena, std::move(call)));
        // A refill that was not answered reads the player again before it says so.
        if (c.code) {
            // A code may come after Run has returned, so frames are stepped until it is there.
            // Uses that expect none skip this wait.
            ASSERT_TRUE(StepUntil([&] { return heard.has_value(); }));
        }
        EXPECT_EQ(heard, c.code);
        if (c.use) {
            // An unset optional equals neither true nor false, so the second callback has to run
            // for an answered use as well, with false. Both the lost and the unreadable use must
            // report true.
            EXPECT_EQ(lost, !c.code.has_value());
        }
        arena->gameObject()->SetActive(false);
    }
}

}  // namespace
