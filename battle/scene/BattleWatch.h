// The watch stands beside the bus that holds it: battle/BattleWatch.h.
#pragma once

#include "battle/BattleWatch.h"
