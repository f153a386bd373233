/*
 * Enters the guild's component classes in the global component registry, each under a string equal
 * to its class name, so that scenes and templates can refer to them by that name. It is a single
 * flat list with no conditions, and it pulls in the guild headers because each class is a template
 * argument here.
 */
#include "social/guild/GuildClasses.h"

#include "engine/core/ClassRegistry.h"
#include "social/guild/GuildBossCtr.h"
#include "social/guild/GuildBossRanking.h"
#include "social/guild/GuildCondition.h"
#include "social/guild/GuildDataManager.h"
#include "social/guild/GuildEventManager.h"
#include "social/guild/GuildInvitationSearch.h"
#include "social/guild/GuildMemberCtr.h"
#include "social/guild/GuildMessenger.h"
#include "social/guild/GuildRequestPage.h"
#include "social/guild/GuildScene_Manager.h"
#include "social/guild/GuildSearch.h"
#include "social/guild/GuildTutorial.h"
#include "social/guild/GuildWindows.h"
#include "social/guild/Have_Guild_Page_Ctr.h"

// A new component that a scene or template names needs its header above and a line here. The
// string is the link to that data, so renaming a class while keeping existing scenes means keeping
// the old string.
void RegisterGuildClasses() {
    auto& r = engine::ComponentRegistry::Global();
    r.Register<GuildDataManager>("GuildDataManager");
    r.Register<GuildEventManager>("GuildEventManager");
    r.Register<GuildScene_Manager>("GuildScene_Manager");
    r.Register<Guild_Page_Ctr>("Guild_Page_Ctr");
    r.Register<Non_Guild_Page_Ctr>("Non_Guild_Page_Ctr");
    r.Register<Have_Guild_Page_Ctr>("Have_Guild_Page_Ctr");
    r.Register<GuildBossCtr>("GuildBossCtr");
    r.Register<GVEJoinPopupCtr>("GVEJoinPopupCtr");
    r.Register<GuildBossRewardCtr>("GuildBossRewardCtr");
    r.Register<PF_GuildBossRewardCtr>("PF_GuildBossRewardCtr");
    // This class adds nothing to PF_GuildBossRewardCtr, but it is a type of its own and has its
    // own name, so it needs a separate entry.
    r.Register<PF_GuildBossKillRewardCtr>("PF_GuildBossKillRewardCtr");
    r.Register<GuildBossRankingCtr>("GuildBossRankingCtr");
    r.Register<GuildBossInfoCtr>("GuildBossInfoCtr");
    r.Register<GVEGuidePageCtr>("GVEGuidePageCtr");
    r.Register<GuildTutorial>("GuildTutorial");
    r.Register<GuildTutorialCtr_Phase1>("GuildTutorialCtr_Phase1");
    // GuildBossRankingCtr fetches these three page components with GetComponent and leaves a tab
    // unfilled when its component is absent.
    r.Register<GVERankingCtr>("GVERankingCtr");
    r.Register<GVEMemberRankingCtr>("GVEMemberRankingCtr");
    r.Register<GVEGuildRankingCtr>("GVEGuildRankingCtr");
    // Sits on the ranking rows, both the fixed ones and those in tables. Table rows are copied
    // from the first child, so that child must carry it for the lists to fill.
    r.Register<PF_GuildRankingCtr>("PF_GuildRankingCtr");
    r.Register<GuildActivityCtr>("GuildActivityCtr");
    r.Register<pf_Create_Guild_Ctr>("pf_Create_Guild_Ctr");
    r.Register<pf_Modify_Guild_Ctr>("pf_Modify_Guild_Ctr");
    // Both PF_ and pf_ prefixes occur among these names; copy the class's spelling exactly.
    r.Register<PF_Guild_condition_Ctr>("PF_Guild_condition_Ctr");
    r.Register<pf_Guild_Modify_Notice_Ctr>("pf_Guild_Modify_Notice_Ctr");
    r.Register<pf_Guild_Menu_Normal_Ctr>("pf_Guild_Menu_Normal_Ctr");
    r.Register<pf_Guild_Member_List_Ctr>("pf_Guild_Member_List_Ctr");
    r.Register<pf_Guild_Member_Ctr>("pf_Guild_Member_Ctr");
    r.Register<pf_Guild_Secession_YesNo_Pop_Ctr>("pf_Guild_Secession_YesNo_Pop_Ctr");
    r.Register<pf_Guild_Request_Invitation_List_Ctr>("pf_Guild_Request_Invitation_List_Ctr");
    r.Register<pf_Guild_Request_Player_Ctr>("pf_Guild_Request_Player_Ctr");
    r.Register<pf_Guild_Invitation_Candidate_Ctr>("pf_Guild_Invitation_Candidate_Ctr");
    r.Register<pf_Guild_Invitation_Player_Ctr>("pf_Guild_Invitation_Player_Ctr");
    r.Register<pf_Guild_Messenger_Ctr>("pf_Guild_Messenger_Ctr");
    r.Register<pf_Guild_Invitation_Status_Ctr>("pf_Guild_Invitation_Status_Ctr");
    r.Register<pf_Guild_Request_Result_Ctr>("pf_Guild_Request_Result_Ctr");
    r.Register<pf_Guild_Invitation_Search_Ctr>("pf_Guild_Invitation_Search_Ctr");
    r.Register<pf_Guild_Invitation_Search_List_Ctr>("pf_Guild_Invitation_Search_List_Ctr");
    r.Register<pf_Search_Menu_Guild_Ctr>("pf_Search_Menu_Guild_Ctr");
    r.Register<pf_Search_List_Guild_Ctr>("pf_Search_List_Guild_Ctr");
    r.Register<pf_Guild_List_Ctr>("pf_Guild_List_Ctr");
    r.Register<pf_Guild_Info_Ctr>("pf_Guild_Info_Ctr");
}
