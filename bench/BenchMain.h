// The benchmarks' main: a run that could not set up what it measures reports an error
// (state.SkipWithError), and the program then says which on stderr and exits non-zero, so a
// figure of an empty run is never taken for a measurement.
#pragma once

#include <cstdio>
#include <string>
#include <type_traits>
#include <vector>

#include <benchmark/benchmark.h>

#include "startup/Wiring.h"

namespace bench {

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
