#include "core/gtp/gtp_response_framer.h"

#include <charconv>

namespace {

bool isGtpBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

// Length of the valid UTF-8 sequence at the start of s, 0 when it is not one.
size_t validSequenceLength(std::string_view s) {
    const auto b0 = static_cast<unsigned char>(s[0]);
    if (b0 < 0x80) return 1;
    size_t len = 0;
    uint32_t min = 0;
    uint32_t cp = 0;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        min = 0x80;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        min = 0x800;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        min = 0x10000;
        cp = b0 & 0x07;
    } else {
        return 0;
    }
    if (s.size() < len) return 0;
    for (size_t i = 1; i < len; ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

}  // namespace

std::string decodeUTF8Lossy(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    while (!bytes.empty()) {
        const size_t len = validSequenceLength(bytes);
        if (len == 0) {
            out += "\xEF\xBF\xBD";
            bytes.remove_prefix(1);
        } else {
            out.append(bytes.substr(0, len));
            bytes.remove_prefix(len);
        }
    }
    return out;
}

std::vector<std::string> GtpResponseFramer::processResponseText(std::string_view bytes) {
    std::vector<std::string> blocks;
    for (char c : bytes) {
        if (c == '\r') continue;
        m_responseText.push_back(c == '\t' ? ' ' : c);
    }
    size_t start = 0;
    for (;;) {
        const size_t end = m_responseText.find("\n\n", start);
        if (end == std::string::npos) break;
        blocks.push_back(decodeUTF8Lossy(std::string_view(m_responseText).substr(start, end - start)));
        start = end + 2;
    }
    m_responseText.erase(0, start);
    if (m_responseText.size() > kGtpMaxReplyBytes) {
        m_responseText.clear();
        m_overflowed = true;
    }
    return blocks;
}

size_t skipEmptyLines(std::string_view text) {
    size_t lineStart = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            lineStart = i + 1;
        } else if (!isGtpBlank(text[i])) {
            break;
        }
    }
    return lineStart;
}

bool GtpResponseFramer::pendingIsNoReply() const {
    const std::string_view line = std::string_view(m_responseText).substr(skipEmptyLines(m_responseText));
    // Blanks alone may still turn out to be an empty line.
    const size_t end = line.find('\n');
    const std::string_view firstLine = line.substr(0, end);
    for (char c : firstLine) {
        if (!isGtpBlank(c)) return line[0] != '=' && line[0] != '?';
    }
    return false;
}

GtpParsedReply parseSuccessResponse(std::string_view block, bool sendCommandID) {
    GtpParsedReply reply;
    if (block.empty() || (block[0] != '=' && block[0] != '?')) return reply;
    reply.kind = block[0] == '=' ? GtpBlockKind::success : GtpBlockKind::failure;
    std::string_view rest = block.substr(1);
    if (sendCommandID) {
        while (!rest.empty() && isGtpBlank(rest[0])) rest.remove_prefix(1);
        size_t digitsEnd = rest.starts_with('-') ? 1 : 0;
        const size_t digitsStart = digitsEnd;
        while (digitsEnd < rest.size() && rest[digitsEnd] >= '0' && rest[digitsEnd] <= '9') ++digitsEnd;
        if (digitsEnd == digitsStart) return reply;
        int64_t id = 0;
        const auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + digitsEnd, id);
        if (ec != std::errc()) return reply;
        (void)ptr;
        reply.hasID = true;
        reply.id = id;
        rest.remove_prefix(digitsEnd);
        while (!rest.empty() && isGtpBlank(rest[0])) rest.remove_prefix(1);
    } else {
        reply.hasID = true;
    }
    const size_t comment = rest.find('#');
    if (comment != std::string_view::npos) rest = rest.substr(0, comment);
    std::string text(rest);
    for (char& c : text) {
        if (c == '\n') c = ' ';
    }
    while (!text.empty() && isGtpBlank(text.back())) text.pop_back();
    reply.text = std::move(text);
    return reply;
}
