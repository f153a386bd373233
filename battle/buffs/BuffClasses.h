// The registration list of every status-effect class: generic kinds (B_<Kind>), passives
// (B_Passive_<id>), equipment effects (B_EQ_<id>, B_EQ_<Item>), kind variants and team buffs
// (B_Team_<id>). A battle unit creates them by a name built at run time through
// engine::ComponentRegistry::Global(); a name no class bears creates nothing.
#pragma once

#include <string>
#include <vector>

// Registers every status-effect class; idempotent. Battle set-up and the test fixtures call it.
void RegisterBuffClasses();
// Every name RegisterBuffClasses registers, sorted.
const std::vector<std::string>& BuffClassNames();
