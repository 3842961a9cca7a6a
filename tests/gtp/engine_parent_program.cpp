// A stand-in for the application in the test that kills it: starts the program given on
// its command line as a GTP engine, with the rest of the line as its arguments, through
// the application's own launcher, and waits to be killed.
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

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    Discard sink;
    std::unique_ptr<GtpTransport> transport;
    std::vector<std::string> arguments(argv + 2, argv + argc);
    if (launchGtpChildProcess(argv[1], arguments, sink, transport) != GTPError::okay) return 1;
    for (;;) pause();
}
