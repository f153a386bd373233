// Registers by class name the components of the dialogue engine and the character-story pages, so
// the dialogue panel and the story templates can carry them.
#pragma once

void RegisterStoryClasses();
