/*
 * Turns driver calls into input state that changes frame by frame. A driver call goes through
 * Queue, which installs the engine hook if needed, appends an event and wakes the hook. BeginFrame
 * then ends what lasted one frame, has TakeEvents apply as much of the queue as one frame may
 * take, wakes the touch waits and calls the listeners. The getters read the one State behind S(),
 * while listeners and touch waits live outside it and survive Reset.
 */
#include "engine/input/Input.h"

#include "engine/core/Engine.h"
#include "engine/core/ServiceHook.h"

#include <algorithm>
#include <array>
#include <deque>
#include <memory>
#include <set>

namespace engine {
namespace {

constexpr int kButtons = 3;

struct Event {
    enum class Kind {
        PointerDown,
        PointerMove,
        PointerUp,
        Scroll,
        TouchBegin,
        TouchMove,
        TouchEnd,
        TouchCancel,
        KeyDown,
        KeyUp,
        Text
    };
    Kind kind;
    // For Scroll this is the wheel delta; cancel, key and text events leave it at its default.
    Vector2 position;
    int id = 0;  // button, finger or key
    std::string text;
};

struct State {
    std::array<bool, kButtons> held{}, down{}, up{};
    Vector2 mouse;
    Vector2 scroll;
    std::vector<Touch> touches;
    std::array<bool, static_cast<size_t>(KeyCode::Count)> keyHeld{}, keyDown{}, keyUp{};
    std::string typed;
    bool multiTouch = true;
    int pointerFinger = -1;  // the touch that drives the primary pointer
    std::deque<Event> queue;
    // An event was taken since what lasts one frame (down, up, keys, scroll, text) was last cleared:
    // only events set it, so a frame after none has nothing to clear.
    bool marked = false;
};

State& S() {
    static State state;
    return state;
}

// Guards the button arrays: for -1 or 3 the getters answer false and TakeEvents drops the event.
bool ValidButton(int b) {
    return b >= 0 && b < kButtons;
}
size_t K(KeyCode k) {
    return static_cast<size_t>(k);
}

// The result points into the touches vector, so it is stale once a touch is added or erased.
Touch* FindTouch(int finger) {
    for (auto& t : S().touches) {
        if (t.fingerId == finger)
            return &t;
    }
    return nullptr;
}

struct Listener {
    Input::ListenerId id;
    std::function<void()> fn;
};
// Outside State: a reset forgets the input, not who waits for it.
std::vector<Listener> g_listeners;
// Ids count up and are not reused, so the liveness check in CallListeners cannot mistake a new
// listener for a removed one.
Input::ListenerId g_nextListener = 1;
// Not owned. Each wait enters itself in Remember and leaves in Forget, at the latest from its
// destructor; BeginFrame dereferences these pointers, so a destroyed wait must not stay listed.
std::vector<WaitForTouch*> g_touchWaits;

// The input hook idles while a frame would find nothing to apply or end; the next event wakes it.
ServiceHook& Hook() {
    static ServiceHook hook;
    return hook;
}

void SetHookIdle(bool idle) {
    Hook().SetIdle(idle);
}

void CallListeners() {
    // A copy: a listener may add or remove listeners; one removed meanwhile is not called.
    const std::vector<Listener> listeners = g_listeners;
    // A listener added during this round is not in the copy and first runs in the next round.
    for (const Listener& l : listeners) {
        if (std::any_of(g_listeners.begin(), g_listeners.end(),
                        [&](const Listener& live) { return live.id == l.id; }))
            l.fn();
    }
}

void Queue(Event e) {
    // Must come before the push: a first install on an engine resets the state, which would drop
    // the event just queued.
    Input::EnsureInstalled();
    S().queue.push_back(std::move(e));
    SetHookIdle(false);
}

}  // namespace

bool Input::GetMouseButtonDown(int b) {
    return ValidButton(b) && S().down[static_cast<size_t>(b)];
}
bool Input::GetMouseButton(int b) {
    return ValidButton(b) && S().held[static_cast<size_t>(b)];
}
bool Input::GetMouseButtonUp(int b) {
    return ValidButton(b) && S().up[static_cast<size_t>(b)];
}
Vector3 Input::mousePosition() {
    return S().mouse;
}
Vector2 Input::mouseScrollDelta() {
    return S().scroll;
}

int Input::touchCount() {
    int n = static_cast<int>(S().touches.size());
    // With multi-touch off the other fingers are still tracked, only hidden: three fingers down
    // count as 1, GetTouch(1) gives a default Touch, and turning it back on shows all three at
    // once.
    return S().multiTouch ? n : std::min(n, 1);
}

Touch Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount())
        return Touch{};
    return S().touches[static_cast<size_t>(index)];
}

bool Input::multiTouchEnabled() {
    return S().multiTouch;
}
void Input::SetMultiTouchEnabled(bool enabled) {
    S().multiTouch = enabled;
}

bool Input::GetKeyDown(KeyCode k) {
    return k < KeyCode::Count && S().keyDown[K(k)];
}
bool Input::GetKey(KeyCode k) {
    return k < KeyCode::Count && S().keyHeld[K(k)];
}
bool Input::GetKeyUp(KeyCode k) {
    return k < KeyCode::Count && S().keyUp[K(k)];
}
// Mouse buttons count too, and so does a touch that presses button 0.
bool Input::anyKeyDown() {
    const auto& s = S();
    return std::any_of(s.keyDown.begin(), s.keyDown.end(), [](bool b) { return b; }) ||
           std::any_of(s.down.begin(), s.down.end(), [](bool b) { return b; });
}
// Refers to the live state: the next BeginFrame or Reset may change the text, so copy it to keep
// it.
const std::string& Input::inputString() {
    return S().typed;
}

void Input::PointerDown(Vector2 p, int button) {
    Queue({Event::Kind::PointerDown, p, button, {}});
}
void Input::PointerMove(Vector2 p) {
    Queue({Event::Kind::PointerMove, p, 0, {}});
}
void Input::PointerUp(Vector2 p, int button) {
    Queue({Event::Kind::PointerUp, p, button, {}});
}
void Input::Scroll(Vector2 d) {
    Queue({Event::Kind::Scroll, d, 0, {}});
}
void Input::TouchBegin(int f, Vector2 p) {
    Queue({Event::Kind::TouchBegin, p, f, {}});
}
void Input::TouchMove(int f, Vector2 p) {
    Queue({Event::Kind::TouchMove, p, f, {}});
}
void Input::TouchEnd(int f, Vector2 p) {
    Queue({Event::Kind::TouchEnd, p, f, {}});
}
void Input::TouchCancel(int f) {
    Queue({Event::Kind::TouchCancel, {}, f, {}});
}
void Input::KeyDown(KeyCode k) {
    Queue({Event::Kind::KeyDown, {}, static_cast<int>(k), {}});
}
void Input::KeyUp(KeyCode k) {
    Queue({Event::Kind::KeyUp, {}, static_cast<int>(k), {}});
}
// Both events are queued at once; TakeEvents stops at the KeyUp because the KeyDown has already
// claimed the key for that frame.
void Input::PressKey(KeyCode k) {
    KeyDown(k);
    KeyUp(k);
}
void Input::TypeText(std::string_view utf8) {
    Queue({Event::Kind::Text, {}, 0, std::string(utf8)});
}

bool Input::hasPendingEvents() {
    return !S().queue.empty();
}

// Also turns multi-touch back on. The state is replaced first, so listeners already read the empty
// one.
void Input::Reset() {
    S() = State{};
    CallListeners();
}

void Input::EnsureInstalled() {
    Engine* engine = Engine::Current();
    if (!engine)
        return;
    if (Hook().InstalledOn(engine))
        return;
    // This also drops events that were queued while no engine was current.
    Reset();
    Hook().Install(
        *engine, FramePhase::Input,
        [engine] {
            Input::BeginFrame();
            const State& s = S();
            // The engine is checked again because listeners run inside BeginFrame and may have
            // moved the hook. A set mark means flags still to clear next frame, and a touch in the
            // list still needs its phase updated or its entry removed, so either keeps the hook
            // awake.
            if (Hook().InstalledOn(engine) && !s.marked && s.queue.empty() && s.touches.empty())
                SetHookIdle(true);
        },
        -100);
}

namespace {
void TakeEvents(State& s);
}

void Input::BeginFrame() {
    State& s = S();
    // What lasted one frame ends.
    const bool ended = s.marked;
    // Held buttons, held keys and the mouse position are not cleared; they last until an event
    // changes them.
    if (s.marked) {
        s.down.fill(false);
        s.up.fill(false);
        s.keyDown.fill(false);
        s.keyUp.fill(false);
        s.scroll = {};
        s.typed.clear();
        s.marked = false;
    }
    // Nothing held and nothing new: the frames of an untouched screen, and all of the battle runner's.
    if (s.queue.empty() && s.touches.empty()) {
        // The frame after a click may bring no events, yet its down flag has just gone, so
        // listeners must still hear of it.
        if (ended)
            CallListeners();
        return;
    }
    TakeEvents(s);
    // Waking only lets the routine pass ask the wait again; Ready decides whether it resumes.
    if (!s.touches.empty()) {
        for (WaitForTouch* wait : g_touchWaits)
            detail::SetAwake(wait->task_, wait, true);
    }
    CallListeners();
}

namespace {

// Applies events from the front until one has to wait. In the switch, `break` leads to the pop,
// whether the event was applied or ignored; `return` leaves it and everything behind it queued,
// which keeps the order. Down, up and move queued together for button 0 take three frames: the up
// fails its claim in the first, and the move waits behind the up in the second.
void TakeEvents(State& s) {
    // Touches that ended in the previous frame have been readable for that frame and leave now;
    // the others count as stationary until a move arrives.
    s.touches.erase(std::remove_if(s.touches.begin(), s.touches.end(),
                                   [](const Touch& t) {
                                       return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                   }),
                    s.touches.end());
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }

    // One change per button, key and finger a frame; the rest waits for the next frame.
    std::set<std::pair<int, int>> changed;  // (channel, id)
    // True for the first claim of a pair in this call, false for a repeat. Channel 0 is buttons, 1
    // fingers and 2 keys, so finger 1 does not block button 1.
    auto claim = [&](int channel, int id) { return changed.insert({channel, id}).second; };
    bool pointerChanged = false;
    while (!s.queue.empty()) {
        s.marked = true;
        Event& e = s.queue.front();
        switch (e.kind) {
            case Event::Kind::PointerDown:
            case Event::Kind::PointerUp: {
                if (!ValidButton(e.id))
                    break;
                if (!claim(0, e.id))
                    return;
                pointerChanged = true;
                auto b = static_cast<size_t>(e.id);
                bool press = e.kind == Event::Kind::PointerDown;
                s.mouse = e.position;
                // Only a real change raises a flag: a second press of a held button gives no
                // second down.
                if (press != s.held[b])
                    (press ? s.down : s.up)[b] = true;
                s.held[b] = press;
                break;
            }
            case Event::Kind::PointerMove:
                // A move after a press or release waits, so the press shows where it happened.
                if (pointerChanged)
                    return;
                s.mouse = e.position;
                break;
            // Needs no claim: all wheel events taken in a frame add up, so 1 and 2 read as 3.
            case Event::Kind::Scroll:
                s.scroll += e.position;
                break;
            case Event::Kind::TouchBegin: {
                // A finger lifted earlier in this frame fails here and begins again next frame,
                // once its old entry has been erased.
                if (!claim(1, e.id))
                    return;
                if (FindTouch(e.id))
                    break;
                s.touches.push_back({e.id, e.position, {}, TouchPhase::Began, 1});
                // A finger takes the pointer only while no other has it and button 0 has not
                // changed this frame; otherwise the touch is listed without driving the mouse.
                if (s.pointerFinger < 0 && claim(0, 0)) {
                    pointerChanged = true;
                    s.pointerFinger = e.id;
                    s.mouse = e.position;
                    // If the mouse already holds button 0, the touch adds no new press.
                    s.down[0] = !s.held[0];
                    s.held[0] = true;
                }
                break;
            }
            case Event::Kind::TouchMove: {
                Touch* t = FindTouch(e.id);
                if (!t)
                    break;
                // A finger that began this frame moves in the next one, so its first frame shows
                // where it landed.
                if (t->phase != TouchPhase::Stationary && t->phase != TouchPhase::Moved)
                    return;
                // Deltas add up over the frame and need the old position, so this precedes the
                // assignment: from 10 to 15 to 18 gives 5 + 3 = 8.
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
                if (t->phase != TouchPhase::Began)
                    t->phase = TouchPhase::Moved;
                if (s.pointerFinger == e.id)
                    s.mouse = e.position;
                break;
            }
            case Event::Kind::TouchEnd:
            case Event::Kind::TouchCancel: {
                Touch* t = FindTouch(e.id);
                if (!t)
                    break;
                if (!claim(1, e.id))
                    return;
                if (e.kind == Event::Kind::TouchEnd) {
                    t->deltaPosition += e.position - t->position;
                    t->position = e.position;
                }
                t->phase = e.kind == Event::Kind::TouchEnd ? TouchPhase::Ended : TouchPhase::Canceled;
                if (s.pointerFinger == e.id) {
                    // Lifting the pointer finger also releases button 0. If that button already
                    // changed this frame, the lift is retried next frame, so the touch must not
                    // show as ended yet.
                    if (!claim(0, 0)) {
                        changed.erase({1, e.id});
                        t->phase = TouchPhase::Stationary;
                        return;
                    }
                    pointerChanged = true;
                    s.pointerFinger = -1;
                    // Uses the touch's own position, since a cancel event carries none.
                    s.mouse = t->position;
                    s.up[0] = s.held[0];
                    s.held[0] = false;
                }
                break;
            }
            case Event::Kind::KeyDown:
            case Event::Kind::KeyUp: {
                // Refuses KeyCode::None, which is 0, as well as anything from Count up.
                if (e.id <= 0 || e.id >= static_cast<int>(KeyCode::Count))
                    break;
                if (!claim(2, e.id))
                    return;
                auto k = static_cast<size_t>(e.id);
                bool press = e.kind == Event::Kind::KeyDown;
                if (press != s.keyHeld[k])
                    (press ? s.keyDown : s.keyUp)[k] = true;
                s.keyHeld[k] = press;
                break;
            }
            case Event::Kind::Text:
                s.typed += e.text;
                break;
        }
        s.queue.pop_front();
    }
}

}  // namespace

Input::ListenerId Input::AddFrameListener(std::function<void()> fn) {
    const ListenerId id = g_nextListener++;
    g_listeners.push_back({id, std::move(fn)});
    return id;
}

void Input::RemoveFrameListener(ListenerId id) {
    std::erase_if(g_listeners, [id](const Listener& l) { return l.id == id; });
}

// The flag keeps a wait that is used again from being listed twice.
void WaitForTouch::Remember() {
    if (!remembered_)
        g_touchWaits.push_back(this);
    remembered_ = true;
}

void WaitForTouch::Forget() {
    if (remembered_)
        std::erase(g_touchWaits, this);
    remembered_ = false;
}

bool WaitForTouch::Ready(const detail::WaitContext& ctx) {
    // No finger down (a reset took it): asleep until the next touch.
    if (Input::touchCount() == 0) {
        detail::SetAwake(task_, this, false);
        return false;
    }
    // A wait with regFrame 10 can resume in the Update pass of frame 11 at the earliest.
    return ctx.pass == detail::RoutinePass::Update && ctx.frame > regFrame;
}

}  // namespace engine
