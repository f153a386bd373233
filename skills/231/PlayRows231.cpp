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
    return r;
}

// A timeline on fixed waits: the effects show at each target `wait` s after the ready phase, where
// the play calls back (and deals `share` of attack when it deals); it ends `end` s later.
SkillPlayRow Timed(int id, std::string_view clip, float wait, std::string_view effect, float end, float share = 0) {
    SkillPlayRow r = Strike(id, effect, 0, share > 0);
    r.clip = clip;
    r.hits = SkillHitRule::TIMED;
    // The form waits 0.1 s after the clip starts and 0.5 s after the last step.
    r.timed = {{wait - 0.1f, share}};
    r.endDelay = end - 0.5f;
    return r;
}

// The pattern of the hit effects: the play object's child at that index.
SkillPlayRow FromChild(SkillPlayRow r, int child) {
    r.hitEffect = {};
    r.hitEffectChild = child;
    return r;
}

SkillPlayRow Zooming(SkillPlayRow r, float zoom) {
    r.zoom = zoom;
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
        Zooming(Strike(231009, "PF_SPE_BluntHit"), 0.85f), Strike(231034, "PF_SPE_WaterHit"),
        // The sleep marks at the last event, without damage.
        Strike(231033, "PF_SPE_Sleep", 15, false),
        // Auras on each target, then the callback; no clip, no damage.
        Timed(231016, "", 1.5f, "PF_SPE_DefenceUp", 1.5f), Timed(231017, "", 1.5f, "PF_SPE_MagicDefenceUp", 1.5f),
        Timed(231021, "", 1.5f, "PF_SPE_AttackUp", 1.5f), Timed(231031, "", 2.0f, "PF_SPE_AttackUp", 1.5f),
        Timed(231004, "", 1.5f, "PF_SPE_AllDefenceUp", 1.5f), Timed(231015, "", 1.5f, "PF_SPE_AttackUp", 1.5f),
        // The borrowed set's effects at each target; 231002's projectiles strike each target once.
        FromChild(Timed(231001, "Skill", 0.5f, "", 2.0f), 1),
        FromChild(Timed(231002, "Skill", 1.1f, "", 2.0f, 1.0f), 1),
        Timed(231028, "", 1.5f, "PF_EQ_Heal", 1.5f), Zooming(Timed(231038, "Skill", 1.4f, "PF_EQ_Heal", 2.0f), 0.9f),
        Timed(231039, "Skill", 1.3f, "PF_SPE_Sleep", 1.5f), Timed(231040, "Skill", 1.0f, "", 2.0f),
        // The taunts and the branch variants run timelines of their own (Plays231).
    };
    return rows;
}

}  // namespace family231
