// The system clipboard of a headless client: an in-memory text that copy and paste share.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class Clipboard {
  public:
    static std::string Get();
    static void Set(std::string_view text);
};

}  // namespace engine
