// Counts heap allocations to show that texts of up to 17 bytes never touch the heap.

#include <gtest/gtest.h>

#include "core/base/string8.h"
#include "support/allocation_count.h"

namespace {

TEST(String8Allocations, ShortTextsStayInline) {
    // Counting covers the calls up to Stop. The expectations come afterwards, so allocations made
    // by the test framework are not counted.
    AllocationCount count;
    String8 a("Honinbo");
    String8 b(a);
    String8 c;
    c = b;
    c.AssignText("Shusaku");
    for (int i = 0; i < 10; ++i) a.AppendChar('x');  // 17 bytes
    b.Append(String8(" Shusaku"));
    b.Insert(0, "[");
    // Position 99 is far past the end of the 16-byte "[Honinbo Shusaku"; the added bracket brings
    // it to exactly 17.
    b.InsertChar(99, ']');
    b.Swap(c);
    int cmp = a.Compare(b) + a.CompareNoCase(c);
    // With the ten added letters the first "x" stands at index 7, right behind "Honinbo".
    bool found = a.Contains("nbo", true) && a.ContainsNoCase("XX") && a.Find("x") == 7 && a.ContainsWord("Go", true) == false;
    String8 number;
    number.AppendInt(-2147483647);
    // Appends to the 11 bytes of the integer, giving 14 in total, still inline.
    number.AppendReal(6.5, 1);
    String8 fraction;
    fraction.AppendFraction(4.0 / 3.0);
    String8 token;
    int pos = 0;
    String8 move("B+R3 W+Res");
    move.ReadToken(pos, token);
    move.ReplaceAll("+", "-");
    move.TrimLeft();
    String8 cut("key=value");
    String8 key;
    // The key receives "key" and the text keeps "value", from which three bytes at index 1 give
    // "alu".
    cut.CutAtChar('=', &key);
    String8 sub;
    cut.GetSubstring(1, 3, sub);
    String8 accent("caf\xC3\xA9");
    int points = accent.CodePointCount();
    long allocations = count.Stop();

    EXPECT_EQ(allocations, 0);
    EXPECT_TRUE(a.IsInline());
    EXPECT_EQ(a.Length(), 17);
    EXPECT_NE(cmp, 99);
    EXPECT_TRUE(found);
    EXPECT_STREQ(number.Text(), "-21474836476.5");
    EXPECT_STREQ(token.Text(), "B+R3");
    EXPECT_STREQ(key.Text(), "key");
    EXPECT_STREQ(sub.Text(), "alu");
    EXPECT_EQ(points, 4);
}

TEST(String8Allocations, EighteenthByteGoesToTheHeap) {
    // Fills the inline buffer exactly, before counting starts, so the single allocation belongs to
    // the append.
    String8 s("12345678901234567");
    AllocationCount count;
    s.AppendChar('8');
    long allocations = count.Stop();
    EXPECT_EQ(allocations, 1);
    EXPECT_FALSE(s.IsInline());
}

}  // namespace
