#include "core/gtp/gtp_wait_clock.h"

GtpWaitClock::TimePoint GtpWaitClock::now() const { return std::chrono::steady_clock::now(); }

void GtpWaitClock::waitUntil(std::condition_variable& wake, std::unique_lock<std::mutex>& lock, TimePoint until) {
    wake.wait_until(lock, until);
}

std::shared_ptr<GtpWaitClock> GtpWaitClock::steady() {
    static const std::shared_ptr<GtpWaitClock> clock = std::make_shared<GtpWaitClock>();
    return clock;
}
