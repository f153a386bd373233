#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/services/testing/ServicesFixture.h"

namespace engine {
namespace {

std::vector<std::string>* g_log = nullptr;

// Stands for a screen that polls what the sign-in handed over.
class Watcher : public Component {
  public:
    void Update() override {
        if (signedIn && !seen) {
            seen = true;
            g_log->push_back("update saw sign-in in frame " + std::to_string(Time::frameCount()));
        }
    }
    void OnApplicationFocus(bool focused) override { g_log->push_back(focused ? "focus" : "no focus"); }
    bool signedIn = false;
    bool seen = false;
};

class ServicesLoopTest : public testing::ServicesFixture {
  protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        local = &services();
        g_log = &log;
    }
    void TearDown() override {
        g_log = nullptr;
        ServicesFixture::TearDown();
    }
    const LocalServices* local = nullptr;
    std::vector<std::string> log;
};

TEST_F(ServicesLoopTest, ThreadCompletionRunsInTheServicesPhaseBeforeComponentsUpdate) {
    auto* watcher = GameObject::Create("watcher")->AddComponent<Watcher>();
    Step();
    local->signIn->Async().SetDelivery(Delivery::Held);
    Services::SignIn().SignIn([&](const SignInResult& r) {
        log.push_back("completion in frame " + std::to_string(Time::frameCount()) + " for " +
                      r.account.userId);
        watcher->signedIn = true;
    });
    Step(3);
    EXPECT_TRUE(log.empty());  // held by the platform: nothing arrives however many frames pass

    local->signIn->Async().ReleaseHeld(/*fromThread=*/true);
    local->signIn->Async().JoinWorkers();
    const int next = Time::frameCount() + 1;
    Step();
    const std::string frame = std::to_string(next);
    EXPECT_EQ(log, (std::vector<std::string>{
                       "completion in frame " + frame + " for " + local->signIn->Account().userId,
                       "update saw sign-in in frame " + frame}));
}

TEST_F(ServicesLoopTest, ChatClientsAreServicedEveryFrame) {
    struct Listener : ChatListener {
        std::vector<std::string> got;
        void DebugReturn(ChatDebugLevel, const std::string&) override {}
        void OnDisconnected() override {}
        void OnConnected() override { got.push_back("connected"); }
        void OnChatStateChange(ChatState) override {}
        void OnGetMessages(const std::string& channel, const std::vector<std::string>&,
                           const std::vector<std::string>& messages) override {
            got.push_back(channel + ":" + messages.back());
        }
        void OnPrivateMessage(const std::string&, const std::string&, const std::string&) override {}
        void OnSubscribed(const std::vector<std::string>& channels, const std::vector<bool>&) override {
            got.push_back("subscribed " + channels[0]);
        }
        void OnUnsubscribed(const std::vector<std::string>&) override {}
        void OnStatusUpdate(const std::string&, int, bool, const std::string&) override {}
        void OnUserSubscribed(const std::string&, const std::string&) override {}
        void OnUserUnsubscribed(const std::string&, const std::string&) override {}
    } a, b;
    auto ca = Services::Chat().CreateClient(a);
    auto cb = Services::Chat().CreateClient(b);
    ca->Connect("app", "1.0", ChatAuthValues{"1"});
    cb->Connect("app", "1.0", ChatAuthValues{"2"});
    Step();
    ca->Subscribe({"World_1"});
    cb->Subscribe({"World_1"});
    Step();
    ca->PublishMessage("World_1", "hello");
    Step();
    EXPECT_EQ(b.got, (std::vector<std::string>{"connected", "subscribed World_1", "World_1:hello"}));
}

TEST_F(ServicesLoopTest, QuitAskedOfTheDeviceEndsTheLoop) {
    Services::Device().Quit();
    EXPECT_FALSE(engine().quitRequested());
    Step();
    EXPECT_TRUE(engine().quitRequested());
    EXPECT_EQ(local->device->QuitCount(), 1);
}

TEST_F(ServicesLoopTest, DeviceFocusReachesComponents) {
    GameObject::Create("watcher")->AddComponent<Watcher>();
    Step();
    local->device->SetFocus(false);
    local->device->SetFocus(true);
    EXPECT_EQ(log, (std::vector<std::string>{"no focus", "focus"}));
}

}  // namespace
}  // namespace engine
