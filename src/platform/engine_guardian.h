#pragma once
// The engine guardian: a small program between the application and one GTP engine, which
// sees to it that nothing the engine starts outlives the application, however that ends.
//
// The guardian is a child subreaper: whatever the engine's descendants do (leave its
// process group, start a session of their own, fork twice so that their parent is gone),
// an orphan comes back to it rather than to the system's first process. It watches two
// things: the engine it started, and the read end of a life pipe whose only write end the
// application holds. When the engine ends, or when the pipe's write end closes (the
// application ended it, or the application itself is gone: killed, crashed, quit), the
// guardian kills every process below it, reaps them all and exits, with the engine's own
// exit status when it ended by itself. The terminal's and the session's signals to the
// application's process group (hang-up, interrupt, quit, terminate) do not end it: the
// application's end reaches it through the pipe, after which it clears up.
//
// A guardian killed outright (SIGKILL) clears up nothing: the engine it started dies with it,
// but what the engine started lives on. The guardian and all below it carry the engine's
// mark in their environment (engine_mark.h), with which the application, seeing its child
// the guardian end that way, finds and kills them.
//
// The guardian is a program of its own (engine_guardian_main.cpp), installed in
// libexec/kovaldi, spawned without copying the application's memory.

#include <sys/types.h>

#include <string>

namespace engine_guardian {

// The descriptors the guardian program starts with. Its standard input and output go
// nowhere, its error output is the application's.
constexpr int kLifeFd = 3;     // the life pipe's read end
constexpr int kReportFd = 4;   // errno written when the engine could not run; closed by its exec
constexpr int kEngineInputFd = 5;
constexpr int kEngineOutputFd = 6;
constexpr int kEngineErrorFd = 7;

}  // namespace engine_guardian

// The engine's ends of its pipes.
struct EngineStreams {
    int input = -1;
    int output = -1;
    int error = -1;
};

// Starts the guardian, which starts the engine: the program argv[0] with the argument
// vector argv (null at its end; no shell), both with the application's environment and the
// entry mark (engine_mark.h). Answers the guardian's pid, with the write end of its life
// pipe (close-on-exec) in life; -1 when the guardian or the engine could not start (the
// guardian has then been reaped). The streams stay the caller's to close.
pid_t StartEngineGuardian(const EngineStreams& streams, char* const* argv, const std::string& mark, int& life);

// The guardian program: installed under the application's folder (../libexec/kovaldi),
// else the one this build made.
const std::string& EngineGuardianProgram();
