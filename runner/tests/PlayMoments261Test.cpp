// The moments of the 261 plays on the sample master data, each after the play's skill clip starts, read
// from the runner's logs: the close-in strikes, the creature's four blows, the meteors, the drones and the
// rapid hits at their steps' own moments, and a summon that outlasts its use.
#include <gtest/gtest.h>

#include "runner/tests/PlayMoments.h"

namespace {

using namespace playmoments;

const Case kCases[] = {
    // The creature's play, its clip at 1.4 times its pace: its effects 0.7 s and 0.5 s later, the creature
    // 0.1 s after them, its blows 1.25 s, 0.6 s, 0.55 s and 0.1 s apart from then; the background off
    // 0.5 s after the last, the end a second later, every effect of the play going with it.
    {261003,
     "Skill",
     {{kHit, 2.55}, {kLast, 3.8}, {kEnd, 5.3}},
     {Staged("shown", "SP_261003/Effect1", 0.7), Staged("shown", "SP_261003/Effect2", 1.2),
      Staged("shown", "SP_261003/Creature/Effect", 1.3), Staged("background", "on", 1.3),
      Staged("shown", "SP_261003/Effect4", 3.15),
      Staged("shown", "SP_261003/HitEffectRoot/HitEffect(Clone)#1", 3.7), Staged("background", "off", 4.3),
      Staged("hidden", "SP_261003/Creature/Effect", 5.3), Staged("hidden", "SP_261003/Effect4", 5.3)}},
    // The dash 0.2 s into the clip, the strike 0.7 s later, the end 0.1 + 1.9 s after it with the strike's
    // effect.
    {261098,
     "Skill",
     {{kHit, 0.9}, {kEnd, 2.9}},
     {Staged("shown", "SP_261098/StrikeEffect", 0.9), Staged("hidden", "SP_261098/StrikeEffect", 2.9)}},
    // After the run: the camera 0.5 s into the clip, the strike 0.5 s later, the camera back 0.1 + 1 s after
    // it, the end 2 s after that with the strike's effect.
    {261107,
     "Skill",
     {{kHit, 1.0}, {kEnd, 4.1}},
     {Staged("camera", "move by (250.0,20.0) over 0.5", 0.5), Staged("shown", "SP_261107/StrikeEffect", 1.0),
      Staged("camera", "move by (-200.0,0.0) over 1.5", 2.1),
      Staged("hidden", "SP_261107/StrikeEffect", 4.1)}},
    // Ten meteors 0.1 s apart from 1.2 s into the clip, each landing 0.5 s after it sets off; the callbacks
    // with the last landing, the end a second later.
    {261114,
     "Skill_2",
     {{kHit, 1.7}, {kLast, 2.6}, {kEnd, 3.6}},
     {Staged("camera", "zoom 1.1 beside (-100.0,0.0) over 0.5", 1.2),
      Staged("shown", "SP_261114/HitEffectRoot/Meteor at", 1.2),
      Staged("shown", "SP_261114/HitEffectRoot/Meteor(Clone)#8 at", 2.1),
      Staged("shown", "SP_261114/HitEffectRoot/Meteor/Impact", 1.7),
      Staged("shown", "SP_261114/HitEffectRoot/Meteor(Clone)#8/Impact", 2.6)}},
    // An enemy's drones, one target: launched 0.8 s into the clip, the ten shots 0.2 s apart from a second
    // later, the target done 0.2 s after the tenth; the poll finds it then, the background goes 0.2 s later
    // and the end a second after that.
    {261123,
     "Skill",
     {{kHit, 1.8}, {kLast, 3.6}, {kEnd, 5.0}},
     {Staged("background", "on color 2 kind 0 side -1", 0.8), Staged("camera", "size 1.1 over 0.5", 0.8),
      Staged("shown", "SP_261123/HitEffectRoot/Drone at", 0.8), Staged("camera", "zoom out over 0.5", 1.3),
      Staged("camera", "size 0.95 over 0.3", 1.8), Staged("camera", "move by (-100.0,0.0) over 0.3", 1.8),
      Staged("background", "off", 4.0)}},
    // The callback 0.6 s into the clip, the target's effect 120 over it a second later, the twenty hits
    // 0.05 s apart from 1.5 s after that; the end a second after the attack's end.
    {261145,
     "Skill_2",
     {{kCalls, 0.6}, {kHit, 3.1}, {kLast, 4.05}, {kEnd, 5.1}},
     {Staged("shown", "SP_261145/CasterEffect", 0),
      Staged("shown", "SP_261145/TargetEffect at (-235.0,470.0)", 1.6),
      Staged("camera", "size 1 over 0.5", 1.6), Staged("camera", "shake 20 over 1.3", 3.1),
      LastStaged("hidden", "SP_261145/TargetEffect", 5.1)}},
    // The blessing: the aura on the caster 0.2 s into the clip, 1.3 s later each of the caster's allies
    // (herself among them) its buff effect, standing on it; a second later the walk to the centre. The
    // enemy caster at (235, 350) and her allies at (235, -180) and (415, 85):
    {261141,
     "",
     {},
     {Staged("camera", "move by (200.0,0.0) over 0.5", 0), Staged("camera", "zoom 0.85 onto (0.0,0.0)", 0),
      Staged("shown", "SP_261141/Aura at (235.0,350.0)", 0.2),
      Staged("shown", "SP_261141/HitEffectRoot/BuffEffect at (235.0,350.0) scale 1 under BattleScene/EN_",
             1.5),
      Staged("shown",
             "SP_261141/HitEffectRoot/BuffEffect(Clone)#0 at (235.0,-180.0) scale 1 under BattleScene/EN_",
             1.5),
      Staged("shown",
             "SP_261141/HitEffectRoot/BuffEffect(Clone)#1 at (415.0,85.0) scale 1 under BattleScene/EN_",
             1.5),
      Staged("camera", "zoom 0.8 onto", 2.5)},
     Side::ENEMY},
    // At the centre, a second into the blow's clip the camera onto the field, 0.2 s later the three blasts
    // 0.1 s apart; 0.9 s after the first the shake and the first of five waves of sparks 0.1 s apart, each
    // at its enemy + ([-150, 150), [50, 250)); the blow 1.1 s after the first blast, the end 2.5 s after it.
    // The player's caster alone, her enemies at (235, 350) and (235, -180):
    {261141,
     "Skill",
     {{kHit, 2.3}, {kEnd, 4.8}},
     {Staged("camera", "zoom 0.95 onto (0.0,0.0) over 0.5", 1.0),
      Staged("camera", "move by (100.0,0.0)", 1.0), Staged("shown", "SP_261141/Blast1", 1.2),
      Staged("shown", "SP_261141/Blast2", 1.3), Staged("shown", "SP_261141/Blast3", 1.4),
      Staged("camera", "shake 70 over 0.5", 2.1), Staged("shown", "SP_261141/HitEffectRoot/Spark at", 2.1),
      LastStaged("shown", "SP_261141/HitEffectRoot/Spark(Clone)#", 2.5),
      Within("shown", "SP_261141/HitEffectRoot/Spark", Drawn({{{235, 350}, {235, -180}}, -150, 149, 50, 249}),
             10)},
     Side::PLAYER},
    // The figure and the centre effect at the field's centre 0.7 s into the clip, the camera onto it 0.6 s
    // later as it appears, its landing's shake 0.15 s after that, the background 0.6 s later; 1.3 s on its
    // aura, 0.2 s later each ally's effect on it with the callbacks; a second later the background off and
    // the figure's half-second fade, 0.7 s after that the end. The enemy caster's allies at (235, 350),
    // (235, -180) and (415, 85):
    {261142,
     "",
     {{kCalls, 3.55}, {kEnd, 5.25}},
     {Staged("shown", "SP_261142/Figure at (0.0,0.0)", 0.7),
      Staged("shown", "SP_261142/CenterEffect at (0.0,0.0)", 0.7),
      Staged("camera", "zoom 0.95 onto (0.0,0.0) over 0.3 raised", 1.3),
      Staged("camera", "shake 50 over 0.1 axes 2", 1.45),
      Staged("background", "on color 4 kind 1 side -1", 2.05), Staged("shown", "SP_261142/Figure/Aura", 3.35),
      Staged("shown", "SP_261142/HitEffectRoot/AllyEffect at (235.0,350.0) scale 1 under BattleScene/EN_",
             3.55),
      Staged("shown",
             "SP_261142/HitEffectRoot/AllyEffect(Clone)#0 at (235.0,-180.0) scale 1 under BattleScene/EN_",
             3.55),
      Staged("shown",
             "SP_261142/HitEffectRoot/AllyEffect(Clone)#1 at (415.0,85.0) scale 1 under BattleScene/EN_",
             3.55),
      Staged("background", "off", 4.55), Staged("hidden", "SP_261142/Figure", 5.05)},
     Side::ENEMY},
    // ... and the player's caster alone at (-235, 350).
    {261142,
     "",
     {{kCalls, 3.55}, {kEnd, 5.25}},
     {Staged("background", "on color 4 kind 1 side 1", 2.05),
      Staged("shown", "SP_261142/HitEffectRoot/AllyEffect at (-235.0,350.0) scale 1 under BattleScene/PL_",
             3.55),
      Staged("background", "off", 4.55), Staged("hidden", "SP_261142/Figure", 5.05)},
     Side::PLAYER},
    // The summon outlasts the use: it starts 0.76 s into the clip and its holder goes 0.1 + 0.3 + 0.3 +
    // 1.7 + 3 s later, 3.4 s past the end step.
    {261006, "Skill", {{kEnd, 2.76}}, {PastEnd("hidden", "SP_261006/SummonHolder", 0.76 + 5.4)}},
};

INSTANTIATE_TEST_SUITE_P(Family261, PlayMoments, ::testing::ValuesIn(kCases), CaseName);

}  // namespace
