#pragma once
// What engine work needs besides the core's operation queue: a maker of each controller's
// queue and a way to hand a result to the main thread, which the platform layer implements.
// Nothing here waits for the main thread, so a main thread waiting for a queue can never
// meet a worker waiting for the main thread.

#include <functional>
#include <memory>

#include "core/base/operation_queue.h"

// Makes the queue of one engine controller; operations of one queue run one at a time.
using OperationQueueMaker = std::function<std::unique_ptr<OperationQueue>()>;

class MainThreadPoster {
public:
    virtual ~MainThreadPoster() = default;
    // Runs the work on the main thread later; never waits for it. Any thread.
    virtual void PerformOnMainThread(std::function<void()> work) = 0;
};
