#include "engine/services/Services.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/services/LocalAnalytics.h"
#include "engine/services/LocalChat.h"
#include "engine/services/LocalDevice.h"
#include "engine/services/LocalSignInService.h"

namespace engine {
namespace {

class ServicesTest : public ::testing::Test {
  protected:
    void SetUp() override { local = &Services::Reset(); }
    void TearDown() override { Services::Reset(); }
    const LocalServices* local = nullptr;
};

TEST_F(ServicesTest, ResetInstallsFreshLocalsAndDropsQueuedCompletions) {
    Services::Analytics().LogEvent("login", {{"player_uid", 1234}});
    ASSERT_EQ(local->analytics->Events().size(), 1u);
    const auto* param = local->analytics->Events()[0].Find("player_uid");
    ASSERT_NE(param, nullptr);
    ASSERT_TRUE(std::holds_alternative<std::int64_t>(param->value));  // an integer stays an integer
    EXPECT_EQ(std::get<std::int64_t>(param->value), 1234);

    bool ran = false;
    Services::SignIn().SignIn([&](const SignInResult&) { ran = true; });
    const auto& fresh = Services::Reset();
    Services::Update();
    EXPECT_FALSE(ran);
    EXPECT_TRUE(fresh.analytics->Events().empty());
    EXPECT_EQ(&Services::Analytics(), fresh.analytics.get());
}

TEST_F(ServicesTest, SwappedServiceIsWhatGameCodeReaches) {
    class CountingAnalytics : public AnalyticsService {
      public:
        void LogEvent(const std::string&, std::vector<AnalyticsParameter>) override { ++events; }
        void SetUserId(const std::string&) override {}
        int events = 0;
    };
    auto counting = std::make_shared<CountingAnalytics>();
    Services::Set(counting);
    Services::Set(std::shared_ptr<AnalyticsService>());  // a null service is ignored
    Services::Analytics().LogEvent("login");
    EXPECT_EQ(counting->events, 1);
    EXPECT_TRUE(local->analytics->Events().empty());
}

TEST_F(ServicesTest, UpdateRunsThreadCompletionsThenServicesChatClients) {
    local->signIn->Async().SetDelivery(Delivery::FromThread);
    std::vector<std::string> log;
    Services::SignIn().SignIn([&](const SignInResult& r) { log.push_back("signed in " + r.account.userId); });
    local->signIn->Async().JoinWorkers();

    struct Listener : ChatListener {
        std::vector<std::string>* log;
        void DebugReturn(ChatDebugLevel, const std::string&) override {}
        void OnDisconnected() override {}
        void OnConnected() override { log->push_back("chat connected"); }
        void OnChatStateChange(ChatState) override {}
        void OnGetMessages(const std::string&, const std::vector<std::string>&,
                           const std::vector<std::string>&) override {}
        void OnPrivateMessage(const std::string&, const std::string&, const std::string&) override {}
        void OnSubscribed(const std::vector<std::string>&, const std::vector<bool>&) override {}
        void OnUnsubscribed(const std::vector<std::string>&) override {}
        void OnStatusUpdate(const std::string&, int, bool, const std::string&) override {}
        void OnUserSubscribed(const std::string&, const std::string&) override {}
        void OnUserUnsubscribed(const std::string&, const std::string&) override {}
    } listener;
    listener.log = &log;
    auto chat = Services::Chat().CreateClient(listener);
    chat->Connect("app", "1.0", ChatAuthValues{"100"});
    EXPECT_TRUE(log.empty());

    Services::Update();
    EXPECT_EQ(log,
              (std::vector<std::string>{"signed in " + local->signIn->Account().userId, "chat connected"}));
}

TEST_F(ServicesTest, DeviceQuitIsVisibleToTheLoop) {
    Services::Device().Quit();
    EXPECT_TRUE(Services::Device().QuitRequested());
    EXPECT_EQ(local->device->QuitCount(), 1);
}

}  // namespace
}  // namespace engine
