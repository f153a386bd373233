// The rules the character-story pages share, and the story book's merges of its held episodes.
#include <gtest/gtest.h>

#include <vector>

#include <nlohmann/json.hpp>

#include "boot/RowReader.h"
#include "data/player/CharacterStoryRecords.h"
#include "world/story/CharacterStoryRules.h"

namespace {

// Running totals in rising order: level 1 from 0 points, level 2 from 100, level 3 from 1300. The
// expected levels, gauges and sort orders below are worked out from these three rows.
std::vector<r_unit_affinity> Levels() {
    std::vector<r_unit_affinity> rows;
    for (auto [level, exp] : {std::pair{1, 0}, {2, 100}, {3, 1300}}) {
        r_unit_affinity row;
        row.affinity_level = level;
        row.affinity_exp = exp;
        rows.push_back(row);
    }
    return rows;
}

// The level an episode needs and the points it needs are separate conditions, and different rules
// read them: the lock looks at the level, the check marks at the points. With the default of 0
// points, the second condition is met from the start.
p_character_story Episode(int id, int unitId, int level, int isreward = 0, int affinityPoints = 0) {
    p_character_story s;
    s.unit_story_id = id;
    s.unit_id = unitId;
    s.condition_unit_level = level;
    s.condition_unit_affinity = affinityPoints;
    s.isreward = isreward;
    return s;
}

// The unit's own level and its affinity points are independent here; sort key 1 reads the first
// and key 3 the level worked out from the second.
p_unit Unit(int uid, int unitId, int rarity, int affinity = 0, int level = 1) {
    p_unit u;
    u.unit_uid = uid;
    u.unit_id = unitId;
    u.origin_id = unitId;
    u.birth_rare_type = rarity;
    u.affinity = affinity;
    u.unit_level = level;
    return u;
}

TEST(AffinityStanding, LevelGaugeAndPointsByTheRowsReached) {
    struct Case {
        int affinity;
        int level;
        int levelShown;
        float fill;
        const char* points;
    };
    // The cases sit on both sides of each border: 99 is still level 1, while exactly 100 is level
    // 2 with an empty gauge. In the middle, 700 - 100 = 600 points out of 1,200 fill half.
    for (const Case& c :
         {Case{0, 1, 1, 0.0f, "[FF8DAF]0[-]/100"}, Case{99, 1, 1, 0.99f, "[FF8DAF]99[-]/100"},
          Case{100, 2, 2, 0.0f, "[FF8DAF]0[-]/1,200"}, Case{700, 2, 2, 0.5f, "[FF8DAF]600[-]/1,200"},
          // At or past the last row: full, "Max", and the number of rows as the level.
          Case{1300, 3, 3, 1.0f, "[FF8DAF]Max"}, Case{99999, 3, 3, 1.0f, "[FF8DAF]Max"}}) {
        SCOPED_TRACE(c.affinity);
        const story::AffinityStanding s = story::StandingOf(Levels(), c.affinity);
        EXPECT_EQ(s.Level(), c.level);
        EXPECT_EQ(s.LevelShown(), c.levelShown);
        EXPECT_NEAR(s.Fill(c.affinity), c.fill, 1e-4);
        // The second argument is the tag that closes the colour after the points; the info page
        // passes a different one. It does not appear in the "Max" text.
        EXPECT_EQ(s.PointsText(c.affinity, "[-]"), c.points);
    }
}

TEST(EpisodeLock, TheFirstNeedsTheLevelLaterOnesAlsoThePreviousPaid) {
    const std::vector<p_character_story> unpaid = {Episode(11000101, 110001, 2, 0),
                                                   Episode(11000102, 110001, 2, 0)};
    const std::vector<p_character_story> paid = {Episode(11000101, 110001, 2, 1),
                                                 Episode(11000102, 110001, 2, 0)};
    struct Case {
        const char* name;
        int episode;  // index
        int level;
        // Points at one of the two vectors above: they differ only in whether the first episode is
        // paid.
        const std::vector<p_character_story>* stories;
        bool locked;
    };
    const Case cases[] = {
        {"the first, level below", 0, 1, &unpaid, true},
        {"the first, level equal opens it", 0, 2, &unpaid, false},
        {"the second, previous not paid", 1, 5, &unpaid, true},
        {"the second, previous paid", 1, 2, &paid, false},
        {"the second, previous paid but level below", 1, 1, &paid, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const p_character_story& e = (*c.stories)[static_cast<size_t>(c.episode)];
        // Both conditions must hold for a later episode. At level 5 the second stays locked while
        // the first is unpaid, and at level 1 it stays locked although the first is paid, since it
        // needs level 2.
        EXPECT_EQ(story::EpisodeLocked(e, c.level, *c.stories), c.locked);
    }
}

TEST(CharacterStoryList, UnitsOfATabAreTheOwnedOnesOfItsRarityThatHaveStories) {
    // Units 1 and 3 are both of rarity 1, but 110003 is not among the units with stories, so the N
    // tab must give uid 1 alone.
    const std::vector<p_unit> owned = {Unit(1, 110001, 1), Unit(2, 110002, 2), Unit(3, 110003, 1),
                                       Unit(4, 110004, 3)};
    const std::vector<int> withStories = {110001, 110002, 110004};
    auto uids = [](const std::vector<p_unit>& units) {
        std::vector<int> out;
        for (const p_unit& u : units)
            out.push_back(u.unit_uid);
        return out;
    };
    EXPECT_EQ(uids(story::UnitsOfTab(owned, story::CharacterStoryTab::N, withStories)), std::vector<int>{1});
    EXPECT_EQ(uids(story::UnitsOfTab(owned, story::CharacterStoryTab::R, withStories)), std::vector<int>{2});
    EXPECT_EQ(uids(story::UnitsOfTab(owned, story::CharacterStoryTab::SR, withStories)), std::vector<int>{4});
    EXPECT_TRUE(story::UnitsOfTab(owned, story::CharacterStoryTab::R, {}).empty());
    EXPECT_EQ(story::TabOfRarity(3), story::CharacterStoryTab::SR);
    // Rarity 4 has no tab of its own here and falls back to N.
    EXPECT_EQ(story::TabOfRarity(4), story::CharacterStoryTab::N);
}

TEST(CharacterStoryList, CheckMarksLookOnlyAtAffinityPointsAndPayment) {
    const std::vector<p_unit> owned = {Unit(1, 110001, 1, 50), Unit(2, 110002, 2, 10),
                                       Unit(3, 110003, 3, 500)};
    // Still locked by its affinity level (9), but its points are reached: marked.
    const std::vector<p_character_story> stories = {Episode(11000101, 110001, 9, 0, 50),
                                                    Episode(11000201, 110002, 1, 0, 20),
                                                    Episode(1100031, 110003, 1, 1, 0)};
    // The marks come in tab order: N, R, SR. Unit 1 has 50 points of the 50 needed, unit 2 has 10
    // of 20, and unit 3 has more than enough but its episode is paid.
    const auto marks = story::CheckMarks(stories, owned);
    EXPECT_TRUE(marks[0]);
    EXPECT_FALSE(marks[1]) << "points not reached";
    EXPECT_FALSE(marks[2]) << "already paid";
    // Counts by points alone: of the needs 50, 20 and 0, two are within 20 points, and the paid
    // episode counts too.
    EXPECT_EQ(story::OpenedCount(stories, 20), 2) << "points of 20 open the episodes needing 20 and 0";
}

TEST(CharacterStoryList, SortsByTheChosenKeyAndOrderAndKeepsTiesInPlace) {
    std::vector<p_unit> units = {Unit(1, 1, 1, 0, 5), Unit(2, 2, 1, 0, 3), Unit(3, 3, 1, 0, 5),
                                 Unit(4, 4, 1, 200, 1)};
    auto order = [&] {
        std::vector<int> out;
        for (const p_unit& u : units)
            out.push_back(u.unit_uid);
        return out;
    };
    // Key 1 is the unit level and order 0 ascending. The levels 5, 3, 5, 1 of units 1 to 4 give 4,
    // 2, then 1 and 3, which tie at 5.
    story::SortUnits(units, 1, 0, Levels());
    EXPECT_EQ(order(), (std::vector<int>{4, 2, 1, 3}));
    story::SortUnits(units, 1, 1, Levels());
    // Sorting starts from the order left by the previous call. Simply turning 4, 2, 1, 3 around
    // would give 3, 1, 2, 4, so this result shows that descending order does not reverse ties.
    EXPECT_EQ(order(), (std::vector<int>{1, 3, 2, 4})) << "descending, ties still in their order";
    // Only unit 4, with 200 points, reaches affinity level 2; the others have 0 points and stay at
    // level 1.
    story::SortUnits(units, 3, 1, Levels());
    EXPECT_EQ(order().front(), 4) << "by affinity level";
    const std::vector<int> before = order();
    story::SortUnits(units, 7, 0, Levels());
    EXPECT_EQ(order(), before) << "an unknown key changes nothing";
}

TEST(AffinityRows, OneRowPerOriginTheHighestAndOnATieTheEarlier) {
    auto row = [](int origin, int max) {
        p_character_affinity a;
        a.unit_origin_id = origin;
        a.max_affinity = max;
        return a;
    };
    // Origin 2 comes first and appears three times, with 10, 30 and 30, and origin 1 twice with
    // the same value. Three rows remain, ordered by origin id and not by their first appearance.
    const std::vector<p_character_affinity> rows = {row(2, 10), row(1, 5), row(2, 30),
                                                    row(1, 5),  row(3, 1), row(2, 30)};
    const std::vector<p_character_affinity> kept = story::OnePerOrigin(rows);
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0].unit_origin_id, 1);
    EXPECT_EQ(kept[1].unit_origin_id, 2);
    EXPECT_EQ(kept[1].max_affinity, 30);
    EXPECT_EQ(kept[2].unit_origin_id, 3);
}

}  // namespace

namespace {

TEST(CharacterStoryRecord, ReadsItsRowAndNamesItselfByItsTextKey) {
    // The numbers arrive as strings, as the server sends them, and the record must turn them into
    // integers. The main name in the row differs from the text key on purpose, to show which of
    // the two names the episode.
    const nlohmann::json row = {{"player_uid", "7"},
                                {"unit_story_id", "11000102"},
                                {"unit_story_main_name", "서버의 이름"},
                                {"unit_id", "110001"},
                                {"area_id", "9801"},
                                {"unit_story_reward", "10002"},
                                {"unit_story_reward_count", "30"},
                                {"condition_unit_level", "2"},
                                {"condition_unit_affinity", "150"},
                                {"unit_story_dialogue", "0"},
                                {"unit_story_name_tk", "NO_SUCH_TEXT_KEY"},
                                {"isreward", "0"},
                                {"get_date", "2026-01-01T00:00:00"}};
    const p_character_story s{rows::Row(row, "p_character_story")};
    EXPECT_EQ(s.unit_story_id, 11000102);
    EXPECT_EQ(s.EpisodeNumber(), 2);
    // A dialogue id of 0 makes this a battle episode.
    EXPECT_TRUE(s.IsBattle());
    EXPECT_EQ(s.condition_unit_affinity, 150);
    EXPECT_EQ(s.unit_story_main_name, "NO_SUCH_TEXT_KEY") << "a key without text names the episode";
    nlohmann::json missing = row;
    // A row without a column must be refused and not filled with a default: an isreward read as 0
    // would make a paid episode look unpaid.
    missing.erase("isreward");
    EXPECT_THROW(p_character_story{rows::Row(missing, "p_character_story")}, rows::RowError);
}

}  // namespace
