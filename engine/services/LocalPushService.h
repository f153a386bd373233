// In-process push messaging and local notifications. Tests inject received messages (from any
// thread), refresh the token, and read the topics and the scheduled notifications.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/services/Completions.h"
#include "engine/services/PushService.h"

namespace engine {

class LocalPushService : public PushService {
  public:
    explicit LocalPushService(MainThreadQueue& queue = MainThreadQueue::Main());

    void AddTokenHandler(TokenHandler handler) override;
    void AddMessageHandler(MessageHandler handler) override;
    void ClearHandlers() override;
    void Subscribe(const std::string& topic) override;
    void Unsubscribe(const std::string& topic) override;
    std::string Token() const override { return token_; }

    // --- control for tests ---
    // A message arrives; handlers see it at the next drain of the main-thread queue. Thread-safe
    // with the default Queued delivery.
    void InjectMessage(PushMessage message);
    // A message sent to a topic reaches this device only while it is subscribed.
    bool InjectTopicMessage(const std::string& topic, PushMessage message);
    // The service issued a new token; token handlers hear of it.
    void RefreshToken(std::string token);
    const std::set<std::string>& Topics() const { return topics_; }
    bool IsSubscribed(const std::string& topic) const { return topics_.count(topic) > 0; }
    // "+topic" and "-topic" in call order.
    const std::vector<std::string>& TopicLog() const { return topicLog_; }
    Completions& Async() { return completions_; }

  private:
    void DeliverToken();

    Completions completions_;
    std::string token_ = "local-push-token-1";
    std::vector<TokenHandler> tokenHandlers_;
    std::vector<MessageHandler> messageHandlers_;
    std::set<std::string> topics_;
    std::vector<std::string> topicLog_;
};

class LocalNotificationService : public NotificationService {
  public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    struct Scheduled {
        int id = 0;
        LocalNotification notification;
    };

    LocalNotificationService();

    void RegisterChannel(const NotificationChannel& channel) override;
    void DeleteChannel(const std::string& channelId) override;
    bool HasChannel(const std::string& id) const override { return channels_.count(id) > 0; }
    int Schedule(LocalNotification notification, std::chrono::system_clock::time_point fireTime) override;
    int ScheduleAfter(LocalNotification notification, std::chrono::seconds delay) override;
    void CancelAll() override;

    // --- control for tests ---
    // The device clock that delays count from (system time by default).
    void SetClock(Clock clock) { clock_ = std::move(clock); }
    const std::map<std::string, NotificationChannel>& Channels() const { return channels_; }
    // Scheduled notifications in the order they were scheduled.
    const std::vector<Scheduled>& ScheduledNotifications() const { return scheduled_; }
    // Notifications that have fired and sit in the tray.
    const std::vector<Scheduled>& Shown() const { return shown_; }
    // Moves every notification due at `now` to the tray; returns how many fired.
    std::size_t FireDue(std::chrono::system_clock::time_point now);
    int CancelAllCount() const { return cancelAllCount_; }

  private:
    Clock clock_;
    std::map<std::string, NotificationChannel> channels_;
    std::vector<Scheduled> scheduled_;
    std::vector<Scheduled> shown_;
    int nextId_ = 1;
    int cancelAllCount_ = 0;
};

}  // namespace engine
