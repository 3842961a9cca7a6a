/*
 * Hands operations from a waiting list to worker threads, which move each one through the running
 * list while its Main executes. One mutex guards both lists, the idle count and the closing flag.
 * AddOperation and the destructor wake workers through m_wake; m_idle signals waiters once both
 * lists are empty.
 */
#include "core/base/thread_pool_queue.h"

#include <algorithm>

// A limit below 1 becomes 1, since AddOperation could otherwise never start a worker.
ThreadPoolQueue::ThreadPoolQueue(int maxConcurrent) : m_maxConcurrent(maxConcurrent < 1 ? 1 : maxConcurrent) {}

ThreadPoolQueue::~ThreadPoolQueue() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_closing = true;
        for (auto& op : m_waiting) op->Cancel();
        m_waiting.clear();
        for (auto& op : m_running) op->Cancel();
    }
    // The lock is already released here: each worker must take it again to see m_closing and leave
    // Run, or join would never return.
    m_wake.notify_all();
    for (std::thread& worker : m_workers) worker.join();
}

void ThreadPoolQueue::AddOperation(std::shared_ptr<PoolOperation> operation) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_closing) return;
    m_waiting.push_back(std::move(operation));
    if (m_idleWorkers == 0 && int(m_workers.size()) < m_maxConcurrent)
        m_workers.emplace_back([this] { Run(); });
    else
        m_wake.notify_one();
}

void ThreadPoolQueue::CancelWaitingOperations() {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto& op : m_waiting) op->Cancel();
    m_waiting.clear();
    if (m_running.empty()) m_idle.notify_all();
}

void ThreadPoolQueue::CancelAllOperations() {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto& op : m_waiting) op->Cancel();
    m_waiting.clear();
    for (auto& op : m_running) op->Cancel();
    if (m_running.empty()) m_idle.notify_all();
}

void ThreadPoolQueue::WaitUntilAllOperationsAreFinished() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_idle.wait(lock, [this] { return m_waiting.empty() && m_running.empty(); });
}

int ThreadPoolQueue::WaitingCount() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return int(m_waiting.size());
}

void ThreadPoolQueue::Run() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        ++m_idleWorkers;
        m_wake.wait(lock, [this] { return m_closing || !m_waiting.empty(); });
        --m_idleWorkers;
        if (m_closing) return;
        std::shared_ptr<PoolOperation> op = std::move(m_waiting.front());
        m_waiting.pop_front();
        m_running.push_back(op);
        lock.unlock();
        // Main runs unlocked, so other threads can add or cancel meanwhile. This check catches a
        // cancel that arrived after the operation left the waiting list.
        if (!op->IsCancelled()) op->Main();
        lock.lock();
        m_running.erase(std::find(m_running.begin(), m_running.end(), op));
        if (m_waiting.empty() && m_running.empty()) m_idle.notify_all();
    }
}
