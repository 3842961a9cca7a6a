#pragma once
// A clock for a GTP connection that stands still until the test moves it. A sender that
// waits says until when; the test moves the clock to that moment (or to an engine output
// due before it) and wakes the sender there, so every look the connection takes happens
// at a known time and none is skipped or merged with another.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>

#include "core/gtp/gtp_wait_clock.h"

class SteppedWaitClock : public GtpWaitClock {
public:
    TimePoint now() const override;
    void waitUntil(std::condition_variable& wake, std::unique_lock<std::mutex>& lock, TimePoint until) override;

    // The test's side. Blocks until the sender sleeps in a wait not yet ended by wakeAt,
    // and answers until when; nothing once finished() was called.
    std::optional<TimePoint> nextWake();
    void setNow(TimePoint t);
    // Moves the clock to the sleeping sender's wake time and wakes it there.
    void wakeAt(TimePoint t);
    // The sender is done waiting for good.
    void finished();

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    TimePoint m_now = TimePoint() + std::chrono::hours(1);
    uint64_t m_wait = 0;
    uint64_t m_woken = 0;
    bool m_sleeping = false;
    bool m_finished = false;
    TimePoint m_until;
};
