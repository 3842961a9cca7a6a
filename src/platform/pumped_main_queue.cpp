/*
 * Keeps posted work in a mutex-guarded queue and runs it in posting order on the thread that calls
 * Pump; PumpUntil repeats this until a condition holds or time runs out.
 */
#include "platform/pumped_main_queue.h"

#include <chrono>
#include <thread>

void PumpedMainQueue::PerformOnMainThread(std::function<void()> work) {
    std::lock_guard lock(m_mutex);
    m_work.push_back(std::move(work));
}

int PumpedMainQueue::Pump() {
    int count = 0;
    for (;;) {
        std::function<void()> work;
        {
            // The lock covers only the removal: work that posts more work would otherwise deadlock
            // on the mutex.
            std::lock_guard lock(m_mutex);
            if (m_work.empty()) return count;
            work = std::move(m_work.front());
            m_work.pop_front();
        }
        work();
        ++count;
    }
}

bool PumpedMainQueue::PumpUntil(const std::function<bool()>& done, int milliseconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        // Pumping and testing come before the deadline check, so even 0 milliseconds gives one
        // full pump.
        Pump();
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

bool PumpedMainQueue::IsEmpty() {
    std::lock_guard lock(m_mutex);
    return m_work.empty();
}
