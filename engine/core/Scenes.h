// Scenes: object trees read from scenes/<name>.json under the assets root, loaded by name.
//
// File form: { "name": "StartScene", "objects": [ <object>, ... ] }, each object in the template form
// (Template.h). "name" may be left out (the file name is used).
//
// Contract:
// - LoadSceneAsync(name) reads and checks the file at the end of the frame it was asked in
//   (progress 0.9), and activates at the end of a later frame once allowSceneActivation is true:
//   the old active scene is destroyed (OnDisable/OnDestroy run), objects marked DontDestroyOnLoad
//   stay, the new scene's objects are built and activated (Awake/OnEnable; Start next frame),
//   the previous scene name and the time since level load are updated, then the operation is done and
//   its completion callback runs.
// - A scene that cannot be read (missing, malformed, a component whose fields fail) ends the operation
//   with error() set (naming file and object) and a log line; the current scene stays as it was.
// - Requests queue up and run one after another. LoadScene(name) is LoadSceneAsync with activation
//   allowed. LoadSceneNow builds at once (tools and tests; not from inside a frame's callbacks).
// - An AsyncOperation is awaitable in a routine (`co_await op;` through IsDone()).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Engine;
struct TemplateNode;

class AsyncOperation {
  public:
    const std::string& sceneName() const { return sceneName_; }
    bool isDone() const { return done_; }
    bool IsDone() const { return done_; }
    // 0 until read, 0.9 while activation is held back, 1 when done.
    float progress() const { return progress_; }
    bool allowSceneActivation() const { return allowActivation_; }
    void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }
    // Empty on success.
    const std::string& error() const { return error_; }
    // Called once when done (also on error).
    void SetCompleted(std::function<void(AsyncOperation&)> fn) { completed_ = std::move(fn); }

  private:
    friend class SceneLoader;
    std::string sceneName_;
    bool done_ = false;
    bool allowActivation_ = true;
    bool read_ = false;
    float progress_ = 0;
    std::string error_;
    std::function<void(AsyncOperation&)> completed_;
    std::shared_ptr<const TemplateNode> data_;  // root holder; children are the scene's objects
};

class SceneLoader {
  public:
    explicit SceneLoader(Engine& engine) : engine_(engine) {}

    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string name, bool allowActivation = true,
                                                   std::function<void(AsyncOperation&)> completed = {});
    void LoadScene(std::string name) { LoadSceneAsync(std::move(name)); }
    // Immediate load; false (error logged, *error set) when the scene cannot be read.
    bool LoadSceneNow(std::string_view name, std::string* error = nullptr);

    const std::string& activeSceneName() const;
    const std::string& previousSceneName() const;
    bool loading() const { return !queue_.empty(); }

    // Called by the engine at the end of each frame.
    void AfterFrame();

  private:
    bool Read(AsyncOperation& op);
    bool Activate(AsyncOperation& op);
    void Finish(AsyncOperation& op);

    Engine& engine_;
    std::vector<std::shared_ptr<AsyncOperation>> queue_;
};

// Watches every scene activation (async or LoadSceneNow): runs once the old scene is gone and the
// new one is current, before its objects wake, with the new and the old scene's names. For a
// program that prints what the game does; unset, it costs one test per scene load. Returns the
// observer it replaces.
using SceneActivationObserver = std::function<void(const std::string& scene, const std::string& previous)>;
SceneActivationObserver SetSceneActivationObserver(SceneActivationObserver observer);

// Scene functions on the current engine, for game code.
class Scenes {
  public:
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(
        std::string name, bool allowActivation = true, std::function<void(AsyncOperation&)> completed = {});
    static void LoadScene(std::string name);
    static Scene GetActiveScene();
    static const std::string& activeSceneName();
    static const std::string& previousSceneName();
};

}  // namespace engine
