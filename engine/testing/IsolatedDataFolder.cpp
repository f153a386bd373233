// Linked into every test program: unless CLIENT_DATA_DIR is already set, the process gets a data
// folder of its own before any test runs, removed again at exit. Without it every test program read
// and wrote the developer's real settings file, so a value one test stored (the last deck, the
// continent) changed what a later test, or the player's own client, started with.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace {

struct IsolatedDataFolder {
    std::filesystem::path dir;
    pid_t owner = 0;

    IsolatedDataFolder() {
        if (const char* set = std::getenv("CLIENT_DATA_DIR"); set != nullptr && *set != '\0')
            return;
        std::error_code ec;
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "client_test_data_XXXXXX").string();
        if (ec || ::mkdtemp(pattern.data()) == nullptr)
            return;
        dir = pattern;
        owner = ::getpid();
        ::setenv("CLIENT_DATA_DIR", pattern.c_str(), 1);
    }
    ~IsolatedDataFolder() {
        // A forked child that exits through here must not take the parent's folder with it.
        if (dir.empty() || ::getpid() != owner)
            return;
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

const IsolatedDataFolder isolatedDataFolder;

}  // namespace
