// The chat log of a typed message: posted with the message's kind and text, never read; a guild
// message while the guild-chat event runs also refreshes the player's events, and nothing else does.
#include <gtest/gtest.h>

#include "boot/Define.h"
#include "boot/ServerCall.h"
#include "boot/tests/DevServerProcess.h"
#include "boot/tests/TestConfig.h"
#include "data/InitGameManager.h"
#include "data/UserDataManager.h"
#include "engine/platform/Http.h"
#include "engine/testing/EngineFixture.h"
#include "social/chat/PF_ChatCtr.h"

namespace {

class ChatLogTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        // The base fixture comes first, since the frame hook below is added to its engine.
        EngineFixture::SetUp();
        Define::Configure(boot_test::DevConfigPath());
        // Replaces the configured address with that of the server started for this test.
        Define::Ins().SetWebServerPath(server_.base_url());
        // Polls the HTTP client once a frame, so requests move on while the test steps frames.
        engine().AddFrameHook(engine::FramePhase::Services, [] { engine::HttpClient::Ins().Poll(); });
        // The hooks are shared by the whole process: they are saved, blanked for this test and put
        // back in TearDown, because the recorder captures this fixture.
        hooks_ = ServerCallHooks::Ins();
        ServerCallHooks::Ins() = ServerCallHooks{};
        ServerCallHooks::Ins().ended = [this](const ServerCall& call, const ServerCallResult&) {
            // Recorded when a call ends, so the order is that of completion.
            sent.push_back({call.path, call.form});
        };
        users = UserDataManager::Ins();
        users->player_uid = 55;
        users->userData.emplace();
        users->handoff.clear();
    }
    void TearDown() override {
        // Requests are dropped while the recorder and the configuration they may use still exist.
        engine::HttpClient::Ins().AbortAll();
        ServerCallHooks::Ins() = hooks_;
        Define::shutdown();
        EngineFixture::TearDown();
    }

    // As a member it is running before SetUp asks for its address and stops only after TearDown.
    boot_test::DevServerProcess server_;
    ServerCallHooks hooks_;
    UserDataManager* users = nullptr;
    std::vector<std::pair<std::string, Form>> sent;
};

TEST_F(ChatLogTest, AGuildMessageDuringTheGuildChatEventRefreshesTheEvents) {
    const engine::DateTime now(2027, 1, 2, 12, 0, 0);
    r_event event;
    event.event_id = chat::kGuildChatEvent;
    // The event runs from one day before now to one day after, so the last case falls exactly on
    // its opening moment.
    event.open_time = now.AddDays(-1);
    event.close_time = now.AddDays(1);
    InitGameManager::Ins()->data_r_event = {event};
    struct Case {
        int kind;
        engine::DateTime at;
        bool refreshes;
    };
    const std::vector<Case> cases = {
        {2, now, true},
        {1, now, false},             // a world message
        {2, now.AddDays(2), false},  // the event has closed
        {2, now.AddDays(-1), true},  // its first moment counts
    };
    for (const Case& c : cases) {
        sent.clear();
        auto log = users->StartCoroutine(chat::SendChatLog(55, c.kind, "hi", c.at));
        ASSERT_TRUE(StepUntil([&] { return log.IsDone(); }));
        // The refresh may end after the log's coroutine does. A timeout is not checked here, as
        // the count below reports it.
        StepUntil([&] { return sent.size() >= (c.refreshes ? 2u : 1u); });
        // A few more frames give an unwanted extra call the chance to show up.
        Step(3);
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent[0].first, chat::kChatLogPath);
        EXPECT_EQ(sent[0].second["messageType"], c.kind);
        EXPECT_EQ(sent[0].second["message"], "hi");
        EXPECT_EQ(sent.size(), c.refreshes ? 2u : 1u) << c.kind;
        // A failed EXPECT does not stop the test, so the size is checked again before the second
        // entry is read.
        if (c.refreshes && sent.size() > 1) {
            EXPECT_EQ(sent[1].first, "api/Event/Get_p_eventEX");
        }
    }
}

}  // namespace
