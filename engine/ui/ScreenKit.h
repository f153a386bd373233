// The few operations every screen does on its own template, written once: find a part by path, set a
// label's text or a sprite's name, show or hide a part, bind a click, and make a callback that is
// dropped once the component it belongs to has gone (a tween, a routine or a reply that ends after the
// screen closed must not reach into it).
//
// Every function takes a null root or a path that finds nothing quietly: a template that lacks a part
// shows less, it never crashes the screen. An empty path names the root itself.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {

class UILabel;
class UIRect;
class UISprite;
struct Color;
template <class T>
class Tweener;

namespace kit {

// The object at `path` below `root` (inactive ones included), `root` itself for an empty path, or
// nullptr.
GameObject* Child(const GameObject* root, std::string_view path);

// The `index`th child of `root` (inactive ones included), or nullptr for a null root or an index out of
// range.
GameObject* ChildAt(const GameObject* root, int index);

// The T on the object at `path` (see Child), or nullptr.
template <class T>
T* Widget(const GameObject* root, std::string_view path) {
    GameObject* go = Child(root, path);
    return go ? go->GetComponent<T>() : nullptr;
}

// The T on the object at `path`, added when the object has none (templates that leave a widget out);
// nullptr only when there is no object.
template <class T>
T* EnsureWidget(const GameObject* root, std::string_view path) {
    GameObject* go = Child(root, path);
    if (!go)
        return nullptr;
    if (T* t = go->GetComponent<T>())
        return t;
    return go->AddComponent<T>();
}

UILabel* LabelAt(const GameObject* root, std::string_view path);

// Sets the text of the label at `path`; false when there is none.
bool SetLabel(const GameObject* root, std::string_view path, std::string_view text);
// Sets the text of a label the screen holds; false for null.
bool SetLabel(UILabel* label, std::string_view text);
// The text of the label at `path`, empty when there is none.
std::string LabelText(const GameObject* root, std::string_view path);
// Sets the colour of the label at `path`; false when there is none.
bool SetLabelColor(const GameObject* root, std::string_view path, const Color& colour);

// The widget or panel whose alpha stands for the object's (the first UIRect on it), or nullptr.
UIRect* RectOf(const GameObject* go);
// Sets that alpha at once; nothing for null or an object without one.
void SetAlpha(const GameObject* go, float alpha);
// A fade of that alpha to `to` over `seconds`; null for null or an object without one.
std::shared_ptr<Tweener<float>> FadeAlpha(const GameObject* go, float to, float seconds);
// The same, then `done` when the fade has run (at once when there is nothing to fade, so that what
// waits on it goes on); a fade dropped with its object never runs it.
void FadeAlphaThen(const GameObject* go, float to, float seconds, std::function<void()> done);

// For a screen that means one rect in particular (an object may carry a widget and a panel, whose
// alphas multiply): each sets or fades only the one it names, nothing for null or an object without it.
// The widget's alpha.
void SetWidgetAlpha(const GameObject* go, float alpha);
// The same after killing every tween of the widget, so that no fade still running sets it after.
void StopAndSetWidgetAlpha(const GameObject* go, float alpha);
// The panel's alpha when the object has a panel, else the widget's.
void SetPanelOrWidgetAlpha(const GameObject* go, float alpha);
// The widget's alpha and the panel's, both when it has both.
void SetWidgetAndPanelAlpha(const GameObject* go, float alpha);
// A fade of the widget's alpha to `to` over `seconds`; null when there is no widget.
std::shared_ptr<Tweener<float>> FadeWidget(const GameObject* go, float to, float seconds);
// A fade of the panel's alpha when the object has a panel, else of the widget's, starting after
// `delay` seconds; null when it has neither.
std::shared_ptr<Tweener<float>> FadePanelOrWidget(const GameObject* go, float to, float seconds,
                                                  float delay = 0.0f);

// Switches the touch area (the box collider) of the object on or off; nothing for null or an object
// without one.
void SetCollider(const GameObject* go, bool on);

// Sets the sprite name of the sprite at `path`; false when there is none.
bool SetSprite(const GameObject* root, std::string_view path, std::string_view name);
// The sprite name of the sprite at `path`, empty when there is none.
std::string SpriteName(const GameObject* root, std::string_view path);

// Shows or hides the object; nothing for null.
void Show(GameObject* go, bool on);
// Shows or hides the object at `path`; false when there is none.
bool Show(const GameObject* root, std::string_view path, bool on);
// Whether the object is set to show (its own flag: a hidden parent may still keep it from view); false
// for null.
bool Shown(const GameObject* go);

// The click handler of `go`, replacing any before it (an empty handler removes it); nothing for null.
void OnClick(GameObject* go, std::function<void(GameObject*)> handler);
// The same for the object at `path`; false when there is none.
bool OnClick(const GameObject* root, std::string_view path, std::function<void(GameObject*)> handler);

// The click of the object's button (one is added when it has none), replacing the button's handlers
// before it; nothing for null. For templates whose parts take their clicks through a button.
void OnButtonClick(GameObject* go, std::function<void(GameObject*)> handler);

// Adds `handler` to the click of `go`, after those bound before it (an empty one adds nothing); nothing
// for null.
void AddClick(GameObject* go, std::function<void(GameObject*)> handler);

// The click of an object that may be a button: the handler becomes the whole click list of its
// UIButton, which runs it only while the button is enabled; an object without one takes it as
// OnClick does.
void OnButtonOrClick(GameObject* go, std::function<void(GameObject*)> handler);

// A callable that runs `fn` with `owner` first, then its own arguments, only while `owner` stands;
// once the owner has been destroyed a call does nothing (and returns a default value when `fn`
// returns one). It takes only the arguments `fn` takes, so a widget's event list that asks whether a
// callback wants the sender sees the truth.
template <class Owner, class Fn>
auto WhileAlive(Owner* owner, Fn fn) {
    return [self = Ref<Owner>(owner), fn = std::move(fn)](
               auto&&... args) -> std::invoke_result_t<const Fn&, Owner*, decltype(args)...> {
        using Result = std::invoke_result_t<const Fn&, Owner*, decltype(args)...>;
        if (Owner* me = self.get())
            return std::invoke(fn, me, std::forward<decltype(args)>(args)...);
        if constexpr (!std::is_void_v<Result>)
            return Result{};
    };
}

// A click handler (or back action) that reaches the owner only while it stands: a click that comes
// after the owner has gone does nothing. `op` is one of the owner's operations taking nothing or the
// clicked object, or a callable taking the owner and the clicked object, the clicked object alone, the
// owner alone or nothing.
template <class Owner, class Op>
std::function<void(GameObject*)> Handler(Owner* owner, Op op) {
    if (!owner)
        return {};
    return WhileAlive(owner, [op = std::move(op)](Owner* me, GameObject* clicked) {
        if constexpr (std::is_invocable_v<const Op&, Owner*, GameObject*>)
            std::invoke(op, me, clicked);
        else if constexpr (std::is_invocable_v<const Op&, GameObject*>)
            std::invoke(op, clicked);
        else if constexpr (std::is_invocable_v<const Op&, Owner*>)
            std::invoke(op, me);
        else
            std::invoke(op);
    });
}

// The same for one of the owner's operations by name, an overloaded one too.
template <class Owner>
std::function<void(GameObject*)> Handler(Owner* owner, void (Owner::*op)()) {
    return Handler<Owner, void (Owner::*)()>(owner, op);
}
template <class Owner>
std::function<void(GameObject*)> Handler(Owner* owner, void (Owner::*op)(GameObject*)) {
    return Handler<Owner, void (Owner::*)(GameObject*)>(owner, op);
}

// Binds the click of `go` to the owner through Handler; nothing for a null owner.
template <class Owner, class Op>
void BindClick(GameObject* go, Owner* owner, Op op) {
    if (owner)
        OnClick(go, Handler(owner, std::move(op)));
}
template <class Owner>
void BindClick(GameObject* go, Owner* owner, void (Owner::*op)()) {
    BindClick<Owner, void (Owner::*)()>(go, owner, op);
}
template <class Owner>
void BindClick(GameObject* go, Owner* owner, void (Owner::*op)(GameObject*)) {
    BindClick<Owner, void (Owner::*)(GameObject*)>(go, owner, op);
}
// The same for the object at `path` below `root`; false when there is none.
template <class Owner, class Op>
bool BindClick(const GameObject* root, std::string_view path, Owner* owner, Op op) {
    GameObject* go = Child(root, path);
    if (!go)
        return false;
    BindClick(go, owner, op);
    return true;
}

// The same as BindClick through the object's button (see OnButtonClick).
template <class Owner, class Op>
void BindButtonClick(GameObject* go, Owner* owner, Op op) {
    if (owner)
        OnButtonClick(go, Handler(owner, std::move(op)));
}

// The same as BindClick for an object that may be a button (see OnButtonOrClick).
template <class Owner, class Op>
void BindButtonOrClick(GameObject* go, Owner* owner, Op op) {
    if (owner)
        OnButtonOrClick(go, Handler(owner, std::move(op)));
}

// Adds a click through Handler after those bound before it (see AddClick).
template <class Owner, class Op>
void BindAddClick(GameObject* go, Owner* owner, Op op) {
    if (owner)
        AddClick(go, Handler(owner, std::move(op)));
}

}  // namespace kit
}  // namespace engine
