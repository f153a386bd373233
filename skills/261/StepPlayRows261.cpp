#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "battle/BattleFacts.h"
#include "battle/BattleRandom.h"
#include "battle/buffs/IBuff.h"
#include "battle/presentation/SkillCutInCtr.h"
#include "battle/skills/SkillPrefabManagerBG.h"
#include "battle/skills/SkillSceneAccess.h"
#include "battle/skills/SkillStage.h"
#include "battle/skills/SkillUnitAccess.h"
#include "battle/units/BattleUnitCtr.h"
#include "battle/units/BattleUnitData.h"
#include "data/master/SkillRecords.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/Screen.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"
#include "skills/261/Moves261.h"
#include "skills/261/StepPlays261.h"

namespace su = skillunit;
namespace ss = skillscene;
using engine::Vector3;

namespace family261_steps {
namespace {

using Kind = SkillPlayKind;
using Move = SkillPlayBG::MovePosition;

using moves261::BackAndForth;
using moves261::Eased;
constexpr engine::Ease kDefault = engine::kDefaultEase;

void ShowChildOf(engine::GameObject* effect, int child, bool shown) {
    if (effect && child < effect->transform()->childCount())
        effect->transform()->GetChild(child)->gameObject()->SetActive(shown);
}

// `n` steps of `share` each, `gap` apart, the first `first` after the clip starts.
std::vector<SkillTimedHit> Steps(int n, float share, float gap, float first) {
    std::vector<SkillTimedHit> steps;
    for (int i = 0; i < n; ++i)
        steps.push_back({i == 0 ? first - 0.1f : gap, share});
    return steps;
}

// A play whose outcome lands at its timed steps (their times count from the clip's start).
SkillPlayRow Play(int id, std::string_view clip, std::vector<SkillTimedHit> timed, Move move = Move::None,
                  Kind kind = Kind::PERSISTENT) {
    SkillPlayRow r;
    r.id = id;
    r.kind = kind;
    r.ready = SkillReadyKind::PLAYER;
    r.clip = clip;
    r.loopClip = "Idle_Battle";
    r.hits = SkillHitRule::TIMED;
    r.timed = std::move(timed);
    r.move = move;
    return r;
}
// The same, its step only showing the effect and calling back: the logic's callback does the work.
SkillPlayRow Shows(int id, std::string_view clip, float at, Kind kind = Kind::PERSISTENT,
                   float endDelay = 0) {
    SkillPlayRow r = Play(id, clip, Steps(1, 1, 0, at), Move::None, kind);
    r.deals = false;
    r.endDelay = endDelay;
    return r;
}

// Marks shown on the units themselves, their first part just under them, struck at `step` and handed to
// their targets half a second before the callback at `impact`, for `seconds` of game time (or of real
// time); the play's hold counts on from the marks.
void HandsMarks(SkillPlayRow& p, float step, float impact, float seconds, bool gameTime) {
    p.lastHit = SkillLastHit::CALLBACKS_ONLY;
    p.hitPlace.offset = Vector3::zero;
    p.hitPartBehind = true;
    p.timed = Steps(1, 1, 0, step);
    p.impact = impact;
    p.handedSeconds = seconds;
    p.handedGameTime = gameTime;
    p.hold -= 0.5f;
}

SkillPlayRow Ready(SkillPlayRow r, SkillReadyKind ready) {
    r.ready = ready;
    return r;
}
SkillPlayRow Hiding(SkillPlayRow r) {
    r.hideOthers = true;
    return r;
}
SkillPlayRow Ending(SkillPlayRow r, float endDelay) {
    r.endDelay = endDelay;
    return r;
}

constexpr auto kOnce = Kind::ONE_SHOT;

// The slashes of 261118 and the paired blows of 261129.
std::vector<SkillTimedHit> Slashes() {
    return {{0.7f, 0.25f}, {0.5f, 0.25f}, {0.4f, 0.5f}};
}
std::vector<SkillTimedHit> PairedBlows() {
    std::vector<SkillTimedHit> blows;
    for (int k = 0; k < 8; ++k)
        blows.push_back({k == 0 ? 1.8f : (k % 2 == 1 ? 0.1f : 0.5f), 0.125f});
    return blows;
}

// The special background behind the units while the clip plays.
SkillBackground Background(SkillBgColor color, SkillBgEffect kind, float at = -1,
                           float offAfterLastHit = -1) {
    return SkillBackground{static_cast<int>(color), static_cast<int>(kind), at, offAfterLastHit};
}
const SkillBackground kYellowSpeed = Background(SkillBgColor::YELLOW, SkillBgEffect::SPEED);
const SkillBackground kBlackShine = Background(SkillBgColor::BLACK, SkillBgEffect::SHINE);
constexpr SkillChildPlace kOnMainTarget = SkillChildPlace::MAIN_TARGET;
constexpr int kObject = TableSkillPlay::kPlayObject;
using Cam = SkillCameraKind;

}  // namespace

std::span<const SkillPlayRow> PlayRows() {
    // Each play whole where it stands: the teammates it fades, its holds and callbacks, its camera work,
    // the children it shows and pools, its background and its parts' orders.
    static const std::vector<SkillPlayRow> rows = {
        // Main-target strikes.
        PlayRowWith(Play(261108, "Skill_2", Steps(1, 1, 0, 1.2f), Move::Target_Front2),
                    [](SkillPlayRow& p) {
                        p.hideOthers = true;
                        p.fadeTargets = true;
                        // The blows 0.1 s apart; the callback 0.1 s after the last, then 0.8 s to the attack
                        // end's wait and 0.5 s more with the background before the end step.
                        p.targetSpacing = 0.1f;
                        p.impact = 1.1f;
                        p.impactPerTarget = 0.1f;
                        p.leastHold = 1.3f;
                        // Its own callback ends the attack (or leaves it to the follow-up).
                        p.lastHit = SkillLastHit::CALLBACKS_ONLY;
                        p.zoom = 0;
                        p.moveZoom = {0.9f, 0.5f};
                        p.mirrorChildren = {kObject};
                        // In and up ahead before the blows (each trembles the field up and down as it lands).
                        p.cameraSteps = {{0.7f, Cam::ZOOM, 0.5f, 0.75f}, {0.7f, Cam::MOVE, 0.5f, 0, 180, 20}};
                        // The blast, gone 0.8 s after the end step.
                        p.shownChildren = {{.child = 1, .at = 1.2f, .hideAfterEnd = 0.8f}};
                        // Gone 0.8 s after the callback, which comes 0.1 s after the last blow.
                        p.background = {kYellowSpeed.color, kYellowSpeed.kind, -1, 0.9f};
                        p.childLayers = {{90, {0}}, {95, {1}}, {5, {1, 0}}};
                    }),
        // Its projectile strikes as it passes the main target (its own course).
        PlayRowWith(Play(261110, "Skill_1", {}, Move::Tartget_Line),
                    [](SkillPlayRow& p) {
                        p.hideOthers = true;
                        p.fadeTargets = true;
                        // 1.5 s after the projectile sets off.
                        p.hold = 2.85f;
                        p.zoom = 0;
                        p.moveZoom = {0.9f, 0.5f};
                        p.mirrorChildren = {2};
                        // Onto the caster's place through the play as she draws, the charge's faint tremble
                        // and zoom, and onto the target as the shot flies (its impact trembles the field as
                        // it comes).
                        p.cameraSteps = {
                            {.at = 0,
                             .kind = Cam::ZOOM_AT,
                             .seconds = 0.3f,
                             .size = 0.8f,
                             .point = {.at = SkillZoomAt::PLAY_POINT,
                                       .toward = 0.6f,
                                       .mainOnly = false,
                                       .casterInPlay = true}},
                            {0.3f, Cam::SHAKE, 0.9f, 2, 0, 0, 2, 1},
                            {0.3f, Cam::ZOOM, 0.6f, 0.7f},
                            {.at = 1.25f,
                             .kind = Cam::ZOOM_AT,
                             .seconds = 0.4f,
                             .size = 0.9f,
                             .point = {.at = SkillZoomAt::MAIN_TARGET, .toward = 0.3f, .mainOnly = false}}};
                        // The charge glow and the muzzle flash beside the caster, gone 0.5 s after the end
                        // step.
                        p.shownChildren = {{.child = 0, .at = 0, .hideAfterEnd = 0.5f},
                                           {.child = 1,
                                            .at = 0.3f,
                                            .place = SkillChildPlace::LOCAL,
                                            .offset = {210, 105, 0},
                                            .hideAfterEnd = 0.5f}};
                        p.childLayers = {{5, {0}}, {90, {0, 0}}, {92, {1}}};
                    }),
        PlayRowWith(Ready(Play(261118, "Skill", Slashes(), Move::Target_Front2), SkillReadyKind::NONE),
                    [](SkillPlayRow& p) {
                        // 1 s after the last slash.
                        p.hold = 2.7f;
                        p.zoom = 0;
                        p.moveZoom = {0.8f, 0.5f};
                        p.mirrorChildren = {kObject};
                        // Ahead with the slashes, each trembling the field sideways.
                        p.cameraSteps = {{0, Cam::MOVE, 0.8f, 0, 150},
                                         {0.8f, Cam::SHAKE, 0.3f, 100, 0, 0, 1, 0.7f},
                                         {1.3f, Cam::SHAKE, 0.3f, 100, 0, 0, 1, 0.7f},
                                         {1.7f, Cam::SHAKE, 0.4f, 120, 0, 0, 1, 0.8f}};
                        // The slashes, hidden with the end step, before the caster runs back.
                        p.shownChildren = {{.child = 0, .at = 0.8f, .order = 2, .hideAt = 2.7f},
                                           {.child = 1, .at = 1.3f, .order = -1, .hideAt = 2.7f},
                                           {.child = 2, .at = 1.7f, .order = 3, .hideAt = 2.7f}};
                        p.hitEffectChild = 3;
                        // Each slash's hit drawn about the target; the attack ends before the callback.
                        p.hitPlace = Scattered(-60, 60, -45, 60);
                        p.lastHit = SkillLastHit::END_THEN_CALLBACKS;
                    }),
        PlayRowWith(Ending(Play(261129, "Skill2", PairedBlows(), Move::Target_Front), 1),
                    [](SkillPlayRow& p) {
                        p.hideOthers = true;
                        p.fadeTargets = true;
                        // The end step 1.5 s after the last blow.
                        p.hold = 5.3f;
                        p.zoom = 0;
                        // Each of the paired blows trembles the field a little.
                        p.shake = 30;
                        p.shakeSeconds = 0.1f;
                        p.moveZoom = {0.8f, 0.5f};
                        p.mirrorChildren = {0};
                        p.cameraSteps = {{0, Cam::MOVE, 0.5f, 0, 200}};
                        // Ahead of the caster and over her, hidden with the end step, its pool parked a
                        // second later.
                        p.shownChildren = {{.child = 0,
                                            .at = 1.6f,
                                            .order = 2,
                                            .place = SkillChildPlace::LOCAL,
                                            .offset = {80, 100, 0},
                                            .hideAt = 5.3f}};
                        p.hitEffectChild = 1;
                        // The blows in pairs on a spot drawn for each pair, 100 over the target.
                        p.hitPlace = Scattered(-120, 120, -45, 100, 100);
                        p.hitPlace.drawEvery = 2;
                        p.hitPlace.spun = true;
                    }),
        // One effect per target: two supports, and three volleys with the per-target call at each.
        PlayRowWith(Hiding(Shows(261111, "Skill_2", 0.9f, Kind::PERSISTENT, 1)),
                    [](SkillPlayRow& p) {
                        // The allies' effects 0.1 s before the callback, the caster's own beside her in the
                        // play's space, each on its unit's own place; the end step 1.7 s after the callback
                        // (a hold counted on from the callback: 2.7 s into the clip).
                        p.hold = 2.6f;
                        p.impact = 0.9f;
                        p.lastHit = SkillLastHit::CALLBACKS_ONLY;
                        p.hitPlace.offset = Vector3::zero;
                        p.hitPlace.casterAt = Vector3{-20, 0, 0};
                        p.hitPlace.scale = 1;
                        p.hitOrder = 5;
                        p.hitPartBehind = true;
                        p.backClip = "Skill_2_Back";
                        p.zoom = 0;
                        p.readyZoomX = -200;
                        // In and back behind the caster, and out again after the callback.
                        p.cameraSteps = {{0, Cam::ZOOM, 0.5f, 0.8f},
                                         {0, Cam::MOVE, 0.5f, 0, -180},
                                         {2.2f, Cam::ZOOM_OUT, 0.5f}};
                        p.shownChildren = {{.child = 0,
                                            .at = 0.8f,
                                            .order = 5,
                                            .place = SkillChildPlace::LOCAL,
                                            .offset = {-30, 135, 0},
                                            .hideAt = 2.7f}};
                        p.hitEffectChild = 1;
                        // Gone with the zoom out, 1.2 s after the callback and half a second before the end
                        // step.
                        p.background = Background(SkillBgColor::BLACK, SkillBgEffect::SHINE, -1, 1.3f);
                        p.background.unsided = true;
                    }),
        PlayRowWith(Shows(261117, "Skill", 0.15f, Kind::PERSISTENT, 1),
                    [](SkillPlayRow& p) {
                        // The end step 1.5 s after the allies' effects.
                        p.hold = 1.65f;
                        p.localZoom = {-200, 0, 0.5f, 0.85f, 0};
                        // Further behind the caster with its zoom.
                        p.cameraSteps = {{0, Cam::MOVE, 0.5f, 0, -80}};
                        p.shownChildren = {{.child = 0, .at = 0.15f, .order = 3, .hideAt = 1.65f}};
                        p.mirrorChildren = {0};
                        p.hitEffectChild = 1;
                        // The shields 100 over the allies; the caster's own follows her pelvis for 3 s.
                        p.hitPlace.offset = Vector3{0, 100, 0};
                        p.hitPlace.casterTrack = {.bone = "Pelvis", .seconds = 3, .y = 60};
                        p.hitPartBehind = true;
                        p.backClip = "Skill_Back";
                        p.background = kBlackShine;
                        p.background.unsided = true;
                    }),
        PlayRowWith(Play(261120, "Skill_3", Steps(3, 1.0f / 3, 0.1f, 1.45f)),
                    [](SkillPlayRow& p) {
                        // Each volley calls every target back right after its own hit; the attack ends 0.1 s
                        // after the last volley, with no callback of the use's own.
                        p.targetCallbackEachHit = true;
                        p.callbackOnStrike = true;
                        p.lastHit = SkillLastHit::END_ONLY;
                        p.attackEndAt = 1.75f;
                        // A second after the attack end that follows the last volley.
                        p.hold = 2.75f;
                        // A short bounce after each volley.
                        p.hitBounce = {35, 0.08f, 1, 8};
                        p.localZoom = {200, 0, 0.2f, 0.9f, 1.45f};
                        // Out as the background shows (the volleys' zoom follows at 1.45 s).
                        p.cameraSteps = {{0.45f, Cam::ZOOM_OUT, 0.5f}};
                        p.shownChildren = {{.child = 0, .at = 0, .order = -1, .hideAt = 2.75f}};
                        p.hitEffectChild = 1;
                        // Each target's effect on its own place from the clip's start (SP_261120).
                        p.pool = SkillPoolLayout::PER_TARGET;
                        p.hitPlace.offset = Vector3::zero;
                        // With the zoom out 0.45 s into the clip, and gone half a second after the attack
                        // end.
                        p.background = Background(SkillBgColor::RED, SkillBgEffect::SPEED, 0.35f, 0.6f);
                    }),
        // Barrages: ten meteors; five piercing volleys of a one-shot play.
        PlayRowWith(Play(261114, "Skill_2", Steps(10, 0.1f, 0.1f, 1.7f)),
                    [](SkillPlayRow& p) {
                        p.hideOthers = true;
                        p.fadeTargets = true;
                        // A second after the last meteor strikes; the meteors stay shown until then.
                        p.hold = 3.6f;
                        p.zoom = 0;
                        // Each meteor's impact trembles the field by its size (0.8 growing by 0.06 a meteor).
                        for (int k = 0; k < 10; ++k)
                            p.cameraSteps.push_back({1.7f + 0.1f * static_cast<float>(k), Cam::SHAKE, 0.1f,
                                                     30 * (0.8f + 0.06f * static_cast<float>(k))});
                        // Out again as the end step comes (just before it: the end stops the row's camera
                        // work).
                        p.cameraSteps.push_back({3.57f, Cam::ZOOM_OUT, 0.3f});
                        p.localZoom = {100, 0, 0.5f, 1.1f, 1.2f};
                        p.hitEffectChild = 0;
                        p.childLayers = {{90, {0}}, {5, {0, 1, 0}}};
                    }),
        PlayRowWith(Play(261126, "Skill", Steps(5, 0.2f, 0.4f, 2.1f), Move::Center_Back, kOnce),
                    [](SkillPlayRow& p) {
                        // The attack end, then the callback, 0.4 s after the last volley; the end step a
                        // second later.
                        p.impact = 4.0f;
                        p.lastHit = SkillLastHit::END_THEN_CALLBACKS;
                        p.leastHold = 1.0f;
                        p.zoom = 0;
                        p.moveZoom = {0.75f, 0.4f};
                        // The charge's zoom and its release; the lightning's long tremble.
                        p.cameraSteps = {{1.0f, Cam::ZOOM, 0.8f, 0.7f},
                                         {2.0f, Cam::ZOOM_OUT, 0.1f},
                                         {2.1f, Cam::MOVE, 0.5f, 0, 50},
                                         {2.1f, Cam::SHAKE, 2, 50, 0, 0, 0, 0.98f}};
                        // The charge orb; the lightning net, gone with the attack end.
                        p.shownChildren = {{0, 1.0f}, {.child = 1, .at = 2.1f, .hideAt = 4.1f}};
                        p.hitEffectChild = 2;
                        // Each strike drawn about its target, at one and a half times its size.
                        p.hitPlace = Scattered(-60, 60, -45, 60, 50);
                        p.poolScale = 1.5f;
                        // With the charge a second into the clip, and gone a second after the last volley.
                        p.background = Background(SkillBgColor::RED, SkillBgEffect::SPEED, 0.9f, 0.9f);
                    }),
        // The drones' ten shots on each target; the sixteen projectiles of each carrier (their own courses).
        PlayRowWith(Play(261123, "Skill", Steps(10, 0.1f, 0.2f, 1.8f)),
                    [](SkillPlayRow& p) {
                        p.hideOthers = true;
                        p.fadeTargets = true;
                        p.zoom = 0;
                        // Out as the drones set off, back as they fire, and the long tremble of their fire.
                        p.cameraSteps = {{0.8f, Cam::ZOOM, 0.5f, 1.1f},
                                         {1.3f, Cam::ZOOM_OUT, 0.5f},
                                         {1.8f, Cam::ZOOM, 0.3f, 0.95f},
                                         {1.8f, Cam::MOVE, 0.3f, 0, 100},
                                         {1.8f, Cam::SHAKE, 2, 50, 0, 0, 0, 0.95f}};
                        p.hitEffectChild = 0;
                        // Turned for the enemy side: the drones come in between the caster and its targets.
                        p.mirrorChildren = {SP_261123::kPlayObject};
                        // As the drones set off, and gone 0.2 s after the callback, a second before the end
                        // step.
                        p.background = Background(SkillBgColor::RED, SkillBgEffect::SPEED, 0.8f, 0.2f);
                    }),
        PlayRowWith(Play(261130, "Skill_2", Steps(16, 1.0f / 16, 0.1f, 4.0f)),
                    [](SkillPlayRow& p) {
                        p.hideOthers = true;
                        p.fadeTargets = true;
                        // One carrier a target serves all its projectiles.
                        p.pool = SkillPoolLayout::PER_TARGET;
                        p.zoom = 0;
                        p.localZoom = {45, 0, 0.6f, 1, 2.0f};
                        p.hitEffectChild = 0;
                        // With the launches two seconds in, and gone half a second after the callbacks, half
                        // a second before the end step.
                        p.background = Background(SkillBgColor::RED, SkillBgEffect::SPEED, 2.0f, 0.5f);
                    }),
        // Cut-in and summon support: no damage.
        PlayRowWith(Hiding(Shows(261132, "Skill", 3.2f)),
                    [](SkillPlayRow& p) {
                        // The cut-in's end step a second after the allies' effects; the cut-in is reset a
                        // second later.
                        p.hold = 4.2f;
                        // The cut-in leaves its caster's attack to the skill's own end.
                        p.lastHit = SkillLastHit::CALLBACKS_ONLY;
                        p.zoom = 0;
                        // The cut-in onto the middle of the field, flat, and behind the caster.
                        p.cameraSteps = {{.at = 0,
                                          .kind = Cam::ZOOM_AT,
                                          .seconds = 0.5f,
                                          .size = 0.85f,
                                          .point = {.at = SkillZoomAt::ORIGIN, .mainOnly = false}},
                                         {0, Cam::MOVE, 0.5f, 0, -200}};
                        p.hitEffectChild = 1;
                        p.hitPlace.offset = Vector3::zero;
                        p.hitOrder = 5;
                        p.hitPartBehind = true;
                        // Every ally but the caster reacts to the cut-in.
                        p.allyClip = "2_Touch_Rub";
                        p.allyClipAt = 1.2f;
                        p.childLayers = {{90, {0}}};
                    }),
        PlayRowWith(Hiding(Shows(261142, "Skill_2", 3.55f)),
                    [](SkillPlayRow& p) {
                        p.zoom = 0;
                        // The summoned figure's landing trembles the field up and down.
                        // Onto the middle of the field as the figure appears there; its landing trembles the
                        // field up and down.
                        p.cameraSteps = {
                            {.at = 1.3f,
                             .kind = Cam::ZOOM_AT,
                             .seconds = 0.3f,
                             .size = 0.95f,
                             .point = {.at = SkillZoomAt::ORIGIN, .raise = true, .mainOnly = false}},
                            {1.45f, Cam::SHAKE, 0.1f, 50, 0, 0, 2, 0.9f}};
                        p.hitEffectChild = 2;
                        // Once the summon has landed; its closing takes it away as the figure fades.
                        p.background = Background(SkillBgColor::YELLOW, SkillBgEffect::SHINE, 1.95f);
                        p.childLayers = {{35, {0}}, {33, {0, 1}}, {39, {0, 0}}, {5, {1}}, {38, {1, 0}}};
                    }),
        // All-enemy blows.
        PlayRowWith(Play(261133, "Skill_2", Steps(1, 1, 0, 1.45f), Move::Center_Back),
                    [](SkillPlayRow& p) {
                        p.hideOthers = true;
                        p.fadeTargets = true;
                        // The blast stays on the field well after the strike figure has gone.
                        p.hold = 4.95f;
                        p.backClip = "Skill_2_Back";
                        p.zoom = 0;
                        p.moveZoom = {0.8f, 0.5f};
                        // The blast faces the enemy side's way.
                        p.mirrorChildren = {0};
                        // In and ahead as the blast shows; the strike figure's landing trembles the field.
                        p.cameraSteps = {{0.65f, Cam::ZOOM, 0.3f, 1},
                                         {0.65f, Cam::MOVE, 0.5f, 0, 250},
                                         {1.35f, Cam::SHAKE, 0.5f, 40, 0, 0, 0, 0.95f}};
                        // The blast, then the strike figure at the field's middle, fading in as it strikes.
                        p.shownChildren = {{.child = 0,
                                            .at = 0.65f,
                                            .place = SkillChildPlace::LOCAL,
                                            .offset = {300, 150, 0},
                                            .hideAt = 4.95f},
                                           {.child = 1,
                                            .at = 1.35f,
                                            .place = SkillChildPlace::WORLD,
                                            .offset = {0.3f, -0.8f, 0},
                                            .hideAt = 2.45f,
                                            .figureAfresh = true,
                                            .figureFadeIn = 0.2f,
                                            .figureClip = "animation"}};
                        // With the blast, and gone with the strike figure a second after the blow.
                        p.background = {static_cast<int>(SkillBgColor::YELLOW),
                                        static_cast<int>(SkillBgEffect::SPEED), 0.55f, 1};
                        p.childLayers = {{90, {0}}};
                    }),
        PlayRowWith(Play(261141, "Buff", Steps(1, 1, 0, 5.4f)),
                    [](SkillPlayRow& p) {
                        // The blessing zooms onto the middle of the field, flat.
                        p.pointZoom = {SkillZoomAt::ORIGIN, 1, 0.5f, 0.85f, false, false};
                        // Behind the caster as the allies are blessed (the rest follows its walk to the
                        // centre).
                        p.cameraSteps = {{0, Cam::MOVE, 0.5f, 0, -200}};
                        // The aura; the three blasts one after another.
                        p.shownChildren = {{0, 0.2f}};
                        // The three blasts under their cores, and the sparks.
                        p.childLayers = {{5, {3}}, {91, {3, 0}}, {5, {4}}, {90, {4, 0}},
                                         {5, {5}}, {92, {5, 0}}, {89, {2}}};
                    }),
        PlayRowWith(
            Play(261148, "Skill_2", Steps(10, 0.1f, 0.15f, 2.05f), Move::Center_Back),
            [](SkillPlayRow& p) {
                p.hideOthers = true;
                p.fadeTargets = true;
                p.hold = 4.2f;
                // The whole object turns for the enemy side: the charge, the drop and the blast follow it.
                p.turnsObject = true;
                // Each hit lands somewhere about 100 over its target, drawn over it.
                p.hitPlace = Scattered(-120, 120, -70, 120, 100);
                p.hitOrder = 5;
                p.linkedSkin = {{1, 0}, "Char_2"};
                p.zoom = 0;
                p.moveZoom = {0.8f, 0.5f};
                p.localZoom = {200, 0, 0.5f, 1.05f, 1.6f};
                // Onto the caster as the charge gathers; ahead as the figure drops, and the blast's long
                // tremble.
                p.cameraSteps = {
                    {.at = 0,
                     .kind = Cam::ZOOM_AT,
                     .seconds = 0.3f,
                     .size = 0.8f,
                     .point = {.at = SkillZoomAt::CASTER, .toward = 0.7f, .raise = true, .mainOnly = false}},
                    {.at = 1.9f, .kind = Cam::SHAKE, .seconds = 2, .size = 10, .decay = 1, .count = 0}};
                // The charge on the caster's bone "Effect", growing into its size until the drop; the summon
                // dropped in above the field, gone as the blast comes; the blast hidden with the end step,
                // before the caster runs back.
                p.shownChildren = {
                    {.child = 0,
                     .at = 0.1f,
                     .track = {.bone = "Effect", .seconds = 2, .x = -35, .y = -90, .scaled = true},
                     .hideAt = 1.6f,
                     .growSeconds = 1.5f},
                    {.child = 2,
                     .at = 1.9f,
                     .place = SkillChildPlace::LOCAL,
                     .offset = {500, 0, 0},
                     .hideAt = 4.2f},
                    {.child = 1,
                     .at = 1.6f,
                     .place = SkillChildPlace::LOCAL,
                     .offset = {0, 500, 0},
                     .hideAt = 1.9f,
                     .moveTo = {450, 100, 0},
                     .moveSeconds = 0.3f,
                     .figureOrder = 36}};
                p.hitEffectChild = 3;
                // As the summon drops, and gone half a second after the last hit.
                p.background = {static_cast<int>(SkillBgColor::RED), static_cast<int>(SkillBgEffect::SPEED),
                                1.5f, 0.5f};
                p.childLayers = {{90, {0}}, {37, {1}}, {38, {2}}, {5, {2, 0}}, {90, {2, 1}}};
            }),
        // Rapid hits on one target (261145 runs its own course over its row).
        PlayRowWith(Play(261145, "Skill_2", Steps(20, 0.05f, 0.05f, 3.1f), Move::Target_Front2),
                    [](SkillPlayRow& p) {
                        p.hideOthers = true;
                        p.fadeTargets = true;
                        p.cameraSteps = {{0, Cam::ZOOM, 1.6f, 0.75f},
                                         {0, Cam::MOVE, 1.6f, 0, 80},
                                         {1.6f, Cam::ZOOM, 0.5f, 1},
                                         {1.6f, Cam::MOVE, 0.5f, 0, 200}};
                        // The large effect on the target as the power is taken again; the summon set down on
                        // it.
                        p.shownChildren = {{0, 0}, {1, 1.6f, std::nullopt, kOnMainTarget, {0, 120, 0}}};
                        p.hitEffectChild = 2;
                        // The twenty sparks scattered over the target, from just over its feet to high above.
                        p.hitPlace = Scattered(-120, 120, 20, 300, 0);
                        p.background = Background(SkillBgColor::BLUE, SkillBgEffect::SPEED);
                        p.childLayers = {{5, {0}}, {90, {0, 0}}, {95, {1}}};
                    }),
        PlayRowWith(Play(261147, "Skill", Steps(10, 0.1f, 0.2f, 1.3f), Move::Target_Front4),
                    [](SkillPlayRow& p) {
                        // 2.5 s after the tenth hit, as the figure has gone.
                        p.hold = 5.6f;
                        p.linkedSkin = {{0, 0}, "Char_2"};
                        p.zoom = 0;
                        p.moveZoom = {0.8f, 0.5f};
                        p.cameraSteps = {{1.0f, Cam::MOVE, 0.5f, 0, 300}, {1.3f, Cam::SHAKE, 2, 30}};
                        p.shownChildren = {{.child = 0,
                                            .at = 1.0f,
                                            .order = 4,
                                            .place = kOnMainTarget,
                                            .offset = {-250, 120, 0},
                                            .orderOnTarget = true,
                                            .hideAt = 5.6f}};
                        p.hitEffectChild = 1;
                        // The sparks along the target, 20 apart from 120 behind its place, 120 up.
                        for (int k = 0; k < 10; ++k)
                            p.hitPlace.scatter.push_back({20 * k - 120, 20 * k - 120, 0, 0});
                        p.hitPlace.offset = Vector3{0, 120, 0};
                    }),
        // One-shot buff, heal and debuff plays.
        PlayRowWith(Shows(261014, "Skill_2", 1.1f, kOnce),
                    [](SkillPlayRow& p) {
                        p.zoom = 0;
                        p.hold = 2.1f;
                        p.lastHit = SkillLastHit::CALLBACKS_ONLY;
                        p.backClip = "Skill_2_Back";
                        p.shownChildren = {{0, 0.6f}};
                        // Its second effect is only kept, never shown.
                        p.hiddenChildren = {1};
                    }),
        PlayRowWith(Shows(261020, "Skill_2", 1.2f, kOnce),
                    [](SkillPlayRow& p) {
                        p.zoom = 0;
                        p.readyZoomX = -200;
                        p.hold = 3.2f;
                        HandsMarks(p, 0.7f, 1.1f, 4, true);
                        p.hitEffectChild = 0;
                    }),
        PlayRowWith(Shows(261092, "Skill", 0.6f, kOnce),
                    [](SkillPlayRow& p) {
                        // The marks stand off by the caster's pelvis point.
                        p.hitPlace = {Vector3{0, 60, 0}, {}, true};
                        p.zoom = 0;
                        p.hold = 2.1f;
                        p.lastHit = SkillLastHit::CALLBACKS_ONLY;
                        // The aura over the caster, following its pelvis a moment (real time).
                        p.shownChildren = {{0,
                                            0.6f,
                                            2,
                                            SkillChildPlace::TEMPLATE,
                                            {},
                                            false,
                                            {.bone = "Pelvis", .seconds = 0.1f}}};
                        p.hitEffectChild = 1;
                    }),
        PlayRowWith(Hiding(Shows(261116, "Skill", 0.15f, kOnce, 1)),
                    [](SkillPlayRow& p) {
                        // The marks stand off by the caster's own pelvis point alone.
                        p.hitPlace = {Vector3::zero, {}, true, true};
                        p.hitPartBehind = true;
                        p.zoom = 0;
                        p.readyZoomX = -200;
                        p.hold = 1.65f;
                        p.lastHit = SkillLastHit::CALLBACKS_ONLY;
                        p.backClip = "Skill_Back";
                        p.mirrorChildren = {0};
                        p.shownChildren = {{0, 0.15f, 5}};
                        p.hitEffectChild = 1;
                    }),
        PlayRowWith(Ready(Shows(261119, "Skill_2", 0.95f, kOnce), SkillReadyKind::NPC),
                    [](SkillPlayRow& p) {
                        p.zoom = 0;
                        p.readyZoomX = -200;
                        p.hold = 2.45f;
                        p.lastHit = SkillLastHit::CALLBACKS_ONLY;
                        // Marks on the units themselves (SP_261119 keeps the caster's own part on her alone).
                        p.hitPlace.offset = Vector3::zero;
                        p.shownChildren = {{0, 0, -1}};
                        p.hitEffectChild = 1;
                    }),
        PlayRowWith(Shows(261122, "Skill_2", 0.65f, kOnce),
                    [](SkillPlayRow& p) {
                        p.zoom = 0;
                        p.hold = 2.65f;
                        p.lastHit = SkillLastHit::CALLBACKS_ONLY;
                        // Marks on the units themselves.
                        p.hitPlace.offset = Vector3::zero;
                        // Their first part just under them; the template scaled before its copies are made.
                        p.hitPartBehind = true;
                        p.hitEffectChild = 0;
                        p.poolScale = 1.5f;
                    }),
        PlayRowWith(Shows(261125, "Skill_2", 1.7f, kOnce),
                    [](SkillPlayRow& p) {
                        p.hideOthers = true;
                        p.fadeTargets = true;
                        p.hold = 3.2f;
                        HandsMarks(p, 1.2f, 1.6f, 3, false);
                        p.localZoom = {200, 0, 0.3f, 0.9f, 1.2f};
                        p.shownChildren = {{0, 0.3f}, {1, 0.3f}};
                        p.hitEffectChild = 2;
                    }),
    };
    return rows;
}

// --- The plays with steps of their own ---

engine::Routine SP_261120::SkillAction() {
    if (const SkillPlayRow* row = skill_plays::RowOf(className())) {
        sided_ = *row;
        if (direction == -1)
            sided_->ready = SkillReadyKind::NPC;
        UseRow(&*sided_);
    }
    return TableSkillPlay::SkillAction();
}

void SP_261120::InitHitEffectRoot() {
    TableSkillPlay::InitHitEffectRoot();
    if (!rests_.empty())
        return;
    for (const auto& entry : effectPool) {
        std::array<Vector3, 3> rest{};
        for (int k = 0; entry && k < 3; ++k)
            if (2 + k < entry->transform()->childCount())
                rest[static_cast<size_t>(k)] = entry->transform()->GetChild(2 + k)->localPosition();
        rests_.push_back(rest);
    }
}

void SP_261120::OnClipStart() {
    TableSkillPlay::OnClipStart();
    for (size_t i = 0; i < StruckCount(); ++i) {
        const size_t slot = PoolSlot(i);
        engine::GameObject* entry = slot < effectPool.size() ? effectPool[slot].get() : nullptr;
        if (BattleUnitCtr* target = TargetAt(i); entry && target) {
            entry->transform()->SetPosition(su::TransformOf(target)->position());
            entry->SetActive(true);
        }
    }
}

void SP_261120::AfterHitStep() {
    engine::RandomSource& draw = PresentationRandom(PresentationStream::HitEffect);
    for (size_t i = 0; i < StruckCount(); ++i) {
        const size_t slot = PoolSlot(i);
        engine::GameObject* entry = slot < effectPool.size() ? effectPool[slot].get() : nullptr;
        if (!entry || !TargetAt(i))
            continue;
        if (hitIndex == 0)
            ShowPart(entry, 1, true);
        const int part = hitIndex + 2;
        const int x = draw.Range(-60, 60);
        const int y = draw.Range(-45, 60);
        if (part >= entry->transform()->childCount() || slot >= rests_.size())
            continue;
        engine::Transform* spark = entry->transform()->GetChild(part);
        spark->SetLocalPosition(rests_[slot][static_cast<size_t>(hitIndex)] +
                                Vector3{static_cast<float>(x), static_cast<float>(y) + 75, 0});
        spark->gameObject()->SetActive(true);
    }
}

void SP_261114::InitHitEffectRoot() {
    const bool first = !isHitEffectRootReady;
    TableSkillPlay::InitHitEffectRoot();
    if (!first)
        return;
    for (const auto& meteor : effectPool)
        fallHome_.push_back(meteor && meteor->transform()->childCount() > 0
                                ? meteor->transform()->GetChild(0)->localPosition()
                                : Vector3::zero);
    // The meteors' root turns for the enemy side, so their places turn with it.
    if (direction == -1 && hitEffectRoot)
        ss::ReverseEffect(hitEffectRoot->gameObject(), true, true);
}

void SP_261114::OnClipStart() {
    TableSkillPlay::OnClipStart();
    StartCoroutine(Meteors(++use_, engine::Time::timeAsDouble()));
}

namespace {
// Seconds left until `at` after the clip's start.
float Until(double clipAt, float at) {
    return std::max(static_cast<float>(clipAt + static_cast<double>(at) - engine::Time::timeAsDouble()),
                    0.0f);
}
}  // namespace

// Each meteor 0.1 s after the one before and each impact 0.5 s after its meteor, all counted from the clip's
// start as the row's hits are, so that every impact comes with its hit.
engine::Routine SP_261114::Meteors(int use, double clipAt) {
    for (int k = 0; k < kMeteors; ++k) {
        co_await engine::WaitForSeconds{Until(clipAt, 1.2f + 0.1f * static_cast<float>(k))};
        if (use != use_ || stopped_ || isSkillEnd())
            co_return;
        StartCoroutine(Meteor(use, k, clipAt));
    }
}

engine::Routine SP_261114::Meteor(int use, int k, double clipAt) {
    engine::GameObject* meteor =
        static_cast<size_t>(k) < effectPool.size() ? effectPool[static_cast<size_t>(k)].get() : nullptr;
    if (!meteor)
        co_return;
    // Its side and height, then its place drawn about them.
    const float d = k % 2 == 0 ? -1.0f : 1.0f;
    const float h = 650.0f - 120.0f * static_cast<float>(k + 1);
    engine::RandomSource& draw = PresentationRandom(PresentationStream::HitEffect);
    const int a = draw.Range(5 * k + 50, 250);
    const int r = draw.Range(-50, 50);
    engine::Transform* t = meteor->transform();
    t->SetPosition(Vector3::zero);
    t->SetLocalPosition(t->localPosition() +
                        Vector3{static_cast<float>(a) * d + 300, h + static_cast<float>(r), 0});
    const float c = 0.8f + 0.06f * static_cast<float>(k);
    t->SetLocalScale(Vector3::one * c);
    engine::Transform* falling = t->childCount() > 0 ? t->GetChild(0) : nullptr;
    ShowPart(meteor, 1, false);
    if (falling) {
        const Vector3 home = static_cast<size_t>(k) < fallHome_.size() ? fallHome_[static_cast<size_t>(k)]
                                                                       : falling->localPosition();
        engine::DOKill(falling);
        falling->SetLocalPosition(home - kFall * (1 / c));
        falling->gameObject()->SetActive(true);
        engine::DOLocalMove(falling, home, 0.5f)->SetEase(engine::Ease::Linear);
    }
    meteor->SetActive(true);
    co_await engine::WaitForSeconds{Until(clipAt, 1.7f + 0.1f * static_cast<float>(k))};
    if (use != use_ || stopped_)
        co_return;
    if (falling)
        if (auto* particles = falling->gameObject()->GetComponent<engine::ParticleSystem>())
            particles->Stop();
    ShowPart(meteor, 1, true);
}

void SP_261114::ParkEffectPool() {
    ++use_;
    TableSkillPlay::ParkEffectPool();
    for (size_t k = 0; k < effectPool.size() && k < fallHome_.size(); ++k)
        if (effectPool[k] && effectPool[k]->transform()->childCount() > 0) {
            engine::Transform* falling = effectPool[k]->transform()->GetChild(0);
            engine::DOKill(falling);
            falling->SetLocalPosition(fallHome_[k]);
        }
}

void SP_261119::OnStrike(BattleUnitCtr* target) {
    // The mark's part that belongs to the caster stays on her own mark alone.
    if (target == caster)
        return;
    for (size_t i = 0; i < StruckCount(); ++i)
        if (TargetAt(i) == target)
            if (const size_t slot = PoolSlot(i); slot < effectPool.size() && effectPool[slot])
                ShowPart(effectPool[slot].get(), 3, false);
}

engine::Routine SP_261108::SkillAction() {
    isSkillFinish = true;
    InitHitEffectRoot();
    // The caster's attack ends right after the logic's callback, unless that callback armed a follow-up
    // skill, which ends it in its turn.
    const Action logic = onSkillEnd;
    onSkillEnd = [this, logic] {
        if (logic)
            logic();
        if (isSkillFinish)
            su::SetSkillAttackEnd(caster);
    };
    co_await Perform();
    onSkillEnd = logic;
    // The aura goes with the end step, whether the use ends or a follow-up skill takes over; the blast
    // 0.8 s after it either way.
    if (engine::GameObject* aura = Child(0))
        aura->SetActive(false);
    if (isSkillFinish || stopped_) {
        SkillEndReuse(0);
        co_return;
    }
    // The follow-up skill takes over from here.
    StartPastEndClocks();
    SetSkillEnd(true);
}

void SP_261108::OnStrike(BattleUnitCtr*) {
    ss::CameraShake(120, 0.3f, 2, 0.9f, 2, 0.02f);
}

void SP_261110::Awake() {
    TableSkillPlay::Awake();
    // The projectile and its burst wait hidden for their moments.
    for (int part : {2, 3})
        if (engine::GameObject* object = Child(part))
            object->SetActive(false);
}

void SP_261110::OnClipStart() {
    TableSkillPlay::OnClipStart();
    struck_ = false;
    // Over the main target, the burst just under the projectile.
    if (mainTarget) {
        if (engine::GameObject* shot = Child(2))
            ss::EffectLayerSetting(shot, mainTarget, 5);
        if (engine::GameObject* burst = Child(3))
            ss::EffectLayerSetting(burst, mainTarget, 4);
    }
    StartCoroutine(Flight(++use_));
}

engine::Routine SP_261110::Flight(int use) {
    co_await engine::WaitForSeconds{1.25f};
    if (use != use_ || stopped_ || !CasterAlive())
        co_return;
    const float s = static_cast<float>(direction);
    constexpr float kRun = 0.5f;
    engine::Ref<engine::GameObject> shot(Child(2));
    if (shot) {
        engine::Transform* t = shot->transform();
        engine::DOKill(t);
        // It stretches out to its own height as it sets off.
        const Vector3 own = t->localScale();
        t->SetLocalScale({own.x, 0, own.z});
        shot->SetActive(true);
        KeepPastEnd(shot.get(), 0.5f);
        engine::DOScaleY(t, own.y, 0.3f);
    }
    // Its run, straight on at an even pace, looked at on every frame of it (a play without the part
    // follows the same course).
    const double begun = engine::Time::timeAsDouble();
    for (;;) {
        const float f = std::min(static_cast<float>(engine::Time::timeAsDouble() - begun) / kRun, 1.0f);
        const Vector3 local{(kFrom + (kTo - kFrom) * f) * s, kHeight, 0};
        if (shot)
            shot->transform()->SetLocalPosition(local);
        Check(shot ? shot->transform()->position() : transform()->TransformPoint(local));
        if (f >= 1)
            break;
        co_await engine::NextFrame{};
        if (use != use_ || stopped_)
            co_return;
    }
    if (struck_)
        co_return;
    // Its run ended short of the main target.
    if (mainTarget)
        PostBattleFact({.kind = BattleFact::Kind::Hit,
                        .unit = mainTarget,
                        .hit = BattleFact::HitKind::Miss,
                        .hpAfter = su::CurrentHp(mainTarget)});
    LastHit();
}

void SP_261110::Check(Vector3 at) {
    if (struck_ || !mainTarget)
        return;
    const float s = static_cast<float>(direction);
    if (at.x * s < su::TransformOf(mainTarget)->position().x * s)
        return;
    struck_ = true;
    if (engine::GameObject* burst = Child(3)) {
        burst->transform()->SetPosition(at);
        burst->SetActive(true);
        KeepPastEnd(burst, 0.5f);
    }
    DealDamage(mainTarget, HitAmount(mainTarget, attack));
    ss::CameraShake(65, 0.5f, 0, 0.9f, 2, 0.02f);
    LastHit();
}

void SP_261141::Awake() {
    TableSkillPlay::Awake();
    // Bound by its place in the template, before the pool takes the sparks away.
    buffTemplate_ = engine::Ref<engine::GameObject>(Child(1));
    if (buffTemplate_)
        buffTemplate_->SetActive(false);
    aura_ = engine::Ref<engine::GameObject>(Child(0));
    sparkTemplate_ = engine::Ref<engine::GameObject>(Child(2));
    if (sparkTemplate_)
        sparkTemplate_->SetActive(false);
    for (int i = 0; i < 3; ++i)
        if (engine::GameObject* blast = Child(3 + i)) {
            blast->SetActive(false);
            blastEffects_.emplace_back(blast);
        }
}

void SP_261141::InitHitEffectRoot() {
    TableSkillPlay::InitHitEffectRoot();
    if (!hitEffectRoot)
        return;
    if (sparks_.empty() && sparkTemplate_) {
        // The template's spark first, then its copies, each at its scale.
        engine::GameObject* first = sparkTemplate_.get();
        first->transform()->SetParent(hitEffectRoot, false);
        const Vector3 scale = first->transform()->localScale();
        for (int i = 0; i < kSparks; ++i) {
            engine::GameObject* copy = i == 0 ? first : engine::Instantiate(first, hitEffectRoot.get());
            copy->transform()->SetParent(hitEffectRoot, false);
            copy->transform()->SetLocalScale(scale);
            copy->SetActive(false);
            sparks_.emplace_back(copy);
        }
    }
    if (!buffEffects_.empty() || !buffTemplate_)
        return;
    engine::GameObject* first = buffTemplate_.get();
    first->transform()->SetParent(hitEffectRoot, false);
    const Vector3 scale = first->transform()->localScale();
    engine::Transform* grows =
        first->transform()->childCount() > 0 ? first->transform()->GetChild(0) : nullptr;
    if (grows && grows->childCount() > 0)
        growScale_ = grows->GetChild(0)->localScale();
    for (int i = 0; i < kMaxTargets; ++i) {
        engine::GameObject* copy = i == 0 ? first : engine::Instantiate(first, hitEffectRoot.get());
        copy->transform()->SetParent(hitEffectRoot, false);
        copy->transform()->SetLocalScale(scale);
        copy->SetActive(false);
        buffEffects_.emplace_back(copy);
    }
}

engine::Routine SP_261141::SkillAction() {
    InitHitEffectRoot();
    stopped_ = false;
    hitIndex = 0;
    hitCount = 1;
    const int use = use_ + 1;
    co_await SkillReady("Ready");
    if (!CasterAlive()) {
        SkillEndReuse(0);
        co_return;
    }
    const float s = static_cast<float>(direction);
    engine::SkeletonAnimation* sk = su::SkeletonOf(caster);
    const std::string_view idle = su::HasClip(caster, IdleBattleClip) ? IdleBattleClip : IdleClip;
    if (sk && su::HasClip(caster, "Buff")) {
        trackEntry = sk->SetAnimation(0, "Buff", false);
        sk->AddAnimation(0, idle, true, 0);
    }
    ClipPresentation();
    ZoomForClip();
    OnClipStart();
    // Each wait runs to its moment from the one it counts from, so a frame's overshoot never adds up.
    const auto until = [](double from, double at) {
        return engine::WaitForSeconds{
            std::max(static_cast<float>(from + at - engine::Time::timeAsDouble()), 0.0f)};
    };
    const double clipAt = engine::Time::timeAsDouble();
    // The aura at 0.2 s, the buff effects 1.3 s later, a second after them the walk.
    co_await until(clipAt, 2.5);
    if (!CasterAlive() || use != use_) {
        SkillEndReuse(0);
        co_return;
    }
    movesCaster = true;
    ss::CameraZoomInPos(GetMovePosition(MovePosition::Center) * 0.7f, 0.5f, 0.8f, true, false);
    co_await MoveToPosition(MovePosition::Center, "");
    const double arrived = engine::Time::timeAsDouble();
    if (sk && su::HasClip(caster, "Skill")) {
        trackEntry = sk->SetAnimation(0, "Skill", false);
        sk->AddAnimation(0, idle, true, 0);
    }
    co_await until(arrived, 1.0);
    ss::CameraZoomInPos(Vector3::zero, 0.5f, 0.95f, false, false);
    ss::CameraMove(Vector3{100 * s, 0, 0}, 0.3f);
    // The blasts' moments count from the first one's own, not from the frame it came in.
    const double blastAt = arrived + 1.2;
    co_await until(blastAt, 0);
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            co_await until(blastAt, 0.1 * i);
        if (static_cast<size_t>(i) < blastEffects_.size() && blastEffects_[static_cast<size_t>(i)])
            blastEffects_[static_cast<size_t>(i)]->SetActive(true);
    }
    co_await until(blastAt, 0.3);
    StartCoroutine(QuakeAndScatter(use, blastAt));
    co_await until(blastAt, 1.1);
    for (BattleUnitCtr* t : targets)
        if (t)
            DealDamage(t, attack);
    LastHitCallbacks();
    co_await until(blastAt, 3.6);
    SkillEndReuse(0);
    if (aura_)
        aura_->SetActive(false);
    for (auto& blast : blastEffects_)
        if (blast)
            blast->SetActive(false);
    HideSparks();
}

engine::Routine SP_261141::QuakeAndScatter(int use, double blastAt) {
    const auto until = [blastAt](double at) {
        return engine::WaitForSeconds{
            std::max(static_cast<float>(blastAt + at - engine::Time::timeAsDouble()), 0.0f)};
    };
    co_await until(0.9);
    if (use != use_)
        co_return;
    ss::CameraShake(70, 0.5f, 0, 0.95f, 1, 0.01f);
    // Five waves, a spark on each target in turn, somewhere over it.
    engine::RandomSource& draw = PresentationRandom(PresentationStream::HitEffect);
    size_t j = 0;
    for (int wave = 0; wave < kWaves; ++wave) {
        if (wave > 0) {
            co_await until(0.9 + 0.1 * wave);
            if (use != use_)
                co_return;
        }
        for (BattleUnitCtr* t : targets) {
            if (!t || j >= sparks_.size())
                continue;
            engine::GameObject* spark = sparks_[j++].get();
            if (!spark)
                continue;
            const float x = static_cast<float>(draw.Range(-150, 150));
            const float y = static_cast<float>(draw.Range(50, 250));
            spark->transform()->SetPosition(su::TransformOf(t)->position() + Vector3{x, y, 0});
            spark->SetActive(true);
        }
    }
}

void SP_261141::HideSparks() {
    for (auto& spark : sparks_)
        if (spark)
            spark->SetActive(false);
}

void SP_261141::OnClipStart() {
    TableSkillPlay::OnClipStart();
    StartCoroutine(Buffs(++use_));
}

engine::Routine SP_261141::Buffs(int use) {
    co_await engine::WaitForSeconds{1.5f};
    if (use != use_ || stopped_ || isSkillEnd())
        co_return;
    engine::SkeletonAnimation* own = su::SkeletonOf(caster);
    for (size_t a = 0; a < buffTargets.size() && a < buffEffects_.size(); ++a) {
        BattleUnitCtr* ally = buffTargets[a];
        engine::GameObject* b = buffEffects_[a].get();
        if (!ally || !b)
            continue;
        engine::Transform* t = b->transform();
        // A caster drawn low keeps its effect over the field's lowest units.
        if (ally == caster && su::SortingOrder(ally) <= 34 && own)
            skillstage::LayerSetting(b, own->sortingLayerName, 40);
        else
            ss::EffectLayerSetting(b, ally, 5);
        if (t->childCount() > 1)
            ss::EffectLayerSetting(t->GetChild(1)->gameObject(), ally, -1);
        t->SetParent(su::TransformOf(ally), false);
        t->SetLocalPosition(Vector3::zero);
        if (t->childCount() > 0)
            t->GetChild(0)->SetLocalPosition(Vector3{0, 120, 0});
        b->SetActive(true);
        if (t->childCount() > 0 && t->GetChild(0)->childCount() > 0) {
            engine::Transform* grows = t->GetChild(0)->GetChild(0);
            grows->SetLocalScale(Vector3::zero);
            engine::DOScale(grows, growScale_, 0.3f)->SetEase(engine::Ease::InCubic);
        }
    }
}

void SP_261141::ParkEffectPool() {
    TableSkillPlay::ParkEffectPool();
    ++use_;
    for (auto& b : buffEffects_) {
        if (!b)
            continue;
        engine::Transform* t = b->transform();
        if (t->childCount() > 0 && t->GetChild(0)->childCount() > 0) {
            engine::DOKill(t->GetChild(0)->GetChild(0));
            t->GetChild(0)->GetChild(0)->SetLocalScale(growScale_);
        }
        b->SetActive(false);
        if (hitEffectRoot)
            t->SetParent(hitEffectRoot, false);
    }
}

void SP_261126::Init(BattleUnitCtr* who, UnitList list, SkillInfoBG* logic, const r_skill_level* row,
                     bool mainSkill, float pierce) {
    defencePierce = pierce;
    SkillPlayBG::Init(who, std::move(list), logic, row, mainSkill, Action{}, 0);
}

void SP_261126::DealDamage(BattleUnitCtr* target, float amount) {
    if (target && casterData)
        target->OnDefencePireceDamageForSkill(caster, *casterData, amount, defencePierce);
}

std::vector<engine::Transform*> SP_261126::LightningEnds() {
    std::vector<engine::Transform*> ends;
    engine::GameObject* lightning = Child(1);
    if (!lightning)
        return ends;
    for (engine::Transform* bolt : lightning->transform()->children())
        if (engine::GameObject* end = engine::kit::Child(bolt->gameObject(), "LightningEnd"))
            ends.push_back(end->transform());
    return ends;
}

void SP_261126::OnClipStart() {
    TableSkillPlay::OnClipStart();
    // Drawn for the enemy side: a heroine's turns it about.
    transform()->SetLocalEulerAngles(Vector3{0, direction == 1 ? 180.0f : 0.0f, 0});
    constexpr float kEndY[5] = {750, 375, 0, -375, -750};
    std::vector<engine::Transform*> ends = LightningEnds();
    for (size_t i = 0; i < ends.size() && i < 5; ++i) {
        engine::DOKill(ends[i]);
        ends[i]->SetLocalPosition(Vector3{-1200, kEndY[i], 0});
    }
    StartCoroutine(Charge(++use_));
}

engine::Routine SP_261126::Charge(int use) {
    const auto going = [this, use] { return use == use_ && !stopped_ && !isSkillEnd(); };
    co_await engine::WaitForSeconds{1.0f};
    engine::GameObject* orb = Child(0);
    if (!going() || !orb)
        co_return;
    engine::Transform* t = orb->transform();
    engine::DOKill(t);
    t->SetLocalScale(Vector3::one);
    t->SetLocalPosition(Vector3{-120, 90, 0});
    engine::DOLocalMoveX(t, -180, 1.0f);
    co_await engine::WaitForSeconds{1.0f};
    if (!going())
        co_return;
    engine::DOScale(t, 0.7f, 0.1f);
    engine::DOLocalMoveY(t, 60, 0.1f);
    co_await engine::WaitForSeconds{0.1f};
    if (!going())
        co_return;
    engine::RandomSource& draw = PresentationRandom(PresentationStream::HitEffect);
    std::vector<engine::Transform*> ends = LightningEnds();
    for (size_t i = 0; i < ends.size() && i < 5; ++i) {
        const float pace = draw.Range(0.3f, 0.5f);
        const float v = i % 2 == 0 ? 200.0f : -200.0f;
        ends[i]->SetLocalPosition(ends[i]->localPosition() - Vector3{0, v / 2, 0});
        engine::DOLocalMoveY(ends[i], v, pace)
            ->SetRelative()
            .SetLoops(6, engine::LoopType::Yoyo)
            .SetEase(engine::Ease::InOutSine);
    }
}

float SP_261123::HitAmount(BattleUnitCtr* target, float amount) {
    if (!target || !levelRow)
        return amount;
    const int n = su::CountOfType(target, static_cast<int>(BuffType::DEBUFF)) +
                  su::CountOfType(target, static_cast<int>(BuffType::STATE_DOWN));
    return amount * (1.0f + static_cast<float>(levelRow->value2) * 0.01f * static_cast<float>(n));
}

engine::Routine TargetRunsPlay::SkillAction() {
    InitHitEffectRoot();
    const Course& run = Run();
    hitIndex = 0;
    hitCount = run.shots;
    if (const SkillPlayRow* row = Row(); row && row->hideOthers)
        HideOtherUnits(!row->fadeTargets);
    if (direction == -1 && EnemyReady())
        co_await SkillReadyNPC("Ready", false);
    else
        co_await SkillReady("Ready");
    if (!CasterAlive()) {
        SkillEndReuse(0);
        co_return;
    }
    if (skillSoundId != 0)
        ss::PlaySkillSFX(skillSoundId, 0);
    if (engine::SkeletonAnimation* sk = su::SkeletonOf(caster); sk && su::HasClip(caster, run.clip)) {
        trackEntry = sk->SetAnimation(0, run.clip, false);
        sk->AddAnimation(0, su::HasClip(caster, IdleBattleClip) ? IdleBattleClip : IdleClip, true, 0);
    }
    // Every moment counts from the clip's start, so the frames the waits end on never add up.
    clipAt_ = engine::Time::timeAsDouble();
    const SkillPlayRow* row = Row();
    if (!ClipPresentation() && row) {
        // The row's background at its moment of the lead.
        const float at = std::clamp(row->background.at, 0.0f, run.lead);
        if (Due(at))
            co_await Until(at);
        SpecialBackgroundOn(row->background.color, row->background.kind);
    }
    if (Due(run.lead))
        co_await Until(run.lead);
    running_ = static_cast<int>(targets.size());
    doneAt_ = 0;
    for (size_t i = 0; i < targets.size(); ++i) {
        const float launch = run.lead + run.launch * static_cast<float>(i);
        if (Due(launch))
            co_await Until(launch);
        StartCoroutine(TargetRun(i, launch, Delay()));
    }
    // Polled every 0.1 s from the last launch.
    const float polls =
        run.lead + run.launch * static_cast<float>(targets.size() > 0 ? targets.size() - 1 : 0);
    // A target whose run ends at a poll's moment is done at that poll, whichever routine resumes first.
    float called = polls;
    for (int k = 1; running_ > 0 && Due(doneAt_); ++k) {
        called = polls + 0.1f * static_cast<float>(k);
        co_await Until(called);
    }
    LastHitCallbacks();
    if (row && row->background.color >= 0 && row->background.offAfterLastHit >= 0) {
        const float off = std::min(row->background.offAfterLastHit, run.end);
        if (Due(called + off))
            co_await Until(called + off);
        SpecialBackgroundOff(0);
    }
    if (Due(called + run.end))
        co_await Until(called + run.end);
    SkillEndReuse(0);
}

bool TargetRunsPlay::Due(float at) const {
    return at - static_cast<float>(engine::Time::timeAsDouble() - clipAt_) > 0.0005f;
}

engine::WaitForSeconds TargetRunsPlay::Until(float at) const {
    return engine::WaitForSeconds{
        std::max(at - static_cast<float>(engine::Time::timeAsDouble() - clipAt_), 0.0f)};
}

engine::Routine TargetRunsPlay::TargetRun(size_t index, float launch, float delay) {
    const Course& run = Run();
    BattleUnitCtr* target = index < targets.size() ? targets[index] : nullptr;
    std::vector<engine::Ref<engine::GameObject>> escorts;
    for (int k = 0; k < run.escorts; ++k) {
        const size_t slot = index * static_cast<size_t>(run.escorts) + static_cast<size_t>(k);
        if (!target || slot >= effectPool.size() || !effectPool[slot])
            continue;
        engine::GameObject* fx = effectPool[slot];
        Escort(fx, target, k, delay);
        escorts.emplace_back(fx);
    }
    const float first = launch + delay;
    doneAt_ = std::max(doneAt_, first + run.gap * static_cast<float>(run.shots - 1) + run.tail);
    if (Due(first))
        co_await Until(first);
    // Whatever the hit amount reads on the target is read once, as its hits start.
    const float hit = target ? HitAmount(target, attack / static_cast<float>(run.shots)) : 0;
    for (int k = 0; k < run.shots; ++k) {
        if (target)
            DealDamage(target, hit);
        if (k + 1 < run.shots)
            co_await Until(first + run.gap * static_cast<float>(k + 1));
    }
    co_await Until(first + run.gap * static_cast<float>(run.shots - 1) + run.tail);
    if (!EscortsStay())
        for (auto& fx : escorts)
            if (fx)
                fx->SetActive(false);
    --running_;
}

Vector3 SP_261123::DroneOffset(float t, float d) {
    using engine::Ease;
    constexpr float kStop = 3.0f, kOff = 3.3f;
    const float at = std::min(t, kStop);  // every move stops where it stands at 3 s
    Vector3 o{-600 * (1 - Eased(kDefault, at / 0.5f)), 600 * (1 - Eased(Ease::OutQuad, at / 0.5f)), 0};
    if (at >= 0.5f) {
        if (at < 1.5f)
            o.x += 3 * BackAndForth(at - 0.5f, 0.1f, kDefault);
        o.x += 50 * d * Eased(Ease::InOutSine, (at - 0.5f) / 0.25f);
        o.x += -95 * d * BackAndForth(at - 0.75f, 0.5f, Ease::InOutSine);
        o.y += -240 * d * BackAndForth(at - 0.5f, 0.5f, Ease::InOutSine);
    }
    if (at >= 1.0f && at < kStop)
        o.x += 10 * BackAndForth(at - 1.0f, 0.05f, kDefault);
    if (t > kOff)
        o += Vector3{1000 * Eased(kDefault, (t - kOff) / 0.5f), 1200 * Eased(Ease::InQuad, (t - kOff) / 0.5f),
                     0};
    return o;
}

void SP_261123::Escort(engine::GameObject* drone, BattleUnitCtr* target, int k, float) {
    const float d = k == 0 ? 1.0f : -1.0f;
    engine::Transform* t = drone->transform();
    drone->SetActive(true);
    for (int part = 0; part < 3; ++part)
        ShowChildOf(drone, part, false);
    // Drawn over the field, in the look of the caster's link (the second one without an owned unit).
    if (engine::SkeletonAnimation* sk = su::SkeletonOf(caster))
        skillstage::LayerSetting(drone, sk->sortingLayerName, 80);
    const bool firstLook = caster->unit.owned_unit && caster->unit.owned_unit->link == 0;
    ShowChildOf(drone, 3, firstLook);
    ShowChildOf(drone, 4, !firstLook);
    t->SetPosition(su::TransformOf(target)->position());
    const Vector3 place{225, t->localPosition().y + 110 + 120 * d, t->localPosition().z};
    t->SetLocalPosition(place);
    if (t->childCount() > 2) {
        engine::Transform* muzzle = t->GetChild(2);
        muzzle->SetPosition(Vector3{su::TransformOf(target)->position().x, t->position().y, 0});
    }
    StartCoroutine(DroneFlight(engine::Ref<engine::GameObject>(drone), place, d));
}

engine::Routine SP_261123::DroneFlight(engine::Ref<engine::GameObject> drone, Vector3 place, float d) {
    constexpr float kEnd = 3.8f;
    float t = 0;
    drone->transform()->SetLocalPosition(place + DroneOffset(0, d));
    while (t < kEnd) {
        co_await engine::NextFrame{};
        // Parked (the use ended or was cancelled): the drone stays where the park put it.
        if (!drone || !drone->activeSelf())
            co_return;
        t += engine::Time::deltaTime();
        drone->transform()->SetLocalPosition(place + DroneOffset(t, d));
        ShowChildOf(drone, 0, t >= 0.5f);
        const bool firing = t >= 1.0f && t < 3.0f;
        ShowChildOf(drone, 1, firing);
        ShowChildOf(drone, 2, firing);
    }
}

void SP_261130::Awake() {
    TargetRunsPlay::Awake();
    // Bound by their place in the template, before the pool takes the carrier away.
    spark_ = engine::Ref<engine::GameObject>(Child(1));
    projectile_ = engine::Ref<engine::GameObject>(Child(2));
    for (auto* part : {spark_.get(), projectile_.get()})
        if (part)
            part->SetActive(false);
}

void SP_261130::InitHitEffectRoot() {
    TargetRunsPlay::InitHitEffectRoot();
    if (!turned_ && direction == -1) {
        // The whole object turns, once: the carriers' ways and the sweeps follow it; the particles keep
        // their own facing.
        turned_ = true;
        ss::ReverseEffect(gameObject(), false, true);
    }
    if (!sparks_.empty() || effectPool.empty())
        return;
    const size_t carriers = std::min(effectPool.size(), static_cast<size_t>(kMaxTargets));
    sparks_.resize(carriers);
    projectiles_.resize(carriers);
    const auto place = [](engine::GameObject* made, engine::Transform* under, Vector3 scale) {
        made->transform()->SetParent(under, false);
        made->transform()->SetLocalScale(scale);
        made->SetActive(false);
    };
    const Vector3 sparkScale = spark_ ? spark_->transform()->localScale() : Vector3::one;
    const Vector3 shotScale = projectile_ ? projectile_->transform()->localScale() : Vector3::one;
    for (size_t t = 0; t < carriers; ++t) {
        engine::Transform* carrier = effectPool[t] ? effectPool[t]->transform() : nullptr;
        engine::Transform* root = carrier && carrier->childCount() > 1 ? carrier->GetChild(1) : nullptr;
        if (!root)
            continue;
        for (int i = 0; i < kShots; ++i) {
            const bool first = t == 0 && i == 0;
            if (spark_) {
                for (int k = 0; k < 2; ++k) {
                    engine::GameObject* spark =
                        first && k == 0 ? spark_.get() : engine::Instantiate(spark_.get(), root);
                    place(spark, root, sparkScale);
                    sparks_[t].emplace_back(spark);
                }
            }
            if (projectile_) {
                engine::GameObject* shot =
                    first ? projectile_.get() : engine::Instantiate(projectile_.get(), root);
                place(shot, root, shotScale);
                projectiles_[t].emplace_back(shot);
            }
        }
    }
}

const std::vector<engine::Ref<engine::GameObject>>& SP_261130::SparksOf(size_t t) const {
    static const std::vector<engine::Ref<engine::GameObject>> none;
    return t < sparks_.size() ? sparks_[t] : none;
}

const std::vector<engine::Ref<engine::GameObject>>& SP_261130::ProjectilesOf(size_t t) const {
    static const std::vector<engine::Ref<engine::GameObject>> none;
    return t < projectiles_.size() ? projectiles_[t] : none;
}

void SP_261130::ParkEffectPool() {
    for (const auto* list : {&sparks_, &projectiles_})
        for (const auto& carrier : *list)
            for (const auto& part : carrier)
                if (part) {
                    engine::DOKill(part->transform());
                    part->SetActive(false);
                }
    TargetRunsPlay::ParkEffectPool();
}

void SP_261130::Escort(engine::GameObject* carrier, BattleUnitCtr* target, int, float delay) {
    carrier->SetActive(true);
    size_t t = 0;
    while (t < effectPool.size() && effectPool[t].get() != carrier)
        ++t;
    StartCoroutine(CarrierFlight(engine::Ref<engine::GameObject>(carrier), engine::Ref<BattleUnitCtr>(target),
                                 std::max(0.1f, delay - 1.3f), t));
}

engine::Routine SP_261130::CarrierFlight(engine::Ref<engine::GameObject> carrier,
                                         engine::Ref<BattleUnitCtr> target, float flight, size_t index) {
    engine::Transform* c = carrier->transform();
    engine::Transform* figure = c->childCount() > 0 ? c->GetChild(0) : nullptr;
    engine::Transform* impact = c->childCount() > 1 ? c->GetChild(1) : nullptr;
    if (figure) {
        ss::EffectLayerSetting(figure->gameObject(), target, 2);
        FigureLayerOn(figure->gameObject(), target, 2);
        FigureAlpha(figure->gameObject(), 1);
    }
    if (impact) {
        ss::EffectLayerSetting(impact->gameObject(), target, 4);
        if (impact->childCount() > 0)
            ss::EffectLayerSetting(impact->GetChild(0)->gameObject(), target, 3);
    }
    // From beside the caster's figure to 100 before the target, rising 200 and back on the way.
    c->SetPosition(su::TransformOf(caster)->position());
    const Vector3 from = c->localPosition() + Vector3{200, 180, 0};
    c->SetPosition(su::TransformOf(target)->position());
    const Vector3 to = c->localPosition() + Vector3{-100, 0, 0};
    c->SetLocalPosition(from);
    float t = 0;
    while (t < flight) {
        co_await engine::NextFrame{};
        if (!carrier || !carrier->activeSelf() || !target)
            co_return;
        t = std::min(flight, t + engine::Time::deltaTime());
        const Vector3 way = from + (to - from) * Eased(engine::Ease::OutQuad, t / flight);
        c->SetLocalPosition(way + Vector3{0, 200 * BackAndForth(t, flight * 0.5f, kDefault), 0});
    }
    if (!carrier || !target)
        co_return;
    c->SetLocalPosition(to);
    if (impact) {
        impact->SetPosition(su::TransformOf(target)->position());
        if (impact->childCount() > 0)
            ss::PlayParticles(impact->GetChild(0)->gameObject());
    }
    // The launches; their strikes are the target's run's, on the same clock.
    const std::vector<engine::Ref<engine::GameObject>>& shots = ProjectilesOf(index);
    engine::RandomSource& draw = PresentationRandom(PresentationStream::HitEffect);
    for (int n = 0; n < kShots; ++n) {
        if (static_cast<size_t>(n) < shots.size() && shots[static_cast<size_t>(n)]) {
            engine::GameObject* shot = shots[static_cast<size_t>(n)].get();
            FigureLayerOn(shot, target, 3);
            const int x = draw.Range(-120, 120);
            const int y = draw.Range(-40, 180);
            shot->transform()->SetLocalPosition(Vector3{static_cast<float>(x), static_cast<float>(y), 0});
            StartCoroutine(ProjectileFlight(index, n, target));
        }
        co_await engine::WaitForSeconds{0.1f};
        if (!carrier || !carrier->activeSelf() || !target)
            co_return;
    }
    co_await engine::WaitForSeconds{1.3f};
    if (carrier && carrier->activeSelf() && figure)
        FadeFigure(figure->gameObject(), 0, 0.2f);
}

engine::Routine SP_261130::ProjectileFlight(size_t t, int n, engine::Ref<BattleUnitCtr> target) {
    const std::vector<engine::Ref<engine::GameObject>>& shots = ProjectilesOf(t);
    engine::Ref<engine::GameObject> shot = static_cast<size_t>(n) < shots.size()
                                               ? shots[static_cast<size_t>(n)]
                                               : engine::Ref<engine::GameObject>();
    if (!shot)
        co_return;
    engine::RandomSource& draw = PresentationRandom(PresentationStream::HitEffect);
    const float d = draw.Range(0, 2) == 0 ? -1.0f : 1.0f;
    const int skin = draw.Range(1, 5);
    if (engine::SkeletonAnimation* sk = FigureOf(shot.get())) {
        sk->initialSkinName = "Char_" + std::to_string(skin);
        sk->initialFlipX = d < 0;
        sk->Initialize(true);
    }
    FigureAlpha(shot.get(), 0);
    shot->SetActive(true);
    // Across the target: in from 1800 on its side, easing in, so it passes its point 1.3 s on.
    engine::Transform* p = shot->transform();
    const Vector3 r = p->localPosition() + Vector3{950 * d, 0, 0};
    p->SetLocalPosition(Vector3{r.x - 1800 * d, r.y, r.z});
    engine::DOLocalMoveX(p, r.x, 2.0f)->SetEase(engine::Ease::InSine);
    FadeFigure(shot.get(), 1, 0.2f);
    if (engine::SkeletonAnimation* sk = FigureOf(shot.get()); sk && sk->FindAnimation("Skill"))
        sk->SetAnimation(0, "Skill", false);
    co_await engine::WaitForSeconds{1.3f};
    const std::vector<engine::Ref<engine::GameObject>>& sparks = SparksOf(t);
    const auto spark = [&](size_t k, Vector3 by) {
        if (!shot || k >= sparks.size() || !sparks[k])
            return;
        engine::Transform* s = sparks[k]->transform();
        s->SetLocalPosition(p->localPosition() + by);
        s->SetLocalEulerAngles(Vector3{0, 0, static_cast<float>(draw.Range(0, 360))});
        sparks[k]->SetActive(true);
    };
    if (!shot || !shot->activeInHierarchy() || !target)
        co_return;
    spark(2 * static_cast<size_t>(n), Vector3{0, 100, 0});
    ss::CameraShake(30, 0.05f, 0, 0.9f, 2, 0.02f);
    co_await engine::WaitForSeconds{0.05f};
    if (!shot || !shot->activeInHierarchy())
        co_return;
    spark(2 * static_cast<size_t>(n) + 1, Vector3{10 * d, 120, 0});
    co_await engine::WaitForSeconds{0.05f};
    if (shot)
        FadeFigure(shot.get(), 0, 0.2f);
}

const TargetRunsPlay::Course& SP_261123::Run() const {
    static const Course run{"Skill", 0.8f, 0.1f, 10, 0.2f, 0.2f, 1.2f, 2};
    return run;
}

const TargetRunsPlay::Course& SP_261130::Run() const {
    static const Course run{"Skill_2", 2.0f, 0, 16, 0.1f, 0.1f, 1.0f, 1};
    return run;
}

// The delay sets when the carrier's shots land, and so the order of the hits and their rolls: an outcome
// draw, from the battle's stream.
float SP_261130::Delay() {
    return static_cast<float>(su::Random(caster).Range(6, 9)) * 0.1f + 1.3f;
}

void SP_261142::Awake() {
    TableSkillPlay::Awake();
    // The figure, its aura and the centre effect wait hidden for their moments.
    for (engine::GameObject* part : {PartAt({0, 0}), Child(0), Child(1)})
        if (part)
            part->SetActive(false);
}

void SP_261142::OnClipStart() {
    TableSkillPlay::OnClipStart();
    StartCoroutine(Summon(++use_));
}

engine::Routine SP_261142::Summon(int use) {
    const auto going = [this, use] { return use == use_ && !stopped_ && !isSkillEnd(); };
    // Each moment counted from the clip's start, so a frame's overshoot never adds up.
    co_await UntilClipAt(0.7f);
    engine::GameObject* figure = Child(0);
    if (!going() || !figure)
        co_return;
    for (engine::GameObject* part : {Child(1), figure}) {
        if (!part)
            continue;
        part->transform()->SetPosition(Vector3::zero);
        part->SetActive(true);
    }
    co_await UntilClipAt(1.3f);
    if (!going())
        co_return;
    if (auto* sk = figure->GetComponent<engine::SkeletonAnimation>(); sk && sk->FindAnimation("Appear")) {
        sk->SetAnimation(0, "Appear", false);
        if (sk->FindAnimation("Attack"))
            sk->AddAnimation(0, "Attack", false, 0);
    }
    FadeFigure(figure, 1, 0.3f);
    co_await UntilClipAt(3.35f);
    engine::GameObject* aura = PartAt({0, 0});
    if (!going() || !aura)
        co_return;
    aura->SetActive(true);
    // Its core grows from nothing.
    if (engine::GameObject* core = PartAt({0, 0, 0})) {
        if (!scaleKept_)
            auraScale_ = core->transform()->localScale();
        scaleKept_ = true;
        core->transform()->SetLocalScale(Vector3::zero);
        engine::DOScale(core->transform(), auraScale_, 0.3f)->SetEase(engine::Ease::InCubic);
    }
}

void SP_261142::InitHitEffectRoot() {
    const bool first = !isHitEffectRootReady;
    TableSkillPlay::InitHitEffectRoot();
    if (!first)
        return;
    FigureLayerFixed(Child(0), 35);
    FigureAlpha(Child(0), 0);
}

engine::GameObject* SP_261142::PopOf(size_t index) const {
    engine::GameObject* fx = index < effectPool.size() ? effectPool[index].get() : nullptr;
    engine::Transform* holder =
        fx && fx->transform()->childCount() > 0 ? fx->transform()->GetChild(0) : nullptr;
    return holder ? engine::kit::ChildAt(holder->gameObject(), 0) : nullptr;
}

void SP_261142::AfterHitStep() {
    TableSkillPlay::AfterHitStep();
    for (size_t t = 0; t < targets.size() && t < effectPool.size(); ++t) {
        BattleUnitCtr* ally = targets[t];
        engine::GameObject* fx = effectPool[t].get();
        if (!ally || !fx)
            continue;
        engine::Transform* e = fx->transform();
        ss::EffectLayerSetting(fx, ally, 5);
        if (e->childCount() > 1)
            ss::EffectLayerSetting(e->GetChild(1)->gameObject(), ally, -1);
        // On the ally itself while it shows; the end of the use brings it back.
        e->SetParent(su::TransformOf(ally), false);
        e->SetLocalPosition(Vector3::zero);
        if (e->childCount() > 0)
            e->GetChild(0)->SetLocalPosition(Vector3{0, 120, 0});
        if (engine::GameObject* pop = PopOf(t)) {
            engine::Transform* p = pop->transform();
            engine::DOKill(p);
            p->SetLocalScale(Vector3::zero);
            engine::Ref<engine::GameObject> held(pop);
            // Each step from the end of the one before.
            engine::DOScale(p, 100.0f, 0.3f)->SetEase(engine::Ease::InCubic).OnComplete([held] {
                if (!held)
                    return;
                engine::DOScale(held->transform(), 65.0f, 0.1f)->OnComplete([held] {
                    if (held)
                        engine::DOScale(held->transform(), 80.0f, 0.1f);
                });
            });
        }
        fx->SetActive(true);
    }
}

engine::Routine SP_261142::Closing() {
    // A second after the pops (3.55 s into the clip) the figure fades out and is put away; the use ends
    // 0.7 s later.
    co_await UntilClipAt(4.55f);
    if (!CasterAlive())
        co_return;
    FadeFigure(Child(0), 0, 0.5f);
    // Put away as its half-second fade ends.
    StartCoroutine(HideSummonAt(use_, 5.05f));
    SpecialBackgroundOff(0);
    co_await UntilClipAt(5.25f);
}

engine::Routine SP_261142::HideSummonAt(int use, float at) {
    co_await UntilClipAt(at);
    if (use != use_)
        co_return;
    for (engine::GameObject* part : {Child(0), PartAt({0, 0})})
        if (part)
            part->SetActive(false);
}

void SP_261142::ParkEffectPool() {
    for (size_t t = 0; t < effectPool.size(); ++t)
        if (engine::GameObject* pop = PopOf(t))
            engine::DOKill(pop->transform());
    TableSkillPlay::ParkEffectPool();
    ++use_;
    for (engine::GameObject* part : {PartAt({0, 0}), Child(0), Child(1)})
        if (part)
            part->SetActive(false);
    if (engine::GameObject* core = scaleKept_ ? PartAt({0, 0, 0}) : nullptr) {
        engine::DOKill(core->transform());
        core->transform()->SetLocalScale(auraScale_);
    }
}

void SP_261132::Awake() {
    const auto at = [this](int child, int grandchild) -> engine::GameObject* {
        engine::GameObject* object = Child(child);
        if (object && grandchild >= 0)
            object = grandchild < object->transform()->childCount()
                         ? object->transform()->GetChild(grandchild)->gameObject()
                         : nullptr;
        return object;
    };
    parts_[FIELD] = at(0, -1);
    parts_[FLASH] = at(2, -1);
    parts_[TEXTURE] = at(2, 0);
    parts_[FRAME] = at(3, -1);
    parts_[LEFT] = at(3, 0);
    parts_[RIGHT] = at(3, 1);
    TableSkillPlay::Awake();
}

engine::GameObject* SP_261132::Part(int part) const {
    return parts_[part] ? parts_[part].get() : nullptr;
}

engine::UIRect* SP_261132::Alpha(int part) const {
    engine::GameObject* object = Part(part);
    return object ? object->GetComponent<engine::UIRect>() : nullptr;
}

engine::Transform* SP_261132::Image(int index) const {
    engine::GameObject* image = Part(index == 0 ? LEFT : RIGHT);
    return image ? image->transform() : nullptr;
}

void SP_261132::InitHitEffectRoot() {
    TableSkillPlay::InitHitEffectRoot();
    if (setUp_)
        return;
    setUp_ = true;
    if (engine::GameObject* field = Part(FIELD); field && direction == -1) {
        field->transform()->SetLocalEulerAngles(field->transform()->localEulerAngles() + Vector3{0, 180, 0});
        const Vector3 at = field->transform()->localPosition();
        field->transform()->SetLocalPosition({-at.x, at.y, 0});
    }
    const auto w = static_cast<float>(engine::Screen::width);
    const auto h = static_cast<float>(engine::Screen::height);
    if (engine::Transform* left = Image(0))
        left->SetLocalPosition({-(w * 0.5f + 10), h * 0.5f - 490, 0});
    if (engine::Transform* right = Image(1))
        right->SetLocalPosition({w * 0.5f + 10, h * 0.5f - 390, 0});
    ss::EffectLayerOrder(Part(FIELD), 90);
    HideCutIn();
}

void SP_261132::HideCutIn() {
    if (engine::GameObject* field = Part(FIELD))
        field->SetActive(false);
    for (engine::UIRect* rect : {Alpha(FLASH), Alpha(TEXTURE)})
        if (rect)
            rect->SetAlpha(0);
    if (engine::Transform* left = Image(0))
        left->SetLocalEulerAngles({0, 0, 65});
    if (engine::Transform* right = Image(1))
        right->SetLocalEulerAngles({0, 0, -65});
    if (engine::GameObject* frame = Part(FRAME))
        frame->SetActive(false);
}

void SP_261132::OnClipStart() {
    ++cutInUse_;
    if (engine::GameObject* field = Part(FIELD)) {
        field->transform()->SetPosition({-1.0f * static_cast<float>(direction), 0.2f, 0});
        field->SetActive(true);
    }
    if (engine::GameObject* flash = Part(FLASH))
        flash->transform()->SetPosition({0, 0, 0});
    if (engine::UIRect* flash = Alpha(FLASH))
        flash->SetAlpha(1);
    if (engine::UIRect* frame = Alpha(FRAME))
        frame->SetAlpha(1);
    if (engine::GameObject* frame = Part(FRAME))
        frame->SetActive(true);
    for (int k = 0; k < 2; ++k)
        if (engine::Transform* image = Image(k))
            engine::DOLocalRotate(image, {0, 0, 0}, 0.4f)->SetEase(engine::Ease::OutBounce);
    if (engine::UIRect* texture = Alpha(TEXTURE))
        engine::DOFade(texture, 1.0f, 0.5f);
}

void SP_261132::AfterLastHit() {
    // The field effect stops emitting and lets its particles run out.
    if (engine::GameObject* field = Part(FIELD))
        if (auto* particles = field->GetComponent<engine::ParticleSystem>())
            particles->Stop();
}

void SP_261132::ParkEffectPool() {
    TableSkillPlay::ParkEffectPool();
    if (!setUp_)
        return;
    for (engine::UIRect* panel : {Alpha(FLASH), Alpha(FRAME)})
        if (panel)
            engine::DOFade(panel, 0.0f, 0.5f);
    StartCoroutine(ResetLater(cutInUse_));
}

engine::Routine SP_261132::ResetLater(int use) {
    co_await engine::WaitForSeconds{1.0f};
    // A next use that has begun keeps its cut-in.
    if (use == cutInUse_)
        HideCutIn();
}

engine::Routine SP_261145::SkillAction() {
    InitHitEffectRoot();
    stopped_ = false;
    hitIndex = 0;
    hitCount = 20;
    if (const SkillPlayRow* row = Row(); row && row->hideOthers)
        HideOtherUnits(!row->fadeTargets);
    co_await SkillReady("Ready");
    if (!CasterAlive() || !mainTarget) {
        SkillEndReuse(0);
        co_return;
    }
    movesCaster = true;
    ss::CameraZoomInPos(GetMovePosition(MovePosition::Target_Front2) * 0.7f, 0.5f, 0.9f, true, false);
    co_await MoveToPosition(MovePosition::Target_Front2, "");
    if (skillSoundId != 0)
        ss::PlaySkillSFX(skillSoundId, 0);
    if (engine::SkeletonAnimation* sk = su::SkeletonOf(caster); sk && su::HasClip(caster, "Skill_2")) {
        trackEntry = sk->SetAnimation(0, "Skill_2", false);
        sk->AddAnimation(0, su::HasClip(caster, IdleBattleClip) ? IdleBattleClip : IdleClip, true, 0);
    }
    ClipPresentation();
    // Every moment counted from the clip's start, so that the twenty hits span their 0.95 s.
    const double clipAt = engine::Time::timeAsDouble();
    auto until = [clipAt](float at) {
        return engine::WaitForSeconds{
            std::max(at - static_cast<float>(engine::Time::timeAsDouble() - clipAt), 0.0f)};
    };
    co_await until(0.6f);
    if (onSkillEnd)
        onSkillEnd();
    co_await until(1.6f);
    // What the callback changed in the caster's buffs counts; the stats of the use stay as they were.
    if (levelRow)
        attack = su::AttackOf(*su::BuffedData(caster)) * static_cast<float>(levelRow->value1) * 0.01f;
    co_await until(3.1f);
    ss::CameraShake(20, 1.3f, 0, 0.98f, 2, 0.02f);
    for (int k = 0; k < 20; ++k) {
        StrikeTarget(0, 0.05f);
        ++hitIndex;
        co_await until(3.1f + 0.05f * static_cast<float>(k + 1));
    }
    su::SetSkillAttackEnd(caster);
    co_await until(3.1f + 20 * 0.05f + 1.0f);
    SkillEndReuse(0);
    if (onPlayEnd)
        onPlayEnd();
    // The caster's effect and the target's go with the end step, while the caster runs back.
    for (int part : {0, 1})
        if (engine::GameObject* child = Child(part))
            child->SetActive(false);
}

// --- The heroines' normal attacks ---

namespace {

constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kGreen{0, 1, 0, 1};
constexpr engine::Color kBlue{0, 0, 1, 1};
constexpr engine::Color kYellow{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};

// How a member turns its effects for the enemy side: the hit root before or after its pool is laid out,
// the hit effect itself (so every copy), the launch effect and its first child's mirror, or the launch
// effect's mirror alone.
enum class Turn { NONE, ROOT_BEFORE, ROOT_AFTER, HIT_EFFECT, LAUNCH, LAUNCH_MIRROR };

struct AttackLook {
    int id;
    int hits;  // 0: the clip's hit events
    engine::Color color;
    int spread;
    WeaponType weapon;
    bool postsAttackEffect;  // UNIT_ATTACK_EFFECT at every event
    int launch;              // the template's child that launches (slash, muzzle, thrown object); -1: none
    int hit;                 // its hit effect child
    int copies;              // pool copies per hit (0: the children from `hit` on, as they stand)
    Turn turn;
    bool launchReady;  // the launch effect stands shown from the load on; only its particles play and stop
    bool tiltedHits;   // each hit turned its own way by kSlashAngles (and by up to 10 degrees more, drawn per
                       // copy)
};

constexpr WeaponType kNoWeapon = WeaponType::NONE;
constexpr AttackLook kLooks[] = {
    {261079, 0, kYellow, 10, kNoWeapon, true, 0, 1, 4, Turn::NONE, false, false},
    // 261082's one timed hit is the whole attack and ends the hits, whatever the clip's event count.
    {261082, 1, kGreen, 6, WeaponType::BLUNT, true, 0, 1, 4, Turn::LAUNCH_MIRROR, false, false},
    {261097, 0, kRed, 0, kNoWeapon, true, 0, 1, 4, Turn::NONE, true, false},
    {261100, 0, kRed, 10, WeaponType::RAPIER, false, 0, 1, 4, Turn::LAUNCH, false, false},
    {261103, 0, kYellow, 10, kNoWeapon, true, 0, 1, 4, Turn::NONE, false, false},
    {261128, 7, kYellow, 6, kNoWeapon, true, -1, 0, 1, Turn::ROOT_BEFORE, false, true},
    {261131, 0, kYellow, 0, kNoWeapon, true, -1, 0, 4, Turn::HIT_EFFECT, false, false},
    {261140, 0, kRed, 6, kNoWeapon, true, -1, 0, 0, Turn::ROOT_AFTER, false, false},
    {261143, 0, kGreen, 15, kNoWeapon, true, -1, 0, 2, Turn::NONE, false, false},
    {261146, 0, kBlue, 0, kNoWeapon, true, -1, 0, 4, Turn::ROOT_BEFORE, false, false},
};
// The seven hits of a look with tilted hits, each turned its own way.
constexpr int kSlashAngles[] = {60, 40, 130, 30, 60, 140, 30};
// Drawn over the caster: the launch effects.
constexpr int kLaunchOrder = 90;

const AttackLook* LookOf(const std::string& className) {
    for (const AttackLook& look : kLooks)
        if (className == "SP_" + std::to_string(look.id))
            return &look;
    return nullptr;
}

const Vector3 kTurned{0, 180, 0};

}  // namespace

void HeroineAttack::LoadHitEffects() {
    if (!effectPool.empty())
        return;
    const AttackLook* look = LookOf(className());
    if (look)
        attackType = static_cast<int>(look->weapon);
    if (!look || !LoadOwnEffects())
        SP_NormalAttack::LoadHitEffects();
    if (!look)
        return;
    if (look->hits > 0)
        hitCount = look->hits;
    hitColor = look->color;
    hitSpread = look->spread;
}

bool HeroineAttack::LoadOwnEffects() {
    const AttackLook& look = *LookOf(className());
    const std::string slot = "PF_BS_Skill_" + std::to_string(look.id);
    SkillPrefabManagerBG* prefabs = SkillPrefabManagerBG::Ins();
    SkillPrefabManagerBG::Slot model = prefabs ? prefabs->Get(slot) : nullptr;
    if (!model)
        return false;
    if (!instance_)
        instance_ = engine::Instantiate(*model, transform(), Vector3::zero, Vector3::one);
    engine::Transform* whole = instance_->transform();
    engine::GameObject* hit =
        look.hit < whole->childCount() ? whole->GetChild(look.hit)->gameObject() : nullptr;
    if (!hit)
        return false;
    hitCount = look.hits > 0 ? look.hits : std::max(1, su::AttackCount(caster));
    const bool turned = direction != 1;
    if (look.launch >= 0 && look.launch < whole->childCount()) {
        launch_ = whole->GetChild(look.launch)->gameObject();
        swings_.clear();
        for (int i = 0; i < launch_->transform()->childCount(); ++i)
            swings_.emplace_back(launch_->transform()->GetChild(i)->gameObject());
        if (engine::SkeletonAnimation* sk = su::SkeletonOf(caster))
            skillstage::LayerSetting(launch_.get(), sk->sortingLayerName, kLaunchOrder);
        if (turned && look.turn == Turn::LAUNCH) {
            launch_->transform()->SetLocalEulerAngles(kTurned);
            if (!swings_.empty())
                ss::ReverseEffect(swings_.front(), true, true);
        }
        if (turned && look.turn == Turn::LAUNCH_MIRROR)
            ss::ReverseEffect(launch_.get(), true, true);
        launch_->SetActive(look.launchReady);
    }
    engine::Transform* root = hitEffectRoot ? hitEffectRoot.get() : transform();
    if (turned && look.turn == Turn::ROOT_BEFORE)
        root->SetLocalEulerAngles(kTurned);
    if (turned && look.turn == Turn::HIT_EFFECT)
        hit->transform()->SetLocalEulerAngles(kTurned);
    if (look.copies == 0) {
        // The children from `hit` on, each its own hit, in child order.
        std::vector<engine::GameObject*> parts;
        for (int i = look.hit; i < whole->childCount(); ++i)
            if (!launch_ || whole->GetChild(i)->gameObject() != launch_.get())
                parts.push_back(whole->GetChild(i)->gameObject());
        for (engine::GameObject* part : parts) {
            part->transform()->SetParent(root, false);
            part->SetActive(false);
            effectPool.emplace_back(part);
        }
    } else {
        hit->transform()->SetParent(root, false);
        CreateEffectPool(hit, look.copies * hitCount);
    }
    if (look.tiltedHits)
        for (size_t i = 0; i < effectPool.size(); ++i) {
            const int r = PresentationRandom(PresentationStream::HitEffect).Range(-10, 10);
            effectPool[i]->transform()->SetLocalEulerAngles(
                Vector3{0, 0, static_cast<float>(kSlashAngles[i % std::size(kSlashAngles)] + r)});
        }
    if (turned && look.turn == Turn::ROOT_AFTER)
        root->SetLocalEulerAngles(kTurned);
    KeepOwnPool();
    return true;
}

void HeroineAttack::OnDestroy() {
    for (auto& fx : effectPool)
        if (fx && !fx->destroyPending())
            engine::Destroy(fx.get());
    if (instance_ && !instance_->destroyPending())
        engine::Destroy(instance_.get());
    instance_ = nullptr;
    launch_ = nullptr;
    swings_.clear();
    SP_NormalAttack::OnDestroy();
}

void HeroineAttack::Swing(int index) {
    if (!launch_)
        return;
    ++launchUse_;
    launch_->SetActive(true);
    if (index >= 0 && static_cast<size_t>(index) < swings_.size())
        ss::PlayParticles(swings_[static_cast<size_t>(index)]);
}

void SP_261146::PlaceHit(engine::GameObject* fx, BattleUnitCtr* target, int, int) {
    // At the target itself, and the burst's core just over the target.
    ss::EffectLayerSetting(fx, target, 8);
    if (fx->transform()->childCount() > 0)
        if (engine::SkeletonAnimation* sk = su::SkeletonOf(target))
            skillstage::LayerSetting(fx->transform()->GetChild(0)->gameObject(), sk->sortingLayerName, 5);
    fx->transform()->SetPosition(su::TransformOf(target)->position());
}

// The bursts tremble the field alike at every hit, however many the attack has.
void SP_261146::HitShake() {
    ss::CameraShake(80, 0.3f, 0, 0.7f, 2, 0.02f);
}

float SP_261146::DealtValue() const {
    return mainTarget ? std::max(0.0f, targetHpBefore - su::CurrentHp(mainTarget)) : 0.0f;
}

void HeroineAttack::ParkEffectPool() {
    // A flight cut short by a cancel stops where it is.
    for (auto& fx : effectPool)
        if (fx)
            engine::DOKill(fx->transform());
    if (launch_)
        engine::DOKill(launch_->transform());
    SP_NormalAttack::ParkEffectPool();
    const AttackLook* look = LookOf(className());
    if (launch_ && !(look && look->launchReady))
        launch_->SetActive(false);
}

engine::Routine HeroineAttack::HideLaunch(float seconds) {
    const int use = launchUse_;
    co_await engine::WaitForSeconds{seconds};
    if (launch_ && use == launchUse_)
        launch_->SetActive(false);
}

void HeroineAttack::OnAnimationEvent(engine::TrackEntry& entry, const engine::SkeletonEvent& event) {
    const AttackLook* look = LookOf(className());
    if (!look || look->postsAttackEffect) {
        SP_NormalAttack::OnAnimationEvent(entry, event);
        return;
    }
    const std::string& name = event.name;
    if (name.starts_with("Smoke")) {
        ss::PostUnitEvent(ss::UNIT_SMOKE_EFFECT, caster, name);
    } else if (!name.starts_with("Ready")) {
        // The slash shows with its swing, the one of this hit.
        if (launch_) {
            Swing(hitIndex);
            ss::PlaySFX(922046);
        }
        StartCoroutine(PlayHit());
    }
}

engine::Routine SP_261097::SkillAction() {
    StartCoroutine(SP_NormalAttack::SkillAction());
    co_await engine::WaitForSeconds{0.3f};
    engine::GameObject* muzzle = Launch();
    if (!muzzle)
        co_return;
    muzzle->SetActive(true);
    ss::PlayParticles(muzzle);
    skillstage::Track(muzzle, caster, "Effect", 1.0f, false, 0, 0, true);
}

engine::Routine SP_261097::PlayHit() {
    if (engine::GameObject* muzzle = Launch())
        if (auto* ps = muzzle->GetComponent<engine::ParticleSystem>())
            ps->Stop();
    engine::Transform* field = su::TransformOf(caster)->parent();
    for (size_t i = 0; i < targets.size(); ++i) {
        BattleUnitCtr* target = targets[i];
        if (i >= effectPool.size() || !effectPool[i] || !target)
            continue;
        engine::GameObject* fx = effectPool[i];
        fx->transform()->SetParent(field, false);
        ss::EffectLayerSetting(fx, target, 8);
        if (fx->transform()->childCount() > 0)
            ss::EffectLayerSetting(fx->transform()->GetChild(0)->gameObject(), target, -1);
        fx->transform()->SetPosition(su::TransformOf(target)->position());
        fx->SetActive(true);
    }
    ss::CameraShake(60, 0.2f, 0, 0.7f, 1, 0.02f);
    co_await engine::WaitForSeconds{0.1f};
    // Each event strikes its share, so a clip of several events still deals the attack once.
    for (BattleUnitCtr* target : targets) {
        if (!target)
            continue;
        DealDamage(target, attack / static_cast<float>(hitCount));
        su::HitColorEffect(target, hitColor);
    }
    if (onHit)
        onHit();
    if (++hitIndex == hitCount)
        LastHitCallbacks();
    if (ss::SeVolume() > 0)
        ss::PlaySFX(922053);
}

void HeroineAttack::OpenAttack() {
    LoadHitEffects();
    ss::CameraZoomInPos(su::TransformOf(caster)->position() * 0.3f, 0.2f, 0.9f, true, true);
}

engine::Routine HeroineAttack::HitSelf() {
    co_await engine::WaitForSeconds{0.3f};
    co_await SelfHit();
}

bool HeroineAttack::StartClip(bool hooked) {
    su::BuffActiveNormalAttackBegin(caster);
    su::ResetAttackEffectIndex(caster);
    targetHpBefore = mainTarget ? su::CurrentHp(mainTarget) : 0;
    engine::SkeletonAnimation* sk = su::SkeletonOf(caster);
    if (!sk || !su::HasClip(caster, AttackClip))
        return false;
    trackEntry = sk->SetAnimation(0, AttackClip, false);
    if (trackEntry && hooked) {
        trackEntry->Event.Add(engine::kit::WhileAlive(
            this, [](HeroineAttack* me, engine::TrackEntry& e, const engine::SkeletonEvent& ev) {
                me->OnAnimationEvent(e, ev);
            }));
    }
    if (su::HasClip(caster, IdleBattleClip) || su::HasClip(caster, IdleClip))
        sk->AddAnimation(0, su::HasClip(caster, IdleBattleClip) ? IdleBattleClip : IdleClip, true, 0);
    return true;
}

engine::Routine SP_261082::SkillAction() {
    OpenAttack();
    EnsurePoolFor(static_cast<int>(targets.size()));
    if (mainTarget == caster) {
        co_await HitSelf();
        co_return;
    }
    engine::Transform* t = su::TransformOf(caster);
    const Vector3 dash = (mainTarget ? su::TransformOf(mainTarget)->localPosition() : t->localPosition()) +
                         Vector3{-250.0f * static_cast<float>(direction), 0, 0};
    StartClip(false);
    hitIndex = 0;
    co_await engine::WaitForSeconds{0.1f};
    engine::DOLocalMove(t, dash, 0.35f)->SetEase(engine::Ease::OutSine);
    if (mainTarget) {
        const Vector3 half = (dash + su::TransformOf(mainTarget)->localPosition()) * 0.5f;
        ss::CameraZoomInPos(t->parent() ? t->parent()->TransformPoint(half) : half, 0.4f, 0.85f, true, false);
        su::SetSortingOrder(caster, su::SortingOrder(mainTarget) + 5);
    }
    co_await engine::WaitForSeconds{1.0f};
    Swing(0);
    ss::PlaySFX(922046);
    co_await engine::WaitForSeconds{0.1f};
    StartCoroutine(PlayHit());
    co_await engine::WaitForSeconds{0.5f};
    SkillEndReuse(0);
    co_await engine::WaitForSeconds{0.3f};
    if (onPlayEnd)
        onPlayEnd();
}

engine::Routine ThrownAttack::SkillAction() {
    OpenAttack();
    if (mainTarget == caster) {
        co_await HitSelf();
        co_return;
    }
    StartClip(true);
    co_await engine::WaitForSeconds{FlightTime()};
    StartCoroutine(Impact());
}

void ThrownAttack::OnAnimationEvent(engine::TrackEntry&, const engine::SkeletonEvent& event) {
    // The hit comes from the routine's own time; the clip's events only raise smoke.
    if (event.name.starts_with("Smoke"))
        ss::PostUnitEvent(ss::UNIT_SMOKE_EFFECT, caster, event.name);
}

engine::Routine ThrownAttack::Impact() {
    engine::GameObject* fx = !effectPool.empty() ? effectPool[0].get() : nullptr;
    if (fx && mainTarget) {
        // Where it lands, known before it flies.
        ss::EffectLayerSetting(fx, mainTarget, 8);
        fx->transform()->SetPosition(su::TransformOf(mainTarget)->position());
        if (className() == "SP_261103") {
            const int x = PresentationRandom(PresentationStream::HitEffect).Range(-6, 6);
            const int y = PresentationRandom(PresentationStream::HitEffect).Range(-7, 7);
            if (engine::Transform* field = su::TransformOf(caster)->parent())
                fx->transform()->SetParent(field, true);
            fx->transform()->SetLocalPosition(
                fx->transform()->localPosition() +
                Vector3{static_cast<float>(x * hitSpread), static_cast<float>(y * hitSpread + 90), 0});
        }
        if (engine::GameObject* thrown = Launch()) {
            ++launchUse_;
            Fly(thrown, fx->transform()->position());
        }
    }
    if (mainTarget) {
        engine::Transform* t = su::TransformOf(caster);
        const Vector3 half = su::TransformOf(mainTarget)->localPosition() * 0.5f;
        ss::CameraZoomInPos(t->parent() ? t->parent()->TransformPoint(half) : half, ZoomTime(), 0.9f, true,
                            false);
    }
    co_await engine::WaitForSeconds{ImpactWait()};
    if (mainTarget) {
        if (fx)
            fx->SetActive(true);
        DealDamage(mainTarget, attack);
        su::HitColorEffect(mainTarget, hitColor);
    }
    if (Launch())
        StartCoroutine(HideLaunch(LaunchStays()));
    ss::CameraShake(80, 0.3f, 0, 0.7f, 2, 0.02f);
    if (onHit)
        onHit();
    HitCallbacks();
    // The reactions wait for the hp the hit took to be reported.
    if (onDamageDealt && ReportsLoss()) {
        co_await engine::NextFrame{};
        onDamageDealt(mainTarget ? std::max(0.0f, targetHpBefore - su::CurrentHp(mainTarget)) : 0.0f);
    }
    su::SetSkillAttackEnd(caster);
    co_await engine::WaitForSeconds{0.1f};
    if (ss::SeVolume() > 0)
        ss::PlaySFX(ImpactSound());
    co_await engine::WaitForSeconds{ZoomOutAt() - 0.1f};
    ss::CameraZoomOut(0.5f);
    if (EndAfterZoom() > 0)
        co_await engine::WaitForSeconds{EndAfterZoom()};
    SkillEndReuse(EndDelay());
    co_await engine::WaitForSeconds{0.3f};
    if (onPlayEnd)
        onPlayEnd();
}

namespace {

// The thrown object's arc: straight from `from` to `to` in 0.5 s, lifted 200 and back on the way.
engine::Routine ArcFlight(engine::Ref<engine::GameObject> thrown, Vector3 from, Vector3 to) {
    constexpr float kFlight = 0.5f, kLift = 200;
    float t = 0;
    while (thrown && t < kFlight) {
        co_await engine::NextFrame{};
        if (!thrown)
            co_return;
        t = std::min(kFlight, t + engine::Time::deltaTime());
        const float u = t / kFlight;
        const float half = u < 0.5f ? u * 2 : 2 - u * 2;  // up, then back down
        thrown->transform()->SetPosition(
            from + (to - from) * u + Vector3{0, kLift * engine::EaseValue(engine::kDefaultEase, half), 0});
    }
}

}  // namespace

void SP_261079::Fly(engine::GameObject* thrown, Vector3 to) {
    engine::Transform* t = thrown->transform();
    t->SetLocalPosition(Vector3{150, 70, 0});
    t->SetLocalEulerAngles(Vector3{0, 0, 30});
    thrown->SetActive(true);
    StartCoroutine(ArcFlight(engine::Ref<engine::GameObject>(thrown), t->position(), to));
    engine::DOLocalRotate(t, Vector3{0, 0, -30}, 0.5f);
}

void SP_261103::Fly(engine::GameObject* shot, Vector3 to) {
    engine::Transform* t = shot->transform();
    t->SetLocalPosition(Vector3{50, 100, 0});
    shot->SetActive(true);
    engine::DOMove(t, to, 0.3f)->SetEase(engine::Ease::Linear);
}

engine::Routine SP_261143::SkillAction() {
    OpenAttack();
    events_ = 0;
    if (mainTarget == caster) {
        // The impact shows, not the shot.
        if (!effectPool.empty() && effectPool[0]) {
            ShowChildOf(effectPool[0].get(), 0, false);
            ShowChildOf(effectPool[0].get(), 1, true);
        }
        co_await HitSelf();
        co_return;
    }
    // No clip to carry the hit event: the one hit comes at once.
    if (!StartClip(true))
        StartCoroutine(Shots(true));
}

void SP_261143::OnAnimationEvent(engine::TrackEntry&, const engine::SkeletonEvent& event) {
    const std::string& name = event.name;
    if (name.starts_with("Smoke")) {
        ss::PostUnitEvent(ss::UNIT_SMOKE_EFFECT, caster, name);
        return;
    }
    if (name.starts_with("Ready"))
        return;
    ++events_;
    // Only the last counted event ends the use; events past the count fire nothing.
    if (events_ <= hitCount)
        StartCoroutine(Shots(events_ == hitCount));
}

engine::Routine SP_261143::Shots(bool last) {
    StartCoroutine(Shot(0, 0.2f));
    StartCoroutine(Shot(1, 0.3f));
    co_await engine::WaitForSeconds{0.4f};
    if (!last)
        co_return;
    LastHitCallbacks();
    co_await engine::WaitForSeconds{0.1f};
    if (ss::SeVolume() > 0)
        ss::PlaySFX(922052);
    co_await engine::WaitForSeconds{1.0f};
    ss::CameraZoomOut(0.5f);
    co_await engine::WaitForSeconds{1.0f};
    SkillEndReuse(0);
    co_await engine::WaitForSeconds{0.3f};
    if (onPlayEnd)
        onPlayEnd();
}

engine::Routine SP_261143::Shot(int k, float flight) {
    engine::GameObject* shot = Instance() && static_cast<size_t>(k) < effectPool.size()
                                   ? effectPool[static_cast<size_t>(k)].get()
                                   : nullptr;
    if (shot && mainTarget) {
        const int x = PresentationRandom(PresentationStream::HitEffect).Range(-6, 6);
        const int y = PresentationRandom(PresentationStream::HitEffect).Range(-5, 5);
        engine::Transform* t = shot->transform();
        engine::Transform* casterAt = su::TransformOf(caster);
        engine::Transform* targetAt = su::TransformOf(mainTarget);
        t->SetLocalPosition(Vector3{50, 100, 0});
        if (casterAt->parent())
            t->SetParent(casterAt->parent(), true);
        const Vector3 from = t->localPosition();
        ss::EffectLayerSetting(shot, mainTarget, 8);
        t->SetPosition(targetAt->position());
        const Vector3 to = t->localPosition() + Vector3{static_cast<float>(x * hitSpread),
                                                        static_cast<float>(y * hitSpread + 120), 0};
        // Tilted toward the target: up when it stands higher, down when lower.
        const Vector3 way = targetAt->position() - casterAt->position();
        const float angle = std::atan2(std::abs(way.y), way.x) * 180.0f / 3.14159265f;
        t->SetLocalEulerAngles(Vector3{0, 0, way.y >= 0 ? angle : -angle});
        t->SetLocalPosition(from);
        ShowChildOf(shot, 0, true);
        ShowChildOf(shot, 1, false);
        shot->SetActive(true);
        engine::DOLocalMove(t, to, flight)->SetEase(engine::Ease::Linear);
        const Vector3 half = targetAt->localPosition() * 0.5f;
        ss::CameraZoomInPos(casterAt->parent() ? casterAt->parent()->TransformPoint(half) : half, 0.25f, 0.9f,
                            true, false);
    }
    co_await engine::WaitForSeconds{flight};
    if (!mainTarget)
        co_return;
    if (shot) {
        ShowChildOf(shot, 0, false);
        ShowChildOf(shot, 1, true);
    }
    DealDamage(mainTarget, attack * 0.5f);
    su::HitColorEffect(mainTarget, hitColor);
    ss::CameraShake(30, 0.1f, 0, 0.7f, 2, 0.02f);
    if (onHit)
        onHit();
}

void SP_261147::OnChildShown(size_t index, engine::GameObject* child) {
    if (index != 0 || !child)
        return;
    engine::Transform* t = child->transform();
    engine::DOKill(t);
    if (!own_)
        own_ = t->localScale();
    const float x = t->localPosition().x;
    t->SetLocalPosition(Vector3{x - 300, t->localPosition().y, t->localPosition().z});
    engine::Ref<engine::GameObject> held(child);
    engine::DOLocalMoveX(t, x, 0.3f)->OnComplete([held] {
        if (held)
            engine::DOLocalMoveX(held->transform(), held->transform()->localPosition().x + 150, 2.0f);
    });
    t->SetLocalScale(Vector3::one * 0.5f);
    engine::DOScale(t, *own_, 0.3f);
}

void SP_261147::AfterHitStep() {
    if (hitIndex + 1 != hitCount)
        return;
    if (engine::GameObject* summon = Child(0)) {
        engine::Transform* t = summon->transform();
        engine::DOLocalMoveX(t, t->localPosition().x + 1000, 0.5f);
    }
}

void Register() {
    auto& r = engine::ComponentRegistry::Global();
    r.Register<SP_261108>("SP_261108");
    r.Register<SP_261119>("SP_261119");
    r.Register<SP_261120>("SP_261120");
    r.Register<SP_261114>("SP_261114");
    r.Register<SP_261110>("SP_261110");
    r.Register<SP_261123>("SP_261123");
    r.Register<SP_261126>("SP_261126");
    r.Register<SP_261130>("SP_261130");
    r.Register<SP_261141>("SP_261141");
    r.Register<SP_261132>("SP_261132");
    r.Register<SP_261142>("SP_261142");
    r.Register<SP_261145>("SP_261145");
    r.Register<SP_261147>("SP_261147");
    r.Register<SP_261097>("SP_261097");
    for (const char* name : {"SP_261100", "SP_261128", "SP_261131", "SP_261140"})
        r.Register<HeroineAttack>(name);
    r.Register<SP_261146>("SP_261146");
    r.Register<SP_261082>("SP_261082");
    r.Register<SP_261079>("SP_261079");
    r.Register<SP_261103>("SP_261103");
    r.Register<SP_261143>("SP_261143");
    RegisterSkillPlayRows(PlayRows());
}

}  // namespace family261_steps
