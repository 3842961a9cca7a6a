#pragma once
// TextRun: a range [start, end) of a paragraph's code points with one kind of meaning
// (a style, a font, a link, a board point, an inline diagram or image, or an element
// the markup parser left for the paragraph element to resolve). The paragraph owns its
// runs and clones them when it is copied.

#include <cstdint>

#include "core/base/string8.h"
#include "core/board/point.h"
#include "core/book/go_diagram.h"
#include "core/book/image.h"

namespace Book {

class Paragraph;

class TextRun {
public:
    TextRun(int start, int end) : start(start), end(end) {}
    TextRun(const TextRun& other) = default;
    TextRun& operator=(const TextRun&) = delete;
    virtual ~TextRun() = default;

    // A heap copy with the same range and data; the caller owns it.
    virtual TextRun* Clone() const = 0;
    virtual bool IsTappable() const { return false; }
    // The book markup that opens (closing false) or closes the run.
    virtual void WriteMarkup(const Paragraph& paragraph, String8& out, bool closing) const;
    virtual void WriteMarkdown(const Paragraph& paragraph, String8& out, bool closing) const;

    int32_t start;
    int32_t end;
};

// Styles: 0 plain (scale only), 1 bold, 2 italic, 3 bold italic, 11 stone icon,
// 19 underline; other values belong to captions, errors and comments.
class TextRunWithStyle final : public TextRun {
public:
    TextRunWithStyle(int start, int end, int style, double scale) : TextRun(start, end), style(style), scale(scale) {}
    TextRunWithStyle(const TextRunWithStyle& other) = default;
    TextRun* Clone() const override { return new TextRunWithStyle(*this); }
    void WriteMarkup(const Paragraph& paragraph, String8& out, bool closing) const override;
    void WriteMarkdown(const Paragraph& paragraph, String8& out, bool closing) const override;

    int32_t style;
    double scale;
};

class TextRunWithFont final : public TextRun {
public:
    TextRunWithFont(int start, int end, const String8& fontName) : TextRun(start, end), fontName(fontName) {}
    TextRunWithFont(const TextRunWithFont& other) = default;
    TextRun* Clone() const override { return new TextRunWithFont(*this); }

    String8 fontName;
};

class TextRunWithLink final : public TextRun {
public:
    TextRunWithLink(int start, int end, const String8& target, bool valid)
        : TextRun(start, end), target(target), valid(valid) {}
    TextRunWithLink(const TextRunWithLink& other) = default;
    TextRun* Clone() const override { return new TextRunWithLink(*this); }
    bool IsTappable() const override { return true; }

    String8 target;
    bool valid;
};

// Covers the label that replaced a board coordinate; point is (row - 1) * 20 + column.
class TextRunWithPoint final : public TextRun {
public:
    TextRunWithPoint(int start, int end, Point point) : TextRun(start, end), point(point) {}
    TextRunWithPoint(const TextRunWithPoint& other) = default;
    TextRun* Clone() const override { return new TextRunWithPoint(*this); }

    int32_t point;
};

class TextRunWithDiagram final : public TextRun {
public:
    TextRunWithDiagram(int start, int end, const GoDiagram& diagram) : TextRun(start, end), diagram(diagram) {}
    TextRunWithDiagram(const TextRunWithDiagram& other) = default;
    TextRun* Clone() const override { return new TextRunWithDiagram(*this); }
    bool IsTappable() const override { return true; }

    GoDiagram diagram;
};

class TextRunWithImage final : public TextRun {
public:
    TextRunWithImage(int start, int end, const Image& image) : TextRun(start, end), image(image) {}
    TextRunWithImage(const TextRunWithImage& other) = default;
    TextRun* Clone() const override { return new TextRunWithImage(*this); }
    bool IsTappable() const override { return true; }

    Image image;
};

// An element written as an opening tag, text and a closing tag; attributeText is what
// stood between the name and '>', its leading blank included.
class TextRunWithElement final : public TextRun {
public:
    TextRunWithElement(int start, int end, const String8& name, const String8& attributeText)
        : TextRun(start, end), name(name), attributeText(attributeText) {}
    TextRunWithElement(const TextRunWithElement& other) = default;
    TextRun* Clone() const override { return new TextRunWithElement(*this); }

    String8 name;
    String8 attributeText;
};

// A target beginning "http", "mailto" or "kovaldi" (exact case) leaves the book.
bool IsExternalLink(const String8& target);
bool IsExternalLink(const TextRunWithLink& run);

}  // namespace Book
