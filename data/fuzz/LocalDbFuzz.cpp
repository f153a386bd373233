// libFuzzer target: a downloaded local database file through the checks that decide whether it is
// installed (its version, its decrypted document, the loader's read) must end in an answer, never a
// crash. The first byte picks the input's role: 0 the file's bytes as they are, 1 the document of a
// well-formed file (so the decryption and the loader see it).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "boot/Define.h"
#include "boot/LocalDatabaseFile.h"
#include "data/LocalDatabaseAccess.h"
#include "engine/core/Debug.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path file = [] {
        engine::Debug::SetSink([](engine::LogLevel, std::string_view) {});
        Define::Configure(CLIENT_SOURCE_DIR "/config/dev.json");
        return std::filesystem::temp_directory_path() /
               ("localdb_fuzz_" + std::to_string(getpid()) + ".sqlite");
    }();
    if (size == 0) {
        return 0;
    }
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string error;
    if (data[0] % 2 == 0) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << input;
    } else if (!localdb::MakeFile(file, input, 1, 9, 30, 15, error)) {
        return 0;
    }
    localdb::ReadVersion(file, error);
    LocalDatabaseAccess::MasterDataFault(file);
    std::error_code ec;
    std::filesystem::remove(file, ec);
    return 0;
}
