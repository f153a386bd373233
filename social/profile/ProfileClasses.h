// The profile screens' classes by name, for the templates that carry them.
#pragma once

void RegisterProfileClasses();
