// A fresh install's sign-in to the lobby as scripts/run plays it: the development server started, the
// client program run on the play road's steps up to the lobby's main buttons, the server stopped.
// Reported: each run's client wall time, from its start to its exit, over the CPU time the client
// spent (user and system), the median of the runs; a figure above 1 is time the client spent waiting
// (on the server, the disk) rather than working. The whole run's wall and both programs' CPU beside it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "bench/OverFloor.h"
#include "client/tests/RoadSteps.h"

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = CLIENT_SOURCE_DIR;
const fs::path kBin = fs::path(CLIENT_BINARY_DIR) / "bin";
const std::string kMainButtons = "object:UI Root/AnchorCenter/MainBtns";

// The play road's steps up to the lobby: its first wait for the main buttons becomes the end.
std::vector<std::string> SignInSteps() {
    std::vector<std::string> steps = client_test::ScriptSteps("");
    const auto at = std::find(steps.begin(), steps.end(), kMainButtons);
    if (at == steps.end() || at == steps.begin())
        return {};
    steps.erase(at - 1, steps.end());
    steps.insert(steps.end(), {"--until", kMainButtons});
    return steps;
}

double Seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
}

double ChildrenCpu() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

pid_t Spawn(const std::vector<std::string>& args, int stdoutFd) {
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    dup2(stdoutFd, STDOUT_FILENO);
    const int null = ::open("/dev/null", O_WRONLY);
    dup2(null, STDERR_FILENO);
    execv(argv[0], argv.data());
    _exit(127);
}

struct Run {
    bool ok = false;
    double wall = 0;        // the server's start to its stop
    double cpu = 0;         // both programs'
    double clientWall = 0;  // the client's start to its exit
    double clientCpu = 0;   // the client's alone
};

// One sign-in: the server on a free port, the client in a fresh data folder, both waited for.
Run SignIn(const std::vector<std::string>& steps, const fs::path& dir) {
    Run run;
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    const double cpuBefore = ChildrenCpu();
    const auto start = std::chrono::steady_clock::now();
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return run;
    const pid_t server = Spawn(
        {(kBin / "devserver").string(), "--config", (kRoot / "config/dev.json").string(), "--port", "0"},
        pipeFds[1]);
    close(pipeFds[1]);
    std::string line;
    for (char c; read(pipeFds[0], &c, 1) == 1 && c != '\n';)
        line += c;
    std::smatch port;
    const bool listening = std::regex_search(line, port, std::regex(R"(^listening on 127\.0\.0\.1:(\d+)$)"));
    int clientStatus = -1;
    if (listening) {
        std::stringstream config;
        config << std::ifstream(kRoot / "config/dev.json").rdbuf();
        std::ofstream(dir / "client.json")
            << std::regex_replace(config.str(), std::regex(R"(http://127\.0\.0\.1:\d+/)"),
                                  "http://127.0.0.1:" + port[1].str() + "/");
        std::vector<std::string> args = {(kBin / "client").string(),
                                         "--config",
                                         (dir / "client.json").string(),
                                         "--data-dir",
                                         (dir / "data").string(),
                                         "--battle-seed",
                                         "1"};
        args.insert(args.end(), steps.begin(), steps.end());
        const int null = ::open("/dev/null", O_WRONLY);
        const auto clientStart = std::chrono::steady_clock::now();
        const pid_t client = Spawn(args, null);
        close(null);
        rusage clientUsage{};
        wait4(client, &clientStatus, 0, &clientUsage);
        run.clientWall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - clientStart).count();
        run.clientCpu = Seconds(clientUsage.ru_utime) + Seconds(clientUsage.ru_stime);
    }
    kill(server, SIGTERM);
    int serverStatus = 0;
    waitpid(server, &serverStatus, 0);
    close(pipeFds[0]);
    run.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.cpu = ChildrenCpu() - cpuBefore;
    run.ok = listening && WIFEXITED(clientStatus) && WEXITSTATUS(clientStatus) == 0;
    fs::remove_all(dir);
    return run;
}

void BM_SignInToTheLobby(benchmark::State& state) {
    const std::vector<std::string> steps = SignInSteps();
    if (steps.empty()) {
        state.SkipWithError("scripts/run gave no play road");
        return;
    }
    const fs::path dir = fs::temp_directory_path() / ("sign_in_benchmark_" + std::to_string(getpid()));
    std::vector<double> ratios, walls, cpus, clientWalls, clientCpus;
    for (auto _ : state) {
        const Run run = SignIn(steps, dir);
        if (!run.ok) {
            state.SkipWithError("the sign-in did not reach the lobby");
            return;
        }
        state.SetIterationTime(run.wall);
        if (run.clientCpu > 0)
            ratios.push_back(run.clientWall / run.clientCpu);
        walls.push_back(run.wall);
        cpus.push_back(run.cpu);
        clientWalls.push_back(run.clientWall);
        clientCpus.push_back(run.clientCpu);
    }
    if (ratios.empty())
        return;
    state.counters["wall_per_cpu"] = overfloor::Median(ratios);
    state.counters["wall_ms"] = overfloor::Median(walls) * 1e3;
    state.counters["cpu_ms"] = overfloor::Median(cpus) * 1e3;
    state.counters["client_wall_ms"] = overfloor::Median(clientWalls) * 1e3;
    state.counters["client_cpu_ms"] = overfloor::Median(clientCpus) * 1e3;
}

}  // namespace

BENCHMARK(BM_SignInToTheLobby)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
