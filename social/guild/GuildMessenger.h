// The messenger panel (pf_Guild_Messenger_Ctr), opened from the no-guild page: the invitations guilds
// have sent the player, each a row (pf_Guild_Invitation_Status_Ctr) that accepts or refuses it, and on
// its request tab the join requests guilds refused, each a row (pf_Guild_Request_Result_Ctr) that
// deletes the notice.
#pragma once

#include <optional>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "social/guild/GuildRecords.h"
#include "units/p_unit.h"

class pf_Guild_Messenger_Ctr : public ScreenCtr<pf_Guild_Messenger_Ctr> {
  public:
    enum class MessengerMode { Request = 0, Invitation = 1 };

    void Awake() override { Parts(); }
    void OnInvitationModeClick(engine::GameObject* clicked);
    void OnRequestModeClick(engine::GameObject* clicked);
    void OnBackClick(engine::GameObject* clicked);
    void Init_PF_Guild_Messenger_Invitation();
    // The refused join requests the manager holds, one row each.
    void Init_PF_Guild_Messenger_Request();
    void Destroy_Guild_Messenger_List();
    // Closes the panel with its own back entry.
    void Close();

    MessengerMode mode = MessengerMode::Request;

  private:
    engine::Routine ShowInvitations();
    engine::Routine ShowRefusals();
    // Lays the table out at once with the scroll view back at the top; the empty label for `mode`.
    void LayOutRows(MessengerMode shownFor);
    void BindParts() override;
    bool loading_ = false;
    std::vector<engine::Ref<engine::GameObject>> rows_;
};

class pf_Guild_Invitation_Status_Ctr : public ScreenCtr<pf_Guild_Invitation_Status_Ctr> {
  public:
    void Awake() override { Parts(); }
    void Init_PF_Guild_Invitation_Status(const p_guild_invitation& received, std::optional<p_unit> unit);
    void OnAcceptClick(engine::GameObject* clicked);
    void OnRefuseClick(engine::GameObject* clicked);

    p_guild_invitation invitation;
    std::optional<p_unit> unit;

  private:
    engine::Routine AcceptInvitation();
    engine::Routine RefuseInvitation();
    void BindParts() override;
    bool sending_ = false;
};

class pf_Guild_Request_Result_Ctr : public ScreenCtr<pf_Guild_Request_Result_Ctr> {
  public:
    void Awake() override { Parts(); }
    void Init_PF_Guild_Request_Result(const p_guild_request_refuse& refused, std::optional<p_unit> unit);
    void OnDeleteClick(engine::GameObject* clicked);

    p_guild_request_refuse refusal;
    std::optional<p_unit> unit;

  private:
    engine::Routine DeleteRefusal();
    void BindParts() override;
    bool sending_ = false;
};
