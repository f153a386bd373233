// battle: the headless battle runner (runner/BattleRunner.h, runner/SkillRun.h, runner/SkillInfo.h).
#include <iostream>
#include <string>
#include <vector>

#include "runner/BattleRunner.h"
#include "runner/SkillInfo.h"
#include "runner/SkillRun.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Help is tested first because --help counts wherever it stands, even after --skill, which
    // would otherwise start a battle.
    if (battlerunner::IsHelpMode(args))
        return battlerunner::RunHelpProgram(std::cout);
    if (battlerunner::IsSkillInfoMode(args))
        return battlerunner::RunSkillInfoProgram(args, std::cout, std::cerr);
    if (battlerunner::IsSkillMode(args))
        return battlerunner::RunSkillProgram(args, std::cout, std::cerr);
    // Whatever no mode above claims lands here, bad arguments included: an unknown --fast ends
    // with exit 2.
    return battlerunner::RunProgram(args, std::cout, std::cerr);
}
