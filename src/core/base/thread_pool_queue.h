#pragma once
// ThreadPoolQueue: runs queued operations in queue order on up to a fixed number of
// worker threads, started on demand and joined when the queue goes. Cancellation is
// cooperative: a cancelled operation that has not started is dropped; one that runs
// asks IsCancelled as often as it likes.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class PoolOperation {
public:
    PoolOperation() = default;
    PoolOperation(const PoolOperation&) = delete;
    PoolOperation& operator=(const PoolOperation&) = delete;
    virtual ~PoolOperation() = default;

    // The work, on a worker thread; runs at most once.
    virtual void Main() = 0;

    // Any thread.
    void Cancel() { m_cancelled.store(true, std::memory_order_release); }
    bool IsCancelled() const { return m_cancelled.load(std::memory_order_acquire); }

private:
    std::atomic<bool> m_cancelled{false};
};

class ThreadPoolQueue {
public:
    explicit ThreadPoolQueue(int maxConcurrent);
    ThreadPoolQueue(const ThreadPoolQueue&) = delete;
    ThreadPoolQueue& operator=(const ThreadPoolQueue&) = delete;
    // Cancels every operation and waits for the running ones.
    ~ThreadPoolQueue();

    int MaxConcurrentOperationCount() const { return m_maxConcurrent; }
    void AddOperation(std::shared_ptr<PoolOperation> operation);
    // Drops the operations that have not started; running ones go on.
    void CancelWaitingOperations();
    // Drops the waiting operations and marks the running ones cancelled.
    void CancelAllOperations();
    // Blocks until nothing is queued or running.
    void WaitUntilAllOperationsAreFinished();
    int WaitingCount();

private:
    void Run();

    const int m_maxConcurrent;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<std::shared_ptr<PoolOperation>> m_waiting;
    std::vector<std::shared_ptr<PoolOperation>> m_running;
    std::vector<std::thread> m_workers;
    int m_idleWorkers = 0;
    bool m_closing = false;
};
