/*
 * Checks the room grid's geometry in both directions, from cell to point and from point back to
 * cell, for a 16 x 16 floor and two walls that share 33 columns. The fixture sets the origin and
 * cell sizes and then has the nodes created, which must come first because the lookups are tested
 * against those nodes. Floor indices are row * 16 + column, while the nearest-node lookups answer
 * with the column first. The last test covers the occupancy flags, which are cleared without
 * touching the nodes.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/EngineFixture.h"
#include "social/myroom/scene/GridManager.h"

namespace {

using engine::Vector3;

class GridManagerTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        grid = engine::GameObject::Create("Grid")->AddComponent<GridManager>();
        // The origin is not zero, so a floor position that leaves it out fails the tests.
        grid->origin = {100.0f, -500.0f, 0.0f};
        grid->gridCellWidth = 256.0f;
        grid->gridCellHeight = 128.0f;
        grid->gridCellSize = 64.0f;
        grid->CreateNodeGrid();
    }
    GridManager* grid = nullptr;
};

void ExpectNear(const Vector3& got, const Vector3& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3) << what;
    EXPECT_NEAR(got.z, want.z, 1e-3) << what;
}

// A column step moves (128, 64) and a row step (-128, 64). Row 1, column 1 therefore lies straight
// above the origin: the x parts cancel and y grows by 128.
TEST_F(GridManagerTest, CellReferencePointsStepHalfACellPerRowAndColumn) {
    const struct {
        int index;
        Vector3 offset;
    } cases[] = {
        {0, {0, 0, 0}},          {16, {-128, 64, 0}},  // row 1, column 0
        {1, {128, 64, 0}},                             // row 0, column 1
        {17, {0, 128, 0}},                             // row 1, column 1
        {255, {0, 15 * 128, 0}},                       // row 15, column 15
    };
    for (const auto& c : cases) {
        ExpectNear(grid->GetGridCellPosition(c.index), grid->origin + c.offset,
                   "index " + std::to_string(c.index));
    }
    EXPECT_EQ(grid->GetRow(17), 1);
    EXPECT_EQ(grid->GetColumn(17), 1);
}

TEST_F(GridManagerTest, CellCentreTakesHalfTheHeightInXAndHalfTheWidthInYAndADepthFromY) {
    const Vector3 centre = grid->GetGridCellCenter(0);
    EXPECT_FLOAT_EQ(centre.x, 100.0f + 64.0f);
    EXPECT_FLOAT_EQ(centre.y, -500.0f + 128.0f);
    // With y at -372 the depth is -10 / 2928, about -0.0034; a higher cell gets a depth nearer to
    // zero.
    EXPECT_FLOAT_EQ(centre.z, -10.0f / (centre.y + 3300.0f));
    ExpectNear(grid->nodes[3][5], grid->GetGridCellCenter(3 * 16 + 5), "node of row 3, column 5");
}

// A point no node captures still gets an index, that of row 8, column 8: 8 * 16 + 8 = 136. Callers
// cannot tell it from a real hit.
TEST_F(GridManagerTest, APointBelongsToTheNodeThatCapturesIt) {
    const Vector3 node17 = grid->nodes[1][1];
    const struct {
        const char* name;
        Vector3 point;
        int index;
    } cases[] = {
        {"on the node of row 1, column 1", node17, 17},
        {"near it", node17 + Vector3{30, -20, 0}, 17},
        {"far from every node: the middle cell", {-9000, -9000, 0}, 136},
    };
    for (const auto& c : cases)
        EXPECT_EQ(grid->GetGridIndex(c.point), c.index) << c.name;
    ExpectNear(grid->GetGridPos(node17), node17, "position of the node");
}

TEST_F(GridManagerTest, OfTwoCapturingNodesTheLargerRowWins) {
    // Neighbouring rows are (128, 64) apart, so the midpoint is about 71.6 from both nodes:
    // outside the fixture's 64, inside 100.
    grid->gridCellSize = 100.0f;  // the nodes of rows 4 and 5 now both capture the point between them
    const Vector3 between = (grid->nodes[4][4] + grid->nodes[5][4]) * 0.5f;
    EXPECT_EQ(grid->GetRow(grid->GetGridIndex(between)), 5);
}

// The wall nodes do not follow the fixture's origin: the feet in the corner stand at -59.5 and
// 59.5 around zero.
TEST_F(GridManagerTest, WallNodesAreFixedNumbers) {
    ExpectNear(grid->wallNodes[15][0], {-59.5f, 1035, 0}, "left wall's last foot");
    ExpectNear(grid->wallNodes[16][0], {59.5f, 1035, 0}, "right wall's first foot");
    ExpectNear(grid->wallNodes[32][4], {2115.5f, 611, 0}, "right wall's last top");
    ExpectNear(grid->wallNodes[0][1], {-1987, 225, 0}, "one node row up");
    for (int c = 0; c < GridManager::kWallColumns; ++c)
        ExpectNear(grid->wallNodes[c][5], {}, "row 5 unused");
}

// A point in no diamond gives (1000, 1000) instead of a cell. Row 4 and column 32 have nodes but
// no diamonds, so points that only they could hold give that answer too.
TEST_F(GridManagerTest, WallDiamondsAreStrictAndTheLowerRowWinsTheirOverlap) {
    const Vector3 n = grid->wallNodes[3][1];
    const Vector3 top3 = grid->wallNodes[3][3];
    const struct {
        const char* name;
        Vector3 point;
        float column, row;
    } cases[] = {
        {"the centre", n, 3, 1},
        {"on the upper tip: not inside", n + Vector3{0, 105, 0}, 3, 2},
        {"just inside the right corner", n + Vector3{63, 0, 0}, 3, 1},
        {"between rows 3 and 4", top3 + Vector3{0, 80, 0}, 3, 3},
        {"only in row 4", grid->wallNodes[3][4] + Vector3{0, 100, 0}, 1000, 1000},
        {"only in wall column 32", grid->wallNodes[32][0] + Vector3{60, 0, 0}, 1000, 1000},
        {"off the walls", {0, -3000, 0}, 1000, 1000},
    };
    for (const auto& c : cases) {
        const auto [column, row] = grid->TestGetWallPos(c.point);
        EXPECT_EQ(column, c.column) << c.name;
        EXPECT_EQ(row, c.row) << c.name;
    }
}

// Unlike the diamond lookup, the nearest-node lookup does reach row 4 and column 32.
TEST_F(GridManagerTest, NearestWallNodeNamesARowOnTheWall) {
    const struct { int column, row; } cases[] = {{5, 0}, {0, 0}, {20, 3}, {32, 4}};
    for (const auto& c : cases) {
        const auto [column, row] = grid->GetMinColRowWall(grid->wallNodes[c.column][c.row]);
        EXPECT_EQ(column, c.column);
        EXPECT_EQ(row, c.row) << "a node row at the wall's foot is row 0, not one under it";
        ExpectNear(grid->GetMinDisPosWall(grid->wallNodes[c.column][c.row]), grid->wallNodes[c.column][c.row],
                   "node");
    }
}

TEST_F(GridManagerTest, NearestFloorNodeIsGivenAsColumnThenRow) {
    // The pair is (column, row), the reverse of the nodes[row][column] indexing.
    const auto [column, row] = grid->GetMinColRow(grid->nodes[7][2]);
    EXPECT_EQ(column, 2);
    EXPECT_EQ(row, 7);
    const Vector3 nearer3 = grid->nodes[7][2] * 0.3f + grid->nodes[7][3] * 0.7f;
    EXPECT_EQ(grid->GetMinColRow(nearer3).first, 3);
    ExpectNear(grid->GetMinDisPos(nearer3), grid->nodes[7][3], "its node");
}

TEST_F(GridManagerTest, ClearingDropsEveryFlagAndKeepsTheNodes) {
    const Vector3 before = grid->nodes[9][4];
    grid->structureNodes[9][4] = true;
    grid->rugAble[0][15] = true;
    grid->wallAble[32][5] = true;
    grid->ClearGrid();
    EXPECT_FALSE(grid->structureNodes[9][4]);
    EXPECT_FALSE(grid->rugAble[0][15]);
    EXPECT_FALSE(grid->wallAble[32][5]);
    ExpectNear(grid->nodes[9][4], before, "node stays");
}

}  // namespace
