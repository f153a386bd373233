/*
 * Keeps one shared table of 32 layer names and looks names and numbers up in it; an empty string
 * marks a slot without a name.
 */
#include "engine/core/Layers.h"

#include <array>

namespace engine {
namespace {

std::array<std::string, 32>& Table() {
    static std::array<std::string, 32> table = [] {
        std::array<std::string, 32> t;
        t[0] = "Default";
        t[1] = "TransparentFX";
        t[2] = "Ignore Raycast";
        t[4] = "Water";
        t[5] = "UI";
        t[12] = "GUI";
        t[14] = "TOP_GUI";
        return t;
    }();
    return table;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    const auto& t = Table();
    for (int i = 0; i < 32; ++i) {
        // Unnamed slots are skipped, so looking up an empty name gives -1 and not the first free
        // slot.
        if (!t[static_cast<size_t>(i)].empty() && t[static_cast<size_t>(i)] == name)
            return i;
    }
    return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
    // Static, since the caller receives a reference to it.
    static const std::string empty;
    if (layer < 0 || layer >= 32)
        return empty;
    return Table()[static_cast<size_t>(layer)];
}

void LayerMask::Define(int layer, std::string name) {
    if (layer >= 0 && layer < 32)
        Table()[static_cast<size_t>(layer)] = std::move(name);
}

}  // namespace engine
