/*
 * Passes operations from a waiting queue to worker threads, with the lists and counters guarded by
 * m_mutex. A worker sleeps on m_wake, moves the front operation to m_running and runs it with the
 * lock released. Threads waiting for the queue to drain sleep on m_idle, which is signalled
 * whenever a step may have left it idle.
 */
#include "core/base/operation_queue.h"

#include <algorithm>

#include "core/base/list_node_pool.h"

OperationQueue::OperationQueue(int maxConcurrent) : m_maxConcurrent(maxConcurrent < 1 ? 1 : maxConcurrent) {}

OperationQueue::~OperationQueue() {
    std::deque<std::shared_ptr<Operation>> dropped;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_closing = true;
        dropped = TakeWaiting();
        for (auto& operation : m_running) operation->Cancel();
    }
    m_wake.notify_all();
    dropped.clear();
    for (std::thread& worker : m_workers) worker.join();
}

std::deque<std::shared_ptr<Operation>> OperationQueue::TakeWaiting() {
    std::deque<std::shared_ptr<Operation>> taken;
    taken.swap(m_waiting);
    for (auto& operation : taken) operation->Cancel();
    // With no operation running or being released, no worker would signal m_idle, so it is done
    // here.
    if (IsIdle()) m_idle.notify_all();
    return taken;
}

void OperationQueue::AddOperation(std::shared_ptr<Operation> operation) {
    if (!operation) return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_closing) {
            m_waiting.push_back(std::move(operation));
            // A thread starts only when no worker is idle and the limit allows. At the limit a
            // busy worker needs no signal: it tests m_waiting again before it sleeps.
            if (m_idleWorkers == 0 && int(m_workers.size()) < m_maxConcurrent)
                m_workers.emplace_back([this] { Run(); });
            else
                m_wake.notify_one();
            return;
        }
    }
    operation->Cancel();
}

void OperationQueue::CancelWaitingOperations() {
    // Declared before the lock so that it is destroyed after the unlock, keeping operation
    // destructors off the mutex.
    std::deque<std::shared_ptr<Operation>> dropped;
    std::lock_guard<std::mutex> lock(m_mutex);
    dropped = TakeWaiting();
}

void OperationQueue::CancelAllOperations() {
    std::deque<std::shared_ptr<Operation>> dropped;  // released after the lock
    std::lock_guard<std::mutex> lock(m_mutex);
    dropped = TakeWaiting();
    for (auto& operation : m_running) operation->Cancel();
}

// Must not be called from an operation of this queue, which would wait for itself.
void OperationQueue::WaitUntilAllOperationsAreFinished() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_idle.wait(lock, [this] { return IsIdle(); });
}

int OperationQueue::WaitingCount() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return int(m_waiting.size());
}

void OperationQueue::Run() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        ++m_idleWorkers;
        m_wake.wait(lock, [this] { return m_closing || !m_waiting.empty(); });
        --m_idleWorkers;
        if (m_waiting.empty()) break;  // closing with nothing left
        std::shared_ptr<Operation> operation = std::move(m_waiting.front());
        m_waiting.pop_front();
        m_running.push_back(operation);
        lock.unlock();
        if (!operation->IsCancelled()) operation->Main();
        lock.lock();
        m_running.erase(std::find(m_running.begin(), m_running.end(), operation));
        // Keeps IsIdle false while the lock is open for the release below.
        ++m_releasing;
        lock.unlock();
        operation.reset();  // released off the lock: its destructor may be long
        lock.lock();
        --m_releasing;
        if (IsIdle()) m_idle.notify_all();
    }
    lock.unlock();
    // List-node blocks outlive their thread unless given back.
    ListNodePool::ReleaseFreeBlocks();
}
