// Every component class the sample assets' templates and scenes name is one the client registers: a
// program that shows only part of the game (the battle runner) may leave classes out, the client
// never (a skipped component is a screen that does not work).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "boot/Define.h"
#include "client/ClientRun.h"
#include "client/GameWiring.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/platform/Http.h"
#include "engine/platform/PlatformServices.h"
#include "engine/services/Services.h"
#include "engine/testing/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

// The classes of every "components" list in `node`, however deep.
void ClassesIn(const nlohmann::json& node, std::set<std::string>& out) {
    if (node.is_object()) {
        if (const auto list = node.find("components"); list != node.end() && list->is_array()) {
            for (const nlohmann::json& component : *list) {
                if (component.is_object() && component.contains("class") && component["class"].is_string())
                    out.insert(component["class"].get<std::string>());
            }
        }
        for (const auto& [key, value] : node.items())
            ClassesIn(value, out);
    } else if (node.is_array()) {
        for (const nlohmann::json& value : node)
            ClassesIn(value, out);
    }
}

// The program's own start: its class lists and the shared managers, whose start registers the classes
// of their screens.
class TemplateClassesTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Define::Configure(std::string(CLIENT_SOURCE_DIR) + "/config/dev.json");
        Define::Ins().SetWebServerPath("http://127.0.0.1:1/");  // nothing is asked here
        engine::Services::Reset();
        engine::AttachPlatformServices(engine());
        engine::Services::Attach(engine());
        client::RegisterGameClasses();
        client::StartSharedManagers();
    }
    void TearDown() override {
        engine::HttpClient::Ins().AbortAll();
        EngineFixture::TearDown();
        Define::shutdown();
    }
};

TEST_F(TemplateClassesTest, EveryClassTheAssetsNameIsRegisteredInTheClient) {
    const fs::path root = client::FindAssetsRoot("");
    ASSERT_FALSE(root.empty());
    std::set<std::string> named;
    size_t files = 0;
    // (assets/engine holds the engine's own test shapes, not the game's.)
    for (const char* folder : {"resources", "scenes"}) {
        if (!fs::exists(root / folder))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json")
                continue;
            std::ifstream in(entry.path());
            const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
            if (document.is_discarded())
                continue;
            ++files;
            ClassesIn(document, named);
        }
    }
    ASSERT_GT(files, 0u);
    ASSERT_FALSE(named.empty());
    std::string unknown;
    for (const std::string& name : named) {
        if (!engine::ComponentRegistry::Global().Contains(name))
            unknown += name + " ";
    }
    EXPECT_TRUE(unknown.empty()) << "named by the assets, unknown to the client: " << unknown;
}

}  // namespace
