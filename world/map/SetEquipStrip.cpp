/*
 * Fills or hides the set strip of a station. One lookup decides between the two: without a row the
 * strip is hidden and the popup and icons keep what they had; with one, all three are refreshed
 * and the grid is laid out again.
 */
#include "world/map/SetEquipStrip.h"
#include "engine/ui/ScreenKit.h"

#include <algorithm>

#include "battle/prep/DungeonLists.h"
#include "data/InitGameManager.h"
#include "engine/ui/UIGrid.h"

namespace world {

void ShowStationSetEquip(const std::optional<r_station>& station, engine::GameObject* strip,
                         PF_DungeonSetPopup_Ctr* popup, std::span<engine::GameObject* const> icons,
                         engine::UIGrid* grid) {
    const InitGameManager* holder = InitGameManager::Ins();
    const r_dungeon_drop_set* row = nullptr;
    if (holder && station) {
        const auto& rows = holder->data_r_dungeon_dropset_list;
        auto it = std::find_if(rows.begin(), rows.end(), [&](const r_dungeon_drop_set& r) {
            return r.station_id == station->station_id;
        });
        // Stays null when no row matches, which the check below treats like a missing station.
        if (it != rows.end())
            row = &*it;
    }
    if (!row) {
        engine::kit::Show(strip, false);
        return;
    }
    if (popup)
        popup->InitData(*row);
    engine::kit::Show(strip, true);
    for (engine::GameObject* icon : icons)
        engine::kit::Show(icon, false);
    // A last digit of 0 or 9 has no icon.
    for (int set : row->drop_sets) {
        const int digit = set % 10;
        // Set 113 gives digit 3 and lights icons[2]. The bound follows the span, so a shorter icon
        // list is never overrun.
        if (digit >= 1 && static_cast<size_t>(digit) <= icons.size())
            engine::kit::Show(icons[static_cast<size_t>(digit - 1)], true);
    }
    if (grid)
        grid->Reposition();
}

}  // namespace world
