/*
 * Draws the manager's missions into a list of row scripts that grows when needed and never
 * shrinks, with one coroutine counting down to the next server midnight. SetMissionData is the
 * centre: it builds or extends the rows, fills them, then restarts the countdown and restyles the
 * claim-all button. The countdown closes the circle, because at its end it has the manager fetch
 * and calls SetMissionData again, which starts the next countdown. Index 0 of the row list is read
 * as the main mission, so index i shows entry i - 1 of the manager's list.
 */
#include "features/missions/DailyMissionPageCtr.h"

#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/text/Format.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "features/missions/DailyMissionDataManager.h"
#include "features/missions/DailyMissionListItemScript.h"

using engine::GameObject;
using engine::kit::BindClick;
using engine::kit::Child;
using engine::kit::WhileAlive;
using engine::kit::Widget;

// The result is above zero and at most one day: 21:15:30 gives 2:44:30, while midnight itself
// gives a full 24 hours, not zero.
engine::TimeSpan DailyMissionPageCtr::UntilReset(engine::DateTime serverNow) {
    const engine::DateTime midnight = serverNow.Date().Add(engine::TimeSpan::FromDays(1));
    return midnight.Subtract(serverNow);
}

void DailyMissionPageCtr::BindParts() {
    if (GameObject* btn = Child(gameObject(), "Top/All_Get_Btn")) {
        BindClick(btn, this, &DailyMissionPageCtr::OnClickGetAll);
    }
}

GameObject* DailyMissionPageCtr::AddRow() {
    DailyMissionListItemScript* item = DailyMissionListItemScript::AddRowTo(gameObject());
    if (!item)
        return nullptr;
    dailyMissionList.emplace_back(item);
    return item->gameObject();
}

void DailyMissionPageCtr::MakeMissionList() {
    Parts();
    if (!dailyMissionList.empty())
        return;
    if (GameObject* main = Child(gameObject(), "MainMission")) {
        auto* item = main->GetComponent<DailyMissionListItemScript>();
        if (!item)
            item = main->AddComponent<DailyMissionListItemScript>();
        // The main row has to go in before any AddRow, because SetMissionData picks it out by
        // index 0 alone.
        dailyMissionList.emplace_back(item);
    }
    if (DailyMissionDataManager* manager = DailyMissionDataManager::Ins()) {
        for (size_t i = 0; i < manager->daily_mission_data_list.size(); ++i)
            AddRow();
    }
    ResetScroll();
}

void DailyMissionPageCtr::ResetScroll() {
    if (auto* scroll = Widget<engine::UIScrollView>(gameObject(), "ScrollView"))
        scroll->ResetPosition();
    if (auto* grid = Widget<engine::UIGrid>(gameObject(), "ScrollView/Grid"))
        grid->Reposition();
}

void DailyMissionPageCtr::SetMissionData() {
    Parts();
    DailyMissionDataManager* manager = DailyMissionDataManager::Ins();
    if (!manager)
        return;
    if (dailyMissionList.empty())
        MakeMissionList();
    // A later day may bring more missions than the first build had rows for.
    bool added = false;
    // One row more than the data list is needed, for the main mission: 5 missions need 6 rows.
    // AddRow's nullptr ends the loop when no row can be made; without that test it would never
    // finish.
    while (dailyMissionList.size() < manager->daily_mission_data_list.size() + 1 && AddRow())
        added = true;
    if (added)
        ResetScroll();
    for (size_t i = 0; i < dailyMissionList.size(); ++i) {
        DailyMissionListItemScript* row = dailyMissionList[i].get();
        if (!row)
            continue;
        if (i == 0) {
            if (manager->daily_main_mission)
                row->SetData(*manager->daily_main_mission);
            continue;
        }
        // i - 1 cannot wrap, as index 0 has already continued. With 3 missions and 6 rows, rows 1
        // to 3 are filled and rows 4 and 5 are hidden, ready for a longer day.
        const bool used = i - 1 < manager->daily_mission_data_list.size();
        row->gameObject()->SetActive(used);
        if (used)
            row->SetData(manager->daily_mission_data_list[i - 1]);
    }
    OnTimer();
    SetGetAllButton();
}

void DailyMissionPageCtr::OnTimer() {
    SceneManager* scenes = SceneManager::Ins();
    const engine::DateTime now = scenes ? scenes->server_Time : engine::DateTime{};
    remainTime = UntilReset(now);
    resetAt_ = now.Add(remainTime);
    // The old countdown is stopped first, since two running at once would both lower remainHours
    // and remainMinutes.
    countdown_.Stop();
    // On an inactive page the times are updated but nothing counts, so OnTimer has to be called
    // again once the page is shown.
    if (gameObject()->activeInHierarchy())
        countdown_ = StartCoroutine(ResetCountdownRoutine());
}

void DailyMissionPageCtr::WriteTimer() {
    if (auto* label = Widget<engine::UILabel>(gameObject(), "Top/Timer"))
        label->SetText(engine::Format("{0:00}:{1:00}", remainHours, remainMinutes));
}

engine::Routine DailyMissionPageCtr::ResetCountdownRoutine() {
    const engine::DateTime midnight = resetAt_;
    // A whole day left (the server clock stands on midnight) has hour, minute and second parts of 0:
    // counted as they are, the reset would fetch at once and again for as long as the clock stands.
    const bool wholeDay = remainTime >= engine::TimeSpan::FromDays(1);
    remainHours = wholeDay ? 23 : remainTime.Hours();
    remainMinutes = wholeDay ? 59 : remainTime.Minutes();
    WriteTimer();
    // The odd seconds are waited off first, so that each later step is a full minute. With 0:01:30
    // left the label shows 00:01, after 30 seconds 00:00, and 60 seconds later the count runs out.
    co_await engine::WaitForSeconds(wholeDay ? 60.0f : static_cast<float>(remainTime.Seconds()));
    while (true) {
        // Borrows an hour when the minutes run out: 02:00 becomes 01:59. From 00:00 the hour
        // becomes -1, which is the sign that the day is over.
        if (--remainMinutes < 0) {
            remainMinutes = 59;
            --remainHours;
        }
        if (remainHours < 0) {
            // The count drops the parts of a second, and the server clock moves in steps: the new
            // day's missions are asked for once its date has come, never for the old day again.
            // Named: GCC 12 destroys the captures of an awaited temporary twice.
            engine::WaitUntil newDate([midnight] {
                SceneManager* scenes = SceneManager::Ins();
                return !scenes || scenes->server_Time >= midnight;
            });
            co_await newDate;
            if (DailyMissionDataManager* manager = DailyMissionDataManager::Ins())
                co_await manager->CoGetpDailyMission();
            // This starts a new countdown through OnTimer, so the present routine must return
            // right after it and touch the counters no more.
            SetMissionData();
            co_return;
        }
        WriteTimer();
        co_await engine::WaitForSeconds(60.0f);
    }
}

void DailyMissionPageCtr::SetGetAllButton() {
    DailyMissionDataManager* manager = DailyMissionDataManager::Ins();
    const bool ready = manager && manager->CheckDailyReward();
    if (auto* sprite = Widget<engine::UISprite>(gameObject(), "Top/All_Get_Btn"))
        sprite->SetSpriteName(ready ? "receipt_btn" : "receipt_btn_b");
    if (auto* label = Widget<engine::UILabel>(gameObject(), "Top/All_Get_Btn/Label")) {
        label->SetColor(ready ? engine::Color{1, 0.95f, 0.89f, 1} : engine::Color{0.72f, 0.74f, 0.75f, 1});
        label->effectStyle = ready ? engine::UILabel::Effect::Shadow : engine::UILabel::Effect::None;
    }
}

// SetGetAllButton changes only the button's look and the listener stays bound, so a click on the
// dim button still arrives here and has to be turned away.
void DailyMissionPageCtr::OnClickGetAll(GameObject*) {
    DailyMissionDataManager* manager = DailyMissionDataManager::Ins();
    if (!manager || !manager->CheckDailyReward())
        return;
    manager->StartCoroutine(manager->CoGetAchieveRewardAll(
        0, WhileAlive(this, [](DailyMissionPageCtr* me) { me->SetGetAllButton(); })));
}
