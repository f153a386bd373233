// The touch switch of the room the profile opens over: in MyRoom the popup and the page hold the room's
// touches while they show and give back what the room had. The room's side sets it (the client's
// wiring); unset, or with no room standing, the profile holds nothing.
#pragma once

#include <functional>

struct ProfileRoomInput {
    std::function<bool()> stands;  // a room's switch is there
    std::function<bool()> paused;  // the room takes no touches
    std::function<void(bool paused)> setPaused;

    static ProfileRoomInput& Ins() {
        static ProfileRoomInput hooks;
        return hooks;
    }

    bool Stands() const { return stands && stands(); }
    bool Paused() const { return Stands() && paused && paused(); }
    void SetPaused(bool on) const {
        if (Stands() && setPaused)
            setPaused(on);
    }
};
