// DungeonEventManager: the notification bus of the two dungeon scenes. The ready screen posts
// BATTLE_START on it; the scene's manager listens.
#pragma once

#include "units/SceneEventBus.h"

enum class DungeonEventType : int { READY_TO_BATTLE = 0, BATTLE_START = 1 };

using DungeonEventArgs = std::vector<std::any>;

class DungeonEventManager
    : public SceneEventBus<DungeonEventType, DungeonEventManager, DropDuringPost::ENDS_POST> {
  public:
    using DungeonEventListener = Listener;

    // The scene's bus: found among the scene's objects, else made on "@DungeonEventManager".
    static DungeonEventManager* Ins() { return SceneEventBus::Ins("@DungeonEventManager"); }
};
