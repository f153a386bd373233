// Now on the engine clock, in the time base a media component runs on.
#pragma once

#include <string>

namespace engine {

class GameObject;

// Scaled (`time`) or unscaled seconds of the current engine's clock; 0 without an engine.
double MediaNow(bool unscaled);
// "Root/Child/Object": the object's path from its root, for logs.
std::string ObjectPath(const GameObject* object);

}  // namespace engine
