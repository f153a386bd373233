// The moments of a play on the sample master data, read from the runner's battle log (the hits and the
// callbacks' effects) and its staging log (clips, camera, backgrounds, shown parts, sounds and the end
// step), each after the play's own start: its skill clip, the end of its ready phase for a play without
// one, or the use's start for a play without a ready phase. A family's table test gives one Case per id.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "runner/BattleRunner.h"
#include "runner/SkillRun.h"
#include "runner/tests/SampleTables.h"

namespace playmoments {

inline const std::string& kMaster = runnertest::kSampleMaster;

struct Line {
    double at;
    std::string kind, detail;
};

inline std::vector<Line> Lines(const std::string& path) {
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

// What a moment names. Outcome: the first and the last hit of the use on any unit, the first effect its
// callbacks put on a unit, its first heal, the end step. Staging: the first (LAST_STAGED: the last)
// staging line of that kind whose detail reads as `what` (Reads; the carrier's name stands for itself as
// "C"). PAST_END: the first such line after the use's end, within kPastEnd seconds of it (a part kept or
// put away by its play's own routine after the end step).
enum class Of { HIT, LAST_HIT, CALLBACKS, END, STAGED, HEAL, LAST_STAGED, PAST_END };
inline constexpr double kPastEnd = 12;
struct Moment {
    Of of;
    double at;
    const char* kind = "";
    const char* what = "";
    int nth = 0;  // HIT: the nth moment the use hits at (from 1), 0: the first
};

// The nth moment the use's hits land at (every target's hit of one pulse counts once).
inline Moment NthHit(int nth, double at) {
    return {Of::HIT, at, "", "", nth};
}

// Whether a staging line's detail reads as `what`: its beginning, where a "*" stands for any text between
// the pieces around it ("SP_1/Hit at * scale 2"); a "$" at its end: the whole detail ("... scale 1$": no
// more after it).
inline bool Reads(const std::string& detail, const std::string& pattern) {
    if (!pattern.empty() && pattern.back() == '$') {
        const std::string what = pattern.substr(0, pattern.size() - 1);
        const size_t star = what.rfind('*');
        const std::string last = star == std::string::npos ? what : what.substr(star + 1);
        return detail.size() >= last.size() &&
               detail.compare(detail.size() - last.size(), last.size(), last) == 0 && Reads(detail, what);
    }
    const std::string& what = pattern;
    size_t at = 0, from = 0;
    for (bool first = true;; first = false) {
        const size_t star = what.find('*', from);
        const std::string piece =
            what.substr(from, star == std::string::npos ? std::string::npos : star - from);
        const size_t found =
            first ? (detail.rfind(piece, 0) == 0 ? 0 : std::string::npos) : detail.find(piece, at);
        if (found == std::string::npos)
            return false;
        at = found + piece.size();
        if (star == std::string::npos)
            return true;
        from = star + 1;
    }
}

// The moments count from the use's start (its "use" line) for a play without a ready phase.
inline constexpr const char* kUseStart = "(use)";
// ... or from the first frame the play's own routine runs in (the first staging line after the use
// began): a routine that starts on the first frame after its object is made.
inline constexpr const char* kFirstFrame = "(first frame)";
// ... or, for a play that tells no use line (the older plays), from the first staging line after its
// skill's line in the battle log: the first frame its own routine runs in.
inline constexpr const char* kAfterSkill = "(after its skill)";

struct Case {
    int id;
    const char* from;  // the clip the moments count from; empty: the end of the ready phase; or kUseStart
    std::vector<Moment> outcome;
    std::vector<Moment> staging;
};

// One frame of the battle at its normal speed, in game seconds (the battle runs 1.1 times as fast as real
// time, a frame a sixtieth of a second): a moment lands on the first frame at or past its time. The log
// writes its times to a thousandth.
inline constexpr double kOneFrame = 1.1 / 60 + 0.0015;

inline Moment Staged(const char* kind, const char* what, double at) {
    return {Of::STAGED, at, kind, what};
}
// The last such line: a moment staged once (a sound played once however many sub-hits follow) has its
// last where its first is.
inline Moment LastStaged(const char* kind, const char* what, double at) {
    return {Of::LAST_STAGED, at, kind, what};
}

// A moment after the use's end step (counted from the play's start like the others).
inline Moment PastEnd(const char* kind, const char* what, double at) {
    return {Of::PAST_END, at, kind, what};
}

inline void PrintTo(const Case& c, std::ostream* out) {
    *out << c.id;
}

// The names a family's table writes its moments with.
inline constexpr Of kHit = Of::HIT, kLast = Of::LAST_HIT, kCalls = Of::CALLBACKS, kHeal = Of::HEAL,
                    kEnd = Of::END;

// The one test of every family's table (PlayMomentsTest.cpp): each family instantiates it with its
// cases, named by their ids.
class PlayMoments : public ::testing::TestWithParam<Case> {};

inline std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return std::to_string(info.param.id);
}

// Plays skill `id` alone with the runner: the lines of its battle log and of its staging log.
inline void PlayAlone(int id, std::vector<Line>& battle, std::vector<Line>& staging) {
    const std::string dir = ::testing::TempDir();
    const std::string logPath = dir + "/moments.log", stagingPath = dir + "/moments.staging";
    const std::shared_ptr<const MasterTables> tables = runnertest::SampleTables();
    ASSERT_NE(tables, nullptr) << "the sample master data did not parse";
    std::ostringstream out, err;
    ASSERT_EQ(battlerunner::RunSkillProgram({"--masterdata", kMaster, "--skill", std::to_string(id), "--log",
                                             logPath, "--staging-log", stagingPath},
                                            *tables, out, err),
              0)
        << err.str();
    battle = Lines(logPath);
    staging = Lines(stagingPath);
}

// Plays the skill alone and expects each of the case's moments where it says, within the case's frames.
inline void ExpectMoments(const Case& c) {
    std::vector<Line> battle, staging;
    ASSERT_NO_FATAL_FAILURE(PlayAlone(c.id, battle, staging));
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
    const std::string fromUse = kUseStart, fromFirstFrame = kFirstFrame, fromSkill = kAfterSkill;
    double start = -1, ended = -1, useAt = -1;
    for (const Line& l : staging) {
        if (l.at < used)
            continue;
        const bool clip =
            *c.from && l.kind == "clip" && l.detail.rfind(carrier + " " + c.from + " speed ", 0) == 0;
        const bool ready = !*c.from && l.kind == "ready" && l.detail == carrier + " done";
        const bool isUse = l.kind == "use" && l.detail.rfind(carrier + " ", 0) == 0;
        const bool use = c.from == fromUse && isUse;
        if (isUse && useAt < 0)
            useAt = l.at;
        const bool firstFrame = c.from == fromFirstFrame && useAt >= 0 && l.at > useAt;
        const bool afterSkill = c.from == fromSkill && l.at > used;
        if (start < 0 && (clip || ready || use || firstFrame || afterSkill))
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
        if (m.of == Of::STAGED || m.of == Of::LAST_STAGED || m.of == Of::PAST_END) {
            std::string what = m.what;
            if (what.rfind("C ", 0) == 0)
                what = carrier + what.substr(1);
            const bool past = m.of == Of::PAST_END;
            const double from = past ? ended : used, to = past ? ended + kPastEnd : ended;
            for (const Line& l : staging)
                if (l.at >= from && l.at <= to && l.kind == m.kind && Reads(l.detail, what)) {
                    found = l.at;
                    if (m.of != Of::LAST_STAGED)
                        return found;
                }
            return found;
        }
        if (m.of == Of::END) {
            for (const Line& l : staging)
                if (l.at >= used && l.at <= ended && l.kind == "camera" &&
                    l.detail.rfind("zoom out over ", 0) == 0)
                    found = l.at;  // the end step's, the last one (its length is the row's)
            return found;
        }
        int moments = 0;
        double last = -1;
        for (const Line& l : battle) {
            if (l.at < used || l.at > ended)
                continue;
            // A poison's or a burn's tick is no hit of the use.
            const bool hit = l.kind == "damage" && l.detail.find(" effect ") == std::string::npos;
            if (m.of == Of::HIT && m.nth > 0 && hit) {
                if (l.at != last)
                    ++moments;
                last = l.at;
                if (moments == m.nth)
                    return l.at;
                continue;
            }
            if ((m.of == Of::HIT || m.of == Of::LAST_HIT) && hit) {
                found = l.at;
                if (m.of == Of::HIT)
                    return found;
            }
            if (m.of == Of::CALLBACKS && l.kind == "buff")
                return l.at;
            if (m.of == Of::HEAL && l.kind == "heal")
                return l.at;
        }
        return found;
    };
    for (const auto* list : {&c.outcome, &c.staging})
        for (const Moment& m : *list) {
            SCOPED_TRACE(std::string(m.kind) + " " + m.what + " of " +
                         std::to_string(static_cast<int>(m.of)));
            const std::optional<double> at = find(m);
            ASSERT_TRUE(at.has_value()) << all;
            EXPECT_NEAR(*at - start, m.at, kOneFrame) << all;
        }
}

}  // namespace playmoments
