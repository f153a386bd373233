// Installing and reading the local master-data database, against a loopback content server.
#include <unistd.h>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include <httplib.h>
#include <sqlite3.h>

#include "boot/Define.h"
#include "boot/LocalDatabaseFile.h"
#include "boot/tests/DevServerProcess.h"
#include "boot/tests/TestConfig.h"
#include "data/LocalDatabaseAccess.h"
#include "data/tests/MasterDataTestSupport.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Http.h"

namespace {

namespace fs = std::filesystem;

// ContentServer answers on this path alone. base() supplies the "/content/" part, and the
// installer appends "DownloadContents/TQ_LocalDB.sqlite" to cdnPath, so a request for another path
// does not raise hits().
constexpr const char* kPath = "/content/DownloadContents/TQ_LocalDB.sqlite";

// Binary mode keeps the bytes exact for comparing and serving. A file that cannot be opened gives
// an empty string, not an error.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A content server whose answers are given in turn; the last one repeats.
class ContentServer {
  public:
    struct Answer {
        int status;
        std::string body;
    };
    // `answers` must hold at least one entry, because the handler indexes up to the size minus
    // one. The port is bound before the thread starts, so base() is complete once the constructor
    // returns.
    explicit ContentServer(std::vector<Answer> answers) : answers_(std::move(answers)) {
        server_.Get(kPath, [this](const httplib::Request&, httplib::Response& res) {
            // Handlers run on the server's own threads. The lock keeps picking an answer and
            // counting it together, so two requests cannot take the same turn; hits_ is atomic
            // because the test thread reads it without the lock.
            std::lock_guard<std::mutex> lock(mutex_);
            // With three answers, the first three requests take indexes 0, 1 and 2, and a fourth
            // takes min(3, 2) = 2 again.
            const Answer& answer = answers_[std::min(hits_.load(), static_cast<int>(answers_.size()) - 1)];
            // The count rises before the reply is sent, so a test can see a new hit while the
            // client is still waiting for the body.
            ++hits_;
            res.status = answer.status;
            res.set_content(answer.body, "application/octet-stream");
        });
        server_.set_keep_alive_max_count(1);  // no idle connection to wait for when stopping
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Waiting here lets a test send requests at once, and keeps the destructor's stop() from
        // coming before listening has begun.
        while (!server_.is_running())
            std::this_thread::yield();
    }
    // stop() makes listen_after_bind() return, which lets the join end. The join must come before
    // the members go, since the thread uses server_.
    ~ContentServer() {
        server_.stop();
        thread_.join();
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/content/"; }
    int hits() const { return hits_.load(); }

  private:
    httplib::Server server_;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<Answer> answers_;
    std::atomic<int> hits_{0};
    int port_ = 0;
};

// Gives each test its own data folder and a fresh configuration, so a test may overwrite cdnPath
// and the stored database file without reaching the next one. Tests put a file in place with
// Store, start a coroutine on LocalDatabaseAccess and step the engine until it is done.
class LocalDatabaseTest : public datatest::FreshHolder {
  protected:
    void SetUp() override {
        FreshHolder::SetUp();
        Define::Configure(boot_test::DevConfigPath());
        // Downloads advance only when the client is polled, so this hook ties them to the frames
        // that StepUntil and RunSeconds run. It needs the engine that FreshHolder::SetUp has
        // prepared.
        engine().AddFrameHook(engine::FramePhase::Services, [] { engine::HttpClient::Ins().Poll(); });
        // The test name and the process id together keep tests running in parallel processes out
        // of each other's files.
        folder_ = fs::path(CLIENT_BINARY_DIR) / "localdb_tests" /
                  (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                   std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        // Remembered because the data folder is a process-wide setting; TearDown puts it back.
        previousFolder_ = engine::DataFolder::Ins().Path();
        engine::DataFolder::Ins().SetPath(folder_);
    }
    void TearDown() override {
        // Requests still under way are dropped first, before the data folder they may write to is
        // switched back and deleted.
        engine::HttpClient::Ins().AbortAll();
        engine::DataFolder::Ins().SetPath(previousFolder_);
        Define::shutdown();
        fs::remove_all(folder_);
        FreshHolder::TearDown();
    }

    // A whole database file of `version` holding the sample document.
    std::string MakeBytes(int version, const std::string& document = datatest::SampleText()) {
        const fs::path file = folder_ / ("made_" + std::to_string(version));
        std::string error;
        // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns
        // a value. On failure the test is marked failed and goes on with whatever bytes were read.
        EXPECT_TRUE(localdb::MakeFile(file, document, version, 13, 7, 42, error)) << error;
        std::string bytes = ReadAll(file);
        fs::remove(file);
        return bytes;
    }
    // The stream is a temporary that closes at the end of the statement, so the bytes are written
    // out before this returns. An existing file is replaced whole.
    void Store(const std::string& bytes) {
        std::ofstream(LocalDatabaseAccess::FilePath(), std::ios::binary | std::ios::trunc) << bytes;
    }
    // An unreadable or missing file gives an empty optional, which compares unequal to any
    // expected number. The error text is dropped.
    std::optional<int32_t> StoredVersion() {
        std::string error;
        return localdb::ReadVersion(LocalDatabaseAccess::FilePath(), error);
    }
    fs::path folder_;
    fs::path previousFolder_;
};

TEST_F(LocalDatabaseTest, MadeFileIsLongEnoughAndReadsBack) {
    const std::string bytes = MakeBytes(7);
    EXPECT_GE(bytes.size(), localdb::kMinimumSize);
    Store(bytes);
    EXPECT_EQ(StoredVersion(), 7);
    std::string error;
    EXPECT_EQ(localdb::ReadDocument(LocalDatabaseAccess::FilePath(), error), datatest::SampleText()) << error;
}

TEST_F(LocalDatabaseTest, InstallsOnlyWhatIsNeeded) {
    const std::string v2 = MakeBytes(2);
    const std::string v3 = MakeBytes(3);
    // Exactly the minimum length, so the length check lets it through and it has to be refused for
    // its contents.
    const std::string garbage(localdb::kMinimumSize, 'x');
    struct Case {
        const char* name;
        std::optional<std::string> stored;  // nullopt: no file
        std::vector<ContentServer::Answer> served;
        // Refused attempts count too: "short", then garbage, then v3 makes 3.
        int expectedDownloads;
    } cases[] = {
        {"current", v3, {{200, v3}}, 0},
        {"missing", std::nullopt, {{200, v3}}, 1},
        {"version mismatch", v2, {{200, v3}}, 1},
        {"too short", v3.substr(0, localdb::kMinimumSize - 1), {{200, v3}}, 1},
        {"long enough but unreadable", garbage, {{200, v3}}, 1},
        // Refused answers are not kept even with a whole file as their body.
        {"served with an error status", v2, {{500, v3}, {404, v3}, {200, v3}}, 3},
        {"short body, then unreadable body", v2, {{200, "short"}, {200, garbage}, {200, v3}}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the "missing" case would find the version 3 file that the case before left
        // behind, and would download nothing.
        fs::remove(LocalDatabaseAccess::FilePath());
        if (c.stored)
            Store(*c.stored);
        ContentServer server(c.served);
        Define::Ins().cdnPath = server.base();
        LocalDatabaseAccess* access = LocalDatabaseAccess::Ins();
        ASSERT_NE(access, nullptr);
        access->downloadCount = 0;
        // In seconds, and kept short because no refusedPopup is set here: refused answers are then
        // asked for again after a pause, without a touch.
        access->retryPause = 0.05f;
        std::vector<std::string> labels;
        // The callback gets a label once per download attempt. It holds `labels` by reference, so
        // the coroutine has to finish within this loop pass.
        auto install =
            access->StartCoroutine(access->InstallDB(3, [&](const std::string& t) { labels.push_back(t); }));
        ASSERT_TRUE(StepUntil([&] { return install.IsDone(); }));
        EXPECT_EQ(server.hits(), c.expectedDownloads);
        // The server's count and the client's own count must agree, so neither a repeated request
        // nor an uncounted one goes unnoticed.
        EXPECT_EQ(access->downloadCount, c.expectedDownloads);
        EXPECT_EQ(labels.size(), static_cast<size_t>(c.expectedDownloads));
        EXPECT_EQ(StoredVersion(), 3);
        // The body is first written beside the real file under this name, and must be gone once
        // the install is done.
        EXPECT_FALSE(fs::exists(folder_ / "TQ_LocalDB.sqlite.download"));
    }
}

// A download that came but cannot be installed is asked for again only after the failure popup's
// touch: the same server would send the same file. A lost one is asked for again after the pause.
TEST_F(LocalDatabaseTest, ARefusedDownloadWaitsForTheFailurePopupsTouch) {
    const std::string v3 = MakeBytes(3);
    struct Case {
        const char* name;
        ContentServer::Answer first;  // the second answer is the whole file
        bool aboveTheBound;           // the first answer's master data is above the size bound
    };
    const Case cases[] = {
        {"error status", {500, v3}, false},
        {"too short", {200, "short"}, false},
        {"master data above the size bound", {200, v3}, true},
    };
    const int64_t bound = Define::Ins().replyBodyLimitBytes;
    // The third case needs a sample larger than its lowered bound of 1,000,000; with a smaller one
    // the first answer would simply be installed.
    ASSERT_GT(datatest::SampleText().size(), 1'000'000u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(LocalDatabaseAccess::FilePath());
        ContentServer server({c.first, {200, v3}});
        Define::Ins().cdnPath = server.base();
        // The bound is set anew for each case, and only the last one lowers it: there the served
        // file is whole and just its size is refused.
        Define::Ins().replyBodyLimitBytes = c.aboveTheBound ? 1'000'000 : bound;
        LocalDatabaseAccess* access = LocalDatabaseAccess::Ins();
        access->retryPause = 0.05f;
        std::vector<std::function<void()>> offered;
        // The stub keeps the retry function instead of calling it, so the test decides when the
        // touch happens.
        access->refusedPopup = [&offered](std::function<void()> retry) {
            offered.push_back(std::move(retry));
        };
        auto install = access->StartCoroutine(access->InstallDB(3));
        ASSERT_TRUE(StepUntil([&] { return !offered.empty(); }));
        // Five seconds is a hundred times the first retry pause, so a retry driven by the timer
        // would show up as a second hit.
        RunSeconds(5);
        EXPECT_EQ(server.hits(), 1) << "not asked for again before the touch";
        EXPECT_EQ(offered.size(), 1u);
        EXPECT_FALSE(install.IsDone());
        // Raised before the touch, as the second answer is the same large file and would otherwise
        // be refused again.
        Define::Ins().replyBodyLimitBytes = bound;
        offered.front()();
        ASSERT_TRUE(StepUntil([&] { return install.IsDone(); }));
        EXPECT_EQ(server.hits(), 2);
        EXPECT_EQ(StoredVersion(), 3);
        // The stub refers to `offered`, which ends with this loop pass, so it must not stay
        // installed.
        access->refusedPopup = nullptr;
    }
}

// A download whose version reads but whose master data does not decrypt or load is never installed:
// the old file stays, and the next good body is taken.
TEST_F(LocalDatabaseTest, ADownloadWhoseMasterDataDoesNotLoadIsNeverInstalled) {
    const std::string good = MakeBytes(3);
    std::string undecryptable = MakeBytes(3);
    {
        // The same file with its document stored in clear.
        const fs::path file = folder_ / "undecryptable";
        std::ofstream(file, std::ios::binary) << undecryptable;
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
        // Only the document is replaced. The version still reads as 3, so the refusal has to come
        // from decrypting.
        ASSERT_EQ(sqlite3_exec(db, "UPDATE ref_init_data SET ref_data = CAST('{}' AS BLOB)", nullptr, nullptr,
                               nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
        undecryptable = ReadAll(file);
        fs::remove(file);
    }
    // This one decrypts and parses as JSON, but holds text where the loader expects a number, so
    // it fails one step later than the other.
    const std::string unloadable = MakeBytes(3, R"({"data1":[{"unit_id":"not a number"}]})");
    Store(MakeBytes(2));
    ContentServer server({{200, undecryptable}, {200, unloadable}, {200, good}});
    Define::Ins().cdnPath = server.base();
    LocalDatabaseAccess* access = LocalDatabaseAccess::Ins();
    access->retryPause = 0.05f;
    auto install = access->StartCoroutine(access->InstallDB(3));
    // A second request means the first body has already been refused, so a version still at 2
    // shows that it was not installed.
    ASSERT_TRUE(
        StepUntil([&] { return server.hits() >= 2 && !fs::exists(folder_ / "TQ_LocalDB.sqlite.download"); }));
    EXPECT_EQ(StoredVersion(), 2) << "a refused download replaced the old file";
    ASSERT_TRUE(StepUntil([&] { return install.IsDone(); }));
    EXPECT_EQ(server.hits(), 3);
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, {"LocalDB", "master data does not load"}));
    // All three served bodies carry version 3, so only comparing the bytes proves which one was
    // installed.
    EXPECT_EQ(ReadAll(LocalDatabaseAccess::FilePath()), good);
    // The data folder is usable afterwards: the installed file loads.
    auto load = access->StartCoroutine(access->LoadRefInitData());
    ASSERT_TRUE(StepUntil([&] { return load.IsDone(); }));
    EXPECT_TRUE(access->lastError.empty()) << access->lastError;
}

// A stored file of the right version whose master data does not load no longer stops every start:
// it is removed, downloaded again and loaded.
TEST_F(LocalDatabaseTest, AStoredFileWhoseMasterDataDoesNotLoadIsDownloadedAgain) {
    // Right version, bad contents: InstallDB compares the version and leaves it alone, and the
    // load is what finds the fault.
    Store(MakeBytes(3, R"({"data1":[{"unit_id":"not a number"}]})"));
    ContentServer server({{200, MakeBytes(3)}});
    Define::Ins().cdnPath = server.base();
    LocalDatabaseAccess* access = LocalDatabaseAccess::Ins();
    auto install = access->StartCoroutine(access->InstallDB(3));
    ASSERT_TRUE(StepUntil([&] { return install.IsDone(); }));
    EXPECT_EQ(server.hits(), 0) << "the version alone reads as current";
    auto load = access->StartCoroutine(access->LoadOrReinstall(3));
    ASSERT_TRUE(StepUntil([&] { return load.IsDone(); }));
    EXPECT_EQ(server.hits(), 1);
    EXPECT_TRUE(access->lastError.empty()) << access->lastError;
    EXPECT_TRUE(holder().isDataLoad);
    // The stored document held a single bad entry, so the sample's count shows that the rows came
    // from the downloaded file.
    EXPECT_EQ(holder().data_r_unit_list.size(), datatest::Sample()["data1"].size());
    EXPECT_EQ(StoredVersion(), 3);
}

TEST_F(LocalDatabaseTest, OldFileStaysUsableWhileDownloadsFailAndPausesGrow) {
    Store(MakeBytes(2));
    // The single answer repeats for as long as requests come, so this install can never finish.
    ContentServer server({{503, std::string(localdb::kMinimumSize, 'y')}});
    Define::Ins().cdnPath = server.base();
    LocalDatabaseAccess* access = LocalDatabaseAccess::Ins();
    access->retryPause = 0.5f;
    auto install = access->StartCoroutine(access->InstallDB(3));
    ASSERT_TRUE(StepUntil([&] { return server.hits() >= 1; }));
    // A refused attempt is followed by a pause, not by another request at once.
    RunSeconds(0.3);
    EXPECT_EQ(server.hits(), 1);
    ASSERT_TRUE(StepUntil([&] { return server.hits() >= 2; }));
    // 0.8 seconds is longer than the first pause of 0.5 and shorter than the second of 1.0. If the
    // pause did not grow, a third request would arrive within it.
    RunSeconds(0.8);  // the second pause is twice the first
    EXPECT_EQ(server.hits(), 2);
    EXPECT_FALSE(install.IsDone());
    EXPECT_EQ(StoredVersion(), 2);
    // The coroutine would go on retrying, so it is stopped before the server goes out of scope.
    access->StopAllCoroutines();
}

TEST_F(LocalDatabaseTest, AFileMarkedOutdatedIsDownloadedAgainForTheSameVersion) {
    const std::string v3 = MakeBytes(3);
    Store(v3);
    LocalDatabaseAccess* access = LocalDatabaseAccess::Ins();
    auto mark = access->StartCoroutine(access->ChangeLanguageAndDeleteSqliteByVersionControll());
    ASSERT_TRUE(RunUntil([&] { return mark.IsDone(); }, 5));
    EXPECT_TRUE(access->lastError.empty()) << access->lastError;
    // The file is marked, not deleted: its version now reads 0, which differs from the wanted 3
    // and so leads to a download.
    EXPECT_EQ(StoredVersion(), 0);

    ContentServer server({{200, v3}});
    Define::Ins().cdnPath = server.base();
    auto install = access->StartCoroutine(access->InstallDB(3));
    ASSERT_TRUE(StepUntil([&] { return install.IsDone(); }));
    EXPECT_EQ(server.hits(), 1);
    EXPECT_EQ(StoredVersion(), 3);
}

TEST_F(LocalDatabaseTest, LoadRefInitDataFeedsTheLoaderOrLoadsNothing) {
    Store(MakeBytes(1));
    LocalDatabaseAccess* access = LocalDatabaseAccess::Ins();
    auto load = access->StartCoroutine(access->LoadRefInitData());
    // The loader works on workers, in real time.
    ASSERT_TRUE(StepUntil([&] { return load.IsDone(); }));
    EXPECT_TRUE(access->lastError.empty()) << access->lastError;
    EXPECT_TRUE(holder().isDataLoad);
    EXPECT_EQ(holder().data_r_unit_list.size(), datatest::Sample()["data1"].size());

    struct Case {
        const char* name;
        const char* sql;  // run on a fresh file before loading
    } broken[] = {
        {"no row", "DELETE FROM ref_init_data"},
        {"time text not encrypted", "UPDATE ref_init_data SET ts_data = '1|2|3'"},
        {"document not encrypted", "UPDATE ref_init_data SET ref_data = CAST('{}' AS BLOB)"},
        {"no table", "DROP TABLE ref_init_data"},
    };
    for (const auto& c : broken) {
        SCOPED_TRACE(c.name);
        // An empty unit list, unlike the sample loaded above: had a broken file been loaded after
        // all, the holder's count would drop to 0.
        Store(MakeBytes(1, R"({"data1":[]})"));
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(LocalDatabaseAccess::FilePath().string().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        auto again = access->StartCoroutine(access->LoadRefInitData());
        ASSERT_TRUE(RunUntil([&] { return again.IsDone(); }, 10));
        EXPECT_FALSE(access->lastError.empty());
        EXPECT_EQ(holder().data_r_unit_list.size(), datatest::Sample()["data1"].size());
    }
}

TEST_F(LocalDatabaseTest, DevServerMakesAndServesTheFileTheClientLoads) {
    const fs::path content = folder_ / "content";
    fs::create_directories(content / "DownloadContents");
    const fs::path made = content / "DownloadContents" / "TQ_LocalDB.sqlite";
    // The paths stand in single quotes because std::system hands the line to a shell, which would
    // split them at spaces.
    const std::string command = std::string(CLIENT_BINARY_DIR) + "/bin/devserver make-localdb --config '" +
                                boot_test::DevConfigPath() + "' --masterdata '" + CLIENT_SOURCE_DIR +
                                "/assets/masterdata/sample.json' --out '" + made.string() + "' --version 5";
    ASSERT_EQ(std::system(command.c_str()), 0);
    ASSERT_GE(fs::file_size(made), localdb::kMinimumSize);

    boot_test::DevServerProcess server({"--content", content.string()});
    ASSERT_GT(server.port(), 0);
    // The tool wrote to DownloadContents below the served folder, so the address has the same
    // layout as the one ContentServer answers.
    Define::Ins().cdnPath = server.base_url() + "content/";
    LocalDatabaseAccess* access = LocalDatabaseAccess::Ins();
    auto install = access->StartCoroutine(access->InstallDB(5));
    ASSERT_TRUE(StepUntil([&] { return install.IsDone(); }));
    EXPECT_EQ(access->downloadCount, 1);
    EXPECT_EQ(StoredVersion(), 5);

    auto load = access->StartCoroutine(access->LoadRefInitData());
    ASSERT_TRUE(StepUntil([&] { return load.IsDone(); }));
    EXPECT_TRUE(access->lastError.empty()) << access->lastError;
    EXPECT_TRUE(holder().isDataLoad);
    EXPECT_EQ(holder().data_r_unit_list.size(), datatest::Sample()["data1"].size());
}

}  // namespace
