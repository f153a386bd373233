// The master-data and content-open fetches against a development server process over loopback.
#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "boot/Define.h"
#include "boot/ServerCall.h"
#include "boot/tests/DevServerProcess.h"
#include "boot/tests/TestConfig.h"
#include "data/tests/MasterDataTestSupport.h"
#include "engine/platform/Http.h"

namespace {

namespace fs = std::filesystem;
using rows::Json;

// Each test gets its own fixture directory and, through Serve, its own server process. Write the
// fixtures the server is to answer with, call Serve, then start the fetch coroutine and step
// frames until it is done.
class MasterDataFetchTest : public datatest::FreshHolder {
  protected:
    void SetUp() override {
        FreshHolder::SetUp();
        Define::Configure(boot_test::DevConfigPath());
        // Requests move on only when the client is polled, and here that happens once a frame in
        // the Services phase. Without this hook StepUntil would step frames while a fetch never
        // finished.
        engine().AddFrameHook(engine::FramePhase::Services, [] { engine::HttpClient::Ins().Poll(); });
        // Test name plus process id, so tests running at the same time in separate processes don't
        // overwrite each other's replies.
        fixtures_ = fs::path(CLIENT_BINARY_DIR) / "data_fetch_fixtures" /
                    (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                     std::to_string(::getpid()));
        fs::remove_all(fixtures_);
    }
    void TearDown() override {
        // Requests still in flight, as after an ASSERT that left the test early, are dropped while
        // the configuration and the holder still exist.
        engine::HttpClient::Ins().AbortAll();
        Define::shutdown();
        fs::remove_all(fixtures_);
        FreshHolder::TearDown();
    }

    // The path is the request path without a leading slash: "api/Init/UpdateInitDataEX" becomes
    // api/Init/UpdateInitDataEX.json under fixtures_. A leading slash would make it absolute, and
    // operator/ would then discard fixtures_. Writing the same path again replaces the earlier
    // text.
    void Fixture(const std::string& path, const std::string& text) {
        fs::path file = fixtures_ / (path + ".json");
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    // Also points Define at the new server, so call it before starting a fetch. The caller owns
    // the process and must hold the pointer until the fetch is done.
    std::unique_ptr<boot_test::DevServerProcess> Serve() {
        auto server = std::make_unique<boot_test::DevServerProcess>(
            std::vector<std::string>{"--fixtures", fixtures_.string()});
        Define::Ins().SetWebServerPath(server->base_url());
        return server;
    }
    fs::path fixtures_;
};

TEST_F(MasterDataFetchTest, LoadsTheServersDocument) {
    Fixture("api/Init/UpdateInitDataEX", datatest::SampleText());
    auto server = Serve();
    ASSERT_GT(server->port(), 0);
    auto fetch = holder().StartCoroutine(holder().GetInitRefData());
    ASSERT_TRUE(StepUntil([&] { return fetch.IsDone(); }));
    EXPECT_TRUE(holder().isDataLoad);
    EXPECT_FALSE(holder().dataLoadFailed);
    EXPECT_EQ(holder().data_r_unit_list.size(), datatest::Sample()["data1"].size());
}

TEST_F(MasterDataFetchTest, AFailedFetchKeepsTheTablesAndTellsTheStartUp) {
    // Fills the tables first, so that there is something for the failed fetches to leave in place.
    ASSERT_TRUE(datatest::Load(datatest::SampleText()));
    const size_t units = holder().data_r_unit_list.size();
    struct Case {
        const char* name;
        std::string fixture;  // empty: no fixture, the server answers 404
        bool serve;
        bool lost;          // no reply came: asking again may bring the document
        int64_t bound = 0;  // the size bound of a reply's text; 0: the configured one
    } cases[] = {
        {"transport error", datatest::SampleText(), false, true},
        {"bad row", R"({"data1":[{"unit_id":"abc"}]})", true, false},
        {"no such path", "", true, false},
        {"text above the size bound", datatest::SampleText(), true, false, 1'000'000},
    };
    // The last case fails only if the sample is longer than its bound of 1,000,000 bytes; a
    // shorter sample would simply load.
    ASSERT_GT(datatest::SampleText().size(), 1'000'000u);
    // Read before the loop changes it, so a case with bound 0 gets the configured limit back.
    const int64_t bound = Define::Ins().replyBodyLimitBytes;
    for (const auto& c : cases) {
        Define::Ins().replyBodyLimitBytes = c.bound > 0 ? c.bound : bound;
        // Clears the previous case's reply; otherwise "no such path" would be answered with the
        // bad row's file instead of a 404.
        fs::remove_all(fixtures_);
        if (!c.fixture.empty()) {
            Fixture("api/Init/UpdateInitDataEX", c.fixture);
        }
        std::unique_ptr<boot_test::DevServerProcess> server;
        if (c.serve) {
            server = Serve();
        } else {
            // Port 1 on loopback, where no server is expected to listen, so the connection itself
            // fails and no reply arrives.
            Define::Ins().SetWebServerPath("http://127.0.0.1:1/");
        }
        auto fetch = holder().StartCoroutine(holder().GetInitRefData());
        ASSERT_TRUE(StepUntil([&] { return fetch.IsDone(); })) << c.name;
        EXPECT_TRUE(holder().dataLoadFailed) << c.name;
        EXPECT_FALSE(holder().dataLoadError.empty()) << c.name;
        // Only the transport error counts as lost; a bad row, a 404 and an oversized text all came
        // from a server that answered.
        EXPECT_EQ(holder().dataLoadLost, c.lost) << c.name;
        EXPECT_EQ(holder().data_r_unit_list.size(), units) << c.name;
    }
}

TEST_F(MasterDataFetchTest, ContentOpenRefillsTheTableAndCallsBack) {
    Fixture(
        "api/Mission/GetRefContensOpenEX",
        R"({"r_content_open":[{"content":"supply","area_id":1003},{"content":"supply","area_id":1004}]})");
    auto server = Serve();
    int called = 0;
    auto fetch = holder().StartCoroutine(holder().GetRefContensOpen([&] { ++called; }));
    ASSERT_TRUE(StepUntil([&] { return fetch.IsDone(); }));
    EXPECT_EQ(called, 1);
    ASSERT_EQ(holder().refContentOpen.size(), 2u);
    EXPECT_EQ(holder().refContentOpen[0].content, "supply");

    // Rewritten while the same server runs: the second fetch must see the new text, or the
    // callback would run again and the count would be 2.
    Fixture("api/Mission/GetRefContensOpenEX", R"({"other":[]})");
    fetch = holder().StartCoroutine(holder().GetRefContensOpen([&] { ++called; }));
    ASSERT_TRUE(StepUntil([&] { return fetch.IsDone(); }));
    EXPECT_EQ(called, 1) << "no list: no callback";
    EXPECT_EQ(holder().refContentOpen.size(), 2u) << "and no change";
}

}  // namespace
