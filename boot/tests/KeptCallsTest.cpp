// Calls kept until answered: written before they are sent, removed on an answer (accepted or
// refused), kept through a lost or unreadable reply, and sent again once, with the same form, by the
// pass after the next sign-in; a damaged file is nothing kept and a warning.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "boot/Define.h"
#include "boot/KeptCalls.h"
#include "boot/ServerCall.h"
#include "boot/tests/DevServerProcess.h"
#include "boot/tests/TestConfig.h"
#include "engine/core/Object.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Http.h"
#include "engine/testing/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using Outcome = ServerCallResult::Outcome;
using nlohmann::json;

constexpr const char* kPath = "api/Test/EncrypteAPI_Test";

// Runs real calls over HTTP against a local server process, with the kept files in a temporary
// folder. Results are gathered through callbacks into the vectors and the counter below, which the
// tests then compare with what is on disk.
class KeptCallsTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Define::Configure(boot_test::DevConfigPath());
        // Requests progress only when polled, so without this hook the StepUntil waits would see
        // no reply.
        engine().AddFrameHook(engine::FramePhase::Services, [] { engine::HttpClient::Ins().Poll(); });
        hooks_ = ServerCallHooks::Ins();
        ServerCallHooks::Ins().failure_popup = [this](const PopupText& p) { shown_.push_back(p.text); };
        // Counts calls to kPath that have ended, whatever their outcome; a lost reply counts too,
        // and other paths don't.
        ServerCallHooks::Ins().ended = [this](const ServerCall& call, const ServerCallResult&) {
            if (call.path == kPath)
                ++posted_;
        };
        previousFolder_ = engine::DataFolder::Ins().Path();
        // The process id keeps test processes running side by side out of each other's folder.
        folder_ = fs::temp_directory_path() / ("kept_calls_test_" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        engine::DataFolder::Ins().SetPath(folder_);
    }
    void TearDown() override {
        // The hooks and done callbacks capture this fixture, so requests are dropped first, before
        // the hooks, folder and configuration are put back.
        engine::HttpClient::Ins().AbortAll();
        ServerCallHooks::Ins() = hooks_;
        engine::DataFolder::Ins().SetPath(previousFolder_);
        fs::remove_all(folder_);
        Define::shutdown();
        EngineFixture::TearDown();
    }
    // Null points the client at port 1 of this machine, where nothing is expected to listen, so
    // calls end as transport errors.
    void Use(const boot_test::DevServerProcess* server) {
        Define::Ins().SetWebServerPath(server ? server->base_url() : "http://127.0.0.1:1/");
    }
    // The test path echoes "data_container"; its form carries the key a repeat is known by.
    ServerCall Call(const std::string& key, int player = 1042) {
        ServerCall call("TestScene", kPath);
        call.form["player_uid"] = player;
        call.form["data_container"] = json::array({{{"key", key}}});
        // Asks for the call to be written to disk until it is answered.
        call.keep = true;
        call.done = [this](const ServerCallResult& r) { outcomes_.push_back(r.outcome); };
        return call;
    }
    // Steps frames until done has added one outcome, so on return outcomes_.back() belongs to this
    // call.
    void Run(ServerCall call) {
        const size_t before = outcomes_.size();
        engine().StartRoutine(RunServerCall(std::move(call)));
        ASSERT_TRUE(StepUntil([&] { return outcomes_.size() == before + 1; }));
    }
    // The pass of a start, with the test path's feature taking the replies.
    void Pass(const std::string& player = "1042") {
        KeptCalls* kept = KeptCalls::Ins();
        // A call read back from disk has only its data, so the feature has to attach its callbacks
        // again. Returning true claims the call; SendKept then sends it with these handlers.
        kept->Register(kPath, [this](ServerCall& call) {
            call.copy = [this](json& reply) { echoed_.push_back(reply.at("data_container")); };
            call.done = [this](const ServerCallResult& r) { outcomes_.push_back(r.outcome); };
            return true;
        });
        engine().StartRoutine(kept->SendKept(player));
        ASSERT_TRUE(StepUntil([kept] { return kept->PassEnded(); }));
    }
    // Reads the files afresh rather than asking the live object, so it shows what a new start
    // would find.
    size_t KeptCount() { return KeptCalls::Load().size(); }
    // What a new start has: the kept files, and no feature registered nor pass made yet.
    void NextStart() {
        // Destroying the object drops its registered handlers and its ended pass, while the folder
        // is untouched. The step lets a frame go by before the next Ins() is used.
        engine::Object::Destroy(KeptCalls::Ins()->gameObject());
        Step();
    }

    fs::path folder_;
    fs::path previousFolder_;
    std::vector<std::string> shown_;
    std::vector<Outcome> outcomes_;
    std::vector<json> echoed_;
    int posted_ = 0;

  private:
    ServerCallHooks hooks_;
};

TEST_F(KeptCallsTest, AnAnswerRemovesTheCallAndALostOrUnreadableReplyKeepsIt) {
    struct Case {
        const char* name;
        std::vector<std::string> server;  // arguments; "none": nothing listens
        Outcome outcome;
        bool kept;
    };
    const std::vector<Case> cases = {
        {"accepted", {}, Outcome::Success, false},
        {"refused", {"--scenario", "error"}, Outcome::Failure, false},
        {"lost after the server acted",
         {"--fault", std::string("lose:") + kPath},
         Outcome::TransportError,
         true},
        {"unreadable", {"--fault", std::string("garble:") + kPath}, Outcome::Unreadable, true},
        {"nothing listens", {"none"}, Outcome::TransportError, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the folder so that a call kept by the previous case cannot add to this one's
        // count.
        fs::remove_all(folder_);
        // "none" is a marker for this loop, not an argument: a server still starts without
        // arguments, but the client is pointed away from it.
        const bool none = c.server == std::vector<std::string>{"none"};
        boot_test::DevServerProcess server(none ? std::vector<std::string>{} : c.server);
        Use(none ? nullptr : &server);
        // Written before the send: a client stopped while it waits has it.
        ServerCall call = Call(c.name);
        // Runs while the call is still in flight, so it catches a write made only after the reply
        // or the failure.
        call.sent = [this] { EXPECT_EQ(KeptCount(), 1u) << "kept before it is sent"; };
        Run(std::move(call));
        EXPECT_EQ(outcomes_.back(), c.outcome);
        EXPECT_EQ(KeptCount(), c.kept ? 1u : 0u);
    }
}

TEST_F(KeptCallsTest, TheNextStartSendsEachKeptCallOnceWithItsFormAndTheOwnerReadsTheReply) {
    // The first two posts to the path lose their replies; the third and fourth, made by the pass,
    // are answered.
    boot_test::DevServerProcess server({"--fault", std::string("lose:") + kPath + ":2"});
    Use(&server);
    Run(Call("first"));
    Run(Call("second"));
    ASSERT_EQ(KeptCount(), 2u);
    EXPECT_EQ(posted_, 2);

    // The next start, on the same data folder: the engine and the feature's handlers are new.
    NextStart();
    Pass();
    // Two first sends and two repeats make 4; a call sent twice by the pass would give more.
    EXPECT_EQ(posted_, 4) << "each kept call once";
    ASSERT_EQ(echoed_.size(), 2u) << "the feature of the path read each reply";
    EXPECT_EQ(echoed_[0], json::parse(R"([{"key":"first"}])")) << "in the order kept, with the first form";
    EXPECT_EQ(echoed_[1], json::parse(R"([{"key":"second"}])"));
    EXPECT_EQ(KeptCount(), 0u);
    // A second pass in the same run sends nothing.
    engine().StartRoutine(KeptCalls::Ins()->SendKept("1042"));
    // Ten frames give a wrongly started send the chance to show up in posted_.
    Step(10);
    EXPECT_EQ(posted_, 4);
}

TEST_F(KeptCallsTest, ARetryOfTheSameFormIsOneKeptCallAndALostRepeatStaysForTheStartAfter) {
    // Three losses cover both runs and the repeat made by the pass.
    boot_test::DevServerProcess server({"--fault", std::string("lose:") + kPath + ":3"});
    Use(&server);
    Run(Call("order 7"));
    Run(Call("order 7"));
    EXPECT_EQ(KeptCount(), 1u) << "the same post is kept once";
    NextStart();
    Pass();
    // Two runs plus one repeat. Had the equal forms been kept as two calls, the pass would have
    // made it 4.
    EXPECT_EQ(posted_, 3);
    EXPECT_EQ(outcomes_.back(), Outcome::TransportError);
    EXPECT_EQ(KeptCount(), 1u) << "still unanswered: kept for the next start";
}

TEST_F(KeptCallsTest, OnlyTheSignedInPlayersCallsGoAndAPathNoFeatureTakesStays) {
    // With nothing listening, all three calls fail in transport and are therefore kept.
    Use(nullptr);
    Run(Call("mine", 1042));
    Run(Call("another player's", 77));
    ServerCall stray = Call("stray");
    // The stray call keeps player 1042, so only its unregistered path can hold it back, not its
    // owner.
    stray.path = "api/Test/NobodysEX";
    Run(std::move(stray));
    ASSERT_EQ(KeptCount(), 3u);
    boot_test::DevServerProcess server;
    Use(&server);
    NextStart();
    // The two failed sends to kPath were counted as well; from here only the pass counts.
    posted_ = 0;
    Pass("1042");
    EXPECT_EQ(posted_, 1);
    ASSERT_EQ(echoed_.size(), 1u);
    EXPECT_EQ(echoed_[0], json::parse(R"([{"key":"mine"}])"));
    EXPECT_EQ(KeptCount(), 2u) << "the other player's and the unclaimed path wait";
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, {"api/Test/NobodysEX", "stays kept"}));
}

TEST_F(KeptCallsTest, ADamagedFileIsNothingKeptAndAWarning) {
    Use(nullptr);
    Run(Call("whole"));
    fs::create_directories(folder_ / KeptCalls::kFolder);
    // Four kinds of damage, in order: JSON cut off midway, an array instead of an object, a path
    // that is not text, and a missing form.
    for (const char* text :
         {"{\"path\": \"api/Test/EncrypteAPI_Test\", \"form\":", "[]",
          "{\"path\": 3, \"form\": {}, \"order\": 1}", "{\"path\": \"x\", \"order\": 2}"}) {
        // Static, so the names run from damaged0.json to damaged3.json across the loop.
        static int n = 0;
        std::ofstream(folder_ / KeptCalls::kFolder / ("damaged" + std::to_string(n++) + ".json")) << text;
    }
    const std::vector<KeptCall> kept = KeptCalls::Load();
    // The whole call must survive beside the four damaged files: one bad file doesn't stop the
    // others from loading.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].path, kPath);
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, {"damaged0.json", "cannot be read"}));
    EXPECT_EQ(KeptCalls::Load().size(), 1u);
    // The first Load took the file away from this name, so later loads don't meet it again.
    EXPECT_FALSE(fs::exists(folder_ / KeptCalls::kFolder / "damaged0.json")) << "warned of once";
}

}  // namespace
