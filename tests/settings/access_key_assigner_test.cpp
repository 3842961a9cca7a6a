/*
 * Checks how a list of item texts gets its keyboard access keys, marked by an ampersand. The calls
 * have a fixed order: set the language, call Reset, add the items, call AssignKeys, then read the
 * texts with GetLabel. An item can bring its own key, as "Other (O)" does, and that key is known
 * as soon as the item is added; the other items wait for AssignKeys.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/settings/access_key_assigner.h"
#include "core/settings/language_ids.h"
#include "support/string8_text.h"

namespace {

// The language is set before Reset because Reset settles which alphabet is used. The result of
// GetLabel is ignored, since an item without a key still yields its plain text.
std::vector<std::string> Labels(const std::vector<const char*>& items, int language = kLanguageEnglish) {
    AccessKeyAssigner assigner;
    assigner.language = language;
    assigner.Reset();
    for (const char* item : items) assigner.AddItem(String8(item));
    assigner.AssignKeys();
    std::vector<std::string> labels;
    for (int i = 0; i < assigner.count; ++i) {
        String8 label;
        assigner.GetLabel(i, label);
        labels.push_back(Str(label));
    }
    return labels;
}

// Fixed keys are reserved first: "Open" loses O to "Other (O)" although it was added earlier. When
// no word start is free, the expected key is the free letter that comes first in the alphabet:
// "Options" without O has P, T, I, N and S left and gets I. If the text offers nothing, the
// alphabet's first free letter is appended, so a second "A" becomes "A (&B)".
TEST(AccessKeyAssigner, MarksKeysInTheItems) {
    struct Case { const char* name; std::vector<const char*> items; std::vector<std::string> labels; };
    const Case cases[] = {
        {"word starts first, then other letters", {"Open", "Options", "Quit"}, {"&Open", "Opt&ions", "&Quit"}},
        {"a later word's start", {"Save", "Save As"}, {"&Save", "Save &As"}},
        {"a fixed key is kept", {"Open", "Other (O)"}, {"Op&en", "&Other"}},
        {"a digit key takes no letter", {"Level (2)", "Load"}, {"Level (&2)", "&Load"}},
        {"a lower-case fixed key", {"Paste (p)"}, {"&Paste"}},
        {"lower case found when upper is absent", {"A", "xa"}, {"&A", "&xa"}},
        {"a key from the rest of the alphabet", {"A", "A"}, {"&A", "A (&B)"}},
        {"no letters at all", {"12", "--"}, {"12 (&A)", "-- (&B)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Labels(c.items), c.labels);
    }
}

TEST(AccessKeyAssigner, TwentySeventhItemGetsNoLatinKey) {
    std::vector<std::string> names;
    std::vector<const char*> items;
    for (int i = 0; i < 27; ++i) names.push_back(std::string(1, char('A' + (i % 26))) + "item");
    // The pointers are taken only once names is full; growing the vector could move the strings
    // and leave earlier pointers dangling.
    for (const std::string& n : names) items.push_back(n.c_str());
    std::vector<std::string> labels = Labels(items);
    ASSERT_EQ(labels.size(), 27u);
    EXPECT_EQ(labels[25], "&Zitem");
    // Item 26 starts with A again, as 26 % 26 is 0, but the first 26 items already hold A to Z.
    EXPECT_EQ(labels[26], "Aitem");

    AccessKeyAssigner assigner;
    assigner.Reset();
    for (const char* item : items) assigner.AddItem(String8(item));
    assigner.AssignKeys();
    String8 label;
    EXPECT_FALSE(assigner.GetLabel(26, label));
    EXPECT_EQ(Str(label), "Aitem");
    EXPECT_FALSE(assigner.GetLabel(32, label));
}

TEST(AccessKeyAssigner, AtMostThirtyTwoItems) {
    AccessKeyAssigner assigner;
    assigner.Reset();
    for (int i = 0; i < 32; ++i) EXPECT_EQ(assigner.AddItem(String8("x")), i);
    // The 33rd item is answered with the last index, 31, but is not stored: count stays 32 and
    // slot 31 keeps its "x".
    EXPECT_EQ(assigner.AddItem(String8("overflow")), 31);
    EXPECT_EQ(assigner.count, 32);
    EXPECT_EQ(Str(assigner.items[31]), "x");
}

// Looks at the state right after AddItem. A valid marker is cut off together with its blank, and
// the key is kept in upper case; otherwise the text stays whole and the key is 0.
TEST(AccessKeyAssigner, FixedKeysFromTheMarker) {
    struct Case { const char* text; bool cyrillic; const char* stored; uint32_t key; };
    const Case cases[] = {
        {"Save (S)", false, "Save", 'S'},
        {"Level (2)", false, "Level", '2'},
        {"Save (s)", false, "Save", 'S'},
        {"(S)", false, "(S)", 0},            // not longer than four characters
        {"Save(S)", false, "Save(S)", 0},    // no blank before the parenthesis
        {"Save (S)", true, "Save (S)", 0},   // a Latin letter is no key in Cyrillic
        {"Save (3)", true, "Save", '3'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        AccessKeyAssigner assigner;
        assigner.language = c.cyrillic ? kLanguageRussian : kLanguageEnglish;
        assigner.Reset();
        assigner.AddItem(String8(c.text));
        EXPECT_EQ(Str(assigner.items[0]), c.stored);
        EXPECT_EQ(assigner.keys[0], c.key);
    }
}

TEST(AccessKeyAssigner, CyrillicAlphabet) {
    AccessKeyAssigner assigner;
    assigner.language = kLanguageRussian;
    assigner.Reset();
    EXPECT_TRUE(assigner.cyrillic);
    EXPECT_EQ(assigner.AlphabetSize(), 32);
    EXPECT_TRUE(assigner.IsKeyLetter(0x0436));
    EXPECT_FALSE(assigner.IsKeyLetter('A'));
    EXPECT_EQ(assigner.ToUpper(0x0436), 0x0416);
    EXPECT_EQ(assigner.ToLower(0x0416), 0x0436);
    EXPECT_EQ(assigner.ToUpper('q'), 'Q');
    // The 32 letters run on from 0x0410, so the index is 0x0416 - 0x0410 = 6.
    EXPECT_EQ(assigner.LetterIndex(0x0416), 6);
    EXPECT_EQ(assigner.LetterFromIndex(6), 0x0416);

    // "Открыть" (open), "Отмена" (cancel), "Выход" (exit)
    EXPECT_EQ(Labels({"\xD0\x9E\xD1\x82\xD0\xBA\xD1\x80\xD1\x8B\xD1\x82\xD1\x8C",
                      "\xD0\x9E\xD1\x82\xD0\xBC\xD0\xB5\xD0\xBD\xD0\xB0", "\xD0\x92\xD1\x8B\xD1\x85\xD0\xBE\xD0\xB4"},
                     kLanguageRussian),
              (std::vector<std::string>{"&\xD0\x9E\xD1\x82\xD0\xBA\xD1\x80\xD1\x8B\xD1\x82\xD1\x8C",
                                        "\xD0\x9E\xD1\x82\xD0\xBC\xD0\xB5\xD0\xBD&\xD0\xB0",
                                        "&\xD0\x92\xD1\x8B\xD1\x85\xD0\xBE\xD0\xB4"}));
}

TEST(AccessKeyAssigner, LatinLetterOperations) {
    AccessKeyAssigner assigner;
    assigner.Reset();
    EXPECT_FALSE(assigner.cyrillic);
    EXPECT_EQ(assigner.AlphabetSize(), 26);
    EXPECT_TRUE(assigner.IsKeyLetter('z'));
    EXPECT_FALSE(assigner.IsKeyLetter(0x0436));
    // Case conversion is not symmetric: Cyrillic mode still converts 'q', but Latin mode leaves a
    // Cyrillic letter as it is.
    EXPECT_EQ(assigner.ToUpper(0x0436), 0x0436);
    EXPECT_EQ(assigner.ToLower('Q'), 'q');
    EXPECT_EQ(assigner.ToLower('1'), '1');
    EXPECT_EQ(assigner.LetterIndex('C'), 2);
    EXPECT_EQ(assigner.LetterFromIndex(25), 'Z');
}

}  // namespace
