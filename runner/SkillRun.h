// The runner's skill modes: `--skill ID` plays one skill in a small field, `--list-skills` tells for
// every skill of the master data whether its logic, effect and play classes resolve.
//
//   battle --masterdata FILE --skill ID [--team FILE] [--area ID] [--seed N] [--log FILE] [--max-game-seconds
//   N] battle --masterdata FILE --list-skills
//
// --skill: the battle of the area (given, else the first whose first wave carries the skill, else the first
// area with a field) against the team (given, else none); when neither side carries the skill, a master
// unit that does joins the team. The carrier uses the skill at its first turn against the other side (a
// passive: its first turn shows the passive). A carrier that leaves the field, or a battle decided, before
// it used the skill plays the battle again with the carrier's turn first and its choice the skill whatever
// it waits for. Exit 0 once that use has ended, 1 when it never ends within the bound, 2 for a bad command
// line or file, or an id that no unit or enemy carries.
#pragma once

#include <ostream>
#include <string>
#include <vector>

struct MasterTables;

namespace battlerunner {

// Whether the arguments ask for one of the skill modes.
bool IsSkillMode(const std::vector<std::string>& args);
int RunSkillProgram(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// The same on tables already parsed from the file --masterdata names, for a caller that plays many
// skills of one file: the file is neither read nor parsed again.
int RunSkillProgram(const std::vector<std::string>& args, const MasterTables& tables, std::ostream& out,
                    std::ostream& err);

}  // namespace battlerunner
