// MyRoom's room characters in the running game: their classes by name. The room makes its character
// objects and their windows itself when its scene has none of its own.
#include "client/GameWiring.h"
#include "social/myroom/characters/CharClasses.h"

namespace client {

void StartMyRoomChars() {
    RegisterMyRoomCharClasses();
}

}  // namespace client
