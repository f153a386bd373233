#include "battle/buffs/BuffClasses.h"

#include <algorithm>
#include <functional>

#include "battle/buffs/_Temp.h"
#include "engine/core/ClassRegistry.h"

namespace {

using Registrar = std::function<void(engine::ComponentRegistry&, std::vector<std::string>&)>;

template <class T>
void Add(engine::ComponentRegistry& registry, std::vector<std::string>& names, std::string name) {
    registry.Register<T>(name);
    names.push_back(std::move(name));
}

std::vector<std::string> RegisterAll(engine::ComponentRegistry& registry) {
    std::vector<std::string> names;
    Add<_Temp>(registry, names, "_Temp");
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

const std::vector<std::string>& BuffClassNames() {
    static const std::vector<std::string> names = RegisterAll(engine::ComponentRegistry::Global());
    return names;
}

void RegisterBuffClasses() { (void)BuffClassNames(); }
