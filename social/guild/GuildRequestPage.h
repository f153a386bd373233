// The requests and invitations page (pf_Guild_Request_Invitation_List_Ctr), opened from the guild
// menu on its search tab, and its request tab's rows (pf_Guild_Request_Player_Ctr) with their accept
// and refuse buttons. Each row shows its own applicant's unit, paired by player uid.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "social/guild/GuildRecords.h"
#include "units/p_unit.h"

class pf_Guild_Request_Invitation_List_Ctr : public engine::Component {
public:
    enum class RequestInvitationMode { Search = 0, Request = 1, Invitation = 2 };

    void Awake() override;
    void Init_PF_Guild_Request_Invitation_List_SearchMod();
    void Init_PF_Guild_Request_Invitation_List_RequestMod();
    void Destroy_Guild_Request_Invitation_List();
    void OnSearchTabClick(engine::GameObject* clicked);
    void OnRequestTabClick(engine::GameObject* clicked);
    void ClosePage(engine::GameObject* clicked);

    RequestInvitationMode mode = RequestInvitationMode::Search;
    std::vector<p_guild_request> shownRequests;
    std::vector<std::optional<p_unit>> requestUnits;

    // The last-connection text of a player row: the largest non-zero part of the time since.
    static std::string ConnectText(double secondsSince);

private:
    void SetBadges();
    bool found_ = false;
    std::vector<engine::Ref<engine::GameObject>> rows_;
};

class pf_Guild_Request_Player_Ctr : public engine::Component {
public:
    void Awake() override;
    void Init_PF_Guild_Request_Player(const p_guild_request& request, std::optional<p_unit> unit);
    void OnAcceptClick(engine::GameObject* clicked);
    void OnRefuseClick(engine::GameObject* clicked);

    p_guild_request request;
    std::optional<p_unit> unit;

private:
    engine::Routine AcceptRequest();
    engine::Routine RefuseRequest();
    bool found_ = false;
    bool sending_ = false;
};
