// The quest page's daily tab: the main daily mission in its fixed first row, the day's other
// missions below, a claim-all button and a countdown to the server's midnight, when it fetches the
// new day's missions.
#pragma once

#include <vector>

#include "app/scene/ScreenCtr.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/platform/DateTime.h"

class DailyMissionListItemScript;

class DailyMissionPageCtr : public ScreenCtr<DailyMissionPageCtr> {
  public:
    std::vector<engine::Ref<DailyMissionListItemScript>> dailyMissionList;
    engine::TimeSpan remainTime;
    int remainHours = 0;
    int remainMinutes = 0;

    void MakeMissionList();
    // Fills the rows (making rows for missions that came after the list was first built), restarts
    // the countdown and sets the claim-all button.
    void SetMissionData();
    void OnTimer();
    void OffTimer() {}
    void SetGetAllButton();
    void OnClickGetAll(engine::GameObject* clicked);
    // The time left until the next midnight of the server clock.
    static engine::TimeSpan UntilReset(engine::DateTime serverNow);

  private:
    void ResetScroll();
    void WriteTimer();
    engine::GameObject* AddRow();
    engine::Routine ResetCountdownRoutine();
    engine::Coroutine countdown_;
    engine::DateTime resetAt_;  // the midnight `remainTime` counts to
    void BindParts() override;
};
