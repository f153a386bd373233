// Push messaging (device token, topics, data messages) and local notifications (channels and
// scheduled notifications). Push events reach the game's handlers on the main thread.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct PushMessage {
    std::string from;  // sender id; may be empty
    std::string messageId;
    // Data entries in the order the sender wrote them; handlers go through them in that order.
    std::vector<std::pair<std::string, std::string>> data;
    std::string notificationTitle;
    std::string notificationBody;
};

class PushService {
  public:
    using TokenHandler = std::function<void(const std::string& token)>;
    using MessageHandler = std::function<void(const PushMessage& message)>;
    virtual ~PushService() = default;

    // Handlers are kept for the run; the current token is delivered to a new token handler.
    virtual void AddTokenHandler(TokenHandler handler) = 0;
    virtual void AddMessageHandler(MessageHandler handler) = 0;
    virtual void ClearHandlers() = 0;
    virtual void Subscribe(const std::string& topic) = 0;
    virtual void Unsubscribe(const std::string& topic) = 0;
    virtual std::string Token() const = 0;
};

enum class NotificationImportance { None, Low, Default, High };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;
};

struct LocalNotification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    std::string channelId;
    std::chrono::system_clock::time_point fireTime;  // filled in when scheduled
};

class NotificationService {
  public:
    virtual ~NotificationService() = default;

    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    virtual void DeleteChannel(const std::string& channelId) = 0;
    virtual bool HasChannel(const std::string& channelId) const = 0;
    // Schedules and returns the notification's id; -1 when its channel is not registered.
    virtual int Schedule(LocalNotification notification, std::chrono::system_clock::time_point fireTime) = 0;
    virtual int ScheduleAfter(LocalNotification notification, std::chrono::seconds delay) = 0;
    // Cancels every scheduled notification and removes the shown ones.
    virtual void CancelAll() = 0;
};

}  // namespace engine
