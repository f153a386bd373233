// libFuzzer target: what a client of the development server controls, the request path and the body,
// through the path check and the envelope reader. A path is refused or stays below the root; an
// envelope opens or is refused; nothing crashes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

#include "boot/Common.h"
#include "boot/Define.h"
#include "devserver/SafePath.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path root = [] {
        Define::Configure(CLIENT_SOURCE_DIR "/config/dev.json");
        return std::filesystem::path(CLIENT_SOURCE_DIR) / "devserver" / "fixtures";
    }();
    // The server hands out resolved paths, so they are compared with the resolved root (a checkout
    // reached through a link has another spelling), segment by segment ("fixtures-x" is not below
    // "fixtures").
    static const std::filesystem::path real_root = std::filesystem::canonical(root);
    const std::string input(reinterpret_cast<const char*>(data), size);
    // Up to the first newline: the path; the rest: the body.
    const size_t cut = input.find('\n');
    const std::string path = input.substr(0, cut);
    if (auto file = devserver::FileBelow(root, path)) {
        const std::filesystem::path below = file->lexically_normal();
        if (std::mismatch(real_root.begin(), real_root.end(), below.begin(), below.end()).first !=
            real_root.end()) {
            std::abort();  // a path that climbed out of the root
        }
    }
    if (cut != std::string::npos) {
        try {
            Common::OpenEnvelope(input.substr(cut + 1));
        } catch (const std::exception&) {  // the server refuses any envelope that throws
        }
    }
    return 0;
}
