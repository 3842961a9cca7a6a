// The real corpus opened as a folder in a real window (offscreen): one row per game,
// names in GB2312, Shift_JIS and EUC-KR decoded in their cells, a clicked row showing
// its game's end as GNU Go 3.8 gives it, the players' numbers against a tally of RE, PB
// and PW, and a player double-clicked twice filtering the games, then not.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "app/games_and_board_view.h"
#include "app/kovaldi_app_commands.h"
#include "app/kovaldi_document.h"
#include "app/kovaldi_document_controller.h"
#include "app/mg_list_view.h"
#include "app_test_fixture.h"
#include "core/base/record_stream.h"
#include "core/board/go_board.h"
#include "core/collection/file_info.h"
#include "core/collection/file_store.h"
#include "core/command/games_tab.h"
#include "core/record/game_record.h"
#include "core/record/games_array.h"
#include "core/record/node_execution.h"
#include "core/record/record_reader.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "kit/list_table_model.h"
#include "kit/string_bridge.h"
#include "support/gtp_process.h"
#include "support/gtp_stones.h"

namespace {

// Checks the games and players tables against answers worked out without them. Before each test
// the fixture opens the corpus folder through the app's own command, shows both tables in a window
// of fixed size and keeps pointers to them. The tests then read cells through the table models and
// send mouse events to the viewports. What they find is held against a second reading of the
// files, the board of an external GTP engine, or a tally made from the root nodes. Clicks and
// filters act through the shared tab, so its current game and visible list change as a test goes
// on.
class CorpusListsTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The skip macro returns from here and keeps the test body from running, so the null table
        // pointers below are never used.
        if (CorpusPath("").empty()) GTEST_SKIP() << "KV_SGF_CORPUS is not set";
        KovaldiAppCommands::OpenFolderPanelEnded(QString::fromStdString(CorpusPath("")));
        Settle();
        ASSERT_FALSE(controller().documents().isEmpty());
        document = controller().documents().last();
        document->tab()->ShowPanes((1ULL << kPaneGames) | (1ULL << kPanePlayers), false);
        view = document->gamesWithBoard();
        ASSERT_NE(view, nullptr);
        // Clicks are aimed at row rectangles, so the window needs a real size and a finished
        // layout before a test asks for one.
        view->window()->resize(1200, 800);
        view->window()->show();
        view->layoutIfNeeded();
        Settle();
        games = view->gamesList()->tableView();
        players = view->playersList()->tableView();
    }
    GamesTab* Tab() const { return document->tab(); }
    // Gives -1 when the table has no such column, which callers must rule out before they use the
    // result as an index.
    static int ColumnById(QTableView* table, int id) {
        auto* model = static_cast<ListTableModel*>(table->model());
        for (int c = 0; c < model->columnCount(); ++c) {
            if (model->columnIdAt(c) == id) return c;
        }
        return -1;
    }
    static QString Cell(QTableView* table, int row, int column) {
        return table->model()->data(table->model()->index(row, column), Qt::DisplayRole).toString();
    }
    // The row is scrolled into view first, because a click aimed at a rectangle outside the
    // viewport would miss it. The row number holds only until the events are handled: a filter may
    // reload the tables, so look it up again before the next call.
    static void DoubleClickRow(QTableView* table, int row) {
        table->scrollTo(table->model()->index(row, 0));
        const QRect rect = table->visualRect(table->model()->index(row, 0));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
        Settle();
    }
    static std::string Text(const Node* root, int id) {
        String8 text;
        root->GetText(id, text);
        return text.Text();
    }

    KovaldiDocument* document = nullptr;
    GamesAndBoardView* view = nullptr;
    QTableView* games = nullptr;
    QTableView* players = nullptr;
};

TEST_F(CorpusListsTest, OneRowPerGameWithDecodedNames) {
    // The games of every record file below the folder, read one file at a time.
    int expected = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(CorpusPath(""))) {
        std::string extension = entry.path().extension().string();
        // Lowercased so that a file ending in ".SGF" counts like one ending in ".sgf".
        std::transform(extension.begin(), extension.end(), extension.begin(), ::tolower);
        if (!entry.is_regular_file() || (extension != ".sgf" && extension != ".mgt")) continue;
        RecordStream stream(String8(entry.path().string().c_str()), FileStream::kModeRead, true);
        if (!stream.IsOpen()) continue;
        ListOf<Node> roots;
        ReadGames(stream, roots, nullptr, true, nullptr);
        expected += roots.Count();
        // Each file's trees are deleted once counted, so the trees of the whole corpus never pile
        // up here.
        for (Node* root : roots) root->DeleteGameTree();
    }
    // Guards the equalities below: with an empty or partial corpus they could hold and prove
    // little.
    ASSERT_GT(expected, 550);
    EXPECT_EQ(games->model()->rowCount(), expected);
    // A set keeps one entry per root, so a game listed twice would make it smaller than the
    // expected count even if the row count were right.
    std::set<const Node*> roots;
    for (int i = 0; i < Tab()->Games().VisibleCount(); ++i) roots.insert(Tab()->Games().At(i)->Root());
    EXPECT_EQ(int(roots.size()), expected);

    const int black = ColumnById(games, kIdPB), white = ColumnById(games, kIdPW);
    ASSERT_GE(black, 0);
    ASSERT_GE(white, 0);
    // Several games between the same two players fall into one pair, so the count of 1 asked for
    // below means at least one row, not exactly one.
    std::set<std::pair<QString, QString>> pairs;
    for (int row = 0; row < games->model()->rowCount(); ++row) pairs.insert({Cell(games, row, black), Cell(games, row, white)});
    struct Case {
        const char* encoding;
        const char* black;
        const char* white;
    };
    const Case cases[] = {
        {"GB2312", "古力", "柯洁"},
        {"Shift_JIS", "井山 裕太", "山下 敬吾"},
        {"EUC-KR", "이세돌", "박정환"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.encoding);
        EXPECT_EQ(pairs.count({QString::fromUtf8(c.black), QString::fromUtf8(c.white)}), 1u);
    }
}

TEST_F(CorpusListsTest, AClickedRowShowsItsGamesEndAsGnuGoDoes) {
    GtpProcess gnugo({"/usr/games/gnugo", "--mode", "gtp"});
    ASSERT_TRUE(gnugo.IsRunning());
    const FileStore& store = *FileStore::Global();
    GamesArray& list = Tab()->Games();
    // Rows of files that hold one game, every 40th of them.
    std::map<std::string, int> rowOfFile;
    std::map<std::string, int> gamesOfFile;
    for (int row = 0; row < list.VisibleCount(); ++row) {
        const FileInfo* file = store.At(store.FileIndexOfGame(list.At(row)));
        ASSERT_NE(file, nullptr);
        const std::string path = file->path.Text();
        // A file with several games leaves its last row here; the count beside it lets the loop
        // below pass over such files.
        rowOfFile[path] = row;
        ++gamesOfFile[path];
    }
    int compared = 0, step = 0;
    for (const auto& [path, row] : rowOfFile) {
        // The step advances only for files with one game, since the first condition ends the test
        // for the others. Files 0, 40, 80 and so on of those are taken, in path order, so each run
        // picks the same ones.
        if (gamesOfFile[path] != 1 || step++ % 40 != 0) continue;
        SCOPED_TRACE(path);
        games->scrollTo(games->model()->index(row, 0));
        const QRect rect = games->visualRect(games->model()->index(row, 0));
        QTest::mouseClick(games->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
        Settle();
        Node* current = Tab()->Record().CurrentNode();
        ASSERT_NE(current, nullptr);
        // The click must have reached this row's game, and a node without a son is the end of its
        // line.
        ASSERT_EQ(current->Root(), list.At(row)->Root());
        EXPECT_EQ(current->FirstSon(), nullptr);
        // A record with a move onto a stone is played as written and says so: the only
        // message a click may bring, once.
        TakeExpectedAlerts(CountAlerts() == 0 ? std::vector<int>() : std::vector<int>{kOccupiedPointAlert});
        const GtpProcess::Response loaded = gnugo.Ask("loadsgf " + path);
        // A file the engine refuses is left out of the stone comparison and the count; the checks
        // on the click have already been made.
        if (!loaded.ok) continue;
        GoBoard& board = Tab()->Board();
        EXPECT_EQ(AnswerVertices(gnugo.Ask("list_stones black").text), BoardStones(board, 1));
        EXPECT_EQ(AnswerVertices(gnugo.Ask("list_stones white").text), BoardStones(board, 2));
        ++compared;
    }
    // Ten comparisons need at least 361 files of one game, as steps 0 to 360 by 40 make ten, and
    // more if the engine refuses some.
    EXPECT_GE(compared, 10);
}

TEST_F(CorpusListsTest, PlayersCountsMatchATallyAndADoubleClickFilters) {
    struct Tally {
        int games = 0, wins = 0, losses = 0;
    };
    std::map<std::string, Tally> tally;
    GamesArray& list = Tab()->Games();
    for (int i = 0; i < list.VisibleCount(); ++i) {
        const Node* root = list.At(i)->Root();
        const std::string result = Text(root, kIdRE);
        // "B+3.5" and "b+R" both give 'B'. A result such as "0" is too short and gives 0, which
        // counts as neither a win nor a loss.
        char winner = result.size() >= 2 && result[1] == '+' ? char(toupper(result[0])) : 0;
        // Results in words have no plus sign in second place, so they are matched by how they
        // begin.
        if (result.rfind("Black wins", 0) == 0) winner = 'B';
        if (result.rfind("White wins", 0) == 0) winner = 'W';
        const std::string names[2] = {Text(root, kIdPB), Text(root, kIdPW)};
        for (int color = 0; color < 2; ++color) {
            if (names[color].empty()) continue;
            // The first mention of a name creates a zeroed entry. A name on both sides of one game
            // is counted once for each color.
            Tally& t = tally[names[color]];
            ++t.games;
            if (winner == (color == 0 ? 'B' : 'W')) ++t.wins;
            if (winner == (color == 0 ? 'W' : 'B')) ++t.losses;
        }
    }
    const int name = ColumnById(players, 182), count = ColumnById(players, 183), wins = ColumnById(players, 184),
              losses = ColumnById(players, 185);
    ASSERT_GE(name, 0);
    ASSERT_GE(losses, 0);
    // The loop below finds rows without a tallied player; the equal sizes are needed to notice a
    // tallied player without a row.
    EXPECT_EQ(players->model()->rowCount(), int(tally.size()));
    std::string busiest;
    int busiestRow = -1;
    for (int row = 0; row < players->model()->rowCount(); ++row) {
        const std::string player = Cell(players, row, name).toStdString();
        SCOPED_TRACE(player);
        auto found = tally.find(player);
        ASSERT_NE(found, tally.end());
        EXPECT_EQ(Cell(players, row, count).toInt(), found->second.games);
        EXPECT_EQ(Cell(players, row, wins).toInt(), found->second.wins);
        EXPECT_EQ(Cell(players, row, losses).toInt(), found->second.losses);
        // The empty check comes first, so the tally is never indexed with an empty name, which
        // would add an entry. On a tie the earlier row stays.
        if (busiest.empty() || found->second.games > tally[busiest].games) {
            busiest = player;
            busiestRow = row;
        }
    }
    ASSERT_GE(busiestRow, 0);
    // The busiest player double-clicked: that player's games; again: all of them.
    const int all = games->model()->rowCount();
    DoubleClickRow(players, busiestRow);
    EXPECT_EQ(games->model()->rowCount(), tally[busiest].games);
    Node* current = Tab()->Record().CurrentNode();
    ASSERT_NE(current, nullptr);
    // The filter must not leave a current game that it hides: the one shown has to be one of this
    // player's.
    EXPECT_TRUE(Text(current->Root(), kIdPB) == busiest || Text(current->Root(), kIdPW) == busiest);
    // Found again by name, because the row may have moved when the filter was set.
    int again = -1;
    for (int row = 0; row < players->model()->rowCount(); ++row) {
        if (Cell(players, row, name).toStdString() == busiest) again = row;
    }
    ASSERT_GE(again, 0);
    DoubleClickRow(players, again);
    EXPECT_EQ(games->model()->rowCount(), all);
    // The row is worked out from the game list and compared with the table's selection, so the two
    // must still agree after both reloads.
    const int row = list.IndexOf(Tab()->Record().CurrentNode(), false, -1);
    const QModelIndexList selected = games->selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.first().row(), row);
}

}  // namespace
