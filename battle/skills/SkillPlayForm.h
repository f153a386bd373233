// The skill play form: an SP_<id> is one row of its family's play table, run by one generic play
// (TableSkillPlay). The row gives the shape (one-shot: a new object per use that removes itself; or
// persistent: made once, reused, reporting the end through isSkillEnd), the ready phase, the skill
// clip, what makes a hit (an event filter or timed steps), the damage split, the hit-effect pool, the
// camera and the sound. A play with steps of its own derives from TableSkillPlay.
//
// Contract:
// - Outcomes land only on the clip's events or the row's timed steps; camera, effects and sound never
//   gate them.
// - Damage split: with events, attack / hitCount to each target at every hit, so a use deals attack to
//   each target; timed steps deal their share of attack each and the shares sum to 1.
// - At the last hit (or at the row's impact moment), in order: onTargetHit then onTargetHit2 for each
//   target, onSkillEnd then onSkillEnd2, then SetSkillAttackEnd on the caster (a row may give onTargetHit
//   at every hit instead).
// - No targets (or a dead caster at an alive step): no hit, no callback, and the play ends. A fallen caster
//   ends a use only where its row tests it (by default after the ready phase and at every later step).
// - A use holds its targets weakly from its start: a target destroyed meanwhile takes no hit, no pooled
//   effect and no callback, and the use goes on for the others.
// - Every use ends through the framework's one end step (SkillEnd for one-shot plays, SkillEndReuse for
//   persistent ones), which restores what the play changed.
// - The pool holds one entry per target and hit for as many units as a side fields.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "battle/skills/SkillPlayBG.h"
#include "battle/skills/SkillTextureScroll.h"
#include "battle/units/BattleUnitView.h"

class SkillTimeline;

namespace engine {
class SkeletonAnimation;
}  // namespace engine

enum class SkillPlayKind { ONE_SHOT, PERSISTENT };
enum class SkillReadyKind { NPC, PLAYER, NONE };
// What makes a hit: (a) alive and "Skill…", (b) alive and any event, (c) "Skill…", (d) any event, (e)
// neither "Smoke…" nor "Ready…" (the normal attack's rule); TIMED: the row's timed steps.
enum class SkillHitRule { SKILL_ALIVE, ANY_ALIVE, SKILL, ANY, NORMAL, TIMED };

// What the last hit runs: the callbacks then the caster's attack end (the usual order), the attack end
// first, the callbacks alone (the unit ends its attack itself when its skill ends), or the end alone.
enum class SkillLastHit { CALLBACKS_THEN_END, END_THEN_CALLBACKS, CALLBACKS_ONLY, END_ONLY };

// The caster's attack flash at each hit, before the targets are struck: UNIT the particle of the caster's
// weapon effect (moved by its attack effect position), OWN the play object's child `flashChild` (its first
// child when it holds no particle itself), at the same bone point without the weapon's offset; PLACED
// that child starts over where it stands, drawn over the caster.
enum class SkillFlash { NONE, UNIT, OWN, PLACED };

// A camera zoom onto a world point, in place of the local zoom: the world origin, or the point `toward`
// of the way from the origin to the caster or the main target.
// DASH: `toward` of the dash's goal through the play less (0, 120) through it (a camera step's: the point the
// use's dash took as it set off).
// BETWEEN: likewise `toward` of the point `between` of the way from the caster's local place to the main
// target's, through the play, less (0, 120) through it.
// MOVE: the approach's destination 30 % of the way to the origin, as the caster set off (a camera step's).
// ACROSS: the caster's world x turned over, times the side, at height 0: the field's far side from it.
// OVER_PLAY: `toward` of the way from the play's point (0, 120) to the main target, both in the world.
// CAMERA_LINE: the camera's world x times the side, at the move point's height + 0.1 (a camera step's).
// PLAY_POINT: `toward` of the play's point `playPoint` in the world (with `casterInPlay`: of the caster's
// local position, read as the zoom starts, taken as a point of the play's object).
enum class SkillZoomAt {
    NONE,
    ORIGIN,
    CASTER,
    MAIN_TARGET,
    DASH,
    BETWEEN,
    MOVE,
    ACROSS,
    OVER_PLAY,
    CAMERA_LINE,
    PLAY_POINT
};
struct SkillPointZoom {
    SkillZoomAt at = SkillZoomAt::NONE;
    float toward = 1;
    float seconds = 0.5f;
    float zoom = 0.9f;
    bool raise = false;           // 45 units up
    bool mainOnly = true;         // only for a main skill
    float between = 0.5f;         // BETWEEN's share of the way from the caster to the main target
    float moment = 0;             // seconds after the clip starts; up to 0.1: with the row's zoom, 0.1 s in
    bool acrossSided = true;      // ACROSS's x times the side; false: turned over alone
    bool beforeReady = false;     // the row's point zoom as the ready phase starts, not with the clip
    engine::Vector3 playPoint{};  // PLAY_POINT's point in the play's space
    bool casterInPlay = false;  // PLAY_POINT's point is the caster's local position, read as the zoom starts
    bool sidedPoint = false;    // PLAY_POINT's x times the caster's side
    bool fromGoal = false;      // BETWEEN's way from the dash's goal, not the caster's place
    bool operator==(const SkillPointZoom&) const = default;
};

// A camera zoom onto a point beside the caster, in place of the row's zoom: (x times the side, y) from it,
// over `seconds`, to `zoom`, `at` seconds after the clip starts.
struct SkillLocalZoom {
    float x = 0;
    float y = 0;
    float seconds = 0.3f;
    float zoom = 0;  // 0: none
    float at = 0;
    bool mainOnly = false;  // a main skill's alone
    bool operator==(const SkillLocalZoom&) const = default;
};

// The skill clip's pace from a moment after it starts.
struct SkillClipPace {
    float at = 0;
    float scale = 1;
    bool operator==(const SkillClipPace&) const = default;
};

// The cut-in's special background behind the units while the clip plays; color -1: none. The values
// are SkillBgColor's and SkillBgEffect's.
struct SkillBackground {
    int color = -1;
    int kind = 0;
    float at = -1;               // TIMED: seconds after the timed steps begin; < 0: as the clip starts
    float offAfterLastHit = -1;  // seconds after the last hit it goes; < 0: the end step takes it away
    bool unsided = false;        // it runs one way whatever the caster's side
    bool operator==(const SkillBackground&) const = default;
};

// A zoom onto the point 30 % of the way from the approach's destination to the scene's origin, raised, as
// the caster sets off; zoom 0: none.
struct SkillMoveZoom {
    float zoom = 0;
    float seconds = 0.5f;
    // A plain zoom to the same size over the same time first, for a play that asks for both (the second
    // then only moves the camera).
    bool plainFirst = false;
    bool operator==(const SkillMoveZoom&) const = default;
};

// The caster's dash after the ready phase: "Run" looping while it moves in 0.5 s of unscaled time to a
// local point (x toward its facing), to its own x on the main target's line, or to the main target's
// place plus a point (x toward its facing). The end step brings it back.
enum class SkillDashTo { NONE, POINT, TARGET_LINE, BEFORE_TARGET };
// Its zoom (at DASH) starts with it; `zoomUp` is added to the goal's y for the point, and with
// `zoomLine` the camera keeps its own x and takes the point's height alone.
struct SkillDash {
    SkillDashTo to = SkillDashTo::NONE;
    engine::Vector3 at{};
    SkillPointZoom zoom;
    float zoomUp = 0;
    bool zoomLine = false;
    // The caster stays: only the dash's zoom runs, where the dash would set off, so the hits keep their
    // moments.
    bool zoomOnly = false;
    // The caster's sorting order once it stands at the goal (the dash's or the row's approach's): `order`,
    // over the main target's with `orderOnTarget`; neither: its own. Its hp bar follows.
    int order = 0;
    bool orderOnTarget = false;
    // Its way back after the clip (the dash's or the approach's): the camera zooms out (`fadeZoomSeconds`;
    // a main skill's only unless `fadeZoomAlways`), the caster fades out, stands at its place with its
    // order again and fades in.
    bool fadeBack = false;
    bool fadeZoomAlways = false;
    // DASH: the point is first moved that share of the way on to the main target's world place.
    float zoomOnTarget = 0;
    // How long the way back's zoom out runs.
    float fadeZoomSeconds = 0.3f;
    // > 0: as it sets off, a main skill's camera moves by (cameraMoveX, cameraMoveY) over that long.
    float cameraMoveSeconds = 0;
    float cameraMoveX = 0, cameraMoveY = 0;
    bool operator==(const SkillDash&) const = default;
};

// Where a shown child stands when it shows: where the template puts it, at the main target plus `offset`,
// or at `offset` in the play object's space (x times the side either way).
// WORLD: at `offset` as a world point. ORIGIN: at the world origin, then moved by the row's own offset in
// the play object's space as it stands (so a mirrored object turns it).
// CASTER_BONE: at the place the caster's bone `placeBone` has in its skeleton, as a local position (where the
// template puts it when the caster's figure has no such bone).
enum class SkillChildPlace { TEMPLATE, MAIN_TARGET, LOCAL, WORLD, ORIGIN, CASTER_BONE };

// An effect that follows a unit's bone for `seconds` once it shows: the caster's (its pelvis bone for
// "Pelvis"), or with `onTarget` the unit it shows at, under which it stands meanwhile (the end of the use
// puts it back); along x alone with `xOnly`; offset (x times the side, y); on real time unless `scaled`.
struct SkillTrack {
    std::string_view bone;  // empty: none
    float seconds = 0;
    bool onTarget = false;
    bool xOnly = false;
    float x = 0, y = 0;
    bool scaled = false;
    bool hideAtEnd = false;
    bool operator==(const SkillTrack&) const = default;
};

// A child of the play object shown for a use: hidden when the play is set up, shown `at` seconds after
// the clip starts, hidden again when the use ends (with the pool); when an `order` is given its particles
// are layered on the caster at that offset (cast, buff and heal effects), or on the main target with
// `orderOnTarget`.
struct SkillShownChild {
    int child = 0;
    float at = 0;
    std::optional<int> order;
    SkillChildPlace place = SkillChildPlace::TEMPLATE;
    engine::Vector3 offset{};
    bool orderOnTarget = false;
    SkillTrack track;
    float hideAt = -1;    // hidden again that many seconds after the clip starts, when later than `at`
    int enemyChild = -1;  // the child shown in its place for a caster not on the player side; < 0: none
    // MAIN_TARGET: a copy of it shows on each further struck target too, placed and layered on that
    // target as the child is on the main target.
    bool eachTarget = false;
    // A bone: as it shows, a copy of it goes to the main target (none when that is the caster), layered
    // there by `order` (its first part just under the target), following the bone by the track and
    // destroyed by its own timer after the track's seconds of real time.
    SkillTrack targetCopy;
    // Once shown it moves to `moveTo` (x times the side) in its parent's space over `moveSeconds`, linear;
    // 0: it stays.
    engine::Vector3 moveTo{};
    float moveSeconds = 0;
    // The figure on it (its skeleton) set up afresh as it shows, turned for a caster not on the player
    // side, playing `figureClip` once from its start (when it has it); with `figureFadeIn` > 0 it fades in
    // from alpha 0 over that time.
    bool figureAfresh = false;
    float figureFadeIn = 0;
    std::string_view figureClip;
    // > 0: as it shows it grows from the uniform scale 1 to its own over that many seconds.
    float growSeconds = 0;
    // A part under the child (a child index, then its child's, ...) shown and hidden in its place; empty:
    // the child itself.
    std::vector<int> part;
    // >= 0: that long after the clip starts the particles of its first child fade out over half a second
    // (one colour over their lifetime, from opaque white to clear), then stop.
    float fadeAt = -1;
    // LOCAL: x as given, not toward the side (a play object turned for the side turns it already).
    bool unsided = false;
    // > 0: as it shows its first child springs up from the scale 0 to 1 over that many seconds (out-back).
    float springSeconds = 0;
    // > 0: as it shows it is handed to the caster, which keeps it that many seconds of real time, past the
    // play's end.
    float casterKeeps = 0;
    // Set: as it shows, the figure on it (or on its first child, when it has none itself) draws on the
    // caster's sorting layer at this order.
    std::optional<int> figureOrder;
    // For a caster not on the player side it shows where it stands with its local x turned over (z 0).
    bool homeTurned = false;
    // > 0: once shown it turns by `turnZ` degrees about z from where it stands over that many seconds of
    // game time, linear, after `turnDelay`.
    float turnSeconds = 0;
    float turnZ = 0;
    float turnDelay = 0;
    // >= 0: the end step leaves it shown and it goes that many seconds after it (at once for a use cut
    // short, or when the next use begins sooner).
    float hideAfterEnd = -1;
    // Hidden first as it shows, so a child shown already starts over.
    bool restarts = false;
    // >= 0: that long after the clip starts its particles stop emitting; it stays shown.
    float stopAt = -1;
    // ORIGIN: the row's offset x times the side.
    bool originSided = false;
    // With `eachTarget`: the copy on the target at list place i shows i times this much after the child.
    float eachApart = 0;
    // Once shown it stays shown: the end step leaves it, and a later use's show finds it shown already.
    bool staysShown = false;
    std::string_view placeBone;  // CASTER_BONE's bone
    bool operator==(const SkillShownChild&) const = default;
};

// Where a pooled hit effect shows about its target: moved by `offset`, then by whole amounts drawn in
// [x0, x1) and [y0, y1) (x first) from the hit effects' presentation stream, by the ranges of the hit's
// turn (hit h takes scatter[h % size]); no draw when there are no ranges, nor for an empty range
// (x0 == x1: that value).
struct SkillScatter {
    int x0, x1, y0, y1;
    bool operator==(const SkillScatter&) const = default;
};
// A part of each pool copy but the pool's first entry placed afresh at set-up: at `at` in its parent's
// space, moved by whole amounts drawn in [x0, x1) and [y0, y1) from the hit effects' presentation stream.
struct SkillCopyPart {
    std::vector<int> path;  // under the copy, a child index, then its child's, ...; empty: none
    engine::Vector3 at{};
    SkillScatter drawn{0, 0, 0, 0};
    bool operator==(const SkillCopyPart&) const = default;
};
struct SkillHitPlace {
    engine::Vector3 offset{0, 75, 0};
    std::vector<SkillScatter> scatter;
    // Moved further by the caster's pelvis point in its skeleton as the hit shows: every target's by (x, y),
    // or with `pelvisOnCaster` only the caster's own, by x toward the side. A caster without the bone
    // moves nothing: the hit stands where the offset alone puts it.
    bool byPelvis = false;
    bool pelvisOnCaster = false;
    // > 0: the entry at this local scale as it shows.
    float scale = 0;
    // The caster's own entry, when the caster is the target, stands at this place in its parent's space
    // (x times the side) instead.
    std::optional<engine::Vector3> casterAt;
    // Hit h's entry stands at fixed[h % size] in its parent's space instead, moved along x by the main
    // target's local x times the side; with `fixedOnLine` at fixed[h % size] in the caster's parent's space,
    // x times the side and y over the main target's local y (its line).
    std::vector<engine::Vector3> fixed;
    bool fixedOnLine = false;
    // A spot is drawn at every `drawEvery`-th hit; the hits between keep their target's last spot.
    int drawEvery = 1;
    // The caster's own entry, when the caster is the target, stands on her and follows this bone of hers.
    SkillTrack casterTrack;
    // As each hit shows, its entry turns about the view axis to whole degrees in [0, 360) drawn from the
    // hit effects' stream after its spot.
    bool spun = false;
    // The offset and its drawn spot in the target's own space, not in the space of the entry's parent (a
    // play object turned for the side would turn them).
    bool inTargetSpace = false;
    bool operator==(const SkillHitPlace&) const = default;
};
// One range for every hit, about the target's spot raised by `up`.
inline SkillHitPlace Scattered(int x0, int x1, int y0, int y1, float up = 75) {
    return {engine::Vector3{0, up, 0}, {{x0, x1, y0, y1}}};
}

// A camera bounce: a yoyo move of `distance` over `seconds` in `count` shrinking swings toward `direction`
// (the camera's BounceDirection: 0 up to 7 down-left; 8 one of the eight drawn from the camera's stream),
// on scaled time.
struct SkillBounce {
    float distance = 0;  // 0: none
    float seconds = 0.1f;
    int count = 1;
    int direction = 8;
    int enemyDirection = -1;  // the direction for a caster not on the player side; < 0: `direction`
    bool operator==(const SkillBounce&) const = default;
};

// A camera step at a moment after the clip starts: a zoom to `size` over `seconds`, a move by (x times the
// side, y) over `seconds`, an axis shake of strength `size` over `seconds` on `axes` with `decay`, or a
// zoom back home over `seconds`.
// ZOOM_AT: a zoom onto the point `point` gives (as a row's point zoom), to `size` over `seconds`.
// BOUNCE: the step's `bounce`.
// ZOOM_LOCAL: a zoom onto the point (x times the side, y) beside the caster, to `size` over `seconds`.
// JOLT: the camera jumps at random within `size` every frame for `seconds`.
enum class SkillCameraKind { ZOOM, MOVE, SHAKE, ZOOM_AT, ZOOM_OUT, BOUNCE, ZOOM_LOCAL, JOLT };
struct SkillCameraStep {
    float at = 0;
    SkillCameraKind kind = SkillCameraKind::MOVE;
    float seconds = 0;
    float size = 0;
    float x = 0, y = 0;
    int axes = 0;
    float decay = 0.98f;
    bool mainOnly = false;  // only for a main skill
    SkillPointZoom point;   // ZOOM_AT's point (its `seconds` and `zoom` are the step's)
    // MOVE along x by (the main target's local x times this - the camera's x) toward the side, when not 0.
    float targetShare = 0;
    SkillBounce bounce;
    bool sided = true;  // MOVE's x is turned toward the caster's side
    // MOVE by the main target's local (x, y) times these, on no side, when either is not 0.
    float targetX = 0, targetY = 0;
    // SHAKE: the pulses at full strength before they start to shrink, and each pulse's length.
    int count = 2;
    float step = 0.02f;
    // Seconds added to `at` for each struck target (a play whose staging lasts by their number); to
    // `seconds`, likewise.
    float atPerTarget = 0;
    float secondsPerTarget = 0;
    // Run once for each struck target (a shake at every shot of a volley that fires one at each).
    bool eachTarget = false;
    bool operator==(const SkillCameraStep&) const = default;
};

// A sound at each hit: SFX(id) at pitch 1 (the time scale when `scaled`), or with a delay the skill-sound
// form, which waits that long first.
struct SkillHitSound {
    int id = 0;
    float delay = 0;
    bool scaled = false;
    bool operator==(const SkillHitSound&) const = default;
};

// How the pool serves the hits: PER_HIT a copy for each target at each hit; PER_TARGET one copy per target,
// placed afresh at every hit and left shown; LAST_HIT one copy per target, shown at the last hit alone,
// with the row's shake.
enum class SkillPoolLayout { PER_HIT, PER_TARGET, LAST_HIT };
// A part of the play object drawn at a fixed order on the caster's sorting layer from set-up on: the child
// at `path` (a child index, then its child's, ...), every particle renderer under it.
struct SkillChildLayer {
    int order = 0;
    std::vector<int> path;
    // Set again after the shown children take their orders at each use, so a part of a shown child keeps
    // this one.
    bool overShown = false;
    bool operator==(const SkillChildLayer&) const = default;
};

// A texture that scrolls from `at` seconds after the clip starts until the use ends (then back at (0, 0)):
// the material of the renderer at `part` (a path as PartAt's), taken at set-up before the pool copies its
// child and given to the renderers at `sharing` too; where a path lies in the pool's child, every copy's
// part at that place shows the same material. Its offset runs to (toX, toY) over each `period` seconds.
struct SkillScroll {
    std::vector<int> part;  // empty: none
    std::vector<std::vector<int>> sharing;
    float toX = 0, toY = 0;
    float period = 1;
    bool unscaled = false;
    float at = 0;
    bool operator==(const SkillScroll&) const = default;
};

struct SkillTimedHit {
    float wait = 0;   // seconds after the previous step (the first: after the clip starts)
    float share = 0;  // of attack, to each target
    int target = -1;  // the index of the one target this step strikes; -1: every target
    int places = 0;   // the formation positions this step strikes (bit p for POS p); 0: every one
    bool operator==(const SkillTimedHit&) const = default;
};

// The skin a summoned figure (the skeleton on the part at `path`) starts in, chosen once at set-up, for a
// caster on the player's side whose owned unit has link 1.
struct SkillLinkedSkin {
    std::vector<int> path;
    std::string_view skin;  // empty: none
    bool operator==(const SkillLinkedSkin&) const = default;
};

// The caster's rush while its clip plays: `at` seconds after the clip starts (none below 0) it is drawn
// over the main target by `order` and moves in `seconds` (out-sine) from where it stands to the main
// target's place plus (x toward its facing, 0); with a `zoom` the camera zooms onto the point 30 % of the
// way from the approach's destination in front of the main target to the origin, as the caster sets off.
// The end step brings it back.
struct SkillRush {
    float at = -1;
    float seconds = 0.5f;
    float x = 0;
    int order = 3;
    SkillMoveZoom zoom;
    bool operator==(const SkillRush&) const = default;
};

// Where a use tests that its caster still stands, and ends there when it has fallen: as it starts (before
// its ready phase), right after the ready phase, and at each later moment (the timed steps and their lead,
// the shown children, zooms, camera steps and scroll). A use that tests nowhere plays to its end whatever
// befalls its caster; a play with steps of its own may end the use at a test of its own (Stop).
struct SkillCasterTests {
    bool atStart = false;
    bool afterReady = true;
    bool midPlay = true;
    // Right before the end step: a fallen caster's use ends without its staged way back, and the end step
    // leaves the caster as it fell.
    bool atEnd = false;
    bool operator==(const SkillCasterTests&) const = default;
};
// A use that tests its caster as it starts alone, right after its ready phase alone, or nowhere.
inline constexpr SkillCasterTests kCasterTestedAtStart{
    .atStart = true, .afterReady = false, .midPlay = false};
inline constexpr SkillCasterTests kCasterTestedAfterReady{
    .atStart = false, .afterReady = true, .midPlay = false};
inline constexpr SkillCasterTests kCasterTestedNowhere{
    .atStart = false, .afterReady = false, .midPlay = false};

// What decides the battle in a play row: the play's shape and ready phase, its approach, what makes a
// hit and when, the split of the power and whom the hits strike, the callbacks and their order, where
// the caster is tested and how long a use holds. A change to any of these can change a battle's course.
struct SkillPlayOutcome {
    SkillPlayKind kind = SkillPlayKind::ONE_SHOT;
    SkillReadyKind ready = SkillReadyKind::NPC;
    SkillPlayBG::MovePosition move = SkillPlayBG::MovePosition::None;  // the approach after the ready phase
    SkillDash dash;  // or a dash of the play's own; the clip waits for it, so it moves the hits too
    // The caster's skill clip: it shows the skill, and its events are the hits (and its length the hold)
    // of a row that is not timed.
    std::string_view clip = "Skill";
    SkillHitRule hits = SkillHitRule::SKILL_ALIVE;
    std::optional<SkillHitRule> counted;  // how the hits of a use are counted, when not by `hits`
    std::vector<SkillTimedHit> timed;
    // It shows behind the units, and a timed row's background moment is a step at which its caster is
    // tested; a play with a course of its own may end by its going.
    SkillBackground background;
    float endDelay = 0;
    float targetSpacing = 0;  // timed steps: the targets struck one after another, that many seconds apart
    // Seconds the play holds after its clip starts; 0: the clip's end + `holdPastClip` (timed: the last
    // step's + `leastHold`).
    float hold = 0;
    bool deals = true;  // false: the hits only show and call back (the logic's effects or heals do the rest)
    bool firstTargetOnly = false;  // only the first target is struck (and shown the hit)
    SkillLastHit lastHit = SkillLastHit::CALLBACKS_THEN_END;
    bool mainTargetOnly = false;  // the hits strike the main target alone, whatever the list holds
    // TIMED: the last hit's callbacks (in `lastHit`'s order) at this many seconds after the timed steps
    // begin, before, between or after the hits; < 0: with the last hit.
    float impact = -1;
    // onTargetHit for each target at every hit, not only at the last (with `callbackOnStrike`: right after
    // the target's own strike of the hit, not after the whole hit).
    bool targetCallbackEachHit = false;
    // TIMED: seconds added to `impact` for each struck target (callbacks that wait on every target's strike).
    float impactPerTarget = 0;
    // TIMED: the least the play holds after its last step (or its callbacks, when later) before its way
    // back and the end step.
    float leastHold = 0.5f;
    // >= 0: the caster's attack end at this moment after the clip starts, not with the last hit.
    float attackEndAt = -1;
    // TIMED: each further struck target's strike of a step comes that much after the one before's, the
    // steps' own moments unmoved (the next step's wait counts from the step, not from its last strike);
    // with `lagShared` the struck targets share it (each lag / their number after the one before).
    float targetLag = 0;
    bool lagShared = false;
    // Each target's callbacks (onTargetHit, onTargetHit2) right after its own last strike (the last hit's,
    // or its last TIMED step's where the steps after it strike other targets only), the use's own
    // (onSkillEnd, onSkillEnd2, the attack end) after the last target's. With `targetCallbackEachHit`:
    // onTargetHit right after each of its strikes.
    bool callbackOnStrike = false;
    // Its way out right after the callbacks: a main skill's camera out over 0.3 s, the teammates back and
    // the caster's appear routine run to its end, before the end step (which finds the camera home).
    bool appearsBack = false;
    // The pace of the skill clip's track entry (so of its hit events too).
    float clipTimeScale = 1;
    // The play object itself turned for the enemy side, once at set-up, its particles keeping their
    // facing: its space is turned already, so its children's local places and moves and the bone tracks
    // of effects under it take their x as given. The flights of a play with a course of its own cross
    // that space, so their strikes' moments follow it.
    bool turnsObject = false;
    SkillCasterTests casterTests;
    // onSkillEnd then onSkillEnd2 right after every hit, not once at the last (the attack end stays there).
    bool callbacksEachHit = false;
    // >= 0, a row whose hits are its clip's events: the play holds until the caster's attack has ended and
    // this long after it (by the clip's end + 0.5 when it never ends), not for `hold`.
    float afterAttackEnd = -1;
    // A rush while the clip plays, in place of an approach before it.
    SkillRush rush;
    // Without a `hold`, a row whose hits are its clip's events holds this long past the clip's end.
    float holdPastClip = 0.5f;
    // The timed steps count from the clip's start, with no lead before them (a step at 0 comes with the
    // clip), and a play's own lead (StepsLead) is counted from that start too.
    bool stepsWithClip = false;
    bool operator==(const SkillPlayOutcome&) const = default;
};

// What only shows a play: the clips, zooms and camera steps, the pooled hit effects and their places,
// the layers and mirroring, scrolls, shakes, sounds, backgrounds, flashes, the cut-in and the skins. A
// change to any of these leaves the battle's course as it is.
struct SkillPlayStaging {
    bool hideOthers = false;  // HideOtherUnits(keep the targets, unless fadeTargets) before the ready phase
    SkillMoveZoom moveZoom;
    // A camera step before the ready phase: ZoomLocal(readyZoomX·d, 0; 0.3; 0.9); 0: none.
    float readyZoomX = 0;
    std::string_view backClip;  // queued once after the clip when the caster has it ("Skill_Back")
    std::string_view loopClip = "Idle";
    std::string_view hitEffect;  // template of SkillPrefabManagerBG pooled per target and hit; empty: none
    // The templates of the hits by turn (hit h takes hitEffectTurns[h % size]), in place of hitEffect.
    std::vector<std::string_view> hitEffectTurns;
    int hitEffectChild = -1;  // or the play object's child at that index
    float zoom = 0.9f;        // ZoomLocal(zoomAt with x·d; zoomSeconds; zoom); 0: none
    engine::Vector3 zoomAt{200, 0, 0};
    float zoomSeconds = 0.3f;
    bool zoomMainOnly = false;  // the local zoom only for a main skill
    float shake = 0;            // camera shake strength at each hit; 0: none
    bool mirror = false;        // the pool's template is turned for the enemy side
    // What else is turned for the enemy side, once, at set-up: children of the play object by index,
    // kPlayObject the play object itself (whose children's local places, moves and bone tracks then take
    // their x as given, as under `turnsObject`).
    std::vector<int> mirrorChildren;
    SkillFlash flash = SkillFlash::NONE;
    int flashChild = 0;
    float flashDx = 0;  // added to the flash's x
    SkillPointZoom pointZoom;
    SkillLocalZoom localZoom;
    std::vector<SkillShownChild> shownChildren;
    SkillHitPlace hitPlace;
    // Where the pooled hits show at the last hit (when `placesLast`), else at the targets of odd places in
    // the list (when `placesOdd`); otherwise `hitPlace`.
    SkillHitPlace lastPlace, oddPlace;
    bool placesLast = false, placesOdd = false;
    float shakeSeconds = 0.3f;             // how long the per-hit shake lasts
    std::vector<SkillHitSound> hitSounds;  // played in turn after each hit's shake
    bool fadeTargets = false;              // with hideOthers: the targets fade too (HideOtherUnits(false))
    float cutInTime =
        0;  // the cut-in held at least this long (SkillCutInCtr::SetTime) before the ready phase
    std::vector<SkillCameraStep> cameraSteps;  // run with the row's presentation as the clip starts
    int enemyHitEffectChild =
        -1;               // the child pooled in place of hitEffectChild for the enemy side; < 0: none
    SkillTrack hitTrack;  // one-shot plays: each pooled hit follows the bone of the target it shows at
    SkillPoolLayout pool = SkillPoolLayout::PER_HIT;
    bool readyCentered = false;  // the non-player ready effect at the play's origin, not under the pelvis
    float poolScale = 0;         // > 0: the pool's copies at this local scale
    int hitOrder = 3;            // a pooled hit's offset over its target
    bool hitPartBehind = false;  // its first part drawn behind its target (the target's order - 1)
    // Set once, in order, before the pool copies its child (a later part overrides an earlier one's).
    std::vector<SkillChildLayer> childLayers;
    std::string_view lastHitEffect;  // with hitEffectTurns: the last hit's template in place of its turn's
    SkillBounce hitBounce;           // at each hit, after its shake
    SkillScroll scroll;
    bool jolt = false;        // the shake at each hit jumps at random every frame (no axis pulses)
    float shakeDecay = 0.9f;  // how each axis pulse of the shake at each hit shrinks
    // > 0 (one-shot plays): each pooled hit is handed to its target for that many seconds of real time,
    // outliving the play; it goes with its target too.
    float handedSeconds = 0;
    SkillLinkedSkin linkedSkin;
    // TIMED, PER_TARGET pool: each target's copy shows that long before its first strike, placed as a
    // strike places it, and stays; the strikes leave it as it stands.
    float poolAhead = 0;
    // The pooled hits layered over the caster's order (hitOrder over it), not their targets'.
    bool hitOrderOnCaster = false;
    // With `handedSeconds`: the handed hits' time is game time, not real time.
    bool handedGameTime = false;
    // The skill clip loops (until the back clip's queue takes over).
    bool clipLoops = false;
    // Seconds after the clip starts at which the back clip (when the caster has it) and the loop clip are
    // queued behind it; < 0: both queued as the clip starts.
    float backClipAt = -1;
    // Children of the play object by index turned half round about y for the enemy side, once at set-up,
    // their particles as they are (unlike `mirrorChildren`).
    std::vector<int> turnedChildren;
    // A pooled copy shown again at a later hit is hidden first, so its particles start over.
    bool hitsRestart = false;
    // The back clip queued behind the skill clip loops (until the loop clip's queue takes over).
    bool backClipLoops = false;
    // The skill clip's pace changed at moments after it starts (a slowed charge).
    std::vector<SkillClipPace> clipPaces;
    // Nothing is queued behind the skill clip: it holds its last pose until `backClipAt`, where the back
    // clip cuts in with the loop clip queued behind it (the loop clip alone without a back clip).
    bool clipAlone = false;
    // The play object stands at this place under the caster from set-up on (x times the side).
    std::optional<engine::Vector3> playAt;
    // That long after the clip starts every struck target but the caster plays `allyClip` once, then the
    // clip it played before, looping (one without that clip plays its own again); empty: none.
    std::string_view allyClip;
    float allyClipAt = 0;
    // The pooled hits keep the orders their template's parts have instead of taking their targets'.
    bool hitKeepsOrder = false;
    // With `hitPartBehind`: how far under its target the first part is drawn.
    int hitPartBelow = 1;
    // > 0: the pool's blocks start over after that many hits (a second wave shows the first's copies
    // again).
    int poolCycle = 0;
    // The loop clip of a caster whose owned unit is linked (its link not 0); empty: `loopClip` for all.
    std::string_view linkedLoopClip;
    // Children of the play object hidden as it is made and never shown (parts it only keeps).
    std::vector<int> hiddenChildren;
    // The skill's own sound from the sound table (by the level row's skill id) as the clip starts.
    bool skillSound = false;
    // How long the end step takes to give the camera back.
    float endZoomOut = 0.5f;
    // A one-shot play's effects run on the battle's time, not on real time.
    bool battleTimeEffects = false;
    // The hits of a use (by their index) that show no pooled effect.
    std::vector<int> unshownHits;
    SkillCopyPart copyPart;
    // The loop clip queued behind the skill clip (and its back clip) plays once, not looping.
    bool loopOnce = false;
    // > 0: each pooled hit's part at `hitPartHidden` (a path under it) is hidden that long after it shows.
    std::vector<int> hitPartHidden;
    float hitPartHiddenAfter = 0;
    bool operator==(const SkillPlayStaging&) const = default;
};

// One play's row: its outcome and its staging apart, read as one row (row.hits, row.clip).
struct SkillPlayRow : SkillPlayOutcome, SkillPlayStaging {
    int id = 0;
    bool operator==(const SkillPlayRow&) const = default;
};
;

// A row from a family's builder with the values of its own set where it stands, so each row of a table
// reads whole in one place.
template <class Row, class Set>
Row PlayRowWith(Row row, Set&& set) {
    set(row);
    return row;
}

class TableSkillPlay : public SkillPlayBG {
  public:
    // Units a side can field: the per-target pools hold this many.
    static constexpr int kMaxTargets = 6;
    static constexpr int kPlayObject = -1;
    // The timed steps begin this long after the clip starts, with the row's zoom: a row whose moments
    // count from the clip's start takes it off (StepsFromClip).
    static constexpr float kStepsLead = 0.1f;

    int hitIndex = 0;
    int hitCount = 1;

    const SkillPlayRow* Row() const;
    void UseRow(const SkillPlayRow* row) { row_ = row; }

    // As the object is made: binds the row's shown children and hides them and the pool's child.
    void Awake() override;
    void Start() override;
    engine::Routine SkillAction() override;
    void InitHitEffectRoot() override;
    void OnDestroy() override;
    virtual void OnAttackEvent(engine::TrackEntry& entry, const engine::SkeletonEvent& event);

    // Whether an event of the skill clip is a hit under the row's rule.
    bool IsHit(std::string_view eventName) const;
    // The hits of one target in a use, counted on the caster's clip by the row's rule.
    int CountHits();

    // A wait until `at` seconds after the use's clip started, for a routine of the use that runs its
    // moments from there: the frames its waits end on never add up.
    engine::WaitForSeconds UntilClipAt(float at) const;
    // The timed step being struck: its own moment on the battle's clock (< 0: none, an event's hit).
    double StrikeDueAt() const { return strikeDueAt_; }

  protected:
    engine::Routine OneShot();
    // The row's shown children, hidden until their moment after the clip starts.
    void BindShownChildren();
    // The ready phase, the clip and its hits; false when the play was stopped (dead caster).
    engine::Routine Perform();
    void BuildPool();
    // The row's set-up presentation: the mirrored children, once per play.
    void MirrorForSide();
    // The summoned figure's skin of the caster's link, once per play.
    void LinkedSkin();
    // The row's dash, to its end.
    engine::Routine Dash();
    // The row's rush while the clip plays, from its moment.
    engine::Routine Rush();
    // The caster's order where the dash or the approach took it, by the row's dash.
    void StandAtGoal();
    // Where the row's dash goes (the caster's local space), and its zoom as it sets off.
    engine::Vector3 DashGoal() const;
    void DashZoom(engine::Vector3 to);
    // The row's special background, as the clip starts (a play with a course of its own calls it too);
    // false when a timed row shows it at one of its steps instead.
    bool RowBackground();
    // The row's presentation as the clip starts: its special background, its shown children, its local
    // zoom at a moment and its camera steps (a play with a course of its own calls it too); false when a
    // timed row shows its background at one of its steps instead.
    bool ClipPresentation();
    void ParkEffectPool() override;
    // The row's zoom as the clip starts: its point zoom, else its local zoom.
    void ZoomForClip();
    // One camera step, now (a play with a timeline of its own runs its steps through it too).
    void CameraStep(const SkillCameraStep& step);
    // The zoom onto the approach's destination as the caster sets off; the point is kept for MOVE zooms.
    void ApproachZoom(MovePosition kind, const SkillMoveZoom& zoom);
    engine::Vector3 ZoomPoint(const SkillPointZoom& zoom) const;
    // The row's flash, at the start of each hit.
    void RowFlash();
    // The particle of an OWN flash: the row's `flashChild`; a play whose flash is made elsewhere overrides
    // it.
    virtual engine::GameObject* OwnFlash() const;
    // Where this hit's pooled effect shows about the target at `index`, by the row's places.
    engine::Vector3 HitOffset(size_t index) const;
    // Whether a target's pooled effect shows at this hit (its damage lands either way).
    virtual bool ShowsStrike(size_t /*index*/) { return true; }
    // A hit on every struck target, or on the one at `only` (>= 0), or on those standing at `places`
    // (bit p for POS p; 0: any).
    void Hit(float share, int only = -1, int places = 0);
    // One target's part of a hit (its pooled effect and its damage), and the hit's end (the count, and
    // at the last hit the callbacks).
    void StrikeTarget(size_t index, float share);
    void EndHit();
    // The place of the pooled hit of the target at `index` at the current hit.
    const SkillHitPlace& PlaceOf(const SkillPlayRow& row, size_t index) const;
    // Right after the last hit's callbacks: a play that shows what they brought about.
    virtual void AfterLastHit() {}
    // The last hit's callbacks and attack end, in the row's order (a play whose callbacks wait on hits
    // still landing after the last step defers them).
    virtual void LastHit();
    // Whether no later hit of the use strikes the target at `index`.
    bool LastStrikeOf(size_t index) const;
    // The targets each hit strikes: all, or the first alone.
    size_t StruckCount() const;
    // One hit of `amount` on a target: OnDamageForSkill; a play with another damage call overrides it.
    virtual void DealDamage(BattleUnitCtr* target, float amount);
    // The amount of one hit on that target from its share of attack; a play whose power depends on the
    // target overrides it.
    virtual float HitAmount(BattleUnitCtr* /*target*/, float amount) { return amount; }
    // After each target's share of a hit (a play that calls back at every hit overrides it).
    virtual void OnStrike(BattleUnitCtr* /*target*/) {}
    // Right after the skill clip is set (a play with a routine of its own beside the clip starts it here).
    virtual void OnClipStart() {}
    // Right after the row's shown child `index` has been placed and shown (a play that moves it on its
    // own way starts it here).
    virtual void OnChildShown(size_t /*index*/, engine::GameObject* /*child*/) {}
    // After the clip and its hits of a use that ran to its end, before the end step (a play that stages
    // its own way back waits here).
    virtual engine::Routine Closing();
    // After each hit step has struck every target, before the last step's callbacks; hitIndex is the step's.
    virtual void AfterHitStep() {}
    // Seconds the timed steps (and the moments counted from them) wait beyond the row's: a play whose
    // staging ahead of its steps lasts by its number of targets.
    virtual float StepsLead() const { return 0; }
    bool CasterAlive() const;
    // The use was stopped, or its row tests its caster mid-play and the caster has fallen.
    bool Halted() const;
    // The row's test of its caster right before the end step.
    void TestCasterAtEnd();
    // Ends the use at the next moment it reaches (a play's own test of its caster).
    void Stop() { stopped_ = true; }
    // The use's target at `index` (the main target for a row that strikes it alone), held since the use
    // began: null once its unit is gone, so a target destroyed mid-play is skipped.
    BattleUnitCtr* TargetAt(size_t index) const;
    BattleUnitCtr* MainTarget() const;
    // The last hit's callbacks for the targets still standing in the field, then the use's own.
    void HeldCallbacks();
    // The row's sounds of a hit, in turn (a play that shows a hit again plays them again).
    void PlayHitSounds();
    engine::GameObject* Child(int index) const;
    // Shows or hides the effect's child at that index, when it has one.
    static void ShowPart(engine::GameObject* effect, int part, bool shown);
    // Starts an effect following a bone by `track` (`on` the unit it shows at).
    void Track(engine::GameObject* effect, const SkillTrack& track, BattleUnitCtr* on);
    // The side an x offset in the space of the effect's parent is turned by: none in a play object the
    // row turns for the side (`turnsObject`, or the object among `mirrorChildren`), else the caster's side.
    float SideUnder(const engine::GameObject* effect) const;

    bool stopped_ = false;

  private:
    engine::Routine BackgroundOff(float delay);
    engine::Routine AttackEndAt(float at);
    engine::Routine QueueBackAt(float at);
    // The row's clip on every struck target but the caster, at its moment.
    engine::Routine AllyClips(int use);
    // A struck target's pooled copy where the row's place puts it for this hit.
    void PlaceStrike(engine::GameObject* fx, size_t index, BattleUnitCtr* target);
    // The spot each target's hits were last drawn at (a place that keeps it for the hits between).
    mutable std::vector<engine::Vector3> drawnSpot_;
    // The row's pooled copies shown ahead of their first strikes, `first` seconds after the timed steps
    // begin for the first target and `apart` later for each further one.
    engine::Routine PoolAhead(int use, float first, float apart);
    // A struck target's pooled copy, placed and shown for the current hit.
    void ShowStrike(size_t index, BattleUnitCtr* target);
    engine::Routine HideHitPart(engine::Ref<engine::GameObject> fx, int use);
    static engine::GameObject* PartUnder(engine::GameObject* object, const std::vector<int>& path);
    // Seconds between two struck targets' strikes of one step, for a spaced or lagged row.
    float TargetApart() const;
    // What the timed steps' moments share while they run.
    struct TimedRun {
        float impact = -1;      // the last hit's callbacks, since the steps began (none below 0)
        bool shown = false;     // the background is on
        bool called = false;    // the last hit has called back
        bool striking = false;  // the step under way strikes its targets one by one
        float apart = 0;
        float hold = 0;
    };
    // The timed steps as moments on the steps' own clock (SkillTimeline::Clock::REACHED).
    void TimedSteps(SkillTimeline& timeline, TimedRun& run);

    mutable const SkillPlayRow* row_ = nullptr;
    engine::Routine ShowChildren(int use);
    engine::Routine LocalZoomAt(int use);
    engine::Routine CameraSteps(int use);
    void Bounce(const SkillBounce& bounce) const;

    bool poolBuilt_ = false;
    // The use's targets and main target as it began, held weakly.
    void HoldTargets();
    std::vector<KeptUnit> held_;
    KeptUnit heldMain_;
    // The row's shown children by its order, then their enemy-side variants.
    std::vector<engine::Ref<engine::GameObject>> shown_;
    std::vector<engine::Vector3> shownHome_;                // where each shown child stands in the template
    std::vector<engine::Ref<engine::GameObject>> onUnits_;  // effects put under a unit to follow its bone
    engine::Vector3 dashPoint_{};  // the point of this use's dash zoom, taken as it set off
    engine::Vector3 movePoint_{};  // the point of this use's move zoom, taken as it set off
    bool mirrored_ = false;
    double clipStartedAt_ = 0;  // when the use's clip started, on the battle's clock
    double stepsBegin_ = 0;     // when its timed steps count from
    double strikeDueAt_ = -1;   // the timed step being struck: its own moment (< 0: none)
    int shownUse_ = 0;          // counts the parked uses, so a late moment of an ended use shows nothing

  public:
    // The part of the play object at a path of child indices (its first as found when the component
    // woke); none when the object has no such part.
    engine::GameObject* PartAt(const std::vector<int>& path) const;
    // A caster cancelled while a staged way back had it faded out shows again.
    void OnSkillCancle() override;

  protected:
    // The clip the caster loops on after its skill clip (a play with an idle of its own overrides it).
    virtual std::string_view LoopClip() const;
    float EndZoomOutSeconds() const override;
    // Whether a staged way back has the caster faded out right now.
    bool FadedOut() const { return fadedOut_; }
    // A play whose cancel leaves the skill time scale as it is sets it before its object goes.
    bool keepsSkillTimeScale_ = false;
    // The skill clip's entry at those paces at their moments of the use under way.
    engine::Routine ClipPaces(engine::TrackEntryPtr entry, std::vector<SkillClipPace> paces);
    // The pool's entry of the target at `index` at the current hit, by the row's layout.
    size_t PoolSlot(size_t index) const;
    // The way back a play stages itself: the caster fades out, stands at its place with its order again
    // and fades in. Nothing for a fallen caster.
    engine::Routine FadeBack();

  private:
    engine::Routine PointZoomAt(int use);

    bool fadedOut_ = false;

    // The row's scroll: its material from set-up on, started at its moment, stopped as the use ends.
    void TakeScrollMaterial();
    void ShareScrollWithPool();
    engine::Routine ScrollAt(int use);
    void StopRowScroll();
    int scrollUse_ = 0;
    std::shared_ptr<engine::Material> scrollMaterial_;
    SkillTextureScroll rowScroll_;
    // A shown child's copies on the other struck targets, for the use that showed them.
    void ShowOnEachTarget(engine::GameObject* child, const SkillShownChild& c);
    engine::Routine ShowEachCopyLater(engine::Ref<engine::GameObject> copy, SkillShownChild c,
                                      KeptUnit target, float delay, int use);
    void CopyOntoMainTarget(engine::GameObject* child, const SkillShownChild& c);
    // The particles on `part` fade to clear over half a second, then stop.
    static void FadeParticles(engine::GameObject* part);
    std::vector<engine::Ref<engine::GameObject>> eachCopies_;
    size_t poolStride_ = 0;  // the entries a hit's block holds when not the struck targets' number
    std::map<const engine::GameObject*, engine::Vector3> ownScale_;  // a growing child's scale as made

  public:
    bool RowScrolling() const { return rowScroll_.running(); }
    const std::shared_ptr<engine::Material>& RowScrollMaterial() const { return scrollMaterial_; }
    void OnDisable() override;
    // A summoned figure: the skeleton on a part of the play (none for a part without one, so a template
    // without the figure's skeleton shows its effects all the same).
    static engine::SkeletonAnimation* FigureOf(engine::GameObject* part);
    // Its alpha at once; or faded from where it stands to `to` over `seconds` of game time, after `delay`.
    static void FigureAlpha(engine::GameObject* figure, float alpha);
    static void FadeFigure(engine::GameObject* figure, float to, float seconds, float delay = 0);
    // Its renderer on a unit's sorting layer at that unit's order + `offset`; or on the caster's layer at
    // a fixed order.
    static void FigureLayerOn(engine::GameObject* figure, BattleUnitCtr* unit, int offset);
    void FigureLayerFixed(engine::GameObject* figure, int order) const;
    // The persistent end step, with the clocks of the parts kept past it: every play of the form that
    // ends this way, through its own steps or the form's, keeps them.
    void SkillEndReuse(float delay);

  protected:
    // A part shown for this use that the end step leaves shown, going `seconds` after it. Only a use that
    // ends through SkillEndReuse (or starts the clocks itself) keeps it: otherwise the park puts it away.
    void KeepPastEnd(engine::GameObject* part, float seconds);
    // The clocks of the parts kept past the end step start now (none for a use cut short).
    void StartPastEndClocks();

  private:
    struct PastEnd {
        engine::Ref<engine::GameObject> part;
        float seconds = 0;
        bool running = false;  // its clock started with the end step
    };
    // The parts of the latest use kept past its end step; `pastEndUse_` counts the end steps, so a clock
    // of an earlier one puts nothing away.
    std::vector<PastEnd> pastEnd_;
    int pastEndUse_ = 0;
    engine::Routine HidePastEnd(engine::Ref<engine::GameObject> part, float seconds, int use);
    // Hidden, and a shown child back at its place in the template.
    void PutPartAway(engine::GameObject* part);
    // What an earlier use left shown past its end, at once (a new use begins).
    void PutPastEndAway();
};

namespace skill_plays {
const SkillPlayRow* RowOf(std::string_view className);
}  // namespace skill_plays

// Timed steps given as {moment after the clip starts, share, target, places}: each step's wait from the
// one before, the first's from the steps' start (kStepsLead after the clip's).
std::vector<SkillTimedHit> StepsFromClip(std::vector<SkillTimedHit> atClip);
// A moment after the clip starts as the steps' clock counts it (a timed row's impact or background).
constexpr float OnStepsClock(float atClip) {
    return atClip - TableSkillPlay::kStepsLead;
}

// Registers "SP_<id>" for every row; the same row again changes nothing; a name already registered keeps
// its class. Throws std::invalid_argument, naming the class, for an id that already holds another row.
void RegisterSkillPlayRows(std::span<const SkillPlayRow> rows);
// Puts each row over whatever row its id holds, said out loud: for a test's stand-in plays over the
// program's own; nothing in the program calls it.
void ReplaceSkillPlayRows(std::span<const SkillPlayRow> rows);
