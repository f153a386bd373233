#include "boot/AndroidSystemUi.h"

#include "engine/services/Services.h"

namespace {

// Whether the activity's window (its decor view) is held; the device service stands for it, and is
// asked again each time so that a replaced service is never reached through a stale handle.
bool& WindowHeld() {
    static bool held = false;
    return held;
}

}  // namespace

void AndroidSystemUi::HideSystemBars() {
    HideSystemBars(Common::CurrentPlatform());
}

void AndroidSystemUi::HideSystemBars(Common::RuntimePlatform platform) {
    if (platform != Common::RuntimePlatform::Android)
        return;
    WindowHeld() = true;
    engine::Services::MainThread().Post([] { ApplySystemUiFlags(); });
}

void AndroidSystemUi::ApplySystemUiFlags() {
    if (WindowHeld())
        engine::Services::Device().SetSystemUiVisibility(kImmersiveFlags);
}

bool AndroidSystemUi::HoldsWindow() {
    return WindowHeld();
}

void AndroidSystemUi::Forget() {
    WindowHeld() = false;
}
