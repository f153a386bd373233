/*
 * Enters the room windows' component classes into the global registry, each under a string name.
 */
#include "social/myroom/windows/MyRoomWindowClasses.h"

#include "engine/core/ClassRegistry.h"
#include "social/myroom/windows/FriendItemScript.h"
#include "social/myroom/windows/FriendWindowCtr.h"
#include "social/myroom/windows/MyRoomBoardCtr.h"
#include "social/myroom/windows/MyRoomBoardItemScript.h"
#include "social/myroom/windows/PF_MyRoomChatCtr.h"
#include "social/myroom/windows/VisitWindowCtr.h"

// The strings must match the names used in the scenes and templates exactly; when a class is
// renamed, keep its string or change that data with it.
void RegisterMyRoomWindowClasses() {
    auto& r = engine::ComponentRegistry::Global();
    r.Register<VisitWindowCtr>("VisitWindowCtr");
    r.Register<FriendItemScript>("FriendItemScript");
    r.Register<FriendWindowCtr>("FriendWindowCtr");
    r.Register<MyRoomBoardCtr>("MyRoomBoardCtr");
    r.Register<PF_MyRoomChatCtr>("PF_MyRoomChatCtr");
    r.Register<MyRoomBoardItemScript>("MyRoomBoardItemScript");
    r.Register<MyRoomCostumePageCtr>("MyRoomCostumePageCtr");
}
