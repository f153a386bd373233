// The set-equipment strip of a station's area list (the main story's and the side story's): the
// drop-set popup gets the station's drop-set row and the strip shows the icon of each of its sets.
#pragma once

#include <optional>
#include <span>

#include "data/master/WorldRecords.h"
#include "engine/core/GameObject.h"

class PF_DungeonSetPopup_Ctr;
namespace engine {
class UIGrid;
}

namespace world {

// Icons "1" .. "8" stand for the sets whose last digit is 1 .. 8; a station with no drop-set row
// (or no station) hides the strip.
void ShowStationSetEquip(const std::optional<r_station>& station, engine::GameObject* strip,
                         PF_DungeonSetPopup_Ctr* popup, std::span<engine::GameObject* const> icons,
                         engine::UIGrid* grid);

}  // namespace world
