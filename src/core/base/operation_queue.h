#pragma once
// OperationQueue: runs queued operations in queue order on up to a fixed number of worker
// threads, started on demand and joined when the queue goes. The engine controllers use
// one worker per queue, the library preparation one per processor.
//
// Cancellation is cooperative: Cancel marks an operation; one that has not started is
// dropped, one that runs asks IsCancelled as often as it likes. Nothing here waits for
// the main thread, so a main thread waiting for a queue can never meet a worker waiting
// for it.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class Operation {
public:
    Operation() = default;
    Operation(const Operation&) = delete;
    Operation& operator=(const Operation&) = delete;
    virtual ~Operation() = default;

    // The work, on a worker thread; runs at most once.
    virtual void Main() = 0;

    // Any thread.
    void Cancel() { m_cancelled.store(true, std::memory_order_release); }
    bool IsCancelled() const { return m_cancelled.load(std::memory_order_acquire); }

private:
    std::atomic<bool> m_cancelled{false};
};

class OperationQueue {
public:
    explicit OperationQueue(int maxConcurrent = 1);
    OperationQueue(const OperationQueue&) = delete;
    OperationQueue& operator=(const OperationQueue&) = delete;
    // Cancels every operation and waits for the running ones.
    ~OperationQueue();

    int MaxConcurrentOperationCount() const { return m_maxConcurrent; }
    // Queues the operation behind those already queued; the queue keeps it alive until it
    // has run or been dropped.
    void AddOperation(std::shared_ptr<Operation> operation);
    // Drops the operations that have not started; running ones go on.
    void CancelWaitingOperations();
    // Drops the waiting operations and marks the running ones cancelled, without waiting.
    void CancelAllOperations();
    // Blocks until nothing is queued or running.
    void WaitUntilAllOperationsAreFinished();
    int WaitingCount();

    // A queue of the default width, for makers of per-object queues.
    static std::unique_ptr<OperationQueue> Make() { return std::make_unique<OperationQueue>(); }

private:
    void Run();
    // Takes the waiting operations out, marked cancelled, to be released off the lock.
    std::deque<std::shared_ptr<Operation>> TakeWaiting();
    // Nothing queued, running or being released; under the lock.
    bool IsIdle() const { return m_waiting.empty() && m_running.empty() && m_releasing == 0; }

    const int m_maxConcurrent;
    std::mutex m_mutex;
    std::condition_variable m_wake;  // an operation was added, or the queue closes
    std::condition_variable m_idle;  // nothing queued or running
    std::deque<std::shared_ptr<Operation>> m_waiting;
    std::vector<std::shared_ptr<Operation>> m_running;
    std::vector<std::thread> m_workers;
    int m_idleWorkers = 0;
    int m_releasing = 0;  // finished operations whose last reference is being dropped
    bool m_closing = false;
};
