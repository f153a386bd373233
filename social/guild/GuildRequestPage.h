// The requests and invitations page (pf_Guild_Request_Invitation_List_Ctr), opened from the guild
// menu on its search tab, and its request tab's rows (pf_Guild_Request_Player_Ctr) with their accept
// and refuse buttons. Each row shows its own applicant's unit, paired by player uid.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "social/guild/GuildRecords.h"
#include "social/guild/GuildRules.h"
#include "units/p_unit.h"

class pf_Guild_Request_Invitation_List_Ctr : public ScreenCtr<pf_Guild_Request_Invitation_List_Ctr> {
  public:
    enum class RequestInvitationMode { Search = 0, Request = 1, Invitation = 2 };

    void Awake() override { Parts(); }
    void Init_PF_Guild_Request_Invitation_List_SearchMod();
    void Init_PF_Guild_Request_Invitation_List_RequestMod();
    void Destroy_Guild_Request_Invitation_List();
    void OnSearchTabClick(engine::GameObject* clicked);
    void OnRequestTabClick(engine::GameObject* clicked);
    void ClosePage(engine::GameObject* clicked);

    // The search tab: players by account id or nickname, each a candidate row to invite.
    void OnNicknameKindClick(engine::GameObject* clicked);
    void OnIdKindClick(engine::GameObject* clicked);
    void Init_PF_Guild_Invitation_Search_NickName();
    void Init_PF_Guild_Invitation_Search_ID();
    void OnSearchButtonClick(engine::GameObject* clicked);
    void Init_pf_Guild_Invitation_Search_List();
    void Invitation_Search_List_SortTable();
    // The invitation tab: the guild's open invitations, each with a cancel button.
    void OnInvitationTabClick(engine::GameObject* clicked);
    void Init_PF_Guild_Request_Invitation_List_InvitationMod();

    RequestInvitationMode mode = RequestInvitationMode::Search;
    guild_rules::SearchKind searchKind = guild_rules::SearchKind::ID;
    int searchedId = 0;
    std::vector<p_guild_invitation_search> searchResults;
    std::vector<std::optional<p_unit>> searchUnits;
    std::vector<my_p_guild_invitation> shownInvitations;
    std::vector<std::optional<p_unit>> invitationUnits;
    std::vector<p_guild_request> shownRequests;
    std::vector<std::optional<p_unit>> requestUnits;

    // The last-connection text of a player row: the largest non-zero part of the time since.
    static std::string ConnectText(double secondsSince);

  private:
    engine::Routine SearchPlayers(std::string text);
    void SetBadges();
    void BindParts() override;
    bool searching_ = false;
    std::vector<engine::Ref<engine::GameObject>> rows_;
};

class pf_Guild_Request_Player_Ctr : public ScreenCtr<pf_Guild_Request_Player_Ctr> {
  public:
    void Awake() override { Parts(); }
    void Init_PF_Guild_Request_Player(const p_guild_request& request, std::optional<p_unit> unit);
    void OnAcceptClick(engine::GameObject* clicked);
    void OnRefuseClick(engine::GameObject* clicked);

    p_guild_request request;
    std::optional<p_unit> unit;

  private:
    engine::Routine AcceptRequest();
    engine::Routine RefuseRequest();
    void BindParts() override;
    bool sending_ = false;
};

// A player the search found; its button invites them to the guild after a question.
class pf_Guild_Invitation_Candidate_Ctr : public ScreenCtr<pf_Guild_Invitation_Candidate_Ctr> {
  public:
    void Awake() override { Parts(); }
    // `relayout` lays the owner's result table out again once the row has left it.
    void Init_PF_Guild_Invitation_Candidate(const p_guild_invitation_search& found,
                                            std::optional<p_unit> unit, std::function<void()> relayout);
    void OnInviteClick(engine::GameObject* clicked);
    void OnInviteConfirmYes(engine::GameObject* clicked);
    void OnInviteConfirmNo(engine::GameObject* clicked);

    p_guild_invitation_search result;
    std::optional<p_unit> unit;

  private:
    engine::Routine SendInvitation();
    std::function<void()> relayout_;
    void BindParts() override;
    bool sending_ = false;
};

// An invitation the guild sent and the player has not answered; its button takes it back.
class pf_Guild_Invitation_Player_Ctr : public ScreenCtr<pf_Guild_Invitation_Player_Ctr> {
  public:
    void Awake() override { Parts(); }
    void Init_PF_Guild_Invitation_Player(const my_p_guild_invitation& sent, std::optional<p_unit> unit);
    void OnCancelClick(engine::GameObject* clicked);

    my_p_guild_invitation invitation;
    std::optional<p_unit> unit;

  private:
    engine::Routine CancelInvitation();
    void BindParts() override;
    bool sending_ = false;
};
