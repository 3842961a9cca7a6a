#pragma once
// StyledString: a small builder of rich text with chainable steps. It holds a text
// document of character and block formats together with the font name and size in which
// further text is set. The font of a character is its family, pixel size, weight and
// slant; setting a font over a range replaces those four and keeps the rest (links,
// colours). Main thread only.
//
// Texts are data: they go in as plain characters, never as markup, so nothing in them
// can load a resource or make a link.

#include <QString>
#include <memory>

#include "core/base/regex_scanner.h"

class QTextCharFormat;
class QTextDocument;

class StyledString {
public:
    // Empty text; the system font's name at the standard size.
    StyledString();
    ~StyledString();
    StyledString(StyledString&& other) noexcept;
    StyledString& operator=(StyledString&& other) noexcept;

    // The text without character formats; the system font at the standard size for
    // later steps.
    static StyledString initWithText(const QString& text);
    // The text in the named font; a name that no installed font has leaves the text
    // without a font of its own.
    static StyledString initWithTextFont(const QString& text, const QString& fontName, double fontSize);
    // The text, then the other's runs.
    static StyledString prependText(const QString& text, const StyledString& other);

    // Grows the size; when the named font exists it is set over the whole text.
    StyledString& larger(double delta);
    // The font (or the system font of the size) in bold over the whole text.
    StyledString& bold();
    // Every paragraph gets margins of x on both sides and half of x above and below;
    // block formats set earlier are replaced.
    StyledString& indented(double x);
    // Every stretch of at least one character between the delimiters becomes italic in
    // this object's font and loses its delimiters. Matches are found once, before any
    // change; "[" and "]" of the delimiters are taken literally.
    StyledString& italicizeBetween(const QString& start, const QString& end);
    StyledString& appendText(const QString& text);
    StyledString& appendStyled(const StyledString& other);

    // The document adapter the regular-expression scanner edits.
    struct DocumentText {
        QTextDocument* document = nullptr;  // null: an empty piece
        std::u16string PlainText() const;
        void Replace(int32_t location, int32_t length, const DocumentText& piece);
    };
    // The handler of one match of italicizeBetween (the range in current positions).
    void applyMatchStyle(RegexRange range, RegexScanner<DocumentText>& scanner, const QString& end,
                         const QString& start);

    QTextDocument* attrString() const { return m_attrString.get(); }
    void setAttrString(std::unique_ptr<QTextDocument> document);
    // The plain text, paragraph breaks as "\n".
    QString plainText() const;

    QString fontName;
    double fontSize;

private:
    std::unique_ptr<QTextDocument> m_attrString;
    // The italic font while italicizeBetween runs.
    std::unique_ptr<QTextCharFormat> m_matchFormat;
};

// Whether an installed font answers to the name.
bool StyledFontExists(const QString& name);
