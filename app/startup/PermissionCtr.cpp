/*
 * Shows a page that waits for one touch, then runs the stored continuation and hides itself.
 */
#include "app/startup/PermissionCtr.h"

#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"

void PermissionCtr::init(std::function<void()> continuation) {
    continuation_ = std::move(continuation);
    // The listener is attached once; a repeated init only replaces the continuation.
    if (!lockSprite_) {
        if (engine::GameObject* lock = engine::kit::Child(gameObject(), "LockSprite")) {
            lockSprite_ = lock;
            engine::UIEventListener::Get(lockSprite_.get())->onClick = engine::kit::WhileAlive(
                this, [](PermissionCtr* ctr, engine::GameObject* go) { ctr->OnClickLock(go); });
        }
    }
    gameObject()->SetActive(true);
}

void PermissionCtr::OnClickLock(engine::GameObject*) {
    // Runs from a copy, so a continuation that calls init cannot replace the function being
    // executed.
    auto next = continuation_;
    if (next)
        next();
    gameObject()->SetActive(false);
}
