// The moments of the 271 and 281 plays on the sample master data, read from the runner's battle log (the
// hits and the callbacks' effects) and its staging log (clips, camera, backgrounds, shown parts and the
// end step), each after the play's own start: its skill clip, or the end of its ready phase for a play
// without one. The hits of the plays struck on their clip's events fall where the carriers' figures put
// those events.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "runner/tests/PlayMoments.h"

namespace {

using namespace playmoments;

// One frame of the battle at its normal speed.
constexpr double kFrame = 1.1 / 60;
// A clip queued behind one that has run out takes over on the next frame.
constexpr double kQueued = kFrame;
// An event of a figure's clip `at` seconds in comes on the first frame at or after it.
double EventFrame(double at) {
    return std::ceil(at / kFrame - 1e-6) * kFrame;
}

const Case kCases[] = {
    // The event-hit monster plays: the zoom at the play's own moment. 271002's and 271004's carriers strike
    // at both events of their clip, and the last hit calls back (271002's raise); 271002's caster fades
    // back to its place from 2 s in.
    {271002,
     "Skill",
     {{kHit, 0.5}, {kLast, 0.9}, {kCalls, 0.9}, {kEnd, 2.66}},
     {Staged("camera", "zoom 0.9 beside", 0.2), Staged("clip", "C Idle", 2.0 + kQueued),
      Staged("caster", "C alpha 1 to 0", 2.33), Staged("caster", "C alpha 0 to 1", 2.66)}},
    {271004, "Skill", {{kHit, 0.5}, {kLast, 0.9}, {kEnd, 2.0}}, {Staged("camera", "zoom 0.9 beside", 0)}},
    // The raise calls back 0.8 s in, before the hit (its carriers' figure strikes a second in).
    {271006, "Skill", {{kCalls, 0.8}, {kHit, 1.0}, {kEnd, 3.1}}, {Staged("camera", "zoom 0.9 beside", 0.8)}},
    {271008, "Skill", {{kHit, 0.5}, {kEnd, 2.1}}, {Staged("camera", "zoom 0.9 beside", 0.5)}},
    {271010, "Skill", {{kHit, 1.0}, {kEnd, 1.5}}, {Staged("camera", "zoom 0.9 beside", 0.2)}},
    // The timed buff and debuff plays.
    {271012, "", {{kCalls, 1.5}, {kEnd, 3.0}}, {Staged("shown", "SP_271012/PF_SPE_DefenceUp", 1.0)}},
    {281002,
     "Skill_2",
     {{kCalls, 0.95}, {kEnd, 2.45}},
     {Staged("sound", "skill 281002's sound", 0), Staged("shown", "SP_281002/CasterEffect", 0),
      Staged("shown", "SP_281002/TargetEffect", 0.95)}},
    {281005,
     "Skill_2",
     {{kCalls, 1.7}, {kEnd, 3.2}},
     {Staged("shown", "SP_281005/Aura", 0.3), Staged("camera", "zoom 0.9 beside", 1.2),
      Staged("shown", "SP_281005/TargetEffect at (235.0,350.0)", 1.2)}},
    {281008, "Skill_2", {{kCalls, 0.65}, {kEnd, 2.65}}, {Staged("shown", "SP_281008/TargetEffect", 0.65)}},
    // The timed strike plays.
    {271030,
     "Skill",
     {{kHit, 1.1}, {kEnd, 2.1}},
     {Staged("shown", "SP_271030/Cast", 0.55), Staged("camera", "zoom 0.9 beside", 0.6)}},
    {281001,
     "Skill",
     {{kHit, 0.8}, {kLast, 1.7}, {kEnd, 2.7}},
     {Staged("sound", "skill 281001's sound", 0), Staged("camera", "move by (150.0,0.0)", 0)}},
    // Out 0.45 s into the clip, in again with the fields a second later, the three strikes 0.1 s apart from
    // then; the attack's end 0.1 s after the third, the end a second after it.
    {281003,
     "Skill_3",
     {{kHit, 1.45}, {kLast, 1.65}, {kEnd, 2.75}},
     {Staged("camera", "zoom out over 0.5", 0.45), Staged("camera", "zoom 0.9 beside", 1.45),
      Staged("shown", "SP_281003/TargetEffect/Field", 1.45)}},
    // The lightning barrage, after the walk behind the centre: the orb a second into the clip, out a second
    // later, the lightning and the first of five waves 0.4 s apart 0.1 s after that; the lightning goes with
    // the callbacks a wave's wait after the fifth, the end a second after them.
    {281006,
     "Skill",
     {{kHit, 2.1}, {kLast, 3.7}, {kEnd, 5.1}},
     {Staged("shown", "SP_281006/ChargeOrb", 1.0), Staged("camera", "zoom out over 0.15", 2.0),
      Staged("shown", "SP_281006/Lightning", 2.1), LastStaged("hidden", "SP_281006/Lightning", 4.1)}},
    // The timed boss plays.
    {281026, "Skill_2", {{kCalls, 0.8}, {kEnd, 3.3}}, {Staged("shown", "SP_281026/PF_SPE_Reflect", 0.3)}},
    {281032,
     "Skill_2",
     {{kHit, 1.7}, {kLast, 3.5}, {kEnd, 4.0}},
     {Staged("shown", "SP_281032/SkyEffect", 0.5), Staged("camera", "zoom 0.9 beside", 1.0),
      Staged("shown", "SP_281032/RainEffect", 1.5)}},
    // The beam boss play, from its ready clip: nothing queued behind it, the beam on until the clip back
    // 0.25 s after the last hit, the idle only behind that.
    {281053,
     "Ready",
     {{kHit, 1.9}, {kLast, 2.9}, {kCalls, 3.15}, {kEnd, 4.15}},
     {Staged("shown", "SP_281053/Charge", 0), Staged("clip", "C Skill_2", 1.8),
      Staged("camera", "zoom 0.9 beside", 1.8), Staged("background", "on", 1.9),
      Staged("background", "off", 3.15), Staged("particles", "SP_281053/Channel stopped", 3.15),
      Staged("clip", "C Skill_2_Back", 3.15), Staged("clip", "C Idle", 3.6)}},
    // The special-background plays.
    {281059,
     "Skill",
     {{kHit, 1.8}, {kLast, 3.6}, {kEnd, 4.9}},
     {Staged("background", "on", 1.0), Staged("camera", "zoom 1 beside", 1.0),
      Staged("shown", "SP_281059/ChargeStage1", 1.0), Staged("shown", "SP_281059/ChargeStage3", 1.4),
      Staged("background", "off", 4.4)}},
    {281060,
     "Skill_2",
     {{kEnd, 2.9}},
     {Staged("background", "on", 1.0), Staged("camera", "size 0.9", 1.0),
      Staged("shown", "SP_281060/Layer0", 1.0), Staged("background", "off", 2.5),
      Staged("clip", "C Skill_2_Back", 2.5)}},
    {281073,
     "Skill_1",
     {{kHit, 1.4}, {kLast, 2.6}, {kCalls, 2.6}, {kEnd, 4.1}},
     {Staged("shown", "SP_281073/ChargeEffect", 0.4), Staged("background", "on", 1.1),
      Staged("camera", "zoom 0.9 beside", 1.1), Staged("shown", "SP_281073/StrikeEffect", 1.1),
      Staged("background", "off", 3.1)}},
    // Its targets stand in the first and the second place: the third wave's blows are the last.
    {281074,
     "Skill_2",
     {{kHit, 2.3}, {kLast, 4.3}, {kEnd, 5.6}},
     {Staged("background", "on", 2.0), Staged("camera", "zoom 0.9 beside", 2.0)}},
    // The three-muzzle charge plays, from their ready clip.
    {281082,
     "Ready",
     {{kHit, 1.6}, {kLast, 3.35}, {kEnd, 4.6}},
     {Staged("clip", "C Ready_Idle", 0.35), Staged("shown", "SP_281082/Muzzle", 0.6),
      Staged("background", "on", 1.6), Staged("clip", "C Skill_2", 1.6),
      Staged("camera", "zoom 0.9 beside", 1.6), Staged("background", "off", 3.6)}},
    {281083,
     "Ready",
     {{kHit, 2.6}, {kLast, 3.0}, {kEnd, 4.6}},
     {Staged("shown", "SP_281083/Muzzle", 0.5), Staged("background", "on", 2.1),
      Staged("clip", "C Skill", 2.1), Staged("camera", "zoom 0.9 beside", 2.1),
      Staged("shown", "SP_281083/Muzzle/beam", 2.1), Staged("background", "off", 3.6)}},
    // The persistent hit-event plays.
    // Its four sub-hits at 0, 0.075, 0.15 and 0.225 s after the event (0.9 s into its carrier's clip),
    // counted from the frame the event came in, and the event's sound once.
    {281105,
     "Skill_2",
     {{kHit, 0.9}, {kLast, EventFrame(0.9) + 0.225}, {kEnd, 1.5}},
     {Staged("camera", "zoom 0.9 beside", 0.5), LastStaged("sound", "922053", 0.9)}},
    {281107, "Skill", {{kEnd, 2.3}}, {Staged("camera", "zoom 0.9 beside", 0.2)}},
    // The slam at its carrier's event 0.6 s in, the blow 0.2 s later with the attack's end; the routine
    // looks for that end once a frame, then waits half a second.
    {281108,
     "Skill_1",
     {{kHit, 0.8}, {kEnd, EventFrame(0.6) + 0.2 + kFrame + 0.5}},
     {Staged("camera", "zoom 0.9 beside", 0.6)}},
    // The rush 0.1 s into the clip, the camera following it.
    {281114, "Skill_2", {{kEnd, 2.1}}, {Staged("camera", "zoom 0.9 onto", 0.1)}},
    // The timed strike plays of 281110 to 281117.
    {281110, "Skill", {{kHit, 1.1}, {kEnd, 2.1}}, {Staged("camera", "zoom 0.9 beside", 0.8)}},
    {281111,
     "Skill",
     {{kHit, 1.6}, {kEnd, 3.1}},
     {Staged("shown", "SP_281111/HitEffectRoot/HitEffect", 0.6),
      Staged("clip", "C skeleton speed 0.2", 1.1)}},
    {281116, "Skill", {{kHit, 1.0}, {kEnd, 1.8}}, {Staged("camera", "zoom 0.9 beside", 0.5)}},
    // Its targets stand in the first and the second place, struck by the first and the third wave.
    {281117,
     "Skill_2",
     {{kHit, 0.45}, {kLast, 0.95}, {kCalls, 1.2}, {kEnd, 2.2}},
     {Staged("shown", "SP_281117/StrikeEffect", 0.2), Staged("camera", "zoom 0.9 beside", 0.2)}},
    // The hit-event boss plays that zoom as their clip starts.
    {281018, "Skill_2", {{kEnd, 2.3}}, {Staged("camera", "zoom 0.9 beside", 0)}},
    {281048, "Skill_2", {{kEnd, 2.3}}, {Staged("camera", "zoom 0.9 beside", 0)}},
};

INSTANTIATE_TEST_SUITE_P(Family271_281, PlayMoments, ::testing::ValuesIn(kCases), CaseName);

}  // namespace

namespace {

// 281058's normal attack strikes with its own template's hit, not the weapon's: each hit's effect stands at
// its target + (5 x [-6, 6), 5 x [-7, 7) + 100), with the single hit's shake of 80 over 0.3 s in its frame.
TEST(PlayMoments281058, TheNormalAttackHitsWithItsOwnEffectAboutItsTarget) {
    std::vector<playmoments::Line> battle, staging;
    ASSERT_NO_FATAL_FAILURE(playmoments::PlayAlone(281058, playmoments::Side::AS_CARRIED, battle, staging));
    const std::regex use(R"((\S+) SP_281058 at \S+ targets \S+\(([-0-9.]+),([-0-9.]+)\))");
    const std::regex hit(R"(SP_(\S+):HitEffectRoot/(\S+) at \(([-0-9.]+),([-0-9.]+)\).*)");
    double used = -1, targetX = 0, targetY = 0;
    std::string carrier;
    int hits = 0;
    for (const playmoments::Line& l : staging) {
        std::smatch m;
        if (used < 0 && l.kind == "use" && std::regex_match(l.detail, m, use)) {
            used = l.at;
            carrier = m[1];
            targetX = std::stod(m[2]);
            targetY = std::stod(m[3]);
            continue;
        }
        if (used < 0)
            continue;
        if (l.kind == "end" && l.detail.rfind(carrier + " ", 0) == 0)
            break;
        if (l.kind != "shown" || !std::regex_match(l.detail, m, hit))
            continue;
        ++hits;
        EXPECT_EQ(m[1], "281058") << l.detail;
        EXPECT_EQ(m[2], "HitEffect") << l.detail;
        const double dx = std::stod(m[3]) - targetX, dy = std::stod(m[4]) - targetY;
        EXPECT_GE(dx, -30);
        EXPECT_LE(dx, 25);
        EXPECT_GE(dy, 65);
        EXPECT_LE(dy, 130);
        EXPECT_EQ(std::fmod(dx, 5), 0) << dx;
        EXPECT_EQ(std::fmod(dy, 5), 0) << dy;
        bool shaken = false;
        for (const playmoments::Line& s : staging)
            shaken = shaken ||
                     (s.at == l.at && s.kind == "camera" && s.detail.rfind("shake 80 over 0.3 ", 0) == 0);
        EXPECT_TRUE(shaken) << "no shake of 80 over 0.3 with the hit at " << l.at;
    }
    ASSERT_GE(used, 0) << "no use of SP_281058";
    EXPECT_EQ(hits, 1) << "one target, an attack count of 1";
}

}  // namespace
