// The server's open switch per content (1 open, anything else closed), from the first row of the
// server-state check's "content_open_state" list.
#pragma once

#include <cstdint>

#include "boot/RowReader.h"

struct ContentOpenState {
    int32_t simulator_room = 1;
    int32_t lost_library = 1;
    int32_t dungeon = 1;
    int32_t raid = 1;

    ContentOpenState() = default;
    explicit ContentOpenState(const rows::Row& row)
        : simulator_room(row.Int("simulator_room")),
          lost_library(row.Int("lost_library")),
          dungeon(row.Int("dungeon")),
          raid(row.Int("raid")) {}
};
