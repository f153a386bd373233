// The sample check: one table of rules over the shipped sample world (SampleWorld.h). Each rule walks
// the data for its cases and names every gap it finds: an id that names nothing, a template the
// catalogue names without its file or its parts, a bundle the client loads that the server does not
// serve. The test command runs every rule over the source tree (samplecheck/tests); build/bin/sample-check
// runs them by hand.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "samplecheck/SampleWorld.h"

namespace samplecheck {

struct Gap {
    std::string rule;
    std::string where;  // the file and the place in it
    std::string what;
};

// What a rule is handed to report with.
class Gaps {
  public:
    explicit Gaps(std::string rule, std::vector<Gap>& into) : rule_(std::move(rule)), into_(into) {}
    void Add(std::string where, std::string what) {
        into_.push_back({rule_, std::move(where), std::move(what)});
    }

  private:
    std::string rule_;
    std::vector<Gap>& into_;
};

using RuleCheck = void (*)(const SampleWorld& world, Gaps& gaps);

// One row of the table: the rule's name, the kind of gap it finds, and its walk.
struct Rule {
    std::string_view name;
    std::string_view gap;
    RuleCheck check;
};

const std::vector<Rule>& Rules();
const Rule* FindRule(std::string_view name);

// Every gap the rules find (only the named rule's when `only` is given); the files that did not read
// are the gaps of the rule "reads".
std::vector<Gap> Check(const SampleWorld& world, std::string_view only = {});

std::string Describe(const Gap& gap);

}  // namespace samplecheck
