/*
 * Turns each frame's pointer, wheel and key input into events for UI objects. EnsureInstalled
 * hooks ProcessFrame into the engine's input phase; ProcessFrame compares the new position with
 * the stored touch, picks an object by Raycast or a standing aim, and delivers through Notify.
 * Touch, hover, selection and aim share one state that holds objects by Ref, since handlers run
 * between its steps. The hook idles once the pointer rests with nothing selected, and input, a new
 * selection or Reset wakes it.
 */
#include "engine/ui/UICamera.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ServiceHook.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"

#include <array>
#include <memory>

namespace engine {
namespace {

struct EventState {
    UICamera::Touch touch;
    Ref<GameObject> hovered;
    Ref<GameObject> selected;
    // The last frame left the pointer at rest, with no press, release or wheel: until the input
    // changes, a frame without a selection changes nothing.
    bool rested = false;
    // AimNextTouch: the object, whether an aim stands (its object may have gone since), and whether
    // the press it took is still held.
    Ref<GameObject> aimed;
    bool aiming = false;
    bool aimHeld = false;
};

// Notes whether the frame just processed left everything at rest (see EventState::rested).
void NoteRest(EventState& s) {
    // Rest is reached one frame after a move. Going from x 10 to 14 leaves lastPos 10 and pos 14;
    // the next still frame sets lastPos to 14 and delta to 0. A button held without moving also
    // counts as rest.
    const UICamera::Touch& t = s.touch;
    s.rested = !Input::GetMouseButtonDown(0) && !Input::GetMouseButtonUp(0) &&
               Input::mouseScrollDelta().y == 0.0f && ExactlyEqual(Vector2(Input::mousePosition()), t.pos) &&
               ExactlyEqual(t.lastPos, t.pos) && ExactlyEqual(t.delta, Vector2::zero);
}

EventState& E() {
    static EventState state;
    return state;
}

// The hook idles while a frame would change nothing: at rest, nothing selected, the input as it was.
// What can end that wakes it: a change of the input, a selection, a reset.
ServiceHook& H() {
    static ServiceHook hook;
    return hook;
}

void SetIdle(bool idle) {
    H().SetIdle(idle);
}

Component* FindCollider(const GameObject* go) {
    if (Component* c = go->GetComponent("BoxCollider"))
        return c;
    return go->GetComponent("BoxCollider2D");
}

// Climbs from the widget's own object to the root, and one refusing panel is enough. The test is
// for the point, so a partly clipped widget can still be touched where it shows.
bool VisibleThroughPanels(const UIWidget& w, Vector3 world) {
    for (Transform* t = w.transform(); t; t = t->parent()) {
        if (auto* p = t->gameObject()->GetComponent<UIPanel>()) {
            if (!p->IsVisible(world))
                return false;
        }
    }
    return true;
}

}  // namespace

// With these defaults a move of 6 pixels starts a drag yet still clicks on release, while 12
// pixels drags without a click.
float UICamera::dragThreshold = 4.0f;
float UICamera::clickThreshold = 10.0f;

const UICamera::Touch& UICamera::currentTouch() {
    return E().touch;
}
GameObject* UICamera::hoveredObject() {
    return E().hovered;
}
GameObject* UICamera::selectedObject() {
    return E().selected;
}
bool UICamera::isDragging() {
    return E().touch.pressed && E().touch.dragStarted;
}
bool UICamera::IsPressed(const GameObject* go) {
    return go && E().touch.pressed.get() == go;
}

void UICamera::SetSelectedObject(GameObject* go) {
    GameObject* old = E().selected;
    if (old == go)
        return;
    // Stored before the events go out, so handlers asking for the selection already see the new
    // one. A selection wakes the hook because keys are polled in ProcessFrame; clearing it needs
    // no wake.
    E().selected = go;
    if (go)
        SetIdle(false);
    if (old)
        Notify(old, [](UIEventHandler& h) { h.OnSelect(false); });
    if (go)
        Notify(go, [](UIEventHandler& h) { h.OnSelect(true); });
}

UIRoot* UICamera::FindRoot() {
    return GameObject::FindObjectOfType<UIRoot>();
}

Vector3 UICamera::ScreenToWorld(Vector2 screen) {
    if (UIRoot* root = FindRoot())
        return root->ScreenToWorld(screen);
    // Without a root one pixel is one world unit and the origin is the screen centre: on a screen
    // 1280 wide, x 640 maps to 0.
    return {screen.x - UIRoot::screenWidth() * 0.5f, screen.y - UIRoot::screenHeight() * 0.5f, 0.0f};
}

Vector2 UICamera::WorldToScreen(Vector3 world) {
    if (UIRoot* root = FindRoot())
        return root->WorldToScreen(world);
    return {world.x + UIRoot::screenWidth() * 0.5f, world.y + UIRoot::screenHeight() * 0.5f};
}

Vector3 UICamera::lastWorldPosition() {
    return ScreenToWorld(E().touch.pos);
}

bool UICamera::HasEnabledCollider(const GameObject* go) {
    const Component* c = go ? FindCollider(go) : nullptr;
    return c && c->enabled();
}

bool UICamera::SetColliderEnabled(GameObject* go, bool enabled) {
    Component* c = go ? FindCollider(go) : nullptr;
    if (!c)
        return false;
    c->SetEnabled(enabled);
    return true;
}

GameObject* UICamera::Raycast(Vector2 screen) {
    Vector3 world = ScreenToWorld(screen);
    GameObject* best = nullptr;
    int bestPanel = 0, bestDepth = 0;
    for (UIWidget* w : GameObject::FindObjectsOfType<UIWidget>()) {
        GameObject* go = w->gameObject();
        if (!w->enabled() || !HasEnabledCollider(go))
            continue;
        if (!w->ContainsWorldPoint(world) || !VisibleThroughPanels(*w, world))
            continue;
        UIPanel* p = w->panel();
        int panelDepth = p ? p->depth() : 0;
        // Panel depth outranks widget depth: depth 0 in panel 1 beats depth 50 in panel 0, and a
        // widget without a panel counts as panel 0. The >= lets the later of two equals win, and
        // !best accepts a first hit with negative depths.
        if (!best || panelDepth > bestPanel || (panelDepth == bestPanel && w->depth() >= bestDepth)) {
            best = go;
            bestPanel = panelDepth;
            bestDepth = w->depth();
        }
    }
    return best;
}

void UICamera::Notify(GameObject* go, const std::function<void(UIEventHandler&)>& event) {
    if (!go || !go->activeInHierarchy())
        return;
    // Handlers may add, remove or destroy components, so the walk uses a copied list of Refs
    // instead of the live one.
    std::vector<Ref<Component>> targets;
    for (const auto& c : go->components())
        targets.emplace_back(c.get());
    for (const auto& ref : targets) {
        Component* c = ref;
        // Checked again before each call, since an earlier handler may have disabled this
        // component or deactivated the object.
        if (!c || !c->enabled() || !go->activeInHierarchy())
            continue;
        if (auto* h = dynamic_cast<UIEventHandler*>(c))
            event(*h);
    }
}

void UICamera::Tap(GameObject* go) {
    if (!go || !go->activeInHierarchy())
        return;
    // The real pointer's touch is put back at the end, so a tap made during a drag does not lose
    // it. Hover and selection are not changed by the tap itself.
    Touch saved = E().touch;
    Touch& t = E().touch;
    Vector3 centre = go->transform()->position();
    if (auto* w = go->GetComponent<UIWidget>()) {
        auto c = w->worldCorners();
        // The object's position need not be the middle of its widget, so the midpoint of two
        // opposite corners is used.
        centre = Vector3::LerpUnclamped(c[0], c[2], 0.5f);
    }
    t = Touch{};
    t.pos = t.lastPos = WorldToScreen(centre);
    t.pressed = t.current = go;
    t.clickNotification = true;
    Notify(go, [](UIEventHandler& h) { h.OnPress(true); });
    Notify(go, [](UIEventHandler& h) { h.OnPress(false); });
    Notify(go, [](UIEventHandler& h) { h.OnClick(); });
    E().touch = saved;
}

void UICamera::AimNextTouch(GameObject* go) {
    EventState& s = E();
    s.aimed = go;
    s.aiming = go != nullptr;
    s.aimHeld = false;
}

namespace {

// What the pointer is over: the aimed object while an aim stands, else what the layout says.
GameObject* Over(EventState& s, Vector2 pos) {
    // If the aimed object has gone, the result is null rather than a raycast, and the press lands
    // on nothing.
    return s.aiming ? s.aimed.get() : UICamera::Raycast(pos);
}

void SpendAim(EventState& s) {
    s.aimed = nullptr;
    s.aiming = false;
    s.aimHeld = false;
}

}  // namespace

void UICamera::ProcessFrame() {
    EventState& s = E();
    Touch& t = s.touch;
    Vector2 pos(Input::mousePosition());
    bool down = Input::GetMouseButtonDown(0);
    bool up = Input::GetMouseButtonUp(0);
    // No press, release, move, wheel or selection, and the pointer at rest since the last frame: the
    // frame changes nothing (the frames of an untouched screen; the hook idles after the first).
    if (!down && !up && !s.selected && ExactlyEqual(pos, t.pos) && ExactlyEqual(t.lastPos, t.pos) &&
        ExactlyEqual(t.delta, Vector2::zero) && Input::mouseScrollDelta().y == 0.0f) {
        NoteRest(s);
        return;
    }
    s.rested = false;
    // The destructor takes the rest note after all events below, when the touch has its final
    // values for the frame.
    struct AtEnd {
        EventState& s;
        ~AtEnd() { NoteRest(s); }
    } atEnd{s};
    bool held = Input::GetMouseButton(0);
    t.lastPos = t.pos;
    // Must come before pos is overwritten, or the delta would always be zero.
    t.delta = pos - t.pos;
    t.pos = pos;
    bool moved = !ExactlyEqual(t.delta, Vector2::zero);

    if (down) {
        t.current = Over(s, pos);
        s.aimHeld = s.aiming;
        t.pressed = t.current;
        t.totalDelta = {};
        // A touch can land far from where the last one ended; a jump from x 100 to 500 must not
        // count as 400 pixels of movement.
        t.delta = {};
        t.dragStarted = false;
        t.clickNotification = true;
        if (s.hovered.get() != t.current.get()) {
            if (GameObject* old = s.hovered)
                Notify(old, [](UIEventHandler& h) { h.OnHover(false); });
            s.hovered = t.current;
        }
        // Each press moves the selection to the pressed object, and a press on nothing clears it.
        SetSelectedObject(t.pressed);
        if (GameObject* p = t.pressed)
            Notify(p, [](UIEventHandler& h) { h.OnPress(true); });
    } else if ((held || up) && t.pressed && moved) {  // a move in the release frame still drags
        // The total is a vector sum, but its effects stick: 12 pixels right and 12 back sum to 0,
        // yet the drag has started and the click is lost until the next press.
        t.totalDelta += t.delta;
        if (!t.dragStarted && t.totalDelta.magnitude() > dragThreshold) {
            t.dragStarted = true;
            Notify(t.pressed, [](UIEventHandler& h) { h.OnDragStart(); });
        }
        if (t.totalDelta.magnitude() > clickThreshold)
            t.clickNotification = false;
        // Pressed is tested again because an OnDragStart handler may have destroyed the object.
        if (t.dragStarted && t.pressed) {
            Vector2 delta = t.delta;
            Notify(t.pressed, [delta](UIEventHandler& h) { h.OnDrag(delta); });
        }
    } else if (!held && !up && moved) {
        // Hover follows the real layout even while an aim waits for its press.
        GameObject* over = Raycast(pos);
        if (over != s.hovered.get()) {
            if (GameObject* old = s.hovered)
                Notify(old, [](UIEventHandler& h) { h.OnHover(false); });
            s.hovered = over;
            if (over)
                Notify(over, [](UIEventHandler& h) { h.OnHover(true); });
        }
    }

    if (up && t.pressed) {
        // An aimed press is released on its aimed object wherever the pointer is, so it can still
        // click. Other presses are released on what lies under the pointer now.
        t.current = s.aimHeld ? s.aimed.get() : Raycast(pos);
        GameObject* pressed = t.pressed;
        GameObject* current = t.current;
        if (t.dragStarted)
            Notify(pressed, [](UIEventHandler& h) { h.OnDragEnd(); });
        Notify(pressed, [](UIEventHandler& h) { h.OnPress(false); });
        // The order is drag end, release, then click or drop. A short drag released on its own
        // object gets both OnDragEnd and OnClick; a drop needs a different object under the
        // pointer.
        if (t.clickNotification && pressed == current) {
            Notify(pressed, [](UIEventHandler& h) { h.OnClick(); });
        } else if (t.dragStarted && current && current != pressed) {
            Notify(current, [pressed](UIEventHandler& h) { h.OnDrop(pressed); });
        }
        t.pressed = nullptr;
        t.dragStarted = false;
        // Updated last, so handlers of the release, such as UIButton::OnPress, still read the
        // earlier hovered object.
        s.hovered = current;
    }
    // Kept outside the pressed test, so the aim ends even when its object vanished during the
    // press.
    if (up && s.aimHeld)
        SpendAim(s);

    float wheel = Input::mouseScrollDelta().y;
    if (wheel != 0.0f) {
        // A waiting aim takes the wheel only while no button is held. Otherwise the hovered object
        // gets it, and a raycast serves when there is none.
        GameObject* over = s.aiming && !held ? s.aimed.get() : s.hovered ? s.hovered.get() : Raycast(pos);
        if (s.aiming && !held)
            SpendAim(s);
        if (over)
            Notify(over, [wheel](UIEventHandler& h) { h.OnScroll(wheel); });
    }

    // Read after the pointer events, so an object selected by this frame's press already receives
    // this frame's keys. If a key handler changes the selection, the remaining keys still go to
    // the old object.
    if (GameObject* sel = s.selected) {
        static constexpr std::array<KeyCode, 8> kKeys = {
            KeyCode::Return,  KeyCode::Escape,    KeyCode::Backspace, KeyCode::Tab,
            KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::LeftArrow, KeyCode::RightArrow};
        for (KeyCode k : kKeys) {
            if (Input::GetKeyDown(k))
                Notify(sel, [k](UIEventHandler& h) { h.OnKey(k); });
        }
    }
}

void UICamera::Reset() {
    E() = EventState{};
    SetIdle(false);
}

void UICamera::EnsureInstalled() {
    Engine* current = Engine::Current();
    if (!current)
        return;
    Input::EnsureInstalled();
    if (H().InstalledOn(current))
        return;
    // The static initialiser adds the listener once per process, while the hook below is installed
    // per engine.
    static const bool listening = [] {
        Input::AddFrameListener([] { SetIdle(false); });
        return true;
    }();
    (void)listening;
    // A new engine starts without the touch, hover, selection or aim of the previous one.
    Reset();
    H().Install(
        *current, FramePhase::Input,
        [current] {
            UICamera::ProcessFrame();
            const EventState& s = E();
            // Events may have moved the hook to another engine or selected something, so both are
            // checked after the frame. A selection keeps the hook awake for its keys.
            if (H().InstalledOn(current) && s.rested && !s.selected)
                SetIdle(true);
        },
        -50);
}

}  // namespace engine
