#pragma once
// What the GTP client needs of an engine process. The platform layer launches a real
// program from an argument vector; tests plug in scripted engines.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum class GTPError : uint8_t { okay = 0, notFound = 1, notExecutable = 2, cantLaunch = 3, cantConnect = 4 };

// Called on the transport's own reading thread, never on a sender's.
class GtpTransportSink {
public:
    virtual ~GtpTransportSink() = default;
    virtual void transportOutput(std::string_view bytes) = 0;
    virtual void transportErrorOutput(std::string_view bytes) = 0;
    // Both outputs have ended (the engine exited or closed them); called once.
    virtual void transportEnded() = 0;
};

class GtpTransport {
public:
    virtual ~GtpTransport() = default;
    // Writes all bytes; false when the engine no longer reads (EPIPE).
    virtual bool write(std::string_view bytes) = 0;
    // Whether the engine's process has ended, looking for up to waitMs while it has not:
    // a process that exits closes its input a moment before it can be reaped.
    virtual bool hasEnded(int waitMs) = 0;
    // Ends the engine: closes its input, waits up to graceMs for it to exit, then kills
    // its process group; returns once the reading thread has stopped and the child is
    // reaped. After this no sink call is made.
    virtual void terminate(int graceMs) = 0;
};

// Launches application with arguments (an argument vector, never a shell).
using GtpLauncher = std::function<GTPError(const std::string& application, const std::vector<std::string>& arguments,
                                           GtpTransportSink& sink, std::unique_ptr<GtpTransport>& transport)>;

// The launcher new connections use; the platform layer installs the real one at start.
void setDefaultGtpLauncher(GtpLauncher launcher);
GtpLauncher defaultGtpLauncher();
