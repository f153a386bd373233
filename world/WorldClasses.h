// Registers by class name the components of the world module (the world map and the daily contents),
// so the main-story scene file and the world templates can carry them.
#pragma once

void RegisterWorldClasses();
