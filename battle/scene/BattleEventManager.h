// The bus stands below every folder that posts to it or listens on it: battle/BattleEventManager.h.
#pragma once

#include "battle/BattleEventManager.h"
