// The benchmarks' main: a run that could not set up what it measures reports an error
// (state.SkipWithError), and the program then says which on stderr and exits non-zero, so a
// figure of an empty run is never taken for a measurement.
#pragma once

#include <time.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <type_traits>
#include <vector>

#include <benchmark/benchmark.h>

#include "startup/Wiring.h"

namespace bench {

// Wall time and the CPU time of all the process's threads (the drawing pool's included), over
// the same stretch: work spread over many cores looks fast by the wall and costs by the CPU.
class Stopwatch {
public:
    Stopwatch() { Restart(); }
    void Restart() {
        m_wall = std::chrono::steady_clock::now();
        m_cpu = ProcessCpuSeconds();
    }
    double WallSeconds() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_wall).count(); }
    double CpuSeconds() const { return ProcessCpuSeconds() - m_cpu; }

    static double ProcessCpuSeconds() {
        timespec ts{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
        return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
    }

private:
    std::chrono::steady_clock::time_point m_wall;
    double m_cpu = 0;
};

// Whether the run reported an error, and which; the fields' names differ between versions
// of the library (a template, so that only the one that exists is compiled).
template <class Run>
bool Failed(const Run& run, std::string& why) {
    if constexpr (requires { run.error_occurred; }) {
        why = run.error_message;
        return run.error_occurred;
    } else {
        why = run.skip_message;
        using Skipped = std::remove_cvref_t<decltype(run.skipped)>;
        return run.skipped == Skipped::SkippedWithError;
    }
}

class FailingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            std::string why;
            if (!Failed(run, why)) continue;
            ++m_failures;
            std::fprintf(stderr, "%s: %s\n", run.benchmark_name().c_str(), why.c_str());
        }
        ConsoleReporter::ReportRuns(runs);
    }
    int failures() const { return m_failures; }

private:
    int m_failures = 0;
};

// Wires the game as its start does, then runs the registered benchmarks; 1 when the wiring or
// one benchmark failed or an argument was not understood.
inline int RunBenchmarks(int argc, char** argv) {
    if (!Startup::WireGameOrReport()) return 1;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    FailingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.failures() > 0 ? 1 : 0;
}

}  // namespace bench

#define ZB_BENCHMARK_MAIN() \
    int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
