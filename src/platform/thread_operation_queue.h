#pragma once
// ThreadOperationQueue: an operation queue with one worker thread, started with the first
// operation and joined when the queue is destroyed (after cancelling what is left).
// Operations run one at a time in the order they were added.

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "core/engine/engine_operation.h"

class ThreadOperationQueue : public OperationQueue {
public:
    ThreadOperationQueue() = default;
    ~ThreadOperationQueue() override;

    void AddOperation(std::shared_ptr<EngineOperation> operation) override;
    void CancelAllOperations() override;
    void WaitUntilAllOperationsAreFinished() override;

    static std::unique_ptr<OperationQueue> Make() { return std::make_unique<ThreadOperationQueue>(); }

private:
    void Run();

    std::mutex m_mutex;
    std::condition_variable m_wake;  // an operation was added, or the queue closes
    std::condition_variable m_idle;  // nothing queued or running
    std::deque<std::shared_ptr<EngineOperation>> m_waiting;
    std::shared_ptr<EngineOperation> m_running;
    bool m_closing = false;
    std::thread m_worker;
};
