// The typographic pass over a paragraph: quotes of the language, apostrophes, dashes,
// ellipses, single spaces and line separators. The text is read from the last character
// to the first; the edited tail lives reversed on a stack, so a replacement touches only
// the characters it writes. Run boundaries are recorded as the scan passes them and are
// mapped to result positions at the end.

#include <algorithm>
#include <utility>
#include <vector>

#include "core/book/paragraph.h"

namespace Book {

namespace {

constexpr uint64_t kLineSeparator = 0x2028;
constexpr uint64_t kEllipsis = 0x2026;
// Marks a line separator that was a line feed, which a "<br>" before it swallows.
constexpr uint64_t kFromLineFeed = uint64_t(1) << 40;

bool IsBlank(uint64_t c) { return c == 9 || c == 11 || c == 12 || c == 32; }
bool IsLineBreak(uint64_t c) { return c == 10 || c == 13 || c == kLineSeparator; }
bool IsPunctuation(uint64_t c) {
    switch (c) {
        case '!': case '"': case '\'': case '(': case ')': case ',': case '-': case '.': case ':': case ';':
        case '<': case '>': case '?': case '[': case ']': case '{': case '}':
            return true;
        default:
            return false;
    }
}
bool IsDigit(uint64_t c) { return c >= '0' && c <= '9'; }

}  // namespace

void Paragraph::SetTypographicPunctuation(int language, bool lineBreakCodes) {
    const std::vector<uint64_t> in = CodePointsOf(text);
    const int n = int(in.size());
    if (n == 0) return;
    const std::vector<uint64_t> opening = CodePointsOf([&] { String8 q; q.AppendOpeningQuote(language); return q; }());
    const std::vector<uint64_t> closing = CodePointsOf([&] { String8 q; q.AppendClosingQuote(language); return q; }());

    // The edited tail, last character at the bottom: tail[size - 1 - j] is the j-th
    // character after the scan position.
    std::vector<uint64_t> tail;
    tail.reserve(size_t(n) + 16);
    auto after = [&tail](int j) -> uint64_t {  // j >= 1: the j-th character after the scan position
        const int index = int(tail.size()) - j;
        return index >= 0 ? (tail[size_t(index)] & ~kFromLineFeed) : 0;
    };

    // Run boundaries by position, highest first, each recorded with the tail size when
    // the scan passes it.
    std::vector<std::pair<int, int32_t*>> bounds;
    for (TextRun* run : runs) {
        bounds.emplace_back(run->start, &run->start);
        bounds.emplace_back(run->end, &run->end);
    }
    std::sort(bounds.begin(), bounds.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::pair<size_t, int32_t*>> recorded;
    recorded.reserve(bounds.size());
    size_t nextBound = 0;
    auto record = [&](int position) {
        for (; nextBound < bounds.size() && bounds[nextBound].first >= position; ++nextBound) {
            recorded.emplace_back(tail.size(), bounds[nextBound].second);
        }
    };
    // Takes characters of the edited tail into a replacement; a boundary between them
    // goes after the replacement.
    auto take = [&](int count) {
        tail.resize(tail.size() - size_t(count));
        for (size_t r = recorded.size(); r-- > 0 && recorded[r].first > tail.size();) recorded[r].first = tail.size();
    };
    auto push = [&tail](const std::vector<uint64_t>& chars) {
        for (size_t k = chars.size(); k-- > 0;) tail.push_back(chars[k]);
    };

    record(n);
    int quoteDepth = 0;
    for (int k = n - 1; k >= 0; --k) {
        const uint64_t ch = in[size_t(k)];
        const uint64_t p = k > 0 ? in[size_t(k) - 1] : ' ';
        const uint64_t x = tail.empty() ? ' ' : after(1);
        if (IsLineBreak(ch)) quoteDepth = 0;
        switch (ch) {
            case '"':
                push(IsBlank(p) || IsLineBreak(p) ? opening : closing);
                break;
            case '\'':
                if (quoteDepth >= 1 && (IsBlank(p) || IsLineBreak(p) || IsPunctuation(p))) {
                    tail.push_back(0x2018);
                    --quoteDepth;
                } else {
                    tail.push_back(0x2019);
                    if (IsBlank(x) || IsLineBreak(x) || IsPunctuation(x)) ++quoteDepth;
                }
                break;
            case '-':
                if (p != '-' && x == '-' && after(2) == '-' && after(3) != '-') {
                    take(2);
                    tail.push_back(0x2014);
                } else if (p != '-' && x == '-' && after(2) != '-') {
                    take(1);
                    tail.push_back(0x2013);
                } else if (p != '-' && x == '-') {
                    tail.push_back(ch);  // four or more stay
                } else if ((p == ' ' && x == ' ') || (IsDigit(p) && IsDigit(x))) {
                    tail.push_back(0x2013);
                } else {
                    tail.push_back(ch);
                }
                break;
            case '.': {
                int length = 0;
                if (x == '.' && after(2) == '.' && after(3) != '.') {
                    length = 3;
                } else if (x == ' ' && after(2) == '.' && after(3) == ' ' && after(4) == '.' && after(5) != '.') {
                    length = 5;
                }
                if (length == 0) {
                    tail.push_back(ch);
                    break;
                }
                const bool endsText = int(tail.size()) == length - 1;
                take(length - 1);
                if (k == 0 && x != ' ') {
                    push({kEllipsis, ' '});
                } else if (endsText && p != ' ') {
                    push({' ', kEllipsis});
                } else {
                    tail.push_back(kEllipsis);
                }
                break;
            }
            case ' ':
                if (!(x == ' ' && p != ' ')) tail.push_back(ch);  // a run of spaces loses one
                break;
            case '<': {
                int length = 0;
                const bool br = lineBreakCodes && after(1) == 'b' && after(2) == 'r';
                if (br && after(3) == '>') {
                    length = 4;
                } else if (br && after(3) == ' ' && after(4) == '/' && after(5) == '>') {
                    length = 6;
                }
                if (length == 0) {
                    tail.push_back(ch);
                    break;
                }
                const int index = int(tail.size()) - length;
                const bool lineFeedAfter = index >= 0 && (tail[size_t(index)] & kFromLineFeed) != 0;
                take(length - 1 + (lineFeedAfter ? 1 : 0));
                tail.push_back(kLineSeparator);
                break;
            }
            case 10:
                tail.push_back(kLineSeparator | kFromLineFeed);
                break;
            case 13:
            case kLineSeparator:
                tail.push_back(kLineSeparator);
                break;
            case '\\':
                if (x == 'n' && lineBreakCodes) {
                    take(1);
                    tail.push_back(kLineSeparator);
                } else {
                    tail.push_back(ch);
                }
                break;
            default:
                tail.push_back(ch);
                break;
        }
        record(k);
    }
    record(-2147483647 - 1);

    const int total = int(tail.size());
    std::vector<uint64_t> result(tail.rbegin(), tail.rend());
    for (uint64_t& c : result) c &= ~kFromLineFeed;
    text = TextOfCodePoints(result);
    for (const auto& [tailSize, where] : recorded) *where = total - int(tailSize);
    for (TextRun* run : runs) run->end = std::max(run->end, run->start);
}

}  // namespace Book
