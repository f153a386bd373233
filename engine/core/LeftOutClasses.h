// Component classes a program does without by design: the templates it shares with the whole game
// carry them for screens it never shows (a battle run has no lobby top bar). A template that names
// one builds its object without the component, quietly; any other unknown class stays a warning.
//
//     engine::LeaveOutComponentClass("Topinfo_Moonkindle_Ctr");
#pragma once

#include <string>
#include <string_view>

namespace engine {

void LeaveOutComponentClass(std::string name);
bool ComponentClassLeftOut(std::string_view name);
// Forgets every name left out (a test's clean start).
void ClearLeftOutComponentClasses();

}  // namespace engine
