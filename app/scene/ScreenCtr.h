// The life cycle every screen shares, written once: its parts are found and bound once, on the first
// entry that needs them, and its back actions are named with the operation they run, which reaches the
// screen only while it stands. A screen derives from ScreenCtr<itself> (ScreenCtr<itself, its base> when
// it is a kind of another component) and keeps only what is its own.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "app/scene/SceneManager.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Singleton.h"
#include "engine/ui/KeptPress.h"
#include "engine/ui/ScreenKit.h"

template <class Self, class Base = engine::Component>
class ScreenCtr : public Base {
  public:
    using Base::Base;

    // Binds the parts unless they are bound: every entry that needs them starts here. Binding waits for
    // the first use because a screen's template may be completed after its component was added.
    void Parts() {
        if (partsBound_)
            return;
        partsBound_ = true;
        BindParts();
    }
    bool partsBound() const { return partsBound_; }

    // Puts the back action `name` on the back-key stack, an earlier entry of it leaving first: the back
    // key then runs `op`, one of the screen's operations or a callable (see engine::kit::Handler), while
    // the screen stands. `covers`: the screen covers what the scene shows on its own (see BackAction).
    // Without a scene manager there is no stack and nothing is listed: a screen never makes one.
    template <class Op>
    void BackOn(std::string name, Op op, bool covers = false) {
        if (SceneManager* sm = engine::Singleton<SceneManager>::Existing())
            sm->AddBackAction({owner(), std::move(name), engine::kit::Handler(self(), std::move(op)), covers,
                               [held = engine::Ref<Self>(self())] { return static_cast<bool>(held); }});
    }
    void BackOn(std::string name, void (Self::*op)(engine::GameObject*), bool covers = false) {
        BackOn<void (Self::*)(engine::GameObject*)>(std::move(name), op, covers);
    }
    void BackOn(std::string name, void (Self::*op)(), bool covers = false) {
        BackOn<void (Self::*)()>(std::move(name), op, covers);
    }

    // Takes the back action `name` off the stack; nothing when it is not there.
    void BackOff(std::string_view name) const {
        if (SceneManager* sm = engine::Singleton<SceneManager>::Existing())
            sm->RemoveBackAction(owner(), name);
    }

    // A press on one of the screen's controls while the screen (or the page it shows) still loads: made
    // at once when `ready()` holds, else kept and made on the first frame it holds, a later press taking
    // its place; never swallowed. False when it can be neither: the caller tells the player.
    bool PressWhenReady(std::function<bool()> ready, std::function<void()> press) {
        return keptPress_.Press(this, std::move(ready), std::move(press));
    }
    // Forgets a kept press: the page it was meant for has closed or opens afresh.
    void DropKeptPress() { keptPress_.Drop(); }
    bool pressKept() const { return keptPress_.waiting(); }

  protected:
    // Finds the screen's parts and binds their clicks; runs once, on the first Parts().
    virtual void BindParts() {}

  private:
    Self* self() { return static_cast<Self*>(this); }
    // The entries' owner is the screen itself, as other code that takes them off names it.
    const void* owner() const { return static_cast<const Self*>(this); }

    bool partsBound_ = false;
    engine::kit::KeptPress keptPress_;
};
