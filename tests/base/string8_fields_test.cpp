/*
 * Checks treating a String8 as a list of fields divided by a separator character. Counting and
 * reading come first, then edits that rebuild the text, searches by whole field or by key, and
 * joining and splitting. The empty text has no fields, yet empty fields between separators do
 * count when reading. The rebuilding edits may lose them, so an edit is not neutral for the other
 * fields.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/base/string8.h"
#include "support/string8_text.h"

namespace {

TEST(String8Fields, CountFields) {
    struct Case { const char* text; int count; };
    // A text that is not empty has one field more than it has separators, so "a," has 2 and ",,"
    // has 3. The empty text is the exception with 0.
    const Case cases[] = {
        {"", 0}, {"abc", 1}, {"a,b", 2}, {"a,", 2}, {",", 2}, {",,", 3}, {"a,,b", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(String8(c.text).CountFields(','), c.count);
    }
}

TEST(String8Fields, GetField) {
    struct Case { const char* text; int index; const char* field; };
    const Case cases[] = {
        {"a\tbb\tccc", 0, "a"},  {"a\tbb\tccc", 1, "bb"}, {"a\tbb\tccc", 2, "ccc"},
        {"a\tbb\tccc", 3, ""},   {"a\tbb\tccc", -1, ""},  {"a\t\tc", 1, ""},
        {"a\t", 1, ""},          {"", 0, ""},             {"solo", 0, "solo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " #" + std::to_string(c.index));
        // The old contents show that an index outside the range clears the output instead of
        // leaving it alone.
        String8 out("stale");
        String8(c.text).GetField(c.index, out, '\t');
        EXPECT_EQ(Str(out), c.field);
    }
}

TEST(String8Fields, FirstAndSecondField) {
    struct Case { const char* text; char sep; const char* first; const char* second; };
    // The second field ends at the next separator: "en_US_x" gives "US", not "US_x". With a
    // separator of 0 the text is not split, so it is the first field as a whole and the second is
    // empty.
    const Case cases[] = {
        {"en_US_x", '_', "en", "US"},
        {"en_US", '_', "en", "US"},
        {"en", '_', "en", ""},
        {"_US", '_', "", "US"},
        {"en_", '_', "en", ""},
        {"en_US", 0, "en_US", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        String8 text(c.text), first("x"), second("x");
        text.GetFirstField(first, c.sep);
        text.GetSecondField(second, c.sep);
        EXPECT_EQ(Str(first), c.first);
        EXPECT_EQ(Str(second), c.second);
        // Comes after both reads, because it overwrites the text they were taken from.
        text.GetFirstField(text, c.sep);  // the text may be its own output
        EXPECT_EQ(Str(text), c.first);
    }
}

TEST(String8Fields, RebuildingOperations) {
    enum Op { kSet, kRemove, kInsert };
    struct Case { const char* name; Op op; const char* text; int index; const char* value; const char* result; };
    // The edits differ in what they do with empty fields and with an index equal to the count.
    // Setting at the count appends, while inserting there adds nothing unless the text is empty.
    // Insert indexes refer to the fields before empty ones are dropped: in "a,,b,c" index 3 is
    // "c", so the result is "a,b,v,c". Setting index 1 of ",x" gives "v", since no separator is
    // written while the rebuilt text is still empty.
    const Case cases[] = {
        {"set on empty text appends", kSet, "", 0, "v", "v"},
        {"set at the count appends", kSet, "a,b", 2, "v", "a,b,v"},
        {"set replaces a middle field", kSet, "a,b,c", 1, "v", "a,v,c"},
        {"set loses an empty first field", kSet, ",x", 1, "v", "v"},
        {"set keeps a later empty field", kSet, "a,,c", 0, "v", "v,,c"},
        {"set outside the range only rebuilds", kSet, ",a,b", 7, "v", "a,b"},
        {"remove the first of two", kRemove, "a,b", 0, "", "b"},
        {"remove drops a final separator", kRemove, "a,b,", 0, "", "b"},
        {"remove loses a following empty field", kRemove, "a,,b", 0, "", "b"},
        {"remove the last field", kRemove, "a,b,c", 2, "", "a,b"},
        {"remove a field that does not exist", kRemove, "a,b", 5, "", "a,b"},
        {"insert before the first field", kInsert, "a,b", 0, "v", "v,a,b"},
        {"insert in the middle", kInsert, "a,b", 1, "v", "a,v,b"},
        {"insert drops empty fields", kInsert, "a,,b,c", 3, "v", "a,b,v,c"},
        {"insert past the end adds nothing", kInsert, "a,b", 2, "v", "a,b"},
        {"insert into the empty text", kInsert, "", 0, "v", "v"},
        {"insert into the empty text past 0", kInsert, "", 1, "v", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        String8 text(c.text);
        // Unused by the remove rows, which therefore carry an empty value.
        String8 value(c.value);
        switch (c.op) {
            case kSet: text.SetField(c.index, value, ','); break;
            case kRemove: text.RemoveField(c.index, ','); break;
            case kInsert: text.InsertField(c.index, value, ','); break;
        }
        EXPECT_EQ(Str(text), c.result);
    }
}

TEST(String8Fields, FindField) {
    struct Case { const char* name; const char* text; const char* key; bool exact; int index; };
    // Loose comparison pairs characters that differ in the bit 0x20, which also joins "[" (0x5B)
    // and "{" (0x7B). It does not reach below the letters: "1" (0x31) and 0x11 differ in the same
    // bit and must stay different.
    const Case cases[] = {
        {"exact hit", "GnuGo\tLeela\tKata", "Leela", true, 1},
        {"exact is case-sensitive", "GnuGo\tLeela", "leela", true, -1},
        {"loose ignores ASCII case", "GnuGo\tLeela", "LEELA", false, 1},
        {"loose takes [ for {", "a[b", "a{b", false, 0},
        {"exact does not take [ for {", "a[b", "a{b", true, -1},
        {"lengths must agree", "Leela", "Leel", false, -1},
        {"first of two equal fields", "x\ty\tx", "x", true, 0},
        {"empty key finds an empty field", "a\t\tb", "", true, 1},
        {"empty text finds nothing", "", "", true, -1},
        {"digits only match themselves", "a1", "a\x11", false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(String8(c.text).FindField(String8(c.key), '\t', c.exact), c.index);
    }
}

TEST(String8Fields, FindFieldByKey) {
    // The key is the part of a field before the second separator, or the whole field when there is
    // none, as with "beta" at index 1. The first hit wins, so the later "beta,9" is not reported.
    // The empty key finds the empty field at index 3.
    String8 list("alpha,1\tbeta\tgamma,3,4\t\tbeta,9");
    struct Case { const char* key; char second; int index; };
    const Case cases[] = {
        {"alpha", ',', 0}, {"beta", ',', 1}, {"gamma", ',', 2}, {"", ',', 3},
        {"alpha,1", ',', -1}, {"alpha,1", 0, 0}, {"delta", ',', -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(list.FindFieldByKey(String8(c.key), '\t', c.second), c.index);
    }
}

TEST(String8Fields, AppendingWithSeparators) {
    String8 text;
    // An empty text takes no separator, so a joined list never starts with one.
    EXPECT_FALSE(text.AppendSeparator('|'));
    EXPECT_TRUE(text.IsEmpty());
    text.AppendWithSeparator(String8("a"), '|').AppendWithSeparator(String8("b"), '|');
    EXPECT_EQ(Str(text), "a|b");
    EXPECT_TRUE(text.AppendSeparator('|'));
    EXPECT_EQ(Str(text), "a|b|");
    // The argument is the text itself. The appended part must be the contents from before the
    // call, "a|b|", without the separator that the same call adds.
    text.AppendWithSeparator(text, '|');
    EXPECT_EQ(Str(text), "a|b||a|b|");
}

TEST(String8Fields, SplitAtLastChar) {
    struct Case { const char* text; char c; bool found; const char* before; const char* after; };
    // The split is at the last separator, which ends up in neither part. Without one, the text and
    // the output both keep their contents.
    const Case cases[] = {
        {"dir/sub/file", '/', true, "dir/sub", "file"},
        {"dir/", '/', true, "dir", ""},
        {"file", '/', false, "file", "untouched"},
        {"/root", '/', true, "", "root"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        String8 text(c.text), after("untouched");
        EXPECT_EQ(text.SplitAtLastChar(after, c.c), c.found);
        EXPECT_EQ(Str(text), c.before);
        EXPECT_EQ(Str(after), c.after);
    }
}

}  // namespace
