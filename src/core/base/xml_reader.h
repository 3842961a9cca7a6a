#pragma once
// XMLReader: reads the system's XML files as a flat sequence of tags. A caller walks an
// element by asking for the next child of a named parent, tests its name, reads its
// attributes and, after reading on to its end tag, its text:
//
//     while (reader.NextChild("tu")) {
//         if (reader.IsElement("seg")) { reader.NextChild("seg"); Use(reader.GetText()); }
//     }
//
// There is no tree and no validation. The reader knows start and end tags, processing
// instructions, values in double or single quotes and the five predefined entities; it
// expands nothing else (no document type, no numeric references), so outside input cannot
// make it expand entities. A self-closing tag reads like a start tag. Malformed input never
// stops it: the end of the input ends every loop with false.
//
// A "dudezo" processing instruction switches to book mode, which reads the book markup
// that XMLFileWriter writes in its book mode (ReadBookElement).

#include <cstdint>
#include <memory>

#include "core/base/file_stream.h"
#include "core/base/string8.h"
#include "core/settings/lang_string.h"
#include "core/settings/language_set.h"

class List;
class PointSet;

class XMLReader {
public:
    static constexpr int kMaxDepth = 10;

    // An unopenable path gives a reader that finds nothing.
    explicit XMLReader(const String8& path);
    // Reads the zero-terminated text, which must outlive the reader.
    static std::unique_ptr<XMLReader> InitFromText(const char* text);
    virtual ~XMLReader();
    XMLReader(const XMLReader&) = delete;
    XMLReader& operator=(const XMLReader&) = delete;

    bool IsOpen() const { return m_stream->IsOpen(); }

    // Reads on to the next start tag, at any depth (true), or to the end tag named parent
    // (false; also at the end of the input). Text is collected from each start tag on.
    bool NextChild(const char* parent);
    bool IsElement(const char* name) const { return tagName.EqualsText(name); }
    const String8& GetTagName() const { return tagName; }
    const String8& GetText() const { return text; }
    // The start tag NextChild answered closes itself ("<cond/>"): no end tag follows, so
    // reading on to one would run past the element.
    bool IsEmptyElement() const { return emptyElement; }
    bool IsBookMode() const { return bookMode; }

    // The value of an attribute of the current tag, or the empty text; valid until the
    // next attribute query.
    const String8& GetAttribute(const String8& name);
    const String8& GetAttribute(const char* name) { return GetAttribute(String8(name)); }
    // "0" false, "1" true, anything else the default.
    bool GetAttributeBool(const char* name, bool defaultValue);
    // The default only for an empty value; a value without digits gives 0.
    int GetAttributeInt(const char* name, int defaultValue);
    double GetAttributeReal(const char* name, double defaultValue);
    // "#RRGGBB" (either case) as 0xFF000000 + blue << 16 + green << 8 + red; else the default.
    uint32_t GetAttributeColor(const char* name, uint32_t defaultValue);
    bool GetAttributePointList(const char* name, int boardSize, List& points);
    bool GetAttributePointSet(const char* name, int boardSize, PointSet& points);
    // Book mode: every field name_xx=value whose name before "_" is the given one.
    const LangString& GetAttributeLangString(const char* name);

    // --- Event walk over the element stack (at most 10 open elements) ---
    bool NextNode(const char* parent, String8& name, bool& isStart);
    int Depth() const { return depth - 1; }
    void PushLevel() { ++depth; }
    void PopLevel() { --depth; }

    // --- Book markup ---
    bool ReadBookElement(String8& name, String8& className, String8& id, String8& attributes, String8& elementText);
    void SetAttributesFromText(const String8& markup);
    bool ReadQuotedValue(String8& value);
    void SkipBlanks();
    bool GetPointAttributes(String8& out);
    bool GetLanguageAttributes(LangString& out);
    const LanguageSet& GetLanguages() const { return languages; }

    static bool IsBlank(int c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }
    static bool IsNameStart(int c) { return IsLetterChar(char(c)) || c == ':' || c == '_'; }
    static bool IsNameChar(int c) {
        return IsNameStart(c) || IsDigitChar(char(c)) || c == '-' || c == '.';
    }
    static bool IsNameValueField(const String8& field);
    // Replaces the five predefined entities from the byte `from` on; any other "&" stays.
    static void DecodeEntities(String8& text, int from = 0);

private:
    explicit XMLReader(const char* text);
    int GetChar() { return m_stream->GetChar(); }
    void UngetChar(int c) { m_stream->UngetChar(c); }
    // Reads a tag after "<" or "</"; false at the end of the input.
    bool ReadTag(String8& name, String8& attributes, bool& selfClosing);
    bool ReadProcessingInstruction();
    bool ReadBookParagraph(String8& out);
    bool ReadBookHeader(String8& name, String8& className, String8& id);
    void ReadBookWords(String8& attributes, String8& elementText);
    // Book mode: the value of the first TAB-separated field name=value with a value.
    bool FindBookAttribute(const String8& name, String8& value) const;
    // NextNode: makes `text` the decoded text of an element level.
    void ShowLevelText(int level);
    void ClearLevelText(int level);

    std::unique_ptr<FileStream> m_stream;
    String8 tagName;
    String8 attributeText;
    String8 attributeValue;
    LangString langValue;
    String8 text;
    int32_t decodedLength = 0;  // the part of `text` whose entities are decoded
    // NextNode: the level whose text `text` shows, and how many of its bytes; -1 for none.
    int32_t mirroredLevel = -1;
    int32_t mirroredBytes = 0;
    bool collectingText = true;
    bool emptyElement = false;
    bool bookMode = false;
    LanguageSet languages;
    int32_t depth = 0;
    String8 openNames[kMaxDepth];
    String8 openAttributes[kMaxDepth];
    String8 openTexts[kMaxDepth];
};
