// The arena scene's event bus: pages post their player's choices; the scene controller listens.
#pragma once

#include "units/SceneEventBus.h"

enum class ArenaEventType : int {
    DECK_SELECT_OPEN = 0,
    DECK_SELECT_CLOSE = 1,
    OPEN_READY_TO_BATTLE = 2,
    BATTLE_START = 3,
    SET_DEFENCE_DECK_OPEN = 4,
    DECK_NAME_CHANGE_OPEN = 5,
    DECK_NAME_CHANGE_CLOSE = 6,
    BATTLE_LOG_LIST = 7,
    BATTLE_LOG_DETAIL = 8,
    DAMAGE_REPORT = 9,
    OPEN_RANKING_PANEL = 10,
    OPEN_HALL_OF_FAME = 11,
    REFRESH_TOP_UNIT_SPR = 12,
};

class ArenaEventManager
    : public SceneEventBus<ArenaEventType, ArenaEventManager, DropDuringPost::FINISHES_POST> {
  public:
    // The game's own spelling of the bus object's name.
    static ArenaEventManager* Ins() { return SceneEventBus::Ins("@AreanEventManager"); }
    // A page's post on the scene's bus.
    static void Post(ArenaEventType type, engine::Component* sender, const Args& args = {}) {
        if (ArenaEventManager* bus = Ins())
            bus->PostNotification(type, sender, args);
    }
};
