#pragma once
// A GTP engine as a child process: launched from an argument vector (no shell), with
// pipes on its standard input, output and error and nothing else inherited, in a process
// group of its own so that killing it takes its children along. One reader thread drains
// both outputs into the sink.
//
// The engine never outlives the application, however that ends: the kernel kills it when
// its parent goes (a death signal asked for in the child before it runs the engine). As
// that signal follows the thread that started the child, every engine is started from one
// thread that lives as long as the process.

#include <memory>
#include <string>
#include <vector>

#include "core/gtp/gtp_transport.h"

// Matches GtpLauncher. Ignores SIGPIPE for the whole process (a write to an ended engine
// then fails with EPIPE instead of killing the application).
GTPError launchGtpChildProcess(const std::string& application, const std::vector<std::string>& arguments,
                               GtpTransportSink& sink, std::unique_ptr<GtpTransport>& transport);
