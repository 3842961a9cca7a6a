/*
 * Checks how charset names, encoding numbers and display names map to each other, and how bytes in
 * those encodings become UTF-8 text. A record is handled in two steps: its CA property gives a
 * number through EncodingOfCharsetName, and DecodeBytes then uses that number on the other
 * properties. Unknown names and numbers fall back to UTF-8, and undecodable bytes become U+FFFD,
 * so decoding has no failure result to check. Outputs often start as "stale" to prove that the
 * call replaces the old text.
 */
#include "platform/text_hooks_linux.h"

#include <gtest/gtest.h>
#include <unicode/ucnv.h>

#include "core/settings/text_lookup.h"
#include "platform/encoding_table.h"
#include "platform_test_support.h"
#include "support/string8_text.h"

namespace {


// The bytes between "<id>[" and the next "]" of a record.
std::string PropertyBytes(const std::string& record, const std::string& id) {
    // For "CA" in "CA[GB2312]" the start moves past the bracket to the G, and the result is
    // "GB2312". The first match is used, a missing id gives an empty string, and without a closing
    // bracket the rest of the record is returned.
    size_t start = record.find(id + "[");
    if (start == std::string::npos) return {};
    start += id.size() + 1;
    return record.substr(start, record.find(']', start) - start);
}

}  // namespace

TEST(TextHooksLinux, CharsetNamesToNumbers) {
    TextHooksLinux hooks;
    struct Case {
        const char* name;
        TextEncoding number;
    } cases[] = {
        {"UTF-8", 0x08000100},     {"utf-8", 0x08000100},      {"US-ASCII", 0x0600},
        {"ISO-8859-1", 0x0201},    {"windows-1252", 0x0500},   {"Shift_JIS", 0x0A01},
        {"SHIFT_JIS", 0x0A01},     {"MS_KANJI", 0x0A01},       {"SJIS", 0x0A01},
        {"x-mac-japanese", 1},     {"EUC-JP", 0x0920},         {"GB2312", 0x0930},
        {"GBK", 0x0631},           {"GB18030", 0x0632},        {"Big5", 0x0A03},
        {"EUC-KR", 0x0940},        {"KOI8-R", 0x0A02},         {"UTF-16LE", 0x14000100},
        {"UTF-16BE", 0x10000100},
        // Other names ICU knows for the same charsets.
        {"latin1", 0x0201},        {"csShiftJIS", 0x0A01},     {"cp936", 0x0631},
        {"ASCII", 0x0600},         {"csGB2312", 0x0930},       {"big-5", 0x0A03},
        // Unknown or empty names give UTF-8.
        {"klingon", 0x08000100},   {"", 0x08000100},           {"UTF-16", 0x08000100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Case does not matter, and aliases reach the same number as the main name. "UTF-16"
        // without a byte order has no number of its own here and takes the UTF-8 answer.
        EXPECT_EQ(hooks.EncodingOfCharsetName(String8(c.name)), c.number);
    }
}

TEST(TextHooksLinux, NumbersToCharsetNames) {
    TextHooksLinux hooks;
    struct Case {
        TextEncoding number;
        const char* name;
    } cases[] = {
        {0x08000100, "UTF-8"}, {0x0201, "ISO-8859-1"}, {0x0A01, "Shift_JIS"}, {0x0632, "GB18030"},
        {0x0930, "GB2312"},    {0x0A03, "Big5"},       {0x0940, "EUC-KR"},    {1, "x-mac-japanese"},
        {0x12345, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The unknown number 0x12345 must empty this text. DecodeBytes treats the same number as
        // UTF-8, so a number may decode and still have no name.
        String8 name("stale");
        hooks.CharsetNameOfEncoding(c.number, name);
        EXPECT_EQ(Str(name), c.name);
    }
}

TEST(TextHooksLinux, EveryTableRowIsUsable) {
    TextHooksLinux hooks;
    for (const EncodingRow& row : EncodingRows()) {
        SCOPED_TRACE(row.ianaName);
        UErrorCode status = U_ZERO_ERROR;
        UConverter* converter = ucnv_open(row.icuConverter, &status);
        EXPECT_TRUE(U_SUCCESS(status) && converter) << u_errorName(status);
        // ucnv_close does nothing with a null converter, so a failed open needs no guard and the
        // loop goes on to the next row.
        ucnv_close(converter);
        // Each name leads to its number, and each number's name leads back to it.
        EXPECT_EQ(hooks.EncodingOfCharsetName(String8(row.ianaName)), row.number);
        String8 name;
        hooks.CharsetNameOfEncoding(row.number, name);
        // Compares numbers, not names, so a number may have a preferred name that differs from
        // this row's.
        EXPECT_EQ(hooks.EncodingOfCharsetName(name), row.number);
        // ASCII letters read the same in every table encoding but UTF-16.
        if (row.number != 0x14000100 && row.number != 0x10000100 && row.number != 0x0820 &&
            row.number != 0x0840 && row.number != 0x0A05) {
            hooks.DecodeBytes("Go 19x19", row.number, name);
            EXPECT_EQ(Str(name), "Go 19x19");
        }
    }
}

TEST(TextHooksLinux, DecodesRealRecords) {
    TextHooksLinux hooks;
    struct Case {
        const char* file;
        const char* charset;
        const char* black;
        const char* white;
        const char* comment;
    } cases[] = {
        {"chinese.sgf", "GB2312", "古力", "柯洁", "围棋 is fun"},
        {"japanese.sgf", "Shift_JIS", "井山 裕太", "山下 敬吾", "囲碁 is fun"},
        {"korean.sgf", "EUC-KR", "이세돌", "박정환", "바둑 is fun"},
        {"big5.sgf", "Big5", "古力", "柯潔", "圍棋 is fun"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::string record = ReadFileBytes(TestDataPath(std::string("encodings/") + c.file));
        ASSERT_FALSE(record.empty());
        std::string charset = PropertyBytes(record, "CA");
        // Checked before decoding, so a changed data file shows up here and not as garbled names
        // below.
        EXPECT_EQ(charset, c.charset);
        TextEncoding encoding = hooks.EncodingOfCharsetName(String8(charset.c_str()));
        String8 text;
        hooks.DecodeBytes(PropertyBytes(record, "PB").c_str(), encoding, text);
        EXPECT_EQ(Str(text), c.black);
        hooks.DecodeBytes(PropertyBytes(record, "PW").c_str(), encoding, text);
        EXPECT_EQ(Str(text), c.white);
        // Through the core's text type, as the record readers call it.
        String8 comment(PropertyBytes(record, "C").c_str(), encoding);
        EXPECT_EQ(Str(comment), c.comment);
    }
}

TEST(TextHooksLinux, BytesThatDoNotDecodeBecomeReplacementCharacters) {
    TextHooksLinux hooks;
    // U+FFFD in UTF-8.
    const std::string kFFFD = "\xEF\xBF\xBD";
    struct Case {
        const char* name;
        TextEncoding encoding;
        std::string bytes;
        // Only the bytes that cannot be decoded are replaced. In 88 20 78 the 20 is no valid
        // second byte, so 88 alone becomes U+FFFD and the space and x stay. In the EUC-KR case
        // three pairs decode and the lone C0 at the end gives the mark.
        std::string expected;
    } cases[] = {
        {"Shift_JIS lead byte cut off", 0x0A01, "Go \x88", "Go " + kFFFD},
        {"Shift_JIS bad second byte", 0x0A01, "\x88\x20x", kFFFD + " x"},
        {"high byte in ASCII", 0x0600, "a\x80z", "a" + kFFFD + "z"},
        {"EUC-KR cut at the end", 0x0940, "\xC0\xCC\xBC\xBC\xB5\xB9\xC0", "이세돌" + kFFFD},
        {"bad UTF-8", 0x08000100, "ok\xC3(", "ok" + kFFFD + "("},
        {"unknown number reads as UTF-8", 0x12345, "caf\xC3\xA9\xFF", "café" + kFFFD},
        {"Latin-1 maps every byte", 0x0201, "caf\xE9", "café"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        String8 out("stale");
        hooks.DecodeBytes(c.bytes.c_str(), c.encoding, out);
        EXPECT_EQ(Str(out), c.expected);
    }

    // A record whose text was already broken still keeps all its readable parts.
    std::string record = ReadFileBytes(TestDataPath("encodings/japanese_bad.sgf"));
    TextEncoding encoding = hooks.EncodingOfCharsetName(String8(PropertyBytes(record, "CA").c_str()));
    EXPECT_EQ(encoding, 0x0A01u);
    String8 comment;
    hooks.DecodeBytes(PropertyBytes(record, "C").c_str(), encoding, comment);
    // Checks only the ASCII tail: a broken lead byte may spoil its neighbours, but decoding has to
    // recover and reach the end.
    EXPECT_NE(Str(comment).find(" is fun"), std::string::npos) << Str(comment);
}

TEST(TextHooksLinux, DecodeEdgeCases) {
    TextHooksLinux hooks;
    String8 out("stale");
    hooks.DecodeBytes(nullptr, 0x0A01, out);
    // Null bytes count as empty input and still clear the output.
    EXPECT_TRUE(out.IsEmpty());
    out.AssignText("stale");
    hooks.DecodeBytes("", 0x0A01, out);
    EXPECT_TRUE(out.IsEmpty());

    // The output may be the very text whose bytes are decoded, also when it grows a lot.
    String8 same("\x88\xE4\x8E\x52 \x97\x54\x91\xBE \x88\xE4\x8E\x52 \x97\x54\x91\xBE \x88\xE4\x8E\x52");
    // The source must be fully read before the output is changed. Ten two-byte characters and four
    // spaces are 24 bytes, and they grow to 34 in UTF-8, so writing over the input as it is read
    // would destroy bytes still needed.
    hooks.DecodeBytes(same.Text(), 0x0A01, same);
    EXPECT_EQ(Str(same), "井山 裕太 井山 裕太 井山");
    String8 inPlace("\xB9\xC5\xC1\xA6");
    EXPECT_TRUE(inPlace.DecodeInPlace(0x0930));
    EXPECT_EQ(Str(inPlace), "古力");

    // No byte-order mark is looked for: a UTF-8 mark stays in the text.
    hooks.DecodeBytes("\xEF\xBB\xBFx", 0x08000100, out);
    EXPECT_EQ(Str(out), "\xEF\xBB\xBFx");
}

TEST(TextHooksLinux, DisplayTextIds) {
    struct Case {
        TextEncoding encoding;
        // 0 means that the encoding has no display text. 0x0930 is such a case although it does
        // have a charset name.
        int id;
    } cases[] = {{0x0201, 326}, {0x08000100, 327}, {0x0632, 328}, {0x0A01, 3566}, {0x0A02, 0}, {0x0930, 0}};
    TextHooksLinux hooks;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.encoding);
        EXPECT_EQ(TextHooksLinux::EncodingDisplayTextId(c.encoding), c.id);
        String8 name("stale");
        hooks.EncodingDisplayName(c.encoding, name);
        EXPECT_EQ(Str(name), Str(GetLangText(c.id)));
        // Without this check, two empty texts would satisfy the comparison above even for an
        // encoding that should have a name.
        EXPECT_EQ(name.IsEmpty(), c.id == 0);
    }
}

TEST(TextHooksLinux, BecomesCurrentAndLeaves) {
    {
        TextHooksLinux hooks;
        EXPECT_EQ(gTextHooks, &hooks);
    }
    // The pointer must not outlive the object, which ended with the block.
    EXPECT_EQ(gTextHooks, nullptr);
}
