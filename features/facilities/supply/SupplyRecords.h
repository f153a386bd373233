// The supply area a player has cleared and the player's incubation tier range, as the server sends
// them. The expedition row itself (p_supplyinfo) is a player record of the account's data.
#pragma once

#include "boot/RowReader.h"
#include "engine/platform/DateTime.h"

struct p_supplyAreaInfo {
    int player_uid = 0;
    int supply_id = 0;
    engine::DateTime clear_datetime;

    p_supplyAreaInfo() = default;
    explicit p_supplyAreaInfo(const rows::Row& row);
};

struct p_produce {
    int tier_min = 0;
    int tier_max = 0;
    // Not in the row: the incubation page sets it from the reply's code.
    int produce_result = 0;

    p_produce() = default;
    explicit p_produce(const rows::Row& row);
};
