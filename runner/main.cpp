// battle: the headless battle runner (runner/BattleRunner.h).
#include <iostream>
#include <string>
#include <vector>

#include "runner/BattleRunner.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return battlerunner::RunProgram(args, std::cout, std::cerr);
}
