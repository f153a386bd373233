// Hides the status and navigation bars (immersive full screen) on Android; elsewhere it does nothing.
// The flags are set from the platform's UI thread, so HideSystemBars only posts the step that sets
// them.
#pragma once

#include "boot/Common.h"

class AndroidSystemUi {
  public:
    // Hidden navigation 2, full screen 4, 32, 64, stable layout 256, layout behind the navigation bar
    // 512 and behind the status bar 1024, sticky immersive 4096.
    static constexpr int kImmersiveFlags = 5990;

    static void HideSystemBars();
    static void HideSystemBars(Common::RuntimePlatform platform);
    // Sets the flags on the window held by HideSystemBars; nothing when none is held.
    static void ApplySystemUiFlags();
    // Whether a window is held (after HideSystemBars on Android).
    static bool HoldsWindow();
    static void Forget();
};
