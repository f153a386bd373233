/*
 * Finds a station's first drop-set row in the master data, then hides the block or fills it: popup
 * first, then the icons, then the grid layout.
 */
#include "world/map/SetEquipInfo.h"

#include <algorithm>

#include "battle/prep/DungeonLists.h"
#include "data/InitGameManager.h"
#include "world/map/WorldUi.h"

namespace world {

void ShowSetEquipInfo(const std::optional<r_station>& station, const SetEquipInfoWidgets& widgets) {
    const InitGameManager* holder = InitGameManager::Ins();
    const r_dungeon_drop_set* row = nullptr;
    if (holder && station) {
        const int station_id = station->station_id;
        const auto& rows = holder->data_r_dungeon_dropset_list;
        const auto it = std::find_if(rows.begin(), rows.end(),
                                     [&](const r_dungeon_drop_set& r) { return r.station_id == station_id; });
        // Points into the holder's own list, so the row is used only within this call.
        if (it != rows.end()) row = &*it;
    }
    if (!row) {
        Show(widgets.info, false);
        return;
    }
    if (widgets.popup) widgets.popup->InitData(*row);
    Show(widgets.info, true);
    // All icons go off first, so none stays lit from the station shown before.
    for (engine::GameObject* icon : widgets.icons) Show(icon, false);
    for (int set : row->drop_sets) {
        const int digit = set % 10;
        if (digit >= 1 && digit <= static_cast<int>(widgets.icons.size()))
            Show(widgets.icons[static_cast<size_t>(digit - 1)], true);
    }
    // Comes last, once the icons' visibility is settled.
    if (widgets.grid) widgets.grid->Reposition();
}

}  // namespace world
