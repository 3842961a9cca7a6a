// The rich-text builder: fonts of the steps, the paragraph indents and the italic markup.

#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "kit/kit_fonts.h"
#include "kit/styled_string.h"
#include "kit_test_app.h"

namespace {

// The format of the character at the index.
QTextCharFormat StyledCharAt(const StyledString& text, int index) {
    // QTextCursor reports the format of the character before its position, so index 0 is read from
    // position 1.
    QTextCursor cursor(text.attrString());
    cursor.setPosition(index + 1);
    return cursor.charFormat();
}

// Gives 0 when no pixel size is set, so tests for a missing font ask hasProperty instead.
int StyledPixelSize(const QTextCharFormat& format) { return format.property(QTextFormat::FontPixelSize).toInt(); }

struct ItalicCase {
    const char* name;
    const char* text;
    const char* start;
    const char* end;
    const char* result;
    const char* italic;  // 'i' under each italic character of the result
};

// A run needs at least one character between its delimiters: "x____y" has none and stays, while in
// "x_____y" the fifth underscore is the content and turns italic. Found delimiters are removed, so
// the result is shorter than the text. A start without an end changes nothing.
const ItalicCase kItalicCases[] = {
    {"two words", "a __one__ b __two__ c", "__", "__", "a one b two c", "  iii   iii  "},
    {"four underscores stay", "x____y", "__", "__", "x____y", "      "},
    {"five make one italic underscore", "x_____y", "__", "__", "x_y", " i "},
    {"no end delimiter", "a __open", "__", "__", "a __open", "        "},
    {"across a line break", "a __x\ny__ b", "__", "__", "a x\ny b", "  iii  "},
    {"brackets are literal", "a _[_w_]_ b _x_ c", "_[_", "_]_", "a w b _x_ c", "  i        "},
    {"a pattern that does not compile", "a (b( c", "(", "(", "a (b( c", "       "},
};

TEST(StyledStringTest, ItalicizeBetween) {
    TestApp();
    for (const ItalicCase& c : kItalicCases) {
        SCOPED_TRACE(c.name);
        StyledString text = StyledString::initWithText(QString::fromUtf8(c.text));
        StyledString& same = text.italicizeBetween(QString::fromUtf8(c.start), QString::fromUtf8(c.end));
        EXPECT_EQ(&same, &text);
        ASSERT_EQ(text.plainText(), QString::fromUtf8(c.result));
        for (int i = 0; i < text.plainText().size(); ++i) {
            // A line break separates two blocks of the document and is no character with a font of
            // its own, so it is skipped. It still takes up a place in the italic row.
            if (text.plainText()[i] == QLatin1Char('\n')) continue;
            SCOPED_TRACE(i);
            const QTextCharFormat format = StyledCharAt(text, i);
            EXPECT_EQ(format.fontItalic(), c.italic[i] == 'i');
            if (c.italic[i] == 'i') EXPECT_EQ(StyledPixelSize(format), int(kSystemFontSize));
        }
    }
}

TEST(StyledStringTest, ItalicRunsTakeTheObjectsFont) {
    TestApp();
    StyledString text = StyledString::initWithText(QStringLiteral("a "));
    StyledString big = StyledString::initWithText(QStringLiteral("__B__ c"));
    // Gives the appended part a bold font of 13 + 4 = 17 pixels, while the string it joins keeps
    // its own plain 13.
    big.larger(4).bold();
    text.appendStyled(big);
    text.italicizeBetween(QStringLiteral("__"), QStringLiteral("__"));
    ASSERT_EQ(text.plainText(), QStringLiteral("a B c"));
    const QTextCharFormat italic = StyledCharAt(text, 2);
    EXPECT_TRUE(italic.fontItalic());
    // The run was bold and 17 pixels before. Italicizing sets the font of the object the call is
    // made on, not a slanted form of the font already there.
    EXPECT_EQ(italic.fontWeight(), QFont::Normal);
    EXPECT_EQ(StyledPixelSize(italic), 13);
    EXPECT_EQ(italic.fontFamilies().toStringList(), QStringList{SystemFontFamily()});
    // The text around the run keeps its font.
    const QTextCharFormat after = StyledCharAt(text, 4);
    EXPECT_FALSE(after.fontItalic());
    EXPECT_EQ(after.fontWeight(), QFont::Bold);
    EXPECT_EQ(StyledPixelSize(after), 17);
    EXPECT_FALSE(StyledCharAt(text, 0).hasProperty(QTextFormat::FontPixelSize));
}

TEST(StyledStringTest, FontsOfTheSteps) {
    TestApp();
    StyledString plain = StyledString::initWithText(QStringLiteral("x"));
    EXPECT_EQ(plain.fontName, SystemFontFamily());
    EXPECT_EQ(plain.fontSize, kSystemFontSize);
    // The object knows its font from the start, but the text carries none until a step such as
    // larger sets it.
    EXPECT_FALSE(StyledCharAt(plain, 0).hasProperty(QTextFormat::FontPixelSize));
    EXPECT_EQ(&plain.larger(2), &plain);
    // 13 + 2 = 15, applied to the text already present and not just to text added later.
    EXPECT_EQ(StyledPixelSize(StyledCharAt(plain, 0)), 15);
    plain.bold();
    EXPECT_EQ(StyledCharAt(plain, 0).fontWeight(), QFont::Bold);
    EXPECT_EQ(plain.fontSize, 15);

    // A font name no font answers to: no font on the text, the size grows all the same.
    StyledString unknown = StyledString::initWithTextFont(QStringLiteral("y"), QStringLiteral("No Such Face 57"), 20);
    EXPECT_FALSE(StyledCharAt(unknown, 0).hasProperty(QTextFormat::FontPixelSize));
    unknown.larger(3);
    EXPECT_EQ(unknown.fontSize, 23);
    EXPECT_FALSE(StyledCharAt(unknown, 0).hasProperty(QTextFormat::FontPixelSize));
    // Bold falls back to the system font of the grown size.
    unknown.bold();
    EXPECT_EQ(StyledPixelSize(StyledCharAt(unknown, 0)), 23);
    EXPECT_EQ(StyledCharAt(unknown, 0).fontFamilies().toStringList(), QStringList{SystemFontFamily()});

    StyledString known = StyledString::initWithTextFont(QStringLiteral("z"), SystemFontFamily(), 11);
    EXPECT_EQ(StyledPixelSize(StyledCharAt(known, 0)), 11);
    known.appendText(QStringLiteral("w"));
    EXPECT_EQ(known.plainText(), QStringLiteral("zw"));
    // Appended text takes the current font of the object, here the named one at 11 pixels.
    EXPECT_EQ(StyledPixelSize(StyledCharAt(known, 1)), 11);

    // Builds a new string: the text put in front has no font set, and the characters behind it
    // keep theirs.
    StyledString joined = StyledString::prependText(QStringLiteral("a"), known);
    EXPECT_EQ(joined.plainText(), QStringLiteral("azw"));
    EXPECT_FALSE(StyledCharAt(joined, 0).hasProperty(QTextFormat::FontPixelSize));
    EXPECT_EQ(StyledPixelSize(StyledCharAt(joined, 1)), 11);
}

TEST(StyledStringTest, IndentedReplacesEarlierParagraphStyles) {
    TestApp();
    // The closing line break leaves an empty last block, and the loop below checks that one as
    // well.
    StyledString text = StyledString::initWithText(QStringLiteral("one\ntwo\n"));
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    // A cursor without a selection changes only the block it stands in, so just the first
    // paragraph is centred.
    QTextCursor(text.attrString()).mergeBlockFormat(centred);
    EXPECT_EQ(&text.indented(16), &text);
    for (QTextBlock block = text.attrString()->begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        EXPECT_EQ(format.leftMargin(), 16);
        EXPECT_EQ(format.textIndent(), 0);
        EXPECT_EQ(format.rightMargin(), 16);
        EXPECT_EQ(format.topMargin(), 8);
        EXPECT_EQ(format.bottomMargin(), 8);
        // The alignment must be gone altogether, which shows that the paragraph format is replaced
        // and not merged with the earlier one.
        EXPECT_FALSE(format.hasProperty(QTextFormat::BlockAlignment));
    }
}

}  // namespace
