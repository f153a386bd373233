// The station dungeon lists' rules: which stations the popup lists, the area that opens a
// continent's stations, and how a dungeon entry shows its clear, stars and lock.
#include <gtest/gtest.h>

#include <vector>

#include "battle/prep/DungeonLists.h"

namespace {

// Type 6 is what the station list counts, so rows are of that type unless a test says otherwise.
r_dungeon Dungeon(int id, int station, int type = 6) {
    r_dungeon d;
    d.dungeon_id = id;
    d.station_id = station;
    d.dungeon_type = type;
    return d;
}

// The first mission decides whether the row counts as a clear; the other two only add stars to it.
p_area Progress(int areaId, int m1, int m2 = 0, int m3 = 0) {
    p_area p;
    p.area_id = areaId;
    p.mission1 = m1;
    p.mission2 = m2;
    p.mission3 = m3;
    return p;
}

r_area Area(int id, int continent, int station, r_area::AreaType type) {
    r_area a;
    a.area_id = id;
    a.continent_id = continent;
    a.station_id = station;
    a.area_type = type;
    return a;
}

// Station 321109 appears twice and is listed once, 321104 sorts ahead of it, and 321101 is left
// out because its only dungeon is of type 5.
TEST(DungeonLists, StationsAreTheDistinctStationDungeonStationsAscending) {
    const std::vector<r_dungeon> rows = {Dungeon(1, 321109), Dungeon(2, 321104), Dungeon(3, 321109),
                                         Dungeon(4, 321101, /*type=*/5)};
    EXPECT_EQ(dungeon_lists::Stations(rows), (std::vector<int>{321104, 321109}));
}

TEST(DungeonLists, OnlyTheLastNormalStoryAreaOfAStationEndingInFourOpensTheContinent) {
    using T = r_area::AreaType;
    // For continent 31 only 1001 and 1003 qualify, and 1003 is the later. 1009 fails on its
    // station's last digit, 1010 is hard, and 2001 belongs to continent 32.
    const std::vector<r_area> areas = {
        Area(1001, 31, 311014, T::STORY_NORMAL), Area(1003, 31, 311014, T::STORY_NORMAL),
        Area(1009, 31, 311013, T::STORY_NORMAL), Area(1010, 31, 311014, T::STORY_HARD),
        Area(2001, 32, 321014, T::STORY_NORMAL)};
    ASSERT_TRUE(dungeon_lists::StationKeyArea(31, areas).has_value());
    EXPECT_EQ(dungeon_lists::StationKeyArea(31, areas)->area_id, 1003);
    EXPECT_FALSE(dungeon_lists::StationKeyArea(33, areas).has_value());
    EXPECT_FALSE(dungeon_lists::StationOpen(31, areas, {Progress(1010, 1)})) << "a hard clear does not count";
    // A progress row alone does not open the stations; its first mission must be above zero.
    EXPECT_FALSE(dungeon_lists::StationOpen(31, areas, {Progress(1003, 0)}));
    EXPECT_TRUE(dungeon_lists::StationOpen(31, areas, {Progress(1003, 1)}));
}

TEST(DungeonLists, AnEntryShowsItsStarsAndIsLockedUntilTheOneBeforeIsCleared) {
    // The rows are out of order on purpose: 5001 comes first by id, not by position. 4001 has a
    // lower id but another station, so it does not lock 5001.
    const std::vector<r_dungeon> rows = {Dungeon(5002, 321109), Dungeon(5001, 321109), Dungeon(5003, 321109),
                                         Dungeon(4001, 321104)};
    struct Case {
        const char* name;
        int dungeon;
        std::vector<p_area> progress;
        bool cleared, locked;
        int stars;
    };
    // A first mission of 2 still gives one star, so 2, 1, 1 makes three. In the last case 5003 has
    // no clear and so no stars, yet its own progress row leaves it unlocked although 5002 was not
    // cleared.
    const Case cases[] = {
        {"the station's first is never locked", 5001, {}, false, false, 0},
        {"a later one waits for the one before", 5002, {}, false, true, 0},
        {"the one before cleared", 5003, {Progress(5002, 1)}, false, false, 0},
        {"cleared with one mission", 5002, {Progress(5002, 1)}, true, false, 1},
        {"cleared with all three", 5002, {Progress(5002, 2, 1, 1)}, true, false, 3},
        {"a row without a clear", 5003, {Progress(5003, 0, 1, 1)}, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case must name a dungeon present in rows, since the pointer is dereferenced below
        // without a check.
        const r_dungeon* row = nullptr;
        for (const r_dungeon& d : rows)
            if (d.dungeon_id == c.dungeon)
                row = &d;
        const dungeon_lists::EntryLook look = dungeon_lists::DungeonEntryLook(*row, rows, c.progress);
        EXPECT_EQ(look.cleared, c.cleared);
        EXPECT_EQ(look.locked, c.locked);
        EXPECT_EQ(look.stars, c.stars);
    }
}

}  // namespace
