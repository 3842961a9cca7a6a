// One GTP exchange through a child process: the client's cost over a bare pipe loop.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/gtp/gtp_connection.h"
#include "platform/gtp_child_process.h"

namespace {

std::string echoEngine() {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "gtp_echo_engine").string();
}

void roundTrip(benchmark::State& state, const std::string& application, const std::string& options) {
    GTPConnection connection;
    connection.launcher = launchGtpChildProcess;
    connection.setApplicationArgument(application, options);
    if (!connection.connect()) {
        state.SkipWithError("engine did not start");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(connection.sendCommand("name"));
}

void BM_GtpRoundTripEcho(benchmark::State& state) { roundTrip(state, echoEngine(), ""); }
BENCHMARK(BM_GtpRoundTripEcho)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_GtpRoundTripGnuGo(benchmark::State& state) { roundTrip(state, "/usr/games/gnugo", "--mode gtp"); }
BENCHMARK(BM_GtpRoundTripGnuGo)->Repetitions(5)->ReportAggregatesOnly(true);

// The trace ring under an engine that floods its error output stays bounded.
void BM_GtpTraceRingUnderFlood(benchmark::State& state) {
    for (auto _ : state) {
        GTPConnection connection("/bin/sh", {"-c", "head -c 2000000 /dev/zero | tr '\\0' '\\n' >&2; sleep 5"});
        connection.launcher = launchGtpChildProcess;
        connection.firstReplyTimeout = 2000;
        (void)connection.connect();
        state.counters["traceLines"] = double(connection.traceLines().size());
    }
}
BENCHMARK(BM_GtpTraceRingUnderFlood)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
