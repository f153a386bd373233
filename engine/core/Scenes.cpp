/*
 * Loads scenes in two steps: Read turns a scene file into a tree of template nodes, and Activate
 * swaps the live scene for objects built from it. Requests wait in a queue that AfterFrame works
 * through from the front, one step a call, with the state kept in the AsyncOperation. LoadSceneNow
 * runs both steps at once and bypasses the queue. The Scenes functions forward to the current
 * engine's loader and give null or empty results when there is none.
 */
#include "engine/core/Scenes.h"
#include "engine/platform/FileRead.h"

#include <fstream>
#include <sstream>

#include "engine/core/BlockPool.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Serialize.h"
#include "engine/core/Template.h"
#include "engine/core/TreeVersion.h"

namespace engine {

// Only queues the request. The name is not checked here, so a bad one shows up later as the
// operation's error, not as a null return.
std::shared_ptr<AsyncOperation> SceneLoader::LoadSceneAsync(std::string name, bool allowActivation,
                                                            std::function<void(AsyncOperation&)> completed) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName_ = std::move(name);
    op->allowActivation_ = allowActivation;
    op->completed_ = std::move(completed);
    queue_.push_back(op);
    return op;
}

// Fills op.data_ only when every object in the file has parsed; on failure it sets op.error_ and
// returns false. The live scene is not touched in either case.
bool SceneLoader::Read(AsyncOperation& op) {
    op.read_ = true;
    if (!IsSafeAssetName(op.sceneName_)) {
        op.error_ = "scene name refused: \"" + op.sceneName_ + "\"";
        return false;
    }
    auto file = engine_.assetsRoot() / "scenes" / (op.sceneName_ + ".json");
    auto text = ReadWholeFile(file);
    if (!text) {
        op.error_ = file.string() + ": cannot open scene file";
        return false;
    }
    try {
        nlohmann::json j = nlohmann::json::parse(*text);
        if (!j.is_object())
            throw AssetError(file.string() + ": a scene must be an object");
        // This node only holds the scene's objects as its children. Activate builds the children,
        // never the holder itself.
        auto root = std::make_shared<TemplateNode>();
        root->name = op.sceneName_;
        root->file = file.string();
        auto objects = j.find("objects");
        if (objects != j.end() && !objects->is_null()) {
            if (!objects->is_array())
                throw AssetError(file.string() + ": \"objects\" must be an array");
            for (const auto& oj : *objects)
                root->children.push_back(ParseTemplateNode(oj, file.string(), ""));
        }
        op.data_ = std::move(root);
    } catch (const nlohmann::json::exception& ex) {
        op.error_ = file.string() + ": not valid JSON: " + ex.what();
        return false;
    } catch (const std::exception& ex) {
        op.error_ = ex.what();
        return false;
    }
    op.progress_ = 0.9f;
    return true;
}

namespace {

SceneActivationObserver& ActivationObserver() {
    static SceneActivationObserver observer;
    return observer;
}

}  // namespace

SceneActivationObserver SetSceneActivationObserver(SceneActivationObserver observer) {
    SceneActivationObserver previous = std::move(ActivationObserver());
    ActivationObserver() = std::move(observer);
    return previous;
}

// Needs op.data_ from a successful Read. The old name is copied out first, because its record goes
// when the old scene is unloaded.
bool SceneLoader::Activate(AsyncOperation& op) {
    Engine& e = engine_;
    int oldHandle = e.activeSceneHandle_;
    std::string oldName = e.FindScene(oldHandle) ? e.FindScene(oldHandle)->name : std::string();
    int newHandle = e.CreateScene(op.sceneName_);

    // Build the new scene first: if it fails the old scene stays untouched.
    std::vector<const TemplateNode*> nodes;
    for (const TemplateNode& n : op.data_->children)
        nodes.push_back(&n);
    e.activeSceneHandle_ = newHandle;
    auto roots = detail::BuildInactive(op.data_, nodes, &op.error_);
    // No roots from a non-empty list means the build failed. A scene without objects also gives no
    // roots, but it counts as loaded.
    if (roots.empty() && !nodes.empty()) {
        e.activeSceneHandle_ = oldHandle;
        std::erase_if(e.scenes_data_, [&](const Engine::SceneData& d) { return d.handle == newHandle; });
        return false;
    }
    // The old scene is current again while it unloads, so teardown callbacks that ask for the
    // active scene get the one they belong to.
    e.activeSceneHandle_ = oldHandle;
    e.UnloadSceneNow(oldHandle);
    detail::PoolTidy();  // what the new scene makes from here on lies side by side
    e.activeSceneHandle_ = newHandle;
    NoteTreeChange();  // the roots' order changes with the active scene
    // Name and load time are set before the observer and before any object wakes, so Awake and
    // OnEnable already see the new values.
    e.previousSceneName_ = oldName;
    e.clock_.sceneLoadTime = e.clock_.time;
    if (SceneActivationObserver observer = ActivationObserver())
        observer(op.sceneName_, oldName);
    // roots[i] was built from nodes[i]. The build leaves every root inactive, so the file's own
    // active flag is applied here, in file order.
    for (size_t i = 0; i < roots.size(); ++i) {
        Ref<GameObject> r(roots[i]);
        if (r)
            r->SetActive(nodes[i]->active);
    }
    return true;
}

// The callback is moved out before it runs, so it runs once and sees the operation already done.
void SceneLoader::Finish(AsyncOperation& op) {
    op.done_ = true;
    if (op.error_.empty()) {
        op.progress_ = 1.0f;
    } else {
        Debug::LogError("Scenes: " + op.error_);
    }
    if (op.completed_) {
        auto fn = std::move(op.completed_);
        fn(op);
    }
}

// Takes at most one step a call. A request queued in frame 10 with nothing ahead of it is read at
// the end of frame 10 and activated at the end of frame 11 at the earliest. One held back by
// allowActivation_ also holds up those behind it.
void SceneLoader::AfterFrame() {
    if (queue_.empty())
        return;
    auto op = queue_.front();
    if (!op->read_) {
        if (!Read(*op)) {
            queue_.erase(queue_.begin());
            Finish(*op);
        }
        return;
    }
    if (!op->allowActivation_)
        return;
    // Taken off the queue before activation, so a scene requested from a callback lands behind the
    // remaining requests. The local shared_ptr keeps the operation alive.
    queue_.erase(queue_.begin());
    Activate(*op);
    op->data_ = op->error_.empty() ? op->data_ : nullptr;
    Finish(*op);
}

bool SceneLoader::LoadSceneNow(std::string_view name, std::string* error) {
    AsyncOperation op;
    op.sceneName_ = std::string(name);
    // Activate runs only after a good Read, since it uses op.data_. Finish is not called, so no
    // completion callback is involved.
    bool ok = Read(op) && Activate(op);
    if (!ok) {
        Debug::LogError("Scenes: " + op.error_);
        if (error)
            *error = op.error_;
    }
    return ok;
}

const std::string& SceneLoader::activeSceneName() const {
    static const std::string empty;
    const auto* s = engine_.FindScene(engine_.activeSceneHandle_);
    return s ? s->name : empty;
}

const std::string& SceneLoader::previousSceneName() const {
    return engine_.previousSceneName_;
}

std::shared_ptr<AsyncOperation> Scenes::LoadSceneAsync(std::string name, bool allowActivation,
                                                       std::function<void(AsyncOperation&)> completed) {
    Engine* e = Engine::Current();
    // Without an engine nothing is queued, and the completion callback never runs.
    if (!e)
        return nullptr;
    return e->scenes().LoadSceneAsync(std::move(name), allowActivation, std::move(completed));
}

void Scenes::LoadScene(std::string name) {
    if (Engine* e = Engine::Current())
        e->scenes().LoadScene(std::move(name));
}

Scene Scenes::GetActiveScene() {
    Engine* e = Engine::Current();
    return e ? e->activeScene() : Scene();
}

const std::string& Scenes::activeSceneName() {
    static const std::string empty;
    Engine* e = Engine::Current();
    return e ? e->scenes().activeSceneName() : empty;
}

const std::string& Scenes::previousSceneName() {
    static const std::string empty;
    Engine* e = Engine::Current();
    return e ? e->scenes().previousSceneName() : empty;
}

}  // namespace engine
