// The SVG diagram text: the 2x2 fixture byte for byte, the whole and partial 19x19
// grid, star points, number formats, marks, label gaps and shortened move numbers.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "core/view/svg_number_format.h"
#include "core/view/svg_writer.h"
#include "view/diagram_test_points.h"

namespace {

using namespace PointFlag;


// A board of the size with every point empty.
BoardViewData EmptyBoard(int size) {
    BoardViewData data;
    data.setBoardSize(size);
    // Columns and rows count from 1, as in the diagram coordinates.
    for (int row = 1; row <= size; ++row)
        for (int column = 1; column <= size; ++column) data.setFlagsAt(DiagramAt(column, row), Empty);
    return data;
}

std::string Svg(const BoardViewData& data) { return SVG(data).getSVG().Text(); }

// The search resumes one character after each hit, so overlapping matches count too.
int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The "d" text of the path with the stroke width, or empty.
std::string PathData(const std::string& svg, const char* width) {
    // Only the first matching line is used. The width is compared with its quotes, so "1.0" cannot
    // match "11.0".
    for (const std::string& line : Lines(svg)) {
        if (line.find("<path d=\"") == std::string::npos) continue;
        if (line.find(std::string("stroke-width=\"") + width + "\"") == std::string::npos) continue;
        // The first quoted text on the line is taken, which relies on the d attribute being the
        // first attribute there.
        const size_t start = line.find('"') + 1;
        return line.substr(start, line.find('"', start) - start);
    }
    return {};
}

// KV_TEST_DATA must be set, because a std::string cannot be built from a null pointer. Binary mode
// keeps the line ends as stored, which a byte for byte comparison needs. A file that cannot be
// opened gives an empty string.
std::string Fixture(const char* name) {
    std::ifstream in(std::string(std::getenv("KV_TEST_DATA")) + "/view/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SvgWriter, TwoByTwoWithOneBlackStoneIsTheFixture) {
    BoardViewData data = EmptyBoard(2);
    data.setFlagsAt(DiagramAt(1, 1), Black);
    const std::string expected = Fixture("board_2x2_black_stone.svg");
    // Stops at a missing or empty fixture, before the comparison would report a confusing
    // difference.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(Svg(data), expected);
}

TEST(SvgWriter, EmptyNineteenBoard) {
    const std::string svg = Svg(EmptyBoard(19));
    // Each point takes a cell of 30 units, so 19 points make 570.
    EXPECT_NE(svg.find("viewBox=\"0 0 570 570\""), std::string::npos);
    // The single circle is the star point definition; stones that do not occur on the board get no
    // definition.
    EXPECT_EQ(Count(svg, "<circle"), 1);
    EXPECT_NE(svg.find("<circle id=\"h\" r=\"4\" fill=\"black\"/>"), std::string::npos);
    EXPECT_EQ(Count(svg, "xlink:href=\"#h\""), 9);
    for (int line : {4, 10, 16}) {
        for (int other : {4, 10, 16}) {
            const std::string use = "<use x=\"" + std::to_string((line - 1) * 30 + 15) + "\" y=\"" +
                                    std::to_string((other - 1) * 30 + 15) + "\" xlink:href=\"#h\"/>";
            EXPECT_NE(svg.find(use), std::string::npos) << use;
        }
    }
    // The outer lines lie at 15 and 555. Their ends reach one unit further, to 14 and 556, which
    // is half the stroke width of 2.0, so the corners close.
    EXPECT_EQ(PathData(svg, "2.0"), "M15,14V556M555,14V556M14,15H556M14,555H556");
    const std::string inner = PathData(svg, "1.0");
    // Without the two borders 17 columns and 17 rows remain, each with its own M.
    EXPECT_EQ(Count(inner, "M"), 34);
    EXPECT_EQ(Count(inner, "V556"), 17);
    EXPECT_EQ(Count(inner, "H556"), 17);
    // Only the verticals start at y 14. The horizontals have 14 as their x, before the comma, and
    // none of their y values begins with 14.
    EXPECT_EQ(Count(inner, ",14"), 17);
    // Searching backwards from position 0 can only match at the very start, so this is a test for
    // a prefix.
    EXPECT_EQ(inner.rfind("M14,", 0), std::string::npos);  // verticals come first
    // The text ends with its closing tag, with no line break after it.
    EXPECT_EQ(svg.back(), '>');
}

struct StarCase {
    int size;
    int stars;
};

TEST(SvgWriter, StarPointsFollowTheFixedRule) {
    // The count does not simply grow with the size: 9 has nine star points, 11 only five. The even
    // sizes 8 and 14 have no middle line and get four.
    const StarCase cases[] = {{2, 0}, {5, 1}, {7, 1}, {8, 4}, {9, 9}, {11, 5}, {13, 9}, {14, 4}, {15, 9}, {19, 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        // The leading # restricts the count to uses, because the definition is written as id="h".
        EXPECT_EQ(Count(Svg(EmptyBoard(c.size)), "#h\""), c.stars);
    }
    const std::string nine = Svg(EmptyBoard(9));
    EXPECT_NE(nine.find("<use x=\"135\" y=\"135\" xlink:href=\"#h\"/>"), std::string::npos);
    const std::string eleven = Svg(EmptyBoard(11));
    EXPECT_NE(eleven.find("<use x=\"165\" y=\"165\" xlink:href=\"#h\"/>"), std::string::npos);
}

TEST(SvgWriter, HiddenStarDotStonesAndLabelsHideTheStarPoint) {
    BoardViewData data = EmptyBoard(19);
    data.setFlagsAt(DiagramAt(4, 4), Empty | NoStarDot);
    data.setFlagsAt(DiagramAt(10, 10), White);
    data.setStringAt(DiagramAt(16, 16), String8("A"));
    const std::string svg = Svg(data);
    // Each of the three changes removes one of the nine star points: a flag, a stone and a label
    // on an otherwise empty point.
    EXPECT_EQ(Count(svg, "#h\""), 6);
    EXPECT_EQ(Count(svg, "#w\""), 1);
}

TEST(SvgWriter, PartialBoardUpperLeftQuarter) {
    BoardViewData data = EmptyBoard(19);
    // The arguments are first and last column, then first and last row, both ends included.
    data.setVisibleViewWithLeft(1, 10, 1, 10);
    const std::string svg = Svg(data);
    EXPECT_NE(svg.find("viewBox=\"0 0 300 300\""), std::string::npos);
    // Only the left and top borders are visible. On the cut sides the lines run to the edge of the
    // picture at 300 instead of stopping just past a border.
    EXPECT_EQ(PathData(svg, "2.0"), "M15,14V300M14,15H300");
    const std::string inner = PathData(svg, "1.0");
    EXPECT_EQ(Count(inner, "M"), 18);
    EXPECT_EQ(Count(inner, "V300"), 9);
    EXPECT_EQ(Count(inner, "H300"), 9);
    EXPECT_EQ(Count(svg, "#h\""), 4);  // 4-4, 4-10, 10-4, 10-10
}

TEST(SvgWriter, PartialBoardLowerRightRunsFromTheBorder) {
    BoardViewData data = EmptyBoard(19);
    data.setVisibleViewWithLeft(15, 19, 17, 19);
    const std::string svg = Svg(data);
    // Five columns and three rows give 150 by 90.
    EXPECT_NE(svg.find("viewBox=\"0 0 150 90\""), std::string::npos);
    // Coordinates count from the visible area: column 19 is the fifth shown, at 4 * 30 + 15 = 135,
    // and row 19 the third, at 75. The lines start at 0 on the cut sides and end one unit past the
    // border.
    EXPECT_EQ(PathData(svg, "2.0"), "M135,0V76M0,75H136");
}

TEST(SvgWriter, EmptyVisibleAreaHasNoPoints) {
    BoardViewData data = EmptyBoard(19);
    // The last row, 5, lies before the first, 6, so no row is visible. The width still covers five
    // columns while the height becomes 0.
    data.setVisibleViewWithLeft(1, 5, 6, 5);
    const std::string svg = Svg(data);
    EXPECT_NE(svg.find("viewBox=\"0 0 150 0\""), std::string::npos);
    EXPECT_EQ(Count(svg, "<use"), 0);
}

TEST(SvgWriter, LabelOnAnEmptyPointCutsBothLines) {
    // On a 3 board only column 2 and row 2 are inner lines, so the 1.0 path holds nothing but the
    // two lines through the label. The gap runs from 34.5 to 55.5, 10.5 to each side of the centre
    // at 45.
    BoardViewData data = EmptyBoard(3);
    data.setStringAt(DiagramAt(2, 2), String8("a"));
    const std::string svg = Svg(data);
    // Column 2 and row 2 are inner lines; the label's cell spans 30 to 60.
    EXPECT_EQ(PathData(svg, "1.0"), "M45,14V34.5M45,55.5V76M14,45H34.5M55.5,45H76");
    EXPECT_NE(svg.find("\t<text x=\"45\" y=\"45\" fill=\"black\" text-anchor=\"middle\" "
                       "alignment-baseline=\"central\" font-family=\"Helvetica\" font-weight=\"550\">a</text>"),
              std::string::npos);
    // A label on a stone leaves the lines alone.
    BoardViewData stone = EmptyBoard(3);
    stone.setFlagsAt(DiagramAt(2, 2), Black);
    stone.setStringAt(DiagramAt(2, 2), String8("1"));
    EXPECT_EQ(PathData(Svg(stone), "1.0"), "M45,14V76M14,45H76");
}

// The decimal form rounds to at most three places, drops trailing zeros and turns infinity and NaN
// into 0. The plain form keeps ".0" on whole numbers, may use an exponent and writes "inf" and
// "nan".
struct FormatCase {
    double value;
    const char* decimal;
    const char* plain;
};

TEST(SvgWriter, NumberFormats) {
    const FormatCase cases[] = {
        {30, "30", "30.0"},
        {14.5, "14.5", "14.5"},
        {-10.5, "-10.5", "-10.5"},
        {0, "0", "0.0"},
        {2, "2", "2.0"},
        {6.300000000000001, "6.3", "6.3"},
        {0.0625, "0.062", "0.0625"},   // a tie goes to even
        {0.1875, "0.188", "0.1875"},
        {1.0005, "1", "1.0005"},       // 1.0005 is just below the tie in binary
        {-0.0001, "0", "-0.0001"},
        {-9, "-9", "-9.0"},
        {-0.25, "-0.25", "-0.25"},
        {0.001, "0.001", "0.001"},
        {0.1, "0.1", "0.1"},
        {-13.8, "-13.8", "-13.8"},
        {1234.5678, "1234.568", "1234.5678"},
        {1e20, "100000000000000000000", "1e+20"},
        {std::numeric_limits<double>::infinity(), "0", "inf"},
        {std::numeric_limits<double>::quiet_NaN(), "0", "nan"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.decimal);
        // Both functions append, so each starts with a new empty string.
        String8 d;
        AppendSvgDecimal(d, c.value);
        EXPECT_STREQ(d.Text(), c.decimal);
        String8 p;
        AppendSvgPlain(p, c.value);
        EXPECT_STREQ(p.Text(), c.plain);
    }
}

TEST(SvgWriter, MarkDefinitions) {
    BoardViewData data = EmptyBoard(5);
    // All four marks share one point, so a single board shows their definitions and their drawing
    // order. Both colour forms of each mark are defined, although no black stone is present: the w
    // form has black strokes, the b form white ones.
    data.setFlagsAt(DiagramAt(1, 1), Empty | Triangle | Square | Cross | Diamond);
    data.setFlagsAt(DiagramAt(2, 1), White);
    const std::string svg = Svg(data);
    const char* expected[] = {
        "<circle id=\"w\" r=\"14.5\" fill=\"white\" stroke=\"black\" stroke-width=\"1\"/>",
        "<polygon id=\"tw\" points=\"0.0,-13.8 -12.39,6.3 12.39,6.3\" stroke=\"black\" stroke-width=\"1.5\" "
        "fill=\"none\"/>",
        "<polygon id=\"tb\" points=\"0.0,-13.8 -12.39,6.3 12.39,6.3\" stroke=\"white\" stroke-width=\"1.5\" "
        "fill=\"none\"/>",
        "<polygon id=\"sw\" points=\"-9.0,-9.0 -9.0,9.0 9.0,9.0 9.0,-9.0\" stroke=\"black\" stroke-width=\"1.5\" "
        "fill=\"none\"/>",
        "<polygon id=\"sb\" points=\"-9.0,-9.0 -9.0,9.0 9.0,9.0 9.0,-9.0\" stroke=\"white\"",
        "\t\t<g id=\"cw\">\n\t\t\t<line x1=\"-10.5\" y1=\"-10.5\" x2=\"10.5\" y2=\"10.5\" stroke=\"black\" "
        "stroke-width=\"1.5\"/>\n\t\t\t<line x1=\"-10.5\" y1=\"10.5\" x2=\"10.5\" y2=\"-10.5\" stroke=\"black\" "
        "stroke-width=\"1.5\"/>\n\t\t</g>",
        "<g id=\"cb\">\n\t\t\t<line x1=\"-10.5\" y1=\"-10.5\" x2=\"10.5\" y2=\"10.5\" stroke=\"white\"",
        "<polygon id=\"dw\" points=\"0.0,-10.5 -10.5,0.0 0.0,10.5 10.5,0.0\" stroke=\"black\" "
        "stroke-width=\"1.5\" fill=\"none\"/>",
        "<polygon id=\"db\" points=\"0.0,-10.5 -10.5,0.0 0.0,10.5 10.5,0.0\" stroke=\"white\"",
    };
    size_t at = 0;
    for (const char* part : expected) {
        SCOPED_TRACE(part);
        // Each search starts at the previous hit, so a definition that comes too early is not
        // found.
        const size_t found = svg.find(part, at);
        // The assertion ends the test here, since npos would be no use as the start of the next
        // search.
        ASSERT_NE(found, std::string::npos);
        at = found;  // in this order
    }
    // There is no black stone, so its definition must be absent. The opening quote keeps ids such
    // as "tb" from matching.
    EXPECT_EQ(svg.find("id=\"b\""), std::string::npos);
    // The marks of the point, in the order triangle, square, cross, diamond.
    EXPECT_NE(svg.find("\"#tw\"/>\n\t<use x=\"15\" y=\"15\" xlink:href=\"#sw\"/>\n\t<use x=\"15\" y=\"15\" "
                       "xlink:href=\"#cw\"/>\n\t<use x=\"15\" y=\"15\" xlink:href=\"#dw\"/>"),
              std::string::npos);
}

TEST(SvgWriter, MarksAndLabelsOnABlackStoneTakeTheWhiteForms) {
    BoardViewData data = EmptyBoard(3);
    data.setFlagsAt(DiagramAt(1, 1), Black | Triangle);
    data.setStringAt(DiagramAt(1, 1), String8("A"));
    data.setFlagsAt(DiagramAt(2, 1), Empty | Triangle);
    data.setStringAt(DiagramAt(2, 1), String8("B"));
    data.setFlagsAt(DiagramAt(3, 1), White | Triangle);
    const std::string svg = Svg(data);
    // The order is stone, mark, label. SVG paints later elements over earlier ones, so the mark
    // and the label stay visible on the stone.
    EXPECT_NE(svg.find("<use x=\"15\" y=\"15\" xlink:href=\"#b\"/>\n\t<use x=\"15\" y=\"15\" xlink:href=\"#tb\"/>\n"
                       "\t<text x=\"15\" y=\"15\" fill=\"white\""),
              std::string::npos);
    // An empty point takes the same dark forms as a white stone, but has no stone use before its
    // mark.
    EXPECT_NE(svg.find("<use x=\"45\" y=\"15\" xlink:href=\"#tw\"/>\n\t<text x=\"45\" y=\"15\" fill=\"black\""),
              std::string::npos);
    EXPECT_NE(svg.find("<use x=\"75\" y=\"15\" xlink:href=\"#w\"/>\n\t<use x=\"75\" y=\"15\" xlink:href=\"#tw\"/>"),
              std::string::npos);
}

struct ShownCase {
    const char* label;
    int hundreds;
    const char* shown;
};

// With hundreds at 1, 150 becomes 50 and 105 becomes 5 without a leading zero, while 100 becomes
// 00. 200 keeps a hundred and gives 100, and 345 stays whole. With hundreds at 0 nothing is cut,
// and letters and negative numbers pass unchanged.
TEST(SvgWriter, ShownLabels) {
    const ShownCase cases[] = {
        {"123", 1, "23"},   {"105", 1, "5"},    {"234", 1, "134"},  {"101", 1, "1"},  {"150", 1, "50"},
        {"200", 1, "100"},  {"100", 1, "00"},   {"99", 1, "99"},    {"A", 1, "A"},    {"123", 0, "123"},
        {"345", 1, "345"},  {"1234", 1, "234"}, {"2345", 1, "1345"}, {"-150", 1, "-150"},
        {"99999999999", 9, "99999999999"},  // past int: not a number, never shortened
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_STREQ(ShownDiagramLabel(String8(c.label), c.hundreds).Text(), c.shown);
    }
}

TEST(SvgWriter, MoveNumbersPastOneHundredAreShortened) {
    BoardViewData data = EmptyBoard(19);
    data.setFlagsAt(DiagramAt(1, 1), Black);
    data.setStringAt(DiagramAt(1, 1), String8("101"));
    data.setFlagsAt(DiagramAt(2, 1), White);
    data.setStringAt(DiagramAt(2, 1), String8("150"));
    data.setFlagsAt(DiagramAt(3, 1), Black);
    data.setStringAt(DiagramAt(3, 1), String8("200"));
    // Too large for an int, so it must reach the diagram text unchanged.
    data.setStringAt(DiagramAt(4, 1), String8("99999999999"));
    const std::string svg = Svg(data);
    // The > before the number makes the match cover the whole label, so an unshortened 101 would
    // not pass as 1.
    EXPECT_NE(svg.find(">1</text>"), std::string::npos);
    EXPECT_NE(svg.find(">50</text>"), std::string::npos);
    // This comes from the label 200, as no label on the board reads 100.
    EXPECT_NE(svg.find(">100</text>"), std::string::npos);
    EXPECT_NE(svg.find(">99999999999</text>"), std::string::npos);
}

TEST(SvgWriter, LabelsFromFilesAreEscaped) {
    BoardViewData data = EmptyBoard(3);
    // The combining accent follows the character to be escaped, so escaping must work even where
    // the two display as one, and the accent must survive.
    data.setStringAt(DiagramAt(1, 1), String8("&\u0301"));
    data.setStringAt(DiagramAt(2, 1), String8("<\u0308"));
    // XML 1.0 does not allow the control character U+0001, so it is left out and only the letter
    // remains.
    data.setStringAt(DiagramAt(3, 1), String8("a\x01"));
    const std::string svg = Svg(data);
    EXPECT_NE(svg.find(">&amp;\u0301</text>"), std::string::npos);
    EXPECT_NE(svg.find(">&lt;\u0308</text>"), std::string::npos);
    EXPECT_NE(svg.find(">a</text>"), std::string::npos);
}

TEST(SvgWriter, TextIsMadeAfreshOnEveryCall) {
    BoardViewData data = EmptyBoard(9);
    SVG writer(data);
    const String8 first = writer.getSVG();
    // A second call gives the same text, so nothing is appended to the result of the first.
    EXPECT_STREQ(writer.getSVG().Text(), first.Text());
    // The board changes after the writer was built, and the next text must show the stone; the
    // writer may not work from a snapshot.
    data.setFlagsAt(DiagramAt(1, 1), Black);
    // Both sides become std::string so that characters are compared; EXPECT_NE on two char
    // pointers would compare addresses.
    EXPECT_NE(std::string(writer.getSVG().Text()), std::string(first.Text()));
}

}  // namespace
