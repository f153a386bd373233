#include "engine/platform/PlatformServices.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <thread>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Jobs.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/testing/EngineFixture.h"
#include "engine/tests/platform/TempFolder.h"

namespace engine {
namespace {

class Caller : public Component {};

class PlatformServicesTest : public testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        AttachPlatformServices(engine());
    }
};

TEST_F(PlatformServicesTest, RoutineAwaitsAnHttpRequestWhileFramesStep) {
    httplib::Server server;
    server.Post("/api", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content("reply to " + req.body, "text/plain");
    });
    server.set_keep_alive_max_count(1);  // no idle connection to wait for when stopping
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });

    std::string reply;
    std::uint64_t sentAt = 0, resumedAt = 0;
    auto* host = GameObject::Create("Caller")->AddComponent<Caller>();
    host->StartCoroutine([](std::string& out, int port, std::uint64_t& sent, std::uint64_t& resumed,
                            Engine& engine) -> Routine {
        auto request = HttpClient::Ins().Post("http://127.0.0.1:" + std::to_string(port) + "/api", "ping");
        sent = engine.clock().frameCount;
        co_await request;
        resumed = engine.clock().frameCount;
        out = request->Text();
    }(reply, port, sentAt, resumedAt, engine()));

    EXPECT_TRUE(StepUntil([&] { return !reply.empty(); }));
    EXPECT_EQ(reply, "reply to ping");
    EXPECT_GT(resumedAt, sentAt);  // the loop kept stepping while the request ran
    server.stop();
    thread.join();
}

TEST_F(PlatformServicesTest, RoutineAwaitsAJob) {
    JobSystem jobs(1);
    int result = 0;
    auto* host = GameObject::Create("Caller")->AddComponent<Caller>();
    host->StartCoroutine([](JobSystem& jobs, int& out) -> Routine {
        auto job = jobs.Schedule([] { return 6 * 7; });
        co_await job;
        out = job.Wait();
    }(jobs, result));
    EXPECT_TRUE(StepUntil([&] { return result != 0; }));
    EXPECT_EQ(result, 42);
}

// While the loop keeps the store, a change is written five seconds (of the loop's clock) after it,
// together with every change made meanwhile, and the game's own saves write nothing of their own: the
// steps of a sign-in that each set and save a few settings make one write.
TEST_F(PlatformServicesTest, TheLoopWritesTheChangesOfFiveSecondsInOneWrite) {
    engine::testing::TempFolder temp;
    PlayerPrefs::Store().Open(temp.path());
    const auto stored = [&] { return PrefsStore(temp.path()).GetInt("sound_bgm", -1); };
    PlayerPrefs::SetInt("sound_bgm", 3);
    EXPECT_TRUE(PlayerPrefs::Save());
    RunSeconds(4.5);
    EXPECT_EQ(stored(), -1) << "nothing written before five seconds";
    PlayerPrefs::SetInt("sound_bgm", 4);
    PlayerPrefs::Save();
    EXPECT_TRUE(PlayerPrefs::HasPendingChanges());
    RunSeconds(0.6);
    EXPECT_FALSE(PlayerPrefs::HasPendingChanges());
    EXPECT_EQ(stored(), 4) << "both changes in one write, five seconds after the first";

    // Once written, the next change waits its own five seconds.
    PlayerPrefs::SetInt("sound_bgm", 5);
    RunSeconds(4.9);
    EXPECT_EQ(stored(), 4);
    RunSeconds(0.2);
    EXPECT_EQ(stored(), 5);
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Store().Save();
}

// Without a loop to keep it (a tool, a test of its own), a save writes at once; a loop that has gone
// keeps nothing.
TEST(PlayerPrefsWithoutALoop, SaveWritesAtOnce) {
    engine::testing::TempFolder temp;
    {
        Engine engine;
        AttachPlatformServices(engine);
    }
    PlayerPrefs::Store().Open(temp.path());
    PlayerPrefs::SetInt("sound_bgm", 7);
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(PrefsStore(temp.path()).GetInt("sound_bgm"), 7);
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Save();
}

}  // namespace
}  // namespace engine
