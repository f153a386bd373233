// The equipment sets that drop on a station, as both area lists show them (the world map's and the
// side story's): one set of widgets, filled from the station's first drop-set row.
#pragma once

#include <array>
#include <optional>

#include "data/master/WorldRecords.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIGrid.h"

class PF_DungeonSetPopup_Ctr;

namespace world {

struct SetEquipInfoWidgets {
    engine::GameObject* info = nullptr;  // hidden when the station has no drop-set row
    PF_DungeonSetPopup_Ctr* popup = nullptr;
    std::array<engine::GameObject*, 8> icons{};  // "1" .. "8"
    engine::UIGrid* grid = nullptr;
};

// Gives the first drop-set row of the station to the set popup and shows the icon named by each set
// id's last digit (111 shows "1", 118 shows "8"; a last digit of 0 or 9 has none). Without a
// station or a row the information is hidden.
void ShowSetEquipInfo(const std::optional<r_station>& station, const SetEquipInfoWidgets& widgets);

}  // namespace world
