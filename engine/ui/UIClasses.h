// The UI's registration list for the class-by-name registry, so templates can name "UILabel",
// "UISprite", "UIButton"... One line per class in UIClasses.cpp.
#pragma once

#include "engine/core/ClassRegistry.h"

namespace engine {

void RegisterUIClasses(ComponentRegistry& registry);

}  // namespace engine
