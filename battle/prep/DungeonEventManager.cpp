/*
 * Keeps a list of listeners per event type and calls them in the order they were added. One
 * instance is shared through Ins(), which finds or creates it when needed. Listeners may change
 * the lists from inside a post, so the posting loop keeps no iterator across a call.
 */
#include "battle/prep/DungeonEventManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

DungeonEventManager* DungeonEventManager::Ins() {
    static engine::Ref<DungeonEventManager> instance;
    if (DungeonEventManager* m = instance.get(); m && !m->destroyPending())
        return m;
    // Without a running engine there is no scene to search or add to, so callers must expect null.
    if (!engine::Engine::Current())
        return nullptr;
    DungeonEventManager* found = engine::GameObject::FindObjectOfType<DungeonEventManager>(true);
    if (!found || found->destroyPending()) {
        found = engine::GameObject::Create("@DungeonEventManager")->AddComponent<DungeonEventManager>();
    }
    instance = found;
    return found;
}

void DungeonEventManager::AddListener(DungeonEventType type, DungeonEventListener listener) {
    listeners_[type].push_back(std::move(listener));
}

void DungeonEventManager::PostNotification(DungeonEventType type, engine::Component* sender,
                                           const DungeonEventArgs& args) {
    auto it = listeners_.find(type);
    if (it == listeners_.end())
        return;
    // By index and a copy of each entry: a listener may add listeners or drop the list while it runs.
    for (size_t i = 0; i < it->second.size(); ++i) {
        DungeonEventListener listener = it->second[i];
        if (listener)
            listener(type, sender, args);
        // The call may have erased this type, so the list is looked up again. The size is reread
        // too, so a listener added meanwhile is still called in this post.
        it = listeners_.find(type);
        if (it == listeners_.end())
            return;
    }
}

void DungeonEventManager::RemoveEvent(DungeonEventType type) {
    listeners_.erase(type);
}

void DungeonEventManager::RemoveRedundancies() {
    for (auto it = listeners_.begin(); it != listeners_.end();) {
        // Types left with an empty list are erased as well.
        std::erase_if(it->second, [](const DungeonEventListener& l) { return !l; });
        it = it->second.empty() ? listeners_.erase(it) : std::next(it);
    }
}

size_t DungeonEventManager::ListenerCount(DungeonEventType type) const {
    auto it = listeners_.find(type);
    return it == listeners_.end() ? 0 : it->second.size();
}
