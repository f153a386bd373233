// The development server as a process: envelopes, fixtures, scenarios, refusals and content files.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <httplib.h>
#include <sys/wait.h>
#include <nlohmann/json.hpp>

#include "boot/Common.h"
#include "boot/RowReader.h"
#include "boot/tests/DevServerProcess.h"
#include "boot/tests/TestConfig.h"

namespace {

using nlohmann::json;

std::string Unquote(std::string text) {
    std::erase(text, '"');
    return text;
}

class DevServerTest : public boot_test::ConfiguredTest {
  protected:
    // Posts `form` to `path` in an envelope of time `t` and returns the HTTP status and the body.
    static std::pair<int, std::string> Post(const boot_test::DevServerProcess& server,
                                            const std::string& path, const Form& form, RequestTime t) {
        httplib::Client client("127.0.0.1", server.port());
        const auto cookie = server.headers();
        auto res = client.Post(("/" + path).c_str(), httplib::Headers(cookie.begin(), cookie.end()),
                               Common::WriteEnvelope(form, t), "application/json");
        if (!res) {
            return {0, ""};
        }
        return {res->status, res->body};
    }

    static json Open(const std::string& body, RequestTime t) {
        return json::parse(Common::DecryptPacket(Unquote(body), t));
    }
};

TEST_F(DevServerTest, AnswersFromFixturesWithTheRequestsValues) {
    boot_test::DevServerProcess server;
    ASSERT_GT(server.port(), 0);
    const RequestTime t = RequestTime::UtcNow();

    auto [status, body] =
        Post(server, "api/Start/GetClientVersionNewEX", Form{{"account_id", "0123456789"}}, t);
    ASSERT_EQ(status, 200);
    ASSERT_EQ(body.front(), '"');  // a JSON string holding the cipher text
    EXPECT_EQ(Open(body, t)["server_state"][0]["rt"], "1");

    Form form;
    form["player_uid"] = 1042;
    form["data_container"] = json::array({{{"id", 1}, {"name", "a"}}, {{"id", 2}, {"name", "b"}}});
    std::tie(status, body) = Post(server, "api/Test/EncrypteAPI_Test", form, t);
    ASSERT_EQ(status, 200);
    const json reply = Open(body, t);
    EXPECT_EQ(reply["data"][0]["player_uid"], 1042);
    EXPECT_EQ(reply["data_container"], json::parse(form["data_container"].dump()));

    std::tie(status, body) = Post(server, "api/Common/GetServerTimeEX", Form::object(), t);
    ASSERT_EQ(status, 200);
    const json time = Open(body, t);
    int64_t posix = 0;
    ASSERT_TRUE(rows::ParseLong(time["PosixTime"].get<std::string>(), posix));
    EXPECT_LT(std::abs(posix - t.ToUnixTimeMilliseconds()), 60'000);
    EXPECT_EQ(time["UTC"].get<std::string>().size(), 20u);
    EXPECT_EQ(server.Stop(), 0);
}

TEST_F(DevServerTest, ScenariosSelectScriptedVariants) {
    boot_test::DevServerProcess server({"--scenario", "maintenance"});
    ASSERT_GT(server.port(), 0);
    const RequestTime t = RequestTime::UtcNow();
    auto state = [&] {
        auto [status, body] = Post(server, "api/Start/GetClientVersionNewEX", Form{{"account_id", "x"}}, t);
        EXPECT_EQ(status, 200);
        return Open(body, t)["server_state"][0]["rt"].get<std::string>();
    };
    EXPECT_EQ(state(), "0");
    httplib::Client client("127.0.0.1", server.port());
    ASSERT_TRUE(client.Put("/devserver/scenario", "", "text/plain"));
    EXPECT_EQ(state(), "1");
    ASSERT_TRUE(client.Put("/devserver/scenario", "error,maintenance", "text/plain"));
    EXPECT_EQ(state(), "0");  // "error" has no variant of this path; "maintenance" does
    auto [status, body] = Post(server, "api/Test/EncrypteAPI_Test", Form::object(), t);
    EXPECT_EQ(Open(body, t)["data"][0]["rt"], "-1");
}

// A one-time reward is granted once a run: the same claim again gets the path's "again" variant
// (taken before); another claim, and a scenario of the path's own, are answered as usual.
TEST_F(DevServerTest, AOneTimeRewardIsGrantedOnce) {
    // The player with fifteen stars of continent 310101, its areas 32110101 and 32110102 among them.
    boot_test::DevServerProcess server({"--scenario", "stars_earned"});
    ASSERT_GT(server.port(), 0);
    const RequestTime t = RequestTime::UtcNow();
    const struct {
        const char* path;
        Form one;           // a reward due
        Form other;         // another reward due
        const char* taken;  // the code as the reply's JSON holds it
    } cases[] = {
        // The side stories of the areas 32110101 and 32110102.
        {"api/StoryBook/Check_sub_story_rewardEx", Form{{"player_uid", 7}, {"story_id", 3101011}},
         Form{{"player_uid", 7}, {"story_id", 3101012}}, "-2"},
        {"api/StoryBook/Check_character_story_rewardEx",
         Form{{"player_uid", 7}, {"story_id", 101}, {"unit_uid", 5001}},
         Form{{"player_uid", 7}, {"story_id", 102}, {"unit_uid", 5002}}, "-1"},
        // Fifteen stars of the normal and six of the hard areas.
        {"api/Mission/GetStarRewardEX",
         Form{{"player_uid", 7}, {"continent_id", 310101}, {"continent_type", 1}, {"star_count", 15}},
         Form{{"player_uid", 7}, {"continent_id", 310101}, {"continent_type", 2}, {"star_count", 6}},
         "\"-1\""},  // this fixture sends its code as text
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto claim = [&](const Form& form) {
            auto [status, body] = Post(server, c.path, form, t);
            EXPECT_EQ(status, 200);
            return Open(body, t)["data"][0]["rt"].dump();
        };
        const std::string granted = claim(c.one);
        EXPECT_NE(granted, c.taken);
        EXPECT_EQ(claim(c.one), c.taken) << "taken before";
        Form more = c.one;
        more["note"] = "another form of the same claim";
        EXPECT_EQ(claim(more), c.taken) << "the mark is the reward's, not the form's";
        EXPECT_EQ(claim(c.other), granted) << "another reward";
        EXPECT_EQ(claim(c.one), c.taken);
    }
}

TEST_F(DevServerTest, RefusesARequestTimeOutsideTheTolerance) {
    boot_test::DevServerProcess server({"--time-tolerance", "60"});
    ASSERT_GT(server.port(), 0);
    const RequestTime now = RequestTime::UtcNow();
    for (const int64_t offset_ms : {-3'600'000LL, 3'600'000LL}) {
        const RequestTime t = now.AddMilliseconds(static_cast<double>(offset_ms));
        auto [status, body] = Post(server, "api/Start/GetClientVersionNewEX", Form::object(), t);
        EXPECT_EQ(status, 200);
        EXPECT_EQ(body, "\"TIMESTEMP_CHECK_ERROR\"");
    }
    auto [status, body] = Post(server, "api/Start/GetClientVersionNewEX", Form::object(), now);
    EXPECT_NE(Unquote(body), Define::TIMESTEMP_CHECK_ERROR);
}

// An armed timestamp fault answers the path's next request as one from a clock far off, on time or not,
// and changes nothing: the request after it is answered as usual.
TEST_F(DevServerTest, ATimestampFaultRefusesTheNextRequestOfItsPathOnly) {
    boot_test::DevServerProcess server({"--fault", "timestamp:api/Start/GetClientVersionNewEX"});
    ASSERT_GT(server.port(), 0);
    const RequestTime now = RequestTime::UtcNow();
    auto [otherStatus, other] = Post(server, "api/Common/GetServerTimeEX", Form::object(), now);
    EXPECT_EQ(otherStatus, 200);
    EXPECT_NE(Unquote(other), Define::TIMESTEMP_CHECK_ERROR) << "another path is not armed";
    auto [status, refused] = Post(server, "api/Start/GetClientVersionNewEX", Form::object(), now);
    EXPECT_EQ(status, 200);
    EXPECT_EQ(refused, "\"TIMESTEMP_CHECK_ERROR\"");
    auto [againStatus, again] = Post(server, "api/Start/GetClientVersionNewEX", Form::object(), now);
    EXPECT_EQ(againStatus, 200);
    EXPECT_NE(Unquote(again), Define::TIMESTEMP_CHECK_ERROR) << "armed for one request";
}

TEST_F(DevServerTest, BadRequestsAreAnsweredAndDoNotStopTheServer) {
    boot_test::DevServerProcess server;
    ASSERT_GT(server.port(), 0);
    httplib::Client client("127.0.0.1", server.port());
    const RequestTime t = RequestTime::UtcNow();
    const std::string good = Common::WriteEnvelope(Form::object(), t);
    // The same envelope sealed with another key.
    const std::string key = Define::Ins().aesKey;
    Define::Ins().aesKey = std::string(32, 'w');
    const std::string foreign = Common::WriteEnvelope(Form::object(), t);
    Define::Ins().aesKey = key;

    struct Case {
        const char* path;
        std::string body;
        int status;
    };
    // Envelopes that fail at later steps: the contents' padding, and contents that are not an object.
    const json parts = json::parse(good);
    const std::string badPadding =
        json{{"ts", parts["ts"]}, {"contents", Common::Base64Encode(std::string(16, 'x'))}}.dump();
    const std::string notAnObject =
        json{{"ts", parts["ts"]}, {"contents", Common::EncryptPacket("[1]", t)}}.dump();
    const Case cases[] = {
        {"/api/Nothing/HereEX", good, 404},
        {"/api/Start/GetClientVersionNewEX", badPadding, 400},
        {"/api/Start/GetClientVersionNewEX", notAnObject, 400},
        {"/api/Start/GetClientVersionNewEX", "", 400},
        {"/api/Start/GetClientVersionNewEX", "not json", 400},
        {"/api/Start/GetClientVersionNewEX", R"({"ts":"AAAA"})", 400},
        {"/api/Start/GetClientVersionNewEX", R"({"ts":"%%%%","contents":"AAAA"})", 400},
        {"/api/Start/GetClientVersionNewEX", foreign, 400},
        {"/api/%2e%2e/%2e%2e/config/dev", good, 403},
        {"/api/Start/.hidden", good, 403},
        {"/api/Start//GetClientVersionNewEX", good, 403},
    };
    for (const auto& c : cases) {
        auto res = client.Post(c.path, c.body, "application/json");
        ASSERT_TRUE(res) << c.path;
        EXPECT_EQ(res->status, c.status) << c.path << " " << c.body;
        // Every refused envelope gets the same text, so a reply tells no step from another.
        if (c.status == 400) {
            EXPECT_EQ(res->body, "refused") << c.body;
        }
    }
    auto res = client.Post("/api/Start/GetClientVersionNewEX", good, "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(server.Stop(), 0);
}

// A raw connection that sends `head` and then holds the connection open, sending nothing more.
class HeldConnection {
  public:
    // A `receive_buffer` above 0 keeps the client's receive window that small, so a long reply it
    // does not read holds the server's writer.
    HeldConnection(int port, const std::string& head, int receive_buffer = 0) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        if (receive_buffer > 0)
            ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receive_buffer, sizeof receive_buffer);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(port));
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            (void)::send(fd_, head.data(), head.size(), MSG_NOSIGNAL);
        }
        timeval wait{5, 0};  // a bound for a broken server, never reached by a working one
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    }
    ~HeldConnection() { ::close(fd_); }
    // What the server sends until it closes the connection (empty: closed without a word).
    std::string ReadToEnd() {
        std::string text;
        char buffer[512];
        for (ssize_t n; (n = ::recv(fd_, buffer, sizeof buffer, 0)) > 0;)
            text.append(buffer, static_cast<size_t>(n));
        return text;
    }
    // The first bytes the server sends (empty: closed without a word).
    std::string ReadSome() {
        char buffer[64];
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
    }
    // Whether the server has sent or closed anything yet, without waiting.
    bool Stirred() const {
        pollfd fd{fd_, POLLIN, 0};
        return ::poll(&fd, 1, 0) > 0;
    }

  private:
    int fd_ = -1;
};

TEST_F(DevServerTest, ClientsThatTrickleTheirRequestAreCutAtTheDeadline) {
    boot_test::DevServerProcess server({"--request-deadline-ms", "200"});
    ASSERT_GT(server.port(), 0);
    // More slow clients than the server has workers, each with half a request head.
    std::vector<std::unique_ptr<HeldConnection>> slow;
    for (int i = 0; i < 20; ++i) {
        slow.push_back(std::make_unique<HeldConnection>(
            server.port(), "POST /api/Start/GetClientVersionNewEX HTTP/1.1\r\n"));
    }
    // Another client is still served.
    httplib::Client client("127.0.0.1", server.port());
    auto res = client.Get("/devserver/scenario");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    // Each slow one was closed with no reply read from it.
    for (auto& held : slow)
        EXPECT_EQ(held->ReadToEnd().find("200 OK"), std::string::npos);
    EXPECT_EQ(server.Stop(), 0);
}

TEST_F(DevServerTest, ClientsThatTrickleTheirRequestHoldNoOtherCall) {
    // The default deadline, far above the bound the served client waits.
    boot_test::DevServerProcess server;
    ASSERT_GT(server.port(), 0);
    std::vector<std::unique_ptr<HeldConnection>> slow;
    for (int i = 0; i < 16; ++i) {
        slow.push_back(std::make_unique<HeldConnection>(
            server.port(), "POST /api/Start/GetClientVersionNewEX HTTP/1.1\r\n"));
    }
    httplib::Client client("127.0.0.1", server.port());
    client.set_read_timeout(3, 0);
    const RequestTime t = RequestTime::UtcNow();
    auto res = client.Post("/api/Start/GetClientVersionNewEX", Common::WriteEnvelope(Form::object(), t),
                           "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    // Closed first, so the stop need not wait out their deadline.
    slow.clear();
    EXPECT_EQ(server.Stop(), 0);
}

// With every open connection being answered, one above the cap is refused at once.
TEST_F(DevServerTest, ConnectionsAboveTheCapAreRefusedAtOnce) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("devserver-held-" + std::to_string(getpid()));
    fs::create_directories(root);
    // Far more than the socket buffers hold, so the answer to a client that reads none of it stays
    // in progress.
    std::ofstream(root / "long.bin", std::ios::binary) << std::string(std::size_t{24} << 20, 'l');
    // No session: its opening would take one of the two places while it is closed.
    boot_test::DevServerProcess server({"--max-connections", "2", "--content", root.string()},
                                       boot_test::DevServerProcess::Session::None);
    ASSERT_GT(server.port(), 0);
    {
        const std::string get = "GET /content/long.bin HTTP/1.1\r\nHost: x\r\n\r\n";
        HeldConnection first(server.port(), get, 4096);
        HeldConnection second(server.port(), get, 4096);
        // Both are being answered once their reply has begun.
        ASSERT_EQ(first.ReadSome().rfind("HTTP/1.1 200", 0), 0u);
        ASSERT_EQ(second.ReadSome().rfind("HTTP/1.1 200", 0), 0u);
        HeldConnection third(server.port(), "GET /devserver/scenario HTTP/1.1\r\n");
        EXPECT_EQ(third.ReadToEnd().rfind("HTTP/1.1 503", 0), 0u);
    }
    // The two held ones are closed first, so their answers fail at once and the stop need not wait.
    EXPECT_EQ(server.Stop(), 0);
    fs::remove_all(root);
}

// Clients that hold the cap's every connection with half a request give way, the oldest first, to
// calls that arrive whole.
TEST_F(DevServerTest, SlowClientsGiveWayToCallsThatArriveWhole) {
    // No session: its opening would take a place while it is closed.
    boot_test::DevServerProcess server({"--max-connections", "4"},
                                       boot_test::DevServerProcess::Session::None);
    ASSERT_GT(server.port(), 0);
    std::vector<std::unique_ptr<HeldConnection>> slow;
    for (int i = 0; i < 4; ++i) {
        slow.push_back(std::make_unique<HeldConnection>(
            server.port(), "POST /api/Start/GetClientVersionNewEX HTTP/1.1\r\n"));
    }
    httplib::Client client("127.0.0.1", server.port());
    client.set_read_timeout(3, 0);
    for (int call = 0; call < 3; ++call) {
        SCOPED_TRACE(call);
        auto res =
            client.Post("/api/Start/GetClientVersionNewEX",
                        Common::WriteEnvelope(Form::object(), RequestTime::UtcNow()), "application/json");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200);
    }
    // The oldest slow one made room, closed without a reply; the newest still waits on (a call
    // that comes before the last one's place is given back takes the next oldest's).
    EXPECT_EQ(slow.front()->ReadToEnd(), "");
    EXPECT_FALSE(slow.back()->Stirred());
    slow.clear();
    EXPECT_EQ(server.Stop(), 0);
}

TEST_F(DevServerTest, AChunkedBodyIsHeldToTheSameLimitAsADeclaredOne) {
    // The server answers a body above the limit before the client has sent all of it and closes: the
    // client's next write fails, which must not end the test process.
    std::signal(SIGPIPE, SIG_IGN);
    boot_test::DevServerProcess server({"--max-body-bytes", "4096"});
    ASSERT_GT(server.port(), 0);
    httplib::Client client("127.0.0.1", server.port());
    const std::string good = Common::WriteEnvelope(Form::object(), RequestTime::UtcNow());
    ASSERT_LT(good.size(), 4096u);
    const std::string big(8192, 'x');
    // Sent in pieces with a pause past the limit, so the server passes the limit while the client is
    // still writing: the client must still read the refusal, not a reset.
    const auto pieces = [&big](size_t offset, httplib::DataSink& sink) {
        if (offset > 4096)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        sink.write(big.data() + offset, std::min<size_t>(1024, big.size() - offset));
        return true;
    };
    auto declared = client.Post(
        "/api/Start/GetClientVersionNewEX", big.size(),
        [&pieces](size_t offset, size_t, httplib::DataSink& sink) { return pieces(offset, sink); },
        "application/json");
    ASSERT_TRUE(declared);
    EXPECT_EQ(declared->status, 413);
    // The same size sent in chunks, with no length declared up front.
    auto chunked = client.Post(
        "/api/Start/GetClientVersionNewEX",
        [&big, &pieces](size_t offset, httplib::DataSink& sink) {
            if (offset < big.size())
                return pieces(offset, sink);
            sink.done();
            return true;
        },
        "application/json");
    ASSERT_TRUE(chunked);
    EXPECT_EQ(chunked->status, 413);
    // A declared length far past the limit is refused before its body is read.
    auto huge =
        client.Post("/api/Start/GetClientVersionNewEX", std::string(2 << 20, 'x'), "application/json");
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->status, 413);
    // A small envelope whose form inflates far above the limit.
    const std::string packed =
        Common::WriteEnvelope(Form{{"pad", std::string(1'000'000, 'x')}}, RequestTime::UtcNow());
    ASSERT_LT(packed.size(), 4096u);
    auto inflated = client.Post("/api/Start/GetClientVersionNewEX", packed, "application/json");
    ASSERT_TRUE(inflated);
    EXPECT_EQ(inflated->status, 400);
    auto res = client.Post("/api/Start/GetClientVersionNewEX", good, "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(server.Stop(), 0);
}

// A declared length over the limit is refused as soon as the head is read, however little over it
// lies (one byte, or within the 1 MiB the server reads on after a refusal), whether it is a number or
// not, while the rest of the body never comes.
TEST_F(DevServerTest, ADeclaredBodyOverTheLimitIsRefusedWithoutWaitingForIt) {
    // A deadline far past the connection's own receive bound (5 s): a refusal that waits for the
    // deadline is never read.
    boot_test::DevServerProcess server({"--request-deadline-ms", "60000", "--max-body-bytes", "4096"});
    ASSERT_GT(server.port(), 0);
    // The limit and one byte, the limit and 1 MiB, then lengths far past it.
    for (const char* length :
         {"4097", "1052672", "1052673", "100000000000000000000", "1000000000000", "2000000", "12x"}) {
        SCOPED_TRACE(length);
        HeldConnection held(server.port(), std::string("POST /api/Start/GetClientVersionNewEX HTTP/1.1\r\n"
                                                       "Host: 127.0.0.1\r\nContent-Length: ") +
                                               length + "\r\n\r\n");
        EXPECT_EQ(held.ReadSome().substr(0, 12), "HTTP/1.1 413");
    }
    EXPECT_EQ(server.Stop(), 0);
}

// The most memory the process has held so far, in bytes.
std::size_t PeakMemory(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:"))
            return std::stoull(line.substr(6)) * 1024;
    }
    return 0;
}

// Sets the process's peak back to what it holds now.
bool ResetPeakMemory(pid_t pid) {
    std::ofstream clear("/proc/" + std::to_string(pid) + "/clear_refs");
    clear << "5" << std::flush;
    return static_cast<bool>(clear);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// Starts a server whose freed blocks are freed at once: under the address sanitizer its quarantine
// (which holds freed blocks back, 256 MB of them, to catch a late use) is off, so that the server's
// peak memory counts the blocks it holds at the same time, as it does without the sanitizer.
std::unique_ptr<boot_test::DevServerProcess> StartWithoutQuarantine(std::vector<std::string> args = {}) {
    if (!kAddressSanitizer)
        return std::make_unique<boot_test::DevServerProcess>(std::move(args));
    const char* own = std::getenv("ASAN_OPTIONS");
    const std::optional<std::string> previous = own ? std::optional<std::string>(own) : std::nullopt;
    const std::string options = (previous && !previous->empty() ? *previous + ":" : std::string()) +
                                "quarantine_size_mb=0:thread_local_quarantine_size_kb=0";
    ::setenv("ASAN_OPTIONS", options.c_str(), 1);
    auto server = std::make_unique<boot_test::DevServerProcess>(std::move(args));
    if (previous)
        ::setenv("ASAN_OPTIONS", previous->c_str(), 1);
    else
        ::unsetenv("ASAN_OPTIONS");
    return server;
}

// Small envelopes that inflate far, many at once, in either of their two texts: each is refused, and
// the server's memory grows by no more than the budget they share (here one body's limit).
TEST_F(DevServerTest, EnvelopesOpenedAtOnceShareOneInflationBudget) {
    constexpr std::size_t kLimit = std::size_t{4} << 20;
    // Large buffers go back to the system when freed, so the peak counts the ones held at once.
    ::setenv("GLIBC_TUNABLES", "glibc.malloc.mmap_threshold=262144", 1);
    const std::unique_ptr<boot_test::DevServerProcess> started = StartWithoutQuarantine(
        {"--max-body-bytes", std::to_string(kLimit), "--max-inflating-bytes", std::to_string(kLimit)});
    ::unsetenv("GLIBC_TUNABLES");
    boot_test::DevServerProcess& server = *started;
    ASSERT_GT(server.port(), 0);
    const RequestTime t = RequestTime::UtcNow();
    const std::string pad(kLimit + (kLimit / 2), ' ');
    const json good = json::parse(Common::WriteEnvelope(Form::object(), t));
    const std::string inForm = Common::WriteEnvelope(Form{{"pad", pad}}, t);
    const std::string inTime =
        json{{"ts", Common::EncryptPacket(pad)}, {"contents", good["contents"]}}.dump();
    ASSERT_LT(inForm.size() + inTime.size(), std::size_t{64} << 10);
    {
        httplib::Client warm("127.0.0.1", server.port());
        auto res = warm.Post("/api/Start/GetClientVersionNewEX", good.dump(), "application/json");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200);
    }
    constexpr int kBombs = 16;
    auto openAtOnce = [&] {
        std::vector<int> statuses(kBombs, 0);
        std::vector<std::thread> clients;
        for (int i = 0; i < kBombs; ++i) {
            clients.emplace_back([&, i] {
                httplib::Client client("127.0.0.1", server.port());
                client.set_read_timeout(10, 0);
                auto res = client.Post("/api/Start/GetClientVersionNewEX", i % 2 == 0 ? inForm : inTime,
                                       "application/json");
                statuses[static_cast<size_t>(i)] = res ? res->status : 0;
            });
        }
        for (auto& c : clients)
            c.join();
        for (int i = 0; i < kBombs; ++i)
            EXPECT_EQ(statuses[static_cast<size_t>(i)], 400) << i;
    };
    // A first round leaves in the workers what any round leaves there (the allocator's caches of
    // small blocks, which the sanitizer's allocator keeps); the peak then starts again from what the
    // server holds, and the second round's growth is what the envelopes held at once.
    openAtOnce();
    ASSERT_TRUE(ResetPeakMemory(server.pid()));
    const std::size_t before = PeakMemory(server.pid());
    ASSERT_GT(before, 0u);
    openAtOnce();
    const std::size_t grown = PeakMemory(server.pid()) - before;
    // One envelope's inflation at a time, with room for its buffer's last growth and the workers'
    // own memory (under the sanitizer, its shadow of them and its per-thread caches as well);
    // sixteen at once would be several times this.
    EXPECT_LT(grown, (kAddressSanitizer ? 6 : 3) * kLimit) << grown;
    EXPECT_EQ(server.Stop(), 0);
}

// Many bombs at once with the server's own limits: the buffers their inflation freed go back to the
// system rather than staying in the allocator's per-thread arenas, so the memory held stays near what
// the inflation budget lets be inflated at once.
TEST_F(DevServerTest, SixtyFourDeflateBombsAtOnceLeaveTheServerSmall) {
    const std::unique_ptr<boot_test::DevServerProcess> started = StartWithoutQuarantine();
    boot_test::DevServerProcess& server = *started;
    ASSERT_GT(server.port(), 0);
    const RequestTime t = RequestTime::UtcNow();
    // A form that inflates past the default 64 MiB body limit from a body of about 100 KB.
    const std::string bomb = Common::WriteEnvelope(Form{{"pad", std::string(std::size_t{96} << 20, ' ')}}, t);
    ASSERT_LT(bomb.size(), std::size_t{256} << 10);
    {
        httplib::Client warm("127.0.0.1", server.port());
        auto res = warm.Post("/api/Start/GetClientVersionNewEX", Common::WriteEnvelope(Form::object(), t),
                             "application/json");
        ASSERT_TRUE(res);
    }
    const std::size_t before = PeakMemory(server.pid());
    ASSERT_GT(before, 0u);
    constexpr int kBombs = 64;
    std::vector<int> statuses(kBombs, 0);
    std::vector<std::thread> clients;
    for (int i = 0; i < kBombs; ++i) {
        clients.emplace_back([&, i] {
            httplib::Client client("127.0.0.1", server.port());
            client.set_read_timeout(30, 0);
            auto res = client.Post("/api/Start/GetClientVersionNewEX", bomb, "application/json");
            statuses[static_cast<size_t>(i)] = res ? res->status : 0;
        });
    }
    for (auto& c : clients)
        c.join();
    for (int i = 0; i < kBombs; ++i)
        EXPECT_TRUE(statuses[static_cast<size_t>(i)] == 400 || statuses[static_cast<size_t>(i)] == 503)
            << i << ": " << statuses[static_cast<size_t>(i)];
    const std::size_t grown = PeakMemory(server.pid()) - before;
    EXPECT_LT(grown, std::size_t{400} << 20) << grown;
    EXPECT_EQ(server.Stop(), 0);
}

TEST_F(DevServerTest, ServesContentFilesInsideTheContentFolderOnly) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("devserver-content-" + std::to_string(getpid()));
    fs::create_directories(root / "AssetBundle" / "AOS");
    std::ofstream(root / "AssetBundle" / "AOS" / "unit_001.unity3d", std::ios::binary)
        << std::string("\0\1bundle", 8);
    std::ofstream(root.parent_path() / "outside.txt") << "secret";

    boot_test::DevServerProcess server({"--content", root.string()});
    ASSERT_GT(server.port(), 0);
    httplib::Client client("127.0.0.1", server.port());
    auto res = client.Get("/content/AssetBundle/AOS/unit_001.unity3d");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->body, std::string("\0\1bundle", 8));
    for (const char* path : {"/content/missing.bin", "/content/AssetBundle/AOS"}) {
        res = client.Get(path);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 404) << path;
    }
    for (const char* path :
         {"/content/%2e%2e/outside.txt", "/content/AssetBundle/%2e%2e/%2e%2e/%2e%2e/outside.txt",
          "/content/AssetBundle/AOS/"}) {
        res = client.Get(path);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 403) << path;
    }
    fs::remove_all(root);
    fs::remove(root.parent_path() / "outside.txt");
}

// Links inside a content folder are followed only as far as the folder: one that leads out of it is
// refused, one that stays inside serves its file.
TEST_F(DevServerTest, ALinkThatLeadsOutOfTheContentFolderIsRefused) {
    namespace fs = std::filesystem;
    const fs::path base = fs::temp_directory_path() / ("devserver-links-" + std::to_string(getpid()));
    const fs::path root = base / "content";
    fs::create_directories(root / "inside");
    fs::create_directories(base / "outside");
    std::ofstream(root / "inside" / "kept.bin") << "kept";
    std::ofstream(base / "outside" / "secret.bin") << "secret";
    fs::create_directory_symlink(base / "outside", root / "away");
    fs::create_symlink(base / "outside" / "secret.bin", root / "secret.bin");
    fs::create_directory_symlink(root / "inside", root / "alias");
    boot_test::DevServerProcess server({"--content", root.string()});
    ASSERT_GT(server.port(), 0);
    httplib::Client client("127.0.0.1", server.port());
    const struct {
        const char* path;
        int status;
    } cases[] = {
        {"/content/inside/kept.bin", 200},  {"/content/alias/kept.bin", 200},
        {"/content/away/secret.bin", 403},  {"/content/secret.bin", 403},
        {"/content/away/missing.bin", 403}, {"/content/inside/missing.bin", 404},
    };
    for (const auto& c : cases) {
        auto res = client.Get(c.path);
        ASSERT_TRUE(res) << c.path;
        EXPECT_EQ(res->status, c.status) << c.path;
        if (c.status == 200) {
            EXPECT_EQ(res->body, "kept") << c.path;
        }
    }
    fs::remove_all(base);
}

TEST_F(DevServerTest, ContentFoldersAreSearchedInOrder) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("devserver-overlay-" + std::to_string(getpid()));
    for (const char* folder : {"first", "second"})
        fs::create_directories(root / folder / "DownloadContents");
    std::ofstream(root / "first" / "only-first.bin") << "1";
    std::ofstream(root / "first" / "both.bin") << "first";
    std::ofstream(root / "second" / "both.bin") << "second";
    std::ofstream(root / "second" / "DownloadContents" / "only-second.bin") << "2";

    boot_test::DevServerProcess server(
        {"--content", (root / "first").string(), "--content", (root / "second").string()});
    ASSERT_GT(server.port(), 0);
    httplib::Client client("127.0.0.1", server.port());
    const struct {
        const char* path;
        int status;
        const char* body;
    } cases[] = {
        {"/content/only-first.bin", 200, "1"},
        {"/content/both.bin", 200, "first"},
        {"/content/DownloadContents/only-second.bin", 200, "2"},
        {"/content/missing.bin", 404, ""},
        {"/content/%2e%2e/first/both.bin", 403, ""},
    };
    for (const auto& c : cases) {
        auto res = client.Get(c.path);
        ASSERT_TRUE(res) << c.path;
        EXPECT_EQ(res->status, c.status) << c.path;
        if (c.status == 200) {
            EXPECT_EQ(res->body, c.body) << c.path;
        }
    }
    fs::remove_all(root);
}

// The master-data fixture answers with the sample document itself.
TEST_F(DevServerTest, AFileFixtureAnswersWithThatDocument) {
    boot_test::DevServerProcess server;
    ASSERT_GT(server.port(), 0);
    const RequestTime t = RequestTime::UtcNow();
    auto [status, body] = Post(server, "api/Init/UpdateInitDataEX", Form::object(), t);
    ASSERT_EQ(status, 200);
    EXPECT_EQ(Open(body, t),
              json::parse(boot_test::ReadFile(boot_test::SourcePath("assets/masterdata/sample.json"))));
}

// --help (or -h, with or without other options) prints the usage of its three forms on the standard
// output and ends with 0, starting nothing.
TEST(DevServerProcess, HelpPrintsTheUsageAndEndsWithZero) {
    for (const char* args : {"--help", "-h", "--config config/dev.json --help"}) {
        SCOPED_TRACE(args);
        const std::string command =
            std::string(CLIENT_BINARY_DIR) + "/bin/devserver " + args + " 2>/dev/null";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string output;
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe))
            output += buffer;
        const int status = pclose(pipe);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
        for (const char* form : {"usage: devserver --config FILE", "[--scenario NAME[,NAME...]]...",
                                 "devserver make-localdb --config FILE", "devserver load --config FILE"})
            EXPECT_NE(output.find(form), std::string::npos) << form;
    }
}

TEST(DevServerProcess, ABadConfigurationStopsItWithTheKeysName) {
    namespace fs = std::filesystem;
    auto config = json::parse(boot_test::ReadFile(boot_test::DevConfigPath()));
    config.erase("saltByMinute");
    const fs::path file = fs::temp_directory_path() / ("devserver-bad-" + std::to_string(getpid()) + ".json");
    std::ofstream(file) << config.dump();
    const std::string command =
        std::string(CLIENT_BINARY_DIR) + "/bin/devserver --config " + file.string() + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) {
        output += buffer;
    }
    EXPECT_NE(pclose(pipe), 0);
    EXPECT_NE(output.find("saltByMinute"), std::string::npos) << output;
    fs::remove(file);
}

}  // namespace

// A plain call carries its arguments in the path, the list percent-escaped; the server reads them
// back whole and answers unsealed, or refuses arguments it cannot read.
TEST_F(DevServerTest, APlainCallReadsItsArgumentsBackFromThePath) {
    boot_test::DevServerProcess server;
    ASSERT_GT(server.port(), 0);
    httplib::Client client("127.0.0.1", server.port());
    const auto cookie = server.headers();
    const httplib::Headers session(cookie.begin(), cookie.end());
    // [{"unit_uid":5001,"name":"a/b,c?#\\"},{"unit_uid":5002}] escaped as a path segment: the player's
    // two units.
    const std::string list =
        "%5B%7B%22unit_uid%22%3A5001%2C%22name%22%3A%22a%2Fb%2Cc%3F%23%5C%5C%22%7D%2C%7B%22unit_uid%22%"
        "3A5002%7D%"
        "5D";
    auto res = client.Get(("/api/Unit/UnitEnhanceExcute/1042," + list + ",2").c_str(), session);
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200);
    const json reply = json::parse(res->body);
    EXPECT_EQ(reply["data"][0]["rt"], 1);
    EXPECT_EQ(reply["data"][0]["player_uid"], 1042);
    EXPECT_EQ(reply["data"][0]["count"], 2);

    const struct {
        const char* path;
        int status;
    } refused[] = {
        {"/api/Unit/UnitEnhanceExcute/1042,%5B%5D,1", 400},     // the count is not the list's
        {"/api/Unit/UnitEnhanceExcute/1042,%5B%7B,0", 400},     // the list is cut short
        {"/api/Unit/UnitEnhanceExcute/x,%5B%5D,0", 400},        // no player id
        {"/api/Unit/UnitEnhanceExcute/1042,0", 400},            // two arguments
        {"/api/Unit/UnitEnhanceExcute/1042,%5B%5D,0%2C", 400},  // a count that is no number
        {"/api/Unit/NoSuchCall/1042,%5B%5D,0", 404},           {"/api/Unit/%2e%2e/1042,%5B%5D,0", 403},
    };
    for (const auto& c : refused) {
        res = client.Get(c.path, session);
        ASSERT_TRUE(res) << c.path;
        EXPECT_EQ(res->status, c.status) << c.path;
    }
    // Read whole, an empty list uses no material: refused by the player's state.
    res = client.Get("/api/Unit/UnitEnhanceExcute/1042,%5B%5D,0", session);
    ASSERT_TRUE(res);
    EXPECT_EQ(json::parse(res->body)["data"][0]["rt"], -1);
}

// The player data after a purchase shows it (diamonds spent, capsules granted, the purchase count),
// while the rest of the reply stays the plain one; a refused purchase changes nothing.
TEST_F(DevServerTest, RepliesAfterAnAcceptedPurchaseShowThePurchase) {
    boot_test::DevServerProcess server;
    ASSERT_GT(server.port(), 0);
    const RequestTime t = RequestTime::UtcNow();
    httplib::Client client("127.0.0.1", server.port());
    auto userData = [&] {
        auto [status, body] = Post(server, "api/Common/getUserDataNeoEX", Form{{"pi", 7}}, t);
        EXPECT_EQ(status, 200);
        return Open(body, t);
    };
    auto shopRows = [&] {
        auto [status, body] = Post(server, "api/Shop/Get_p_shopEx", Form{{"player_uid", 7}}, t);
        EXPECT_EQ(status, 200);
        return Open(body, t)["p_shop"];
    };
    auto amountOf = [](const json& rows, const std::string& shopId) -> std::string {
        for (const json& row : rows)
            if (row["shop_id"] == shopId)
                return row["shop_amount"];
        return "none";
    };
    auto buy = [&](int shopId) {
        auto [status, body] =
            Post(server, "api/Shop/Buying_ShoppingEx",
                 Form{{"player_uid", 7}, {"shop_id", std::to_string(shopId)}, {"order_id", ""}}, t);
        EXPECT_EQ(status, 200);
        return Open(body, t)["data"][0]["rt"].get<std::string>();
    };
    const json before = userData();
    ASSERT_EQ(before["UserData"][0]["lon"], "300");
    ASSERT_EQ(amountOf(shopRows(), "775001"), "1");

    ASSERT_TRUE(client.Put("/devserver/scenario", "error", "text/plain"));
    EXPECT_EQ(buy(775001), "-1");
    ASSERT_TRUE(client.Put("/devserver/scenario", "", "text/plain"));
    // Times relative to now may have ticked over a second between the two reads; the holdings may not.
    std::function<json(json)> withoutTimes = [&withoutTimes](json v) {
        if (v.is_object() || v.is_array()) {
            for (auto& item : v)
                item = withoutTimes(item);
        } else if (v.is_string() && std::regex_match(v.get<std::string>(),
                                                     std::regex(R"(\d{4}-\d\d-\d\d[ T]\d\d:\d\d:\d\dZ?)"))) {
            v = "time";
        }
        return v;
    };
    EXPECT_EQ(withoutTimes(userData()), withoutTimes(before)) << "a refused purchase changes nothing";

    EXPECT_EQ(buy(775001), "1");
    const json after = userData();
    EXPECT_EQ(after["UserData"][0]["lon"], "200");
    EXPECT_EQ(after["UserData"][0]["power_capsule"], "120");
    EXPECT_EQ(after["UserData"][0]["luna"], before["UserData"][0]["luna"]);
    EXPECT_EQ(after["UserData"][0]["player_id"], 7) << "the plain reply's placeholders are filled";
    EXPECT_EQ(amountOf(after["p_shop"], "775001"), "2");
    EXPECT_EQ(amountOf(after["p_shop"], "2"), "1");
    EXPECT_EQ(after["p_unit"], before["p_unit"]);
    EXPECT_EQ(amountOf(shopRows(), "775001"), "2");
}

// An armed fault lets the server act and then loses or garbles that one answer: a lost reply closes
// the connection with nothing sent, a garbled one does not open; the purchase still counts, and the
// next request of the path is answered as usual. An armed refusal refuses that one request.
TEST_F(DevServerTest, AnArmedFaultActsThenLosesOrGarblesTheReply) {
    boot_test::DevServerProcess server({"--fault", "lose:api/Shop/Buying_ShoppingEx"});
    ASSERT_GT(server.port(), 0);
    const RequestTime t = RequestTime::UtcNow();
    httplib::Client client("127.0.0.1", server.port());
    // 100 gems bought in the platform's store, a new order each time.
    int order = 0;
    auto buy = [&] {
        return Post(
            server, "api/Shop/Buying_ShoppingEx",
            Form{{"player_uid", 7}, {"shop_id", "775500"}, {"order_id", "order-" + std::to_string(++order)}},
            t);
    };
    auto diamonds = [&] {
        auto [status, body] = Post(server, "api/Common/getUserDataNeoEX", Form{{"pi", 7}}, t);
        EXPECT_EQ(status, 200);
        return Open(body, t)["UserData"][0]["lon"].get<std::string>();
    };
    ASSERT_EQ(diamonds(), "300");
    EXPECT_EQ(buy().first, 0) << "the reply is lost: no status at all";
    EXPECT_EQ(diamonds(), "400") << "the server sold it all the same";

    auto armed = client.Put("/devserver/fault", "garble:api/Shop/Buying_ShoppingEx:2", "text/plain");
    ASSERT_TRUE(armed);
    EXPECT_EQ(armed->body, "garble:api/Shop/Buying_ShoppingEx:2");
    for (int i = 0; i < 2; ++i) {
        auto [status, body] = buy();
        EXPECT_EQ(status, 200);
        EXPECT_THROW(Open(body, t), std::exception) << "a garbled reply does not open";
    }
    auto [status, body] = buy();
    EXPECT_EQ(status, 200);
    EXPECT_EQ(Open(body, t)["data"][0]["rt"], "1") << "the faults are used up";

    // A refusal answers the path's refusal and changes nothing, once a fault; the call after is the
    // run's again.
    auto refuse = client.Put("/devserver/fault", "refuse:api/Shop/Buying_ShoppingEx", "text/plain");
    ASSERT_TRUE(refuse);
    EXPECT_EQ(refuse->body, "refuse:api/Shop/Buying_ShoppingEx:1");
    const std::string before = diamonds();
    {
        auto [refusedStatus, refusedBody] = buy();
        EXPECT_EQ(refusedStatus, 200);
        EXPECT_EQ(Open(refusedBody, t)["data"][0]["rt"], "-1") << "the path's refusal";
    }
    EXPECT_EQ(diamonds(), before) << "nothing bought";
    {
        auto [againStatus, againBody] = buy();
        EXPECT_EQ(againStatus, 200);
        EXPECT_EQ(Open(againBody, t)["data"][0]["rt"], "1");
    }

    // A refusal of another name.
    const std::string beforeNamed = diamonds();
    auto named = client.Put("/devserver/fault", "refuse.shop_over:api/Shop/Buying_ShoppingEx", "text/plain");
    ASSERT_TRUE(named);
    EXPECT_EQ(named->body, "refuse.shop_over:api/Shop/Buying_ShoppingEx:1");
    {
        auto [overStatus, overBody] = buy();
        EXPECT_EQ(overStatus, 200);
        EXPECT_EQ(Open(overBody, t)["data"][0]["rt"], "-2") << "the variant named";
    }
    EXPECT_EQ(diamonds(), beforeNamed) << "nothing bought";

    // A slow reply is the usual one, late.
    auto slow = client.Put("/devserver/fault", "slow:api/Shop/Buying_ShoppingEx", "text/plain");
    ASSERT_TRUE(slow);
    EXPECT_EQ(slow->body, "slow:api/Shop/Buying_ShoppingEx:1");
    {
        auto [slowStatus, slowBody] = buy();
        EXPECT_EQ(slowStatus, 200);
        EXPECT_EQ(Open(slowBody, t)["data"][0]["rt"], "1");
    }

    for (const char* bad : {"lose", "drop:api/Shop/X", "lose:api/", "lose:api/Shop/X:0", "lose:x/y",
                            "refuse.:api/Shop/X", "refuse.../x:api/Shop/X"}) {
        auto refused = client.Put("/devserver/fault", bad, "text/plain");
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->status, 400) << bad;
    }
    auto cleared = client.Put("/devserver/fault", "", "text/plain");
    ASSERT_TRUE(cleared);
    EXPECT_EQ(cleared->body, "");
    EXPECT_EQ(server.Stop(), 0);
}
