/*
 * Turns a hit's kind into a fixed word; Normal has no case of its own and takes the default, as
 * would a value outside the enum.
 */
#include "battle/BattleFacts.h"

const char* HitKindName(BattleFact::HitKind hit) {
    switch (hit) {
        case BattleFact::HitKind::Critical:
            return "critical";
        case BattleFact::HitKind::Bash:
            return "bash";
        case BattleFact::HitKind::Mismatch:
            return "mismatch";
        case BattleFact::HitKind::Effect:
            return "effect";
        case BattleFact::HitKind::Miss:
            return "miss";
        default:
            return "normal";
    }
}
