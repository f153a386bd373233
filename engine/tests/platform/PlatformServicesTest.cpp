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

TEST_F(PlatformServicesTest, ChangedSettingsAreSavedByTheLoop) {
    engine::testing::TempFolder temp;
    PlayerPrefs::Store().Open(temp.path());
    PlayerPrefs::SetInt("sound_bgm", 3);
    Step();
    EXPECT_FALSE(PlayerPrefs::HasPendingChanges());
    EXPECT_EQ(PrefsStore(temp.path()).GetInt("sound_bgm"), 3);

    // Further changes wait for the next save slot instead of writing every frame.
    PlayerPrefs::SetInt("sound_bgm", 4);
    Step();
    EXPECT_TRUE(PlayerPrefs::HasPendingChanges());
    Step(kPrefsSaveFrames);
    EXPECT_FALSE(PlayerPrefs::HasPendingChanges());
    EXPECT_EQ(PrefsStore(temp.path()).GetInt("sound_bgm"), 4);
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Save();
}

}  // namespace
}  // namespace engine
