// A battle log read back as lines, `[GAME-SECONDS] KIND WORD...`, for the tests that look at what a log
// says happened and when.
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace runnertest {

struct Line {
    double at = 0;
    std::string kind;
    std::vector<std::string> words;
};

// The timed lines of a log, in order (the batch's summary lines and the end line have no time).
inline std::vector<Line> Lines(const std::string& log) {
    std::vector<Line> out;
    std::istringstream in(log);
    for (std::string text; std::getline(in, text);) {
        if (text.empty() || text[0] != '[')
            continue;
        std::istringstream words(text);
        std::string stamp;
        Line l;
        words >> stamp >> l.kind;
        l.at = std::stod(stamp.substr(1, stamp.size() - 2));
        for (std::string w; words >> w;)
            l.words.push_back(w);
        out.push_back(l);
    }
    return out;
}

}  // namespace runnertest
