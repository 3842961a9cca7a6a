#include "core/gtp/gtp_connection_closer.h"

#include <atomic>
#include <list>
#include <mutex>
#include <thread>

#include "core/gtp/gtp_connection.h"

namespace {

// One thread per engine: engines that ignore "quit" end side by side, each within its own
// bound.
class Closer {
public:
    ~Closer() { WaitForAll(); }

    void Close(std::shared_ptr<GTPConnection> connection) {
        connection->stop();
        std::lock_guard lock(m_mutex);
        JoinFinishedLocked();
        Closing& closing = m_closing.emplace_back();
        closing.thread = std::thread([connection = std::move(connection), done = closing.done]() mutable {
            connection->close();
            connection.reset();
            done->store(true, std::memory_order_release);
        });
    }

    void WaitForAll() {
        std::list<Closing> closing;
        {
            std::lock_guard lock(m_mutex);
            closing.swap(m_closing);
        }
        for (Closing& c : closing) c.thread.join();
    }

private:
    struct Closing {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done = std::make_shared<std::atomic<bool>>(false);
    };

    void JoinFinishedLocked() {
        for (auto it = m_closing.begin(); it != m_closing.end();) {
            if (it->done->load(std::memory_order_acquire)) {
                it->thread.join();
                it = m_closing.erase(it);
            } else {
                ++it;
            }
        }
    }

    std::mutex m_mutex;
    std::list<Closing> m_closing;
};

Closer& TheCloser() {
    static Closer closer;
    return closer;
}

}  // namespace

void CloseGtpConnectionLater(std::shared_ptr<GTPConnection> connection) {
    if (connection) TheCloser().Close(std::move(connection));
}

void WaitForClosedGtpConnections() { TheCloser().WaitForAll(); }
