#pragma once
// A process's state as /proc tells it, for tests that watch what an engine started.

// The state letter of the process (R, S, Z, ...); 0 when it is gone.
char ProcessState(long pid);

// Neither running nor stopped: gone, or ended and waiting to be reaped.
bool ProcessEnded(long pid);
