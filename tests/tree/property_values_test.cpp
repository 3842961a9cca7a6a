/*
 * Checks how property values travel from file text into typed properties and back, and what can be
 * done with them in between: swapping colours, transforming points, searching, cloning, comparing
 * and handling tags inside a text. Most tests go through Read, which creates a property by id and
 * feeds it values, and Written, which returns the text it would save. Options, the process locale
 * and the global translator are shared state; tests that change one of them set it back at their
 * end.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <fstream>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>

#include "core/board/point_text.h"
#include "core/tree/board_transform.h"
#include "core/tree/coupon_property.h"
#include "core/tree/int_property.h"
#include "core/tree/list_property.h"
#include "core/tree/move_property.h"
#include "core/tree/property_ids.h"
#include "core/tree/property_registry.h"
#include "core/tree/simple_property.h"
#include "core/tree/text_list_property.h"
#include "core/tree/text_property.h"
#include "core/tree/time_property.h"
#include "core/tree/unknown_property.h"
#include "core/tree/unknown_tag_table.h"
#include "core/settings/game_info_dictionary.h"
#include "core/settings/language_ids.h"
#include "core/settings/text_tables.h"
#include "settings/options_fixture.h"
#include "core/settings/text_lookup.h"
#include "core/settings/translator.h"
#include "support/temp_folder.h"

namespace {

// Gives each test registered properties and fixed write options, along with shortcuts to read,
// write and inspect a property. The helpers are static and keep nothing between calls.
class PropertyValuesTest : public OptionsTest {
protected:
    void SetUp() override {
        OptionsTest::SetUp();
        EnsurePropertiesRegistered();
        // Both options change the text that WriteValue gives. With compression on, for example,
        // the nine points of "aa:cc" may come back as one rectangle, so the expected texts below
        // hold only with these two at 0.
        SetIntOption(kOptWriteCompressed, 0);
        SetIntOption(kOptGoCoordsInFile, 0);
    }

    // Reads the values into a new property of the id; answers it (owned by the caller).
    static std::unique_ptr<Property> Read(int id, std::initializer_list<const char*> values, bool& accepted,
                                          int fileFormat = 4, int size = 19) {
        std::unique_ptr<Property> property(Property::New(id, 0));
        accepted = true;
        for (const char* value : values) {
            // ReadValue stands left of the && so that it still runs for later values after one was
            // refused. The answer is true only if every value was accepted, and stays true for an
            // empty list.
            accepted = property->ReadValue(String8(value), fileFormat, size, kEncodingUTF8) && accepted;
        }
        return property;
    }

    // The text WriteValue gives, or "(none)" when it answers false.
    static std::string Written(const Property& property, int fileFormat = 4, int size = 19) {
        // The starting text must be replaced, not appended to: an empty comment is expected to
        // give "", and any leftover "junk" would show up in the comparison.
        String8 out("junk");
        if (!property.WriteValue(out, fileFormat, size, kEncodingUTF8)) return "(none)";
        return out.Text();
    }

    // The cast is unchecked, so the id must belong to a property built on IntProperty. The unit
    // depends on the id: komi is in sixteenths of a point, times are in milliseconds.
    static int IntValue(const Property& property) { return static_cast<const IntProperty&>(property).Value(); }
    // Counts stored points, not values: the rectangle "aa:cc" gives 9 and the single line "aa:bb"
    // gives 2. The cast is unchecked, so pass only properties built on ListProperty.
    static int PointCount(const Property& property) { return static_cast<const ListProperty&>(property).Count(); }
};

// One value (or several) read into a property of an id, then written back.
struct ReadWriteCase {
    const char* name;
    int id;
    // Fed to the same property one after the other, so a row can show whether a later value adds
    // to the earlier ones, as with stones, or replaces one, as with two labels on the same point.
    std::initializer_list<const char*> values;
    // Used for reading and for writing. An empty move shows why it matters: it is written as "" at
    // 4 but as "tt" at 3.
    int fileFormat;
    // Independent of what is kept. "19:13" is refused at format 4 yet leaves 19 in the property,
    // while the line "aa:zz" is accepted and leaves nothing.
    bool accepted;
    // Several values are joined by "][" without the outer brackets. "(none)" means WriteValue
    // answered false, which differs from "", an empty value that does get written. "(any)" leaves
    // the text unchecked.
    const char* written;
};

TEST_F(PropertyValuesTest, ReadAndWriteBack) {
    // Some results need arithmetic. The coupon part 0.31 is 4.96 sixteenths, rounded to 5 and
    // written as 0.3125. "D4" counts rows from the bottom, so on 19 lines it is row 15 from the
    // top, counting from 0, and is written "dp". The backward rectangle "cb:ba" is put in order
    // first and then listed row by row: ba, ca, bb, cb.
    const ReadWriteCase cases[] = {
        // Values in sixteenths
        {"komi 6.5", kIdKM, {"6.5"}, 4, true, "6.5"},
        {"negative komi", kIdKM, {"-0.5"}, 4, true, "-0.5"},
        {"komi 7", kIdKM, {"7"}, 4, true, "7"},
        {"komi a quarter", kIdKM, {"0.25"}, 4, true, "0.25"},
        {"komi with blanks", kIdKM, {" 5.5"}, 4, true, "5.5"},
        {"empty komi", kIdKM, {""}, 4, true, "0"},
        {"komi without a number", kIdKM, {"none"}, 4, true, "0"},
        {"estimated score", kIdV, {"-12.5"}, 4, true, "-12.5"},
        // Integers
        {"handicap", kIdHA, {"3"}, 4, true, "3"},
        {"handicap with a blank", kIdHA, {" 4"}, 4, true, "4"},
        {"empty handicap", kIdHA, {""}, 4, true, "0"},
        {"board size", kIdSZ, {"13"}, 4, true, "13"},
        {"rectangular board at FF 4", kIdSZ, {"19:13"}, 4, false, "19"},
        {"rectangular board at FF 3", kIdSZ, {"19:13"}, 3, true, "19"},
        {"emphasis", kIdTE, {"2"}, 4, true, "2"},
        {"emphasis without a value", kIdTE, {""}, 4, true, "0"},
        {"move number", kIdMN, {"50"}, 4, true, "50"},
        // Times
        {"time left", kIdBL, {"123.4"}, 4, true, "123.4"},
        {"time left with an exponent", kIdBL, {"1e2"}, 4, true, "100.0"},
        {"time left without a number is kept as read", kIdBL, {"x"}, 4, true, "x"},
        {"time left as a clock", kIdBL, {"1:02:03"}, 4, true, "1:02:03"},
        {"time left to the millisecond", kIdWL, {"12.345"}, 4, true, "12.345"},
        {"coupon values", kIdEG, {"0:0.3125:0"}, 4, true, "0:0.3125:0"},
        {"coupon values to the nearest sixteenth", kIdEG, {"1:0.31:0.3"}, 4, true, "1:0.3125:0.3125"},
        {"overtime period", kIdOP, {"30"}, 4, true, "30.0"},
        {"milliseconds", kIdTU, {"1.5"}, 4, true, "1.500"},
        {"main time in seconds", kIdTM, {"1800"}, 4, true, "1800.0"},
        {"main time below a minute keeps its text", kIdTM, {"30"}, 4, true, "30"},
        {"main time of exactly a minute", kIdTM, {"60"}, 4, true, "60.0"},
        {"main time of ten hours", kIdTM, {"36000"}, 4, true, "36000.0"},
        {"main time beyond ten hours keeps its text", kIdTM, {"36001"}, 4, true, "36001"},
        {"main time in hours and minutes", kIdTM, {"1h30m"}, 4, true, "1h30m"},
        {"empty main time", kIdTM, {""}, 4, true, "0.0"},
        // Moves
        {"move", kIdB, {"dd"}, 4, true, "dd"},
        {"pass as empty value", kIdB, {""}, 4, true, ""},
        {"pass as tt", kIdW, {"tt"}, 4, true, ""},
        {"pass at FF 3", kIdW, {""}, 3, true, "tt"},
        {"move off the board", kIdB, {"zz"}, 4, false, "(any)"},
        {"move in board coordinates", kIdB, {"D4"}, 4, true, "dp"},
        // Point lists
        {"rectangle", kIdAB, {"aa:cc"}, 4, true, "aa][ba][ca][ab][bb][cb][ac][bc][cc"},
        {"rectangle given backwards", kIdAB, {"cb:ba"}, 4, true, "ba][ca][bb][cb"},
        {"rectangle off the board", kIdAB, {"aa:zz"}, 4, false, "(none)"},
        {"empty value", kIdAB, {""}, 4, true, "(none)"},
        {"blank value", kIdAW, {" "}, 4, true, "(none)"},
        {"values accumulate", kIdAB, {"aa", "bb"}, 4, true, "aa][bb"},
        {"a point given again is held once", kIdAB, {"aa", "bb", "aa"}, 4, true, "aa][bb"},
        {"a rectangle adds only the points not held", kIdTR, {"bb", "aa:bc"}, 4, true, "bb][aa][ba][ab][ac][bc"},
        {"a rectangle repeated", kIdAW, {"aa:bb", "aa:bb", "ba:ab"}, 4, true, "aa][ba][ab][bb"},
        {"garbage", kIdTR, {"x"}, 4, false, "(none)"},
        {"empty E is written", kIdE, {""}, 4, true, ""},
        {"empty MA is not", kIdMA, {""}, 4, true, "(none)"},
        {"VW at FF 3 from two corners", kIdVW, {"aa", "cc"}, 3, true, "aa][cc"},
        {"VW at FF 4 stays points", kIdVW, {"aa", "cc"}, 4, true, "aa][cc"},
        // Point pairs
        {"line", kIdLN, {"aa:bb"}, 4, true, "aa:bb"},
        {"two arrows", kIdAR, {"aa:bb", "cc:dd"}, 4, true, "aa:bb][cc:dd"},
        {"line to a point off the board", kIdLN, {"aa:zz"}, 4, true, "(none)"},
        {"line without a colon", kIdLN, {"aabb"}, 4, false, "(none)"},
        {"line from a point off the board", kIdLN, {"zz:aa"}, 4, false, "(none)"},
        // Labels
        {"label", kIdLB, {"dd:A"}, 4, true, "dd:A"},
        {"label replaced", kIdLB, {"dd:A", "dd:B"}, 4, true, "dd:B"},
        {"labels in order", kIdLB, {"dd:A", "ee:B", "dd:C"}, 4, true, "ee:B][dd:C"},
        {"label with specials", kIdLB, {"dd:a]b:c\\"}, 4, true, "dd:a\\]b\\:c\\\\"},
        {"empty label gets a letter", kIdLB, {"dd:", "ee:"}, 4, true, "dd:a][ee:b"},
        {"label off the board", kIdLB, {"zz:A"}, 4, false, "(none)"},
        {"label without a colon", kIdLB, {"ddA"}, 4, false, "(none)"},
        {"old marks read as labels", kIdMM, {"dd:1"}, 4, true, "dd:1"},
        // Texts
        {"comment", kIdC, {"plain"}, 4, true, "plain"},
        {"comment with specials", kIdC, {"a]b\\c:d"}, 4, true, "a\\]b\\\\c:d"},
        {"empty comment", kIdC, {""}, 4, true, ""},
        {"result", kIdRE, {"B+R"}, 4, true, "B+R"},
        // Figure
        {"figure", kIdFG, {"3:Figure 1"}, 4, true, "3:Figure 1"},
        {"figure with a colon in its text", kIdFG, {"3:a:b"}, 4, true, "3:a\\:b"},
        {"figure without a number", kIdFG, {":abc"}, 4, true, ""},
        {"empty figure", kIdFG, {""}, 4, true, ""},
        {"figure number alone", kIdFG, {"12"}, 4, true, "12:"},
        // Side to play
        {"white to play", kIdPL, {"w"}, 4, true, "W"},
        {"white as 2", kIdPL, {"2"}, 4, true, "W"},
        {"anything else is black", kIdPL, {"x"}, 4, true, "B"},
        // Coupons
        {"coupons", kIdEG, {"1:0.5:0"}, 4, true, "1:0.5:0"},
        {"coupons with signs", kIdEG, {"-1:-0.5:20"}, 4, true, "-1:-0.5:20"},
        {"coupons with a zero step", kIdEG, {"1:0:0"}, 4, true, ""},
        {"coupons with a part missing", kIdEG, {"1:2"}, 4, false, ""},
        // Without value
        {"ko", kIdKO, {"anything"}, 4, true, ""},
    };
    for (const ReadWriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        bool accepted = false;
        std::unique_ptr<Property> property = Read(c.id, c.values, accepted, c.fileFormat);
        EXPECT_EQ(accepted, c.accepted);
        // Compared as std::string because == on two const char* would compare addresses. The row
        // for a move off the board uses this to check the refusal alone.
        if (std::string(c.written) != "(any)") {
            EXPECT_EQ(Written(*property, c.fileFormat), c.written);
        }
    }
}

// Looks at the stored numbers and points directly, since a written text can hide them: a main time
// of 30 writes back as "30" while the number held is 0.
TEST_F(PropertyValuesTest, ValuesKeptInsideTheProperties) {
    bool accepted = false;
    // Komi is held in sixteenths: 6.5 * 16 = 104. The same scale gives -8 for -0.5 and 113 for
    // 7.0625, the smallest step above 7.
    EXPECT_EQ(IntValue(*Read(kIdKM, {"6.5"}, accepted)), 104);
    EXPECT_EQ(IntValue(*Read(kIdKM, {"-0.5"}, accepted)), -8);
    EXPECT_EQ(IntValue(*Read(kIdKM, {"7.0625"}, accepted)), 113);
    EXPECT_EQ(IntValue(*Read(kIdTM, {"1800"}, accepted)), 1800000);
    // The number alone can reproduce this value, so no text is stored beside it. The temporary
    // property lives to the end of the full expression, which makes the reference from the cast
    // valid here.
    EXPECT_TRUE(static_cast<TimeTextProperty&>(*Read(kIdTM, {"1800"}, accepted)).Text().IsEmpty());
    // A main time below a minute is not taken as a duration. The number stays 0 and, as the table
    // above shows, the text is kept instead.
    EXPECT_EQ(IntValue(*Read(kIdTM, {"30"}, accepted)), 0);
    // One and a half hours are 90 * 60 * 1000 = 5400000 milliseconds. The number is held even
    // though the value is written back in its original wording.
    EXPECT_EQ(IntValue(*Read(kIdTM, {"1h30m"}, accepted)), 5400000);
    EXPECT_EQ(IntValue(*Read(kIdSZ, {"19:13"}, accepted, 3)), 19);
    EXPECT_EQ(PointCount(*Read(kIdAB, {"aa:cc"}, accepted)), 9);
    // A hostile record repeats the whole board without end: the list stays the board.
    std::unique_ptr<Property> board(Property::New(kIdAB, 0));
    for (int i = 0; i < 1000; ++i) board->ReadValue(String8("aa:ss"), 4, 19, kEncodingUTF8);
    // 19 * 19 = 361. Points already held are not added again, so the size of the list is bounded
    // by the board and not by the length of the file.
    EXPECT_EQ(PointCount(*board), 361);
    EXPECT_EQ(PointCount(*Read(kIdAB, {""}, accepted)), 0);
    // At format 3 two VW points are the corners of an area, so the list holds 3 * 3 = 9 points,
    // although writing at format 3 gives back just the two corners.
    EXPECT_EQ(PointCount(*Read(kIdVW, {"aa", "cc"}, accepted, 3)), 9);
    EXPECT_EQ(PointCount(*Read(kIdLN, {"aa:bb"}, accepted)), 2);
    // The valid first point must not stay behind without its partner, because the list holds lines
    // as pairs of points.
    EXPECT_EQ(PointCount(*Read(kIdLN, {"aa:zz"}, accepted)), 0);

    auto move = Read(kIdW, {"dd"}, accepted);
    // A point is row * 20 + column + 1 with both counted from 0, so dd is 3 * 20 + 3 + 1 = 64.
    // Player 2 is White. Comparing the packed values checks point and player at once.
    EXPECT_EQ(static_cast<MoveProperty&>(*move).Move().m_packed, GoMove(64, 2).m_packed);
    auto pass = Read(kIdB, {""}, accepted);
    EXPECT_EQ(static_cast<MoveProperty&>(*pass).Move().m_packed, GoMove(kPass, 1).m_packed);

    auto label = Read(kIdMM, {"dd:A"}, accepted);
    // Old marks change their id while being read, so code that looks at the id afterwards sees an
    // ordinary label.
    EXPECT_EQ(label->Id(), kIdLB);
    auto pl = Read(kIdPL, {"w"}, accepted);
    EXPECT_EQ(static_cast<PlayerProperty&>(*pl).Color(), 2);

    auto coupons = Read(kIdEG, {"1:0.5:0"}, accepted);
    auto& eg = static_cast<CouponProperty&>(*coupons);
    // The three parts use the sixteenths of komi: 1 becomes 16 and 0.5 becomes 8.
    EXPECT_EQ(eg.ValueAt(0), 16);
    EXPECT_EQ(eg.ValueAt(1), 8);
    EXPECT_EQ(eg.ValueAt(2), 0);
    auto broken = Read(kIdEG, {"3:4"}, accepted);
    // The text has two parts instead of three. Its readable 3 is not taken over, so a refused
    // value leaves no half-filled coupons.
    EXPECT_EQ(static_cast<CouponProperty&>(*broken).ValueAt(0), 0);

    auto figure = Read(kIdFG, {"3:Figure 1"}, accepted);
    // The text is split at its first colon: the number before it and the rest as text. Later
    // colons belong to the text, as the "3:a:b" row above shows.
    EXPECT_EQ(static_cast<IntTextProperty&>(*figure).Number(), 3);
    EXPECT_STREQ(static_cast<IntTextProperty&>(*figure).Text().Text(), "Figure 1");
}

// Files use a decimal point whatever the user's locale. Parsing or printing through the C locale
// would stop at the point in "6.5" or write "6,5" under a German setting.
TEST_F(PropertyValuesTest, NumbersIgnoreTheProcessLocale) {
    // Copied into a std::string because later setlocale calls may overwrite the buffer behind the
    // returned pointer.
    std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    bool switched = false;
    // Locale names and installed locales differ between systems. setlocale answers null and
    // changes nothing for an unknown name, so the loop stops at the first one that works.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"}) {
        if (std::setlocale(LC_NUMERIC, name)) {
            switched = true;
            break;
        }
    }
    if (!switched) GTEST_SKIP() << "no locale with a decimal comma installed";
    // Proves that the decimal comma is really in force. Without this the checks below could pass
    // under a locale that uses a point and show nothing.
    ASSERT_EQ(std::strtod("6,5", nullptr), 6.5);
    bool accepted = false;
    auto komi = Read(kIdKM, {"6.5"}, accepted);
    EXPECT_EQ(IntValue(*komi), 104);
    EXPECT_EQ(Written(*komi), "6.5");
    auto time = Read(kIdBL, {"12.5"}, accepted);
    // Times are held in milliseconds, so 12.5 seconds are 12500. Parsing that stopped at the point
    // would give 12000.
    EXPECT_EQ(IntValue(*time), 12500);
    EXPECT_EQ(Written(*time), "12.5");
    auto coupons = Read(kIdEG, {"1:0.5:0"}, accepted);
    EXPECT_EQ(Written(*coupons), "1:0.5:0");
    std::setlocale(LC_NUMERIC, saved.c_str());
}

// With the option on, neighbouring points are joined into rectangles. Each case checks the written
// text and then reads it back to see that no point was lost or added.
TEST_F(PropertyValuesTest, CompressedListsWriteRectangles) {
    struct Case {
        const char* name;
        std::initializer_list<const char*> points;
        int id;
        const char* compressed;
    };
    // A rectangle grows down its column before it grows to the right. From aa, ab, ac and ba the
    // column gives "aa:ac" and ba is left over; growing along the row first would have started
    // with "aa:ba". A single point stays "dd" rather than "dd:dd".
    const Case cases[] = {
        {"block of six and a point", {"aa", "ba", "ca", "ab", "bb", "cb", "jj"}, kIdAB, "aa:cb][jj"},
        {"column grows down first", {"aa", "ab", "ac", "ba"}, kIdAB, "aa:ac][ba"},
        {"square", {"aa", "ba", "ab", "bb"}, kIdTR, "aa:bb"},
        {"whole 3x3 given as a rectangle", {"aa:cc"}, kIdSQ, "aa:cc"},
        {"a single point stays plain", {"dd"}, kIdAB, "dd"},
        {"the L property is never compressed", {"aa", "ba"}, kIdL, "aa][ba"},
    };
    SetIntOption(kOptWriteCompressed, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool accepted = false;
        auto property = Read(c.id, c.points, accepted);
        EXPECT_EQ(Written(*property), c.compressed);
        EXPECT_EQ(Written(*property, 3), Written(*Read(c.id, c.points, accepted), 3)) << "no compression at FF 3";
        // Read back, the compressed text gives the same points.
        auto again = std::unique_ptr<Property>(Property::New(c.id, 0));
        std::string text = c.compressed;
        size_t start = 0;
        // Cuts the text at each "][" and reads the pieces as separate values. For "aa:cb][jj" the
        // pieces start at 0 and 7. When no separator is left, end is the text size, so start moves
        // past it and the loop ends.
        while (start <= text.size()) {
            size_t end = text.find("][", start);
            if (end == std::string::npos) end = text.size();
            again->ReadValue(String8(text.substr(start, end - start).c_str()), 4, 19, kEncodingUTF8);
            start = end + 2;
        }
        EXPECT_TRUE(static_cast<ListProperty&>(*again).Points().IsSameSet(static_cast<ListProperty&>(*property).Points()));
    }
    SetIntOption(kOptWriteCompressed, 0);
    bool accepted = false;
    // The same seven points as in the first case, now written one by one, which shows that the
    // option is looked up at writing time.
    EXPECT_EQ(Written(*Read(kIdAB, {"aa", "ba", "ca", "ab", "bb", "cb", "jj"}, accepted)),
              "aa][ba][ca][ab][bb][cb][jj");
}

TEST_F(PropertyValuesTest, BoardCoordinatesInFilesOfFormat4) {
    SetIntOption(kOptGoCoordsInFile, 1);
    bool accepted = false;
    auto move = Read(kIdB, {"dp"}, accepted);
    // Row p is 15 counted from 0 at the top, and 19 - 15 = 4, hence D4. The letter form "dp" is
    // still accepted on reading while the option is on, and format 3 keeps writing letters.
    EXPECT_EQ(Written(*move, 4), "D4");
    EXPECT_EQ(Written(*move, 3), "dp");
    auto label = Read(kIdLB, {"D10:x"}, accepted);
    EXPECT_TRUE(accepted);
    EXPECT_EQ(Written(*label, 4), "D10:x");
    SetIntOption(kOptGoCoordsInFile, 0);
}

TEST_F(PropertyValuesTest, TextListEntries) {
    TextListProperty labels(kIdLB, 0);
    // An empty text asks for the next free letter, so points 21, 22 and 23 get a, b and c, and 24
    // below gets d.
    for (Point p : {21, 22, 23}) labels.SetText(p, String8(""));
    labels.SetText(24, String8(""));
    String8 text;
    ASSERT_TRUE(labels.GetText(24, text));
    EXPECT_STREQ(text.Text(), "d");
    EXPECT_TRUE(labels.HasText(String8("b")));
    // HasText respects case: "b" is held by point 22, and "B" does not match it.
    EXPECT_FALSE(labels.HasText(String8("B")));
    labels.Remove(22);
    EXPECT_FALSE(labels.GetText(22, text));
    EXPECT_EQ(labels.Count(), 3);
    // Thirty more empty texts, while only 23 letters are free after a, c and d. The last point
    // still gets "z", so running out of letters neither fails nor goes past z.
    for (Point p = 30; p < 60; ++p) labels.SetText(p, String8(""));
    ASSERT_TRUE(labels.GetText(59, text));
    EXPECT_STREQ(text.Text(), "z");
    std::unique_ptr<Property> copy(labels.Clone());
    // The original changes after the cloning. If both shared the text, the copy would now show
    // "changed" too.
    labels.SetText(59, String8("changed"));
    ASSERT_TRUE(static_cast<TextListProperty&>(*copy).GetText(59, text));
    EXPECT_STREQ(text.Text(), "z") << "a clone owns its own texts";
}

TEST_F(PropertyValuesTest, UnknownPropertiesKeepEveryValueAndWriteItEscaped) {
    UnknownProperty unknown(kIdUnknown, 0, CodeFromText("XX"));
    EXPECT_EQ(unknown.Code(), CodeFromText("XX"));
    unknown.ReadValue(String8("a]b"), 4, 19, kEncodingUTF8);
    unknown.ReadValue(String8("c\\d"), 4, 19, kEncodingUTF8);
    unknown.ReadValue(String8(""), 4, 19, kEncodingUTF8);
    // Values are held as read and escaped only when written, which is why Values()[1] below has a
    // single backslash. The empty third value still counts and shows as the final "][".
    EXPECT_EQ(Written(unknown), "a\\]b][c\\\\d][");
    ASSERT_EQ(unknown.Values().size(), 3u);
    EXPECT_STREQ(unknown.Values()[1].Text(), "c\\d");
    std::unique_ptr<Property> copy(unknown.Clone());
    EXPECT_EQ(copy->Code(), unknown.Code());
    EXPECT_EQ(Written(*copy), Written(unknown));
}

TEST_F(PropertyValuesTest, SwappingColours) {
    bool accepted = false;
    // A caret followed by a colour letter stands for a player, and its case survives the swap: ^B
    // becomes ^W and ^w becomes ^b. Other letters after a caret are left alone.
    auto comment = Read(kIdC, {"^B to play, ^w wins, ^x"}, accepted);
    EXPECT_EQ(comment->SwapColors(), kIdC);
    EXPECT_EQ(Written(*comment), "^W to play, ^b wins, ^x");

    auto stones = Read(kIdAB, {"aa"}, accepted);
    // SwapColors returns the id the property has after the swap, and the property itself carries
    // that id too. Callers that keep properties by id need to follow this change.
    EXPECT_EQ(stones->SwapColors(), kIdAW);
    EXPECT_EQ(stones->Id(), kIdAW);

    auto move = Read(kIdB, {"dd"}, accepted);
    EXPECT_EQ(move->SwapColors(), kIdW);
    // Id and stored move both name the player, so both have to change together.
    EXPECT_EQ(static_cast<MoveProperty&>(*move).Move().GetPlayer(), 2);
    auto pass = Read(kIdB, {""}, accepted);
    EXPECT_EQ(pass->SwapColors(), kIdB) << "a pass keeps its colour";

    auto komi = Read(kIdKM, {"6.5"}, accepted);
    EXPECT_EQ(komi->SwapColors(), kIdKM);
    // Komi has one id for both sides, so the swap turns its sign: 104 becomes -104. PL below
    // likewise keeps its id and changes its value.
    EXPECT_EQ(IntValue(*komi), -104);

    auto pl = Read(kIdPL, {"B"}, accepted);
    EXPECT_EQ(pl->SwapColors(), kIdPL);
    EXPECT_EQ(Written(*pl), "W");

    auto time = Read(kIdBL, {"10"}, accepted);
    EXPECT_EQ(time->SwapColors(), kIdWL);
}

TEST_F(PropertyValuesTest, TransformingPoints) {
    // A mirror image left to right on 19 lines: column k goes to 18 - k.
    BoardTransform mirror;
    // The new point is origin + column * columnStep + row * rowStep. For ab this is 19 + 0 + 20 =
    // 39, which is sb. For cd it is 19 - 2 + 60 = 77, which is qd.
    mirror.origin = 19;
    mirror.columnStep = -1;
    mirror.rowStep = 20;
    bool accepted = false;
    auto move = Read(kIdB, {"ab"}, accepted);
    move->Transform(mirror);
    EXPECT_EQ(Written(*move), "sb");
    auto pass = Read(kIdB, {""}, accepted);
    // A pass has no place on the board, so the mapping must leave it as it is instead of turning
    // it into a move.
    pass->Transform(mirror);
    EXPECT_EQ(Written(*pass), "");
    auto stones = Read(kIdAB, {"aa", "cd"}, accepted);
    stones->Transform(mirror);
    EXPECT_EQ(Written(*stones), "sa][qd");
    auto labels = Read(kIdLB, {"aa:X", "cd:Y"}, accepted);
    labels->Transform(mirror);
    // Each label text moves along with its point, and the order of the entries is kept.
    EXPECT_EQ(Written(*labels), "sa:X][qd:Y");
}

TEST_F(PropertyValuesTest, SearchingAndNonAsciiTexts) {
    bool accepted = false;
    struct Case {
        int id;
        std::initializer_list<const char*> values;
        const char* search;
        bool matchCase;
        bool contains;
        bool nonAscii;
    };
    // The two answers are independent. The main time text contains "1h" but is not searched, while
    // its non-ASCII letter is still reported. Points and numbers are not texts, so "a" is not
    // found in the stone aa, nor "6" in the komi.
    const Case cases[] = {
        {kIdC, {"Strong move"}, "strong", false, true, false},
        {kIdC, {"Strong move"}, "strong", true, false, false},
        {kIdLB, {"dd:Joseki", "ee:\xC3\xA9"}, "jos", false, true, true},
        {kIdFG, {"1:Diagramme \xC3\xA9"}, "Diagramme", true, true, true},
        {kIdTM, {"1h30m \xC3\xA9"}, "1h", true, false, true},
        {kIdAB, {"aa"}, "a", false, false, false},
        {kIdKM, {"6.5"}, "6", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto property = Read(c.id, c.values, accepted);
        EXPECT_EQ(property->ContainsText(c.search, c.matchCase), c.contains);
        EXPECT_EQ(property->HasNonAsciiText(), c.nonAscii);
    }
}

TEST_F(PropertyValuesTest, GameInformationIsAlsoFoundInTheReadersLanguage) {
    // A translation file with one Japanese text makes Japanese a language to read in.
    TempFolder folder;
    std::string path = folder.File("property_values_ja.tmx");
    {
        // The inner block closes the stream, which flushes the text to disk before the translator
        // opens the same path.
        std::ofstream file(path);
        file << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tmx version=\"1.4\"><header/><body>"
                "<tu tuid=\"3363\"><tuv xml:lang=\"en\"><seg>Comment</seg></tuv>"
                "<tuv xml:lang=\"ja\"><seg>\xE3\x82\xB3</seg></tuv></tu></body></tmx>\n";
    }
    Translator translator(path.c_str(), kLanguageJapanese);
    // The global pointer is about to refer to a local object, so the earlier one is kept to be put
    // back below.
    Translator* previous = GetTranslator();
    SetGlobalTranslator(&translator);
    ASSERT_EQ(CurrentLanguage(), kLanguageJapanese);
    ASSERT_TRUE(InitTextTables(kLanguageJapanese, String8(path.c_str()), String8(), String8()));
    StringStore* store = GetGameInfoStore();
    ASSERT_NE(store, nullptr);
    // Links the player name to a Japanese form. The search can then find the property by text that
    // its own value does not contain.
    store->SetTranslation(store->Add(String8("Takemiya Masaki")), kLanguageJapanese, String8("\xE6\xAD\xA6\xE5\xAE\xAE"));
    bool accepted = false;
    EXPECT_TRUE(Read(kIdPB, {"Takemiya Masaki"}, accepted)->ContainsText("\xE6\xAD\xA6", true));
    // The original spelling must still match; the translation is an additional place to look, not
    // a replacement.
    EXPECT_TRUE(Read(kIdPB, {"Takemiya Masaki"}, accepted)->ContainsText("miya", true));
    EXPECT_FALSE(Read(kIdC, {"Takemiya Masaki"}, accepted)->ContainsText("\xE6\xAD\xA6", true))
        << "comments are not game information";
    // Done before the local translator and its folder are destroyed, so that the global pointer
    // does not outlive the object it refers to.
    SetGlobalTranslator(previous);
}

TEST_F(PropertyValuesTest, ParseResult) {
    struct Case {
        const char* text;
        int winner;
        int kind;
        double score;
    };
    // The first letter can decide the winner: "won" counts as a win for White because it starts
    // with w, while "lost" is unreadable. A missing or unclear reason after the side still leaves
    // a plain win.
    const Case cases[] = {
        {"W+R", 2, kResultResignation, 0},
        {"B+12.5", 1, kResultScore, 12.5},
        {"B+ 3", 1, kResultScore, 3},
        {"w+t", 2, kResultTime, 0},
        {"B+F", 1, kResultForfeit, 0},
        {"B+", 1, kResultWin, 0},
        {"W", 2, kResultWin, 0},
        {"W+?", 2, kResultWin, 0},
        {"Jigo", 0, kResultScore, 0},
        {"draw", 0, kResultScore, 0},
        {"0", 0, kResultScore, 0},
        {"Void", 0, kResultVoid, 0},
        {"?", 0, kResultUnknown, 0},
        {"", 0, kResultEmpty, 0},
        {"lost", 0, kResultUnreadable, 0},
        {"won", 2, kResultWin, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int kind = -1;
        // No row expects a score of -1, so a score that ParseResult leaves unset fails the check,
        // even for results without a margin.
        double score = -1;
        EXPECT_EQ(ParseResult(String8(c.text), kind, score), c.winner);
        EXPECT_EQ(kind, c.kind);
        EXPECT_DOUBLE_EQ(score, c.score);
    }
}

TEST_F(PropertyValuesTest, ComparingValueTexts) {
    struct Case {
        int id;
        const char* a;
        const char* b;
        int order;
    };
    // Years count in dates: "Sept 8/9, 1965" comes before "1966-08-13", though S is above 1 as a
    // byte. "10th Honinbo" follows "9th Honinbo" by its leading number, where bytes would say the
    // opposite. An empty rank compares equal to "30k", so it gives no order.
    const Case cases[] = {
        {kIdPB, "alpha", "Alpha", 0},
        {kIdPW, "alpha", "Beta", -1},
        {kIdBR, "5k", "1d", -1},
        {kIdWR, "3p", "9d", 1},
        {kIdDI, "", "30k", 0},
        {kIdDT, "2001-02-03", "2001-2-3", -1},
        {kIdDT, "Sept 8/9, 1965", "1966-08-13", -1},
        {kIdDT, "9/10 October 1996", "1995-05-11,12", 1},
        {kIdGN, "Game 9", "Game 10", -1},
        {kIdGN, "Game 10", "Game 10b", -1},
        {kIdGN, "Round 2 game 1", "Round 2 game 3", -1},
        {kIdEV, "10th Honinbo", "9th Honinbo", 1},
        {kIdEV, "Kisei", "", 1},
        {kIdEV, "0 a", "0 b", -1},
        {kIdC, "abc", "abd", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(ComparePropertyTexts(c.id, String8(c.a), String8(c.b), true), c.order);
        EXPECT_EQ(ComparePropertyTexts(c.id, String8(c.a), String8(c.b), false), -c.order);
    }
}

TEST_F(PropertyValuesTest, ComparingProperties) {
    bool accepted = false;
    // Reads each text into a result property, sorts them with Compare and returns the written
    // texts, each followed by a blank. An empty result therefore shows as an extra blank at its
    // place.
    auto results = [&](std::initializer_list<const char*> texts, int sortId) {
        std::string order;
        std::vector<std::unique_ptr<Property>> all;
        for (const char* text : texts) all.push_back(Read(kIdRE, {text}, accepted));
        // A selection sort with the properties' own order.
        for (size_t i = 0; i < all.size(); ++i) {
            for (size_t j = i + 1; j < all.size(); ++j) {
                // Swaps only the pointers. After the inner loop position i holds the smallest of
                // the remaining properties, so its text can be appended at once.
                if (all[j]->Compare(*all[i], true, sortId) < 0) std::swap(all[i], all[j]);
            }
            order += Written(*all[i]) + " ";
        }
        return order;
    };
    EXPECT_EQ(results({"B+R", "B+0.5", "W+20", "?", ""}, kIdRE), "W+20 B+0.5 B+R ?  ");
    // This column ignores the winner and orders by margin: 0.5 comes before 20, whereas the order
    // by result puts White's win first.
    EXPECT_EQ(results({"W+20", "B+0.5"}, kIdResultMarginColumn), "B+0.5 W+20 ");
    EXPECT_EQ(results({"xyz", "B+1", "abc"}, kIdRE), "B+1 abc xyz ");

    auto a = Read(kIdHA, {"2"}, accepted);
    auto b = Read(kIdHA, {"9"}, accepted);
    EXPECT_EQ(a->Compare(*b, true, kIdHA), -1);
    EXPECT_EQ(a->Compare(*b, false, kIdHA), 1);
    auto names1 = Read(kIdPB, {"alpha"}, accepted);
    auto names2 = Read(kIdPB, {"Alpha"}, accepted);
    EXPECT_EQ(names1->Compare(*names2, true, kIdPB), 0);

    // A tag inside two T texts.
    int tag = Property::DynamicId(String8("Rating:"));
    auto t1 = Read(kIdT, {"Rating: 2100 Dup: x"}, accepted);
    auto t2 = Read(kIdT, {"Rating:2300"}, accepted);
    auto t3 = Read(kIdT, {"nothing"}, accepted);
    EXPECT_EQ(t1->Compare(*t2, true, tag), -1);
    EXPECT_EQ(t1->Compare(*t2, false, tag), 1);
    // With the tag missing on one side there is nothing to compare, and the two count as equal.
    EXPECT_EQ(t1->Compare(*t3, true, tag), 0);
    // Moves have no order of their own, so even different points give 0.
    EXPECT_EQ(Read(kIdB, {"aa"}, accepted)->Compare(*Read(kIdB, {"bb"}, accepted), true, kIdB), 0);
}

TEST_F(PropertyValuesTest, TagValuesInsideTheTText) {
    int dup = Property::DynamicId(String8("Dup:"));
    int src = Property::DynamicId(String8("Src:"));
    struct Case {
        const char* text;
        int id;
        bool found;
        const char* value;
    };
    // Blanks and tabs after the colon are skipped but a line break is kept. The value ends at a
    // comma, a plus or a blank, so "Dup:x,y" gives x and "b+c" gives b. A tag with nothing after
    // it is found with an empty value, unlike a tag that is absent.
    const Case cases[] = {
        {"Dup: Game_12", dup, true, "Game_12"},
        {"Src:a Dup:\tb+c", dup, true, "b"},
        {"Dup:x,y", dup, true, "x"},
        {"Dup:\nline", dup, true, "\nline"},
        {"Dup:", dup, true, ""},
        {"Src: s", dup, false, ""},
        {"Dup: x", 259, false, ""},
        {"Dup: x", src + 1000, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        String8 value("old");
        EXPECT_EQ(GetTagValue(String8(c.text), c.id, value), c.found);
        // The value is compared only for a tag that was found; for the other rows the test leaves
        // its content open.
        if (c.found) {
            EXPECT_STREQ(value.Text(), c.value);
        }
    }

    struct SetCase {
        const char* text;
        int id;
        const char* value;
        bool done;
        const char* after;
    };
    // A new value replaces the old one in place and keeps the spacing after the colon: "Dup: z"
    // but "Dup:longer". An empty or blank value removes the tag together with the blank that
    // separated it. A tag not in the text is not added: the answer is false and the text stays
    // unchanged.
    const SetCase sets[] = {
        {"Dup: a Src: b", dup, "z", true, "Dup: z Src: b"},
        {"Src: b Dup: a", dup, "", true, "Src: b"},
        {"Dup: a Src: b", dup, " ", true, "Src: b"},
        {"Dup:a", dup, "longer", true, "Dup:longer"},
        {"Src: b", dup, "z", false, "Src: b"},
        {"Dup: a", 100, "z", false, "Dup: a"},
    };
    for (const SetCase& c : sets) {
        SCOPED_TRACE(c.text);
        String8 text(c.text);
        EXPECT_EQ(SetTagValue(c.id, String8(c.value), text), c.done);
        EXPECT_STREQ(text.Text(), c.after);
    }
}

}  // namespace
