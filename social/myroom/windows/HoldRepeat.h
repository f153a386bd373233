// The number panels' held plus and minus buttons: one step at the press, then one every interval;
// the interval starts at 0.3 s and halves whenever the steps made add up to more than ten intervals.
#pragma once

#include <functional>

#include "engine/core/Routine.h"

namespace myroom_parts {

// `step` moves the amount by one and answers whether it could (at a limit the routine goes on
// waiting, changing nothing).
engine::Routine HoldRepeat(std::function<bool()> step);

}  // namespace myroom_parts
