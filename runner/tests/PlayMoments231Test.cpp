// The moments of the one-shot monster plays (the 231 plays and 251074 to 251082) on the sample master
// data, each after the play's own start (the end of its ready phase, or the clip it opens with when it
// has none), read from the runner's logs. The carriers' figures strike half a second into their clips.
// The plays whose waits chain gather a frame at most at each.
#include <gtest/gtest.h>

#include "runner/tests/PlayMoments.h"

namespace {

using namespace playmoments;

const Case kCases[] = {
    // The bursts end 1.5 s after their clip starts, whatever its length.
    // The bursts' marks run on the battle's time.
    {231003,
     "",
     {{kHit, 0.5}, {kEnd, 1.5}},
     {Staged("camera", "shake 15 over 0.1", 0.5), Staged("shown", "SP_231003/Hit at * scale 1$", 0.5)}},
    {231041,
     "",
     {{kHit, 0.5}, {kCalls, 0.5}, {kEnd, 1.5}},
     {Staged("shown", "SP_231041/Hit at * scale 1$", 0.5)}},
    // The melee strike zooms onto its target half a second into its clip.
    {231009, "", {{kHit, 0.5}}, {Staged("camera", "zoom 0.85 onto", 0.5)}},
    // The auras: shown after their wait, the callbacks half a second later, the end 1.5 s after them.
    {231016, "", {{kCalls, 1.5}, {kEnd, 3.0}}, {Staged("shown", "SP_231016/PF_SPE_DefenceUp", 1.0)}},
    {231031, "", {{kCalls, 2.0}, {kEnd, 3.5}}, {Staged("shown", "SP_231031/PF_SPE_AttackUp", 1.5)}},
    {231004, "", {{kCalls, 1.5}, {kEnd, 3.0}}, {Staged("shown", "SP_231004/PF_SPE_AllDefenceUp", 1.0)}},
    // The timed target effects.
    {231001,
     "",
     {{kCalls, 0.5}, {kEnd, 2.5}},
     {Staged("shown", "SP_231001/CastEffect", 0.4), Staged("shown", "SP_231001/TargetEffect", 0.5)}},
    {231002,
     "",
     {{kHit, 1.1}, {kEnd, 3.1}},
     {Staged("shown", "SP_231002/Cast", 0.55), Staged("shown", "SP_231002/Projectile", 0.6),
      Staged("shown", "SP_231002/Projectile/Burst", 1.1), Staged("camera", "shake 25", 1.1)}},
    {231028, "", {{kHeal, 1.5}, {kEnd, 3.0}}, {Staged("shown", "SP_231028/PF_EQ_Heal", 1.0)}},
    // Nothing of theirs shows with the clip: the heal, the sleep and the cure at their targets only.
    {231038,
     "",
     {{kCalls, 1.4}, {kEnd, 3.4}},
     {Staged("shown", "SP_231038/PF_EQ_Heal", 1.1), Staged("camera", "zoom 0.9 beside", 1.1)}},
    {231039,
     "",
     {{kCalls, 1.3}, {kEnd, 2.8}},
     {Staged("shown", "SP_231039/PF_SPE_Sleep", 1.0), Staged("clip", "C Skill_Back", 1.3)}},
    {231040,
     "",
     {{kCalls, 1.0}, {kEnd, 3.0}},
     {Staged("shown", "SP_231040/PF_EQ_Cure", 1.0), Staged("clip", "C Idle speed 1 loop", 2.0)}},
    // The taunts: the marks with the ready phase's end, the callbacks and the guards half a second later.
    {231011,
     "",
     {{kCalls, 0.5}, {kEnd, 2.0}},
     {Staged("shown", "SP_231011/PF_SPE_Provocation", 0), Staged("shown", "SP_231011/PF_SPE_Reflect", 0.5)}},
    {231013,
     "",
     {{kCalls, 0.5}, {kEnd, 2.0}},
     {Staged("shown", "SP_231013/PF_SPE_AttackUp", 0), Staged("shown", "SP_231013/PF_SPE_Provocation", 0)}},
    // The caster's barrier with the marks.
    {231042,
     "",
     {{kCalls, 0}, {kEnd, 2.0}},
     {Staged("camera", "zoom 0.9 beside", 0), Staged("shown", "SP_231042/PF_SPE_Barrier", 0.5)}},
    // The six hits of the branch variants (their carriers' branch digits pick them).
    {231005,
     "",
     {{kHit, 0.5}, {kEnd, 3.0}},
     {Staged("camera", "zoom 0.9 beside", 0), Staged("shown", "SP_231005/Marker(Clone)", 0)}},
    {231008, "", {{kHit, 0.5}, {kEnd, 3.0}}, {Staged("shown", "SP_231008/Mark(Clone)", 0)}},
    // The charged and channelled plays, from their first clip; their own effects hidden until they show.
    {251074,
     "Ready",
     {{kHit, 6.6}, {kLast, 8.7}, {kEnd, 10.0}},
     {Staged("shown", "SP_251074/Orb", 0.6), Staged("shown", "SP_251074/Orb/Core", 6.6),
      Staged("clip", "C Skill_2", 6.6)}},
    {251075,
     "Skill_1",
     {{kHit, 1.4}, {kLast, 2.6}, {kEnd, 4.1}},
     {Staged("hidden", "SP_251075/Charge", 0), Staged("shown", "SP_251075/Charge", 0.4),
      Staged("shown", "SP_251075/Strike", 1.1)}},
    {251077,
     "Ready",
     {{kHit, 2.7}, {kCalls, 2.7}, {kEnd, 5.9}},
     {Staged("hidden", "SP_251077/Sweep", 0), Staged("shown", "SP_251077/Charge", 0.6),
      Staged("clip", "C Skill_1", 2.4), Staged("shown", "SP_251077/Sweep", 2.5)}},
    // The channel's first pulse 1.8 + 0.1 s after the ready clip, then one every tenth 0.095 s step: each
    // 0.95 s after the one before, counted from the first, however the frames fall.
    {251078,
     "Ready",
     {{kHit, 1.9}, playmoments::NthHit(2, 2.85), playmoments::NthHit(3, 3.8), playmoments::NthHit(4, 4.75)},
     {Staged("clip", "C Skill_2", 1.8), Staged("shown", "SP_251078/Channel", 1.9)}},
    // The sequential and scatter strikes.
    {251076,
     "Skill_2",
     {{kHit, 2.5}, {kEnd, 5.6}},
     {Staged("shown", "SP_251076/Effect0", 2.0), Staged("shown", "SP_251076/Effect1", 2.2),
      Staged("shown", "SP_251076/HitEffect", 2.3), Staged("shown", "SP_251076/Effect2", 2.4)}},
    {251081,
     "",
     {{kHit, 1.7}, {kLast, 3.3}, {kEnd, 4.7}},
     {Staged("shown", "SP_251081/Effect0", 1.0), Staged("shown", "SP_251081/Effect2", 1.4)}},
    {251082, "", {{kHit, 1.3}, {kLast, 3.1}, {kEnd, 4.3}}, {Staged("shown", "SP_251082/Aura", 1.0)}},
};

INSTANTIATE_TEST_SUITE_P(Family231, PlayMoments, ::testing::ValuesIn(kCases), CaseName);

}  // namespace
