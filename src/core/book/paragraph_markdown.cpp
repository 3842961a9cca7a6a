// A paragraph as Markdown with a few inline HTML pieces. Paragraph texts come from game
// files, so text is escaped ("&", "<", ">" as entities, the inline markers of Markdown
// with a backslash) and link targets are percent-encoded where a character could end
// the link or open a tag. CommonMark takes a marker next to a blank for text, so blanks
// at the edges of a styled run are written outside its markers, and a character that
// would start a heading, list or code block at the start of the paragraph is escaped.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/book/paragraph.h"

namespace Book {

namespace {

enum : uint16_t {
    kBoldStart = 1 << 0,
    kBoldEnd = 1 << 1,
    kItalicStart = 1 << 2,
    kItalicEnd = 1 << 3,
    kBoldItalicStart = 1 << 4,
    kBoldItalicEnd = 1 << 5,
    kIconStart = 1 << 6,
    kLinkStart = 1 << 7,
    kLinkEnd = 1 << 8,
    kGreyStart = 1 << 9,
    kGreyEnd = 1 << 10,
};

const char kSvgStart[] = "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"12\" height=\"12\">";

void AppendStone(String8& out, bool white) {
    out.Append(white ? "<circle cx=\"6\" cy=\"6.5\" r=\"5.0\" fill=\"white\" stroke=\"black\" stroke-width=\"1\"/>"
                     : "<circle cx=\"6\" cy=\"6.5\" r=\"5.0\" fill=\"black\" stroke=\"black\" stroke-width=\"1\"/>");
}

void AppendPolygon(String8& out, const char* colour, const char* points) {
    out.Append("<polygon stroke=\"");
    out.Append(colour);
    out.Append("\" stroke-width=\"1\" fill=\"none\" points=\"");
    out.Append(points);
    out.Append("\"/>");
}

void AppendLine(String8& out, const char* colour, const char* x1, const char* y1, const char* x2, const char* y2) {
    out.Append("<line x1=\"");
    out.Append(x1);
    out.Append("\" y1=\"");
    out.Append(y1);
    out.Append("\" x2=\"");
    out.Append(x2);
    out.Append("\" y2=\"");
    out.Append(y2);
    out.Append("\" stroke=\"");
    out.Append(colour);
    out.Append("\" stroke-width=\"1\"/>");
}

void AppendText(String8& out, uint64_t c) {
    switch (c) {
        case '&': out.Append("&amp;"); return;
        case '<': out.Append("&lt;"); return;
        case '>': out.Append("&gt;"); return;
        case '\\': case '`': case '*': case '_': case '[': case ']':
            out.AppendChar('\\');
            out.AppendChar(char(c));
            return;
        default: break;
    }
    if (c < 0x80) {
        out.AppendChar(char(c));
    } else {
        out.Append(String8(&c, 1));
    }
}

void AppendTarget(String8& out, const String8& target) {
    for (int k = 0; k < target.Length(); ++k) {
        const auto c = uint8_t(target[k]);
        if (c <= 0x20 || c == '(' || c == ')' || c == '<' || c == '>' || c == 0x7F) {
            out.AppendChar('%');
            out.AppendHexByte(c);
        } else {
            out.AppendChar(char(c));
        }
    }
}

}  // namespace

bool AppendIconSvg(uint64_t code, String8& out) {
    bool white = false;
    char mark = 0;
    switch (code) {
        case '|': white = true; mark = 'T'; break;
        case '\\': mark = 'T'; break;
        case '?': white = true; mark = 'S'; break;
        case '/': mark = 'S'; break;
        case 0x105: white = true; mark = 'X'; break;
        case 0x106: mark = 'X'; break;
        case 0x107: mark = 'D'; break;
        case 0x108: white = true; mark = 'D'; break;
        case 'Z': white = true; mark = 'O'; break;
        case 'z': mark = 'O'; break;
        default: return false;
    }
    const char* colour = white ? "black" : "white";
    out.Append(kSvgStart);
    AppendStone(out, white);
    switch (mark) {
        case 'T': AppendPolygon(out, colour, "6,2 2,9 10,9"); break;
        case 'S': AppendPolygon(out, colour, "3,3.5 3,9.5 9,9.5 9,3.5"); break;
        case 'D': AppendPolygon(out, colour, "6,3.5 3,6.5 6,9.5 9,6.5"); break;
        case 'X':
            AppendLine(out, colour, "3", "3.5", "9", "9.5");
            AppendLine(out, colour, "3", "9.5", "9", "3.5");
            break;
        default: break;
    }
    out.Append("</svg>");
    return true;
}

void GetTextAsMarkdown(const Paragraph& paragraph, String8& out, bool separator) {
    out.Clear();
    const std::vector<uint64_t> cps = CodePointsOf(paragraph.Text());
    const int n = int(cps.size());
    const char* sep = separator ? "~" : "";
    std::vector<uint16_t> marks(size_t(n) + 1, 0);
    std::vector<const TextRunWithLink*> links;
    // A run reaching past the text still closes its markers at the end.
    auto mark = [&marks, n](int position, uint16_t flag) { marks[size_t(std::clamp(position, 0, n))] |= flag; };
    auto isBlankAt = [&cps, n](int k) {
        return k >= 0 && k < n && (cps[size_t(k)] == ' ' || cps[size_t(k)] == '\t' || cps[size_t(k)] == 0x2028 ||
                                   cps[size_t(k)] == 10 || cps[size_t(k)] == 13);
    };
    for (const TextRun* run : paragraph.Runs()) {
        if (auto* style = dynamic_cast<const TextRunWithStyle*>(run)) {
            int start = std::max(run->start, 0);
            int end = std::min(run->end, n);
            if (style->style >= 1 && style->style <= 3) {
                while (start < end && isBlankAt(start)) ++start;
                while (end > start && isBlankAt(end - 1)) --end;
                if (start == end) continue;
            }
            switch (style->style) {
                case 1: mark(start, kBoldStart); mark(end, kBoldEnd); break;
                case 2: mark(start, kItalicStart); mark(end, kItalicEnd); break;
                case 3: mark(start, kBoldItalicStart); mark(end, kBoldItalicEnd); break;
                case 11: mark(run->start, kIconStart); break;
                default: break;
            }
        } else if (auto* link = dynamic_cast<const TextRunWithLink*>(run)) {
            links.push_back(link);
            if (link->valid) {
                mark(run->start, kLinkStart);
                mark(run->end, kLinkEnd);
            } else {
                mark(run->start, kGreyStart);
                mark(run->end, kGreyEnd);
            }
        }
    }
    // A leading character that would open a block: a heading, a list item, a rule, a
    // code block of indented lines.
    int escapeAt = -1;
    if (n > 0) {
        const uint64_t first = cps[0];
        if (first == '#' || first == '-' || first == '+' || first == '=') {
            escapeAt = 0;
        } else if (first >= '0' && first <= '9') {
            int k = 0;
            while (k < n && cps[size_t(k)] >= '0' && cps[size_t(k)] <= '9') ++k;
            if (k < n && (cps[size_t(k)] == '.' || cps[size_t(k)] == ')')) escapeAt = k;
        }
    }
    bool boldOpen = false, italicOpen = false;
    for (int i = 0; i <= n; ++i) {
        const uint16_t m = marks[size_t(i)];
        bool suppressed = false;
        if (m != 0) {
            auto writeStarts = [&]() {
                if (m & kGreyStart) {
                    out.Append(sep);
                    out.Append("<span style=\"color:gray\">");
                }
                if (m & kLinkStart) out.AppendChar('[');
                if (m & kItalicStart) {
                    out.Append("_");
                    italicOpen = true;
                }
                if (m & kBoldStart) {
                    out.Append("**");
                    boldOpen = true;
                }
                if (m & kBoldItalicStart) {
                    if (!italicOpen) out.Append("_");
                    if (!boldOpen) out.Append("**");
                }
            };
            auto writeEnds = [&]() {
                if (m & kBoldItalicEnd) {
                    if (!boldOpen) out.Append("**");
                    if (!italicOpen) out.Append("_");
                }
                if (m & kBoldEnd) {
                    out.Append("**");
                    boldOpen = false;
                }
                if (m & kItalicEnd) {
                    out.Append("_");
                    italicOpen = false;
                }
                if (m & kGreyEnd) {
                    out.Append("</span>");
                    out.Append(sep);
                }
                if (m & kLinkEnd) {
                    // The valid link that ends here, else the first one around the position.
                    auto link = std::find_if(links.begin(), links.end(),
                                             [i](const TextRunWithLink* l) { return l->valid && l->end == i; });
                    if (link == links.end()) {
                        link = std::find_if(links.begin(), links.end(),
                                            [i](const TextRunWithLink* l) { return l->start <= i && i <= l->end; });
                    }
                    out.Append("](");
                    if (!IsExternalLink((*link)->target)) out.AppendChar('#');
                    AppendTarget(out, (*link)->target);
                    out.AppendChar(')');
                }
            };
            // Starts come first, so a bold word directly followed by an italic one reads
            // "**a_**b_"; but a link or grey span that ends where another begins must be
            // closed first, or the second would open inside the first.
            const bool containerMeetsContainer = (m & (kLinkEnd | kGreyEnd)) && (m & (kLinkStart | kGreyStart));
            if (containerMeetsContainer) {
                writeEnds();
                writeStarts();
            } else {
                writeStarts();
                writeEnds();
            }
            // The icon is the character at i, so it follows the ends at i.
            if ((m & kIconStart) && i < n) {
                String8 svg;
                if (AppendIconSvg(cps[size_t(i)], svg)) {
                    out.Append(sep);
                    out.Append(svg);
                    out.Append(sep);
                }
                suppressed = true;
            }
        }
        if (i == n || suppressed) continue;
        const uint64_t c = cps[size_t(i)];
        if (c == 10 || c == 13 || c == 0x2028) {
            out.Append("<br />");
        } else if (i == escapeAt) {
            out.AppendChar('\\');
            out.AppendChar(char(c));
        } else if (i == 0 && (c == ' ' || c == '\t')) {
            out.Append("&#32;");
        } else {
            AppendText(out, c);
        }
    }
}

}  // namespace Book
