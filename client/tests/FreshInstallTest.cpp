// Installs played one after another in this process: each data folder starts with an empty download
// cache of its own, so each is asked to download the extra resources, whatever an earlier run on the
// same server took.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "boot/tests/DevServerProcess.h"
#include "client/tests/RoadRun.h"

namespace {

TEST(FreshInstall, EachDataFolderIsAskedForItsOwnDownload) {
    const std::string lobby = "object:UI Root/AnchorCenter/MainBtns";
    std::vector<std::string> steps = client_test::RoadStepsUpTo("--supply", lobby);
    ASSERT_FALSE(steps.empty());
    steps.insert(steps.end(), {"--until", lobby});
    const std::string question =
        "press "
        "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorCenter/TopPanel/pfCommonPopup(Clone)/CommonPopUp/"
        "yes_button";
    boot_test::DevServerProcess server;
    ASSERT_GT(server.port(), 0);
    for (const char* install : {"first", "second"}) {
        SCOPED_TRACE(install);
        client_test::RoadRun run =
            client_test::PrepareSteps(client_test::FreshRunFolder(std::string("fresh_install_") + install),
                                      server.base_url(), steps, client_test::kRoadSeconds);
        const client_test::Played played = client_test::Play(run);
        std::filesystem::remove_all(run.dir);
        ASSERT_TRUE(played.message.empty()) << played.message;
        EXPECT_EQ(played.code, 0) << played.transcript;
        client_test::ExpectInOrder(played.transcript, {"call api/LoadAssetBundle/LoadAssetBundleEX: result 1",
                                                       question, "end reached " + lobby + " (exit 0)"});
    }
}

// A player who refuses the system's storage permission has the client close as it comes back to the
// front: nothing is signed in.
TEST(FreshInstall, ARefusedPermissionClosesTheClient) {
    const std::string center = "UI Root/AnchorCenter";
    const client_test::Played played = client_test::PlaySteps(
        "refused_permission", {},
        {"--refuse-permission", "1", "--press", center + "/login/buttonGameStart", "--press",
         center + "/Terms/Check1", "--press", center + "/Terms/buttonConfirm", "--press",
         center + "/Permission/LockSprite"},
        client_test::kRoadSeconds);
    ASSERT_TRUE(played.message.empty()) << played.message;
    EXPECT_EQ(played.code, 0) << played.transcript;
    client_test::ExpectInOrder(played.transcript, {"press " + center + "/Permission/LockSprite", "focus lost",
                                                   "focus gained", "end the client quit (exit 0)"});
    EXPECT_EQ(played.transcript.find("api/LoginPage/CheckPlayerLoginEX"), std::string::npos)
        << "nobody signed in";
}

}  // namespace
