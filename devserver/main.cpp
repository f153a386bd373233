// devserver make-localdb ... (see MakeLocalDb.h)
// devserver load ... (see LoadRun.h)
// devserver --config FILE [--port N] [--fixtures DIR] [--content DIR]... [--scenario NAME[,NAME...]]...
//           [--time-tolerance SECONDS] [--request-deadline-ms N] [--max-connections N] [--max-body-bytes N]
//           [--max-inflating-bytes N] [--chat-port N] [--fault lose|garble|slow|timestamp|refuse:PATH[:N]]...
//           [--test-sessions]
// The local development game server. Prints "listening on 127.0.0.1:PORT" when ready, and on the
// next line "chat relay on 127.0.0.1:PORT" (its chat relay); stops on SIGTERM or SIGINT.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <sstream>
#include <string>
#include <thread>

#include <malloc.h>
#include <pthread.h>

#include "boot/Define.h"
#include "devserver/ChatAccounts.h"
#include "devserver/ChatRelay.h"
#include "devserver/DevServer.h"
#include "devserver/LoadRun.h"
#include "devserver/MakeLocalDb.h"

namespace {

constexpr const char* kUsage =
    "usage: devserver --config FILE [--port N] [--fixtures DIR] [--content DIR]... "
    "[--scenario NAME[,NAME...]]... [--time-tolerance SECONDS] [--request-deadline-ms N] "
    "[--max-connections N] [--max-body-bytes N] [--max-inflating-bytes N] [--chat-port N] [--fault "
    "lose|garble|slow|timestamp|refuse:PATH[:N]]... [--test-sessions]\n"
    "       devserver make-localdb --config FILE --masterdata FILE --out FILE [--version N]\n"
    "       devserver load --config FILE --port N [--clients N] [--seconds S] [--path api/...]\n";

int Usage(const char* message) {
    std::fprintf(stderr, "devserver: %s\n%s", message, kUsage);
    return 2;
}

// The usage on the standard output, for --help.
int Help() {
    std::fputs(kUsage, stdout);
    std::fputs(
        "\nThe local development game server: it listens on 127.0.0.1 (port 0: a free one), prints\n"
        "\"listening on 127.0.0.1:PORT\" and then \"chat relay on 127.0.0.1:PORT\", answers each api/ path\n"
        "from its fixtures under the named scenarios, and stops on SIGTERM or SIGINT. make-localdb writes\n"
        "the local master-data database; load drives many clients at the server (see devserver/README.md).\n",
        stdout);
    return 0;
}

bool ParseInt(const char* text, int& out) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < -1 || value > 65535 * 100) {
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h")
            return Help();
    }
    if (argc > 1 && std::string(argv[1]) == "make-localdb") {
        return devserver::MakeLocalDb(argc - 1, argv + 1);
    }
    if (argc > 1 && std::string(argv[1]) == "load") {
        return devserver::LoadRun(argc - 1, argv + 1);
    }
    // A large buffer (an envelope being inflated can take up to the body limit) is mapped on its own
    // and given back when freed. Left to itself the allocator raises this threshold after the first
    // such buffer is freed, and the later ones are then kept in the arenas of the workers that
    // inflated them: many requests at once left gigabytes held after they were refused.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    devserver::Options options;
    int chat_port = 0;
    options.fixtures = std::filesystem::path(CLIENT_SOURCE_DIR) / "devserver" / "fixtures";
    // Without --content: the shipped content, then what the build generates (the local database).
    const std::vector<std::filesystem::path> default_content = {
        std::filesystem::path(CLIENT_SOURCE_DIR) / "devserver" / "content",
        std::filesystem::path(CLIENT_BINARY_DIR) / "devserver" / "content"};
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--test-sessions") {
            options.test_sessions = true;
            continue;
        }
        if (i + 1 >= argc) {
            return Usage(("missing value after " + arg).c_str());
        }
        const char* value = argv[++i];
        if (arg == "--config") {
            options.config = value;
        } else if (arg == "--port") {
            if (!ParseInt(value, options.port) || options.port < 0 || options.port > 65535) {
                return Usage("bad --port");
            }
        } else if (arg == "--fixtures") {
            options.fixtures = value;
        } else if (arg == "--content") {
            options.content.push_back(value);
        } else if (arg == "--scenario") {
            std::stringstream list(value);
            for (std::string name; std::getline(list, name, ',');) {
                if (!name.empty()) {
                    options.scenarios.push_back(name);
                }
            }
        } else if (arg == "--fault") {
            options.faults.push_back(value);
            if (!devserver::ReplyFaults().Arm(value)) {
                return Usage(
                    "bad --fault (lose:PATH[:N], garble:PATH[:N], slow:PATH[:N], timestamp:PATH[:N] or "
                    "refuse:PATH[:N])");
            }
        } else if (arg == "--request-deadline-ms") {
            if (!ParseInt(value, options.request_deadline_ms) || options.request_deadline_ms <= 0) {
                return Usage("bad --request-deadline-ms");
            }
        } else if (arg == "--max-body-bytes") {
            int bytes = 0;
            if (!ParseInt(value, bytes) || bytes <= 0) {
                return Usage("bad --max-body-bytes");
            }
            options.max_body_bytes = static_cast<std::size_t>(bytes);
        } else if (arg == "--max-inflating-bytes") {
            int bytes = 0;
            if (!ParseInt(value, bytes) || bytes <= 0) {
                return Usage("bad --max-inflating-bytes");
            }
            options.max_inflating_bytes = static_cast<std::size_t>(bytes);
        } else if (arg == "--max-connections") {
            if (!ParseInt(value, options.max_connections) || options.max_connections <= 0) {
                return Usage("bad --max-connections");
            }
        } else if (arg == "--chat-port") {
            if (!ParseInt(value, chat_port) || chat_port < 0 || chat_port > 65535) {
                return Usage("bad --chat-port");
            }
        } else if (arg == "--time-tolerance") {
            if (!ParseInt(value, options.time_tolerance_seconds)) {
                return Usage("bad --time-tolerance");
            }
        } else {
            return Usage(("unknown option " + arg).c_str());
        }
    }
    if (options.config.empty()) {
        return Usage("--config is required");
    }
    if (options.content.empty()) {
        options.content = default_content;
    }
    try {
        Define::Configure(options.config);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "devserver: %s\n", e.what());
        return 1;
    }

    // SIGTERM and SIGINT are taken by this thread alone, through sigwait; the server threads never see them.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGTERM);
    sigaddset(&stop_signals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

    // The relay signs players on with the tokens the server gives them at sign-in.
    devserver::ChatAccounts chat_accounts;
    devserver::ChatRelay relay(chat_accounts);
    chat_accounts.SetRelay(&relay);
    options.after_reply = [&chat_accounts](const std::string& path, const nlohmann::json& form,
                                           nlohmann::json& reply) {
        chat_accounts.AfterReply(path, form, reply);
    };
    devserver::DevServer server(options);
    chat_accounts.SetWorld(&server.Shared());
    const int port = server.Bind();
    if (port <= 0) {
        std::fprintf(stderr, "devserver: cannot listen on 127.0.0.1:%d\n", options.port);
        return 1;
    }
    const int relay_port = relay.Start(chat_port);
    if (relay_port <= 0) {
        std::fprintf(stderr, "devserver: cannot start the chat relay on 127.0.0.1:%d\n", chat_port);
        return 1;
    }
    std::atomic<bool> served{false};
    std::thread serving([&server, &served] {
        server.Serve();
        served = true;
    });
    // One write, so a reader of the first line gets the second with it.
    std::printf("listening on 127.0.0.1:%d\nchat relay on 127.0.0.1:%d\n", port, relay_port);
    std::fflush(stdout);

    int signal = 0;
    sigwait(&stop_signals, &signal);
    // A stop that comes before the accept loop has started would be lost.
    while (!server.IsRunning() && !served) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The server first: a call still being answered may post to the relay.
    server.Stop();
    serving.join();
    relay.Stop();
    std::fprintf(stderr, "devserver: stopped\n");
    return 0;
}
