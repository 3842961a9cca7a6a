/*
 * Checks the text diagrams that WriteAsciiDiagram makes from a ViewData, character by character.
 * SmallBoard puts stones, marks and labels on a 5 by 5 board, and the table draws it in plain and
 * wiki form, whole and cropped. A 19 by 19 board then covers star points, two-digit row numbers
 * and the column letters. Lines end in CR LF, the last one included.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/record/ascii_diagram.h"
#include "core/view/point_flags.h"
#include "core/view/view_data.h"
#include "record/record_test_support.h"

namespace {

// A 5 by 5 board: index (row - 1) x 20 + column, rows from the top.
constexpr int At(int column, int rowFromTop) { return (rowFromTop - 1) * 20 + column; }

// Points not set here keep what ViewData gives an empty board, which draws as '.' or, at the
// centre C3, as ','.
ViewData SmallBoard() {
    ViewData view(5);
    view.m_caption.AssignText("Cap");
    view.m_flags[At(1, 1)] = PointFlag::Empty;
    view.SetLabelAt(At(1, 1), String8("A"));                              // A5
    view.m_flags[At(5, 1)] = PointFlag::White;                            // E5
    view.m_flags[At(2, 2)] = PointFlag::Empty | PointFlag::GreenDot;      // B4
    view.m_flags[At(4, 2)] = PointFlag::White | PointFlag::Square;        // D4
    view.m_flags[At(1, 3)] = PointFlag::Black;                            // A3
    // A two-digit label tells the forms apart: the plain one draws the stone as X, and the wiki
    // one writes 10 as 0.
    view.SetLabelAt(At(1, 3), String8("10"));
    view.m_flags[At(5, 3)] = PointFlag::Empty;                            // E3
    // A number on an empty point is not drawn, so E3 stays '.' in both forms.
    view.SetLabelAt(At(5, 3), String8("3"));
    view.m_flags[At(2, 4)] = PointFlag::Black | PointFlag::Circle;        // B2
    view.m_flags[At(4, 4)] = PointFlag::Square;                           // D2
    view.m_flags[At(1, 5)] = PointFlag::Black;                            // A1
    view.m_flags[At(5, 5)] = PointFlag::Black;                            // E1
    // The star is skipped and the digit drawn, so E1 shows 7.
    view.SetLabelAt(At(5, 5), String8("*7"));
    return view;
}

struct DiagramCase {
    const char* name;
    bool wiki;
    // Plain diagrams get column letters and row numbers. Wiki diagrams only get a 'c' in the
    // header, as in "$$Wc".
    bool coordinates;
    // 1 gives "$$B" and 2 gives "$$W" in the wiki header. The plain form does not show it.
    int colour;
    PointRect rect;  // empty: the whole board
    const char* caption;
    std::string expected;
};

// Takes both columns first, then both rows counted from the top. On the small board Rect(2, 5, 2,
// 5) is B to E and rows 4 down to 1, so only the right and lower borders are drawn.
PointRect Rect(int left, int right, int top, int bottom) {
    PointRect rect;
    rect.InitFromSides(left, right, top, bottom);
    return rect;
}

TEST(AsciiDiagram, Forms) {
    RecordCore core;
    const DiagramCase cases[] = {
        {"plain with coordinates", false, true, 1, PointRect(), "Cap",
         "Cap\r\n"
         "     A B C D E\r\n"
         "   +-----------+\r\n"
         " 5 | A . . . O |  5\r\n"
         " 4 | . C . @ . |  4\r\n"
         " 3 | X . , . . |  3\r\n"
         " 2 | . B . S . |  2\r\n"
         " 1 | X . . . 7 |  1\r\n"
         "   +-----------+\r\n"
         "     A B C D E\r\n"},
        {"wiki: a header line, lower-case letters, label 10", true, true, 2, PointRect(), "Cap",
         "$$Wc Cap\r\n"
         "$$ +-----------+\r\n"
         "$$ | a . . . O |\r\n"
         "$$ | . C . @ . |\r\n"
         "$$ | 0 . , . . |\r\n"
         "$$ | . B . S . |\r\n"
         "$$ | X . . . 7 |\r\n"
         "$$ +-----------+\r\n"},
        {"plain without a caption or coordinates", false, false, 1, PointRect(), " ",
         "\r\n"
         " +-----------+\r\n"
         " | A . . . O |\r\n"
         " | . C . @ . |\r\n"
         " | X . , . . |\r\n"
         " | . B . S . |\r\n"
         " | X . . . 7 |\r\n"
         " +-----------+\r\n"},
        {"wiki for Black without coordinates", true, false, 1, Rect(1, 2, 1, 2), "",
         "$$B\r\n"
         "$$ +----\r\n"
         "$$ | a .\r\n"
         "$$ | . C\r\n"},
        {"a cropped view: no left border, no upper edge", false, true, 1, Rect(2, 5, 2, 5), "Cap",
         "Cap\r\n"
         "   B C D E\r\n"
         " 4 C . @ . |  4\r\n"
         " 3 . , . . |  3\r\n"
         " 2 B . S . |  2\r\n"
         " 1 . . . 7 |  1\r\n"
         "  ---------+\r\n"
         "   B C D E\r\n"},
    };
    for (const DiagramCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh board for each case, since the caption and the view rectangle are changed below.
        ViewData view = SmallBoard();
        view.m_caption.AssignText(c.caption);
        if (!c.rect.IsEmpty()) view.m_viewRect = c.rect;
        String8 text;
        WriteAsciiDiagram(view, c.colour, c.wiki, c.coordinates, text);
        EXPECT_EQ(std::string(text.Text()), c.expected);
    }
}

TEST(AsciiDiagram, FullBoardLines) {
    RecordCore core;
    ViewData view(19);
    // Row 16 from the top is row 4 on the board (19 + 1 - 16), and the index is 15 x 20 + 4 = 304.
    view.m_flags[At(4, 16)] = PointFlag::NoStarDot;  // D4 without its dot
    String8 text;
    WriteAsciiDiagram(view, 1, false, true, text);
    std::string diagram = text.Text();
    std::vector<std::string> lines;
    for (size_t start = 0, end; (end = diagram.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(diagram.substr(start, end - start));
    // The caption, two letter lines, two borders and 19 rows make 24. Text after the last CR LF is
    // not collected, so a missing line end would lower the count.
    ASSERT_EQ(lines.size(), 1u + 1 + 1 + 19 + 1 + 1);
    EXPECT_EQ(lines[1], "     A B C D E F G H J K L M N O P Q R S T");
    EXPECT_EQ(lines[2], "   +---------------------------------------+");
    // Row 19 is lines[3], so row r is lines[22 - r]: 16 is at 6, 9 at 13 and 4 at 18.
    EXPECT_EQ(lines[6], "16 | . . . , . . . . . , . . . . . , . . . | 16");
    EXPECT_EQ(lines[12], "10 | . . . , . . . . . , . . . . . , . . . | 10");
    EXPECT_EQ(lines[13], " 9 | . . . . . . . . . . . . . . . . . . . |  9");
    // D4 shows '.' while K4 and Q4 keep their ',', so the flag affects its own point alone.
    EXPECT_EQ(lines[18], " 4 | . . . . . . . . . , . . . . . , . . . |  4");
    EXPECT_EQ(lines.back(), lines[1]);
}

}  // namespace
