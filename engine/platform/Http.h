// HTTP on libcurl's multi interface. Starting a request never blocks; HttpClient::Poll, called once a
// frame by the loop, moves every transfer on without waiting and marks finished requests done.
// Routines wait on isDone(). A request that got no reply (refused, unreachable, timed out, aborted)
// is a transport error value with its text; any reply, 404 included, keeps its status, headers and
// body bytes. Each request has the client's limits (time-outs, body size, redirects) unless its spec
// sets its own; a request that runs into one ends as a transport error that names it. Redirects go
// to http and https only. Connections are kept open for the next request, yet a request reaches the
// server at most once per send: when a kept-open connection closes before the reply, the request is
// a transport error, never sent again by this layer. A client keeps the cookies its replies set, in
// memory, and sends each back with its later requests as a browser would (a server's session rides on
// one). All calls belong to the loop's thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

enum class HttpMethod { Get, Post };

// Limits of one transfer; zero means none.
struct HttpLimits {
    std::chrono::milliseconds connectTimeout{0};
    std::chrono::milliseconds timeout{0};  // the whole transfer
    std::uint64_t maxBodyBytes = 0;        // a longer reply body is refused while it arrives
    long maxRedirects = 5;                 // 0: a redirect is the reply itself
};

struct HttpRequestSpec {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    HttpHeaders headers;
    std::string body;  // raw bytes, sent as given (POST)
    // Each unset limit is the client's (HttpClient::SetLimits).
    std::optional<std::chrono::milliseconds> connectTimeout;
    std::optional<std::chrono::milliseconds> timeout;
    std::optional<std::uint64_t> maxBodyBytes;
    std::optional<long> maxRedirects;
};

class HttpClient;

class HttpRequest {
  public:
    using DoneHandler = std::function<void(HttpRequest&)>;

    explicit HttpRequest(HttpRequestSpec spec) : spec_(std::move(spec)) {}

    const std::string& Url() const { return spec_.url; }
    HttpMethod Method() const { return spec_.method; }
    // The body as sent (a POST's envelope).
    const std::string& Body() const { return spec_.body; }

    // True once the transfer ended one way or another; everything below is final from then on.
    bool isDone() const { return done_; }
    // The same, under the name routines await (`co_await request;`).
    bool IsDone() const { return done_; }
    // No HTTP reply was received.
    bool IsTransportError() const { return transportError_; }
    // A reply came with status 400 or above.
    bool IsHttpError() const { return !transportError_ && status_ >= 400; }
    // A reply came with a 2xx status.
    bool IsSuccessStatus() const { return !transportError_ && status_ >= 200 && status_ < 300; }
    const std::string& Error() const { return error_; }
    // 0 until a reply's status line arrives, and for transport errors.
    long StatusCode() const { return status_; }

    const std::string& Text() const { return body_; }
    std::vector<std::uint8_t> Bytes() const { return {body_.begin(), body_.end()}; }
    const HttpHeaders& ResponseHeaders() const { return responseHeaders_; }
    // The last value of a response header, by name in any case; nullopt when absent.
    std::optional<std::string> ResponseHeader(std::string_view name) const;

    // Bytes received so far, the announced length (-1 unknown), and their ratio (0 when unknown,
    // 1 once done).
    std::uint64_t DownloadedBytes() const { return body_.size(); }
    std::int64_t ExpectedBytes() const { return expected_; }
    float DownloadProgress() const;

    // Called by Poll when the request becomes done (at once if it already is).
    void OnDone(DoneHandler handler);
    // Ends the transfer at the next Poll as a transport error "aborted".
    void Abort() { abortRequested_ = true; }

  private:
    friend class HttpClient;
    void Finish(bool transportError, std::string error);

    HttpRequestSpec spec_;
    bool done_ = false;
    bool transportError_ = false;
    bool abortRequested_ = false;
    std::string error_;
    long status_ = 0;
    std::string body_;
    HttpHeaders responseHeaders_;
    std::int64_t expected_ = -1;
    std::vector<DoneHandler> handlers_;
};

using HttpRequestPtr = std::shared_ptr<HttpRequest>;

class HttpClient {
  public:
    // The client the frame loop polls.
    static HttpClient& Ins();

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    HttpRequestPtr Send(HttpRequestSpec spec);
    HttpRequestPtr Get(std::string url, HttpHeaders headers = {});
    HttpRequestPtr Post(std::string url, std::string body, HttpHeaders headers = {});

    // The limits of requests whose spec leaves them unset; by default none but five redirects.
    void SetLimits(HttpLimits limits) { limits_ = limits; }
    const HttpLimits& Limits() const { return limits_; }

    // The loop's once-a-frame entry: never waits.
    void Poll();
    // For a loop with nothing to do but wait for the network: returns once a transfer has something
    // to move on (bytes arrived, a connection opened or closed) or `limit` has passed; at once when
    // no transfer runs. The next Poll does the work.
    void Wait(std::chrono::milliseconds limit);
    std::size_t ActiveCount() const { return active_.size(); }
    // Ends every transfer now as a transport error "aborted".
    void AbortAll();
    // Forgets every cookie the replies have set.
    void ClearCookies();
    // Forgets the cookies whose name `which` picks.
    void ForgetCookies(const std::function<bool(const std::string& name)>& which);

    // Watches this client's requests, for a program that prints what goes over the wire: `sent` runs
    // when a request starts, `done` once it has ended (after its own done handlers), whichever way it
    // ended. Either may be empty. Returns the observer it replaces.
    struct Observer {
        std::function<void(const HttpRequest&)> sent;
        std::function<void(const HttpRequest&)> done;
    };
    Observer SetObserver(Observer observer);

  private:
    struct Transfer;
    void Complete(void* easy, bool transportError, std::string error);
    void Ended(HttpRequest& request, bool transportError, std::string error);

    void* multi_ = nullptr;
    void* cookies_ = nullptr;  // the cookie store every transfer of this client shares
    HttpLimits limits_;
    Observer observer_;
    std::map<void*, std::unique_ptr<Transfer>> active_;
};

}  // namespace engine
