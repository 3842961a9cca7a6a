/*
 * Two threads meet here under one mutex: the sender numbers its wait and publishes the deadline,
 * and the test ends that wait by copying its number into m_woken. The test should get a deadline
 * from nextWake before calling wakeAt, which releases the latest numbered wait. The clock does not
 * run backwards.
 */
#include "stepped_wait_clock.h"

#include <chrono>

GtpWaitClock::TimePoint SteppedWaitClock::now() const {
    std::lock_guard guard(m_mutex);
    return m_now;
}

void SteppedWaitClock::waitUntil(std::condition_variable& wake, std::unique_lock<std::mutex>& lock,
                                 TimePoint until) {
    uint64_t wait = 0;
    {
        std::lock_guard guard(m_mutex);
        wait = ++m_wait;
        m_until = until;
        m_sleeping = true;
        m_changed.notify_all();
    }
    // The connection's own notifications (a reply, a fault) still wake it; the short real
    // sleeps only let it see the test's wakeAt, which cannot notify the connection's lock.
    for (;;) {
        {
            std::lock_guard guard(m_mutex);
            if (m_woken == wait) break;
        }
        // A spurious wake-up also counts as no_timeout and ends the wait.
        if (wake.wait_for(lock, std::chrono::milliseconds(1)) == std::cv_status::no_timeout) break;
    }
    std::lock_guard guard(m_mutex);
    m_sleeping = false;
    m_changed.notify_all();
}

std::optional<GtpWaitClock::TimePoint> SteppedWaitClock::nextWake() {
    std::unique_lock guard(m_mutex);
    // Comparing the numbers skips a wait already released whose sender has yet to clear
    // m_sleeping.
    m_changed.wait(guard, [this] { return m_finished || (m_sleeping && m_woken != m_wait); });
    if (m_finished) return std::nullopt;
    return m_until;
}

void SteppedWaitClock::setNow(TimePoint t) {
    std::lock_guard guard(m_mutex);
    if (t > m_now) m_now = t;
}

void SteppedWaitClock::wakeAt(TimePoint t) {
    std::lock_guard guard(m_mutex);
    if (t > m_now) m_now = t;
    m_woken = m_wait;
}

void SteppedWaitClock::finished() {
    std::lock_guard guard(m_mutex);
    m_finished = true;
    m_changed.notify_all();
}
