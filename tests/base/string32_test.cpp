/*
 * Checks the editable code point text and its conversions to and from UTF-8. A String8 is decoded
 * into an array of 64-bit values, edited at a cursor, and encoded again, with the tests looking at
 * contents, cursor, capacity and the zero guard cells behind the text after the edits. The later
 * tests cover the String8 side: building from code points, the shared decoding buffer, counting,
 * and the Korean ranges. Ill-formed input has fixed results here, not errors.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/base/string32.h"
#include "core/base/string8.h"

namespace {

// Copies exactly Count() values, so the guard cells are left out of comparisons.
std::vector<uint64_t> Points(const String32& s) { return std::vector<uint64_t>(s.CodePoints(), s.CodePoints() + s.Count()); }

// The cells from Count() on must read as zero after an edit, because loops may step onto the end.
// An edit that moves the text without rewriting them would leave old code points there.
void ExpectGuards(const String32& s) {
    for (int i = 0; i < String32::kGuardCount; ++i) EXPECT_EQ(s[s.Count() + i], 0u) << "guard " << i;
}

struct InitCase {
    const char* name;
    const char* text;
    std::vector<uint64_t> codePoints;
};

// In the "illegal third byte" row the later \xC3\xA9 is well formed but is still dropped, since
// decoding does not recover after the first bad sequence. The count taken from the String8 must
// follow the same rule as the decoded array.
const InitCase kInit[] = {
    {"empty", "", {}},
    {"ASCII", "Go", {'G', 'o'}},
    {"multi-byte characters", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", {0xE9, 0x20AC, 0x1F600}},
    // From an ill-formed sequence on, only ASCII bytes are kept.
    {"illegal third byte", "ab\xC0\xAF" "cd\xC3\xA9" "e", {'a', 'b', 'c', 'd', 'e'}},
    {"Latin-1 text", "caf\xE9 au lait", {'c', 'a', 'f', ' ', 'a', 'u', ' ', 'l', 'a', 'i', 't'}},
    {"cut short", "ab\xE2\x82", {'a', 'b'}},
};

TEST(String32, InitFromUtf8) {
    for (const auto& c : kInit) {
        SCOPED_TRACE(c.name);
        String8 text(c.text);
        String32 s(text);
        EXPECT_EQ(Points(s), c.codePoints);
        EXPECT_EQ(s.Capacity(), s.Count());
        EXPECT_EQ(s.Cursor(), 0);
        EXPECT_FALSE(s.IsChanged());
        ExpectGuards(s);
        EXPECT_EQ(text.CodePointCount(), int(c.codePoints.size()));
    }
}

TEST(String32, WalkingTheEmptyTextVisitsTheEndMarker) {
    String32 s{String8()};
    int visits = 0;
    // The loop runs to Count() inclusive, so for an empty text it makes one visit, at index 0, and
    // reads a guard cell.
    for (s.SetCursor(0); s.Cursor() <= s.Count(); s.Advance()) {
        EXPECT_EQ(s.AtCursor(), 0u);
        ++visits;
    }
    EXPECT_EQ(visits, 1);
}

TEST(String32, DeleteKeepsTheCursorForTheNextAdvance) {
    String32 s{String8("abcde")};
    s.SetCursor(1);
    // After the deletion the cursor counts as not yet visited, so the next Advance returns 1 again
    // and a delete inside a loop skips no character.
    s.DeleteOneAtCursor();
    EXPECT_EQ(Points(s), (std::vector<uint64_t>{'a', 'c', 'd', 'e'}));
    EXPECT_EQ(s.Advance(), 1);  // c now stands under the cursor
    EXPECT_EQ(s.Advance(), 2);
    // The cursor is at 2, so "d" and "e" go and it ends level with Count().
    s.DeleteAtCursor(2);
    EXPECT_EQ(Points(s), (std::vector<uint64_t>{'a', 'c'}));
    ExpectGuards(s);
}

TEST(String32, InsertGrowsWithSlack) {
    String32 s{String8("abc")};
    s.SetCursor(1);
    s.InsertAtCursor(2);
    EXPECT_EQ(s.Count(), 5);
    // Three old and two new code points plus 23, rounded down to a multiple of 4, give 28.
    EXPECT_EQ(s.Capacity(), (3 + 2 + 23) & ~3);
    // The insertion opens two cells at the cursor, and the caller fills them.
    s.SetAt(1, 'X');
    s.SetAt(2, 'Y');
    EXPECT_EQ(Points(s), (std::vector<uint64_t>{'a', 'X', 'Y', 'b', 'c'}));
    ExpectGuards(s);
    const uint64_t* before = s.CodePoints();
    s.InsertAtCursor(20);  // fits the slack: no new array
    EXPECT_EQ(s.CodePoints(), before);
    EXPECT_EQ(s.Count(), 25);
    ExpectGuards(s);
    // A request below the current capacity of 28 must not reallocate or shrink.
    s.Reserve(10, 0);
    EXPECT_EQ(s.CodePoints(), before);
    s.Reserve(100, 5);
    // 100 + 5 + 7 is 112, already a multiple of 4. The 25 code points must survive the move: "c"
    // went from index 4 to 24 with the insertion of 20.
    EXPECT_EQ(s.Capacity(), (100 + 5 + 7) & ~3);
    EXPECT_EQ(s[0], uint64_t('a'));
    EXPECT_EQ(s[24], uint64_t('c'));
    ExpectGuards(s);
}

TEST(String32, ReplaceAtCursor) {
    struct Row {
        const char* name;
        int n;
        const char* text;
        int delta;
        const char* result;
        int cursor;
    };
    // Each starts on "a**b" with the cursor on the first "*".
    const Row rows[] = {
        {"two by one", 2, "\xE2\x97\x8F", -1, "a\xE2\x97\x8F" "b", 2},
        {"zero inserts", 0, "xy", 2, "axy**b", 3},
        {"as many as replaced", 2, "xy", 0, "axyb", 3},
        {"one by many", 1, "long text", 8, "along text*b", 10},
        {"by nothing", 2, "", -2, "ab", 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        String32 s{String8("a**b")};
        s.SetCursor(1);
        // No row expects 99, so a delta that was never written is noticed.
        int delta = 99;
        s.ReplaceAtCursor(r.n, String8(r.text), delta);
        EXPECT_EQ(delta, r.delta);
        EXPECT_EQ(s.Cursor(), r.cursor);
        EXPECT_TRUE(s.IsChanged());
        String8 out;
        s.ToString8(out);
        EXPECT_STREQ(out.Text(), r.result);
        ExpectGuards(s);
        EXPECT_EQ(s.Advance(), r.cursor);  // the edit moved the cursor already
    }
}

TEST(String32, ReplaceWithCodePoint) {
    String32 s{String8("a[b]c")};
    s.SetCursor(1);
    int delta = 0;
    // Three code points become one: delta is 1 - 3 = -2 and the cursor steps from 1 to 2.
    s.ReplaceWithCodePoint(3, 0x25CF, delta);
    EXPECT_EQ(delta, -2);
    EXPECT_EQ(s.Cursor(), 2);
    EXPECT_EQ(Points(s), (std::vector<uint64_t>{'a', 0x25CF, 'c'}));
    ExpectGuards(s);
    s.SetCursor(0);
    s.ReplaceWithCodePoint(1, 'A', delta);
    EXPECT_EQ(delta, 0);
    EXPECT_EQ(Points(s), (std::vector<uint64_t>{'A', 0x25CF, 'c'}));
}

TEST(String32, IndexOfAndRanges) {
    String32 s{String8("x\xC3\xA9y\xE2\x82\xACz")};
    EXPECT_EQ(s.IndexOf('y'), 2);
    EXPECT_EQ(s.IndexOf('q'), -1);
    // Where char is signed this argument is negative, so it must be widened as an unsigned byte to
    // match 0xE9.
    EXPECT_EQ(s.IndexOf(char(0xE9)), 1);  // the byte value as a code point
    EXPECT_EQ(String32{String8()}.IndexOf('a'), -1);
    String8 out("previous contents that are long");
    // The arguments are a start and a count, not an end: 1 and 3 select indexes 1 to 3, which take
    // 2 + 1 + 3 bytes. A count of 0 gives an empty text and also clears the old contents.
    s.GetRangeAsString8(1, 3, out);
    EXPECT_STREQ(out.Text(), "\xC3\xA9y\xE2\x82\xAC");
    EXPECT_EQ(out.Length(), 6);
    s.GetRangeAsString8(0, 0, out);
    EXPECT_STREQ(out.Text(), "");
}

TEST(String32, ToString8Lenient) {
    String32 s{String8("abc")};
    s.SetAt(0, 0x110000);  // beyond Unicode
    s.SetAt(1, 0xD800);    // a lone surrogate
    String8 out;
    s.ToString8(out);
    // The value beyond Unicode becomes U+FFFD, while the surrogate is encoded as three ordinary
    // bytes: 3 + 3 + 1 = 7.
    EXPECT_STREQ(out.Text(), "\xEF\xBF\xBD\xED\xA0\x80" "c");
    EXPECT_EQ(out.Length(), 7);
    // The buffer is grown to four bytes per code point when it is smaller.
    EXPECT_EQ(out.Capacity(), 17);
    String32 longer{String8("abcdefghij")};
    longer.ToString8(out);
    // Ten code points may need 40 bytes, more than the 17 available, although these letters use
    // just 10.
    EXPECT_EQ(out.Capacity(), 44);
    EXPECT_STREQ(out.Text(), "abcdefghij");
}

TEST(String8CodePoints, InitFromUTF32) {
    struct Row {
        const char* name;
        std::vector<uint64_t> codePoints;
        const char* text;
        int capacity;
    };
    // Room is reserved for four bytes per code point before encoding. Four need at most 16 and
    // stay inline; five may need 20 and leave the inline buffer even when they are ASCII. The
    // 64-bit row would turn into "a" if the value were cut to 32 bits.
    const Row rows[] = {
        {"four fit inline", {0x1F600, 0x1F600, 0x1F600, 0x1F600}, "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 17},
        {"five go to the heap", {'a', 'b', 'c', 'd', 'e'}, "abcde", 24},
        {"above U+10FFFF", {'a', 0x110000}, "a\xEF\xBF\xBD", 17},
        {"64-bit value", {0x100000000ULL + 'a'}, "\xEF\xBF\xBD", 17},
        {"lone surrogate", {0xDC00}, "\xED\xB0\x80", 17},
        {"a zero ends the text", {'a', 0, 'b'}, "a", 17},
        {"none", {}, "", 17},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        String8 s(r.codePoints.data(), int(r.codePoints.size()));
        EXPECT_STREQ(s.Text(), r.text);
        EXPECT_EQ(s.Length(), int(strlen(r.text)));
        EXPECT_EQ(s.Capacity(), r.capacity);
    }
}

TEST(String8CodePoints, ToUTF32Buffer) {
    String8 text("a\xC3\xA9\xF0\x9F\x98\x80");
    // The returned pointer refers to a buffer shared between String8 objects, so its contents must
    // be used before the next call.
    const uint64_t* p = text.ToUTF32Buffer();
    EXPECT_EQ(std::vector<uint64_t>(p, p + 4), (std::vector<uint64_t>{'a', 0xE9, 0x1F600, 0}));
    // The next call overwrites the same buffer; it never shrinks.
    const uint64_t* q = String8("z").ToUTF32Buffer();
    EXPECT_EQ(q, p);
    EXPECT_EQ(q[0], uint64_t('z'));
    EXPECT_EQ(q[1], 0u);
    // What comes before an ill-formed sequence is kept.
    const uint64_t* r = String8("ab\xFF" "cd").ToUTF32Buffer();
    EXPECT_EQ(std::vector<uint64_t>(r, r + 3), (std::vector<uint64_t>{'a', 'b', 0}));
    // Freeing must leave the class usable: the next call has to provide a new buffer, even for the
    // empty text.
    String8::FreeUTF32Buffer();
    const uint64_t* e = String8().ToUTF32Buffer();
    EXPECT_EQ(e[0], 0u);
    String8::FreeUTF32Buffer();
}

TEST(String8CodePoints, CountAndKorean) {
    EXPECT_EQ(String8("\xE2\x82\xAC").CodePointCount(), 1);
    String8 many;
    for (int i = 0; i < 100; ++i) many.Append("\xED\x95\x9C");  // more than one chunk
    EXPECT_EQ(many.CodePointCount(), 100);
    String8 cut(many);
    cut.Append("\xFF" "ab");  // FF announces six bytes: the text ends inside it
    EXPECT_EQ(cut.CodePointCount(), 100);
    many.Append("\xFF" "abcdefg");  // room for six bytes, so FF is illegal: ASCII stays
    // The 100 syllables plus the seven ASCII letters after the illegal byte make 107.
    EXPECT_EQ(many.CodePointCount(), 107);

    struct Row { const char* name; const char* text; bool korean; };
    // The empty text passes because it holds no character that could fail the test.
    const Row rows[] = {
        {"Hangul syllables", "\xED\x95\x9C\xEA\xB5\xAD", true},
        {"empty", "", true},
        {"with an ASCII letter", "\xED\x95\x9C" "a", false},
        {"full-width digit", "\xEF\xBC\x91", true},
        {"Hangul Jamo", "\xE1\x84\x80", true},
        {"kanji", "\xE6\x97\xA5", false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(String8(r.text).IsAllKorean(), r.korean);
    }
    struct Edge { uint64_t cp; bool korean; };
    // The rows sit on both sides of range limits: 0x10FF is out and 0x1100 in, 0xFFEF is in and
    // 0xFFF0 out.
    const Edge edges[] = {
        {0x10FF, false}, {0x1100, true}, {0x11FF, true}, {0x1200, false}, {0x312F, false}, {0x3130, true},
        {0x32FF, true},  {0xA95F, false}, {0xA960, true}, {0xA97F, true}, {0xABFF, false}, {0xAC00, true},
        {0xD7FF, true},  {0xD800, false}, {0xFEFF, false}, {0xFF00, true}, {0xFFEF, true}, {0xFFF0, false},
    };
    for (const auto& e : edges) EXPECT_EQ(IsKoreanCodePoint(e.cp), e.korean) << std::hex << e.cp;
}

}  // namespace
