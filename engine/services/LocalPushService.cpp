/*
 * Plays the push service and the notification tray inside the process. Messages and refreshed
 * tokens go through completions_, and their handler lists are read when the delivery runs, so a
 * handler added in between still hears the event. Notifications need no queue: their channel must
 * be registered first, Schedule then stores the entry, and it stays pending until FireDue is
 * called with a late enough time.
 */
#include "engine/services/LocalPushService.h"

#include <algorithm>
#include <utility>

#include "engine/core/Debug.h"

namespace engine {

LocalPushService::LocalPushService(MainThreadQueue& queue) : completions_(queue) {}

void LocalPushService::AddTokenHandler(TokenHandler handler) {
    if (!handler) {
        return;
    }
    // Copied, not moved, because the delivery below needs the handler too. That delivery calls
    // just this one, so earlier handlers don't hear the token again.
    tokenHandlers_.push_back(handler);
    // A newly registered handler hears the current token, as from the platform after registration.
    completions_.Deliver([handler, token = token_] { handler(token); });
}

void LocalPushService::AddMessageHandler(MessageHandler handler) {
    if (handler) {
        messageHandlers_.push_back(std::move(handler));
    }
}

// Messages still waiting for delivery find an empty list and reach nobody, but the first token
// call queued by AddTokenHandler holds its own handler copy and is not withdrawn.
void LocalPushService::ClearHandlers() {
    tokenHandlers_.clear();
    messageHandlers_.clear();
}

void LocalPushService::Subscribe(const std::string& topic) {
    topics_.insert(topic);
    topicLog_.push_back("+" + topic);
}

void LocalPushService::Unsubscribe(const std::string& topic) {
    topics_.erase(topic);
    topicLog_.push_back("-" + topic);
}

void LocalPushService::InjectMessage(PushMessage message) {
    // Handlers are looked up when the message reaches the main thread, never on the sender's thread.
    completions_.Deliver([this, message = std::move(message)] {
        // Iterating a copy lets a handler add or clear handlers without invalidating this loop.
        auto handlers = messageHandlers_;
        for (auto& handler : handlers) {
            handler(message);
        }
    });
}

bool LocalPushService::InjectTopicMessage(const std::string& topic, PushMessage message) {
    if (!IsSubscribed(topic)) {
        return false;
    }
    // A sender already given is kept; otherwise topic news yields /topics/news.
    if (message.from.empty()) {
        message.from = "/topics/" + topic;
    }
    InjectMessage(std::move(message));
    return true;
}

void LocalPushService::RefreshToken(std::string token) {
    token_ = std::move(token);
    DeliverToken();
}

void LocalPushService::DeliverToken() {
    completions_.Deliver([this, token = token_] {
        auto handlers = tokenHandlers_;
        for (auto& handler : handlers) {
            handler(token);
        }
    });
}

// ---- LocalNotificationService ----

LocalNotificationService::LocalNotificationService()
    : clock_([] { return std::chrono::system_clock::now(); }) {}

void LocalNotificationService::RegisterChannel(const NotificationChannel& channel) {
    channels_[channel.id] = channel;
}

void LocalNotificationService::DeleteChannel(const std::string& channelId) {
    channels_.erase(channelId);
    // The platform drops what was pending on a deleted channel.
    auto onChannel = [&](const Scheduled& s) { return s.notification.channelId == channelId; };
    scheduled_.erase(std::remove_if(scheduled_.begin(), scheduled_.end(), onChannel), scheduled_.end());
}

int LocalNotificationService::Schedule(LocalNotification notification,
                                       std::chrono::system_clock::time_point fireTime) {
    // A refused notification uses up no id, so accepted ones run 1, 2, 3 and cannot be mistaken
    // for -1.
    if (!HasChannel(notification.channelId)) {
        Debug::LogWarning("LocalNotificationService: no channel \"" + notification.channelId + "\"");
        return -1;
    }
    notification.fireTime = fireTime;
    const int id = nextId_++;
    scheduled_.push_back(Scheduled{id, std::move(notification)});
    return id;
}

int LocalNotificationService::ScheduleAfter(LocalNotification notification, std::chrono::seconds delay) {
    return Schedule(std::move(notification), clock_() + delay);
}

void LocalNotificationService::CancelAll() {
    scheduled_.clear();
    shown_.clear();
    ++cancelAllCount_;
}

std::size_t LocalNotificationService::FireDue(std::chrono::system_clock::time_point now) {
    std::size_t fired = 0;
    for (auto it = scheduled_.begin(); it != scheduled_.end();) {
        // The limit is inclusive: with entries due at 10, 20 and 30, a call at 20 moves two and
        // leaves one.
        if (it->notification.fireTime <= now) {
            shown_.push_back(std::move(*it));
            it = scheduled_.erase(it);
            ++fired;
        } else {
            ++it;
        }
    }
    return fired;
}

}  // namespace engine
