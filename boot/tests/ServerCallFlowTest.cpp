// The steps of one server call either side of the HTTP exchange, with the reply given by the test.
#include "boot/ServerCall.h"

#include <gtest/gtest.h>

#include "boot/RowReader.h"
#include "boot/tests/TestConfig.h"
#include "engine/core/Debug.h"

namespace {

using Outcome = ServerCallResult::Outcome;
using nlohmann::json;

// Checks the logic of a server call without a network. A test builds a ServerCall, hands it to a
// ServerCallFlow, calls Prepare for the request, then gives Complete a made-up reply and looks at
// the result and at what the handlers did. Prepare comes first, because encrypted replies are
// sealed with the time it returns. SetUp redirects the clock, the log sink and the popup hooks to
// the fixture's members, and TearDown restores them; NameCall supplies the common call that the
// tests adjust.
class ServerCallFlowTest : public boot_test::ConfiguredTest {
  protected:
    void SetUp() override {
        ConfiguredTest::SetUp();
        // Nothing has to listen at this address; it only gives Prepare a base to build the URL on.
        Define::Ins().SetWebServerPath("http://127.0.0.1:20080/");
        // The lambda reads now_ at each call, so a test moves the time simply by assigning to
        // now_.
        RequestTime::SetClock([this] { return now_.Ticks(); });
        // SetSink hands back the sink it replaces, which TearDown needs in order to restore it.
        // From here on log lines land in log_, where tests also count them.
        previous_sink_ = engine::Debug::SetSink(
            [this](engine::LogLevel, std::string_view line) { log_.emplace_back(line); });
        hooks_ = ServerCallHooks::Ins();
        // The prefixes record which road a popup took: "net:" for the timestamp popup, "key:" for
        // a failure popup given as a text key, "text:" for one given as plain text.
        ServerCallHooks::Ins().timestamp_popup = [this](std::string_view key) {
            shown_.push_back("net:" + std::string(key));
        };
        ServerCallHooks::Ins().failure_popup = [this](const PopupText& p) {
            shown_.push_back((p.is_key ? "key:" : "text:") + p.text);
        };
    }
    void TearDown() override {
        // The hooks, the sink and the clock hold lambdas that capture this, so they have to be
        // replaced before the fixture is destroyed.
        ServerCallHooks::Ins() = hooks_;
        engine::Debug::SetSink(previous_sink_);
        RequestTime::SetClock(nullptr);
        ConfiguredTest::TearDown();
    }

    // A call that copies "UserData" rows into `names_` (replacing them) and lists popups for -1.
    ServerCall NameCall() {
        ServerCall call("UserDataManager", "api/Common/getUserDataNeoEX");
        call.form["player_uid"] = 1042;
        call.copy = [this](const json& reply) {
            struct Name {
                std::string nickname;
                // Text throws when the row has no "nickname", and that exception leaves the whole
                // copy handler.
                explicit Name(const rows::Row& row) : nickname(row.Text("nickname")) {}
            };
            // The rows are read into a local list first. If the list or a field is missing, the
            // exception passes before names_ is touched, so the old names survive whole and not
            // half replaced.
            std::vector<std::string> names;
            for (const auto& n : rows::ReadList<Name>(rows::List(reply, "UserData"), "UserData")) {
                names.push_back(n.nickname);
            }
            names_ = std::move(names);
        };
        call.completion = [this] { ++completions_; };
        // Code -1 has a popup of its own; a failure code without an entry, such as -9, falls to
        // other_codes and shows "error".
        call.popups[-1] = PopupText::Key("POPUP_TO_LACK_GOLD");
        call.other_codes = PopupText::Plain("error");
        return call;
    }

    // 1,767,139,200,000 ms is a whole number of days (20,453 times 86,400,000), so this instant
    // lies 100 ms before midnight UTC.
    RequestTime now_ = RequestTime::FromUnixTimeMilliseconds(1'767'139'199'900);  // 23:59:59.900
    std::vector<std::string> log_;
    std::vector<std::string> shown_;
    // A starting value that no reply contains: still finding "kept" means the copy did not finish,
    // while an empty list would mean that it copied no rows.
    std::vector<std::string> names_ = {"kept"};
    int completions_ = 0;

  private:
    engine::Debug::Sink previous_sink_;
    ServerCallHooks hooks_;
};

TEST_F(ServerCallFlowTest, PreparesUrlAndEnvelopeWithTheRequestTime) {
    ServerCallFlow flow(NameCall());
    const auto request = flow.Prepare();
    EXPECT_EQ(request.url, "http://127.0.0.1:20080/api/Common/getUserDataNeoEX");
    // The clock stands still between SetUp and Prepare, so the two times can be compared exactly.
    EXPECT_EQ(request.time, now_);
    const auto opened = Common::OpenEnvelope(request.body);
    // Opening the sealed body gives back the form alone, with player_uid still a number.
    EXPECT_EQ(opened.form, json::parse(R"({"player_uid":1042})"));
}

TEST_F(ServerCallFlowTest, CodeOneCopiesAndCompletesEvenWhenTheReplyArrivesAfterMidnight) {
    ServerCallFlow flow(NameCall());
    const auto request = flow.Prepare();
    // The packet is wrapped in quotes, as a JSON string, while other tests pass it bare; Complete
    // takes both. The result code is the text "1" here and a number elsewhere, and that too is
    // read alike.
    const std::string body =
        "\"" +
        Common::EncryptPacket(R"({"data":[{"rt":"1"}],"UserData":[{"nickname":"a"},{"nickname":"b"}]})",
                              request.time) +
        "\"";
    // The clock moves on by 500 ms, into the next day, only after the body was sealed with
    // request.time. A flow that opened the reply with the current time instead of the one from
    // Prepare would be using another date.
    now_ = RequestTime::FromUnixTimeMilliseconds(1'767'139'200'400);  // the reply comes at 00:00:00.400
    const auto result = flow.Complete(false, "", body);
    EXPECT_EQ(result.outcome, Outcome::Success);
    EXPECT_EQ(names_, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(completions_, 1);
    EXPECT_TRUE(shown_.empty());
}

TEST_F(ServerCallFlowTest, FailureCodesShowTheirPopupOrTheCatchAll) {
    const std::pair<int, std::string> cases[] = {{-1, "key:POPUP_TO_LACK_GOLD"}, {-9, "text:error"}};
    for (const auto& [code, popup] : cases) {
        // shown_ gathers over the whole test, so it is emptied for each code to allow an exact
        // comparison.
        shown_.clear();
        ServerCallFlow flow(NameCall());
        const auto request = flow.Prepare();
        // For -1 the sealed text is {"data":[{"rt":-1}]}. It carries no "UserData", which does no
        // harm because a failure code does not reach the copy.
        const auto result = flow.Complete(
            false, "",
            Common::EncryptPacket(R"({"data":[{"rt":)" + std::to_string(code) + "}]}", request.time));
        EXPECT_EQ(result.outcome, Outcome::Failure);
        EXPECT_EQ(result.code, code);
        EXPECT_EQ(shown_, std::vector<std::string>{popup});
    }
    EXPECT_EQ(names_, std::vector<std::string>{"kept"});
    EXPECT_EQ(completions_, 0);
}

TEST_F(ServerCallFlowTest, AHandlerOfACodeWinsOverItsPopup) {
    ServerCall call = NameCall();
    int handled = 0;
    // NameCall already lists a popup for -1, so both are present and the test shows which one is
    // used.
    call.handlers[-1] = [&handled](const json&) { ++handled; };
    ServerCallFlow flow(std::move(call));
    const auto request = flow.Prepare();
    flow.Complete(false, "", Common::EncryptPacket(R"({"data":[{"rt":-1}]})", request.time));
    EXPECT_EQ(handled, 1);
    EXPECT_TRUE(shown_.empty());
}

TEST_F(ServerCallFlowTest, TheTimestampRefusalShowsTheNetworkPopupUnlessTheCallSkipsTheTest) {
    ServerCallFlow flow(NameCall());
    flow.Prepare();
    // The refusal arrives as plain quoted text, not as a sealed packet, so it has to be recognised
    // before the body is opened as one.
    EXPECT_EQ(flow.Complete(false, "", "\"TIMESTEMP_CHECK_ERROR\"").outcome, Outcome::TimestampRefused);
    EXPECT_EQ(shown_, std::vector<std::string>{"net:WARNING_TIMESTAMP"});

    shown_.clear();
    ServerCall skipping = NameCall();
    skipping.timestamp_check = false;
    ServerCallFlow flow2(std::move(skipping));
    flow2.Prepare();
    // With the test switched off the same text is treated like an ordinary body. It is no sealed
    // packet, so the call ends as Unreadable and the timestamp popup stays away.
    EXPECT_EQ(flow2.Complete(false, "", "\"TIMESTEMP_CHECK_ERROR\"").outcome, Outcome::Unreadable);
    EXPECT_TRUE(shown_.empty());
}

TEST_F(ServerCallFlowTest, TransportErrorsAndUnreadableRepliesChangeNothing) {
    int done = 0;
    // Three stages at which a reply can fail: no reply at all, a body that is not a sealed packet,
    // and a packet that opens but holds JSON cut off in the middle.
    for (int i = 0; i < 3; ++i) {
        ServerCall call = NameCall();
        call.done = [&done](const ServerCallResult&) { ++done; };
        ServerCallFlow flow(std::move(call));
        const auto request = flow.Prepare();
        ServerCallResult result;
        if (i == 0) {
            result = flow.Complete(true, "Couldn't connect to server", "");
            EXPECT_EQ(result.outcome, Outcome::TransportError);
        } else if (i == 1) {
            result = flow.Complete(false, "", "<html>bad gateway</html>");
            EXPECT_EQ(result.outcome, Outcome::Unreadable);
        } else {
            result = flow.Complete(false, "", Common::EncryptPacket("{\"data\":", request.time));
            EXPECT_EQ(result.outcome, Outcome::Unreadable);
        }
    }
    EXPECT_EQ(done, 3);
    EXPECT_EQ(names_, std::vector<std::string>{"kept"});
    EXPECT_TRUE(shown_.empty());
    // One log line for each failed call. The size is asserted first because the next checks index
    // into the list.
    ASSERT_EQ(log_.size(), 3u);
    EXPECT_NE(log_[0].find("Couldn't connect"), std::string::npos);
    EXPECT_NE(log_[2].find("api/Common/getUserDataNeoEX"), std::string::npos);
}

// A call that may have changed what the server holds: on every way its reply can fail to arrive or be
// read, the player is told and what it may have changed is read again, after its own `done`; an
// answered call, accepted or refused, reads nothing again.
TEST_F(ServerCallFlowTest, ALostOrUnreadableReplyTellsThePlayerAndReadsAgain) {
    struct Case {
        const char* name;
        bool transport;
        long status;
        const char* reply;  // sealed unless it starts with '<'
        bool reread;
    };
    // "copy failed" has code 1 but no "UserData": the server accepted the call, yet its result
    // could not be taken over, so it counts with the lost ones. "accepted" differs only by an
    // empty list, which is a valid copy of no rows.
    const Case cases[] = {
        {"lost", true, 0, "", true},
        {"server failure", false, 502, "", true},
        {"unreadable", false, 200, "<html>bad gateway</html>", true},
        {"cut short", false, 200, "{\"data\":", true},
        {"copy failed", false, 200, R"({"data":[{"rt":1}]})", true},
        {"accepted", false, 200, R"({"data":[{"rt":1}],"UserData":[]})", false},
        {"refused", false, 200, R"({"data":[{"rt":-1}]})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shown_.clear();
        std::vector<std::string> order;
        ServerCall call = NameCall();
        call.done = [&order](const ServerCallResult&) { order.push_back("done"); };
        call.reread = [&order] { order.push_back("reread"); };
        ServerCallFlow flow(std::move(call));
        const auto request = flow.Prepare();
        // An empty text or one that starts with '<' is passed as it stands. The others start with
        // '{' and are sealed, including the one that is cut short.
        const std::string body = c.reply[0] == '<' || c.reply[0] == '\0'
                                     ? std::string(c.reply)
                                     : Common::EncryptPacket(c.reply, request.time);
        // A status of 0 in the table stands for no status at all; 200 is passed in its place, and
        // there the transport flag decides the outcome.
        flow.Complete(c.transport, "Empty reply from server", body, c.status ? c.status : 200);
        if (c.reread) {
            EXPECT_EQ(order, (std::vector<std::string>{"done", "reread"}));
            EXPECT_EQ(shown_, std::vector<std::string>{"key:NETWORK_ERROR"});
        } else {
            EXPECT_EQ(order, std::vector<std::string>{"done"});
            // Only the network popup is ruled out here, because the refused case rightly shows its
            // own: "key:POPUP_TO_LACK_GOLD".
            EXPECT_NE(shown_, std::vector<std::string>{"key:NETWORK_ERROR"});
        }
    }
}

// The server holds no session for the player (the account signed in elsewhere, or cannot play now):
// status 401, whose body names the server state. Nothing was done, so nothing is read again and no
// network word is shown; the road hands the state to the scene manager, which tells it and goes back
// to the start scene, and a call that keeps trying offers nothing again.
TEST_F(ServerCallFlowTest, ACallRefusedForWantOfASessionHandsOnTheStateAndReadsNothingAgain) {
    struct Case {
        const char* name;
        const char* body;
        int32_t state;
    };
    // A body that is a number is taken as the state, so "-1" gives -1. An empty body or one that
    // is no number gives 5.
    const Case cases[] = {
        {"signed in elsewhere", "-1", -1},
        {"cannot play now", "5", 5},
        {"no word", "", 5},
        {"a word that is none", "<html>401</html>", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shown_.clear();
        std::vector<std::string> order;
        // The hook refers to this pass's own order list, so it is set anew for each case.
        ServerCallHooks::Ins().session_ended = [&order](int32_t state) {
            order.push_back("told " + std::to_string(state));
        };
        // This hook is there to catch a mistake: the call asks to be retried until read, and an
        // offer made in spite of the 401 would appear in order as "retry".
        ServerCallHooks::Ins().retry_popup = [&order](std::function<void()>) { order.push_back("retry"); };
        ServerCall call = NameCall();
        call.retry_until_read = true;
        call.done = [&order](const ServerCallResult& r) {
            order.push_back(r.ToStart() ? "done, to the start" : "done");
        };
        call.reread = [&order] { order.push_back("reread"); };
        ServerCallFlow flow(std::move(call));
        flow.Prepare();
        const ServerCallResult result = flow.Complete(false, "", c.body, 401);
        EXPECT_EQ(result.outcome, Outcome::SessionEnded);
        EXPECT_FALSE(result.Lost());
        EXPECT_FALSE(result.retrying);
        // The state is handed on before done runs, and done can already see from ToStart() that
        // the scene is about to be left.
        EXPECT_EQ(order, (std::vector<std::string>{"told " + std::to_string(c.state), "done, to the start"}));
        // front() is evaluated only when the check has failed, and then the list has an element.
        EXPECT_TRUE(shown_.empty()) << shown_.front();
        EXPECT_EQ(names_, std::vector<std::string>{"kept"});
        EXPECT_EQ(completions_, 0);
    }
}

TEST_F(ServerCallFlowTest, AJsonAccessErrorInACopyEndsTheCallLikeAMissingKey) {
    ServerCall call = NameCall();
    // With no "UserData" in the reply, the first at throws nlohmann's own exception and not one of
    // the row reader's. Both must end the call as CopyFailed.
    call.copy = [](const json& reply) { (void)reply.at("UserData").at(0).at("nickname"); };
    int done = 0;
    // The comparison adds 1 only for CopyFailed, so a done with another outcome would leave the
    // count at 0.
    call.done = [&done](const ServerCallResult& r) { done += r.outcome == Outcome::CopyFailed; };
    ServerCallFlow flow(std::move(call));
    const auto request = flow.Prepare();
    flow.Complete(false, "", Common::EncryptPacket(R"({"data":[{"rt":1}]})", request.time));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(completions_, 0);
}

// A reply form without a code of its own: the copy reads the refusal in the rows and says so, and the
// call ends refused with that code (its popup, no completion, no reread), as every listener hears it.
TEST_F(ServerCallFlowTest, ACopyThatFindsTheCallRefusedEndsItAsThatRefusal) {
    // -1 has a popup of its own and 0 falls to the catch-all. The 0 also shows that a refusal with
    // that code is still a refusal and not taken for the absence of a code.
    for (const int code : {-1, 0}) {
        SCOPED_TRACE(code);
        shown_.clear();
        ServerCall call = NameCall();
        // No result code is looked for in this form, so the reply can do without "data" and goes
        // straight to the copy.
        call.result = ResultForm::None();
        call.copy = [code](const json& reply) {
            if (reply.at("UserData").empty())
                throw ServerCallRefusal{code};
        };
        int rereads = 0;
        call.reread = [&rereads] { ++rereads; };
        ServerCallFlow flow(std::move(call));
        const auto request = flow.Prepare();
        const auto result =
            flow.Complete(false, "", Common::EncryptPacket(R"({"UserData":[]})", request.time));
        EXPECT_EQ(result.outcome, Outcome::Failure);
        EXPECT_EQ(result.code, code);
        EXPECT_FALSE(result.Lost());
        EXPECT_EQ(completions_, 0);
        EXPECT_EQ(rereads, 0);
        EXPECT_EQ(shown_, std::vector<std::string>{code == -1 ? "key:POPUP_TO_LACK_GOLD" : "text:error"});
    }
}

TEST_F(ServerCallFlowTest, AMissingListStopsTheCopyAndTheCompletion) {
    ServerCallFlow flow(NameCall());
    const auto request = flow.Prepare();
    const auto result = flow.Complete(
        false, "",
        Common::EncryptPacket(R"({"data":[{"rt":1}],"UserData":[{"name":"no nickname"}]})", request.time));
    EXPECT_EQ(result.outcome, Outcome::CopyFailed);
    EXPECT_EQ(names_, std::vector<std::string>{"kept"});
    EXPECT_EQ(completions_, 0);
    ASSERT_EQ(log_.size(), 1u);
    // The log has to name the missing field, since the outcome alone does not tell which part of
    // the reply was at fault.
    EXPECT_NE(log_[0].find("nickname"), std::string::npos);
}

}  // namespace

// The ended hook is the place where a listener hears of calls it did not start, so it has to run
// once for each outcome, and after done.
TEST_F(ServerCallFlowTest, TheEndedHookHearsEveryWayACallEndsAfterItsOwnDone) {
    struct Case {
        const char* reply;  // nullptr: transport error
        Outcome outcome;
        int code;
    };
    // The code is 0 where none was read, as with a transport error or a refused timestamp. A
    // failed copy keeps the 1 that the server sent, so the code alone does not tell success.
    const Case cases[] = {
        {nullptr, Outcome::TransportError, 0},
        {R"({"data":[{"rt":"1"}],"UserData":[]})", Outcome::Success, 1},
        {R"({"data":[{"rt":"1"}]})", Outcome::CopyFailed, 1},
        {R"({"data":[{"rt":-4}]})", Outcome::Failure, -4},
        {"\"TIMESTEMP_CHECK_ERROR\"", Outcome::TimestampRefused, 0},
    };
    for (const Case& c : cases) {
        std::vector<std::string> order;
        ServerCallHooks::Ins().ended = [&order, &c](const ServerCall& call, const ServerCallResult& result) {
            order.push_back("ended " + call.path);
            EXPECT_EQ(result.outcome, c.outcome) << (c.reply ? c.reply : "transport");
            EXPECT_EQ(result.code, c.code);
        };
        ServerCall call = NameCall();
        call.done = [&order](const ServerCallResult&) { order.push_back("done"); };
        ServerCallFlow flow(std::move(call));
        const auto request = flow.Prepare();
        if (!c.reply) {
            flow.Complete(true, "Couldn't connect to server", "");
        } else if (c.reply[0] == '"') {
            // A reply that starts with a quote is the server's plain refusal text and is passed
            // unsealed.
            flow.Complete(false, "", c.reply);
        } else {
            flow.Complete(false, "", Common::EncryptPacket(c.reply, request.time));
        }
        // This also guards the checks inside the hook: had it not been called, they would not have
        // run, and the missing entry is noticed here.
        EXPECT_EQ(order, (std::vector<std::string>{"done", "ended api/Common/getUserDataNeoEX"}));
    }
}
