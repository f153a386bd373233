// The login reward calendar: one cell per day of the cycle with its reward, the days attended
// stamped, the total in the subtitle. It sends nothing itself: the claim is the account manager's
// (RequestAttendanceReward), which stamps today's cell through AttendanceCheckEffect once granted.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "data/player/ProgressRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

// The reward popup's close handler: the click sound, then the popup that holds the touched object is
// hidden. It holds no handle of the screen that showed the popup, which may be gone by then.
void HideRewardPopup(engine::GameObject* clicked);

class AttendanceCheckRewardCtr : public ScreenCtr<AttendanceCheckRewardCtr> {
  public:
    int dayNum = 0;

    void Init(bool attended, bool animate);
    void OnClickCell(engine::GameObject* clicked);
    bool Attended() const;

  private:
    void BindParts() override;
};

class AttendanceCheckPopupCtr : public ScreenCtr<AttendanceCheckPopupCtr> {
  public:
    static constexpr const char* kTemplatePath = "Prefab/P_DailyMission/PF_AttendanceCheck";

    std::vector<engine::Ref<AttendanceCheckRewardCtr>> dayCells;
    std::optional<p_attendance> attendanceData;

    void init();
    void onTop(const std::string& layer, int order, int depth);
    void GetAttendanceReward();
    engine::Routine AttendanceCheckEffect();
    void ClickRewardPopUp(engine::GameObject* clicked);
    void OnClickClose(engine::GameObject* clicked);
    void OnDestroy() override;
    engine::GameObject* RewardPopupObject() const { return rewardPopup_.get(); }
    bool Claiming() const { return claiming_; }

    bool claiming_ = false;  // the claim is on its way

  private:
    engine::Ref<engine::GameObject> rewardPopup_;
    void BindParts() override;
};
