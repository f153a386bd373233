#include "social/myroom/windows/WindowParts.h"

#include <string>

namespace myroom_parts {

engine::GameObject* Made(engine::GameObject* parent, std::string_view path) {
    engine::GameObject* at = parent;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        engine::GameObject* next = engine::FindChild(at, name);
        if (!next) next = engine::GameObject::Create(std::string(name), at->transform());
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at;
}

}  // namespace myroom_parts
