// The guild's smaller windows: the create window, the notice editor, the activity log, the guild menu,
// the member list window and the leave-or-close confirmation. Each is made from its template under
// the scene's centre anchor and destroys itself when it closes.
#pragma once

#include <string>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/OnePress.h"
#include "social/guild/GuildRecords.h"

class pf_Create_Guild_Ctr : public ScreenCtr<pf_Create_Guild_Ctr> {
  public:
    void Awake() override { Parts(); }
    void ClickCreate(engine::GameObject* clicked);
    void ClickClose(engine::GameObject* clicked);
    void ApplyCondition(int index, int itemCount);
    void ClickConditionBox(engine::GameObject* box);
    // The first client-side refusal of a name and a comment, as its text key; empty when both pass.
    static std::string Refusal(const std::string& name, const std::string& comment);

    int concept_Num = 1;
    int join_Style_Num = 1;

  private:
    engine::Routine CreateRoutine(std::string name, std::string comment);
    std::string NameText() const;
    std::string CommentText() const;
    void BindParts() override;
    bool creating_ = false;
};

// The guild master's window for the guild's concept, join style and comment.
class pf_Modify_Guild_Ctr : public ScreenCtr<pf_Modify_Guild_Ctr> {
  public:
    void Awake() override { Parts(); }
    void Init_pf_Modify_Guild();
    void ClickConditionBox(engine::GameObject* box);
    void ApplyCondition(int index, int itemCount);
    void ClickModify(engine::GameObject* clicked);
    void ClickClose(engine::GameObject* clicked);
    // The first client-side refusal of a modified comment, as its text key; empty when it passes.
    static std::string Refusal(const std::string& comment);

    int guild_Uid = 0;
    int concept_Num = 1;
    int join_Style_Num = 1;

  private:
    engine::Routine ModifyRoutine(std::string comment);
    void BindParts() override;
    bool sending_ = false;
};

class pf_Guild_Modify_Notice_Ctr : public ScreenCtr<pf_Guild_Modify_Notice_Ctr> {
  public:
    void Awake() override { Parts(); }
    void ClickConfirm(engine::GameObject* clicked);
    void ClickClose(engine::GameObject* clicked);

  private:
    engine::Routine NoticeRoutine(std::string text, engine::kit::OnePress::Hold hold);
    void BindParts() override;

    engine::kit::OnePress saving_;  // the notice on its way
};

class GuildActivityCtr : public engine::Component {
  public:
    void init();
};

class pf_Guild_Menu_Normal_Ctr : public ScreenCtr<pf_Guild_Menu_Normal_Ctr> {
  public:
    void Awake() override { Parts(); }
    void Init_PF_Guild_Menu_Normal();
    void ClickClose(engine::GameObject* clicked);
    void ClickSecession(engine::GameObject* clicked);
    void ClickMemberManagement(engine::GameObject* clicked);
    void ClickModify(engine::GameObject* clicked);
    void ClickInvitation(engine::GameObject* clicked);

  private:
    void BindParts() override;
};

class pf_Guild_Member_List_Ctr : public ScreenCtr<pf_Guild_Member_List_Ctr> {
  public:
    void Awake() override { Parts(); }
    void Init_PF_Guild_Member_List();
    void Click_Back_Button(engine::GameObject* clicked);
    void ClickSecession(engine::GameObject* clicked);
    // The player search that invites, for the roles that may invite.
    void ClickInvitationSearch(engine::GameObject* clicked);
    // The members in list order: by role, then the latest connection first.
    std::vector<p_guild_member> tmp_Member_List;

  private:
    void BindParts() override;
};

// The last step before a player leaves the guild (any role but the master) or the master closes it.
// Only an accepted reply ends the membership; any other outcome says so and keeps the guild, its
// member lists and the chat channel.
class pf_Guild_Secession_YesNo_Pop_Ctr : public ScreenCtr<pf_Guild_Secession_YesNo_Pop_Ctr> {
  public:
    enum class SecessionKind { Closure = 0, Secession = 1 };

    void Awake() override { Parts(); }
    void Init_Message();
    void ClickYes(engine::GameObject* clicked);
    void ClickCancel(engine::GameObject* clicked);

    SecessionKind secession_Kind = SecessionKind::Secession;

  private:
    engine::Routine SecessionRoutine();
    void BindParts() override;
    bool sending_ = false;
};
