#include "devserver/DevServer.h"
#include "engine/platform/FileRead.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <list>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "boot/Common.h"
#include "boot/Define.h"
#include "devserver/FixtureStore.h"
#include "devserver/SafePath.h"
#include "devserver/Turn.h"

namespace devserver {
namespace {

using nlohmann::json;

// How much of a refused chunked body is still read, unkept, before the connection is cut.
constexpr std::size_t kDrainBytes = std::size_t{1} << 20;

// The body length a request declares: 0 without one (or when it comes in chunks, which the reader
// holds to the limit as they arrive), the most there is for a length that does not read.
uint64_t DeclaredLength(const httplib::Request& req) {
    if (!req.has_header("Content-Length") ||
        ::strcasecmp(req.get_header_value("Transfer-Encoding").c_str(), "chunked") == 0)
        return 0;
    const std::string text = req.get_header_value("Content-Length");
    uint64_t length = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), length);
    if (error != std::errc() || end != text.data() + text.size())
        return UINT64_MAX;
    return length;
}

int64_t NowPosixMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void LogLine(const httplib::Request& req, int status, const char* note = "") {
    std::fprintf(stderr, "devserver: %s %s %d%s%s\n", req.method.c_str(), req.path.c_str(),
                 status < 0 ? 200 : status, *note ? " " : "", note);
}

// The fixture file exists for the path (plain or in one of the scenarios)?
bool HasFixture(const std::filesystem::path& root, const std::string& api_path,
                const std::vector<std::string>& scenarios) {
    std::error_code ec;
    for (const auto& scenario : scenarios) {
        if (auto file = FileBelow(root, api_path + "." + scenario + ".json");
            file && std::filesystem::is_regular_file(*file, ec)) {
            return true;
        }
    }
    auto file = FileBelow(root, api_path + ".json");
    return file && std::filesystem::is_regular_file(*file, ec);
}

// Set while a worker answers a request whose reply is to be lost: what it writes goes nowhere, and the
// connection then closes with nothing sent.
thread_local bool tl_lose_reply = false;
// Set while a worker refuses a request whose body it has not read: after the refusal the connection
// reads on, unkept, until the client closes it or the request's deadline, so a client still writing
// the body reads the refusal instead of a reset.
thread_local bool tl_drain_after_reply = false;

// The connection's socket under an overall read deadline: each read waits at most until the deadline
// (and the per-read limit), then fails, so the head and body of a request arrive in time or not at all.
// Reads go through a buffer: the library reads a request's head a byte at a time, and each of those
// would otherwise be a wait and a receive of its own.
class DeadlineStream : public httplib::Stream {
  public:
    DeadlineStream(int sock, std::chrono::steady_clock::time_point deadline)
        : sock_(sock), deadline_(deadline) {}

    bool is_readable() const override { return begin_ < end_ || Wait(POLLIN, Remaining()); }
    bool is_writable() const override { return Wait(POLLOUT, kWriteTimeoutMs); }
    ssize_t read(char* ptr, size_t size) override {
        if (begin_ == end_) {
            if (!Wait(POLLIN, Remaining()))
                return -1;
            // A large read goes straight to the caller's memory; a small one fills the buffer.
            if (size >= sizeof buffer_)
                return ::recv(sock_, ptr, size, 0);
            const ssize_t got = ::recv(sock_, buffer_, sizeof buffer_, 0);
            if (got <= 0)
                return got;
            begin_ = 0;
            end_ = static_cast<size_t>(got);
        }
        const size_t n = std::min(size, end_ - begin_);
        std::memcpy(ptr, buffer_ + begin_, n);
        begin_ += n;
        return static_cast<ssize_t>(n);
    }
    ssize_t write(const char* ptr, size_t size) override {
        if (tl_lose_reply)
            return static_cast<ssize_t>(size);
        if (!Wait(POLLOUT, kWriteTimeoutMs))
            return -1;
        return ::send(sock_, ptr, size, MSG_NOSIGNAL);
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override { Address(false, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { Address(true, ip, port); }
    socket_t socket() const override { return sock_; }

  private:
    static constexpr int kWriteTimeoutMs = 5000;

    int Remaining() const {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline_ - std::chrono::steady_clock::now());
        return left.count() > 0 ? static_cast<int>(left.count()) : 0;
    }
    bool Wait(short events, int timeout_ms) const {
        pollfd fd{sock_, events, 0};
        return timeout_ms > 0 && ::poll(&fd, 1, timeout_ms) > 0 && (fd.revents & events) != 0;
    }
    void Address(bool local, std::string& ip, int& port) const {
        sockaddr_in address{};
        socklen_t length = sizeof address;
        const int got = local ? ::getsockname(sock_, reinterpret_cast<sockaddr*>(&address), &length)
                              : ::getpeername(sock_, reinterpret_cast<sockaddr*>(&address), &length);
        if (got != 0)
            return;
        char text[INET_ADDRSTRLEN] = {};
        ::inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
        ip = text;
        port = ntohs(address.sin_port);
    }

    int sock_;
    std::chrono::steady_clock::time_point deadline_;
    char buffer_[4096];
    size_t begin_ = 0;
    size_t end_ = 0;
};

// The connections whose request is still arriving, in the order they came. With the cap reached, a
// new connection cuts the oldest of them instead of being refused itself: a client that trickles its
// request gives its place up to one that sends it whole.
class Arriving {
  public:
    struct Entry {
        int sock = -1;  // -1 until a worker takes the connection up
        bool cut = false;
    };
    using Handle = std::list<Entry>::iterator;

    Handle Add() {
        std::lock_guard lock(mutex_);
        return entries_.insert(entries_.end(), Entry{});
    }
    // The worker took the connection up; false when it was cut before that.
    bool Start(Handle entry, int sock) {
        std::lock_guard lock(mutex_);
        entry->sock = sock;
        return !entry->cut;
    }
    // The request has arrived whole (or the connection ends): it can no longer be cut. The entry is
    // left under the lock, so a cut never reaches a socket that was closed. Returns whether it was cut.
    bool Remove(Handle entry) {
        std::lock_guard lock(mutex_);
        const bool cut = entry->cut;
        entries_.erase(entry);
        return cut;
    }
    bool CutOldest() {
        std::lock_guard lock(mutex_);
        for (Entry& entry : entries_) {
            if (entry.cut)
                continue;
            entry.cut = true;
            // Its worker's wait for more bytes ends at once; the worker closes the socket.
            if (entry.sock >= 0)
                ::shutdown(entry.sock, SHUT_RDWR);
            return true;
        }
        return false;
    }

  private:
    std::mutex mutex_;
    std::list<Entry> entries_;
};

// The connection a worker serves: refused (it came in above the cap with no connection to cut), or
// counted among the open ones, and among the arriving ones until its request is whole. One that was
// cut gave its place in the count to the newer one at once.
struct Connection {
    bool over_cap = false;
    bool cut = false;
    std::optional<Arriving::Handle> arriving;
};
thread_local Connection* tl_connection = nullptr;

// httplib's worker pool, counting the connections it holds (queued or being served). A connection
// that arrives with the cap reached takes the place of the oldest one still arriving, which is cut,
// or, when every one is being answered, is marked to be refused. Only the listening thread enqueues.
class CountingPool : public httplib::ThreadPool {
  public:
    CountingPool(size_t workers, std::atomic<int>& open, int cap, Arriving& arriving)
        : httplib::ThreadPool(workers), open_(open), cap_(cap), arriving_(arriving) {}
    void enqueue(std::function<void()> fn) override {
        Connection connection;
        if (open_ < cap_) {
            ++open_;
        } else if (!arriving_.CutOldest()) {
            connection.over_cap = true;
        }
        if (!connection.over_cap)
            connection.arriving = arriving_.Add();
        httplib::ThreadPool::enqueue([connection, fn = std::move(fn)]() mutable {
            tl_connection = &connection;
            fn();
            tl_connection = nullptr;
        });
    }

  private:
    std::atomic<int>& open_;
    int cap_;
    Arriving& arriving_;
};

// The inflated texts of the requests being opened at once share one budget; a request waits for its
// share, so many small bodies that inflate far cannot together take more.
class InflationBudget {
  public:
    explicit InflationBudget(std::size_t total) : left_(total), total_(total) {}
    std::size_t Total() const { return total_; }
    bool Take(std::size_t bytes, std::chrono::steady_clock::time_point deadline) {
        std::unique_lock lock(mutex_);
        if (!freed_.wait_until(lock, deadline, [&] { return left_ >= bytes; }))
            return false;
        left_ -= bytes;
        return true;
    }
    void Give(std::size_t bytes) {
        {
            std::lock_guard lock(mutex_);
            left_ += bytes;
        }
        freed_.notify_all();
    }

  private:
    std::mutex mutex_;
    std::condition_variable freed_;
    std::size_t left_;
    const std::size_t total_;
};

// Deflate packs at most 1032 bytes into one, so a body's inflated texts are at most this many times
// its length.
constexpr std::size_t kDeflateMaxRatio = 1032;

constexpr const char* kSignInPath = "api/LoginPage/CheckPlayerLoginEX";
// The sign-in's answer for an account whose withdrawal is pending (-3); as a scenario, the account
// signing in has its withdrawal pending until it cancels it.
constexpr const char* kWithdrawalVariant = "withdrawal";
constexpr const char* kCancelWithdrawalPath = "api/LoginPage/Cancel_Account_SecessionEX";

// What the start-up reads before anyone signs in, which concern no player: served without a session.
const std::set<std::string> kOpenPaths = {
    "api/Start/GetClientVersionNewEX", "api/Common/getSeverStateEX", "api/Common/GetServerTimeEX",
    "api/Common/Get_ServerTimeEX",     "api/Init/UpdateInitDataEX",  "api/LoadAssetBundle/LoadAssetBundleEX",
    "api/Test/EncrypteAPI_Test",
};

// The network checks, which tell the client the state of its account in their "server_state" row.
const std::set<std::string> kNetworkChecks = {
    "api/Common/verifyNetworkStateEX",
    "api/Common/verifyNetworkStateAndServerStateEX",
};

// The form keys that name a player: the one asking, unless the path looks at another (below).
constexpr const char* kPlayerKeys[] = {"player_uid", "pi", "puid", "_player_uid", "p_uid", "id"};

// Reads whose form names the player they look at rather than the one asking: another's profile, a
// chat line's sender, a visited room.
const std::map<std::string, std::string> kLookedAtKeys = {
    {"api/Common/getUserDataEX", "pi"},
    {"api/Chat/Get_p_chat_infoEx", "player_uid"},
    {"api/MyRoom/GetPlayerMyRoomShopDataEX", "puid"},
    {"api/MyRoom/GetMyRoomChatEX", "player_uid"},
    {"api/MyRoom/GetMyRoomUnitEX", "player_uid"},
};

// The player the form names as the one asking ("" for none).
// The keys a form names its player by: its own, and those of a request it carries whole as an object
// (the word a profile saves names its player inside).
json PlayerNaming(const json& form) {
    json naming = form;
    if (!form.is_object())
        return naming;
    for (const auto& [key, value] : form.items()) {
        json inner = value;
        if (value.is_string() && value.get<std::string>().starts_with('{'))
            inner = json::parse(value.get<std::string>(), nullptr, false);
        if (!inner.is_object())
            continue;
        for (const char* name : kPlayerKeys) {
            if (Field(naming, name).empty() && !Field(inner, name).empty())
                naming[name] = inner[name];
        }
    }
    return naming;
}

std::string AskingPlayer(const std::string& api_path, const json& form) {
    const auto looked = kLookedAtKeys.find(api_path);
    const json naming = PlayerNaming(form);
    for (const char* key : kPlayerKeys) {
        if (looked != kLookedAtKeys.end() && looked->second == key)
            continue;
        if (std::string named = Field(naming, key); !named.empty())
            return named;
    }
    return {};
}

// Whether the form names someone other than `uid` as the player asking.
bool NamesAnother(const std::string& api_path, const json& form, const std::string& uid) {
    const auto looked = kLookedAtKeys.find(api_path);
    const json naming = PlayerNaming(form);
    for (const char* key : kPlayerKeys) {
        if (looked != kLookedAtKeys.end() && looked->second == key)
            continue;
        const std::string named = Field(naming, key);
        if (!named.empty() && named != uid)
            return true;
    }
    return false;
}

bool UnreadableVariant(const std::string& variant) {
    return variant == "unreadable" || variant.ends_with("_unreadable");
}

// Whether a sign-in's reply signs a player in: the last "data1" row that names one reads 1 or 2, as
// the client reads it.
bool SignsIn(const json& reply) {
    const auto rows = reply.find("data1");
    if (rows == reply.end() || !rows->is_array())
        return false;
    for (auto row = rows->rbegin(); row != rows->rend(); ++row) {
        if (!row->is_object() || !row->contains("player_uid"))
            continue;
        const std::string code = Field(*row, "rt_type");
        return code == "1" || code == "2";
    }
    return false;
}

// Whether a sign-in's reply signs a new account in (code 2).
bool NewAccount(const json& reply) {
    const auto rows = reply.find("data1");
    if (rows == reply.end() || !rows->is_array())
        return false;
    for (auto row = rows->rbegin(); row != rows->rend(); ++row) {
        if (row->is_object() && row->contains("player_uid"))
            return Field(*row, "rt_type") == "2";
    }
    return false;
}

// The sign-in's reply names the account it signed in: its uid wherever the reply names the player.
void NameAccount(json& reply, const Account& account) {
    for (const char* list : {"data1", "userdata"}) {
        const auto rows = reply.find(list);
        if (rows == reply.end() || !rows->is_array())
            continue;
        for (json& row : *rows) {
            if (!row.is_object())
                continue;
            for (const char* key : {"player_uid", "player_id"}) {
                if (row.contains(key))
                    row[key] = account.uid;
            }
        }
    }
}

}  // namespace

// One request per connection, its head and body under the deadline, and no more than the cap of
// connections at once.
class DevServer::Server : public httplib::Server {
  public:
    explicit Server(const devserver::Options& options) : options_(options) {
        // A worker for every connection the cap lets in, so clients that trickle their request
        // hold only their own workers; a few more answer the ones above the cap at once.
        new_task_queue = [this] {
            return new CountingPool(static_cast<size_t>(options_.max_connections) + kRefusalWorkers, open_,
                                    options_.max_connections, arriving_);
        };
    }

    // The worker's request has arrived whole: from here on its connection is answered, never cut.
    void Arrived() {
        if (tl_connection != nullptr && tl_connection->arriving) {
            tl_connection->cut = arriving_.Remove(*tl_connection->arriving);
            tl_connection->arriving.reset();
        }
    }

    // Takes the share of the inflation budget a body of `body_bytes` may inflate to, up to `limit`,
    // waiting until the request's deadline at most; 0 when none came free in time.
    std::size_t TakeInflation(std::size_t body_bytes, std::size_t limit) {
        const std::size_t bound =
            body_bytes > limit / kDeflateMaxRatio ? limit : body_bytes * kDeflateMaxRatio;
        const std::size_t share = std::max<std::size_t>(1, std::min(bound, inflation_.Total()));
        return inflation_.Take(share, deadline_) ? share : 0;
    }
    void GiveInflation(std::size_t share) { inflation_.Give(share); }

    // httplib listens with a backlog of 5: a burst of clients above that had its connects dropped and
    // retried a second later. Listening again on the bound socket widens the queue.
    bool WidenBacklog() { return ::listen(svr_sock_, kBacklog) == 0; }

  private:
    static constexpr size_t kRefusalWorkers = 4;
    static constexpr int kBacklog = 128;

    bool process_and_close_socket(socket_t sock) override {
        bool ok = false;
        Connection* connection = tl_connection;
        if (connection != nullptr && connection->over_cap) {
            static constexpr char kBusy[] =
                "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            (void)::send(sock, kBusy, sizeof kBusy - 1, MSG_NOSIGNAL);
            std::fprintf(stderr, "devserver: connection refused, %d open\n", open_.load());
        } else if (connection != nullptr && connection->arriving &&
                   !arriving_.Start(*connection->arriving, sock)) {
            std::fprintf(stderr, "devserver: connection cut for a newer one, its request still arriving\n");
        } else {
            deadline_ =
                std::chrono::steady_clock::now() + std::chrono::milliseconds(options_.request_deadline_ms);
            DeadlineStream stream(sock, deadline_);
            bool closed = false;
            ok = process_request(stream, true, closed, [](httplib::Request&) {});
            tl_lose_reply = false;
            if (tl_drain_after_reply) {
                tl_drain_after_reply = false;
                ::shutdown(sock, SHUT_WR);
                char unkept[1024];
                while (stream.read(unkept, sizeof unkept) > 0) {
                }
            }
        }
        if (connection != nullptr && !connection->over_cap) {
            Arrived();
            // Left before the socket closes, so a client that saw the close finds its place free.
            if (!connection->cut)
                --open_;
        }
        ::shutdown(sock, SHUT_RDWR);
        ::close(sock);
        return ok;
    }

    const devserver::Options& options_;
    std::atomic<int> open_{0};
    Arriving arriving_;
    InflationBudget inflation_{options_.max_inflating_bytes};
    // The deadline of the request this worker serves.
    static thread_local std::chrono::steady_clock::time_point deadline_;
};

thread_local std::chrono::steady_clock::time_point DevServer::Server::deadline_;

DevServer::DevServer(Options options)
    : options_(std::move(options)),
      server_(std::make_unique<Server>(options_)),
      rules_(options_.fixtures, documents_) {
    for (const auto& fault : options_.faults)
        faults_.Arm(fault);
    Routes();
}

DevServer::~DevServer() {
    if (warming_.joinable())
        warming_.join();
}

int DevServer::Bind() {
    const int port = options_.port == 0
                         ? server_->bind_to_any_port("127.0.0.1")
                         : (server_->bind_to_port("127.0.0.1", options_.port) ? options_.port : -1);
    if (port > 0 && !server_->WidenBacklog()) {
        std::fprintf(stderr, "devserver: listen backlog left at the library's default\n");
    }
    port_ = port;
    return port;
}

void DevServer::Serve() {
    // The master data is read and deflated while the first requests are answered, so the client's
    // download of it need not wait for all of that.
    warming_ = std::thread([this] {
        try {
            (void)FixtureStore(options_.fixtures, &documents_)
                .AnswerOf("api/Init/UpdateInitDataEX", Scenarios(), json::object(), NowPosixMs(), true);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "devserver: the master data cannot be read ahead: %s\n", e.what());
        }
    });
    server_->listen_after_bind();
}

void DevServer::Stop() {
    server_->stop();
}

bool DevServer::IsRunning() const {
    return server_->is_running();
}

void DevServer::SetScenarios(std::vector<std::string> scenarios) {
    std::lock_guard lock(mutex_);
    options_.scenarios = std::move(scenarios);
}

DevServer::Answer DevServer::AnswerOf(const std::string& api_path, const json& form, int64_t now,
                                      const std::vector<std::string>& sessions,
                                      const std::optional<std::string>& refusal) {
    const auto scenarios = Scenarios();
    const FixtureStore store(options_.fixtures, &documents_);
    const bool sign_in = api_path == kSignInPath;
    const bool changes = sign_in || rules_.Changes(api_path);
    // A call that may change a player is answered whole under the change lock, so a repeat of a
    // keyed post that arrives meanwhile finds the first answer.
    std::unique_lock<std::shared_mutex> changing;
    std::shared_lock<std::shared_mutex> showing;
    if (changes)
        changing = rules_.ChangeLock();
    else
        showing = rules_.ShowLock();
    std::vector<std::string> chosen = scenarios;
    if (refusal)
        chosen.insert(chosen.begin(), *refusal);
    if (sign_in)
        return SignIn(form, now, chosen, scenarios);
    // Every post is the session's player's. One without a session is answered only when it concerns
    // no player and changes nothing (the start-up's version, state and master-data reads).
    Account* player = nullptr;
    for (const std::string& session : sessions) {
        if ((player = Players().SessionAccount(session)))
            break;
        if (options_.test_sessions && Players().IsTestSession(session)) {
            const std::string named = AskingPlayer(api_path, form);
            player = named.empty() ? &Players().FixturesPlayer() : &Players().OfUid(named);
            break;
        }
    }
    // An account whose withdrawal is pending may only cancel it; it may not play.
    if (player ? NamesAnother(api_path, form, player->uid) ||
                     (PendingWithdrawal(player->state) && api_path != kCancelWithdrawalPath &&
                      !kOpenPaths.contains(api_path))
               : !kOpenPaths.contains(api_path))
        return SessionRefusal(api_path, sessions);
    const auto key = refusal || !player ? std::nullopt : rules_.RepeatKey(api_path, form);
    if (key) {
        if (auto first = player->state.Answer(*key))
            return Answer{200, std::move(first), nullptr, {}, "(a keyed repeat, given its first answer)"};
    }
    std::vector<std::string> refusals;
    if (player) {
        refusals = rules_.Refusals(*player, api_path, form, scenarios, now);
        chosen.insert(chosen.end(), refusals.begin(), refusals.end());
        for (std::string& variant : rules_.Variants(*player, api_path, form, scenarios, now))
            chosen.push_back(std::move(variant));
    }
    // A document fixture (the master data) is sent as its kept text, deflated once: no rule reads or
    // changes it.
    auto answer = store.AnswerOf(api_path, chosen, form, now, !changes);
    if (!answer)
        return Answer{404, std::nullopt, nullptr, {}};
    if (answer->document)
        return Answer{200, std::nullopt, std::move(answer->document->deflated), {}};
    json& reply = *answer->reply;
    // A call the player's state refuses changes nothing, whichever answer it gets: its refusal, or
    // the answer an active scenario scripts for the path.
    const bool scripted = std::find(scenarios.begin(), scenarios.end(), answer->variant) != scenarios.end() ||
                          (refusal && answer->variant == *refusal);
    if (player) {
        if (!refusals.empty()) {
            if (!scripted && answer->variant != refusals.front())
                std::fprintf(stderr, "devserver: %s is refused as %s, which has no fixture\n",
                             api_path.c_str(), refusals.front().c_str());
        } else {
            rules_.Apply(*player, api_path, form, reply, scenarios, answer->variant, now);
        }
        rules_.Show(*player, api_path, form, scenarios, answer->variant, now, reply);
    }
    if (options_.after_reply)
        options_.after_reply(api_path, form, reply);
    // A refused entry opened no battle: the next entry of the area is ruled afresh.
    if (key && !(refusals.size() && api_path.starts_with("api/Battle/PreviousWork_inBattle")))
        player->state.Remember(*key, reply);
    return Answer{200, std::move(answer->reply), nullptr, {}};
}

DevServer::Answer DevServer::SignIn(const json& form, int64_t now, const std::vector<std::string>& chosen,
                                    const std::vector<std::string>& scenarios) {
    const std::string account_id = Field(form, "userId");
    Account* known = account_id.empty() ? nullptr : Players().ByAccountId(account_id);
    // Under the withdrawal scenario the account's first sign-in finds its withdrawal pending; from then
    // on it stands as the account's own, so a cancel holds.
    if (!account_id.empty() &&
        std::find(scenarios.begin(), scenarios.end(), kWithdrawalVariant) != scenarios.end()) {
        bool created = false;
        Account& account = known ? *known : Players().SignIn(account_id, &created);
        if (created && !account.fixtures)
            account.state.Write(kAccount, "", {{"player_nickName", account.name}}, false);
        // Asked when the scenario's sign-in says it was.
        std::string asked = TimeText(now, true);
        try {
            const auto scripted = FixtureStore(options_.fixtures, &documents_)
                                      .Reply(kSignInPath, {kWithdrawalVariant}, form, now);
            if (scripted && scripted->contains("data1") && (*scripted)["data1"].is_array() &&
                !(*scripted)["data1"].empty() && !Field((*scripted)["data1"].front(), "rt_desc").empty())
                asked = Field((*scripted)["data1"].front(), "rt_desc");
        } catch (const std::exception& e) {
            std::fprintf(stderr, "devserver: the withdrawal scenario's sign-in cannot be read: %s\n",
                         e.what());
        }
        HoldScenarioWithdrawal(account.state, asked);
        known = &account;
    }
    // An account that signed in before signs in again as a returning player, unless a scenario
    // scripts the sign-in. One whose withdrawal is pending is asked whether to cancel it, whatever
    // the scenarios script (a reply fault armed for the sign-in still comes first), and no other is.
    const auto withdrawal = known ? PendingWithdrawal(known->state) : std::nullopt;
    const auto armed = static_cast<std::ptrdiff_t>(chosen.size() - scenarios.size());
    std::vector<std::string> variants(chosen.begin(), chosen.begin() + armed);
    if (withdrawal)
        variants.push_back(kWithdrawalVariant);
    for (const std::string& scenario : scenarios) {
        if (scenario != kWithdrawalVariant)
            variants.push_back(scenario);
    }
    if (known)
        variants.push_back("returning");
    // A sign-in that names no account signs nobody in: it is answered as the failed sign-in it is.
    if (account_id.empty())
        variants.push_back("error");
    auto answer =
        FixtureStore(options_.fixtures, &documents_).AnswerOf(kSignInPath, variants, form, now, false);
    // A scenario's new account is new once: the account signs in again as the returning player it is.
    const bool returning = known && !withdrawal;
    if (returning && answer && answer->reply && answer->variant != "returning" &&
        NewAccount(*answer->reply)) {
        variants.insert(variants.begin() + static_cast<std::ptrdiff_t>(chosen.size() - scenarios.size()),
                        "returning");
        answer =
            FixtureStore(options_.fixtures, &documents_).AnswerOf(kSignInPath, variants, form, now, false);
    }
    if (!answer || !answer->reply)
        return Answer{404, std::nullopt, nullptr, {}};
    json& reply = *answer->reply;
    Answer out;
    if (!account_id.empty() && reply.is_object() && !UnreadableVariant(answer->variant) && SignsIn(reply)) {
        bool created = false;
        Account& account = Players().SignIn(account_id, &created);
        account.signed_in_ms = now;
        if (created && !account.fixtures)
            account.state.Write(kAccount, "", {{"player_nickName", account.name}}, false);
        NameAccount(reply, account);
        rules_.Show(account, kSignInPath, form, scenarios, answer->variant, now, reply);
        rules_.SignedIn(account, form, scenarios, now, known != nullptr, reply);
        out.session = Players().OpenSession(account);
    } else if (withdrawal && answer->variant == kWithdrawalVariant && reply.is_object()) {
        // The question names when the withdrawal was asked, and the account may cancel it (and only
        // that: the session serves nothing else while it is pending).
        if (auto rows = reply.find("data1"); rows != reply.end() && rows->is_array()) {
            for (json& row : *rows) {
                if (row.is_object())
                    row["rt_desc"] = withdrawal->substr(0, 16);
            }
        }
        NameAccount(reply, *known);
        out.session = Players().OpenSession(*known);
    }
    if (options_.after_reply)
        options_.after_reply(kSignInPath, form, reply);
    out.reply = std::move(answer->reply);
    return out;
}

DevServer::Answer DevServer::SessionRefusal(const std::string& api_path,
                                            const std::vector<std::string>& sessions) {
    const bool elsewhere = std::any_of(sessions.begin(), sessions.end(), [this](const std::string& token) {
        return Players().EndedElsewhere(token);
    });
    const char* state = elsewhere ? "-1" : "5";
    if (kNetworkChecks.contains(api_path)) {
        Answer answer;
        answer.reply = json{{"server_state", json::array({{{"rt", state}}})}};
        answer.note = "(refused: not the session's player)";
        return answer;
    }
    Answer answer;
    answer.status = 401;
    answer.text = state;
    answer.note = "(refused: not the session's player)";
    return answer;
}

std::vector<std::string> DevServer::Scenarios() const {
    std::lock_guard lock(mutex_);
    return options_.scenarios;
}

void DevServer::Routes() {
    // The limit itself is held below, in the reader; up to here a body is still read through.
    const std::size_t read_through = options_.max_body_bytes + kDrainBytes < kDrainBytes
                                         ? SIZE_MAX
                                         : options_.max_body_bytes + kDrainBytes;
    server_->set_payload_max_length(read_through);
    // One request per connection: a stop then never waits for an idle keep-alive connection to time out.
    server_->set_keep_alive_max_count(1);
    // A reply's head and body go out as separate writes; without this the second waits for the
    // client's delayed acknowledgement (tens of milliseconds on loopback).
    server_->set_tcp_nodelay(true);

    server_->Post(R"(/(api/.+))", [this](const httplib::Request& req, httplib::Response& res,
                                         const httplib::ContentReader& content) {
        // A declared length past the limit is refused before any of it is read (the reader would
        // otherwise wait for the whole declared body, which may never come); what does come is read
        // on, unkept, after the refusal.
        if (DeclaredLength(req) > options_.max_body_bytes) {
            tl_drain_after_reply = true;
            res.status = 413;
            LogLine(req, res.status, "(declared body too long)");
            return;
        }
        // Read here, so a chunked body is held to the same limit as a declared one.
        std::string body;
        bool too_long = false;
        std::size_t drained = 0;
        // A body past the limit is read on, unkept, for a while: a connection closed on unread bytes
        // is reset, and the client, still writing, would never see the refusal.
        const bool read = content([&](const char* data, size_t length) {
            if (!too_long && body.size() + length > options_.max_body_bytes) {
                too_long = true;
                body.clear();
            }
            if (too_long) {
                drained += length;
                return drained <= kDrainBytes;
            }
            body.append(data, length);
            return true;
        });
        if (too_long || !read) {
            res.status = 413;
            LogLine(req, res.status, "(body too long)");
            return;
        }
        server_->Arrived();
        const std::string api_path = req.matches[1];
        const auto scenarios = Scenarios();
        if (!FileBelow(options_.fixtures, api_path + ".json")) {
            res.status = 403;
            LogLine(req, res.status, "(refused path)");
            return;
        }
        if (!HasFixture(options_.fixtures, api_path, scenarios)) {
            res.status = 404;
            LogLine(req, res.status, "(no fixture)");
            return;
        }
        Common::OpenedEnvelope request;
        const std::size_t inflation = server_->TakeInflation(body.size(), options_.max_body_bytes);
        if (inflation == 0) {
            res.status = 503;
            LogLine(req, res.status, "(no room to open the envelope in time)");
            return;
        }
        try {
            // The form's text is held to the body limit too, however far it was deflated, and to
            // the share of the inflation budget taken for it.
            request = Common::OpenEnvelope(body, inflation);
            server_->GiveInflation(inflation);
        } catch (const std::exception& e) {
            server_->GiveInflation(inflation);
            // One answer for every step that refuses, so that no reply tells a bad padding from a
            // later failure; the reason stays in the server's own log.
            res.status = 400;
            res.set_content(kEnvelopeRefused, "text/plain");
            LogLine(req, res.status, (std::string("(not an envelope: ") + e.what() + ")").c_str());
            return;
        }
        const int64_t now = NowPosixMs();
        const int64_t skew_ms = now - request.time.ToUnixTimeMilliseconds();
        if (options_.time_tolerance_seconds >= 0 &&
            (skew_ms > options_.time_tolerance_seconds * 1000LL + 999 ||
             -skew_ms > options_.time_tolerance_seconds * 1000LL + 999)) {
            res.set_content(json(Define::TIMESTEMP_CHECK_ERROR).dump(), "application/json");
            LogLine(req, res.status, "(request time refused)");
            return;
        }
        try {
            const auto sessions = SessionCookieValues(req.get_header_value("Cookie"));
            if (faults_.TakeElsewhere(api_path)) {
                for (const std::string& token : sessions)
                    Players().EndSession(token);
            }
            const std::optional<std::string> refusal = faults_.TakeRefusal(api_path);
            Answer answer = AnswerOf(api_path, request.form, now, sessions, refusal);
            if (refusal && !*answer.note)
                answer.note = "(refused on purpose)";
            if (answer.status != 200) {
                res.status = answer.status;
                if (!answer.text.empty())
                    res.set_content(answer.text, "text/plain");
                LogLine(req, res.status, *answer.note ? answer.note : "(no fixture)");
                return;
            }
            // The reply travels as a JSON string holding the cipher text, sealed with the request's IV.
            const auto fault = faults_.Take(api_path);
            if (fault == ReplyFault::Slow)
                std::this_thread::sleep_for(std::chrono::seconds(1));
            if (fault == ReplyFault::Garble) {
                res.set_content(json("not a sealed reply").dump(), "application/json");
                LogLine(req, res.status, "(handled, reply garbled on purpose)");
                return;
            }
            // Only the cipher of a kept document depends on the request: its IV is the request time's.
            const std::string sealed =
                answer.deflated_document ? Common::EncryptString_AES(*answer.deflated_document, request.time)
                                         : Common::EncryptPacket(answer.reply->dump(), request.time);
            res.set_content(json(sealed).dump(), "application/json");
            if (!answer.session.empty()) {
                res.set_header("Set-Cookie", std::string(kSessionCookie) + "=" + answer.session +
                                                 "; Path=/; HttpOnly; SameSite=Strict");
            }
            if (fault == ReplyFault::Lose) {
                tl_lose_reply = true;
                LogLine(req, res.status, "(handled, reply lost on purpose)");
                return;
            }
            // A call that may change the player says so, for a sweep that plays each such reply late.
            const char* note = *answer.note               ? answer.note
                               : rules_.Changes(api_path) ? "(changes the player)"
                                                          : "";
            LogLine(req, res.status, note);
        } catch (const std::exception& e) {
            res.status = 500;
            res.set_content(e.what(), "text/plain");
            LogLine(req, res.status, e.what());
        }
    });

    // The plain calls: a GET with no envelope whose path carries, after the call's own path,
    // "<player_uid>,<JSON list, percent-escaped>,<count>" (the enhancement with material units). The
    // list must read back whole and hold `count` entries; the fixture answers unsealed, its
    // placeholders taking "player_uid", "materials" and "count".
    server_->Get(R"(/(api/[^/]+/[^/]+)/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
        const std::string api_path = req.matches[1];
        const std::string args = req.matches[2];
        server_->Arrived();
        auto log = [&](const char* note) {
            std::fprintf(stderr, "devserver: GET %s (plain) %d%s%s\n", api_path.c_str(), res.status,
                         *note ? " " : "", note);
        };
        const auto scenarios = Scenarios();
        if (!FileBelow(options_.fixtures, api_path + ".json")) {
            res.status = 403;
            log("(refused path)");
            return;
        }
        if (!HasFixture(options_.fixtures, api_path, scenarios)) {
            res.status = 404;
            log("(no fixture)");
            return;
        }
        const auto first = args.find(',');
        const auto last = args.rfind(',');
        json form;
        try {
            if (first == std::string::npos || last == first)
                throw std::invalid_argument("fewer than three arguments");
            size_t used = 0;
            const std::string uid = args.substr(0, first);
            const std::string count = args.substr(last + 1);
            const long long player = std::stoll(uid, &used);
            if (used != uid.size())
                throw std::invalid_argument("player_uid");
            const long long entries = std::stoll(count, &used);
            if (used != count.size())
                throw std::invalid_argument("count");
            json materials = json::parse(args.substr(first + 1, last - first - 1));
            if (!materials.is_array() || static_cast<long long>(materials.size()) != entries)
                throw std::invalid_argument("the list does not hold count entries");
            form = {{"player_uid", player}, {"materials", std::move(materials)}, {"count", entries}};
        } catch (const std::exception& e) {
            res.status = 400;
            res.set_content(kEnvelopeRefused, "text/plain");
            log((std::string("(bad arguments: ") + e.what() + ")").c_str());
            return;
        }
        try {
            // Answered as an enveloped call is, so the path's rule holds it: the player's state may
            // refuse it, and an accepted call changes the player.
            const auto sessions = SessionCookieValues(req.get_header_value("Cookie"));
            if (faults_.TakeElsewhere(api_path)) {
                for (const std::string& token : sessions)
                    Players().EndSession(token);
            }
            const Answer answer = AnswerOf(api_path, form, NowPosixMs(), sessions);
            if (answer.status != 200 || !answer.reply) {
                res.status = answer.status == 200 ? 404 : answer.status;
                if (!answer.text.empty())
                    res.set_content(answer.text, "text/plain");
                log(*answer.note ? answer.note : "(no fixture)");
                return;
            }
            res.status = 200;
            res.set_content(answer.reply->dump(), "application/json");
            log("");
        } catch (const std::exception& e) {
            res.status = 500;
            res.set_content(e.what(), "text/plain");
            log(e.what());
        }
    });

    server_->Get(R"(/content/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
        server_->Arrived();
        res.status = 404;
        for (const std::filesystem::path& folder : options_.content) {
            const auto file = FileBelow(folder, req.matches[1].str());
            if (!file) {
                res.status = 403;
                break;
            }
            std::error_code ec;
            if (!std::filesystem::is_regular_file(*file, ec)) {
                continue;
            }
            if (auto bytes = engine::ReadWholeFile(*file)) {
                res.status = 200;
                res.set_content(*bytes, "application/octet-stream");
            }
            break;
        }
        LogLine(req, res.status);
    });

    // Switches the active scenarios while running: the body is a comma-separated list of names.
    server_->Put("/devserver/scenario", [this](const httplib::Request& req, httplib::Response& res) {
        server_->Arrived();
        std::vector<std::string> names;
        std::stringstream list(req.body);
        for (std::string name; std::getline(list, name, ',');) {
            if (!name.empty()) {
                names.push_back(name);
            }
        }
        SetScenarios(std::move(names));
        res.set_content(req.body, "text/plain");
        LogLine(req, res.status);
    });
    // Arms reply faults while running: the body is a comma-separated list of "lose:PATH[:N]",
    // "garble:PATH[:N]" or "refuse[.VARIANT]:PATH[:N]"; an empty body disarms every one. Answers the
    // armed faults.
    server_->Put("/devserver/fault", [this](const httplib::Request& req, httplib::Response& res) {
        server_->Arrived();
        if (req.body.empty())
            faults_.Clear();
        std::stringstream list(req.body);
        for (std::string text; std::getline(list, text, ',');) {
            if (!text.empty() && !faults_.Arm(text)) {
                res.status = 400;
                res.set_content("not a fault: " + text, "text/plain");
                LogLine(req, res.status);
                return;
            }
        }
        std::string armed;
        for (const auto& text : faults_.Armed())
            armed += (armed.empty() ? "" : ",") + text;
        res.set_content(armed, "text/plain");
        LogLine(req, res.status);
    });
    // Starts the run's player again from the fixtures (the body must be empty): for a test whose
    // cases each want the player as the fixtures seed it.
    server_->Put("/devserver/player", [this](const httplib::Request& req, httplib::Response& res) {
        server_->Arrived();
        if (!req.body.empty()) {
            res.status = 400;
            res.set_content("the body must be empty", "text/plain");
        } else {
            auto lock = rules_.ChangeLock();
            rules_.Clear();
        }
        LogLine(req, res.status);
    });
    // With --test-sessions: opens a session that stands for whichever player each post names (the
    // fixtures' player for a post that names none), whatever the scenarios make the sign-in answer
    // (the body must be empty), for a test that drives the game's managers with players of its own.
    // The reply sets the session's cookie and carries its line as text.
    server_->Post("/devserver/session", [this](const httplib::Request& req, httplib::Response& res) {
        server_->Arrived();
        if (!options_.test_sessions) {
            res.status = 404;
        } else if (!req.body.empty()) {
            res.status = 400;
            res.set_content("the body must be empty", "text/plain");
        } else {
            const std::string cookie =
                std::string(kSessionCookie) + "-" + std::to_string(port_) + "=" + Players().OpenTestSession();
            res.set_header("Set-Cookie", cookie + "; Path=/; HttpOnly; SameSite=Strict");
            res.set_content(cookie, "text/plain");
        }
        LogLine(req, res.status);
    });
    server_->Get("/devserver/scenario", [this](const httplib::Request&, httplib::Response& res) {
        server_->Arrived();
        std::string text;
        for (const auto& name : Scenarios()) {
            text += (text.empty() ? "" : ",") + name;
        }
        res.set_content(text, "text/plain");
    });
}

}  // namespace devserver
