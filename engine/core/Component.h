// Component: behaviour attached to a GameObject, with the life cycle game code overrides.
//
// Life cycle (all virtuals have empty defaults):
// - Awake: once, when the component is added to (or its object first becomes) active in hierarchy.
// - OnEnable / OnDisable: each time the component becomes active-and-enabled / stops being so.
// - Start: once, before its first Update, at the beginning of the first frame it is enabled in.
// - Update / LateUpdate: once a frame while active-and-enabled and started.
// - OnDestroy: once, at the end of the frame Destroy was called in (after OnDisable), when it was awake.
// - OnApplicationPause / OnApplicationFocus / OnApplicationQuit: sent to every component of active objects.
// - Deserialize: receives the component's fields when it is built from a template or scene file. It
//   runs after the whole new tree exists and before Awake; throw AssetError (Serialize.h) for a bad value.
//
// Routines started on a component belong to it: they stop when its object becomes inactive or the
// component is destroyed. Disabling the component alone (enabled = false) does not stop them.
//
// Include "engine/core/GameObject.h" for the templates (GetComponent<T> and friends).
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Engine;
class Component;
struct ComponentSpec;

namespace detail {
// The frame's walk over an engine's Update calls (sorted by slot, so in enabling order). What is
// switched on or off while it walks keeps its place: the walk lives on the stack of its Step, and an
// engine stepped inside another's Update has a walk of its own.
struct UpdateWalk {
    const std::vector<Component*>* calls = nullptr;
    size_t next = 0;    // the next place to call
    int32_t slot = -1;  // the slot of the one being called: those at or before it are behind the walk
    UpdateWalk* outer = nullptr;
};
}  // namespace detail

class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    // The object's name.
    const std::string& name() const;
    // Class name from the class registry ("" for unregistered types).
    const std::string& className() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled and its object active in hierarchy.
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    bool CompareTag(std::string_view tag) const;

    // Starts a routine owned by this component: runs it at once up to its first wait. On an inactive
    // object nothing starts (a warning is logged) and the returned handle is empty.
    Coroutine StartCoroutine(Routine routine);
    // Same, with a name that StopCoroutine(name) matches.
    Coroutine StartCoroutine(std::string name, Routine routine);
    void StopCoroutine(const Coroutine& handle);
    // Stops every running routine of this component started under `name`.
    void StopCoroutine(std::string_view name);
    void StopAllCoroutines();

    // Components are allocated from pooled blocks of their size (BlockPool.h), so the frame's
    // update list walks memory in the order the components were made. Over-aligned types and
    // placement forms use the global ones.
    static void* operator new(std::size_t size) { return detail::PoolTake(size); }
    static void operator delete(void* p, std::size_t size) noexcept { detail::PoolGive(p, size); }
    static void* operator new(std::size_t size, std::align_val_t align) {
        return ::operator new(size, align);
    }
    static void operator delete(void* p, std::size_t size, std::align_val_t align) noexcept {
        (void)size;  // the unsized forms: sized deallocation is not on in every compiler
        ::operator delete(p, align);
    }
    static void* operator new(std::size_t, void* where) noexcept { return where; }
    static void operator delete(void*, void*) noexcept {}

    // Life cycle.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    // For a frame in which nothing else acts (Engine::StepWhileQuiet), with the frame's deltas: does
    // what Update would when that only moves this component's own state, calling nothing and changing
    // nothing that another reads; false, changing nothing, when Update would do more. By default it
    // always would.
    virtual bool QuietUpdate(float /*delta*/, float /*unscaledDelta*/) { return false; }
    // How many frames of these deltas from now QuietUpdate is certain to take quietly, one after the
    // other, reading nothing but this component's own state (so whatever else moves meanwhile); and
    // those quiet updates, `frames` of them at once, with the arithmetic of one a frame.
    virtual long QuietFramesAhead(float /*delta*/, float /*unscaledDelta*/) const { return 0; }
    virtual void QuietUpdates(float /*delta*/, float /*unscaledDelta*/, long /*frames*/) {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void Deserialize(const nlohmann::json& /*fields*/) {}
    // A copy of a live object takes over, after its loaded fields, what `original` set on itself since
    // (a drawing order, say); the default keeps the loaded fields alone.
    virtual void TakeOverFrom(const Component& /*original*/) {}

    // Notes whether T gives its own Update and LateUpdate, so the frame calls only those that do;
    // AddComponent<T> and the class registry call it as they make a T. A component made any other way
    // is called every frame. A class whose Update has work only at times names itself as
    // `using UpdateOnRequest = Class;`: a T whose Update is still that class's starts out of the
    // frame's Update calls and comes in through RequestUpdate.
    template <class T>
    static void NoteFrameCalls(Component& made);

  protected:
    // For a component whose Update is its UpdateOnRequest class's: whether the frame calls it. It keeps
    // its place in the enabling order either way. No effect on any other component.
    void RequestUpdate(bool wanted);
    // The template entry this component was made from, whose fields its Deserialize is given; null
    // for one added in code.
    const ComponentSpec* LoadedFrom() const { return spec_; }

  private:
    friend class GameObject;
    friend class Engine;
    friend class TemplateBuilder;

    // The flags first, in the padding after Object's last member: a smaller component is less memory
    // for the frame to walk.
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // OnEnable delivered, OnDisable not yet
    bool started_ = false;
    bool hasUpdate_ = true;
    bool hasLateUpdate_ = true;
    enum class UpdateRequest : uint8_t { Always, Off, On };
    UpdateRequest updateRequest_ = UpdateRequest::Always;
    GameObject* gameObject_ = nullptr;
    const std::string* className_ = nullptr;
    const ComponentSpec* spec_ = nullptr;  // fields it was loaded with (kept alive by its object)
    int32_t updateIndex_ = -1;
    int32_t lateUpdateIndex_ = -1;
    int32_t startIndex_ = -1;
    int32_t routineCount_ = 0;
    // Calls the Updates from the walk's next place on while they are of one class, up to the slot
    // `end`; false when the walk ends there. A class's own run calls its Update directly: one call
    // site for every class would leave that branch predicted from whatever classes ran before.
    using UpdateRun = bool (*)(detail::UpdateWalk& walk, size_t end);
    // The run its Update is called in: its class's, or the virtual call's (the run of Component) for a
    // component made other than by AddComponent<T> or the class registry.
    UpdateRun updateRun_ = &RunUpdates<Component>;

    template <class T>
    static bool RunUpdates(detail::UpdateWalk& walk, size_t end);
};

namespace detail {
// A member the engine cannot see (inherited twice, private) counts as given.
template <class T>
constexpr bool GivesUpdate() {
    if constexpr (requires { &T::Update; }) {
        return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    } else {
        return true;
    }
}
template <class T>
constexpr bool GivesLateUpdate() {
    if constexpr (requires { &T::LateUpdate; }) {
        return !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    } else {
        return true;
    }
}
template <class T>
constexpr bool UpdatesOnRequest() {
    if constexpr (requires {
                      typename T::UpdateOnRequest;
                      &T::Update;
                  }) {
        return std::is_same_v<decltype(&T::Update), void (T::UpdateOnRequest::*)()>;
    } else {
        return false;
    }
}
}  // namespace detail

template <class T>
void Component::NoteFrameCalls(Component& made) {
    made.hasUpdate_ = detail::GivesUpdate<T>();
    made.hasLateUpdate_ = detail::GivesLateUpdate<T>();
    made.updateRequest_ = detail::UpdatesOnRequest<T>() ? UpdateRequest::Off : UpdateRequest::Always;
    // `made` is a T itself, so T's Update is its own; one the engine cannot name goes virtually.
    if constexpr (requires { &T::Update; }) {
        if (made.hasUpdate_)
            made.updateRun_ = &RunUpdates<T>;
    }
}

template <class T>
bool Component::RunUpdates(detail::UpdateWalk& walk, size_t end) {
    // The list may grow, shrink or move under an Update: each step reads it again.
    const std::vector<Component*>& calls = *walk.calls;
    do {
        Component* c = calls[walk.next++];
        if (static_cast<size_t>(c->updateIndex_) >= end)
            return false;
        walk.slot = c->updateIndex_;
        if (c->started_) {
            if constexpr (std::is_same_v<T, Component>)
                c->Update();
            else
                static_cast<T*>(c)->T::Update();
        }
    } while (walk.next < calls.size() && calls[walk.next]->updateRun_ == &RunUpdates<T>);
    return true;
}

// Unity-style names that ported game code uses for its base class.
using MonoBehaviour = Component;
using Behaviour = Component;

}  // namespace engine

#include "engine/core/GameObject.h"
