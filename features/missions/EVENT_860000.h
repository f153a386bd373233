// The single-reward and notice event pages: 860000 offers one reward claimed once; 860002 shows the
// player's rank against 10 and one reward, then the coupon text fetched from the server; 860003 only
// opens and closes.
#pragma once

#include <string>

#include "features/missions/EventManager.h"

class EVENT_860000 : public EventPage {
  public:
    static constexpr int kEventId = 860000;
    int EventId() const override { return kEventId; }
    void OnClickReward(engine::GameObject* clicked);
    void OnRewardReceived(int code);

  protected:
    void OnOpen() override;
    virtual std::string ButtonPath() const { return "Panel/GetRewardButton"; }
    virtual void Granted();
    void BindButton(bool on);
};

class EVENT_860002 : public EVENT_860000 {
  public:
    static constexpr int kEventId = 860002;
    static constexpr const char* kCouponPath = "api/Event/CouponCheck_Event_860002EX";
    std::string couponCode;
    int EventId() const override { return kEventId; }
    engine::Routine CoCouponCheck();

  protected:
    void OnOpen() override;
    std::string ButtonPath() const override { return "GetRewardButton"; }
    void Granted() override;
};

class EVENT_860003 : public EventPage {
  public:
    static constexpr int kEventId = 860003;
    int EventId() const override { return kEventId; }

  protected:
    void OnOpen() override {}
};
