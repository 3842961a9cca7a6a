/*
 * Drives the editing side of the translator: querying, moving, clearing, counting and searching
 * texts by id, and merging another translator's texts. Each test gets a fresh translator with the
 * same few English and German texts. A merge stores what is missing at once but keeps differing
 * texts as pending changes, which then have to be accepted or dropped.
 */
#include <gtest/gtest.h>

#include "core/settings/translator.h"

namespace {


// A translator with English texts at ids 1 to 5 and German ones at 2 and 4.
class TranslatorEditing : public ::testing::Test {
protected:
    TranslatorEditing() : t("", kLanguageEnglish) {
        // The unused first element lets the array position equal the id.
        const char* english[] = {"", "one", "two", "three", "four", "five"};
        for (int id = 1; id <= 5; ++id) Set(id, english[id], kLanguageEnglish);
        Set(2, "zwei", kLanguageGerman);
        Set(4, "vier", kLanguageGerman);
        // Storing texts marks them as changed; clearing the marks lets the tests see only their
        // own changes.
        t.ClearChanges();
    }
    void Set(int id, const char* text, int language) { t.SetText(id, String8(text), language); }
    String8 Get(int id, int language) { return t.GetText(id, language); }

    Translator t;
};

}  // namespace

TEST_F(TranslatorEditing, Queries) {
    // Valid ids run from 0 to 6799.
    EXPECT_TRUE(Translator::IsValidId(0));
    EXPECT_TRUE(Translator::IsValidId(6799));
    EXPECT_FALSE(Translator::IsValidId(6800));
    EXPECT_FALSE(Translator::IsValidId(-1));
    EXPECT_TRUE(t.HasLanguage(kLanguageGerman));
    // A language has no table until a text is stored in it, and queries for such a language simply
    // find nothing.
    EXPECT_FALSE(t.HasLanguage(kLanguageFrench));
    EXPECT_TRUE(t.HasText(2, kLanguageGerman));
    EXPECT_FALSE(t.HasText(3, kLanguageGerman));
    EXPECT_FALSE(t.HasText(2, kLanguageFrench));
    EXPECT_EQ(t.FindId(String8("four"), kLanguageEnglish), 4);
    EXPECT_EQ(t.FindId(String8("vier"), kLanguageGerman), 4);
    // Here 0 means not found, whereas IndexOfId uses -1.
    EXPECT_EQ(t.FindId(String8("missing"), kLanguageEnglish), 0);
    EXPECT_EQ(t.FindId(String8("vier"), kLanguageFrench), 0);
}

TEST_F(TranslatorEditing, IdList) {
    EXPECT_EQ(t.GetIdCount(), 5);
    EXPECT_EQ(t.GetIdAt(0), 1);
    // Positions count from 0 while the ids start at 1, so position 4 holds id 5. Positions outside
    // the list give 0.
    EXPECT_EQ(t.GetIdAt(4), 5);
    EXPECT_EQ(t.GetIdAt(5), 0);
    EXPECT_EQ(t.GetIdAt(-1), 0);
    EXPECT_EQ(t.IndexOfId(3), 2);
    EXPECT_EQ(t.IndexOfId(9), -1);
    Set(100, "hundred", kLanguageEnglish);  // every change rebuilds the list
    EXPECT_EQ(t.GetIdCount(), 6);
    // The list holds only used ids in ascending order, so 100 comes right after 5, at position 5.
    EXPECT_EQ(t.IndexOfId(100), 5);
    t.DeleteId(1);
    EXPECT_EQ(t.GetIdAt(0), 2);
}

TEST_F(TranslatorEditing, NotesAndTodoTexts) {
    // A note is kept as the text of the neutral language and marks the id as changed there.
    t.SetNote(3, String8("a number"));
    EXPECT_TRUE(t.IsChangedIn(3, kLanguageNeutral));
    EXPECT_STREQ(t.GetText(3, kLanguageNeutral).Text(), "a number");
    t.SetTodoText(7);
    EXPECT_STREQ(Get(7, kLanguageEnglish).Text(), "TODO: 7");
    EXPECT_FALSE(t.IsChanged(7));
    t.SetTodoText(0);
    EXPECT_TRUE(Get(0, kLanguageEnglish).IsEmpty());
}

TEST_F(TranslatorEditing, ClearingRangesAndAll) {
    Set(3, "drei", kLanguageGerman);
    // Both ends belong to the range, and the change mark that the new German text had set on 3
    // goes as well.
    t.ClearRange(2, 3);
    EXPECT_FALSE(t.HasText(2, kLanguageEnglish));
    EXPECT_FALSE(t.HasText(3, kLanguageGerman));
    EXPECT_FALSE(t.IsChanged(3));
    EXPECT_TRUE(t.HasText(4, kLanguageGerman));
    t.ClearAll();
    EXPECT_EQ(t.CountTexts(kLanguageEnglish), 0);
    EXPECT_EQ(t.CountTexts(kLanguageGerman), 0);
    EXPECT_TRUE(t.HasLanguage(kLanguageGerman));  // tables live on
}

TEST_F(TranslatorEditing, MovingIds) {
    // The text trades places with its neighbour in every language, and the new id is returned. Id
    // 1 had no German text, so id 2 has none afterwards.
    EXPECT_EQ(t.MoveIdBy1(2, true), 1);
    EXPECT_STREQ(Get(1, kLanguageEnglish).Text(), "two");
    EXPECT_STREQ(Get(1, kLanguageGerman).Text(), "zwei");
    EXPECT_STREQ(Get(2, kLanguageEnglish).Text(), "one");
    EXPECT_FALSE(t.HasText(2, kLanguageGerman));
    // Both ids are marked in each of these languages, whether or not there is a text in it.
    for (int language : {0, 9, 31}) {
        EXPECT_TRUE(t.IsChangedIn(1, language));
        EXPECT_TRUE(t.IsChangedIn(2, language));
    }
    // Id 5 now holds "four" and "vier", which the next moves rely on.
    EXPECT_EQ(t.MoveIdBy1(4, false), 5);
    EXPECT_STREQ(Get(5, kLanguageGerman).Text(), "vier");

    // Unlike the step by one, this move does not swap: a target in use is refused, and after a
    // successful move the old id is empty.
    EXPECT_FALSE(t.MoveIdTo(5, 3));  // the target has an English text
    EXPECT_TRUE(t.MoveIdTo(5, 50));
    EXPECT_STREQ(Get(50, kLanguageEnglish).Text(), "four");
    EXPECT_FALSE(t.HasText(5, kLanguageEnglish));
}

TEST_F(TranslatorEditing, NextFreeId) {
    struct Row { int id; int next; };
    // The search starts behind the given id, so 6 gives 7 although 6 itself is free, and 1 gives 6
    // because 2 to 5 are taken. The last valid id returns itself; ids beyond it give 0.
    const Row rows[] = {{0, 6}, {1, 6}, {5, 6}, {6, 7}, {6799, 6799}, {6800, 0}, {9000, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        EXPECT_EQ(t.NextFreeId(r.id), r.next);
    }
    for (int id = 6790; id <= 6798; ++id) Set(id, "taken", kLanguageEnglish);
    // With 6790 to 6798 taken, the very last id is the only one left.
    EXPECT_EQ(t.NextFreeId(6789), 6799);
}

TEST_F(TranslatorEditing, Counting) {
    EXPECT_EQ(t.CountTexts(kLanguageEnglish), 5);
    EXPECT_EQ(t.CountTexts(kLanguageGerman), 2);
    // With a second language it counts the ids that have the first but lack the second: 5 English
    // texts less 2 with German leave 3.
    EXPECT_EQ(t.CountTexts(kLanguageEnglish, kLanguageGerman), 3);
    EXPECT_EQ(t.CountTexts(kLanguageFrench), 0);
    EXPECT_EQ(t.CountTexts(kLanguageEnglish, kLanguageFrench), 5);
    double percent = 0;
    // 2 of 5 English texts are 40 percent, returned as a whole number and through the second
    // argument.
    EXPECT_EQ(t.PercentTranslated(kLanguageGerman, percent), 40);
    EXPECT_DOUBLE_EQ(percent, 40.0);
    Set(3, "drei", kLanguageGerman);
    EXPECT_EQ(t.PercentTranslated(kLanguageGerman, percent), 60);
    Translator empty("", kLanguageEnglish);
    // No English texts means nothing to divide by; both results are 0, and the 60 from before is
    // overwritten.
    EXPECT_EQ(empty.PercentTranslated(kLanguageGerman, percent), 0);
    EXPECT_EQ(percent, 0);
}

TEST_F(TranslatorEditing, SearchingTexts) {
    // The last argument decides whether upper and lower case must match.
    EXPECT_TRUE(t.TextContains(4, "ou", true));
    EXPECT_FALSE(t.TextContains(4, "OU", true));
    EXPECT_TRUE(t.TextContains(4, "OU", false));
    EXPECT_FALSE(t.TextContains(4, "vier", true));  // German is not current
    // The letter o occurs in the texts of 1, 2 and 4. Going forward from 4 the search wraps to 1,
    // and going backwards from 1 it wraps to 4. No match gives -1.
    struct Row { int start; const char* search; bool backwards; int found; };
    const Row rows[] = {
        {0, "o", false, 1},   {1, "o", false, 2},  {2, "o", false, 4}, {4, "o", false, 1},  // wraps
        {4, "o", true, 2},    {1, "o", true, 4},   {3, "three", false, -1},  // the start itself is not visited
        {0, "none", false, -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.start << " " << r.search);
        EXPECT_EQ(t.FindNextContaining(r.start, r.search, true, r.backwards), r.found);
    }
}

TEST_F(TranslatorEditing, CompareAndMerge) {
    Translator other("", kLanguageEnglish);
    // Against the fixture, 2 is equal, 3 is missing and 4 differs, so each outcome occurs once.
    other.SetText(2, String8("zwei"), kLanguageGerman);
    other.SetText(3, String8("drei"), kLanguageGerman);
    other.SetText(4, String8("Vier!"), kLanguageGerman);
    bool missing = false, differs = false;
    t.CompareWith(other, kLanguageGerman, missing, differs);
    EXPECT_TRUE(missing);
    EXPECT_TRUE(differs);
    // Both flags were true before this call, so it has to reset them.
    t.CompareWith(other, kLanguageFrench, missing, differs);
    EXPECT_FALSE(missing);
    EXPECT_FALSE(differs);

    t.ClearChanges();
    // A merge never overwrites an existing text by itself: the differing one for id 4 waits beside
    // the stored one until it is accepted.
    t.MergeFrom(other, kLanguageGerman);
    EXPECT_STREQ(Get(3, kLanguageGerman).Text(), "drei");      // missing: stored
    EXPECT_TRUE(t.IsChangedIn(3, kLanguageGerman));
    EXPECT_STREQ(Get(4, kLanguageGerman).Text(), "vier");      // differing: pending
    EXPECT_STREQ(t.GetPendingText(4, kLanguageGerman).Text(), "Vier!");
    EXPECT_TRUE(t.HasPendingChange(4, kLanguageGerman));
    EXPECT_TRUE(t.HasPendingChangeAny(4));
    EXPECT_FALSE(t.HasPendingChangeAny(2));
    EXPECT_TRUE(t.HasAnyPendingChange());
    EXPECT_EQ(t.NextPendingId(0), 4);
    EXPECT_EQ(t.NextPendingId(4), 4);  // wraps round to itself
    EXPECT_TRUE(t.GetPendingText(4, kLanguageFrench).IsEmpty());

    // Accepting makes the pending text the stored one and takes it off the pending list, so the
    // comparison below finds no difference.
    t.AcceptPending(4);
    EXPECT_STREQ(Get(4, kLanguageGerman).Text(), "Vier!");
    EXPECT_FALSE(t.HasAnyPendingChange());
    EXPECT_EQ(t.NextPendingId(0), -1);
    t.CompareWith(other, kLanguageGerman, missing, differs);
    EXPECT_FALSE(missing);
    EXPECT_FALSE(differs);
}

TEST_F(TranslatorEditing, AcceptingAndDroppingAllPending) {
    Translator other("", kLanguageEnglish);
    other.SetText(2, String8("ZWEI"), kLanguageGerman);
    other.SetText(4, String8("VIER"), kLanguageGerman);
    t.MergeFrom(other, kLanguageGerman);
    // Dropping one id leaves the others pending, so the call that accepts all changes 4 but no
    // longer touches 2.
    t.DropPending(2);
    EXPECT_FALSE(t.HasPendingChangeAny(2));
    EXPECT_TRUE(t.HasPendingChangeAny(4));
    t.AcceptAllPending();
    EXPECT_STREQ(Get(2, kLanguageGerman).Text(), "zwei");
    EXPECT_STREQ(Get(4, kLanguageGerman).Text(), "VIER");
    // Dropping does not remember a refusal: the same merge offers the text for 2 again.
    t.MergeFrom(other, kLanguageGerman);  // 4 is equal now; 2 was dropped and differs again
    EXPECT_TRUE(t.HasPendingChange(2, kLanguageGerman));
    EXPECT_FALSE(t.HasPendingChange(4, kLanguageGerman));
    t.DropAllPending();
    EXPECT_FALSE(t.HasAnyPendingChange());
}
