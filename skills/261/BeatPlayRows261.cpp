// The kept plays of 261030 to 261072: one row each, its beats timed from the clip's start.
#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "battle/presentation/SkillCutInCtr.h"
#include "engine/core/ClassRegistry.h"
#include "skills/261/BeatPlays261.h"

namespace family261_beats {
namespace {

using K = BeatKind;
using Move = SkillPlayBG::MovePosition;
using Beats = std::vector<Beat>;

constexpr float kFrame = 1.0f / 60.0f;

Beat Strike(float at, float share, Aim aim = Aim::ALL, float stagger = 0) {
    return {.kind = K::STRIKE, .at = at, .share = share, .stagger = stagger, .aim = aim};
}
Beat Call(float at, float stagger = 0) {
    return {.kind = K::TARGET_CALL, .at = at, .stagger = stagger};
}
Beat Do(K kind, float at, When when = When::ALWAYS) {
    return {.kind = kind, .at = at, .when = when};
}
Beat Show(int child, float at) {
    return {.kind = K::SHOW, .at = at, .child = child};
}
// The part at `part` under the child, shown with it.
Beat Show(int child, std::vector<int> part, float at) {
    Beat b = Show(child, at);
    b.part = std::move(part);
    return b;
}
// Shown on the field at `place` (x times the side with `sided`).
Beat ShowOnField(int child, float at, engine::Vector3 place, bool sided) {
    Beat b = Show(child, at);
    b.onField = true;
    b.fieldAt = place;
    b.fieldSided = sided;
    return b;
}
Beat Hide(int child, float at) {
    return {.kind = K::HIDE, .at = at, .child = child};
}
// The caster's figure to local x (x times the side) over `seconds`.
Beat Dash(float at, float x, float seconds) {
    Beat b = Do(K::DASH, at);
    b.dashX = x;
    b.dashSeconds = seconds;
    return b;
}
// The follow-up clip queued behind the looping clip, not cutting it off.
Beat BackBehind(float at) {
    Beat b = Do(K::BACK, at);
    b.behind = true;
    return b;
}
// Shown on the caster, following her bone by `track`.
Beat ShowFollowing(int child, float at, SkillTrack track) {
    Beat b = Show(child, at);
    b.track = track;
    return b;
}
// Shown at the first target, `up` over it.
Beat ShowAtTarget(int child, float at, float up) {
    Beat b = Show(child, at);
    b.aim = Aim::FIRST;
    b.atTarget = true;
    b.up = up;
    return b;
}

// Camera beats.
using Cam = SkillCameraKind;
Beat Camera(float at, SkillCameraStep step, float stagger = 0) {
    Beat b{.kind = K::CAMERA, .at = at, .stagger = stagger};
    b.camera = step;
    return b;
}
SkillCameraStep Step(Cam kind, float seconds, float size) {
    SkillCameraStep c;
    c.kind = kind;
    c.seconds = seconds;
    c.size = size;
    return c;
}
Beat Zoom(float at, float seconds, float size) {
    return Camera(at, Step(Cam::ZOOM, seconds, size));
}
Beat ZoomOut(float at, float seconds) {
    return Camera(at, Step(Cam::ZOOM_OUT, seconds, 0));
}
// A zoom onto (x times the side, 0) beside the caster.
Beat ZoomLocal(float at, float x, float seconds, float size) {
    SkillCameraStep c = Step(Cam::ZOOM_LOCAL, seconds, size);
    c.x = x;
    return Camera(at, c);
}
Beat ZoomAt(float at, SkillZoomAt point, float toward, float seconds, float size, bool raise) {
    SkillCameraStep c = Step(Cam::ZOOM_AT, seconds, size);
    c.point = {.at = point, .toward = toward, .raise = raise, .mainOnly = false};
    return Camera(at, c);
}
// A move by (x times the side, y).
Beat MoveBy(float at, float x, float y, float seconds) {
    SkillCameraStep c = Step(Cam::MOVE, seconds, 0);
    c.x = x;
    c.y = y;
    return Camera(at, c);
}
// A move along x by the first target's local x times `share`, less the camera's own x.
Beat MoveToTarget(float at, float share, float seconds) {
    SkillCameraStep c = Step(Cam::MOVE, seconds, 0);
    c.targetShare = share;
    c.sided = false;
    return Camera(at, c);
}
Beat Shake(float at, float strength, float seconds, int axes, float decay, int count, float step = 0.02f,
           float stagger = 0) {
    SkillCameraStep c = Step(Cam::SHAKE, seconds, strength);
    c.axes = axes;
    c.decay = decay;
    c.count = count;
    c.step = step;
    return Camera(at, c, stagger);
}
Beat Jolt(float at, float strength, float seconds, float stagger = 0) {
    return Camera(at, Step(Cam::JOLT, seconds, strength), stagger);
}
Beat Bounce(float at, SkillBounce bounce, float stagger = 0) {
    SkillCameraStep c = Step(Cam::BOUNCE, 0, 0);
    c.bounce = bounce;
    return Camera(at, c, stagger);
}
constexpr int kLeft = 2, kUpRight = 4, kUpLeft = 5, kAnyWay = 8;

Beat Fig(float at, BeatFigure figure, float stagger = 0) {
    Beat b{.kind = K::FIGURE, .at = at, .stagger = stagger};
    b.figure = std::move(figure);
    return b;
}

// A support play: its cast effect, the target effects placed, the callback, the end; no attack end.
Beats Support(float cast, float place, float onHit, float end) {
    return {Show(0, cast), Do(K::PLACE, place), Do(K::ON_HIT, onHit), Do(K::END, end)};
}
// The same under the special background, off with the end.
Beats SupportShining(float cast, float place, float onHit, float off, float end) {
    Beats b = Support(cast, place, onHit, end);
    b.insert(b.begin(), Do(K::BG_ON, 0));
    b.insert(b.end() - 1, Do(K::BG_OFF, off));
    return b;
}

// Ten hits of a tenth on each target, its barrage 0.1 s behind the one before; the attack ends at the
// poll after the last barrage.
Beats Barrage(const Use261& use) {
    // The sky effect high over the middle of the field, toward the caster's side.
    Beat sky = Show(0, 1.0f);
    sky.fromOrigin = true;
    sky.placeAt = {-500, 900, 0};
    Beats b{sky, ZoomLocal(1.0f, 30, 0.5f, 1)};
    // Each target's entry shows as its barrage starts, 0.1 s before its first hit.
    Beat place = Do(K::PLACE, 1.2f);
    place.stagger = 0.1f;
    b.push_back(place);
    for (int k = 0; k < 10; ++k)
        b.push_back(Strike(1.3f + 0.3f * static_cast<float>(k), 0.1f, Aim::ALL, 0.1f));
    b.push_back(Call(4.0f, 0.1f));
    b.push_back(Do(K::ATTACK_END, 4.0f + 0.1f * static_cast<float>(use.targets)));
    b.push_back(Do(K::END, 5.2f));
    return b;
}

// Leapers land one per target, 0.1 s apart.
Beats Leapers(const Use261& use) {
    // Onto the caster as they gather, onto the first target as they fly, a jolt at each landing. Each
    // leaper springs up beside the caster (its burst put away, its trail still), crouches to jump, leaps in
    // an arc onto its target, trailing, 0.1 s longer than the one before, and is gone into its burst as it
    // lands.
    Beats b{ZoomAt(0, SkillZoomAt::CASTER, 1, 1, 0.7f, true),
            Fig(0.7f, {.onEntry = true,
                       .clip = "Idle",
                       .loop = true,
                       .alpha = 1,
                       .fromCaster = true,
                       .by = {60, 0, 0},
                       .grow = 0.1f,
                       .hidePart = 1,
                       .trail = -1}),
            Fig(1.4f, {.onEntry = true, .clip = "Jump", .loop = true}),
            Fig(2.6f, {.onEntry = true, .alpha = 0, .showPart = 1, .trail = -1}, 0.1f),
            Do(K::BG_ON, 1.7f),
            ZoomAt(1.7f, SkillZoomAt::OVER_PLAY, 0.2f, 1, 0.85f, true),
            Strike(2.6f, 1.0f, Aim::ALL, 0.1f),
            Jolt(2.6f, 20, 0.15f, 0.1f),
            Call(2.6f, 0.1f),
            Do(K::ATTACK_END, 2.7f),
            Do(K::BG_OFF, 3.2f),
            Do(K::END, 3.2f)};
    for (int i = 0; i < use.targets; ++i) {
        Beat leap = Fig(
            1.7f,
            {.onEntry = true, .flySeconds = 0.9f + 0.1f * static_cast<float>(i), .rise = 250, .trail = 1});
        leap.target = i;
        b.push_back(leap);
    }
    return b;
}

// A projectile of the first target's strike `strike` sets off, reaching it 0.7 s later.
Beat Launch(float at, int strike) {
    Beat b = Do(K::LAUNCH, at);
    b.child = strike;
    b.from = {165, 60, 0};
    b.launchSeconds = 0.7f;
    return b;
}

// Two projectiles on the first target, 0.2 s apart, each striking 0.1 s before its flight ends; the
// callback one frame after the attack end.
Beats Projectiles(const Use261&) {
    const SkillBounce launch{15, 0.05f, 1, kLeft};
    return {ZoomAt(0, SkillZoomAt::CASTER, 0.4f, 0.5f, 0.85f, false),
            Launch(0.85f, 0),
            Launch(1.05f, 1),
            Do(K::BG_ON, 0.85f),
            Bounce(0.85f, launch),
            Bounce(1.05f, launch),
            ZoomAt(1.25f, SkillZoomAt::MAIN_TARGET, 0.4f, 0.6f, 0.9f, false),
            Strike(1.45f, 1.0f, Aim::FIRST),
            Shake(1.45f, 60, 0.2f, 0, 0.7f, 2),
            Strike(1.65f, 1.0f, Aim::FIRST),
            Shake(1.65f, 60, 0.2f, 0, 0.7f, 2),
            Do(K::ATTACK_END, 1.85f),
            Do(K::BG_OFF, 1.85f),
            Do(K::ON_HIT, 1.85f + kFrame),
            Do(K::END, 2.35f + kFrame)};
}

// Three slash waves of 0.3, 0.3 and 0.4; a due follow-up keeps the caster at the front.
Beats Slashes(const Use261&) {
    return {Do(K::BG_ON, 0),
            MoveBy(0.5f, 150, 0, 0.3f),
            Show(0, {0}, 0.8f),
            Strike(0.8f, 0.3f),
            Shake(0.8f, 100, 0.2f, 0, 0.9f, 2),
            Show(0, {1}, 1.05f),
            Strike(1.05f, 0.3f),
            Shake(1.05f, 100, 0.2f, 0, 0.9f, 2),
            Show(0, {2}, 1.45f),
            Strike(1.45f, 0.4f),
            Shake(1.45f, 120, 0.5f, 0, 0.9f, 2),
            Do(K::ON_HIT, 1.45f),
            Do(K::ATTACK_END, 1.45f + kFrame, When::FINISHING),
            Do(K::BG_OFF, 1.95f + kFrame),
            Do(K::END, 2.45f + kFrame, When::FINISHING),
            Do(K::HOLD, 2.45f + kFrame, When::HELD)};
}

// The runner crosses the field and strikes the first target 0.3 s after it sets off.
Beats Runner(const Use261&) {
    // Over to the target as the runner sets off; the camera drifts back with the hit.
    // The runner, unseen, starts its clip 1.8 s in; seen from where it sets off, it crosses the field.
    return {Show(0, 0.6f), Fig(1.8f, {.part = {1}, .clip = "Skill", .alpha = 0}), MoveToTarget(2.3f, 1, 0.6f),
            Do(K::BG_ON, 2.3f),
            Fig(2.4f, {.part = {1},
                       .alpha = 1,
                       .runSeconds = 0.75f,
                       .runFrom = {-300, 150, 0},
                       .runX = 2250,
                       .runOnField = true}),
            Show(2, 2.4f), ShowAtTarget(3, 2.6f, 50), Shake(2.6f, 50, 0.2f, 0, 0.9f, 2),
            Strike(2.7f, 1.0f, Aim::FIRST), MoveBy(2.7f, -250, 0, 0.8f), Do(K::ON_HIT, 2.7f),
            Do(K::ATTACK_END, 2.7f), Do(K::BG_OFF, 3.2f),
            // Unseen as the use ends; the rest goes a second later.
            Fig(3.7f, {.part = {1}, .alpha = 0}), Do(K::END, 3.7f)};
}

// The figure's rage: n - 1 hits of 0.06, 0.15 s apart, then one of 0.16 (the whole power with 15).
Beats Rage(const Use261& use) {
    const int n = std::max(use.entries, 1);
    // Onto the centre again as the figure appears, up and ahead as it rages, a tremble at every hit.
    Beats b{Show(1, 0.7f),
            Show(0, 0.7f),
            ZoomAt(1.3f, SkillZoomAt::MOVE, 1, 0.3f, 0.95f, true),
            MoveBy(1.3f, 0, 50, 0.3f),
            Do(K::BG_ON, 1.3f),
            Show(2, 1.45f),
            Shake(1.45f, 50, 0.1f, 2, 0.9f, 2),
            MoveBy(2.05f, 150, 0, 0.3f)};
    for (int k = 0; k + 1 < n; ++k) {
        const float at = 2.05f + 0.15f * static_cast<float>(k);
        Beat s = Strike(at, 0.06f);
        s.child = k;
        b.push_back(s);
        b.push_back(Shake(at, 50, 0.1f, 0, 0.7f, 1));
    }
    const float last = 2.05f + 0.15f * static_cast<float>(n - 1) + 0.1f;
    Beat s = Strike(last, 0.16f);
    s.child = n - 1;
    b.push_back(s);
    b.push_back(Shake(last, 100, 0.8f, 0, 0.9f, 2));
    b.push_back(Do(K::ON_HIT, last));
    b.push_back(Do(K::ATTACK_END, last));
    b.push_back(Do(K::BG_OFF, last + 0.3f));
    b.push_back(Do(K::END, last + 1.5f));
    return b;
}

// Ten waves over 2 s whatever the number of targets, 0.08 each, then the final blow of 0.2.
Beats Waves(const Use261& use) {
    const int n = std::max(use.targets, 1);
    const float gap = 2.0f / (10.0f * static_cast<float>(n));
    // The figure dashes ahead, its bars hidden, for the waves, and comes back with the follow-up clip.
    // The field effect stands at one place on the field whichever side casts.
    Beat figure = Show(0, 0);
    figure.onFigure = true;
    Beats b{ShowOnField(2, 0, {50, 100, 0}, false),
            figure,
            ZoomAt(0, SkillZoomAt::CASTER, 0.7f, 0.3f, 0.8f, true),
            Show(1, 0.25f),
            ZoomLocal(0.775f, 250, 0.5f, 1.15f),
            Do(K::UI_OFF, 0.775f),
            Dash(0.775f, 300, 0.3f),
            Do(K::BACK, 3.775f),
            Dash(3.775f, 0, 0.3f)};
    for (int w = 0; w < 10; ++w) {
        const float at = 1.275f + gap * static_cast<float>(w * n);
        b.push_back(Strike(at, 0.08f, Aim::ALL, gap));
        b.push_back(Bounce(at, {15, 0.05f, 1, kAnyWay}, gap));
    }
    b.push_back(ShowOnField(4, 4.075f, {350, 50, 0}, true));
    b.push_back(Strike(4.075f, 0.2f));
    b.push_back(Shake(4.075f, 150, 0.5f, 0, 0.9f, 2));
    b.push_back(Do(K::ATTACK_END, 4.075f));
    b.push_back(Do(K::UI_ON, 4.075f));
    b.push_back(Do(K::ON_HIT, 4.075f));
    b.push_back(Hide(2, 4.175f));
    b.push_back(Do(K::END, 5.075f));
    return b;
}

// Each aimed target's figure moved by `by` along its local y over `seconds`.
Beat Lift(float at, float by, float seconds, engine::Ease ease) {
    Beat b = Do(K::LIFT, at);
    b.lift = by;
    b.liftSeconds = seconds;
    b.liftEase = ease;
    return b;
}

// Each target lifted and struck five times at the full power, its callback at every hit.
Beats Bubbles(const Use261&) {
    // Each target rises with its bubble and drops, bouncing, with the fifth hit.
    Beats b{Do(K::BG_ON, 0),
            ZoomLocal(0.8f, 150, 0.5f, 0.9f),
            Lift(1.1f, 100, 0.5f, engine::Ease::Unset),
            Do(K::UI_OFF, 1.3f),
            ShowOnField(1, 1.5f, {300, 0, 0}, true),
            Do(K::BACK, 1.9f),
            Do(K::UI_ON, 2.0f),
            Lift(2.9f, -100, 0.5f, engine::Ease::OutBounce)};
    // The shock wave stops emitting as the caster's bars come back, and goes with the end.
    Beat stop = Do(K::STOP, 2.0f);
    stop.child = 1;
    b.push_back(stop);
    // Each bubble placed on its target as the target routines start, its hit effects put away; its inner
    // part grows out of nothing, then settles and rises with the target.
    b.push_back(Do(K::PLACE, 0.3f));
    b.push_back(Fig(0.3f, {.onEntry = true,
                           .grow = 0.8f,
                           .growPart = {0},
                           .growTo = 1.2f,
                           .growEase = engine::Ease::OutCubic,
                           .hideChildrenOf = 1,
                           .layerPart = {1},
                           .layerOrder = 5}));
    b.push_back(Fig(1.1f, {.onEntry = true,
                           .grow = 0.3f,
                           .growPart = {0},
                           .growTo = 1,
                           .growEase = engine::Ease::Linear,
                           .growOn = true,
                           .partRise = 100,
                           .partRiseSeconds = 0.5f}));
    const float hits[] = {1.5f, 1.7f, 1.9f, 2.1f, 2.9f};
    for (int k = 0; k < 5; ++k) {
        b.push_back(Strike(hits[k], 1.0f));
        b.push_back(Call(hits[k]));
        // Hit effect k shows (the strike lays the entry out again: the particle part back at its order); the
        // fifth bursts the bubble, its inner part back down for the next use.
        BeatFigure hit{.onEntry = true, .showPath = {1, k}, .layerPart = {1}, .layerOrder = 5};
        if (k == 4) {
            hit.growPart = {0};
            hit.partRise = -100;
            hit.figureOff = true;
        }
        b.push_back(Fig(hits[k], hit));
    }
    // The shock wave's trembles with the first four hits, and the strong one with the fifth.
    for (float at : {1.5f, 1.7f, 1.9f, 2.1f})
        b.push_back(Shake(at, 30, 0.2f, 0, 0.9f, 2));
    b.push_back(Shake(2.9f, 80, 0.3f, 0, 0.9f, 2, 0.015f));
    b.push_back(Do(K::ATTACK_END, 2.9f));
    b.push_back(Do(K::BG_OFF, 2.9f));
    b.push_back(Do(K::ON_HIT, 3.1f));
    b.push_back(Do(K::END, 3.5f));
    return b;
}

// One projectile per target, landing after its own drawn flight; a due follow-up ends the use sooner.
Beats Flights(const Use261& use) {
    // Each projectile sets off spinning from over the caster (its burst put away), drawn over its target,
    // arcs onto a point 120 above it, trailing, and is gone into its burst as it lands.
    Beats b{Do(K::BG_ON, 0.35f), ZoomLocal(0.35f, 45, 0.6f, 1)};
    for (int i = 0; i < use.targets && i < static_cast<int>(use.flights.size()); ++i) {
        const float flight = use.flights[static_cast<size_t>(i)];
        Beat launch = Fig(0.35f, {.onEntry = true,
                                  .clip = "animation",
                                  .loop = true,
                                  .alpha = 1,
                                  .fromCaster = true,
                                  .by = {75, 150, 0},
                                  .hidePart = 1,
                                  .flySeconds = flight,
                                  .rise = 300,
                                  .landUp = 120,
                                  .overTarget = 2,
                                  .trail = 1});
        launch.target = i;
        b.push_back(launch);
        const float at = 0.35f + flight;
        Beat landed = Fig(at, {.onEntry = true, .alpha = 0, .showPart = 1, .trail = -1});
        landed.target = i;
        b.push_back(landed);
        Beat s = Strike(at, 1.0f);
        s.target = i;
        b.push_back(s);
        Beat impact = Shake(at, 50, 0.3f, 0, 0.9f, 2);
        impact.target = i;
        b.push_back(impact);
    }
    b.push_back(Do(K::ON_HIT, 1.55f));
    b.push_back(Do(K::ATTACK_END, 1.55f + kFrame, When::FINISHING));
    b.push_back(Do(K::BG_OFF, 2.05f + kFrame));
    b.push_back(Do(K::END, 2.55f + kFrame, When::FINISHING));
    b.push_back(Do(K::END, 2.05f + kFrame, When::HELD));
    return b;
}

// Three waves of a third on every target, 0.15 s apart.
Beats ThreeWaves(const Use261&) {
    // In and ahead with the clip; each wave pushes the camera on and bounces it up toward the side, the
    // last trembles the field.
    const SkillBounce up{60, 0.05f, 2, kUpRight, kUpLeft};
    Beat pelvis = Show(0, {1}, 0);
    pelvis.track = {.bone = "Pelvis", .seconds = 2, .scaled = true};
    return {Show(0, 0),
            pelvis,
            Do(K::BG_ON, 0),
            Zoom(0, 1.6f, 0.75f),
            MoveBy(0, 80, 0, 1.6f),
            Zoom(1.6f, 0.1f, 1),
            Show(1, 1.6f),
            Strike(1.6f, 1.0f / 3),
            MoveBy(1.6f, 70, 0, 0.1f),
            Bounce(1.625f, up),
            Strike(1.75f, 1.0f / 3),
            MoveBy(1.75f, 70, 0, 0.1f),
            Bounce(1.775f, up),
            Strike(1.9f, 1.0f / 3),
            MoveBy(1.9f, 70, 0, 0.1f),
            Shake(1.925f, 100, 0.4f, 0, 0.9f, 2),
            Do(K::ON_HIT, 2.05f),
            Do(K::ATTACK_END, 2.05f),
            Do(K::BG_OFF, 3.55f),
            Do(K::PLAY_END, 3.85f),
            Do(K::END, 3.85f)};
}

// A volley of h shots of 0.7 / h on the first target over 0.7 s, then the final blow of 0.3.
Beats Volley(const Use261& use) {
    const int h = use.entries;
    const float shot = h > 0 ? 0.7f / static_cast<float>(h) : 0;
    const float release = h > 0 ? 0.9f : 0.2f;
    // The release stands ahead of the caster and over her, in the play's space (turned for the enemy side).
    Beat shown = Show(1, release);
    shown.placed = true;
    shown.placeUnsided = true;
    shown.placeAt = {75, 100, 0};
    Beats b{Show(0, 0), Do(K::BG_ON, release - 0.2f), MoveToTarget(release, 0.4f, 1.5f), shown};
    // The charge shows the shots one by one.
    for (int j = 0; j < h; ++j)
        b.push_back(Show(0, {j}, shot * static_cast<float>(j)));
    for (int j = 0; j < h; ++j) {
        const float at = release + shot * static_cast<float>(j);
        b.push_back(Strike(at, 0.7f / static_cast<float>(h), Aim::FIRST));
        b.push_back(Shake(at, 25, 0.1f, 0, 0.95f, 1));
    }
    const float last = release + shot * static_cast<float>(h) + 0.3f;
    // The final blow at its full size, straight over the target.
    Beat blow = Strike(last, 0.3f, Aim::FIRST);
    blow.plain = true;
    blow.entryScale = 1;
    b.push_back(blow);
    b.push_back(Shake(last, 55, 0.4f, 0, 0.9f, 2));
    b.push_back(Do(K::ON_HIT, last));
    b.push_back(Do(K::ATTACK_END, last));
    b.push_back(Do(K::BG_OFF, last + 0.5f));
    b.push_back(Do(K::END, last + 1.0f));
    return b;
}

// Behind the caster as the clip starts, and out again with the background; the cast effect over her
// shoulder.
Beats Support261030(const Use261&) {
    Beats b = SupportShining(0, 0.3f, 0.7f, 1.7f, 2.2f);
    for (Beat& beat : b)
        if (beat.kind == K::SHOW && beat.child == 0) {
            beat.placed = true;
            beat.placeAt = {-30, 135, 0};
        }
    b.insert(b.end() - 1, {Zoom(0, 0.5f, 0.8f), MoveBy(0, -180, 0, 0.5f), ZoomOut(1.7f, 0.5f)});
    return b;
}
Beats Support261035(const Use261&) {
    return Support(0.2f, 0.3f, 0.3f, 1.8f);
}
Beats Support261044(const Use261&) {
    return Support(0.85f, 0.9f, 1.3f, 2.3f);
}
Beats Support261047(const Use261&) {
    return Support(0, 0.9f, 0.9f, 2.9f);
}
Beats Support261060(const Use261&) {
    Beats b = SupportShining(1.45f, 1.5f, 1.9f, 2.9f, 2.9f);
    b.insert(b.end() - 1, {ZoomLocal(0, -200, 0.5f, 0.85f), MoveBy(0, -80, 0, 0.5f)});
    return b;
}
// The aura on the caster herself: no pool.
Beats Aura(const Use261&) {
    return {Show(0, 0.45f), Do(K::ON_HIT, 0.45f), BackBehind(1.45f), Do(K::END, 2.95f)};
}
// Marks on every target; the callback once they have landed.
Beats Marks(const Use261&) {
    // Each mark plays its clip as it shows, drawn just under its burst over the target; as it lands its
    // burst shows and, a second later, it fades out. Child 3 keeps to the caster's pelvis for 1.6 s of
    // real time and stays on after.
    return {Show(0, 0),
            Do(K::BG_ON, 0.25f),
            Show(2, 0.25f),
            Show(1, 0.25f),
            ShowFollowing(3, 0.25f, {.bone = "Pelvis", .seconds = 1.6f}),
            Do(K::PLACE, 0.25f),
            Fig(0.25f, {.onEntry = true, .clip = "animation", .alpha = 1, .hidePart = 1, .overTarget = 2}),
            ZoomLocal(0.25f, 70, 0.5f, 0.95f),
            Do(K::TINT, 1.45f),
            Fig(1.45f, {.onEntry = true, .showPart = 1, .fadeOut = 0.5f, .fadeOutAfter = 1}),
            Do(K::ON_HIT, 1.55f),
            Do(K::BG_OFF, 1.85f),
            Do(K::END, 2.25f)};
}

Play261Row Row(int id, std::vector<Beat> (*beats)(const Use261&), std::string_view clip,
               std::string_view followUp, int hitTemplate, float endDelay) {
    Play261Row r;
    r.id = id;
    r.beats = beats;
    r.clip = clip;
    r.followUp = followUp;
    r.hitTemplate = hitTemplate;
    r.endDelay = endDelay;
    return r;
}
Play261Row Hidden(Play261Row r, bool keepTargets = false) {
    r.hide = true;
    r.keepTargets = keepTargets;
    return r;
}
Play261Row Walks(Play261Row r, Move move) {
    r.move = move;
    return r;
}
Play261Row Mirrored(Play261Row r) {
    r.mirror = true;
    return r;
}
// Under the special background of that colour and kind; `sided`: turned with the caster's side.
Play261Row Bg(Play261Row r, SkillBgColor color, SkillBgEffect effect, bool sided = true) {
    r.bgColor = static_cast<int>(color);
    r.bgEffect = static_cast<int>(effect);
    r.bgFollowsSide = sided;
    return r;
}
// Each strike flashes the HIT background (and plays `sound`).
Play261Row Flashing(Play261Row r, int sound = 0) {
    r.flashes = true;
    r.hitSound = sound;
    return r;
}
Play261Row Pooled(Play261Row r, int perTarget) {
    r.perTarget = perTarget;
    return r;
}

}  // namespace

std::span<const Play261Row> PlayRows() {
    // Each play's entries (how far over its target each stands, how its hits scatter about that place,
    // their orders), its parts' orders and its zooms, where its row is made.
    static const std::vector<Play261Row> rows = {
        [] {
            Play261Row r = Bg(Hidden(Row(261030, Support261030, "Skill", "Skill_Back", 1, 1), true),
                              SkillBgColor::BLACK, SkillBgEffect::SHINE, false);
            // The entries drawn 5 over their targets, their back parts behind them; the entry on the caster
            // herself stands just behind her.
            r.entryUp = 0;
            r.entryOrder = 5;
            r.ownEntryX = -10;
            r.entryBackOrder = -1;
            r.clipOrders = {{5, {0}}};
            // Behind the caster before the ready phase.
            r.readyZoomX = -200;
            return r;
        }(),
        [] {
            Play261Row r = Row(261032, Barrage, "Skill", "Skill_Back", 1, 0);
            r.entryUp = 0;
            r.entryBackOrder = -1;
            r.childLayers = {{90, {0}}, {5, {0, 0}}};
            return r;
        }(),
        [] {
            // The leapers over the field, their bursts and trails over their targets.
            Play261Row l =
                Flashing(Bg(Mirrored(Hidden(Row(261033, Leapers, "Skill_2", "Skill_2_Back", 0, 1))),
                            SkillBgColor::GREEN_HIT, SkillBgEffect::HIT, false));
            l.entryFigureOrder = 95;
            return l;
        }(),
        [] {
            Play261Row r = Row(261035, Support261035, "Skill_2", "", 1, 1.5f);
            r.entryUp = 0;
            r.entryBackOrder = -1;
            r.clipOrders = {{3, {0}}};
            return r;
        }(),
        [] {
            Play261Row p = Flashing(Bg(Pooled(Hidden(Row(261036, Projectiles, "Skill", "", 0, 0)), 2),
                                       SkillBgColor::BLUE_HIT, SkillBgEffect::HIT, false),
                                    922067);
            // The mirrored twin flies for the enemy side; the bursts wait for their hits.
            p.enemyHitTemplate = 1;
            p.offAtSetUp = {{0, 1}, {1, 1}};
            p.scatterX = {-60, 60};
            p.scatterY = {-45, 45};
            // The projectile and its twin for the enemy side.
            p.childLayers = {{100, {0}}, {100, {1}}};
            return p;
        }(),
        [] {
            Play261Row a = Row(261038, Aura, "Skill", "Skill_Back", -1, 0);
            a.loopClip = "Idle";
            // "Skill" loops until its follow-up is queued behind it.
            a.clipAlone = a.clipLoops = true;
            a.clipOrders = {{3, {0}}, {-1, {0, 0}}};
            return a;
        }(),
        [] {
            Play261Row s = Bg(Pooled(Walks(Hidden(Row(261039, Slashes, "Skill_2", "Skill_2_Back", 1, 0)),
                                           Move::Target_Front2),
                                     3),
                              SkillBgColor::GREEN, SkillBgEffect::SPEED);
            s.readyClip = "Ready_2";
            // Drawn over the front row while she slashes.
            s.casterOrder = 60;
            s.scatterX = {-40, 40};
            s.scatterY = {-45, 45};
            // The three slashes each wait for their own beat.
            s.offAtSetUp = {{0, 0}, {0, 1}, {0, 2}};
            s.clipOrders = {{3, {0}}};
            s.walkZoom = {0.8f, 0.5f};
            return s;
        }(),
        [] {
            Play261Row u = Bg(Mirrored(Walks(Hidden(Row(261042, Runner, "Skill", "Skill_Back", -1, 0)),
                                             Move::Tartget_Line)),
                              SkillBgColor::BLUE, SkillBgEffect::SPEED);
            // The runner under the caster, the cast effect over it, the streak and the trail just under.
            u.clipOrders = {{-2, {1}}, {2, {0}}, {-1, {1, 0}}, {-1, {2}}};
            u.offAfterEnd = 1;
            u.childLayers = {{100, {3}}};
            u.walkZoom = {0.8f, 0.5f};
            return u;
        }(),
        [] {
            Play261Row r = Row(261044, Support261044, "Skill", "", 1, 1.5f);
            r.entryUp = 0;
            r.entryBackOrder = -1;
            r.clipOrders = {{5, {0}}};
            // Behind the caster before the ready phase.
            r.readyZoomX = -200;
            return r;
        }(),
        [] {
            Play261Row g = Bg(Mirrored(Walks(Hidden(Row(261045, Rage, "Skill", "", -1, 0)), Move::Center)),
                              SkillBgColor::BLUE, SkillBgEffect::SPEED);
            g.groupChild = g.countChild = 3;
            g.defaultCount = 15;
            g.groupAbove = 75;
            g.groupBelow = 99;
            g.groupBack = 76;
            g.childLayers = {{96, {2}}, {5, {1}}};
            g.walkZoom = {0.8f, 0.5f};
            return g;
        }(),
        [] {
            Play261Row s = Row(261047, Support261047, "Skill_2", "Skill_2_Back", 1, 1);
            s.readyClip = "Ready2";
            s.entryUp = 100;
            s.entryBackOrder = -1;
            s.clipOrders = {{2, {0}}};
            return s;
        }(),
        [] {
            Play261Row m = Bg(Mirrored(Hidden(Row(261048, Marks, "Skill", "Skill_Back", 4, 1))),
                              SkillBgColor::BLUE, SkillBgEffect::SPEED);
            // Each mark on its target's own place.
            m.entryUp = 0;
            m.clipOrders = {{-1, {0}}, {2, {1}}, {-1, {1, 0}}, {3, {2}}, {3, {3}}};
            return m;
        }(),
        [] {
            Play261Row w = Pooled(Row(261053, Waves, "Skill", "Back", 3, 0), 10);
            // The figure's, cast and final-blow effects stay a second after the end.
            w.offAfterEnd = 1;
            w.clipAlone = true;
            w.entryUp = 0;
            w.scatterX = {-150, 150};
            w.scatterY = {-50, 250};
            // The hits at a fixed order over the whole field.
            w.entryFixedOrder = 94;
            // The figure's and cast effects, the field effect and the final blow.
            w.childLayers = {{90, {0}}, {90, {1}}, {95, {2}}, {96, {4}}};
            return w;
        }(),
        [] {
            Play261Row b = Bg(Walks(Hidden(Row(261054, Bubbles, "Skill_2", "Back", 0, 2)), Move::Center),
                              SkillBgColor::BLUE, SkillBgEffect::SPEED);
            b.clipAlone = true;
            // After "Back", a round of "My_Turn" at a quicker pace before she idles.
            b.backThen = "My_Turn";
            b.backThenSpeed = 1.5f;
            // The bubbles drawn 5 over their targets.
            b.entryUp = 0;
            b.entryOrder = 5;
            b.childLayers = {{5, {1}}};
            b.walkZoom = {0.9f, 0.5f};
            return b;
        }(),
        [] {
            Play261Row f = Bg(Mirrored(Hidden(Row(261057, Flights, "Skill", "Skill_Back", 0, 0))),
                              SkillBgColor::RED, SkillBgEffect::SPEED);
            f.hitSound = 922067;
            f.flightLow = 8;
            f.flightHigh = 12;
            return f;
        }(),
        [] {
            Play261Row r = Bg(Hidden(Row(261060, Support261060, "Skill", "", 1, 1.5f), true),
                              SkillBgColor::BLACK, SkillBgEffect::SHINE, false);
            // The entries' back parts behind the first target.
            r.entryUp = 0;
            r.entryBackOrder = -1;
            r.entryBackAtFirst = true;
            r.clipOrders = {{3, {0}}};
            return r;
        }(),
        [] {
            Play261Row t =
                Bg(Pooled(Mirrored(Walks(Hidden(Row(261069, ThreeWaves, "Skill_2", "", 2, 0)), Move::Center)),
                          3),
                   SkillBgColor::BLUE, SkillBgEffect::SPEED);
            t.entryUp = 0;
            t.scatterX = {-100, 100};
            t.scatterY = {0, 200};
            // The hits at a fixed order over the whole field.
            t.entryFixedOrder = 90;
            // The cast and wave effects.
            t.childLayers = {{5, {0}}, {95, {0, 0}}, {90, {1}}};
            t.walkZoom = {0.9f, 0.5f};
            return t;
        }(),
        [] {
            Play261Row v =
                Bg(Pooled(Mirrored(Walks(Hidden(Row(261072, Volley, "Skill", "", 2, 0)), Move::Tartget_Line)),
                          0),
                   SkillBgColor::RED, SkillBgEffect::SPEED);
            v.countChild = 0;
            v.defaultCount = 7;
            // The shots' hits drawn small.
            v.hitScale = 0.6f;
            v.scatterX = {-150, 150};
            v.scatterY = {-100, 150};
            // The shots and final blow over the first target; those that stand right of the caster are
            // drawn behind her, and each shot waits for its own beat.
            v.entryOrder = 8;
            v.behindWhenRight = 0;
            v.offAtSetUp = {{0, -1}};
            v.clipOrders = {{2, {0}}, {3, {1}}};
            v.walkZoom = {0.9f, 0.5f};
            // The clip alone, at half its pace while the shots charge.
            v.clipAlone = true;
            v.clipPaces = {{0, 0.5f}, {0.7f, 1}};
            // The charge and its release over the caster, where her ready effect stood.
            v.atReadyEffect = true;
            return v;
        }(),
    };
    return rows;
}

void RegisterPlays() {
    auto& registry = engine::ComponentRegistry::Global();
    // The two plays with steps of their own over their rows first; every other row plays as it stands.
    if (!registry.Contains("SP_261047"))
        registry.Register<SP_261047>("SP_261047");
    if (!registry.Contains("SP_261045"))
        registry.Register<SP_261045>("SP_261045");
    for (const Play261Row& row : PlayRows()) {
        const std::string name = "SP_" + std::to_string(row.id);
        if (!registry.Contains(name))
            registry.Register<Play261>(name);
    }
    if (!registry.Contains("SP_261043"))
        registry.Register<SP_261043>("SP_261043");
}

}  // namespace family261_beats
