// The server-call routine on the frame loop against a development server process over loopback.
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "boot/Define.h"
#include "boot/GameTimeManager.h"
#include "boot/ServerCall.h"
#include "boot/tests/DevServerProcess.h"
#include "boot/tests/MisbehavingServer.h"
#include "boot/tests/TestConfig.h"
#include "engine/platform/Http.h"
#include "engine/testing/EngineFixture.h"

namespace {

using Outcome = ServerCallResult::Outcome;
using nlohmann::json;

// Runs whole server calls as routines on the engine's frame loop, against a development server
// process or a scripted faulty one, and checks what reached the handlers. A test points Define at
// a server, starts RunServerCall with a ServerCall, then steps frames until the call's done
// handler has raised ended_; the outcome, the copied data and the popup texts are then read from
// the fixture's members. SetUp replaces process-wide hooks with lambdas that write into the
// fixture, so TearDown has to put the saved ones back.
class ServerCallEndToEndTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Define::Configure(boot_test::DevConfigPath());
        // Polling the HTTP client from a frame phase ties the transfers to the frames a test
        // steps, so StepUntil drives both the routine and its request.
        engine().AddFrameHook(engine::FramePhase::Services, [] { engine::HttpClient::Ins().Poll(); });
        // The hooks are one shared object. The copy is taken before anything is overwritten, so it
        // also undoes hooks that a single test sets later, such as network_check or retry_popup.
        hooks_ = ServerCallHooks::Ins();
        // Both popups write into shown_, so a test that expects one exact entry also rules out a
        // second popup of either kind.
        ServerCallHooks::Ins().timestamp_popup = [this](std::string_view key) {
            shown_.push_back(std::string(key));
        };
        ServerCallHooks::Ins().failure_popup = [this](const PopupText& p) { shown_.push_back(p.text); };
    }
    void TearDown() override {
        // No log line may carry key material.
        for (const auto& [level, line] : LogLines()) {
            // These checks read the key and the salt from Define, so they have to run before
            // Define::shutdown below.
            EXPECT_EQ(line.find(Define::Ins().aesKey), std::string::npos) << line;
            EXPECT_EQ(line.find(Define::Ins().salt), std::string::npos) << line;
        }
        // Open transfers are aborted before the hooks and Define are taken down, so that none is
        // still in flight while its surroundings are dismantled.
        engine::HttpClient::Ins().AbortAll();
        engine::DateTime::SetClock(nullptr);
        // The lambdas from SetUp capture this and the hooks outlive the fixture; left in place
        // they would point at a destroyed object.
        ServerCallHooks::Ins() = hooks_;
        Define::shutdown();
        EngineFixture::TearDown();
    }

    void UseServer(const boot_test::DevServerProcess& server) {
        // A port of zero fails here, before a URL is built from the server. Only the address is
        // passed on, so the caller must keep the server object alive during the call.
        ASSERT_GT(server.port(), 0);
        Define::Ins().SetWebServerPath(server.base_url());
    }

    // The test path: echoes "player_uid" and "data_container" under code 1, or -1 in scenario "error".
    ServerCall TestCall() {
        ServerCall call("TestScene", "api/Test/EncrypteAPI_Test");
        call.form["player_uid"] = 1042;
        // In nlohmann's brace syntax a list of key and value pairs becomes an object, so this is
        // [{"id":1},{"id":2}]: an array of two objects.
        call.form["data_container"] = json::array({{{"id", 1}}, {{"id", 2}}});
        // at throws when the key is missing, which leaves copied_ as it was. The reply is const
        // here, so the array is copied out of it.
        call.copy = [this](const json& reply) { copied_ = reply.at("data_container"); };
        call.popups[-1] = PopupText::Key("POPUP_TEST_FAILED");
        call.done = [this](const ServerCallResult& r) {
            // result_ is stored before ended_ goes up, and the tests wait on ended_, so result_
            // holds a value once such a wait has succeeded. The handler runs once for each
            // attempt, not once for each call.
            result_ = r;
            ++ended_;
        };
        return call;
    }

    std::vector<std::string> shown_;
    // A default json is null, so is_null() after a call shows that nothing was copied.
    json copied_;
    std::optional<ServerCallResult> result_;
    int ended_ = 0;

  private:
    ServerCallHooks hooks_;
};

TEST_F(ServerCallEndToEndTest, ACopyMayTakeALargeReplyWithoutCopyingIt) {
    boot_test::DevServerProcess server;
    UseServer(server);
    ServerCall call = TestCall();
    // Taking json& instead of const json& is what lets the handler move the array out of the
    // reply.
    call.copy = [this](json& reply) { copied_ = std::move(reply.at("data_container")); };
    engine().StartRoutine(RunServerCall(std::move(call)));
    ASSERT_TRUE(StepUntil([this] { return ended_ == 1; }));
    EXPECT_EQ(copied_.size(), 2u);
    // nlohmann's json is null after being moved from. Finding that null in the result shows that
    // copy worked on the same reply that done receives, not on a duplicate.
    EXPECT_TRUE(result_->reply.at("data_container").is_null());
}

TEST_F(ServerCallEndToEndTest, ReadsTheFixturesResultCodeAndCopiesOnCodeOne) {
    boot_test::DevServerProcess server;
    UseServer(server);
    engine().StartRoutine(RunServerCall(TestCall()));
    ASSERT_TRUE(StepUntil([this] { return ended_ == 1; }));
    EXPECT_EQ(result_->outcome, Outcome::Success);
    EXPECT_EQ(result_->code, 1);
    // The server echoes the form's array, so the expected value is exactly what TestCall put in.
    EXPECT_EQ(copied_, json::parse(R"([{"id":1},{"id":2}])"));
    EXPECT_TRUE(shown_.empty());
}

TEST_F(ServerCallEndToEndTest, AFailureCodeShowsItsPopupAndCopiesNothing) {
    boot_test::DevServerProcess server({"--scenario", "error"});
    UseServer(server);
    engine().StartRoutine(RunServerCall(TestCall()));
    ASSERT_TRUE(StepUntil([this] { return ended_ == 1; }));
    // A code of -1 is a reply that was read and understood, hence Failure and not ServerFailure or
    // TransportError.
    EXPECT_EQ(result_->outcome, Outcome::Failure);
    EXPECT_EQ(result_->code, -1);
    EXPECT_EQ(shown_, std::vector<std::string>{"POPUP_TEST_FAILED"});
    EXPECT_TRUE(copied_.is_null());
}

TEST_F(ServerCallEndToEndTest, TheNetworkCheckRunsToItsEndBeforeTheRequestIsSent) {
    boot_test::DevServerProcess server;
    UseServer(server);
    int check_frames = 0;
    bool sent_after_check = false;
    // This check takes three frames to finish, and the counter goes up after each resume. A call
    // that did not wait for it would send while the count is still below 3.
    ServerCallHooks::Ins().network_check = [&check_frames]() -> engine::Routine {
        for (int i = 0; i < 3; ++i) {
            co_await engine::NextFrame{};
            ++check_frames;
        }
    };
    ServerCall call = TestCall();
    // The count is compared at the moment of sending. A look after the call has ended could find 3
    // even if the check had finished too late.
    call.sent = [&] { sent_after_check = check_frames == 3; };
    engine().StartRoutine(RunServerCall(std::move(call)));
    ASSERT_TRUE(StepUntil([this] { return ended_ == 1; }));
    EXPECT_TRUE(sent_after_check);
    EXPECT_EQ(result_->outcome, Outcome::Success);
}

TEST_F(ServerCallEndToEndTest, ARefusedRequestTimeShowsTheTimestampPopup) {
    boot_test::DevServerProcess server({"--time-tolerance", "60"});
    UseServer(server);
    // The device clock is an hour behind.
    const int64_t skewed = engine::DateTime::UtcNow().AddHours(-1).Ticks();
    // The ticks are worked out once, beforehand, so the device clock stands still at that value
    // until TearDown resets it.
    engine::DateTime::SetClock([skewed] { return skewed; });
    engine().StartRoutine(RunServerCall(TestCall()));
    ASSERT_TRUE(StepUntil([this] { return ended_ == 1; }));
    EXPECT_EQ(result_->outcome, Outcome::TimestampRefused);
    EXPECT_EQ(shown_, std::vector<std::string>{"WARNING_TIMESTAMP"});
    EXPECT_TRUE(copied_.is_null());
}

// A read changes nothing the server holds: its lost reply needs no word (a call that changes the
// account is told, ClientCallLossTest).
TEST_F(ServerCallEndToEndTest, ATransportErrorOfAReadEndsSilently) {
    // Declared outside the block because the number has to outlive the server that supplied it.
    int port = 0;
    {
        boot_test::DevServerProcess server;
        port = server.port();
    }  // stopped: nothing listens on the port any more
    ASSERT_GT(port, 0);
    Define::Ins().SetWebServerPath("http://127.0.0.1:" + std::to_string(port) + "/");
    ServerCall call = TestCall();
    // Only the path differs from TestCall; its copy and done handlers stay, so the checks below
    // can tell which of them ran.
    call.path = "api/Common/GetServerTimeEX";
    engine().StartRoutine(RunServerCall(std::move(call)));
    ASSERT_TRUE(StepUntil([this] { return ended_ == 1; }));
    EXPECT_EQ(result_->outcome, Outcome::TransportError);
    EXPECT_TRUE(shown_.empty());
    EXPECT_TRUE(copied_.is_null());
}

TEST_F(ServerCallEndToEndTest, AnHttpErrorPageIsAServerFailureWithItsStatus) {
    boot_test::DevServerProcess server;
    UseServer(server);
    ServerCall call = TestCall();
    call.path = "api/Nothing/HereEX";  // 404
    engine().StartRoutine(RunServerCall(std::move(call)));
    ASSERT_TRUE(StepUntil([this] { return ended_ == 1; }));
    // A 404 comes from a server that was reached and did answer, which is why this is not a
    // TransportError.
    EXPECT_EQ(result_->outcome, Outcome::ServerFailure);
    EXPECT_TRUE(Logged(engine::LogLevel::Error, {"TestScene", "api/Nothing/HereEX", "status 404"}));
}

TEST_F(ServerCallEndToEndTest, AReplyToADestroyedOwnerRunsNoHandler) {
    boot_test::DevServerProcess server;
    UseServer(server);
    auto* owner = engine::GameObject::Create("Owner");
    auto* component = owner->AddComponent<engine::Component>();
    bool sent = false;
    ServerCall call = TestCall();
    call.sent = [&sent] { sent = true; };
    // The routine is started on the component, not on the engine as in the other tests, so that
    // its life is bound to the owner.
    component->StartCoroutine(RunServerCall(std::move(call)));
    // No frame has been stepped yet: the routine runs up to its first wait inside StartCoroutine,
    // and the request is already out. Without this check the test would also pass for a call that
    // had sent nothing.
    ASSERT_TRUE(sent);
    engine::Destroy(owner);
    // The transfer itself still completes; the stopped routine must not read it.
    ASSERT_TRUE(StepUntil([] { return engine::HttpClient::Ins().ActiveCount() == 0; }));
    // A few more frames give a routine that had survived its owner the time to run its handlers
    // before they are counted.
    Step(5);
    EXPECT_EQ(ended_, 0);
    EXPECT_TRUE(copied_.is_null());
}

TEST_F(ServerCallEndToEndTest, TheGameTimerTakesTheServersTime) {
    boot_test::DevServerProcess server;
    UseServer(server);
    GameTimeManager::SetGameTimer();
    ASSERT_TRUE(StepUntil([] { return GameTimeManager::Ins()->IsSet(); }));
    const double offset = (GameTimeManager::Ins()->GetGameTime() - engine::DateTime::UtcNow()).TotalSeconds();
    // The offset can have either sign, so its size is compared. Both clocks belong to the same
    // machine, and five seconds leave room for the round trip.
    EXPECT_LT(std::abs(offset), 5.0);
}

// A server that misbehaves: each fault ends the call on the transport-error or server-failure road,
// with nothing copied, within the configured time-out.
TEST_F(ServerCallEndToEndTest, AMisbehavingServerEndsTheCallOnItsRoad) {
    using Answer = boot_test::MisbehavingServer::Answer;
    boot_test::MisbehavingServer server;
    boot_test::MisbehavingServer elsewhere;  // where a followed redirect would post the envelope
    // This server would accept a redirected call and count it. It has to exist before the table
    // below, which builds the redirect target from its address.
    elsewhere.Answers("/api/Test/EncrypteAPI_Test", {Answer::Status(200)});
    struct Case {
        const char* name;
        Answer answer;
        Outcome outcome;
        const char* logged;
    };
    // The text "imeout" matches the word with a capital or a small first letter. Status 307 asks a
    // client to repeat the request with the same method and body, so following it would hand the
    // envelope to the other server.
    const Case cases[] = {
        {"never answers", Answer::Hold(), Outcome::TransportError, "imeout"},
        {"trickles bytes", Answer::Trickle(), Outcome::TransportError, "imeout"},
        {"answers 500", Answer::Status(500), Outcome::ServerFailure, "status 500"},
        {"redirects", Answer::Redirect(elsewhere.BaseUrl() + "api/Test/EncrypteAPI_Test"),
         Outcome::ServerFailure, "status 307"},
        {"sends a huge body", Answer::Huge(4096), Outcome::TransportError, "above the limit of 1024 bytes"},
    };
    // 80 ms keeps the two time-out cases short. The limit of 1024 bytes is the number the last
    // case looks for in the log, and its body of 4096 is four times as large.
    Define::Ins().httpTimeoutMs = 80;
    Define::Ins().replyBodyLimitBytes = 1024;
    Define::Ins().SetWebServerPath(server.BaseUrl());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.Answers("/api/Test/EncrypteAPI_Test", {c.answer});
        // Reset for each case, so that the wait and the null check speak of this call and not of
        // the one before.
        ended_ = 0;
        copied_ = json();
        engine().StartRoutine(RunServerCall(TestCall()));
        ASSERT_TRUE(StepUntil([this] { return ended_ == 1; }));
        EXPECT_EQ(result_->outcome, c.outcome);
        EXPECT_TRUE(copied_.is_null());
        EXPECT_TRUE(Logged(engine::LogLevel::Warning, {"TestScene", c.logged}));
    }
    EXPECT_EQ(elsewhere.Requests("/api/Test/EncrypteAPI_Test"), 0) << "the envelope went where no one named";
}

// A call the start-up cannot go on without shows the retry popup on each failure and sends again
// once it has closed, until a reply is read.
TEST_F(ServerCallEndToEndTest, ACallThatMustBeReadIsSentAgainAfterTheRetryPopup) {
    using Answer = boot_test::MisbehavingServer::Answer;
    boot_test::MisbehavingServer server;
    const json reply = {{"data", json::array({{{"rt", 1}}})}, {"data_container", json::array({1, 2})}};
    // The answers are used in order: a status 500, a reply whose "data" is a string and so holds
    // no result code, then a readable one. The first two each lead to a retry popup.
    server.Answers("/api/Test/EncrypteAPI_Test",
                   {Answer::Status(500), Answer::Reply(json{{"data", "not rows"}}), Answer::Reply(reply)});
    Define::Ins().SetWebServerPath(server.BaseUrl());
    std::vector<std::function<void()>> retries;
    // The test plays the player: the callback is stored and not called, so the test decides when
    // the popup closes.
    ServerCallHooks::Ins().retry_popup = [&retries](std::function<void()> on_retry) {
        retries.push_back(std::move(on_retry));
    };
    ServerCall call = TestCall();
    call.retry_until_read = true;
    engine().StartRoutine(RunServerCall(std::move(call)));
    for (int failure = 1; failure <= 2; ++failure) {
        ASSERT_TRUE(StepUntil([&] { return retries.size() == static_cast<size_t>(failure); }));
        // Time passes with the popup open. The request count must still equal the failure number,
        // 1 and then 2, because only the stored callback may send again.
        RunSeconds(5.0);
        EXPECT_EQ(server.Requests("/api/Test/EncrypteAPI_Test"), failure)
            << "nothing is sent while the popup waits";
        retries.back()();
    }
    // done runs for the two failed attempts and for the one that is read, which makes three.
    ASSERT_TRUE(StepUntil([&] { return ended_ == 3; }));
    EXPECT_EQ(result_->outcome, Outcome::Success);
    EXPECT_EQ(copied_, json::array({1, 2}));
    EXPECT_EQ(retries.size(), 2u);
}

// A server that keeps answering what cannot be read is asked a bounded number of times: the last
// attempt says so and ends the call as it ended (it used to be sent again at every touch).
TEST_F(ServerCallEndToEndTest, UnreadableRepliesAreSentAgainOnlyUpToTheCallsBound) {
    using Answer = boot_test::MisbehavingServer::Answer;
    boot_test::MisbehavingServer server;
    const json reply = {{"data", json::array({{{"rt", 1}}})}, {"data_container", json::array({1, 2})}};
    // The first three answers use up the bound of 3. The fourth could be read, so a call that went
    // past its bound would end in Success and be noticed.
    server.Answers("/api/Test/EncrypteAPI_Test",
                   {Answer::Status(500), Answer::Reply(json{{"data", "not rows"}}), Answer::Status(502),
                    Answer::Reply(reply)});
    Define::Ins().SetWebServerPath(server.BaseUrl());
    std::vector<std::function<void()>> retries;
    ServerCallHooks::Ins().retry_popup = [&retries](std::function<void()> on_retry) {
        retries.push_back(std::move(on_retry));
    };
    std::vector<bool> offeredAgain;
    ServerCall call = TestCall();
    call.retry_until_read = true;
    call.unread_tries = 3;
    // This replaces TestCall's handler, so it has to keep result_ and ended_ up to date itself. It
    // also notes, at each end, whether another try is to follow.
    call.done = [&](const ServerCallResult& r) {
        result_ = r;
        ++ended_;
        offeredAgain.push_back(r.retrying);
    };
    engine().StartRoutine(RunServerCall(std::move(call)));
    // A bound of 3 tries leaves two retries, one after failure 1 and one after failure 2.
    for (int failure = 1; failure <= 2; ++failure) {
        ASSERT_TRUE(StepUntil([&] { return retries.size() == static_cast<size_t>(failure); }));
        EXPECT_TRUE(shown_.empty()) << "no word before the bound";
        retries.back()();
    }
    ASSERT_TRUE(StepUntil([&] { return ended_ == 3; }));
    // Running on after the third end gives a fourth request or a third popup the time to show up,
    // if there were one.
    RunSeconds(2.0);
    EXPECT_EQ(offeredAgain, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(result_->outcome, Outcome::ServerFailure);
    EXPECT_EQ(retries.size(), 2u) << "no popup after the last try";
    EXPECT_EQ(shown_, std::vector<std::string>{"NETWORK_ERROR"});
    EXPECT_EQ(server.Requests("/api/Test/EncrypteAPI_Test"), 3);
    EXPECT_TRUE(copied_.is_null());
}

}  // namespace
