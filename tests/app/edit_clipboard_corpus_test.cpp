// Edit › Copy as ASCII, Copy SGF, Copy position and Paste on real records in a real
// window (offscreen): the copied texts are read back from the clipboard and the SGF one
// is loaded by GNU Go, and a corpus game pasted through the menu joins the window's file.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QStringList>
#include <QWidget>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "app/kovaldi_app_delegate.h"
#include "app/kovaldi_document.h"
#include "app/mac_menu.h"
#include "app_test_fixture.h"
#include "core/command/games_tab.h"
#include "core/record/game_record.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "kit/string_bridge.h"
#include "support/gtp_process.h"
#include "support/gtp_stones.h"
#include "support/temp_folder.h"

namespace {

class EditClipboardTest : public AppTest {
protected:
    // Opens the file in a window in front.
    KovaldiDocument* OpenInFront(const std::string& path) {
        KovaldiDocument* document = Open(path);
        if (document == nullptr) return nullptr;
        QWidget* window = document->documentWindow();
        QApplication::setActiveWindow(window);
        // Edit › Paste goes to a focused text field first; the board has the focus here.
        if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
        Settle();
        return document;
    }
    static std::string Clipboard() { return QGuiApplication::clipboard()->text().toStdString(); }
};

Node* EndOfMainLine(Node* node) {
    Node* end = node->Root();
    while (end->FirstSon() != nullptr) end = end->FirstSon();
    return end;
}

// The stones of a plain-form diagram of the whole board ("X" and "O" with their marked
// forms) as GTP vertices; the first board line is the board's top row.
void DiagramStones(const std::string& diagram, int size, std::set<std::string>& black, std::set<std::string>& white) {
    std::istringstream lines(diagram);
    std::string line;
    int row = 0;
    while (std::getline(lines, line)) {
        const size_t edge = line.find('|');
        if (edge == std::string::npos) continue;  // caption and edges
        for (int column = 0; column < size; ++column) {
            const size_t at = edge + 2 * size_t(column) + 2;
            if (at >= line.size()) break;
            const char symbol = line[at];
            const std::string vertex = GtpVertex(MakePoint(row, column), size);
            if (symbol == 'X' || symbol == 'B' || symbol == '#') black.insert(vertex);
            if (symbol == 'O' || symbol == 'W' || symbol == '@') white.insert(vertex);
        }
        ++row;
    }
}

TEST_F(EditClipboardTest, CopiedTextsAgreeWithGnuGo) {
    if (CorpusPath("").empty()) GTEST_SKIP() << "KV_SGF_CORPUS is not set";
    KovaldiDocument* document = OpenInFront(CorpusPath("goban/M-70-6.sgf"));
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(delegate().activeDocument(), document);
    GamesTab* tab = document->tab();
    Node* end = EndOfMainLine(tab->Record().CurrentNode());
    tab->GoToNode(end, true, -1);
    document->refresh();
    Settle();
    const int size = end->BoardSize();

    // The moves as SGF properties: GNU Go reads them into the same final position.
    QGuiApplication::clipboard()->clear();
    ASSERT_TRUE(ChooseMenuItem(4928));
    const std::string sgfMoves = Clipboard();
    ASSERT_EQ(sgfMoves.rfind("::go mv=;B[", 0), 0u) << sgfMoves.substr(0, 40);
    TempFolder folder;
    const std::string path =
        folder.Write("copied.sgf", "(;FF[4]GM[1]SZ[" + std::to_string(size) + "]" + sgfMoves.substr(8) + ")");
    GtpProcess gnugo({"/usr/games/gnugo", "--mode", "gtp"});
    ASSERT_TRUE(gnugo.IsRunning());
    const GtpProcess::Response loaded = gnugo.Ask("loadsgf " + path);
    ASSERT_TRUE(loaded.ok) << loaded.text;
    const std::set<std::string> gnugoBlack = AnswerVertices(gnugo.Ask("list_stones black").text);
    const std::set<std::string> gnugoWhite = AnswerVertices(gnugo.Ask("list_stones white").text);
    EXPECT_EQ(gnugoBlack, StonesAtNode(end, 1));
    EXPECT_EQ(gnugoWhite, StonesAtNode(end, 2));
    EXPECT_GT(gnugoBlack.size(), 20u);

    // The same moves as coordinates, in the words of GTP.
    ASSERT_TRUE(ChooseMenuItem(4903));
    std::string expected = "::go mv=";
    for (Node* node = end->Root(); node != nullptr; node = node->FirstSon()) {
        if (node->HasMove()) expected += GtpVertex(node->MovePoint(), size);
    }
    EXPECT_EQ(Clipboard(), expected);

    // The position at the end of the main line: the whole line's moves from the root.
    ASSERT_TRUE(ChooseMenuItem(4900));
    const std::string position = Clipboard();
    EXPECT_EQ(position.rfind("::go pl=b mv=", 0), 0u) << position.substr(0, 40);
    EXPECT_NE(position.find(expected.substr(8)), std::string::npos);

    // The shown board as a diagram: the stones GNU Go has.
    ASSERT_TRUE(ChooseMenuItem(4927));
    const std::string diagram = Clipboard();
    std::set<std::string> black, white;
    DiagramStones(diagram, size, black, white);
    EXPECT_EQ(black, gnugoBlack) << diagram;
    EXPECT_EQ(white, gnugoWhite) << diagram;
    gnugo.Ask("quit");
}

TEST_F(EditClipboardTest, PasteAddsACorpusGameToTheWindowsFile) {
    if (CorpusPath("").empty()) GTEST_SKIP() << "KV_SGF_CORPUS is not set";
    TempFolder folder;
    std::ifstream source(TestDataPath("app/two_games.sgf"));
    std::stringstream text;
    text << source.rdbuf();
    const std::string path = folder.Write("two_games.sgf", text.str());
    KovaldiDocument* document = OpenInFront(path);
    ASSERT_NE(document, nullptr);
    GamesTab* tab = document->tab();
    const int before = tab->Games().Count();

    // Nothing to paste: the item is off.
    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(ChooseMenuItem(4923));

    std::ifstream corpus(CorpusPath("goban/M-70-6.sgf"));
    std::stringstream game;
    game << corpus.rdbuf();
    QGuiApplication::clipboard()->setText(QString::fromStdString(game.str()));
    ASSERT_TRUE(ChooseMenuItem(4923));
    EXPECT_EQ(tab->Games().Count(), before + 1);
    // The window shows the pasted game, from its file.
    Node* current = tab->Record().CurrentNode();
    ASSERT_NE(current, nullptr);
    String8 black;
    current->Root()->GetText(kIdPB, black);
    EXPECT_STREQ(black.Text(), "Fujisawa Shuko");
    EXPECT_EQ(tab->ContestMode(), kModeReplaying);
    EXPECT_TRUE(document->isDocumentEdited());
    document->setDirty(false);
}

}  // namespace
