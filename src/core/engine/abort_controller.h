#pragma once
// AbortController: the cancellation test a search asks at its checkpoints. The engine
// operation answers whether it has been cancelled; FlagAbortController is a flag that
// any thread may raise.

#include <atomic>

class AbortController {
public:
    virtual ~AbortController() = default;
    virtual bool IsAborted() = 0;
};

class FlagAbortController : public AbortController {
public:
    void Abort() { m_aborted.store(true, std::memory_order_relaxed); }
    bool IsAborted() override { return m_aborted.load(std::memory_order_relaxed); }

private:
    std::atomic<bool> m_aborted{false};
};
