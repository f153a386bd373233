#pragma once

// The inventory's components that templates name.
void RegisterInventoryClasses();
