// Attribute types, names, class tests, admitted attributes and the typed getters and setters.
#include <gtest/gtest.h>

#include <string>

#include "core/base/list.h"
#include "core/base/point_set.h"
#include "core/board/point.h"
#include "core/book/book_attribute.h"
#include "core/book/book_attribute_list.h"
#include "core/book/book_element.h"
#include "core/settings/lang_string.h"
#include "core/settings/language.h"

namespace {

using Book::BookAttribute;
using Book::BookAttributeList;
using Book::BookElement;
using Book::kAttrElements;

struct NameCase {
    const char* name;
    int type;
};

// Names are case-sensitive, so Title and FORMAT give 0, but points read in either case. Single
// letters are types of their own: A to Z from 87, a to z from 113, so x is 113 + 23 = 136. Points
// are offset by 139 and count rows from the top, which makes A19 (0, 0) and D4 (15, 3). A letter
// with a number that is no point gives 520, just past the last point type.
const NameCase kNames[] = {
    {"format", 1}, {"title", 3}, {"volume", 11}, {"koPoint", 17}, {"url", 20}, {"ca", 21},
    {"at", 29}, {"to", 30}, {"break", 31}, {"fullWidth", 66}, {"sgf", 68}, {"hideInReplay", 69},
    {"gn", 86}, {"A", 87}, {"Z", 112}, {"a", 113}, {"x", 136}, {"z", 138},
    {"d4", 139 + MakePoint(15, 3)}, {"D4", 139 + MakePoint(15, 3)}, {"A19", 139 + MakePoint(0, 0)},
    {"T1", 139 + MakePoint(18, 18)}, {"z9", 520}, {"a0", 520}, {"Title", 0}, {"FORMAT", 0},
    {"koPoints", 0}, {"", 0}, {"1", 0}, {"elements", kAttrElements},
};

TEST(BookAttributeTypes, NamesAndTypes) {
    for (const auto& c : kNames) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BookAttribute::TypeFromName(String8(c.name)), c.type);
    }
    // 443 - 139 = 304, the value of MakePoint(15, 3).
    EXPECT_STREQ(BookAttribute::NameOfType(443).Text(), "D4");
    EXPECT_STREQ(BookAttribute::NameOfType(88).Text(), "B");
    EXPECT_STREQ(BookAttribute::NameOfType(32).Text(), "");
    EXPECT_STREQ(BookAttribute::NameOfType(67).Text(), "");
    EXPECT_STREQ(BookAttribute::NameOfType(520).Text(), "");
    EXPECT_STREQ(BookAttribute::NameOfType(kAttrElements).Text(), "elements");
    EXPECT_STREQ(BookAttribute::NameOfType(0).Text(), "");
    // Types without a name, such as 32 and 67, are skipped, as the empty name reads back as 0. The
    // loop stops short of 520, which has no name although z9 maps to it.
    for (int t = 1; t <= 519; ++t) {
        String8 name = BookAttribute::NameOfType(t);
        if (!name.IsEmpty()) { EXPECT_EQ(BookAttribute::TypeFromName(name), t) << name.Text(); }
    }
    EXPECT_STREQ(BookAttribute::NameWithLanguage(3, kLanguageGerman).Text(), "title_de");
    EXPECT_STREQ(BookAttribute::NameWithLanguage(3, 0).Text(), "title");
}

// Many of the numbers stand on either side of a class edge, such as 66 and 67 for bool or 519 and
// 520 for points. Classes overlap: 69 is both a text type and a point set type.
TEST(BookAttributeTypes, ClassTests) {
    EXPECT_TRUE(BookAttribute::IsOwnLineType(3) && BookAttribute::IsOwnLineType(11) && BookAttribute::IsOwnLineType(86));
    EXPECT_FALSE(BookAttribute::IsOwnLineType(7) || BookAttribute::IsOwnLineType(12) || BookAttribute::IsOwnLineType(87));
    EXPECT_TRUE(BookAttribute::IsTextType(69) && BookAttribute::IsTextType(28) && !BookAttribute::IsTextType(29));
    EXPECT_TRUE(BookAttribute::IsPointSetType(69) && BookAttribute::IsPointListType(57) && !BookAttribute::IsPointListType(12));
    EXPECT_TRUE(BookAttribute::IsBoolType(66) && !BookAttribute::IsBoolType(67));
    EXPECT_TRUE(BookAttribute::IsBoolType(kAttrElements));
    EXPECT_TRUE(BookAttribute::IsIntType(48) && !BookAttribute::IsIntType(45));
    EXPECT_TRUE(BookAttribute::IsLangTextType(21) && !BookAttribute::IsLangTextType(8));
    EXPECT_TRUE(BookAttribute::IsCommonBlockType(39) && !BookAttribute::IsCommonBlockType(38));
    EXPECT_TRUE(BookAttribute::IsLetterType(87) && !BookAttribute::IsLetterType(139));
    EXPECT_TRUE(BookAttribute::IsPointType(519) && !BookAttribute::IsPointType(520));
}

struct AllowedCase {
    int element;
    int attribute;
    bool allowed;
};

// The element numbers are the types BookElement names, such as 3 for go, 4 for p, 13 for dia and
// 15 for prb. Similar elements can differ: 58 is admitted for prb but not for dia, and 34 for p
// but not for h1. Element 0 and attribute 0 stand for no type and are refused.
const AllowedCase kAllowed[] = {
    {1, 1, true},   {1, 11, true},   {1, 35, true},   {1, 66, true},  {1, 12, false},
    {2, 66, true},  {2, 3, false},   {3, 12, true},   {3, 68, true},  {3, 86, true},  {3, 87, false},
    {3, 21, false}, {4, 34, true},   {5, 34, false},  {11, 48, true}, {4, 18, true},  {4, 20, false},
    {12, 87, true}, {13, 519, true}, {14, 520, false}, {13, 58, false}, {15, 58, true}, {15, 60, true},
    {13, 21, true}, {13, 22, false}, {16, 25, true},  {16, 65, true}, {16, 26, false}, {18, 20, true},
    {19, 20, true}, {18, 18, false}, {20, 18, false}, {17, 20, false}, {0, 20, false}, {4, 0, false},
    {4, kAttrElements, true}, {11, kAttrElements, true}, {3, kAttrElements, false}, {13, kAttrElements, false},
};

TEST(BookAttributeTypes, AdmittedAttributes) {
    for (const auto& c : kAllowed) {
        SCOPED_TRACE(std::to_string(c.element) + " " + std::to_string(c.attribute));
        EXPECT_EQ(BookAttribute::IsAllowed(c.element, c.attribute), c.allowed);
    }
}

TEST(BookAttributeGetters, ScalarValues) {
    BookElement d{String8("::dia showToPlay=yes showFromTo=1 mn=abc at=end to=12 pl=White sz=\"\"")};
    const BookAttributeList& a = d.attributes;
    // The value yes is no boolean to GetBool, which then returns the default it was given.
    EXPECT_TRUE(a.GetBool(61, true));
    EXPECT_FALSE(a.GetBool(61, false));
    EXPECT_TRUE(a.GetBool(62, false));
    EXPECT_TRUE(a.GetBool(33, true));  // missing
    // Text that is no number gives 0 and not the default; the default is for empty or missing
    // values.
    EXPECT_EQ(a.GetInt(26, 7), 0);
    EXPECT_EQ(a.GetInt(27, 7), 7);     // empty
    EXPECT_EQ(a.GetInt(28, 7), 7);     // missing
    EXPECT_EQ(a.GetInt(29, 0), 999);
    EXPECT_EQ(a.GetInt(30, 0), 12);
    EXPECT_EQ(a.GetColor(15), 2);
    EXPECT_EQ(a.GetColor(12), 0);
    BookElement p{String8("::p scale=1.25 spaceBefore=end")};
    EXPECT_DOUBLE_EQ(p.attributes.GetReal(22, 1.0), 1.25);
    EXPECT_DOUBLE_EQ(p.attributes.GetReal(99, 2.5), 2.5);
    EXPECT_EQ(p.attributes.GetInt(46, 3), 0);  // "end" is 999 only for at and to
}

TEST(BookAttributeGetters, PointLists) {
    struct Case {
        const char* value;
        const char* points;
    };
    // One separator with blanks around it may stand between points, or none at all. Reading stops
    // at the first thing that is no point and keeps what came before: c3,,d4 gives C3, and z3 c3
    // gives nothing because z3 already fails.
    const Case cases[] = {
        {"c3,d4", "C3 D4"}, {"c3 d4", "C3 D4"}, {"c3d4", "C3 D4"}, {"c3,,d4", "C3"},
        {"c3-d4:e5;f6", "C3 D4 E5 F6"}, {"c3\nd4", "C3 D4"}, {" c3 ,\n d4 ", "C3 D4"}, {"z3 c3", ""},
        {"c3 x d4", "C3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        BookAttributeList list;
        list.SetText(16, String8(c.value));
        List points;
        list.GetPointList(16, 9, points);
        String8 text;
        for (int64_t p : points) {
            if (!text.IsEmpty()) text.AppendChar(' ');
            text.AppendPoint(int(p), 9);
        }
        EXPECT_STREQ(text.Text(), c.points);
        PointSet set;
        list.GetPointSet(16, 9, set);
        // No case names a point twice, so the set must hold as many points as the list.
        EXPECT_EQ(set.Count(), points.Count());
    }
}

TEST(BookAttributeSetters, ValueForms) {
    BookAttributeList a;
    // 999 is written as the word end for type 29 and as digits for type 26, the counterpart of
    // what GetInt reads.
    a.SetInt(29, 999);
    a.SetInt(26, 999);
    a.SetInt(27, -3);
    a.SetBool(33, true);
    a.SetReal(22, 1.5, 2);
    a.SetColor(15, 1);
    EXPECT_STREQ(a.GetText(29).Text(), "end");
    EXPECT_STREQ(a.GetText(26).Text(), "999");
    EXPECT_STREQ(a.GetText(27).Text(), "-3");
    EXPECT_STREQ(a.GetText(33).Text(), "1");
    EXPECT_EQ(a.GetReal(22, 0), 1.5);
    EXPECT_STREQ(a.GetText(15).Text(), "b");
    // Setting the default removes an attribute that is present; merely skipping the write would
    // leave the old value behind.
    a.SetIntUnlessDefault(27, 0, 0);
    a.SetBoolUnlessDefault(33, false, false);
    a.SetColorUnlessDefault(15, 0, 0);
    a.SetRealUnlessDefault(22, 1.0, 2, 1.0);
    EXPECT_FALSE(a.Has(27) || a.Has(33) || a.Has(15) || a.Has(22));
    a.SetTextOrRemove(19, String8("x"));
    EXPECT_TRUE(a.Has(19));
    a.SetTextOrRemove(19, String8());
    EXPECT_FALSE(a.Has(19));

    List points;
    points.Append(MakePoint(0, 2));
    points.Append(MakePoint(6, 2));
    a.SetPointList(16, points, 9);
    EXPECT_STREQ(a.GetText(16).Text(), "C9C3");
    PointSet set;
    // C3 is added before C9 and the text is still C9C3: a set is written in point order, while the
    // list above keeps the order of its entries.
    set.Add(MakePoint(6, 2));
    set.Add(MakePoint(0, 2));
    a.SetPointSet(12, set, 9);
    EXPECT_STREQ(a.GetText(12).Text(), "C9C3");
    a.SetPointSetOrRemove(12, PointSet(), 9);
    a.SetPointListOrRemove(16, List(), 9);
    EXPECT_FALSE(a.Has(12) || a.Has(16));
}

TEST(BookAttributeSetters, SettingKeepsTheLineAndNewOnesTakeItFromTheType) {
    // format follows a line break and title a space. Setting a value keeps that state, even for
    // title, whose type would ask for a line of its own. Attributes 5 and 2 are new here, so their
    // type decides.
    BookElement e{String8("::book\nformat=1 title=T")};
    e.attributes.SetInt(1, 2);
    EXPECT_TRUE(e.attributes.Find(1)->ownLine);
    e.attributes.SetText(3, String8("U"));
    EXPECT_FALSE(e.attributes.Find(3)->ownLine);
    e.attributes.SetText(5, String8("A"));
    EXPECT_TRUE(e.attributes.Find(5)->ownLine);
    e.attributes.SetInt(2, 4);
    EXPECT_FALSE(e.attributes.Find(2)->ownLine);
}

TEST(BookAttributeSetters, BoolUnlessDefaultRemovesAReadAttribute) {
    BookElement e{String8("::p box=0")};
    // box=0 was written out in the source, yet it equals the default and goes.
    e.attributes.SetBoolUnlessDefault(33, false, false);
    EXPECT_FALSE(e.attributes.Has(33));
}

TEST(BookAttributeLanguages, LangStrings) {
    BookElement e{String8("::book title=Plain title_de=Titel title_cs=Nazev")};
    EXPECT_STREQ(e.attributes.GetText(3).Text(), "Plain");
    LangString texts;
    e.attributes.GetLangString(3, texts);
    EXPECT_EQ(texts.Count(), 3);
    EXPECT_STREQ(texts.Get(kLanguageGerman).Text(), "Titel");

    LangString update;
    update.Add(kLanguageEnglish, String8("Title"));
    // An empty text counts as no text, so no empty neutral title is stored.
    update.Add(kLanguageNeutral, String8());
    e.attributes.SetLangString(3, update);
    // Neutral and German removed, English added, Czech (outside the preferred 17) kept.
    e.attributes.GetLangString(3, texts);
    // texts held three entries before this call, so a count of 2 also shows that GetLangString
    // drops what was there.
    EXPECT_EQ(texts.Count(), 2);
    EXPECT_STREQ(texts.Get(kLanguageCzech).Text(), "Nazev");
    EXPECT_STREQ(texts.Get(kLanguageEnglish).Text(), "Title");
    EXPECT_TRUE(e.attributes.Find(3, kLanguageEnglish)->ownLine);

    e.attributes.SetLangString(3, LangString());
    EXPECT_FALSE(e.attributes.Has(3));
}

TEST(BookAttributeLabels, TextRoundTrip) {
    // Labels are the letter and point attributes. mn is neither, so it is left out of the text and
    // survives SetLabelsText, which makes 4 + 1 = 5 attributes below.
    BookElement e{String8("::dia A=one b=\"two words\" D4=x mn=3 C3=y")};
    String8 labels;
    ASSERT_TRUE(e.attributes.GetLabelsText(labels));
    EXPECT_STREQ(labels.Text(), "A=one\tb=two words\tD4=x\tC3=y");
    e.attributes.SetLabelsText(labels);
    String8 again;
    e.attributes.GetLabelsText(again);
    EXPECT_EQ(again, labels);
    EXPECT_EQ(e.attributes.Count(), 5);

    // Setting replaces the whole label set, so b, D4 and C3 go. Fields without an equal sign, a
    // name or a text, or with a name that is no label, are skipped: bad, =x, E5= and foo=bar.
    e.attributes.SetLabelsText(String8("A=new\tQ=q\tbad\t=x\tE5=\tfoo=bar"));
    e.attributes.GetLabelsText(again);
    EXPECT_STREQ(again.Text(), "A=new\tQ=q");
    EXPECT_TRUE(e.attributes.Has(26));
    e.attributes.RemoveLabels();
    EXPECT_FALSE(e.attributes.GetLabelsText(again));
    EXPECT_EQ(e.attributes.Count(), 1);
}

}  // namespace
