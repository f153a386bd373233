#include "skills/231/Family231.h"

#include <vector>

namespace family231 {
namespace {

// A strike at every "Skill…" event of the caster's clip while it lives: each target takes attack /
// hits at each, with the hit effect on it, scattered about 75 above it, and a shake.
SkillPlayRow Strike(int id, std::string_view hitEffect, float shake = 15, bool deals = true) {
    SkillPlayRow r;
    r.id = id;
    r.hits = SkillHitRule::SKILL_ALIVE;
    r.hitEffect = hitEffect;
    r.zoom = 0;
    r.shake = shake;
    r.shakeSeconds = 0.15f;
    r.deals = deals;
    r.flash = SkillFlash::UNIT;  // the caster's weapon flashes at each event
    r.hitPlace = Scattered(-60, 60, -45, 60);
    return r;
}

// The pattern of the hit effects: the play object's child at that index; the set's own caster effect
// (its child 0) plays at the caster at each hit instead of the weapon's flash, and the shake is shorter.
// The play ends 1.5 s after its clip starts, whatever the clip's length; its effects keep the battle's time.
SkillPlayRow FromChild(SkillPlayRow r, int child) {
    r.battleTimeEffects = true;
    r.hitEffect = {};
    r.hitEffectChild = child;
    r.flash = SkillFlash::PLACED;
    r.flashChild = 0;
    r.shakeSeconds = 0.1f;
    r.hold = 1.5f;
    return r;
}

// The melee strike zooms onto the point 40 % of the way to its target half a second into its clip, its
// flash drawn back and its hit effects scattered closer.
SkillPlayRow Melee(SkillPlayRow r) {
    r.pointZoom = {.at = SkillZoomAt::MAIN_TARGET,
                   .toward = 0.4f,
                   .seconds = 0.3f,
                   .zoom = 0.85f,
                   .raise = true,
                   .mainOnly = false,
                   .moment = 0.5f};
    r.flashDx = -100;
    r.hitPlace = Scattered(-45, 45, -30, 45);
    return r;
}

// The marks of the last event alone: one per target, with the only shake.
SkillPlayRow AtLastEvent(SkillPlayRow r) {
    r.pool = SkillPoolLayout::LAST_HIT;
    return r;
}

}  // namespace

std::span<const SkillPlayRow> PlayRows() {
    static const std::vector<SkillPlayRow> rows = {
        // Event strikes on every target.
        Strike(231006, "PF_SPE_BiteHit"), Strike(231010, "PF_SPE_CrawHit"),
        Strike(231012, "PF_SPE_RapierHit"), Strike(231014, "PF_SPE_LazerHit"),
        Strike(231018, "PF_SPE_BiteHit"), Strike(231019, "PF_SPE_CrawHit"),
        Strike(231022, "PF_SPE_RapierHit"), Strike(231023, "PF_SPE_BiteHit"),
        Strike(231024, "PF_SPE_DrillHit"), Strike(231025, "PF_SPE_BluntHit"),
        Strike(231026, "PF_SPE_RapierHit"), Strike(231027, "PF_SPE_RapierHit"),
        Strike(231035, "PF_SPE_RapierHit"), Strike(231036, "PF_SPE_BiteHit"),
        Strike(231037, "PF_SPE_BluntHit"),
        // Bursts from the borrowed set's hit mark; melee strikes on the one target (231009 zooms onto it).
        FromChild(Strike(231003, ""), 1), FromChild(Strike(231041, ""), 1),
        Melee(Strike(231009, "PF_SPE_BluntHit")), Strike(231034, "PF_SPE_WaterHit"),
        // The sleep marks at the last event, without damage.
        AtLastEvent(Strike(231033, "PF_SPE_Sleep", 15, false)),
        // The plays on fixed waits, the taunts and the branch variants run timelines of their own
        // (Plays231).
    };
    return rows;
}

}  // namespace family231
