// The fixed layout of the continent maps: where each continent's stations and dungeon station sit,
// and the dots of each station's line to the next, with (0, 0) meaning no dot.
#include <gtest/gtest.h>

#include "world/map/StationLayoutTable.h"
#include "world/tests/WorldTestSupport.h"

namespace {

class StationLayoutTableTest : public world_test::WorldFixture {};

// Samples nine points of the table instead of all of it, then compares one pair of continents
// whole. The point index runs over a list of nine, so 8 reads the last entry: {310105, 8, 337, 77}
// expects the dungeon station of 310105 at (337, 77).
TEST_F(StationLayoutTableTest, ContinentsShareThreeLayouts) {
    const StationLayoutTable& table = StationLayoutTable::Ins();
    struct Case {
        int continent;
        size_t point;  // 0-based: 0..7 stations, 8 the dungeon station
        float x, y;
    };
    const Case cases[] = {{310105, 3, 429, 307},  {310105, 8, 337, 77},    {310101, 0, -743, 176},
                          {310301, 1, -541, -66}, {310102, 0, 549, 194},   {310302, 7, -756, -228},
                          {310102, 8, 323, -103}, {310103, 4, -400, -263}, {310303, 8, -740, -200}};
    for (const Case& c : cases) {
        const auto* points = table.ContinentStationPositions(c.continent);
        ASSERT_NE(points, nullptr) << c.continent;
        ASSERT_EQ(points->size(), 9u) << c.continent;
        EXPECT_FLOAT_EQ((*points)[c.point].x, c.x) << c.continent << " point " << c.point;
        EXPECT_FLOAT_EQ((*points)[c.point].y, c.y) << c.continent << " point " << c.point;
    }
    // The pointers are followed without a check of their own because both continents have already
    // passed the null check in the loop above.
    EXPECT_EQ(*table.ContinentStationPositions(310102), *table.ContinentStationPositions(310302));
    EXPECT_EQ(table.ContinentStationPositions(410101), nullptr);
}

TEST_F(StationLayoutTableTest, EachStationAndItsTwinDrawTheSameDotsAndOnlyTheOriginHidesOne) {
    const StationLayoutTable& table = StationLayoutTable::Ins();
    // Counts the dots a station draws. The result is 0 for a station without a list as well as for
    // one whose dots are all hidden, so the expectation inside is what tells the two apart.
    auto shown = [&](int station) {
        const auto* dots = table.StationLinePositions(station);
        EXPECT_NE(dots, nullptr) << station;
        int count = 0;
        if (dots) {
            EXPECT_EQ(dots->size(), 8u) << station;
            // Both coordinates must be 0 to hide a dot; one at (0, -29) would still count.
            for (const engine::Vector2& p : *dots)
                count += (p.x != 0 || p.y != 0) ? 1 : 0;
        }
        return count;
    };
    struct Case {
        int station;
        int dots;
    };
    const Case cases[] = {{321108, 0}, {323108, 0}, {321208, 0}, {323208, 0}, {321308, 0}, {323308, 0},
                          {321104, 8}, {321201, 7}, {321106, 6}, {321302, 4}, {321307, 5}};
    for (const Case& c : cases)
        EXPECT_EQ(shown(c.station), c.dots) << c.station;
    // Walks 3 rows of 8 stations, 24 pairs in all. The twin's id is 2000 higher, so 321104 is
    // compared with 323104, dot for dot and in order.
    for (int nn = 1; nn <= 8; ++nn) {
        for (int row : {321100, 321200, 321300}) {
            ASSERT_NE(table.StationLinePositions(row + nn), nullptr) << row + nn;
            EXPECT_EQ(*table.StationLinePositions(row + nn), *table.StationLinePositions(row + 2000 + nn))
                << row + nn;
        }
    }
    const auto& fourth = *table.StationLinePositions(321104);
    EXPECT_FLOAT_EQ(fourth[0].y, -29);
    EXPECT_FLOAT_EQ(fourth[1].y, -29);
    EXPECT_FLOAT_EQ(fourth[2].y, -20.2f);
    EXPECT_FLOAT_EQ((*table.StationLinePositions(321207))[7].y, -405);
    EXPECT_EQ(table.StationLinePositions(0), nullptr);
}

}  // namespace
