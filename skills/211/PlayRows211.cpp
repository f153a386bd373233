#include "skills/211/Family211.h"

#include <vector>

namespace family211 {
namespace {

using Kind = SkillPlayKind;

// `n` hits of `share` each, `wait` apart (the first `first` after the clip starts).
std::vector<SkillTimedHit> Volleys(int n, float share, float wait, float first) {
    std::vector<SkillTimedHit> hits;
    for (int i = 0; i < n; ++i) hits.push_back({i == 0 ? first : wait, share});
    return hits;
}

// A play of one clip whose outcome lands at its timed steps; `deals` false: the steps only call back.
// The heal plays deal their heal at the steps (Steps211).
SkillPlayRow Play(int id, bool deals, std::vector<SkillTimedHit> timed = {{0.3f, 1.0f}}, Kind kind = Kind::ONE_SHOT) {
    SkillPlayRow r;
    r.id = id;
    r.kind = kind;
    r.ready = SkillReadyKind::PLAYER;
    r.hits = SkillHitRule::TIMED;
    r.timed = std::move(timed);
    r.deals = deals;
    return r;
}

constexpr bool kDeals = true, kShows = false;

// Turned for the enemy side: the play's object (or the children given).
SkillPlayRow Mirrored(SkillPlayRow r, std::vector<int> children = {TableSkillPlay::kPlayObject}) {
    r.mirrorChildren = std::move(children);
    return r;
}

// The pool's template is the play object's child at that index.
SkillPlayRow FromChild(SkillPlayRow r, int child) {
    r.hitEffectChild = child;
    return r;
}

// A main skill's camera zooms onto a point as the clip starts.
SkillPlayRow ZoomingOn(SkillPlayRow r, SkillZoomAt at, float toward, float seconds, float zoom) {
    r.pointZoom = {.at = at, .toward = toward, .seconds = seconds, .zoom = zoom};
    return r;
}

}  // namespace

std::span<const SkillPlayRow> PlayRows() {
    static const std::vector<SkillPlayRow> rows = [] {
        // Nine light hits and a heavy one: 9 x 0.05 + 0.55.
        std::vector<SkillTimedHit> rain = Volleys(9, 0.05f, 0.1f, 0.2f);
        rain.push_back({0.7f, 0.55f});
        std::vector<SkillPlayRow> r = {
            // The older plays of 211001 to 211025 and 213001 have a form of their own (OlderPlays211).
            Play(211034, kDeals, rain), Play(211035, kShows), Play(211036, kShows), Play(211037, kShows),
            Play(211038, kShows), Play(211039, kShows), Mirrored(Play(211040, kDeals)), Play(211041, kShows),
            FromChild(Play(211042, kDeals), 2), FromChild(Play(211043, kShows), 2), Play(211044, kShows),
            FromChild(Play(211045, kShows), 0),
            Mirrored(Play(211046, kDeals, {{0.3f, 1.0f}}, Kind::PERSISTENT)), Play(211047, kShows),
            Mirrored(Play(211048, kShows)),
            Play(211049, kShows), Mirrored(Play(211050, kShows)), Play(211051, kShows), Play(211052, kDeals),
            Play(211053, kShows), Mirrored(Play(211054, kDeals), {0}), Play(211055, kShows),
            Mirrored(Play(211056, kShows)),
            Play(211057, kShows), Mirrored(Play(211058, kShows)), Play(211059, kShows), Play(211060, kShows),
            Play(211061, kShows), Play(211062, kShows), Play(211063, kShows),
            FromChild(Mirrored(Play(211064, kDeals)), 0),
            Mirrored(Play(211065, kDeals)), Mirrored(Play(211066, kShows)), Play(211067, kShows),
            Play(211068, kDeals),
            FromChild(Play(211069, kShows), 1), Play(211070, kDeals, Volleys(10, 0.1f, 0.2f, 0.3f)),
            Play(211071, kDeals),
            Play(211072, kDeals), Play(211073, kShows), Play(211074, kDeals), Play(211075, kShows),
            Play(211076, kDeals), Play(211077, kShows), FromChild(Play(211078, kDeals), 1),
            FromChild(Play(211079, kDeals), 1),
            Play(211080, kDeals), Play(211081, kDeals), Play(211082, kDeals, Volleys(10, 0.1f, 0.17f, 0.3f)),
            Play(211083, kShows), Play(211084, kDeals), Play(211085, kDeals), Play(211086, kDeals),
            Play(211087, kDeals), ZoomingOn(Play(211088, kShows), SkillZoomAt::ORIGIN, 1, 0.5f, 0.9f),
            Play(211089, kShows), ZoomingOn(Play(211090, kDeals), SkillZoomAt::CASTER, 1, 0.5f, 0.8f),
            Play(211091, kShows), ZoomingOn(Play(211092, kDeals), SkillZoomAt::MAIN_TARGET, 0.1f, 0.6f, 0.95f),
            Play(211093, kShows), FromChild(Play(211094, kDeals), 3),
            Play(211095, kShows), Play(211096, kDeals), FromChild(Play(211097, kShows), 0),
            // Five volleys of a fifth; ten of a tenth.
            FromChild(Play(211098, kDeals, Volleys(5, 0.2f, 0.2f, 0.3f)), 2),
            FromChild(Play(211099, kDeals, Volleys(10, 0.1f, 0.2f, 0.3f)), 1),
        };
        return r;
    }();
    return rows;
}

}  // namespace family211
