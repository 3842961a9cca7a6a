#pragma once
// Links of the application's own scheme: kovaldi://games?Tokyo%20Cup#12 names the games
// tab "games", the filter text "Tokyo Cup" and the move number "12". Any local program
// can hand the application such a link, so only the narrow form is accepted: the scheme
// exactly "kovaldi", the host "games" or "problems", at most 2,048 bytes, each part
// percent-decoded once, valid UTF-8 without control characters, the fragment at most four
// digits. The query is only ever read as filter text and the fragment as a move number.

#include <string>

#include "core/base/string8.h"

constexpr int kMaxLinkLength = 2048;

struct KovaldiLink {
    String8 scheme;
    String8 host;
    String8 query;
    String8 fragment;
};

// False for anything but an acceptable link of the scheme; the parts are then empty.
bool ParseKovaldiLink(const std::string& text, KovaldiLink& link);
// Whether the text starts like a link of the scheme (to tell links from file names).
bool LooksLikeKovaldiLink(const std::string& text);
