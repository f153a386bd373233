// The type of an area row, on which the battle branches (arena, guild boss, dungeon, the rest).
#pragma once

#include "data/master/WorldRecords.h"

using AreaType = r_area::AreaType;
