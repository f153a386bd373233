// The notification bus of one scene: a panel posts an event kind with itself as sender and a list of
// arguments, and every listener of that kind is called in registration order, within the post. The
// dungeon scenes, the main-story and the exploration scenes each keep one; a bus lives with its scene
// and a new scene's first Ins() makes a fresh one on the given object name.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

template <class Kind, class Self>
class SceneEventBus : public engine::Component {
public:
    using Args = std::vector<std::any>;
    using Listener = std::function<void(Kind kind, engine::Component* sender, const Args& args)>;

    // The bus of the current scene, found or made on first use; not kept across scene loads.
    static Self* Ins(const char* objectName) {
        if (Self* held = cached().get(); held && !held->destroyPending()) return held;
        if (!engine::Engine::Current()) return nullptr;
        Self* found = engine::GameObject::FindObjectOfType<Self>(true);
        if (!found || found->destroyPending())
            found = engine::GameObject::Create(objectName)->template AddComponent<Self>();
        cached() = found;
        return found;
    }

    // The same listener may be added twice; it is then called twice.
    void AddListener(Kind kind, Listener listener) { listeners_[kind].push_back(std::move(listener)); }
    // Calls each listener of the kind in turn, skipping empty ones; one registered during the post is
    // called too. By index and a copy of each entry: a listener may add listeners or drop the list.
    void PostNotification(Kind kind, engine::Component* sender, const Args& args = {}) {
        auto it = listeners_.find(kind);
        if (it == listeners_.end()) return;
        for (size_t i = 0; i < it->second.size(); ++i) {
            Listener call = it->second[i];
            if (call) call(kind, sender, args);
            it = listeners_.find(kind);
            if (it == listeners_.end()) return;
        }
    }
    // Drops the kind's whole list.
    void RemoveEvent(Kind kind) { listeners_.erase(kind); }
    // Keeps only the non-empty listeners, and only the kinds that still have one.
    void RemoveRedundancies() {
        for (auto it = listeners_.begin(); it != listeners_.end();) {
            std::erase_if(it->second, [](const Listener& l) { return !l; });
            it = it->second.empty() ? listeners_.erase(it) : std::next(it);
        }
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
const T* EventArg(const std::vector<std::any>& args, size_t index) {
    if (index >= args.size()) return nullptr;
    return std::any_cast<T>(&args[index]);
}
