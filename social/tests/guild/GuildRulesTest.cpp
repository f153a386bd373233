// The guild's rules as tables: who may act on whom, the boss page's figures, the season's remaining
// time, the create window's checks and the pairing of units with their members.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/TextTranslator.h"
#include "social/guild/GuildCondition.h"
#include "social/guild/GuildMemberCtr.h"
#include "social/guild/GuildRules.h"
#include "social/guild/GuildWindows.h"

namespace {

using guild_rules::MemberAction;
// One-letter names keep the permission table further down narrow enough to read as rows of actor,
// action and target.
constexpr int M = guild_role::MASTER, S = guild_role::SECOND_MASTER, O = guild_role::MEMBER;

// The management page's members: the master sees every member but themselves, a second master only
// the ordinary members; each order sorts stably (equal keys keep the order before).
TEST(GuildManagement, TheListedMembersAndTheirFourOrders) {
    // The connection time counts back from one fixed noon, so a smaller hoursAgo means a more
    // recent connection: 5 becomes 07:00 and 1 becomes 11:00. No clock is read, so the expected
    // orders cannot drift.
    auto member = [](int uid, int role, int level, int hoursAgo) {
        p_guild_member m;
        m.guild_member_uid = uid;
        m.guild_classes = role;
        m.player_level = level;
        m.connect_datetime = engine::DateTime(2026, 12, 30, 12, 0, 0) - engine::TimeSpan::FromHours(hoursAgo);
        return m;
    };
    // 1 is the master (the player in the first case), 2 a second master.
    const std::vector<p_guild_member> members = {member(4, O, 30, 5), member(1, M, 20, 1),
                                                 member(3, O, 10, 2), member(2, S, 40, 9),
                                                 member(5, O, 30, 1)};
    // Reducing a list to its uids lets one comparison check both who is listed and in which order.
    auto uids = [](const std::vector<p_guild_member>& list) {
        std::vector<int> out;
        for (const p_guild_member& m : list)
            out.push_back(m.guild_member_uid);
        return out;
    };
    // The master drops out. The second master leads, and the ordinary members follow by latest
    // connection, not by their order in the input: 5 (1 hour ago), 3 (2 hours), 4 (5 hours).
    EXPECT_EQ(uids(guild_rules::ManagedMembers(members, 1, true)), (std::vector<int>{2, 5, 3, 4}));
    // For the second master both leaders drop out, the player and the master alike, which leaves
    // the same three ordinary members in the same order.
    EXPECT_EQ(uids(guild_rules::ManagedMembers(members, 2, false)), (std::vector<int>{5, 3, 4}));
    using Order = guild_rules::MemberOrder;
    struct Case {
        Order order;
        std::vector<int> uids;
    };
    // ROLE breaks ties by latest connection, hence 5, 3, 4 after the leaders. CONNECTION has 1 and
    // 5 level at one hour, and 1 stands earlier in the input. Members 4 and 5 share level 30 and
    // stay 4, 5 in both level orders, so LEVEL_UP is not simply LEVEL_DOWN reversed.
    const Case cases[] = {{Order::ROLE, {1, 2, 5, 3, 4}},
                          {Order::CONNECTION, {1, 5, 3, 4, 2}},
                          {Order::LEVEL_DOWN, {2, 4, 5, 1, 3}},
                          {Order::LEVEL_UP, {3, 1, 4, 5, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.order));
        // SortMembers works in place and ties keep the order they had, so each case starts from a
        // fresh copy. Sorting the previous result again would let one order decide the ties of the
        // next.
        std::vector<p_guild_member> sorted = members;
        guild_rules::SortMembers(sorted, c.order);
        EXPECT_EQ(uids(sorted), c.uids);
    }
}

TEST(GuildRoles, EachActionIsOfferedOnlyToTheRolesThatMayMakeIt) {
    struct Case {
        int actor;
        MemberAction action;
        int target;
        bool may;
    };
    // The rows pin the role of the target as well as that of the actor. A master cannot expel a
    // second master directly: MEMBER_FIRE on S is refused while SECOND_FIRE on S is allowed, so
    // the post has to be taken away first. A second master's one permitted action here is
    // expelling an ordinary member.
    const Case cases[] = {
        {M, MemberAction::MASTER_SUCCESSION, S, true},   {M, MemberAction::MASTER_SUCCESSION, O, true},
        {M, MemberAction::MASTER_SUCCESSION, M, false},  {S, MemberAction::MASTER_SUCCESSION, O, false},
        {O, MemberAction::MASTER_SUCCESSION, S, false},  {M, MemberAction::SECOND_APPOINTMENT, O, true},
        {M, MemberAction::SECOND_APPOINTMENT, S, false}, {S, MemberAction::SECOND_APPOINTMENT, O, false},
        {M, MemberAction::SECOND_FIRE, S, true},         {M, MemberAction::SECOND_FIRE, O, false},
        {S, MemberAction::SECOND_FIRE, S, false},        {M, MemberAction::MEMBER_FIRE, O, true},
        {S, MemberAction::MEMBER_FIRE, O, true},         {M, MemberAction::MEMBER_FIRE, S, false},
        {S, MemberAction::MEMBER_FIRE, S, false},        {O, MemberAction::MEMBER_FIRE, O, false},
        {S, MemberAction::MEMBER_FIRE, M, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.actor << " " << static_cast<int>(c.action) << " " << c.target);
        EXPECT_EQ(guild_rules::MayAct(c.actor, c.action, c.target), c.may);
    }
    // This question depends on the player's own role alone, without a target. It holds for a
    // second master too, who may still expel ordinary members.
    EXPECT_TRUE(guild_rules::ManagesMembers(M));
    EXPECT_TRUE(guild_rules::ManagesMembers(S));
    EXPECT_FALSE(guild_rules::ManagesMembers(O));
}

TEST(GuildBossFigures, EntriesLeftFollowTheStaminaStepAndTheKills) {
    std::vector<r_guild_boss_stamina> table;
    // Each pair is a food threshold and the entries it grants, so consuming 10 food raises the
    // allowance from 1 to 2.
    for (auto [food, entries] : {std::pair{0, 1}, std::pair{10, 2}, std::pair{20, 3}}) {
        r_guild_boss_stamina step;
        step.consume_food = food;
        step.join_able = entries;
        table.push_back(step);
    }
    struct Case {
        int food;
        // No value stands for a guild without an attack row; it reaches EntriesLeft as a null
        // pointer.
        std::optional<p_guild_boss_attack_all> totals;
        int left;
    };
    // A kill gives an entry back: at 20 food the step grants 3, three attacks use them up, and the
    // one kill leaves 3 - 3 + 1 = 1. The same attacks without a kill leave 0.
    p_guild_boss_attack_all threeAttacksOneKill;
    threeAttacksOneKill.attack_count = 3;
    threeAttacksOneKill.kill_count = 1;
    p_guild_boss_attack_all threeAttacks;
    threeAttacks.attack_count = 3;
    // Food 9 is still on the first step and 10 is exactly on the second, so a threshold counts as
    // reached when equalled. Food 35 lies past the last threshold and stays on the last step's 3
    // entries.
    const Case cases[] = {{0, std::nullopt, 1},  {9, std::nullopt, 1},         {10, std::nullopt, 2},
                          {35, std::nullopt, 3}, {20, threeAttacksOneKill, 1}, {20, threeAttacks, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.food);
        EXPECT_EQ(guild_rules::EntriesLeft(guild_rules::StaminaStep(table, c.food),
                                           c.totals ? &*c.totals : nullptr),
                  c.left);
    }
}

TEST(GuildBossFigures, TheBossToFightIsTheLatestKilledRow) {
    p_guild_boss first, second, third;
    first.guild_boss_uid = 1;
    first.boss_kill_time = *engine::DateTime::Parse("2026-12-30T10:00:00");
    second.guild_boss_uid = 2;
    second.boss_kill_time = *engine::DateTime::Parse("2026-12-31T10:00:00");
    third.guild_boss_uid = 3;
    // The second and third rows tie on the latest time, which makes the lookup below also check
    // that the earlier row in the list wins, uid 2 rather than 3.
    third.boss_kill_time = second.boss_kill_time;
    EXPECT_EQ(guild_rules::CurrentBoss({first, second, third})->guild_boss_uid, 2);
    // An empty list yields no boss instead of a default row, so callers have to test the result
    // before using it.
    EXPECT_FALSE(guild_rules::CurrentBoss({}).has_value());
}

TEST(GuildSeason, RemainingTimeTakesDaysThenHoursThenSoon) {
    // Expected texts are built from the same text table the code reads, so the cases do not depend
    // on the wording of a language.
    auto with = [](const char* key, int n) {
        std::string text = TextTranslator::GetText(key);
        // The 6 below is the length of "#value". The npos test matters because
        // std::string::replace throws when its position lies past the end; a text without the
        // placeholder is returned unchanged.
        if (size_t at = text.find("#value"); at != std::string::npos)
            text.replace(at, 6, std::to_string(n));
        return text;
    };
    struct Case {
        double seconds;
        std::string text;
    };
    // Units are cut down, not rounded up: 169200 seconds are 47 hours and still read as 1 day, and
    // 86399 read as 23 hours. Below an hour, and for a season already over, the text carries no
    // number. The last row shows that a fraction is not just dropped: 3599.5 counts as a full hour
    // while 3599 does not.
    const Case cases[] = {{86400, with("END_DAY", 1)},
                          {169200, with("END_DAY", 1)},
                          {86399, with("END_TIME", 23)},
                          {3600, with("END_TIME", 1)},
                          {3599, TextTranslator::GetText("END_TIME2")},
                          {-5, TextTranslator::GetText("END_TIME2")},
                          {3599.5, with("END_TIME", 1)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(guild_rules::SeasonRemainText(c.seconds), c.text);
    }
}

TEST(GuildMembers, UnitsArePairedWithTheirMembersByPlayerUid) {
    p_unit a, b;
    a.player_uid = 7;
    a.unit_uid = 70;
    b.player_uid = 5;
    b.unit_uid = 50;
    // The units come in the opposite order to the members asked for, so pairing by position would
    // give the wrong unit.
    const std::vector<p_unit> units = {a, b};
    const auto paired = guild_rules::UnitsOfMembers({5, 6, 7}, units);
    // The result has one entry per requested member, in the order requested, with a null entry
    // holding the place of uid 6. The fatal check stops the test before a shorter result would be
    // indexed out of bounds.
    ASSERT_EQ(paired.size(), 3u);
    EXPECT_EQ(paired[0]->unit_uid, 50);
    EXPECT_EQ(paired[1], nullptr) << "a member whose unit the reply did not carry shows none";
    EXPECT_EQ(paired[2]->unit_uid, 70);
}

TEST(GuildMembers, LastConnectionTakesDaysHoursOrMinutesOverTen) {
    struct Case {
        double seconds;
        std::string text;
    };
    // Ten minutes exactly still read as connected, and 660 seconds are the first whole minute
    // beyond, 11. The larger units are cut down: 7140 seconds are 119 minutes and give 1 hour, and
    // 2 days 5 hours give 2 days. A time in the future, -30, counts as connected.
    const Case cases[] = {{600, TextTranslator::GetText("CONNECTED")},
                          {660, "11" + TextTranslator::GetText("FEW_MINUTS_AGO")},
                          {7140, "1" + TextTranslator::GetText("FEW_HOURS_AGO")},
                          {2 * 86400 + 5 * 3600, "2" + TextTranslator::GetText("FEW_DAYS_AGO")},
                          {-30, TextTranslator::GetText("CONNECTED")}};
    for (const Case& c : cases)
        EXPECT_EQ(pf_Guild_Member_Ctr::LastConnectText(c.seconds), c.text) << c.seconds;
}

TEST(GuildCreation, TheFirstFailingCheckDecides) {
    struct Case {
        const char* name;
        const char* comment;
        const char* refusal;
    };
    // Several rows fail two checks to fix their order. With "S" and "Hi." the sign in the
    // introduction is reported before the short name; with "S" and "H" the name's length comes
    // before the introduction's. Names pass at 10 characters and fail at 11, introductions fail at
    // 31. The Korean name takes 13 bytes in UTF-8 yet passes, so length is counted in characters,
    // and spaces are allowed.
    const Case cases[] = {
        {"", "Hello", "POPUP_NOT_INPUT_GUILD_NAME_TXT"},
        {"Sea", "", "POPUP_INPUT_GUILD_INTRODUCE"},
        {"S", "Hi.", "POPUP_NOT_INPUT_GUILD_INTRODUCE_NOT_TEXT"},
        {"S!", "Hello", "POPUP_NOT_INPUT_GUILD_NAME_NOT_TEXT"},
        {"S", "H", "POPUP_GUILD_NAME_POSSIBLE_FROM_2"},
        {"Sea", "H", "POPUP_GUILD_INTRODUCE_POSSIBLE_FROM_2"},
        {"abcdefghijk", "Hello", "POPUP_GUILD_NAME_MAX_10"},
        {"abcdefghij", "Hello", ""},
        {"Sea", "abcdefghijabcdefghijabcdefghija", "POPUP_30_OVER_GUILD_INTRODUCE"},
        {"등대 지기", "함께 해요", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pf_Create_Guild_Ctr::Refusal(c.name, c.comment), c.refusal) << c.name;
}

}  // namespace

namespace {

TEST(GuildBossRewards, AKillRewardsIdGivesItsRoundAndPhase) {
    struct Case {
        int id;
        int round, phase;
        bool open;  // "~" after the round
    };
    // After 7000 is taken off, the tens give the round and the last digit the phase: 7043 is round
    // 4, phase 3, and 7100 is round 10, phase 0. Round 4 is closed while rounds 5 and 10 are open.
    const Case cases[] = {{7011, 1, 1, false}, {7043, 4, 3, false}, {7053, 5, 3, true}, {7100, 10, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const guild_rules::KillRound kill = guild_rules::DecodeKillReward(c.id);
        EXPECT_EQ(kill.round, c.round);
        EXPECT_EQ(kill.phase, c.phase);
        const std::string title = guild_rules::KillRewardTitle(c.id);
        // The emptiness test comes first because calling back() on an empty string is undefined.
        EXPECT_EQ(!title.empty() && title.back() == '~', c.open) << title;
    }
}

TEST(GuildBossRewards, RankingRowsGoByTheirFirstPlaceAndNameTheirRange) {
    auto row = [](const char* type, int lo, int hi) {
        r_guild_boss_reward r;
        r.reward_type = rows::SharedText(type);
        r.min_value = lo;
        r.max_value = hi;
        return r;
    };
    // The ranking rows are out of order with a kill row between them, so the result shows both the
    // filtering by type and the sorting by min_value.
    const std::vector<r_guild_boss_reward> table = {row("member_ranking", 3, 5), row("kill", 0, 0),
                                                    row("member_ranking", 1, 1), row("member_ranking", 2, 2)};
    std::vector<int> order;
    for (const auto& r : guild_rules::RewardRows(table, "member_ranking"))
        order.push_back(r.min_value);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(guild_rules::RewardRows(table, "kill").size(), 1u);
    // A max_value of 0 marks a range without an upper end, 11 and beyond, and takes a different
    // title from the closed range 11 to 20.
    EXPECT_EQ(guild_rules::RankingRewardTitle(row("guild_ranking", 11, 0)), "GUILD_RANKING_REWARD2");
    EXPECT_EQ(guild_rules::RankingRewardTitle(row("guild_ranking", 11, 20)), "GUILD_RANKING_REWARD");
}

}  // namespace

namespace {

TEST(GuildPlayerSearch, TheFirstFailedInputTestNamesItsPopup) {
    using guild_rules::SearchKind;
    struct Case {
        SearchKind kind;
        const char* text;
        const char* error;  // "" when the search goes out
    };
    // " 12" and "-5" get past the number test, since a leading space or minus still parses as a
    // number, and are caught by the later space and sign tests. 99999999999 is all digits but
    // exceeds a 32-bit int, so it fails as no number. In the last row the literal is split before
    // the 7, because a hex escape would otherwise take that digit in.
    const Case cases[] = {
        {SearchKind::ID, "", "POPUP_ONLY_INPUT_NUMBER"},  // the number test comes first
        {SearchKind::ID, " 12", "POPUP_NOT_INPUT_EMPTY"},
        {SearchKind::ID, "-5", "POPUP_NOT_INPUT_SPECIAL"},
        {SearchKind::ID, "12a", "POPUP_ONLY_INPUT_NUMBER"},
        {SearchKind::ID, "99999999999", "POPUP_ONLY_INPUT_NUMBER"},
        {SearchKind::ID, "123456789", ""},
        {SearchKind::NickName, "ab c", "POPUP_NOT_INPUT_EMPTY"},
        {SearchKind::NickName, "", "POPUP_NOTHING_INPUT_VALUE"},
        {SearchKind::NickName, "abc!", "POPUP_NOT_INPUT_SPECIAL"},
        {SearchKind::NickName, "\xE3\x84\xB1", "POPUP_NOT_INPUT_SPECIAL"},  // a lone consonant letter
        {SearchKind::NickName,
         "Rin\xEA\xB0\x80\xED\x9E\xA3"
         "7",
         ""},  // syllables U+AC00, U+D7A3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(guild_rules::SearchInputError(c.kind, c.text), c.error);
    }
}

TEST(GuildPlayerSearch, TheDeletionNoticeCountsSeventyTwoHours) {
    const auto T = [](const char* key) { return TextTranslator::GetText(key); };
    struct Case {
        double hours;
        std::optional<std::string> notice;
    };
    // The argument is the hours already passed. The first two days name a day text, and from 48 on
    // the rest is shown as 72 minus the hours: 60.25 gives "11.75", and 48 gives "24" without
    // decimals. At 72 the notice ends.
    const Case cases[] = {
        {0, T("DELETE_AFTER_2DAY")},
        {23.5, T("DELETE_AFTER_2DAY")},
        {24, T("DELETE_AFTER_1DAY")},
        {47.9, T("DELETE_AFTER_1DAY")},
        {48, "24" + T("DELETE_AFTER_TIME")},
        {60.25, "11.75" + T("DELETE_AFTER_TIME")},
        {72, std::nullopt},
        {100, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hours);
        EXPECT_EQ(guild_rules::DeletionNotice(c.hours), c.notice);
    }
}

}  // namespace

namespace {

p_guild_boss_attack_all Total(int player, int damage, int season) {
    p_guild_boss_attack_all row;
    row.player_uid = player;
    row.attack_value_all = damage;
    row.season = season;
    return row;
}

TEST(GuildBossRanking, MembersRankByDamageOfTheSeasonEqualsInListOrder) {
    // Player 3 has the highest damage but in season 1, so a ranking that ignored the season would
    // put them first. Players 1 and 5 tie at 500 to check that equals keep their list order.
    const std::vector<p_guild_boss_attack_all> totals = {Total(1, 500, 2), Total(2, 100, 2), Total(3, 999, 1),
                                                         Total(4, 900, 2), Total(5, 500, 2)};
    std::vector<int> order;
    for (const auto& row : guild_rules::MemberRanking(totals, 2))
        order.push_back(row.player_uid);
    EXPECT_EQ(order, (std::vector<int>{4, 1, 5, 2}));
    EXPECT_TRUE(guild_rules::MemberRanking(totals, 0).empty());  // a first season has no last season
    struct Case {
        int season, player, place;
    };
    // SeasonRows filters without sorting, and PlaceOf gives the 1-based position in the list it
    // receives. Player 5 is therefore 4th among the season 2 rows, although MemberRanking puts
    // them 3rd. A player without a row in that season gets 0.
    for (const Case& c : {Case{2, 5, 4}, Case{2, 3, 0}, Case{1, 3, 1}, Case{0, 1, 0}}) {
        SCOPED_TRACE(::testing::Message() << c.season << " " << c.player);
        EXPECT_EQ(guild_rules::PlaceOf(guild_rules::SeasonRows(totals, c.season), c.player), c.place);
    }
}

TEST(GuildBossRanking, EachOfTheFirstFourRanksHasItsPanelTheRestShareOne) {
    // Ranks 1, 2 and 3 have a panel of their own, and 4, 5 and 40 give the same one. The panel
    // numbers do not follow the rank, so the name cannot be computed from it.
    const std::pair<int, const char*> cases[] = {{1, "guild_rank_panel3"}, {2, "guild_rank_panel4"},
                                                 {3, "guild_rank_panel7"}, {4, "guild_rank_panel5"},
                                                 {5, "guild_rank_panel5"}, {40, "guild_rank_panel5"}};
    for (auto [rank, panel] : cases)
        EXPECT_EQ(guild_rules::RankPanel(rank), panel) << rank;
}

}  // namespace

namespace {

TEST(GuildModify, AModifiedCommentTakesSignsButNoOtherCharacters) {
    struct Case {
        const char* comment;
        const char* refusal;
    };
    // An empty comment gets its own popup, not the one for a text that is too short. The accented
    // letter is refused although plain letters and complete syllables pass. The length limits are
    // inclusive: 30 characters are accepted and 31 refused.
    const Case cases[] = {
        {"", "POPUP_INPUT_GUILD_INTRODUCE"},
        {"Hi there. Join us!", ""},  // signs and spaces pass here, unlike at creation
        {"a_b~c#(d)@\"e\"`f'g", ""},
        {"\xEA\xB0\x80\xEB\x82\x98 ok", ""},                                      // complete syllables
        {"\xE3\x84\xB1\xE3\x84\xB4", "POPUP_NOT_INPUT_GUILD_INTRODUCE_SPECIAL"},  // lone letters
        {"caf\xC3\xA9", "POPUP_NOT_INPUT_GUILD_INTRODUCE_SPECIAL"},
        {"a", "POPUP_GUILD_INTRODUCE_POSSIBLE_FROM_2"},
        {"123456789012345678901234567890", ""},
        {"1234567890123456789012345678901", "POPUP_30_OVER_GUILD_INTRODUCE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.comment);
        EXPECT_EQ(pf_Modify_Guild_Ctr::Refusal(c.comment), c.refusal);
    }
}

TEST(GuildConditions, AConfirmNamesTheItemOfTheKindWithThatManyItems) {
    const std::vector<GuildConditionKind> search = {GuildConditionKind::HOW, GuildConditionKind::PEOPLE,
                                                    GuildConditionKind::POLICY};
    struct Case {
        int index, count;
        int value;  // 0: nothing chosen
    };
    // The item count picks the kind, so the kinds passed together must differ in their number of
    // items. The index is not the value: index 0 gives 4 among three items and 5 among five, while
    // the later ones give their own index. An index outside the kind, or a count such as 2 that
    // none of the kinds has, chooses nothing.
    const Case cases[] = {{0, 3, 4}, {2, 3, 2}, {0, 5, 5},  {4, 5, 4}, {1, 4, 1},
                          {3, 4, 3}, {3, 3, 0}, {-1, 4, 0}, {0, 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.index << " of " << c.count);
        const auto* item = guild_rules::ChosenItem(search, c.index, c.count);
        // Folding a null item into 0 stays unambiguous because no item expected in the table has
        // the value 0.
        EXPECT_EQ(item ? item->value : 0, c.value);
    }
    // The windows' kinds: three concepts and two join styles.
    const auto* join = guild_rules::ChosenItem({GuildConditionKind::CONCEPT, GuildConditionKind::JOIN}, 1, 2);
    // Fatal, because the next check reads through the pointer.
    ASSERT_NE(join, nullptr);
    EXPECT_STREQ(join->key, "GUILD_JOIN_STYLE2");
}

}  // namespace
