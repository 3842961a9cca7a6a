#pragma once
// A timer of 50 ms on the window's thread that keeps how late its ticks came: the longest
// time the window's event loop could not turn while the probe ran. Whatever the thread
// waits for (an engine's answer, a process to end) shows here as one late tick.

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

class WindowLatencyProbe {
public:
    static constexpr int kTickMs = 50;

    WindowLatencyProbe() {
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Tick(); });
        Restart();
    }
    // Forgets what was measured and measures from now.
    void Restart() {
        m_longestLateMs = 0;
        m_sinceTick.start();
        m_timer.start(kTickMs);
    }
    void Stop() {
        Tick();
        m_timer.stop();
    }
    // How much later than its 50 ms the latest tick came, at the worst; a wait still going
    // on counts up to now.
    qint64 LongestLateMs() const {
        return m_timer.isActive() ? std::max(m_longestLateMs, m_sinceTick.elapsed() - kTickMs) : m_longestLateMs;
    }

private:
    void Tick() {
        m_longestLateMs = std::max(m_longestLateMs, m_sinceTick.elapsed() - kTickMs);
        m_sinceTick.restart();
    }

    QTimer m_timer;
    QElapsedTimer m_sinceTick;
    qint64 m_longestLateMs = 0;
};
