#pragma once
// The engine guardian: a small process between the application and one GTP engine, which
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
// It runs in the child of a fork of a process with many threads: it never returns to the
// application's code and makes only calls that are safe there (no allocation, no locks).

#include <sys/types.h>

// What the guardian is given: the engine's three standard streams (the pipe ends the
// engine keeps), the write end of the exec report (errno written when the engine's program
// could not run, closed by a successful exec), the read end of the life pipe, the program
// and its argument vector, and the descriptor bound to close up to when close_range fails.
struct EngineGuardianStart {
    int input = -1;
    int output = -1;
    int error = -1;
    int report = -1;
    int life = -1;
    // The application's copy of the life pipe's write end, closed at once in the guardian.
    int lifeWriteEnd = -1;
    const char* path = nullptr;
    char* const* argv = nullptr;
    int maxFd = 1024;
};

// In the child of a fork: becomes the guardian, starts the engine and watches it. Never
// returns.
[[noreturn]] void RunEngineGuardian(const EngineGuardianStart& start);
