/*
 * Checks the String8 helpers that build, measure and hash text, and the free functions that map
 * between charset names and encodings. Most cases are small tables run through one loop. Two tests
 * need setup in order: the hash tables must be filled before Hash is called, and the charset
 * lookups fall back to defaults until the hooks object is created.
 */
#include <gtest/gtest.h>

#include "core/base/string8.h"
#include "core/board/hash_code.h"
#include "core/board/random.h"
#include "support/recording_hooks.h"

TEST(String8TextUtils, Surround) {
    struct Row { const char* text; const char* prefix; const char* suffix; const char* expected; };
    const Row rows[] = {
        {"x", "<", ">", "<x>"},
        {"", "[", "]", "[]"},
        {"x", nullptr, ">", "x>"},
        {"x", "<", nullptr, "<x"},
        {"a longer text than the inline buffer", "(", ")", "(a longer text than the inline buffer)"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.expected);
        String8 s(r.text);
        EXPECT_STREQ(s.Surround(r.prefix, r.suffix).Text(), r.expected);
    }
    String8 self("ab");
    // Prefix and suffix both point into the text being changed, so each must still be read as "ab"
    // after the buffer has been altered.
    self.Surround(self.Text(), self.Text());
    EXPECT_STREQ(self.Text(), "ababab");
}

TEST(String8TextUtils, WordsAndNonAscii) {
    struct Row { const char* text; int words; bool nonAscii; };
    const Row rows[] = {
        {"", 0, false}, {"well-known word", 2, false}, {"a, b", 2, false},
        {"  B+R3 x_y ", 2, false}, {"Straße", 2, true}, {"日本", 0, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        String8 s(r.text);
        // Hyphen, plus and underscore join a word, while non-ASCII bytes split it: "Straße" counts
        // as "Stra" and "e", and "日本" has no word.
        EXPECT_EQ(s.CountWords(), r.words);
        EXPECT_EQ(s.HasNonAscii(), r.nonAscii);
    }
}

TEST(String8TextUtils, HashReadsSixteenBytesBeforeATab) {
    SeedRandom(true);
    ASSERT_TRUE(InitHashCodeTables());
    EXPECT_EQ(String8("").Hash(), 0u);
    EXPECT_EQ(String8("\tabc").Hash(), 0u);
    EXPECT_EQ(String8("a").Hash(), HashKey1('a'));
    // The byte at position 1 is shifted by 64 before the lookup: 98 + 64 = 162. Without the shift,
    // swapped letters would hash alike.
    EXPECT_EQ(String8("ab").Hash(), HashKey1('a') ^ HashKey1(('b' + 64) & 1023));
    // A byte above 0x7F counts as negative.
    EXPECT_EQ(String8("\xC3").Hash(), HashKey1((-61) & 1023));
    // The texts differ only after their first 16 bytes, so their hashes agree.
    EXPECT_EQ(String8("0123456789abcdefXYZ").Hash(), String8("0123456789abcdefQ").Hash());
    EXPECT_EQ(String8("name\tmore").Hash(), String8("name").Hash());
    EXPECT_NE(String8("name").Hash(), String8("nama").Hash());
}

TEST(String8TextUtils, StreamStyleAppends) {
    String8 s;
    s.Put(String8("a")).PutText("b").PutText(nullptr).PutText("").PutChar('c').PutChar(0);
    EXPECT_STREQ(s.Text(), "abc");
}

TEST(String8TextUtils, CharsetConversionsWithAndWithoutHooks) {
    String8 out("kept");
    EXPECT_EQ(EncodingForCharset(String8("ISO-8859-1")), kEncodingUTF8);
    EXPECT_STREQ(CharsetForEncoding(kEncodingLatin1, out).Text(), "kept");
    RecordingTextHooks hooks;
    EXPECT_EQ(EncodingForCharset(String8("ISO-8859-1")), kEncodingLatin1);
    EXPECT_EQ(EncodingForCharset(String8("unknown")), kEncodingUTF8);
    EXPECT_STREQ(CharsetForEncoding(kEncodingLatin1, out).Text(), "ISO-8859-1");
}
