// The story scenes in the running game: their components by class name.
#include "client/GameWiring.h"
#include "world/story/StorySceneClasses.h"

namespace client {

void RegisterStoryScenes() { RegisterStorySceneClasses(); }

}  // namespace client
