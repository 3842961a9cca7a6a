#include "core/gtp/gtp_client_commands.h"

const GtpClientCommand* FindGtpClientCommand(std::string_view command) {
    const std::string_view word = command.substr(0, command.find(' '));
    for (const GtpClientCommand& entry : kGtpClientCommands) {
        if (word == entry.name) return &entry;
    }
    return nullptr;
}
