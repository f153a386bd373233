// The one-shot plays of 261051 to 261075 that show nothing of their own: each plays the caster's skill
// clip, strikes at its hit events (the foes' plays) or only calls back there (the allies' plays), calls
// the on-hit callback once at the last hit, then destroys its object.
#include <vector>

#include "battle/skills/SkillPlayForm.h"
#include "skills/261/Family261_001.h"

namespace family261_001 {
namespace {

SkillPlayRow Plain(int id, bool deals) {
    SkillPlayRow r;
    r.id = id;
    r.kind = SkillPlayKind::ONE_SHOT;
    r.ready = SkillReadyKind::PLAYER;
    r.hits = SkillHitRule::SKILL;
    r.deals = deals;
    return r;
}

}  // namespace

void RegisterPlainPlays() {
    constexpr bool kStrikes = true, kCallsBack = false;
    static const std::vector<SkillPlayRow> rows = {
        Plain(261051, kStrikes), Plain(261056, kCallsBack), Plain(261059, kCallsBack),
        Plain(261062, kStrikes), Plain(261063, kCallsBack), Plain(261065, kCallsBack),
        Plain(261066, kStrikes), Plain(261071, kCallsBack), Plain(261074, kStrikes),
        Plain(261075, kStrikes),
    };
    RegisterSkillPlayRows(rows);
}

}  // namespace family261_001
