// The moments of a play on the sample master data, read from the runner's battle log (the hits and the
// callbacks' effects) and its staging log (clips, camera, backgrounds, shown parts, sounds and the end
// step), each after the play's own start: its skill clip, the end of its ready phase for a play without
// one, or the use's start for a play without a ready phase. A family's table test gives one Case per id.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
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
// WITHIN: every staging line of that kind whose detail reads as `what` (Reads: a part and its copies,
// "SP_1/Hit* moved to") has its place (the first "(x,y)" of the detail) in the range about one of the
// spots, and there are `count` of them in the use (its moments are not timed).
// HIT_COUNT: the use hits at `count` moments (every target's hit of one pulse counts once).
enum class Of { HIT, LAST_HIT, CALLBACKS, END, STAGED, HEAL, LAST_STAGED, PAST_END, WITHIN, HIT_COUNT };
inline constexpr double kPastEnd = 12;
// Where a drawn place may stand: spot + (dx, dy), dx in [x0, x1], dy in [y0, y1] (both ends included).
// With `perHit` > 0 the places come a hit at a time, that many to a hit (a place for each target), and the
// odd hits' (the second, the fourth ...) dy is in [oddY0, oddY1] instead. With `drawn` the places are
// drawn: they do not all stand at one offset from their nearest spots.
struct Spread {
    std::vector<std::pair<double, double>> spots;
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    int perHit = 0;
    double oddY0 = 0, oddY1 = 0;
    bool drawn = false;
};
struct Moment {
    Of of;
    double at;
    const char* kind = "";
    const char* what = "";
    int nth = 0;  // HIT: the nth moment the use hits at (from 1), 0: the first
    Spread spread{};
    int count = 0;
    int most = -1;  // WITHIN: >= 0, `count` is the least number of lines, this the most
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

// Which side the carrier plays on: wherever the runner puts it (an enemy of the first area whose first
// wave carries the skill, else the player's), an enemy so put (the case expects it there), or the player's:
// played in the first story area (kPlayerSideArea), whose enemies carry none of the families' skills, so a
// master unit that carries it joins the team.
enum class Side { AS_CARRIED, ENEMY, PLAYER };
inline constexpr int kPlayerSideArea = 32110101;

struct Case {
    int id;
    const char* from;  // the clip the moments count from; empty: the end of the ready phase; or kUseStart
    std::vector<Moment> outcome;
    std::vector<Moment> staging;
    Side side = Side::AS_CARRIED;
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

// A spread whose places are drawn.
inline Spread Drawn(Spread spread) {
    spread.drawn = true;
    return spread;
}

// `count` lines of the part and its copies, each at a place within the spread.
inline Moment Within(const char* kind, const char* what, Spread spread, int count) {
    return {Of::WITHIN, 0, kind, what, 0, std::move(spread), count};
}

// From `least` to `most` such lines (a play that draws which copies show).
inline Moment WithinSome(const char* kind, const char* what, Spread spread, int least, int most) {
    return {Of::WITHIN, 0, kind, what, 0, std::move(spread), least, most};
}

// The use hits at `count` moments, no more.
inline Moment HitCount(int count) {
    return {Of::HIT_COUNT, 0, "", "", 0, {}, count};
}

// The places in a use's lines of that kind that read as `what`: the first "(x,y)" of each.
inline std::vector<std::pair<double, double>> PlacesOf(const std::vector<Line>& lines, double from, double to,
                                                       const std::string& kind, const std::string& what) {
    std::vector<std::pair<double, double>> places;
    const std::regex place(R"(\((-?[0-9.]+),(-?[0-9.]+)\))");
    for (const Line& l : lines) {
        if (l.at < from || l.at > to || l.kind != kind || !Reads(l.detail, what))
            continue;
        std::smatch m;
        if (std::regex_search(l.detail, m, place))
            places.emplace_back(std::stod(m[1]), std::stod(m[2]));
    }
    return places;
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
    const Side side = info.param.side;
    return std::to_string(info.param.id) + (side == Side::ENEMY    ? "_enemy"
                                            : side == Side::PLAYER ? "_player"
                                                                   : "");
}

// Plays skill `id` alone with the runner (for the player's side in kPlayerSideArea): the lines of its battle
// log and of its staging log.
inline void PlayAlone(int id, Side side, std::vector<Line>& battle, std::vector<Line>& staging) {
    const std::string dir = ::testing::TempDir();
    const std::string logPath = dir + "/moments.log", stagingPath = dir + "/moments.staging";
    const std::shared_ptr<const MasterTables> tables = runnertest::SampleTables();
    ASSERT_NE(tables, nullptr) << "the sample master data did not parse";
    std::vector<std::string> args{"--masterdata", kMaster, "--skill",       std::to_string(id),
                                  "--log",        logPath, "--staging-log", stagingPath};
    if (side == Side::PLAYER) {
        args.push_back("--area");
        args.push_back(std::to_string(kPlayerSideArea));
    }
    std::ostringstream out, err;
    ASSERT_EQ(battlerunner::RunSkillProgram(args, *tables, out, err), 0) << err.str();
    battle = Lines(logPath);
    staging = Lines(stagingPath);
}

// Plays the skill alone and expects each of the case's moments where it says, within the case's frames.
inline void ExpectMoments(const Case& c) {
    std::vector<Line> battle, staging;
    ASSERT_NO_FATAL_FAILURE(PlayAlone(c.id, c.side, battle, staging));
    std::string carrier;
    double used = -1;
    for (const Line& l : battle)
        if (l.kind == "skill" && l.detail.find(" " + std::to_string(c.id) + " ") != std::string::npos) {
            carrier = l.detail.substr(0, l.detail.find(' '));
            used = l.at;
            break;
        }
    ASSERT_FALSE(carrier.empty());
    if (c.side == Side::ENEMY) {
        ASSERT_EQ(carrier.rfind("EN_", 0), 0u) << carrier << " plays on the player's side";
    }
    if (c.side == Side::PLAYER) {
        ASSERT_EQ(carrier.rfind("PL_", 0), 0u) << carrier << " plays on the enemy side";
    }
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
            if (m.of == Of::WITHIN) {
                const auto places = PlacesOf(staging, used, ended, m.kind, m.what);
                if (m.most < 0) {
                    EXPECT_EQ(static_cast<int>(places.size()), m.count) << all;
                } else {
                    EXPECT_GE(static_cast<int>(places.size()), m.count) << all;
                    EXPECT_LE(static_cast<int>(places.size()), m.most) << all;
                }
                const Spread& r = m.spread;
                std::vector<std::pair<double, double>> offsets;
                for (const auto& place : places) {
                    // Named copies: clang 14 takes no structured binding into a lambda.
                    const auto x = place.first;
                    const auto y = place.second;
                    const auto nearest =
                        std::min_element(r.spots.begin(), r.spots.end(), [&](const auto& a, const auto& b) {
                            return std::hypot(x - a.first, y - a.second) <
                                   std::hypot(x - b.first, y - b.second);
                        });
                    if (nearest != r.spots.end())
                        offsets.emplace_back(x - nearest->first, y - nearest->second);
                }
                if (r.drawn && offsets.size() > 1) {
                    EXPECT_TRUE(std::any_of(offsets.begin(), offsets.end(),
                                            [&](const auto& o) { return o != offsets.front(); }))
                        << "every place stands at one offset: nothing is drawn\n"
                        << all;
                }
                for (size_t k = 0; k < places.size(); ++k) {
                    const auto x = places[k].first;
                    const auto y = places[k].second;
                    const bool odd = r.perHit > 0 && (k / static_cast<size_t>(r.perHit)) % 2 == 1;
                    const double y0 = odd ? r.oddY0 : r.y0, y1 = odd ? r.oddY1 : r.y1;
                    const bool near = std::any_of(r.spots.begin(), r.spots.end(), [&](const auto& spot) {
                        const double dx = x - spot.first, dy = y - spot.second;
                        return dx >= r.x0 - 1e-6 && dx <= r.x1 + 1e-6 && dy >= y0 - 1e-6 && dy <= y1 + 1e-6;
                    });
                    EXPECT_TRUE(near) << "(" << x << "," << y << ") is out of its range\n" << all;
                }
                continue;
            }
            if (m.of == Of::HIT_COUNT) {
                int moments = 0;
                double last = -1;
                for (const Line& l : battle)
                    if (l.at >= used && l.at <= ended && l.kind == "damage" &&
                        l.detail.find(" effect ") == std::string::npos && l.at != last) {
                        ++moments;
                        last = l.at;
                    }
                EXPECT_EQ(moments, m.count) << all;
                continue;
            }
            const std::optional<double> at = find(m);
            ASSERT_TRUE(at.has_value()) << all;
            EXPECT_NEAR(*at - start, m.at, kOneFrame) << all;
        }
}

}  // namespace playmoments
