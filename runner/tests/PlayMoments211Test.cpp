// The moments of the 211 plays on the sample master data, each after the end of the play's ready phase,
// read from the runner's logs.
#include <gtest/gtest.h>

#include "runner/tests/PlayMoments.h"

namespace {

using namespace playmoments;

// The caster's fade back in, 0.3 s of real time, in battle seconds at the battle's normal speed.
constexpr double kFadeIn = 0.3 * 1.1;

const Case kCases[] = {
    // Ten hits 0.1 s apart from its routine's first frame, the tenth a second in.
    {211005,
     playmoments::kAfterSkill,
     {{kHit, 0.1}, {kLast, 1.0}},
     {Staged("cut-in", "held 2", 0), Staged("sound", "950011", 0.1)}},
    // The run forward, 0.5 s of real time, to (-150 x side, 120): the clip there, the aura (120 x side, 150)
    // from it and the first of nine waves 0.2 s later, 0.1 s apart; the finishing wave 0.6 s after the
    // ninth's wait; 0.5 s later the caster fades out, the others come back before it fades in again.
    {211034,
     "",
     {{kHit, 0.75}, {kLast, 2.25}, {kEnd, 2.75 + 2 * kFadeIn}},
     {Staged("clip", "C Skill", 0.55), Staged("caster", "C at (150.0,120.0)", 0.55),
      Staged("shown", "SP_211034/SideEffect at (30.0,270.0)", 0.75),
      Staged("shown", "SP_211034/HitEffect(Clone)#7", 1.55), Staged("others", "shown", 2.75 + kFadeIn)}},
    // The bolt flies 0.6 s of real time from 0.8 s into the clip (0.66 s on the battle's clock at its speed):
    // it lands at the impact's drawn spot with the callbacks, the end 0.6 s later.
    {211035,
     "",
     {{kCalls, 1.46}, {kEnd, 2.06}},
     {Staged("shown", "SP_211035/Bolt", 0.8), Staged("hidden", "SP_211035/Bolt", 1.46),
      Staged("shown", "SP_211035/Impact at (-239.0,419.0)", 1.46)}},
    // The shields, rings, guards and blessings of 211036 to 211039.
    {211036,
     "",
     {{kCalls, 0.23}, {kEnd, 1.93}},
     {Staged("shown", "SP_211036/Field", 0), Staged("shown", "SP_211036/Opening", 0.83),
      Staged("clip", "C Skill_Back", 1.33),
      // The glow follows the caster's shield bone and the burst stands where it is in her skeleton.
      Staged("shown", "SP_211036/Figures at (250.8,381.5)", 0),
      Staged("shown", "SP_211036/Opening at (250.8,381.5)", 0.83),
      // The copy on the ally picked (an enemy at (415, 85)) follows its pelvis 5 x side beside it, under
      // it, and goes 5 s of real time later.
      Staged("shown", "SP_211036/Field(Clone) at (410.0,85.0) scale 1 under BattleScene/EN_", 0),
      PastEnd("hidden", "SP_211036/Field(Clone)", 5.0 * 1.1)}},
    // The clip back cuts in with the rings, the skill clip not played out.
    {211037,
     "",
     {{kCalls, 0.9}, {kEnd, 1.5}},
     {Staged("shown", "SP_211037/AllyEffect", 0.9), Staged("clip", "C Skill_2_Back", 0.9)}},
    // The mark handed to its target goes 5 s of real time after it shows (5.5 s on the battle's clock), past
    // the use's end.
    {211038,
     "",
     {{kEnd, 1.8}},
     {Staged("shown", "SP_211038/Cast", 0), Staged("shown", "SP_211038/Hit", 0.3),
      PastEnd("hidden", "SP_211038/Hit", 5.8)}},
    // Its one target is the caster itself (an enemy at (415, 85)): the mark stays under the play, 10 ahead
    // of the caster, on no bone.
    {211039,
     "",
     {{kCalls, 0.6}, {kEnd, 1.8}},
     {Staged("shown", "SP_211039/AllyEffect at (425.0,85.0) scale 1 real time$", 0.3)}},
    // After the dash (0.5 s of real time) to the target's line (y 350), the play object steps to the
    // caster + (210 x side, 15), where its effects and creature show; the strikes from 2.6 s into the clip:
    // a copy at its own place on the field about the target's line ((150, -135), (390, 210), (135, 20),
    // (375, 120), x times the side) with each but the third. The enemy caster at (415, 85):
    {211040,
     "",
     {{kHit, 3.15}, {kLast, 4.4}},
     {Staged("shown", "SP_211040/Effect1 at (205.0,365.0)", 1.3),
      Staged("shown", "SP_211040/Creature at (205.0,365.0)", 1.9),
      Staged("shown", "SP_211040/HitEffect at (-150.0,215.0)", 3.15),
      Staged("shown", "SP_211040/HitEffect(Clone)#0 at (-390.0,560.0)", 3.75),
      Staged("shown", "SP_211040/HitEffect(Clone)#2 at (-135.0,370.0)", 4.3),
      Staged("shown", "SP_211040/HitEffect(Clone)#3 at (-375.0,470.0)", 4.4)},
     Side::ENEMY},
    // ... and on the player's side at (-235, 350).
    {211040,
     "",
     {{kHit, 3.15}, {kLast, 4.4}},
     {Staged("shown", "SP_211040/Effect1 at (-25.0,365.0)", 1.3),
      Staged("shown", "SP_211040/Creature at (-25.0,365.0)", 1.9),
      Staged("shown", "SP_211040/HitEffect at (150.0,215.0)", 3.15),
      Staged("shown", "SP_211040/HitEffect(Clone)#0 at (390.0,560.0)", 3.75),
      Staged("shown", "SP_211040/HitEffect(Clone)#2 at (135.0,370.0)", 4.3),
      Staged("shown", "SP_211040/HitEffect(Clone)#3 at (375.0,470.0)", 4.4)},
     Side::PLAYER},
    // After the dash (0.5 s of real time) to the target's line, the play object stands 75 over the caster
    // and its two slashes (-75, 50) and (75, 50) in it, turned with it on the enemy side; seven cuts a tenth
    // apart from 0.48 s into the clip and the finishing cut 0.5 s after them, each under the main target at
    // a drawn place: [-60, 60) and [-60, 90) + 75, the last [-40, 40) and [-45, 45) + 75. The enemy caster
    // from (415, 85), its target at (-235, 350):
    {211046,
     "",
     {{kHit, 1.03}, {kLast, 2.13}},
     {Staged("shown", "SP_211046/Volley at (490.0,475.0)", 0.55),
      Staged("shown", "SP_211046/Release at (340.0,475.0)", 0.55),
      Within("shown", "SP_211046/HitEffectRoot/Hit", Drawn({{{-235, 350}}, -60, 59, 15, 164}), 8)},
     Side::ENEMY},
    // ... and the player's caster at (-235, 350), its target at (235, 350).
    {211046,
     "",
     {{kHit, 1.03}, {kLast, 2.13}},
     {Staged("shown", "SP_211046/Volley at (-310.0,475.0)", 0.55),
      Staged("shown", "SP_211046/Release at (-160.0,475.0)", 0.55),
      Within("shown", "SP_211046/HitEffectRoot/Hit", Drawn({{{235, 350}}, -60, 59, 15, 164}), 8)},
     Side::PLAYER},
    // The marks stand on their targets 0.25 s in and burst 1.3 s later with the callbacks; the end 1.7 s
    // after them.
    {211048,
     "",
     {{kCalls, 1.55}, {kEnd, 3.25}},
     {Staged("shown", "SP_211048/Cast_0", 0), Staged("shown", "SP_211048/Cast_1", 0.25),
      Staged("shown", "SP_211048/Pelvis", 0.25), Staged("shown", "SP_211048/Hit at (-235.0,350.0)", 0.25),
      Staged("shown", "SP_211048/Hit/Burst", 1.55)}},
    // One target: its projectile sets off 0.35 s in and strikes 0.85 s later; the flight takes 0.85 s of
    // real time to 120 over the target; the callbacks 0.85 + 0.15 + 1 s after the launch, the others back
    // with them and the end after the caster's fade-in.
    {211050,
     "",
     {{kHit, 1.2}, {kCalls, 2.35}, {kEnd, 2.35 + kFadeIn}},
     {Staged("shown", "SP_211050/Hit at", 0.35), Staged("shown", "SP_211050/Hit/Burst", 1.2),
      Staged("shown", "SP_211050/Hit moved to (-235.0,470.0)", 0.35 + 0.85 * 1.1),
      Staged("others", "shown", 2.35)}},
    // The leap, 0.5 s of real time, to (-150 x side, 120); the clip there, the three stages 0.8, 0.25 and
    // 0.4 s apart from 0.8 s later (the last one volley); a second later the fade out, the others back
    // before the fade in.
    {211054,
     "",
     {{kLast, 2.0}, {kEnd, 3.0 + 2 * kFadeIn}},
     {Staged("clip", "C Skill_2", 0.55), Staged("caster", "C at (150.0,120.0)", 0.55),
      Staged("shown", "SP_211054/Slash at", 1.35), Staged("shown", "SP_211054/Slash/Slash_1", 1.6),
      Staged("shown", "SP_211054/Slash/Slash_2", 2.0), Staged("others", "shown", 3.0 + kFadeIn)}},
    // The double sweeps 2250 x side from 300 x side beside the caster in 0.75 s of real time from 2.4 s into
    // the clip; the hit 0.2 s later; a second after it the fade-back, the others before the fade-in.
    {211056,
     "Skill",
     {{kHit, 2.6}, {kEnd, 3.6 + 2 * kFadeIn}},
     {Staged("shown", "SP_211056/Cast", 0.6), Staged("shown", "SP_211056/Runner", 2.4),
      Staged("shown", "SP_211056/Runner moved to (-1715.0,500.0)", 2.4 + 0.75 * 1.1),
      Staged("others", "shown", 3.6 + kFadeIn)}},
    // The storm 0.7 s into the clip; 24 slashes, three to a batch after the first, with a hit on every
    // third from the first: eight hits 0.2 s apart, the last two slashes 0.2 s after the eighth with the
    // callbacks; the zoom out 0.5 s later and the fade-back.
    {211060,
     "Skill",
     {{kHit, 0.7}, {kLast, 2.1}, {kEnd, 2.8 + 2 * kFadeIn}},
     {Staged("camera", "size 1.1 over 0.2", 0.7), Staged("shown", "SP_211060/Aura", 0.7),
      Staged("shown", "SP_211060/Slash(Clone)#2 at", 0.9),
      Staged("shown", "SP_211060/Slash(Clone)#22 at", 2.3), Staged("camera", "zoom out over 0.3", 2.8),
      Staged("others", "shown", 2.8 + kFadeIn)}},
    // The status plays of 211041 to 211047.
    {211041,
     "",
     {{kCalls, 1.2}, {kEnd, 2.3}},
     {Staged("shown", "SP_211041/TargetEffect", 0.8), Staged("camera", "zoom 0.9 beside", 0.8)}},
    {211043,
     "",
     {{kCalls, 1.4}, {kEnd, 2.4}},
     {Staged("shown", "SP_211043/CastEffect", 0), Staged("shown", "SP_211043/FieldEffect", 1.0),
      Staged("shown", "SP_211043/TargetEffect", 1.0)}},
    {211045,
     "",
     {{kCalls, 0.9}, {kEnd, 1.9}},
     {Staged("camera", "zoom 0.9 beside", 0.4), Staged("shown", "SP_211045/ShieldFigure", 0.4)}},
    {211047, "", {{kCalls, 0.8}, {kEnd, 1.3}}, {Staged("shown", "SP_211047/TargetEffect", 0.5)}},
    // After the leap: the mark 2 s into the clip, the five hits from 0.125 s later, each showing the one hit
    // copy again, its particles started over.
    {211042,
     "Skill",
     {{kHit, 2.125}, {kLast, 2.925}},
     {Staged("shown", "SP_211042/TargetMark", 2.0), Staged("shown", "SP_211042/HitEffect", 2.125),
      Staged("particles", "SP_211042/HitEffect/Particles restarted", 2.325)}},
    // The plays cast on the spot.
    {211069,
     "",
     {{kCalls, 0.7}, {kEnd, 2.7}},
     {Staged("shown", "SP_211069/CastEffect", 0.2), Staged("shown", "SP_211069/TargetEffect", 0.7)}},
    {211073, "", {{kCalls, 0.15}, {kEnd, 1.15}}, {Staged("shown", "SP_211073/Aura", 0.15)}},
    // The shot sets off 0.8 s into the clip from the caster + (75 x side, 90) and flies a second of real
    // time to its target + (a, b + 75), a in [-60, 59], b in [-45, 59]; at 1.8 s its projectile goes and its
    // impact shows where it has come to, with the hit and the shake; the end 1.2 s later. The enemy caster
    // (its shot the enemy side's own) at (235, 350), its target at (-235, 350):
    {211071,
     "",
     {{kHit, 1.8}, {kEnd, 3.0}},
     {Staged("shown", "SP_211071/ShotMirrored at", 0.8),
      Staged("hidden", "SP_211071/ShotMirrored/Flight", 1.8),
      Staged("shown", "SP_211071/ShotMirrored/Impact", 1.8), Staged("camera", "shake 50 over 0.5", 1.8),
      Within("shown", "SP_211071/ShotMirrored moved to", {{{-235, 350}}, -60, 59, 30, 134}, 1),
      // Where it sets off, as the frame it shows in leaves it.
      Within("shown", "SP_211071/ShotMirrored at", {{{160, 440}}, -1, 1, -1, 1}, 1)},
     Side::ENEMY},
    // ... and the player's at (-235, 350), a shot to each of its two targets.
    {211071,
     "",
     {{kHit, 1.8}, {kEnd, 3.0}},
     {Staged("shown", "SP_211071/Shot/Impact", 1.8), Staged("shown", "SP_211071/Shot(Clone)/Impact", 1.8),
      Within("shown", "SP_211071/Shot* moved to", {{{235, -180}, {235, 350}}, -60, 59, 30, 134}, 2),
      Within("shown", "SP_211071/Shot at", {{{-160, 440}}, -1, 1, -1, 1}, 1),
      Within("shown", "SP_211071/Shot(Clone) at", {{{-160, 440}}, -1, 1, -1, 1}, 1)},
     Side::PLAYER},
    {211081,
     "",
     {{kHit, 1.7}, {kEnd, 3.2}},
     {Staged("shown", "SP_211081/CastEffect", 0.5),
      Staged("shown", "SP_211081/HitEffect at (-235.0,350.0) scale 1.5", 1.7)}},
    // The heals and the creature's strike.
    // Each heal effect on its target as the heals land; the caster's own 30 toward her back. The enemy
    // caster at (235, 350) heals the ally at (415, 85) and herself:
    {211072,
     "",
     {{kHeal, 0.15}, {kEnd, 1.65}},
     {Staged("shown", "SP_211072/CasterEffect", 0.15),
      Staged("shown", "SP_211072/Mark at (415.0,85.0)", 0.15),
      Staged("shown", "SP_211072/Mark(Clone)#0 at (265.0,350.0)", 0.15)},
     Side::ENEMY},
    // ... and the player's at (-235, 350), alone.
    {211072,
     "",
     {{kHeal, 0.15}, {kEnd, 1.65}},
     {Staged("shown", "SP_211072/Mark at (-265.0,350.0)", 0.15)},
     Side::PLAYER},
    // The caster's idle once after its skill clip, not looping.
    // The way back 2.7 s in, the caster's fade-in (0.3 s of real time) before the end step.
    {211074,
     "",
     {{kHit, 1.7}, {kEnd, 2.7 + kFadeIn}},
     {Staged("shown", "SP_211074/Figure", 0.4), Staged("camera", "shake 80 over 0.4", 1.7),
      Staged("shown", "SP_211074/Impact", 1.7), Staged("clip", "C Idle speed 1$", 1.47)}},
    // The blade flies in from beside the caster onto its drawn spot in 0.2 s of real time and stays; the hit
    // effect shows where it is at the hit, 0.2 s of battle time after it set off, with the callbacks.
    {211068,
     "",
     {{kCalls, 2.4}},
     {Staged("shown", "SP_211068/Blade_R at", 2.2),
      Staged("shown", "SP_211068/Blade_R moved to (-199.0,450.0) over 0.2", 2.42),
      Staged("shown", "SP_211068/HitEffect at", 2.4)}},
    {211076,
     "",
     {{kHeal, 0.3}, {kEnd, 2.8}},
     {Staged("shown", "SP_211076/Sweep", 0), Staged("shown", "SP_211076/FieldEffect", 0.2),
      Staged("shown", "SP_211076/TargetEffect", 0.3), Staged("particles", "SP_211076/Sweep stopped", 1.8)}},
    // The two slashes' hits, the second larger.
    {211080,
     "Skill",
     {{kHit, 1.85}, {kLast, 3.0}},
     {Staged("shown", "SP_211080/HitEffect at * scale 1.5", 1.85),
      Staged("shown", "SP_211080/HitEffect(Clone)#0 at * scale 2", 3.0)}},
    // The drops, the projectiles, the strikes and the blessings of 211088 to 211093.
    {211088,
     "",
     {{kCalls, 1.0}, {kEnd, 2.3 + kFadeIn}},
     {Staged("shown", "SP_211088/DropEffect", 0.8), Staged("camera", "bounce 25", 1.0),
      Staged("shown", "SP_211088/HitEffect", 1.0)}},
    {211089, "", {{kHeal, 1.0}, {kEnd, 2.3}}, {Staged("shown", "SP_211089/DropEffect", 0.8)}},
    // The run (0.5 s of real time) to (-393 x side, 123); a second into the clip the orb, a second later
    // its shrink, 0.1 s after that the lightning and the first of five volleys 0.2 s apart; the callbacks
    // and the lightning gone after the fifth's wait, the caster's fades (0.3 s of real time each) a second
    // later, then the end. Each hit copy shows at its target's spot moved by (rx, ry + 75), rx in
    // [-40, 39], ry in [-25, 39], in the play object's space (turned on the enemy side). The enemy caster
    // from (235, -180), its one target at (-235, 350):
    {211098,
     "",
     {{kHit, 2.65}, {kLast, 3.45}, {kEnd, 4.65 + 2 * kFadeIn}},
     {Staged("caster", "C at (393.0,123.0)", 0.55), Staged("shown", "SP_211098/Lightning", 2.65),
      Staged("hidden", "SP_211098/Lightning", 3.65),
      Within("shown", "SP_211098/HitEffect", Drawn({{{-235, 350}}, -39, 40, 50, 114}), 5)},
     Side::ENEMY},
    // ... and the player's from (-235, 350), its targets at (235, 350) and (235, -180).
    {211098,
     "",
     {{kHit, 2.65}, {kLast, 3.45}, {kEnd, 4.65 + 2 * kFadeIn}},
     {Staged("caster", "C at (-393.0,123.0)", 0.55),
      Within("shown", "SP_211098/HitEffect", Drawn({{{235, 350}, {235, -180}}, -40, 39, 50, 114}), 10)},
     Side::PLAYER},
    {211090,
     "",
     {{kHit, 1.45}, {kLast, 1.65}, {kEnd, 2.35 + kFadeIn}},
     {Staged("camera", "bounce 15", 0.85), Staged("camera", "shake 100", 1.45),
      // Each burst with its hit, the projectile's body going then.
      Staged("shown", "SP_211090/Projectile_R/Burst", 1.45),
      Staged("hidden", "SP_211090/Projectile_R/Body", 1.45),
      Staged("shown", "SP_211090/Projectile_R(Clone)/Burst", 1.65),
      // Each projectile flies 0.7 s of real time, so it lands after its hit.
      Staged("shown", "SP_211090/Projectile_R moved to", 1.62)}},
    {211091,
     "",
     {{kCalls, 0.3}, {kEnd, 1.8}},
     {Staged("shown", "SP_211091/Cast", 0.2), Staged("shown", "SP_211091/Hit", 0.3)}},
    // Each strike's bolt goes 0.15 s after it.
    {211092,
     "",
     {{kHit, 0.9}, {kLast, 1.3}, {kEnd, 2.0 + kFadeIn}},
     {Staged("camera", "shake 100 over 0.2 axes 2", 0.9),
      Staged("hidden", "SP_211092/StrikeEffect/Bolt", 1.05),
      Staged("hidden", "SP_211092/StrikeEffect(Clone)#1/Bolt", 1.45)}},
    {211093,
     "",
     {{kCalls, 1.2}, {kEnd, 2.2}},
     {Staged("shown", "SP_211093/CastEffect", 0.1), Staged("shown", "SP_211093/UnitEffect", 0.2)}},
};

INSTANTIATE_TEST_SUITE_P(Family211, PlayMoments, ::testing::ValuesIn(kCases), CaseName);

}  // namespace
