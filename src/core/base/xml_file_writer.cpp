/*
 * Turns a sequence of element, attribute and text calls into markup, sent piece by piece to one
 * stream. StartElement leaves its tag open so that attributes can follow, and the next text, child
 * or end closes it. The names array is a stack indexed by depth, from which EndElement takes the
 * closing name, while hasText decides whether the end tag gets its own line. The typed attribute
 * writers format their value as text and pass it to WriteAttribute. Book mode branches off in
 * StartElement, WriteText and WriteAttribute and keeps paragraphPending instead of the stack.
 */
#include "core/base/xml_file_writer.h"

#include "core/base/list.h"
#include "core/base/point_set.h"
#include "core/settings/lang_string.h"
#include "core/settings/language.h"

namespace {

constexpr int kPointsPerLine = 25;

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// How the bytes at p (n of them left) go into XML: the length of a character XML allows,
// 0 for a single byte XML forbids outright (C0 controls other than TAB, LF and CR), or
// -length for a character or broken sequence that is left out or replaced.
int XmlCharLength(const unsigned char* p, int n, bool& replace) {
    replace = false;
    unsigned char c = p[0];
    if (c < 0x80) return (c >= 0x20 || c == 9 || c == 10 || c == 13) ? 1 : 0;
    int length = 0;
    unsigned char low = 0x80, high = 0xBF;  // bounds of the second byte
    // C0 and C1 are left out because they could only start overlong two-byte forms. A lead byte
    // that matches no range keeps length 0 and so fails the check below.
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        if (c == 0xE0) low = 0xA0;
        if (c == 0xED) high = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        if (c == 0xF0) low = 0x90;
        if (c == 0xF4) high = 0x8F;
    }
    // The length is compared with n before p[1] is read, so a sequence cut off by the end of the
    // text is never read past it.
    bool valid = length > 0 && length <= n && p[1] >= low && p[1] <= high;
    for (int i = 2; valid && i < length; ++i) valid = IsContinuation(p[i]);
    if (!valid) {
        // Only one byte is consumed, so the next one is judged afresh: E2 82 41 gives U+FFFD twice
        // and then the letter A.
        replace = true;  // one stray byte becomes U+FFFD
        return -1;
    }
    // With replace still false, WriteEscaped skips all three bytes and writes nothing in their
    // place.
    if (length == 3 && c == 0xEF && p[1] == 0xBF && (p[2] == 0xBE || p[2] == 0xBF)) return -3;  // U+FFFE, U+FFFF
    return length;
}

// A book attribute value made only of these characters is written without quotes.
bool IsBookWordChar(char c) { return IsAlnumChar(c) || c == '*' || c == '+' || c == '-' || c == '_'; }

}  // namespace

XMLFileWriter::XMLFileWriter(const String8& path, bool bookModeArg, bool noHeader)
    : m_stream(std::make_unique<FileStream>(path, FileStream::kModeWrite)), bookMode(bookModeArg) {
    if (m_stream->IsOpen() && !noHeader) WriteHeader();
}

XMLFileWriter::XMLFileWriter(FileStream::TextOutput, bool bookModeArg, bool noHeader)
    : m_stream(std::make_unique<FileStream>(FileStream::kTextOutput)), bookMode(bookModeArg) {
    if (!noHeader) WriteHeader();
}

XMLFileWriter::~XMLFileWriter() = default;

void XMLFileWriter::WriteHeader() {
    PutText(bookMode ? "<?kvbook version=\"1.0\" ?>" : "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
}

bool XMLFileWriter::Close() {
    // A repeated call writes no second LF and only reports whether a write has failed.
    if (m_closed) return !m_stream->writeFailed;
    PutChar('\n');
    m_closed = true;
    return m_stream->Close();
}

const String8& XMLFileWriter::GetOutputString() {
    // Unlike Close, this adds no final LF. It also marks the writer closed, so a later Close adds
    // none either.
    if (!m_closed) {
        m_stream->Close();
        m_closed = true;
    }
    return m_stream->outputText;
}

void XMLFileWriter::PutIndentedLine(int tabs) {
    PutChar('\n');
    for (int i = 0; i < tabs; ++i) PutChar('\t');
}

void XMLFileWriter::CloseStartTag() {
    if (!startTagOpen) return;
    PutChar('>');
    startTagOpen = false;
}

void XMLFileWriter::NewLine() { PutIndentedLine(depth); }

void XMLFileWriter::StartElement(const String8& name, const String8* className, const String8* id) {
    if (bookMode) {
        StartBookElement(name, className, id);
        return;
    }
    // A refused start leaves depth and names alone, which keeps the index within the array. The
    // eleventh nested start sets refusedDepth to 1 with depth still 10; the next end takes that
    // back, and the one after it closes the tenth element.
    if (depth >= kMaxDepth || refusedDepth > 0) {
        ++refusedDepth;
        m_stream->writeFailed = true;
        return;
    }
    CloseStartTag();
    PutIndentedLine(depth);
    PutChar('<');
    PutText(name);
    hasText = false;
    startTagOpen = true;
    names[depth] = name;
    ++depth;
    // These come after startTagOpen is set and the name is written, as they land inside the still
    // open tag.
    if (className && !className->IsEmpty()) WriteAttribute(String8("class"), *className);
    if (id && !id->IsEmpty()) WriteAttribute(String8("id"), *id);
}

void XMLFileWriter::StartBookElement(const String8& name, const String8* className, const String8* id) {
    bool hasClass = className && !className->IsEmpty();
    bool hasId = id && !id->IsEmpty();
    // A plain paragraph writes nothing yet. WriteText later turns it into a blank line, or
    // WriteBookAttribute into an explicit element line.
    if (name.EqualsText("p") && !hasClass && !hasId) {
        paragraphPending = true;
        return;
    }
    // These line feeds add to the two that every element gets: a chapter follows four, a heading
    // or include three. An h2 with class a and id b ends up as ::h2(a#b).
    if (name.EqualsText("chapter")) {
        PutText("\n\n");
    } else if (name.EqualsText("h2") || name.EqualsText("h3") || name.EqualsText("h4") ||
               name.EqualsText("include")) {
        PutChar('\n');
    }
    // Any other element discards a paragraph still waiting for its text, so an empty one leaves no
    // trace.
    paragraphPending = false;
    PutText("\n\n::");
    PutText(name);
    if (hasClass) {
        PutChar('(');
        PutText(*className);
        if (hasId) {
            PutChar('#');
            PutText(*id);
        }
        PutChar(')');
    } else if (hasId) {
        PutText("(#");
        PutText(*id);
        PutChar(')');
    }
}

void XMLFileWriter::EndElement() {
    // In book mode StartElement returns before touching depth or names, so there is nothing to
    // close.
    if (bookMode) return;
    if (refusedDepth > 0 || depth == 0) {
        if (refusedDepth > 0) --refusedDepth;
        m_stream->writeFailed = true;
        return;
    }
    CloseStartTag();
    // Depth drops first, so that the indentation and names[depth] are those of the element being
    // closed. An element without text or children still gets both tags, on two lines.
    --depth;
    if (!hasText) PutIndentedLine(depth);
    PutText("</");
    PutText(names[depth]);
    PutChar('>');
    // The parent's end tag now goes on a line of its own, unless more text is written to the
    // parent first.
    hasText = false;
}

void XMLFileWriter::WriteEscaped(const String8& text, bool attribute) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text.Text());
    int n = text.Length();
    for (int i = 0; i < n;) {
        char c = char(p[i]);
        // Bytes from 80 upwards match no case, so a multi-byte character reaches XmlCharLength
        // from its lead byte.
        switch (c) {
            case '&': PutText("&amp;"); ++i; continue;
            case '<': PutText("&lt;"); ++i; continue;
            case '>': PutText("&gt;"); ++i; continue;
            case '\r':
            case '\n': PutChar('\n'); ++i; continue;
            case '"':
                PutText(attribute ? "&quot;" : "\"");
                ++i;
                continue;
            case '\'':
                PutText(attribute ? "&apos;" : "'");
                ++i;
                continue;
            default: break;
        }
        bool replace = false;
        int length = XmlCharLength(p + i, n - i, replace);
        if (length > 0) {
            for (int k = 0; k < length; ++k) PutChar(char(p[i + k]));
            i += length;
        } else {
            if (replace) PutText("\xEF\xBF\xBD");
            // Zero stands for one forbidden byte, a negative length for that many bytes: 01 skips
            // one, U+FFFE skips three.
            i += length == 0 ? 1 : -length;
        }
    }
}

void XMLFileWriter::WriteText(const String8& text) {
    if (bookMode) {
        bool onlyBlanks = true;
        for (int i = 0; i < text.Length() && onlyBlanks; ++i) onlyBlanks = IsBlankChar(text[i]);
        // Returning before paragraphPending is cleared lets the next real text still open the
        // paragraph.
        if (onlyBlanks) return;
        if (paragraphPending) {
            paragraphPending = false;
            PutText("\n\n");
        } else {
            // Further text in the same paragraph is set off from what precedes it by one blank.
            PutChar(' ');
        }
        for (int i = 0; i < text.Length(); ++i) PutChar(IsLineBreakChar(text[i]) ? '\n' : text[i]);
        return;
    }
    CloseStartTag();
    WriteEscaped(text, false);
    // Set for an empty text too, which puts the end tag directly behind the start tag.
    hasText = true;
}

// Nothing is escaped, and neither the open start tag nor hasText is touched. For content inside an
// element, call CloseStartTag first.
void XMLFileWriter::WriteRawText(const String8& text) {
    for (int i = 0; i < text.Length(); ++i) PutChar(IsLineBreakChar(text[i]) ? '\n' : text[i]);
}

void XMLFileWriter::WriteDoctype(const String8& name) {
    PutText("\n<!DOCTYPE ");
    PutText(name);
    PutChar('>');
}

// The element is complete at once, so depth stays as it is, no EndElement belongs to it and it can
// take no attributes.
void XMLFileWriter::WriteEmptyElement(const String8& name) {
    CloseStartTag();
    PutIndentedLine(depth);
    PutChar('<');
    PutText(name);
    PutText("/>");
}

void XMLFileWriter::WriteAttribute(const String8& name, const String8& value) {
    if (bookMode) {
        WriteBookAttribute(name, value);
        return;
    }
    PutChar(' ');
    PutText(name);
    PutText("=\"");
    WriteEscaped(value, true);
    PutChar('"');
}

void XMLFileWriter::WriteBookAttribute(const String8& name, const String8& value) {
    // A blank line cannot carry attributes, so the pending paragraph gets its marker now: an
    // attribute x of 1 gives ::p x=1.
    if (paragraphPending) {
        PutText("\n\n::p");
        paragraphPending = false;
    }
    PutChar(' ');
    PutText(name);
    PutChar('=');
    if (value.IsEmpty()) return;
    bool plain = true;
    for (int i = 0; i < value.Length() && plain; ++i) plain = IsBookWordChar(value[i]);
    if (plain) {
        PutText(value);
        return;
    }
    PutChar('"');
    for (int i = 0; i < value.Length(); ++i) {
        // Inside quotes a backslash goes before each quote and each backslash, so neither can be
        // taken for the end of the value.
        if (value[i] == '\\' || value[i] == '"') PutChar('\\');
        PutChar(value[i]);
    }
    PutChar('"');
}

void XMLFileWriter::WriteAttributeIfNotEmpty(const String8& name, const String8& value) {
    if (!value.IsEmpty()) WriteAttribute(name, value);
}

void XMLFileWriter::WriteAttributeBool(const String8& name, bool value) {
    WriteAttribute(name, String8(value ? "1" : "0"));
}

void XMLFileWriter::WriteAttributeBoolIfNot(const String8& name, bool value, bool defaultValue) {
    // The default leaves no attribute behind, so whoever reads the output must assume the same
    // default.
    if (value != defaultValue) WriteAttributeBool(name, value);
}

void XMLFileWriter::WriteAttributeInt(const String8& name, int value) {
    String8 text;
    text.AppendInt(value);
    WriteAttribute(name, text);
}

void XMLFileWriter::WriteAttributeIntIfNot(const String8& name, int value, int defaultValue) {
    if (value != defaultValue) WriteAttributeInt(name, value);
}

void XMLFileWriter::WriteAttributeReal(const String8& name, int decimals, double value) {
    String8 text;
    text.AppendReal(value, decimals);
    WriteAttribute(name, text);
}

void XMLFileWriter::WriteAttributeRealIfNot(const String8& name, int decimals, double value, double defaultValue) {
    // The comparison is exact and comes before rounding: 0.5001 against a default of 0.5 is
    // written even with two decimals.
    if (value != defaultValue) WriteAttributeReal(name, decimals, value);
}

// Reads exactly three bytes from rgb; 255, 128, 0 becomes #FF8000.
void XMLFileWriter::WriteAttributeColor(const String8& name, const uint8_t* rgb) {
    String8 text("#");
    for (int i = 0; i < 3; ++i) text.AppendHexByte(rgb[i]);
    WriteAttribute(name, text);
}

void XMLFileWriter::WriteAttributePointList(const String8& name, const List& points, int boardSize) {
    String8 text;
    int count = 0;
    for (int64_t p : points) {
        // The break is placed before a point, not after one, so 25 points give a single line
        // without a trailing LF and the 26th starts the second.
        if (count > 0 && count % kPointsPerLine == 0) text.AppendChar('\n');
        text.AppendPoint(int(p), boardSize);
        ++count;
    }
    WriteAttribute(name, text);
}

void XMLFileWriter::WriteAttributePointListIfNotEmpty(const String8& name, const List& points, int boardSize) {
    if (!points.IsEmpty()) WriteAttributePointList(name, points, boardSize);
}

void XMLFileWriter::WriteAttributePointSet(const String8& name, const PointSet& points, int boardSize) {
    List members;
    points.ToList(members);
    WriteAttributePointList(name, members, boardSize);
}

void XMLFileWriter::WriteAttributePointSetIfNotEmpty(const String8& name, const PointSet& points, int boardSize) {
    if (!points.IsEmpty()) WriteAttributePointSet(name, points, boardSize);
}

void XMLFileWriter::WriteAttributeLangString(const String8& name, const LangString& value) {
    // The fixed order makes the output independent of how the text stores its languages. A
    // language absent from this table is not written, so a new one has to be added here.
    static constexpr int kOrder[] = {0, 28, 9, 4, 7, 10, 12, 16, 17, 18, 21, 19, 22, 25, 29, 23, 31};
    LanguageSet present = value.GetLanguages();
    for (int language : kOrder) {
        if (!present.Contains(language)) continue;
        if (language == kLanguageNeutral) {
            WriteAttribute(name, value.Get(language));
            continue;
        }
        String8 qualified(name);
        qualified.AppendChar('_');
        qualified.Append(LanguageShortCode(language));
        WriteAttribute(qualified, value.Get(language));
    }
}

// Only a pointer to the writer is kept, so the writer must outlive this object. Nested scopes end
// in reverse order, which matches the writer's stack of names.
XMLElement::XMLElement(const String8& name, XMLFileWriter& writer, const String8* className, const String8* id)
    : m_writer(&writer) {
    writer.StartElement(name, className, id);
}

XMLElement::~XMLElement() { m_writer->EndElement(); }
