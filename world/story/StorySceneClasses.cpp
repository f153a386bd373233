#include "world/story/StorySceneClasses.h"

#include "engine/core/ClassRegistry.h"
#include "world/story/BuySearchCountPopCtr.h"

void RegisterStorySceneClasses() {
    auto& r = engine::ComponentRegistry::Global();
    r.Register<BuySearchCountPopCtr>("BuySearchCountPopCtr");
}
