// `battle --skill-info ID`: the logic, effect and play rows of each play form, the play's columns in
// the part they belong to, and the refusals.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "runner/SkillInfo.h"

namespace {

struct Printed {
    int exit = 0;
    std::string out, err;
};
Printed Print(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    Printed p;
    p.exit = battlerunner::RunSkillInfoProgram(args, out, err);
    p.out = out.str();
    p.err = err.str();
    return p;
}

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

bool HasLineStarting(const std::string& text, const std::string& start) {
    for (const std::string& line : LinesOf(text))
        if (line.rfind(start, 0) == 0)
            return true;
    return false;
}

// The lines under each heading of a print: "play CLASS outcome" or "play CLASS staging", then its
// indented lines (without their indent), up to the next line that is not indented.
std::map<std::string, std::vector<std::string>> Blocks(const std::string& text) {
    std::map<std::string, std::vector<std::string>> blocks;
    std::string heading;
    for (const std::string& line : LinesOf(text)) {
        if (line.rfind("  ", 0) == 0) {
            if (!heading.empty())
                blocks[heading].push_back(line.substr(2));
            continue;
        }
        const bool part =
            line.rfind("play ", 0) == 0 && (line.ends_with(" outcome") || line.ends_with(" staging"));
        heading = part ? line : "";
        if (part)
            blocks[heading];
    }
    return blocks;
}

bool HasStarting(const std::vector<std::string>& lines, const std::string& start) {
    for (const std::string& line : lines)
        if (line.rfind(start, 0) == 0)
            return true;
    return false;
}

struct FormCase {
    int id;
    const char* play;     // the play's name in its headings
    const char* outcome;  // the start of a line under its outcome heading
    const char* staging;  // and of one under its staging heading
};

class SkillInfoFormTest : public ::testing::TestWithParam<FormCase> {};

TEST_P(SkillInfoFormTest, PrintsTheRowsOfItsFormUnderTheirHeadings) {
    const FormCase& c = GetParam();
    const Printed p = Print({"--skill-info", std::to_string(c.id)});
    ASSERT_EQ(p.exit, 0) << p.err;
    EXPECT_EQ(LinesOf(p.out).front().rfind(
                  "skill " + std::to_string(c.id) + " logic A_" + std::to_string(c.id) + "Skill", 0),
              0u)
        << p.out;
    auto blocks = Blocks(p.out);
    const std::string play = std::string("play ") + c.play;
    EXPECT_TRUE(HasStarting(blocks[play + " outcome"], c.outcome)) << p.out;
    EXPECT_TRUE(HasStarting(blocks[play + " staging"], c.staging)) << p.out;
}

INSTANTIATE_TEST_SUITE_P(
    SkillInfoTest, SkillInfoFormTest,
    ::testing::Values(
        // A table play: its hits' timing decides, its zoom only stages.
        FormCase{251001, "SP_251001", "timed [{wait ", "zoom "},
        // A kept 261 play: its beats for a use on one target, each in both parts.
        FormCase{261030, "SP_261030", "beat 1 of one target {kind ", "beat 1 of one target {child "},
        // An older 211 play and a 211 flight.
        FormCase{211001, "SP_211001", "steps set", "cutIn "},
        FormCase{211035, "SP_211035 flight", "launch ", "from ("}),
    [](const ::testing::TestParamInfo<FormCase>& info) { return std::to_string(info.param.id); });

TEST(SkillInfoTest, AnEffectRowAndAPlayClassWithoutARow) {
    // A logic row whose impact names an effect row; its play is the normal attack's class.
    const Printed p = Print({"--skill-info", "271001"});
    ASSERT_EQ(p.exit, 0) << p.err;
    EXPECT_TRUE(HasLineStarting(p.out, "effect B_Active_271001 kind \"")) << p.out;
    EXPECT_TRUE(HasLineStarting(p.out, "play SP_NormalAttack steps")) << p.out;
    EXPECT_TRUE(Blocks(p.out).empty()) << p.out;
}

// A table play's columns, each under the heading of the part that holds it.
struct ColumnCase {
    const char* column;
    bool outcome;
};

TEST(SkillInfoTest, ATablePlayColumnStandsUnderItsPartAlone) {
    const Printed p = Print({"--skill-info", "251005"});
    ASSERT_EQ(p.exit, 0) << p.err;
    auto blocks = Blocks(p.out);
    const std::vector<std::string>& outcome = blocks["play SP_251005 outcome"];
    const std::vector<std::string>& staging = blocks["play SP_251005 staging"];
    const ColumnCase cases[] = {
        {"hits", true},
        {"timed", true},
        {"deals", true},
        {"lastHit", true},
        {"hold", true},
        {"casterTests", true},
        // The clip shows the skill, and its events are the hits of a row that is not timed.
        {"clip", true},
        {"zoom", false},
        {"hitSounds", false},
        {"mirror", false},
        {"hitBounce", false},
        {"shownChildren", false},
        {"hitEffect", false},
        {"pool", false},
    };
    for (const ColumnCase& c : cases) {
        const std::string start = std::string(c.column) + " ";
        EXPECT_EQ(HasStarting(outcome, start), c.outcome) << c.column << "\n" << p.out;
        EXPECT_EQ(HasStarting(staging, start), !c.outcome) << c.column << "\n" << p.out;
    }
}

TEST(SkillInfoTest, APlayColumnIsInOnePartAlone) {
    const Printed p = Print({"--skill-info", "251001"});
    ASSERT_EQ(p.exit, 0) << p.err;
    auto blocks = Blocks(p.out);
    std::set<std::string> outcome, staging;
    for (const std::string& line : blocks["play SP_251001 outcome"])
        outcome.insert(line.substr(0, line.find(' ')));
    for (const std::string& line : blocks["play SP_251001 staging"])
        staging.insert(line.substr(0, line.find(' ')));
    EXPECT_FALSE(outcome.empty());
    EXPECT_FALSE(staging.empty());
    for (const std::string& c : outcome)
        EXPECT_EQ(staging.count(c), 0u) << c << " is in both parts";
}

TEST(SkillInfoTest, BadCommandLinesAndUnheldIdsExitTwoAndPrintNothing) {
    const std::vector<std::vector<std::string>> refused = {{"--skill-info"},
                                                           {"--skill-info", "x"},
                                                           {"--skill-info", "-4"},
                                                           {"--skill-info", "251001", "--seed"},
                                                           {"--skill-info", "999999"}};
    for (const auto& args : refused) {
        const Printed p = Print(args);
        EXPECT_EQ(p.exit, 2) << args.back();
        EXPECT_EQ(p.out, "") << args.back();
        EXPECT_NE(p.err, "") << args.back();
    }
}

}  // namespace
