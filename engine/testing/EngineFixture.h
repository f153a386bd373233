// EngineFixture: a fresh engine on the virtual clock per test.
//
//   class MyTest : public engine::testing::EngineFixture {};
//   TEST_F(MyTest, Opens) { auto* go = engine::GameObject::Create("UI Root"); Step(); ... RunSeconds(2); }
//
// The assets root defaults to "<repository>/assets" (CLIENT_SOURCE_DIR, or $CLIENT_ASSETS_ROOT when
// set). LogLines() holds every log line written during the test (they still reach stderr). A screen
// test finds a part, touches it and reads its text by path (PartAt, PressAt / TouchAt, TextAt), below
// an object or from a root of the loaded scenes.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/Template.h"
#include "engine/platform/Http.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"

namespace engine::testing {

inline std::filesystem::path DefaultAssetsRoot() {
    if (const char* env = std::getenv("CLIENT_ASSETS_ROOT"); env && *env)
        return env;
#ifdef CLIENT_SOURCE_DIR
    return std::filesystem::path(CLIENT_SOURCE_DIR) / "assets";
#else
    return "assets";
#endif
}

class EngineFixture : public ::testing::Test {
  protected:
    static constexpr double kStep = 1.0 / 60.0;

    void SetUp() override {
        previousSink_ = Debug::SetSink([this](LogLevel level, std::string_view text) {
            logLines_.emplace_back(level, std::string(text));
            if (level != LogLevel::Info && level != LogLevel::Debug)
                std::fprintf(stderr, "[log] %.*s\n", static_cast<int>(text.size()), text.data());
        });
        EngineOptions options;
        options.assetsRoot = AssetsRoot();
        engine_ = std::make_unique<Engine>(options);
    }
    void TearDown() override {
        engine_.reset();
        Debug::SetSink(previousSink_);
    }

    // Override to point a test suite elsewhere.
    virtual std::filesystem::path AssetsRoot() const { return DefaultAssetsRoot(); }

    Engine& engine() { return *engine_; }
    void Step(int frames = 1, double dt = kStep) { engine_->StepFrames(frames, dt); }
    void RunSeconds(double seconds, double dt = kStep) { engine_->RunFor(seconds, dt); }
    bool RunUntil(const std::function<bool()>& pred, double maxSeconds = 60.0, double dt = kStep) {
        return engine_->RunUntil(pred, maxSeconds, dt);
    }
    // Steps frames until `pred` holds, for waits on another process (a development server) or on
    // worker jobs: they answer in wall-clock time, so the bound is real seconds and each frame waits up to
    // ten milliseconds on the HTTP transfers (not at all when none runs). A shorter wait lets game time
    // run ahead of a slow reply on a loaded machine, so a reply's game-time budget (the network check's
    // retry popup) would run out in a test but not in the client.
    bool StepUntil(const std::function<bool()>& pred, int realSeconds = 30) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(realSeconds);
        while (!pred() && std::chrono::steady_clock::now() < deadline) {
            Step();
            if (HttpClient::Ins().ActiveCount() > 0) {
                HttpClient::Ins().Wait(std::chrono::milliseconds(10));
            } else {
                std::this_thread::yield();
            }
        }
        return pred();
    }
    // An object by slash path from a root of the loaded scenes ("UI Root/Camera/Anchor"),
    // inactive objects included; nullptr when there is none.
    GameObject* Find(std::string_view path) {
        size_t slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        for (GameObject* root : GameObject::AllRoots()) {
            if (root->name() != head)
                continue;
            if (slash == std::string_view::npos)
                return root;
            if (Transform* t = root->transform()->Find(path.substr(slash + 1)))
                return t->gameObject();
        }
        return nullptr;
    }

    // The object at `path` below `root` (inactive ones included), `root` itself for an empty path;
    // nullptr when there is none.
    static GameObject* PartAt(const GameObject* root, std::string_view path = {}) {
        return kit::Child(root, path);
    }
    // A touch on the object at `path` below `root` as the player makes one (press, release, click): true
    // when it was heard, false (and nothing touched) when there is no such object, it is not shown, or
    // it is a button that is switched off.
    static bool PressAt(const GameObject* root, std::string_view path = {}) {
        return PressObject(PartAt(root, path));
    }
    // The same for an object by path from a root of the loaded scenes (see Find).
    bool PressAt(std::string_view path) { return PressObject(Find(path)); }
    // A touch on a part the test expects there: a missing one fails the test, naming the path. A hidden
    // one hears nothing, as a player's touch would not reach it.
    static void TouchAt(const GameObject* root, std::string_view path = {}) {
        TouchObject(PartAt(root, path), path);
    }
    void TouchAt(std::string_view path) { TouchObject(Find(path), path); }
    // The text of the label at `path` below `root`, or "<none>" when there is no label there (so that
    // a missing label never reads as an empty one).
    static std::string TextAt(const GameObject* root, std::string_view path = {}) {
        const UILabel* label = kit::Widget<UILabel>(root, path);
        return label ? label->text() : std::string("<none>");
    }
    // The same below a component's object.
    template <class C, class = std::enable_if_t<std::is_base_of_v<Component, C>>>
    static std::string TextAt(const C* root, std::string_view path = {}) {
        return TextAt(root ? root->gameObject() : nullptr, path);
    }
    // The same for a label by path from a root of the loaded scenes.
    std::string TextAt(std::string_view path) { return TextAt(Find(path)); }

    const std::vector<std::pair<LogLevel, std::string>>& LogLines() const { return logLines_; }
    // True when some logged line of at least `level` contains every one of `parts`.
    bool Logged(LogLevel level, std::initializer_list<std::string_view> parts) const {
        for (const auto& [lv, text] : logLines_) {
            if (static_cast<int>(lv) < static_cast<int>(level))
                continue;
            bool all = true;
            for (auto p : parts)
                all = all && text.find(p) != std::string::npos;
            if (all)
                return true;
        }
        return false;
    }

  private:
    static bool PressObject(GameObject* go) {
        if (!go || !go->activeInHierarchy())
            return false;
        if (auto* button = go->GetComponent<UIButton>())
            return button->Click();
        UICamera::Tap(go);
        return true;
    }
    static void TouchObject(GameObject* go, std::string_view path) {
        if (!go) {
            ADD_FAILURE() << "nothing to touch at \"" << path << "\"";
            return;
        }
        UICamera::Tap(go);
    }

    std::unique_ptr<Engine> engine_;
    Debug::Sink previousSink_;
    std::vector<std::pair<LogLevel, std::string>> logLines_;
};

}  // namespace engine::testing
