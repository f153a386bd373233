// The facilities' screen classes by name, for the scenes and templates that name them.
#pragma once

void RegisterFacilityClasses();
