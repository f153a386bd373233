// Shared by the start-up tests: an engine with the platform services, the app's classes, a data
// folder and stored settings of its own, and the start scene loaded against a development server
// process.
#pragma once

#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/popup/PopupClasses.h"
#include "app/scene/SceneManager.h"
#include "app/scene/SharedComponents.h"
#include "app/startup/StartScreenClasses.h"
#include "app/startup/StartupClasses.h"
#include "app/startup/csStartSceneManager.h"
#include "app/widgets/AppClasses.h"
#include "boot/Define.h"
#include "boot/ServerCall.h"
#include "boot/tests/DevServerProcess.h"
#include "boot/tests/TestConfig.h"
#include "data/LabelTranslationCtr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scenes.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Http.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/services/LocalDevice.h"
#include "engine/services/Services.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/UILabel.h"

namespace startup_test {

namespace fs = std::filesystem;

// The device identifier of every test; the client uses characters 1 to 10.
inline const std::string kDeviceIdentifier = "X0123456789ABCDEF";
inline const std::string kDeviceId = "0123456789";

class StartupFixture : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Services::Reset();
        engine::Services::Attach(engine());
        engine::AttachPlatformServices(engine());
        engine::Services::Locals().device->SetUniqueIdentifier(kDeviceIdentifier);
        RegisterSceneClasses();
        RegisterStartupClasses();
        RegisterStartScreenClasses();
        RegisterPopupClasses();
        RegisterAssetSoundWidgetClasses();
        RegisterDataClasses();
        hooks_ = ServerCallHooks::Ins();

        folder_ = fs::path(CLIENT_BINARY_DIR) / "test-data" / "startup" /
                  (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                   std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(DataFolder());
        fs::create_directories(ContentFolder() / "DownloadContents");
        previousDataFolder_ = engine::DataFolder::Ins().Path();
        engine::DataFolder::Ins().SetPath(DataFolder());
        engine::PlayerPrefs::Store().DeleteAll();
        Define::Configure(boot_test::DevConfigPath());
    }
    void TearDown() override {
        engine::HttpClient::Ins().AbortAll();
        server_.reset();
        ServerCallHooks::Ins() = hooks_;
        Define::shutdown();
        engine::PlayerPrefs::Store().DeleteAll();
        EngineFixture::TearDown();
        engine::DataFolder::Ins().SetPath(previousDataFolder_);
    }

    fs::path DataFolder() const { return folder_ / "data"; }
    fs::path ContentFolder() const { return folder_ / "content"; }
    fs::path ServedDatabase() const { return ContentFolder() / "DownloadContents" / "TQ_LocalDB.sqlite"; }

    // Starts the development server on this test's content folder with the scenarios given (comma
    // separated), and points every server set of the configuration at it.
    void StartServer(const std::string& scenarios = {}) {
        std::vector<std::string> args = {"--content", ContentFolder().string()};
        if (!scenarios.empty()) {
            args.push_back("--scenario");
            args.push_back(scenarios);
        }
        server_ = std::make_unique<boot_test::DevServerProcess>(args);
        ASSERT_GT(server_->port(), 0);
        for (auto& [kind, set] : Define::Ins().serverSets) {
            set.web = server_->base_url();
            set.content = server_->base_url() + "content/";
        }
    }

    // Loads the start scene; its controller's creation set-up runs at once, its routine from the
    // next frame.
    csStartSceneManager* LoadStartScene() {
        std::string error;
        EXPECT_TRUE(engine().scenes().LoadSceneNow("StartScene", &error)) << error;
        return engine::GameObject::FindObjectOfType<csStartSceneManager>(true);
    }

    static std::string LabelText(engine::UILabel* label) { return TextAt(label); }

    std::unique_ptr<boot_test::DevServerProcess> server_;

  private:
    fs::path folder_;
    fs::path previousDataFolder_;
    ServerCallHooks hooks_;
};

}  // namespace startup_test
