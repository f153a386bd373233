// The notification switches and channels, what losing focus schedules (switches, tutorial, the hour
// rule, delays below a second), cancelling on focus, and the push topics and data messages.
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "boot/Define.h"
#include "data/InitGameManager.h"
#include "data/NotificationManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/Debug.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/services/testing/ServicesFixture.h"

namespace {

using engine::DateTime;
using engine::PlayerPrefs;

// Pins both clocks, the game's DateTime and the notification service's, to the same noon, so that
// expected delays are exact numbers. Tests set switches and player data, call
// OnApplicationFocus(false) and compare what Scheduled() lists.
class NotifyTest : public engine::testing::ServicesFixture {
  protected:
    // 2026-06-01 12:00:00 on a UTC device.
    const DateTime kNow{2026, 6, 1, 12, 0, 0};
    // The instant of kNow on the system clock. The service reads it through a lambda, and
    // Scheduled() measures its delays from it.
    std::chrono::system_clock::time_point deviceNow;

    void SetUp() override {
        ServicesFixture::SetUp();
        // The switches live in PlayerPrefs, and a missing key counts as on for the channel
        // switches, so clearing them gives the default state.
        PlayerPrefs::DeleteAll();
        // With no offset the local hour equals the UTC hour, which the hour rule cases depend on.
        DateTime::SetLocalOffset(engine::TimeSpan(0));
        const std::int64_t utc = kNow.Ticks();
        DateTime::SetClock([utc] { return utc; });
        // The value is marked as UTC before the conversion, so that it is taken as it stands and
        // matches the ticks given to the DateTime clock.
        deviceNow = std::chrono::system_clock::time_point(std::chrono::milliseconds(
            DateTime::SpecifyKind(kNow, engine::DateTimeKind::Utc).ToUnixTimeMilliseconds()));
        services().notifications->SetClock([this] { return deviceNow; });
        users = UserDataManager::Ins();
        // These managers are reached through Ins() and can hold data from an earlier test, so the
        // user, the expeditions and the level table are emptied.
        users->userData.reset();
        users->data_p_Supplyinfo_List.clear();
        InitGameManager::Ins()->data_ref_user_data_list.clear();
        manager = NotificationManager::Ins();
        // Zero minutes clears a room notice that is still pending.
        manager->AddMyRoomNotification(0);
    }
    void TearDown() override {
        // The replaced clock and offset are global to the process, so they are undone before the
        // fixture's own clean-up.
        DateTime::SetClock(nullptr);
        DateTime::ResetLocalOffset();
        PlayerPrefs::DeleteAll();
        ServicesFixture::TearDown();
    }

    // A player out of the tutorial whose capsules are full `capsuleSeconds` after now (server time = now).
    void Player(int tutorial, int capsuleSeconds) {
        UserData user;
        user.player_level = 5;
        user.tutorial = tutorial;
        user.power_capsule = 8;
        // The player holds 8 of 10 capsules, and the two missing ones take 300 seconds each. For
        // capsuleSeconds = 600 the stored time is now, and 2 * 300 seconds later the capsules are
        // full.
        user.power_capsule_time = kNow.AddSeconds(capsuleSeconds - 2 * 300);
        users->userData = user;
        ref_user_data row;
        // Must equal player_level above, as the row for the player's level supplies the capsule
        // maximum.
        row.user_level = 5;
        row.max_powerCapsule = 10;
        row.max_battery = 300;
        InitGameManager::Ins()->data_ref_user_data_list = {row};
    }
    void Supply(DateTime end) {
        p_supplyinfo s;
        s.end_time = end;
        users->data_p_Supplyinfo_List.push_back(s);
    }

    // What a test compares of a scheduled notice: its channel and the whole seconds from deviceNow
    // until it fires. The defaulted comparison lets whole vectors be checked at once, order
    // included.
    struct Seen {
        std::string channel;
        long long seconds;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> Scheduled() const {
        std::vector<Seen> out;
        for (const auto& s : services().notifications->ScheduledNotifications()) {
            out.push_back({s.notification.channelId, std::chrono::duration_cast<std::chrono::seconds>(
                                                         s.notification.fireTime - deviceNow)
                                                         .count()});
        }
        return out;
    }

    UserDataManager* users = nullptr;
    NotificationManager* manager = nullptr;
};

TEST_F(NotifyTest, InitRegistersChannelsBySwitchAndCancelsEverything) {
    struct Case {
        const char* name;
        // Switch keys stored as 0 before the manager starts; keys not listed stay absent and so
        // count as on.
        std::vector<const char*> offKeys;
        std::vector<std::string> channels;
    };
    const Case cases[] = {
        {"all on by default",
         {},
         {"TQ_FOOD_CHANNEL", "TQ_GVE_CHANNEL", "TQ_MYROOM_CHANNEL", "TQ_PAYLIMIT_CHANNEL",
          "TQ_REWARD_CHANNEL", "TQ_SUPPLY_CHANNEL"}},
        {"push off registers nothing", {"pushOnOffFlag"}, {}},
        {"food and gve off",
         {"pushFoodFlag", "pushGveFlag"},
         {"TQ_MYROOM_CHANNEL", "TQ_PAYLIMIT_CHANNEL", "TQ_REWARD_CHANNEL", "TQ_SUPPLY_CHANNEL"}},
        {"reward, supply, myroom, paylimit off",
         {"pushRewardFlag", "pushSupplyFlag", "pushMyroomFlag", "pushPayLimitFlag"},
         {"TQ_FOOD_CHANNEL", "TQ_GVE_CHANNEL"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& service = *services().notifications;
        // Iterates over a copy, because DeleteChannel changes the service's own collection during
        // the loop. The clean-up is needed since channels from the case before would otherwise be
        // counted.
        for (const auto& [id, channel] :
             std::map<std::string, engine::NotificationChannel>(service.Channels())) {
            service.DeleteChannel(id);
        }
        PlayerPrefs::DeleteAll();
        for (const char* key : c.offKeys)
            PlayerPrefs::SetInt(key, 0);
        // Taken just before the call, so the check below finds exactly one CancelAll per
        // initialisation, whatever ran earlier.
        const int cancels = service.CancelAllCount();
        manager->InitNotificationManager();
        std::vector<std::string> ids;
        for (const auto& [id, channel] : service.Channels()) {
            ids.push_back(id);
            EXPECT_EQ(channel.importance, engine::NotificationImportance::High);
            EXPECT_EQ(channel.name, channel.description);
        }
        // The expected lists are in alphabetical order of id, the order in which the channels are
        // read.
        EXPECT_EQ(ids, c.channels);
        EXPECT_EQ(service.CancelAllCount(), cancels + 1);
    }
    // Relies on the last case, which leaves the food channel registered; at() would throw if it
    // were absent.
    EXPECT_EQ(services().notifications->Channels().at("TQ_FOOD_CHANNEL").name, "Thornvale FOOD Channel");
}

TEST_F(NotifyTest, SwitchesStoreAndAddOrDropChannels) {
    auto& service = *services().notifications;
    manager->InitNotificationManager();
    manager->SetPushFoodOnOff(false);
    // The fallback of 1 is the opposite of the expected value, so a switch that was never stored
    // fails the check. The other reads here work the same way.
    EXPECT_EQ(PlayerPrefs::GetInt("pushFoodFlag", 1), 0);
    EXPECT_FALSE(service.HasChannel("TQ_FOOD_CHANNEL"));

    manager->SetPushOnOff(false);
    EXPECT_EQ(PlayerPrefs::GetInt("pushOnOffFlag", 1), 0);
    EXPECT_FALSE(service.HasChannel("TQ_SUPPLY_CHANNEL"));
    EXPECT_FALSE(service.HasChannel("TQ_MYROOM_CHANNEL"));
    EXPECT_TRUE(service.HasChannel("TQ_REWARD_CHANNEL"));  // only the client's own channels go

    manager->SetPushSupplyOnOff(true);  // push is off: stored, not registered
    EXPECT_EQ(PlayerPrefs::GetInt("pushSupplyFlag", 0), 1);
    EXPECT_FALSE(service.HasChannel("TQ_SUPPLY_CHANNEL"));

    // Turning push back on consults the stored single switches: supply was stored as 1 while push
    // was off, MyRoom was never changed, and food is still 0.
    manager->SetPushOnOff(true);  // food stays off
    EXPECT_TRUE(service.HasChannel("TQ_SUPPLY_CHANNEL"));
    EXPECT_TRUE(service.HasChannel("TQ_MYROOM_CHANNEL"));
    EXPECT_FALSE(service.HasChannel("TQ_FOOD_CHANNEL"));

    manager->SetPushMyroomOnOff(false);
    EXPECT_FALSE(service.HasChannel("TQ_MYROOM_CHANNEL"));
    EXPECT_EQ(PlayerPrefs::GetInt("pushMyroomFlag", 1), 0);
    manager->SetNightDisturbFlagOnOff(true);
    EXPECT_EQ(PlayerPrefs::GetInt("pushNightDisturbFlag", 0), 1);
}

TEST_F(NotifyTest, LosingFocusSchedulesBySwitchesTutorialAndNightRule) {
    struct Case {
        const char* name;
        std::vector<const char*> offKeys;
        bool night;
        // The border lies between 891103, which still counts as in the tutorial, and 891104, which
        // is past it. Zero counts as past it too.
        int tutorial;
        // Zero means full right now. A negative value removes the level row, so that no food
        // notice is possible in that case.
        int capsuleSeconds;            // from now
        std::vector<int> supplyHours;  // end hours today (now is 12:00)
        int myroomMinutes;
        // In scheduling order: food, then expeditions by end time, then MyRoom. An end at 14:00 is
        // 2 * 3600 = 7200 seconds away, and 30 room minutes are 1800.
        std::vector<Seen> expected;
    };
    const Case cases[] = {
        {"everything on",
         {},
         false,
         0,
         600,
         {14},
         30,
         {{"TQ_FOOD_CHANNEL", 600}, {"TQ_SUPPLY_CHANNEL", 7200}, {"TQ_MYROOM_CHANNEL", 1800}}},
        {"push off leaves only MyRoom",
         {"pushOnOffFlag"},
         false,
         0,
         600,
         {14},
         30,
         {{"TQ_MYROOM_CHANNEL", 1800}}},
        {"food off", {"pushFoodFlag"}, false, 0, 600, {14}, 0, {{"TQ_SUPPLY_CHANNEL", 7200}}},
        {"supply off", {"pushSupplyFlag"}, false, 0, 600, {14}, 0, {{"TQ_FOOD_CHANNEL", 600}}},
        {"in the tutorial only MyRoom", {}, false, 891103, 600, {14}, 30, {{"TQ_MYROOM_CHANNEL", 1800}}},
        {"past the tutorial", {}, false, 891104, 600, {}, 0, {{"TQ_FOOD_CHANNEL", 600}}},
        {"capsules due now schedule nothing", {}, false, 0, 0, {}, 0, {}},
        {"three expeditions in end order",
         {},
         false,
         0,
         -1,
         {20, 13, 15},
         0,
         {{"TQ_SUPPLY_CHANNEL", 3600}, {"TQ_SUPPLY_CHANNEL", 10800}, {"TQ_SUPPLY_CHANNEL", 28800}}},
        {"ended expeditions are skipped", {}, false, 0, -1, {11, 13}, 0, {{"TQ_SUPPLY_CHANNEL", 3600}}},
        {"quiet night drops 23:00 and keeps 22:00",
         {},
         true,
         0,
         -1,
         {22, 23},
         0,
         {{"TQ_SUPPLY_CHANNEL", 36000}}},
        {"no quiet night keeps 23:00", {}, false, 0, -1, {23}, 0, {{"TQ_SUPPLY_CHANNEL", 39600}}},
        {"quiet night drops a MyRoom due at 08:00 tomorrow", {}, true, 0, -1, {}, 20 * 60, {}},
        {"quiet night keeps a MyRoom due at 09:00 tomorrow",
         {},
         true,
         0,
         -1,
         {},
         21 * 60,
         {{"TQ_MYROOM_CHANNEL", 21 * 3600}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::DeleteAll();
        for (const char* key : c.offKeys)
            PlayerPrefs::SetInt(key, 0);
        // Written before InitNotificationManager, which takes the switches from the stored values.
        PlayerPrefs::SetInt("pushNightDisturbFlag", c.night ? 1 : 0);
        // Channels registered by earlier cases stay, since initialising with push off adds none
        // and removes none. "push off leaves only MyRoom" therefore needs a case before it that
        // registered the MyRoom channel.
        manager->InitNotificationManager();
        Player(c.tutorial, c.capsuleSeconds < 0 ? 0 : c.capsuleSeconds);
        // Player() always adds a level row, so it has to be taken out afterwards.
        if (c.capsuleSeconds < 0)
            InitGameManager::Ins()->data_ref_user_data_list.clear();
        users->data_p_Supplyinfo_List.clear();
        for (int hour : c.supplyHours)
            Supply(DateTime(2026, 6, 1, hour, 0, 0));
        // Called even with zero, which drops the notice left pending by the case before.
        manager->AddMyRoomNotification(c.myroomMinutes);
        manager->OnApplicationFocus(false);
        EXPECT_EQ(Scheduled(), c.expected);
        // Regaining focus cancels everything scheduled, which also leaves the service empty for
        // the next case.
        manager->OnApplicationFocus(true);
        EXPECT_TRUE(services().notifications->ScheduledNotifications().empty());
    }
}

// With the quiet night on, hours 9 to 22 pass: 22:59:59 is still allowed and 23:00:00 is not,
// 8:59:59 is refused and 9:00:00 passes. The second argument is the delay, and zero fails at any
// hour, with the quiet night on or off.
TEST_F(NotifyTest, HourRuleEdges) {
    // Set on the manager directly, so no stored switch or initialisation is involved.
    manager->pushNightDisturb = true;
    EXPECT_TRUE(manager->PassesHourRule(DateTime(2026, 6, 1, 22, 59, 59), 10));
    EXPECT_FALSE(manager->PassesHourRule(DateTime(2026, 6, 1, 23, 0, 0), 10));
    EXPECT_FALSE(manager->PassesHourRule(DateTime(2026, 6, 1, 8, 59, 59), 10));
    EXPECT_TRUE(manager->PassesHourRule(DateTime(2026, 6, 1, 9, 0, 0), 10));
    EXPECT_FALSE(manager->PassesHourRule(DateTime(2026, 6, 1, 12, 0, 0), 0));
    manager->pushNightDisturb = false;
    EXPECT_TRUE(manager->PassesHourRule(DateTime(2026, 6, 1, 3, 0, 0), 1));
    EXPECT_FALSE(manager->PassesHourRule(DateTime(2026, 6, 1, 3, 0, 0), 0));
}

TEST_F(NotifyTest, MyRoomStaysPendingAndFocusCancelsShownOnes) {
    manager->InitNotificationManager();
    manager->AddMyRoomNotification(1);
    manager->OnApplicationFocus(false);
    ASSERT_EQ(Scheduled(), (std::vector<Seen>{{"TQ_MYROOM_CHANNEL", 60}}));
    const auto& n = services().notifications->ScheduledNotifications()[0].notification;
    EXPECT_EQ(n.title, TextTranslator::GetText("LOCAL_PUSH_TITLE"));
    EXPECT_EQ(n.text, TextTranslator::GetText("LOCAL_PUSH_2"));
    EXPECT_EQ(n.largeIcon, "icon_0");
    EXPECT_EQ(n.smallIcon, "icon_2");
    // One second past the notice's 60, so it moves from scheduled to shown. deviceNow itself does
    // not move.
    services().notifications->FireDue(deviceNow + std::chrono::seconds(61));
    ASSERT_EQ(services().notifications->Shown().size(), 1u);

    manager->OnApplicationFocus(true);
    EXPECT_TRUE(services().notifications->Shown().empty());
    manager->OnApplicationFocus(false);  // still pending: scheduled again
    EXPECT_EQ(Scheduled().size(), 1u);
    manager->OnApplicationFocus(true);
    // Cancelling on focus leaves the room notice pending, so it takes this zero to end it.
    manager->AddMyRoomNotification(0);
    manager->OnApplicationFocus(false);
    EXPECT_TRUE(Scheduled().empty());

    // Schedules nothing, as the single supply entry expected below confirms.
    manager->PushNotification(7, 10);  // not a kind
    manager->PushNotification(1, 10);
    EXPECT_EQ(Scheduled(), (std::vector<Seen>{{"TQ_SUPPLY_CHANNEL", 10}}));
    EXPECT_EQ(services().notifications->ScheduledNotifications()[0].notification.smallIcon, "icon_1");
}

// MyRoom's notice is scheduled whatever the switches, so push or the MyRoom switch turned off keeps it
// off only by its deleted channel: losing focus then hands the device nothing and warns of nothing.
TEST_F(NotifyTest, ADeletedChannelKeepsTheRoomsNoticeOffWithoutAWarning) {
    const struct {
        const char* name;
        // A pointer to the member function, so that both switches go through the same steps.
        void (NotificationManager::*switchOff)(bool);
    } cases[] = {
        {"push off", &NotificationManager::SetPushOnOff},
        {"MyRoom off", &NotificationManager::SetPushMyroomOnOff},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Brings back the defaults, so initialising registers the channels again after the case
        // before has turned its switch off.
        PlayerPrefs::DeleteAll();
        manager->InitNotificationManager();
        (manager->*c.switchOff)(false);
        manager->AddMyRoomNotification(30);
        std::vector<std::string> warnings;
        // SetSink returns the sink it replaces. The new one writes to a local vector, so the old
        // one must be back before this loop pass ends.
        auto previous = engine::Debug::SetSink([&](engine::LogLevel level, std::string_view line) {
            if (level >= engine::LogLevel::Warning)
                warnings.emplace_back(line);
        });
        manager->OnApplicationFocus(false);
        // Goes past the focus path, to show that a direct request for the deleted channel is
        // dropped quietly as well.
        manager->PushNotification(NotificationKind::MYROOM, 10);  // the developer panel's button
        engine::Debug::SetSink(previous);
        EXPECT_TRUE(Scheduled().empty());
        EXPECT_EQ(warnings, std::vector<std::string>{});
        manager->OnApplicationFocus(true);
    }
}

// Replaces the scene and popup calls of PushManager with recorders, so that a test reads from
// `events` what a message led to and in which order.
class PushTest : public NotifyTest {
  protected:
    void SetUp() override {
        NotifyTest::SetUp();
        push = PushManager::Ins();
        // Reads the member at the time of the call, so a test can change `scene` between messages.
        push->environment.currentScene = [this] { return scene; };
        // Keeps the completion callback without running it. The scene counts as loaded only when a
        // test calls pendingLoad.
        push->environment.loadScene = [this](const std::string& name, std::function<void()> loaded) {
            events.push_back("load " + name);
            pendingLoad = std::move(loaded);
        };
        push->environment.touchPopup = [this](const std::string& text) { events.push_back("popup " + text); };
        // Comes after the environment is filled in, so that the recorders are in place from the
        // start.
        push->init();
    }
    void Deliver(engine::PushMessage message) {
        services().push->InjectMessage(std::move(message));
        Step();
    }
    PushManager* push = nullptr;
    std::string scene = "MainLobby";
    std::vector<std::string> events;
    std::function<void()> pendingLoad;
};

TEST_F(PushTest, TopicsFollowTheSwitches) {
    auto& service = *services().push;
    EXPECT_TRUE(service.IsSubscribed("Notice"));
    EXPECT_TRUE(service.IsSubscribed("Notice_Test"));
    push->PushOn();
    push->NightPushOn();
    EXPECT_EQ(PlayerPrefs::GetInt("pushOnOffFlag", -1), 1);
    // nightBtnState runs the other way round from pushOnOffFlag: 0 is stored when night push is on
    // and 1 when it is off. The fallback of -1 tells a missing key from both.
    EXPECT_EQ(PlayerPrefs::GetInt("nightBtnState", -1), 0);
    EXPECT_EQ(service.Topics(),
              (std::set<std::string>{"All", "All_Test", "Night", "Night_Test", "Notice", "Notice_Test"}));
    push->PushOff();
    push->NightPushOff();
    EXPECT_EQ(PlayerPrefs::GetInt("pushOnOffFlag", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("nightBtnState", -1), 1);
    // The notice topics belong to neither switch and stay subscribed.
    EXPECT_EQ(service.Topics(), (std::set<std::string>{"Notice", "Notice_Test"}));
}

TEST_F(PushTest, TestTopicsOnlyUnderTheDevelopmentConfiguration) {
    auto& service = *services().push;
    const GameServerType before = Define::Ins().gameServerType;
    // Switched after SetUp, so it affects the four calls below and not the notice topics that are
    // already subscribed.
    Define::Ins().gameServerType = GameServerType::LIVE;
    push->PushOff();
    push->NightPushOff();
    push->PushOn();
    push->NightPushOn();
    // The setting is shared by the whole process, so it is put back before the checks.
    Define::Ins().gameServerType = before;
    EXPECT_TRUE(service.IsSubscribed("All"));
    EXPECT_TRUE(service.IsSubscribed("Night"));
    EXPECT_FALSE(service.IsSubscribed("All_Test"));
    EXPECT_FALSE(service.IsSubscribed("Night_Test"));
}

TEST_F(PushTest, DataMessagesOnTheLoop) {
    struct Case {
        const char* name;
        std::string scene;
        // A list of pairs and not a map, because the order matters and a key may occur twice, as
        // Notice does in the first case.
        std::vector<std::pair<std::string, std::string>> data;
        std::vector<std::string> expected;
    };
    // "a\\nb" reaches the manager as a backslash and the letter n, the two characters a sender
    // would type, and is shown as a real line break.
    const Case cases[] = {
        {"notice, clear, notice shows the first only",
         "MainLobby",
         {{"Notice", "one"}, {"Clear", ""}, {"Notice", "two"}},
         {"popup one"}},
        {"line breaks", "MainLobby", {{"Notice", "a\\nb"}}, {"popup a\nb"}},
        {"unknown keys are ignored", "MainLobby", {{"Other", "x"}, {"Notice", "y"}}, {"popup y"}},
        {"the start screen ignores messages", "StartScene", {{"Notice", "x"}}, {}},
        {"no data", "MainLobby", {}, {}},
        {"check loads the start scene, the popup waits for it",
         "MainLobby",
         {{"Check", "up\\ndate"}},
         {"load StartScene"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        // Emptied for each case, so that what remains after the loop comes from the last one.
        pendingLoad = nullptr;
        scene = c.scene;
        engine::PushMessage message;
        message.from = "sender-1";
        message.data = c.data;
        services().push->InjectMessage(message);
        EXPECT_TRUE(events.empty());  // nothing off the loop
        Step();
        EXPECT_EQ(events, c.expected);
    }
    // Depends on the "Check" case being last in the table, since it is the one that asks for a
    // scene load.
    ASSERT_TRUE(pendingLoad);
    pendingLoad();
    // The popup text was held back until the start scene reported itself loaded, and its line
    // break is converted as well.
    EXPECT_EQ(events.back(), "popup up\ndate");
}

}  // namespace

namespace {

// The largest int in minutes is 2,147,483,647 * 60 = 128,849,018,820 seconds, too much for a
// 32-bit int and, at more than 4,000 years, also for a 64-bit count of nanoseconds.
TEST_F(NotifyTest, AFarMyRoomDelayDoesNotWrap) {
    manager->InitNotificationManager();
    manager->AddMyRoomNotification(std::numeric_limits<int>::max());
    manager->OnApplicationFocus(false);
    ASSERT_EQ(Scheduled().size(), 1u);
    // Asks just for a time ahead of now and not for the exact delay, as a wrapped value could come
    // out negative.
    EXPECT_GT(Scheduled()[0].seconds, 0);
}

}  // namespace
