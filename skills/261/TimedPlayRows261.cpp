// The plays of the heroines' support, multi-hit, summon, blessing, flight, barrage, close-in, projectile
// and no-damage skills of 261003 to 261107: one row each, its hits and staging at their times after the
// skill clip starts.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "battle/BattleRandom.h"
#include "battle/buffs/IBuff.h"
#include "battle/presentation/SkillCutInCtr.h"
#include "battle/skills/SkillSceneAccess.h"
#include "battle/skills/SkillStage.h"
#include "battle/skills/SkillUnitAccess.h"
#include "battle/units/BattleUnitCtr.h"
#include "data/UserDataManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/ParticleSystem.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"
#include "skills/261/Moves261.h"
#include "skills/261/Steps261_001.h"
#include "skills/261/TimedPlays261.h"

namespace su = skillunit;
namespace ss = skillscene;
using engine::Vector3;
using moves261::Eased;

namespace family261_timed {
namespace {

using Kind = SkillPlayKind;
using Move = SkillPlayBG::MovePosition;
constexpr int kObject = TableSkillPlay::kPlayObject;
// A wait of no time resumes at the next frame of the battle's clock.
constexpr float kOneFrame = 1.0f / 60.0f;
constexpr int kBurstSound = 922068;  // each burst of 261011 as it strikes

// The special backgrounds behind the units while a clip plays.
constexpr SkillBackground kBlackShine{static_cast<int>(SkillBgColor::BLACK),
                                      static_cast<int>(SkillBgEffect::SHINE)};
constexpr SkillBackground kRedSpeed{static_cast<int>(SkillBgColor::RED),
                                    static_cast<int>(SkillBgEffect::SPEED)};
constexpr SkillBackground kYellowSpeed{static_cast<int>(SkillBgColor::YELLOW),
                                       static_cast<int>(SkillBgEffect::SPEED)};
constexpr SkillBackground kGreenSpeed{static_cast<int>(SkillBgColor::GREEN),
                                      static_cast<int>(SkillBgEffect::SPEED)};
constexpr SkillBackground kBlueSpeed{static_cast<int>(SkillBgColor::BLUE),
                                     static_cast<int>(SkillBgEffect::SPEED)};

// The form starts its timed steps 0.1 s after the clip; these times count from the clip's start.
constexpr float kClipLead = 0.1f;

// Steps whose waits hold their moments after the clip starts, made relative.
std::vector<SkillTimedHit> Relative(std::vector<SkillTimedHit> steps) {
    float previous = kClipLead;
    for (SkillTimedHit& step : steps) {
        const float at = step.wait;
        step.wait = at - previous;
        previous = at;
    }
    return steps;
}

// `n` hits of `share`, `gap` apart, the first at `first`.
std::vector<std::pair<float, float>> Train(int n, float share, float gap, float first) {
    std::vector<std::pair<float, float>> hits;
    for (int i = 0; i < n; ++i)
        hits.emplace_back(first + gap * static_cast<float>(i), share);
    return hits;
}
// Hits of {time after the clip starts, share of attack}, in order.
std::vector<SkillTimedHit> At(const std::vector<std::pair<float, float>>& hits) {
    std::vector<SkillTimedHit> steps;
    float previous = kClipLead;
    for (const auto& [time, share] : hits) {
        steps.push_back({time - previous, share});
        previous = time;
    }
    return steps;
}

struct Shape {
    Kind kind = Kind::PERSISTENT;
    std::string_view clip = "Skill";
    std::string_view loop = "Idle_Battle";
    Move move = Move::None;
    bool hideOthers = false;  // the teammates fade, the targets kept shown
    bool hidesTeam = false;   // every teammate fades, targets or not, the foes kept shown
    bool mainOnly = false;
    float endDelay = 0;
    float impact = -1;           // the callbacks' moment after the clip starts; < 0: with the last hit
    int pool = -1;               // the template's child pooled per target and hit; < 0: none
    int enemyPool = -1;          // the child pooled in its place for the enemy side; < 0: none
    SkillBackground background;  // behind the units while the clip plays
    std::vector<SkillShownChild> shown;  // the template's children shown for a use, by their moments
    SkillLocalZoom zoom;
    std::vector<int> mirror;  // what is turned for the enemy side: children by index, or the play object
    std::vector<SkillCameraStep> camera;  // at moments of the clip
    float hold =
        0;  // seconds after the clip starts until the end step, when later than the last step's + 0.5
    float attackEnd =
        -1;  // the caster's attack end after the clip starts, not with the callbacks; < 0: with them
    // A zoom behind the caster before the ready phase (x toward its facing); 0: none.
    float readyZoomX = 0;
    SkillMoveZoom moveZoom;               // onto where the caster goes, as it sets off
    std::vector<SkillChildLayer> layers;  // the parts drawn at fixed orders over the field, from set-up on
    // CALLBACKS_ONLY: the play only calls back, and the battle ends the caster's attack with the use.
    SkillLastHit lastHit = SkillLastHit::CALLBACKS_THEN_END;
    bool callsOnStrike = false;  // every target called back right after its own strike of each hit
};

SkillPlayRow Row(int id, std::vector<SkillTimedHit> timed, bool deals, const Shape& shape) {
    SkillPlayRow r;
    r.id = id;
    r.kind = shape.kind;
    r.ready = SkillReadyKind::PLAYER;
    r.hideOthers = shape.hideOthers || shape.hidesTeam;
    r.fadeTargets = shape.hidesTeam;
    r.move = shape.move;
    r.clip = shape.clip;
    r.loopClip = shape.loop;
    r.hits = SkillHitRule::TIMED;
    r.timed = std::move(timed);
    r.deals = deals;
    r.mainTargetOnly = shape.mainOnly;
    r.endDelay = shape.endDelay;
    r.impact = shape.impact < 0 ? -1.0f : shape.impact - kClipLead;
    r.zoom = 0;
    r.hitEffectChild = shape.pool;
    r.enemyHitEffectChild = shape.enemyPool;
    r.background = shape.background;
    r.shownChildren = shape.shown;
    r.localZoom = shape.zoom;
    r.mirrorChildren = shape.mirror;
    r.cameraSteps = shape.camera;
    r.hold = shape.hold;
    r.attackEndAt = shape.attackEnd;
    r.readyZoomX = shape.readyZoomX;
    r.moveZoom = shape.moveZoom;
    r.childLayers = shape.layers;
    r.lastHit = shape.lastHit;
    r.targetCallbackEachHit = shape.callsOnStrike;
    r.callbackOnStrike = shape.callsOnStrike;
    // The form counts a hold on from the last step when the callbacks come after it: counted back by that
    // much, the use still ends `hold` seconds after the clip starts.
    float last = kClipLead;
    for (const SkillTimedHit& step : r.timed)
        last += step.wait;
    if (shape.hold > 0 && shape.impact > last)
        r.hold = shape.hold - (shape.impact - last);
    return r;
}

// A strike: its hits deal their shares.
SkillPlayRow Strike(int id, std::vector<SkillTimedHit> timed, Shape shape = {}) {
    return Row(id, std::move(timed), true, shape);
}
// `n` shakes of `strength` over `seconds` each, `gap` apart from `first`, with that decay (and pulse length).
std::vector<SkillCameraStep> Shakes(int n, float first, float gap, float strength, float seconds, float decay,
                                    float step = 0.02f) {
    std::vector<SkillCameraStep> shakes;
    for (int i = 0; i < n; ++i)
        shakes.push_back({.at = first + gap * static_cast<float>(i),
                          .kind = SkillCameraKind::SHAKE,
                          .seconds = seconds,
                          .size = strength,
                          .decay = decay,
                          .step = step});
    return shakes;
}
// The same steps run once for each struck target.
std::vector<SkillCameraStep> EachTarget(std::vector<SkillCameraStep> steps) {
    for (SkillCameraStep& step : steps)
        step.eachTarget = true;
    return steps;
}
std::vector<SkillCameraStep> Then(std::vector<SkillCameraStep> steps,
                                  const std::vector<SkillCameraStep>& more) {
    steps.insert(steps.end(), more.begin(), more.end());
    return steps;
}
// A zoom onto a point at a moment of the clip.
SkillCameraStep ZoomOnto(float at, float seconds, float size, SkillPointZoom point) {
    point.mainOnly = false;
    return {.at = at, .kind = SkillCameraKind::ZOOM_AT, .seconds = seconds, .size = size, .point = point};
}
// The background going that long after the last step rather than with the end step.
constexpr SkillBackground Off(SkillBackground background, float afterLastHit) {
    background.offAfterLastHit = afterLastHit;
    return background;
}
// The background shown that long after the timed steps begin (0.1 s into the clip) rather than with the clip.
constexpr SkillBackground From(SkillBackground background, float afterStepsBegin) {
    background.at = afterStepsBegin;
    return background;
}
// The background running one way whatever the caster's side.
constexpr SkillBackground Unsided(SkillBackground background) {
    background.unsided = true;
    return background;
}

// Twelve zooms in a beat from `first`, each over the time until the next.
std::vector<SkillCameraStep> BeatZooms(float first) {
    constexpr float kBeat[12][2] = {{0.2f, 0.75f}, {0.1f, 0.78f}, {0.1f, 0.76f}, {0.2f, 0.82f},
                                    {0.1f, 0.79f}, {0.1f, 0.81f}, {0.2f, 0.75f}, {0.2f, 0.82f},
                                    {0.1f, 0.77f}, {0.1f, 0.81f}, {0.1f, 0.76f}, {0.2f, 0.85f}};
    std::vector<SkillCameraStep> zooms;
    float at = first;
    for (const auto& [seconds, size] : kBeat) {
        zooms.push_back({at, SkillCameraKind::ZOOM, seconds, size});
        at += seconds;
    }
    return zooms;
}

// A play without damage: the callbacks at `impact` seconds after the clip starts.
SkillPlayRow Show(int id, float impact, Shape shape = {}) {
    return Row(id, At({{impact, 0.0f}}), false, shape);
}
// The same with its marks on the targets at `marks`, ahead of the callbacks at `impact`.
SkillPlayRow Marks(int id, float marks, float impact, Shape shape = {}) {
    shape.impact = impact;
    return Row(id, At({{marks, 0.0f}}), false, shape);
}
// Marks standing on their targets' own places, their first part `below` under each target.
SkillPlayRow OnTheUnits(SkillPlayRow r, int order, int below) {
    r.hitPlace.offset = Vector3::zero;
    r.hitOrder = order;
    r.hitPartBehind = true;
    r.hitPartBelow = below;
    return r;
}

}  // namespace

std::span<const SkillPlayRow> PlayRows() {
    static const std::vector<SkillPlayRow> rows = [] {
        const Kind once = Kind::ONE_SHOT;
        // Two waves of five volleys: 5 x 0.09 + 5 x 0.11.
        std::vector<std::pair<float, float>> waves = Train(5, 0.09f, 0.1f, 1.8f);
        for (const auto& hit : Train(5, 0.11f, 0.1f, 2.8f))
            waves.push_back(hit);
        // Nine light volleys and an enlarged last hit: 9 x 0.05 + 0.55.
        std::vector<std::pair<float, float>> flurry = Train(9, 0.05f, 0.1f, 0.85f);
        flurry.emplace_back(2.35f, 0.55f);
        // Four marker hits and the burst: 4 x 0.15 + 0.4.
        std::vector<std::pair<float, float>> markers = Train(4, 0.15f, 0.2f, 2.0f);
        markers.emplace_back(3.0f, 0.4f);
        std::vector<SkillPlayRow> r{
            // Ally support: the logic's callbacks do the work at the impact.
            // The large effect high over the field's middle; the marks 0.2 s ahead of the callback.
            PlayRowWith(
                OnTheUnits(
                    Marks(261005, 0.4f, 0.6f,
                          {.endDelay = 1.5f,
                           .pool = 1,
                           .shown =
                               {{.child = 2, .at = 0, .place = SkillChildPlace::WORLD, .offset = {0, 1, 0}},
                                {.child = 0, .at = 0.4f, .order = 5, .homeTurned = true}},
                           .hold = 2.1f,
                           .readyZoomX = -200,
                           .layers = {{5, {2}}},
                           .lastHit = SkillLastHit::CALLBACKS_ONLY}),
                    3, 3),
                [](SkillPlayRow& p) { p.turnedChildren = {2}; }),
            // The summon's scroll starts 1.5 s before its impact.
            Row(261006, At({{0.76f, 0.0f}, {2.26f, 0.0f}}), false,
                {.hideOthers = true,
                 .endDelay = 1.5f,
                 .background = From(Unsided(kBlackShine), 0.46f),  // with the zoom
                 // The summon (child 1) is the play's own: it outlasts the use. Child 0 goes with the end
                 // step.
                 .shown = {{.child = 0, .at = 0.76f, .order = 1, .hideAt = 2.76f, .homeTurned = true}},
                 // In, and most of the way over to the one it summons for.
                 .camera = {{0.56f, SkillCameraKind::ZOOM, 0.5f, 0.8f},
                            {.at = 0.56f,
                             .kind = SkillCameraKind::MOVE,
                             .seconds = 0.5f,
                             .targetX = 0.7f,
                             .targetY = 0.5f}},
                 .readyZoomX = -200,
                 .lastHit = SkillLastHit::CALLBACKS_ONLY}),
            // The marks as the figures set off, half a second ahead of the callback.
            OnTheUnits(Marks(261008, 0.2f, 0.7f,
                             {.kind = once,
                              .endDelay = 1,
                              .pool = 2,
                              .shown = {{0, 0.2f}, {1, 0.2f}},
                              .hold = 2.7f,
                              .readyZoomX = -200,
                              .lastHit = SkillLastHit::CALLBACKS_ONLY}),
                       3, 1),
            // The sweep from high behind the caster's side of the field, stopping 1.5 s after the marks.
            OnTheUnits(Show(261009, 0.3f,
                            {.hideOthers = true,
                             .endDelay = 1,
                             .pool = 1,
                             .background = Unsided(kBlackShine),
                             .shown = {{.child = 2,
                                        .at = 0,
                                        .order = 5,
                                        .place = SkillChildPlace::ORIGIN,
                                        .offset = {-750, 825, 0},
                                        .stopAt = 1.8f,
                                        .originSided = true},
                                       {.child = 0, .at = 0.2f, .order = 5, .homeTurned = true}},
                             .zoom = {-200, 0, 0.5f, 0.85f, 0},
                             .mirror = {2},
                             // Back behind the caster as it zooms in.
                             .camera = {{0, SkillCameraKind::MOVE, 0.5f, 0, -120}},
                             .hold = 2.8f,
                             .lastHit = SkillLastHit::CALLBACKS_ONLY}),
                       3, 1),
            // The marks 0.15 s in, the effect over the caster with the callback.
            PlayRowWith(OnTheUnits(Marks(261017, 0.15f, 0.6f,
                                         {.clip = "Skill_2",
                                          .pool = 1,
                                          .shown = {{.child = 0,
                                                     .at = 0.6f,
                                                     .order = 3,
                                                     .place = SkillChildPlace::LOCAL,
                                                     .offset = {110, 170, 0}}},
                                          .hold = 2.4f,
                                          .lastHit = SkillLastHit::CALLBACKS_ONLY}),
                                   2, 1),
                        [](SkillPlayRow& p) { p.backClip = "Skill_2_Back"; }),
            // Multi-hit strikes: the shares of each add up to the whole power.
            PlayRowWith(
                Strike(
                    261003, At({{2.55f, 0.25f}, {3.15f, 0.25f}, {3.7f, 0.2f}, {3.8f, 0.3f}}),
                    {.move = Move::Tartget_Line,
                     .hidesTeam = true,
                     .mainOnly = true,
                     .endDelay = 0.5f,
                     .pool = 5,
                     // As the creature strikes, 1.3 s into the clip.
                     .background = From(Off(kRedSpeed, 0.5f), 1.2f),
                     // Hidden with the end step, the marks parked half a second later.
                     // The third blow starts the first blow's effect over.
                     .shown = {{.child = 1, .at = 0.7f, .hideAt = 5.3f},
                               {.child = 2, .at = 1.2f, .hideAt = 5.3f},
                               {.child = 3, .at = 2.55f, .hideAt = 5.3f},
                               {.child = 4, .at = 3.15f, .hideAt = 5.3f},
                               {.child = 3, .at = 3.7f, .hideAt = 5.3f, .restarts = true}},
                     .mirror = {kObject},
                     // Up and closer as the creature strikes, over to a third of the target's x as it
                     // falls; its blows tremble the field, the first two up and down.
                     .camera = {{1.3f, SkillCameraKind::MOVE, 0.3f, 0, 0, 200},
                                {.at = 1.3f,
                                 .kind = SkillCameraKind::ZOOM_AT,
                                 .seconds = 0.3f,
                                 .size = 0.95f,
                                 .point = {.at = SkillZoomAt::MOVE, .raise = true, .mainOnly = false}},
                                {.at = 2.3f,
                                 .kind = SkillCameraKind::MOVE,
                                 .seconds = 0.3f,
                                 .targetShare = 1.0f / 3.0f,
                                 .sided = false},
                                {2.55f, SkillCameraKind::SHAKE, 0.3f, 120, 0, 0, 2, 0.9f},
                                {3.15f, SkillCameraKind::SHAKE, 0.3f, 125, 0, 0, 2, 0.9f},
                                {3.7f, SkillCameraKind::SHAKE, 0.5f, 160, 0, 0, 0, 0.9f},
                                // Back onto the field's middle line where the camera stands, before the end.
                                ZoomOnto(4.3f, 0.5f, 0.95f, {.at = SkillZoomAt::CAMERA_LINE, .raise = true})},
                     .hold = 5.3f,
                     .moveZoom = {0.8f, 0.5f},
                     .layers = {{99, {5}},
                                {94, {0, 0, 0}},
                                {96, {0, 0, 1}},
                                {96, {2}},
                                {98, {3}},
                                {97, {4}},
                                {5, {1}}}}),
                [](SkillPlayRow& p) {
                    p.clipTimeScale = 1.4f;
                    // The play stands ahead of the caster; its four marks at places of their own
                    // in its space, each moved along by the main target's x, drawn at the
                    // template's order, their first parts under the target.
                    p.playAt = Vector3{210, 15, 0};
                    p.hitPlace.fixed = {{-85, -50, 0}, {155, 100, 0}, {-85, 0, 0}, {140, 80, 0}};
                    p.hitKeepsOrder = true;
                    p.hitPartBehind = true;
                }),
            PlayRowWith(
                Strike(261011, At(Train(4, 0.25f, 0.05f, 1.1f)),
                       {.kind = once,
                        .clip = "Skill_2",
                        .pool = 3,
                        // The caster's effect over her, turned round and to the other side of her for the
                        // enemy side.
                        .shown = {{.child = 0, .at = 0.3f, .order = 3, .homeTurned = true}},
                        .zoom = {200, 0, 0.3f, 0.9f, 0.7f},
                        // The bursts' tremble.
                        .camera = Shakes(1, 1.1f, 0, 30, 0.5f, 0.98f),
                        .hold = 3.1f}),
                [](SkillPlayRow& p) {
                    p.clipTimeScale = 1.5f;
                    p.turnedChildren = {0};
                }),
            // The charge's callback comes before its slashes: what it costs the caster raises their power.
            PlayRowWith(
                Strike(261015, At(Train(8, 0.125f, 0.1875f, 2.0f)),
                       {.move = Move::Center_Front,
                        .hidesTeam = true,
                        .impact = 0.7f,
                        .pool = 1,
                        .background = From(Off(kRedSpeed, 0.5875f), 0.6f),  // with the charge's callback
                        .shown = {{2, 0.7f}, {0, 2.0f}},
                        // Out as the slashes break loose, trembling through them.
                        .camera = Then({{2.0f, SkillCameraKind::ZOOM, 0.2f, 1.1f}},
                                       Shakes(1, 2.0f, 0, 40, 2, 0.98f)),
                        .hold = 4.4f,
                        // The targets' reactions wait for the last slash's tick.
                        .attackEnd = 3.5f,
                        .moveZoom = {0.75f, 0.4f},
                        .layers = {{5, {2}}, {95, {2, 0}}, {95, {0}}, {90, {1}}}}),
                [](SkillPlayRow& p) {
                    // The charge's back clip loops behind its clip, which slows to a tenth from
                    // 1.2 s until the slashes break loose (SP_261015 lays out the slashes).
                    p.backClip = "Skill_Back";
                    p.backClipLoops = true;
                    p.clipPaces = {{1.2f, 0.1f}, {2.0f, 1.0f}};
                }),
            PlayRowWith(
                Strike(261018, At(waves),
                       {.move = Move::Center_Back,
                        .hidesTeam = true,
                        .impact = 3.3f,
                        .pool = 2,
                        // From the zoom out 0.8 s into the clip to 0.3 s after the last volley.
                        .background = From(Off(kYellowSpeed, 0.3f), 0.7f),
                        .shown = {{0, 1.6f}, {1, 2.6f}},
                        // Out onto the move's point, ahead with each wave and back between them; every volley
                        // trembles the field.
                        .camera = Then(Then({ZoomOnto(0.8f, 0.5f, 0.95f, {.at = SkillZoomAt::MOVE}),
                                             {1.6f, SkillCameraKind::MOVE, 0.25f, 0, 225},
                                             {2.3f, SkillCameraKind::MOVE, 0.3f, 0, -225},
                                             {2.6f, SkillCameraKind::MOVE, 0.25f, 0, 225}},
                                            Shakes(5, 1.8f, 0.1f, 55, 0.1f, 0.9f)),
                                       Shakes(5, 2.8f, 0.1f, 60, 0.1f, 0.9f)),
                        .hold = 4.3f,
                        .moveZoom = {0.7f, 0.5f, true},
                        .layers = {{90, {0}}, {90, {1}}, {92, {2}}}}),
                [](SkillPlayRow& p) {
                    p.backClip = "Skill_Back";
                    // Each volley's hits scattered over its targets; the second wave starts the
                    // first's copies over.
                    p.hitPlace = Scattered(-60, 60, -45, 60, 60);
                    p.poolCycle = 5;
                    p.hitsRestart = true;
                    p.lastHit = SkillLastHit::END_THEN_CALLBACKS;
                }),
            // The five creatures' ticks.
            PlayRowWith(Strike(261012, At(Train(5, 0.2f, 0.24f, 3.1f)),
                               {.move = Move::Center_Back,
                                .hidesTeam = true,
                                .impact = 4.3f,
                                .pool = 5,
                                // From the moment the creatures have charged to 0.74 s after the last tick.
                                .background = From(Off(kYellowSpeed, 0.74f), 2.6f),
                                // Ahead with the creatures' charge, and the long tremble of their strikes.
                                .zoom = {80, 0, 1, 1, 1.9f},
                                .camera = {{2.9f, SkillCameraKind::SHAKE, 1.5f, 25, 0, 0, 0, 0.97f}},
                                .hold = 5.8f,
                                .moveZoom = {0.8f, 0.5f}}),
                        [](SkillPlayRow& p) {
                            // One mark on each target but the main one, from 0.2 s before the first tick
                            // to the callback (SP_261012).
                            p.pool = SkillPoolLayout::PER_TARGET;
                            p.poolAhead = 0.2f;
                            p.poolScale = 2.25f;
                            p.lastHit = SkillLastHit::END_THEN_CALLBACKS;
                        }),
            // Area multi-hits.
            PlayRowWith(
                Strike(
                    261021, At(Train(10, 0.1f, 0.15f, 2.6f)),
                    {.move = Move::Center,
                     .hidesTeam = true,
                     .impact = 4.1f,
                     .pool = 2,
                     .background = From(kGreenSpeed, 1.4f),  // with the caster's effect
                     // Above and behind the caster, and far ahead of her.
                     .shown =
                         {{.child = 0, .at = 1.5f, .place = SkillChildPlace::LOCAL, .offset = {-30, 75, 0}},
                          {.child = 1, .at = 2.5f, .place = SkillChildPlace::LOCAL, .offset = {375, 0, 0}}},
                     // Out on the move's point, then across to the field's far side, trembling through the
                     // volleys.
                     .camera = Then(
                         {ZoomOnto(1.5f, 0.2f, 1.1f, {.at = SkillZoomAt::MOVE}),
                          ZoomOnto(2.5f, 0.3f, 0.95f, {.at = SkillZoomAt::ACROSS, .acrossSided = false})},
                         Shakes(1, 2.6f, 0, 50, 2, 0.98f)),
                     .moveZoom = {0.7f, 0.5f},
                     .layers = {{30, {0}}, {90, {1}}}}),
                [](SkillPlayRow& p) {
                    p.hitPlace = Scattered(-60, 60, 20, 120, 0);
                    p.lastHit = SkillLastHit::END_THEN_CALLBACKS;
                }),
            PlayRowWith(
                Strike(
                    261024, At(flurry),
                    {.move = Move::Center,
                     .hidesTeam = true,
                     .pool = 1,
                     .background = From(Off(kRedSpeed, 0.5f), 0.75f),  // with the first volley
                     // The effect ahead of and high above the caster (SP_261024 moves it onto her ready
                     // effect's place after the volleys); the aura stops as the last hit lands.
                     .shown =
                         {{.child = 0, .at = 0.85f, .place = SkillChildPlace::LOCAL, .offset = {180, 300, 0}},
                          {.child = 2, .at = 0.85f, .stopAt = 2.35f}},
                     // Ahead with the clip; a light tremble at each volley, a strong one at the last hit.
                     .camera = Then(Then({{0, SkillCameraKind::MOVE, 0.3f, 0, 250}},
                                         Shakes(9, 0.85f, 0.1f, 15, 0.1f, 0.98f)),
                                    Shakes(1, 2.35f, 0, 35, 0.4f, 0.9f)),
                     .hold = 3.35f,
                     .moveZoom = {0.8f, 0.5f},
                     .layers = {{100, {1}}, {98, {0}}, {5, {2}}}}),
                [](SkillPlayRow& p) {
                    p.backClip = "Skill_Back";
                    // Nine volleys scattered widely, the last hit closer in and larger.
                    std::vector<SkillScatter> turns(9, SkillScatter{-100, 100, -100, 100});
                    turns.push_back({-50, 50, -30, 60});
                    p.hitPlace.scatter = turns;
                    p.placesLast = true;
                    p.lastPlace = {Vector3{0, 75, 0}, {{-50, 50, -30, 60}}};
                    p.lastPlace.scale = 1.5f;
                    p.lastHit = SkillLastHit::CALLBACKS_THEN_END;
                }),
            PlayRowWith(
                Strike(
                    261078, At(Train(10, 0.1f, 0.2f, 1.8f)),
                    {.clip = "Skill_2",
                     .hidesTeam = true,
                     .pool = 2,
                     .background = From(Off(kYellowSpeed, 0.5f), 1.5f),  // as the floaters set off
                     // Under the caster's "Effect" bone for 2 s of the battle's time, then where it stands.
                     .shown =
                         {{.child = 0,
                           .at = 0.1f,
                           .track = {.bone = "Effect", .seconds = 2, .x = -35, .y = -90, .scaled = true}}},
                     .zoom = {200, 0, 0.5f, 1.05f, 1.6f},
                     // Onto the caster with the clip; the floaters' steady tremble, swinging back at every
                     // pulse.
                     .camera = {ZoomOnto(0, 0.3f, 0.8f,
                                         {.at = SkillZoomAt::CASTER, .toward = 0.7f, .raise = true}),
                                {.at = 1.6f,
                                 .kind = SkillCameraKind::SHAKE,
                                 .seconds = 2.5f,
                                 .size = 10,
                                 .decay = 1,
                                 .count = 0}},
                     .hold = 4.4f,
                     .layers =
                         {{90, {0}}, {95, {1}}, {90, {2}}, {5, {1, 0, 0}}, {5, {1, 1, 0}}, {5, {1, 2, 0}}}}),
                [](SkillPlayRow& p) { p.hitPlace = Scattered(-100, 100, 0, 200, 0); }),
            // Blessings on every ally.
            // The clip alone until the marks show high over every ally with the callback; its back clip
            // cuts in then.
            PlayRowWith(Show(261026, 0.9f,
                             {.clip = "Skill_2",
                              .loop = "Idle",
                              .endDelay = 2.5f,
                              .pool = 1,
                              .shown = {{.child = 0, .at = 0, .order = 5, .hideAt = 1.9f}},
                              .hold = 1.9f,
                              .readyZoomX = -200,
                              .lastHit = SkillLastHit::CALLBACKS_ONLY}),
                        [](SkillPlayRow& p) {
                            p.clipAlone = true;
                            p.backClip = "Skill_2_Back";
                            p.backClipAt = 0.9f;
                            p.hitPlace.offset = Vector3{0, 110, 0};
                        }),
            // The marks 0.4 s ahead of the callback; the caster's own beside her, in the play's space.
            PlayRowWith(OnTheUnits(Marks(261029, 0.3f, 0.7f,
                                         {.hideOthers = true,
                                          .endDelay = 1.5f,
                                          .pool = 1,
                                          .shown = {{.child = 0,
                                                     .at = 0,
                                                     .order = 5,
                                                     .place = SkillChildPlace::LOCAL,
                                                     .offset = {-30, 135, 0},
                                                     .hideAt = 1.7f}},
                                          .hold = 1.7f,
                                          .readyZoomX = -200,
                                          .lastHit = SkillLastHit::CALLBACKS_ONLY}),
                                   5, 1),
                        [](SkillPlayRow& p) {
                            p.backClip = "Skill_Back";
                            p.hitPlace.casterAt = Vector3{-10, 0, 0};
                            p.hitPlace.scale = 1;
                        }),
            PlayRowWith(Show(261081, 3.2f,
                             {.hideOthers = true,
                              .background = kBlackShine,
                              // Its particles stop with the callback.
                              .shown = {{.child = 0, .at = 0, .stopAt = 3.2f}},
                              // Onto the field's middle and back behind the caster, then zooms in a beat.
                              .camera = Then({ZoomOnto(0, 0.5f, 0.8f, {.at = SkillZoomAt::ORIGIN}),
                                              {0, SkillCameraKind::MOVE, 0.5f, 0, -200, -50}},
                                             BeatZooms(1.2f)),
                              .layers = {{90, {0}}},
                              .lastHit = SkillLastHit::CALLBACKS_ONLY}),
                        [](SkillPlayRow& p) {
                            // The allies dance to it as the beat starts.
                            p.allyClip = "2_Music";
                            p.allyClipAt = 1.2f;
                        }),
            // The marks for 2 s before the callback; the clip alone until its back clip cuts in.
            PlayRowWith(OnTheUnits(Marks(261083, 0.9f, 2.9f,
                                         {.clip = "skill",
                                          .hideOthers = true,
                                          .endDelay = 1.5f,
                                          .pool = 1,
                                          // Hidden 1 s after the end step, before the marks are parked.
                                          .shown = {{.child = 0, .at = 0.4f, .order = 5, .hideAt = 4.9f}},
                                          .mirror = {kObject},
                                          .hold = 3.9f,
                                          .readyZoomX = -200,
                                          .lastHit = SkillLastHit::CALLBACKS_ONLY}),
                                   5, 1),
                        [](SkillPlayRow& p) {
                            p.clipAlone = true;
                            p.backClip = "skill_Back";
                            p.backClipAt = 3.4f;
                        }),
            // The marks 0.2 s ahead of the heal; the clip alone until its back clip cuts in as the
            // camera goes home.
            PlayRowWith(OnTheUnits(Marks(261084, 0.8f, 1.0f,
                                         {.clip = "skill",
                                          .hideOthers = true,
                                          .endDelay = 1,
                                          .pool = 0,
                                          .background = Unsided(Off(kBlackShine, 1.2f)),
                                          // In and back behind the caster while the allies are marked, home
                                          // with the back clip.
                                          .camera = {{0, SkillCameraKind::ZOOM, 0.5f, 0.8f},
                                                     {0, SkillCameraKind::MOVE, 0.5f, 0, -180},
                                                     {2.0f, SkillCameraKind::ZOOM_OUT, 0.5f}},
                                          .hold = 2.5f,
                                          .lastHit = SkillLastHit::CALLBACKS_ONLY}),
                                   5, 1),
                        [](SkillPlayRow& p) {
                            p.clipAlone = true;
                            p.backClip = "skill_Back";
                            p.backClipAt = 2.0f;
                        }),
            // Flights to one target.
            // The bolt flies from beside the caster onto its impact's drawn point (SP_261023).
            PlayRowWith(
                Show(261023, 1.4f,
                     {.clip = "Skill_2",
                      .mainOnly = true,
                      // The impact stays 1 s past the end step; the bolt goes as it lands.
                      .endDelay = 1,
                      .pool = 1,
                      .shown = {{.child = 0,
                                 .at = 0.8f,
                                 .place = SkillChildPlace::LOCAL,
                                 .offset = {95, 120, 0},
                                 .hideAt = 1.4f}},
                      // Halfway onto the caster, then halfway onto the target as the bolt flies.
                      .camera = {ZoomOnto(0, 0.8f, 0.75f,
                                          {.at = SkillZoomAt::CASTER, .toward = 0.5f, .raise = true}),
                                 ZoomOnto(0.8f, 0.6f, 0.8f,
                                          {.at = SkillZoomAt::MAIN_TARGET, .toward = 0.5f, .raise = true})},
                      .hold = 2.0f,
                      .layers = {{100, {0}}},
                      .lastHit = SkillLastHit::CALLBACKS_ONLY}),
                [](SkillPlayRow& p) { p.hitOrder = 6; }),
            PlayRowWith(Strike(261080, At(Train(5, 0.2f, 0.1f, 1.5f)),
                               {.clip = "Skill_1",
                                .move = Move::Target_Front4,
                                .hidesTeam = true,
                                .mainOnly = true,
                                .impact = 2.0f,
                                .pool = 2,
                                .mirror = {kObject},
                                // The field follows the figure's dash and trembles with it.
                                .camera = {{1.4f, SkillCameraKind::MOVE, 0.6f, 0, 350},
                                           {1.4f, SkillCameraKind::SHAKE, 1, 30, 0, 0, 0, 0.9f}},
                                .hold = 3.0f,
                                .moveZoom = {0.8f, 0.5f},
                                .layers = {{90, {2}}, {5, {1}}}}),
                        [](SkillPlayRow& p) { p.hitPlace = Scattered(-150, 150, 0, 250, 0); }),
            Strike(261087, At({{1.7f, 1.0f}}),
                   {.kind = once,
                    .hidesTeam = true,
                    .mainOnly = true,
                    .endDelay = 1,
                    .pool = 1,
                    .background = From(Off(kRedSpeed, 0.5f), 0.3f),  // as the figure rises
                    .mirror = {0},
                    // Onto the target as the figure dives, and its impact's tremble.
                    .camera = {{.at = 1.0f,
                                .kind = SkillCameraKind::ZOOM_AT,
                                .seconds = 0.7f,
                                .size = 0.9f,
                                .point = {.at = SkillZoomAt::MAIN_TARGET,
                                          .toward = 0.3f,
                                          .raise = true,
                                          .mainOnly = false}},
                               {1.7f, SkillCameraKind::SHAKE, 0.4f, 80, 0, 0, 0, 0.9f}},
                    .hold = 2.7f}),
            // Summoned figures: three strikes of a third; the pair that rises deals nothing.
            PlayRowWith(
                Strike(261027, At(Train(3, 1.0f / 3.0f, 0.3f, 2.65f)),
                       {.clip = "Skill_2",
                        .move = Move::Center,
                        .hideOthers = true,
                        .impact = 3.55f,
                        .background = From(Unsided(Off(kBlueSpeed, 0.8f)), 0.1f),
                        .shown = {{1, 0}, {0, 0.2f}, {2, 1.2f}},
                        // Beside the caster as the figures come; home before the end.
                        .zoom = {200, 0, 0.3f, 1, 1.2f},
                        .mirror = {2},
                        .camera = {{4.05f, SkillCameraKind::ZOOM_OUT, 0.5f}},
                        .hold = 4.65f,
                        .moveZoom = {0.8f, 0.5f},
                        // The field and the opening; each figure at its own order, its effects just over it.
                        .layers = {{5, {0}},
                                   {80, {1}},
                                   {5, {1, 2}},
                                   {90, {2, 0}},
                                   {91, {2, 0, 0}},
                                   {91, {2, 0, 1}},
                                   {88, {2, 1}},
                                   {89, {2, 1, 0}},
                                   {89, {2, 1, 1}},
                                   {92, {2, 2}},
                                   {93, {2, 2, 0}},
                                   {93, {2, 2, 1}}}}),
                [](SkillPlayRow& p) { p.backClip = "Skill_2_Back"; }),
            Show(261086, 2.05f,
                 {.kind = once,
                  .clip = "Skill_2",
                  .pool = 1,
                  .shown = {{.child = 0, .at = 0.15f, .order = 3, .homeTurned = true}},
                  // Beside and below the caster as the pairs rise.
                  .zoom = {50, -20, 0.4f, 1, 0.15f},
                  .hold = 3.05f,
                  .lastHit = SkillLastHit::CALLBACKS_ONLY}),
            // Barrages.
            PlayRowWith(
                Strike(
                    261093, At(Train(5, 0.2f, 0.24f, 0.84f)),
                    {.move = Move::Center_Back,
                     .hidesTeam = true,
                     .pool = 2,
                     // With the volleys' field, 0.6 s into the clip.
                     .background = From(Off(kYellowSpeed, 0.5f), 0.5f),
                     // The aura follows the caster's pelvis for 4 s of real time and stays where it is then.
                     .shown = {{.child = 0, .at = 0, .track = {.bone = "Pelvis", .seconds = 4}}, {1, 0.6f}},
                     .mirror = {kObject},
                     // Ahead and out as the barrage begins, trembling through it.
                     .camera = Then({{0.6f, SkillCameraKind::MOVE, 1, 0, 200},
                                     {0.6f, SkillCameraKind::ZOOM, 0.5f, 1.1f}},
                                    Shakes(1, 0.6f, 0, 30, 1.8f, 0.98f)),
                     .hold = 3.3f,
                     .moveZoom = {0.8f, 0.5f},
                     .layers = {{90, {0}}, {90, {1}}, {85, {2}}},
                     // Each volley calls every target back right after its own hit; the last one only ends
                     // the attack.
                     .lastHit = SkillLastHit::END_ONLY,
                     .callsOnStrike = true}),
                [](SkillPlayRow& p) { p.hitPlace = Scattered(-60, 60, -45, 60, 60); }),
            PlayRowWith(Strike(261096, At(Train(10, 0.1f, 0.2f, 1.6f)),
                               {.move = Move::Center_Back,
                                .hidesTeam = true,
                                .impact = 3.6f,
                                .pool = 1,
                                .background = From(Off(kRedSpeed, 0.7f), 0.7f),  // with the aura
                                // The aura of its side.
                                .shown = {{.child = 0, .at = 0.8f, .enemyChild = 2}},
                                // Out and ahead before the volleys, each of which trembles the field.
                                .camera = Then({{1.2f, SkillCameraKind::ZOOM, 0.3f, 0.95f},
                                                {1.2f, SkillCameraKind::MOVE, 0.5f, 0, 250}},
                                               Shakes(10, 1.6f, 0.2f, 30, 0.2f, 0.9f)),
                                .hold = 4.6f,
                                .moveZoom = {0.8f, 0.5f},
                                .layers = {{90, {0}}, {90, {2}}, {88, {1}}}}),
                        [](SkillPlayRow& p) { p.hitPlace = Scattered(-60, 60, -45, 60); }),
            PlayRowWith(Strike(261102, At(markers),
                               {.clip = "Skill_2",
                                .hidesTeam = true,
                                .endDelay = 1,
                                .impact = 3.1f,
                                .pool = 1,
                                .background = Off(kRedSpeed, 0.4f),
                                .shown = {{0, 0}},
                                .zoom = {150, 0, 0.5f, 0.9f, 0.5f},
                                // The markers' light hits, then the burst's quicker tremble.
                                .camera = Then(Shakes(4, 2.0f, 0.2f, 30, 0.2f, 0.9f),
                                               Shakes(1, 3.0f, 0, 80, 0.3f, 0.9f, 0.015f)),
                                .hold = 3.8f,
                                .lastHit = SkillLastHit::CALLBACKS_ONLY}),
                        [](SkillPlayRow& p) {
                            // The aura, once shown, is never hidden again.
                            p.shownChildren[0].staysShown = true;
                            // Each target's marker from 0.5 s into the clip to the end step, on the unit's
                            // own place (SP_261102 grows its ring and shows its burst).
                            p.pool = SkillPoolLayout::PER_TARGET;
                            p.poolAhead = 1.5f;
                            p.hitPlace.offset = Vector3::zero;
                            p.hitOrder = 5;
                            // The clip alone until its back clip cuts in with the background's end.
                            p.clipAlone = true;
                            p.backClip = "Skill_2_Back";
                            p.backClipAt = 3.4f;
                        }),
            // Close-in strikes.
            // Its zoom, order and dash come with the clip (SP_261098).
            // The strike effect shows where the play puts it, the play turned for the enemy side; hidden as
            // the end step starts (the caster runs back after it).
            PlayRowWith(Strike(261098, At({{0.9f, 1.0f}}),
                               {.hidesTeam = true,
                                .impact = 1.0f,
                                .shown = {{.child = 0, .at = 0.9f, .hideAt = 2.9f}},
                                .camera = Shakes(1, 0.9f, 0, 80, 0.2f, 0.9f),
                                .hold = 2.9f,
                                .layers = {{95, {0}}, {5, {0, 0}}}}),
                        [](SkillPlayRow& p) { p.turnsObject = true; }),
            // Ahead and up before the blow, its tremble, and slowly back after it; the strike effect hidden
            // as
            // the end step starts.
            PlayRowWith(Strike(261107, At({{1.0f, 1.0f}}),
                               {.move = Move::Target_Front4,
                                .hidesTeam = true,
                                .impact = 1.1f,
                                .shown = {{.child = 0, .at = 1.0f, .hideAt = 4.1f}},
                                .camera = Then({{0.5f, SkillCameraKind::MOVE, 0.5f, 0, 250, 20},
                                                {2.1f, SkillCameraKind::MOVE, 1.5f, 0, -200}},
                                               Shakes(1, 1.0f, 0, 80, 0.2f, 0.9f)),
                                .hold = 4.1f,
                                .moveZoom = {0.9f, 0.5f},
                                .layers = {{95, {0}}, {5, {0, 0}}}}),
                        [](SkillPlayRow& p) { p.turnsObject = true; }),
            PlayRowWith(Strike(261101, At({{1.4f, 0.4f}, {1.8f, 0.6f}}),
                               {.move = Move::Target_Front2,
                                .hidesTeam = true,
                                .mainOnly = true,
                                .endDelay = 1,
                                .pool = 2,
                                // Hidden with the end step, the hits parked 1 s later.
                                .shown = {{.child = 3, .at = 0, .hideAt = 2.5f},
                                          {.child = 1, .at = 1.4f, .hideAt = 2.5f}},
                                .mirror = {0, 3},
                                // Ahead with the clip; each blow trembles the field, the second harder.
                                .camera = Then({{0, SkillCameraKind::MOVE, 0.5f, 0, 200}},
                                               Then(Shakes(1, 1.4f, 0, 30, 0.2f, 0.9f),
                                                    Shakes(1, 1.8f, 0, 50, 0.2f, 0.9f))),
                                .hold = 2.5f,
                                .moveZoom = {0.8f, 0.5f},
                                .lastHit = SkillLastHit::CALLBACKS_ONLY}),
                        [](SkillPlayRow& p) {
                            p.hitPlace.offset = Vector3{0, 100, 0};
                            p.turnedChildren = {1};
                        }),
            // Projectiles and drones: two shots a target; ten shots and five beams on the main target.
            // Each target's two shots fly 1 s and 1.2 s from beside the caster (SP_261095).
            Strike(
                261095, At({{1.8f, 0.5f}, {2.0f, 0.5f}}),
                {.clip = "Skill_2",
                 .impact = 2.1f,
                 .pool = 0,
                 .enemyPool = 1,
                 // Halfway onto the main target as the shots fly; every shot trembles the field as it lands.
                 .camera = Then({ZoomOnto(0.8f, 1, 0.8f,
                                          {.at = SkillZoomAt::MAIN_TARGET, .toward = 0.5f, .raise = true})},
                                EachTarget(Shakes(2, 1.8f, 0.2f, 50, 0.3f, 0.9f))),
                 .hold = 3.2f}),
            PlayRowWith(
                Strike(261099, At(Train(10, 0.1f, 0.1f, 2.7f)),
                       {.clip = "Skill_2",
                        .hidesTeam = true,
                        .mainOnly = true,
                        .endDelay = 1,
                        .impact = 3.7f,
                        .pool = 0,
                        // Behind the units from 1.4 s into the clip, as the shots are readied.
                        .background = From(Off(kRedSpeed, 0.6f), 1.3f),
                        .mirror = {kObject},
                        // Onto the main target as the shots set off; each landing trembles the field.
                        .camera =
                            Then({ZoomOnto(1.4f, 0.5f, 0.8f,
                                           {.at = SkillZoomAt::MAIN_TARGET, .toward = 0.7f, .raise = true})},
                                 Shakes(10, 2.7f, 0.1f, 30, 0.1f, 0.9f)),
                        .hold = 4.7f,
                        .layers = {{95, {0}}, {5, {0, 2, 0}}}}),
                [](SkillPlayRow& p) { p.clipAlone = true; }),
            // Four drones fly in at 1 s and beam at the main target from 2.5 s (SP_261090); its hit effect
            // stands over the target through the five hits and stops as the beams end.
            PlayRowWith(Strike(261090, At(Train(5, 0.2f, 0.4f, 2.5f)),
                               {.loop = "Idle_1",
                                .move = Move::Tartget_Line,
                                .hidesTeam = true,
                                .mainOnly = true,
                                .impact = 4.5f,
                                .pool = 1,
                                // As the drones' beams build up, 2 s into the clip.
                                .background = From(Off(kYellowSpeed, 0.5f), 1.9f),
                                .shown = {{0, 2.0f, 2},
                                          {.child = 0, .at = 2.5f, .part = {1}},
                                          {.child = 2,
                                           .at = 2.5f,
                                           .order = 3,
                                           .place = SkillChildPlace::MAIN_TARGET,
                                           .offset = {0, 100, 0},
                                           .stopAt = 4.6f}},
                                .mirror = {kObject},
                                // The beams' tremble (vertical only), then the zoom onto the struck target.
                                .camera = {{2.0f, SkillCameraKind::SHAKE, 0.5f, 5, 0, 0, 2, 1},
                                           {2.5f, SkillCameraKind::ZOOM, 0.5f, 0.95f},
                                           {2.5f, SkillCameraKind::MOVE, 0.5f, 0, 225},
                                           {2.5f, SkillCameraKind::SHAKE, 2.25f, 50}},
                                .hold = 6.1f,
                                .moveZoom = {0.8f, 0.5f}}),
                        [](SkillPlayRow& p) {
                            p.backClip = "Skill_Back";
                            p.linkedLoopClip = "Idle_2";
                            // The drones, one copy each, at one and a half times their size.
                            p.pool = SkillPoolLayout::PER_TARGET;
                            p.poolScale = 1.5f;
                        }),
            // Plays without damage: the drone on an ally; the gate's extra callback, then the impact.
            // The drone stands on the ally through the clip and its back clip (SP_261089 plays its own).
            PlayRowWith(Show(261089, 0.85f,
                             {.kind = once,
                              .clip = "Skill_2",
                              .loop = "Idle_1",
                              .shown = {{.child = 0,
                                         .at = 0,
                                         .order = 3,
                                         .place = SkillChildPlace::MAIN_TARGET,
                                         .orderOnTarget = true}},
                              .hold = 3.2f,
                              .readyZoomX = -200,
                              .lastHit = SkillLastHit::CALLBACKS_ONLY}),
                        [](SkillPlayRow& p) {
                            p.turnsObject = true;
                            p.clipAlone = true;
                            p.backClip = "Skill_2_Back";
                            p.backClipAt = 2.2f;
                            p.linkedLoopClip = "Idle_2";
                        }),
            PlayRowWith(Row(261105, At({{0.5f, 0.0f}, {1.0f, 0.0f}}), false,
                            {.clip = "Skill_2",
                             .hidesTeam = true,
                             .endDelay = 1,
                             .pool = 1,
                             .background = Off(kYellowSpeed, 0.3f),
                             // The gate, from the clip to the end step.
                             .shown = {{.child = 0, .at = 0, .order = 5, .hideAt = 1.7f}},
                             .mirror = {kObject},
                             // Ahead and in as every target's effect shows.
                             .camera = {{.at = 0.5f,
                                         .kind = SkillCameraKind::ZOOM_LOCAL,
                                         .seconds = 0.5f,
                                         .size = 0.95f,
                                         .x = 70}},
                             .hold = 1.7f,
                             .layers = {{90, {1}}},
                             .lastHit = SkillLastHit::CALLBACKS_ONLY}),
                        [](SkillPlayRow& p) {
                            // One effect on each target's own place, at the template's order.
                            p.pool = SkillPoolLayout::PER_TARGET;
                            p.hitPlace.offset = Vector3::zero;
                            p.hitKeepsOrder = true;
                        }),
        };
        return r;
    }();
    return rows;
}

void PerUsePlay::UseAdapted() {
    const SkillPlayRow* row = skill_plays::RowOf(className());
    if (!row)
        return;
    useRow_ = *row;
    Adapt(*useRow_);
    UseRow(&*useRow_);
}

void PerUsePlay::Start() {
    const SkillPlayRow* row = skill_plays::RowOf(className());
    if (row && row->kind == SkillPlayKind::ONE_SHOT)
        StartCoroutine(OneShotAdapted());
}

engine::Routine PerUsePlay::OneShotAdapted() {
    while (!isInit)
        co_await engine::NextFrame{};
    UseAdapted();
    co_await OneShot();
}

engine::Routine PerUsePlay::SkillAction() {
    UseAdapted();
    return TableSkillPlay::SkillAction();
}

void PerTargetPlay::Adapt(SkillPlayRow& row) const {
    row.timed = Relative(Steps(targets.size()));
}

void NpcReadyPlay::Adapt(SkillPlayRow& row) const {
    if (levelRow && levelRow->skill_id == npcSkillId_)
        row.ready = SkillReadyKind::NPC;
}

void SP_261011::Adapt(SkillPlayRow& row) const {
    PerTargetPlay::Adapt(row);
    // The tremble 0.4 s after the first burst starts; with four or more targets the wait left after the
    // last burst starts is none, and it comes a frame later.
    const float n = static_cast<float>(targets.size());
    const float left = 0.4f - 0.1f * n;
    const float shake = 0.7f + 0.1f * n + (left > 0 ? left : kOneFrame);
    for (SkillCameraStep& step : row.cameraSteps)
        if (step.kind == SkillCameraKind::SHAKE)
            step.at = shake;
    // The caster's attack ends half a second after the tremble.
    row.attackEndAt = shake + 0.5f;
    // Each target is called back after its own burst.
    row.callbackOnStrike = true;
    row.pool = SkillPoolLayout::PER_TARGET;
}

void SP_261011::OnClipStart() {
    PerTargetPlay::OnClipStart();
    struck_.clear();
    StartCoroutine(Bursts());
}

engine::Routine SP_261011::Bursts() {
    // Each burst shows 0.4 s ahead of its target's first hit, 0.1 s after the one before.
    co_await engine::WaitForSeconds{0.7f};
    const bool effects = skillstage::Ready();
    for (size_t i = 0; i < targets.size(); ++i) {
        if (i > 0)
            co_await engine::WaitForSeconds{0.1f};
        if (stopped_ || !CasterAlive())
            co_return;
        BattleUnitCtr* target = targets[i];
        engine::GameObject* burst = i < effectPool.size() ? effectPool[i].get() : nullptr;
        if (!target || !burst)
            continue;
        ss::EffectLayerSetting(burst, target, 3);
        engine::Transform* on = su::TransformOf(target);
        // Handed to its target, it goes by its own timer of game time, not with the play.
        if (effects)
            skillstage::ChildAndDestroyTime(burst, on, kBurstSeconds, false);
        burst->transform()->SetPosition(on->position());
        burst->SetActive(true);
    }
}

void SP_261011::OnStrike(BattleUnitCtr* target) {
    // Each burst sounds as it starts striking.
    if (std::find(struck_.begin(), struck_.end(), target) != struck_.end())
        return;
    struck_.push_back(target);
    ss::PlaySFX(kBurstSound);
}

std::vector<SkillTimedHit> SP_261011::Steps(size_t n) const {
    struct Timed {
        int tick;  // of 0.05 s after 1.1 s
        int target;
    };
    std::vector<Timed> hits;
    for (size_t i = 0; i < n; ++i)
        for (int k = 0; k < 4; ++k)
            hits.push_back({2 * static_cast<int>(i) + k, static_cast<int>(i)});
    std::stable_sort(hits.begin(), hits.end(),
                     [](const Timed& a, const Timed& b) { return a.tick < b.tick; });
    std::vector<SkillTimedHit> steps;
    for (const Timed& h : hits)
        steps.push_back({1.1f + 0.05f * static_cast<float>(h.tick), 0.25f, h.target});
    return steps;
}

std::vector<SkillTimedHit> SP_261021::Steps(size_t n) const {
    std::vector<SkillTimedHit> steps;
    const float gap = n > 0 ? 0.1f / static_cast<float>(n) : 0.1f;
    for (int v = 0; v < 10; ++v)
        for (size_t i = 0; i < n; ++i)
            steps.push_back({2.6f + 0.15f * static_cast<float>(v) + gap * static_cast<float>(i), 0.1f,
                             static_cast<int>(i)});
    return steps;
}

engine::Routine ScrollingPlay::SkillAction() {
    co_await TableSkillPlay::SkillAction();
    StopScroll();
}

void ScrollingPlay::AfterHitStep() {
    if (hitIndex == 0 && startAt_ < 0)
        StartScroll();
}

void ScrollingPlay::OnClipStart() {
    TableSkillPlay::OnClipStart();
    if (startAt_ >= 0)
        StartCoroutine(ScrollAt(scrollUse_));
}

engine::Routine ScrollingPlay::ScrollAt(int use) {
    co_await engine::WaitForSeconds{startAt_};
    // A use that has ended before its moment does not scroll.
    if (use == scrollUse_ && !stopped_ && !isSkillEnd())
        StartScroll();
}

void ScrollingPlay::StartScroll() {
    std::shared_ptr<engine::Material> material = ScrollMaterial();
    if (!material)
        return;
    StopScroll();
    scroll_.Start(*this, std::move(material), course_);
}

void ScrollingPlay::OnDisable() {
    StopScroll();
    TableSkillPlay::OnDisable();
}

void ScrollingPlay::StopScroll() {
    // Counted either way, so a scroll still waiting for its moment never starts.
    ++scrollUse_;
    scroll_.Stop();
}

void SP_261006::Awake() {
    ScrollingPlay::Awake();
    // The summon waits hidden for its moment, its figure unseen until the summon brings it in.
    if (engine::GameObject* holder = Child(1))
        holder->SetActive(false);
    FigureAlpha(PartAt({1, 0}), 0);
}

void SP_261006::OnClipStart() {
    ScrollingPlay::OnClipStart();
    StartCoroutine(Summon(++summonUse_));
}

void SP_261006::PutSummonAway() {
    ++summonUse_;
    for (engine::GameObject* part : {Child(1), PartAt({1, 1}), PartAt({1, 2})})
        if (part)
            part->SetActive(false);
}

void SP_261006::OnSkillCancle() {
    ScrollingPlay::OnSkillCancle();
    PutSummonAway();
}

void SP_261006::OnDisable() {
    PutSummonAway();
    ScrollingPlay::OnDisable();
}

engine::Routine SP_261006::Summon(int use) {
    // A later use takes the summon over; a use cut short (a fallen caster) puts it away.
    const auto going = [this, use] {
        if (use != summonUse_)
            return false;
        if (stopped_)
            PutSummonAway();
        return !stopped_;
    };
    // Each step at its own moment since the clip started, so its waits' frames never add up.
    const double clipAt = engine::Time::timeAsDouble();
    auto until = [clipAt](float at) {
        return engine::WaitForSeconds{
            std::max(at - static_cast<float>(engine::Time::timeAsDouble() - clipAt), 0.0f)};
    };
    co_await until(0.76f);
    if (!going())
        co_return;
    engine::GameObject* holder = Child(1);
    engine::GameObject* ground = PartAt({1, 1});
    engine::GameObject* last = PartAt({1, 2});
    for (engine::GameObject* part : {ground, last})
        if (part)
            part->SetActive(false);
    engine::GameObject* figure = PartAt({1, 0});
    engine::GameObject* glow = PartAt({1, 0, 0});
    FigureAlpha(figure, 0);
    if (mainTarget) {
        // The figure just over the target, its effects over the figure and the ground's shadow under the
        // target.
        ss::EffectLayerSetting(holder, mainTarget, 2);
        FigureLayerOn(figure, mainTarget, 1);
        for (engine::GameObject* part : {glow, ground, last})
            ss::EffectLayerSetting(part, mainTarget, 2);
        ss::EffectLayerSetting(PartAt({1, 1, 0}), mainTarget, -1);
        if (holder)
            holder->transform()->SetPosition(su::TransformOf(mainTarget)->position());
    }
    if (holder)
        holder->SetActive(true);
    co_await until(0.76f + 0.1f);
    if (!going())
        co_return;
    if (ground)
        ground->SetActive(true);
    co_await until(0.76f + 0.4f);
    if (!going())
        co_return;
    FigureAlpha(figure, 1);
    engine::SkeletonAnimation* sk = FigureOf(figure);
    if (sk && sk->FindAnimation("Skill"))
        sk->SetAnimation(0, "Skill", true);
    ss::PlayParticles(glow);
    co_await until(0.76f + 0.7f);
    if (!going())
        co_return;
    if (last)
        last->SetActive(true);
    co_await until(0.76f + 2.4f);
    if (!going())
        co_return;
    if (sk && sk->FindAnimation("Skill_Back"))
        sk->AddAnimation(0, "Skill_Back", false, 0);
    if (auto* particles = glow ? glow->GetComponent<engine::ParticleSystem>() : nullptr)
        particles->Stop();
    co_await until(0.76f + 5.4f);
    if (use == summonUse_)
        PutSummonAway();
}

std::shared_ptr<engine::Material> SP_261006::ScrollMaterial() {
    engine::GameObject* holder = engine::kit::ChildAt(engine::kit::ChildAt(gameObject(), 1), 1);
    auto* particles = holder ? holder->GetComponent<engine::ParticleSystem>() : nullptr;
    return particles ? particles->renderer.material : nullptr;
}

std::shared_ptr<engine::Material> SP_261026::ScrollMaterial() {
    // The per-ally effect: its pool once built (the template's child 1 is its first entry), else child 1.
    std::vector<engine::Transform*> effects;
    for (const auto& entry : effectPool)
        if (entry)
            effects.push_back(entry->transform());
    if (effects.empty() && transform()->childCount() > 1)
        effects.push_back(transform()->GetChild(1));
    auto rendererAt = [](engine::Transform* effect, int k) -> engine::MeshRenderer* {
        return k < effect->childCount()
                   ? effect->GetChild(k)->gameObject()->GetComponent<engine::MeshRenderer>()
                   : nullptr;
    };
    engine::MeshRenderer* renderer = effects.empty() ? nullptr : rendererAt(effects.front(), 0);
    if (!renderer)
        return nullptr;
    const std::shared_ptr<engine::Material>& material = renderer->material();
    // Both renderers of every ally's effect show the same scroll.
    for (engine::Transform* effect : effects)
        for (int k = 0; k < 2; ++k)
            if (engine::MeshRenderer* other = rendererAt(effect, k);
                other && other->sharedMaterial() != material)
                other->SetSharedMaterial(material);
    return material;
}

std::shared_ptr<engine::Material> SP_261090::ScrollMaterial() {
    return beamMaterial_;
}

void SP_261090::InitHitEffectRoot() {
    if (!beamTaken_) {
        beamTaken_ = true;
        engine::GameObject* drone = Child(1);
        auto* line = drone ? drone->GetComponentInChildren<engine::LineRenderer>(true) : nullptr;
        beamMaterial_ = line ? line->material : nullptr;
    }
    ScrollingPlay::InitHitEffectRoot();
    // Once for the play's life: the beam cylinder's particles turn over about y for a caster not on the
    // player side.
    if (!cylinderTurned_ && caster) {
        cylinderTurned_ = true;
        engine::GameObject* beam = Child(0);
        engine::GameObject* holder = engine::kit::ChildAt(beam, 1);
        if (auto* particles = engine::kit::Widget<engine::ParticleSystem>(holder, "add/Cylinder"))
            particles->main.startRotationYMultiplier *= static_cast<float>(direction);
    }
}

Vector3 SP_261090::DroneOffset(int drone, float t) {
    using engine::Ease;
    const float a = drone % 2 == 0 ? 1.0f : -1.0f;
    // It flies in from 150 behind and 300 above its place in 0.5 s, then hovers; its moves stop 4 s after
    // it shows.
    t = std::clamp(t, 0.0f, 4.0f);
    const float in = std::min(t / 0.5f, 1.0f);
    Vector3 at{-150 * (1 - Eased(Ease::InCubic, in)), 300 * (1 - Eased(engine::kDefaultEase, in)), 0};
    const float h = t - 0.5f;
    if (h > 0) {
        at.x += 50 * a * Eased(Ease::InOutSine, h / 0.25f);
        at.x += -95 * a * moves261::BackAndForth(h - 0.25f, 0.5f, Ease::InOutSine);
        at.y += -240 * a * moves261::BackAndForth(h, 0.5f, Ease::InOutSine);
    }
    return at;
}

void SP_261090::OnClipStart() {
    ScrollingPlay::OnClipStart();
    StartCoroutine(Drones(++use_));
}

engine::Routine SP_261090::Drones(int use) {
    co_await engine::WaitForSeconds{1.0f};
    if (use != use_ || stopped_ || isSkillEnd())
        co_return;
    for (int i = 0; i < kDrones; ++i)
        StartCoroutine(Drone(use, i));
}

engine::Routine SP_261090::Drone(int use, int i) {
    engine::GameObject* drone =
        static_cast<size_t>(i) < effectPool.size() ? effectPool[static_cast<size_t>(i)].get() : nullptr;
    if (!drone || !caster)
        co_return;
    const engine::Ref<engine::GameObject> held(drone);
    const float a = i % 2 == 0 ? 1.0f : -1.0f;
    const bool rear = i >= 2;
    // The front pair drawn over the caster, the rear pair behind her, their beams just under each.
    ss::EffectLayerSetting(drone, caster, rear ? -2 : 3);
    engine::LineRenderer* line = drone->GetComponentInChildren<engine::LineRenderer>(true);
    if (line) {
        if (engine::SkeletonAnimation* sk = su::SkeletonOf(caster))
            line->sortingLayerName = sk->sortingLayerName;
        line->sortingOrder = su::SortingOrder(caster) + (rear ? -2 : 2);
        line->material = beamMaterial_;
        line->widthMultiplier = 0.05f;
    }
    const Vector3 place = rear ? Vector3{60, a * 120 + 130, 0} : Vector3{-90, a * 120 + 70, 0};
    for (int k = 0; k < 3; ++k)
        ShowPart(drone, k, false);
    drone->transform()->SetLocalPosition(place + DroneOffset(i, 0));
    drone->SetActive(true);
    const auto going = [this, use, &held] { return use == use_ && !stopped_ && !isSkillEnd() && held; };
    float t = 0;
    bool glow = false, beam = false, thin = false;
    while (t < 4.0f) {
        co_await engine::NextFrame{};
        if (!going())
            co_return;
        t += engine::Time::deltaTime();
        drone->transform()->SetLocalPosition(place + DroneOffset(i, t));
        if (!glow && t >= 1.0f) {
            glow = true;
            ShowPart(drone, 0, true);
        }
        if (!beam && t >= 1.5f) {
            beam = true;
            ShowPart(drone, 1, true);
            engine::Transform* d = drone->transform();
            if (engine::GameObject* impact = engine::kit::ChildAt(drone, 2)) {
                if (BattleUnitCtr* target = MainTarget())
                    impact->transform()->SetPosition(
                        Vector3{su::TransformOf(target)->position().x, d->position().y, 0});
                impact->transform()->SetLocalPosition(impact->transform()->localPosition() +
                                                      Vector3{-50, 0, 0});
                impact->SetActive(true);
            }
        }
        if (!thin && t >= 3.5f) {
            thin = true;
            if (line) {
                engine::Ref<engine::LineRenderer> beamLine(line);
                auto fade = engine::Tweens::To<float>(
                    [beamLine] { return beamLine ? beamLine->widthMultiplier : 0.0f; },
                    [beamLine](const float& w) {
                        if (beamLine)
                            beamLine->widthMultiplier = w;
                    },
                    0.0f, 0.5f);
                fade->SetLink(drone);
            }
            ShowPart(drone, 2, false);
        }
    }
}

void SP_261090::ParkEffectPool() {
    ++use_;
    ScrollingPlay::ParkEffectPool();
}

void SP_261023::OnClipStart() {
    TableSkillPlay::OnClipStart();
    StartCoroutine(Bolt(++use_));
}

engine::Routine SP_261023::Bolt(int use) {
    co_await engine::WaitForSeconds{0.8f};
    BattleUnitCtr* target = MainTarget();
    engine::GameObject* bolt = Child(0);
    engine::GameObject* impact = effectPool.empty() ? nullptr : effectPool[0].get();
    if (use != use_ || stopped_ || isSkillEnd() || !target || !impact)
        co_return;
    // Its point is drawn as it sets off: the flight always takes 0.6 s, however far.
    engine::RandomSource& draw = PresentationRandom(PresentationStream::HitEffect);
    const int x = draw.Range(-40, 40);
    const int y = draw.Range(-25, 100);
    ss::EffectLayerSetting(impact, target, 6);
    impact->transform()->SetPosition(su::TransformOf(target)->position());
    impact->transform()->Translate(Vector3{static_cast<float>(x), static_cast<float>(y) + 75, 0});
    impact->transform()->SetLocalScale(Vector3::one);
    if (!bolt)
        co_return;
    const float side = static_cast<float>(direction);
    bolt->transform()->SetLocalPosition(Vector3{95 * side, 120, 0});
    const Vector3 to = transform()->InverseTransformPoint(impact->transform()->position());
    engine::DOLocalMove(bolt->transform(), to, 0.6f)->SetEase(engine::Ease::Linear);
}

void SP_261023::AfterHitStep() {
    if (!effectPool.empty() && effectPool[0] && MainTarget())
        effectPool[0]->SetActive(true);
}

void SP_261023::ParkEffectPool() {
    ++use_;
    if (engine::GameObject* bolt = Child(0))
        engine::DOKill(bolt->transform());
    TableSkillPlay::ParkEffectPool();
}

Vector3 SP_261095::ShotAt(Vector3 from, Vector3 to, Vector3 drift, float f, float t) {
    const float way = Eased(engine::Ease::InQuad, f > 0 ? t / f : 1);
    const float aside = Eased(engine::kDefaultEase, t / 1.0f);
    return from + (to - from) * way + drift * aside;
}

void SP_261095::OnClipStart() {
    TableSkillPlay::OnClipStart();
    ++use_;
    for (size_t i = 0; i < StruckCount(); ++i)
        for (int k = 0; k < 2; ++k)
            StartCoroutine(Shot(use_, i, k));
}

engine::Routine SP_261095::Shot(int use, size_t index, int shot) {
    co_await engine::WaitForSeconds{0.8f};
    BattleUnitCtr* target = TargetAt(index);
    const size_t slot = static_cast<size_t>(shot) * StruckCount() + index;
    engine::GameObject* s = slot < effectPool.size() ? effectPool[slot].get() : nullptr;
    if (use != use_ || stopped_ || isSkillEnd() || !target || !s || !caster)
        co_return;
    const engine::Ref<engine::GameObject> held(s);
    const float f = shot == 0 ? 1.0f : 1.2f;
    engine::RandomSource& draw = PresentationRandom(PresentationStream::HitEffect);
    const int x = draw.Range(-60, 60);
    const int y = draw.Range(-45, 60);
    ss::EffectLayerSetting(s, caster, 3);
    const float side = static_cast<float>(direction);
    const Vector3 from{75 * side, 90, 0};
    s->transform()->SetLocalPosition(from);
    ShowPart(s, 0, true);
    ShowPart(s, 1, false);
    s->SetActive(true);
    engine::Transform* parent = s->transform()->parent();
    const Vector3 drift{static_cast<float>(x), static_cast<float>(y) + 100, 0};
    bool layered = false;
    for (float t = 0; t < f;) {
        co_await engine::NextFrame{};
        if (use != use_ || stopped_ || isSkillEnd() || !held)
            co_return;
        t += engine::Time::deltaTime();
        BattleUnitCtr* now = TargetAt(index);
        if (!now || !parent)
            co_return;
        const Vector3 to = parent->InverseTransformPoint(su::TransformOf(now)->position());
        s->transform()->SetLocalPosition(ShotAt(from, to, drift, f, std::min(t, f)));
        // Halfway it passes before its target.
        if (!layered && t >= f * 0.5f) {
            layered = true;
            ss::EffectLayerSetting(s, now, 3);
        }
    }
    ShowPart(s, 0, false);
    ShowPart(s, 1, true);
}

void SP_261095::OnStrike(BattleUnitCtr*) {
    // Every shot's landing sounds.
    ss::PlaySFX(kImpactSound);
}

void SP_261095::ParkEffectPool() {
    ++use_;
    TableSkillPlay::ParkEffectPool();
}

void SP_261089::OnClipStart() {
    TableSkillPlay::OnClipStart();
    StartCoroutine(DroneClips());
}

engine::Routine SP_261089::DroneClips() {
    // The drone's figure is the part named "Dron" under its holder (child 0).
    engine::GameObject* holder = Child(0);
    engine::Transform* dron = holder ? holder->transform()->FindDeep("Dron") : nullptr;
    engine::SkeletonAnimation* sk = FigureOf(dron ? dron->gameObject() : nullptr);
    if (!sk)
        co_return;
    const engine::Ref<engine::SkeletonAnimation> held(sk);
    if (BattleUnitCtr* target = MainTarget())
        sk->sortingOrder = su::SortingOrder(target) + 1;
    if (sk->FindAnimation("Skill_2"))
        sk->SetAnimation(0, "Skill_2", false);
    co_await engine::WaitForSeconds{2.2f};
    if (held && !stopped_ && held->FindAnimation("Skill_2_Back"))
        held->SetAnimation(0, "Skill_2_Back", false);
}

void SP_261003::DealDamage(BattleUnitCtr* target, float amount) {
    if (casterData)
        su::OnBashDamageForSkill(target, caster, *casterData, amount);
}

void SP_261003::Awake() {
    TableSkillPlay::Awake();
    // The creature's effect waits for its moment.
    if (engine::GameObject* effect = PartAt({0, 0}))
        effect->SetActive(false);
}

void SP_261003::InitHitEffectRoot() {
    const bool first = !isHitEffectRootReady;
    TableSkillPlay::InitHitEffectRoot();
    if (first)
        FigureLayerFixed(Child(0), 95);
}

void SP_261003::OnClipStart() {
    TableSkillPlay::OnClipStart();
    StartCoroutine(Creature(++use_));
}

engine::Routine SP_261003::Creature(int use) {
    const double clipAt = engine::Time::timeAsDouble();
    co_await engine::WaitForSeconds{1.3f};
    engine::GameObject* creature = Child(0);
    if (use != use_ || stopped_ || isSkillEnd() || !creature)
        co_return;
    creature->SetActive(true);
    if (engine::GameObject* effect = PartAt({0, 0}))
        effect->SetActive(true);
    if (engine::SkeletonAnimation* sk = FigureOf(creature); sk && sk->FindAnimation("Skill"))
        sk->SetAnimation(0, "Skill", false);
    // Its effect goes with the play's other effects as the end step starts; the creature stays.
    const SkillPlayRow* row = Row();
    const float end = row ? row->hold : 0.0f;
    co_await engine::WaitForSeconds{
        std::max(end - static_cast<float>(engine::Time::timeAsDouble() - clipAt), 0.0f)};
    if (use != use_)
        co_return;
    if (engine::GameObject* effect = PartAt({0, 0}))
        effect->SetActive(false);
}

void SP_261003::ParkEffectPool() {
    TableSkillPlay::ParkEffectPool();
    ++use_;
    if (engine::GameObject* effect = PartAt({0, 0}))
        effect->SetActive(false);
}

void SP_261086::OnClipStart() {
    TableSkillPlay::OnClipStart();
    StartCoroutine(Pairs());
}

engine::Routine SP_261086::Pairs() {
    co_await engine::WaitForSeconds{0.15f};
    if (stopped_ || !CasterAlive())
        co_return;
    if (engine::GameObject* effect = Child(0); effect && direction != 1) {
        const Vector3 at = effect->transform()->localPosition();
        effect->transform()->SetLocalPosition(Vector3{-at.x, at.y, 0});
    }
    for (size_t i = 0; i < targets.size(); ++i)
        PlaceFigurePair(i);
}

void SP_261086::PlaceFigurePair(size_t index) {
    BattleUnitCtr* target = index < targets.size() ? targets[index] : nullptr;
    engine::GameObject* pair = index < effectPool.size() ? effectPool[index].get() : nullptr;
    if (!target || !pair)
        return;
    engine::Transform* p = pair->transform();
    engine::GameObject* first = engine::kit::ChildAt(pair, 0);
    engine::GameObject* second = engine::kit::ChildAt(pair, 1);
    FigureLayerOn(first, target, 2);
    FigureLayerOn(second, target, -1);
    ss::EffectLayerSetting(pair, target, 3);
    if (p->childCount() > 2)
        ss::EffectLayerSetting(p->GetChild(2)->gameObject(), target, -1);
    p->SetPosition(su::TransformOf(target)->position());
    for (engine::GameObject* figure : {first, second})
        if (engine::SkeletonAnimation* sk = FigureOf(figure))
            sk->Initialize(true);
    pair->SetActive(true);
}

float SP_261011::HitAmount(BattleUnitCtr*, float amount) {
    const float n = static_cast<float>(targets.size());
    return amount * (1.0f + 0.1f * (std::max(n, 1.0f) - 1.0f));
}

float SP_261012::HitAmount(BattleUnitCtr*, float amount) {
    const UserDataManager* users = UserDataManager::Ins();
    const bool tutorial =
        users && users->userData && users->userData->tutorial == 891000 && users->userData->tutorial2 == 8;
    return tutorial ? amount * 100.0f : amount;
}

namespace {
// A summoned figure's clip, then the one it loops after, when its skeleton has them.
void FigureClip(engine::GameObject* figure, std::string_view clip, bool loop, std::string_view then = {}) {
    auto* sk = figure ? figure->GetComponent<engine::SkeletonAnimation>() : nullptr;
    if (!sk || !sk->FindAnimation(clip))
        return;
    sk->SetAnimation(0, clip, loop);
    if (!then.empty() && sk->FindAnimation(then))
        sk->AddAnimation(0, then, true, 0);
}
}  // namespace

namespace {
// The creatures' columns and their places ahead stand half as far again from the caster as drawn.
constexpr float kCreatureSpread = 1.5f;
}  // namespace

void SP_261012::Awake() {
    TableSkillPlay::Awake();
    for (int k = 0; k < 5; ++k)
        if (engine::GameObject* creature = Child(k))
            creature->SetActive(false);
}

Vector3 SP_261012::CreatureStart(int k, float side) {
    constexpr float kAt[5][2] = {{-25, 150}, {50, 75}, {-25, 0}, {50, -75}, {-25, -150}};
    return k >= 0 && k < 5 ? Vector3{kAt[k][0] * side, kAt[k][1], 0} * kCreatureSpread : Vector3::zero;
}

Vector3 SP_261012::CreatureGoal(int k, float side) {
    constexpr float kAt[5][2] = {{100, 150}, {160, 75}, {200, 0}, {150, -75}, {90, -150}};
    return k >= 0 && k < 5 ? Vector3{kAt[k][0] * side, kAt[k][1], 0} * kCreatureSpread : Vector3::zero;
}

void SP_261012::OnClipStart() {
    TableSkillPlay::OnClipStart();
    ++use_;
    for (int k = 0; k < 5; ++k)
        StartCoroutine(Creature(k, use_));
}

engine::Routine SP_261012::Creature(int k, int use) {
    const auto going = [this, use] { return use == use_ && !stopped_ && !isSkillEnd(); };
    const int n = k + 1;
    const float side = static_cast<float>(direction);
    co_await engine::WaitForSeconds{0.2f * static_cast<float>(n)};
    engine::GameObject* creature = Child(k);
    if (!going() || !creature)
        co_return;
    engine::GameObject* effect = PartAt({k, 0});
    // The first two behind the caster, the others before it.
    const int b = n <= 2 ? -9 : 0;
    ss::EffectLayerSetting(creature, caster, n + b + 2);
    FigureLayerOn(creature, caster, n + b + 2);
    ss::EffectLayerSetting(effect, caster, n + b + 1);
    ss::EffectLayerSetting(PartAt({k, 0, 1}), caster, n + b + 3);
    if (effect)
        effect->SetActive(false);
    engine::Transform* t = creature->transform();
    t->SetLocalPosition(CreatureStart(k, side));
    t->SetLocalEulerAngles(Vector3{0, side < 0 ? 180.0f : 0.0f, 0});
    creature->SetActive(true);
    // In its own skin, started afresh, fading in as it appears.
    if (engine::SkeletonAnimation* sk = FigureOf(creature)) {
        sk->initialSkinName = "Raccon" + std::to_string(n);
        sk->Initialize(true);
    }
    FigureAlpha(creature, 0);
    FadeFigure(creature, 1, 0.3f);
    FigureClip(creature, "Appear", false, "Idle_" + std::to_string(n));
    // All five leave together, 2 s into the clip.
    co_await engine::WaitForSeconds{2.0f - 0.2f * static_cast<float>(n)};
    if (!going())
        co_return;
    FigureClip(creature, "Run", true);
    engine::DOLocalMove(t, CreatureGoal(k, side), 0.4f)->SetEase(engine::Ease::Linear);
    engine::DOLocalRotate(t, Vector3{0, side < 0 ? 180.0f : 0.0f, 30.0f - 10.0f * static_cast<float>(n)},
                          0.4f);
    co_await engine::WaitForSeconds{0.4f};
    if (!going())
        co_return;
    FigureClip(creature, "Attack_" + std::to_string(n), false);
    co_await engine::WaitForSeconds{0.4f};
    if (!going())
        co_return;
    if (effect)
        effect->SetActive(true);
    // The middle one aims its effect along the main target's line.
    engine::GameObject* aimed = n == 3 ? PartAt({k, 0, 0}) : nullptr;
    if (aimed) {
        if (mainTarget)
            aimed->transform()->SetPosition(
                Vector3{su::TransformOf(mainTarget)->position().x, aimed->transform()->position().y, 0});
        else
            aimed->SetActive(false);
    }
    co_await engine::WaitForSeconds{1.6f};
    if (!going())
        co_return;
    if (aimed && mainTarget)
        if (auto* particles = aimed->GetComponent<engine::ParticleSystem>())
            particles->Stop();
    co_await engine::WaitForSeconds{0.4f};
    if (!going())
        co_return;
    FigureClip(creature, "Disappear", false);
    co_await engine::WaitForSeconds{0.2f};
    if (effect)
        effect->SetActive(false);
}

engine::Routine SP_261012::SkillAction() {
    BattleUnitCtr* third = nullptr;
    for (BattleUnitCtr* t : targets)
        if (t && su::PositionOf(t) == 2) {
            third = t;
            break;
        }
    mainTarget = third;
    return TableSkillPlay::SkillAction();
}

bool SP_261012::ShowsStrike(size_t index) {
    return TargetAt(index) != MainTarget();
}

void SP_261012::LastHit() {
    TableSkillPlay::LastHit();
    for (size_t i = 0; i < StruckCount(); ++i)
        if (const size_t slot = PoolSlot(i); slot < effectPool.size() && effectPool[slot])
            effectPool[slot]->SetActive(false);
}

void SP_261012::ParkEffectPool() {
    TableSkillPlay::ParkEffectPool();
    ++use_;
    for (int k = 0; k < 5; ++k)
        if (engine::GameObject* creature = Child(k)) {
            engine::DOKill(creature->transform());
            creature->SetActive(false);
        }
}

float SP_261015::HitAmount(BattleUnitCtr*, float amount) {
    const float ratio = caster ? su::HpRatio(caster) : 1.0f;
    return amount * (1.0f + 0.5f * (1.0f - ratio));
}

void SlashStorm::AfterHitStep() {
    if (hitIndex == 0) {
        current_ = previous_ = 0;
        ShowSlash(0);
    } else {
        for (int e = 3 * hitIndex - 2; e <= 3 * hitIndex; ++e)
            ShowSlash(e);
    }
    if (hitIndex + 1 == hitCount)
        StartCoroutine(LastSlashes(use_));
}

void SlashStorm::ShowSlash(int entry) {
    const int n = static_cast<int>(StruckCount());
    // Never the same target twice running, while there are two to choose from.
    if (current_ == previous_ && n >= 2)
        do
            current_ = PresentationRandom(PresentationStream::HitEffect).Range(0, n);
        while (current_ == previous_);
    previous_ = current_;
    BattleUnitCtr* target = TargetAt(static_cast<size_t>(current_));
    engine::GameObject* slash =
        entry < static_cast<int>(effectPool.size()) ? effectPool[static_cast<size_t>(entry)].get() : nullptr;
    if (!target || !slash)
        return;
    slash->transform()->SetPosition(su::TransformOf(target)->position());
    slash->transform()->Translate(Vector3{0, 60, 0});
    slash->SetActive(true);
}

engine::Routine SlashStorm::LastSlashes(int use) {
    // A tick's time: the wait of the row's last tick.
    const SkillPlayRow* row = Row();
    co_await engine::WaitForSeconds{row && row->timed.size() > 1 ? row->timed.back().wait : 0.0f};
    if (use != use_ || stopped_ || isSkillEnd())
        co_return;
    for (int e = kSlashes - 2; e < kSlashes; ++e)
        ShowSlash(e);
}

void SlashStorm::ParkEffectPool() {
    ++use_;
    TableSkillPlay::ParkEffectPool();
}

void SP_261024::InvokeAction(float percent, float bonus, float critical, bool bash) {
    // The logic's stigma bonus, taken at each use; a logic without one leaves the last modifier.
    if (auto* logic = dynamic_cast<family261_001::A_261024Skill*>(skillInfo))
        damageModifier = logic->DamageModifier(levelRow);
    TableSkillPlay::InvokeAction(percent, bonus, critical, bash);
}

void SP_261024::OnClipStart() {
    TableSkillPlay::OnClipStart();
    StartCoroutine(ToReadyPlace(++use_));
}

engine::Routine SP_261024::ToReadyPlace(int use) {
    co_await engine::WaitForSeconds{1.75f};
    if (use != use_ || stopped_ || isSkillEnd())
        co_return;
    // Beside the caster's pelvis, toward her facing; without the bone where the ready phase put its effect.
    engine::SkeletonAnimation* sk = su::SkeletonOf(caster);
    if (sk && !pelvisBone.empty()) {
        const Vector3 pelvis = sk->BoneLocalPosition(pelvisBone);
        readyEffectOffset = Vector3{(pelvis.x + 120) * static_cast<float>(direction), pelvis.y, 0};
    }
    if (engine::GameObject* effect = Child(0))
        effect->transform()->SetLocalPosition(readyEffectOffset);
}

void SP_261024::ParkEffectPool() {
    ++use_;
    TableSkillPlay::ParkEffectPool();
}

float SP_261024::HitAmount(BattleUnitCtr* target, float amount) {
    return damageModifier ? damageModifier(target, amount) : amount;
}

void SP_261093::DealDamage(BattleUnitCtr* target, float amount) {
    if (!casterData || !target)
        return;
    float pierce = 0;
    if (levelRow && caster) {
        const auto buffs = std::count_if(caster->buffList.begin(), caster->buffList.end(), [](IBuff* b) {
            return b && (b->GetBuffType() == BuffType::BUFF || b->GetBuffType() == BuffType::STATE_UP);
        });
        if (buffs >= levelRow->value2)
            pierce = static_cast<float>(levelRow->value3) * 0.01f;
    }
    target->OnDefencePireceDamageForSkill(caster, *casterData, amount, pierce);
}

void SP_261102::OnStrike(BattleUnitCtr* target) {
    if (hitIndex < 4 && target && onTargetHit)
        onTargetHit(target);
}

void SP_261102::AfterHitStep() {
    // The burst's callback is the use's alone; the use's callback is set again at the next use.
    if (hitIndex == 3)
        onTargetHit = nullptr;
    // The bursts show with the first hit; the rings go with the last.
    const int part = hitIndex == 0 ? 1 : hitIndex + 1 == hitCount ? 0 : -1;
    for (size_t i = 0; part >= 0 && i < StruckCount(); ++i)
        if (const size_t slot = PoolSlot(i); slot < effectPool.size() && effectPool[slot])
            ShowPart(effectPool[slot].get(), part, part == 1);
}

void SP_261102::OnClipStart() {
    TableSkillPlay::OnClipStart();
    StartCoroutine(Rings(++use_));
}

engine::Routine SP_261102::Rings(int use) {
    // The markers show half a second into the clip (the row's copies ahead of their hits).
    co_await engine::WaitForSeconds{0.5f};
    if (use != use_ || stopped_ || isSkillEnd())
        co_return;
    for (size_t i = 0; i < StruckCount(); ++i) {
        const size_t slot = PoolSlot(i);
        engine::GameObject* marker = slot < effectPool.size() ? effectPool[slot].get() : nullptr;
        BattleUnitCtr* target = TargetAt(i);
        if (!marker || !target)
            continue;
        ShowPart(marker, 1, false);
        ShowPart(marker, 0, true);
        engine::Transform* holder =
            marker->transform()->childCount() > 0 ? marker->transform()->GetChild(0) : nullptr;
        if (holder && holder->childCount() > 1)
            skillstage::LayerSetting(holder->GetChild(1)->gameObject(),
                                     su::SkeletonOf(target) ? su::SkeletonOf(target)->sortingLayerName : "",
                                     5);
        engine::Transform* ring = holder && holder->childCount() > 0 ? holder->GetChild(0) : nullptr;
        if (!ring)
            continue;
        engine::DOKill(ring);
        ring->SetLocalScale(Vector3::zero);
        auto grow = engine::DOScale(ring, 1.2f, 1.0f);
        grow->SetEase(engine::Ease::OutCubic);
        engine::Ref<engine::GameObject> held(ring->gameObject());
        grow->OnComplete([held] {
            if (held)
                engine::DOScale(held->transform(), 1.0f, 0.3f)->SetEase(engine::Ease::Linear).SetDelay(0.2f);
        });
    }
}

void SP_261102::ParkEffectPool() {
    ++use_;
    TableSkillPlay::ParkEffectPool();
}

void SP_261101::DealDamage(BattleUnitCtr* target, float amount) {
    TableSkillPlay::DealDamage(target, amount);
    lastDealt_ = target ? target->SkillDamageProp.value : 0;
}

void SP_261101::AfterHitStep() {
    if (hitIndex == 1 && onDamageDealt)
        onDamageDealt(std::max(lastDealt_, 0.0f));
}

void SP_261105::AfterHitStep() {
    if (hitIndex == 0 && onHit)
        onHit();
}

void SP_261105::OnClipStart() {
    TableSkillPlay::OnClipStart();
    // The places as the template gives them, kept from the first use so a cut-short slide never shifts them.
    if (!placesKept_) {
        placesKept_ = true;
        for (int k = 0; k < 2; ++k)
            if (engine::GameObject* wing = PartAt({0, k}))
                wingX_[k] = wing->transform()->localPosition().x;
    }
    for (int k = 0; k < 2; ++k)
        if (engine::GameObject* wing = PartAt({0, k})) {
            engine::Transform* t = wing->transform();
            engine::DOKill(t);
            const Vector3 at = t->localPosition();
            t->SetLocalPosition(Vector3{wingX_[k] + (k == 0 ? 20.0f : -20.0f), at.y, at.z});
            engine::DOLocalMoveX(t, wingX_[k], 0.5f)->SetEase(engine::Ease::InExpo);
        }
}

void SP_261105::ParkEffectPool() {
    TableSkillPlay::ParkEffectPool();
    if (!placesKept_)
        return;
    for (int k = 0; k < 2; ++k)
        if (engine::GameObject* wing = PartAt({0, k})) {
            engine::Transform* t = wing->transform();
            engine::DOKill(t);
            const Vector3 at = t->localPosition();
            t->SetLocalPosition(Vector3{wingX_[k], at.y, at.z});
        }
}

engine::GameObject* SP_261027::FigurePart(int figure, int part) const {
    return PartAt({2, figure, part});
}

void SP_261027::OnClipStart() {
    TableSkillPlay::OnClipStart();
    // The places as the template gives them, kept from the first use so a cut-short slide never shifts them.
    if (!placesKept_) {
        placesKept_ = true;
        if (engine::GameObject* field = Child(0))
            fieldScale_ = field->transform()->localScale();
        for (int i = 0; i < 3; ++i) {
            if (engine::GameObject* arrival = FigurePart(i, 0))
                arrivalX_[i] = arrival->transform()->localPosition().x;
            // Clear once, before the first use: each figure shows as it starts over at its arrival.
            if (engine::SkeletonAnimation* figure = FigureOf(PartAt({2, i})))
                figure->SetAlpha(0);
        }
    }
    StartCoroutine(Arrivals(++use_));
}

engine::Routine SP_261027::Arrivals(int use) {
    const auto going = [this, use] { return use == use_ && !stopped_ && !isSkillEnd(); };
    co_await engine::WaitForSeconds{0.2f};
    if (!going())
        co_return;
    if (engine::GameObject* field = Child(0)) {
        field->transform()->SetLocalScale(engine::Vector3::zero);
        engine::DOScale(field->transform(), fieldScale_, 0.6f)->SetEase(engine::Ease::InCubic);
    }
    co_await engine::WaitForSeconds{1.0f};
    for (int i = 0; i < 3; ++i) {
        if (!going())
            co_return;
        if (engine::SkeletonAnimation* figure = FigureOf(PartAt({2, i})))
            figure->Initialize(true);
        ss::CameraShake(20, 0.1f, 0, 0.9f, 2, 0.02f);
        if (engine::GameObject* arrival = FigurePart(i, 0)) {
            ss::PlayParticles(arrival);
            engine::Transform* t = arrival->transform();
            t->SetLocalPosition(
                engine::Vector3{arrivalX_[i] - 300, t->localPosition().y, t->localPosition().z});
            engine::DOLocalMoveX(t, arrivalX_[i], 1.2f);
        }
        co_await engine::WaitForSeconds{0.3f};
    }
}

void SP_261027::AfterHitStep() {
    ss::CameraShake(80, 0.5f, 0, 0.95f, 2, 0.02f);
    ss::PlayParticles(FigurePart(hitIndex, 1));
}

void SP_261027::ParkEffectPool() {
    TableSkillPlay::ParkEffectPool();
    // Whatever a cancel cut short stands where the template puts it for the next use.
    if (!placesKept_)
        return;
    if (engine::GameObject* field = Child(0)) {
        engine::DOKill(field->transform());
        field->transform()->SetLocalScale(fieldScale_);
    }
    for (int i = 0; i < 3; ++i)
        if (engine::GameObject* arrival = FigurePart(i, 0)) {
            engine::Transform* t = arrival->transform();
            engine::DOKill(t);
            t->SetLocalPosition(engine::Vector3{arrivalX_[i], t->localPosition().y, t->localPosition().z});
        }
}

Vector3 SP_261078::FloaterOffset(int floater, float t) {
    using engine::Ease;
    using moves261::BackAndForth;
    constexpr Ease kSine = Ease::InOutSine;
    switch (floater) {
        case 0:
            return {-100 * BackAndForth(t, 1.5f, engine::kDefaultEase, 4),
                    100 * BackAndForth(t, 1.5f, kSine, 4), 0};
        case 1:
            return {150 * BackAndForth(t, 1.5f, kSine, 4), -120 * BackAndForth(t, 1.0f, kSine, 4), 0};
        case 2:
            return {200 * BackAndForth(t, 2.0f, kSine, 4), -100 * BackAndForth(t, 0.7f, kSine, 8), 0};
        default:
            return Vector3::zero;
    }
}

void SP_261078::Awake() {
    TableSkillPlay::Awake();
    for (int i = 0; i < 3; ++i)
        if (engine::GameObject* floater = Floater(i))
            floater->SetActive(false);
}

void SP_261078::OnClipStart() {
    TableSkillPlay::OnClipStart();
    if (!placesKept_) {
        placesKept_ = true;
        for (int i = 0; i < 3; ++i)
            if (engine::GameObject* floater = Floater(i))
                places_[i] = floater->transform()->localPosition();
    }
    StartCoroutine(Drift(++use_));
}

engine::Routine SP_261078::Drift(int use) {
    co_await engine::WaitForSeconds{1.6f};
    if (use != use_ || stopped_ || isSkillEnd())
        co_return;
    // The holder stands at the middle of the field; it stays the play's, so it goes with it.
    engine::GameObject* holder = Child(1);
    if (!holder)
        co_return;
    engine::Transform* field = su::TransformOf(caster)->parent();
    holder->transform()->SetPosition(field ? field->position() : Vector3::zero);
    holder->SetActive(true);
    // Each shows 0.2 s after the one before and drifts until its moves end (at most 8 s).
    constexpr float kShows[3] = {0, 0.2f, 0.4f};
    bool shown[3] = {};
    for (float t = 0; use == use_ && t < 8.4f; t += engine::Time::deltaTime()) {
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* floater = Floater(i);
            if (!floater || t < kShows[i])
                continue;
            if (!shown[i])
                floater->SetActive(true);
            shown[i] = true;
            floater->transform()->SetLocalPosition(places_[i] + FloaterOffset(i, t - kShows[i]));
        }
        co_await engine::NextFrame{};
    }
}

void SP_261078::ParkEffectPool() {
    TableSkillPlay::ParkEffectPool();
    ++use_;
    for (int i = 0; i < 3; ++i)
        if (engine::GameObject* floater = Floater(i)) {
            floater->SetActive(false);
            if (placesKept_)
                floater->transform()->SetLocalPosition(places_[i]);
        }
}

void SP_261080::Awake() {
    TableSkillPlay::Awake();
    for (int part : {0, 1})
        if (engine::GameObject* object = Child(part))
            object->SetActive(false);
    FigureAlpha(Child(0), 0);
}

void SP_261080::OnClipStart() {
    TableSkillPlay::OnClipStart();
    StartCoroutine(FigureDash(++use_));
}

void SP_261080::PutFigureAway() {
    if (engine::GameObject* figure = Child(0)) {
        engine::DOKill(figure->transform());
        FigureAlpha(figure, 0);
        figure->SetActive(false);
    }
}

engine::Routine SP_261080::FigureDash(int use) {
    co_await engine::WaitForSeconds{1.4f};
    engine::GameObject* figure = Child(0);
    if (use != use_ || stopped_ || isSkillEnd() || !figure)
        co_return;
    // Drawn just over the caster, its trail over it; the play's own turn mirrors the way for the enemy side.
    if (BattleUnitCtr* self = caster) {
        ss::EffectLayerSetting(figure, self, 2);
        FigureLayerOn(figure, self, 2);
        ss::EffectLayerSetting(PartAt({0, 0}), self, 3);
    }
    figure->transform()->SetLocalPosition(Vector3{150, -100, 0});
    figure->SetActive(true);
    // Seen as it sets off, fading out over the second half of its dash.
    FigureAlpha(figure, 1);
    FigureClip(figure, "Effect_1", false);
    FadeFigure(figure, 0, 0.5f, 0.5f);
    ShowPart(figure, 0, true);
    // The burst and the figure go 1 s after the end step, past the park, while the caster runs back.
    if (engine::GameObject* burst = Child(1)) {
        burst->SetActive(true);
        KeepPastEnd(burst, 1.0f);
    }
    KeepPastEnd(figure, 1.0f);
    engine::DOLocalMoveX(figure->transform(), 150 + 400, 1.0f)->SetEase(engine::Ease::OutCirc);
    // The trail goes and the figure is clear with the end step, 3 s into the clip.
    co_await engine::WaitForSeconds{1.6f};
    figure = Child(0);
    if (use != use_ || stopped_ || !figure)
        co_return;
    ShowPart(figure, 0, false);
    FigureAlpha(figure, 0);
}

void SP_261098::OnClipStart() {
    TableSkillPlay::OnClipStart();
    ss::CameraZoomInPos(GetMovePosition(Move::Target_Front) * 0.7f, 0.5f, 0.9f, true, false);
    if (caster && mainTarget) {
        su::SetSortingOrder(caster, su::SortingOrder(mainTarget) + 3);
        su::SetHpBarDepth(caster);
    }
    // The end step brings it back to its place and order.
    movesCaster = true;
    StartCoroutine(Lunge(++use_));
}

engine::Routine SP_261098::Lunge(int use) {
    engine::Transform* t = caster ? su::TransformOf(caster) : nullptr;
    if (!t)
        co_return;
    // The dash point is taken as the clip starts, where the main target stands then.
    const Vector3 target = mainTarget ? su::TransformOf(mainTarget)->localPosition() : t->localPosition();
    const Vector3 goal = target + Vector3{-300.0f * static_cast<float>(direction), 0, 0};
    co_await engine::WaitForSeconds{0.2f};
    if (use != use_ || stopped_ || isSkillEnd())
        co_return;
    engine::DOLocalMove(t, goal, 0.5f)->SetEase(engine::Ease::OutSine);
}

void SP_261098::ParkEffectPool() {
    TableSkillPlay::ParkEffectPool();
    ++use_;
}

void SP_261080::ParkEffectPool() {
    TableSkillPlay::ParkEffectPool();
    // The figure, clear by now, goes with its burst a second after the end step; at once for a use cut
    // short.
    if (stopped_)
        PutFigureAway();
    else if (engine::GameObject* figure = Child(0)) {
        engine::DOKill(figure->transform());
        FigureAlpha(figure, 0);
    }
    ++use_;
}

Vector3 SP_261008::FloatOffset(float t, float side) {
    const float rise = std::clamp(t / 2.5f, 0.0f, 1.0f);
    return {150 * side * moves261::BackAndForth(t, 0.5f, engine::Ease::InOutSine, 5), 900 * rise, 0};
}

void SP_261008::OnClipStart() {
    TableSkillPlay::OnClipStart();
    StartCoroutine(Float(0, 1));
    StartCoroutine(Float(1, -1));
}

engine::Routine SP_261008::Float(int child, float k) {
    co_await engine::WaitForSeconds{0.2f};
    engine::GameObject* figure = Child(child);
    if (!figure || stopped_)
        co_return;
    const float side = static_cast<float>(direction);
    engine::Transform* t = figure->transform();
    t->SetPosition(Vector3::zero);
    const Vector3 from = t->localPosition() + Vector3{k * 150 - 300 * side, 40 - 40 * k, 0};
    // It fades in as it rises, and out again as its effect stops.
    if (engine::SkeletonAnimation* sk = FigureOf(figure))
        sk->Initialize(true);
    FigureClip(figure, "animation", true);
    FigureAlpha(figure, 0);
    FadeFigure(figure, 1, 0.5f);
    bool stopped = false;
    for (float at = 0; figure && at <= 2.5f; at += engine::Time::deltaTime()) {
        t->SetLocalPosition(from + FloatOffset(at, side));
        if (!stopped && at >= 2.0f) {
            stopped = true;
            FadeFigure(figure, 0, 0.5f);
            for (auto* particles : figure->GetComponentsInChildren<engine::ParticleSystem>(true))
                particles->Stop();
        }
        co_await engine::NextFrame{};
    }
}

void SP_261087::Awake() {
    TableSkillPlay::Awake();
    if (engine::GameObject* figure = Child(0))
        figure->SetActive(false);
    FigureAlpha(Child(0), 0);
}

Vector3 SP_261087::FlightOffset(float t, float side, Vector3 toEnd) {
    using engine::Ease;
    using moves261::BackAndForth;
    using moves261::Eased;
    if (t < 0.4f)
        return Vector3::zero;
    Vector3 o{45 * side * Eased(Ease::OutQuad, (t - 0.4f) / 0.5f),
              100 * Eased(Ease::OutSine, (t - 0.4f) / 0.25f), 0};
    o.y += -50 * BackAndForth(t - 0.65f, 0.3f, Ease::InOutQuad);
    return o + toEnd * Eased(Ease::InQuad, (t - 0.7f) / 1.0f);
}

void SP_261087::OnClipStart() {
    TableSkillPlay::OnClipStart();
    StartCoroutine(Flight());
}

engine::Routine SP_261087::Flight() {
    engine::GameObject* figure = Child(0);
    if (!figure || !mainTarget)
        co_return;
    const float side = static_cast<float>(direction);
    engine::Transform* t = figure->transform();
    t->SetPosition(su::TransformOf(mainTarget)->position());
    const Vector3 end = t->localPosition() + Vector3{-45 * side, 75, 0};
    const Vector3 start{90 * side, 0, 0};
    t->SetLocalPosition(start);
    if (auto* sk = figure->GetComponent<engine::SkeletonAnimation>(); sk && sk->FindAnimation("Fly"))
        sk->SetAnimation(0, "Fly", false);
    // Where it would stand at 0.7 s without the sweep: the sweep takes it from there to the end point.
    const Vector3 toEnd = end - (start + FlightOffset(0.7f, side, Vector3::zero));
    bool shown = false;
    for (float at = 0; figure && !stopped_ && at < 1.7f; at += engine::Time::deltaTime()) {
        if (!shown && at >= 0.4f) {
            shown = true;
            figure->SetActive(true);
            FigureAlpha(figure, 1);
        }
        t->SetLocalPosition(start + FlightOffset(at, side, toEnd));
        co_await engine::NextFrame{};
    }
    // Gone at the strike; its trail lets its particles run out.
    FigureAlpha(figure, 0);
    if (figure)
        figure->SetActive(false);
}

const Vector3 SP_261099::kStartPoints[kShots] = {
    {-250, 310, 0}, {240, 370, 0},  {-125, 465, 0}, {295, 240, 0},  {-5, 360, 0},
    {155, 500, 0},  {-155, 245, 0}, {130, 315, 0},  {-260, 460, 0}, {60, 465, 0},
};
const Vector3 SP_261099::kLandingPoints[4] = {{-150, 25, 0}, {50, -15, 0}, {-80, -25, 0}, {150, 35, 0}};

void SP_261099::InitHitEffectRoot() {
    TableSkillPlay::InitHitEffectRoot();
    // The shots from the right of the target face the other way; turning is a toggle, so once.
    if (shotsTurned_ || effectPool.size() < static_cast<size_t>(kShots))
        return;
    shotsTurned_ = true;
    for (int i = 0; i < kShots; ++i) {
        engine::GameObject* shot = effectPool[static_cast<size_t>(i)].get();
        if (!shot)
            continue;
        shot->transform()->SetLocalPosition(kStartPoints[i] * 1.2f);
        if (kStartPoints[i].x > 0)
            ss::ReverseEffect(shot, true, true);
    }
}

void SP_261099::OnClipStart() {
    TableSkillPlay::OnClipStart();
    StartCoroutine(Volley(use_));
}

engine::Routine SP_261099::SkillAction() {
    co_await TableSkillPlay::SkillAction();
    // With the end step, whether the use ran its course or its caster fell.
    CasterUi(true);
}

void SP_261099::OnSkillCancle() {
    CasterUi(true);
    TableSkillPlay::OnSkillCancle();
}

void SP_261099::CasterUi(bool shown) {
    if (!caster || uiHidden_ != shown)
        return;
    uiHidden_ = !shown;
    caster->HideCharacterUI(shown);
    caster->BuffEffectOnOff(shown);
}

engine::Routine SP_261099::Volley(int use) {
    co_await engine::WaitForSeconds{1.4f};
    if (use != use_ || stopped_)
        co_return;
    // Out of the shots' way until the end step.
    if (CasterAlive())
        CasterUi(false);
    if (!mainTarget || !hitEffectRoot)
        co_return;
    // The start points stand about the main target of this use.
    hitEffectRoot->SetPosition(su::TransformOf(mainTarget)->position());
    co_await engine::WaitForSeconds{0.1f};
    for (int i = 0; i < kShots; ++i) {
        if (use != use_ || stopped_)
            co_return;
        StartCoroutine(Shot(use, i));
        co_await engine::WaitForSeconds{0.1f};
    }
}

engine::Routine SP_261099::Shot(int use, int i) {
    engine::GameObject* shot =
        static_cast<size_t>(i) < effectPool.size() ? effectPool[static_cast<size_t>(i)].get() : nullptr;
    if (!shot)
        co_return;
    engine::Transform* t = shot->transform();
    t->SetLocalPosition(kStartPoints[i] * 1.2f);
    engine::RandomSource& draw = PresentationRandom(PresentationStream::HitEffect);
    const float k = static_cast<float>(draw.Range(8, 12)) * 0.1f;
    t->SetLocalScale(Vector3{k, k, k});
    shot->SetActive(true);
    // Drawn for every shot, so the fixed landings move no later shot's draws.
    const int x = draw.Range(-150, 150);
    const int y = draw.Range(50, 250);
    const bool fixed = i >= 2 && i <= 8 && i % 2 == 0;
    const Vector3 to =
        fixed ? kLandingPoints[i / 2 - 1] : Vector3{static_cast<float>(x), static_cast<float>(y), 0};
    engine::DOLocalMove(t, to, 1.2f)->SetEase(engine::Ease::InExpo);
    co_await engine::WaitForSeconds{1.2f};
    if (use != use_ || stopped_ || !shot)
        co_return;
    // Over the ground it bursts in the air; on it (or below), on the ground.
    ShowPart(shot, to.y > 50 ? 1 : 2, true);
}

void SP_261099::ParkEffectPool() {
    TableSkillPlay::ParkEffectPool();
    // The bursts put away with the shots, so the next use's shots set off without them.
    for (const auto& shot : effectPool)
        if (shot) {
            ShowPart(shot.get(), 1, false);
            ShowPart(shot.get(), 2, false);
        }
    ++use_;
}

namespace {
// A play class under its own name, unless that name is taken already.
template <class Play>
void Own(std::string_view name) {
    auto& registry = engine::ComponentRegistry::Global();
    if (!registry.Contains(name))
        registry.Register<Play>(std::string(name));
}
}  // namespace

void Register() {
    Own<SP_261006>("SP_261006");
    Own<SP_261026>("SP_261026");
    Own<SP_261090>("SP_261090");
    Own<SP_261017>("SP_261017");
    Own<SP_261018>("SP_261018");
    Own<SP_261003>("SP_261003");
    Own<SP_261086>("SP_261086");
    Own<SP_261027>("SP_261027");
    Own<SP_261078>("SP_261078");
    Own<SP_261080>("SP_261080");
    Own<SP_261008>("SP_261008");
    Own<SP_261087>("SP_261087");
    Own<SP_261011>("SP_261011");
    Own<SP_261021>("SP_261021");
    Own<SP_261012>("SP_261012");
    Own<SP_261015>("SP_261015");
    Own<SP_261024>("SP_261024");
    Own<SP_261093>("SP_261093");
    Own<SP_261098>("SP_261098");
    Own<SP_261099>("SP_261099");
    Own<SP_261101>("SP_261101");
    Own<SP_261102>("SP_261102");
    Own<SP_261105>("SP_261105");
    Own<SP_261023>("SP_261023");
    Own<SP_261095>("SP_261095");
    Own<SP_261089>("SP_261089");
    RegisterSkillPlayRows(PlayRows());
}

}  // namespace family261_timed
