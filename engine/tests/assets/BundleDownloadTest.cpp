#include "engine/assets/BundleDownloader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "engine/assets/BundleCache.h"
#include "engine/assets/RegisterAssetTypes.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/media/Material.h"
#include "engine/platform/HttpBundleTransport.h"
#include "engine/tests/assets/LoopbackServer.h"

namespace engine {
namespace {

const std::filesystem::path kBundles = std::filesystem::path(CLIENT_SOURCE_DIR) / "assets/engine/bundles";

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A transport whose answers the test sets, for what a real transfer shows too briefly (progress).
class ScriptedTransport : public BundleTransport {
  public:
    int Begin(const std::string& url) override {
        begun.push_back(url);
        return static_cast<int>(begun.size());
    }
    Status Poll(int) override { return status; }
    void End(int) override { ++ended; }
    std::vector<std::string> begun;
    Status status;
    int ended = 0;
};

}  // namespace

namespace testing {
// An engine on the virtual clock whose Services phase polls the HTTP client.
struct EngineFixtureLess {
    Engine engine;
    EngineFixtureLess() {
        // A loopback reply needs real time to arrive: each virtual frame waits a little on the transfer.
        engine.AddFrameHook(FramePhase::Services, [] {
            HttpClient::Ins().Poll();
            HttpClient::Ins().Wait(std::chrono::milliseconds(1));
        });
    }
};
}  // namespace testing

namespace {

class BundleDownloadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterAssetTypes();
        folder_ = std::filesystem::path(CLIENT_BINARY_DIR) / "test-data" /
                  (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                   std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        BundleCache::Ins().SetFolder(folder_ / "bundles");
        BundleDownloader::Ins().CancelAll();
        BundleDownloader::Ins().SetTransport(std::make_shared<HttpBundleTransport>());
        old_ = Debug::SetSink([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Error) {
                errors_.emplace_back(text);
            }
        });
        server_.Serve("/AssetBundle/AOS/Unit", ReadFile(kBundles / "Unit.json"));
    }
    void TearDown() override {
        BundleDownloader::Ins().CancelAll();
        Debug::SetSink(old_);
        AssetBundle::UnloadAllAssetBundles(true);
    }

    std::shared_ptr<BundleRequest> Fetch(const std::string& url, int version) {
        auto request = BundleDownloader::Ins().Get(url, version);
        Pump(*request);
        EXPECT_TRUE(request->isDone());
        return request;
    }
    // Frames until the request ends: the loop polls HTTP, then the downloader.
    static void Pump(const BundleRequest& request) {
        for (int frame = 0; frame < 60000 && !request.isDone(); ++frame) {
            HttpClient::Ins().Poll();
            BundleDownloader::Ins().Update();
            HttpClient::Ins().Wait(std::chrono::milliseconds(1));
        }
    }
    int Width(const std::shared_ptr<BundleRequest>& request, const char* asset) {
        if (!request->bundle()) {
            return -1;
        }
        auto texture = request->bundle()->LoadAsset<Texture2D>(asset);
        return texture ? texture->width : -1;
    }

    testing::LoopbackServer server_;
    std::filesystem::path folder_;
    Debug::Sink old_;
    std::vector<std::string> errors_;
};

TEST_F(BundleDownloadTest, NewThenCachedAtTheVersionWithoutASecondRequest) {
    auto url = server_.Url("/AssetBundle/AOS/Unit");
    EXPECT_FALSE(BundleCache::Ins().IsVersionCached(url, 12));
    auto first = Fetch(url, 12);
    ASSERT_FALSE(first->failed()) << first->error();
    EXPECT_FALSE(first->fromCache());
    EXPECT_TRUE(first->kept());
    EXPECT_DOUBLE_EQ(first->downloadProgress(), 1.0);
    EXPECT_EQ(Width(first, "111010"), 256);
    EXPECT_TRUE(BundleCache::Ins().IsVersionCached(url, 12));
    EXPECT_FALSE(BundleCache::Ins().IsVersionCached(url, 13));
    first->bundle()->Unload(true);

    auto second = BundleDownloader::Ins().Get(url, 12);
    EXPECT_TRUE(second->isDone());  // answered from the cache at once
    EXPECT_TRUE(second->fromCache());
    EXPECT_EQ(Width(second, "111010"), 256);
    EXPECT_EQ(server_.Requests("/AssetBundle/AOS/Unit"), 1);

    // The cache outlives the process: a fresh read of the folder still knows the version.
    BundleCache::Ins().SetFolder(folder_ / "bundles");
    EXPECT_TRUE(BundleCache::Ins().IsVersionCached(url, 12));
}

TEST_F(BundleDownloadTest, VersionChangeDownloadsAgainAndReplacesTheCopy) {
    auto url = server_.Url("/AssetBundle/AOS/Unit");
    ASSERT_FALSE(Fetch(url, 12)->failed());
    AssetBundle::UnloadAllAssetBundles(true);
    auto oldFile = *BundleCache::Ins().CachedFile(url, 12);

    server_.Serve("/AssetBundle/AOS/Unit", ReadFile(kBundles / "Unit_v2.json"));
    auto updated = Fetch(url, 13);
    ASSERT_FALSE(updated->failed()) << updated->error();
    EXPECT_FALSE(updated->fromCache());
    EXPECT_EQ(Width(updated, "111010"), 1024);
    EXPECT_EQ(Width(updated, "111011"), 128);
    EXPECT_EQ(server_.Requests("/AssetBundle/AOS/Unit"), 2);
    EXPECT_TRUE(BundleCache::Ins().IsVersionCached(url, 13));
    EXPECT_FALSE(BundleCache::Ins().IsVersionCached(url, 12));
    EXPECT_FALSE(std::filesystem::exists(oldFile));
    // Going back to the old version is a download again, not a stale copy.
    server_.Serve("/AssetBundle/AOS/Unit", ReadFile(kBundles / "Unit.json"));
    AssetBundle::UnloadAllAssetBundles(true);
    auto back = Fetch(url, 12);
    EXPECT_FALSE(back->fromCache());
    EXPECT_EQ(Width(back, "111010"), 256);
}

struct FailureCase {
    const char* what;
    int status;  // served status, 0 for a closed port
    const char* body;
    const char* error;  // part of the error text
};

TEST_F(BundleDownloadTest, FailedDownloadKeepsTheOldCopyAndSaysWhy) {
    const FailureCase cases[] = {
        {"not found", 404, nullptr, "HTTP 404"},     {"server error", 500, "oops", "HTTP 500"},
        {"not a bundle", 200, "<html>", "not JSON"}, {"bundle without assets", 200, "{}", "assets"},
        {"closed port", 0, nullptr, "connect"},
    };
    auto url = server_.Url("/AssetBundle/AOS/Unit");
    ASSERT_FALSE(Fetch(url, 12)->failed());
    auto cachedFile = *BundleCache::Ins().CachedFile(url, 12);
    auto cachedBody = ReadFile(cachedFile);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string target = url;
        if (c.status == 0) {
            target = "http://127.0.0.1:" + std::to_string(testing::ClosedPort()) + "/AssetBundle/AOS/Unit";
            // The same bundle from an address that once worked and now does not.
            server_.Serve("/AssetBundle/AOS/Unit", ReadFile(kBundles / "Unit.json"));
        } else if (c.body) {
            server_.Serve("/AssetBundle/AOS/Unit", c.body, c.status);
        } else {
            server_.Remove("/AssetBundle/AOS/Unit");
        }
        errors_.clear();
        auto failed = Fetch(target, 13);
        EXPECT_TRUE(failed->failed());
        EXPECT_NE(failed->error().find(c.error), std::string::npos) << failed->error();
        EXPECT_FALSE(failed->bundle());
        EXPECT_FALSE(errors_.empty());
        EXPECT_TRUE(BundleCache::Ins().IsVersionCached(url, 12));
        EXPECT_FALSE(BundleCache::Ins().IsVersionCached(url, 13));
        EXPECT_EQ(ReadFile(cachedFile), cachedBody);
    }
    // The old copy still loads.
    AssetBundle::UnloadAllAssetBundles(true);
    auto again = Fetch(url, 12);
    EXPECT_TRUE(again->fromCache());
    EXPECT_EQ(Width(again, "111010"), 256);
}

TEST_F(BundleDownloadTest, RefusedNamesNeverReachTheServerOrTheDisk) {
    struct NameCase {
        std::string name;
        bool accepted;
    };
    const NameCase cases[] = {
        {"../x", false},
        {"/abs", false},
        {"a/b", false},
        {"a\\b", false},
        {".hidden", false},
        {"", false},
        {"ok_name-1.bundle", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server_.Serve("/b/ok_name-1.bundle", ReadFile(kBundles / "Unit.json"));
        errors_.clear();
        // An empty name falls back to the URL's last segment, which is empty here too.
        auto url = server_.Url(c.name.empty() ? "/b/" : "/b/ok_name-1.bundle");
        auto request = BundleDownloader::Ins().Get(url, 1, c.name);
        Pump(*request);
        EXPECT_EQ(request->failed(), !c.accepted) << request->error();
        if (!c.accepted) {
            EXPECT_EQ(errors_.size(), 1u + 1u);  // the name check, then the request's failure
        }
    }
    EXPECT_EQ(server_.Requests("/b/"), 0);
    EXPECT_EQ(server_.Requests("/b/ok_name-1.bundle"), 1);
    // Nothing outside the cache folder was written.
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
        EXPECT_EQ(entry.path().filename(), "bundles");
    }
    EXPECT_FALSE(std::filesystem::exists(folder_ / "bundles" / ".." / "x.v1"));
}

// A pass of downloads under a hold writes the index once, at its end: until then a start (a fresh read
// of the folder) finds the cache as it was before the pass, whose old copy is still there, and the
// copy a new version replaced goes only once the index no longer names it.
TEST_F(BundleDownloadTest, APassUnderAHoldWritesTheIndexOnceAtItsEnd) {
    auto unit = server_.Url("/AssetBundle/AOS/Unit");
    auto other = server_.Url("/AssetBundle/AOS/Other");
    server_.Serve("/AssetBundle/AOS/Other", ReadFile(kBundles / "Unit.json"));
    ASSERT_FALSE(Fetch(unit, 12)->failed());
    const auto oldFile = *BundleCache::Ins().CachedFile(unit, 12);
    const auto index = folder_ / "bundles" / "index.json";
    const std::string before = ReadFile(index);
    server_.Serve("/AssetBundle/AOS/Unit", ReadFile(kBundles / "Unit_v2.json"));
    {
        BundleCache::IndexHold hold;
        AssetBundle::UnloadAllAssetBundles(true);
        ASSERT_FALSE(Fetch(unit, 13)->failed());
        ASSERT_FALSE(Fetch(other, 1)->failed());
        // This run knows both at once.
        EXPECT_TRUE(BundleCache::Ins().IsVersionCached(unit, 13));
        EXPECT_TRUE(BundleCache::Ins().IsVersionCached(other, 1));
        EXPECT_EQ(ReadFile(index), before) << "no index written during the pass";
        EXPECT_TRUE(std::filesystem::exists(oldFile)) << "the copy the index on the disk names";
    }
    EXPECT_FALSE(std::filesystem::exists(oldFile));
    // The next start finds both new copies.
    BundleCache::Ins().SetFolder(folder_ / "bundles");
    EXPECT_TRUE(BundleCache::Ins().IsVersionCached(unit, 13));
    EXPECT_FALSE(BundleCache::Ins().IsVersionCached(unit, 12));
    EXPECT_TRUE(BundleCache::Ins().IsVersionCached(other, 1));
}

// A start after a pass that was cut short (its hold never ended: the program stopped) finds the cache
// as it was, and fetches the bundles of the pass again.
TEST_F(BundleDownloadTest, APassCutShortLeavesTheCacheAsItWas) {
    auto unit = server_.Url("/AssetBundle/AOS/Unit");
    {
        BundleCache::IndexHold hold;
        ASSERT_FALSE(Fetch(unit, 12)->failed());
        BundleCache::Ins().SetFolder(folder_ / "bundles");  // the next start, before the hold ends
    }
    EXPECT_FALSE(BundleCache::Ins().IsVersionCached(unit, 12));
    AssetBundle::UnloadAllAssetBundles(true);
    auto again = Fetch(unit, 12);
    ASSERT_FALSE(again->failed()) << again->error();
    EXPECT_FALSE(again->fromCache());
    EXPECT_EQ(server_.Requests("/AssetBundle/AOS/Unit"), 2);
}

TEST_F(BundleDownloadTest, ADamagedIndexMeansAnEmptyCache) {
    auto url = server_.Url("/AssetBundle/AOS/Unit");
    ASSERT_FALSE(Fetch(url, 12)->failed());
    std::ofstream(folder_ / "bundles" / "index.json", std::ios::trunc) << "{ garbage";
    BundleCache::Ins().SetFolder(folder_ / "bundles");
    EXPECT_TRUE(BundleCache::Ins().ready());
    EXPECT_FALSE(BundleCache::Ins().IsVersionCached(url, 12));
    AssetBundle::UnloadAllAssetBundles(true);
    auto again = Fetch(url, 12);
    EXPECT_FALSE(again->failed());
    EXPECT_FALSE(again->fromCache());
}

TEST_F(BundleDownloadTest, TheFrameLoopDrivesADownloadThatARoutineWaitsFor) {
    testing::EngineFixtureLess frames;
    auto url = server_.Url("/AssetBundle/AOS/Unit");
    std::shared_ptr<BundleRequest> request;
    bool loaded = false;
    // The lambda outlives the routine: a coroutine keeps only a reference to its captures.
    auto body = [&]() -> Routine {
        request = BundleDownloader::Ins().Get(url, 12);
        co_await WaitUntil([&] { return request->isDone(); });
        loaded = request->bundle() != nullptr;
    };
    frames.engine.StartRoutine(body());
    EXPECT_TRUE(frames.engine.RunUntil([&] { return loaded; }, 300.0));
    EXPECT_TRUE(BundleCache::Ins().IsVersionCached(url, 12));
}

TEST_F(BundleDownloadTest, ProgressFollowsTheTransferUntilDone) {
    auto transport = std::make_shared<ScriptedTransport>();
    BundleDownloader::Ins().SetTransport(transport);
    auto request = BundleDownloader::Ins().Get("http://cdn.invalid/AssetBundle/AOS/Unit", 3);
    EXPECT_EQ(transport->begun.size(), 1u);
    EXPECT_EQ(request->bundleName(), "Unit");
    for (double progress : {0.0, 0.25, 0.75}) {
        transport->status.progress = progress;
        BundleDownloader::Ins().Update();
        EXPECT_FALSE(request->isDone());
        EXPECT_DOUBLE_EQ(request->downloadProgress(), progress);
    }
    transport->status = {true, false, "", 200, ReadFile(kBundles / "Unit.json"), 1.0};
    BundleDownloader::Ins().Update();
    EXPECT_TRUE(request->isDone());
    EXPECT_FALSE(request->failed()) << request->error();
    EXPECT_EQ(transport->ended, 1);
    EXPECT_EQ(BundleDownloader::Ins().running(), 0u);
    EXPECT_TRUE(BundleCache::Ins().IsVersionCached("http://cdn.invalid/AssetBundle/AOS/Unit", 3));
}

TEST_F(BundleDownloadTest, ACopyThatCannotBeKeptStillLoadsForThisRun) {
    auto transport = std::make_shared<ScriptedTransport>();
    BundleDownloader::Ins().SetTransport(transport);
    transport->status = {true, false, "", 200, ReadFile(kBundles / "Unit.json"), 1.0};
    // The cache folder is gone and a file stands in its place: nothing can be written there.
    std::filesystem::remove_all(folder_ / "bundles");
    std::ofstream(folder_ / "bundles") << "in the way";
    auto request = BundleDownloader::Ins().Get("http://cdn.invalid/Unit", 1);
    BundleDownloader::Ins().Update();
    ASSERT_TRUE(request->isDone());
    EXPECT_FALSE(request->failed()) << request->error();
    EXPECT_FALSE(request->kept());
    EXPECT_TRUE(request->bundle());
    EXPECT_FALSE(BundleCache::Ins().IsVersionCached("http://cdn.invalid/Unit", 1));
}

}  // namespace
}  // namespace engine
