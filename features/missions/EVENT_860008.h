// The point exchange's page: six rewards, three priced in held event points (item 710302) and three
// needing a total earned (item 710303); a row whose price is met is exchanged once, through the
// account manager's exchange call, and the reward goes to the mailbox.
#pragma once

#include <map>
#include <string>

#include "features/missions/EventManager.h"

class EVENT_860008 : public EventPage {
  public:
    static constexpr int kEventId = 860008;
    static constexpr int kFirstQuest = 86000802;
    static constexpr int kFirstTotalQuest = 86000805;
    static constexpr int kHeldItem = 710302;
    static constexpr int kTotalItem = 710303;

    std::map<int, engine::Ref<engine::GameObject>> questDic;

    int EventId() const override { return kEventId; }
    static int Points(int item_id);
    void RefreshPoints();
    void SetQuest(const r_event& quest);
    void OnClickExchange(engine::GameObject* clicked);
    void OnRewardReceived(int event_quest_id, int code);
    bool Exchanging() const { return exchanging_; }
    void OnExchangeEnded() { exchanging_ = false; }

  protected:
    void OnOpen() override;
    bool CloseSound() const override { return true; }

  private:
    bool exchanging_ = false;
};
