#pragma once

#include <string>
#include <vector>

// The missions' and events' components that templates and the event manager name.
void RegisterMissionClasses();
// The event ids that have a page class, for the check that every event of the master data resolves.
const std::vector<int>& EventPageIds();
