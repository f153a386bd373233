/*
 * Runs the table of rules over a sample world and gathers their gaps in one list, in table order.
 * Every rule writes into the same vector through its own Gaps, which stamps the rule's name on
 * each gap.
 */
#include "samplecheck/SampleCheck.h"

namespace samplecheck {

const Rule* FindRule(std::string_view name) {
    for (const Rule& rule : Rules()) {
        if (rule.name == name)
            return &rule;
    }
    return nullptr;
}

std::vector<Gap> Check(const SampleWorld& world, std::string_view only) {
    std::vector<Gap> out;
    for (const Rule& rule : Rules()) {
        if (!only.empty() && rule.name != only)
            continue;
        Gaps gaps(std::string(rule.name), out);
        rule.check(world, gaps);
    }
    // Load errors are taken last, because files are read on first use and the rules do the
    // reading. Each error is "path: message", split at its first colon.
    if (only.empty() || only == "reads") {
        for (const std::string& error : world.LoadErrors())
            out.push_back({"reads", error.substr(0, error.find(':')), error.substr(error.find(':') + 2)});
    }
    return out;
}

std::string Describe(const Gap& gap) {
    return gap.rule + ": " + gap.where + ": " + gap.what;
}

}  // namespace samplecheck
