// Real games exported as SVG diagrams, with move numbers on: every text is well-formed
// XML (xmllint), its stone uses are the stones of the view's shown lines, its marks and
// labels those of the view, and for SGF files the stones are the ones GNU Go lists
// after loading the game to the same move. Partial boards (VW) keep to their rectangle.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/settings/option_ids.h"
#include "core/tree/property_ids.h"
#include "core/view/board_view_data.h"
#include "core/view/svg_writer.h"
#include "record/game_record_fixture.h"
#include "support/gtp_process.h"
#include "support/gtp_stones.h"
#include "support/temp_folder.h"

namespace {

using namespace PointFlag;
using Vertices = std::set<std::string>;

const char* const kGnuGoProgram = "/usr/games/gnugo";

// What the diagram draws at each point: the referenced definitions, by GTP vertex.
struct DrawnPoints {
    std::map<std::string, Vertices> uses;  // "#b" -> vertices
    int texts = 0;
};

DrawnPoints ReadUses(const std::string& svg, const DiagramArea& area, int size) {
    DrawnPoints drawn;
    const std::string start = "<use x=\"";
    for (size_t at = svg.find(start); at != std::string::npos; at = svg.find(start, at + 1)) {
        const int x = std::stoi(svg.substr(at + start.size()));
        const size_t yAt = svg.find("y=\"", at) + 3;
        const int y = std::stoi(svg.substr(yAt));
        const size_t refAt = svg.find("href=\"", at) + 6;
        const std::string ref = svg.substr(refAt, svg.find('"', refAt) - refAt);
        const int column = (x - 15) / 30 + area.left;
        const int row = (y - 15) / 30 + area.top;
        drawn.uses[ref].insert(GtpVertex(kBoardGridWidth * (row - 1) + column, size));
    }
    for (size_t at = svg.find("<text "); at != std::string::npos; at = svg.find("<text ", at + 1)) ++drawn.texts;
    return drawn;
}

bool InArea(const std::string& vertex, const DiagramArea& area, int size) {
    const char letter = vertex[0];
    const int column = letter - 'A' + (letter > 'I' ? 0 : 1);
    const int row = size + 1 - std::stoi(vertex.substr(1));
    return column >= area.left && column <= area.right && row >= area.top && row <= area.bottom;
}

class DiagramExportCorpus : public GameRecordTest {
protected:
    void SetUp() override {
        GameRecordTest::SetUp();
        SetIntOption(kOptShowMoveNumber, 1);
        SetIntOption(kOptMoveNumbersToShow, 400);
        engine = std::make_unique<GtpProcess>(std::vector<std::string>{kGnuGoProgram, "--mode", "gtp", "--level", "0"});
        ASSERT_TRUE(engine->IsRunning());
    }

    std::string CorpusPath(const char* name) {
        const char* folder = std::getenv("KV_SGF_CORPUS");
        return folder == nullptr ? std::string() : std::string(folder) + "/" + name;
    }

    void LoadCorpusFile(const std::string& path) {
        std::vector<Node*> read = record_test::ReadFile(path);
        ASSERT_FALSE(read.empty()) << path;
        ListOf<Node> roots;
        for (Node* root : read) roots.Append(root);
        record->LoadGames(roots, false, false);
    }

    bool WellFormed(const std::string& svg) {
        const std::string path = folder.Path() + "/diagram.svg";
        std::ofstream(path, std::ios::binary) << svg;
        const std::string command = "xmllint --noout '" + path + "' 2>&1";
        return std::system(command.c_str()) == 0;
    }

    // Exports the record's current view and checks it against the view and, when
    // loadsgf is not empty, against GNU Go.
    void CheckExport(const std::string& what, const std::string& loadsgf) {
        SCOPED_TRACE(what);
        const ViewData& view = record->View();
        auto data = std::make_unique<BoardViewData>();
        CopyBoardForDiagram(view, *data);
        const int size = data->boardSize();
        const DiagramArea area = data->Area();
        const std::string svg = SVG(*data).getSVG().Text();
        EXPECT_TRUE(WellFormed(svg)) << svg;

        std::map<std::string, Vertices> expected;
        int labels = 0;
        for (int row = area.top; row <= area.bottom; ++row) {
            for (int column = area.left; column <= area.right; ++column) {
                const Point p = kBoardGridWidth * (row - 1) + column;
                const PointFlags f = view.Flags(p);
                const std::string vertex = GtpVertex(p, size);
                if (f & Black) expected["#b"].insert(vertex);
                else if (f & White) expected["#w"].insert(vertex);
                if (f & Triangle) expected[f & Black ? "#tb" : "#tw"].insert(vertex);
                if (f & Cross) expected[f & Black ? "#cb" : "#cw"].insert(vertex);
                if (f & Square) expected[f & Black ? "#sb" : "#sw"].insert(vertex);
                if (f & Diamond) expected[f & Black ? "#db" : "#dw"].insert(vertex);
                if (!view.Label(p).IsEmpty()) ++labels;
            }
        }
        const DrawnPoints drawn = ReadUses(svg, area, size);
        for (const auto& [ref, vertices] : expected) {
            EXPECT_EQ(drawn.uses.count(ref) ? drawn.uses.at(ref) : Vertices(), vertices) << ref;
        }
        EXPECT_EQ(drawn.texts, labels);
        ++exports;
        partial += area.right - area.left + 1 < size || area.bottom - area.top + 1 < size ? 1 : 0;
        numbered += labels > 0 ? 1 : 0;
        if (loadsgf.empty()) return;

        ASSERT_TRUE(engine->Ask(loadsgf).ok) << loadsgf;
        for (const char* colour : {"black", "white"}) {
            Vertices listed;
            for (const std::string& v : AnswerVertices(engine->Ask(std::string("list_stones ") + colour).text))
                if (InArea(v, area, size)) listed.insert(v);
            const std::string ref = colour[0] == 'b' ? "#b" : "#w";
            EXPECT_EQ(drawn.uses.count(ref) ? drawn.uses.at(ref) : Vertices(), listed) << colour << " " << loadsgf;
        }
        ++engineChecks;
    }

    // The game's main line at moves 50 and 150 and at its end, plus the first node (in
    // tree order) with each of the marks asked for.
    void ExportGame(const char* name, std::initializer_list<int> markIds) {
        const std::string path = CorpusPath(name);
        ASSERT_FALSE(path.empty()) << "KV_SGF_CORPUS is not set";
        SCOPED_TRACE(name);
        LoadCorpusFile(path);
        const bool sgf = path.size() > 4 && path.compare(path.size() - 4, 4, ".sgf") == 0;
        std::vector<Node*> line;
        for (Node* node = games.At(0)->Root(); node != nullptr; node = node->FirstSon()) line.push_back(node);
        int moves = 0;
        for (Node* node : line) moves += node->HasMove() ? 1 : 0;
        ASSERT_GT(moves, 50);
        int played = 0;
        for (Node* node : line) {
            played += node->HasMove() ? 1 : 0;
            const bool last = node->FirstSon() == nullptr;
            if (!node->HasMove() || (played != 50 && played != 150 && !last)) continue;
            Select(node);
            const std::string at = "move " + std::to_string(played);
            CheckExport(at, !sgf ? "" : "loadsgf " + path + (last ? "" : " " + std::to_string(played + 1)));
        }
        for (int id : markIds) {
            Node* marked = nullptr;
            for (Node* node : AllNodes(games)) {
                if (node->HasProperty(id)) {
                    marked = node;
                    break;
                }
            }
            ASSERT_NE(marked, nullptr) << "no node with property " << id;
            Select(marked);
            CheckExport("mark " + std::to_string(id) + " at " + PathOf(marked), "");
        }
    }

    TempFolder folder;
    std::unique_ptr<GtpProcess> engine;
    int exports = 0;
    int engineChecks = 0;
    int partial = 0;   // exports of fewer lines than the board's
    int numbered = 0;  // exports with labels (move numbers are on)
};

TEST_F(DiagramExportCorpus, GameWithTrianglesCrossesAndLabels) {
    ExportGame("cgoban/seigen-minoru.sgf", {kIdTR, kIdMA, kIdLB});
    EXPECT_EQ(exports, 5);  // its main line ends before move 150
    EXPECT_EQ(engineChecks, 2);
    EXPECT_EQ(numbered, exports);
}

TEST_F(DiagramExportCorpus, PartialBoards) {
    SetIntOption(kOptResizePartialBoard, 1);  // the view shows only the VW lines
    ExportGame("kigo/Honinbo-51-5.sgf", {});
    EXPECT_EQ(engineChecks, 3);
    EXPECT_EQ(partial, 0);  // the main line shows the whole board
    // Each diagram variation holds a VW; export its first node and its last.
    for (const char* name : {"kigo/Honinbo-51-5.sgf", "kigo/Mehin-21-2.sgf"}) {
        SCOPED_TRACE(name);
        LoadCorpusFile(CorpusPath(name));
        for (Node* node : AllNodes(games)) {
            if (!node->HasProperty(kIdVW)) continue;
            Node* last = node;
            while (last->FirstSon() != nullptr) last = last->FirstSon();
            for (Node* shown : {node, last}) {
                Select(shown);
                CheckExport(PathOf(shown), "");
            }
        }
    }
    EXPECT_GE(partial, 10);
    EXPECT_EQ(partial + 3, exports);
}

TEST_F(DiagramExportCorpus, WholeBoardGames) {
    ExportGame("goban/Hon-41-1.mgt", {});
    ExportGame("goban/Hon-45-1.sgf", {});
    EXPECT_EQ(exports, 6);
    EXPECT_EQ(partial, 0);
    EXPECT_EQ(numbered, exports);
}

// Labels come from files: whatever they hold, the text stays well-formed XML.
TEST_F(DiagramExportCorpus, HostileLabelsStayWellFormed) {
    const char* const labels[] = {"&\u0301", "<\u0308", "a\x01", "\xFF\xFE", "\uFFFE\uFFFF", "a\r\nb", "\"'>",
                                  "]]>", "\xED\xA0\x80", "99999999999"};
    auto data = std::make_unique<BoardViewData>();
    data->setBoardSize(9);
    int i = 0;
    for (const char* label : labels) {
        const Point p = kBoardGridWidth * (i / 9) + i % 9 + 1;
        data->setFlagsAt(p, i % 2 == 0 ? Empty : Black);
        data->setStringAt(p, String8(label));
        ++i;
    }
    const std::string svg = SVG(*data).getSVG().Text();
    EXPECT_TRUE(WellFormed(svg)) << svg;
    EXPECT_EQ(ReadUses(svg, data->Area(), 9).texts, 10);
}

}  // namespace
