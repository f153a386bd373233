// The notification bus of one scene: a panel posts an event kind with itself as sender and a list of
// arguments, and every listener of that kind is called in registration order, within the post. The
// main-story and the exploration scenes each keep one (MainStoryEventManager, ExploreEventManager); a
// bus lives with its scene and a new scene's first Ins() makes a fresh one named "@" + the class name.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace world {

template <class Kind, class Self>
class SceneEventBus : public engine::Component {
public:
    using Args = std::vector<std::any>;
    using Listener = std::function<void(Kind kind, engine::Component* sender, const Args& args)>;

    // The bus of the current scene, found or made on first use; not kept across scene loads.
    static Self* Ins(const char* objectName) {
        if (Self* held = cached().get(); held && !held->destroyPending()) return held;
        Self* found = engine::GameObject::FindObjectOfType<Self>(true);
        if (!found || found->destroyPending()) {
            if (!engine::Engine::Current()) return nullptr;
            found = engine::GameObject::Create(objectName)->template AddComponent<Self>();
        }
        cached() = found;
        return found;
    }

    void AddListener(Kind kind, Listener listener) { listeners_[kind].push_back(std::move(listener)); }
    // Calls each listener of the kind in turn; one registered during the post is called too.
    void PostNotification(Kind kind, engine::Component* sender, const Args& args = {}) {
        auto it = listeners_.find(kind);
        if (it == listeners_.end()) return;
        for (size_t i = 0; i < it->second.size(); ++i) {
            Listener call = it->second[i];
            call(kind, sender, args);
            it = listeners_.find(kind);
            if (it == listeners_.end()) return;
        }
    }
    void RemoveEvent(Kind kind) { listeners_.erase(kind); }
    void RemoveRedundancies() {
        std::erase_if(listeners_, [](const auto& entry) { return entry.second.empty(); });
    }
    size_t ListenerCount(Kind kind) const {
        auto it = listeners_.find(kind);
        return it == listeners_.end() ? 0 : it->second.size();
    }

private:
    static engine::Ref<Self>& cached() {
        static engine::Ref<Self> ref;
        return ref;
    }
    std::map<Kind, std::vector<Listener>> listeners_;
};

// An argument of a post, or nullptr when it is missing or of another type.
template <class T>
const T* Arg(const std::vector<std::any>& args, size_t index) {
    if (index >= args.size()) return nullptr;
    return std::any_cast<T>(&args[index]);
}

}  // namespace world

enum class MainStoryEventType : int {
    OPEN_CONTINENT = 0,
    OPEN_STATION = 1,
    OPEN_STATION_TUTORIAL = 2,
    OPEN_AREALIST = 3,
    READY_TO_BATTLE = 4,
    BATTLE_START = 5,
    AREA_STAR_REWARD_INFO_PANEL = 6,
    AREA_REWARD_INFO_PANEL = 7,
    GET_STAR_REWARD_FINISH = 8,
    MODE_CHANGE = 9,
    TUTO_STATION_SPINE_DEPTH_UP = 10,
    TUTO_STATION_SPINE_DEPTH_DOWN = 11,
    TUTO_REDAY_TO_BATTLE_SPINE_DEPTH_UP = 12,
    TUTO_REDAY_TO_BATTLE_SPINE_DEPTH_DOWN = 13,
};

enum class ExploreEventType : int { READY_TO_BATTLE = 0, BATTLE_START = 1 };

class MainStoryEventManager : public world::SceneEventBus<MainStoryEventType, MainStoryEventManager> {
public:
    static MainStoryEventManager* Ins() { return SceneEventBus::Ins("@MainStoryEventManager"); }
};

class ExploreEventManager : public world::SceneEventBus<ExploreEventType, ExploreEventManager> {
public:
    static ExploreEventManager* Ins() { return SceneEventBus::Ins("@ExploreEventManager"); }
};
