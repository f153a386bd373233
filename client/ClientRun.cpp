#include "client/ClientRun.h"

#include "engine/services/NetChat.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <thread>

#include <fmt/format.h>

#include "battle/BattleRandom.h"
#include "boot/Define.h"
#include "client/BattleTranscript.h"
#include "client/GameWiring.h"
#include "client/RunMonitor.h"
#include "client/Transcript.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/BundleCache.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Scenes.h"
#include "engine/core/TreeVersion.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Http.h"
#include "engine/platform/Jobs.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/services/LocalDevice.h"
#include "engine/services/LocalPushService.h"
#include "engine/services/LocalStoreService.h"
#include "engine/services/Services.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "social/myroom/characters/TestChar.h"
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

// One name of a path: "PF_Item(Clone)#2" is the second sibling named "PF_Item(Clone)"; without a
// count (0) any sibling of the name that leads on to the rest of the path.
struct PathName {
    std::string_view name;
    int nth = 0;
};

PathName ReadName(std::string_view text) {
    const size_t hash = text.rfind('#');
    if (hash == std::string_view::npos || hash == 0 || hash + 1 == text.size())
        return {text, 0};
    int nth = 0;
    for (char c : text.substr(hash + 1)) {
        if (c < '0' || c > '9' || nth > 100000)
            return {text, 0};
        nth = nth * 10 + (c - '0');
    }
    if (nth < 1)
        return {text, 0};
    return {text.substr(0, hash), nth};
}

// The N-th child of `from` named `name` (from 1), children on their way out not counted.
engine::Transform* NthChild(const engine::Transform* from, std::string_view name, int nth) {
    for (engine::Transform* child : from->children()) {
        if (child->name() != name || child->gameObject()->destroyPending())
            continue;
        if (--nth == 0)
            return child;
    }
    return nullptr;
}

// Where `child` stands among its parent's children of its name (from 1), as NthChild counts.
int NthOf(const engine::Transform& child) {
    const engine::Transform* parent = child.parent();
    if (!parent)
        return 1;
    int nth = 0;
    for (const engine::Transform* sibling : parent->children()) {
        if (sibling->name() != child.name() || sibling->gameObject()->destroyPending())
            continue;
        ++nth;
        if (sibling == &child)
            return nth;
    }
    return 0;
}

// The object at `path` below `from` (inactive objects included).
engine::Transform* Walk(const engine::Transform* from, std::string_view path) {
    const SplitPath split = Split(path);
    const PathName name = ReadName(split.head);
    const bool last = path.find('/') == std::string_view::npos;
    if (name.nth > 0) {
        engine::Transform* child = NthChild(from, name.name, name.nth);
        if (!child || last)
            return child;
        return Walk(child, split.rest);
    }
    for (engine::Transform* child : from->children()) {
        if (child->name() != name.name)
            continue;
        if (last)
            return child;
        if (engine::Transform* hit = Walk(child, split.rest))
            return hit;
    }
    return nullptr;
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
    const PathName name = ReadName(head);
    const std::vector<engine::GameObject*> roots = engine::GameObject::AllRoots();
    std::vector<engine::GameObject*> heads;
    for (engine::GameObject* root : roots) {
        if (root->name() == name.name && !root->destroyPending())
            heads.push_back(root);
    }
    for (engine::GameObject* root : roots) {
        if (!root->destroyPending())
            HeadsBelow(root->transform(), name.name, heads);
    }
    if (name.nth > 0) {
        if (static_cast<size_t>(name.nth) > heads.size())
            return {};
        return {heads[static_cast<size_t>(name.nth) - 1]};
    }
    return heads;
}

engine::GameObject* Below(engine::GameObject* head, std::string_view rest) {
    if (rest.empty())
        return head;
    engine::Transform* t = Walk(head->transform(), rest);
    return t ? t->gameObject() : nullptr;
}

// Whether the object and its parents carry the path's names, last first (the first name may be a
// root's or, for a UI root below a holder, any object's; one with a count is looked for again).
bool NamedAt(const engine::GameObject& object, std::string_view path) {
    const engine::Transform* t = object.transform();
    while (t) {
        const size_t slash = path.rfind('/');
        const PathName name = ReadName(slash == std::string_view::npos ? path : path.substr(slash + 1));
        if (t->name() != name.name)
            return false;
        if (slash == std::string_view::npos)
            return name.nth == 0;
        if (name.nth > 0 && NthOf(*t) != name.nth)
            return false;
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
        if (!head || head->destroyPending() || head->name() != ReadName(split.head).name)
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
    if (target.kind == UntilTarget::Kind::Label) {
        const auto* label = active ? object->GetComponent<engine::UILabel>() : nullptr;
        return label && label->text() == target.shows;
    }
    if (target.kind == UntilTarget::Kind::Sprite) {
        const auto* sprite = active ? object->GetComponent<engine::UISprite>() : nullptr;
        return sprite && sprite->spriteName() == target.shows;
    }
    if (target.kind == UntilTarget::Kind::Clip) {
        auto* skeleton = active ? object->GetComponent<engine::SkeletonAnimation>() : nullptr;
        return skeleton && skeleton->AnimationName() == target.shows;
    }
    return target.kind == UntilTarget::Kind::Hidden ? !active : active;
}

namespace {

std::vector<RunStep> PressSteps(std::vector<std::string> paths) {
    std::vector<RunStep> steps;
    for (std::string& path : paths)
        steps.push_back({RunStep::Kind::Press, std::move(path), std::nullopt});
    return steps;
}

// Whether the object's touch area takes a touch: none of its own, or one switched on (a switched-off
// collider lets the finger through to what lies behind).
bool Touchable(const engine::GameObject& object) {
    const auto colliders = object.GetComponents<engine::Collider>();
    return colliders.empty() || std::any_of(colliders.begin(), colliders.end(),
                                            [](const engine::Collider* c) { return c->enabled(); });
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
    if (step.kind == RunStep::Kind::Back)
        return "back";
    if (step.kind == RunStep::Kind::Background)
        return "background";
    return step.kind == RunStep::Kind::Wait ? step.wait->text : step.path;
}

PathLookup& PressQueue::Lookup() {
    const RunStep& step = steps_[next_];
    const std::string& path = step.kind == RunStep::Kind::Wait ? step.wait->value : step.path;
    if (lookup_.path() != path)
        lookup_ = PathLookup(path);
    return lookup_;
}

void PressQueue::Line(std::string_view kind, const std::string& detail) {
    if (onLine)
        onLine(kind, detail);
}

namespace {

std::string Seconds(double seconds) {
    return fmt::format("{:g} s", seconds);
}

// The transcript's line of a touch step: its kind and what follows it.
std::pair<std::string_view, std::string> StepLine(const RunStep& step) {
    switch (step.kind) {
        case RunStep::Kind::Hold:
            return {"hold", step.path + " for " + Seconds(step.seconds)};
        case RunStep::Kind::Drag:
            return {"drag", fmt::format("{} by ({:g}, {:g}) in {}", step.path, step.dx, step.dy,
                                        Seconds(step.seconds))};
        case RunStep::Kind::Drop:
            return {"drop", step.path + " on " + step.to + " in " + Seconds(step.seconds)};
        case RunStep::Kind::Scroll:
            return {"scroll", fmt::format("{} by {:g}", step.path, step.amount)};
        case RunStep::Kind::Pinch:
            return {"pinch", fmt::format("{} by {:g}", step.path, step.amount)};
        case RunStep::Kind::Back:
            return {"back", std::string()};
        case RunStep::Kind::Tap:
            return {"tap", step.path};
        default:
            return {"press", step.path};
    }
}

}  // namespace

void PressQueue::Poll(double gameSeconds) {
    // A touch under way goes on until its finger is lifted; the next step waits for it.
    if (touch_.busy()) {
        if (!touch_.Advance(gameSeconds))
            return;
        for (const DeviceTouch::Change& change : touch_.changes())
            Line(change.kind, change.detail);
        ++next_;
        readySince_.reset();
        lastStepAt_ = gameSeconds;
    }
    while (pendingIsWait()) {
        const RunStep& wait = steps_[next_];
        const UntilTarget& target = *wait.wait;
        if (wait.realSeconds > 0 && !otherSince_) {
            otherSince_ = gameSeconds;
            Line("waiting", fmt::format("{} (another player's doing; at most {:g} real seconds)", target.text,
                                        wait.realSeconds));
        }
        if (!UntilReached(target, Lookup())) {
            // The run steps the game with the wall clock while it waits on another player, so these
            // game seconds are real ones.
            if (otherSince_ && gameSeconds - *otherSince_ > wait.realSeconds)
                otherWaitRanOut_ = true;
            return;
        }
        ++next_;
        readySince_.reset();
        otherSince_.reset();
        lastStepAt_ = gameSeconds;
        Line("reached", target.text);
    }
    if (next_ >= steps_.size())
        return;
    const RunStep& step = steps_[next_];
    if (step.kind == RunStep::Kind::Background) {
        // The player leaves a moment after the step before, stays away, and comes back.
        if (!awaySince_) {
            if (gameSeconds - lastStepAt_ < settleSeconds_)
                return;
            Line("background", "for " + Seconds(step.seconds));
            awaySince_ = gameSeconds;
            if (setFocus)
                setFocus(false);
            return;
        }
        if (gameSeconds - *awaySince_ < step.seconds)
            return;
        awaySince_.reset();
        if (setFocus)
            setFocus(true);
        ++next_;
        lastStepAt_ = gameSeconds;
        return;
    }
    if (step.kind == RunStep::Kind::Type || step.kind == RunStep::Kind::Back) {
        // A player types, or reaches for the back key, a moment after the step before.
        if (gameSeconds - lastStepAt_ < settleSeconds_)
            return;
        if (step.kind == RunStep::Kind::Back) {
            Line("back", "");
            touch_.Begin(step, nullptr, gameSeconds);
            return;
        }
        engine::Input::TypeText(step.path);
        ++next_;
        lastStepAt_ = gameSeconds;
        Line("type", "\"" + step.path + "\"");
        return;
    }
    engine::GameObject* object = Lookup().Find();
    // Its components are looked at only once it shows: a hidden object waits without a search of them.
    const bool shown = object && !object->destroyPending() && object->activeInHierarchy();
    engine::UIButton* button = shown ? object->GetComponent<engine::UIButton>() : nullptr;
    // A tap lands as soon as its object shows, whatever takes it; a press waits until the object takes
    // touches: its button enabled, else a listener bound and its touch area switched on.
    const bool ready = shown && (step.kind == RunStep::Kind::Tap ||
                                 (button ? button->isEnabled() : Listening(*object) && Touchable(*object)));
    // A drop waits for the place it lets go over as well.
    engine::GameObject* dropOn = nullptr;
    if (step.kind == RunStep::Kind::Drop) {
        dropOn = PathLookup(step.to).Find();
        if (dropOn && (dropOn->destroyPending() || !dropOn->activeInHierarchy()))
            dropOn = nullptr;
    }
    if (!ready || (step.kind == RunStep::Kind::Drop && !dropOn)) {
        readySince_.reset();
        return;
    }
    if (!readySince_)
        readySince_ = gameSeconds;
    if (gameSeconds - *readySince_ < settleSeconds_)
        return;
    const auto [kind, detail] = StepLine(step);
    Line(kind, detail);
    touch_.Begin(step, object, gameSeconds, dropOn);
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
    // The bundle cache is this data folder's: a later run in the same process (another install)
    // must not find the bundles an earlier one kept elsewhere, even from a server on the same address.
    engine::BundleCache::Ins().SetFolder(engine::DataFolder::Ins().Path() / "bundles");
    engine::PlayerPrefs::Store().Open(options.dataDir);
    // The download cache reads this run's folder: the one an earlier run in the process chose would
    // answer for bundles this folder never held, by their address on a server that reused a port.
    engine::BundleCache::Ins().SetFolder(engine::DataFolder::Ins().Path() / "bundles");

    const std::string deviceId = options.deviceId ? *options.deviceId : StoredDeviceIdentifier();
    const engine::LocalServices& locals = engine::Services::Reset();
    if (!locals.device->SetUniqueIdentifier(deviceId)) {
        err << "client: the device identifier needs at least 11 characters\n";
        return 1;
    }
    // The store's order ids go on from the install's last run: the server takes each one once.
    locals.store->KeepOrdersIn(engine::DataFolder::Ins().Path());
    // Debug lines reach the error stream only when asked for; the setting before comes back after.
    struct DebugShown {
        bool before = engine::Debug::ShowingDebug();
        ~DebugShown() { engine::Debug::ShowDebug(before); }
    } debugShown;
    engine::Debug::ShowDebug(options.debugLog);
    // The room's random visits and where its characters stand and walk draw from streams of their own
    // seeded alike: a road visits the same rooms and finds the characters where it found them before.
    if (options.battleSeed) {
        SeedBattleSeeds(*options.battleSeed);
        TestManager::SeedVisitDraws(*options.battleSeed);
        TestChar::SeedDraws(*options.battleSeed);
    }
    // Two client programs on one development server chat through its relay.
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
    presses.onLine = [&](std::string_view kind, const std::string& detail) {
        transcript.Line(kind, detail);
        monitor.NoteActivity(gameSeconds);
    };
    // A background step is the device's window losing the focus and gaining it again; the local
    // notifications the game schedules while it is away show as they are scheduled.
    presses.setFocus = [&locals, &transcript](bool hasFocus) {
        const size_t before = locals.notifications->ScheduledNotifications().size();
        locals.device->SetFocus(hasFocus);
        const auto& scheduled = locals.notifications->ScheduledNotifications();
        for (size_t i = before; i < scheduled.size(); ++i) {
            const engine::LocalNotification& n = scheduled[i].notification;
            const auto delay =
                std::chrono::round<std::chrono::seconds>(n.fireTime - std::chrono::system_clock::now());
            transcript.Line("notice", fmt::format("{} in {} s: \"{}\" | \"{}\"", n.channelId,
                                                  std::max<long long>(0, delay.count()), n.title, n.text));
        }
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
        if (!step.wait && step.kind != RunStep::Kind::Type && step.kind != RunStep::Kind::Back &&
            step.kind != RunStep::Kind::Background)
            transcript.Watch(step.path);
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
        // Another player's client is real too: while a step waits on it, every frame lasts its step
        // of wall time, so the game waits as long as the other player takes.
        bool waitingOnOther = false;
        size_t urlsShown = locals.device->OpenedUrls().size();
        const auto stepLimit = std::chrono::milliseconds(std::max(1, static_cast<int>(settings.step * 1000)));
        auto frameStart = std::chrono::steady_clock::now();
        while (true) {
            double step = settings.step;
            if (waitingOnServer || waitingOnJobs || waitingOnChat || waitingOnOther) {
                if (waitingOnOther && !waitingOnServer && !waitingOnJobs) {
                    std::this_thread::sleep_until(frameStart + stepLimit);
                } else if (waitingOnServer) {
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
            // A page handed to the system's browser (a store, the community, the help desk) shows as
            // its address; its query (the help desk's sealed block) is left out.
            for (const auto& urls = locals.device->OpenedUrls(); urlsShown < urls.size(); ++urlsShown) {
                const std::string& url = urls[urlsShown];
                const size_t query = url.find('?');
                transcript.Line("browser",
                                query == std::string::npos ? url : url.substr(0, query) + " (a query)");
                monitor.NoteActivity(gameSeconds);
            }
            if (engine.scenes().activeSceneName() != scene) {
                scene = engine.scenes().activeSceneName();
                SceneBecameCurrent();
            }
            presses.Poll(gameSeconds);
            if (presses.away())
                monitor.NoteActivity(gameSeconds);
            if (engine.quitRequested() || locals.device->QuitRequested()) {
                const int code = locals.device->ExitCode();
                transcript.Line("end", "the client quit" +
                                           (code ? " with code " + std::to_string(code) : std::string()) +
                                           " (exit " + std::to_string(code ? 1 : 0) + ")");
                exitCode = code ? 1 : 0;
                break;
            }
            if (presses.otherWaitRanOut()) {
                transcript.Line("end", "stuck: " + presses.pending() +
                                           " was not reached in the real seconds it was given (exit 1)");
                exitCode = 1;
                break;
            }
            waitingOnOther = presses.pendingIsOtherWait();
            // Another player's doing is on its way: the run is not quiet meanwhile.
            if (waitingOnOther)
                monitor.NoteActivity(gameSeconds);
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
