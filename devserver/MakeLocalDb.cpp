/*
 * Turns a master-data JSON document into a database file in one pass, stopping at the first step
 * that fails. The options are checked, the configuration is loaded, and the document is read whole
 * and tested as JSON before localdb::MakeFile is given the text, the version and a time of day. A
 * bad command line returns 2, a failed step prints its reason and returns 1, and success returns
 * 0.
 */
#include "devserver/MakeLocalDb.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "boot/Define.h"
#include "boot/LocalDatabaseFile.h"

namespace devserver {
namespace {

int Usage(const char* message) {
    std::fprintf(stderr,
                 "devserver make-localdb: %s\nusage: devserver make-localdb --config FILE --masterdata FILE "
                 "--out FILE [--version N]\n",
                 message);
    return 2;
}

}  // namespace

int MakeLocalDb(int argc, char** argv) {
    std::string config, masterdata, out;
    long version = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option in last place has no value to read, so it is refused before argv is advanced.
        if (i + 1 >= argc)
            return Usage(("missing value after " + arg).c_str());
        const char* value = argv[++i];
        if (arg == "--config") {
            config = value;
        } else if (arg == "--masterdata") {
            masterdata = value;
        } else if (arg == "--out") {
            out = value;
        } else if (arg == "--version") {
            char* end = nullptr;
            version = std::strtol(value, &end, 10);
            // Here end == value catches a value with no digits, which strtol would otherwise pass
            // as 0. The upper bound is the largest 32-bit signed number, so the cast to int32_t
            // below keeps the value.
            if (end == value || *end != '\0' || version < 0 || version > 0x7fffffff)
                return Usage("bad --version");
        } else {
            return Usage(("unknown option " + arg).c_str());
        }
    }
    if (config.empty() || masterdata.empty() || out.empty()) {
        return Usage("--config, --masterdata and --out are required");
    }
    try {
        Define::Configure(config);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "devserver make-localdb: %s\n", e.what());
        return 1;
    }
    // Opened as binary so the bytes reach MakeFile as they are on disk, with no line-end
    // translation.
    std::ifstream in(masterdata, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "devserver make-localdb: cannot read %s\n", masterdata.c_str());
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    // Only the syntax is tested, without building a document or throwing; the original text is
    // what gets passed on.
    if (!nlohmann::json::accept(text.str())) {
        std::fprintf(stderr, "devserver make-localdb: %s is not JSON\n", masterdata.c_str());
        return 1;
    }
    // The time of day picks the cipher's time IV; any time will do.
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count() %
        86400;
    std::string error;
    // The seconds since midnight are split into hour, minute and second: 45296 gives 12, 34 and
    // 56.
    if (!localdb::MakeFile(out, text.str(), static_cast<std::int32_t>(version),
                           static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60),
                           static_cast<int>(seconds % 60), error)) {
        std::fprintf(stderr, "devserver make-localdb: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace devserver
