/*
 * Holds the one switch the static helpers reach, from Awake until OnDestroy, and lowers each delay
 * flag through its own coroutine.
 */
#include "social/myroom/scene/Relay.h"

#include "engine/core/GameObject.h"
#include "features/inventory/MainInventoryCtr.h"

namespace {

engine::Ref<Relay>& Stored() {
    static engine::Ref<Relay> stored;
    return stored;
}

}  // namespace

// A switch already marked for destruction counts as absent, so its successor can register in
// Awake.
Relay* Relay::instance() {
    Relay* held = Stored().get();
    return held && !held->destroyPending() ? held : nullptr;
}

void Relay::Awake() {
    if (!instance())
        Stored() = this;
    // The main inventory opens over the room from the shared bars and holds the room still.
    MainInventoryCtr::RoomInputHooks() = {[] { return Paused(); }, [](bool paused) { SetPause(paused); }};
}

void Relay::OnDestroy() {
    // A successor may already hold the slot and must keep it.
    if (Stored().get() == this)
        Stored() = nullptr;
}

engine::Routine Relay::CoClear(bool* flag) {
    co_await engine::WaitForSeconds{kDelaySeconds};
    *flag = false;
}

void Relay::DelayInput() {
    delay = true;
    // Presses at 0.0 and 0.1 seconds clear at 0.3; the first wait left running would clear at 0.2.
    delayRoutine_.Stop();
    delayRoutine_ = StartCoroutine(CoClear(&delay));
}

void Relay::DelayInput2() {
    soundDelay = true;
    soundRoutine_.Stop();
    soundRoutine_ = StartCoroutine(CoClear(&soundDelay));
}
