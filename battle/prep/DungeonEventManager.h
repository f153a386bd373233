// DungeonEventManager: the notification bus of the two dungeon scenes. The ready screen posts
// BATTLE_START on it; the scene's manager listens. Listeners run synchronously, in the order they
// were added; the bus belongs to its scene, so the next scene that asks gets a fresh one.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <vector>

#include "engine/core/Component.h"

enum class DungeonEventType : int { READY_TO_BATTLE = 0, BATTLE_START = 1 };

using DungeonEventArgs = std::vector<std::any>;

class DungeonEventManager : public engine::Component {
  public:
    using DungeonEventListener =
        std::function<void(DungeonEventType type, engine::Component* sender, const DungeonEventArgs& args)>;

    // The scene's bus: found among the scene's objects, else made on "@DungeonEventManager".
    static DungeonEventManager* Ins();

    // The same listener may be added twice; it is then called twice.
    void AddListener(DungeonEventType type, DungeonEventListener listener);
    // Calls the type's listeners in order; an empty entry is skipped, a type without a list does nothing.
    void PostNotification(DungeonEventType type, engine::Component* sender, const DungeonEventArgs& args);
    // Drops the type's whole list.
    void RemoveEvent(DungeonEventType type);
    // Keeps only the non-empty listeners, and only the types that still have one.
    void RemoveRedundancies();

    size_t ListenerCount(DungeonEventType type) const;

  private:
    std::map<DungeonEventType, std::vector<DungeonEventListener>> listeners_;
};
