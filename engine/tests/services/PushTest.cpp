#include "engine/services/LocalPushService.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

using namespace std::chrono_literals;

class PushTest : public ::testing::Test {
  protected:
    PushTest() : push(queue) {
        push.AddMessageHandler([this](const PushMessage& m) { received.push_back(m); });
    }
    MainThreadQueue queue;
    LocalPushService push;
    std::vector<PushMessage> received;
};

TEST_F(PushTest, TopicMessagesReachOnlySubscribedDevices) {
    push.Subscribe("Notice");
    push.Subscribe("All");
    push.Unsubscribe("All");
    EXPECT_EQ(push.TopicLog(), (std::vector<std::string>{"+Notice", "+All", "-All"}));
    EXPECT_TRUE(push.IsSubscribed("Notice"));
    EXPECT_FALSE(push.IsSubscribed("All"));

    EXPECT_FALSE(push.InjectTopicMessage("All", PushMessage{}));
    PushMessage notice;
    notice.data = {{"Notice", "hello"}};
    EXPECT_TRUE(push.InjectTopicMessage("Notice", notice));
    queue.Drain();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].from, "/topics/Notice");
}

TEST_F(PushTest, MessageFromAnotherThreadArrivesAtDrainWithItsDataInOrder) {
    PushMessage message;
    message.from = "sender-42";
    // Not alphabetical: the order the sender wrote must survive.
    message.data = {{"Notice", "a"}, {"Clear", ""}, {"Check", "b"}};
    std::thread worker([&] { push.InjectMessage(message); });
    worker.join();
    EXPECT_TRUE(received.empty());
    queue.Drain();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].from, "sender-42");
    ASSERT_EQ(received[0].data.size(), 3u);
    EXPECT_EQ(received[0].data[0].first, "Notice");
    EXPECT_EQ(received[0].data[1].first, "Clear");
    EXPECT_EQ(received[0].data[2].first, "Check");
}

TEST_F(PushTest, TokenHandlerHearsTheCurrentTokenThenEachRefresh) {
    std::vector<std::string> tokens;
    push.AddTokenHandler([&](const std::string& t) { tokens.push_back(t); });
    push.RefreshToken("token-2");
    queue.Drain();
    EXPECT_EQ(tokens, (std::vector<std::string>{"local-push-token-1", "token-2"}));
    EXPECT_EQ(push.Token(), "token-2");
}

class NotificationTest : public ::testing::Test {
  protected:
    NotificationTest() {
        notifications.SetClock([this] { return now; });
        notifications.RegisterChannel({"FOOD", "Food Channel", "Food Channel", NotificationImportance::High});
        notifications.RegisterChannel(
            {"SUPPLY", "Supply Channel", "Supply Channel", NotificationImportance::High});
    }
    static LocalNotification On(const std::string& channel) {
        LocalNotification n;
        n.title = "title";
        n.text = "text";
        n.smallIcon = "icon_2";
        n.largeIcon = "icon_0";
        n.channelId = channel;
        return n;
    }
    std::chrono::system_clock::time_point now = std::chrono::system_clock::time_point{} + 1000h;
    LocalNotificationService notifications;
};

TEST_F(NotificationTest, ScheduledAfterADelayOrAtATimeAndListedInOrder) {
    const int a = notifications.ScheduleAfter(On("FOOD"), 90s);
    const int b = notifications.Schedule(On("SUPPLY"), now + 10min);
    ASSERT_GT(a, 0);
    ASSERT_GT(b, a);
    const auto& list = notifications.ScheduledNotifications();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].notification.fireTime, now + 90s);
    EXPECT_EQ(list[0].notification.smallIcon, "icon_2");
    EXPECT_EQ(list[1].notification.channelId, "SUPPLY");
    EXPECT_EQ(notifications.Channels().at("FOOD").importance, NotificationImportance::High);
}

TEST_F(NotificationTest, UnknownOrDeletedChannelSchedulesNothing) {
    EXPECT_EQ(notifications.ScheduleAfter(On("MYROOM"), 60s), -1);
    notifications.ScheduleAfter(On("FOOD"), 60s);
    notifications.ScheduleAfter(On("SUPPLY"), 60s);
    notifications.DeleteChannel("FOOD");
    EXPECT_EQ(notifications.ScheduleAfter(On("FOOD"), 60s), -1);
    ASSERT_EQ(notifications.ScheduledNotifications().size(), 1u);
    EXPECT_EQ(notifications.ScheduledNotifications()[0].notification.channelId, "SUPPLY");
}

TEST_F(NotificationTest, CancelAllRemovesScheduledAndShown) {
    notifications.ScheduleAfter(On("FOOD"), 30s);
    notifications.ScheduleAfter(On("SUPPLY"), 2h);
    EXPECT_EQ(notifications.FireDue(now + 1min), 1u);
    EXPECT_EQ(notifications.Shown().size(), 1u);
    EXPECT_EQ(notifications.ScheduledNotifications().size(), 1u);
    notifications.CancelAll();
    EXPECT_TRUE(notifications.Shown().empty());
    EXPECT_TRUE(notifications.ScheduledNotifications().empty());
    EXPECT_EQ(notifications.CancelAllCount(), 1);
}

}  // namespace
}  // namespace engine
