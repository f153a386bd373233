// Text and byte assets ("N.atlas.txt", "N.skel.bytes"): the stored text, byte for byte.
#pragma once

#include <string>

namespace engine {

struct TextAsset {
    std::string name;
    std::string text;
    const std::string& bytes() const { return text; }
};

}  // namespace engine
