#pragma once
// PumpedMainQueue: the main-thread hand-off for programs without an event loop (tests,
// headless runs): work posted from any thread waits in a queue until the thread that
// owns the queue pumps it.

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>

#include "core/engine/engine_operation.h"

class PumpedMainQueue : public MainThreadPoster {
public:
    void PerformOnMainThread(std::function<void()> work) override;
    // Runs everything posted so far (and what that posts in turn); answers how many ran.
    int Pump();
    // Pumps until the predicate holds or the milliseconds have passed (real time);
    // answers the predicate.
    bool PumpUntil(const std::function<bool()>& done, int milliseconds);
    bool IsEmpty();

private:
    std::mutex m_mutex;
    std::deque<std::function<void()>> m_work;
};
