#pragma once
// A GTP engine as a child process: launched from an argument vector (no shell), with
// pipes on its standard input, output and error and nothing else inherited, in a process
// group of its own. One reader thread drains both outputs into the sink.
//
// Nothing the engine starts outlives the application, however that ends: the engine runs
// under a guardian of its own (engine_guardian.h), which kills the engine and everything
// below it when the application ends it, when the engine ends, or when the application's
// end closes the guardian's life pipe. The child this process reaps is the guardian. A
// guardian killed outright is seen at once: the processes the engine started, which would
// run on, are found by the engine's mark (engine_mark.h) and killed, and the engine is told
// as ended. A guardian that does not end when told to is killed, and the same follows.

#include <memory>
#include <string>
#include <vector>

#include "core/gtp/gtp_transport.h"

// Matches GtpLauncher. Ignores SIGPIPE for the whole process (a write to an ended engine
// then fails with EPIPE instead of killing the application).
GTPError launchGtpChildProcess(const std::string& application, const std::vector<std::string>& arguments,
                               GtpTransportSink& sink, std::unique_ptr<GtpTransport>& transport);
