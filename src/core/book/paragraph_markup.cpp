// The inline markup of book paragraphs. The text is read once from left to right and
// the result is written to a second array, so every removal and replacement costs only
// the characters it writes; runs made during the scan already carry result positions.

#include <algorithm>
#include <vector>

#include "core/book/paragraph.h"

namespace Book {

namespace {

constexpr uint64_t kTriangle = 0x25B3;
constexpr uint64_t kSquare = 0x25FB;
constexpr uint64_t kCross = 0x2715;
constexpr uint64_t kDiamond = 0x25C7;

bool IsAsciiLetter(uint64_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsAsciiDigit(uint64_t c) { return c >= '0' && c <= '9'; }
bool IsAsciiAlnum(uint64_t c) { return IsAsciiLetter(c) || IsAsciiDigit(c); }

void AddMessage(String8* errors, const char* message) {
    if (errors == nullptr) return;
    if (!errors->IsEmpty()) errors->AppendChar('\n');
    errors->Append(message);
}

// The icon code of a mark with a colour letter; 0 when the mark has none.
uint64_t IconCode(char mark, uint64_t colour) {
    const bool white = colour == 'w';
    switch (mark) {
        case 'T': return white ? '|' : '\\';
        case 'S': return white ? '?' : '/';
        case 'O': return white ? 'Z' : 'z';
        case 'X': return white ? 0x105 : 0x106;
        case 'D': return white ? 0x108 : 0x107;
        default: return 0;
    }
}

uint64_t EscapeSymbol(char mark) {
    switch (mark) {
        case 'T': return 0x25B3;
        case 'S': return 0x25A1;
        case 'O': return 0x25CB;
        case 'X': return 0x2715;
        case 'D': return 0x25C7;
        default: return 0;
    }
}

char MarkOfMarker(uint64_t c) {
    switch (c) {
        case kTriangle: return 'T';
        case kSquare: return 'S';
        case kCross: return 'X';
        case kDiamond: return 'D';
        default: return 0;
    }
}

// Column of a coordinate letter (A 1 ... H 8, J 9 ... T 19); 0 for no column letter.
int ColumnOfLetter(uint64_t c) {
    if (c >= 'a' && c <= 'z') c -= 32;
    // Board coordinates skip the letter I, so letters before it need the extra 1 and later ones do
    // not: H gives 7 + 1 = 8, J gives 9 + 0 = 9.
    if (c < 'A' || c > 'T' || c == 'I') return 0;
    return int(c - 'A') + (c > 'I' ? 0 : 1);
}

String8 AsciiText(const std::vector<uint64_t>& in, int from, int to) {
    String8 out;
    for (int k = from; k < to; ++k) out.AppendChar(char(in[size_t(k)]));
    return out;
}

}  // namespace

// One pass tries the forms in a fixed order at each position: style pairs, caret marks, marks with
// a colour, the bare cross, coordinates, then tags; a position that none of them takes is copied
// as one character. A branch that takes input first writes its result, then calls consume and
// continues. With a null diagram coordinates stay text, and with elements false tags do.
void Paragraph::ParseMarkup(GoDiagram* diagram, String8* errors, bool elements) {
    std::vector<uint64_t> in = CodePointsOf(text);
    const int n = int(in.size());
    in.resize(size_t(n) + 4, 0);  // c1..c3 past the end read as 0
    auto at = [&in, n](int k) -> uint64_t { return k >= 0 && k < n ? in[size_t(k)] : 0; };

    // Runs from before the parse follow the text through the result-position map.
    TextRunList earlier;
    earlier.swap(runs);
    std::vector<int> resultAt;
    if (!earlier.empty()) resultAt.assign(size_t(n) + 1, 0);

    // Where each '>' search from a position ends, so no tag is searched twice.
    std::vector<int> nextClose(size_t(n) + 1, n);
    // Filled from the end, with n where no '>' lies ahead: "a>b" gives 1, 1, 3, 3.
    for (int k = n - 1; k >= 0; --k) nextClose[size_t(k)] = in[size_t(k)] == '>' ? k : nextClose[size_t(k) + 1];

    std::vector<uint64_t> out;
    out.reserve(size_t(n));
    bool bold = false, italic = false, underline = false, elementOpen = false;
    int s = 0;            // the bold and italic segments start here
    int underlineStart = 0;  // the underline keeps its own start
    int e = 0;
    String8 elementName, attributeText;
    const int size = diagram != nullptr ? diagram->BoardSizeForPlay() : 0;

    // An empty segment adds no run, so "**__a" does not leave a bold run of length 0 before the a.
    auto emit = [this](int from, int to, int style) -> bool {
        if (from >= to) return false;
        AddRun(new TextRunWithStyle(from, to, style, 1.0));
        return true;
    };
    // Consumes k input characters that produce `written` result characters.
    int i = 0;
    // Must be called after the result characters are in out, since the start position is found by
    // subtracting written. Input positions inside a replaced form map to just behind it: ^Tw at
    // result position 5 gives 5, 6, 6.
    auto consume = [&](int k, int written) {
        if (!resultAt.empty()) {
            const int before = int(out.size()) - written;
            resultAt[size_t(i)] = before;
            for (int j = 1; j < k && i + j <= n; ++j) resultAt[size_t(i + j)] = int(out.size());
        }
        i += k;
    };

    while (i < n) {
        const int pos = int(out.size());
        const uint64_t c0 = in[size_t(i)], c1 = at(i + 1), c2 = at(i + 2), c3 = at(i + 3);
        // The last character written, not the last one read, so dropped markers are invisible to
        // it. In "***a" the first star fails on c2 and the next on cp, so all three stay as text.
        const uint64_t cp = out.empty() ? 0 : out.back();

        if ((c0 == '*' || c0 == '_' || c0 == '=') && c1 == c0 && c2 != c0 && cp != c0) {
            if (c0 == '*') {
                // A marker met while a style is open ends the segment under the styles held until
                // then, so bold and italic runs do not overlap: "**a__b**c__" gives a style 1, b
                // style 3 and c style 2.
                if (italic) {
                    emit(s, pos, bold ? 3 : 2);
                    s = pos;
                } else if (bold) {
                    if (!emit(s, pos, 1)) s = pos;
                } else {
                    s = pos;
                }
                bold = !bold;
            } else if (c0 == '_') {
                if (bold) {
                    emit(s, pos, italic ? 3 : 1);
                    s = pos;
                    italic = !italic;
                } else if (italic) {
                    if (!emit(s, pos, 2)) s = pos;
                    italic = false;
                } else {
                    italic = true;
                    s = pos;
                }
            } else {
                if (underline) {
                    emit(underlineStart, pos, 19);
                } else {
                    underlineStart = pos;
                }
                underline = !underline;
            }
            consume(2, 0);
            continue;
        }
        // The bound on c1 keeps a wide code point from narrowing to a mark letter: 0x154 would
        // become 0x54, which is 'T'.
        if (c0 == '^' && EscapeSymbol(char(c1 < 128 ? c1 : 0)) != 0) {
            const char mark = char(c1);
            if (c2 == 'w' || c2 == 'b') {
                out.push_back(IconCode(mark, c2));
                AddRun(new TextRunWithStyle(pos, pos + 1, 11, 1.0));
                consume(3, 1);
            } else {
                out.push_back(EscapeSymbol(mark));
                consume(2, 1);
            }
            continue;
        }
        if (const char mark = MarkOfMarker(c0); mark != 0 && (c1 == 'w' || c1 == 'b')) {
            out.push_back(IconCode(mark, c1));
            AddRun(new TextRunWithStyle(pos, pos + 1, 11, 1.0));
            consume(2, 1);
            continue;
        }
        // Comes after the colour check, which would otherwise never see a cross followed by w or
        // b.
        if (c0 == kCross) {
            out.push_back(c0);
            AddRun(new TextRunWithStyle(pos, pos + 1, 11, 1.0));
            consume(1, 1);
            continue;
        }
        if (diagram != nullptr) {
            const int column = ColumnOfLetter(c0);
            const bool before = !IsAsciiAlnum(cp);
            int digits = 0;
            // A coordinate must stand alone: an ASCII letter or digit on either side, as in "D4x",
            // leaves it as text. A second digit is taken only after a 1, so rows run from 1 to 19.
            if (column != 0 && before && c1 >= '1' && c1 <= '9') {
                if (!IsAsciiAlnum(c2)) {
                    digits = 1;
                } else if (c1 == '1' && IsAsciiDigit(c2) && !IsAsciiAlnum(c3)) {
                    digits = 2;
                }
            }
            if (digits != 0) {
                const int row = digits == 1 ? int(c1 - '0') : 10 + int(c2 - '0');
                if (column <= size && row >= 1 && row <= size) {
                    // Rows count from the bottom in the text and from the top in a point: D4 on a
                    // board of 19 gives (19 - 4) * 20 + 4 = 304.
                    const Point point = (size - row) * 20 + column;
                    String8 label;
                    diagram->GetLabelText(point, label);
                    if (label.IsEmpty()) {
                        AddMessage(errors, "coordinate in text without letter on board");
                    } else {
                        const std::vector<uint64_t> labelCps = CodePointsOf(label);
                        out.insert(out.end(), labelCps.begin(), labelCps.end());
                        AddRun(new TextRunWithPoint(pos, int(out.size()), point));
                        consume(1 + digits, int(labelCps.size()));
                        continue;
                    }
                }
            }
        }
        if (!elements) {
            // Plain text: falls through to the character below.
        } else if (c0 == '<' && c1 >= 'a' && c1 <= 'z') {
            // The refused '<' is then copied as text, and the element already open stays open.
            if (elementOpen) {
                AddMessage(errors, "nested <> elements not allowed yet");
            } else {
                int k = i + 1;
                while (k < n && IsAsciiLetter(in[size_t(k)])) ++k;
                const String8 name = AsciiText(in, i + 1, k);
                // A line-break tag has no closing partner, so it must not open an element; its
                // characters stay in the text.
                if (!name.EqualsText("br")) {
                    // If no '>' follows, close is n: the rest of the text becomes attribute text,
                    // and the element is still open when the scan ends.
                    const int close = nextClose[size_t(k)];
                    elementName = name;
                    attributeText = TextOfCodePoints(std::vector<uint64_t>(in.begin() + k, in.begin() + close));
                    elementOpen = true;
                    e = pos;
                    consume(std::min(close + 1, n) - i, 0);
                    continue;
                }
            }
        } else if (c0 == '<' && c1 == '/') {
            if (elementOpen) {
                // The run takes the name and attributes of the opening tag and is added before the
                // closing name is compared, so a mismatch still yields a run.
                AddRun(new TextRunWithElement(e, pos, elementName, attributeText));
                const int close = nextClose[size_t(i + 2)];
                elementOpen = false;
                if (close < n) {
                    const String8 closing = TextOfCodePoints(std::vector<uint64_t>(in.begin() + i + 2, in.begin() + close));
                    if (closing != elementName) {
                        String8 message("open/close tags don't match: ");
                        message.Append(elementName);
                        message.AppendChar('/');
                        message.Append(closing);
                        AddMessage(errors, message.Text());
                    }
                    consume(close + 1 - i, 0);
                    continue;
                }
                AddMessage(errors, "closing </> element messed up");
            } else {
                AddMessage(errors, "closing </> element without opening element");
            }
        }
        out.push_back(c0);
        consume(1, 1);
    }
    if (errors != nullptr) {
        // Only the first of the three open styles is named, while an open element gets its own
        // message as well.
        if (bold) {
            AddMessage(errors, "bold not terminated properly");
        } else if (italic) {
            AddMessage(errors, "italic not terminated properly");
        } else if (underline) {
            AddMessage(errors, "underline not terminated properly");
        }
        if (elementOpen) AddMessage(errors, "<> element not terminated properly");
    }
    text = TextOfCodePoints(out);
    if (!earlier.empty()) {
        // The scan sets no slot for the end of the text; without this one, a run reaching n would
        // collapse to length 0.
        resultAt[size_t(n)] = int(out.size());
        for (TextRun* run : earlier) {
            // For "a**b**" the slots are 0, 1, 1, 1, 2, 2, 2, so an earlier run [3, 4) on b
            // becomes [1, 2), and one on the first marker, [1, 3), becomes empty.
            run->start = resultAt[size_t(std::clamp(run->start, 0, n))];
            run->end = std::max(run->start, resultAt[size_t(std::clamp(run->end, 0, n))]);
        }
        // The earlier runs go first, as they stood in the list when the new ones came.
        earlier.insert(earlier.end(), runs.begin(), runs.end());
        runs.swap(earlier);
        NormalizeRuns();
    }
}

}  // namespace Book
