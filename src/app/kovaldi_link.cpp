/*
 * Splits a link into host, query and fragment on the raw text and decodes each part afterwards, so
 * an encoded slash or question mark cannot move a boundary. The checks on host and fragment run on
 * the decoded text. The output is cleared first and filled only after the last check, so a refused
 * link leaves it empty.
 */
#include "app/kovaldi_link.h"

#include <vector>

#include "core/base/utf_convert.h"

namespace {

bool IsValidUTF8(const std::string& text) {
    // A byte of UTF-8 yields at most one code point, so the buffer cannot run out and a failure
    // means bad text. The extra element keeps it non-empty for an empty string.
    std::vector<UTF32> buffer(text.size() + 1);
    const UTF8* source = reinterpret_cast<const UTF8*>(text.data());
    UTF32* target = buffer.data();
    return ConvertUTF8toUTF32(&source, source + text.size(), &target, target + buffer.size(), kStrictConversion) ==
           kConversionOK;
}

constexpr char kPrefix[] = "kovaldi://";

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes %XX once; false on a broken escape, invalid UTF-8 or a control character.
bool DecodePart(const std::string& raw, std::string& out) {
    out.clear();
    for (size_t i = 0; i < raw.size(); ++i) {
        char c = raw[i];
        if (c == '%') {
            // Both digits must be there: "%4" at the end is refused.
            if (i + 2 >= raw.size()) return false;
            int high = HexValue(raw[i + 1]);
            int low = HexValue(raw[i + 2]);
            if (high < 0 || low < 0) return false;
            // %20 gives 2 * 16 + 0 = 32, a space. The result is not looked at again, so %2541
            // becomes %41 and stays that way.
            out.push_back(char(high * 16 + low));
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    // Runs on the decoded bytes, so %0A is refused like a raw line break. Unsigned values keep
    // bytes from 0x80 up out of the first test.
    for (unsigned char c : out) {
        if (c < 0x20 || c == 0x7f) return false;
    }
    return IsValidUTF8(out);
}

}  // namespace

bool LooksLikeKovaldiLink(const std::string& text) { return text.rfind("kovaldi:", 0) == 0; }

bool ParseKovaldiLink(const std::string& text, KovaldiLink& link) {
    link = KovaldiLink{};
    if (text.size() > size_t(kMaxLinkLength)) return false;
    const std::string prefix = kPrefix;
    if (text.compare(0, prefix.size(), prefix) != 0) return false;
    size_t hostEnd = text.find_first_of("/?#", prefix.size());
    if (hostEnd == std::string::npos) hostEnd = text.size();
    std::string rawHost = text.substr(prefix.size(), hostEnd - prefix.size());
    size_t position = hostEnd;
    // A path is allowed to be empty or "/" only.
    if (position < text.size() && text[position] == '/') {
        ++position;
        // games/?Cup passes, games/x does not.
        if (position < text.size() && text[position] != '?' && text[position] != '#') return false;
    }
    std::string rawQuery, rawFragment;
    if (position < text.size() && text[position] == '?') {
        size_t end = text.find('#', position + 1);
        if (end == std::string::npos) end = text.size();
        rawQuery = text.substr(position + 1, end - position - 1);
        position = end;
    }
    if (position < text.size() && text[position] == '#') rawFragment = text.substr(position + 1);

    std::string host, query, fragment;
    if (!DecodePart(rawHost, host) || !DecodePart(rawQuery, query) || !DecodePart(rawFragment, fragment)) return false;
    if (host != "games" && host != "problems") return false;
    // A "#" that was percent-encoded in the query still ends it, except in a game's name
    // ("id==" and the name), which is taken literally.
    if (fragment.empty() && query.rfind("id==", 0) != 0) {
        size_t hash = query.find('#');
        if (hash != std::string::npos) {
            fragment = query.substr(hash + 1);
            query.resize(hash);
        }
    }
    // The fragment is only ever a move number.
    if (fragment.size() > 4 || fragment.find_first_not_of("0123456789") != std::string::npos) return false;
    link.scheme.AssignText("kovaldi");
    link.host.AssignText(host.c_str());
    link.query.AssignChars(query.data(), int(query.size()));
    link.fragment.AssignChars(fragment.data(), int(fragment.size()));
    return true;
}
