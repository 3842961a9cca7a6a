/*
 * Pulls tags one at a time from a character stream and answers typed questions about the
 * attributes of the tag last read. NextChild keeps a start tag's raw attribute text and restarts
 * the collected text; that text is decoded at the end tags read later, so a caller reads on to the
 * end tag before using GetText. GetAttribute scans the raw attributes for one name, and the typed
 * getters convert what it finds. A "dudezo" instruction sets bookMode: NextChild then returns
 * false, and attribute lookups search TAB-separated book fields instead.
 */
#include "core/base/xml_reader.h"

#include <cstring>

#include "core/base/list.h"
#include "core/base/point_set.h"

namespace {

struct Entity {
    const char* name;  // between "&" and ";"
    char value;
};
constexpr Entity kEntities[] = {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"apos", '\''}, {"quot", '"'}};

// Points of a value written by the XML writer: coordinates, optionally separated.
Point NextPoint(const String8& value, int& pos, int boardSize, bool alsoLineBreaks) {
    // At most one separator is skipped per point; whatever follows it is left to ParsePoint.
    if (pos < value.Length()) {
        char c = value[pos];
        if (c == ',' || c == '-' || c == ':' || c == ';' || (alsoLineBreaks && IsLineBreakChar(c))) ++pos;
    }
    return value.ParsePoint(pos, boardSize, true, false);
}

}  // namespace

XMLReader::XMLReader(const String8& path) : m_stream(std::make_unique<FileStream>(path, FileStream::kModeRead)) {}

XMLReader::XMLReader(const char* textSource) : m_stream(std::make_unique<FileStream>(textSource)) {}

std::unique_ptr<XMLReader> XMLReader::InitFromText(const char* textSource) {
    return std::unique_ptr<XMLReader>(new XMLReader(textSource));
}

XMLReader::~XMLReader() = default;

void XMLReader::DecodeEntities(String8& value, int from) {
    int n = value.Length();
    if (from < 0) from = 0;
    if (from >= n) return;
    char* bytes = value.Buffer();
    size_t rest = size_t(n - from);
    // A complete entity needs both characters, so a value lacking either one skips the
    // byte-by-byte pass.
    if (!std::memchr(bytes + from, '&', rest) || !std::memchr(bytes + from, ';', rest)) return;
    // In place: every replacement is shorter than what it replaces.
    int out = from;
    // "a&lt;b" has "&" at 1 and ";" at 4: "<" is written at 1, i resumes at 5, and the value is
    // cut to 3 bytes. A decoded character is not scanned again, so "&amp;lt;" becomes "&lt;" and
    // must not be passed through here twice.
    for (int i = from; i < n; ++i) {
        char c = bytes[i];
        if (c == '&') {
            for (const Entity& e : kEntities) {
                int length = int(std::strlen(e.name));
                int end = i + 1 + length;
                // The test of end comes first because it keeps both the comparison and bytes[end]
                // inside the value.
                if (end < n && std::memcmp(bytes + i + 1, e.name, size_t(length)) == 0 && bytes[end] == ';') {
                    c = e.value;
                    i = end;
                    break;
                }
            }
        }
        bytes[out++] = c;
    }
    value.Truncate(out);
}

bool XMLReader::ReadTag(String8& name, String8& attributes, bool& selfClosing) {
    name.Clear();
    attributes.Clear();
    selfClosing = false;
    int c = GetChar();
    while (c >= 0 && !IsNameStart(c)) c = GetChar();
    if (c < 0) return false;
    while (c >= 0 && IsNameChar(c)) {
        name.AppendChar(char(c));
        c = GetChar();
    }
    // The quote state matters only for "/": inside quotes it is kept as part of the value, outside
    // it marks the tag as self-closing and is dropped.
    bool inDouble = false, inSingle = false;
    for (; c >= 0; c = GetChar()) {
        if (c == '>') return true;  // also inside quotes
        if (c == '"' && !inSingle) inDouble = !inDouble;
        else if (c == '\'' && !inDouble) inSingle = !inSingle;
        else if (c == '/' && !inDouble && !inSingle) {
            selfClosing = true;
            continue;
        }
        attributes.AppendChar(char(c));
    }
    // The input ended before ">", so name and attributes may be partly filled.
    return false;
}

// True means that ">" was reached, not that the mode changed; callers test bookMode for that.
bool XMLReader::ReadProcessingInstruction() {
    String8 name;
    bool nameEnded = false;
    for (int c = GetChar(); c >= 0; c = GetChar()) {
        if (c == '>') {
            // The name counts only when a blank ended it inside the instruction.
            if (nameEnded && !name.EqualsText("xml") && name.EqualsText("dudezo")) bookMode = true;
            return true;
        }
        if (nameEnded) continue;
        if (IsBlankChar(char(c))) nameEnded = true;
        else if (IsLetterChar(char(c))) name.AppendChar(char(c));
    }
    return false;
}

bool XMLReader::NextChild(const char* parent) {
    // This method changes `text` itself, so a later ShowLevelText must copy its level afresh
    // instead of appending to what it finds.
    mirroredLevel = -1;
    for (;;) {
        int c = GetChar();
        if (c < 0) return false;
        if (c != '<') {
            if (collectingText) text.AppendChar(char(c));
            continue;
        }
        c = GetChar();
        if (c < 0) continue;
        bool selfClosing = false;
        if (c == '?') {
            ReadProcessingInstruction();
            if (bookMode) return false;
        } else if (c == '/') {
            String8 dropped;
            if (ReadTag(tagName, dropped, selfClosing)) {
                // Only the text read since the last end tag: decoding all of it again at
                // every end tag cost time quadratic in the input, and decoded twice what
                // an inner end tag had decoded already.
                DecodeEntities(text, decodedLength);
                decodedLength = text.Length();
                // Other end tags do not stop the walk or clear the text. In
                // "<p>one<b>two</b>three</p>" the start of b drops "one", and at the end of p the
                // text is "twothree".
                if (tagName.EqualsText(parent)) {
                    // Characters after the parent's end tag must not be added to its text, which
                    // the caller may still want to read.
                    collectingText = false;
                    return false;
                }
            }
        } else {
            // ReadTag looks for the first name character itself, so the one read here goes back.
            UngetChar(c);
            if (ReadTag(tagName, attributeText, selfClosing)) {
                collectingText = true;
                text.Clear();
                emptyElement = selfClosing;
                // Must go back to 0 together with the cleared text, or the entities at the start
                // of the new text would stay undecoded.
                decodedLength = 0;
                mirroredLevel = -1;
                return true;
            }
        }
    }
}

const String8& XMLReader::GetAttribute(const String8& name) {
    attributeValue.Clear();
    if (bookMode) {
        FindBookAttribute(name, attributeValue);
        return attributeValue;
    }
    const String8& a = attributeText;
    int n = a.Length();
    int pos = 0;
    while (pos < n) {
        while (pos < n && !IsNameStart(static_cast<unsigned char>(a[pos]))) ++pos;
        if (pos >= n) break;
        int nameStart = pos;
        while (pos < n && IsNameChar(static_cast<unsigned char>(a[pos]))) ++pos;
        int nameEnd = pos;
        while (pos < n && IsBlank(a[pos])) ++pos;
        if (pos >= n) break;
        if (a[pos] != '=') {
            ++pos;
            continue;
        }
        ++pos;
        while (pos < n && IsBlank(a[pos])) ++pos;
        // The range stays empty unless a quote follows, so an unquoted value reads as empty.
        int valueStart = pos, valueEnd = pos;
        if (pos < n && (a[pos] == '"' || a[pos] == '\'')) {
            // The whole quoted value is stepped over even when the name is not the wanted one, so
            // name="..." inside a value is not taken for an attribute.
            char quote = a[pos++];
            valueStart = pos;
            while (pos < n && a[pos] != quote) ++pos;
            valueEnd = pos;
            if (pos < n) ++pos;
        }
        if (nameEnd - nameStart == name.Length() &&
            std::memcmp(a.Text() + nameStart, name.Text(), size_t(name.Length())) == 0) {
            attributeValue.AssignChars(a.Text() + valueStart, valueEnd - valueStart);
            // Only the copy is decoded; attributeText stays raw, so asking again does not decode
            // twice.
            DecodeEntities(attributeValue);
            return attributeValue;
        }
    }
    return attributeValue;
}

bool XMLReader::GetAttributeBool(const char* name, bool defaultValue) {
    const String8& value = GetAttribute(name);
    if (value.EqualsText("0")) return false;
    if (value.EqualsText("1")) return true;
    return defaultValue;
}

int XMLReader::GetAttributeInt(const char* name, int defaultValue) {
    const String8& value = GetAttribute(name);
    return value.IsEmpty() ? defaultValue : value.ToInt();
}

double XMLReader::GetAttributeReal(const char* name, double defaultValue) {
    const String8& value = GetAttribute(name);
    return value.IsEmpty() ? defaultValue : value.ToReal();
}

uint32_t XMLReader::GetAttributeColor(const char* name, uint32_t defaultValue) {
    const String8& value = GetAttribute(name);
    // The length test comes first, so value[0] is not read from an empty value.
    if (value.Length() != 7 || value[0] != '#') return defaultValue;
    int pos = 1;
    uint32_t red = uint32_t(ParseHex(value, pos, 2)) & 0xFF;
    uint32_t green = uint32_t(ParseHex(value, pos, 2)) & 0xFF;
    uint32_t blue = uint32_t(ParseHex(value, pos, 2)) & 0xFF;
    // Red ends up in the lowest byte: "#102030" gives 0xFF302010.
    return 0xFF000000u + (blue << 16) + (green << 8) + red;
}

bool XMLReader::GetAttributePointList(const char* name, int boardSize, List& points) {
    points.Clear();
    const String8 value = GetAttribute(name);
    int pos = 0;
    // Reading stops at the first null point; the points found before it stay in the list, and one
    // is enough for true.
    for (Point p = NextPoint(value, pos, boardSize, true); p != kNullPoint; p = NextPoint(value, pos, boardSize, true))
        points.Append(p);
    return !points.IsEmpty();
}

bool XMLReader::GetAttributePointSet(const char* name, int boardSize, PointSet& points) {
    points.Clear();
    const String8 value = GetAttribute(name);
    int pos = 0;
    // Unlike in the list version, NextPoint does not step over a line break here.
    for (Point p = NextPoint(value, pos, boardSize, false); p != kNullPoint; p = NextPoint(value, pos, boardSize, false))
        points.Add(p);
    return !points.IsEmpty();
}
