// One character placed in a room, as the room's character calls return it.
#pragma once

#include "boot/RowReader.h"

struct p_myRoom_unit {
    int unit_uid = 0;
    int unit_id = 0;
    int myroom_lotate = 0;  // the floor, 1 to 3; the server spells the key so

    p_myRoom_unit() = default;
    explicit p_myRoom_unit(const rows::Row& row)
        : unit_uid(row.Int("unit_uid")),
          unit_id(row.Int("unit_id")),
          myroom_lotate(row.Int("myroom_lotate")) {}
};
