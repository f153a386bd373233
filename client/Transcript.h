// The run's transcript: one line per event a player or a tester would want to see, stamped with
// the game time, in the form
//   [   12.350] KIND DETAIL
// Kinds: "scene" (the scene that became current), "template" (name, and the parent's path),
// "copy" (an object duplicated), "popup" (a popup or notice with the texts of its labels), "label"
// (a label's path and new text, "(hidden)" when not active), "request" and "reply" (HTTP method and
// path; the status or the transport error), "call" (a server call's path and how it ended, with its
// result code), "shown" and "hidden" (an object the run touches or waits for), the touch steps
// ("press", "hold", "drag", "scroll", "pinch", "back") and what a drag, wheel or pinch moved ("moved",
// "scaled", "zoomed"), "reached" (a wait that holds), "type", "focus" (the window lost or gained the focus,
// as around a system dialog), a battle's lines (client/BattleTranscript.h), and the closing "end". Keys,
// tokens, forms and reply bodies are never printed: requests show only their path.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "client/ClientRun.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scenes.h"
#include "engine/core/Template.h"
#include "engine/platform/Http.h"
#include "engine/ui/UILabel.h"

struct ServerCall;
struct ServerCallResult;

namespace client {

class Transcript {
  public:
    using Clock = std::function<double()>;

    // A label that changed more often than this stops being printed when it goes back to texts it
    // showed before (a loading animation); a text it never showed is always printed.
    static constexpr int kLabelChangesShown = 20;
    // A label whose text grows by what is appended (a line typed out) is printed once it has stood
    // this long unchanged, or as soon as it changes otherwise.
    static constexpr double kTypedTextQuietSeconds = 0.5;

    Transcript(std::ostream& out, Clock clock);
    ~Transcript();
    Transcript(const Transcript&) = delete;
    Transcript& operator=(const Transcript&) = delete;

    // Installs the label, instantiate, HTTP and server-call observers; Detach (or the destructor)
    // puts back what was there.
    void Attach(engine::HttpClient& http = engine::HttpClient::Ins());
    void Detach();

    // Once after each frame: the scene that became current, the popups built during the frame and
    // the watched objects that were shown or hidden.
    void AfterFrame();
    // Prints "shown PATH" and "hidden PATH" when the object at PATH (see FindByPath) becomes active
    // or stops being active: the objects a run presses or waits for.
    void Watch(std::string path);

    void Line(std::string_view kind, std::string_view detail);

    // Runs for each event a player would see (a new object, a label's new text, a scene switch).
    std::function<void()> onActivity;
    // Requests sent and not yet ended.
    int requestsInFlight() const { return inFlight_; }

    // Templates whose instances are popups or notices: their lines carry their texts.
    static bool IsPopupName(std::string_view templateName);
    // "UI Root/AnchorCenter/login"; empty for nullptr.
    static std::string PathOf(const engine::GameObject* object);
    // The path part of a URL ("api/Start/GetClientVersionNewEX"), without host or query.
    static std::string UrlPath(std::string_view url);

  private:
    void OnLabel(engine::UILabel& label);
    void OnInstantiate(const engine::InstantiateEvent& event);
    void OnSent(const engine::HttpRequest& request);
    void OnDone(const engine::HttpRequest& request);
    bool InsidePendingPopup(const engine::GameObject* object) const;
    // Prints the typed texts that have stood still long enough (all of them with `all`).
    void FlushTyped(bool all);
    // A label's line, unless the label is cycling through texts it printed before.
    void PrintLabel(const std::string& path, const std::string& text, bool hidden);
    void Activity();

    std::ostream& out_;
    Clock clock_;
    bool attached_ = false;
    engine::HttpClient* http_ = nullptr;
    engine::UILabel::TextChanged previousLabelHook_;
    engine::InstantiateObserver previousInstantiate_;
    engine::HttpClient::Observer previousHttp_;
    std::function<void(const std::string&, const std::string&)> previousScene_;
    std::function<void(const ::ServerCall&, const ::ServerCallResult&)> previousEnded_;

    std::string scene_;
    int inFlight_ = 0;
    std::vector<engine::Ref<engine::GameObject>> pendingPopups_;
    std::map<std::string, int> labelChanges_;
    std::map<std::string, std::set<std::string>> labelTexts_;    // every text a label showed
    std::map<std::string, std::set<std::string>> printedTexts_;  // the texts printed
    // The last text of each label, and the typed ones not printed yet.
    std::map<std::string, std::string> lastText_;
    struct Typed {
        std::string text;
        bool hidden = false;
        double at = 0;  // game time of its last change
    };
    std::map<std::string, Typed> typed_;
    std::set<std::string> cycling_;  // labels whose "keeps changing" line is out
    struct Watched {
        bool shown = false;
        PathLookup lookup;
    };
    std::map<std::string, Watched> watched_;
};

}  // namespace client
