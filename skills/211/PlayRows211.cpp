#include "skills/211/Family211.h"
#include "skills/211/Plays211.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

namespace family211 {
namespace {

using Kind = SkillPlayKind;

// `n` hits of `share` each, `wait` apart (the first `first` after the clip starts).
std::vector<SkillTimedHit> Volleys(int n, float share, float wait, float first) {
    std::vector<SkillTimedHit> hits;
    for (int i = 0; i < n; ++i)
        hits.push_back({i == 0 ? first : wait, share});
    return hits;
}

// A play of one clip whose outcome lands at its timed steps; `deals` false: the steps only call back.
// The heal plays deal their heal at the steps (Steps211).
SkillPlayRow Play(int id, bool deals, std::vector<SkillTimedHit> timed = {{0.3f, 1.0f}},
                  Kind kind = Kind::ONE_SHOT) {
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

// Turned half round for the enemy side, their particles as they are: the children given.
SkillPlayRow Turned(SkillPlayRow r, std::vector<int> children) {
    r.turnedChildren = std::move(children);
    return r;
}

// The pool's template is the play object's child at that index.
SkillPlayRow FromChild(SkillPlayRow r, int child) {
    r.hitEffectChild = child;
    return r;
}

// The hits strike the main target alone, whatever the list holds.
SkillPlayRow MainTargetOnly(SkillPlayRow r) {
    r.mainTargetOnly = true;
    return r;
}

// The target's callback runs at every hit, not once after the last.
SkillPlayRow EachHitCallsBack(SkillPlayRow r) {
    r.targetCallbackEachHit = true;
    return r;
}

// onSkillEnd right after every hit, not once after the last.
SkillPlayRow CallsBackEachHit(SkillPlayRow r) {
    r.callbacksEachHit = true;
    return r;
}

// Where a use tests that its caster still stands, when not after its ready phase and at every step.
SkillPlayRow Testing(SkillPlayRow r, SkillCasterTests tests) {
    r.casterTests = tests;
    return r;
}

// The callbacks at their own moment (seconds after the timed steps begin), not with the last hit.
SkillPlayRow Impact(SkillPlayRow r, float at) {
    r.impact = at;
    return r;
}

// The use ends `end` seconds after the clip starts.
SkillPlayRow EndsAt(SkillPlayRow r, float end) {
    EndAt(r, end);
    return r;
}

// The caster's clips: the skill clip and the one queued once after it.
SkillPlayRow Clipped(SkillPlayRow r, std::string_view clip, std::string_view back) {
    r.clip = clip;
    r.backClip = back;
    return r;
}

// How long the cut-in holds at least, for the plays that set it before their ready phase.
SkillPlayRow CutIn(SkillPlayRow r, float seconds) {
    r.cutInTime = seconds;
    return r;
}

// The camera left where it is.
SkillPlayRow Unzoomed(SkillPlayRow r) {
    r.zoom = 0;
    return r;
}

// Where a play's pooled hits show about their targets: at the target's own spot, or scattered from the
// hit effects' presentation stream by the ranges its strikes draw.
SkillPlayRow PlacedAt(SkillPlayRow r, SkillHitPlace place) {
    r.hitPlace = std::move(place);
    return r;
}
// ... its hits but the last at `scale`, the last at `lastScale`, placed alike.
SkillPlayRow HitScales(SkillPlayRow r, float scale, float lastScale) {
    r.hitPlace.scale = scale;
    r.lastPlace = r.hitPlace;
    r.lastPlace.scale = lastScale;
    r.placesLast = true;
    return r;
}

// The textures that scroll on the per-target effects' one material from the moment the effects show until
// the use ends: the renderer it is taken from, the others that share it (each target's copy too).
SkillPlayRow Scrolling(SkillPlayRow r, SkillScroll scroll) {
    r.scroll = std::move(scroll);
    return r;
}

// Its way out after the clip: a main skill's camera out, the teammates back and the caster's appear routine
// run to its end, before the end step.
SkillPlayRow AppearingBack(SkillPlayRow r) {
    r.appearsBack = true;
    return r;
}

// A local zoom beside the caster (x toward its facing) `at` seconds after the clip starts, in place of the
// row's zoom 0.1 s in.
SkillPlayRow ZoomingBesideAt(SkillPlayRow r, float at, float x, float y, float seconds, float zoom,
                             bool mainOnly) {
    r.localZoom = {.x = x, .y = y, .seconds = seconds, .zoom = zoom, .at = at, .mainOnly = mainOnly};
    return r;
}

// The caster's teammates fade out while it plays, its targets staying.
SkillPlayRow HidingOthers(SkillPlayRow r) {
    r.hideOthers = true;
    return r;
}

// ... its targets too.
SkillPlayRow HidingAll(SkillPlayRow r) {
    r.hideOthers = true;
    r.fadeTargets = true;
    return r;
}

// ---- what each play shows beside its hits, on the row's own clock (seconds after the clip starts; the
// timed hits begin 0.1 s in) ----

// A child of the play object shown at `at`, its particles layered on the caster at `order`.
SkillShownChild Show(int child, float at, std::optional<int> order = std::nullopt) {
    SkillShownChild c;
    c.child = child;
    c.at = at;
    c.order = order;
    return c;
}
// ... set down at a point of the play's space, or of the world (x toward the caster's facing).
SkillShownChild Local(SkillShownChild c, float x, float y) {
    c.place = SkillChildPlace::LOCAL;
    c.offset = {x, y, 0};
    return c;
}
SkillShownChild World(SkillShownChild c, float x, float y) {
    c.place = SkillChildPlace::WORLD;
    c.offset = {x, y, 0};
    return c;
}
// ... at the world origin, then moved in the play's space (which the enemy side has turned already).
SkillShownChild Origin(SkillShownChild c, float x, float y) {
    c.place = SkillChildPlace::ORIGIN;
    c.offset = {x, y, 0};
    return c;
}
// ... at the main target, raised, layered on it.
SkillShownChild OnMainTarget(SkillShownChild c, float up = 75) {
    c.place = SkillChildPlace::MAIN_TARGET;
    c.offset = {0, up, 0};
    c.orderOnTarget = true;
    return c;
}
// ... a mark on every struck target, layered on each, at its spot.
SkillShownChild OnEachTarget(SkillShownChild c) {
    c = OnMainTarget(c, 0);
    c.eachTarget = true;
    return c;
}
// ... each further target's `apart` after the one before it.
SkillShownChild Staggered(SkillShownChild c, float apart) {
    c.eachApart = apart;
    return c;
}
// ... layered on the main target.
SkillShownChild OnTargetLayer(SkillShownChild c) {
    c.orderOnTarget = true;
    return c;
}
// ... layered on the caster wherever it shows.
SkillShownChild OnCasterLayer(SkillShownChild c) {
    c.orderOnTarget = false;
    return c;
}
// ... following a bone of the caster's.
// Where the caster's bone stands in its skeleton.
SkillShownChild AtCasterBone(SkillShownChild c, std::string_view bone) {
    c.place = SkillChildPlace::CASTER_BONE;
    c.placeBone = bone;
    return c;
}

SkillShownChild OnBone(SkillShownChild c, std::string_view bone, float seconds) {
    c.track = {.bone = bone, .seconds = seconds};
    return c;
}
// ... following the main target's pelvis, standing under it meanwhile.
SkillShownChild OnTargetPelvis(SkillShownChild c, float seconds, float y) {
    c.track = {.bone = "Pelvis", .seconds = seconds, .onTarget = true, .y = y};
    return c;
}
// ... with the child shown in its place for an enemy-side caster.
SkillShownChild ForEnemy(SkillShownChild c, int child) {
    c.enemyChild = child;
    return c;
}
// ... a part under the child in its place.
SkillShownChild Within(SkillShownChild c, std::vector<int> part) {
    c.part = std::move(part);
    return c;
}
SkillShownChild HiddenAt(SkillShownChild c, float at) {
    c.hideAt = at;
    return c;
}
// ... its particles stopping at `at`, itself still shown.
SkillShownChild StopsAt(SkillShownChild c, float at) {
    c.stopAt = at;
    return c;
}
// ... its particles fading out from `at`.
SkillShownChild FadesAt(SkillShownChild c, float at) {
    c.fadeAt = at;
    return c;
}
// ... its first child springing up from nothing over `seconds`.
SkillShownChild Springing(SkillShownChild c, float seconds) {
    c.springSeconds = seconds;
    return c;
}
// ... handed to the caster, which keeps it `seconds` of real time.
SkillShownChild KeptByCaster(SkillShownChild c, float seconds) {
    c.casterKeeps = seconds;
    return c;
}
// ... set down at its local point as given (the play object is turned for the side).
SkillShownChild Unsided(SkillShownChild c) {
    c.unsided = true;
    return c;
}
// ... for an enemy-side caster, at its place with x turned over.
SkillShownChild HomeTurned(SkillShownChild c) {
    c.homeTurned = true;
    return c;
}
// ... turning about z by `degrees` over `seconds` once shown, after `delay`.
SkillShownChild Turning(SkillShownChild c, float degrees, float seconds, float delay) {
    c.turnZ = degrees;
    c.turnSeconds = seconds;
    c.turnDelay = delay;
    return c;
}
// ... following the caster's pelvis for a while.
SkillShownChild OnPelvis(SkillShownChild c, float seconds, float y = 0, bool hideAtEnd = false) {
    c.track = {.bone = "Pelvis", .seconds = seconds, .y = y, .hideAtEnd = hideAtEnd};
    return c;
}

// A target's effect following its pelvis: along x alone, or both ways.
SkillTrack PelvisX(float seconds, float x = 0, bool scaled = false) {
    return {.bone = "Pelvis", .seconds = seconds, .onTarget = true, .xOnly = true, .x = x, .scaled = scaled};
}
// ... with a copy of it handed to the main target, following it by `track`.
SkillShownChild CopiedOntoTarget(SkillShownChild c, SkillTrack track) {
    c.targetCopy = track;
    return c;
}
SkillTrack Pelvis(float seconds, float y, bool scaled = false) {
    return {.bone = "Pelvis", .seconds = seconds, .onTarget = true, .y = y, .scaled = scaled};
}

// The simple shake: the camera jumps at random within `strength` every frame for `seconds`.
SkillCameraStep Jolt(float at, float strength, float seconds) {
    return {.at = at, .kind = SkillCameraKind::JOLT, .seconds = seconds, .size = strength};
}
SkillCameraStep Shake(float at, float strength, float seconds, int axes = 0, float decay = 0.9f) {
    return {.at = at,
            .kind = SkillCameraKind::SHAKE,
            .seconds = seconds,
            .size = strength,
            .axes = axes,
            .decay = decay};
}
// A move by (x toward the caster's facing, y); `main`: for a main skill only.
SkillCameraStep Move(float at, float x, float y, float seconds, bool main) {
    return {.at = at, .kind = SkillCameraKind::MOVE, .seconds = seconds, .x = x, .y = y, .mainOnly = main};
}
// ... the same way whatever the caster's side.
SkillCameraStep Unsided(SkillCameraStep s) {
    s.sided = false;
    return s;
}
// A move along x to `share` of the main target's x.
SkillCameraStep MoveToTarget(float at, float share, float seconds, bool main) {
    SkillCameraStep s = Move(at, 0, 0, seconds, main);
    s.targetShare = share;
    return s;
}
// A bounce of the camera toward `direction` (BounceDirection's), on scaled time.
constexpr int kBounceLeft = 2, kBounceDown = 3;
SkillCameraStep Bounce(float at, float distance, float seconds, int count, int direction) {
    return {.at = at, .kind = SkillCameraKind::BOUNCE, .bounce = {distance, seconds, count, direction}};
}
SkillCameraStep Zoom(float at, float seconds, float size, bool main) {
    return {.at = at, .kind = SkillCameraKind::ZOOM, .seconds = seconds, .size = size, .mainOnly = main};
}
SkillCameraStep ZoomOut(float at, float seconds, bool main) {
    return {.at = at, .kind = SkillCameraKind::ZOOM_OUT, .seconds = seconds, .mainOnly = main};
}
// ... `each` seconds later for every struck target.
SkillCameraStep LaterByTargets(SkillCameraStep s, float each) {
    s.atPerTarget = each;
    return s;
}
// ... `each` seconds longer for every struck target.
SkillCameraStep LongerByTargets(SkillCameraStep s, float each) {
    s.secondsPerTarget = each;
    return s;
}
SkillCameraStep ZoomOnto(float at, SkillZoomAt point, float toward, float seconds, float size, bool main,
                         bool raise = false) {
    SkillCameraStep s{
        .at = at, .kind = SkillCameraKind::ZOOM_AT, .seconds = seconds, .size = size, .mainOnly = main};
    s.point = {.at = point, .toward = toward, .raise = raise};
    return s;
}

// ... onto `toward` of the play's own point (x, y) in the world.
SkillCameraStep ZoomOntoPlay(float at, float x, float y, float toward, float seconds, float size, bool main) {
    SkillCameraStep s = ZoomOnto(at, SkillZoomAt::PLAY_POINT, toward, seconds, size, main);
    s.point.playPoint = {x, y, 0};
    return s;
}

// A zoom onto a point beside the caster (x toward its facing unless `sided` is false).
SkillCameraStep ZoomBeside(float at, float x, float y, float seconds, float size, bool main,
                           bool sided = true) {
    return {.at = at,
            .kind = SkillCameraKind::ZOOM_LOCAL,
            .seconds = seconds,
            .size = size,
            .x = x,
            .y = y,
            .mainOnly = main,
            .sided = sided};
}

struct Staged {
    std::vector<SkillShownChild> children;
    std::vector<SkillCameraStep> camera;
    SkillTrack hitTrack{};
    float shake = 0, shakeSeconds = 0.3f;  // at every hit
};

// The play shows these beside its hits.
SkillPlayRow Staging(SkillPlayRow r, Staged st) {
    r.shownChildren = std::move(st.children);
    r.cameraSteps = std::move(st.camera);
    r.hitTrack = st.hitTrack;
    if (st.shake > 0) {
        r.shake = st.shake;
        r.shakeSeconds = st.shakeSeconds;
    }
    return r;
}

}  // namespace

namespace {
// The form's own clock: the timed steps begin 0.1 s after the clip.
float CallbacksAndLast(const SkillPlayRow& row, float& last) {
    last = 0.1f;
    for (const SkillTimedHit& step : row.timed)
        last += step.wait;
    return row.impact < 0 ? last : 0.1f + row.impact;
}
}  // namespace

float UseEnd(const SkillPlayRow& row) {
    float last = 0;
    const float callbacks = CallbacksAndLast(row, last);
    return row.hold + std::max(callbacks - last, 0.0f);
}

void EndAt(SkillPlayRow& row, float end) {
    float last = 0;
    const float callbacks = CallbacksAndLast(row, last);
    row.hold = end - std::max(callbacks - last, 0.0f);
}

std::span<const SkillPlayRow> PlayRows() {
    static const std::vector<SkillPlayRow> rows = [] {
        // Nine light hits 0.2 s into the clip, a tenth of a second apart, and a heavy one 0.7 s after the
        // ninth: 9 x 0.05 + 0.55; a jolt of the camera at each.
        std::vector<SkillTimedHit> rain = Volleys(9, 0.05f, 0.1f, 0.1f);
        rain.push_back({0.7f, 0.55f});
        std::vector<SkillCameraStep> rainJolts;
        for (int k = 0; k < 9; ++k)
            rainJolts.push_back(Jolt(0.2f + 0.1f * static_cast<float>(k), 15, 0.1f));
        rainJolts.push_back(Jolt(1.7f, 35, 0.4f));
        // Seven quick cuts 0.48 s into the clip and a finishing one 0.5 s after the seventh: 7 x 0.05 +
        // 0.65; a jolt at each.
        std::vector<SkillTimedHit> cuts = Volleys(7, 0.05f, 0.1f, 0.38f);
        cuts.push_back({0.5f, 0.65f});
        std::vector<SkillCameraStep> cutJolts;
        for (int k = 0; k < 7; ++k)
            cutJolts.push_back(Jolt(0.48f + 0.1f * static_cast<float>(k), 15, 0.1f));
        cutJolts.push_back(Jolt(1.58f, 35, 0.4f));
        const SkillHitPlace atSpot{engine::Vector3{0, 0, 0}, {}};
        const SkillHitPlace cutsScattered = Scattered(-60, 60, -45, 60);
        std::vector<SkillPlayRow> r = {
            // The older plays of 211001 to 211025 and 213001 have a form of their own (OlderPlays211).
            // Its zoom onto the field's middle comes as its dash starts (the dash's), not with the clip.
            // The aura beside the caster and the field effect at the field's middle 0.2 s into the clip, the
            // rain with them; the way back half a second after the heavy hit.
            Staging(PlacedAt(FromChild(HidingAll(PlayRowWith(
                                           Testing(Play(211034, kDeals, rain), kCasterTestedAtStart),
                                           [](SkillPlayRow& p) {
                                               p.dash = {.to = SkillDashTo::POINT,
                                                         .at = {-150, 120, 0},
                                                         .zoom = {.at = SkillZoomAt::ORIGIN,
                                                                  .toward = 1,
                                                                  .seconds = 0.4f,
                                                                  .zoom = 0.95f,
                                                                  .raise = true},
                                                         .order = 60,
                                                         .fadeBack = true};
                                               p.zoom = 0;
                                           })),
                                       1),
                             {engine::Vector3{0, 75, 0},
                              {{-40, 40, -45, 45},
                               {-40, 40, -45, 45},
                               {-40, 40, -45, 45},
                               {-40, 40, -45, 45},
                               {-40, 40, -45, 45},
                               {-40, 40, -45, 45},
                               {-40, 40, -45, 45},
                               {-40, 40, -45, 45},
                               {-40, 40, -45, 45},
                               {-25, 25, -55, 5}}}),
                    {{Local(Show(0, 0.2f, 3), 120, 150), World(Show(2, 0.2f, -55), 0, 0)},
                     [&] {
                         std::vector<SkillCameraStep> steps{Move(0, 180, 0, 0.3f, true)};
                         steps.insert(steps.end(), rainJolts.begin(), rainJolts.end());
                         return steps;
                     }()}),
            // The projectile sets off beside the caster 0.8 s into the clip and lands 0.6 s of real time
            // later, the impact at its drawn spot with the callbacks (Flights211); the end 0.6 s after.
            Staging(Unzoomed(CutIn(
                        Clipped(PlayRowWith(Testing(Play(211035, kShows, {{0.7f, 1.0f}}),
                                                    {.atStart = true, .afterReady = true, .midPlay = false, .atEnd = true}),
                                            [](SkillPlayRow& p) { p.leastHold = 0.6f; }),
                                "Skill_2", "Skill_2_Back"),
                        4)),
                    {{}, {}}),
            // The cast effect (a copy of it on the ally for 5 s) and the glow on the caster's shield bone as
            // the clip starts, a main skill's camera onto the way between the caster and its target; the
            // callbacks 0.23 s in, the burst 0.6 s later; the back clip and the camera out 0.5 s after that,
            // the end 0.6 s later.
            Staging(
                HidingOthers(PlayRowWith(
                    EndsAt(Testing(Play(211036, kShows, {{0.13f, 1.0f}}), kCasterTestedAtStart), 1.93f),
                    [](SkillPlayRow& p) {
                        p.zoom = 0;
                        p.backClip = "Skill_Back";
                        p.backClipAt = 1.33f;
                        p.clipAlone = true;  // the back clip cuts in, the skill clip not played out
                    })),
                {{CopiedOntoTarget(Show(0, 0, 5), PelvisX(5, 5)),
                  HiddenAt(OnBone(Show(2, 0, 5), "Shield", 1.6f), 1.6f), AtCasterBone(Show(1, 0.83f, 5), "Shield")},
                 {ZoomOnto(0, SkillZoomAt::BETWEEN, 0.7f, 0.3f, 0.8f, true), ZoomOut(1.33f, 0.3f, true)}}),
            // The rings on the targets 0.9 s into the clip (kept by them 4 s), scrolling, with the callbacks
            // and the back clip; the end 0.6 s later, unless the caster has fallen by the callbacks.
            Staging(Scrolling(
                        Unzoomed(CutIn(
                            FromChild(Clipped(PlayRowWith(EndsAt(Testing(Play(211037, kShows, {{0.8f, 1.0f}}),
                                                                         {.atStart = true,
                                                                          .afterReady = true,
                                                                          .midPlay = true,
                                                                          .atEnd = true}),
                                                                 1.5f),
                                                          [](SkillPlayRow& p) {
                                                              p.backClipAt = 0.9f;
                                                              p.clipAlone = true;
                                                              p.handedSeconds = 4;
                                                          }),
                                              "Skill_2", "Skill_2_Back"),
                                      1),
                            3.5f)),
                        {.part = {1, 0}, .sharing = {{1, 1}}, .toY = 1, .period = 3, .at = 0.9f}),
                    {{Show(0, 0, 5)}, {}, Pelvis(5, 45, true)}),
            // The cast effect as the clip starts, the marks on the targets 0.3 s in (kept by them 5 s), the
            // callbacks 0.4 s later; a main skill's camera out at 1.3 s, the end half a second later.
            Staging(ZoomingBesideAt(
                        FromChild(Clipped(HidingOthers(PlayRowWith(
                                              EndsAt(Impact(Testing(Play(211038, kShows, {{0.2f, 1.0f}}),
                                                                    kCasterTestedAtStart),
                                                            0.6f),
                                                     1.8f),
                                              [](SkillPlayRow& p) {
                                                  p.handedSeconds = 5;
                                                  p.hitPlace.casterAt = engine::Vector3{-10, 0, 0};
                                              })),
                                          "Skill", "Skill_Back"),
                                  1),
                        0, -120, 0, 0.3f, 0.95f, true),
                    {{Local(Show(0, 0, 5), -30, 135)}, {ZoomOut(1.3f, 0.3f, true)}, PelvisX(5, 5)}),
            // The cast effect as the clip starts, the target's effect 0.3 s in (kept by it 5 s), the
            // callbacks 0.3 s later, the end 1.2 s after them.
            Staging(
                Unzoomed(CutIn(
                    FromChild(Clipped(PlayRowWith(EndsAt(Impact(Testing(Play(211039, kShows, {{0.2f, 1.0f}}),
                                                                        {.atStart = true,
                                                                         .afterReady = true,
                                                                         .midPlay = false,
                                                                         .atEnd = true}),
                                                                0.5f),
                                                         1.8f),
                                                  [](SkillPlayRow& p) {
                                                      p.handedSeconds = 5;
                                                      p.hitPlace.casterAt = engine::Vector3{-10, 0, 0};
                                                  }),
                                      "Skill", "Skill_Back"),
                              1),
                    3)),
                {{Local(Show(0, 0, 5), -30, 135)}, {}, PelvisX(5, 0, true)}),
            // At the target's line the play object steps forward and its effects show in turn: 0.75, 1.25 and
            // 1.35 s into the clip (the creature with the camera in close), the camera toward the target a
            // second later; then five strikes from 2.6 s, each with its effect and shake and all but the
            // third with a copy at its place, the callbacks with the last at 3.85 s; the way back a second
            // after it.
            Staging(
                FromChild(Unzoomed(HidingAll(PlayRowWith(
                              Testing(Mirrored(MainTargetOnly(Play(
                                          211040, kDeals,
                                          {{2.5f, 0.15f}, {0.6f, 0.15f}, {0.55f, 0.2f}, {0, 0.2f}, {0.1f, 0.3f}}))),
                                      kCasterTestedAtStart),
                              [](SkillPlayRow& p) {
                                  p.dash = {.to = SkillDashTo::TARGET_LINE,
                                            .at = {0, 0, 0},
                                            .zoom = {.at = SkillZoomAt::DASH,
                                                     .toward = 0.7f,
                                                     .seconds = 0.4f,
                                                     .zoom = 0.8f,
                                                     .raise = false,
                                                     .mainOnly = false},
                                            .zoomUp = 80,
                                            .zoomLine = true,
                                            .order = 1,
                                            .orderOnTarget = true,
                                            .fadeBack = true,
                                            .fadeZoomAlways = true};
                                  p.clipTimeScale = 1.5f;
                                  p.backClip = "Skill_Back";
                                  p.leastHold = 1.0f;
                                  p.endDelay = 1;
                                  // Four strikes' copies, each at its own place on the field about the
                                  // target's line; the first of the two hits of 0.2 shows none.
                                  p.hitPlace.fixed = {{150, -135, 0}, {390, 210, 0}, {0, 0, 0}, {135, 20, 0},
                                                      {375, 120, 0}};
                                  p.hitPlace.fixedOnLine = true;
                                  p.unshownHits = {2};
                              }))),
                          5),
                // The play object has stepped 210 forward and 15 up by then: its effects and creature show there.
                {{Local(Show(1, 0.75f, -1), 210, 15), Local(Show(2, 1.25f, 2), 210, 15), Local(Show(0, 1.35f), 210, 15),
                  Local(Show(3, 2.6f, 3), 210, 15), Local(Show(4, 3.2f, 3), 210, 15)},
                 {ZoomOnto(1.35f, SkillZoomAt::DASH, 1, 0.4f, 0.95f, false, true),
                  MoveToTarget(2.35f, 1.0f / 3, 0.3f, false), Shake(2.6f, 120, 0.3f, 2), Shake(3.2f, 125, 0.3f, 2),
                  Shake(3.75f, 160, 0.5f, 0)}}),
            // Each target's effect 0.8 s into the clip (kept by it 5 s) with the camera beside the caster, the
            // callbacks 0.4 s later, the end 1.1 s after them.
            Staging(ZoomingBesideAt(CutIn(FromChild(Clipped(PlayRowWith(EndsAt(Impact(Testing(Play(211041, kShows,
                                                                                                    {{0.7f, 1.0f}}),
                                                                                               kCasterTestedNowhere),
                                                                                       1.1f),
                                                                                1.2f + 1.1f),
                                                                         [](SkillPlayRow& p) {
                                                                             p.clipTimeScale = 1.5f;
                                                                             p.handedSeconds = 5;
                                                                         }),
                                                             "Skill_2", "Skill_2_Back"),
                                                     0),
                                          3),
                                    0.8f, -200, -50, 0.3f, 0.9f, false),
                    {{}, {}, PelvisX(5, 0, true)}),
            // After the leap, each target in turn (0.05 s apart) shows its mark 2 s into the clip and takes five
            // hits of a fifth 0.2 s apart from 0.125 s later, its callback 0.2 s after its fifth (Steps211);
            // the shake and a main skill's camera across the field at 2 s; the way back 2 s after the last
            // target's mark.
            Staging(Clipped(Unzoomed(HidingAll(PlayRowWith(
                                FromChild(Testing(Play(211042, kDeals, Volleys(5, 0.2f, 0.2f, 2.025f)),
                                                  kCasterTestedAtStart),
                                          2),
                                [](SkillPlayRow& p) {
                                    p.dash = {.to = SkillDashTo::POINT,
                                              .at = {-100, 80, 0},
                                              .zoom = {.at = SkillZoomAt::DASH,
                                                       .toward = 0.6f,
                                                       .seconds = 0.5f,
                                                       .zoom = 0.7f,
                                                       .raise = false,
                                                       .mainOnly = true},
                                              .fadeBack = true};
                                    // Each target's one copy shows again at every hit.
                                    p.pool = SkillPoolLayout::PER_TARGET;
                                    p.hitsRestart = true;
                                }))),
                            "Skill", "Skill_Back"),
                    {{OnPelvis(Show(0, 0, -1), 4, 75, true), Staggered(OnEachTarget(Show(1, 2.0f, 2)), 0.05f)},
                     {ZoomOnto(0, SkillZoomAt::DASH, 1, 1, 1, true), Move(0, 0, 100, 1, true),
                      Shake(2.0f, 60, 1.5f, 0, 0.98f), ZoomOnto(2.0f, SkillZoomAt::ACROSS, 1, 0.3f, 0.9f, true)}}),
            // The field effect and each living target's effect (kept by it 5 s) 1 s into the clip, the
            // callbacks 0.4 s later, the end a second after them.
            Staging(Unzoomed(CutIn(Clipped(FromChild(PlayRowWith(EndsAt(Impact(Testing(Play(211043, kShows,
                                                                                             {{0.9f, 1.0f}}),
                                                                                        {.atStart = true,
                                                                                         .afterReady = true,
                                                                                         .midPlay = false}),
                                                                                1.3f),
                                                                         2.4f),
                                                                  [](SkillPlayRow& p) {
                                                                      p.clipTimeScale = 1.5f;
                                                                      p.handedSeconds = 5;
                                                                  }),
                                                      2),
                                            "Skill_2", "Skill_2_Back"),
                                   5.5f)),
                    {{Show(0, 0, -1), Show(1, 1.0f, 5)}, {}, PelvisX(5, 5, true)}),
            // Each ring stands at its target's feet.
            // The cast effect and the rings 0.56 s into the clip, scrolling; each ring's burst and its
            // target's callback 0.7 s later (Steps211's figures); the camera out at 2.96 s, the end a second
            // later and the object a second after that.
            Staging(Scrolling(ZoomingBesideAt(FromChild(HidingOthers(PlayRowWith(
                                                            EndsAt(Impact(Testing(Play(211044, kShows, {{0.46f, 1.0f}}),
                                                                                  kCasterTestedAtStart),
                                                                          1.16f),
                                                                   3.96f),
                                                            [](SkillPlayRow& p) {
                                                                p.hitPlace = {engine::Vector3{0, 0, 0}, {}};
                                                                p.endDelay = 1;
                                                            })),
                                                        1),
                                              0, -120, 0, 0.5f, 0.95f, false),
                              {.part = {1, 1}, .toY = -5, .period = 1, .at = 0.56f}),
                    {{Show(0, 0.56f, 1)}, {ZoomOut(2.96f, 0.3f, false)}}),
            // Each living target's shield 0.4 s into the clip with the camera beside the caster (kept by the
            // target for 2.9 s, past the play's end), the callbacks half a second later, the end a second
            // after them.
            Staging(ZoomingBesideAt(CutIn(PlayRowWith(FromChild(EndsAt(Impact(Testing(Play(211045, kShows,
                                                                                            {{0.3f, 1.0f}}),
                                                                                       kCasterTestedNowhere),
                                                                               0.8f),
                                                                        1.9f),
                                                                 0),
                                                      [](SkillPlayRow& p) { p.handedSeconds = 2.9f; }),
                                          5.5f),
                                    0.4f, -200, -50, 0.3f, 0.9f, false),
                    {{}, {}, Pelvis(2.9f, -105, true)}),
            // The two slashes beside the caster as the clip starts; seven cuts from 0.48 s, a tenth apart, and
            // the finishing cut 0.5 s after them, a jolt of the camera at each; the way back half a second
            // after the last.
            // A main skill's camera over to a third of the target's x as the cuts begin (its logic starts it
            // as no main skill, so only the jolts run).
            Staging(PlacedAt(FromChild(Unzoomed(HidingAll(PlayRowWith(Testing(Mirrored(MainTargetOnly(Play(
                                                                         211046, kDeals, cuts, Kind::PERSISTENT))),
                                                                     kCasterTestedAtStart),
                                                             [](SkillPlayRow& p) {
                                                                 p.dash = {.to = SkillDashTo::TARGET_LINE,
                                                                           .at = {0, 0, 0},
                                                                           .zoom = {.at = SkillZoomAt::DASH,
                                                                                    .toward = 0.7f,
                                                                                    .seconds = 0.4f,
                                                                                    .zoom = 0.95f,
                                                                                    .raise = true,
                                                                                    .mainOnly = true},
                                                                           .zoomLine = true,
                                                                           .order = 1,
                                                                           .orderOnTarget = true,
                                                                           .fadeBack = true};
                                                             }))),
                                       2),
                             {.offset = engine::Vector3{0, 75, 0},
                              .scatter = {{-60, 60, -60, 90},
                               {-60, 60, -60, 90},
                               {-60, 60, -60, 90},
                               {-60, 60, -60, 90},
                               {-60, 60, -60, 90},
                               {-60, 60, -60, 90},
                               {-60, 60, -60, 90},
                               {-40, 40, -45, 45}},
                              // Each cut about the target on its own, however the play object is turned.
                              .inTargetSpace = true}),
                    // The play object stands at the ready effect's place (75 up) by then: the slashes 50 over it.
                    {{Local(Show(0, 0, 3), -75, 125), Local(Show(1, 0, 4), 75, 125)},
                     [&] {
                         std::vector<SkillCameraStep> steps{MoveToTarget(0, 1.0f / 3, 1, true)};
                         steps.insert(steps.end(), cutJolts.begin(), cutJolts.end());
                         return steps;
                     }()}),
            // Each target's effect 0.5 s into the clip (kept by it 4 s), the callbacks 0.3 s later, the end
            // half a second after them.
            Staging(Unzoomed(CutIn(FromChild(Clipped(PlayRowWith(EndsAt(Impact(Testing(Play(211047, kShows,
                                                                                             {{0.4f, 1.0f}}),
                                                                                        {.atStart = true,
                                                                                         .afterReady = true,
                                                                                         .midPlay = false}),
                                                                                0.7f),
                                                                         1.3f),
                                                                  [](SkillPlayRow& p) { p.handedSeconds = 4; }),
                                                      "Skill_2", "Skill_Back"),
                                              0),
                                    3)),
                    {{}, {}, PelvisX(3, 0, true)}),
            // The marks show 0.25 s into the clip; their callbacks 1.3 s later, as each mark bursts. The
            // camera onto the caster as the ready phase starts; the end a second after it has zoomed out,
            // 1.7 s after the marks' callbacks. The cast effects, the last one on the pelvis; the camera
            // beside the caster as the marks show, and out 0.7 s after their callbacks.
            Staging(
                FromChild(
                    Clipped(HidingAll(PlayRowWith(
                                EndsAt(Impact(Mirrored(Play(211048, kShows, {{0.15f, 1.0f}})), 1.45f), 3.25f),
                                [](SkillPlayRow& p) {
                                    p.pointZoom = {.at = SkillZoomAt::CASTER,
                                                   .toward = 1,
                                                   .seconds = 0.5f,
                                                   .zoom = 0.8f,
                                                   .beforeReady = true};
                                    // Each mark on its target's spot.
                                    p.hitPlace.offset = engine::Vector3{0, 0, 0};
                                })),
                            "Skill", "Skill_Back"),
                    4),
                {{Show(0, 0, -1), Show(2, 0.25f, 3), Show(1, 0.25f, 2), OnPelvis(Show(3, 0.25f, 3), 1.6f)},
                 {ZoomBeside(0.25f, 75, 0, 0.5f, 0.95f, true), ZoomOut(2.25f, 0.3f, true)}}),
            // The barriers and their callbacks 0.9 s into the clip, the end a second later.
            Staging(
                Scrolling(Unzoomed(CutIn(FromChild(Clipped(EndsAt(Play(211049, kShows, {{0.8f, 1.0f}}), 1.9f),
                                                           "Skill_2", "Skill_2_Back"),
                                                   1),
                                         5)),
                          {.part = {1, 1}, .toY = 1, .period = 3, .unscaled = true, .at = 0.9f}),
                {{Show(0, 0, 2)}, {}, Pelvis(5, 45, true)}),
            // The projectiles land 1.2 s into the clip, each 0.15 s after the one before (the targets'
            // spacing); the callbacks a second after the flights' 0.85 s and 0.15 s for every target. Its
            // only zoom is the one beside the caster as its projectiles set off (a main skill's); the
            // callbacks wait the targets' spacing for every target; it ends with them, once the caster's
            // appear routine has run (its way out). The zoom beside the caster as the projectiles set off,
            // over half the flights' time (0.85 s and 0.15 s more for every projectile; each jolts the camera
            // as it lands, Flights211).
            Staging(
                Clipped(HidingAll(PlayRowWith(Impact(Mirrored(Play(211050, kDeals, {{1.1f, 1.0f}})), 2.1f),
                                              [](SkillPlayRow& p) {
                                                  p.zoom = 0;
                                                  p.targetSpacing = 0.15f;
                                                  p.impactPerTarget = 0.15f;
                                                  p.leastHold = 0;
                                                  p.appearsBack = true;
                                              })),
                        "Skill", "Skill_Back"),
                {{}, {LongerByTargets(ZoomBeside(0.35f, 45, 0, 0.425f, 1, true), 0.075f)}}),
            // The cast effect 0.2 s into the clip, each target's mark (kept by it 4 s) and the callbacks 0.2 s
            // later, the end 1.5 s after them.
            Staging(Unzoomed(CutIn(FromChild(Clipped(PlayRowWith(EndsAt(Testing(Play(211051, kShows, {{0.3f, 1.0f}}),
                                                                                 {.atStart = true,
                                                                                  .afterReady = true,
                                                                                  .midPlay = false}),
                                                                         1.9f),
                                                                  [](SkillPlayRow& p) { p.handedSeconds = 4; }),
                                                      "Skill_2", ""),
                                              1),
                                    3)),
                    {{HomeTurned(Show(0, 0.2f, 2))}, {}, PelvisX(4, 0, true)}),
            // The heal (and 211053's marks with their callbacks) 1.5 s into the clip; 211052 ends 2.5 s
            // later, once its camera is back, 211053 1.5 s later.
            // 211052's zoom (a main skill's) as its cast shows, just before the heal.
            // The cast effect just before the heal; a main skill's camera out 1.5 s after it.
            Staging(FromChild(HidingOthers(PlayRowWith(EndsAt(Play(211052, kDeals, {{1.4f, 1.0f}}), 4.0f),
                                                       [](SkillPlayRow& p) {
                                                           p.localZoom = {.x = -120,
                                                                          .y = 0,
                                                                          .seconds = 0.3f,
                                                                          .zoom = 0.95f,
                                                                          .at = 1.45f,
                                                                          .mainOnly = true};
                                                       })),
                              1),
                    {{Show(0, 1.45f, 3)}, {ZoomOut(3.0f, 0.3f, true)}, PelvisX(4)}),
            Staging(Unzoomed(CutIn(FromChild(EndsAt(Play(211053, kShows, {{1.4f, 1.0f}}), 3.0f), 1), 3)),
                    {{Show(0, 1.45f, 3)}, {}, PelvisX(4, 0, true)}),
            // The drawn volleys come with the three stages (Steps211); the way back a second after the third.
            // The dash's zoom is its first: none beside the caster as the clip starts.
            // The slash group with its first stage, then the second and the third, each with its shake; the
            // camera in and over (the same way on either side) before them.
            Staging(PlacedAt(FromChild(Clipped(HidingAll(PlayRowWith(
                                                   EndsAt(Mirrored(Play(211054, kDeals), {0}), 2.45f),
                                                   [](SkillPlayRow& p) {
                                                       p.dash = {.to = SkillDashTo::POINT,
                                                                 .at = {-150, 120, 0},
                                                                 .zoom = {.at = SkillZoomAt::DASH,
                                                                          .toward = 0.6f,
                                                                          .seconds = 0.4f,
                                                                          .zoom = 0.8f,
                                                                          .raise = true,
                                                                          .mainOnly = true},
                                                                 .order = 60,
                                                                 .fadeBack = true};
                                                       p.zoom = 0;
                                                   })),
                                               "Skill_2", "Skill_2_Back"),
                                       1),
                             Scattered(-40, 40, -45, 45)),
                    {{Show(0, 0.8f, 3), Within(Show(0, 1.05f), {1}), Within(Show(0, 1.45f), {2})},
                     {ZoomOnto(0.5f, SkillZoomAt::DASH, 1, 0.3f, 0.95f, true),
                      Unsided(Move(0.5f, 150, 0, 0.3f, true)), Shake(0.8f, 100, 0.2f, 0, 0.7f),
                      Shake(1.05f, 100, 0.2f, 0, 0.7f), Shake(1.45f, 120, 0.5f, 0, 0.9f)}}),
            // The cast effect and the callbacks 0.45 s into the clip, the end 2.5 s later.
            // It loops its cast pose until its back clip is queued, 1.45 s in.
            Staging(Unzoomed(CutIn(PlayRowWith(EndsAt(Play(211055, kShows, {{0.35f, 1.0f}}), 2.95f),
                                               [](SkillPlayRow& p) {
                                                   p.backClip = "Skill_Back";
                                                   p.clipLoops = true;
                                                   p.backClipAt = 1.45f;
                                               }),
                                   3)),
                    {{Show(0, 0.45f, 3), Within(Show(0, 0.45f, -1), {0})}, {}}),
            // The double strikes 2.6 s into the clip as it sweeps past; the end a second later, the object a
            // second after that. The slash; 1.8 s later the double and its wind as it sweeps off (its sweep
            // is Flights211's), the camera toward the target with it, the shake as it strikes.
            Staging(FromChild(Clipped(HidingAll(PlayRowWith(
                                          EndsAt(Mirrored(Play(211056, kDeals, {{2.5f, 1.0f}})), 3.6f),
                                          [](SkillPlayRow& p) {
                                              // It dashes to its target's line, the camera onto its goal's
                                              // height, stands over the target and fades back to its place
                                              // after its hit.
                                              p.dash = {.to = SkillDashTo::TARGET_LINE,
                                                        .zoom = {.at = SkillZoomAt::DASH,
                                                                 .toward = 0.7f,
                                                                 .seconds = 0.4f,
                                                                 .zoom = 0.95f,
                                                                 .raise = true,
                                                                 .mainOnly = true},
                                                        .zoomLine = true,
                                                        .order = 3,
                                                        .orderOnTarget = true,
                                                        .fadeBack = true};
                                              p.zoom = 0;
                                              p.endDelay = 1;
                                          })),
                                      "Skill", "Skill_Back"),
                              3),
                    {{Show(0, 0.6f, 2), Show(1, 2.4f, -2), Show(2, 2.4f, -1)},
                     {MoveToTarget(2.4f, 0.25f, 0.5f, true), Jolt(2.6f, 30, 0.2f)}}),
            // The aura 0.4 s into the clip, the buff and the callbacks 1.6 s in, the end 0.6 s later.
            // Its aura clip runs half again as fast.
            Staging(Unzoomed(CutIn(Clipped(PlayRowWith(EndsAt(Play(211057, kShows, {{1.5f, 1.0f}}), 2.2f),
                                                       [](SkillPlayRow& p) { p.clipTimeScale = 1.5f; }),
                                           "Skill_2", "Skill_2_Back"),
                                   3.5f)),
                    {{Show(0, 0.4f, 3), Show(1, 0.4f, 3), Show(2, 1.6f, 3)}, {}}),
            // The drawn waves after the storm, each a full hit on every target calling back for each
            // (Steps211); the way back half a second after the last, 1.8 s into the clip.
            // The dash's zoom is its first: none beside the caster as the clip starts.
            // The aura on the pelvis, the storm 0.6 s later with the camera across the field.
            Staging(PlacedAt(FromChild(HidingAll(PlayRowWith(
                                           EndsAt(EachHitCallsBack(Mirrored(Play(211058, kDeals))), 2.3f),
                                           [](SkillPlayRow& p) {
                                               p.dash = {.to = SkillDashTo::POINT,
                                                         .at = {-390, 120, 0},
                                                         .zoom = {.at = SkillZoomAt::DASH,
                                                                  .toward = 0.5f,
                                                                  .seconds = 0.4f,
                                                                  .zoom = 0.8f,
                                                                  .raise = false,
                                                                  .mainOnly = true},
                                                         .order = 60,
                                                         .fadeBack = true,
                                                         .cameraMoveSeconds = 0.4f,
                                                         .cameraMoveX = -50};
                                               p.zoom = 0;
                                           })),
                                       2),
                             Scattered(-60, 60, -45, 60, 60)),
                    {{OnPelvis(Show(0, 0, 3), 4), Show(1, 0.6f, 3)},
                     {Move(0.6f, 200, 0, 1, true), Zoom(0.6f, 0.5f, 1.1f, true),
                      Shake(0.6f, 30, 1.8f, 0, 0.98f)}}),
            // The cast effect, the buffs and the callbacks 0.6 s into the clip, the end 1.5 s later.
            // Each buff stays on its target by its own timer, past the play's end.
            Staging(Unzoomed(CutIn(FromChild(PlayRowWith(EndsAt(Play(211059, kShows, {{0.5f, 1.0f}}), 2.1f),
                                                         [](SkillPlayRow& p) { p.handedSeconds = 2; }),
                                             1),
                                   3)),
                    {{OnPelvis(Show(0, 0.6f, 2), 0.1f)}, {}, Pelvis(2, 60)}),
            // Eight hits 0.2 s apart from 0.7 s into the clip with the storm; the callbacks with the last
            // slash, 0.2 s after the eighth hit.
            // Its back clip loops until its idle takes over.
            Staging(
                PlacedAt(FromChild(
                             Clipped(HidingAll(PlayRowWith(
                                         Impact(Play(211060, kDeals, Volleys(8, 0.125f, 0.2f, 0.6f)), 2.2f),
                                         [](SkillPlayRow& p) {
                                             // It runs to the front centre, the camera onto 70 % of it,
                                             // raised, for every use; it strikes at order 60 and fades back
                                             // to its place, the camera out for every use too.
                                             p.move = SkillPlayBG::MovePosition::Center_Front;
                                             p.moveZoom = {.zoom = 0.75f, .seconds = 0.4f};
                                             p.dash = {.order = 60, .fadeBack = true, .fadeZoomAlways = true};
                                             p.zoom = 0;
                                             p.backClipLoops = true;
                                         })),
                                     "Skill", "Skill_Back"),
                             1),
                         {engine::Vector3{0, 60, 0}, {}}),
                {{Show(2, 0.7f, 3)}, {Zoom(0.7f, 0.2f, 1.1f, false), Shake(0.7f, 40, 2, 0, 0.98f)}}),
            // The cast effect 0.6 s into the clip, the debuffs and the callbacks half a second later, the end
            // a second after them. Its zoom beside the caster comes with its debuffs, for every use; each
            // debuff stays on its target by its own timer, past the play's end, its first part just under its
            // target.
            Staging(CutIn(FromChild(Clipped(PlayRowWith(EndsAt(Play(211061, kShows, {{1.0f, 1.0f}}), 2.1f),
                                                        [](SkillPlayRow& p) {
                                                            p.zoom = 0;
                                                            p.localZoom = {.x = 50,
                                                                           .y = -50,
                                                                           .seconds = 0.3f,
                                                                           .zoom = 1.0f,
                                                                           .at = 1.1f};
                                                            p.handedSeconds = 4;
                                                            p.hitPartBehind = true;
                                                        }),
                                            "Skill_2", "Skill_2_Back"),
                                    1),
                          4.5f),
                    {{Show(0, 0.6f, 2), Within(Show(0, 0.6f, -1), {0})}, {}, PelvisX(4, 0, true)}),
            // The slashes strike 1.8 s and 2.8 s into the clip; the way back a second after the second. Its
            // hit on each target is one copy of its child 2, placed afresh at the second slash, its particles
            // started over. Two slashes, a second apart; the camera in onto the dash's point, over with each
            // slash and back between them, a shake at each strike.
            Staging(PlacedAt(Clipped(HidingAll(PlayRowWith(
                                         EndsAt(Testing(Play(211062, kDeals, {{1.7f, 0.45f}, {1.0f, 0.55f}}),
                                                        kCasterTestedAtStart),
                                                3.8f),
                                         [](SkillPlayRow& p) {
                                             p.dash = {.to = SkillDashTo::POINT,
                                                       .at = {-390, 120, 0},
                                                       .zoom = {.at = SkillZoomAt::DASH,
                                                                .toward = 0.6f,
                                                                .seconds = 0.5f,
                                                                .zoom = 0.7f,
                                                                .raise = false,
                                                                .mainOnly = true},
                                                       .order = 60,
                                                       .fadeBack = true};
                                             // The dash's zoom is its first: none beside the caster as the
                                             // clip starts.
                                             p.zoom = 0;
                                             p.hitEffectChild = 2;
                                             p.pool = SkillPoolLayout::PER_TARGET;
                                             p.hitsRestart = true;
                                         })),
                                     "Skill", "Skill_Back"),
                             Scattered(-60, 60, -45, 60, 60)),
                    {{Show(0, 1.6f, 3), Show(1, 2.6f, 3)},
                     {ZoomOnto(0.8f, SkillZoomAt::DASH, 1, 0.5f, 0.95f, true),
                      Move(1.6f, 225, 0, 0.25f, true), Shake(1.8f, 95, 0.5f), Move(2.1f, -225, 0, 0.5f, true),
                      Move(2.6f, 225, 0, 0.25f, true), Shake(2.8f, 110, 0.5f)}}),
            // The buff shows 0.15 s into the clip, its callbacks a second later, the end 1.2 s after them.
            Staging(Unzoomed(CutIn(Clipped(EndsAt(Play(211063, kShows, {{1.05f, 1.0f}}), 2.35f), "Skill_2",
                                           "Skill_2_Back"),
                                   3)),
                    {{Show(0, 0.15f, 3), Within(Show(0, 0.15f, -1), {0})}, {}}),
            // The shower's zoom as the first meteor sets off; the play holds a second past its last blow.
            // The sky effect above the field (the meteors fall and shake the camera by themselves).
            Staging(HidingAll(PlayRowWith(
                        Testing(Mirrored(Play(211064, kDeals, SP_211064::Strikes(1))), kCasterTestedNowhere),
                        [](SkillPlayRow& p) {
                            p.loopClip = "Idle_Battle";
                            p.localZoom = {.x = 100, .y = 0, .seconds = 0.5f, .zoom = 1.1f, .at = 0.95f};
                            p.hold = 6.25f;
                        })),
                    {{World(Show(1, 0), -200, 960)}, {}}),
            // The field 1 s into the clip, the callbacks a second later, the end 3 s after them.
            // Its clock face stays under the field's own layering, at a fixed order.
            // The field over the enemy side, the dial in it turning a third of the way back after 0.2 s.
            Staging(Unzoomed(CutIn(
                        Clipped(PlayRowWith(EndsAt(Mirrored(Play(211065, kShows, {{1.9f, 1.0f}})), 5.0f),
                                            [](SkillPlayRow& p) {
                                                p.childLayers = {{6, {1, 0}, true}};
                                            }),
                                "Skill_2", ""),
                        3)),
                    {{Show(0, 1.0f, 3), Within(Show(0, 1.0f, -1), {0}), Origin(Show(1, 1.0f, 60), 200, 125),
                      Turning(Within(Show(1, 1.0f), {0, 0, 0}), -120, 3, 0.2f)},
                     {}}),
            // The beam strikes 2.5 s into the clip, three times 0.7 s apart; the callbacks 0.7 s after the
            // third, the way back 0.6 s after them. It dashes to its target's line, the camera onto its goal,
            // and stands there over the others until its way back. The beam 2 s into the clip (the chains,
            // the play's own, bind the target a second before it); half a second on, the hit on the target
            // with its long shake and the camera in, as the first strike lands.
            Staging(
                Clipped(
                    HidingAll(PlayRowWith(
                        EndsAt(Impact(Testing(Mirrored(Play(211066, kDeals, Volleys(3, 1.0f, 0.7f, 2.4f))),
                                              kCasterTestedAtStart),
                                      4.5f),
                               5.2f),
                        [](SkillPlayRow& p) {
                            p.dash = {.to = SkillDashTo::TARGET_LINE,
                                      .zoom = {.at = SkillZoomAt::DASH,
                                               .toward = 1,
                                               .seconds = 0.5f,
                                               .zoom = 0.8f,
                                               .raise = false,
                                               .mainOnly = true},
                                      .order = 60,
                                      .fadeBack = true};
                            p.zoom = 0;
                        })),
                    "Skill", "Skill_Back"),
                {{Show(0, 2.0f, 2), OnCasterLayer(OnMainTarget(Show(2, 2.5f, 3)))},
                 {Zoom(2.5f, 0.5f, 0.95f, true), Move(2.5f, 200, 0, 0.5f, true),
                  Shake(2.5f, 50, 2.2f, 0, 0.98f)}}),
            // The buff effect and the callbacks 0.95 s into the clip; the back clip in place of the held pose
            // 1.15 s later, the end a second after it.
            Staging(Unzoomed(CutIn(Clipped(PlayRowWith(EndsAt(Testing(Play(211067, kShows, {{0.85f, 1.0f}}),
                                                                      {.atStart = true,
                                                                       .afterReady = true,
                                                                       .midPlay = false}),
                                                              3.1f),
                                                       [](SkillPlayRow& p) { p.backClipAt = 2.1f; }),
                                           "Skill_2", "Skill_2_Back"),
                                   3)),
                    {{Show(0, 0.95f, 3), Within(Show(0, 0.95f, -1), {0})}, {}}),
            // A main skill's camera onto its own place as the clip starts; the cast slash 1.6 s in with a light
            // shake and the camera in closer, the blade flying in at the target 0.6 s later with the camera
            // onto it (Flights211), the strike 0.2 s after it with its shake and the hit effect where the
            // blade is; the way back half a second later.
            Staging(
                AppearingBack(HidingAll(Unzoomed(
                    EndsAt(Testing(Play(211068, kDeals, {{2.3f, 1.0f}}), kCasterTestedAtStart), 2.9f)))),
                {{Local(Show(0, 1.6f, 3), 165, 55)},
                 {[] {
                      SkillCameraStep s = ZoomOnto(0, SkillZoomAt::BETWEEN, 0.6f, 0.3f, 0.8f, true);
                      s.point.between = 0;
                      return s;
                  }(),
                  Shake(1.6f, 5, 0.6f, 2, 1), Zoom(1.6f, 0.6f, 0.7f, true),
                  ZoomOnto(2.2f, SkillZoomAt::MAIN_TARGET, 0.3f, 0.4f, 0.9f, true), Shake(2.4f, 45, 0.5f)}}),
            // The target effects and the callbacks 0.7 s into the clip, the end 2 s later.
            // The cast effect springs up, kept by the caster for 3.5 s, and fades out 1.5 s after the
            // callbacks.
            Staging(
                PlacedAt(Unzoomed(CutIn(Clipped(EndsAt(FromChild(Play(211069, kShows, {{0.6f, 1.0f}}), 1), 2.7f),
                                                "Skill_2", ""),
                                        3)),
                         atSpot),
                {{KeptByCaster(Springing(FadesAt(Show(0, 0.2f, 3), 2.2f), 0.5f), 3.5f)}, {}}),
            // Ten volleys 0.2 s apart from 1.6 s into the clip; the callbacks and the way back a second after
            // the tenth's wait.
            // The slash, the camera across 0.4 s later, a shake at every volley.
            Staging(PlacedAt(FromChild(HidingAll(PlayRowWith(
                                           Impact(Play(211070, kDeals, Volleys(10, 0.1f, 0.2f, 1.5f)), 4.5f),
                                           [](SkillPlayRow& p) {
                                               p.dash = {.to = SkillDashTo::POINT,
                                                         .at = {-240, 75, 0},
                                                         .zoom = {.at = SkillZoomAt::DASH,
                                                                  .toward = 0.6f,
                                                                  .seconds = 0.5f,
                                                                  .zoom = 0.8f,
                                                                  .raise = false,
                                                                  .mainOnly = true},
                                                         .order = 60,
                                                         .fadeBack = true};
                                               // The dash's zoom is its first: none beside the caster as the
                                               // clip starts.
                                               p.zoom = 0;
                                               p.leastHold = 0;
                                           })),
                                       1),
                             cutsScattered),
                    {{ForEnemy(Show(0, 0.8f, 3), 2)},
                     {Zoom(1.2f, 0.3f, 0.95f, true), Move(1.2f, 250, 0, 0.5f, true)},
                     {},
                     30,
                     0.2f}),
            // The shots set off 0.8 s into the clip and strike a second later, each showing its impact in its
            // place (Flights211); the end 1.2 s after them.
            Staging(
                Unzoomed(
                    CutIn(Clipped(EndsAt(Play(211071, kDeals, {{1.7f, 1.0f}}), 3.0f), "Skill_2", ""), 3)),
                {{ForEnemy(Local(Show(0, 0.8f, 3), 75, 90), 1)}, {Shake(1.8f, 50, 0.5f)}}),
            // The cast effect and the heals 0.15 s into the clip; a main skill's camera out a second later,
            // the end half a second after that.
            Staging(
                PlacedAt(ZoomingBesideAt(
                             FromChild(
                                 Clipped(HidingOthers(EndsAt(
                                             Testing(Play(211072, kDeals, {{0.05f, 1.0f}}),
                                                     {.atStart = true, .afterReady = true, .midPlay = false}),
                                             1.65f)),
                                         "Skill", "Skill_Back"),
                                 1),
                             0, -120, 0, 0.3f, 0.95f, true),
                         // The caster's own heal 30 toward her back.
                         SkillHitPlace{.offset = engine::Vector3{0, 0, 0}, .casterAt = engine::Vector3{-30, 0, 0}}),
                {{Show(0, 0.15f, 5)}, {ZoomOut(1.15f, 0.3f, true)}}),
            // The cast effect, the protection on the main target (kept by it 3 s) and the callbacks 0.15 s into
            // the clip, the end a second later.
            Staging(Unzoomed(CutIn(Clipped(EndsAt(Play(211073, kShows, {{0.05f, 1.0f}}), 1.15f), "Skill", "Skill_Back"),
                                   3)),
                    {{Show(0, 0.15f, 3), OnTargetPelvis(OnMainTarget(Show(1, 0.15f, 3), 0), 3, 45)}, {}}),
            // The creature shows beside the caster 0.4 s into the clip, takes off forward and up, hovers,
            // dives at 0.7 s (Flights211) and strikes at 1.7 s; a main skill's camera onto the target as it flies; the way back a second
            // after the strike, the object gone a second after the end step.
            Staging(AppearingBack(HidingAll(PlayRowWith(
                        EndsAt(Testing(Play(211074, kDeals, {{1.6f, 1.0f}}), kCasterTestedAtStart), 2.7f),
                        [](SkillPlayRow& p) {
                            p.zoom = 0;
                            p.endDelay = 1;
                            p.loopOnce = true;  // the caster's idle once after the skill clip
                        }))),
                    {{OnMainTarget(Show(1, 1.7f, 3))},
                     {ZoomOnto(1.0f, SkillZoomAt::MAIN_TARGET, 0.3f, 0.7f, 0.9f, true, true),
                      Shake(1.7f, 80, 0.4f, 0, 0.8f)}}),
            // The figures on the main target 0.15 s into the clip, the callbacks 2 s later, the end a second
            // after them.
            // Each target effect stays on its target by its own timer, past the play's end.
            Staging(PlacedAt(
                        Unzoomed(CutIn(
                            FromChild(Clipped(PlayRowWith(
                                                  EndsAt(Impact(Play(211075, kShows, {{0.05f, 1.0f}}), 2.05f),
                                                         3.15f),
                                                  [](SkillPlayRow& p) { p.handedSeconds = 3; }),
                                              "Skill_2", ""),
                                      1),
                            3)),
                        atSpot),
                    {{HomeTurned(Show(0, 0.15f, 3))}, {}}),
            // The field effect high over the field as the clip starts, the cast effect 0.2 s in, the heals
            // 0.3 s in (each heal effect kept by its target for 6 s); the field's particles stop and a main
            // skill's camera goes out 1.8 s in, the end a second later.
            Staging(
                ZoomingBesideAt(
                    FromChild(
                        HidingOthers(PlayRowWith(
                            EndsAt(Testing(Play(211076, kDeals, {{0.2f, 1.0f}}), kCasterTestedAtStart), 2.8f),
                            [](SkillPlayRow& p) { p.handedSeconds = 6; })),
                        1),
                    0, -200, -50, 0.3f, 0.9f, true),
                {{StopsAt(World(Show(2, 0, 5), -750, 825), 1.8f), HomeTurned(Show(0, 0.2f, 5))},
                 {ZoomOut(1.8f, 1.0f, true)},
                 PelvisX(4)}),
            // The status effects show with the spirits 0.2 s into the clip, the callback half a second later;
            // the spirits rise on for 2 s after it, until the play ends.
            // The two spirits rise from the field's middle.
            Staging(
                Unzoomed(
                    CutIn(FromChild(EndsAt(Impact(Play(211077, kShows, {{0.1f, 1.0f}}), 0.6f), 2.7f), 2), 3)),
                {{World(Show(0, 0.2f), -150, 0), World(Show(1, 0.2f), -450, 80)}, {}, PelvisX(4, 0, true)}),
            // It dashes to its goal (350 behind, 120 up), a main skill's camera onto a fifth of that goal through
            // the play; there the aura shows with the camera in and across and a long shake; each target's hit
            // shows 0.7 s in with the first of its five hits a tenth apart, its callback a tenth after the
            // fifth; the camera out at 1.5 s, the way back at 2.7 s.
            Staging(HidingAll(PlayRowWith(
                        FromChild(EndsAt(Impact(Testing(Play(211078, kDeals, Volleys(5, 0.2f, 0.1f, 0.6f)),
                                                        kCasterTestedAtStart),
                                                1.1f),
                                         2.7f),
                                  1),
                        [](SkillPlayRow& p) {
                            p.zoom = 0;
                            p.dash = {.to = SkillDashTo::POINT,
                                      .at = {-350, 120, 0},
                                      .zoom = {.at = SkillZoomAt::PLAY_POINT,
                                               .toward = 0.2f,
                                               .seconds = 0.5f,
                                               .zoom = 0.8f,
                                               .mainOnly = true,
                                               .playPoint = {-350, 120, 0},
                                               .sidedPoint = true},
                                      .order = 60,
                                      .fadeBack = true};
                            p.pool = SkillPoolLayout::PER_TARGET;
                            p.hitOrderOnCaster = true;
                            p.hitOrder = 5;
                        })),
                    {{Show(0, 0, 3)},
                     {ZoomOnto(0, SkillZoomAt::DASH, 1, 0.3f, 0.9f, true), Unsided(Move(0, 200, 0, 1, true)),
                      Shake(0, 25, 1.5f, 2, 0.95f), ZoomOut(1.5f, 0.3f, true)}}),
            // Each target's five hits from 1.3 s into the clip, the next target's 0.05 s later (Steps211).
            // Its hits stand on each target, one shown there a target; its back clip queued 2.8 s in, nothing
            // before.
            Staging(Unzoomed(CutIn(
                        Clipped(PlayRowWith(
                                    Mirrored(FromChild(Play(211079, kDeals, Volleys(5, 0.2f, 0.3f, 1.2f)), 1),
                                             {0}),
                                    [](SkillPlayRow& p) {
                                        p.backClipAt = 2.8f;
                                        p.pool = SkillPoolLayout::PER_TARGET;
                                    }),
                                "Skill_2", "Skill_2_Back"),
                        3)),
                    {{World(Show(0, 0.3f, 60), -900, 900)}, {}}),
            // The slashes 1.85 s and 3.0 s into the clip, the callbacks and the end a second after the
            // second.
            // Its way back with its callbacks.
            // The slash on the caster's blade; the camera in close before each slash, a shake at each; the
            // second slash's hit larger than the first's.
            Staging(HitScales(PlacedAt(
                        FromChild(
                            HidingAll(PlayRowWith(
                                Impact(MainTargetOnly(Play(211080, kDeals, {{1.75f, 0.35f}, {1.15f, 0.65f}})),
                                       3.9f),
                                [](SkillPlayRow& p) {
                                    p.dash = {.to = SkillDashTo::BEFORE_TARGET,
                                              .at = {-500, 0, 0},
                                              .zoom = {.at = SkillZoomAt::DASH,
                                                       .toward = 0.5f,
                                                       .seconds = 0.6f,
                                                       .zoom = 0.8f,
                                                       .raise = false,
                                                       .mainOnly = true},
                                              .order = 3,
                                              .orderOnTarget = true,
                                              .fadeBack = true,
                                              .zoomOnTarget = 0.8f,
                                              .fadeZoomSeconds = 0.5f};
                                    // The dash's zoom is its first: none beside the caster as the clip
                                    // starts.
                                    p.zoom = 0;
                                    p.leastHold = 0;
                                })),
                            1),
                        atSpot), 1.5f, 2.0f),
                    {{OnBone(Show(0, 1.2f, 3), "Effect_1", 5)},
                     {Zoom(0.6f, 0.5f, 0.75f, true), Move(0.6f, 0, 20, 0.5f, true),
                      Shake(1.85f, 100, 1, 2, 0.8f), Zoom(2.4f, 0.3f, 0.7f, true),
                      Move(2.4f, 0, 20, 0.3f, true), Shake(3.0f, 120, 1, 2, 0.8f)}}),
            // Every target struck at once 1.7 s into the clip, the end 1.5 s later.
            // Its hits at 1.5 times their size.
            Staging(
                PlacedAt(Unzoomed(CutIn(
                             FromChild(Clipped(PlayRowWith(EndsAt(Play(211081, kDeals, {{1.6f, 1.0f}}), 3.2f),
                                                           [](SkillPlayRow& p) { p.poolScale = 1.5f; }),
                                               "Skill_2", ""),
                                       1),
                             3)),
                         atSpot),
                {{Show(0, 0.5f, 3)}, {}}),
            // Ten volleys 0.17 s apart from 2.6 s into the clip, the targets of each sharing 0.12 s; the
            // callbacks after the tenth's 0.05 s. Blast A behind the caster 1.5 s into the clip with the
            // camera in close on the dash's point, blast B ahead a second later with the camera onto the
            // field's far side, the long shake with the volleys.
            Staging(
                PlacedAt(FromChild(HidingAll(PlayRowWith(
                                       Impact(Play(211082, kDeals, Volleys(10, 0.1f, 0.17f, 2.5f)), 4.2f),
                                       [](SkillPlayRow& p) {
                                           // It dashes to its point, the camera onto it, and fades back to
                                           // its place after the volleys.
                                           p.dash = {.to = SkillDashTo::POINT,
                                                     .at = {-150, 120, 0},
                                                     .zoom = {.at = SkillZoomAt::DASH,
                                                              .toward = 0.6f,
                                                              .seconds = 0.5f,
                                                              .zoom = 0.7f,
                                                              .raise = false,
                                                              .mainOnly = true},
                                                     .fadeBack = true};
                                           p.zoom = 0;
                                           p.targetLag = 0.12f;
                                           p.lagShared = true;
                                       })),
                                   2),
                         Scattered(-60, 60, 20, 120, 0)),
                {{Local(Show(0, 1.5f, -1), -30, 75), Local(Show(1, 2.5f, 60), 375, 0)},
                 {ZoomOnto(1.5f, SkillZoomAt::DASH, 1, 0.2f, 1.1f, true),
                  ZoomOnto(2.5f, SkillZoomAt::ACROSS, 1, 0.3f, 0.95f, true), Shake(2.6f, 50, 2, 0, 0.98f)}}),
            // The buffs show 0.7 s into the clip, their callbacks half a second later, the end 2 s after
            // them.
            Staging(PlacedAt(Unzoomed(CutIn(
                                 FromChild(
                                     Clipped(EndsAt(Impact(Play(211083, kShows, {{0.6f, 1.0f}}), 1.1f), 3.2f),
                                             "Skill_2", ""),
                                     0),
                                 3)),
                             atSpot),
                    {{}, {}, PelvisX(4, 0, true)}),
            // The volleys from 3.1 s into the clip, once the summons have struck; the callbacks and the
            // caster's attack end 0.3 s after the last volley's 1.2 s; the way back 1.2 s later.
            // One hit a target, shown once before the volleys (the play's own).
            // The five summons at their start points beside the caster, 0.2 s apart from 0.2 s into the clip
            // (their run and attack are the play's own); the camera onto 70 % of the play's point below it as
            // the clip starts, onto the field beside it 0.7 s after the last summon, the long shake a second
            // later, with the hits, 0.2 s before the first volley.
            Staging(FromChild(HidingAll(PlayRowWith(
                                  EndsAt(Impact(Play(211084, kDeals, {{3.0f, 1.0f}}), 4.5f), 5.8f),
                                  [](SkillPlayRow& p) {
                                      p.dash = {.to = SkillDashTo::POINT,
                                                .at = {-393, 123, 0},
                                                .order = 60,
                                                .fadeBack = true,
                                                .fadeZoomAlways = true};
                                      // Its zooms come with its clip and its summons (camera steps).
                                      p.zoom = 0;
                                      p.pool = SkillPoolLayout::PER_TARGET;
                                      p.poolScale = 1.5f;
                                  })),
                              5),
                    {{Local(Show(0, 0.2f), -37.5f, 225), Local(Show(1, 0.4f), 75, 112.5f),
                      Local(Show(2, 0.6f), -37.5f, 0), Local(Show(3, 0.8f), 75, -112.5f),
                      Local(Show(4, 1.0f), -37.5f, -225)},
                     {ZoomOntoPlay(0, 0, -50, 0.7f, 0.5f, 0.8f, false),
                      ZoomBeside(1.9f, 80, 0, 1, 1, false, false), Shake(2.9f, 25, 1.8f, 0, 0.97f)}}),
            // A hit and its callbacks on each target in turn, 0.1 s apart from 1.1 s into the clip. Its hits
            // show on their targets 0.4 s before they strike, 0.1 s apart, each handed to its target for 4 s;
            // each target's callbacks with its hit; the end a second after the last hit's 0.1 s. A main
            // skill's or not, the camera zooms beside the caster as the hits show.
            Staging(PlacedAt(CutIn(FromChild(Clipped(PlayRowWith(Play(211085, kDeals, {{1.0f, 1.0f}}),
                                                                 [](SkillPlayRow& p) {
                                                                     p.clipTimeScale = 1.5f;
                                                                     p.targetSpacing = 0.1f;
                                                                     p.callbackOnStrike = true;
                                                                     p.pool = SkillPoolLayout::PER_TARGET;
                                                                     p.poolAhead = 0.4f;
                                                                     p.hitPartBehind = true;
                                                                     p.handedSeconds = 4;
                                                                     p.handedGameTime = true;
                                                                     p.leastHold = 1.1f;
                                                                     p.localZoom = {.x = 200,
                                                                                    .y = -20,
                                                                                    .seconds = 0.3f,
                                                                                    .zoom = 0.9f,
                                                                                    .at = 0.7f};
                                                                 }),
                                                     "Skill_2", ""),
                                             3),
                                   3),
                             atSpot),
                    {{Show(0, 0.3f, 3)}, {}}),
            // Ten hits on each target 0.3 s apart from 1.6 s into the clip, each target a tenth later than
            // the one before; the callbacks 3 s after the last target's first hit was set going.
            // Its one hit on each target shown 0.1 s before its first strike; the callbacks wait a tenth for
            // every target, and the way out follows them. A main skill's camera beside the caster as the cast
            // effect shows.
            // The cast effect high above the field a second into the clip.
            Staging(
                PlacedAt(
                    FromChild(
                        Clipped(HidingAll(PlayRowWith(
                                    Turned(Impact(Play(211086, kDeals, Volleys(10, 0.1f, 0.3f, 1.5f)), 4.4f),
                                           {0}),
                                    [](SkillPlayRow& p) {
                                        p.targetLag = 0.1f;
                                        p.impactPerTarget = 0.1f;
                                        p.leastHold = 0;
                                        p.pool = SkillPoolLayout::PER_TARGET;
                                        p.poolAhead = 0.1f;
                                        p.hitPartBehind = true;
                                        p.appearsBack = true;
                                        p.localZoom = {.x = 30,
                                                       .y = 0,
                                                       .seconds = 0.5f,
                                                       .zoom = 1.0f,
                                                       .at = 1.0f,
                                                       .mainOnly = true};
                                    })),
                                "Skill", "Skill_Back"),
                        1),
                    atSpot),
                {{World(Show(0, 1.0f, 60), -500, 1000)}, {}}),
            // Each creature lands 2.6 s into the clip, each a tenth after the one before; the end 2.8 s in.
            // Each target's callbacks with its own creature.
            Unzoomed(
                CutIn(Clipped(PlayRowWith(EndsAt(Mirrored(Play(211087, kDeals, {{2.5f, 1.0f}}), {0}), 2.8f),
                                          [](SkillPlayRow& p) {
                                              p.targetSpacing = 0.1f;
                                              p.callbackOnStrike = true;
                                              p.leastHold = 0;
                                          }),
                              "Skill_2", "Skill_2_Back"),
                      4)),
            // The drop falls in front of the caster 0.8 s into the clip and lands 0.2 s later, its landing
            // with a bounce of the camera: every target shows its hit and the callbacks land with it; the
            // way back 1.3 s after.
            Staging(PlacedAt(
                        FromChild(
                            AppearingBack(HidingAll(Unzoomed(EndsAt(
                                Testing(Play(211088, kShows, {{0.9f, 1.0f}}), kCasterTestedAtStart), 2.3f)))),
                            1),
                        atSpot),
                    {{Local(Show(0, 0.8f, 3), 180, 0), Within(Show(0, 1.0f, -1), {1})},
                     {ZoomOnto(0, SkillZoomAt::ORIGIN, 1, 0.5f, 0.9f, true),
                      Bounce(1.0f, 25, 0.1f, 2, kBounceDown)}}),
            // The same drop heals its caster by value1 % as it lands, the callbacks with it (Steps211); the
            // end 1.5 s after it falls.
            Staging(Unzoomed(MainTargetOnly(
                        EndsAt(Testing(Play(211089, kDeals, {{0.9f, 1.0f}}), kCasterTestedAtStart), 2.3f))),
                    {{Local(Show(0, 0.8f, 3), 180, 0), Within(Show(0, 1.0f, -1), {1})},
                     {Bounce(1.0f, 10, 0.1f, 2, kBounceDown)}}),
            // Two projectiles set off 0.85 s and 1.05 s into the clip (Flights211), each with a bounce, and
            // strike the main target at 1.45 s and 1.65 s, each a full hit with its callbacks and a shake; a
            // main skill's camera onto the caster as the clip starts and toward the target at 1.25 s; the way
            // back 0.7 s after the second.
            Staging(AppearingBack(HidingAll(
                        Unzoomed(EndsAt(Testing(CallsBackEachHit(MainTargetOnly(
                                                    Play(211090, kDeals, {{1.35f, 1.0f}, {0.2f, 1.0f}}))),
                                                kCasterTestedAtStart),
                                        2.35f)))),
                    {{},
                     {ZoomOnto(0, SkillZoomAt::CASTER, 1, 0.5f, 0.8f, true),
                      Bounce(0.85f, 15, 0.05f, 1, kBounceLeft), Bounce(1.05f, 15, 0.05f, 1, kBounceLeft),
                      ZoomOnto(1.25f, SkillZoomAt::MAIN_TARGET, 0.4f, 0.6f, 0.9f, true),
                      Shake(1.45f, 100, 0.2f, 0, 0.7f), Shake(1.65f, 100, 0.2f, 0, 0.7f)}}),
            // The cast effect 0.2 s into the clip, each target's effect (kept by it for 3 s) and the
            // callbacks 0.1 s later, the end 1.5 s after them.
            Staging(PlacedAt(PlayRowWith(
                                 Unzoomed(CutIn(
                                     FromChild(Clipped(EndsAt(Play(211091, kShows, {{0.2f, 1.0f}}), 1.8f),
                                                       "Skill_2", ""),
                                               1),
                                     3)),
                                 [](SkillPlayRow& p) {
                                     p.handedSeconds = 3;
                                     p.casterTests = {.atStart = true, .afterReady = true, .midPlay = false};
                                 }),
                             atSpot),
                    {{HomeTurned(Show(0, 0.2f, 3))}, {}}),
            // Three strikes fall on the main target 0.9, 1.1 and 1.3 s into the clip, each a full hit with
            // its callbacks and a shake, its bolt gone 0.15 s after it; the copies' bolts reach down from
            // their own far ends high above; a main skill's camera toward the target 0.3 s in; the way back
            // 0.7 s after the third.
            Staging(
                PlacedAt(
                    FromChild(AppearingBack(HidingAll(Unzoomed(PlayRowWith(
                                  EndsAt(Testing(CallsBackEachHit(MainTargetOnly(Play(
                                                     211092, kDeals, {{0.8f, 1.0f}, {0.2f, 1.0f}, {0.2f, 1.0f}}))),
                                                 kCasterTestedAtStart),
                                         2.0f),
                                  [](SkillPlayRow& p) {
                                      p.copyPart = {.path = {0, 0}, .at = {0, 1500, 0}, .drawn = {-300, 300, 0, 0}};
                                      p.hitPartHidden = {0};
                                      p.hitPartHiddenAfter = 0.15f;
                                  })))),
                              0),
                    Scattered(-90, 90, -15, 15, 0)),
                {{},
                 {ZoomOnto(0.3f, SkillZoomAt::MAIN_TARGET, 0.1f, 0.6f, 0.95f, true),
                  Shake(0.9f, 100, 0.2f, 2, 0.7f), Shake(1.1f, 100, 0.2f, 2, 0.7f),
                  Shake(1.3f, 100, 0.2f, 2, 0.7f)}}),
            // The cast effect 0.1 s into the clip, the caster's own effect (kept by it for 3 s) 0.1 s later,
            // the callbacks a second after it and the end a second after them.
            Staging(Unzoomed(
                        CutIn(Clipped(EndsAt(Testing(Play(211093, kShows, {{1.1f, 1.0f}}),
                                                     {.atStart = true, .afterReady = true, .midPlay = false, .atEnd = true}),
                                             2.2f),
                                      "Skill_2", "Skill_2_Back"),
                              3)),
                    {{Show(0, 0.1f, 3), OnMainTarget(Show(1, 0.2f, 3), 0)}, {}}),
            // Three slashes 0.8, 1.3 and 1.7 s into the clip; the way back a second after the last.
            // Its hits over the main target's slashes.
            // The three slashes in turn, each with its hit and its shake, the final one the hardest.
            Staging(
                PlacedAt(
                    HidingAll(PlayRowWith(
                        Turned(FromChild(MainTargetOnly(Play(211094, kDeals,
                                                             {{0.7f, 0.25f}, {0.5f, 0.25f}, {0.4f, 0.5f}})),
                                         3),
                               {0, 1, 2}),
                        [](SkillPlayRow& p) {
                            // Its zoom onto 60 % of the middle of its goal and the target's place, less 120,
                            // as it sets off, for every use.
                            p.dash = {.to = SkillDashTo::BEFORE_TARGET,
                                      .at = {-300, 0, 0},
                                      .zoom = {.at = SkillZoomAt::BETWEEN,
                                               .toward = 0.6f,
                                               .seconds = 0.5f,
                                               .zoom = 0.8f,
                                               .mainOnly = false,
                                               .fromGoal = true},
                                      .order = 2,
                                      .orderOnTarget = true,
                                      .fadeBack = true,
                                      .fadeZoomAlways = true};
                            p.zoom = 0;
                            p.hitOrder = 6;
                            p.leastHold = 1.0f;
                        })),
                    cutsScattered),
                {{Show(0, 0.8f, 2), HomeTurned(Show(1, 1.3f, -1)), HomeTurned(Show(2, 1.7f, 3))},
                 {Shake(0.8f, 100, 0.3f, 1, 0.7f), Shake(1.3f, 100, 0.3f, 1, 0.7f),
                  Shake(1.7f, 150, 0.5f, 1, 0.9f)}}),
            // The heal effect, the heal of its caster by value1 % (Steps211) and the callbacks 0.95 s into
            // the clip, the end 1.5 s later.
            Staging(
                Unzoomed(CutIn(Clipped(EndsAt(MainTargetOnly(Play(211095, kDeals, {{0.85f, 1.0f}})), 2.45f),
                                       "Skill_2", ""),
                               3)),
                {{OnTargetLayer(Show(0, 0, -1)), OnTargetLayer(Show(1, 0.95f, 3))}, {}}),
            // Ten volleys 0.2 s apart from 2.3 s into the clip (a tenth later for every charge: the play's
            // lead), the callbacks 0.2 s after the tenth, the charges' way off for a second after them. One
            // charge a target, flying in before the first volley and standing there through the ten, drawn
            // over its target. Each target's charge is the template's child 0 (its course is the play's own);
            // the camera in as they set off, out with their rumble and in again with the first volley, each a
            // tenth of a second later for every charge that flies in.
            Staging(
                Unzoomed(FromChild(
                    HidingAll(PlayRowWith(
                        EndsAt(Impact(Mirrored(Play(211096, kDeals, Volleys(10, 0.1f, 0.2f, 2.2f))), 4.2f),
                               5.3f),
                        [](SkillPlayRow& p) {
                            p.pool = SkillPoolLayout::PER_TARGET;
                            p.hitOrder = 50;
                        })),
                    0)),
                {{},
                 {Zoom(0.8f, 0.5f, 1.1f, true), LaterByTargets(ZoomOut(1.3f, 0.5f, true), 0.1f),
                  LaterByTargets(Zoom(2.3f, 0.3f, 0.95f, true), 0.1f),
                  LaterByTargets(Unsided(Move(2.3f, 100, 0, 0.3f, true)), 0.1f),
                  LaterByTargets(Shake(2.3f, 50, 2, 0, 0.95f), 0.1f)}}),
            // The buffs and the callbacks 0.65 s into the clip, the end 2 s later.
            // Its buffs at one and a half times their size, their under-layer below the ally, each handed to
            // its ally for 3 s.
            Staging(
                PlacedAt(Unzoomed(CutIn(
                             Clipped(PlayRowWith(
                                         EndsAt(FromChild(Play(211097, kShows, {{0.55f, 1.0f}}), 0), 2.65f),
                                         [](SkillPlayRow& p) {
                                             p.poolScale = 1.5f;
                                             p.hitPartBehind = true;
                                             p.handedSeconds = 3;
                                             p.handedGameTime = true;
                                         }),
                                     "Skill_2", ""),
                             3)),
                         atSpot),
                {{}, {}, PelvisX(3, 0, true)}),
            // Five volleys of a fifth 0.2 s apart from 2.1 s into the clip, with the lightning; the callbacks
            // after the fifth's wait, the way back a second later. Its hits at two and a half times their
            // size, drawn well over the caster's order. The orb a second into the clip (its drift is the
            // play's own) with the camera in close; out again a second later, and the lightning 0.1 s after
            // that with its camera, until the callbacks.
            Staging(
                Unzoomed(HidingAll(PlayRowWith(
                    // Each hit copy scattered about its target's spot 75 up.
                    PlacedAt(EndsAt(Impact(Mirrored(FromChild(Play(211098, kDeals, Volleys(5, 0.2f, 0.2f, 2.0f)),
                                                              2)),
                                           3.0f),
                                    4.1f),
                             Scattered(-40, 40, -25, 40)),
                    [](SkillPlayRow& p) {
                        p.dash = {.to = SkillDashTo::POINT,
                                  .at = {-393, 123, 0},
                                  .zoom = {.at = SkillZoomAt::DASH,
                                           .toward = 0.6f,
                                           .seconds = 0.5f,
                                           .zoom = 0.8f,
                                           .raise = false,
                                           .mainOnly = true},
                                  .fadeBack = true};
                        p.poolScale = 2.5f;
                        p.hitOrder = 53;
                        p.hitOrderOnCaster = true;
                    }))),
                {{Unsided(Local(Show(0, 1.0f, 3), 120, 90)), HiddenAt(Show(1, 2.1f), 3.1f)},
                 {Zoom(1.0f, 0.8f, 0.7f, true), ZoomOut(2.0f, 0.1f, true), Move(2.1f, 50, 0, 0.5f, true),
                  Shake(2.1f, 50, 1, 0, 0.95f)}}),
            // The main effect 1.3 s into the clip, the hits on every target and the callbacks half a second
            // later; the end a second after them.
            Staging(Unzoomed(CutIn(Clipped(EndsAt(FromChild(Play(211099, kShows, {{1.7f, 1.0f}}), 1), 2.8f),
                                           "Skill_2", ""),
                                   3)),
                    {{Show(0, 1.3f, 50)}, {}}),
        };
        return r;
    }();
    return rows;
}

}  // namespace family211
