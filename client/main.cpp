// The client program. For now it runs the engine's own example: it loads a small scene, runs two
// routines on the virtual clock (or the real one with --real) and prints what happens.
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/Serialize.h"
#include "engine/core/Time.h"

namespace {

using namespace engine;

// The example scene's one component: a text field.
struct ExampleLabel : Component {
    std::string text;
    void Deserialize(const nlohmann::json& fields) override { ReadField(fields, "text", text); }
};

std::string Stamp() {
    return "[frame " + std::to_string(Time::frameCount()) + ", " + std::to_string(Time::time()).substr(0, 5) + "s] ";
}

Routine Countdown(ExampleLabel* label) {
    for (int i = 3; i > 0; --i) {
        Debug::Log(Stamp() + "'" + label->name() + "' says " + label->text + " in " + std::to_string(i));
        co_await WaitForSeconds{0.5f};
    }
    Debug::Log(Stamp() + "countdown done");
}

Routine Watcher(Coroutine countdown) {
    co_await countdown;
    Debug::Log(Stamp() + "watcher saw the countdown end; quitting");
    if (Engine* e = Engine::Current()) e->Quit();
}

}  // namespace

int main(int argc, char** argv) {
    bool real = argc > 1 && std::strcmp(argv[1], "--real") == 0;
    ComponentRegistry::Global().Register<ExampleLabel>("ExampleLabel");

    EngineOptions options;
    options.realClock = real;
    Engine engine(options);
    if (engine.assetsRoot() == "assets") engine.SetAssetsRoot("assets/engine");
    if (!engine.scenes().LoadSceneNow("EngineExample")) return 1;
    Debug::Log("client: scene " + Scenes::activeSceneName() + " loaded");

    GameObject* button = GameObject::Find("UI Root/AnchorCenter/login/buttonGameStart");
    auto* label = button ? button->GetComponent<ExampleLabel>() : nullptr;
    if (!label) {
        Debug::LogError("client: the example scene has no start button");
        return 1;
    }
    Coroutine countdown = label->StartCoroutine("Countdown", Countdown(label));
    engine.StartRoutine(Watcher(countdown), "Watcher");

    const double limit = 5.0;
    if (real) {
        while (!engine.quitRequested() && Time::realtimeSinceStartup() < limit) {
            engine.Tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
    } else {
        engine.RunUntil([&] { return engine.quitRequested(); }, limit, 0.1);
    }
    Debug::Log("client: done after " + std::to_string(Time::frameCount()) + " frames");
    return 0;
}
