#pragma once

// The arena's components that its scene and templates name.
void RegisterArenaClasses();
