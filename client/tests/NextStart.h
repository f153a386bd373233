// A result kept in the data folder because its reply was lost, and the next start of the same install
// that sends it: how many results wait in the folder, and the run that signs in again to the lobby.
#pragma once

#include <filesystem>
#include <iterator>
#include <system_error>
#include <vector>

#include "boot/KeptCalls.h"
#include "boot/tests/DevServerProcess.h"
#include "client/tests/RoadRun.h"

namespace client_test {

// The results kept in the data folder `data`, waiting for an answer.
inline size_t KeptIn(const std::filesystem::path& data) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path folder = data / KeptCalls::kFolder;
    if (!fs::is_directory(folder, ec))
        return 0;
    return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

struct NextStart {
    Played run;
    size_t keptAfter = 0;  // the results still kept when it ended
};

// The next start of the install in `dir`: it signs in, as the account its first start made (a
// returning player: no new account's confirmation), and reaches the lobby. The server is stopped and
// the folder removed afterwards.
inline NextStart StartAgain(boot_test::DevServerProcess& server, const std::filesystem::path& dir) {
    const std::string center = "UI Root/AnchorCenter";
    const std::vector<std::string> steps = {"--press", center + "/login/buttonGameStart", "--wait",
                                            "object:" + center + "/MainBtns"};
    RoadRun prepared = PrepareSteps(dir, server.base_url(), steps, 120);
    NextStart out{Play(prepared), 0};
    out.keptAfter = KeptIn(dir / "data");
    server.Stop();
    std::filesystem::remove_all(dir);
    return out;
}

}  // namespace client_test
