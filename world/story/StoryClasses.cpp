#include "world/story/StoryClasses.h"

#include "engine/core/ClassRegistry.h"
#include "world/dialogue/DialogueCharacterCtr.h"
#include "world/dialogue/DialogueManager.h"
#include "world/dialogue/GrayScale.h"

void RegisterStoryClasses() {
    auto& r = engine::ComponentRegistry::Global();
    r.Register<DialogueManager>("DialogueManager");
    r.Register<DialogueCharacterCtr>("DialogueCharacterCtr");
    r.Register<GrayScale>("GrayScale");
}
