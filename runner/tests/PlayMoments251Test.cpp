// The moments of the 251 plays on the sample master data, each after the play's own start (the end of
// its ready phase, or the use's start for the two plays without one), read from the runner's logs. The
// runner strikes one target, or the caster's side as the skill picks it. The hits of the plays struck on
// their clip's events fall where the carriers' figures put those events.
#include <gtest/gtest.h>

#include "runner/tests/PlayMoments.h"

namespace {

using namespace playmoments;

const Case kCases[] = {
    // The dark field, without a ready phase: two targets, each one's effect 0.2 s before its strike.
    {251001,
     kFirstFrame,
     {{kHit, 0.7}, {kLast, 1.2}, {kEnd, 2.7}},
     {Staged("camera", "zoom 0.75 onto", 0), Staged("shown", "SP_251001/Attack1", 0.5),
      Staged("sound", "950002", 0.5), Staged("sound", "950005", 0.7),
      Staged("shown", "SP_251001/Attack2", 1.0), Staged("camera", "zoom out over 0.3", 2.7)}},
    // The run, its clip at its end, three strikes each with its flash, the way back a second after.
    // Its strikes on their frame: counted from the run's start, not after a lead and the run one by one.
    {251003,
     "",
     {{kHit, 1.3}, {kLast, 2.2}},
     {Staged("clip", "C Run", 0), Staged("camera", "zoom 0.8 onto", 0), Staged("clip", "C Skill speed", 0.5),
      Staged("shown", "SP_251003/Flash_1", 1.3), Staged("shown", "SP_251003/Flash_3", 2.2),
      Staged("camera", "zoom out over 0.3", 3.2)}},
    // The self heal and the self buff, with the zoom onto the caster.
    {251004,
     "Skill_2",
     {{kHeal, 0.95}, {kCalls, 0.95}, {kEnd, 2.45}},
     {Staged("shown", "SP_251004/CasterEffect", 0), Staged("shown", "SP_251004/TargetEffect", 0.95),
      Staged("camera", "zoom 0.85 onto", 0.95)}},
    {251006,
     "Skill_2",
     {{kCalls, 0.95}, {kEnd, 2.45}},
     {Staged("shown", "SP_251006/CastEffect", 0), Staged("shown", "SP_251006/BuffEffect", 0.95),
      Staged("camera", "zoom 0.85 onto", 0.95)}},
    // The burst: the camera out, then in beside the caster with the three quick hits.
    {251005,
     "",
     {{kHit, 1.45}, {kLast, 1.65}, {kEnd, 2.75}},
     {Staged("shown", "SP_251005/CasterEffect", 0), Staged("shown", "SP_251005/TargetEffect(Clone)", 0),
      Staged("camera", "zoom out over 0.5", 0.45), Staged("camera", "zoom 0.9 beside", 1.45)}},
    // The reinforcement call ends 2.4 s after its ready phase.
    // Its callback as the clip starts, with no lead: the end 2.4 s into the clip, on its frame.
    // The two called in stand hidden from the callback, rise 0.9 s later over 0.7 s and have their bars
    // back as they stand.
    {251007,
     "",
     {{kEnd, 2.4}},
     {Staged("shown", "SP_251007/CastEffect", 0),
      Staged("arrive", "EN_191248_POS_1ST hidden, without bars", 0),
      Staged("arrive", "EN_191248_POS_2ND hidden, without bars", 0),
      Staged("arrive", "EN_191248_POS_1ST rises from * by 75 over 0.7, fades in over 0.6", 0.9),
      Staged("arrive", "EN_191248_POS_2ND risen, bars shown", 1.6)}},
    {251008, "", {{kCalls, 0.65}, {kEnd, 2.65}}, {Staged("shown", "SP_251008/BuffEffect", 0.65)}},
    {251010, "", {{kHeal, 0.65}, {kEnd, 2.65}}, {Staged("shown", "SP_251010/TargetEffect", 0.65)}},
    // One flyer (one target): its arrival, ten volleys from 2.4 s, the way off 0.2 s after the last.
    {251009,
     "",
     {{kHit, 2.4}, {kLast, 4.2}, {kEnd, 5.5}},
     {Staged("shown", "SP_251009/HitEffect(Clone)", 0.8),
      Staged("hidden", "SP_251009/HitEffect(Clone)", 4.4)}},
    // The lightning: the cast effect a second in, the bolts with the five volleys and gone with the
    // callbacks.
    {251011,
     "",
     {{kHit, 2.1}, {kLast, 2.9}, {kEnd, 4.1}},
     {Staged("shown", "SP_251011/CastEffect", 1.0), Staged("shown", "SP_251011/Lightning", 2.1),
      Staged("hidden", "SP_251011/Lightning", 3.1)}},
    {251013,
     "",
     {{kHit, 2.1}, {kLast, 2.9}, {kEnd, 4.1}},
     {Staged("shown", "SP_251013/ChargeOrb", 1.0), Staged("shown", "SP_251013/Lightning", 2.1),
      Staged("hidden", "SP_251013/Lightning", 3.1)}},
    {251012,
     "",
     {{kEnd, 2.8}},
     {Staged("shown", "SP_251012/CastEffect", 1.3), Staged("shown", "SP_251012/HitEffect", 1.8)}},
    // The lingering effect: the callbacks half a second after it shows.
    {251014,
     "",
     {{kCalls, 1.7}, {kEnd, 2.2}},
     {Staged("shown", "SP_251014/Aura", 0.3), Staged("shown", "SP_251014/TargetEffect", 1.2)}},
    // The status plays: the copies after their lead, the callbacks half a second later, then their tail.
    {251015, "", {{kCalls, 1.2}, {kEnd, 3.2}}, {Staged("shown", "SP_251015/PF_SPE_AttackUp", 0.7)}},
    {251019, "", {{kCalls, 1.2}, {kEnd, 3.7}}, {Staged("shown", "SP_251019/PF_SPE_Reflect", 0.7)}},
    {251021, "", {{kHeal, 1.2}, {kEnd, 3.2}}, {Staged("shown", "SP_251021/PF_EQ_Heal", 0.7)}},
    {251035, "", {{kEnd, 3.0}}, {Staged("shown", "SP_251035/PF_SPE_BuffCancel", 1.0)}},
    {251047, "", {{kEnd, 3.2}}, {Staged("shown", "SP_251047/PF_SPE_Paralysis", 1.2)}},
    {251057, "", {{kCalls, 1.7}, {kEnd, 4.2}}, {Staged("shown", "SP_251057/PF_SPE_Endurance", 1.2)}},
    // The cure shows beside each ally.
    {251058, "", {{kCalls, 1.7}, {kEnd, 4.2}}, {Staged("shown", "SP_251058/PF_EQ_Cure", 1.2)}},
    {251069, "", {{kCalls, 1.5}, {kEnd, 3.0}}, {Staged("shown", "SP_251069/PF_SPE_MagicDefenceUp", 1.0)}},
    // Ten strikes on a timer, no clip: the sky with the ready phase's end, the rain a second later.
    {251030,
     "",
     {{kHit, 1.2}, {kLast, 3.0}, {kEnd, 3.5}},
     {Staged("shown", "SP_251030/SkyEffect", 0), Staged("shown", "SP_251030/RainEffect", 1.0)}},
    // The reinforcement call a second after the ready phase; the end 2.4 s later.
    // The callback a second after the ready phase; the two called in rise 0.9 s after it.
    {251051,
     "",
     {{kEnd, 3.4}},
     {Staged("arrive", "EN_191248_POS_1ST hidden, without bars", 1.0),
      Staged("arrive", "EN_191248_POS_2ND rises from * by 75 over 0.7, fades in over 0.6", 1.9),
      Staged("arrive", "EN_191248_POS_1ST risen, bars shown", 2.6)}},
    // The beams, without a ready phase: "Ready" at once, the beams from 0.5 s, "Skill" and the first
    // beam's sweep at 4.5 s, the five ticks from 5 s.
    {251073,
     "Ready",
     {{kHit, 5.0}, {kLast, 5.4}, {kEnd, 7.0}},
     {Staged("clip", "C Ready speed", 0), Staged("clip", "C Ready_Idle", 0.35),
      Staged("shown", "SP_251073/Beam at", 0.5), Staged("clip", "C Skill speed", 4.5),
      Staged("shown", "SP_251073/Beam/beam", 4.5)}},
};

INSTANTIATE_TEST_SUITE_P(Family251, PlayMoments, ::testing::ValuesIn(kCases), CaseName);

}  // namespace
