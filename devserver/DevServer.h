// The local development game server: opens each request envelope with the configured cipher, refuses
// request times outside a tolerance, answers "api/..." paths from reply fixtures and serves the files
// of its content folders. Listens on 127.0.0.1 only.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "devserver/FixtureStore.h"
#include "devserver/PlayerRules.h"
#include "devserver/ReplyFaults.h"

namespace httplib {
class Server;
}

namespace devserver {

struct Options {
    std::string config;
    int port = 0;  // 0: any free port
    std::filesystem::path fixtures;
    // Content folders, searched in order; the first that holds a requested file serves it.
    std::vector<std::filesystem::path> content;
    std::vector<std::string> scenarios;
    int time_tolerance_seconds = 300;
    // A request's head and body must have arrived this long after its connection was taken up, so
    // a client that trickles bytes holds a worker only so long.
    int request_deadline_ms = 10000;
    // Connections open at once (waiting or being served). A further one cuts the oldest connection
    // whose request is still arriving; when every one is being answered, it is answered 503 and closed.
    int max_connections = 64;
    // The largest request body, declared or chunked, and the largest form it inflates to.
    std::size_t max_body_bytes = std::size_t{64} << 20;
    // What the forms of all requests being opened at once may inflate to together; a request waits
    // (until its deadline, then 503) for its share, as much as its body can inflate to.
    std::size_t max_inflating_bytes = std::size_t{256} << 20;
    // Reply faults armed from the start ("lose:PATH[:N]", "garble:PATH[:N]"; see ReplyFaults).
    std::vector<std::string> faults;
    // Tests that drive the game's managers with players of their own may open a session that stands
    // for whichever player each post names (POST /devserver/session). Off: only sign-ins open one.
    bool test_sessions = false;
    // Hears every answered call before its reply is sealed, and may add to the reply (the chat
    // relay's accounts: a sign-in's chat token, the guilds' members). Unset: nothing.
    std::function<void(const std::string& api_path, const nlohmann::json& form, nlohmann::json& reply)>
        after_reply;
};

// The text of every refused envelope, whatever step refused it, so a reply tells nothing about why.
inline constexpr const char* kEnvelopeRefused = "refused";

class DevServer {
  public:
    explicit DevServer(Options options);
    ~DevServer();

    // Binds 127.0.0.1 on the configured (or a free) port; returns the port, or -1.
    int Bind();
    // Serves until Stop(); call after Bind().
    void Serve();
    void Stop();
    bool IsRunning() const;

    void SetScenarios(std::vector<std::string> scenarios);
    // Arms a reply fault ("lose:PATH[:N]", "garble:PATH[:N]"); false for a text that names none.
    bool ArmFault(const std::string& text) { return faults_.Arm(text); }
    std::vector<std::string> Scenarios() const;

    // What the players share. The chat relay's accounts of the same process ask it who is in which
    // guild (World::GuildChanged, IsGuildMember), from any thread.
    World& Shared() { return rules_.Shared(); }
    // Every player the server holds and their sessions.
    Accounts& Players() { return rules_.Players(); }

    class Server;

  private:
    void Routes();

    // The answer to an enveloped request of an "api/..." path: the reply object, or the kept deflate
    // stream of a document fixture's text; a status other than 200 when there is none. A sign-in the
    // server accepts also sets the session's cookie (`session`: its value).
    struct Answer {
        int status = 200;
        std::optional<nlohmann::json> reply;
        std::shared_ptr<const std::string> deflated_document;
        std::string session;
        const char* note = "";  // for the log line
        std::string text;       // the body of a refusal that is no reply (status 401)
    };
    // `sessions`: the request's session cookies. `refusal`: the variant that answers (an armed refusal
    // fault), whatever else is chosen.
    Answer AnswerOf(const std::string& api_path, const nlohmann::json& form, int64_t now,
                    const std::vector<std::string>& sessions,
                    const std::optional<std::string>& refusal = std::nullopt);
    // A sign-in: the reply of its account's variant; when it accepts the account id, the account it
    // signs in (made now when new) and a new session for it.
    Answer SignIn(const nlohmann::json& form, int64_t now, const std::vector<std::string>& chosen,
                  const std::vector<std::string>& scenarios);
    // The refusal of a post without a session (none, ended, forged), of one that names another player
    // than the session's, or of anything but the cancel from an account whose withdrawal is pending:
    // one answer on every path, status 401 with the server state the client's network check reads
    // ("-1": the account signed in elsewhere, "5": the account cannot play now); the network checks
    // themselves answer that state in their "server_state" row.
    Answer SessionRefusal(const std::string& api_path, const std::vector<std::string>& sessions);

    Options options_;
    int port_ = 0;
    std::unique_ptr<Server> server_;
    mutable std::mutex mutex_;
    DocumentCache documents_;
    PlayerRules rules_;
    ReplyFaults faults_;
    std::thread warming_;
};

}  // namespace devserver
