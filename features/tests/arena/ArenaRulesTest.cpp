// The arena's rules as tables: the season's closed hours, the predicted win chance and coins of a
// match by tier, and the texts of a battle's changes.
#include <gtest/gtest.h>

#include "features/arena/ArenaBattlelogPages.h"
#include "features/arena/ArenaRules.h"

namespace {

// Sets just the three fields the rules under test are given here; the two int arguments after the
// tier are easily swapped, the rate coming before the reward.
r_arena_rank Rank(int tier, int winRate, int reward) {
    r_arena_rank r;
    r.tier = tier;
    r.constant_win_rate = winRate;
    r.attack_reward_amount = reward;
    return r;
}

p_arena_info Player(int tier, int mmr) {
    p_arena_info p;
    p.tier = tier;
    p.mmr = mmr;
    return p;
}

// The state is 1 in each season built here, so the cases differ only in how the clock stands to
// the start.
b_arena_state Season(engine::DateTime start) {
    b_arena_state s;
    s.arena_state = 1;
    s.arena_start = start;
    return s;
}

TEST(ArenaSeason, OpensSixHoursAfterItsStart) {
    // A fixed date instead of the running clock keeps the six-hour boundary exact to the minute.
    const engine::DateTime start(2027, 1, 1, 0, 0, 0);
    struct Case {
        const char* name;
        std::optional<b_arena_state> season;
        engine::DateTime now;
        arena::SeasonOpen expected;
    };
    // The boundary is inclusive: 359 minutes in is still Preparing, 360 is Open. A clock before
    // the start also gives Preparing; NoSeason is kept for an empty optional.
    const Case cases[] = {
        {"no running season", std::nullopt, start.AddDays(3), arena::SeasonOpen::NoSeason},
        {"just begun", Season(start), start, arena::SeasonOpen::Preparing},
        {"5 h 59 min in", Season(start), start.AddMinutes(359), arena::SeasonOpen::Preparing},
        {"exactly 6 h in", Season(start), start.AddHours(6), arena::SeasonOpen::Open},
        {"a day in", Season(start), start.AddDays(1), arena::SeasonOpen::Open},
        {"a clock before the start", Season(start), start.AddHours(-1), arena::SeasonOpen::Preparing},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a failure, and the name tells
    // which row failed.
    for (const Case& c : cases)
        EXPECT_EQ(arena::SeasonOpenAt(c.season, c.now), c.expected) << c.name;
}

TEST(ArenaPrediction, WinChanceFollowsTheTiersRate) {
    // Tier 19 sits at index 2, so a lookup by position instead of by tier value would fail the
    // last-tier case.
    const std::vector<r_arena_rank> ranks = {Rank(1, 400, 100), Rank(2, 50, 200), Rank(19, 800, 900)};
    struct Case {
        int tier, own, other;
        float expected;
    };
    // The expected values fit 1 / (1 + 10^((other - own) / rate)): 400 points higher at a rate of
    // 400 gives 1 / (1 + 10) = 1/11, and so do 50 points at a rate of 50.
    const Case cases[] = {
        {1, 1000, 1000, 0.5f},           // equal points
        {1, 1000, 1400, 1.0f / 11.0f},   // 400 higher at a rate of 400
        {1, 1400, 1000, 10.0f / 11.0f},  // 400 lower
        {2, 1000, 1050, 1.0f / 11.0f},   // the second tier's own rate
        {19, 1000, 1800, 1.0f / 11.0f},  // the last tier
        {7, 1000, 1400, 0.5f},           // a tier the table lacks: no prediction
    };
    for (const Case& c : cases)
        EXPECT_NEAR(arena::PredictionWinRatio(ranks, c.tier, c.own, c.other), c.expected, 1e-6f)
            << "tier " << c.tier << " " << c.own << " vs " << c.other;
}

TEST(ArenaPrediction, CoinsAreTheLossChanceOfTheRewardAndNeverBelowOne) {
    const std::vector<r_arena_rank> ranks = {Rank(1, 400, 100), Rank(2, 400, 1), Rank(3, 400, 0)};
    struct Case {
        const char* name;
        p_arena_info own, other;
        int expected;
    };
    // Fractions are dropped, then the floor of 1 applies: 100 * 10/11 = 90.9 pays 90, 100 * 1/11 =
    // 9.09 pays 9, and 1 * 0.5 still pays 1. In the own-row case the opponent's tier has a reward
    // of 0, so reading its row would pay 1 instead of 50.
    const Case cases[] = {
        {"even match: half the reward", Player(1, 1000), Player(1, 1000), 50},
        {"a stronger opponent pays more", Player(1, 1000), Player(1, 1400), 90},
        {"a weaker opponent pays less", Player(1, 1400), Player(1, 1000), 9},
        {"a win chance of 1 still pays 1", Player(1, 9000), Player(1, 0), 1},
        {"a reward of 1 pays 1", Player(2, 1000), Player(2, 1000), 1},
        {"a reward of 0 pays 1", Player(3, 1000), Player(3, 1000), 1},
        {"the own tier's row counts, not the opponent's", Player(1, 1000), Player(3, 1000), 50},
        {"a tier without a row pays 1", Player(9, 1000), Player(1, 1000), 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(arena::PredictionArenaCoin(ranks, c.own, c.other), c.expected) << c.name;
}

TEST(ArenaPrediction, ATierOfTwoRowsIsNoTier) {
    // The rates differ so that a wrongly chosen row shows: the first would give 1/11 and the
    // second nearly 0, while a duplicate tier must give the neutral 0.5.
    const std::vector<r_arena_rank> ranks = {Rank(1, 400, 100), Rank(1, 50, 100)};
    EXPECT_EQ(arena::RankOfTier(ranks, 1), nullptr);
    EXPECT_FLOAT_EQ(arena::PredictionWinRatio(ranks, 1, 1000, 1400), 0.5f);
}

TEST(ArenaTexts, WinRatiosAndChanges) {
    // The arguments are wins and losses, not wins and total: 2 and 1 make 2/3. No battles at all
    // must give zero rather than a division by zero.
    EXPECT_EQ(arena::WinRatioText(0, 0), "0.00%");
    EXPECT_EQ(arena::WinRatioText(2, 1), "66.67%");
    EXPECT_EQ(arena::WinRatioText(0, 5), "0.00%");
    EXPECT_EQ(arena::WinRatioText(7, 0), "100.00%");

    struct Mmr {
        int delta;
        const char* text;
    };
    for (const Mmr& c : {Mmr{0, ""}, Mmr{15, "(+15)"}, Mmr{-8, "(-8)"}, Mmr{1234, "(+1,234)"}})
        EXPECT_EQ(arena::MmrChangeText(c.delta), c.text) << c.delta;

    struct RankCase {
        int before, after;
        const char* text;
    };
    // The sign is that of after minus before, so 50 to 38 reads -12; an unchanged rank gives an
    // empty text.
    for (const RankCase& c :
         {RankCase{38, 38, ""}, RankCase{50, 38, "(-12)"}, RankCase{38, 50, "(+12)"}, RankCase{1, 4, "(+3)"}})
        EXPECT_EQ(arena::RankChangeText(c.before, c.after), c.text) << c.before << " -> " << c.after;
}

TEST(ArenaTexts, HowLongAgoABattleWas) {
    const engine::DateTime now(2027, 6, 15, 12, 0, 0);
    struct Case {
        engine::DateTime battle;
        const char* text;
    };
    // The count stands directly before the text key. 36 hours give 2 days, though only one whole
    // day has passed. Months and years follow the calendar numbers: December 2026 is a year back
    // from June 2027 after barely half a year.
    const Case cases[] = {
        {now.AddMinutes(-30), "1WITHIN_HOUR"},
        {now.AddHours(-5), "5HOUR_AGO"},
        {now.AddHours(-36), "2DAY_AGO"},
        {now.AddDays(-75), "2MONTH_AGO"},  // April in June
        {engine::DateTime(2026, 12, 1, 0, 0, 0), "1YEAR_AFTER"},
        {engine::DateTime(2027, 5, 10, 0, 0, 0), "1MONTH_AGO"},  // 36 days, one month apart
    };
    for (const Case& c : cases)
        EXPECT_EQ(arena::BattleTimeAgo(c.battle, now), c.text) << c.battle.ToString();
}

}  // namespace
