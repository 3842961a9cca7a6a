/*
 * Runs operations one after another on a single worker thread that sleeps on m_wake while nothing
 * waits. One mutex guards the queue, the running operation and the closing flag, and is released
 * while an operation does its work. Cancelling removes nothing: cancelled operations still pass
 * through Run, which skips their Main.
 */
#include "platform/thread_operation_queue.h"

#include "core/base/list_node_pool.h"

ThreadOperationQueue::~ThreadOperationQueue() {
    {
        std::lock_guard lock(m_mutex);
        for (auto& operation : m_waiting) operation->Cancel();
        if (m_running) m_running->Cancel();
        // Set under the lock, so the worker cannot miss it between testing its condition and going
        // to sleep.
        m_closing = true;
    }
    m_wake.notify_all();
    if (m_worker.joinable()) m_worker.join();
}

void ThreadOperationQueue::AddOperation(std::shared_ptr<EngineOperation> operation) {
    if (!operation) return;
    {
        std::lock_guard lock(m_mutex);
        m_waiting.push_back(std::move(operation));
        if (!m_worker.joinable()) m_worker = std::thread([this] { Run(); });
    }
    m_wake.notify_one();
}

void ThreadOperationQueue::CancelAllOperations() {
    std::lock_guard lock(m_mutex);
    for (auto& operation : m_waiting) operation->Cancel();
    if (m_running) m_running->Cancel();
}

void ThreadOperationQueue::WaitUntilAllOperationsAreFinished() {
    std::unique_lock lock(m_mutex);
    // An operation must not call this on its own queue: m_running stays set until its Main
    // returns, so the wait would never end.
    m_idle.wait(lock, [this] { return m_waiting.empty() && !m_running; });
}

void ThreadOperationQueue::Run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_closing || !m_waiting.empty(); });
        if (m_waiting.empty()) break;  // closing with nothing left
        m_running = std::move(m_waiting.front());
        m_waiting.pop_front();
        // Main is called through this copy off the lock, while CancelAllOperations can still reach
        // the operation through m_running.
        std::shared_ptr<EngineOperation> operation = m_running;
        lock.unlock();
        if (!operation->IsCancelled()) operation->Main();
        operation.reset();  // released off the lock: its destructor may be long
        lock.lock();
        m_running.reset();
        if (m_waiting.empty()) m_idle.notify_all();
    }
    m_running.reset();
    m_idle.notify_all();
    lock.unlock();
    // List-node blocks outlive their thread unless given back; the blocks whose nodes
    // the operations have all freed go now.
    ListNodePool::ReleaseFreeBlocks();
}
