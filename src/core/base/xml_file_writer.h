#pragma once
// XMLFileWriter: writes XML as indented text (one TAB per level) to a file, or into a text
// in memory (its own constructor, so no file name is ever taken for memory). Start tags are closed lazily, so an element's text
// follows its start tag on the same line. Text and attribute values are escaped; characters
// XML cannot carry (C0 controls other than TAB, LF and CR, broken UTF-8, U+FFFE and U+FFFF)
// never reach the output, so every file stays well-formed.
//
// Book mode writes the line-oriented book markup instead: "::name(class#id)" element lines
// with name=value attributes, and paragraphs separated by blank lines.
//
// At most 10 elements are open at once: a deeper start, or an end without a start, is
// refused and fails the write. Only Close() completes a file: a writer destroyed without
// it (an exception while writing) leaves the old file in place.

#include <memory>

#include "core/base/file_stream.h"
#include "core/base/string8.h"

class LangString;
class List;
class PointSet;

class XMLFileWriter {
public:
    static constexpr int kMaxDepth = 10;

    // Opens the path for writing and, unless noHeader, writes the declaration (book mode:
    // the book header).
    explicit XMLFileWriter(const String8& path, bool bookMode = false, bool noHeader = false);
    // The same into memory; GetOutputString answers what was written.
    explicit XMLFileWriter(FileStream::TextOutput, bool bookMode = false, bool noHeader = false);
    // Drops the output of a file writer that was not closed.
    ~XMLFileWriter();
    XMLFileWriter(const XMLFileWriter&) = delete;
    XMLFileWriter& operator=(const XMLFileWriter&) = delete;

    bool IsOpen() const { return !m_closed && m_stream->IsOpen(); }
    FileStream& Stream() { return *m_stream; }

    void WriteHeader();
    // Writes one LF and closes the stream, which puts a saved file in place; false when
    // anything written was lost or refused.
    bool Close();
    // Closes the in-memory stream and answers everything written.
    const String8& GetOutputString();

    void StartElement(const String8& name, const String8* className = nullptr, const String8* id = nullptr);
    void EndElement();
    void WriteText(const String8& text);
    void WriteRawText(const String8& text);
    void WriteDoctype(const String8& name);
    void NewLine();
    void CloseStartTag();
    void WriteEmptyElement(const String8& name);

    // Attributes belong to the start tag just written: call them before any text or child.
    void WriteAttribute(const String8& name, const String8& value);
    void WriteAttributeIfNotEmpty(const String8& name, const String8& value);
    void WriteAttributeBool(const String8& name, bool value);
    void WriteAttributeBoolIfNot(const String8& name, bool value, bool defaultValue);
    void WriteAttributeInt(const String8& name, int value);
    void WriteAttributeIntIfNot(const String8& name, int value, int defaultValue);
    void WriteAttributeReal(const String8& name, int decimals, double value);
    void WriteAttributeRealIfNot(const String8& name, int decimals, double value, double defaultValue);
    // "#RRGGBB" in upper-case hexadecimal from three bytes red, green, blue.
    void WriteAttributeColor(const String8& name, const uint8_t* rgb);
    // One attribute per language the text holds: the plain name for neutral, name_xx for the others.
    void WriteAttributeLangString(const String8& name, const LangString& text);
    // Point texts without separators, a LF after every 25 points; the list in its order.
    void WriteAttributePointList(const String8& name, const List& points, int boardSize);
    void WriteAttributePointListIfNotEmpty(const String8& name, const List& points, int boardSize);
    void WriteAttributePointSet(const String8& name, const PointSet& points, int boardSize);
    void WriteAttributePointSetIfNotEmpty(const String8& name, const PointSet& points, int boardSize);

    // Writes the text with "&", "<" and ">" as entities, and in attribute form also both
    // quotes; CR and LF each become one LF; characters XML forbids are left out.
    void WriteEscaped(const String8& text, bool attribute);

private:
    void PutText(const String8& text) { m_stream->PutText(text.Text()); }
    void PutText(const char* text) { m_stream->PutText(text); }
    void PutChar(char c) { m_stream->PutChar(c); }
    void PutIndentedLine(int tabs);
    void StartBookElement(const String8& name, const String8* className, const String8* id);
    void WriteBookAttribute(const String8& name, const String8& value);

    std::unique_ptr<FileStream> m_stream;
    bool m_closed = false;

    bool hasText = false;
    bool startTagOpen = false;
    bool bookMode = false;
    bool paragraphPending = false;
    int32_t depth = 0;
    int32_t refusedDepth = 0;  // starts past kMaxDepth still to be matched by their ends
    String8 names[kMaxDepth];
};

// Starts an element on a writer and ends it when the scope closes.
class XMLElement {
public:
    XMLElement(const String8& name, XMLFileWriter& writer, const String8* className = nullptr,
               const String8* id = nullptr);
    XMLElement(const char* name, XMLFileWriter& writer) : XMLElement(String8(name), writer) {}
    ~XMLElement();
    XMLElement(const XMLElement&) = delete;
    XMLElement& operator=(const XMLElement&) = delete;

private:
    XMLFileWriter* m_writer;
};
