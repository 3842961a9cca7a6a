#pragma once
// What engine work needs of the platform: operations that run on a worker thread and can
// be cancelled, a queue that runs them one at a time, and a way to hand a result to the
// main thread. The platform layer implements the queue and the hand-off; the core only
// sees these interfaces.
//
// Cancellation is cooperative: Cancel marks the operation, its Main asks IsCancelled.
// Nothing here waits for the main thread, so a main thread waiting for a queue can never
// meet a worker waiting for the main thread.

#include <atomic>
#include <functional>
#include <memory>

class EngineOperation {
public:
    EngineOperation() = default;
    EngineOperation(const EngineOperation&) = delete;
    EngineOperation& operator=(const EngineOperation&) = delete;
    virtual ~EngineOperation() = default;

    // The work, on the queue's worker thread; runs at most once.
    virtual void Main() = 0;

    // Any thread.
    void Cancel() { m_cancelled.store(true, std::memory_order_release); }
    bool IsCancelled() const { return m_cancelled.load(std::memory_order_acquire); }

private:
    std::atomic<bool> m_cancelled{false};
};

class OperationQueue {
public:
    virtual ~OperationQueue() = default;
    // Queues the operation behind those already queued; the queue keeps it alive until it
    // has run (or been skipped because it was cancelled before it started).
    virtual void AddOperation(std::shared_ptr<EngineOperation> operation) = 0;
    // Marks every queued and running operation cancelled, without waiting.
    virtual void CancelAllOperations() = 0;
    // Blocks until no operation is queued or running.
    virtual void WaitUntilAllOperationsAreFinished() = 0;
};

// Makes the queue of one engine controller; operations of one queue run one at a time.
using OperationQueueMaker = std::function<std::unique_ptr<OperationQueue>()>;

class MainThreadPoster {
public:
    virtual ~MainThreadPoster() = default;
    // Runs the work on the main thread later; never waits for it. Any thread.
    virtual void PerformOnMainThread(std::function<void()> work) = 0;
};
