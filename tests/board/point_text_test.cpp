/*
 * Checks the conversions between points and their written forms: board coordinates, SGF letters,
 * file text, edge labels, stream output and move text. Most tests run a table of rows, each under
 * a trace that names the failing one. Writers that replace a string are given one with old
 * content, and those that append are given a prefix, so the two kinds cannot be confused.
 * ParsePoint is tested on single forms, inside a longer text, and as the inverse of the writers.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "core/board/go_move.h"
#include "core/board/point_text.h"
#include "support/scoped_translator.h"

namespace {

String8 Text(Point p, int size = 19) {
    String8 text;
    PointToText(p, text, size);
    return text;
}

}  // namespace

// Columns run A to T without I, and rows are numbered from the bottom. Point 189 is row 9, column
// 8, so the ninth letter used is J and the number is 19 - 9 = 10. Point 1 reads A19 or A9
// depending on the size.
TEST(PointText, CoordinatesSkipTheLetterI) {
    struct Row { Point p; int size; const char* text; };
    const Row rows[] = {
        {304, 19, "D4"},  {189, 19, "J10"}, {19, 19, "T19"},  {1, 19, "A19"},
        {379, 19, "T1"},  {8, 19, "H19"},   {9, 19, "J19"},   {1, 9, "A9"},
        {169, 9, "J1"},   {kPass, 19, "Pass"}, {kSpecialPass, 19, "Pass"}, {kTenuki, 19, "Tenuki"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_STREQ(Text(r.p, r.size).Text(), r.text);
    }
    String8 appended("at ");
    AppendPointText(304, appended, 19);
    EXPECT_STREQ(appended.Text(), "at D4");
}

// SGF text has the column letter first, then the row letter counted from the top: 304 is column 3,
// row 15, hence "dp". A pass is "tt" in format 3 and empty in format 4.
TEST(PointText, SgfLetters) {
    struct Row { Point p; int format; const char* text; };
    const Row rows[] = {
        {64, 4, "dd"},        {1, 4, "aa"},         {379, 4, "ss"},      {304, 3, "dp"},
        {kPass, 3, "tt"},     {kPass, 4, ""},       {kNullPoint, 3, "tt"}, {kResign, 4, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.p << " FF" << r.format);
        String8 text("x");
        PointToSgfText(r.p, r.format, text);
        EXPECT_STREQ(text.Text(), r.text);
    }
}

// Coordinates are written only when the option is set and the format is at least 4; otherwise the
// SGF letters are used.
TEST(PointText, FileTextFollowsFormatAndOption) {
    struct Row { int format; bool goCoords; const char* text; };
    const Row rows[] = {{4, true, "D4"}, {3, true, "dp"}, {4, false, "dp"}, {5, true, "D4"}};
    for (const Row& r : rows) {
        String8 text("old");
        PointToFileText(304, r.format, r.goCoords, text, 19);
        EXPECT_STREQ(text.Text(), r.text);
        String8 appended("old");
        AppendPointFileText(304, r.format, r.goCoords, appended, 19);
        // The lengths add up only if the first call replaced "old" and the second kept it.
        EXPECT_EQ(String8("old").Length() + text.Length(), appended.Length());
    }
}

// On failure the result is kNullPoint and the position does not move; on success it advances by
// the characters used. SGF letters are tried before the lower-case word: "pass" gives 'p', 'a',
// column 15, row 0, point 16. On a 13-line board that column does not exist, and the text is
// refused rather than read as a pass. Only with noSgf set does it become one.
TEST(ParsePoint, Forms) {
    struct Row {
        const char* name; const char* text; int size; bool noSgf; bool lower; Point point; int consumed;
    };
    const Row rows[] = {
        {"letter and number", "D4", 19, false, false, 304, 2},
        {"two digits", "J10", 19, false, false, 189, 3},
        {"I reads as J", "I10", 19, false, false, 189, 3},
        {"top right corner", "T19", 19, false, false, 19, 3},
        {"trailing text is not read", "D4x", 19, false, false, 304, 2},
        {"SGF letters", "dd", 19, false, false, 64, 2},
        {"SGF letters beyond the board", "kk", 9, false, false, kNullPoint, 0},
        {"tt is a pass", "tt", 19, false, false, kPass, 2},
        {"tt without SGF letters", "tt", 19, true, false, kNullPoint, 0},
        {"Pass", "Pass", 19, false, false, kPass, 4},
        {"PASS", "PASS", 19, false, false, kPass, 4},
        {"Tenuki", "Tenuki", 19, false, false, kTenuki, 6},
        {"Resign", "Resign", 19, false, false, kResign, 6},
        {"lower-case pass is the SGF point pa", "pass", 19, false, false, 16, 2},
        {"lower-case pass on a small board", "pass", 13, false, false, kNullPoint, 0},
        {"lower-case pass without SGF letters", "pass", 13, true, false, kPass, 4},
        {"row 0", "A0", 19, false, false, kNullPoint, 0},
        {"row beyond the board", "A20", 19, false, false, kNullPoint, 0},
        {"column beyond the board", "U5", 19, false, false, kNullPoint, 0},
        {"column beyond a small board", "K5", 9, false, false, kNullPoint, 0},
        {"lower case not allowed", "d4", 19, false, false, kNullPoint, 0},
        {"lower case allowed", "d4", 19, false, true, 304, 2},
        {"size 0 means 19", "T19", 0, false, false, 19, 3},
        {"empty", "", 19, false, false, kNullPoint, 0},
        {"letter alone", "D", 19, false, false, kNullPoint, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        int position = 0;
        EXPECT_EQ(ParsePoint(String8(r.text), r.size, &position, r.noSgf, r.lower), r.point);
        EXPECT_EQ(position, r.consumed);
    }
}

// The position is both input and output, an index into the text: "dd" starts at 2 and ends at 4,
// "Q16" starts at 11 and ends at 14, the length of the text. A null position reads from the start.
TEST(ParsePoint, ReadsAtAPosition) {
    String8 text("B[dd];W D4 Q16");
    int position = 2;
    EXPECT_EQ(ParsePoint(text, 19, &position, false, false), 64);
    EXPECT_EQ(position, 4);
    position = 8;
    EXPECT_EQ(ParsePoint(text, 19, &position, true, false), 304);
    EXPECT_EQ(position, 10);
    position = 11;
    EXPECT_EQ(ParsePoint(text, 19, &position, true, false), MakePoint(3, 15));
    EXPECT_EQ(position, 14);
    EXPECT_EQ(ParsePoint(text, 19, &position, true, false), kNullPoint);  // at the end
    EXPECT_EQ(position, 14);
    EXPECT_EQ(ParsePoint(String8("Q16"), 19, nullptr, false, false), 76);
}

// Coordinates are read with SGF letters disabled and SGF text with them enabled, so each form must
// come back through its own reading.
TEST(ParsePoint, EveryPointReadsBackItsText) {
    for (int size : {2, 9, 13, 19}) {
        for (int row = 0; row < size; ++row) {
            for (int column = 0; column < size; ++column) {
                Point p = MakePoint(row, column);
                String8 text;
                PointToText(p, text, size);
                ASSERT_EQ(ParsePoint(text, size, nullptr, true, false), p) << text.Text();
                PointToSgfText(p, 4, text);
                ASSERT_EQ(ParsePoint(text, size, nullptr, false, false), p) << text.Text();
            }
        }
    }
}

// Indexes start at 1. Types 2 and 4 number the rows in kanji from the top and type 5 from the
// bottom, so index 1 is 一 or 十九.
TEST(CoordinateLabels, ByCoordinateType) {
    struct Row { int type; int index; const char* column; const char* row; };
    // Board of 19 lines; the same index is used for the column and the row.
    const Row rows[] = {
        {1, 1, "A", "19"},  {0, 1, "A", "19"},   {7, 1, "A", "19"},  {2, 1, "1", "一"},
        {3, 1, "a", "a"},   {4, 1, "ツ", "一"},  {5, 1, "1", "十九"}, {1, 9, "J", "11"},
        {1, 19, "T", "1"},  {2, 19, "19", "十九"}, {4, 19, "イ", "十九"}, {5, 19, "19", "一"},
        {4, 20, "", ""},    {2, 0, "0", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "type " << r.type << " index " << r.index);
        String8 text("old");
        ColumnLabel(r.index, 19, r.type, text);
        EXPECT_STREQ(text.Text(), r.column);
        RowLabel(r.index, 19, r.type, text);
        EXPECT_STREQ(text.Text(), r.row);
    }
    String8 text;
    // Type 4 labels columns in iroha order from the right: column 1 of 9 takes the ninth kana, リ,
    // while on 19 lines it takes the nineteenth, ツ.
    ColumnLabel(1, 9, 4, text);
    EXPECT_STREQ(text.Text(), "リ");
    for (int type = 0; type < 7; ++type) EXPECT_EQ(IsAsianCoordType(type), type == 2 || type == 4 || type == 5);
}

// Coordinates are followed by a space and named points are not. Size 0 is written as "[19]" and
// treated as 19 lines.
TEST(PointText, DiagnosticStream) {
    struct Row { Point p; int size; const char* text; };
    const Row rows[] = {{kNullPoint, 19, "NullPoint"}, {kPass, 19, "Pass"}, {304, 19, "D4 "}, {304, 0, "[19]D4 "},
                        {1, 9, "A9 "}};
    for (const Row& r : rows) {
        std::ostringstream out;
        WritePointToStream(out, r.p, r.size);
        EXPECT_EQ(out.str(), r.text);
    }
}

// Passes, resignations and the null move take their words from the translator and ignore
// withColor; coordinates and tenuki get the "B." or "W." prefix when it is set. The lower-case
// "pass" set here tells the translated text from the "Pass" of PointToText.
TEST(GoMoveText, MovesAndSpecialCodes) {
    ScopedTranslator translator;
    struct Id { int id; const char* text; };
    for (Id t : {Id{3064, "pass"}, Id{3065, "special pass"}, Id{3066, "no move"}, Id{3253, "B resigns"},
                 Id{3254, "W resigns"}}) {
        translator->SetText(t.id, String8(t.text), kLanguageEnglish);
    }
    struct Row { const char* name; GoMove move; bool withColor; const char* text; };
    const Row rows[] = {
        {"black move", GoMove(304, kBlack), true, "B.D4"},
        {"white move", GoMove(304, kWhite), true, "W.D4"},
        {"without colour", GoMove(304, kWhite), false, "D4"},
        {"white tenuki", GoMove(kTenuki, kWhite), true, "W.Tenuki"},
        {"no move", GoMove(kNullPoint, kBlack), true, "no move"},
        {"pass", GoMove(kPass, kWhite), true, "pass"},
        {"special pass", GoMove(kSpecialPass, kBlack), true, "special pass"},
        {"black resigns", GoMove(kResign, kBlack), true, "B resigns"},
        {"white resigns", GoMove(kResign, kWhite), false, "W resigns"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        String8 text("> ");
        r.move.AppendText(text, r.withColor, 19);
        // Skips the two characters of "> ", the text present before the append.
        EXPECT_EQ(String8(text.Text() + 2), String8(r.text));
    }
}

// No text is set in this test, so the message id appears in place of the words.
TEST(GoMoveText, MissingTextsShowTheirIds) {
    ScopedTranslator translator;
    String8 text;
    GoMove(kPass, kBlack).AppendText(text, true, 19);
    EXPECT_STREQ(text.Text(), "TODO: 3064");
}
