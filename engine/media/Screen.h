// The screen size in pixels that cameras take their aspect from. Defaults to a 720 x 1280 portrait
// phone; the client sets the device's size at start and tests set their own.
#pragma once

namespace engine {

struct Screen {
    static int width;
    static int height;
    static void SetResolution(int w, int h) {
        width = w;
        height = h;
    }
};

}  // namespace engine
