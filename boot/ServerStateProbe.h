// One "api/Common/getSeverStateEX" post for the watchers that only ask whether the game server answers
// (the start screen's watcher and the bundle poller). Any reply counts as the server being there; a
// reply that cannot be read is logged once per run of unreadable replies, and still counts.
#pragma once

#include <string>

#include "engine/core/Routine.h"

struct ServerStateProbe {
    explicit ServerStateProbe(std::string owner) : owner(std::move(owner)) {}

    // Sends one probe and waits for it; `reached` tells whether a reply came.
    engine::Routine Send();

    std::string owner;  // class name for log lines
    bool reached = false;
    bool readable = false;
    bool loggedUnreadable = false;
};
