// The story book's event bus: screens post an event type with a sender and arguments, and every
// listener of that type hears it, in the order they were added.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <vector>

#include "engine/core/GameObject.h"

enum class StoryBookEventType : int {
    DIALOGUE_START = 0,
    BATTLE_START = 1,
    READY_TO_BATTLE = 2,
    GET_REWARD = 3,
    CLOSE_UNIT_LIST = 4,
};

class StoryBookEventManager {
  public:
    using Args = std::vector<std::any>;
    using Listener =
        std::function<void(StoryBookEventType type, engine::GameObject* sender, const Args& args)>;

    static StoryBookEventManager& Ins() {
        static StoryBookEventManager bus;
        return bus;
    }
    void AddListener(StoryBookEventType type, Listener listener) {
        listeners_[type].push_back(std::move(listener));
    }
    // Drops every listener of `type`.
    void RemoveEvent(StoryBookEventType type) { listeners_.erase(type); }
    void PostNotification(StoryBookEventType type, engine::GameObject* sender, const Args& args = {}) {
        auto it = listeners_.find(type);
        if (it == listeners_.end())
            return;
        // A listener may change the list while it runs; the ones present at the post hear it.
        const std::vector<Listener> heard = it->second;
        for (const Listener& l : heard)
            l(type, sender, args);
    }
    void Clear() { listeners_.clear(); }

  private:
    std::map<StoryBookEventType, std::vector<Listener>> listeners_;
};
