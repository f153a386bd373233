// `battle --skill-info ID`: the rows the code holds for one skill: its logic row, the effect rows its
// impacts name and its play's row, that last one in two parts, what decides the battle and what only
// stages it. No master data is read: the rows are the code's.
//   battle --skill-info ID
// One line per column: "logic NAME VALUE", "effect CLASS NAME VALUE"; then the play's two blocks, each
// under its heading, "play CLASS outcome" (what decides the battle) and "play CLASS staging" (what only
// shows it), one "  NAME VALUE" line per column; a class that has no row says so ("play SP_ID steps": a
// class with steps of its own). Exit 0 when the id has a logic row or a play row, 2 for a bad command
// line or an id with neither.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace battlerunner {

bool IsSkillInfoMode(const std::vector<std::string>& args);
int RunSkillInfoProgram(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace battlerunner
