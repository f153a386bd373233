// The world map's rules as tables of cases: the map fit, star sums and the star bar, the reward box and
// slot states, the star markers, the unlock rules, the guide's path, the reward families and rarity
// ranges, the reward panel's layout and the daily counts and weekdays.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/prep/DungeonDays.h"
#include "world/explore/ExploreDataManager.h"
#include "world/map/WorldMapRules.h"

namespace {

using engine::Vector3;
using world::RewardEntry;

// Sets five fields and leaves the rest of p_area at its defaults, so a case that needs a continent
// fills in continent_id itself, as `played` does in the unlock test. The station comes last in the
// argument list, after the three mission flags.
p_area Row(int area_id, int m1, int m2 = 0, int m3 = 0, int station_id = 0) {
    p_area row;
    row.area_id = area_id;
    row.station_id = station_id;
    row.mission1 = m1;
    row.mission2 = m2;
    row.mission3 = m3;
    return row;
}

p_star_reward Reward(int need, StarRewardState state) {
    p_star_reward row;
    row.reward_star_count = need;
    row.state = state;
    return row;
}

// The continent defaults to 310101, so a row that names another one stands out in a table as
// belonging elsewhere.
r_area Area(int area_id, int station_id, r_area::AreaType type, int continent_id = 310101) {
    r_area a;
    a.area_id = area_id;
    a.station_id = station_id;
    a.continent_id = continent_id;
    a.area_type = type;
    return a;
}

TEST(WorldMapFit, ScalesTheBackgroundToTallScreens) {
    struct Case {
        int width, height, bgHeight;
        float scale;
        int growth;
    } const cases[] = {
        // 16:9 is clamped up to 1.7778: 1920 / 1280.
        {1080, 1920, 1280, 1.5f, 21},
        {1000, 1000, 1280, 1.5f, 21},
        // 19.5:9: 2.1667 x 1080 = 2340.
        {1080, 2340, 1280, 2340.0f / 1280.0f, 26},
        // Taller than 7:3 is clamped to 2.333334.
        {1000, 4000, 1280, 2520.0f / 1280.0f, 28},
    };
    for (const Case& c : cases) {
        const world::MapFit fit = world::FitMapToScreen(c.width, c.height, c.bgHeight);
        EXPECT_TRUE(fit.scaled) << c.width << "x" << c.height;
        // The clamp limits are rounded decimals, so an exact comparison would fail: 1.7778 x 1080
        // / 1280 is 1.50002, not 1.5.
        EXPECT_NEAR(fit.mapScale, c.scale, 1e-4) << c.width << "x" << c.height;
        EXPECT_EQ(fit.heightGrowth, c.growth) << c.width << "x" << c.height;
    }
    // With a width of 0 there is no height-to-width ratio to work from. The expected fallback is
    // the same 1.5 that a 16:9 screen gets.
    EXPECT_FLOAT_EQ(world::FitMapToScreen(0, 100, 1280).mapScale, 1.5f) << "no screen: the default scale";
}

TEST(WorldMapStars, EarnedStarsCountOnlyFlagsOfOne) {
    // Row's first argument is the area id and not a flag, so the three rows give 2 + 1 + 0 stars.
    EXPECT_EQ(world::EarnedStars({Row(1, 1, 1, 0), Row(2, 1, 0, 0), Row(3, 0, 0, 0)}), 3);
    // Here 3 + 1 is expected. Adding up the flags would give 6, and counting the flags that are
    // not zero would give 5.
    EXPECT_EQ(world::EarnedStars({Row(1, 1, 1, 1), Row(2, 2, 1, 0)}), 4)
        << "a flag of 2 is not an earned star";
    EXPECT_EQ(world::EarnedStars(std::vector<p_area>{}), 0);
}

// Continent 310101 in mode 1 has a bar in sections: collected / 45 up to 15 stars, then a second
// third spread over the next 65 stars. At 80 of 100 the value is 0.8, a jump from about 0.66 at
// 79. Mode 2 and continent 310102 use collected / last, held at 1, and a last count of 0 gives 0.
TEST(WorldMapStars, ProgressBarValues) {
    struct Case {
        int continent, mode, collected, last;
        float value;
    } const cases[] = {
        {310101, 1, 0, 100, 0.0f},
        {310101, 1, 15, 100, 15.0f / 45.0f},
        {310101, 1, 16, 100, 1.0f / 65.0f * 0.333f + 0.333f},
        {310101, 1, 79, 100, 64.0f / 65.0f * 0.333f + 0.333f},
        {310101, 1, 80, 100, 0.8f},
        {310101, 1, 150, 100, 1.0f},  // never above 1
        {310101, 2, 15, 45, 15.0f / 45.0f},
        {310101, 2, 10, 40, 0.25f},  // hard mode: stars over the last count
        {310102, 1, 10, 40, 0.25f},
        {310102, 1, 60, 40, 1.0f},
        {310102, 1, 5, 0, 0.0f},                                   // no reward count
        {310101, 1, 30, 20, (20.0f - 15) / 65 * 0.333f + 0.333f},  // capped at the last count first
    };
    for (const Case& c : cases) {
        // The tolerance is tight enough to tell the 0.333 of the middle section from one third: 16
        // stars give 0.33812, where 1/3 would give 0.33846. It also catches a cap applied too
        // late: 30 stars with a last count of 20 must give 0.35862, not the 0.40985 of an uncapped
        // 30.
        EXPECT_NEAR(world::StarProgressBarValue(c.continent, c.mode, c.collected, c.last), c.value, 1e-5)
            << c.continent << " mode " << c.mode << " " << c.collected << "/" << c.last;
    }
}

TEST(WorldMapStarRewards, BoxStatesKeepTheServerRow) {
    struct Case {
        // No state means that there is no reward row at all, which reaches the function as a null
        // pointer; `need` then plays no part.
        std::optional<StarRewardState> state;
        int need, collected;
        bool grey, get;
    } const cases[] = {
        {std::nullopt, 10, 20, false, false},
        {StarRewardState::INCOMPLETION, 10, 20, false, false},
        {StarRewardState::COMPLETION, 10, 20, false, true},
        {StarRewardState::COMPLETION, 10, 10, false, true},
        {StarRewardState::COMPLETION, 10, 9, false, false},  // shown as not earned
        {StarRewardState::RECEIVE_REWARD, 10, 20, true, false},
        {StarRewardState::RECEIVE_REWARD, 10, 0, true, false},
    };
    for (const Case& c : cases) {
        std::optional<p_star_reward> row;
        if (c.state)
            row = Reward(c.need, *c.state);
        // A claimable mark needs both the server's COMPLETION and enough stars, and exactly the
        // needed count is enough. A received reward is grey whatever the star count, even at 0.
        const world::RewardBoxLook look = world::StarRewardBoxLook(row ? &*row : nullptr, c.collected);
        EXPECT_EQ(look.grey, c.grey) << c.need << "/" << c.collected;
        EXPECT_EQ(look.getMark, c.get) << c.need << "/" << c.collected;
        if (row) {
            // COMPLETION with 9 of 10 stars is only displayed as not earned. Writing that
            // downgrade into the row would change the state for everything else that reads the
            // same row.
            EXPECT_EQ(row->state, *c.state) << "the shared row keeps the server state";
        }
    }
}

TEST(WorldMapStarRewards, PanelSlotLooks) {
    using S = StarRewardState;
    struct Case {
        std::optional<S> state;
        int collected;
        bool seal;
        // These three have three outcomes, and no value is not the same as false: a case that
        // expects std::nullopt fails if the function answers false.
        std::optional<bool> taken, button, active;
    } const cases[] = {
        {std::nullopt, 20, false, std::nullopt, std::nullopt, false},
        {S::COMPLETION, 20, false, false, true, true},
        {S::COMPLETION, 5, true, false, true, false},  // earned by the server, short of stars here
        {S::RECEIVE_REWARD, 20, true, true, false, std::nullopt},
        {S::INCOMPLETION, 20, true, false, true, false},
    };
    for (const Case& c : cases) {
        std::optional<p_star_reward> row;
        // The need is fixed at 10, so 20 collected stars reach it and 5 fall short. INCOMPLETION
        // with 20 stars must look the same as COMPLETION with 5: neither the stars nor the
        // server's state is enough alone.
        if (c.state)
            row = Reward(10, *c.state);
        const world::RewardSlotLook look = world::StarRewardSlotLook(row ? &*row : nullptr, c.collected);
        EXPECT_EQ(look.seal, c.seal);
        EXPECT_EQ(look.takenMark, c.taken);
        EXPECT_EQ(look.getButton, c.button);
        EXPECT_EQ(look.active, c.active);
    }
}

TEST(WorldMapStarRewards, MarkersAndGauge) {
    // A marker sits at its share of an 826-wide track, so 10 of 30 gives 826 / 3 = 275.333 and the
    // largest reward stands at the far end.
    EXPECT_NEAR(world::StarMarkerX(10, 30), 275.333f, 1e-3);
    EXPECT_NEAR(world::StarMarkerX(20, 30), 550.667f, 1e-3);
    EXPECT_FLOAT_EQ(world::StarMarkerX(30, 30), 826.0f);
    // The fill is collected / largest and stops at 1: 45 of 30 would otherwise be 1.5.
    struct Case {
        int collected, largest;
        float fill;
    } const gauges[] = {{0, 30, 0}, {15, 30, 0.5f}, {30, 30, 1}, {45, 30, 1}};
    for (const Case& c : gauges)
        EXPECT_FLOAT_EQ(world::StarGaugeFill(c.collected, c.largest), c.fill);
}

TEST(WorldMapStarRewards, IconOrderLetsTheLastTableWin) {
    r_equip equip;
    equip.equip_id = 700;
    r_unit unit;
    unit.unit_id = 800;
    r_main_inventory_item item;
    // Shares its id with the equipment above, so that one reward id matches two tables.
    item.item_id = 700;
    const std::vector<r_equip> equips{equip};
    const std::vector<r_unit> units{unit};
    const std::vector<r_main_inventory_item> items{item};
    using K = world::RewardKind;
    // The order of the kinds is part of the result, not only which ones match: a caller that
    // applies them in turn is left with the last one.
    EXPECT_EQ(world::RewardKindsOf(700, equips, units, items), (std::vector<K>{K::Equip, K::Item}))
        << "an id that is both equipment and an item ends on the item icon";
    EXPECT_EQ(world::RewardKindsOf(800, equips, units, items), (std::vector<K>{K::Unit}));
    // An id found in no table gives an empty list, so callers must not assume a first element.
    EXPECT_TRUE(world::RewardKindsOf(900, equips, units, items).empty());
}

TEST(WorldMapUnlock, ContinentAndStationRules) {
    r_continent open;
    open.continent_id = 310101;
    open.is_open = 1;
    r_continent closed = open;
    closed.is_open = 0;
    // The mission flag is 0 on purpose: a progress row counts as soon as it exists, without any
    // star earned.
    p_area played = Row(32110101, 0);
    played.continent_id = 310101;
    struct Case {
        const r_continent* continent;
        std::vector<p_area> progress;
        bool open;
    } const cases[] = {
        {&open, {played}, true},
        {&open, {}, false},          // is_open 1 without rows
        {&closed, {played}, false},  // rows but is_open 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(world::ContinentOpen(*c.continent, c.progress), c.open);

    r_station station;
    station.is_open = 1;
    // A station follows the same double condition as a continent: is_open must be set and there
    // must be a progress row, even one without stars.
    EXPECT_TRUE(world::StationOpen(station, {Row(1, 0)}));
    EXPECT_FALSE(world::StationOpen(station, {}));
    station.is_open = 0;
    EXPECT_FALSE(world::StationOpen(station, {Row(1, 1)})) << "progress alone keeps the locked picture";
}

TEST(WorldMapUnlock, SearchAndDungeonAreas) {
    using T = r_area::AreaType;
    const std::vector<r_area> areas = {
        Area(32110401, 321104, T::STORY_NORMAL), Area(32110402, 321104, T::STORY_NORMAL),
        Area(32110451, 321104, T::STORY_HARD),   Area(32110701, 321107, T::STORY_NORMAL),
        Area(32110702, 321107, T::STORY_NORMAL), Area(32110801, 321108, T::STORY_NORMAL),
        Area(32110799, 321107, T::STORY_HARD),   Area(32120702, 321207, T::STORY_NORMAL, 310102),
    };
    // Two rows with higher ids must lose here: 32110799 is a hard area and 32120702 belongs to
    // continent 310102.
    EXPECT_EQ(world::SearchUnlockArea(areas, 310101)->area_id, 32110702);
    EXPECT_EQ(world::DungeonUnlockArea(areas, 310101)->area_id, 32110402) << "hard areas never decide";
    // Without a third argument to narrow it, the search reaches past stations 321104 and 321107 to
    // the normal area of 321108.
    EXPECT_EQ(world::HighestNormalArea(areas, 310101, nullptr)->area_id, 32110801);
    // No area in the table belongs to continent 310103, so the result is empty and has to be
    // checked before it is read.
    EXPECT_FALSE(world::SearchUnlockArea(areas, 310103).has_value());

    struct Case {
        std::vector<p_area> progress;
        bool cleared;
    } const cases[] = {
        {{Row(32110702, 1)}, true},
        {{Row(32110702, 2)}, true},
        {{Row(32110702, 0)}, false},
        {{Row(32110701, 1)}, false},
        {{}, false},
        {{Row(32110702, 0), Row(32110702, 1)}, false},  // the first row of the area decides
    };
    // Any mission1 value other than 0 clears the area, so a 2 counts here although EarnedStars
    // does not count it as a star. An area without a row is not cleared.
    for (const Case& c : cases)
        EXPECT_EQ(world::AreaCleared(c.progress, 32110702), c.cleared);
}

TEST(WorldMapGuide, LegPathLeavesOutTheFirstAndEmptyDots) {
    const Vector3 marker{100, 50, 0};
    // Dots are offsets from the marker, while `next` is the next station's own position in the
    // same space as the marker.
    struct Case {
        std::vector<Vector3> dots;
        std::optional<Vector3> next;
        std::vector<Vector3> path;
    } const cases[] = {
        // Dots at their marker's place plus the dot, then the next station's foot; all times 1.5.
        {{{0, 0, 0}, {10, 0, 0}, {20, 5, 0}, {0, 0, 0}},
         Vector3{300, 50, 0},
         {{165, 75, 0}, {180, 82.5f, 0}, {450, -30, 0}}},
        // The first dot is always left out, even when it is not empty.
        {{{5, 5, 0}, {0, 0, 0}, {0, 0, 0}}, Vector3{300, 50, 0}, {{450, -30, 0}}},
        // The last station: no foot to walk to.
        {{{0, 0, 0}, {10, 0, 0}}, std::nullopt, {{165, 75, 0}}},
        {{}, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        // The offset is added before scaling: dot (20, 5) gives (100 + 20) x 1.5 = 180 and (50 +
        // 5) x 1.5 = 82.5. The walk ends below the next marker: x is 300 x 1.5 = 450, and y is
        // -30, which is (50 - 70) x 1.5.
        const auto path = world::GuideLegPath(marker, c.dots, c.next, 1.5f);
        // This must stop the test on a mismatch, because the loop below runs to path.size() and
        // would read past the end of a shorter c.path.
        ASSERT_EQ(path.size(), c.path.size());
        for (size_t i = 0; i < path.size(); ++i) {
            EXPECT_FLOAT_EQ(path[i].x, c.path[i].x);
            EXPECT_FLOAT_EQ(path[i].y, c.path[i].y);
        }
    }
    // Only a greater x at the target turns the guide right; an equal x counts as left.
    EXPECT_TRUE(world::GuideFacesRight({0, 0, 0}, {1, 0, 0}));
    EXPECT_FALSE(world::GuideFacesRight({0, 0, 0}, {0, 5, 0})) << "straight up turns left";
}

TEST(AreaRewards, FamilyKeyAndRarityRange) {
    // The key is the id with its hundreds digit set to 0, so 1101101, 1101201 and 1101301 share
    // 1101001, and 1234 becomes 1034. An id below 100, such as 99, is its own key.
    struct Key {
        int id, key;
    } const keys[] = {{1101101, 1101001}, {1101201, 1101001}, {1101301, 1101001}, {1102101, 1102001},
                      {710104, 710004},   {99, 99},           {1234, 1034}};
    for (const Key& k : keys)
        EXPECT_EQ(world::FamilyKey(k.id), k.key) << k.id;
    // The index is the rare value, so 1 is N and 5 is SSR. The loop also tries 0 and 6, one step
    // outside the lettered range.
    const char* letters[] = {"", "N", "R", "S", "SR", "SSR", ""};
    for (int rare = 0; rare <= 6; ++rare)
        EXPECT_EQ(world::RarityLetter(rare), letters[rare]);

    std::vector<r_equip> equips;
    for (auto [id, rare] : {std::pair{1101101, 1}, {1101201, 2}, {1101301, 3}, {1102101, 4}}) {
        r_equip e;
        e.equip_id = e.origin_id = id;
        e.rare = rare;
        equips.push_back(e);
    }
    // The family of 1101301 is listed out of order, with rarities 3, 1, 2. Taking the first and
    // last in box order would give S~R. The last entry, 1103101, has no equipment row.
    const std::vector<RewardEntry> box = {
        {1101301, 1}, {1101101, 1}, {1101201, 1}, {1102101, 1}, {1103101, 1}};
    EXPECT_EQ(world::RarityRange(1101301, box, equips), "N~S")
        << "lowest origin_id first, whatever the box order";
    // A family with a single member still gives a range, with the same letter at both ends.
    EXPECT_EQ(world::RarityRange(1102101, box, equips), "SR~SR");
    EXPECT_FALSE(world::RarityRange(1103101, box, equips).has_value()) << "no equipment row: the label stays";
}

TEST(AreaRewards, BoxesOpenIntoTheirFamilies) {
    auto line = [](int box, int id, int count) {
        r_reward_box r;
        r.reward_box_id = box;
        r.reward_id = id;
        r.reward_count = count;
        return r;
    };
    // Four equipment pieces in three rarities each, out of order in the table.
    std::vector<r_reward_box> boxes;
    // The ids are built from the piece and its hundreds digit, so the first row is 1104 x 1000 + 3
    // x 100 + 1 = 1104301.
    for (int piece : {1104, 1101, 1103, 1102}) {
        for (int hundreds : {3, 1, 2})
            boxes.push_back(line(900, piece * 1000 + hundreds * 100 + 1, 1));
    }
    // Box 901 is not among the area's rewards, so its line must stay closed: 10001 has to keep its
    // count of 500, and contents must not grow.
    boxes.push_back(line(901, 10001, 5));
    std::vector<RewardEntry> contents;
    // An id with rows in the box table is opened, and its lines go into `contents`, which the call
    // fills as a second result. Slots with id 0 are skipped.
    const auto listed = world::ListAreaRewards(
        {{10001, 500}, {900, 1}, {20001, 2}, {0, 0}, {10002, 3}, {0, 0}}, boxes, contents);
    // Direct rewards keep their slot order. The families come in ascending order, although the
    // table lists 1104 first.
    const std::vector<RewardEntry> expected = {{10001, 500}, {20001, 2},   {10002, 3},  {1101301, 1},
                                               {1102301, 1}, {1103301, 1}, {1104301, 1}};
    EXPECT_EQ(listed, expected)
        << "direct rewards, then the highest id of each family; the box itself is gone";
    // Four pieces in three rarities make 12 lines: contents holds the whole box before it is cut
    // down to one entry per family, and no direct rewards.
    EXPECT_EQ(contents.size(), 12u);
    EXPECT_EQ(contents.front(), (RewardEntry{1104301, 1})) << "contents keep the table order";

    // `contents` still holds the 12 lines of the call before, so the check below proves that the
    // function empties it first.
    const auto none = world::ListAreaRewards({{0, 0}, {0, 0}}, boxes, contents);
    EXPECT_TRUE(none.empty());
    EXPECT_TRUE(contents.empty());
}

TEST(AreaRewards, LayoutStepsWithTheEntries) {
    // The panel takes the smallest step that holds n: 5, 10, 20 or 30 places. An empty list still
    // gets the 5-place panel, and 31 entries stay at 30, so the panel grows no further.
    struct Case {
        int n, shown, background, clip;
    } const cases[] = {{0, 5, 412, 150},    {5, 5, 412, 150},    {6, 10, 520, 280},
                       {10, 10, 520, 280},  {11, 20, 800, 550},  {20, 20, 800, 550},
                       {21, 30, 1080, 820}, {30, 30, 1080, 820}, {31, 30, 1080, 820}};
    for (const Case& c : cases) {
        const world::RewardInfoLayout layout = world::RewardInfoLayoutFor(c.n);
        EXPECT_EQ(layout.shown, c.shown) << c.n;
        EXPECT_EQ(layout.backgroundHeight, c.background) << c.n;
        EXPECT_EQ(layout.clipHeight, c.clip) << c.n;
    }
    // Zeros and repeats drop out, within a row and across rows: seven ids come down to three.
    EXPECT_EQ(world::DistinctRewardIds({{20001, 0, 20002}, {20002, 20001, 20003}, {0}}),
              (std::vector<int>{20001, 20002, 20003}));
}

TEST(DailyRules, RemainingCountAndWeekdays) {
    // The remaining count is not held at 0: a limit of 5 with 7 used gives -2. DailyUsedUp must
    // therefore accept anything at or below 0, and a limit of 0 is used up from the start.
    struct Remaining {
        int limit, used, left;
        bool usedUp;
    } const counts[] = {
        {3, 0, 3, false}, {3, 2, 1, false}, {3, 3, 0, true}, {5, 7, -2, true}, {0, 0, 0, true}};
    for (const Remaining& c : counts) {
        EXPECT_EQ(world::RemainingDaily(c.limit, c.used), c.left);
        EXPECT_EQ(world::DailyUsedUp(world::RemainingDaily(c.limit, c.used)), c.usedUp);
    }

    r_quest quest;
    quest.mon = 1;
    quest.thu = 2;  // 2 or more counts as open too
    struct Day {
        engine::DateTime when;
        bool open;
    } const days[] = {
        {engine::DateTime(2026, 12, 28), true},   // Monday
        {engine::DateTime(2026, 12, 29), false},  // Tuesday
        {engine::DateTime(2026, 12, 31), true},   // Thursday
        {engine::DateTime(2027, 1, 3), false},    // Sunday
    };
    for (const Day& d : days)
        EXPECT_EQ(ExploreDataManager::CheckOpenHiddenSpace(quest, d.when), d.open);
    // Without any day flagged, no weekday may open. Seven days in a row cover each weekday once
    // and also cross the change of year.
    const r_quest closed;
    for (int day = 0; day < 7; ++day)  // Monday 28 December to Sunday 3 January
        EXPECT_FALSE(
            ExploreDataManager::CheckOpenHiddenSpace(closed, engine::DateTime(2026, 12, 28).AddDays(day)));
    // Thursday's flag of 2 separates the two forms: List accepts it, as CheckOpenHiddenSpace does,
    // while Tag does not. Tag also keeps the slash after its last day, so the two cannot share one
    // flag test or one way of joining.
    EXPECT_EQ(dungeon_days::OpenDaysText(quest, dungeon_days::OpenDaysForm::List), "MONDAY/THURSDAY")
        << "without texts the keys show, Monday first";
    EXPECT_EQ(dungeon_days::OpenDaysText(quest, dungeon_days::OpenDaysForm::Tag), "MONDAY/")
        << "the dungeon page's tag lists only the days flagged 1";
}

}  // namespace
