#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "battle/presentation/SkillCutInCtr.h"
#include "skills/271-281/Family281.h"
#include "skills/271-281/Plays281.h"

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

// A play whose hits are timed: `n` hits of `share` each, `wait` apart, the first `first` seconds after the
// clip starts; `deals` false: the steps only call back.
SkillPlayRow Timed(int id, Kind kind, std::string_view clip, int n, float share, float wait, float first,
                   bool deals = true) {
    SkillPlayRow r = Events(id, kind, clip, Rule::TIMED);
    for (int i = 0; i < n; ++i)
        r.timed.push_back({i == 0 ? OnStepsClock(first) : wait, share});
    r.deals = deals;
    return r;
}

// The last hit's callbacks `at` seconds after the clip starts, and the end `hold` seconds after them (or
// after the last hit, when later).
SkillPlayRow Calls(SkillPlayRow r, float at, float hold) {
    r.impact = OnStepsClock(at);
    r.leastHold = hold;
    return r;
}

// The end `hold` seconds after the last hit.
SkillPlayRow Ends(SkillPlayRow r, float hold) {
    r.leastHold = hold;
    return r;
}

// Held until `hold` seconds after the clip starts.
SkillPlayRow Held(SkillPlayRow r, float hold) {
    r.hold = hold;
    return r;
}

SkillPlayRow Ready(SkillPlayRow r, SkillReadyKind ready, bool hideOthers = false) {
    r.ready = ready;
    r.hideOthers = hideOthers;
    return r;
}

// The shared hit effect pooled per target and hit, and the camera's shake at each hit.
SkillPlayRow Look(SkillPlayRow r, std::string_view hitEffect, float shake) {
    r.hitEffect = hitEffect;
    r.shake = shake;
    return r;
}

// The play object's child that serves as its pooled hit effect.
SkillPlayRow Child(SkillPlayRow r, int index) {
    r.hitEffectChild = index;
    return r;
}

// The sounds at each hit.
SkillPlayRow Sounds(SkillPlayRow r, std::vector<SkillHitSound> sounds) {
    r.hitSounds = std::move(sounds);
    return r;
}
// Made where used: the rows are built while other units start up.
std::vector<SkillHitSound> Blunt() {
    return {{922053}};
}
std::vector<SkillHitSound> GunSounds() {
    return {{923051}, {922054}};
}

// How long its shake at each hit lasts.
SkillPlayRow Shaken(SkillPlayRow r, float seconds) {
    r.shakeSeconds = seconds;
    return r;
}

SkillPlayRow Moving(SkillPlayRow r, Move move) {
    r.move = move;
    return r;
}

// Where its pooled hits show at their targets.
SkillPlayRow Placed(SkillPlayRow r, SkillHitPlace place) {
    r.hitPlace = std::move(place);
    return r;
}
const SkillHitPlace kSpread = Scattered(-60, 60, -45, 60, 75);  // about the target's middle
const SkillHitPlace kLine = Scattered(-60, 60, -15, 15, 0);     // along its feet
const SkillHitPlace kAtTarget = Scattered(0, 0, 0, 0, 0);
// About the targets' middle on even hits and along their feet on odd ones.
const SkillHitPlace kByTurns{engine::Vector3{}, {{-60, 60, 20, 135}, {-60, 60, -15, 15}}};

// The zoom beside the caster `at` seconds into the clip, in place of the one as it starts; size 0: no
// zoom of the row's own. The hit-event plays zoom half a second in, the timed ones with their throws,
// blows, strikes or special backgrounds.
SkillPlayRow ZoomsAt(SkillPlayRow r, float at, float seconds = 0.3f, float size = 0.9f) {
    r.localZoom = {200, 0, seconds, size, at};
    r.zoom = 0;
    return r;
}

// One camera step more, at a moment after the clip starts: a long shake, or a size zoom without a move.
SkillPlayRow Stepped(SkillPlayRow r, SkillCameraStep step) {
    r.cameraSteps.push_back(step);
    return r;
}

// The shake at each hit: how hard, how long, whether a jolt, how the pulses of a shake shrink.
SkillPlayRow Shaking(SkillPlayRow r, float size, float seconds, bool jolt = false, float decay = 0.9f) {
    r.shake = size;
    r.shakeSeconds = seconds;
    r.jolt = jolt;
    r.shakeDecay = decay;
    return r;
}

// The hits' templates by the hit's turn.
SkillPlayRow ByTurns(SkillPlayRow r, std::vector<std::string_view> turns) {
    r.hitEffectTurns = std::move(turns);
    return r;
}

// The last hit's own template and place.
SkillPlayRow LastHitLook(SkillPlayRow r, std::string_view hitEffect, SkillHitPlace place) {
    r.lastHitEffect = hitEffect;
    r.lastPlace = std::move(place);
    r.placesLast = true;
    return r;
}

// Where the hits show at the targets of odd places in the list.
SkillPlayRow OddPlaces(SkillPlayRow r, SkillHitPlace place) {
    r.oddPlace = std::move(place);
    r.placesOdd = true;
    return r;
}

// The caster's weapon flashes at each hit.
SkillPlayRow Flash(SkillPlayRow r) {
    r.flash = SkillFlash::UNIT;
    return r;
}

// The special background from `at` seconds after the clip starts to `off` seconds after the last hit.
SkillPlayRow Backdrop(SkillPlayRow r, SkillBgColor color, SkillBgEffect kind, float at, float off) {
    r.background = {static_cast<int>(color), static_cast<int>(kind), OnStepsClock(at), off};
    return r;
}

// One hit copy per target, kept for all the hits (the play stops its particles after the last).
SkillPlayRow KeptCopies(SkillPlayRow r) {
    r.pool = SkillPoolLayout::PER_TARGET;
    return r;
}

// Its clip is the ready pose, held on "Ready_Idle".
SkillPlayRow ReadyClip(SkillPlayRow r) {
    r.loopClip = "Ready_Idle";
    return r;
}

// The zoom onto where the caster walks, as it sets off.
SkillPlayRow MoveZoom(SkillPlayRow r, float zoom, float seconds = 0.5f) {
    r.moveZoom = {zoom, seconds};
    return r;
}

// The bit of a formation position (POS_1ST 0 .. POS_6TH 5) in a timed step's places.
constexpr int Place(int position) {
    return 1 << position;
}

constexpr Kind kOnce = Kind::ONE_SHOT, kKept = Kind::PERSISTENT;
constexpr auto kRed = SkillBgColor::RED, kBlue = SkillBgColor::BLUE, kGreen = SkillBgColor::GREEN;
constexpr auto kSpeed = SkillBgEffect::SPEED;
constexpr auto kNoReady = SkillReadyKind::NONE;

}  // namespace

std::span<const SkillPlayRow> PlayRows() {
    static const std::vector<SkillPlayRow> rows = [] {
        std::vector<SkillPlayRow> table = {
            // Five lightning waves from behind the centre, defence piercing (Steps281); the template's third
            // child is the hit. The camera closes in on the charge, springs back as it breaks, and follows
            // the
            // lightning with a long shake.
            [] {
                SkillPlayRow r = Placed(
                    Child(MoveZoom(Moving(Ends(Timed(281006, kOnce, "Skill", 5, 0.2f, 0.4f, 2.1f), 1.0f),
                                          Move::Center_Back),
                                   0.75f, 0.4f),
                          2),
                    Scattered(-60, 60, -45, 60, 50));
                r.zoom = 0;
                r.skillSound = true;
                // The attack's end, the callbacks and the lightning's end a wave's wait after the fifth wave;
                // the end a second after them.
                r.impact = OnStepsClock(2.1f + 5 * 0.4f);
                r.lastHit = SkillLastHit::END_THEN_CALLBACKS;
                r.cameraSteps = {{1.0f, SkillCameraKind::ZOOM, 0.8f, 0.7f},
                                 {2.0f, SkillCameraKind::ZOOM_OUT, 0.15f},
                                 {2.1f, SkillCameraKind::MOVE, 0.5f, 0, 50},
                                 {2.1f, SkillCameraKind::SHAKE, 2.0f, 50, 0, 0, 0, 0.98f}};
                return r;
            }(),
            // Ten blade strikes that grow with the target's weakening effects, 0.2 s apart, called back 0.2 s
            // after the tenth; the blade groups (child 0, drawn at 80 on the caster's layer, one a target)
            // fly in
            // ahead of them, one more tenth of a second for each target after the first (Steps281). The other
            // units of both sides fade; its camera is its own. No logic makes it.
            [] {
                SkillPlayRow r =
                    Ready(Timed(281009, kOnce, "Skill", 10, 0.1f, 0.2f, 2.3f), SkillReadyKind::PLAYER, true);
                r.fadeTargets = true;
                r.hitEffectChild = 0;
                r.pool = SkillPoolLayout::PER_TARGET;
                r.childLayers = {{80, {0}}};
                r.impact = OnStepsClock(2.3f + 9 * 0.2f + 0.2f);
                r.skillSound = true;
                r.zoom = 0;
                return r;
            }(),
            // The boss plays whose hits are the clip's events; most flash their caster's weapon at each.
            Shaking(ZoomsAt(Sounds(Placed(Flash(Look(Events(281012, kOnce, "Skill_2", Rule::ANY_ALIVE),
                                                     "PF_SPE_GunHit", 15)),
                                          kSpread),
                                   {{923050}}),
                            0.5f),
                    15, 0.15f, true),
            // Its zoom comes as the clip starts.
            Shaken(Placed(ZoomsAt(Sounds(Flash(Look(Events(281018, kOnce, "Skill_2", Rule::SKILL_ALIVE),
                                                    "PF_SPE_GunHit", 60)),
                                         GunSounds()),
                                  0),
                          kByTurns),
                   0.15f),
            // A bonus per buff of the caster (Steps281).
            Shaken(Placed(ZoomsAt(Sounds(Flash(Look(Events(281021, kOnce, "Skill_2", Rule::ANY_ALIVE),
                                                    "PF_SPE_GunHit", 50)),
                                         GunSounds()),
                                  0.5f),
                          kByTurns),
                   0.15f),
            Shaken(LastHitLook(
                       Placed(ByTurns(
                                  ZoomsAt(Sounds(Flash(Look(Events(281024, kOnce, "Skill_2", Rule::ANY_ALIVE),
                                                            "PF_BluntHit", 65)),
                                                 Blunt()),
                                          0.5f),
                                  {"PF_BluntHit"}),
                              Scattered(-60, 60, 50, 130, 0)),
                       "PF_SPE_BossBluntHit", kLine),
                   0.15f),
            Shaken(
                OddPlaces(
                    Placed(ByTurns(ZoomsAt(Sounds(Flash(Look(Events(281027, kOnce, "Skill", Rule::ANY_ALIVE),
                                                             "PF_BluntHit", 55)),
                                                  Blunt()),
                                           0.5f),
                                   {"PF_BluntHit", "PF_SPE_BossBluntHit"}),
                           Scattered(-60, 60, -20, 60, 75)),
                    Scattered(-60, 60, 0, 0, 0)),
                0.15f),
            // No logic makes it.
            Shaking(ZoomsAt(Sounds(Placed(Flash(Look(Events(281030, kOnce, "Skill", Rule::SKILL_ALIVE),
                                                     "PF_SPE_BossCrawHit", 15)),
                                          kSpread),
                                   {{923040}}),
                            0, 0, 0),
                    15, 0.15f, true),
            // Its own muzzle (the first child) flashes.
            Shaken(ZoomsAt(
                       [] {
                           SkillPlayRow r = Placed(
                               Child(Look(Events(281035, kOnce, "Skill", Rule::SKILL_ALIVE), "", 55), 1),
                               kSpread);
                           r.flash = SkillFlash::OWN;
                           r.flashChild = 0;
                           r.hitSounds = {{923046}, {922052, 0.1f}};
                           return r;
                       }(),
                       0.5f),
                   0.15f),
            Shaken(ZoomsAt(Sounds(Placed(Flash(Look(Events(281039, kOnce, "Skill", Rule::SKILL_ALIVE),
                                                    "PF_SPE_BossDrillHit", 65)),
                                         kSpread),
                                  Blunt()),
                           1.0f),
                   0.15f),
            ZoomsAt(
                [] {
                    SkillPlayRow r =
                        Placed(Look(Events(281041, kOnce, "Skill", Rule::SKILL_ALIVE), "PF_SPE_BossWeb", 0),
                               kSpread);
                    r.deals = false;  // webs only: the logic's effects do the rest
                    r.hitSounds = {{923049}};
                    return r;
                }(),
                0.5f),
            // A bonus per poison of the target (Steps281).
            Shaken(ZoomsAt(Sounds(Placed(Look(Events(281042, kOnce, "Skill_2", Rule::ANY_ALIVE),
                                              "PF_SPE_BossWebHit", 65),
                                         kSpread),
                                  {{923049}}),
                           0.5f),
                   0.15f),
            Shaken(ZoomsAt(Placed(Look(Events(281044, kOnce, "Skill", Rule::ANY_ALIVE),
                                       "PF_SPE_BossLightningHit", 65),
                                  kLine),
                           0.5f),
                   0.15f),
            Shaken(ZoomsAt(Placed(Look(Events(281045, kOnce, "Skill_2", Rule::ANY_ALIVE),
                                       "PF_SPE_BossLightningHit", 65),
                                  kLine),
                           0.5f),
                   0.15f),
            Shaken(
                ByTurns(ZoomsAt(Sounds(Placed(Flash(Look(Events(281048, kOnce, "Skill_2", Rule::SKILL_ALIVE),
                                                         "PF_SPE_BossCrawHit", 60)),
                                              kSpread),
                                       {{922052}}),
                                0),
                        {"PF_SPE_BossCrawHit", "PF_SPE_BossCrawHit", "PF_SPE_BiteHit"}),
                0.15f),
            // Always critical (Steps281).
            Shaken(ByTurns(ZoomsAt(Sounds(Placed(Flash(Look(Events(281051, kOnce, "Skill2", Rule::ANY_ALIVE),
                                                            "PF_SPE_BiteHit", 45)),
                                                 kSpread),
                                          {{923047}, {922052, 0.1f}}),
                                   0.5f),
                           {"PF_SPE_BiteHit", "PF_SPE_BossCrawHit"}),
                   0.15f),
            // The timed boss plays: a reflection shown at 0.8 s above each target's back; ten rain strikes of
            // a
            // tenth. The hit effects of the plays on their own templates are the template's children. The
            // reflection turns the camera to the caster's own side before its ready phase.
            ZoomsAt(
                [] {
                    // The reflection shows 0.3 s into the clip, the callbacks half a second later.
                    SkillPlayRow r =
                        Placed(Look(Calls(Timed(281026, kOnce, "Skill_2", 1, 0, 0, 0.3f, false), 0.8f, 2.5f),
                                    "PF_SPE_Reflect", 0),
                               Scattered(-45, -45, 45, 45, 0));
                    r.lastHit = SkillLastHit::CALLBACKS_ONLY;
                    r.readyZoomX = -200;
                    return r;
                }(),
                0, 0, 0),
            Shaking(ZoomsAt(Placed(Child(Timed(281032, kOnce, "Skill_2", 10, 0.1f, 0.2f, 1.7f), 2), kSpread),
                            1.0f),
                    15, 0.15f, true),
            // The beam after its charge; the volleys of the barrier skills; the layers with no damage. Each
            // shows its special background from the climax to a moment after its last hit.
            // Its callbacks and the background's going 0.25 s after the last hit, the end a second later;
            // the camera closes in with "Skill_2", 1.8 s in.
            // Nothing queued behind "Ready": its skill clip takes over at 1.8 s (Steps281).
            [] {
                SkillPlayRow r = ZoomsAt(
                    Placed(Backdrop(Child(Ready(Calls(Timed(281053, kKept, "Ready", 5, 0.2f, 0.25f, 1.9f),
                                                      3.15f, 1.0f),
                                                kNoReady),
                                          2),
                                    kRed, kSpeed, 1.9f, 0.25f),
                           kAtTarget),
                    1.8f);
                r.clipAlone = true;
                return r;
            }(),
            // The background a second into the clip, the ten hits from 1.8 s, the background off 0.8 s after
            // the last and the end half a second later.
            Stepped(
                ZoomsAt(
                    Placed(Backdrop(Child(Ends(Timed(281059, kKept, "Skill", 10, 0.1f, 0.2f, 1.8f), 1.3f), 5),
                                    kBlue, kSpeed, 1.0f, 0.8f),
                           Scattered(-60, 60, 20, 135, 0)),
                    1.0f, 0.3f, 1.0f),
                {1.0f, SkillCameraKind::SHAKE, 3.5f, 20, 0, 0, 0, 0.99f}),
            // The caster steps back after its clip.
            // The layers, the background and the callbacks a second into the clip; the clip back and the
            // background's going 1.5 s later, the end 0.4 s after them.
            Stepped(ZoomsAt(
                        [] {
                            SkillPlayRow r =
                                Backdrop(Ends(Timed(281060, kKept, "Skill_2", 1, 0, 1.0f, 1.0f, false), 1.9f),
                                         kBlue, SkillBgEffect::SHINE, 1.0f, 1.5f);
                            // The back clip is played, not queued: it starts as the background goes.
                            r.backClip = "Skill_2_Back";
                            r.backClipAt = 2.5f;
                            r.clipAlone = true;
                            return r;
                        }(),
                        0, 0, 0),
                    {1.0f, SkillCameraKind::ZOOM, 0.3f, 0.9f}),
            // The background 1.1 s into the clip, the five hits 0.3 s apart after it, the background off half
            // a second after the last and the end a second later.
            ZoomsAt(
                Backdrop(Ready(Ends(Timed(281073, kKept, "Skill_1", 5, 0.2f, 0.3f, 1.4f), 1.5f), kNoReady),
                         kGreen, kSpeed, 1.1f, 0.5f),
                1.1f, 0.5f),
            // Waves by formation place from 2.1 s, the fifth and sixth places with the fourth, each striking
            // its
            // targets five times; the callbacks 2.6 s after the waves begin and the background off half a
            // second later, however many waves find a target; the end a second after the callbacks.
            Stepped(ZoomsAt(
                        [] {
                            SkillPlayRow r = KeptCopies(Placed(
                                Backdrop(
                                    Child(Ready(Timed(281074, kKept, "Skill_2", 0, 0.2f, 0, 0), kNoReady), 3),
                                    kRed, kSpeed, 2.0f, 0.6f),
                                kAtTarget));
                            using P = SP_281074;
                            static_assert(P::kBlowApart == 2 * P::kWaveApart);
                            constexpr int kWaveCount = static_cast<int>(std::size(P::kWaves));
                            // One step a wave interval: the waves whose blows fall then (blows are two steps
                            // apart).
                            for (int m = 0; m < kWaveCount + 2 * (P::kBlows - 1); ++m) {
                                int places = 0;
                                for (int w = 0; w < kWaveCount; ++w)
                                    if (m >= w && (m - w) % 2 == 0 && (m - w) / 2 < P::kBlows)
                                        places |= P::kWaves[w];
                                r.timed.push_back({m == 0 ? 2.2f : P::kWaveApart, 0.2f, -1, places});
                            }
                            r.impact = 4.5f;
                            // The hold counts from the last step (4.4 s in), so this ends the use 1 s after
                            // the callbacks.
                            r.hold = 5.5f;
                            return r;
                        }(),
                        2.0f, 0.5f),
                    {2.1f, SkillCameraKind::SHAKE, 2.8f, 30, 0, 0, 0, 0.99f}),
            // The muzzle plays ready themselves on their own clip ("Ready", then "Ready_Idle"); their skill
            // clip comes with the background (Steps281).
            // The background, the zoom and the first hit 1.6 s into the ready clip; the callbacks and the
            // background's going 0.25 s after the eighth hit, the end a second later.
            Stepped(
                ZoomsAt(
                    KeptCopies(ReadyClip(Backdrop(
                        Child(Ready(Calls(Timed(281082, kKept, "Ready", 8, 0.125f, 0.25f, 1.6f), 3.6f, 1.0f),
                                    kNoReady),
                              1),
                        kRed, kSpeed, 1.6f, 0.25f))),
                    1.6f),
                {1.6f, SkillCameraKind::SHAKE, 2.0f, 30, 0, 0, 0, 0.99f}),
            // The background, the zoom and the skill clip 2.1 s into the ready clip, the five hits 0.1 s
            // apart
            // from 2.6 s; the callbacks 0.1 s after the fifth, the background's going half a second later and
            // the end a second after it.
            Stepped(ZoomsAt(ReadyClip(Backdrop(
                                Ready(Calls(Timed(281083, kKept, "Ready", 5, 0.2f, 0.1f, 2.6f), 3.1f, 1.5f),
                                      kNoReady),
                                kRed, kSpeed, 2.1f, 0.6f)),
                            2.1f, 0.5f),
                    {2.1f, SkillCameraKind::SHAKE, 1.2f, 30, 0, 0, 0, 0.99f}),
            // The persistent hit-event plays; the wait of 281108 ends with its clip even without events.
            // Its zoom half a second into the clip, its end 0.3 s before the clip's.
            [] {
                SkillPlayRow r = Sounds(
                    Placed(ZoomsAt(MoveZoom(Moving(Look(Events(281105, kKept, "Skill_2", Rule::ANY_ALIVE),
                                                        "PF_SPE_BossDrillHit", 65),
                                                   Move::Target_Front),
                                            0.9f),
                                   0.5f),
                           kSpread),
                    Blunt());
                r.holdPastClip = 0.5f - 0.8f;
                return r;
            }(),
            // Its hits about the middle of the targets of even places, lower on those of odd places.
            [] {
                SkillPlayRow r = Sounds(
                    Shaken(Flash(ZoomsAt(MoveZoom(Moving(Look(Events(281107, kKept, "Skill", Rule::ANY_ALIVE),
                                                              "PF_SPE_BluntHit", 60),
                                                         Move::Target_Front),
                                                  0.9f),
                                         0.2f)),
                           0.2f),
                    Blunt());
                // Its zoom 0.2 s into the clip; the end 0.7 s past the clip's.
                r.holdPastClip = 0.2f + 0.5f;
                r.hitPlace = Scattered(-90, 90, -30, 90, 120);
                r.oddPlace = Scattered(-90, 90, -75, -75, 120);
                r.placesOdd = true;
                return r;
            }(),
            // Its slam before the caster is its own (Steps281), and so is its zoom at each hit: none as the
            // clip
            // starts.
            [] {
                SkillPlayRow r = Shaken(
                    Placed(Look(Events(281108, kKept, "Skill_1", Rule::ANY_ALIVE), "PF_SPE_BossBluntHit", 8),
                           kAtTarget),
                    0.5f);
                r.zoom = 0;
                r.hitSounds = Blunt();
                r.afterAttackEnd = 0.5f;
                return r;
            }(),
            // Its hits above the targets, the last one along their feet with the boss's blunt hit.
            // It rushes to 250 before its first target 0.1 s into its clip, the camera following, and ends
            // 0.2 s
            // past the clip's end.
            [] {
                SkillPlayRow r = Sounds(
                    Shaken(Flash(Look(Events(281114, kKept, "Skill_2", Rule::ANY_ALIVE), "PF_BluntHit", 65)),
                           0.15f),
                    Blunt());
                r.rush = {.at = 0.1f, .seconds = 0.5f, .x = -250, .order = 3, .zoom = {0.9f, 0.5f}};
                r.zoom = 0;
                r.holdPastClip = 0.1f + 0.2f;
                r.hitPlace = Scattered(-60, 60, 50, 130, 0);
                r.lastPlace = kLine;
                r.placesLast = true;
                r.hitEffectTurns = {"PF_BluntHit"};
                r.lastHitEffect = "PF_SPE_BossBluntHit";
                return r;
            }(),
            // The timed strikes: a projectile, a slowed blow, thrown quarters, a wide stun; each ends a
            // second
            // after its hit, its callbacks, its restored speed (281111) or its last wave (281117).
            Shaking(
                ZoomsAt(Held(Child(Timed(281110, kKept, "Skill", 1, 1.0f, 1.0f, 1.1f), 1), 2.1f), 0.8f, 0.5f),
                25, 0.2f, true),
            // 281111's blows stay shown half a second past its end.
            Shaking(ZoomsAt(
                        [] {
                            // Its hit copies show at their targets 0.6 s into the clip, a second before the
                            // hit.
                            SkillPlayRow r = KeptCopies(
                                Held(Placed(Child(Timed(281111, kKept, "Skill", 1, 1.0f, 1.5f, 1.6f), 0),
                                            kAtTarget),
                                     3.1f));
                            r.poolAhead = 1.0f;
                            r.endDelay = 0.5f;
                            return r;
                        }(),
                        0.6f, 0.5f),
                    50, 0.2f),
            // Its callbacks as the throws fly, 0.2 s before they land.
            ZoomsAt(
                [] {
                    SkillPlayRow r = Child(Timed(281116, kKept, "Skill", 1, 0.25f, 0.9f, 1.0f), 1);
                    r.impact = OnStepsClock(0.8f);
                    r.hold = 1.8f;
                    return r;
                }(),
                0.5f),
            // Four waves a quarter second apart, each striking the places of its turn: the first, the third,
            // the
            // second, then the fourth with the places behind it. The unit ends its attack itself.
            Shaking(ZoomsAt(
                        [] {
                            SkillPlayRow r = Timed(281117, kKept, "Skill_2", 0, 1.0f, 0.25f, 0.45f);
                            constexpr int kFourthAndBehind = Place(3) | Place(4) | Place(5);
                            r.timed = StepsFromClip({{0.45f, 1.0f, -1, Place(0)},
                                                     {0.7f, 1.0f, -1, Place(2)},
                                                     {0.95f, 1.0f, -1, Place(1)},
                                                     {1.2f, 1.0f, -1, kFourthAndBehind}});
                            r.lastHit = SkillLastHit::CALLBACKS_ONLY;
                            r.hold = 2.2f;
                            return r;
                        }(),
                        0.2f),
                    10, 0.6f, false, 0.99f),
        };
        return table;
    }();
    return rows;
}

}  // namespace family281
