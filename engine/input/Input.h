// Input: the pointer, touches, mouse wheel, keys and typed text, read the way game code reads them
// (Input::GetMouseButtonDown(0), Input::GetKeyDown(KeyCode::Escape), Input::GetTouch(0)).
//
// Headless, everything arrives through the driver calls below (tests, tools, the client program).
// Driver calls queue events; BeginFrame (the engine's input hook, once a frame before any Update)
// applies them. A frame takes at most one change per button, key and finger, so a press and a release
// queued together show as "down" in one frame and "up" in the next. "Down/up this frame" flags, the
// wheel, typed text and ended touches last one frame.
//
// Touches drive the primary pointer too (the first touch acts as mouse button 0), as on a phone.
// With multi-touch off only the first touch is reported.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {

enum class KeyCode {
    None,
    Backspace,
    Tab,
    Return,
    Escape,
    Space,
    Delete,
    UpArrow,
    DownArrow,
    RightArrow,
    LeftArrow,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    Menu,
    Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

class Input {
  public:
    // Pointer (button 0 primary, 1 secondary, 2 middle).
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    static Vector2 mouseScrollDelta();
    static bool mousePresent() { return true; }

    // Touches.
    static int touchCount();
    // Touch `index` of this frame; a default Touch when out of range.
    static Touch GetTouch(int index);
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    // Keys.
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();
    // Text typed this frame (UTF-8).
    static const std::string& inputString();

    // ---- driver ----
    static void PointerDown(Vector2 position, int button = 0);
    static void PointerMove(Vector2 position);
    static void PointerUp(Vector2 position, int button = 0);
    static void Scroll(Vector2 delta);
    static void TouchBegin(int fingerId, Vector2 position);
    static void TouchMove(int fingerId, Vector2 position);
    static void TouchEnd(int fingerId, Vector2 position);
    static void TouchCancel(int fingerId);
    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);
    // Down in the next frame, up in the one after.
    static void PressKey(KeyCode key);
    // The device back key: Escape pressed for one frame.
    static void PressBack() { PressKey(KeyCode::Escape); }
    static void TypeText(std::string_view utf8);

    // Applies queued events for the frame that starts. The current engine's input hook calls it; the
    // hook is added by EnsureInstalled, which every driver call and UI root makes (a new engine starts
    // from a clean state). The hook idles through frames with nothing to apply or end.
    static void BeginFrame();
    static void EnsureInstalled();
    // Forgets all state and queued events (a new engine, a new test).
    static void Reset();
    // Whether events are still queued for later frames.
    static bool hasPendingEvents();
    // Runs `fn` whenever the reads above may have changed (a frame that took events or ended what
    // lasted one frame, a reset): in BeginFrame once it applied the frame (before any Update), and
    // after a reset. Work that has something to do only on
    // input waits for it here instead of asking every frame. Kept across resets; its owner removes it.
    using ListenerId = uint64_t;
    static ListenerId AddFrameListener(std::function<void()> fn);
    static void RemoveFrameListener(ListenerId id);
};

// Resumes on the first frame (after this one) with a touch down, as
// WaitUntil([] { return Input::touchCount() > 0; }) does; but while no finger is down the routine pass
// does not ask it: the frame that applies a touch wakes it. May be reused, like the other waits.
class WaitForTouch : public detail::WaitBase {
  public:
    WaitForTouch() = default;
    // A copy (the compiler may await one) starts out waiting for nothing.
    WaitForTouch(const WaitForTouch& other) : detail::WaitBase(other) {}
    WaitForTouch& operator=(const WaitForTouch&) = delete;
    ~WaitForTouch() override { Forget(); }

    bool await_ready() const { return Input::touchCount() > 0; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        task_ = h.promise().task;
        gate = detail::Gate::Asleep;
        Remember();
        detail::Suspend(task_, this, h);
    }
    void await_resume() { Forget(); }
    bool Ready(const detail::WaitContext& ctx) override;

  private:
    friend class Input;
    void Remember();
    void Forget();
    detail::RoutineTask* task_ = nullptr;
    bool remembered_ = false;
};

}  // namespace engine
