/*
 * Checks the conversions between String8 and QString, the lookup of control and translated texts,
 * and the unpacking of colours. The two string directions treat a NUL differently: reading a
 * String8 goes by its length, while filling one stops at the first NUL. Invalid input differs too,
 * as bad UTF-8 gives a null QString but a lone surrogate only cuts the text short.
 */
#include "kit/string_bridge.h"

#include <gtest/gtest.h>

#include <string>

#include "kit/color_bridge.h"

namespace {

// Passes the length along with the bytes, so a case can contain a NUL.
String8 Bytes(const std::string& bytes) {
    String8 text;
    text.AssignChars(bytes.data(), int(bytes.size()));
    return text;
}

TEST(StringBridge, CoreTextToStringUsesTheLengthNotTheTerminator) {
    // The count of 5 is needed: built from the literal alone, the std::string would end at the
    // NUL.
    QString s = QStringFromString8(Bytes(std::string("ab\0cd", 5)));
    ASSERT_EQ(s.size(), 5);
    EXPECT_EQ(s.at(2), QChar(0));
    EXPECT_EQ(s.mid(3), QStringLiteral("cd"));
}

TEST(StringBridge, CoreTextToStringDecodesUTF8) {
    struct Case {
        const char* name;
        std::string bytes;
        QString expected;  // null when the bytes are not valid UTF-8
    };
    const Case cases[] = {
        {"empty is an empty string, not null", "", QStringLiteral("")},
        {"ascii", "Kovaldi", QStringLiteral("Kovaldi")},
        {"Chinese", "\xE9\xBB\x91\xE7\x99\xBD", QString::fromUtf8("黑白")},
        {"outside the basic plane", "\xF0\x9F\x98\x80", QString::fromUtf8("😀")},
        {"a byte-order mark is kept", "\xEF\xBB\xBFx", QString(QChar(0xFEFF)) + u'x'},
        {"lone lead byte", "a\xC3", QString()},
        {"stray continuation byte", "\x80", QString()},
        {"overlong form", "\xC0\x80", QString()},
        {"encoded surrogate", "\xED\xA0\x80", QString()},
        {"beyond the last code point", "\xF4\x90\x80\x80", QString()},
        {"Latin-1 byte", "caf\xE9", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString got = QStringFromString8(Bytes(c.bytes));
        // QString comparison treats null and empty as equal, so this check is what separates a
        // refused input from an empty text.
        EXPECT_EQ(got.isNull(), c.expected.isNull());
        EXPECT_EQ(got, c.expected);
    }
}

TEST(StringBridge, StringToCoreText) {
    struct Case {
        const char* name;
        QString string;
        std::string expected;
    };
    // These arrays have no terminator, so the table gives their lengths, 4 and 3, explicitly.
    const char16_t loneHigh[] = {u'a', u'b', 0xD800, u'c'};
    const char16_t loneLow[] = {u'x', 0xDC00, u'y'};
    const Case cases[] = {
        {"null", QString(), ""},
        {"ascii", QStringLiteral("Go"), "Go"},
        {"Korean", QString::fromUtf8("이세돌"), "\xEC\x9D\xB4\xEC\x84\xB8\xEB\x8F\x8C"},
        {"surrogate pair", QString::fromUtf8("😀!"), "\xF0\x9F\x98\x80!"},
        {"ends at an inner NUL", QString::fromUtf16(u"ab\0cd", 5), "ab"},
        {"stops before a lone high surrogate", QString::fromUtf16(loneHigh, 4), "ab"},
        {"stops before a lone low surrogate", QString::fromUtf16(loneLow, 3), "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts out filled, so a row that expects an empty result also shows that the old text is
        // replaced.
        String8 text("previous contents");
        String8FromQString(c.string, text);
        EXPECT_EQ(std::string(text.Text(), size_t(text.Length())), c.expected);
        EXPECT_EQ(text.Text()[text.Length()], '\0');
    }
}

TEST(StringBridge, DataIsTakenAsItStandsUpToTheFirstNul) {
    String8 text;
    // The byte FF is not valid UTF-8 but is copied unchanged: this route does no decoding.
    String8FromQByteArray(QByteArray("ab\xFF\0cd", 6), text);
    EXPECT_EQ(std::string(text.Text(), size_t(text.Length())), "ab\xFF");
    String8FromQByteArray(QByteArray(), text);
    EXPECT_TRUE(text.IsEmpty());
}

TEST(StringBridge, ControlTexts) {
    // Pairs of control number and text number. The last three rows map to themselves.
    const int table[][2] = {{4113, 4114}, {4116, 4117}, {4131, 3367}, {4134, 3365}, {4145, 437},
                            {4339, 67},   {4340, 300},  {4341, 4080}, {4433, 4312}, {4146, 4146},
                            {437, 437},   {0, 0}};
    for (const auto& row : table) {
        SCOPED_TRACE(row[0]);
        EXPECT_EQ(ControlTextId(row[0]), row[1]);
    }
    EXPECT_EQ(LocalizedQStringForControl(4145), LocalizedQString(437));
    EXPECT_EQ(LocalizedQStringForControl(4146), LocalizedQString(4146));
    // Guards the two checks above: if both numbers gave the same text, they could not show that
    // the mapping took place.
    EXPECT_NE(LocalizedQStringForControl(4145), LocalizedQString(4145));
}

TEST(StringBridge, TranslatedTexts) {
    EXPECT_TRUE(LocalizedQString(0).isEmpty());
    EXPECT_FALSE(LocalizedQString(0).isNull());
    EXPECT_FALSE(LocalizedQString(128).isEmpty());
    // language 28 stands for the current language
    EXPECT_EQ(LocalizedQStringIn(437, 28), LocalizedQString(437));
}

TEST(ColorBridge, PackedColoursToColours) {
    QColor blue = QColorFromRGBA(PackRGBA(0, 0, 255, 128));
    EXPECT_EQ(blue.redF(), 0.0f);
    EXPECT_EQ(blue.greenF(), 0.0f);
    EXPECT_EQ(blue.blueF(), 1.0f);
    // Channels of 0 and 255 convert exactly, but 128 / 255 is rounded when QColor stores it, hence
    // the tolerance.
    EXPECT_NEAR(blue.alphaF(), 128.0 / 255.0, 1e-4);

    // Leaving out the fourth argument gives an opaque colour, alpha 255.
    QColor board = QColorFromRGBA(PackRGBA(252, 191, 106));
    EXPECT_EQ(board, QColor(252, 191, 106, 255));
    EXPECT_EQ(QColorFromRGB(1, 0.5, 0).alphaF(), 1.0f);
    QColor tint = ToolsTintColor();
    EXPECT_NEAR(tint.redF(), 0.92, 1e-3);
    EXPECT_NEAR(tint.greenF(), 0.47, 1e-3);
    EXPECT_NEAR(tint.blueF(), 0.07, 1e-3);
}

}  // namespace
