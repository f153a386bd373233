/*
 * Runs the achievement page, whose tabs share one pool of rows, a cleared/total count and a
 * get-all button. A tab click sets curTab, fills the rows through SetData and lays out the grid
 * again. MakePrefab builds the pool ahead of time, and SetData adds rows when a group needs more.
 * The achievements are read from DailyMissionDataManager on each refresh. curTab has to be set
 * before SetData runs, since the button follows curTab and not the group passed in.
 */
#include "features/missions/AchievementPageCtr.h"

#include <algorithm>

#include "app/prefab/PrefabManager.h"
#include "battle/presentation/EffectManager.h"
#include "data/InitGameManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Template.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "features/missions/DailyMissionDataManager.h"
#include "features/missions/DailyMissionListItemScript.h"
#include "features/missions/Quest_Page_Ctr.h"

using engine::GameObject;
using engine::kit::BindClick;
using engine::kit::Child;
using engine::kit::Show;
using engine::kit::WhileAlive;
using engine::kit::Widget;

void AchievementPageCtr::FindWidgets() {
    for (const char* path : kTabs) {
        if (GameObject* tab = Child(gameObject(), path)) {
            BindClick(tab, this, &AchievementPageCtr::OnClickTab);
        }
    }
    if (GameObject* all = Child(gameObject(), "Top/All_Get_Btn")) {
        // The handler holds a Ref and tests it at each click instead of using the raw page
        // pointer, so it does nothing once the Ref yields null.
        engine::Ref<AchievementPageCtr> owner(this);
        engine::UIEventListener::Get(all)->onClick = [owner](GameObject* go) {
            if (auto* me = owner.get())
                me->OnClickGetAll(go);
        };
    }
}

// Null means no row could be made, and the loop in SetData relies on that to stop. A new row goes
// to the end of achieveList, which keeps list index and data index in step.
GameObject* AchievementPageCtr::AddRow() {
    DailyMissionListItemScript* item = DailyMissionListItemScript::AddRowTo(gameObject());
    if (!item)
        return nullptr;
    achieveList.emplace_back(item);
    return item->gameObject();
}

// Sizes the pool for the largest group: groups of 3, 7 and 5 achievements give 7 rows. A filled
// pool makes a later call return at once, without hiding the page; if no row was made, the next
// call tries again.
void AchievementPageCtr::MakePrefab() {
    if (!achieveList.empty())
        return;
    DailyMissionDataManager* manager = DailyMissionDataManager::Ins();
    size_t rows = 0;
    if (manager) {
        for (const auto& group : manager->achieveList)
            rows = std::max(rows, group.size());
    }
    for (size_t i = 0; i < rows; ++i)
        AddRow();
    RefreshGrid();
    gameObject()->SetActive(false);
}

void AchievementPageCtr::RefreshGrid() {
    if (auto* scroll = Widget<engine::UIScrollView>(gameObject(), "ScrollView"))
        scroll->ResetPosition();
    if (auto* grid = Widget<engine::UIGrid>(gameObject(), "ScrollView/Grid")) {
        grid->Reposition();
        if (EffectManager* effects = EffectManager::Ins())
            effects->GridItemEffect(grid);
    }
}

void AchievementPageCtr::SetData(int group) {
    DailyMissionDataManager* manager = DailyMissionDataManager::Ins();
    if (!manager || group < 0 || group >= DailyMissionDataManager::achieveGroupCount)
        return;
    // Refreshes the mark on each tab, not just the one for this group. kTabs therefore needs an
    // entry for each group.
    for (int i = 0; i < DailyMissionDataManager::achieveGroupCount; ++i)
        Show(gameObject(), std::string(kTabs[i]) + "/Check", manager->CheckAchieveReward(i));
    auto& rows = manager->achieveList[static_cast<size_t>(group)];
    // A group may have grown since the page was first built.
    while (achieveList.size() < rows.size() && AddRow()) {
    }
    for (size_t r = 0; r < achieveList.size(); ++r) {
        DailyMissionListItemScript* item = achieveList[r].get();
        if (!item)
            continue;
        // Rows past the end of the group are hidden and kept for a larger one: with 7 rows and a
        // group of 3, rows 3 to 6 go inactive.
        const bool used = r < rows.size();
        item->gameObject()->SetActive(used);
        if (used)
            item->SetData(rows[r]);
    }
    if (auto* label = Widget<engine::UILabel>(gameObject(), "Top/Clear_Count_Panel/Txt"))
        label->SetText(ClearCountText(group));
    SetGetAllButton();
}

// Builds "cleared/total" with colour codes. The total is the number of master steps in the group,
// and the cleared part adds up how far each of the player's rows is past the first step of its
// kind.
std::string AchievementPageCtr::ClearCountText(int group) const {
    DailyMissionDataManager* manager = DailyMissionDataManager::Ins();
    if (!manager || group < 0 || group >= DailyMissionDataManager::achieveGroupCount)
        return {};
    std::vector<r_achieve> master;
    for (const auto& [id, row] : manager->ref_achievement) {
        // A group owns a block of one hundred kinds: group 0 takes 100 to 199, group 1 takes 200
        // to 299.
        if (row.achieve_kind >= 100 * (group + 1) && row.achieve_kind < 100 * (group + 2))
            master.push_back(row);
    }
    // Sorting by id within a kind makes the search below find the lowest step of that kind.
    std::stable_sort(master.begin(), master.end(), [](const r_achieve& a, const r_achieve& b) {
        return a.achieve_kind != b.achieve_kind ? a.achieve_kind < b.achieve_kind
                                                : a.achieve_id < b.achieve_id;
    });
    int cleared = 0;
    for (const p_achieve& row : manager->achieveList[static_cast<size_t>(group)]) {
        auto first = std::find_if(master.begin(), master.end(),
                                  [&](const r_achieve& m) { return m.achieve_kind == row.achieve_kind; });
        // A kind with no step in the master data has nothing to count from.
        if (first == master.end()) {
            engine::Debug::LogDebug("AchievementPageCtr: achievement kind " +
                                    std::to_string(row.achieve_kind) + " has no step in the master data");
            continue;
        }
        // With a first step of id 11 and the player's row at 14, this adds 3. The result is a
        // count of steps only while the ids within a kind run without gaps.
        cleared += row.achieve_id - first->achieve_id;
    }
    return "[b79bff]" + std::to_string(cleared) + "[bebec8]/" + std::to_string(master.size());
}

// The grey look does not block clicks, so OnClickGetAll repeats the same check. A missing manager
// also gives the grey look.
void AchievementPageCtr::SetGetAllButton() {
    DailyMissionDataManager* manager = DailyMissionDataManager::Ins();
    const bool any = manager && manager->CheckAchieveReward(curTab);
    if (auto* btn = Widget<engine::UISprite>(gameObject(), "Top/All_Get_Btn"))
        btn->SetSpriteName(any ? "receipt_btn" : "receipt_btn_b");
    if (auto* label = Widget<engine::UILabel>(gameObject(), "Top/All_Get_Btn/Label")) {
        label->applyGradient = true;
        label->gradientTop = any ? engine::Color{1, 1, 1, 1} : engine::Color{0.804f, 0.804f, 0.804f, 1};
        label->gradientBottom =
            any ? engine::Color{0.706f, 0.757f, 0.922f, 1} : engine::Color{0.596f, 0.596f, 0.596f, 1};
        label->effectColor =
            any ? engine::Color{0.114f, 0.122f, 0.298f, 1} : engine::Color{0.208f, 0.208f, 0.208f, 1};
    }
}

// Opens a tab from code by the same path as a click, binding the widgets first. If the tab object
// is missing, OnClickTab gets null, selects nothing and leaves the rows as they were.
void AchievementPageCtr::TabClick(int group) {
    if (group < 0 || group >= DailyMissionDataManager::achieveGroupCount)
        return;
    FindWidgets();
    OnClickTab(Child(gameObject(), kTabs[group]));
}

void AchievementPageCtr::OnClickTab(GameObject* clicked) {
    Quest_Page_Ctr* page = Quest_Page_Ctr::Current();
    // Until the quest page has finished loading, tabs change without the button sound.
    if (page && page->loadEnd)
        page->BtnSound();
    for (int a = 0; a < DailyMissionDataManager::achieveGroupCount; ++a) {
        GameObject* tab = Child(gameObject(), kTabs[a]);
        // Tabs are matched by object name, so their names must differ, or one click would select
        // several.
        const bool chosen = clicked && tab && clicked->name() == tab->name();
        Show(tab, "Select", chosen);
        if (auto* label = Widget<engine::UILabel>(tab, "Label")) {
            label->SetColor(chosen ? engine::Color{0.28f, 0.2f, 0.49f, 1}
                                   : engine::Color{0.56f, 0.55f, 0.69f, 1});
            label->effectStyle = chosen ? engine::UILabel::Effect::Outline8 : engine::UILabel::Effect::None;
            if (chosen)
                label->effectColor = {0.86f, 0.86f, 0.86f, 1};
        }
        if (chosen) {
            // Must come before SetData, which ends by painting the get-all button for curTab.
            curTab = a;
            SetData(a);
            RefreshGrid();
        }
    }
}

void AchievementPageCtr::OnClickGetAll(GameObject*) {
    DailyMissionDataManager* manager = DailyMissionDataManager::Ins();
    if (!manager || !manager->CheckAchieveReward(curTab))
        return;
    // The coroutine takes a group number that starts at 1, so tab 0 passes 1. It is started on the
    // manager, not on this page, and the callback repaints the button.
    manager->StartCoroutine(manager->CoGetAchieveRewardAll(
        curTab + 1, WhileAlive(this, [](AchievementPageCtr* me) { me->SetGetAllButton(); })));
}
