// UICamera: the UI event system. Once a frame (the engine's input phase) it reads the primary pointer
// from Input and sends press, release, click, drag, drop, hover, scroll and key events to the
// touched objects' UIEventHandler components.
//
// What a pointer touches: the topmost widget under it whose object has an enabled collider
// ("BoxCollider" or "BoxCollider2D" component) and is active, inside every clipping panel above it.
// Topmost means the highest panel depth, then the highest widget depth, then the later one in the tree.
// Screen positions are pixels with the origin at the bottom-left; the UI root maps them to UI space.
//
// The component itself (on a camera object in templates) holds no state; the event system is one
// per program, like the pointer.
#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UIEventHandler.h"

namespace engine {

class UIRoot;

class UICamera : public Component {
  public:
    struct Touch {
        Vector2 pos, lastPos, delta, totalDelta;
        Ref<GameObject> pressed;  // object the press started on
        Ref<GameObject> current;  // object under the pointer
        bool dragStarted = false;
        bool clickNotification = false;  // still a click (has not moved past the click threshold)
    };

    // The pointer being processed (and, between frames, the last one).
    static const Touch& currentTouch();
    static Vector2 lastEventPosition() { return currentTouch().pos; }
    // The pointer position in world space (through the UI root).
    static Vector3 lastWorldPosition();
    static GameObject* hoveredObject();
    static GameObject* selectedObject();
    // Sends OnSelect(false) to the old selection and OnSelect(true) to the new one.
    static void SetSelectedObject(GameObject* go);
    static bool isDragging();
    static bool IsPressed(const GameObject* go);

    // Screen pixels the pointer must move before a drag starts / before a press stops being a click.
    static float dragThreshold;
    static float clickThreshold;

    // The topmost touchable object under a screen position (nullptr when none).
    static GameObject* Raycast(Vector2 screen);
    static bool HasEnabledCollider(const GameObject* go);
    // Turns the object's collider on or off (the touch area); false when it has none.
    static bool SetColliderEnabled(GameObject* go, bool enabled);
    // Screen <-> world through the first UI root in the loaded scenes.
    static Vector3 ScreenToWorld(Vector2 screen);
    static Vector2 WorldToScreen(Vector3 world);
    static UIRoot* FindRoot();

    // Sends one event to every enabled handler component of an active object.
    static void Notify(GameObject* go, const std::function<void(UIEventHandler&)>& event);
    // A tap on the object as a real touch makes it: press, release, click, with the pointer at the
    // object's centre. Nothing happens for an object that is not active in hierarchy.
    static void Tap(GameObject* go);

    // The object the next touch lands on, whatever the layout's geometry says: a driver that plays a
    // device's touches names it, since headless templates carry no real sizes to hit-test. The next
    // press goes to it and stays on it through its drag to its release, or the next wheel turn with no
    // press held goes to it; then the aim is spent. nullptr takes an aim back; Reset forgets it.
    static void AimNextTouch(GameObject* go);

    // Runs the pointer through one frame; the input hook calls it after Input::BeginFrame.
    static void ProcessFrame();
    // Adds the frame hook to the current engine (once per engine). It idles through the frames where
    // the pointer rests, nothing is selected and the input stays as it was.
    static void EnsureInstalled();
    // Forgets the pointer, hover and selection state.
    static void Reset();

    void Awake() override { EnsureInstalled(); }
};

}  // namespace engine
