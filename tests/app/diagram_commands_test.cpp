// Edit › Copy as SVG and File › Save Selected Games in a real window (offscreen): the
// diagram on the clipboard is the writer's text of the board shown, and the selected
// games go through a scripted save panel into a file that our reader reads back.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/games_and_board_view.h"
#include "app/kovaldi_app_delegate.h"
#include "app/kovaldi_document.h"
#include "app/mac_menu.h"
#include "app/mg_list_view.h"
#include "app_test_fixture.h"
#include "kit/golden_image.h"
#include "core/command/games_tab.h"
#include "core/record/game_record.h"
#include "core/record/games_array.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "core/view/board_view_data.h"
#include "core/view/svg_writer.h"
#include "core/view/point_flags.h"
#include "kit/file_panels.h"
#include "kit/string_bridge.h"
#include "record/record_test_support.h"
#include "support/temp_folder.h"

namespace {

// Answers the save panel with one path (cancels when it is empty) and keeps the name
// it suggested.
class ScriptedSavePanel : public FilePanels {
public:
    explicit ScriptedSavePanel(std::string path) : m_path(std::move(path)) { SetFilePanels(this); }
    ~ScriptedSavePanel() override { SetFilePanels(nullptr); }
    QStringList ChooseFilesToOpen(QWidget*, const QString&, const QString&) override { return {}; }
    QString ChooseSavePath(QWidget*, const QString&, const QString& suggested, const QString&) override {
        suggestions.push_back(suggested.toStdString());
        return QString::fromStdString(m_path);
    }
    QString ChooseFolder(QWidget*, const QString&) override { return {}; }
    std::vector<std::string> suggestions;

private:
    std::string m_path;
};

class DiagramCommandsTest : public AppTest {
protected:
    KovaldiDocument* OpenInFront(const std::string& path) {
        KovaldiDocument* document = Open(path);
        if (document == nullptr) return nullptr;
        QApplication::setActiveWindow(document->documentWindow());
        Settle();
        return document;
    }
    static std::string Corpus(const char* name) { return TempFolder::Read(CorpusPath(name)); }
    TempFolder folder;
};

TEST_F(DiagramCommandsTest, CopyAsSvgPutsTheShownBoardOnTheClipboard) {
    if (CorpusPath("").empty()) GTEST_SKIP() << "KV_SGF_CORPUS is not set";
    KovaldiDocument* document = OpenInFront(CorpusPath("goban/Hon-45-1.sgf"));
    ASSERT_NE(document, nullptr);
    GamesTab* tab = document->tab();
    Node* end = tab->Record().CurrentNode()->Root();
    while (end->FirstSon() != nullptr) end = end->FirstSon();
    tab->GoToNode(end, true, -1);
    document->refresh();
    Settle();

    QGuiApplication::clipboard()->clear();
    ASSERT_TRUE(ChooseMenuItem(4908));
    const std::unique_ptr<BoardViewData> board = document->gamesWithBoard()->getCopyOfBoard();
    const std::string expected = SVG(*board).getSVG().Text();
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->text().toStdString(), expected);
    EXPECT_EQ(copied->data(QStringLiteral("image/svg+xml")).toStdString(), expected);
    EXPECT_NE(expected.find("xlink:href=\"#b\""), std::string::npos);
    EXPECT_NE(expected.find("viewBox=\"0 0 570 570\""), std::string::npos);
}

TEST_F(DiagramCommandsTest, NineByNineCopyCarriesExactlyItsPoints) {
    const std::string path = folder.Write("nine.sgf", "(;GM[1]FF[4]SZ[9];B[ee];W[cc]LB[dd:A])");
    KovaldiDocument* document = OpenInFront(path);
    ASSERT_NE(document, nullptr);
    GamesTab* tab = document->tab();
    Node* end = tab->Record().CurrentNode()->Root();
    while (end->FirstSon() != nullptr) end = end->FirstSon();
    tab->GoToNode(end, true, -1);
    Settle();
    const std::unique_ptr<BoardViewData> board = document->gamesWithBoard()->getCopyOfBoard();
    EXPECT_EQ(board->boardSize(), 9);
    int points = 0, labels = 0;
    for (Point p = 0; p < kPointTableSize; ++p) {
        const bool onBoard = p >= 1 && p % kBoardGridWidth >= 1 && p % kBoardGridWidth <= 9 && p / kBoardGridWidth < 9;
        if (!onBoard) {
            EXPECT_EQ(board->flags[p], 0u) << p;
            EXPECT_TRUE(board->string[p].IsEmpty()) << p;
            continue;
        }
        points += board->flags[p] != 0 ? 1 : 0;
        labels += board->string[p].IsEmpty() ? 0 : 1;
    }
    EXPECT_EQ(points, 81);
    EXPECT_GE(labels, 1);  // the LB label
    QGuiApplication::clipboard()->clear();
    ASSERT_TRUE(ChooseMenuItem(4908));
    const std::string copied = QGuiApplication::clipboard()->text().toStdString();
    EXPECT_NE(copied.find("viewBox=\"0 0 270 270\""), std::string::npos);
    EXPECT_NE(copied.find(">A</text>"), std::string::npos);
}

// Stones on the edge lines are drawn whole: rendered by rsvg-convert, the copied
// diagram's pixels next to the image's edge, on each edge stone's centre line, are the
// stone's.
TEST_F(DiagramCommandsTest, CopiedStonesOnTheEdgeAreWhole) {
    const std::string path =
        folder.Write("edges.sgf", "(;GM[1]FF[4]SZ[9];B[aa];W[ee];B[ia];W[ff];B[ai];W[gg];B[ii];W[hh];B[ea])");
    KovaldiDocument* document = OpenInFront(path);
    ASSERT_NE(document, nullptr);
    GamesTab* tab = document->tab();
    Node* end = tab->Record().CurrentNode()->Root();
    while (end->FirstSon() != nullptr) end = end->FirstSon();
    tab->GoToNode(end, true, -1);
    Settle();
    QGuiApplication::clipboard()->clear();
    ASSERT_TRUE(ChooseMenuItem(4908));
    const std::string svgPath = folder.Write("edges.svg", QGuiApplication::clipboard()->text().toStdString());
    const std::string pngPath = folder.File("edges.png");
    const std::string command = "rsvg-convert -b '#e0b060' -o '" + pngPath + "' '" + svgPath + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const QImage image = QImage(QString::fromStdString(pngPath)).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(image.size(), QSize(270, 270));
    const int last = 269;
    struct Edge {
        const char* name;
        QPoint at;
    };
    // Black stones at the corners a1, i1, a9, i9 and on the top edge at e9 (column 5).
    const Edge edges[] = {
        {"top left, left edge", {1, 15}},   {"top left, top edge", {15, 1}},
        {"top right, right edge", {last - 1, 15}}, {"bottom left, bottom edge", {15, last - 1}},
        {"bottom right, right edge", {last - 1, last - 15}}, {"top edge, middle", {135, 1}},
    };
    for (const Edge& edge : edges) {
        SCOPED_TRACE(edge.name);
        const QRgb pixel = image.pixel(edge.at);
        EXPECT_LT(qGray(pixel), 60) << "rgb " << qRed(pixel) << " " << qGreen(pixel) << " " << qBlue(pixel);
    }
}

TEST_F(DiagramCommandsTest, SaveSelectedGamesWritesThemIntoANewFile) {
    if (CorpusPath("").empty()) GTEST_SKIP() << "KV_SGF_CORPUS is not set";
    const std::string both = folder.Write("both.sgf", Corpus("goban/Hon-45-1.sgf") + "\n" + Corpus("goban/Hon-45-2.sgf"));
    KovaldiDocument* document = OpenInFront(both);
    ASSERT_NE(document, nullptr);
    GamesTab* tab = document->tab();
    ASSERT_EQ(tab->Games().VisibleCount(), 2);
    document->gamesWithBoard()->gamesList()->selectAllForModel();
    Settle();
    ASSERT_EQ(tab->Games().SelectedCount(), 2);

    const std::string saved = folder.File("saved.sgf");
    ScriptedSavePanel panel(saved);
    ASSERT_TRUE(ChooseMenuItem(4248));
    ASSERT_EQ(panel.suggestions.size(), 1u);
    std::vector<Node*> read = record_test::ReadFile(saved);
    ASSERT_EQ(read.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const Node* original = tab->Games().At(i)->Root();
        const Node* back = read[i];
        for (int id : {kIdPB, kIdPW, kIdDT}) {
            String8 a, b;
            original->GetText(id, a);
            back->GetText(id, b);
            EXPECT_STREQ(a.Text(), b.Text()) << id;
        }
        int moves = 0, movesBack = 0;
        for (const Node* n = original; n != nullptr; n = n->FirstSon()) moves += n->HasMove() ? 1 : 0;
        for (const Node* n = back; n != nullptr; n = n->FirstSon()) movesBack += n->HasMove() ? 1 : 0;
        EXPECT_EQ(movesBack, moves);
        EXPECT_GT(moves, 100);
    }
    record_test::FreeGames(read);
}

TEST_F(DiagramCommandsTest, CancelledSavePanelWritesNothing) {
    const std::string path = folder.Write("one.sgf", "(;GM[1]FF[4]SZ[19]GN[One];B[pd])");
    KovaldiDocument* document = OpenInFront(path);
    ASSERT_NE(document, nullptr);
    ScriptedSavePanel panel("");
    ASSERT_TRUE(ChooseMenuItem(4248));
    EXPECT_EQ(panel.suggestions, std::vector<std::string>{"One.sgf"});
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) files += entry.is_regular_file();
    EXPECT_EQ(files, 1);
}

// The diagram of a real game at moves 50 and 150 and at its end, drawn by rsvg-convert
// on a board-coloured background: beside each point's centre (clear of the grid lines,
// the star dots and the marks) the pixel is black, white or the board as the view says.
// Points with a label are skipped: the text may cover that pixel.
TEST_F(DiagramCommandsTest, RenderedDiagramsShowThePosition) {
    if (CorpusPath("").empty()) GTEST_SKIP() << "KV_SGF_CORPUS is not set";
    KovaldiDocument* document = OpenInFront(CorpusPath("goban/Hon-45-1.sgf"));
    ASSERT_NE(document, nullptr);
    GamesTab* tab = document->tab();
    std::vector<Node*> shown;
    int played = 0;
    for (Node* node = tab->Record().CurrentNode()->Root(); node != nullptr; node = node->FirstSon()) {
        played += node->HasMove() ? 1 : 0;
        if (node->HasMove() && (played == 50 || played == 150 || node->FirstSon() == nullptr)) shown.push_back(node);
    }
    ASSERT_EQ(shown.size(), 3u);
    const QRgb board = qRgb(0xE0, 0xB0, 0x60);
    int index = 0;
    for (Node* node : shown) {
        SCOPED_TRACE(index);
        tab->GoToNode(node, true, -1);
        Settle();
        const std::unique_ptr<BoardViewData> data = document->gamesWithBoard()->getCopyOfBoard();
        const std::string svgPath = folder.Write("diagram.svg", SVG(*data).getSVG().Text());
        const std::string pngPath = folder.File("diagram.png");
        const std::string command = "rsvg-convert -b '#e0b060' -o '" + pngPath + "' '" + svgPath + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        QImage image(QString::fromStdString(pngPath));
        ASSERT_EQ(image.size(), QSize(570, 570));
        image = image.convertToFormat(QImage::Format_RGB32);
        int stones = 0, empty = 0;
        for (int row = 1; row <= 19; ++row) {
            for (int column = 1; column <= 19; ++column) {
                const Point p = kBoardGridWidth * (row - 1) + column;
                if (!data->string[p].IsEmpty()) continue;
                const QRgb pixel = image.pixel((column - 1) * 30 + 15 + 11, (row - 1) * 30 + 15 - 5);
                const PointFlags f = data->flags[p];
                const QRgb expected = (f & PointFlag::Black) ? qRgb(0, 0, 0)
                                      : (f & PointFlag::White) ? qRgb(255, 255, 255)
                                                               : board;
                ASSERT_EQ(pixel, expected) << "column " << column << " row " << row;
                ((f & (PointFlag::Black | PointFlag::White)) ? stones : empty) += 1;
            }
        }
        EXPECT_GT(stones, 40);
        EXPECT_GT(empty, 50);
        const std::string golden = "diagram_move_" + std::to_string(index++);
        EXPECT_TRUE(MatchesGolden(image, golden.c_str()));
    }
}

struct NameCase {
    const char* name;
    const char* gn;  // null: no GN
    int tabType;
    const char* suggested;
};

TEST_F(DiagramCommandsTest, SuggestedFileNames) {
    const NameCase cases[] = {
        {"no GN in a games tab", nullptr, kTabGames, "problem.sgf"},
        {"no GN in the library tab", nullptr, kTabLibrary, "game.sgf"},
        {"blank GN", "  ", kTabGames, "problem.sgf"},
        {"plain", "Honinbo 1950", kTabGames, "Honinbo 1950.sgf"},
        {"a dot loses what follows the last dot", "Game 1.final", kTabGames, "Game 1.sgf"},
        {"slash", "a/b", kTabGames, "a_b.sgf"},
        {"parent folders", "../../x", kTabGames, "_..sgf"},
        {"hidden file", ".x", kTabGames, "x.sgf"},
        {"only dots", "..", kTabGames, "_.sgf"},
        {"control character", "a\tb", kTabGames, "a_b.sgf"},
    };
    std::vector<Node*> read = record_test::ReadText("(;GM[1]FF[4]SZ[19];B[pd])");
    ASSERT_EQ(read.size(), 1u);
    Node* root = read.front();
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.gn == nullptr) root->RemovePropertyId(kIdGN);
        else root->SetText(kIdGN, String8(c.gn));
        EXPECT_STREQ(SuggestedFileNameForGame(root, c.tabType).Text(), c.suggested);
    }
    EXPECT_STREQ(SuggestedFileNameForGame(nullptr, kTabGames).Text(), "problem.sgf");
    record_test::FreeGames(read);
}

}  // namespace
