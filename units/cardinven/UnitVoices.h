// The voice a unit says when it is put into a deck.
#pragma once

#include "units/p_unit.h"

// The unit's first setting voice (by its origin), when it has one.
void PlaySettingVoice(const p_unit& unit);
