/*
 * Reads the current engine's clock and builds object paths by walking up the parents.
 */
#include "engine/media/MediaTime.h"

#include <vector>

#include "engine/core/Engine.h"

namespace engine {

double MediaNow(bool unscaled) {
    Engine* engine = Engine::Current();
    if (!engine) {
        return 0;
    }
    return unscaled ? engine->clock().unscaledTime : engine->clock().time;
}

std::string ObjectPath(const GameObject* object) {
    std::vector<const std::string*> names;
    // The walk runs from the object to its root, so the names are joined in reverse; a null object
    // gives an empty path.
    for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
        names.push_back(&t->name());
    }
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!path.empty()) {
            path += '/';
        }
        path += **it;
    }
    return path;
}

}  // namespace engine
