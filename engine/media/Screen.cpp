/*
 * Defines the shared screen size, which starts out in portrait.
 */
#include "engine/media/Screen.h"

namespace engine {

int Screen::width = 720;
int Screen::height = 1280;

}  // namespace engine
