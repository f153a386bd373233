/*
 * Requests the permission once per init and acts on the result when focus returns, running the
 * continuation or ending the application.
 */
#include "app/startup/PermissionsRationaleDialog.h"

#include "data/InitGameManager.h"
#include "engine/services/Services.h"

void PermissionsRationaleDialog::init(std::function<void()> continuation) {
    continuation_ = std::move(continuation);
    gameObject()->SetActive(true);
    StartCoroutine(RequestRoutine());
}

engine::Routine PermissionsRationaleDialog::RequestRoutine() {
    // The answer is read on the return to the foreground, not from the request's own reply.
    engine::Services::Device().RequestPermission(kPermission, {});
    // Focus changes before the end of this frame are ignored, because asked is still false.
    co_await engine::WaitForEndOfFrame{};
    asked = true;
}

// Losing focus, as when the system dialog opens, is skipped; only regaining it reads the
// permission.
void PermissionsRationaleDialog::OnApplicationFocus(bool focused) {
    if (!focused || !asked)
        return;
    if (engine::Services::Device().HasPermission(kPermission)) {
        if (auto next = continuation_)
            next();
    } else if (InitGameManager* holder = InitGameManager::Ins()) {
        holder->FinishGOS();
    } else {
        engine::Services::Device().Quit();
    }
}
