#pragma once
// A scripted GTP engine in memory: records every command (without its id) and answers
// through a handler, synchronously on the sender's thread.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/gtp/gtp_connection.h"

struct FakeGtpEngine {
    // Answers "=" and the text, or "?" and the text when ok is false; raw bytes when raw
    // is set (sent as they stand, the id not added).
    struct Answer {
        Answer() = default;
        Answer(bool ok_, std::string text_, bool silent_ = false, std::string raw_ = {})
            : ok(ok_), text(std::move(text_)), silent(silent_), raw(std::move(raw_)) {}
        bool ok = true;
        std::string text;
        bool silent = false;
        std::string raw;
    };
    std::function<Answer(const std::string& command)> handler;
    std::vector<std::string> commands;
    bool knowsUndo = true;
    GtpTransportSink* sink = nullptr;

    // The commands after the start-up exchange.
    std::vector<std::string> gameCommands() const {
        return commands.size() > 5 ? std::vector<std::string>(commands.begin() + 5, commands.end())
                                   : std::vector<std::string>{};
    }
    Answer defaultAnswer(const std::string& command) const;
    // Output written later, as an engine's reading thread hands it over (from the caller's
    // thread); after makeConnection.
    void output(std::string_view bytes) { sink->transportOutput(bytes); }
    // A connection that launches this engine (application /bin/sh stands for a path that
    // exists); connected when connect is true.
    std::unique_ptr<GTPConnection> makeConnection(bool connect = true);
};
