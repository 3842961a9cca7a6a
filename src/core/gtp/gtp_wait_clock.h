#pragma once
// The time a GTP connection's waits go by: the steady clock, or a test's own clock that it
// steps by hand so that a bound can be checked to the moment without waiting for it.

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

class GtpWaitClock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    virtual ~GtpWaitClock() = default;
    virtual TimePoint now() const;
    // Sleeps on wake (lock held on entry and on return) until it is notified or the clock
    // reaches until; may return early.
    virtual void waitUntil(std::condition_variable& wake, std::unique_lock<std::mutex>& lock, TimePoint until);

    // The steady clock, shared.
    static std::shared_ptr<GtpWaitClock> steady();
};
