// What a case costs over its floor, measured one right after the other in each iteration so that what
// else the machine runs weighs on both alike: the wall and whole-process CPU time of the case over the
// floor's, the median of the iterations.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>
#include <vector>

namespace overfloor {

struct Clocks {
    double wall = 0;
    double cpu = 0;  // the whole process's
};

inline Clocks Now() {
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    return {std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(),
            static_cast<double>(cpu.tv_sec) + static_cast<double>(cpu.tv_nsec) * 1e-9};
}

inline double Median(std::vector<double> values) {
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// One ratio a case reports: each iteration's case time over its floor time, for wall and CPU time.
class Ratios {
  public:
    // `floorRuns` and `caseRuns`: how many times each ran between its two clock readings.
    void Add(const Clocks& start, const Clocks& floorDone, int floorRuns, const Clocks& caseDone,
             int caseRuns) {
        const double floorWall = (floorDone.wall - start.wall) / floorRuns;
        const double floorCpu = (floorDone.cpu - start.cpu) / floorRuns;
        const double caseWall = (caseDone.wall - floorDone.wall) / caseRuns;
        const double caseCpu = (caseDone.cpu - floorDone.cpu) / caseRuns;
        if (floorWall > 0)
            wall_.push_back(caseWall / floorWall);
        // The process clock ticks coarser than the wall clock on some kernels: a floor that read no
        // CPU time at all gives no ratio rather than an infinite one.
        if (floorCpu > 0)
            cpu_.push_back(caseCpu / floorCpu);
    }
    void Report(benchmark::State& state, const std::string& name) const {
        if (!wall_.empty())
            state.counters["wall_x_" + name] = Median(wall_);
        if (!cpu_.empty())
            state.counters["cpu_x_" + name] = Median(cpu_);
    }

  private:
    std::vector<double> wall_;
    std::vector<double> cpu_;
};

}  // namespace overfloor
