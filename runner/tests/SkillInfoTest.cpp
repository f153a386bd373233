// `battle --skill-info ID`: the logic, effect and play rows of each play form, the play's columns in
// the part they belong to, and the refusals.
#include <gtest/gtest.h>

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
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool HasLineStarting(const std::string& text, const std::string& start) {
    for (const std::string& line : LinesOf(text))
        if (line.rfind(start, 0) == 0) return true;
    return false;
}

struct FormCase {
    int id;
    const char* outcome;  // the start of a line the print holds
    const char* staging;  // and of another
};

class SkillInfoFormTest : public ::testing::TestWithParam<FormCase> {};

TEST_P(SkillInfoFormTest, PrintsTheRowsOfItsForm) {
    const FormCase& c = GetParam();
    const Printed p = Print({"--skill-info", std::to_string(c.id)});
    ASSERT_EQ(p.exit, 0) << p.err;
    EXPECT_EQ(LinesOf(p.out).front().rfind("skill " + std::to_string(c.id) + " logic A_" + std::to_string(c.id) + "Skill", 0), 0u)
        << p.out;
    EXPECT_TRUE(HasLineStarting(p.out, c.outcome)) << p.out;
    EXPECT_TRUE(HasLineStarting(p.out, c.staging)) << p.out;
}

INSTANTIATE_TEST_SUITE_P(
    SkillInfoTest, SkillInfoFormTest,
    ::testing::Values(
        // A table play: its hits' timing decides, its clip only stages.
        FormCase{251001, "play SP_251001 outcome timed [{wait ", "play SP_251001 staging clip \""},
        // A kept 261 play: its beats for a use on one target, each in both parts.
        FormCase{261030, "play SP_261030 outcome beat 1 of one target {kind ",
                 "play SP_261030 staging beat 1 of one target {child "},
        // An older 211 play and a 211 flight.
        FormCase{211001, "play SP_211001 outcome steps set", "play SP_211001 staging cutIn "},
        FormCase{211035, "play SP_211035 flight outcome launch ", "play SP_211035 flight staging from ("},
        // A logic row whose impact names an effect row; its play is the normal attack's class.
        FormCase{271001, "effect B_Active_271001 kind \"", "play SP_NormalAttack steps"}),
    [](const ::testing::TestParamInfo<FormCase>& info) { return std::to_string(info.param.id); });

TEST(SkillInfoTest, APlayColumnIsInOnePartAlone) {
    const Printed p = Print({"--skill-info", "251001"});
    ASSERT_EQ(p.exit, 0) << p.err;
    std::set<std::string> outcome, staging;
    for (const std::string& line : LinesOf(p.out)) {
        std::istringstream words(line);
        std::string play, cls, part, column;
        words >> play >> cls >> part >> column;
        if (play != "play") continue;
        (part == "outcome" ? outcome : staging).insert(column);
    }
    EXPECT_TRUE(outcome.count("hits") && outcome.count("deals") && outcome.count("lastHit"));
    EXPECT_TRUE(staging.count("clip") && staging.count("zoom") && staging.count("hitSounds") && staging.count("mirror"));
    for (const std::string& c : outcome) EXPECT_EQ(staging.count(c), 0u) << c << " is in both parts";
}

TEST(SkillInfoTest, BadCommandLinesAndUnheldIdsExitTwoAndPrintNothing) {
    const std::vector<std::vector<std::string>> refused = {
        {"--skill-info"}, {"--skill-info", "x"}, {"--skill-info", "-4"}, {"--skill-info", "251001", "--seed"},
        {"--skill-info", "999999"}};
    for (const auto& args : refused) {
        const Printed p = Print(args);
        EXPECT_EQ(p.exit, 2) << args.back();
        EXPECT_EQ(p.out, "") << args.back();
        EXPECT_NE(p.err, "") << args.back();
    }
}

}  // namespace
