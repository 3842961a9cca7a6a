#pragma once
// Hands work to the main thread's event loop.

#include <functional>

// Runs the function on the main thread at its next turn of the event loop, also when the
// caller is the main thread itself. Needs a running application object.
void PerformOnMainThread(std::function<void()> work);
bool IsOnMainThread();

// The hand-off that engine controllers use to bring their results to the main thread.
class MainThreadPoster;
MainThreadPoster& ApplicationMainThreadPoster();
