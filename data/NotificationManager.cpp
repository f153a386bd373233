/*
 * Schedules local notifications for the time the player is away and handles push topics and data
 * messages. InitNotificationManager loads the switches and registers channels; the setters then
 * change a member, its stored flag and, where there is one, the channel. Losing focus runs three
 * schedulers, each of which works out a due time and a delay, passes both through PassesHourRule
 * and ends in PushNotification, which drops kinds without a channel. PushManager works on the push
 * service's topics and shares the stored pushOnOffFlag setting with the other class.
 */
#include "data/NotificationManager.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <vector>

#include "boot/Common.h"
#include "boot/Define.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Singleton.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/services/Services.h"

namespace {

using engine::PlayerPrefs;

// A key that was never stored reads as 1, so a switch is on until it is turned off; a stored value
// other than 1 reads as off.
bool ReadFlag(const char* key) {
    return PlayerPrefs::GetInt(key, 1) == 1;
}
void StoreFlag(const char* key, bool on) {
    PlayerPrefs::SetInt(key, on ? 1 : 0);
}

void Register(const char* id, const char* label) {
    engine::NotificationChannel channel;
    channel.id = id;
    channel.name = label;
    channel.description = label;
    channel.importance = engine::NotificationImportance::High;
    engine::Services::Notifications().RegisterChannel(channel);
}

void RegisterFood() {
    Register(NotificationManager::kFoodChannel, "Thornvale FOOD Channel");
}
void RegisterSupply() {
    Register(NotificationManager::kSupplyChannel, "Thornvale SUPPLY Channel");
}
void RegisterMyroom() {
    Register(NotificationManager::kMyroomChannel, "Thornvale MYROOM Channel");
}

// The division drops the fraction: 1.9 seconds gives 1, and 0.9 gives 0, which PassesHourRule then
// rejects.
long long WholeSeconds(engine::TimeSpan span) {
    return span.Ticks() / engine::TimeSpan::TicksPerSecond;
}

// A far-off moment from the server must not wrap into a short or negative delay.
int ClampSeconds(long long seconds) {
    // Only the upper end is limited; the callers have already passed PassesHourRule, so seconds is
    // at least 1.
    return static_cast<int>(std::min<long long>(seconds, std::numeric_limits<int>::max()));
}

// Step 0 counts as out of the tutorial, while the last step itself still counts as in: 891103
// gives false, 891104 gives true.
bool OutOfTutorial(const UserData& user) {
    return user.tutorial == 0 || user.tutorial > NotificationManager::kTutorialLastStep;
}

}  // namespace

NotificationManager* NotificationManager::Ins() {
    return engine::Singleton<NotificationManager>::Ins("_NotificationManager");
}

// The members hold their declared defaults until this reads the stored flags. pushNightDisturb is
// declared false but becomes true here when nothing is stored.
void NotificationManager::InitNotificationManager() {
    pushOnOff = ReadFlag(kPushOnOffFlag);
    pushReward = ReadFlag(kPushRewardFlag);
    pushFood = ReadFlag(kPushFoodFlag);
    pushSupply = ReadFlag(kPushSupplyFlag);
    pushGve = ReadFlag(kPushGveFlag);
    pushMyroom = ReadFlag(kPushMyroomFlag);
    pushNightDisturb = ReadFlag(kPushNightDisturbFlag);
    pushPayLimit = ReadFlag(kPushPayLimitFlag);
    // A channel is registered only when the kind's own switch is on too, since PushNotification
    // takes a missing channel as switched off.
    if (pushOnOff) {
        if (pushReward)
            Register(kRewardChannel, "Thornvale REWARD Channel");
        if (pushFood)
            RegisterFood();
        if (pushSupply)
            RegisterSupply();
        if (pushGve)
            Register(kGveChannel, "Thornvale GVE Channel");
        if (pushMyroom)
            RegisterMyroom();
        if (pushPayLimit)
            Register(kPayLimitChannel, "Thornvale PAYLIMIT Channel");
    }
    engine::Services::Notifications().CancelAll();
}

// Switching off keeps the per-kind members and their stored flags, so switching on again brings
// back just the channels that were chosen.
void NotificationManager::SetPushOnOff(bool on) {
    pushOnOff = on;
    StoreFlag(kPushOnOffFlag, on);
    auto& service = engine::Services::Notifications();
    if (!on) {
        service.CancelAll();
        service.DeleteChannel(kFoodChannel);
        service.DeleteChannel(kSupplyChannel);
        service.DeleteChannel(kMyroomChannel);
        return;
    }
    if (pushFood)
        RegisterFood();
    if (pushSupply)
        RegisterSupply();
    if (pushMyroom)
        RegisterMyroom();
}

// While the main switch is off, turning this on only records the choice; the channel follows when
// SetPushOnOff turns the main switch on.
void NotificationManager::SetPushFoodOnOff(bool on) {
    pushFood = on;
    StoreFlag(kPushFoodFlag, on);
    if (!on) {
        engine::Services::Notifications().DeleteChannel(kFoodChannel);
    } else if (pushOnOff) {
        RegisterFood();
    }
}

void NotificationManager::SetPushSupplyOnOff(bool on) {
    pushSupply = on;
    StoreFlag(kPushSupplyFlag, on);
    if (!on) {
        engine::Services::Notifications().DeleteChannel(kSupplyChannel);
    } else if (pushOnOff) {
        RegisterSupply();
    }
}

void NotificationManager::SetPushMyroomOnOff(bool on) {
    pushMyroom = on;
    StoreFlag(kPushMyroomFlag, on);
    if (!on) {
        engine::Services::Notifications().DeleteChannel(kMyroomChannel);
    } else if (pushOnOff) {
        RegisterMyroom();
    }
}

// No channel belongs to this switch. PassesHourRule reads it at the next scheduling, so
// notifications already scheduled are not affected.
void NotificationManager::SetNightDisturbFlagOnOff(bool on) {
    pushNightDisturb = on;
    StoreFlag(kPushNightDisturbFlag, on);
}

void NotificationManager::PushNotification(int kind, int seconds) {
    if (kind < 0 || kind > 2)
        return;
    PushNotification(static_cast<NotificationKind>(kind), seconds);
}

void NotificationManager::PushNotification(NotificationKind kind, int seconds) {
    engine::LocalNotification notification;
    switch (kind) {
        case NotificationKind::FOOD:
            notification.channelId = kFoodChannel;
            notification.text = TextTranslator::GetText("LOCAL_PUSH_1");
            notification.smallIcon = "icon_2";
            break;
        case NotificationKind::SUPPLY:
            notification.channelId = kSupplyChannel;
            notification.text = TextTranslator::GetText("LOCAL_PUSH_3");
            notification.smallIcon = "icon_1";
            break;
        case NotificationKind::MYROOM:
            notification.channelId = kMyroomChannel;
            notification.text = TextTranslator::GetText("LOCAL_PUSH_2");
            notification.smallIcon = "icon_2";
            break;
        default:
            return;
    }
    // The switches act through the channels: a kind whose channel push or its own switch deleted is
    // not handed to the device, which would drop it.
    auto& service = engine::Services::Notifications();
    if (!service.HasChannel(notification.channelId))
        return;
    notification.title = TextTranslator::GetText("LOCAL_PUSH_TITLE");
    notification.largeIcon = "icon_0";
    service.ScheduleAfter(std::move(notification), std::chrono::seconds(seconds));
}

// A later call replaces the pending schedule, so there is at most one. It is held in memory only
// and does not survive a restart.
void NotificationManager::AddMyRoomNotification(int minutes) {
    if (minutes < 1) {
        myRoom_.reset();
        return;
    }
    myRoom_ = MyRoomSchedule{minutes, engine::DateTime::Now().AddMinutes(minutes)};
}

bool NotificationManager::PassesHourRule(const engine::DateTime& due, long long delaySeconds) const {
    // Under one second there is nothing left to wait for, whatever the night switch says.
    if (delaySeconds < 1)
        return false;
    if (!pushNightDisturb)
        return true;
    // Whole hours are compared, so 9:00 to 22:59 passes while 8:59 and 23:00 do not. A
    // notification outside these hours is dropped, not moved.
    return due.Hour() >= 9 && due.Hour() <= 22;
}

void NotificationManager::OnApplicationFocus(bool focused) {
    if (focused) {
        engine::Services::Notifications().CancelAll();
        return;
    }
    ScheduleWhileAway();
}

engine::DateTime NotificationManager::ServerTime() const {
    return environment.serverTime ? environment.serverTime() : engine::DateTime::Now();
}

void NotificationManager::ScheduleWhileAway() {
    ScheduleFood();
    ScheduleSupply();
    ScheduleMyRoom();
}

void NotificationManager::ScheduleFood() {
    if (!pushOnOff || !pushFood)
        return;
    UserDataManager* users = UserDataManager::Ins();
    if (!users || !users->userData || !OutOfTutorial(*users->userData))
        return;
    const UserData& user = *users->userData;
    InitGameManager* init = InitGameManager::Ins();
    if (!init)
        return;
    const ref_user_data* row = init->UserLevelRow(user.player_level);
    if (!row) {
        engine::Debug::LogWarning("NotificationManager: no level row for the capsule notification");
        return;
    }
    // Capsules already full: nothing will become due.
    if (user.power_capsule >= row->max_powerCapsule)
        return;
    // max_battery acts as the seconds per capsule, counted from power_capsule_time. With 7 of 10
    // capsules and 300 seconds each, 3 * 300 puts the full moment 900 seconds after that time; if
    // the server clock is 400 seconds past it, the delay is 500.
    const long long missing = row->max_powerCapsule - user.power_capsule;
    const engine::DateTime full =
        user.power_capsule_time.AddSeconds(static_cast<double>(missing * row->max_battery));
    const long long delay = WholeSeconds(full - ServerTime());
    if (PassesHourRule(full, delay))
        PushNotification(NotificationKind::FOOD, ClampSeconds(delay));
}

void NotificationManager::ScheduleSupply() {
    if (!pushOnOff || !pushSupply)
        return;
    UserDataManager* users = UserDataManager::Ins();
    if (!users || !users->userData || !OutOfTutorial(*users->userData))
        return;
    // One reading of the clock serves both the filter and the delays, so each kept end lies ahead.
    // One less than a second ahead still gives a delay of 0 and is dropped by PassesHourRule.
    const engine::DateTime now = engine::DateTime::Now();
    std::vector<engine::DateTime> ends;
    for (const p_supplyinfo& supply : users->data_p_Supplyinfo_List) {
        if (supply.end_time > now)
            ends.push_back(supply.end_time);
    }
    std::stable_sort(ends.begin(), ends.end());
    for (const engine::DateTime& end : ends) {
        const long long delay = WholeSeconds(end - now);
        if (PassesHourRule(end, delay))
            PushNotification(NotificationKind::SUPPLY, ClampSeconds(delay));
    }
}

// The switches are not tested here as in the other two schedulers: a kind that is switched off has
// no channel, so PushNotification stops it.
void NotificationManager::ScheduleMyRoom() {
    if (!myRoom_)
        return;
    // Widened before multiplying, so that a large minute count does not overflow int; ClampSeconds
    // then limits the result.
    const long long delay = static_cast<long long>(myRoom_->minutes) * 60;
    if (PassesHourRule(myRoom_->due, delay))
        PushNotification(NotificationKind::MYROOM, ClampSeconds(delay));
}

// --- push ---

PushManager* PushManager::Ins() {
    return engine::Singleton<PushManager>::Ins("_PushManager");
}

namespace {

// The "_Test" twin of a topic carries the test pushes: only a development build listens to it.
void SubscribeTopic(engine::PushService& push, const std::string& topic, bool on) {
    const bool development = Define::Ins().gameServerType == GameServerType::DEVELOPMENT;
    if (on) {
        push.Subscribe(topic);
        if (development)
            push.Subscribe(topic + "_Test");
    } else {
        // Leaving covers the twin in each build, so a subscription made by a development build
        // does not linger.
        push.Unsubscribe(topic);
        push.Unsubscribe(topic + "_Test");
    }
}

}  // namespace

void PushManager::init() {
    if (initialized_)
        return;
    // A second pass would add the handlers again, and each message would be handled twice.
    initialized_ = true;
    auto& push = engine::Services::Push();
    // The service hands events over through the main-thread queue, so the handlers run on the loop.
    push.AddTokenHandler([](const std::string& token) {
        // Looked up per event rather than captured, so an event that arrives after the manager is
        // gone is ignored.
        if (PushManager* self = engine::Singleton<PushManager>::Existing())
            self->OnTokenReceived({}, token);
    });
    push.AddMessageHandler([](const engine::PushMessage& message) {
        if (PushManager* self = engine::Singleton<PushManager>::Existing())
            self->OnMessageReceived({}, message);
    });
    SubscribeTopic(push, "Notice", true);
}

void PushManager::PushOn() {
    auto& push = engine::Services::Push();
    SubscribeTopic(push, "All", true);
    // The same stored flag that SetPushOnOff writes. NotificationManager's member and channels are
    // not changed here; InitNotificationManager applies the flag when it next runs.
    PlayerPrefs::SetInt(NotificationManager::kPushOnOffFlag, 1);
}

void PushManager::PushOff() {
    auto& push = engine::Services::Push();
    SubscribeTopic(push, "All", false);
    PlayerPrefs::SetInt(NotificationManager::kPushOnOffFlag, 0);
}

void PushManager::NightPushOn() {
    auto& push = engine::Services::Push();
    SubscribeTopic(push, "Night", true);
    // Inverted against the other flags: 0 is stored when the night topic is joined, 1 when it is
    // left.
    PlayerPrefs::SetInt(kNightBtnState, 0);
}

void PushManager::NightPushOff() {
    auto& push = engine::Services::Push();
    SubscribeTopic(push, "Night", false);
    PlayerPrefs::SetInt(kNightBtnState, 1);
}

void PushManager::OnTokenReceived(const std::string& /*sender*/, const std::string& /*token*/) {
    // The device token is not sent anywhere.
}

std::string PushManager::LineBreaks(std::string text) {
    return Common::UnescapeLineBreaks(text);
}

void PushManager::OnMessageReceived(const std::string& /*sender*/, const engine::PushMessage& message) {
    // In the start scene the whole message is ignored. With the hook unset no scene matches, and
    // messages are handled.
    if (environment.currentScene && environment.currentScene() == "StartScene")
        return;
    if (!message.from.empty())
        engine::Debug::LogDebug("PushManager: message from " + message.from);
    for (const auto& [key, value] : message.data) {
        // Ends the handling at once: entries visited before it have taken effect, later ones have
        // not.
        if (key == "Clear")
            return;
        if (key == "Check") {
            if (environment.loadScene) {
                std::string text = LineBreaks(value);
                // Popup and text are copied into the callback, which may run after this call has
                // ended and the message is gone.
                auto popup = environment.touchPopup;
                environment.loadScene("StartScene", [popup, text] {
                    if (popup)
                        popup(text);
                });
            }
        } else if (key == "Notice") {
            if (environment.touchPopup)
                environment.touchPopup(LineBreaks(value));
        }
    }
}
