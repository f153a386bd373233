/*
 * Registers the chat, mail and profile components in the global component registry in one call,
 * each under the exact spelling of its class name. The six chat registrations are the same as
 * those in RegisterChatClasses, so a chat component added or renamed there has to be changed here
 * as well for the two to agree.
 */
#include "social/chat/ChatMailProfileClasses.h"

#include "engine/core/ClassRegistry.h"
#include "social/chat/ChatManager.h"
#include "social/chat/PF_BlackCtr.h"
#include "social/chat/PF_ChatCtr.h"
#include "social/chat/P_Chat.h"
#include "social/chat/PrivateChatListCtr.h"
#include "social/mail/GuildMailCtr.h"
#include "social/mail/MailManagerScript.h"
#include "social/mail/MailRewardPopUpScript.h"
#include "social/profile/MainUnitList.h"
#include "social/profile/PF_ProfileCtr.h"
#include "social/profile/PF_ProfileManager.h"
#include "social/profile/PF_Profile_Popup_Ctr.h"
#include "social/profile/ProfileMainCharPopupCtr.h"
#include "social/profile/RepresentChar_Select_Obj_Ctr.h"
#include "social/profile/pf_MyProfile_Ctr.h"
#include "social/profile/pf_MyProfile_Ctr2.h"
#include "social/profile/pf_OthersProfile_Ctr.h"

// The key is a plain string beside the type, so the compiler does not notice when they differ:
// renaming a class means changing both. Some names are one character apart, such as
// pf_MyProfile_Ctr and pf_MyProfile_Ctr2.
void RegisterChatMailProfileClasses() {
    auto& r = engine::ComponentRegistry::Global();
    r.Register<P_Chat>("P_Chat");
    r.Register<ChatManager>("ChatManager");
    r.Register<PF_ChatCtr>("PF_ChatCtr");
    r.Register<PF_BlackCtr>("PF_BlackCtr");
    r.Register<PrivateChatListCtr>("PrivateChatListCtr");
    r.Register<PF_PrivateCtr>("PF_PrivateCtr");
    r.Register<MailManagerScript>("MailManagerScript");
    r.Register<MailItemScript>("MailItemScript");
    r.Register<MailRewardPopUpScript>("MailRewardPopUpScript");
    r.Register<GuildMailCtr>("GuildMailCtr");
    r.Register<pf_MyProfile_Ctr>("pf_MyProfile_Ctr");
    r.Register<pf_OthersProfile_Ctr>("pf_OthersProfile_Ctr");
    r.Register<pf_Main_Unit_Select_Ctr>("pf_Main_Unit_Select_Ctr");
    r.Register<pf_MyProfile_Ctr2>("pf_MyProfile_Ctr2");
    r.Register<PF_ProfileManager>("PF_ProfileManager");
    r.Register<PF_Profile_Popup_Ctr>("PF_Profile_Popup_Ctr");
    r.Register<ProfileMainCharPopupCtr>("ProfileMainCharPopupCtr");
    r.Register<pf_Main_Unit_ListCell_Ctr>("pf_Main_Unit_ListCell_Ctr");
    r.Register<PF_ProfileCtr>("PF_ProfileCtr");
    r.Register<RepresentChar_Select_Obj_Ctr>("RepresentChar_Select_Obj_Ctr");
}
