// libFuzzer target: a master-data document through the loader's whole read must load or fail with
// a message, never crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/master/MasterDataLoader.h"
#include "engine/core/Debug.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Debug::SetSink([](engine::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    MasterDataLoader::Check(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
