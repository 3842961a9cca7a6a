/*
 * Builds rich text in a QTextDocument that each object owns, editing it through cursors. The
 * factories fill a new document, the appending steps copy fragments into it, and the styling steps
 * format what is there at that moment, so the order of the chain matters. The font name and size
 * are only remembered values for later steps. Italicizing hands the document to the regex scanner
 * through DocumentText, and each match comes back to applyMatchStyle.
 */
#include "kit/styled_string.h"

#include <QFontDatabase>
#include <QHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <cmath>

#include "kit/kit_fonts.h"
#include "kit/string_bridge.h"

namespace {

// Undo is off so that the many small edits keep no history, and the margin is zero because Qt
// would otherwise inset the text.
std::unique_ptr<QTextDocument> NewDocument() {
    auto document = std::make_unique<QTextDocument>();
    document->setUndoRedoEnabled(false);
    document->setDocumentMargin(0);
    return document;
}

// Family, size, weight and slant as one replacement for a range.
QTextCharFormat FontFormat(const QString& family, double size, bool bold, bool italic) {
    QTextCharFormat format;
    format.setFontFamilies(QStringList{family});
    // Formats get whole pixels, at least 1, while fontSize keeps its fraction: from 12,
    // larger(0.4) sets 12 and a second one, at 12.8, sets 13.
    format.setProperty(QTextFormat::FontPixelSize, std::max(1, int(std::lround(size))));
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(italic);
    return format;
}

// The font of the name, or the system font, at the size.
QString FamilyWithFallback(const QString& name) { return StyledFontExists(name) ? name : SystemFontFamily(); }

// Merging touches just the properties the format carries, so links and colours survive.
void MergeOverAll(QTextDocument* document, const QTextCharFormat& format) {
    QTextCursor cursor(document);
    cursor.select(QTextCursor::Document);
    cursor.mergeCharFormat(format);
}

}  // namespace

bool StyledFontExists(const QString& name) {
    if (name.isEmpty()) return false;
    // Asking the font database costs as much as listing every family; the fonts a
    // process sees are fixed once it has started, as for the kit's system face.
    static QHash<QString, bool> known;
    // Missing names are remembered as well. The table has no lock, which is one reason for staying
    // on the main thread.
    auto found = known.constFind(name);
    if (found != known.constEnd()) return *found;
    const bool exists = QFontDatabase::hasFamily(name);
    known.insert(name, exists);
    return exists;
}

StyledString::StyledString() : fontName(SystemFontFamily()), fontSize(kSystemFontSize), m_attrString(NewDocument()) {}

// Defined here because the header only declares the Qt types, and unique_ptr needs them complete
// to delete them.
StyledString::~StyledString() = default;
// The source is left without a document; give it a new one by assignment or setAttrString before
// using it again.
StyledString::StyledString(StyledString&& other) noexcept = default;
StyledString& StyledString::operator=(StyledString&& other) noexcept = default;

StyledString StyledString::initWithText(const QString& text) {
    StyledString result;
    QTextCursor(result.m_attrString.get()).insertText(text, QTextCharFormat());
    return result;
}

StyledString StyledString::initWithTextFont(const QString& text, const QString& fontName, double fontSize) {
    StyledString result;
    result.fontName = fontName;
    result.fontSize = fontSize;
    QTextCharFormat format;
    // An unknown name is still remembered in fontName, though the text gets no font; a later
    // bold() then falls back to the system font.
    if (StyledFontExists(fontName)) format = FontFormat(fontName, fontSize, false, false);
    QTextCursor(result.m_attrString.get()).insertText(text, format);
    return result;
}

StyledString StyledString::prependText(const QString& text, const StyledString& other) {
    // Later steps on the result use the system font and size; those of the other string are not
    // taken over.
    StyledString result = initWithText(text);
    result.appendStyled(other);
    return result;
}

StyledString& StyledString::larger(double delta) {
    fontSize += delta;
    // This sets normal weight and no slant, so larger() after bold() removes the bold. Without the
    // font only the remembered size changes.
    if (StyledFontExists(fontName)) MergeOverAll(m_attrString.get(), FontFormat(fontName, fontSize, false, false));
    return *this;
}

StyledString& StyledString::bold() {
    MergeOverAll(m_attrString.get(), FontFormat(FamilyWithFallback(fontName), fontSize, true, false));
    return *this;
}

StyledString& StyledString::indented(double x) {
    QTextBlockFormat format;
    format.setLeftMargin(x);
    format.setTextIndent(0);
    format.setRightMargin(x);
    format.setTopMargin(x * 0.5);
    format.setBottomMargin(x * 0.5);
    QTextCursor cursor(m_attrString.get());
    cursor.select(QTextCursor::Document);
    cursor.setBlockFormat(format);
    return *this;
}

StyledString& StyledString::italicizeBetween(const QString& start, const QString& end) {
    // The lazy ".+?" stops at the nearest end: "[i]a[/i] b [i]c[/i]" gives two matches, not one
    // long one.
    QString pattern = start + QStringLiteral(".+?") + end;
    // Brackets are the only characters escaped; others with a meaning in patterns, such as "(" or
    // "*", keep it, so delimiters should avoid them.
    pattern.replace(QLatin1Char('['), QStringLiteral("\\["));
    pattern.replace(QLatin1Char(']'), QStringLiteral("\\]"));
    String8 pattern8;
    String8FromQString(pattern, pattern8);
    RegexScanner<DocumentText> scanner(DocumentText{m_attrString.get()});
    // One edit block: inside it a cursor move does not lay the paragraph out again, which
    // would make every match cost the length of the text.
    QTextCursor edits(m_attrString.get());
    edits.beginEditBlock();
    // The font is looked up once for all matches.
    m_matchFormat = std::make_unique<QTextCharFormat>(FontFormat(FamilyWithFallback(fontName), fontSize, false, true));
    scanner.forEachMatch(pattern8,
                         [&](RegexRange range) { applyMatchStyle(range, scanner, end, start); });
    // Dropped at once, since it holds the font of this run and fontName or fontSize may change
    // before the next.
    m_matchFormat.reset();
    edits.endEditBlock();
    return *this;
}

void StyledString::applyMatchStyle(RegexRange range, RegexScanner<DocumentText>& scanner, const QString& end,
                                   const QString& start) {
    QTextCursor cursor(m_attrString.get());
    cursor.setPosition(range.location);
    cursor.setPosition(range.location + range.length, QTextCursor::KeepAnchor);
    // Outside italicizeBetween there is no prepared format, so one is built from the current font.
    cursor.mergeCharFormat(m_matchFormat ? *m_matchFormat : FontFormat(FamilyWithFallback(fontName), fontSize, false, true));
    // The end goes first so that the start of the range stays where it was.
    const int32_t n = int32_t(end.size());
    const int32_t m = int32_t(start.size());
    // For "[i]hello[/i]" at 10, length 12, this removes the 4 characters from 18, then the 3 from
    // 10, leaving "hello" at 10.
    scanner.replaceRange(RegexRange{range.location + range.length - n, n}, DocumentText{});
    scanner.replaceRange(RegexRange{range.location, m}, DocumentText{});
}

// The new text gets the current font in normal weight, even after bold().
StyledString& StyledString::appendText(const QString& text) { return appendStyled(initWithTextFont(text, fontName, fontSize)); }

StyledString& StyledString::appendStyled(const StyledString& other) {
    if (other.m_attrString->isEmpty()) return *this;
    QTextCursor cursor(m_attrString.get());
    // A new cursor stands at the start of the document, so it must be moved before inserting.
    cursor.movePosition(QTextCursor::End);
    cursor.insertFragment(QTextDocumentFragment(other.m_attrString.get()));
    return *this;
}

// Takes ownership and deletes the old document, so pointers obtained from attrString() before are
// dead. Null is replaced by an empty document, because the other methods use it unchecked.
void StyledString::setAttrString(std::unique_ptr<QTextDocument> document) {
    m_attrString = document ? std::move(document) : NewDocument();
}

QString StyledString::plainText() const { return m_attrString->toPlainText(); }

// Regex offsets serve as cursor positions unchanged: both count UTF-16 units, with one for a
// paragraph break.
std::u16string StyledString::DocumentText::PlainText() const {
    if (document == nullptr) return {};
    const QString text = document->toPlainText();
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size()));
}

void StyledString::DocumentText::Replace(int32_t location, int32_t length, const DocumentText& piece) {
    QTextCursor cursor(document);
    cursor.setPosition(location);
    cursor.setPosition(location + length, QTextCursor::KeepAnchor);
    // An empty piece means deletion, which is how the delimiters vanish; otherwise the fragment
    // takes the place of the selection.
    if (piece.document == nullptr || piece.document->isEmpty()) {
        cursor.removeSelectedText();
    } else {
        cursor.insertFragment(QTextDocumentFragment(piece.document));
    }
}
