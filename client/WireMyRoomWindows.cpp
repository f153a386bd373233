// MyRoom's windows in the running game: the visit window, its rows, the guestbook and its cells by
// name, for the room scene and the templates that name them; the guestbook cell's ties to the
// player's content flags, the chat's black list and the top bar's chat.
#include "app/lobby/Topinfo_Moonkindle_Ctr.h"
#include "app/popup/PopUpManager.h"
#include "client/GameWiring.h"
#include "data/UserDataManager.h"
#include "social/chat/ChatManager.h"
#include "social/myroom/scene/TestManager.h"
#include "social/myroom/windows/MyRoomBoardCtr.h"
#include "social/myroom/windows/MyRoomWindowClasses.h"
#include "social/myroom/windows/PF_MyRoomChatCtr.h"

namespace client {

void StartMyRoomWindows() {
    RegisterMyRoomWindowClasses();
    PF_MyRoomChatCtr::CellHooks& cell = PF_MyRoomChatCtr::Hooks();
    cell.viewerRoomOpen = [] {
        const UserDataManager* users = UserDataManager::Ins();
        return users && users->ContentOpen() ? users->ContentOpen()->my_room : 0;
    };
    cell.showBlackList = [] {
        if (ChatManager* chat = ChatManager::Ins())
            chat->ShowBlackList();
    };
    cell.closeTopChat = [] {
        if (Topinfo_Moonkindle_Ctr* top = Topinfo_Moonkindle_Ctr::Get())
            top->CloseChatting(nullptr);
    };
    // The go-to-shop question asked over the room's guestbook closes the guestbook with its yes.
    if (PopUpManager* popups = PopUpManager::Instance()) {
        popups->services.myRoomBoardOpen = [] {
            const TestManager* room = TestManager::instance();
            const MyRoomBoardCtr* board = room ? room->myRoomBoardWindow.get() : nullptr;
            return board && board->gameObject()->activeInHierarchy();
        };
        popups->services.myRoomBoardClose = [] {
            TestManager* room = TestManager::instance();
            if (MyRoomBoardCtr* board = room ? room->myRoomBoardWindow.get() : nullptr)
                board->CloseWindow(nullptr);
        };
    }
}

}  // namespace client
