// The quest page's achievement tab: the player's achievements in four groups, a tab for each, with
// the group's clear count and claim-all button.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class DailyMissionListItemScript;

class AchievementPageCtr : public engine::Component {
  public:
    static constexpr const char* kTabs[] = {"Tabs/Tab0", "Tabs/Tab1", "Tabs/Tab2", "Tabs/Tab3"};

    std::vector<engine::Ref<DailyMissionListItemScript>> achieveList;
    int curTab = 0;

    void MakePrefab();
    void SetData() { SetData(curTab); }
    // Fills the rows of a group (making rows for entries that came after the page was first built).
    void SetData(int group);
    void TabClick(int group);
    void OnClickTab(engine::GameObject* clicked);
    void OnClickGetAll(engine::GameObject* clicked);
    void RefreshGrid();
    void SetGetAllButton();
    // "[b79bff]" cleared "[bebec8]/" steps of the group's kinds.
    std::string ClearCountText(int group) const;

  private:
    void FindWidgets();
    engine::GameObject* AddRow();
};
