// The moments of the 251 plays on the sample master data, each after the play's own start (the end of
// its ready phase, or the use's start for the two plays without one), read from the runner's logs. The
// runner strikes one target, or the caster's side as the skill picks it. The hits of the plays struck on
// their clip's events fall where the carriers' figures put those events.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "runner/tests/PlayMoments.h"

namespace {

using namespace playmoments;

// The multi-hit plays strike at each "Skill" event of their carrier's "Skill" clip: their carriers draw
// the six hits' figure (197003), whose 2 s clip holds six, 0.5 s to 1.5 s into it, 0.2 s apart; the play
// goes half a second after the clip. At each hit a copy of the play's template shows on each target,
// moved by dx in [-60, 60) and dy in the play's range.
Case MultiHit(int id, std::vector<Moment> staged, Side side = Side::AS_CARRIED) {
    return {id,
            "Skill",
            {{kHit, 0.5}, NthHit(6, 1.5), {kLast, 1.5}, HitCount(6), {kEnd, 2.5}},
            std::move(staged),
            side};
}
// ... those that deal nothing show their copies at the last event alone.
Case LastHitShows(int id, std::vector<Moment> staged) {
    return {id, "Skill", {HitCount(0), {kEnd, 2.5}}, std::move(staged)};
}
// The sample team's unit the enemy carriers strike, and the two enemies a carrier on the player's side
// strikes (those of the first area with a field, or of the first story area: both stand there).
const std::vector<std::pair<double, double>> kStruckUnit{{-235, 350}};
const std::vector<std::pair<double, double>> kStruckEnemies{{235, 350}, {235, -180}};
// dy in [-45, 60) + 75; in [-15, 15); the parity: [20, 135) at the even hits, [-15, 15) at the odd.
Spread Raised(std::vector<std::pair<double, double>> on) {
    return Drawn({std::move(on), -60, 59, 30, 134});
}
Spread Close(std::vector<std::pair<double, double>> on) {
    return Drawn({std::move(on), -60, 59, -15, 14});
}
Spread ByParity(std::vector<std::pair<double, double>> on) {
    const int targets = static_cast<int>(on.size());
    return Drawn({std::move(on), -60, 59, 20, 134, targets, -15, 14});
}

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
      Staged("arrive", "EN_191251_POS_1ST hidden, without bars", 0),
      Staged("arrive", "EN_191251_POS_2ND hidden, without bars", 0),
      Staged("arrive", "EN_191251_POS_1ST rises from * by 75 over 0.7, fades in over 0.6", 0.9),
      Staged("arrive", "EN_191251_POS_2ND risen, bars shown", 1.6)}},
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
     {Staged("arrive", "EN_191251_POS_1ST hidden, without bars", 1.0),
      Staged("arrive", "EN_191251_POS_2ND rises from * by 75 over 0.7, fades in over 0.6", 1.9),
      Staged("arrive", "EN_191251_POS_1ST risen, bars shown", 2.6)}},
    // The multi-hit plays, the copies of a per-hit pool one to a target at each hit.
    MultiHit(251024, {Within("shown", "SP_251024/PF_SPE_BossBluntHit", Close(kStruckUnit), 6)}),
    MultiHit(251026, {Within("shown", "SP_251026/PF_SPE_BossCrawHit", Raised(kStruckUnit), 6)}),
    MultiHit(251028, {Within("shown", "SP_251028/PF_SPE_BossCrawHit", Raised(kStruckUnit), 6)}),
    MultiHit(251032, {Within("shown", "SP_251032/PF_SPE_BossBluntHit", Close(kStruckUnit), 6)}),
    // One copy for each target, moved again at every hit.
    MultiHit(251034, {Within("shown", "SP_251034/PF_SPE_BluntHit", Raised(kStruckUnit), 6)}),
    // The even hits' template, then the odd hits'.
    MultiHit(251036, {Within("shown", "SP_251036/HitEffectA", Raised(kStruckUnit), 3),
                      Within("shown", "SP_251036/HitEffectB", Raised(kStruckUnit), 3),
                      Staged("sound", "923046", 0.5), LastStaged("sound", "922052", 1.5)}),
    MultiHit(251038, {Within("shown", "SP_251038/HitEven", Raised(kStruckUnit), 3),
                      Within("shown", "SP_251038/HitOdd", Raised(kStruckUnit), 3)}),
    MultiHit(251040, {Within("shown", "SP_251040/PF_SPE_BossBluntHit", Raised(kStruckUnit), 6),
                      Staged("sound", "923048", 0.5), LastStaged("sound", "922053", 1.5)}),
    // Each hit in two ticks, the second 0.15 s after the event.
    {251042,
     "Skill",
     {{kHit, 0.5}, {kLast, 1.65}, HitCount(12), {kEnd, 2.5}},
     {Within("shown", "SP_251042/PF_SPE_BossDrillHit", Raised(kStruckUnit), 6)}},
    MultiHit(251044, {Within("shown", "SP_251044/PF_SPE_BossWebHit", Raised(kStruckUnit), 6),
                      LastStaged("sound", "923049", 1.5)}),
    // 251046 plays 251044's play.
    MultiHit(251046, {Within("shown", "SP_251044/PF_SPE_BossWebHit", Raised(kStruckUnit), 6)}),
    MultiHit(251048, {Within("shown", "SP_251048/PF_SPE_BossLightningHit", Close(kStruckUnit), 6)}),
    MultiHit(251050, {Within("shown", "SP_251050/PF_SPE_BossLightningHit", Close(kStruckUnit), 6)}),
    // A bite at every third hit (the third and the sixth), a claw at the others.
    MultiHit(251052, {Within("shown", "SP_251052/PF_SPE_BossCrawHit", Raised(kStruckUnit), 4),
                      Within("shown", "SP_251052/PF_SPE_BiteHit", Raised(kStruckUnit), 2),
                      Staged("shown", "SP_251052/PF_SPE_BiteHit", 0.9),
                      LastStaged("shown", "SP_251052/PF_SPE_BiteHit", 1.5)}),
    // A carrier that joins the team strikes its one enemy (the first area's, at (235, 350)).
    MultiHit(251054, {Within("shown", "SP_251054/PF_SPE_BossCrawHit", Raised(kStruckEnemies), 4),
                      Within("shown", "SP_251054/PF_SPE_BiteHit", Raised(kStruckEnemies), 2)}),
    // Its two enemies: the plain blunt hit at the even hits, standing high, the boss's at the odd, close.
    MultiHit(
        251056,
        {Within("shown", "SP_251056/PF_SPE_BluntHit", Drawn({kStruckEnemies, -60, 59, 20, 134}), 6),
         Within("shown", "SP_251056/PF_SPE_BossBluntHit", Drawn({kStruckEnemies, -60, 59, -15, 14}), 6)}),
    MultiHit(251063, {Within("shown", "SP_251063/PF_SPE_GunHit", ByParity(kStruckUnit), 6),
                      LastStaged("sound", "923050", 1.5)}),
    MultiHit(251064, {Within("shown", "SP_251064/PF_SPE_GunHit", Raised(kStruckUnit), 6),
                      LastStaged("sound", "923050", 1.5)}),
    MultiHit(251070, {Within("shown", "SP_251070/PF_SPE_GunHit", ByParity(kStruckUnit), 6),
                      Staged("sound", "923051", 0.5), LastStaged("sound", "922054", 1.5)}),
    MultiHit(251072, {Within("shown", "SP_251072/PF_SPE_GunHit", ByParity(kStruckUnit), 6)}),
    // On the player's side, against two enemies: 251024's three picks of a hit's two copies show one or
    // both at each hit but the last, where both show.
    MultiHit(251024, {WithinSome("shown", "SP_251024/PF_SPE_BossBluntHit", Close(kStruckEnemies), 5 + 2, 12)},
             Side::PLAYER),
    MultiHit(251036,
             {Within("shown", "SP_251036/HitEffectA", Raised(kStruckEnemies), 6),
              Within("shown", "SP_251036/HitEffectB", Raised(kStruckEnemies), 6)},
             Side::PLAYER),
    MultiHit(251052,
             {Within("shown", "SP_251052/PF_SPE_BossCrawHit", Raised(kStruckEnemies), 8),
              Within("shown", "SP_251052/PF_SPE_BiteHit", Raised(kStruckEnemies), 4)},
             Side::PLAYER),
    MultiHit(251063, {Within("shown", "SP_251063/PF_SPE_GunHit", ByParity(kStruckEnemies), 12)},
             Side::PLAYER),
    // The freeze and the blunt marks at the last event alone, with no damage.
    LastHitShows(251022, {Staged("shown", "SP_251022/PF_SPE_Freeze", 1.5),
                          Within("shown", "SP_251022/PF_SPE_Freeze", {kStruckUnit, -60, 59, 35, 114}, 1)}),
    LastHitShows(251033, {Staged("shown", "SP_251033/PF_SPE_BluntHit", 1.5),
                          Within("shown", "SP_251033/PF_SPE_BluntHit", {kStruckUnit, -60, 59, 60, 119}, 1)}),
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
