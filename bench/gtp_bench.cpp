// One GTP exchange through a child process: the client's cost over a bare pipe loop.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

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

// The same exchange over bare pipes, without the client: what the machine gives at best.
void BM_BarePipeRoundTripEcho(benchmark::State& state) {
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) {
        state.SkipWithError("no pipes");
        return;
    }
    const std::string engine = echoEngine();
    const pid_t child = fork();
    if (child == 0) {
        dup2(toChild[0], 0);
        dup2(fromChild[1], 1);
        close(toChild[1]);
        close(fromChild[0]);
        execl(engine.c_str(), engine.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(toChild[0]);
    close(fromChild[1]);
    char buffer[64];
    for (auto _ : state) {
        if (write(toChild[1], "1 name\n", 7) != 7) break;
        size_t got = 0;
        // "=1", a line feed, and the empty line that ends the reply.
        while (got < 4) {
            const ssize_t n = read(fromChild[0], buffer + got, sizeof buffer - got);
            if (n <= 0) break;
            got += size_t(n);
        }
    }
    close(toChild[1]);
    close(fromChild[0]);
    waitpid(child, nullptr, 0);
}
BENCHMARK(BM_BarePipeRoundTripEcho)->Repetitions(5)->ReportAggregatesOnly(true);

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
