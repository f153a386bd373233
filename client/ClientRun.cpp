#include "client/ClientRun.h"

#include "engine/services/NetChat.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <thread>

#include "battle/BattleRandom.h"
#include "boot/Define.h"
#include "client/BattleTranscript.h"
#include "client/GameWiring.h"
#include "client/RunMonitor.h"
#include "client/Transcript.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Scenes.h"
#include "engine/core/TreeVersion.h"
#include "engine/input/Input.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Http.h"
#include "engine/platform/Jobs.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/services/LocalDevice.h"
#include "engine/services/Services.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIEventListener.h"
#include "social/myroom/scene/TestManager.h"

namespace client {

namespace {

constexpr const char* kStartScene = "StartScene";
constexpr const char* kDeviceIdFile = "device_id";
constexpr size_t kMinDeviceIdLength = 11;

}  // namespace

namespace {

struct SplitPath {
    std::string_view head;
    std::string_view rest;
};

SplitPath Split(std::string_view path) {
    const size_t slash = path.find('/');
    return {path.substr(0, slash),
            slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1)};
}

// Depth first, inactive objects included: every object named `head` below `from`.
void HeadsBelow(engine::Transform* from, std::string_view head, std::vector<engine::GameObject*>& out) {
    for (engine::Transform* child : from->children()) {
        if (child->name() == head && !child->gameObject()->destroyPending())
            out.push_back(child->gameObject());
        HeadsBelow(child, head, out);
    }
}

// The objects a path may start from, in the order they are tried: roots of the path's first name,
// then objects of that name below a root ("UI Root/..." also names the UI root where a scene keeps it
// below a holder object).
std::vector<engine::GameObject*> Heads(std::string_view head) {
    const std::vector<engine::GameObject*> roots = engine::GameObject::AllRoots();
    std::vector<engine::GameObject*> heads;
    for (engine::GameObject* root : roots) {
        if (root->name() == head && !root->destroyPending())
            heads.push_back(root);
    }
    for (engine::GameObject* root : roots) {
        if (!root->destroyPending())
            HeadsBelow(root->transform(), head, heads);
    }
    return heads;
}

engine::GameObject* Below(engine::GameObject* head, std::string_view rest) {
    if (rest.empty())
        return head;
    engine::Transform* t = head->transform()->Find(rest);
    return t ? t->gameObject() : nullptr;
}

// Whether the object and its parents carry the path's names, last first (the first name may be a
// root's or, for a UI root below a holder, any object's).
bool NamedAt(const engine::GameObject& object, std::string_view path) {
    const engine::Transform* t = object.transform();
    while (t) {
        const size_t slash = path.rfind('/');
        const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (t->name() != name)
            return false;
        if (slash == std::string_view::npos)
            return true;
        path = path.substr(0, slash);
        t = t->parent();
    }
    return false;
}

}  // namespace

engine::GameObject* FindByPath(std::string_view path) {
    const SplitPath split = Split(path);
    for (engine::GameObject* head : Heads(split.head)) {
        if (engine::GameObject* found = Below(head, split.rest))
            return found;
    }
    return nullptr;
}

engine::GameObject* PathLookup::Find() {
    engine::GameObject* object = found_.get();
    const uint64_t version = engine::TreeVersion();
    // Names and parents change only with the tree's version: an unchanged tree leaves it where it was.
    if (object && standsAt_ == version)
        return object;
    // What was found stays found while it stands at the path, however the rest of the tree changes.
    if (object && !object->destroyPending() && NamedAt(*object, path_)) {
        standsAt_ = version;
        return object;
    }
    standsAt_.reset();
    // A path found nowhere is looked for again only once the tree has changed (an object made, moved,
    // renamed or gone), and so are the objects of its first name.
    if (missedAt_ == version)
        return nullptr;
    const SplitPath split = Split(path_);
    if (headsAt_ != version) {
        heads_.clear();
        for (engine::GameObject* head : Heads(split.head))
            heads_.emplace_back(head);
        headsAt_ = version;
    }
    found_ = engine::Ref<engine::GameObject>();
    for (const engine::Ref<engine::GameObject>& ref : heads_) {
        engine::GameObject* head = ref.get();
        if (!head || head->destroyPending() || head->name() != split.head)
            continue;
        if (engine::GameObject* found = Below(head, split.rest)) {
            found_ = engine::Ref<engine::GameObject>(found);
            break;
        }
    }
    missedAt_.reset();
    if (!found_)
        missedAt_ = version;
    else
        standsAt_ = version;
    return found_.get();
}

bool UntilReached(const UntilTarget& target) {
    PathLookup lookup(target.value);
    return UntilReached(target, lookup);
}

bool UntilReached(const UntilTarget& target, PathLookup& lookup) {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine)
        return false;
    if (target.kind == UntilTarget::Kind::Scene) {
        return engine->scenes().activeSceneName() == target.value && !engine->scenes().loading();
    }
    const engine::GameObject* object = lookup.Find();
    const bool active = object && !object->destroyPending() && object->activeInHierarchy();
    return target.kind == UntilTarget::Kind::Hidden ? !active : active;
}

namespace {

std::vector<RunStep> PressSteps(std::vector<std::string> paths) {
    std::vector<RunStep> steps;
    for (std::string& path : paths)
        steps.push_back({RunStep::Kind::Press, std::move(path), std::nullopt});
    return steps;
}

// Whether a touch on the object would be heard: a screen that binds its touch later (a popup whose
// background closes it once its rewards are shown) keeps an empty listener until then.
bool Listening(const engine::GameObject& object) {
    const auto handlers = object.GetComponents<engine::UIEventHandler>();
    if (handlers.empty())
        return true;
    for (engine::UIEventHandler* handler : handlers) {
        const auto* listener = dynamic_cast<engine::UIEventListener*>(handler);
        if (!listener || listener->onClick || listener->onPress)
            return true;
    }
    return false;
}

}  // namespace

PressQueue::PressQueue(std::vector<std::string> paths, double settleSeconds)
    : PressQueue(PressSteps(std::move(paths)), settleSeconds) {}

PressQueue::PressQueue(std::vector<RunStep> steps, double settleSeconds)
    : steps_(std::move(steps)), settleSeconds_(settleSeconds) {}

std::string PressQueue::pending() const {
    if (next_ >= steps_.size())
        return std::string();
    const RunStep& step = steps_[next_];
    return step.kind == RunStep::Kind::Wait ? step.wait->text : step.path;
}

PathLookup& PressQueue::Lookup() {
    const RunStep& step = steps_[next_];
    const std::string& path = step.kind == RunStep::Kind::Wait ? step.wait->value : step.path;
    if (lookup_.path() != path)
        lookup_ = PathLookup(path);
    return lookup_;
}

std::optional<std::string> PressQueue::Poll(double gameSeconds) {
    while (pendingIsWait()) {
        const UntilTarget& target = *steps_[next_].wait;
        if (!UntilReached(target, Lookup()))
            return std::nullopt;
        ++next_;
        readySince_.reset();
        lastStepAt_ = gameSeconds;
        if (onReached)
            onReached(target.text);
    }
    if (next_ >= steps_.size())
        return std::nullopt;
    if (steps_[next_].kind == RunStep::Kind::Type) {
        // A player types a moment after touching the field.
        if (gameSeconds - lastStepAt_ < settleSeconds_)
            return std::nullopt;
        const std::string& text = steps_[next_++].path;
        engine::Input::TypeText(text);
        lastStepAt_ = gameSeconds;
        if (onTyped)
            onTyped(text);
        return std::nullopt;
    }
    engine::GameObject* object = Lookup().Find();
    // Its components are looked at only once it shows: a hidden object waits without a search of them.
    const bool shown = object && !object->destroyPending() && object->activeInHierarchy();
    engine::UIButton* button = shown ? object->GetComponent<engine::UIButton>() : nullptr;
    const bool ready = shown && (button ? button->isEnabled() : Listening(*object));
    if (!ready) {
        readySince_.reset();
        return std::nullopt;
    }
    if (!readySince_)
        readySince_ = gameSeconds;
    if (gameSeconds - *readySince_ < settleSeconds_)
        return std::nullopt;
    if (button) {
        if (!button->Click())
            return std::nullopt;
    } else {
        // A touch selects what it presses, as on the device: a text field then takes the typing.
        engine::UICamera::SetSelectedObject(object);
        engine::UICamera::Tap(object);
    }
    readySince_.reset();
    lastStepAt_ = gameSeconds;
    return steps_[next_++].path;
}

std::string StoredDeviceIdentifier() {
    engine::DataFolder& folder = engine::DataFolder::Ins();
    if (auto stored = folder.ReadText(kDeviceIdFile)) {
        std::string id = stored.value;
        while (!id.empty() && (id.back() == '\n' || id.back() == '\r' || id.back() == ' '))
            id.pop_back();
        if (id.size() >= kMinDeviceIdLength)
            return id;
        engine::Debug::LogWarning("client: the stored device identifier is too short; making a new one");
    }
    std::string id = engine::LocalDevice::GenerateIdentifier();
    if (const engine::DataStatus written = folder.Write(kDeviceIdFile, id + "\n"); !written) {
        engine::Debug::LogError("client: cannot keep the device identifier: " + written.message);
    }
    return id;
}

std::string FindAssetsRoot(const std::string& programPath) {
    if (const char* env = std::getenv("CLIENT_ASSETS_ROOT"); env && *env)
        return env;
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::weakly_canonical(programPath, ec);
    if (!ec && !program.empty()) {
        // build/bin/client -> <repository>/assets
        const std::filesystem::path beside = program.parent_path().parent_path().parent_path() / "assets";
        if (std::filesystem::is_directory(beside / "scenes", ec))
            return beside.string();
    }
#ifdef CLIENT_SOURCE_DIR
    return std::string(CLIENT_SOURCE_DIR) + "/assets";
#else
    return "assets";
#endif
}

int RunClient(const RunSettings& settings, std::ostream& out, std::ostream& err) {
    const ClientOptions& options = settings.options;
    try {
        Define::Configure(options.config);
        LoadGameSettings(options.config);
    } catch (const ConfigError& e) {
        err << "client: " << e.what() << "\n";
        return 2;
    } catch (const std::exception& e) {
        err << "client: cannot read the configuration " << options.config << ": " << e.what() << "\n";
        return 2;
    }

    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    if (ec || !std::filesystem::is_directory(options.dataDir)) {
        err << "client: cannot use the data folder " << options.dataDir << ": " << ec.message() << "\n";
        return 1;
    }
    engine::DataFolder::Ins().SetPath(options.dataDir);
    engine::PlayerPrefs::Store().Open(options.dataDir);

    const std::string deviceId = options.deviceId ? *options.deviceId : StoredDeviceIdentifier();
    const engine::LocalServices& locals = engine::Services::Reset();
    if (!locals.device->SetUniqueIdentifier(deviceId)) {
        err << "client: the device identifier needs at least 11 characters\n";
        return 1;
    }
    // Two client programs on one development server chat through its relay.
    // The room's random visits draw from a stream of their own seeded alike: a road visits the same
    // rooms run after run.
    // Debug lines reach the error stream only when asked for; the setting before comes back after.
    struct DebugShown {
        bool before = engine::Debug::ShowingDebug();
        ~DebugShown() { engine::Debug::ShowDebug(before); }
    } debugShown;
    engine::Debug::ShowDebug(options.debugLog);
    if (options.battleSeed) {
        SeedBattleSeeds(*options.battleSeed);
        TestManager::SeedVisitDraws(*options.battleSeed);
    }
    if (options.chatRelay) {
        engine::Services::Set(
            std::make_shared<engine::NetChatService>(*engine::ParseChatRelayAddress(*options.chatRelay)));
    }
    // The player of a scripted run says yes to the system's permission dialogs.
    locals.device->SetDefaultPermissionAnswer(engine::PermissionAnswer::Granted);

    engine::EngineOptions engineOptions;
    engineOptions.assetsRoot = settings.assetsRoot;
    engineOptions.realClock = false;
    engine::Engine engine(engineOptions);

    double gameSeconds = 0;
    Transcript transcript(out, [&gameSeconds] { return gameSeconds; });
    RunMonitor monitor(options.until ? options.until->text : std::string(), options.maxGameSeconds,
                       settings.quietSeconds);
    transcript.onActivity = [&] { monitor.NoteActivity(gameSeconds); };
    BattleTranscript battleLines(transcript);
    // Older callers fill the presses alone; the command line fills both.
    PressQueue presses(options.steps.empty() ? PressSteps(options.presses) : options.steps);
    presses.onReached = [&](const std::string& what) {
        transcript.Line("reached", what);
        monitor.NoteActivity(gameSeconds);
    };
    presses.onTyped = [&](const std::string& text) {
        transcript.Line("type", "\"" + text + "\"");
        monitor.NoteActivity(gameSeconds);
    };
    // The system's dialogs (a permission request) show as the window losing and regaining the focus.
    const int focusHandler =
        locals.device->AddFocusHandler([&transcript, &monitor, &gameSeconds](bool hasFocus) {
            transcript.Line("focus", hasFocus ? "gained" : "lost");
            monitor.NoteActivity(gameSeconds);
        });
    PathLookup untilLookup(options.until ? options.until->value : std::string());
    for (const std::string& path : options.presses)
        transcript.Watch(path);
    for (const RunStep& step : options.steps) {
        if (step.wait && step.wait->kind != UntilTarget::Kind::Scene)
            transcript.Watch(step.wait->value);
    }
    if (options.until && options.until->kind != UntilTarget::Kind::Scene)
        transcript.Watch(options.until->value);

    int exitCode = 1;
    try {
        engine::AttachPlatformServices(engine);
        engine::Services::Attach(engine);
        RegisterGameClasses();
        transcript.Attach();
        StartSharedManagers();

        // The first scene is opened by the engine, as a player's device opens it; later switches go
        // through the scene manager.
        engine.scenes().LoadSceneAsync(kStartScene);
        std::string scene = engine.scenes().activeSceneName();
        // The server is real: while a request is with it, a frame waits on the transfer (a step at
        // most) and lasts the wall time that passed, so game time keeps pace with the wall clock and
        // the game's time-outs and the server's time tolerance see real durations. Work on the worker
        // jobs (the master-data load) is real time too, and is waited for the same way.
        bool waitingOnServer = false;
        bool waitingOnJobs = false;
        // The chat relay is real as well: while it owes an answer, a frame lasts a little wall time.
        bool waitingOnChat = false;
        const auto stepLimit = std::chrono::milliseconds(std::max(1, static_cast<int>(settings.step * 1000)));
        auto frameStart = std::chrono::steady_clock::now();
        while (true) {
            double step = settings.step;
            if (waitingOnServer || waitingOnJobs || waitingOnChat) {
                if (waitingOnServer) {
                    engine::HttpClient::Ins().Wait(stepLimit);
                } else if (waitingOnJobs) {
                    engine::JobSystem::Ins().WaitForAny(stepLimit);
                } else {
                    std::this_thread::sleep_for(stepLimit / 4);
                }
                step = std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count();
            }
            frameStart = std::chrono::steady_clock::now();
            // Events during a frame carry the time the frame ends at.
            gameSeconds += step;
            engine.Step(step);
            transcript.AfterFrame();
            battleLines.AfterFrame();
            if (engine.scenes().activeSceneName() != scene) {
                scene = engine.scenes().activeSceneName();
                SceneBecameCurrent();
            }
            if (std::optional<std::string> pressed = presses.Poll(gameSeconds)) {
                transcript.Line("press", *pressed);
                monitor.NoteActivity(gameSeconds);
            }
            if (engine.quitRequested() || locals.device->QuitRequested()) {
                const int code = locals.device->ExitCode();
                transcript.Line("end", "the client quit" +
                                           (code ? " with code " + std::to_string(code) : std::string()) +
                                           " (exit " + std::to_string(code ? 1 : 0) + ")");
                exitCode = code ? 1 : 0;
                break;
            }
            RunObservation seen;
            seen.gameSeconds = gameSeconds;
            seen.requestInFlight = transcript.requestsInFlight() > 0;
            seen.sceneLoading = engine.scenes().loading();
            // The target counts once every step is made: a road may pass its scene on the way.
            seen.untilReached =
                options.until && presses.pending().empty() && UntilReached(*options.until, untilLookup);
            (presses.pendingIsWait() ? seen.pendingWait : seen.pendingPress) = presses.pending();
            if (std::optional<RunVerdict> verdict = monitor.Check(seen)) {
                transcript.Line("end", verdict->reason + " (exit " + std::to_string(verdict->exitCode) + ")");
                exitCode = verdict->exitCode;
                break;
            }
            waitingOnServer = seen.requestInFlight;
            // Work off the frame (the master-data reader) paces the frames the same way, so its wall
            // time passes as game time and a slow machine cannot make it look like a stall.
            waitingOnJobs = engine::JobSystem::Ins().Busy();
            waitingOnChat = engine::NetChatClient::AwaitingRelay();
        }
        if (settings.atEnd)
            settings.atEnd(engine);
    } catch (const std::exception& e) {
        transcript.Line("end", std::string("error: ") + e.what() + " (exit 1)");
        exitCode = 1;
    }
    locals.device->RemoveFocusHandler(focusHandler);
    transcript.Detach();
    engine::PlayerPrefs::Store().Save();
    engine::HttpClient::Ins().AbortAll();
    return exitCode;
}

}  // namespace client
