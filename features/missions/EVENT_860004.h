// The seven-day event attendance: one cell a day, today's highlighted, one button that claims today's
// reward through the account manager; the reward goes to the mailbox.
#pragma once

#include "features/missions/EventManager.h"

class EVENT_860004 : public EventPage {
  public:
    static constexpr int kEventId = 860004;
    int attendanceDay = 1;

    int EventId() const override { return kEventId; }
    void SetAttendanceDays();
    void OnClickReward(engine::GameObject* clicked);
    void OnRewardReceived(int code);
    bool Claiming() const { return claiming_; }
    void OnClaimEnded(bool granted);

  protected:
    void OnOpen() override;
    bool CloseSound() const override { return true; }

  private:
    void BindButton(bool on);
    bool claiming_ = false;
};
