/*
 * Registers the six chat component types in the global component registry, each under a string
 * equal to its class name, so that the registry can tell them apart by that name.
 */
#include "social/chat/ChatClasses.h"

#include "engine/core/ClassRegistry.h"
#include "social/chat/ChatManager.h"
#include "social/chat/PF_BlackCtr.h"
#include "social/chat/PF_ChatCtr.h"
#include "social/chat/P_Chat.h"
#include "social/chat/PrivateChatListCtr.h"

void RegisterChatClasses() {
    auto& r = engine::ComponentRegistry::Global();
    r.Register<P_Chat>("P_Chat");
    r.Register<ChatManager>("ChatManager");
    r.Register<PF_ChatCtr>("PF_ChatCtr");
    r.Register<PF_BlackCtr>("PF_BlackCtr");
    r.Register<PrivateChatListCtr>("PrivateChatListCtr");
    r.Register<PF_PrivateCtr>("PF_PrivateCtr");
}
