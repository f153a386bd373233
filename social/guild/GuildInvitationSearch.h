// The standalone player search, opened from the member list by the master and the second masters:
// pf_Guild_Invitation_Search_Ctr takes the kind and the text and asks the server, and
// pf_Guild_Invitation_Search_List_Ctr lists the players found as candidate rows that invite them.
// Both follow the requests page's search tab (its limits, input tests, call and rows).
#pragma once

#include <optional>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "social/guild/GuildRecords.h"
#include "social/guild/GuildRules.h"
#include "units/p_unit.h"

class pf_Guild_Invitation_Search_Ctr : public ScreenCtr<pf_Guild_Invitation_Search_Ctr> {
  public:
    static constexpr const char* kTemplate = "Prefab/P_Guild/pf_Guild_Invitation_Search";

    void Awake() override { Parts(); }
    void OnNicknameKindClick(engine::GameObject* clicked);
    void OnIdKindClick(engine::GameObject* clicked);
    void OnSearchButtonClick(engine::GameObject* clicked);
    void ClosePanel(engine::GameObject* clicked);
    // The result panel of the last search; null when none is open.
    engine::GameObject* resultPanel() const { return results_.get(); }

    guild_rules::SearchKind searchKind = guild_rules::SearchKind::ID;

  private:
    engine::Routine SearchPlayers(std::string text);
    void CloseResults();
    void BindParts() override;
    bool searching_ = false;
    engine::Ref<engine::GameObject> results_;
};

class pf_Guild_Invitation_Search_List_Ctr : public ScreenCtr<pf_Guild_Invitation_Search_List_Ctr> {
  public:
    static constexpr const char* kTemplate = "Prefab/P_Guild/pf_Guild_Invitation_Search_List";

    void Awake() override { Parts(); }
    // Rows of the manager's last search results, each with the unit the reply gives at its place.
    void Init_pf_Guild_Invitation_Search_List();
    void Invitation_Search_List_SortTable();
    void ClosePanel(engine::GameObject* clicked);

    std::vector<p_guild_invitation_search> searchResults;
    std::vector<std::optional<p_unit>> searchUnits;

  private:
    void BindParts() override;
};
