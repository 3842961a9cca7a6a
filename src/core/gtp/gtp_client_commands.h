#pragma once
// The commands the GTP client sends an engine, each with the bound its reply is waited
// for. The connection takes every bound from here; a command missing from the table is
// not one the client sends.

#include <cstdint>
#include <string_view>

enum class GtpReplyBound : uint8_t {
    firstReply,  // the first reply of a new engine, which may load for long
    plain,       // a reply the engine has at hand
    move,        // the engine thinks within its clock
    scoring,     // the engine reads the whole board
    quit,        // the engine is leaving: a short wait, then it is ended
};

struct GtpClientCommand {
    const char* name;
    GtpReplyBound bound;
};

inline constexpr GtpClientCommand kGtpClientCommands[] = {
    {"name", GtpReplyBound::firstReply},
    {"version", GtpReplyBound::plain},
    {"known_command", GtpReplyBound::plain},
    {"boardsize", GtpReplyBound::plain},
    {"clear_board", GtpReplyBound::plain},
    {"komi", GtpReplyBound::plain},
    {"fixed_handicap", GtpReplyBound::plain},
    {"play", GtpReplyBound::plain},
    {"undo", GtpReplyBound::plain},
    {"time_settings", GtpReplyBound::plain},
    {"time_left", GtpReplyBound::plain},
    {"genmove", GtpReplyBound::move},
    {"final_score", GtpReplyBound::scoring},
    {"final_status_list", GtpReplyBound::scoring},
    {"quit", GtpReplyBound::quit},
};

// The entry of a command line's first word; null when the client does not send it.
const GtpClientCommand* FindGtpClientCommand(std::string_view command);
