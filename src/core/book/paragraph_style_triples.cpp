// The flat style list: a simpler reader of the bold, italic and stone-icon markers that
// gives (start, end, style) triples instead of runs.

#include <vector>

#include "core/book/paragraph.h"

namespace Book {

// Numbers are appended as they are met: an opening marker appends a start, and a marker met while
// a style is open appends the end and style of that segment, then a new start if a style remains.
// "**a__b**c__" gives 0 1 1, 1 2 3, 2 3 2.
void ParseStyleTriples(const String8& text, int kind, String8& out, List& triples) {
    std::vector<uint64_t> in = CodePointsOf(text);
    const int n = int(in.size());
    in.resize(size_t(n) + 4, 0);
    std::vector<uint64_t> result;
    result.reserve(size_t(n));
    bool bold = false, italic = false;
    uint64_t previous = 0;  // the character examined in the step before
    for (int i = 0; i < n;) {
        const uint64_t c0 = in[size_t(i)], c1 = in[size_t(i) + 1], c2 = in[size_t(i) + 2];
        const int pos = int(result.size());
        if ((c0 == '*' || c0 == '_') && c1 == c0 && c2 != c0 && previous != c0) {
            const bool wasOpen = bold || italic;
            // Taken before the toggle, since it describes the segment that ends here.
            const int segmentStyle = bold && italic ? 3 : (bold ? 1 : 2);
            triples.Append(pos);
            if (wasOpen) triples.Append(segmentStyle);
            if (c0 == '*') {
                bold = !bold;
            } else {
                italic = !italic;
            }
            if (wasOpen && (bold || italic)) triples.Append(pos);
            previous = c1;
            i += 2;
            continue;
        }
        if ((c0 == 0x25B3 || c0 == 0x25FB || c0 == 0x2715 || c0 == 0x25C7) && (c1 == 'w' || c1 == 'b')) {
            const bool white = c1 == 'w';
            // A coloured diamond loses its letter but keeps its character and gets no triple.
            if (c0 == 0x25C7) {
                result.push_back(c0);
            } else {
                result.push_back(c0 == 0x25B3 ? (white ? '|' : '\\') : c0 == 0x25FB ? (white ? '?' : '/') : 'X');
                triples.Append(pos);
                triples.Append(pos + 1);
                triples.Append(11);
            }
            previous = c1;
            i += 2;
            continue;
        }
        if (c0 == 0x2715) {
            triples.Append(pos);
            triples.Append(pos + 1);
            triples.Append(11);
        }
        result.push_back(c0);
        previous = c0;
        ++i;
    }
    // A style still open runs to the end of the text: "**ab" yields 0 2 1.
    if (bold || italic) {
        triples.Append(int(result.size()));
        triples.Append(bold && italic ? 3 : (bold ? 1 : 2));
    }
    // Kinds 1 to 7 put styles 4 to 10 over the whole result; kind 2 on three characters appends 0
    // 3 5.
    if (kind >= 1 && kind <= 7) {
        triples.Append(0);
        triples.Append(int(result.size()));
        triples.Append(kind + 3);
    }
    out = TextOfCodePoints(result);
}

}  // namespace Book
