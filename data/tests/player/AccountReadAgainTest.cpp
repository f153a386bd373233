// The account read again ("api/Common/getUserDataNeoEX") when it goes missing too: it is sent once more;
// the player hears of it once, and not at all when the lost change before it has been told already;
// the read always ends, so no screen waits on it.
#include <gtest/gtest.h>

#include "data/tests/player/PlayerTestSupport.h"
#include "engine/platform/Http.h"
// Last: the HTTP library they bring in defines names the client headers use.
#include "boot/tests/DevServerCall.h"
#include "boot/tests/MisbehavingServer.h"

namespace {

using Reply = boot_test::MisbehavingServer::Answer;
constexpr const char* kRead = "/api/Common/getUserDataNeoEX";

class AccountReadAgainTest : public playertest::ManagerTest {
  public:
    void SetUp() override {
        ManagerTest::SetUp();
        engine().AddFrameHook(engine::FramePhase::Services, [] { engine::HttpClient::Ins().Poll(); });
        Define::Ins().replyBodyLimitBytes = 1 << 20;
    }
    void TearDown() override {
        engine::HttpClient::Ins().AbortAll();
        ManagerTest::TearDown();
    }
};

TEST_F(AccountReadAgainTest, AMissingReadGoesOnceMoreAndIsToldOnce) {
    const playertest::Json account = boot_test::SeededAccount(1042);
    ASSERT_TRUE(account.is_object());
    const Reply lost = Reply::Huge(2 << 20), failed = Reply::Status(502), read = Reply::Reply(account);
    const struct {
        const char* name;
        bool afterALostChange;  // the read follows a change whose reply was lost (and told)
        std::vector<Reply> reads;
        std::vector<std::string> told;
        int sent;
        bool copied;
    } cases[] = {
        {"answered", false, {read}, {}, 1, true},
        {"nothing told before, lost twice", false, {lost, lost}, {"key:NETWORK_ERROR"}, 2, false},
        {"nothing told before, answered the second time",
         false,
         {failed, read},
         {"key:NETWORK_ERROR"},
         2,
         true},
        {"after a lost change, lost twice", true, {lost, failed}, {"key:NETWORK_ERROR"}, 2, false},
        {"after a lost change, answered the second time", true, {lost, read}, {"key:NETWORK_ERROR"}, 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A server of each case's own: it answers by the count of the requests it has had.
        boot_test::MisbehavingServer server;
        Define::Ins().SetWebServerPath(server.BaseUrl());
        server.Answers(kRead, c.reads);
        server.Answers("/api/Unit/SetUnitPieceEX", {Reply::Status(502)});
        ServerCallHooks::Ins().lossTold = false;
        manager().userData.reset();
        shown.clear();
        if (c.afterALostChange) {
            // A change whose reply never came readable: the road tells it and reads the account again.
            ServerCall change("AccountReadAgainTest", "api/Unit/SetUnitPieceEX");
            change.form = {{"player_uid", 1042}};
            manager().StartCoroutine(RunServerCall(std::move(change)));
        } else {
            manager().StartCoroutine(manager().UpdateData(std::function<void()>()));
        }
        ASSERT_TRUE(StepUntil([&] {
            return server.Requests(kRead) == c.sent && engine::HttpClient::Ins().ActiveCount() == 0;
        })) << "the read ends, answered or not";
        Step(30);
        EXPECT_EQ(server.Requests(kRead), c.sent);
        EXPECT_EQ(shown, c.told);
        EXPECT_EQ(manager().userData.has_value(), c.copied);
    }
}

}  // namespace
