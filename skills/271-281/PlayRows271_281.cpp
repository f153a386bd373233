#include "skills/271-281/Family271_281.h"

#include <vector>

namespace family271_281 {
namespace {

using Hits = SkillHitRule;
using Last = SkillLastHit;

SkillPlayRow Play(int id, SkillPlayKind kind, std::string_view clip, SkillHitRule hits) {
    SkillPlayRow r;
    r.id = id;
    r.kind = kind;
    r.clip = clip;
    r.hits = hits;
    return r;
}

// A one-shot play struck on the "Skill" events of its clip, hits counted by `counted`, each showing
// the play object's child `hitChild` (or the named template) at every target.
SkillPlayRow OnEvents(int id, Hits hits, Hits counted, int hitChild, std::string_view hitEffect, float shake,
                      float hold) {
    SkillPlayRow r = Play(id, SkillPlayKind::ONE_SHOT, "Skill", hits);
    r.counted = counted;
    r.hitEffectChild = hitChild;
    r.hitEffect = hitEffect;
    r.shake = shake;
    r.hold = hold;
    return r;
}

// A one-shot play whose hits come at fixed moments after its clip starts (`steps` give them as their
// waits), and whose end comes `hold` seconds after the last of them (or of its callbacks).
SkillPlayRow Timed(int id, std::string_view clip, std::vector<SkillTimedHit> steps, int hitChild,
                   std::string_view hitEffect, Last last, float hold) {
    SkillPlayRow r = Play(id, SkillPlayKind::ONE_SHOT, clip, Hits::TIMED);
    r.loopClip = "Idle_Battle";
    r.timed = StepsFromClip(std::move(steps));
    r.hitEffectChild = hitChild;
    r.hitEffect = hitEffect;
    r.lastHit = last;
    r.leastHold = hold;
    return r;
}

// A timed play that deals nothing: it shows its effect on each target at `at` seconds into the clip and
// calls back at `calls` (with the effects when below 0), ending `hold` seconds after the callbacks; the
// unit ends its attack itself when its skill ends.
SkillPlayRow Shows(int id, std::string_view clip, float at, float calls, int hitChild,
                   std::string_view hitEffect, float hold) {
    SkillPlayRow r = Timed(id, clip, {{at, 0}}, hitChild, hitEffect, Last::CALLBACKS_ONLY, hold);
    r.deals = false;
    r.impact = calls < 0 ? -1 : OnStepsClock(calls);
    r.hitPlace = {engine::Vector3{0, 0, 0}, {}};  // on the target's spot
    return r;
}

constexpr float kThird = 1.0f / 3.0f;
// Made where used: the rows are built while other units start up.
std::vector<SkillHitSound> StrikeSounds() {
    return {{923039}, {922052}};
}
const SkillHitPlace kSpread = Scattered(-60, 60, -45, 60, 75);  // about the target's middle

}  // namespace

std::span<const SkillPlayRow> PlayRows() {
    static const std::vector<SkillPlayRow> rows = [] {
        std::vector<SkillPlayRow> r = {
            // Every event of the clip is counted, only the "Skill" ones strike.
            [] {
                SkillPlayRow s = OnEvents(271002, Hits::SKILL, Hits::ANY, 1, "", 50, 2.0f);
                s.hitSounds = StrikeSounds();
                s.hitPlace = kSpread;
                s.flash = SkillFlash::PLACED;  // its cast effect, at every hit
                // The camera closes in 0.2 s into the clip; the clip holds on its last pose until the
                // caster fades back, 2 s in, when its idle is queued.
                s.zoom = 0;
                s.localZoom = {200, 0, 0.3f, 0.9f, 0.2f};
                s.backClipAt = 2.0f;
                return s;
            }(),
            // Counted as the hit events of the clip (neither "Smoke" nor "Ready"), struck on "Skill".
            [] {
                SkillPlayRow s = OnEvents(271004, Hits::SKILL, Hits::NORMAL, 1, "", 40, 2.0f);
                s.shakeSeconds = 0.15f;
                s.hitSounds = {{922049}};
                s.endDelay = 0.5f;
                // One hit group on each target, its place drawn once; each hit shows its next part
                // (Plays271).
                s.pool = SkillPoolLayout::PER_TARGET;
                s.hitPlace = Scattered(-45, 45, -15, 45, 90);
                s.hitPlace.drawEvery = 1 << 20;
                s.flash = SkillFlash::PLACED;
                s.zoom = 0;
                s.localZoom = {200, 0, 0.4f, 0.9f, 0};  // with the clip
                return s;
            }(),
            // Its power once, split over its "Skill" events while the caster stands; the rise comes from
            // its own routine before them (Plays271), so the last hit only ends the attack.
            [] {
                // It holds 2.3 s past its rise's moment.
                SkillPlayRow s =
                    OnEvents(271006, Hits::SKILL_ALIVE, Hits::SKILL_ALIVE, 1, "", 50, 0.8f + 2.3f);
                s.hitSounds = {{923043, 0, true}};
                s.lastHit = Last::END_ONLY;
                s.hitPlace = Scattered(-30, 30, -30, 30, 120);
                s.flash = SkillFlash::PLACED;
                s.localZoom = {200, 0, 0.4f, 0.9f, 0.8f};  // once its rise has called back
                return s;
            }(),
            // The caster's weapon flashes at each hit.
            [] {
                SkillPlayRow s = OnEvents(271008, Hits::SKILL, Hits::SKILL, -1, "PF_SPE_DrillHit", 30, 0);
                s.shakeSeconds = 0.15f;
                s.hitSounds = StrikeSounds();
                s.flash = SkillFlash::UNIT;
                s.hitPlace = kSpread;
                s.zoom = 0;
                s.localZoom = {200, 0, 0.3f, 0.9f, 0.5f};
                return s;
            }(),
            // Its targets' after-hit reactions wait for the unit's own end of skill.
            [] {
                SkillPlayRow s = OnEvents(271010, Hits::SKILL, Hits::SKILL, 1, "", 30, 1.5f);
                s.shakeSeconds = 0.1f;
                s.hitSounds = {{922049}};
                s.lastHit = Last::CALLBACKS_ONLY;
                s.hitPlace = kSpread;
                s.flash = SkillFlash::PLACED;
                s.zoom = 0;
                s.localZoom = {200, 0, 0.3f, 0.9f, 0.2f};
                return s;
            }(),
            // No clip: the defence rise shows a second after the ready phase and calls back half a second on;
            // the camera turns to the caster's own side before the ready phase.
            [] {
                SkillPlayRow s = Shows(271012, "", 1.0f, 1.5f, -1, "PF_SPE_DefenceUp", 1.5f);
                s.readyZoomX = -200;
                s.zoom = 0;  // that step is its only camera
                return s;
            }(),
            // Complete plays that no logic class makes (their skills use the generic enemy play).
            // No clip: the zoom and the effects come as the ready phase ends (the steps' lead after it), the
            // callbacks half a second later.
            [] {
                SkillPlayRow s =
                    Shows(271018, "", TableSkillPlay::kStepsLead, 0.5f, -1, "PF_SPE_Provocation", 1.5f);
                s.zoom = 0;
                s.localZoom = {200, 0, 0.3f, 0.9f, 0};
                return s;
            }(),
            // The sleep shows 75 above its target a second into the clip and calls back 0.3 s later; the
            // camera closes in 0.7 s into its clip, and the caster steps back after it.
            [] {
                SkillPlayRow s = Shows(271020, "Skill", 1.0f, 1.3f, -1, "PF_SPE_Sleep", 1.5f);
                s.hitPlace = {};
                s.backClip = "Skill_Back";
                s.localZoom = {200, 0, 0.3f, 0.9f, 0.7f};
                return s;
            }(),
            // One projectile to each target, thrown 0.6 s into the clip (Plays271), the camera closing in as
            // they fly; the whole power lands when it arrives, 0.5 s later.
            [] {
                SkillPlayRow s =
                    Timed(271030, "Skill", {{1.1f, 1.0f}}, -1, "", Last::CALLBACKS_THEN_END, 1.0f);
                s.localZoom = {200, 0, 0.5f, 0.9f, 0.6f};
                return s;
            }(),
            // Fires at every event of its clip, each shot landing 0.1 s later (Plays271).
            [] {
                SkillPlayRow s = Play(271084, SkillPlayKind::PERSISTENT, "Skill", Hits::ANY);
                s.hitEffect = "PF_SPE_LazerHit";
                s.hitPlace = Scattered(-60, 60, -45, 60, 105);
                return s;
            }(),
            // Walks up to the first target and strikes it alone three times; the attack ends before the
            // callback.
            [] {
                SkillPlayRow s = Timed(281001, "Skill", {{0.8f, 0.25f}, {1.3f, 0.25f}, {1.7f, 0.5f}}, 3, "",
                                       Last::END_THEN_CALLBACKS, 1.0f);
                s.skillSound = true;
                s.ready = SkillReadyKind::NONE;
                s.move = SkillPlayBG::MovePosition::Target_Front2;
                s.moveZoom = {0.8f, 0.5f};
                s.firstTargetOnly = true;
                s.hitPlace = kSpread;
                // The camera drifts on with the blows, and each strike shakes it sideways, the last hardest.
                s.zoom = 0;
                s.cameraSteps = {{0, SkillCameraKind::MOVE, 0.8f, 0, 150},
                                 {0.8f, SkillCameraKind::SHAKE, 0.3f, 100, 0, 0, 1, 0.7f},
                                 {1.3f, SkillCameraKind::SHAKE, 0.3f, 100, 0, 0, 1, 0.7f},
                                 {1.7f, SkillCameraKind::SHAKE, 0.4f, 120, 0, 0, 1, 0.9f}};
                return s;
            }(),
            [] {
                SkillPlayRow s = Shows(281002, "Skill_2", 0.95f, -1, 1, "", 1.5f);
                s.readyZoomX = -200;
                s.zoom = 0;
                s.skillSound = true;
                s.shownChildren = {{0, 0, -1}};  // its cast effect, just behind the caster, with the clip
                return s;
            }(),
            // Three strikes of a third 0.1 s apart as the fields show, each calling back per target
            // (Plays271); no callback at the end, the attack's end 0.1 s after the third. Its groups on the
            // targets and its camera are its own.
            [] {
                SkillPlayRow s = Timed(281003, "Skill_3", {{1.45f, kThird}, {1.55f, kThird}, {1.65f, kThird}},
                                       -1, "", Last::END_ONLY, 1.1f);
                s.attackEndAt = 1.75f;
                s.zoom = 0;
                s.skillSound = true;
                return s;
            }(),
            // Its aura (the first child) and its cast effect (the second) show over the caster 0.3 s into the
            // clip; the camera closes in as the effects show on the targets, 1.2 s in, half a second before
            // the callbacks.
            [] {
                SkillPlayRow s = Shows(281005, "Skill_2", 1.2f, 1.7f, 2, "", 1.5f);
                s.shownChildren = {{0, 0.3f, 4}, {1, 0.3f, 4}};
                s.localZoom = {200, 0, 0.3f, 0.9f, 1.2f};
                s.skillSound = true;
                return s;
            }(),
            // No camera of its own.
            [] {
                SkillPlayRow s = Shows(281008, "Skill_2", 0.65f, -1, 0, "", 2.0f);
                s.zoom = 0;
                s.skillSound = true;
                return s;
            }(),
        };
        return r;
    }();
    return rows;
}

}  // namespace family271_281
