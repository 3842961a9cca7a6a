/*
 * Pins down how String8 stores, compares, classifies and decodes text. Up to 17 bytes sit in an
 * inline buffer and longer text moves to the heap; the storage tests read Capacity and IsInline
 * after a change to tell which sizing applied. Appending past the capacity follows a doubling
 * rule, while assignment and Reserve size close to the request. The decoding test depends on its
 * order of steps, since other encodings give text only once the hooks object exists.
 */
#include <gtest/gtest.h>

#include "core/base/string8.h"
#include "support/recording_hooks.h"

TEST(String8Storage, DefaultIsEmptyInline) {
    String8 s;
    EXPECT_EQ(s.Length(), 0);
    EXPECT_EQ(s.Capacity(), 17);
    EXPECT_TRUE(s.IsInline());
    EXPECT_STREQ(s.Text(), "");
}

TEST(String8Storage, AppendGrowsByTheGrowthRule) {
    String8 s;
    for (int i = 0; i < 17; ++i) s.AppendChar('a');
    EXPECT_TRUE(s.IsInline());
    EXPECT_EQ(s.Capacity(), 17);
    s.AppendChar('b');
    EXPECT_FALSE(s.IsInline());
    EXPECT_EQ(s.Capacity(), 40);
    EXPECT_EQ(s.Length(), 18);

    // Growth to n bytes gives capacity (2n + 4) & ~3 at every size, so a text built a byte
    // at a time is copied a bounded number of times per byte however long it gets.
    struct Row { int n; int capacity; };
    for (Row r : {Row{100, 204}, Row{5000, 10004}, Row{6000, 12004}, Row{1 << 20, (2 << 20) + 4}}) {
        SCOPED_TRACE(r.n);
        String8 t;
        t.Reserve(r.n - 4, -4);  // capacity exactly n - 4
        ASSERT_EQ(t.Capacity(), r.n - 4);
        while (t.Length() < t.Capacity()) t.AppendChar('x');
        // The text fills its capacity exactly, so these four bytes force growth at length n: 96 +
        // 4 = 100 gives (200 + 4) & ~3 = 204.
        t.Append(String8("abcd"));
        EXPECT_EQ(t.Length(), r.n);
        EXPECT_EQ(t.Capacity(), r.capacity);
    }
}

TEST(String8Storage, AppendingPieceByPieceReallocatesRarely) {
    // Readers build long values a byte or a few bytes at a time; a fixed growth step
    // reallocated (and copied) every few thousand bytes.
    struct Case {
        const char* name;
        void (*append)(String8&);
    };
    const Case cases[] = {
        {"AppendChar", [](String8& s) { s.AppendChar('x'); }},
        {"AppendChars", [](String8& s) { s.AppendChars("xyz", 3); }},
        {"Append text", [](String8& s) { s.Append("xy"); }},
        {"InsertChar at the end", [](String8& s) { s.InsertChar(s.Length(), 'x'); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        String8 s;
        int reallocations = 0;
        int capacity = s.Capacity();
        while (s.Length() < (1 << 21)) {
            c.append(s);
            // Reallocations are seen only through a changed capacity, so one that kept the same
            // capacity would not be counted.
            if (s.Capacity() != capacity) {
                ++reallocations;
                capacity = s.Capacity();
            }
        }
        // Byte by byte the growth rule goes 17, 40, 84, 172 and so on, passing 2 MiB at the 17th
        // step; 22 leaves some slack.
        EXPECT_LE(reallocations, 22);
    }
}

TEST(String8Storage, ExactSizingOnAssignment) {
    String8 twenty("01234567890123456789");
    String8 s;
    s = twenty;
    EXPECT_EQ(s.Capacity(), 24);
    // Assigning a short String8 gives up the heap buffer, whereas AssignChars below keeps the 24
    // bytes it already has.
    s = String8("abc");
    EXPECT_TRUE(s.IsInline());
    EXPECT_EQ(s.Capacity(), 17);

    String8 t;
    t = twenty;
    t.AssignChars("abc", 3);
    EXPECT_EQ(t.Capacity(), 24);
    EXPECT_STREQ(t.Text(), "abc");

    String8 u("012345678901234567");  // 18 bytes: capacity 20
    EXPECT_EQ(u.Capacity(), 20);
    const char* thirty = "012345678901234567890123456789";
    // 30 bytes do not fit in 20, and the new buffer is sized for assignment, (30 + 4) & ~3 = 32,
    // not by the append rule, which would give 64.
    u.AssignChars(thirty, 30);
    EXPECT_EQ(u.Capacity(), 32);
    EXPECT_STREQ(u.Text(), thirty);
}

TEST(String8Storage, ReserveAndSelfAssignment) {
    String8 t("abc");
    t.Reserve(30, -20);  // a negative extra never leaves less room than asked for
    EXPECT_EQ(t.Capacity(), 32);
    EXPECT_STREQ(t.Text(), "abc");
    t.Reserve(10, 100);  // already large enough
    EXPECT_EQ(t.Capacity(), 32);

    String8 s("a text of more than seventeen bytes");
    // The source lies inside the buffer being overwritten, so the copy must cope with overlap.
    s.AssignChars(s.Text() + 2, 4);
    EXPECT_STREQ(s.Text(), "text");
    String8 u("abc");
    u.Append(u);
    // The source is the text's own tail, and the first byte copied lands on its terminator. The
    // length must therefore be fixed before copying: "abcabc" plus "bcabc".
    u.Append(u.Text() + 1);
    EXPECT_STREQ(u.Text(), "abcabcbcabc");
}

TEST(String8Storage, SwapInlineWithHeap) {
    String8 a("short");
    String8 b("a text that is longer than seventeen bytes");
    a.Swap(b);
    EXPECT_STREQ(b.Text(), "short");
    EXPECT_TRUE(b.IsInline());
    EXPECT_FALSE(a.IsInline());
    EXPECT_STREQ(a.Text(), "a text that is longer than seventeen bytes");
    String8 c("x");
    String8 d("y");
    c.Swap(d);
    EXPECT_TRUE(c.IsInline());
    EXPECT_STREQ(c.Text(), "y");
    EXPECT_STREQ(d.Text(), "x");
}

TEST(String8Compare, SignedBytesAndCase) {
    EXPECT_EQ(String8().Compare(String8("a")), -1);
    EXPECT_EQ(String8("a").Compare(String8()), 1);
    EXPECT_EQ(String8().Compare(String8()), 0);
    // Bytes compare as signed: 0xC3 is -61, below 'a' at 97. An unsigned comparison would give 1.
    EXPECT_EQ(String8("\xC3\xA9t\xC3\xA9").Compare(String8("abc")), -1);
    EXPECT_EQ(String8("hello").CompareNoCase(String8("HELLO")), 0);
    EXPECT_EQ(String8("abc").CompareNoCase(String8("ABD")), -1);
    // '[' and '{' differ by 0x20, just as the two cases of a letter do, so folding must be limited
    // to letters.
    EXPECT_NE(String8("[").CompareNoCase(String8("{")), 0);
    EXPECT_TRUE(String8().EqualsText(nullptr));
    EXPECT_FALSE(String8("a").EqualsText(nullptr));
    EXPECT_TRUE(String8("key:1").EqualsUpTo(String8("key:2"), ':'));
    // The end of a text counts as reaching the separator, so "key" matches "key:2"; "ke" differs
    // before either one ends.
    EXPECT_TRUE(String8("key").EqualsUpTo(String8("key:2"), ':'));
    EXPECT_FALSE(String8("ke").EqualsUpTo(String8("key"), ':'));
}

TEST(String8Classes, BlankAndWhiteSpace) {
    EXPECT_TRUE(String8("\t \v\f").IsBlank());
    EXPECT_FALSE(String8(" \n").IsBlank());
    EXPECT_TRUE(String8(" \r\n").IsWhiteSpace());
    EXPECT_TRUE(String8().IsBlank());
    EXPECT_TRUE(String8().IsWhiteSpace());
}

TEST(String8Encoded, Utf8CopiesAndOthersGoThroughHooks) {
    String8 raw("\xFF\xFE ok", kEncodingUTF8);
    EXPECT_STREQ(raw.Text(), "\xFF\xFE ok");
    EXPECT_EQ(String8("caf\xE9", kEncodingLatin1).Length(), 0);  // no text hooks
    RecordingTextHooks hooks;
    String8 decoded("caf\xE9", kEncodingLatin1);
    EXPECT_STREQ(decoded.Text(), "caf\xC3\xA9");
    ASSERT_EQ(hooks.decodeCalls.size(), 1u);
    String8 inPlace("\xE9t\xE9");
    EXPECT_TRUE(inPlace.DecodeInPlace(kEncodingLatin1));
    EXPECT_STREQ(inPlace.Text(), "\xC3\xA9t\xC3\xA9");
}
