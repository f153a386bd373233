// The moments of the 271 and 281 plays on the sample master data, read from the runner's battle log (the
// hits and the callbacks' effects) and its staging log (clips, camera, backgrounds, shown parts and the
// end step), each after the play's own start: its skill clip, or the end of its ready phase for a play
// without one. The hits of the plays struck on their clip's events fall where the carriers' figures put
// those events.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "runner/BattleRunner.h"
#include "runner/SkillRun.h"

namespace {

const std::string kMaster = std::string(CLIENT_SOURCE_DIR) + "/assets/masterdata/sample.json";

struct Line {
    double at;
    std::string kind, detail;
};

std::vector<Line> Lines(const std::string& path) {
    std::vector<Line> lines;
    std::ifstream in(path, std::ios::binary);
    const std::regex form(R"(\[([0-9.]+)\] (\S+) ?(.*))");
    for (std::string text; std::getline(in, text);) {
        std::smatch m;
        if (std::regex_match(text, m, form))
            lines.push_back({std::stod(m[1]), m[2], m[3]});
    }
    return lines;
}

const MasterTables& Tables() {
    static const std::shared_ptr<const MasterTables> tables = [] {
        std::ifstream in(kMaster, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        battlerunner::Options options;
        options.masterdata = kMaster;
        std::shared_ptr<const MasterTables> parsed;
        EXPECT_EQ(battlerunner::ParseMasterData(text.str(), options, parsed), "");
        return parsed;
    }();
    return *tables;
}

// What a moment names. Outcome: the first and the last hit of the use on any unit, the first effect its
// callbacks put on a unit, the end step. Staging: the first staging line of that kind whose detail begins
// with `what` (the carrier's name stands for itself as "C").
enum class Of { HIT, LAST_HIT, CALLBACKS, END, STAGED };
struct Moment {
    Of of;
    double at;
    const char* kind = "";
    const char* what = "";
};

struct Case {
    int id;
    const char* from;  // the clip the moments count from; empty: the end of the ready phase
    std::vector<Moment> outcome;
    std::vector<Moment> staging;
};

Moment Staged(const char* kind, const char* what, double at) {
    return {Of::STAGED, at, kind, what};
}

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.id;
}

class PlayMoments271_281 : public ::testing::TestWithParam<Case> {};

TEST_P(PlayMoments271_281, ComeAtTheirMomentsAfterThePlaysStart) {
    const Case& c = GetParam();
    const std::string dir = ::testing::TempDir();
    const std::string logPath = dir + "/moments.log", stagingPath = dir + "/moments.staging";
    std::ostringstream out, err;
    ASSERT_EQ(battlerunner::RunSkillProgram({"--masterdata", kMaster, "--skill", std::to_string(c.id),
                                             "--log", logPath, "--staging-log", stagingPath},
                                            Tables(), out, err),
              0)
        << err.str();
    const std::vector<Line> battle = Lines(logPath), staging = Lines(stagingPath);
    std::string carrier;
    double used = -1;
    for (const Line& l : battle)
        if (l.kind == "skill" && l.detail.find(" " + std::to_string(c.id) + " ") != std::string::npos) {
            carrier = l.detail.substr(0, l.detail.find(' '));
            used = l.at;
            break;
        }
    ASSERT_FALSE(carrier.empty());
    // The use's own lines: from its start to its end step's end.
    double start = -1, ended = -1;
    for (const Line& l : staging) {
        if (l.at < used)
            continue;
        const bool clip = *c.from && l.kind == "clip" && l.detail == carrier + " " + c.from + " speed 1";
        const bool ready = !*c.from && l.kind == "ready" && l.detail == carrier + " done";
        if (start < 0 && (clip || ready))
            start = l.at;
        if (start >= 0 && l.kind == "end" && l.detail.rfind(carrier + " ", 0) == 0) {
            ended = l.at;
            break;
        }
    }
    ASSERT_GE(start, 0) << "no start for the moments";
    ASSERT_GE(ended, 0) << "the use never ended";
    std::string all;
    for (const Line& l : staging)
        if (l.at >= used && l.at <= ended)
            all += std::to_string(l.at - start) + " " + l.kind + " " + l.detail + "\n";
    auto find = [&](const Moment& m) -> std::optional<double> {
        std::optional<double> found;
        if (m.of == Of::STAGED) {
            std::string what = m.what;
            if (what.rfind("C ", 0) == 0)
                what = carrier + what.substr(1);
            for (const Line& l : staging)
                if (l.at >= used && l.at <= ended && l.kind == m.kind && l.detail.rfind(what, 0) == 0)
                    return l.at;
            return found;
        }
        if (m.of == Of::END) {
            for (const Line& l : staging)
                if (l.at >= used && l.at <= ended && l.kind == "camera" && l.detail == "zoom out over 0.5")
                    found = l.at;  // the end step's, the last one
            return found;
        }
        for (const Line& l : battle) {
            if (l.at < used || l.at > ended)
                continue;
            // A poison's or a burn's tick is no hit of the use.
            const bool hit = l.kind == "damage" && l.detail.find(" effect ") == std::string::npos;
            if ((m.of == Of::HIT || m.of == Of::LAST_HIT) && hit) {
                found = l.at;
                if (m.of == Of::HIT)
                    return found;
            }
            if (m.of == Of::CALLBACKS && l.kind == "buff")
                return l.at;
        }
        return found;
    };
    // Three frames: a wait lands on the frame after its moment, the timed steps start on one, and a moment
    // counted from another (the background's going from the last hit) adds its own.
    constexpr double kFrames = 3.0 / 60 + 1e-3;
    for (const auto* list : {&c.outcome, &c.staging})
        for (const Moment& m : *list) {
            SCOPED_TRACE(std::string(m.kind) + " " + m.what + " of " +
                         std::to_string(static_cast<int>(m.of)));
            const std::optional<double> at = find(m);
            ASSERT_TRUE(at.has_value()) << all;
            EXPECT_NEAR(*at - start, m.at, kFrames) << all;
        }
}

const Of kHit = Of::HIT, kLast = Of::LAST_HIT, kCalls = Of::CALLBACKS, kEnd = Of::END;

const Case kCases[] = {
    // The event-hit monster plays: the zoom at the play's own moment. 271002's and 271004's carriers strike
    // at both events of their clip, and the last hit calls back (271002's raise); 271002's caster fades
    // back to its place from 2 s in.
    {271002,
     "Skill",
     {{kHit, 0.5}, {kLast, 0.9}, {kCalls, 0.9}, {kEnd, 2.66}},
     {Staged("camera", "zoom 0.9 beside", 0.2), Staged("clip", "C Idle", 2.0),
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
    // Its figure has no "Skill_3": the moments count from the ready phase's end.
    {281003,
     "",
     {{kHit, 1.55}, {kLast, 1.75}, {kEnd, 2.85}},
     {Staged("camera", "zoom out over 0.5", 0.45), Staged("shown", "SP_281003/TargetEffect/Field", 1.45)}},
    // The lightning barrage, after the walk behind the centre.
    {281006,
     "Skill",
     {{kHit, 2.1}, {kLast, 3.7}, {kEnd, 4.7}},
     {Staged("shown", "SP_281006/ChargeOrb", 1.0), Staged("camera", "zoom out over 0.15", 2.0),
      Staged("shown", "SP_281006/Lightning", 2.1)}},
    // The timed boss plays.
    {281026, "Skill_2", {{kCalls, 0.8}, {kEnd, 3.3}}, {Staged("shown", "SP_281026/PF_SPE_Reflect", 0.3)}},
    {281032,
     "Skill_2",
     {{kHit, 1.7}, {kLast, 3.5}, {kEnd, 4.0}},
     {Staged("shown", "SP_281032/SkyEffect", 0.5), Staged("camera", "zoom 0.9 beside", 1.0),
      Staged("shown", "SP_281032/RainEffect", 1.5)}},
    // The beam boss play, from its ready clip.
    {281053,
     "Ready",
     {{kHit, 1.9}, {kLast, 2.9}, {kCalls, 3.15}, {kEnd, 4.15}},
     {Staged("shown", "SP_281053/Charge", 0), Staged("clip", "C Skill_2", 1.8),
      Staged("camera", "zoom 0.9 beside", 1.8), Staged("background", "on", 1.9),
      Staged("background", "off", 3.15)}},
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
      Staged("shown", "SP_281060/Layer0", 1.0), Staged("background", "off", 2.5)}},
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
     {Staged("shown", "SP_281082/Muzzle", 0.6), Staged("background", "on", 1.6),
      Staged("clip", "C Skill_2", 1.6), Staged("camera", "zoom 0.9 beside", 1.6),
      Staged("background", "off", 3.6)}},
    {281083,
     "Ready",
     {{kHit, 2.6}, {kLast, 3.0}, {kEnd, 4.6}},
     {Staged("shown", "SP_281083/Muzzle", 0.5), Staged("background", "on", 2.1),
      Staged("clip", "C Skill", 2.1), Staged("camera", "zoom 0.9 beside", 2.1),
      Staged("shown", "SP_281083/Muzzle/beam", 2.1), Staged("background", "off", 3.6)}},
    // The persistent hit-event plays.
    {281105, "Skill_2", {{kEnd, 1.5}}, {Staged("camera", "zoom 0.9 beside", 0.5)}},
    {281107, "Skill", {{kEnd, 2.3}}, {Staged("camera", "zoom 0.9 beside", 0.2)}},
    {281108, "Skill_1", {{kHit, 0.8}, {kEnd, 1.3}}, {Staged("camera", "zoom 0.9 beside", 0.6)}},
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

INSTANTIATE_TEST_SUITE_P(Runner, PlayMoments271_281, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::to_string(info.param.id);
                         });

}  // namespace
