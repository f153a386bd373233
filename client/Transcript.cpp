/*
 * Turns what the engine reports into stamped text lines, by hooking label changes, instantiations,
 * HTTP traffic, scene switches and ended server calls. Some events are printed inside their hook.
 * Others wait: popups until AfterFrame, when their labels are filled, and growing label texts
 * until they have stood still or changed otherwise. AfterFrame must therefore run after each
 * frame, and Detach prints the label texts still held before it gives the hooks back. Label
 * history is kept by path rather than by object, so two labels with the same path share their
 * counts and texts.
 */
#include "client/Transcript.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "boot/ServerCall.h"
#include "client/ClientRun.h"
#include "engine/core/Engine.h"
#include "engine/core/Scenes.h"

namespace client {

namespace {

// Escapes line breaks only, so a label of several lines stays on one transcript line. Quotes and
// backslashes inside the text pass through as they are.
std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// The lambda takes unsigned char because std::tolower is undefined for negative values, which
// bytes of UTF-8 text can be where char is signed.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

std::string Outcome(const ServerCallResult& result) {
    using O = ServerCallResult::Outcome;
    switch (result.outcome) {
        case O::TransportError:
            return "transport error";
        case O::TimestampRefused:
            return "request time refused";
        case O::ServerFailure:
            return "server failure";
        case O::SessionEnded:
            return "refused, no session (state " + std::to_string(result.code) + ")";
        case O::Unreadable:
            return "reply unreadable";
        case O::Success:
            return "result 1";
        case O::CopyFailed:
            return "result 1, copy stopped";
        case O::Failure:
            return "result " + std::to_string(result.code);
    }
    return "?";
}

}  // namespace

Transcript::Transcript(std::ostream& out, Clock clock) : out_(out), clock_(std::move(clock)) {}

// The installed hooks capture this, so they must be gone before the members are destroyed.
Transcript::~Transcript() {
    Detach();
}

void Transcript::Attach(engine::HttpClient& http) {
    if (attached_)
        return;
    attached_ = true;
    // Kept as a bare pointer and used again by Detach, so the client has to outlive the
    // attachment.
    http_ = &http;
    // Takes the current scene as already known; otherwise the first AfterFrame would report it as
    // a switch.
    if (engine::Engine* engine = engine::Engine::Current())
        scene_ = engine->scenes().activeSceneName();
    // The earlier label, instantiate, scene and ended hooks are only stored for Detach and stay
    // silent meanwhile. The HTTP observer differs: OnSent and OnDone pass their events on to it.
    previousLabelHook_ = engine::UILabel::SetTextChangedHook(
        [this](engine::UILabel& label, const std::string&) { OnLabel(label); });
    previousInstantiate_ = engine::SetInstantiateObserver(
        [this](const engine::InstantiateEvent& event) { OnInstantiate(event); });
    previousHttp_ = http.SetObserver({[this](const engine::HttpRequest& r) { OnSent(r); },
                                      [this](const engine::HttpRequest& r) { OnDone(r); }});
    previousScene_ = engine::SetSceneActivationObserver([this](const std::string& scene, const std::string&) {
        scene_ = scene;
        Line("scene", scene);
        Activity();
    });
    previousEnded_ = std::move(ServerCallHooks::Ins().ended);
    ServerCallHooks::Ins().ended = [this](const ServerCall& call, const ServerCallResult& result) {
        Line("call", call.path + ": " + Outcome(result));
    };
}

void Transcript::Detach() {
    if (!attached_)
        return;
    // Comes first so that a text still being typed is printed while the transcript is attached,
    // however recent it is.
    FlushTyped(true);
    attached_ = false;
    engine::UILabel::SetTextChangedHook(std::move(previousLabelHook_));
    engine::SetInstantiateObserver(std::move(previousInstantiate_));
    http_->SetObserver(std::move(previousHttp_));
    engine::SetSceneActivationObserver(std::move(previousScene_));
    ServerCallHooks::Ins().ended = std::move(previousEnded_);
}

void Transcript::Line(std::string_view kind, std::string_view detail) {
    // Without a clock the stamp is 0. The flush after each line keeps the transcript complete up
    // to the last event if the process dies.
    out_ << fmt::format("[{:9.3f}] {} {}\n", clock_ ? clock_() : 0.0, kind, detail);
    out_.flush();
}

void Transcript::Activity() {
    if (onActivity)
        onActivity();
}

// Matches a mark anywhere in the name, ignoring case: "Shop_Pop" matches through "_pop", while
// "ShopPop" matches nothing, having neither "popup" nor "_pop".
bool Transcript::IsPopupName(std::string_view templateName) {
    // Popups, the notices and the game-stop screens (maintenance, new version) by their names.
    static const char* const kMarks[] = {"popup", "_pop", "notice", "gamestop"};
    const std::string name = Lower(templateName);
    for (const char* mark : kMarks) {
        if (name.find(mark) != std::string::npos)
            return true;
    }
    return false;
}

std::string Transcript::PathOf(const engine::GameObject* object) {
    std::vector<std::string> names;
    // Climbs from the object to its root, so the names come leaf first and are joined in reverse
    // below.
    for (const engine::Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
        names.push_back(t->name());
    }
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!path.empty())
            path += "/";
        path += *it;
    }
    return path;
}

std::string Transcript::UrlPath(std::string_view url) {
    if (const size_t scheme = url.find("://"); scheme != std::string_view::npos) {
        // Searching from behind "://" skips the slashes of the scheme; a URL that ends with its
        // host gives an empty path.
        const size_t slash = url.find('/', scheme + 3);
        url = slash == std::string_view::npos ? std::string_view() : url.substr(slash);
    }
    if (const size_t query = url.find_first_of("?#"); query != std::string_view::npos)
        url = url.substr(0, query);
    while (!url.empty() && url.front() == '/')
        url.remove_prefix(1);
    return std::string(url);
}

// The object itself counts too, as the climb starts at its own transform.
bool Transcript::InsidePendingPopup(const engine::GameObject* object) const {
    for (const engine::Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
        for (const auto& popup : pendingPopups_) {
            if (popup.get() == t->gameObject())
                return true;
        }
    }
    return false;
}

void Transcript::OnLabel(engine::UILabel& label) {
    const engine::GameObject* object = label.gameObject();
    // A popup built this frame is printed whole at the end of the frame.
    if (InsidePendingPopup(object))
        return;
    const std::string path = PathOf(object);
    const std::string& text = label.text();
    const bool hidden = object && !object->activeInHierarchy();
    // A line being typed out: only the whole of it is printed, once it stands.
    auto last = lastText_.find(path);
    // A label cleared (the start of a typed line) or growing by what is appended is held until it
    // stands; a label's first text is printed at once.
    const bool grows = last != lastText_.end() && text.size() > last->second.size() &&
                       text.starts_with(last->second) && (!last->second.empty() || typed_.contains(path));
    // Must follow the growth test, which needs the old text. From here on, last only tells whether
    // the label was known before: a map insertion leaves both a found iterator and end() valid.
    lastText_[path] = text;
    const double now = clock_ ? clock_() : 0.0;
    // A known label going "", "H", "He" lands here for the last two steps, each replacing the held
    // text and restarting its wait, so only "He" is printed.
    if (grows) {
        if (labelTexts_[path].insert(text).second)
            Activity();
        typed_[path] = {text, hidden, now};
        return;
    }
    // The held text is finished by this different one, so it is printed first to keep the order.
    // It is copied because the erase destroys the entry.
    if (auto held = typed_.find(path); held != typed_.end()) {
        const Typed whole = held->second;
        typed_.erase(held);
        PrintLabel(path, whole.text, whole.hidden);
    }
    // A label going back to a text it showed before (a blinking or cycling label) is no progress.
    if (labelTexts_[path].insert(text).second)
        Activity();
    // Clearing a known label may start a typed line, so the empty text is held. If nothing
    // follows, FlushTyped prints it as "".
    if (text.empty() && last != lastText_.end()) {
        typed_[path] = {text, hidden, now};
        return;
    }
    PrintLabel(path, text, hidden);
}

// A label blinking between "On" and "Off" gets 20 lines; the 21st call prints the "keeps changing"
// line and later repeats print nothing. The count still rises on suppressed calls.
void Transcript::PrintLabel(const std::string& path, const std::string& text, bool hidden) {
    const bool fresh = printedTexts_[path].insert(text).second;
    const int changes = ++labelChanges_[path];
    if (changes > kLabelChangesShown && !fresh) {
        if (cycling_.insert(path).second)
            Line("label", path + " keeps changing; further changes not shown");
        return;
    }
    Line("label", path + " " + Quoted(text) + (hidden ? " (hidden)" : ""));
}

void Transcript::FlushTyped(bool all) {
    const double now = clock_ ? clock_() : 0.0;
    for (auto it = typed_.begin(); it != typed_.end();) {
        // A text last changed at 3.0 is kept at 3.4 and printed at 3.5, as the wait is over once
        // it reaches the limit.
        if (!all && now - it->second.at < kTypedTextQuietSeconds) {
            ++it;
            continue;
        }
        const Typed whole = it->second;
        const std::string path = it->first;
        it = typed_.erase(it);
        PrintLabel(path, whole.text, whole.hidden);
    }
}

void Transcript::OnInstantiate(const engine::InstantiateEvent& event) {
    Activity();
    // Only instances of templates are held back as popups; a copied object gets its line at once,
    // whatever its name.
    if (!event.copy && IsPopupName(event.source)) {
        pendingPopups_.emplace_back(event.instance);
        return;
    }
    const engine::Transform* parent = event.instance->transform()->parent();
    const std::string under = parent ? " under " + PathOf(parent->gameObject()) : "";
    Line(event.copy ? "copy" : "template", event.instance->name() + under);
}

void Transcript::OnSent(const engine::HttpRequest& request) {
    ++inFlight_;
    Line("request", std::string(request.Method() == engine::HttpMethod::Post ? "POST " : "GET ") +
                        UrlPath(request.Url()));
    // A watcher set before the run (a test reading what was sent) still hears every request.
    if (previousHttp_.sent)
        previousHttp_.sent(request);
}

// The count stops at zero because a request sent before Attach can end afterwards without having
// been counted.
void Transcript::OnDone(const engine::HttpRequest& request) {
    if (inFlight_ > 0)
        --inFlight_;
    const std::string path = UrlPath(request.Url());
    if (request.IsTransportError()) {
        Line("reply", path + ": transport error (" + request.Error() + ")");
    } else {
        Line("reply", path + ": HTTP " + std::to_string(request.StatusCode()));
    }
    if (previousHttp_.done)
        previousHttp_.done(request);
}

void Transcript::Watch(std::string path) {
    // The lookup is built before the path is moved into the map key. Watching the same path again
    // keeps the first entry and its state. Entries start as not shown, so an object already active
    // gives a "shown" line at the next AfterFrame.
    PathLookup lookup(path);
    watched_.emplace(std::move(path), Watched{false, std::move(lookup)});
}

void Transcript::AfterFrame() {
    FlushTyped(false);
    if (engine::Engine* engine = engine::Engine::Current()) {
        const std::string& scene = engine->scenes().activeSceneName();
        // Scene switches are heard as they happen; this catches one made some other way.
        if (scene != scene_) {
            scene_ = scene;
            Line("scene", scene);
            Activity();
        }
    }
    std::vector<engine::Ref<engine::GameObject>> popups = std::move(pendingPopups_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    pendingPopups_.clear();
    for (const auto& ref : popups) {
        engine::GameObject* popup = ref.get();
        // A popup destroyed in the frame that built it leaves no line.
        if (!popup || popup->destroyPending())
            continue;
        std::string texts;
        for (const engine::UILabel* label : popup->GetComponentsInChildren<engine::UILabel>()) {
            if (label->text().empty())
                continue;
            texts += (texts.empty() ? ": " : " | ") + Quoted(label->text());
        }
        const engine::Transform* parent = popup->transform()->parent();
        const std::string under = parent ? " under " + PathOf(parent->gameObject()) : "";
        Line("popup", popup->name() + under + texts + (popup->activeInHierarchy() ? "" : " (hidden)"));
    }
    for (auto& [path, watched] : watched_) {
        // Looked up anew each frame, so an object made later is found; one that is missing counts
        // as hidden.
        const engine::GameObject* object = watched.lookup.Find();
        const bool now = object && object->activeInHierarchy();
        if (now == watched.shown)
            continue;
        watched.shown = now;
        Line(now ? "shown" : "hidden", path);
        Activity();
    }
}

}  // namespace client
