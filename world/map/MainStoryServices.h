// What the world map asks of screens built in other modules. The running client fills these; an
// empty hook does nothing.
#pragma once

#include <functional>

#include "data/master/EquipRecords.h"
#include "data/master/UnitRecords.h"
#include "engine/core/GameObject.h"

struct MainStoryServices {
    // A star reward that is a unit has been taken: the scene's unit completion panel (`panel`, the
    // scene's "Buy_Complete_Panel") shows her.
    std::function<void(engine::GameObject* panel, const r_unit& unit)> showUnitJoined;
    // The area reward list's equipment tooltip (`tooltip`, made from its template) shows a reward
    // piece's master row as a preview.
    std::function<void(engine::GameObject* tooltip, const r_equip& row)> fillEquipToolTip;

    static MainStoryServices& Ins() {
        static MainStoryServices services;
        return services;
    }
};
