/*
 * Plays an engine process in memory: a command written to the transport is recorded, and its
 * answer reaches the sink before write returns, so no child or thread is involved. makeConnection
 * installs a launcher that builds the transport and keeps the sink, through which output can write
 * later. Launcher and transport both refer to the engine, so it must outlive the connection.
 */
#include "fake_gtp_engine.h"

namespace {

class FakeTransport : public GtpTransport {
public:
    FakeTransport(FakeGtpEngine& engine, GtpTransportSink& sink) : m_engine(engine), m_sink(sink) {}
    bool write(std::string_view bytes) override {
        std::string line(bytes);
        if (!line.empty() && line.back() == '\n') line.pop_back();
        // "6 genmove B" splits at its first blank into id "6" and command "genmove B"; without a
        // blank the whole line is the id and the command is empty.
        const size_t space = line.find(' ');
        const std::string id = line.substr(0, space);
        const std::string command = space == std::string::npos ? std::string() : line.substr(space + 1);
        m_engine.commands.push_back(command);
        const FakeGtpEngine::Answer a =
            m_engine.handler ? m_engine.handler(command) : m_engine.defaultAnswer(command);
        if (a.silent) return true;
        if (!a.raw.empty()) {
            m_sink.transportOutput(a.raw);
            return true;
        }
        m_sink.transportOutput((a.ok ? "=" : "?") + id + (a.text.empty() ? "" : " " + a.text) + "\n\n");
        return true;
    }
    bool hasEnded(int) override { return m_ended; }
    // The sink hears of the end once, however often this is called.
    void terminate(int) override {
        if (!m_ended) m_sink.transportEnded();
        m_ended = true;
    }

private:
    FakeGtpEngine& m_engine;
    GtpTransportSink& m_sink;
    bool m_ended = false;
};

}  // namespace

FakeGtpEngine::Answer FakeGtpEngine::defaultAnswer(const std::string& command) const {
    if (command == "name") return {true, "Fake"};
    if (command == "version") return {true, "1.0"};
    if (command.starts_with("known_command ")) {
        return {true, command == "known_command undo" && !knowsUndo ? "false" : "true"};
    }
    if (command.starts_with("genmove")) return {true, "D4"};
    if (command.starts_with("fixed_handicap 4")) return {true, "D4 Q16 D16 Q4"};
    if (command == "final_score") return {true, "W+3.5"};
    // Commands not listed above succeed with empty text, so boardsize, play or undo need no entry.
    return {true, ""};
}

std::unique_ptr<GTPConnection> FakeGtpEngine::makeConnection(bool connect) {
    auto connection = std::make_unique<GTPConnection>("/bin/sh", std::vector<std::string>{});
    connection->launcher = [this](const std::string&, const std::vector<std::string>&, GtpTransportSink& sink,
                                  std::unique_ptr<GtpTransport>& transport) {
        this->sink = &sink;
        transport = std::make_unique<FakeTransport>(*this, sink);
        return GTPError::okay;
    };
    connection->gtpTimeout = 200;
    connection->firstReplyTimeout = 200;
    if (connect) (void)connection->connect();
    return connection;
}
