// The room's placement grid: the scene positions of the isometric floor cells and of the two back
// walls' cells, and the occupancy flags that placed products write. Geometry only: whether a product
// fits is the placed product's question (StructureSelector).
#pragma once

#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class GridManager : public engine::Component {
  public:
    static constexpr int kWallColumns = 33;
    static constexpr int kWallRows = 6;
    static constexpr int kNoWallCell = 1000;

    // Scene values; the grid never changes them.
    int numOfRows = 16;
    int numOfColumns = 16;
    float gridCellSize = 64.0f;
    float gridCellWidth = 256.0f;
    float gridCellHeight = 128.0f;
    engine::Vector3 origin{0.0f, -1000.0f, 0.0f};

    // Tables, indexed [row][column] for the floor and [wall column][node row] for the walls.
    std::vector<std::vector<engine::Vector3>> nodes;
    std::vector<std::vector<bool>> structureNodes;
    std::vector<std::vector<bool>> rugAble;
    std::vector<std::vector<engine::Vector3>> wallNodes;
    std::vector<std::vector<bool>> wallAble;

    // The grid of the loaded scenes (cached while it lives); nullptr with a log line when none.
    static GridManager* instance();

    const engine::Vector3& Origin() const { return origin; }
    void CreateNodeGrid();
    void ClearGrid();

    engine::Vector3 GetGridCellPosition(int index) const;
    engine::Vector3 GetGridCellCenter(int index) const;
    int GetRow(int index) const { return index / numOfColumns; }
    int GetColumn(int index) const { return index % numOfColumns; }
    int GetGridIndex(engine::Vector3 position) const;
    engine::Vector3 GetGridPos(engine::Vector3 position) const;
    // (column, row) of the nearest floor node.
    std::pair<float, float> GetMinColRow(engine::Vector3 position) const;
    engine::Vector3 GetMinDisPos(engine::Vector3 position) const;
    // (wall column, node row) of the nearest wall node.
    std::pair<float, float> GetMinColRowWall(engine::Vector3 position) const;
    engine::Vector3 GetMinDisPosWall(engine::Vector3 position) const;
    // (wall column, node row) of the wall diamond that holds the point, or (1000, 1000).
    std::pair<float, float> TestGetWallPos(engine::Vector3 position) const;
    engine::Vector3 GetWallGridPos(engine::Vector3 position) const;
    std::pair<float, float> getWallColRow(engine::Vector3 position) const;

    // True when (row, column) names a floor cell.
    bool InFloor(int row, int column) const {
        return row >= 0 && column >= 0 && row < numOfRows && column < numOfColumns;
    }
    static bool InWall(int column, int row) {
        return column >= 0 && row >= 0 && column < kWallColumns && row < kWallRows;
    }

    void Awake() override;
    void OnDestroy() override;

  private:
    std::pair<int, int> GetGridRowCol(engine::Vector3 position) const;
    void CreateWallNodes();
};
