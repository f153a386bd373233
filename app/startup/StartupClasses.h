// Registers by class name the start scene's components (csStartSceneManager on the start scene, the
// notices and the notice popup on their templates).
#pragma once

void RegisterStartupClasses();
