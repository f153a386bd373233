#include <vector>

#include "skills/271-281/Family281.h"

namespace family281 {
namespace {

using Kind = SkillPlayKind;
using Rule = SkillHitRule;
using Move = SkillPlayBG::MovePosition;

// A play whose hits are its clip's events under `hits`: attack / hits to each target at each of them.
SkillPlayRow Events(int id, Kind kind, std::string_view clip, Rule hits) {
    SkillPlayRow r;
    r.id = id;
    r.kind = kind;
    r.clip = clip;
    r.hits = hits;
    return r;
}

// A play whose hits are timed: `n` hits of `share` each, `wait` apart (the first `first` after the clip
// starts); `deals` false: the steps only call back.
SkillPlayRow Timed(int id, Kind kind, std::string_view clip, int n, float share, float wait, float first,
                   bool deals = true) {
    SkillPlayRow r = Events(id, kind, clip, Rule::TIMED);
    for (int i = 0; i < n; ++i) r.timed.push_back({i == 0 ? first : wait, share});
    r.deals = deals;
    return r;
}

SkillPlayRow Ready(SkillPlayRow r, SkillReadyKind ready, bool hideOthers = false) {
    r.ready = ready;
    r.hideOthers = hideOthers;
    return r;
}

SkillPlayRow Moving(SkillPlayRow r, Move move) {
    r.move = move;
    return r;
}

constexpr Kind kOnce = Kind::ONE_SHOT, kKept = Kind::PERSISTENT;
constexpr auto kNoReady = SkillReadyKind::NONE;

}  // namespace

std::span<const SkillPlayRow> PlayRows() {
    static const std::vector<SkillPlayRow> rows = {
        // Five lightning waves from behind the centre, defence piercing (Steps281).
        Moving(Timed(281006, kOnce, "Skill", 5, 0.2f, 0.4f, 2.1f), Move::Center_Back),
        // Ten blade strikes that grow with the target's weakening effects (Steps281); no logic makes it.
        Ready(Timed(281009, kOnce, "Skill", 10, 0.1f, 0.2f, 3.3f), SkillReadyKind::PLAYER, true),
        // The boss plays whose hits are the clip's events.
        Events(281012, kOnce, "Skill_2", Rule::ANY_ALIVE),
        Events(281018, kOnce, "Skill_2", Rule::SKILL_ALIVE),
        Events(281021, kOnce, "Skill_2", Rule::ANY_ALIVE),  // a bonus per buff of the caster (Steps281)
        Events(281024, kOnce, "Skill_2", Rule::ANY_ALIVE),
        Events(281027, kOnce, "Skill", Rule::ANY_ALIVE),
        Events(281030, kOnce, "Skill", Rule::SKILL_ALIVE),  // no logic makes it
        Events(281035, kOnce, "Skill", Rule::SKILL_ALIVE),
        Events(281039, kOnce, "Skill", Rule::SKILL_ALIVE),
        [] {
            SkillPlayRow r = Events(281041, kOnce, "Skill", Rule::SKILL_ALIVE);
            r.deals = false;  // webs only: the logic's effects do the rest
            return r;
        }(),
        Events(281042, kOnce, "Skill_2", Rule::ANY_ALIVE),  // a bonus per poison of the target (Steps281)
        Events(281044, kOnce, "Skill", Rule::ANY_ALIVE),
        Events(281045, kOnce, "Skill_2", Rule::ANY_ALIVE),
        Events(281048, kOnce, "Skill_2", Rule::SKILL_ALIVE),
        Events(281051, kOnce, "Skill2", Rule::ANY_ALIVE),  // always critical (Steps281)
        // The timed boss plays: a reflection shown at 0.8 s; ten rain strikes of a tenth.
        Timed(281026, kOnce, "Skill_2", 1, 0, 0.8f, 0.8f, false),
        Timed(281032, kOnce, "Skill_2", 10, 0.1f, 0.2f, 1.5f),
        // The beam after its charge; the volleys of the barrier skills; the layers with no damage.
        Ready(Timed(281053, kKept, "Skill_2", 5, 0.2f, 0.25f, 1.9f), kNoReady),
        Timed(281059, kKept, "Skill", 10, 0.1f, 0.2f, 1.6f),
        Timed(281060, kKept, "Skill_2", 1, 0, 1.0f, 1.0f, false),
        Ready(Timed(281073, kKept, "Skill_1", 5, 0.2f, 0.3f, 1.1f), kNoReady),
        // Every formation position is struck, the fifth and sixth too.
        Ready(Timed(281074, kKept, "Skill_2", 5, 0.2f, 0.4f, 2.2f), kNoReady),
        Ready(Timed(281082, kKept, "Skill_2", 8, 0.125f, 0.25f, 1.6f), kNoReady),
        Ready(Timed(281083, kKept, "Skill", 5, 0.2f, 0.1f, 2.3f), kNoReady),
        // The persistent hit-event plays; the wait of 281108 ends with its clip even without events.
        Moving(Events(281105, kKept, "Skill_2", Rule::ANY_ALIVE), Move::Target_Front),
        Moving(Events(281107, kKept, "Skill", Rule::ANY_ALIVE), Move::Target_Front),
        Events(281108, kKept, "Skill_1", Rule::ANY_ALIVE),
        Moving(Events(281114, kKept, "Skill_2", Rule::ANY_ALIVE), Move::Target_Front),
        // The timed strikes: a projectile, a slowed blow, thrown quarters, a wide stun.
        Timed(281110, kKept, "Skill", 1, 1.0f, 1.1f, 1.1f),
        Timed(281111, kKept, "Skill", 1, 1.0f, 1.6f, 1.6f),
        Timed(281116, kKept, "Skill", 1, 0.25f, 0.8f, 0.8f),
        Timed(281117, kKept, "Skill_2", 1, 1.0f, 0.45f, 0.45f),
    };
    return rows;
}

}  // namespace family281
