/*
 * Checks searching and editing in String8, and at the end the free functions that work on plain C
 * strings. The search tests pin down what counts as a match, above all for empty, null and
 * differently cased input. The editing tests check the text left behind and often the length or
 * capacity too, because String8 keeps short texts inline and longer ones on the heap. Several
 * tests pass a text to its own method, so those methods must allow source and target to overlap.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/base/string8.h"

namespace {

struct FindCase {
    const char* name;
    const char* text;
    const char* find;
    int index;
};

// An empty search string is not found at all, unlike with strstr, which would return the start of
// the text.
const FindCase kFind[] = {
    {"first of two", "abcabc", "bc", 1},
    {"absent", "abc", "x", -1},
    {"null string", "abc", nullptr, -1},
    {"empty string", "abc", "", -1},
    {"empty text", "", "a", -1},
    {"whole text", "abc", "abc", 0},
    {"longer than text", "ab", "abc", -1},
    {"exact bytes only", "ABC", "b", -1},
};

TEST(String8Search, Find) {
    for (const auto& c : kFind) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(String8(c.text).Find(c.find), c.index);
    }
}

TEST(String8Search, Chars) {
    String8 s("a,b;c,d");
    EXPECT_EQ(s.FindChar(','), 1);
    EXPECT_EQ(s.FindLastChar(','), 5);
    EXPECT_EQ(s.FindChar('x'), -1);
    // The terminating zero is not part of the text, so a search for it fails.
    EXPECT_EQ(s.FindChar(0), -1);
    EXPECT_EQ(String8().FindChar('a'), -1);
    // The result is the earliest position of any listed character; the order of the list does not
    // matter. Here the comma at 1 wins although the semicolon is listed first.
    EXPECT_EQ(s.FindAnyOf(";,"), 1);
    EXPECT_EQ(s.FindAnyOf("d"), 6);
    EXPECT_EQ(s.FindAnyOf("xyz"), -1);
    EXPECT_EQ(s.FindAnyOf(""), -1);
    EXPECT_EQ(String8().FindAnyOf("a"), -1);
    EXPECT_TRUE(String8("Go").ContainsCharNoCase('g'));
    EXPECT_TRUE(String8("go").ContainsCharNoCase('G'));
    EXPECT_FALSE(String8("go").ContainsCharNoCase('x'));
    EXPECT_TRUE(String8("a-b").ContainsCharNoCase('-'));
}

struct ContainsCase {
    const char* name;
    const char* text;
    const char* find;
    bool exact;     // Contains(find, true)
    bool anyCase;   // Contains(find, false)
    bool noCase;    // ContainsNoCase(find)
};

// An empty search string separates the calls: both forms of Contains refuse it, while
// ContainsNoCase accepts it even in an empty text. One cannot simply stand in for the other. Case
// folding leaves the bytes of accented letters alone.
const ContainsCase kContains[] = {
    {"same case", "Honinbo", "nin", true, true, true},
    {"other case", "Honinbo", "NIN", false, true, true},
    {"empty string", "Honinbo", "", false, false, true},
    {"empty string in empty text", "", "", false, false, true},
    {"string in empty text", "", "a", false, false, false},
    {"accented letters do not fold", "\xC3\xA9t\xC3\xA9", "\xC3\x89", false, false, false},
};

TEST(String8Search, Contains) {
    for (const auto& c : kContains) {
        SCOPED_TRACE(c.name);
        String8 s(c.text);
        EXPECT_EQ(s.Contains(c.find, true), c.exact);
        EXPECT_EQ(s.Contains(c.find, false), c.anyCase);
        EXPECT_EQ(s.ContainsNoCase(c.find), c.noCase);
    }
}

struct EndsCase {
    const char* name;
    const char* text;
    const char* part;
    bool caseSensitive;
    bool starts;
    bool ends;
};

// An empty or null part neither starts nor ends a text, so callers cannot use it as a match-all
// value.
const EndsCase kEnds[] = {
    {"exact", "game.sgf", "game", true, true, false},
    {"suffix", "game.sgf", ".sgf", true, false, true},
    {"suffix other case", "game.SGF", ".sgf", true, false, false},
    {"suffix ignoring case", "game.SGF", ".sgf", false, false, true},
    {"prefix ignoring case", "GAME.sgf", "game", false, true, false},
    {"accented other case", "\xC3\xA9t\xC3\xA9", "\xC3\x89", false, false, false},
    {"accented same case", "\xC3\xA9t\xC3\xA9", "\xC3\xA9", false, true, true},
    {"longer than text", "ab", "abc", true, false, false},
    {"empty string", "ab", "", true, false, false},
    {"null string", "ab", nullptr, false, false, false},
    {"empty text", "", "a", true, false, false},
    {"whole text", "ab", "ab", true, true, true},
};

TEST(String8Search, StartsAndEndsWith) {
    for (const auto& c : kEnds) {
        SCOPED_TRACE(c.name);
        String8 s(c.text);
        EXPECT_EQ(s.StartsWith(c.part, c.caseSensitive), c.starts);
        EXPECT_EQ(s.EndsWith(c.part, c.caseSensitive), c.ends);
    }
}

TEST(String8Search, CommonPrefixLength) {
    EXPECT_EQ(String8("Honinbo").CommonPrefixLength("Honda"), 3);
    EXPECT_EQ(String8("abc").CommonPrefixLength("abcdef"), 3);
    EXPECT_EQ(String8("abcdef").CommonPrefixLength("abc"), 3);
    EXPECT_EQ(String8("abc").CommonPrefixLength(""), 0);
    EXPECT_EQ(String8("abc").CommonPrefixLength(nullptr), 0);
}

struct WordCase {
    const char* name;
    const char* text;
    const char* word;
    bool caseSensitive;
    // The two calls differ in which characters continue a word. For ContainsWord, - and + belong
    // to it, so "Go" is not a word of its own in "Go-Seigen"; ContainsAlnumWord sees a boundary
    // there. A comma separates words for both.
    bool word8;   // ContainsWord
    bool alnum;   // ContainsAlnumWord
};

// In the first row the hit at 0 is rejected because letters follow it, and the search must go on
// to the one at 15.
const WordCase kWords[] = {
    {"inside a longer word, later alone", "Kitaniso plays Kitani", "Kitani", true, true, true},
    {"only inside a longer word", "Kitaniso", "Kitani", true, false, false},
    {"hyphen breaks a word", "Go-Seigen", "Go", true, false, true},
    {"comma does not", "Go,Seigen", "Go", true, true, true},
    {"plus and underscore join words", "B+R", "B", true, false, true},
    {"at the end", "game of Go", "Go", true, true, true},
    {"ignoring case", "game of GO", "go", false, true, true},
    {"case differs", "game of GO", "go", true, false, false},
    {"empty word", "a b", "", true, false, false},
    {"empty text", "", "a", true, false, false},
};

TEST(String8Search, WholeWords) {
    for (const auto& c : kWords) {
        SCOPED_TRACE(c.name);
        String8 s(c.text);
        EXPECT_EQ(s.ContainsWord(c.word, c.caseSensitive), c.word8);
        EXPECT_EQ(s.ContainsAlnumWord(c.word, c.caseSensitive), c.alnum);
    }
}

TEST(String8Search, WordAt) {
    String8 s("the B+R3 move");
    // Both neighbours are checked: a blank at 3 before the B and a blank at 8 behind the 3.
    EXPECT_TRUE(s.IsWordAt(4, "B+R3", true));
    EXPECT_FALSE(s.IsWordAt(4, "B", true));        // + continues the word
    EXPECT_TRUE(s.IsAlnumWordAt(4, "B", true));    // but not an alphanumeric one
    EXPECT_FALSE(s.IsWordAt(5, "+R3", true));      // + is a word character after B
    EXPECT_FALSE(s.IsAlnumWordAt(5, "+R3", true)); // + is not alphanumeric
    EXPECT_TRUE(s.IsWordAt(0, "THE", false));
    EXPECT_FALSE(s.IsWordAt(0, "THE", true));
    EXPECT_FALSE(s.IsWordAt(3, " B", true));       // a blank is no word start
    EXPECT_FALSE(s.IsWordAt(0, "", true));
}

// --- Editing ---

TEST(String8Edit, InsertClampsTheIndex) {
    struct Row { const char* name; int index; const char* inserted; const char* result; };
    // An index below 0 means the start, and one beyond the length means the end. A null text
    // inserts nothing.
    const Row rows[] = {
        {"middle", 2, "XY", "abXYcd"},
        {"negative", -5, "X", "Xabcd"},
        {"beyond the end", 99, "X", "abcdX"},
        {"null", 1, nullptr, "abcd"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        String8 s("abcd");
        s.Insert(r.index, r.inserted);
        EXPECT_STREQ(s.Text(), r.result);
    }
    String8 s("abcdefghijklmnop");  // 16 bytes: two more move it to the heap by growth
    s.InsertChar(0, '<');
    s.InsertChar(99, '>');
    EXPECT_STREQ(s.Text(), "<abcdefghijklmnop>");
    // Pins down the growth step as well, so a change to how the buffer grows must be matched here.
    EXPECT_EQ(s.Capacity(), 40);
    // A zero byte is refused, since it would end the text early; the length stays 18.
    s.InsertChar(1, 0);
    EXPECT_EQ(s.Length(), 18);
    String8 self("abc");
    // The argument points into the buffer being edited, where opening the gap moves the bytes
    // still to be copied. The expected result is a + abc + bc.
    self.Insert(1, self.Text());
    EXPECT_STREQ(self.Text(), "aabcbc");
}

TEST(String8Edit, PrefixLines) {
    struct Row { const char* name; const char* text; const char* result; };
    // The prefix goes to the start and behind each line feed that has text after it. A final line
    // break therefore gets none, but an empty line in the middle does.
    const Row rows[] = {
        {"one character", "a", "> a"},
        {"two lines", "a\nb", "> a\n> b"},
        {"final line break", "a\nb\n", "> a\n> b\n"},
        {"empty line", "a\n\nb", "> a\n> \n> b"},
        {"carriage return line feed", "a\r\nb", "> a\r\n> b"},
        {"empty", "", ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        String8 s(r.text);
        s.PrefixLines(String8("> "));
        EXPECT_STREQ(s.Text(), r.result);
    }
}

TEST(String8Edit, Delete) {
    struct Row { const char* name; int pos; int count; const char* result; };
    // A negative position is taken as 0 and the count is kept, so (-3, 2) removes "ab". A count
    // beyond the end is cut, and the return value is the new length.
    const Row rows[] = {
        {"middle", 1, 2, "adef"},
        {"count beyond the end", 4, 10, "abcd"},
        {"negative position", -3, 2, "cdef"},
        {"negative count", 2, -1, "abcdef"},
        {"position beyond the end", 9, 1, "abcdef"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        String8 s("abcdef");
        EXPECT_EQ(s.Delete(r.pos, r.count), int(strlen(r.result)));
        EXPECT_STREQ(s.Text(), r.result);
    }
    String8 s("abcdef");
    // A negative start clears the whole text, while a start beyond the end changes nothing.
    s.DeleteFrom(-2);
    EXPECT_STREQ(s.Text(), "");
    s.AssignText("abcdef");
    s.DeleteFrom(4);
    EXPECT_STREQ(s.Text(), "abcd");
    s.DeleteFrom(10);
    EXPECT_STREQ(s.Text(), "abcd");
}

TEST(String8Edit, DeleteLeftRightAndTrailing) {
    String8 s("abcdef");
    // A count of 0 or one above the length is refused and the text is left alone; it is not cut to
    // fit, as Delete does. Removing exactly the whole length is allowed.
    EXPECT_FALSE(s.DeleteLeft(0));
    EXPECT_FALSE(s.DeleteLeft(7));
    EXPECT_TRUE(s.DeleteLeft(2));
    EXPECT_STREQ(s.Text(), "cdef");
    EXPECT_FALSE(s.DeleteRight(5));
    EXPECT_TRUE(s.DeleteRight(4));
    EXPECT_STREQ(s.Text(), "");

    String8 t("move123");
    EXPECT_FALSE(t.RemoveTrailingChar('2'));
    // Takes away one character, and only if it is the last one. The 1 and 2 are then left for
    // RemoveTrailingDigits, which removes the whole run.
    EXPECT_TRUE(t.RemoveTrailingChar('3'));
    t.RemoveTrailingDigits();
    EXPECT_STREQ(t.Text(), "move");
    String8 digits("2024");
    digits.RemoveTrailingDigits();
    EXPECT_STREQ(digits.Text(), "");
}

TEST(String8Edit, Trim) {
    String8 spaces("                              ");  // 30 spaces, on the heap
    ASSERT_FALSE(spaces.IsInline());
    String8 right(spaces);
    // Trimming on the right keeps the heap buffer although the text is now empty; trimming on the
    // left below ends in the inline buffer. Both results are pinned down.
    right.TrimRight();
    EXPECT_EQ(right.Length(), 0);
    EXPECT_FALSE(right.IsInline());
    EXPECT_EQ(right.Capacity(), 32);
    spaces.TrimLeft();
    EXPECT_TRUE(spaces.IsInline());
    EXPECT_EQ(spaces.Capacity(), 17);

    struct Row { const char* name; const char* text; const char* left; const char* right; };
    // Each call works on its own side only and removes blanks, tabs, CR and LF. The no-break space
    // is two other bytes in UTF-8 and stays.
    const Row rows[] = {
        {"CR LF and tab", " \t a b\t\r\n", "a b\t\r\n", " \t a b"},
        {"no-break space stays", "a\xC2\xA0", "a\xC2\xA0", "a\xC2\xA0"},
        {"nothing to trim", "ab", "ab", "ab"},
        {"empty", "", "", ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        String8 l(r.text), rt(r.text);
        l.TrimLeft();
        rt.TrimRight();
        EXPECT_STREQ(l.Text(), r.left);
        EXPECT_STREQ(rt.Text(), r.right);
    }
}

TEST(String8Edit, CutAtChar) {
    struct Row { const char* name; const char* text; bool found; const char* before; const char* after; };
    // The text keeps what follows the first marker, and the output gets what came before it.
    // Without a marker neither of them changes, hence "unchanged" in the last row.
    const Row rows[] = {
        {"middle", "key=value", true, "key", "value"},
        {"first", "=value", true, "", "value"},
        {"last", "key=", true, "key", ""},
        {"absent", "keyvalue", false, "unchanged", "keyvalue"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        String8 s(r.text), before("unchanged");
        EXPECT_EQ(s.CutAtChar('=', &before), r.found);
        EXPECT_STREQ(before.Text(), r.before);
        EXPECT_STREQ(s.Text(), r.after);
    }
    String8 s("a=b");
    EXPECT_TRUE(s.CutAtChar('='));
    EXPECT_STREQ(s.Text(), "b");
    String8 t("key=value");
    // The counterpart of CutAtChar: this one keeps the part in front of the marker.
    t.TruncateAtChar('=');
    EXPECT_STREQ(t.Text(), "key");
    t.TruncateAtChar('x');
    EXPECT_STREQ(t.Text(), "key");
}

TEST(String8Edit, GetSubstring) {
    String8 s("abcdef"), out("old");
    // The second number is the last index, not a count: 1 to 3 gives three characters. A last
    // index one below the first is a valid empty range.
    EXPECT_TRUE(s.GetSubstring(1, 3, out));
    EXPECT_STREQ(out.Text(), "bcd");
    EXPECT_TRUE(s.GetSubstring(2, 1, out));
    EXPECT_STREQ(out.Text(), "");
    out.AssignText("old");
    // Index 6 equals the length and is out of range. The call then fails and leaves the output as
    // it was, unlike the readers that empty it.
    EXPECT_FALSE(s.GetSubstring(2, 6, out));
    EXPECT_FALSE(s.GetSubstring(6, 6, out));
    EXPECT_STREQ(out.Text(), "old");
    EXPECT_TRUE(s.GetSubstring(0, 5, out));
    EXPECT_STREQ(out.Text(), "abcdef");
    // The output may be the text itself.
    EXPECT_TRUE(s.GetSubstring(2, 3, s));
    EXPECT_STREQ(s.Text(), "cd");
}

TEST(String8Edit, ReplaceCharsAndRemove) {
    String8 s("a.b.c");
    // Replacing a character by itself reports 0, although two dots are present.
    EXPECT_EQ(s.ReplaceChar('.', '.'), 0);
    EXPECT_EQ(s.ReplaceChar('.', '/'), 2);
    EXPECT_STREQ(s.Text(), "a/b/c");
    EXPECT_EQ(s.RemoveChar('/'), 2);
    EXPECT_STREQ(s.Text(), "abc");
    EXPECT_EQ(s.Length(), 3);
    EXPECT_EQ(s.RemoveChar('x'), 0);
    String8 z("a.b.c");
    // Both dots count as replaced, but the length must then be cut to the first zero byte, or it
    // would disagree with the visible text.
    EXPECT_EQ(z.ReplaceChar('.', 0), 2);  // a zero byte ends the text
    EXPECT_STREQ(z.Text(), "a");
    EXPECT_EQ(z.Length(), 1);
}

TEST(String8Edit, ReplaceAll) {
    struct Row { const char* name; const char* text; const char* find; const char* repl; int count; const char* result; };
    // The search goes on behind the inserted text, so "a" to "aa" ends after three replacements.
    // Matches do not overlap: in "aaa" the first two characters are used up and one "a" is left.
    const Row rows[] = {
        {"replacement holds the find string", "banana", "a", "aa", 3, "baanaanaa"},
        {"shorter", "a--b--c", "--", "-", 2, "a-b-c"},
        {"to nothing", "a--b", "-", "", 2, "ab"},
        {"null replacement", "a--b", "-", nullptr, 2, "ab"},
        {"absent", "abc", "x", "y", 0, "abc"},
        {"empty find", "abc", "", "y", 0, "abc"},
        {"overlapping occurrences", "aaa", "aa", "b", 1, "ba"},
        {"whole text", "abc", "abc", "a much longer text than before", 1, "a much longer text than before"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        String8 s(r.text);
        EXPECT_EQ(s.ReplaceAll(r.find, r.repl), r.count);
        EXPECT_STREQ(s.Text(), r.result);
        // Comparing the text stops at its zero byte, so the stored length is checked separately.
        EXPECT_EQ(s.Length(), int(strlen(r.result)));
    }
}

TEST(String8Edit, ReplaceFirstAtAndCharWithText) {
    String8 s("a-b-c");
    EXPECT_TRUE(s.ReplaceFirst("-", "+"));
    EXPECT_STREQ(s.Text(), "a+b-c");
    EXPECT_FALSE(s.ReplaceFirst("x", "+"));
    // An empty search string matches at the start, so this inserts in front; ReplaceAll does
    // nothing in that case.
    EXPECT_TRUE(s.ReplaceFirst("", ">"));
    EXPECT_STREQ(s.Text(), ">a+b-c");

    String8 t("x=%");
    // Replaces the single character at the index by a text of any length; an empty text therefore
    // deletes it.
    t.ReplaceAt(2, String8("42"));
    EXPECT_STREQ(t.Text(), "x=42");
    t.ReplaceAt(0, String8());
    EXPECT_STREQ(t.Text(), "=42");
    EXPECT_TRUE(t.ReplaceCharWithText('4', String8("four and ")));
    EXPECT_STREQ(t.Text(), "=four and 2");
    EXPECT_FALSE(t.ReplaceCharWithText('%', String8("x")));
}

TEST(String8Edit, TakeAccelerator) {
    struct Row { const char* name; const char* text; char key; const char* result; };
    // Only the first ampersand is looked at. In "A & B &Copy" a blank follows it, so no key is
    // found and the later one stays. A letter key is returned in upper case, and 0 means none.
    const Row rows[] = {
        {"letter", "&Open", 'O', "Open"},
        {"lower-case letter", "Sa&ve", 'V', "Save"},
        {"digit", "Size &9", '9', "Size 9"},
        {"doubled ampersand", "Black && White", '&', "Black & White"},
        {"first ampersand before a space", "A & B &Copy", 0, "A & B &Copy"},
        {"none", "Open", 0, "Open"},
        {"at the end", "Open&", 0, "Open&"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        String8 s(r.text);
        EXPECT_EQ(s.TakeAccelerator(), r.key);
        EXPECT_STREQ(s.Text(), r.result);
    }
}

TEST(String8Edit, ConvertAccessKeySuffix) {
    struct Row { const char* name; const char* text; bool drop; const char* result; };
    // The suffix is dropped once its key can be marked in the title: "Exit" has no X, so its x is
    // marked. If the title lacks the key, the mark goes into the brackets. Ampersands that belong
    // to the title are doubled, so that they are not taken for a mark.
    const Row rows[] = {
        {"letter earlier in the title", "Open File (F)", false, "Open &File"},
        {"lower-case form earlier", "Exit (X)", false, "E&xit"},
        {"upper-case form first", "Load and Go (G)", false, "Load and &Go"},
        {"not in the title", "Save (K)", false, "Save (&K)"},
        {"lower-case key is written upper", "Save (k)", false, "Save (&K)"},
        {"digit", "Size 9 (9)", false, "Size &9"},
        {"drop the suffix", "Open File (F)", true, "Open File"},
        {"ampersand and space doubled", "Black & White (B)", false, "&Black && White"},
        {"no suffix", "Open File", false, "Open File"},
        {"too short", "(F)", false, "(F)"},
        {"punctuation key", "Open (?)", false, "Open (?)"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        String8 s(r.text);
        s.ConvertAccessKeySuffix(r.drop);
        EXPECT_STREQ(s.Text(), r.result);
    }
}

// --- Free functions ---

TEST(TextFunctions, CompareAndFind) {
    struct Row { const char* a; const char* b; int exact; int noCase; };
    // Bytes above 0x7F sort before ASCII here, the reverse of strcmp, which compares unsigned
    // values. "[" and "{" differ by 0x20 just like the two cases of a letter, so folding must be
    // limited to letters.
    const Row rows[] = {
        {"abc", "abc", 0, 0},
        {"abc", "ABD", 1, -1},
        {"", "a", -1, -1},
        {"ab", "abc", -1, -1},
        {"\xC3\xA9", "a", -1, -1},
        {"[", "{", -1, -1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.a) + " vs " + r.b);
        EXPECT_EQ(CompareText(r.a, r.b), r.exact);
        // Swapping the arguments must exactly negate the result, which sorting relies on.
        EXPECT_EQ(CompareText(r.b, r.a), -r.exact);
        EXPECT_EQ(CompareTextNoCase(r.a, r.b), r.noCase);
    }
    const char* same = "x";
    EXPECT_EQ(CompareText(same, same), 0);

    EXPECT_TRUE(TextStartsWith("Honinbo", "Hon"));
    EXPECT_TRUE(TextStartsWith("Hon", "Hon"));
    EXPECT_FALSE(TextStartsWith("Ho", "Hon"));
    EXPECT_FALSE(TextStartsWith("Honinbo", "hon"));
    EXPECT_TRUE(TextStartsWithNoCase("Honinbo", "hON"));

    const char* text = "one Two three two";
    // These functions return a pointer into the text, not an index. The exact search passes over
    // "Two" at 4 and hits at 14.
    EXPECT_EQ(FindText(text, "two"), text + 14);
    // An empty search string is found at the start, whereas String8::Find returns -1 for it.
    EXPECT_EQ(FindText(text, ""), text);
    EXPECT_EQ(FindText(text, "four"), nullptr);
    EXPECT_EQ(FindTextNoCase(text, "two"), text + 4);
    EXPECT_EQ(FindTextNoCase(text, ""), text);
    EXPECT_EQ(FindTextNoCase(text, "FOUR"), nullptr);
    EXPECT_EQ(FindCharInText(text, 't'), text + 8);
    EXPECT_EQ(FindLastCharInText(text, 't'), text + 14);
    EXPECT_EQ(FindCharInText(text, 'z'), nullptr);
    EXPECT_EQ(FindLastCharInText(text, 'z'), nullptr);
    EXPECT_EQ(WideTextLength(L"Go"), 2);
    EXPECT_EQ(WideTextLength(L""), 0);
    EXPECT_EQ(WideTextLength(nullptr), 0);
}

}  // namespace
