// MyRoom's windows in the running game: the visit window, its rows, the guestbook and its cells by
// name, for the room scene and the templates that name them.
#include "client/GameWiring.h"
#include "social/myroom/windows/MyRoomWindowClasses.h"

namespace client {

void StartMyRoomWindows() { RegisterMyRoomWindowClasses(); }

}  // namespace client
