/*
 * Makes the first step before any wait, so a press acts at once, and loops without end until its
 * owner stops the routine.
 */
#include "social/myroom/windows/HoldRepeat.h"

namespace myroom_parts {

engine::Routine HoldRepeat(std::function<bool()> step) {
    float interval = 0.3f;
    float elapsed = 0.0f;
    while (true) {
        // A refused step adds nothing to `elapsed`, so holding the button at a limit does not
        // speed up the pace.
        if (step()) {
            elapsed += interval;
            if (elapsed > interval * 10.0f) {
                elapsed = 0.0f;
                interval *= 0.5f;
            }
        }
        co_await engine::WaitForSeconds{interval};
    }
}

}  // namespace myroom_parts
