/*
 * Drives the load sub-command from its options to a printed rate. The options are parsed and
 * range-checked first, then the configuration is loaded, and only then do the client threads
 * start. Each thread posts in a loop until a shared deadline, and all of them add to two atomic
 * counters, which are read for the report once every thread has been joined.
 */
#include "devserver/LoadRun.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include "boot/Common.h"
#include "boot/Define.h"

namespace devserver {
namespace {

// Returns 2, so a bad command line can be told from a run that failed, which returns 1.
int Usage(const char* message) {
    std::fprintf(
        stderr,
        "devserver load: %s\nusage: devserver load --config FILE --port N [--clients N] [--seconds S] "
        "[--path api/...]\n",
        message);
    return 2;
}

}  // namespace

int LoadRun(int argc, char** argv) {
    std::string config, path = "api/Common/GetServerTimeEX";
    long port = 0, clients = 8;
    double seconds = 3;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Every option takes a value, so the loop moves two arguments at a time and this check
        // keeps argv[++i] in range.
        if (i + 1 >= argc)
            return Usage(("missing value after " + arg).c_str());
        const char* value = argv[++i];
        char* end = nullptr;
        if (arg == "--config") {
            config = value;
        } else if (arg == "--path") {
            path = value;
        } else if (arg == "--port") {
            port = std::strtol(value, &end, 10);
        } else if (arg == "--clients") {
            clients = std::strtol(value, &end, 10);
        } else if (arg == "--seconds") {
            seconds = std::strtod(value, &end);
        } else {
            return Usage(("unknown option " + arg).c_str());
        }
        // The end pointer stays null for the text options, which skips the check. A number must be
        // used up whole: "80x" stops at the x and is refused, while an empty value parses as 0 and
        // falls to the range check below.
        if (end && *end != '\0')
            return Usage(("bad " + arg).c_str());
    }
    // Written as !(seconds > 0) so that a NaN, which strtod accepts, is refused too.
    if (config.empty() || port <= 0 || port > 65535 || clients <= 0 || clients > 1024 || !(seconds > 0))
        return Usage("--config, --port, and positive --clients and --seconds are needed");
    try {
        Define::Configure(config);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "devserver load: %s\n", e.what());
        return 1;
    }
    std::atomic<long> answered{0}, failed{0};
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    std::vector<std::thread> threads;
    const auto start = std::chrono::steady_clock::now();
    for (long c = 0; c < clients; ++c) {
        threads.emplace_back([&] {
            httplib::Client client("127.0.0.1", static_cast<int>(port));
            // The deadline is tested only between calls, so a call under way runs to its end. The
            // rate is therefore taken over the measured time, not the seconds asked for.
            while (std::chrono::steady_clock::now() < until) {
                // Built anew for each call, so each envelope is written with the current time.
                const std::string body = Common::WriteEnvelope(Form::object(), RequestTime::UtcNow());
                auto res = client.Post(("/" + path).c_str(), body, "application/json");
                (res && res->status == 200 ? answered : failed)++;
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%ld calls answered in %.2f s: %.0f a second; %ld failed\n", answered.load(), took,
                static_cast<double>(answered.load()) / took, failed.load());
    return failed.load() == 0 ? 0 : 1;
}

}  // namespace devserver
