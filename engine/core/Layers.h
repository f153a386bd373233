// Layers: numbers 0..31 with names. The table holds the engine's built-in names and the project's
// ("GUI" = 12, "TOP_GUI" = 14); Define adds or renames one.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class LayerMask {
  public:
    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    // "" for an unnamed or out-of-range layer.
    static const std::string& LayerToName(int layer);
    // Bit mask of the named layers (unknown names add nothing).
    template <class... Names>
    static int GetMask(Names... names) {
        int mask = 0;
        ((mask |= Bit(NameToLayer(names))), ...);
        return mask;
    }
    static void Define(int layer, std::string name);

  private:
    static int Bit(int layer) { return layer >= 0 && layer < 32 ? (1 << layer) : 0; }
};

}  // namespace engine
