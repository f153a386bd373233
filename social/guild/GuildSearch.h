// Finding a guild: the search menu (pf_Search_Menu_Guild_Ctr), its result window
// (pf_Search_List_Guild_Ctr) with one row per guild (pf_Guild_List_Ctr), and the guild information
// popup (pf_Guild_Info_Ctr) from which the join request goes. The results are the search's own list;
// the player's own guild list is never touched by them.
#pragma once

#include <optional>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "social/guild/GuildRecords.h"
#include "units/p_unit.h"

class pf_Search_Menu_Guild_Ctr : public ScreenCtr<pf_Search_Menu_Guild_Ctr> {
  public:
    void Awake() override { Parts(); }
    void ClickSearch(engine::GameObject* clicked);
    void ClickClose(engine::GameObject* clicked);
    void ClickConditionBox(engine::GameObject* box);
    void ApplyCondition(int index, int itemCount);
    int concept_Num = 4;
    int member_Count_Num = 5;
    int join_Style_Num = 4;
    engine::Ref<engine::GameObject> search_List_Object;

  private:
    engine::Routine SearchRoutine();
    void BindParts() override;
    bool searching_ = false;
};

class pf_Search_List_Guild_Ctr : public ScreenCtr<pf_Search_List_Guild_Ctr> {
  public:
    static constexpr int max_Member_Count = 30;
    void Awake() override { Parts(); }
    // The search's guilds that are not full and not asked already, fewest members first.
    void Init_tmp_p_Guild_List();
    void Init_Search_Guild_List();
    void ClickClose(engine::GameObject* clicked);
    std::vector<p_guild> tmp_p_Guild_List;
    std::vector<p_unit> tmp_Master_Unit_List;

  private:
    void BindParts() override;
};

class pf_Guild_List_Ctr : public ScreenCtr<pf_Guild_List_Ctr> {
  public:
    void Awake() override { Parts(); }
    void Init_PF_Guild_List(const p_guild& guild, std::optional<p_unit> masterUnit);
    void ClickRow(engine::GameObject* clicked);
    p_guild guild;
    std::optional<p_unit> master_Unit;

  private:
    void BindParts() override;
};

class pf_Guild_Info_Ctr : public ScreenCtr<pf_Guild_Info_Ctr> {
  public:
    void Awake() override { Parts(); }
    void Init_PF_Guild_Info_Ctr(const p_guild& guild, bool viewOnly);
    void ClickRequest(engine::GameObject* clicked);
    void ClickClose(engine::GameObject* clicked);
    p_guild guild;

  private:
    engine::Routine RequestRoutine();
    void BindParts() override;
    bool sending_ = false;
};
