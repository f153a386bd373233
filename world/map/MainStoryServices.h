// What the world map asks of screens built in other modules. The running client fills these; an
// empty hook does nothing.
#pragma once

#include <functional>

#include "data/master/UnitRecords.h"
#include "engine/core/GameObject.h"

struct MainStoryServices {
    // A star reward that is a unit has been taken: the scene's unit completion panel (`panel`, the
    // scene's "Buy_Complete_Panel") shows her.
    std::function<void(engine::GameObject* panel, const r_unit& unit)> showUnitJoined;

    static MainStoryServices& Ins() {
        static MainStoryServices services;
        return services;
    }
};
