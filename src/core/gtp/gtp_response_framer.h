#pragma once
// The byte side of a GTP client, without any process: cuts an engine's output into
// response blocks and reads one block. Bytes are framed first and decoded per block, so
// neither a chunk boundary inside a character nor a stray invalid byte loses a reply.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Replies longer than this (or output without a block end growing past it) are a
// protocol error: an engine that babbles must not grow the client without bound.
constexpr size_t kGtpMaxReplyBytes = 1024 * 1024;

class GtpResponseFramer {
public:
    // Appends output bytes; returns the blocks completed by them, in order. A block is
    // the text before "\n\n" with CR removed and TAB turned into a blank, decoded as
    // UTF-8 (invalid sequences become U+FFFD).
    std::vector<std::string> processResponseText(std::string_view bytes);
    // Set once pending output passed kGtpMaxReplyBytes; the pending bytes are dropped.
    bool overflowed() const { return m_overflowed; }
    // Output not yet cut into blocks.
    const std::string& responseText() const { return m_responseText; }
    // The output not yet cut into blocks has begun a line that no reply begins with: its
    // first line that is not empty starts with neither "=" nor "?".
    bool pendingIsNoReply() const;
    void clear() {
        m_responseText.clear();
        m_overflowed = false;
    }

private:
    std::string m_responseText;
    bool m_overflowed = false;
};

enum class GtpBlockKind : uint8_t { success, failure, notAReply };

struct GtpParsedReply {
    GtpBlockKind kind = GtpBlockKind::notAReply;
    bool hasID = false;
    int64_t id = 0;
    std::string text;
};

// Where a reply may begin in text: past its leading empty lines (lines of blanks alone
// count as empty), which an engine may write before a reply.
size_t skipEmptyLines(std::string_view text);

// Reads one block: "=" or "?", the id when ids are sent, the text with comments ("#" to
// the block end) removed, line feeds turned into blanks and trailing blanks removed.
// Without an id (while ids are sent) the text is empty and hasID false.
GtpParsedReply parseSuccessResponse(std::string_view block, bool sendCommandID);

// Valid UTF-8 kept as it is; every invalid sequence becomes U+FFFD.
std::string decodeUTF8Lossy(std::string_view bytes);
