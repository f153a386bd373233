// Registers by class name the components of the story scenes (the main story's battle road and its
// search purchase, the story book and the side stories), so their scene files can carry them.
#pragma once

void RegisterStorySceneClasses();
