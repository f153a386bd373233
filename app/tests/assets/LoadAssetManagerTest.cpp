// The bundle list, the bundle cache and the download pass against a development server process: new
// bundles, bundles cached at their version, a version change, a bundle the server does not have, names
// that are not plain file names, and the server poller's restart.
#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>

#include "app/assets/LoadAssetManager.h"
#include "boot/Define.h"
#include "boot/ServerCall.h"
#include "boot/tests/DevServerProcess.h"
#include "boot/tests/TestConfig.h"
#include "data/TextTranslator.h"
#include "engine/assets/BundleCache.h"
#include "engine/assets/BundleDownloader.h"
#include "engine/platform/Http.h"
#include "engine/testing/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

// Records every label the pass writes and whether the bar was ever shown.
class RecordingView : public LoadAssetView {
  public:
    void ShowProgress(bool shown) override {
        LoadAssetView::ShowProgress(shown);
        everShown = everShown || shown;
    }
    void SetProgressLabel(const std::string& text) override {
        LoadAssetView::SetProgressLabel(text);
        labels.push_back(text);
    }
    bool everShown = false;
    std::vector<std::string> labels;
};

class LoadAssetManagerTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Define::Configure(boot_test::DevConfigPath());
        engine().AddFrameHook(engine::FramePhase::Services, [] { engine::HttpClient::Ins().Poll(); });
        engine().AddFrameHook(
            engine::FramePhase::Services, [] { engine::BundleDownloader::Ins().Update(); }, 1);
        hooks_ = ServerCallHooks::Ins();
        ServerCallHooks::Ins() = {};
        cacheDir_ =
            fs::path(CLIENT_BINARY_DIR) / "test-data" /
            ("bundle-cache-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
             "-" + std::to_string(::getpid()));
        fs::remove_all(cacheDir_);
        engine::BundleCache::Ins().SetFolder(cacheDir_);
        manager_ = LoadAssetManager::Ins();
        auto view = std::make_unique<RecordingView>();
        view_ = view.get();
        manager_->SetView(std::move(view));
    }
    void TearDown() override {
        engine::BundleDownloader::Ins().CancelAll();
        engine::HttpClient::Ins().AbortAll();
        ServerCallHooks::Ins() = hooks_;
        Define::shutdown();
        EngineFixture::TearDown();
        fs::remove_all(cacheDir_);
    }

    void UseServer(const boot_test::DevServerProcess& server) {
        ASSERT_GT(server.port(), 0);
        Define::Ins().SetWebServerPath(server.base_url());
        Define::Ins().cdnPath = server.base_url() + "content/";
    }

    void FetchList() {
        auto fetch = engine().StartRoutine(manager_->AssetBundleDataLoadFromWeb());
        ASSERT_TRUE(StepUntil([&] { return fetch.IsDone(); }));
    }
    // Runs one pass as start-up runs it when something is missing, until the pass has ended.
    void RunPass() {
        manager_->AllAssetBundleLoadForStartScene2();
        ASSERT_TRUE(StepUntil([&] { return manager_->downloadRoutine.IsDone(); }));
    }
    static void SetScenario(const boot_test::DevServerProcess& server, const std::string& scenario) {
        httplib::Client client("127.0.0.1", server.port());
        auto res = client.Put("/devserver/scenario", scenario, "text/plain");
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 200);
    }
    std::string Url(const std::string& name) { return *LoadAssetManager::GetUrl(name); }

    LoadAssetManager* manager_ = nullptr;
    RecordingView* view_ = nullptr;
    fs::path cacheDir_;

  private:
    ServerCallHooks hooks_;
};

TEST_F(LoadAssetManagerTest, UrlAndKeyFollowTheServerKind) {
    Define::Ins().cdnPath = "http://cdn.example/";
    Define::Ins().gameServerType = GameServerType::DEVELOPMENT;
    EXPECT_EQ(Url("Unit"), "http://cdn.example/AssetBundle/AOS/Unit.bundle");
    EXPECT_EQ(*LoadAssetManager::KeyOf(AssetBundleInfo(58, "Unit", 12, 1)),
              "http://cdn.example/AssetBundle/AOS/Unit.bundle12");
    Define::Ins().gameServerType = GameServerType::LIVE;
    EXPECT_EQ(Url("Unit"), "http://cdn.example/assetbundle-english/Unit.bundle");

    for (const char* bad : {"../Unit", "a/b", "a\\b", "", ".hidden", "/abs"}) {
        EXPECT_FALSE(LoadAssetManager::GetUrl(bad)) << bad;
        EXPECT_TRUE(Logged(engine::LogLevel::Error, {"refused bundle name"})) << bad;
    }
}

TEST_F(LoadAssetManagerTest, NewBundlesDownloadWithACounterThenLoadFromTheCache) {
    boot_test::DevServerProcess server;
    UseServer(server);
    SetScenario(server, "bundle_four");  // the four bundles kept by hand
    FetchList();
    ASSERT_EQ(manager_->assetInfoList.size(), 4u);
    EXPECT_EQ(manager_->assetInfoList[2].assetbundle_name, "Unit");
    EXPECT_EQ(manager_->assetInfoList[2].version_no, 12);
    EXPECT_TRUE(manager_->checkBundleDown());
    EXPECT_FLOAT_EQ(manager_->bundle_mb, 1.5f + 2.25f + 4.0f + 0.5f);

    RunPass();
    EXPECT_TRUE(view_->everShown);
    EXPECT_FALSE(view_->progressShown);
    EXPECT_EQ(view_->labels, (std::vector<std::string>{"DOWNLOADING (1/4)", "DOWNLOADING (2/4)",
                                                       "DOWNLOADING (3/4)", "DOWNLOADING (4/4)"}));
    EXPECT_FALSE(view_->BundleWaiting());
    EXPECT_EQ(manager_->loadedBundles.size(), 4u);
    EXPECT_TRUE(manager_->loadedBundles.count(Url("Unit") + "12"));
    EXPECT_TRUE(engine::BundleCache::Ins().IsVersionCached(Url("Unit"), 12));
    auto unit = manager_->GetLoadedBundle(manager_->FindEntry(58, "Unit"));
    ASSERT_TRUE(unit);
    EXPECT_TRUE(unit->Contains("111010.atlas.txt"));
    EXPECT_FALSE(manager_->GetLoadedBundle(manager_->FindEntry(58, "Unit_Full")));
    EXPECT_FALSE(manager_->checkBundleDown());
    EXPECT_FLOAT_EQ(manager_->bundle_mb, 0.0f);

    // Everything cached: a second pass loads all from the cache, without bar or label.
    view_->labels.clear();
    view_->everShown = false;
    RunPass();
    EXPECT_FALSE(view_->everShown);
    EXPECT_TRUE(view_->labels.empty());
    EXPECT_EQ(manager_->loadedBundles.size(), 4u);
    EXPECT_FALSE(view_->BundleWaiting());
}

TEST_F(LoadAssetManagerTest, AVersionChangeCountsInFullAndDownloadsOnlyThatBundle) {
    boot_test::DevServerProcess server;
    UseServer(server);
    FetchList();
    RunPass();
    ASSERT_TRUE(engine::BundleCache::Ins().IsVersionCached(Url("Unit"), 12));

    SetScenario(server, "bundle_v2");
    FetchList();
    EXPECT_EQ(manager_->FindEntry(58, "Unit")->version_no, 13);
    EXPECT_TRUE(manager_->loadedBundles.empty());
    // The cached older version counts in full.
    EXPECT_TRUE(manager_->checkBundleDown());
    EXPECT_FLOAT_EQ(manager_->bundle_mb, 4.0f);

    view_->labels.clear();
    RunPass();
    EXPECT_EQ(view_->labels, std::vector<std::string>{"DOWNLOADING (1/1)"});
    EXPECT_EQ(engine::BundleCache::Ins().CachedVersion(Url("Unit")), 13);
    EXPECT_TRUE(manager_->loadedBundles.count(Url("Unit") + "13"));
    EXPECT_EQ(manager_->loadedBundles.size(), 4u);
    EXPECT_FALSE(view_->BundleWaiting());
}

TEST_F(LoadAssetManagerTest, FailedListFetchKeepsListAndTable) {
    boot_test::DevServerProcess server;
    UseServer(server);
    SetScenario(server, "bundle_four");  // the four bundles kept by hand
    FetchList();
    ASSERT_EQ(manager_->assetInfoList.size(), 4u);
    RunPass();
    ASSERT_EQ(manager_->loadedBundles.size(), 4u);
    server.Stop();
    FetchList();
    EXPECT_EQ(manager_->assetInfoList.size(), 4u);
    EXPECT_EQ(manager_->loadedBundles.size(), 4u);
}

TEST_F(LoadAssetManagerTest, AnEmptyListNeedsNothingAndEndsTheWait) {
    boot_test::DevServerProcess server({"--scenario", "bundle_empty"});
    UseServer(server);
    FetchList();
    EXPECT_TRUE(manager_->assetInfoList.empty());
    EXPECT_FALSE(manager_->checkBundleDown());
    EXPECT_FLOAT_EQ(manager_->bundle_mb, 0.0f);
    RunPass();
    EXPECT_FALSE(view_->everShown);
    EXPECT_FALSE(view_->BundleWaiting());
}

TEST_F(LoadAssetManagerTest, NamesThatAreNotPlainFileNamesAreRefused) {
    boot_test::DevServerProcess server({"--scenario", "bundle_bad_name"});
    UseServer(server);
    FetchList();
    ASSERT_EQ(manager_->assetInfoList.size(), 2u);
    EXPECT_EQ(manager_->assetInfoList[0].assetbundle_name, "Audio");
    EXPECT_EQ(manager_->assetInfoList[1].assetbundle_name, "Unit");
    EXPECT_TRUE(Logged(engine::LogLevel::Error, {"refused bundle name", "../../fixtures"}));
    EXPECT_TRUE(Logged(engine::LogLevel::Error, {"refused bundle name", "sub/Unit"}));
    RunPass();
    EXPECT_FALSE(view_->BundleWaiting());
    // Nothing outside the cache folder was written or named.
    for (const auto& file : fs::directory_iterator(cacheDir_)) {
        EXPECT_EQ(file.path().filename().string().find(".."), std::string::npos);
    }
}

TEST_F(LoadAssetManagerTest, ABundleTheServerDoesNotHaveEndsInTheBundleFailurePopup) {
    boot_test::DevServerProcess server({"--scenario", "bundle_missing"});
    UseServer(server);
    FetchList();
    ASSERT_EQ(manager_->assetInfoList.size(), 3u);
    RunPass();
    // The other bundles loaded; the missing one was tried a bounded number of times.
    EXPECT_EQ(manager_->loadedBundles.size(), 2u);
    EXPECT_EQ(manager_->lastPassFailures, 1);
    for (int attempt = 1; attempt <= LoadAssetManager::kBundleAttempts; ++attempt) {
        EXPECT_TRUE(Logged(engine::LogLevel::Error,
                           {"NotOnServer (attempt " + std::to_string(attempt) + "/", "HTTP 404"}));
    }
    EXPECT_EQ(manager_->lastPassRefusals, 1);
    EXPECT_TRUE(view_->BundleWaiting());
    ASSERT_EQ(view_->shown.size(), 1u);
    EXPECT_EQ(view_->shown[0].kind, "bundle_failure");
    EXPECT_EQ(view_->shown[0].text, TextTranslator::GetInstance().BundleFailureText);
    EXPECT_FALSE(view_->networkPopupOpen);
    // No server poll goes on while the popup waits: a refused bundle does not come back by asking.
    int polls = 0;
    auto previous = engine::HttpClient::Ins().SetObserver({[&polls](const engine::HttpRequest& r) {
                                                               polls += r.Url().find("getSeverStateEX") !=
                                                                        std::string::npos;
                                                           },
                                                           {}});
    RunSeconds(30.0);
    engine::HttpClient::Ins().SetObserver(std::move(previous));
    EXPECT_EQ(polls, 0);
    // The popup's touch starts the pass again.
    auto before = manager_->downloadRoutine;
    ASSERT_TRUE(view_->TouchBundleFailurePopup());
    EXPECT_FALSE(manager_->downloadRoutine == before);
    EXPECT_TRUE(manager_->downloadRoutine.IsRunning());
}

TEST_F(LoadAssetManagerTest, SkillBundleUnloadsAfterBattleAndLoadsAgainFromTheCache) {
    boot_test::DevServerProcess server;
    UseServer(server);
    FetchList();
    RunPass();
    const std::string key = Url("Skill_PF") + "1";
    ASSERT_TRUE(manager_->loadedBundles.count(key));
    auto first = manager_->loadedBundles[key].bundle;
    manager_->LoadReset();
    EXPECT_FALSE(manager_->loadedBundles.count(key));
    EXPECT_FALSE(first->loaded());
    EXPECT_FALSE(manager_->GetLoadedBundle(manager_->FindEntry(67)));

    auto load = engine().StartRoutine(manager_->SkillLoad());
    ASSERT_TRUE(StepUntil([&] { return load.IsDone(); }));
    auto again = manager_->GetLoadedBundle(manager_->FindEntry(67));
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->Contains("PF_BS_Skill_261018"));
}

// Without a content server the skill bundle comes from a content folder laid out as the server's: a
// folder without the file loads nothing, the folder of the development content loads it once.
TEST_F(LoadAssetManagerTest, SkillBundleLoadsFromAContentFolderWithoutAServer) {
    EXPECT_FALSE(manager_->SkillLoadFromContent(cacheDir_ / "no-content"));
    ASSERT_TRUE(manager_->FindEntry(LoadAssetManager::kSkillBundleNo, "Skill_PF"));
    EXPECT_FALSE(manager_->GetLoadedBundle(manager_->FindEntry(LoadAssetManager::kSkillBundleNo)));

    const fs::path content = fs::path(CLIENT_SOURCE_DIR) / "devserver" / "content";
    ASSERT_TRUE(manager_->SkillLoadFromContent(content));
    auto bundle = manager_->GetLoadedBundle(manager_->FindEntry(LoadAssetManager::kSkillBundleNo));
    ASSERT_TRUE(bundle);
    EXPECT_TRUE(manager_->Load_Skill_PF("261018"));
    // A second call keeps the loaded bundle, and the list holds one entry of it.
    ASSERT_TRUE(manager_->SkillLoadFromContent(content));
    EXPECT_EQ(manager_->GetLoadedBundle(manager_->FindEntry(LoadAssetManager::kSkillBundleNo)), bundle);
    int entries = 0;
    for (const AssetBundleInfo& e : manager_->assetInfoList)
        entries += e.assetbundle_no == LoadAssetManager::kSkillBundleNo;
    EXPECT_EQ(entries, 1);
}

TEST_F(LoadAssetManagerTest, PollerRestartsThePassWhenTheServerComesBack) {
    boot_test::DevServerProcess server;
    UseServer(server);
    SetScenario(server, "bundle_four");  // the four bundles kept by hand
    FetchList();
    // The connection is lost: neither the game server nor the content server answers.
    Define::Ins().SetWebServerPath("http://127.0.0.1:1/");
    Define::Ins().cdnPath = "http://127.0.0.1:1/content/";
    manager_->AllAssetBundleLoadForStartScene2();
    auto firstPass = manager_->downloadRoutine;
    ASSERT_TRUE(StepUntil([&] { return !manager_->serverReachable; }));
    // Two seconds of failed polls open the network popup; its button starts the countdown again.
    ASSERT_TRUE(StepUntil([&] { return view_->networkPopupOpen; }));
    EXPECT_EQ(view_->shown.back().kind, "network");
    EXPECT_EQ(view_->shown.back().text, TextTranslator::GetInstance().NetworkRetryText);
    view_->TouchNetworkPopup();
    EXPECT_TRUE(view_->BundleWaiting());

    // The connection comes back: the first good poll starts a fresh pass, which loads everything.
    UseServer(server);
    ASSERT_TRUE(StepUntil([&] { return manager_->serverReachable; }));
    EXPECT_FALSE(manager_->downloadRoutine == firstPass);
    ASSERT_TRUE(StepUntil([&] { return !view_->BundleWaiting(); }));
    EXPECT_EQ(manager_->loadedBundles.size(), 4u);
}

}  // namespace
