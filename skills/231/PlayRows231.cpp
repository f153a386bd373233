#include "skills/231/Family231.h"

#include <vector>

namespace family231 {
namespace {

// A strike at every "Skill…" event of the caster's clip while it lives: each target takes attack /
// hits at each, with the hit effect on it and a shake.
SkillPlayRow Strike(int id, std::string_view hitEffect, float shake = 15, bool deals = true) {
    SkillPlayRow r;
    r.id = id;
    r.hits = SkillHitRule::SKILL_ALIVE;
    r.hitEffect = hitEffect;
    r.zoom = 0;
    r.shake = shake;
    r.deals = deals;
    r.flash = SkillFlash::UNIT;  // the caster's weapon flashes at each event
    return r;
}

// The pattern of the hit effects: the play object's child at that index.
SkillPlayRow FromChild(SkillPlayRow r, int child) {
    r.hitEffect = {};
    r.hitEffectChild = child;
    r.flash = SkillFlash::NONE;  // the set's own caster effect plays instead
    return r;
}

// The melee strike zooms onto the point 40 % of the way to its target, its flash drawn back.
SkillPlayRow Melee(SkillPlayRow r) {
    r.pointZoom = {
        .at = SkillZoomAt::MAIN_TARGET, .toward = 0.4f, .seconds = 0.3f, .zoom = 0.85f, .raise = true, .mainOnly = false};
    r.flashDx = -100;
    return r;
}

}  // namespace

std::span<const SkillPlayRow> PlayRows() {
    static const std::vector<SkillPlayRow> rows = {
        // Event strikes on every target.
        Strike(231006, "PF_SPE_BiteHit"), Strike(231010, "PF_SPE_CrawHit"), Strike(231012, "PF_SPE_RapierHit"),
        Strike(231014, "PF_SPE_LazerHit"), Strike(231018, "PF_SPE_BiteHit"), Strike(231019, "PF_SPE_CrawHit"),
        Strike(231022, "PF_SPE_RapierHit"), Strike(231023, "PF_SPE_BiteHit"), Strike(231024, "PF_SPE_DrillHit"),
        Strike(231025, "PF_SPE_BluntHit"), Strike(231026, "PF_SPE_RapierHit"), Strike(231027, "PF_SPE_RapierHit"),
        Strike(231035, "PF_SPE_RapierHit"), Strike(231036, "PF_SPE_BiteHit"), Strike(231037, "PF_SPE_BluntHit"),
        // Bursts from the borrowed set's hit mark; melee strikes on the one target (231009 zooms onto it).
        FromChild(Strike(231003, ""), 1), FromChild(Strike(231041, ""), 1),
        Melee(Strike(231009, "PF_SPE_BluntHit")), Strike(231034, "PF_SPE_WaterHit"),
        // The sleep marks at the last event, without damage.
        Strike(231033, "PF_SPE_Sleep", 15, false),
        // The plays on fixed waits, the taunts and the branch variants run timelines of their own
        // (Plays231).
    };
    return rows;
}

}  // namespace family231
