// Linked into every test program: before any test runs, the process gets a temporary folder of its
// own (TMPDIR, which the standard library's and GoogleTest's temporary folders follow, and so do the
// programs a test starts) and, unless CLIENT_DATA_DIR is already set, a data folder inside it; both
// go again at exit. Without the data folder every test program read and wrote the developer's real
// settings file, so a value one test stored (the last deck, the continent) changed what a later test,
// or the player's own client, started with; without the temporary folder every run of the suite left
// the folders of its client programs and servers behind.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace {

// A new folder from `pattern` (ending in XXXXXX); empty when none could be made.
std::string MakeFolder(const std::filesystem::path& parent, const char* pattern) {
    std::string path = (parent / pattern).string();
    if (::mkdtemp(path.data()) == nullptr)
        return {};
    return path;
}

struct IsolatedFolders {
    std::filesystem::path temp;
    std::filesystem::path data;
    pid_t owner = 0;

    IsolatedFolders() {
        owner = ::getpid();
        std::error_code ec;
        const std::filesystem::path system = std::filesystem::temp_directory_path(ec);
        if (!ec) {
            if (std::string made = MakeFolder(system, "client_test_XXXXXX"); !made.empty()) {
                temp = made;
                ::setenv("TMPDIR", made.c_str(), 1);
            }
        }
        if (const char* set = std::getenv("CLIENT_DATA_DIR"); set != nullptr && *set != '\0')
            return;
        const std::filesystem::path parent = temp.empty() ? system : temp;
        if (std::string made = MakeFolder(parent, "client_test_data_XXXXXX"); !made.empty()) {
            data = made;
            ::setenv("CLIENT_DATA_DIR", made.c_str(), 1);
        }
    }
    ~IsolatedFolders() {
        // A forked child that exits through here must not take the parent's folders with it.
        if (::getpid() != owner)
            return;
        std::error_code ec;
        if (!data.empty())
            std::filesystem::remove_all(data, ec);
        if (!temp.empty())
            std::filesystem::remove_all(temp, ec);
    }
};

const IsolatedFolders isolatedFolders;

}  // namespace
