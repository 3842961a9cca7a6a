// A stand-in for the application in the test that kills it: starts the program given on
// its command line as a GTP engine, through the application's own launcher, writes the
// engine's process id and a line end to its output, and waits to be killed.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "platform/gtp_child_process.h"

namespace {

class Discard : public GtpTransportSink {
public:
    void transportOutput(std::string_view) override {}
    void transportErrorOutput(std::string_view) override {}
    void transportEnded() override {}
};

// The children of this process, whichever of its threads started them.
std::vector<long> Children() {
    std::vector<long> children;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream in(task.path() / "children");
        for (long pid = 0; in >> pid;) children.push_back(pid);
    }
    return children;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    Discard sink;
    std::unique_ptr<GtpTransport> transport;
    std::vector<std::string> arguments(argv + 2, argv + argc);
    if (launchGtpChildProcess(argv[1], arguments, sink, transport) != GTPError::okay) return 1;
    const std::vector<long> children = Children();
    if (children.size() != 1) return 1;
    std::printf("%ld\n", children[0]);
    std::fflush(stdout);
    for (;;) pause();
}
