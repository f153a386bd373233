/*
 * Holds the positions of the room's floor and wall cells and turns points in the room into cells.
 * CreateNodeGrid must run first: it sizes the tables, clears the occupancy flags and computes the
 * positions that the lookups search. Floor tables are indexed [row][column], wall tables
 * [column][row]. Some lookups accept a point only within a cell's reach and otherwise give a
 * fallback, while the GetMin ones take the nearest node however far away it is.
 */
#include "social/myroom/scene/GridManager.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace {

engine::Ref<GridManager>& Stored() {
    static engine::Ref<GridManager> stored;
    return stored;
}

float SqrDistance(const engine::Vector3& a, const engine::Vector3& b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

}  // namespace

GridManager* GridManager::instance() {
    // An object about to be destroyed is not handed out; the scene is searched again instead. When
    // nothing is found the stored reference stays empty, so the next call searches once more.
    if (GridManager* held = Stored().get(); held && !held->destroyPending())
        return held;
    GridManager* found = engine::GameObject::FindObjectOfType<GridManager>(true);
    Stored() = found;
    if (!found)
        engine::Debug::LogDebug("GridManager: none in the scene (a single one should be there)");
    return found;
}

void GridManager::Awake() {
    // The first one stored stays; a later one does not take its place.
    if (!Stored().get())
        Stored() = this;
}

void GridManager::OnDestroy() {
    // Only the stored object clears the reference, so destroying another one leaves it valid.
    if (Stored().get() == this)
        Stored() = nullptr;
}

// Rebuilds everything, so calling it again also resets the occupancy flags to false.
void GridManager::CreateNodeGrid() {
    // Every lookup reads the first index as the row; the room's grid is square.
    nodes.assign(numOfRows, std::vector<engine::Vector3>(numOfColumns));
    structureNodes.assign(numOfRows, std::vector<bool>(numOfColumns, false));
    rugAble.assign(numOfRows, std::vector<bool>(numOfColumns, false));
    wallNodes.assign(kWallColumns, std::vector<engine::Vector3>(kWallRows));
    wallAble.assign(kWallColumns, std::vector<bool>(kWallRows, false));
    for (int row = 0; row < numOfRows; ++row) {
        for (int column = 0; column < numOfColumns; ++column) {
            // Cells are numbered row by row: row * numOfColumns + column. GetGridIndex uses the
            // same numbering.
            nodes[row][column] = GetGridCellCenter(row * numOfColumns + column);
        }
    }
    CreateWallNodes();
}

// Lays out two walls that rise to the room's middle, with columns running from left to right. The
// left wall goes from (-1987, 75) at column 0 to (-59.5, 1035) at column 15, and rows are 150
// units apart in height. The tables need at least 33 columns and 5 rows.
void GridManager::CreateWallNodes() {
    for (int c = 0; c <= 15; ++c) {
        for (int r = 0; r <= 4; ++r) {
            wallNodes[c][r] = {-1987.0f + 128.5f * c, 75.0f + 64.0f * c + 150.0f * r, 0.0f};
        }
    }
    // Column 16 mirrors column 15 across x = 0, so it starts at (59.5, 1035). From there the right
    // wall falls by 64 a column and ends at (2115.5, 11) in column 32, one column beyond the
    // mirror of column 0.
    const engine::Vector3 foot{-wallNodes[15][0].x, wallNodes[15][0].y, 0.0f};
    for (int k = 0; k <= 16; ++k) {
        for (int r = 0; r <= 4; ++r) {
            wallNodes[16 + k][r] = {foot.x + 128.5f * k, foot.y - 64.0f * k + 150.0f * r, 0.0f};
        }
    }
}

// Resets the flags but keeps the table sizes and the node positions, so no new CreateNodeGrid is
// needed afterwards.
void GridManager::ClearGrid() {
    for (auto& row : structureNodes)
        row.assign(row.size(), false);
    for (auto& row : rugAble)
        row.assign(row.size(), false);
    for (auto& column : wallAble)
        column.assign(column.size(), false);
}

engine::Vector3 GridManager::GetGridCellPosition(int index) const {
    const float row = static_cast<float>(GetRow(index));
    const float column = static_cast<float>(GetColumn(index));
    const float w = gridCellWidth, h = gridCellHeight;
    // The cells form a diamond layout: a column step goes half a cell right and up, a row step
    // half a cell left and up. Row 1, column 1 therefore lies straight above the origin by one
    // full cell height.
    return {origin.x + (w * column * 0.5f - w * row * 0.5f), origin.y + (h * row * 0.5f + h * column * 0.5f),
            origin.z};
}

engine::Vector3 GridManager::GetGridCellCenter(int index) const {
    engine::Vector3 p = GetGridCellPosition(index);
    // The offsets are half the height in x and half the width in y, as the room was laid out.
    p.x += gridCellHeight * 0.5f;
    p.y += gridCellWidth * 0.5f;
    // Gives the cell a small depth that depends on its height: about -0.0030 at y = 0 and -0.0020
    // at y = 1700. The y must stay above -3300, where the divisor reaches zero.
    p.z += -10.0f / (p.y + 3300.0f);
    return p;
}

std::pair<int, int> GridManager::GetGridRowCol(engine::Vector3 position) const {
    // The middle cell is the answer when no node is near enough, so a caller cannot tell a miss
    // from a hit there.
    std::pair<int, int> answer{numOfRows / 2, numOfColumns / 2};
    const float capture = gridCellSize * gridCellSize;
    for (int a = 0; a < static_cast<int>(nodes.size()); ++a) {
        for (int b = 0; b < static_cast<int>(nodes[a].size()); ++b) {
            if (SqrDistance(nodes[a][b], position) < capture) {
                answer = {a, b};
                // Leaves only the inner loop. Where the reaches of several nodes overlap, the
                // first matching column of the last matching row wins, which need not be the
                // nearest node.
                break;
            }
        }
    }
    return answer;
}

int GridManager::GetGridIndex(engine::Vector3 position) const {
    const auto [row, column] = GetGridRowCol(position);
    return row * numOfColumns + column;
}

engine::Vector3 GridManager::GetGridPos(engine::Vector3 position) const {
    const auto [row, column] = GetGridRowCol(position);
    // Without nodes the fallback cell would index an empty table, hence the test.
    return nodes.empty() ? engine::Vector3{} : nodes[row][column];
}

// Returns (column, row), the reverse of GetGridRowCol, as whole numbers held in floats. On equal
// distances the cell found first is kept. The distance includes z.
std::pair<float, float> GridManager::GetMinColRow(engine::Vector3 position) const {
    if (nodes.empty())
        return {0.0f, 0.0f};
    int bestRow = 0, bestColumn = 0;
    float best = SqrDistance(nodes[0][0], position);
    for (int r = 0; r < numOfRows; ++r) {
        for (int c = 0; c < numOfColumns; ++c) {
            const float d = SqrDistance(nodes[r][c], position);
            if (d < best) {
                best = d;
                bestRow = r;
                bestColumn = c;
            }
        }
    }
    return {static_cast<float>(bestColumn), static_cast<float>(bestRow)};
}

engine::Vector3 GridManager::GetMinDisPos(engine::Vector3 position) const {
    if (nodes.empty())
        return {};
    const auto [column, row] = GetMinColRow(position);
    // The pair is turned round here, because the floor table takes the row first.
    return nodes[static_cast<int>(row)][static_cast<int>(column)];
}

std::pair<float, float> GridManager::GetMinColRowWall(engine::Vector3 position) const {
    if (wallNodes.empty())
        return {0.0f, 0.0f};
    int bestColumn = 0, bestRow = 0;
    float best = SqrDistance(wallNodes[0][0], position);
    for (int c = 0; c < kWallColumns; ++c) {
        for (int r = 0; r <= 4; ++r) {
            const float d = SqrDistance(wallNodes[c][r], position);
            if (d < best) {
                best = d;
                bestColumn = c;
                bestRow = r;
            }
        }
    }
    // The node row itself: one below it would name a row under the wall's foot.
    return {static_cast<float>(bestColumn), static_cast<float>(bestRow)};
}

engine::Vector3 GridManager::GetMinDisPosWall(engine::Vector3 position) const {
    if (wallNodes.empty())
        return {};
    const auto [column, row] = GetMinColRowWall(position);
    return wallNodes[static_cast<int>(column)][static_cast<int>(row)];
}

// Finds the first wall cell whose diamond holds the point, trying columns 0 to 31 and rows 0 to 3.
// Column 32 and row 4 are never the answer.
std::pair<float, float> GridManager::TestGetWallPos(engine::Vector3 position) const {
    if (wallNodes.empty())
        return {kNoWallCell, kNoWallCell};
    for (int c = 0; c <= 31; ++c) {
        for (int r = 0; r <= 3; ++r) {
            const float dx = position.x - wallNodes[c][r].x;
            const float dy = position.y - wallNodes[c][r].y;
            // The factor is 1/64, so the four tests together mean |dy| < 105 * (1 - |dx| / 64): a
            // diamond 64 units to each side and 105 up and down. At dx = 32 the point may be up to
            // 52.5 away in height. Rows are only 150 apart, so their diamonds overlap and the
            // lower row wins: 80 above row 0 still gives row 0, though row 1 is nearer.
            const float rise = dx * 0.015625f;
            if (dy < 105.0f * (1.0f + rise) && dy < 105.0f * (1.0f - rise) && dy > -105.0f * (1.0f + rise) &&
                dy > -105.0f * (1.0f - rise)) {
                return {static_cast<float>(c), static_cast<float>(r)};
            }
        }
    }
    return {kNoWallCell, kNoWallCell};
}

engine::Vector3 GridManager::GetWallGridPos(engine::Vector3 position) const {
    const auto [c, r] = TestGetWallPos(position);
    engine::Debug::LogDebug("GridManager: wall cell " + std::to_string(static_cast<int>(c)) + ", " +
                            std::to_string(static_cast<int>(r)));
    // This test relies on kNoWallCell being larger than any real column. It also covers an empty
    // wall table, for which the lookup returns the same value.
    if (c >= kNoWallCell)
        return position;  // no wall cell: the point stays where it is
    return wallNodes[static_cast<int>(c)][static_cast<int>(r)];
}

// Picks the first column whose node lies to the right of the point, then the first row in that
// column above it. For (-1900, 200) that is column 1 (x = -1858.5) and row 1 (y = 289). This
// depends on the columns being sorted by x. An index for which no node qualifies stays 0.
std::pair<float, float> GridManager::getWallColRow(engine::Vector3 position) const {
    if (wallNodes.empty())
        return {0.0f, 0.0f};
    int column = 0;
    for (int c = 0; c < kWallColumns; ++c) {
        if (position.x < wallNodes[c][0].x) {
            column = c;
            break;
        }
    }
    int row = 0;
    for (int r = 0; r <= 4; ++r) {
        if (position.y < wallNodes[column][r].y) {
            row = r;
            break;
        }
    }
    return {static_cast<float>(column), static_cast<float>(row)};
}
