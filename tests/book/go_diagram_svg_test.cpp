// Diagrams as SVG drawings: size and grid of the shown part, stones at multiples of 24,
// labels on stones and on white discs, and label texts from files kept as text.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "book/go_diagram_fixture.h"

namespace {

using Book::GoDiagram;
using diagram_test::Points;
using diagram_test::Pt;
using diagram_test::Stones;
using diagram_test::Text;

// Draws diagrams through WriteSvg and checks the result element by element. Draw keeps the raw
// text in svg and passes it to Elements, which cuts it into a flat list in drawing order; Named
// then picks one kind of element, and Attribute or IntAttribute reads a value from it. The tests
// lean on output order: the svg element comes first, grid lines and stones follow a fixed
// sequence, and the disc of a label stands directly before its text.
struct SvgElement {
    std::string name;
    std::string attributes;
    std::string text;
};

// The elements of the drawing in order, each with its attribute text and content.
std::vector<SvgElement> Elements(const std::string& svg) {
    std::vector<SvgElement> elements;
    // Group 1 is the name, 2 the attributes, 4 the content. The attribute part is lazy so that the
    // slash of "/>" stays out of it. An element with children, such as svg itself, fails the
    // closing-tag branch and ends at its bare ">", which lets the search go on inside it; closing
    // tags never match because a word character must follow "<".
    static const std::regex element(R"(<(\w+)([^>]*?)(/>|>([^<]*)</\1>|>))");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), element); it != std::sregex_iterator(); ++it) {
        elements.push_back({(*it)[1], (*it)[2], (*it)[4]});
    }
    return elements;
}

std::string Attribute(const SvgElement& e, const std::string& name) {
    // The leading blank keeps short names apart: asking for "x" must not find the end of cx="12".
    // A missing attribute gives "?", which a test can compare with to prove absence.
    const std::regex value("\\s" + name + "=\"([^\"]*)\"");
    std::smatch match;
    return std::regex_search(e.attributes, match, value) ? match[1].str() : std::string("?");
}

// A missing attribute makes stoi throw on "?", so the test fails instead of comparing a made-up
// number.
int IntAttribute(const SvgElement& e, const std::string& name) { return std::stoi(Attribute(e, name)); }

std::vector<SvgElement> Named(const std::vector<SvgElement>& all, const std::string& name) {
    std::vector<SvgElement> out;
    for (const SvgElement& e : all) {
        if (e.name == name) out.push_back(e);
    }
    return out;
}

class GoDiagramSvgTest : public DiagramTest {
protected:
    std::vector<SvgElement> Draw(GoDiagram& dia) {
        String8 out;
        dia.WriteSvg(out);
        svg = Text(out);
        return Elements(svg);
    }
    std::string svg;
};

TEST_F(GoDiagramSvgTest, WholeBoardGrid) {
    GoDiagram dia;
    dia.SetPositionAndMoves(19, Stones("A19 T1", "T19"), kBlack, List());
    const auto all = Draw(dia);
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all[0].name, "svg");
    EXPECT_EQ(Attribute(all[0], "version"), "1.1");
    EXPECT_EQ(Attribute(all[0], "xmlns"), "http://www.w3.org/2000/svg");
    // 19 lines at 24 units each make 456, while the last line lies at 18 * 24 = 432.
    EXPECT_EQ(Attribute(all[0], "width"), "456");
    EXPECT_EQ(Attribute(all[0], "height"), "456");
    // Searched in the raw text, because Elements skips anything whose "<" is followed by a
    // question mark.
    EXPECT_EQ(svg.find("<?xml"), std::string::npos);
    const auto lines = Named(all, "line");
    ASSERT_EQ(lines.size(), 38u);
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        const SvgElement& l = lines[i];
        const int dx = IntAttribute(l, "x2") - IntAttribute(l, "x1");
        const int dy = IntAttribute(l, "y2") - IntAttribute(l, "y1");
        EXPECT_EQ(i < 19 ? dy : dx, 432);
        EXPECT_EQ(i < 19 ? dx : dy, 0);
        EXPECT_EQ(i < 19 ? IntAttribute(l, "x1") : IntAttribute(l, "y1"), 24 * int(i % 19));
    }
    const auto circles = Named(all, "circle");
    ASSERT_EQ(circles.size(), 3u);
    // Board order: A19, T19, then T1.
    const int expected[3][2] = {{0, 0}, {432, 0}, {432, 432}};
    const char* fills[3] = {"black", "white", "black"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(IntAttribute(circles[i], "cx"), expected[i][0]);
        EXPECT_EQ(IntAttribute(circles[i], "cy"), expected[i][1]);
        EXPECT_EQ(IntAttribute(circles[i], "r"), 12);
        EXPECT_EQ(Attribute(circles[i], "fill"), fills[i]);
    }
    EXPECT_EQ(Attribute(circles[1], "stroke"), "black");
}

TEST_F(GoDiagramSvgTest, PartOfTheBoard) {
    GoDiagram dia;
    dia.SetPositionAndMoves(19, Stones("K19", "T10"), kBlack, List());
    // Columns 10 to 19 and rows 1 to 10 give 10 lines each way: 20 lines and 10 * 24 = 240 units a
    // side. Positions count from the corner of the view, so T10 in column 19, row 10 lands at 9 *
    // 24 = 216.
    dia.viewRect.InitFromSides(10, 19, 1, 10);
    const auto all = Draw(dia);
    EXPECT_EQ(Attribute(all[0], "width"), "240");
    EXPECT_EQ(Attribute(all[0], "height"), "240");
    EXPECT_EQ(Named(all, "line").size(), 20u);
    const auto circles = Named(all, "circle");
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_EQ(IntAttribute(circles[0], "cx"), 0);  // column 10, row 1
    EXPECT_EQ(IntAttribute(circles[0], "cy"), 0);
    EXPECT_EQ(IntAttribute(circles[1], "cx"), 216);
    EXPECT_EQ(IntAttribute(circles[1], "cy"), 216);
}

TEST_F(GoDiagramSvgTest, NumbersAndLabels) {
    GoDiagram dia;
    // A2 captures the black stone of move 1 in the corner; it is still drawn.
    dia.SetPositionAndMoves(9, BWSet(), kBlack, Points("A1 B1 E5 A2", 9));
    dia.AddLabel('A', Pt("G7", 9));
    dia.labels.Append("\tC3=<b>&");
    const auto all = Draw(dia);
    // This local list hides the fixture member of the same name.
    const auto texts = Named(all, "text");
    ASSERT_EQ(texts.size(), 6u);
    struct Expected {
        const char* text;
        int x, y;
        const char* fill;
    };
    // Board order: G7 (row 3), E5, C3, A2, A1, B1.
    const Expected expected[] = {{"A", 144, 48, "black"}, {"3", 96, 96, "white"}, {"&lt;b&gt;&amp;", 48, 144, "black"},
                                 {"4", 0, 168, "black"},  {"1", 0, 192, "white"}, {"2", 24, 192, "black"}};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        // The content is compared still escaped, since Elements decodes no entities.
        EXPECT_EQ(texts[size_t(i)].text, expected[i].text);
        // G7 on a 9x9 board is column 7, row 3, hence x = 6 * 24 = 144 and y = 2 * 24 = 48.
        EXPECT_EQ(IntAttribute(texts[size_t(i)], "x"), expected[i].x);
        EXPECT_EQ(IntAttribute(texts[size_t(i)], "y"), expected[i].y);
        EXPECT_EQ(Attribute(texts[size_t(i)], "fill"), expected[i].fill);
        EXPECT_EQ(Attribute(texts[size_t(i)], "text-anchor"), "middle");
    }
    // A label on an empty point sits on a white disc drawn just before it.
    for (size_t i = 1; i < all.size(); ++i) {
        if (all[i].name != "text" || all[i].text != "A") continue;
        EXPECT_EQ(all[i - 1].name, "circle");
        EXPECT_EQ(Attribute(all[i - 1], "fill"), "white");
        EXPECT_EQ(IntAttribute(all[i - 1], "r"), 12);
        // "?" means the disc has no outline, unlike a white stone.
        EXPECT_EQ(Attribute(all[i - 1], "stroke"), "?");
    }
}

}  // namespace
