// Local notifications while the game is in the background, and the push topics and data messages.
//
// NotificationManager keeps the player's notification switches in the stored settings (1 on, 0 off,
// on by default), registers the game's channels, and on losing focus schedules what will be due
// while the player is away: full power capsules, supply expeditions coming home and the MyRoom
// resources being full. Everything is cancelled again when focus returns and at every start.
//
// PushManager joins and leaves the push topics and handles data messages, which the push service
// delivers through the main-thread queue.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/platform/DateTime.h"
#include "engine/services/PushService.h"

enum class NotificationKind { FOOD = 0, SUPPLY = 1, MYROOM = 2 };

// What the manager needs of the scene manager, which builds on this module and fills it when it
// starts. Unset: the server time is the device time.
struct NotificationEnvironment {
    std::function<engine::DateTime()> serverTime;
};

class NotificationManager : public engine::Component {
  public:
    static constexpr const char* kPushOnOffFlag = "pushOnOffFlag";
    static constexpr const char* kPushRewardFlag = "pushRewardFlag";
    static constexpr const char* kPushFoodFlag = "pushFoodFlag";
    static constexpr const char* kPushSupplyFlag = "pushSupplyFlag";
    static constexpr const char* kPushGveFlag = "pushGveFlag";
    static constexpr const char* kPushMyroomFlag = "pushMyroomFlag";
    static constexpr const char* kPushNightDisturbFlag = "pushNightDisturbFlag";
    static constexpr const char* kPushPayLimitFlag = "pushPayLimitFlag";

    static constexpr const char* kRewardChannel = "TQ_REWARD_CHANNEL";
    static constexpr const char* kFoodChannel = "TQ_FOOD_CHANNEL";
    static constexpr const char* kSupplyChannel = "TQ_SUPPLY_CHANNEL";
    static constexpr const char* kGveChannel = "TQ_GVE_CHANNEL";
    static constexpr const char* kMyroomChannel = "TQ_MYROOM_CHANNEL";
    static constexpr const char* kPayLimitChannel = "TQ_PAYLIMIT_CHANNEL";

    // Tutorial steps up to this one keep the capsule and supply notifications off.
    static constexpr int kTutorialLastStep = 891103;

    struct MyRoomSchedule {
        int minutes = 0;
        engine::DateTime due;
    };

    static NotificationManager* Ins();

    NotificationEnvironment environment;

    void InitNotificationManager();
    void SetPushOnOff(bool on);
    void SetPushFoodOnOff(bool on);
    void SetPushSupplyOnOff(bool on);
    void SetPushMyroomOnOff(bool on);
    void SetNightDisturbFlagOnOff(bool on);
    // Kinds other than FOOD, SUPPLY and MYROOM do nothing.
    void PushNotification(NotificationKind kind, int seconds);
    void PushNotification(int kind, int seconds);
    // 1 or more sets the pending MyRoom schedule; less clears it.
    void AddMyRoomNotification(int minutes);
    const std::optional<MyRoomSchedule>& PendingMyRoom() const { return myRoom_; }

    // Whether a notification due at `due`, `delaySeconds` ahead, may be scheduled.
    bool PassesHourRule(const engine::DateTime& due, long long delaySeconds) const;

    void OnApplicationFocus(bool focused) override;

    bool pushOnOff = true;
    bool pushReward = true;
    bool pushFood = true;
    bool pushSupply = true;
    bool pushGve = true;
    bool pushMyroom = true;
    bool pushNightDisturb = false;
    bool pushPayLimit = true;

  private:
    void ScheduleWhileAway();
    void ScheduleFood();
    void ScheduleSupply();
    void ScheduleMyRoom();
    engine::DateTime ServerTime() const;

    std::optional<MyRoomSchedule> myRoom_;
};

// What the push manager needs of the scene and popup managers, filled by them when they start.
// Unset hooks do nothing (the current scene reads as empty).
struct PushEnvironment {
    std::function<std::string()> currentScene;
    // Loads a scene and calls the action once it is loaded.
    std::function<void(const std::string& scene, std::function<void()> on_loaded)> loadScene;
    // The touch-to-close message popup.
    std::function<void(const std::string& text)> touchPopup;
};

class PushManager : public engine::Component {
  public:
    static constexpr const char* kNightBtnState = "nightBtnState";

    static PushManager* Ins();

    PushEnvironment environment;
    // Registers the handlers and joins the notice topics; every build joins the test topics too. Only
    // the first call does anything: each start scene sets the sign-in up again.
    void init();
    void PushOn();
    void PushOff();
    void NightPushOn();
    void NightPushOff();
    void OnTokenReceived(const std::string& sender, const std::string& token);
    void OnMessageReceived(const std::string& sender, const engine::PushMessage& message);

    // "\n" written as two characters becomes a line break.
    static std::string LineBreaks(std::string text);

  private:
    bool initialized_ = false;
};
