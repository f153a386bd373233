// A service's frame hook on one engine, which the service idles while its frames would do nothing
// (see Engine::SetFrameHookIdle). The engine's hook list holds the hook's token, so the service can
// tell when that engine has gone and leaves the hook alone from then on.
#pragma once

#include <memory>
#include <utility>

#include "engine/core/Engine.h"

namespace engine {

class ServiceHook {
  public:
    // Whether the hook still stands (its engine has not gone since it was installed).
    bool installed() const { return !token_.expired(); }
    bool InstalledOn(const Engine* engine) const { return engine_ == engine && installed(); }

    // Adds `fn` to `engine`'s frame as this service's hook, busy; an earlier one is forgotten.
    template <class F>
    void Install(Engine& engine, FramePhase phase, F fn, int order = 0) {
        auto token = std::make_shared<int>(0);
        token_ = token;
        engine_ = &engine;
        idle_ = false;
        id_ = engine.AddFrameHook(
            phase, [token = std::move(token), fn = std::move(fn)]() mutable { fn(); }, order);
    }

    // What the hook's quiet frames ask (Engine::SetFrameHookQuiet); nothing once its engine has gone.
    template <class Q>
    void SetQuiet(Q quiet) {
        if (installed())
            engine_->SetFrameHookQuiet(id_, std::move(quiet));
    }

    // How many frames ahead its calls are quiet, and those calls taken at once (Engine::SetFrameHookDoze).
    template <class A, class T>
    void SetDoze(A ahead, T take) {
        if (installed())
            engine_->SetFrameHookDoze(id_, std::move(ahead), std::move(take));
    }

    // Idles or wakes the hook; nothing once its engine has gone.
    void SetIdle(bool idle) {
        if (idle_ == idle || !installed())
            return;
        engine_->SetFrameHookIdle(id_, idle);
        idle_ = idle;
    }

  private:
    Engine* engine_ = nullptr;
    std::weak_ptr<void> token_;
    Engine::HookId id_ = 0;
    bool idle_ = false;
};

}  // namespace engine
