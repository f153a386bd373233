/*
 * Runs HttpClient against real servers on the loopback address, all within the test process. A
 * test sends a request, steps the client by hand with Poll() and Wait() until the request is done,
 * then reads the outcome from the request itself. LoopbackServer gives scripted answers and can
 * hold some back until a gate opens; CountingServer counts calls, and DroppingProxy stands in
 * front of it to lose replies the server has already given. The servers and the proxy work on
 * threads of their own, so what they share with the test thread is limited to the gate and atomic
 * counters and flags. Each must end its blocked handlers or loops before it joins its threads.
 */
#include "engine/platform/Http.h"
#include "engine/platform/HttpBundleTransport.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <future>
#include <thread>

namespace engine {
namespace {

// A loopback server on a free port, run on its own thread for the length of a test.
class LoopbackServer {
  public:
    LoopbackServer() {
        // Hands the headers it received back under X-Got- names and the body unchanged, so a test
        // can check what really went over the wire.
        server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_header("X-Got-Token", req.get_header_value("X-Token"));
            res.set_header("X-Got-Type", req.get_header_value("Content-Type"));
            res.set_content(req.body, "application/octet-stream");
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            // The explicit length keeps the zero byte: 7 characters, the zero and 4 more make 12.
            // Built from the literal alone, the string would end after "no such".
            res.set_content(std::string("no such\0page", 12), "text/plain");
        });
        server.Get("/bundle", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(300000, 'b'), "application/octet-stream");
        });
        // Blocks the server's handler until the gate opens. The gate stays open, so a request that
        // comes after Release() is answered at once.
        server.Get("/held", [this](const httplib::Request&, httplib::Response& res) {
            release.wait();
            res.set_content("late", "text/plain");
        });
        server.Get("/redirect",
                   [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/missing"); });
        // Misbehaving answers: a redirect chain of `n` hops, a redirect to another scheme, a body
        // that trickles in one byte at a time, and a large body.
        server.Get(R"(/hops/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            // /hops/3 leads to /hops/2, /hops/1 and /hops/0, so a chain of n makes n redirects
            // before it arrives. The route pattern admits digits only, which is what std::stoi
            // needs here.
            const int left = std::stoi(req.matches[1]);
            if (left == 0) {
                res.set_content("arrived", "text/plain");
            } else {
                res.set_redirect("/hops/" + std::to_string(left - 1));
            }
        });
        // Status 307 asks the client to repeat the same method and body at the new place, which
        // matters because /echo is registered for POST only.
        server.Post("/moved",
                    [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/echo", 307); });
        server.Get("/elsewhere", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/passwd");
        });
        server.Get("/trickle", [this](const httplib::Request&, httplib::Response& res) {
            // The provider is called again for as long as it returns true. Each call sends one
            // byte and waits up to 5 ms on the gate, so data keeps coming without the body ever
            // being complete; the open gate makes it return false, which lets the handler end.
            res.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
                sink.write("x", 1);
                return release.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready;
            });
        });
        server.Get("/large", [](const httplib::Request&, httplib::Response& res) {
            // 2 << 20 is 2097152 bytes, which lies between the 1 << 20 and 4 << 20 limits the
            // tests set.
            res.set_content(std::string(2 << 20, 'L'), "application/octet-stream");
        });
        // A sign-in that sets a cookie (the value in the query), and a page that tells what cookies came.
        server.Post("/sign-in", [](const httplib::Request& req, httplib::Response& res) {
            // A request for /sign-in?as=first sets sid=first; a name in the query picks another
            // cookie. Path=/ makes the cookie apply to /cookies too, not just to the path that set
            // it.
            const std::string name = req.has_param("name") ? req.get_param_value("name") : "sid";
            res.set_header("Set-Cookie", name + "=" + req.get_param_value("as") + "; Path=/; HttpOnly");
            res.set_content("signed in", "text/plain");
        });
        server.Get("/cookies", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Cookie"), "text/plain");
        });
        server.set_keep_alive_max_count(1);  // no idle connection to wait for when stopping
        // Binding happens here and not on the thread, so the port is known and Url() is valid once
        // the constructor returns.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
    }
    ~LoopbackServer() {
        // A promise can be set only once, and a second set_value() would throw out of the
        // destructor. If the test has not opened the gate, it must be opened here: a handler still
        // waiting in /held or /trickle would otherwise keep the join below from returning.
        if (!released) {
            gate.set_value();
        }
        server.stop();
        thread.join();
    }
    // Call it at most once per server, since the promise behind the gate takes one value. The flag
    // tells the destructor that this has been done; it is a plain bool because the handlers look
    // at the future and not at it.
    void Release() {
        released = true;
        gate.set_value();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    httplib::Server server;
    int port = 0;
    std::promise<void> gate;
    // A shared future lets several handlers wait for the one gate. It is initialized from gate, so
    // gate has to be declared before it.
    std::shared_future<void> release = gate.get_future().share();
    bool released = false;
    std::thread thread;
};

// Steps frames (one Poll each) until the request is done; a bound keeps a broken build from hanging.
int StepUntilDone(HttpClient& client, const HttpRequestPtr& request, int maxFrames = 20000) {
    int frames = 0;
    // Reaching the bound is not reported as a failure. The request is then simply still not done,
    // so callers have to check isDone() or the result themselves.
    while (!request->isDone() && frames < maxFrames) {
        client.Poll();
        ++frames;
        client.Wait(std::chrono::milliseconds(1));
    }
    return frames;
}

// The client is declared after the server and so is destroyed before it, while the server is still
// there to answer or to see its connections close.
class HttpTest : public ::testing::Test {
  protected:
    LoopbackServer server;
    HttpClient client;
};

TEST_F(HttpTest, PostSendsBodyAndHeaders) {
    // The zero byte and the 0xff byte check that a body is sent and received by length and not as
    // text: 3 + 1 + 4 + 1 makes 9 bytes.
    std::string body("raw\0body\xff", 9);
    auto request = client.Post(server.Url("/echo"), body,
                               {{"X-Token", "abc 123"}, {"Content-Type", "application/x-custom"}});
    // No Poll() has run yet, so the request must not be done, however fast the server is.
    EXPECT_FALSE(request->isDone());
    StepUntilDone(client, request);
    ASSERT_TRUE(request->isDone());
    EXPECT_FALSE(request->IsTransportError()) << request->Error();
    EXPECT_EQ(request->StatusCode(), 200);
    EXPECT_EQ(request->Text(), body);
    // Asked for in lower case although the server set it as X-Got-Token: header names are matched
    // without regard to case. A header that is not there gives nullopt.
    EXPECT_EQ(request->ResponseHeader("x-got-token"), "abc 123");
    EXPECT_EQ(request->ResponseHeader("X-Got-Type"), "application/x-custom");
    EXPECT_EQ(request->ResponseHeader("X-Absent"), std::nullopt);
    EXPECT_EQ(client.ActiveCount(), 0u);
}

// A cookie a reply sets goes back with every later request of the same client, a newer one in its
// place; another client keeps its own, and cleared cookies go nowhere.
TEST_F(HttpTest, ACookieAReplySetsGoesBackWithTheLaterRequests) {
    // Asks the server which cookies the given client sent, so the checks rest on what was
    // transmitted and not on what the client says it stores.
    auto cookies = [&](HttpClient& of) {
        auto request = of.Get(server.Url("/cookies"));
        StepUntilDone(of, request);
        return request->Text();
    };
    EXPECT_EQ(cookies(client), "") << "none before any reply set one";
    auto signIn = client.Post(server.Url("/sign-in?as=first"), "");
    StepUntilDone(client, signIn);
    EXPECT_EQ(cookies(client), "sid=first");
    auto again = client.Post(server.Url("/sign-in?as=second"), "");
    StepUntilDone(client, again);
    EXPECT_EQ(cookies(client), "sid=second") << "the newer cookie of one name replaces the older";
    HttpClient other;
    EXPECT_EQ(cookies(other), "") << "another client holds cookies of its own";
    // A second cookie under another name joins sid=second, so the next step can show that
    // forgetting one leaves the other.
    auto more = client.Post(server.Url("/sign-in?as=x&name=other"), "");
    StepUntilDone(client, more);
    // The predicate is asked by cookie name, and true means forget it.
    client.ForgetCookies([](const std::string& name) { return name == "sid"; });
    EXPECT_EQ(cookies(client), "other=x") << "only the cookie named goes";
    client.ClearCookies();
    EXPECT_EQ(cookies(client), "");
}

TEST_F(HttpTest, GetKeepsTheBodyOfAnErrorStatus) {
    auto request = client.Get(server.Url("/missing"));
    StepUntilDone(client, request);
    ASSERT_TRUE(request->isDone());
    EXPECT_FALSE(request->IsTransportError());
    EXPECT_TRUE(request->IsHttpError());
    EXPECT_EQ(request->StatusCode(), 404);
    EXPECT_EQ(request->Text(), std::string("no such\0page", 12));
    EXPECT_EQ(request->Bytes().size(), 12u);

    // Redirects are followed; the headers are those of the last reply.
    auto redirected = client.Get(server.Url("/redirect"));
    StepUntilDone(client, redirected);
    EXPECT_EQ(redirected->StatusCode(), 404);
    // Only the redirect carried a Location header; finding it here would mean that headers of an
    // earlier reply had been mixed into the last one.
    EXPECT_EQ(redirected->ResponseHeader("Location"), std::nullopt);
}

TEST_F(HttpTest, FramesKeepSteppingWhileTheServerHoldsTheReply) {
    auto held = client.Get(server.Url("/held"));
    bool handlerRan = false;
    // The flag becomes true only if the handler sees the whole body, so it checks both that the
    // handler ran and that the reply was complete by then.
    held->OnDone([&](HttpRequest& done) { handlerRan = done.Text() == "late"; });
    // Other requests complete while one is held.
    auto quick = client.Get(server.Url("/missing"));
    StepUntilDone(client, quick);
    EXPECT_TRUE(quick->isDone());
    // These polls do not wait in between. The gate is still closed, so no number of them may
    // finish the held request or run its handler.
    for (int frame = 0; frame < 50; ++frame) {
        client.Poll();
    }
    EXPECT_FALSE(held->isDone());
    EXPECT_FALSE(handlerRan);
    server.Release();
    StepUntilDone(client, held);
    EXPECT_TRUE(held->isDone());
    EXPECT_TRUE(handlerRan);
    EXPECT_EQ(held->StatusCode(), 200);
}

// The observer sees each request start and end, after the request's own handlers, including
// errors and requests that fail before reaching the network.
TEST_F(HttpTest, ObserverSeesEveryRequestStartAndEnd) {
    std::vector<std::string> seen;
    // Both callbacks keep just the last part of the URL, from the final slash on, because the port
    // differs from run to run. The done entry also tells a transport error from a status.
    client.SetObserver(
        {[&](const HttpRequest& r) { seen.push_back("sent " + r.Url().substr(r.Url().rfind('/'))); },
         [&](const HttpRequest& r) {
             seen.push_back("done " + r.Url().substr(r.Url().rfind('/')) + " " +
                            (r.IsTransportError() ? "transport" : std::to_string(r.StatusCode())));
         }});
    auto ok = client.Post(server.Url("/echo"), "x");
    ok->OnDone([&](HttpRequest&) { seen.push_back("handler /echo"); });
    StepUntilDone(client, ok);
    auto missing = client.Get(server.Url("/missing"));
    StepUntilDone(client, missing);
    auto aborted = client.Get(server.Url("/held"));
    // Aborted before any Poll() that follows its Get(), yet the observer must still be told of
    // both its start and its end.
    aborted->Abort();
    StepUntilDone(client, aborted);
    // Setting an observer returns the one it replaces, so a caller can put it back later. The
    // empty one set here hears nothing, which is why the request below leaves no entry in the
    // list.
    const HttpClient::Observer previous = client.SetObserver({});
    EXPECT_TRUE(previous.sent && previous.done);
    auto unseen = client.Get(server.Url("/missing"));
    StepUntilDone(client, unseen);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"sent /echo", "handler /echo", "done /echo 200", "sent /missing",
                                        "done /missing 404", "sent /held", "done /held transport"}));
}

TEST_F(HttpTest, DownloadProgressReachesTheWhole) {
    auto request = client.Get(server.Url("/bundle"));
    EXPECT_EQ(request->DownloadProgress(), 0.0f);
    StepUntilDone(client, request);
    EXPECT_EQ(request->DownloadedBytes(), 300000u);
    // The reply has a body of known length, so the client can tell how much to expect, and the
    // progress ends at 300000 / 300000, exactly 1.
    EXPECT_EQ(request->ExpectedBytes(), 300000);
    EXPECT_EQ(request->DownloadProgress(), 1.0f);
}

TEST_F(HttpTest, OptionalTimeoutAndAbortAreTransportErrors) {
    HttpRequestSpec spec;
    spec.url = server.Url("/held");
    // The gate stays closed while this request runs, so nothing but the 50 ms can end it.
    spec.timeout = std::chrono::milliseconds(50);
    auto timed = client.Send(spec);
    StepUntilDone(client, timed);
    EXPECT_TRUE(timed->IsTransportError());
    EXPECT_EQ(timed->StatusCode(), 0);
    // Leaving out the first letter accepts both "Timeout" and "timeout".
    EXPECT_NE(timed->Error().find("imeout"), std::string::npos) << timed->Error();

    auto aborted = client.Get(server.Url("/held"));
    // One Poll() before the abort means the request is cut off after the client has begun to work
    // on it; a single Poll() afterwards has to be enough to finish it.
    client.Poll();
    aborted->Abort();
    client.Poll();
    EXPECT_TRUE(aborted->isDone());
    EXPECT_TRUE(aborted->IsTransportError());
    EXPECT_EQ(aborted->Error(), "aborted");
    server.Release();
}

// Each limit ends the request as a transport error that names what happened, whatever the server does.
TEST_F(HttpTest, LimitsEndMisbehavingRepliesAsTransportErrors) {
    struct Case {
        const char* name;
        HttpMethod method;
        const char* path;
        // Given in order as two times, the largest body in bytes and the number of redirects to
        // follow. A zero time or size sets no limit, but zero redirects means that none is
        // followed and the redirect itself is the reply.
        HttpLimits limits;
        bool transportError;
        // Zero goes with a transport error, where no status is reported, even if the server had
        // begun a reply with one, as in the trickle and huge body cases.
        long status;
        const char* errorHas;
    };
    using std::chrono::milliseconds;
    // The pairs sit on both sides of a limit: /large has 2097152 bytes against 1048576 and
    // 4194304, and with 3 redirects allowed /hops/3 just arrives while /hops/4 is one too many.
    // The trickle case shows that the 60 ms bound the whole request, since bytes keep arriving
    // about every 5 ms.
    const Case cases[] = {
        {"never answers",
         HttpMethod::Get,
         "/held",
         {milliseconds(0), milliseconds(60), 0, 5},
         true,
         0,
         "imeout"},
        {"trickles",
         HttpMethod::Get,
         "/trickle",
         {milliseconds(0), milliseconds(60), 0, 5},
         true,
         0,
         "imeout"},
        {"huge body",
         HttpMethod::Get,
         "/large",
         {milliseconds(0), milliseconds(0), 1 << 20, 5},
         true,
         0,
         "above the limit of 1048576 bytes"},
        {"body within the limit",
         HttpMethod::Get,
         "/large",
         {milliseconds(0), milliseconds(0), 4 << 20, 5},
         false,
         200,
         ""},
        {"a few redirects",
         HttpMethod::Get,
         "/hops/3",
         {milliseconds(0), milliseconds(0), 0, 3},
         false,
         200,
         ""},
        {"too many redirects",
         HttpMethod::Get,
         "/hops/4",
         {milliseconds(0), milliseconds(0), 0, 3},
         true,
         0,
         "edirect"},
        {"no redirect followed",
         HttpMethod::Post,
         "/moved",
         {milliseconds(0), milliseconds(0), 0, 0},
         false,
         307,
         ""},
        {"a post redirected",
         HttpMethod::Post,
         "/moved",
         {milliseconds(0), milliseconds(0), 0, 5},
         false,
         200,
         ""},
        {"redirect to another scheme",
         HttpMethod::Get,
         "/elsewhere",
         {milliseconds(0), milliseconds(0), 0, 5},
         true,
         0,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One client serves all the cases, so the limits have to be set before each Send() to
        // replace those of the case before.
        client.SetLimits(c.limits);
        HttpRequestSpec spec;
        spec.method = c.method;
        spec.url = server.Url(c.path);
        auto request = client.Send(spec);
        StepUntilDone(client, request);
        ASSERT_TRUE(request->isDone());
        EXPECT_EQ(request->IsTransportError(), c.transportError) << request->Error();
        EXPECT_EQ(request->StatusCode(), c.status);
        EXPECT_NE(request->Error().find(c.errorHas), std::string::npos) << request->Error();
        if (c.transportError) {
            // What was received before the error may be kept, but not beyond the limit. Where the
            // size is unlimited, 1 << 20 serves as a generous bound: a trickle of 60 ms brings
            // only about a dozen bytes.
            EXPECT_LE(request->Text().size(), c.limits.maxBodyBytes == 0 ? 1u << 20 : c.limits.maxBodyBytes);
        }
    }
    // A spec's own limit wins over the client's.
    client.SetLimits({milliseconds(0), milliseconds(0), 16, 5});
    HttpRequestSpec spec;
    spec.url = server.Url("/large");
    // In a spec, zero is a value of its own and lifts the client's limit of 16 bytes. The specs in
    // the cases above leave the field alone and so get the client's limit.
    spec.maxBodyBytes = 0;
    auto unlimited = client.Send(spec);
    StepUntilDone(client, unlimited);
    EXPECT_EQ(unlimited->StatusCode(), 200);
    EXPECT_EQ(unlimited->Text().size(), 2u << 20);
    server.Release();
}

TEST_F(HttpTest, BundleTransportReportsTheClientsRequests) {
    HttpBundleTransport transport(client);
    int missing = transport.Begin(server.Url("/missing"));
    int held = transport.Begin(server.Url("/held"));
    EXPECT_FALSE(transport.Poll(missing).done);
    // The transport hands out a number and not a request, so StepUntilDone cannot be used; this
    // loop repeats its bound and its wait. The client has to be polled as well, since it is what
    // moves the requests on.
    for (int frame = 0; frame < 20000 && !transport.Poll(missing).done; ++frame) {
        client.Poll();
        client.Wait(std::chrono::milliseconds(1));
    }
    auto status = transport.Poll(missing);
    ASSERT_TRUE(status.done);
    // A 404 is an answer from the server, so it is reported through httpStatus and the body, and
    // the download counts as complete.
    EXPECT_FALSE(status.transportError);
    EXPECT_EQ(status.httpStatus, 404);
    EXPECT_EQ(status.body.size(), 12u);
    EXPECT_EQ(status.progress, 1.0);
    transport.End(missing);
    // After End() the number no longer stands for a download: asking about it gives a transport
    // error and not the old result.
    EXPECT_TRUE(transport.Poll(missing).transportError);

    transport.End(held);  // a running download is aborted
    client.Poll();
    EXPECT_EQ(client.ActiveCount(), 0u);
    server.Release();
}

// Returns a loopback port on which nothing listens. Binding with port 0 makes the system choose a
// free one, getsockname reads which, and the socket is closed without ever listening, so a
// connection to it is refused.
int ClosedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

TEST(Http, ClosedPortIsATransportErrorValue) {
    HttpClient client;
    auto get = client.Get("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x");
    auto post = client.Post("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x", "body");
    StepUntilDone(client, get);
    StepUntilDone(client, post);
    // Both methods must fail the same way: as a transport error with no status and no body, and
    // not as an HTTP error, which needs a reply.
    for (const auto& request : {get, post}) {
        ASSERT_TRUE(request->isDone());
        EXPECT_TRUE(request->IsTransportError());
        EXPECT_FALSE(request->IsHttpError());
        EXPECT_EQ(request->StatusCode(), 0);
        EXPECT_FALSE(request->Error().empty());
        EXPECT_TRUE(request->Text().empty());
    }
    // A malformed URL still yields a request that can be stepped and read like the others, so
    // callers need no separate path for it.
    auto bad = client.Get("not a url");
    StepUntilDone(client, bad);
    EXPECT_TRUE(bad->IsTransportError());
}

TEST(Http, HeadersThatWouldSplitTheRequestAreDropped) {
    LoopbackServer server;
    HttpClient client;
    // CR LF ends a header line. Sent as it stands, this value would reach the server as X-Token: a
    // followed by a separate X-Evil header. The request itself still goes out and is answered with
    // 200.
    auto request = client.Post(server.Url("/echo"), "x", {{"X-Token", "a\r\nX-Evil: 1"}});
    StepUntilDone(client, request);
    EXPECT_EQ(request->StatusCode(), 200);
    EXPECT_EQ(request->ResponseHeader("X-Got-Token"), "");
}

// A loopback relay between the client and a server that keeps its connections open. Asked to drop
// replies, it closes the client's connection as the next reply starts to come back, so the server has
// answered and the client never hears it.
class DroppingProxy {
  public:
    // The socket is bound and listening before the acceptor thread starts, so Url() has its port
    // at once and an early connection waits in the queue.
    explicit DroppingProxy(int upstreamPort) : upstream_(upstreamPort) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = Loopback(0);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 16);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        acceptor_ = std::thread([this] { Accept(); });
    }
    // The order matters. The acceptor is joined first because it adds to relays_, which must not
    // change while the loop walks it, and the listener is closed once no thread polls it. Each
    // loop sees stop_ within about 20 ms, the timeout of its poll.
    ~DroppingProxy() {
        stop_ = true;
        acceptor_.join();
        for (auto& relay : relays_)
            relay.join();
        ::close(listener_);
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Sets the number still to drop and does not add to it, so zero ends the dropping. Each drop
    // costs one connection.
    void DropReplies(int count) { drops_ = count; }
    int Connections() const { return connections_; }

  private:
    static sockaddr_in Loopback(int port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(port));
        return address;
    }
    void Accept() {
        while (!stop_) {
            pollfd ready{listener_, POLLIN, 0};
            // The short timeout lets the loop look at stop_ again even if no client ever connects.
            if (::poll(&ready, 1, 20) <= 0)
                continue;
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0)
                continue;
            ++connections_;
            // Each client connection gets an upstream connection of its own, so keeping one open
            // or closing it has the same effect on both sides.
            const int server = ::socket(AF_INET, SOCK_STREAM, 0);
            const sockaddr_in address = Loopback(upstream_);
            if (::connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
                ::close(server);
                ::close(client);
                continue;
            }
            // From here on the relay thread owns both sockets and closes them when it ends.
            relays_.emplace_back([this, client, server] { Relay(client, server); });
        }
    }
    // Copies bytes both ways until one side closes, a send fails, a reply is dropped or the proxy
    // stops.
    void Relay(int client, int server) {
        char buffer[16384];
        while (!stop_) {
            pollfd fds[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
            if (::poll(fds, 2, 20) <= 0)
                continue;
            // Checked before anything is read: an event on the server's side means that it has
            // acted on the call, and leaving now closes the client's connection without passing on
            // a single byte of the reply.
            if (fds[1].revents != 0 && drops_ > 0) {
                --drops_;
                break;
            }
            // If both sides are ready, the client goes first; the server's data stays in its
            // socket and is reported by the next poll.
            const int from = fds[0].revents != 0 ? client : server;
            const ssize_t n = ::recv(from, buffer, sizeof buffer, 0);
            // Zero from recv means the peer closed, a negative value an error, and a short send
            // ends the relay too. MSG_NOSIGNAL turns a write to a closed peer into an error
            // return; without it the SIGPIPE would end the whole test process.
            if (n <= 0 ||
                ::send(from == client ? server : client, buffer, static_cast<size_t>(n), MSG_NOSIGNAL) != n) {
                break;
            }
        }
        ::close(client);
        ::close(server);
    }

    int upstream_;
    int listener_ = -1;
    int port_ = 0;
    // These three are atomic because the test thread, the acceptor and the relays use them at the
    // same time.
    std::atomic<bool> stop_{false};
    std::atomic<int> drops_{0};
    std::atomic<int> connections_{0};
    std::thread acceptor_;
    std::vector<std::thread> relays_;  // only the acceptor adds to it
};

// A server that counts the calls that reach it and keeps its connections open between them.
class CountingServer {
  public:
    CountingServer() {
        // The count goes up before the reply is sent, so a call is counted even if its answer gets
        // lost on the way back.
        const auto count = [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::to_string(++arrivals), "text/plain");
        };
        server.Post("/call", count);
        server.Get("/call", count);
        server.set_keep_alive_timeout(1);  // a bound for the stop, should a connection stay open
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
    }
    ~CountingServer() {
        server.stop();
        thread.join();
    }

    httplib::Server server;
    int port = 0;
    std::atomic<int> arrivals{0};
    std::thread thread;
};

// Only starts the call; the caller has to step the client until it is done.
HttpRequestPtr SendCall(HttpClient& client, HttpMethod method, const std::string& url) {
    HttpRequestSpec spec;
    spec.method = method;
    spec.url = url;
    spec.body = method == HttpMethod::Post ? "{\"sell\":1}" : "";
    return client.Send(spec);
}

// A reply lost on a kept-open connection, after the server acted on the call: the call reached the
// server once for the one send, and the client hears of a transport error, not of a second answer.
TEST(Http, ACallWhoseReplyIsLostIsNotSentAgain) {
    struct Case {
        const char* name;
        HttpMethod method;
        int openConnections;  // kept open by the calls before
        int drops;
    };
    // With one drop, a client that sent again would get through and report 200. With two drops and
    // a second open connection, a resend would be lost as well and look like a plain error, and
    // only the server's count would give it away.
    const Case cases[] = {
        {"post, one drop", HttpMethod::Post, 1, 1},
        {"post, two drops, two open connections", HttpMethod::Post, 2, 2},
        {"get, one drop", HttpMethod::Get, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountingServer server;
        DroppingProxy proxy(server.port);
        // Fresh objects for each case start the counts at zero. They are destroyed in reverse
        // order, client, proxy, server, so connections are closed before the server has to stop.
        HttpClient client;
        std::vector<HttpRequestPtr> before;
        // All are sent before any is stepped, so they run side by side and each needs a connection
        // of its own. Sent in turn, they would share one.
        for (int i = 0; i < c.openConnections; ++i)
            before.push_back(SendCall(client, c.method, proxy.Url("/call")));
        for (const auto& request : before) {
            StepUntilDone(client, request);
            ASSERT_EQ(request->StatusCode(), 200) << request->Error();
        }
        ASSERT_EQ(proxy.Connections(), c.openConnections);
        const int arrived = server.arrivals;

        // The second case uses up one of its two drops here, so the count has to be reset before
        // the next send.
        proxy.DropReplies(c.drops);
        auto lost = SendCall(client, c.method, proxy.Url("/call"));
        StepUntilDone(client, lost);
        ASSERT_TRUE(lost->isDone());
        EXPECT_TRUE(lost->IsTransportError());
        EXPECT_EQ(lost->StatusCode(), 0);
        // In the second case two calls came before, so the count must be 3 here and 4 after the
        // next send.
        EXPECT_EQ(server.arrivals, arrived + 1);

        // The next send is the game's own, and goes through once.
        proxy.DropReplies(0);
        auto next = SendCall(client, c.method, proxy.Url("/call"));
        StepUntilDone(client, next);
        EXPECT_EQ(next->StatusCode(), 200) << next->Error();
        EXPECT_EQ(server.arrivals, arrived + 2);
    }
}

// Calls one after another share one open connection.
TEST(Http, CallsInTurnShareOneConnection) {
    CountingServer server;
    DroppingProxy proxy(server.port);
    HttpClient client;
    for (HttpMethod method : {HttpMethod::Post, HttpMethod::Get, HttpMethod::Post}) {
        auto request = SendCall(client, method, proxy.Url("/call"));
        // Each call is finished before the next is sent, which leaves its connection free to be
        // used again, also when the method changes.
        StepUntilDone(client, request);
        EXPECT_EQ(request->StatusCode(), 200) << request->Error();
    }
    EXPECT_EQ(server.arrivals, 3);
    EXPECT_EQ(proxy.Connections(), 1);
}

}  // namespace
}  // namespace engine
