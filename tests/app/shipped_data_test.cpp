// The data the application ships, opened through the real menus of a fresh start: the
// professional library made at build time, a library search on a real opening checked
// against a scan of the records it was made of, the joseki dictionary, the help games,
// and the alert for a file the installation lacks.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/games_and_board_view.h"
#include "app/games_filter_readout.h"
#include "app/kovaldi_app_delegate.h"
#include "app/kovaldi_document.h"
#include "app/kovaldi_document_controller.h"
#include "app/mg_list_view.h"
#include "app_test_fixture.h"
#include "core/base/record_stream.h"
#include "core/board/point.h"
#include "core/collection/fuseki_annotator.h"
#include "core/command/games_tab.h"
#include "core/command/global_data.h"
#include "core/command/user_interface.h"
#include "core/record/game_record.h"
#include "core/record/games_array.h"
#include "core/record/record_reader.h"
#include "core/settings/alert_queue.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "core/view/view_data.h"
#include "kit/nsui_label.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

std::string Text(const String8& text) { return text.Text() != nullptr ? text.Text() : ""; }

constexpr int kProLibraryItem = 4531;
constexpr int kJosekiDictionaryItem = 4529;
constexpr int kJosekiLibraryItem = 4503;      // the whole board
constexpr int kAroundLastMoveItem = 4504;
constexpr int kJosekiMatchingModeItem = 3210;  // View > Mode > Joseki Matching
constexpr int kMatchingWindowItem = 4896;

// The opening searched: the first three moves of a title game of the records.
constexpr char kOpeningGame[] = "/usr/share/goban/M-70-6.sgf";
constexpr int kOpeningMoves = 3;

std::string BuiltResources() {
    const char* folder = std::getenv("KOVALDI_RESOURCES");
    return folder != nullptr ? folder : "";
}

// The record files and folders the library was made of (the build's list, ':' between).
std::vector<std::string> LibraryRecordFiles() {
    std::vector<std::string> files;
    const char* list = std::getenv("KV_LIBRARY_RECORDS");
    std::string text = list != nullptr ? list : "";
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(':', start);
        if (end == std::string::npos) end = text.size();
        std::string path = text.substr(start, end - start);
        std::error_code ec;
        if (fs::is_regular_file(path, ec)) {
            files.push_back(path);
        } else if (fs::is_directory(path, ec)) {
            std::vector<std::string> found;
            for (const auto& entry : fs::recursive_directory_iterator(path, ec)) {
                std::string ext = entry.path().extension().string();
                if (entry.is_regular_file() && (ext == ".sgf" || ext == ".mgt")) found.push_back(entry.path().string());
            }
            std::sort(found.begin(), found.end());
            files.insert(files.end(), found.begin(), found.end());
        }
        start = end + 1;
    }
    return files;
}

// One game of the records as the scan needs it.
struct RecordGame {
    std::vector<std::array<int, 3>> setup;  // row, column, colour
    std::vector<std::array<int, 3>> moves;  // row, column (-1 for a pass), colour
    int winner = 0;                         // 1 Black, 2 White, 0 unknown
};

std::vector<RecordGame> ReadRecordGames() {
    std::vector<RecordGame> games;
    std::set<std::string> seen;
    for (const std::string& path : LibraryRecordFiles()) {
        RecordStream stream(String8(path.c_str()), FileStream::kModeRead, false);
        ListOf<Node> roots;
        if (stream.IsOpen()) ReadGames(stream, roots, nullptr, false, nullptr);
        for (Node* root : roots) {
            RecordGame game;
            std::string key;
            String8 text;
            for (int id : {kIdPB, kIdPW, kIdDT}) {
                text.Clear();
                root->GetText(id, text);
                key += Text(text) + "\t";
            }
            for (int colour : {kBlack, kWhite}) {
                List stones;
                root->GetPointList(colour == kBlack ? kIdAB : kIdAW, stones);
                for (int64_t p : stones) game.setup.push_back({PointRow(Point(p)), PointColumn(Point(p)), colour});
            }
            for (Node* n = root->FirstSon(); n != nullptr; n = n->FirstSon()) {
                if (!n->HasMove()) continue;
                Point p = n->MovePoint();
                bool onBoard = PointRow(p) < 19 && PointColumn(p) >= 0 && PointColumn(p) < 19;
                game.moves.push_back({onBoard ? PointRow(p) : -1, onBoard ? PointColumn(p) : -1,
                                      int(n->Move().GetPlayer())});
                key += std::to_string(p) + ",";
            }
            text.Clear();
            root->GetText(kIdRE, text);
            std::string result = Text(text);
            if (result.rfind("B+", 0) == 0) game.winner = kBlack;
            if (result.rfind("W+", 0) == 0) game.winner = kWhite;
            bool nineteen = root->GetInt(kIdSZ) == 19 && !game.moves.empty();
            root->DeleteGameTree();
            if (nineteen && seen.insert(key).second) games.push_back(std::move(game));
        }
    }
    return games;
}

// A point of the eight symmetries of the board.
std::array<int, 2> Turned(int row, int column, int symmetry) {
    if (symmetry & 1) column = 18 - column;
    if (symmetry & 2) row = 18 - row;
    if (symmetry & 4) std::swap(row, column);
    return {row, column};
}

std::array<int, 2> TurnedBack(int row, int column, int symmetry) {
    if (symmetry & 4) std::swap(row, column);
    if (symmetry & 2) row = 18 - row;
    if (symmetry & 1) column = 18 - column;
    return {row, column};
}

// The zone by which a search prefers one of several placements' continuations.
int Zone(int point) {
    const int n = 19, r = point / 20, q = point % 20, m = (n + 1) / 2;
    if (n < r + q + 1) return r < q ? (r + 1 < m ? 1 : 2) : (q < m ? 4 : 3);
    return r < q ? (q < m ? 7 : 8) : (r + 1 < m ? 6 : 5);
}

struct Continuations {
    int matches = 0;
    std::map<int, int> games;  // point -> games
    std::map<int, int> won;    // point -> games won by the side that played it
    std::map<int, int> decided;
};

// Every game whose opening reaches the position (stones by row and column: 1 Black,
// 2 White) with the colour to play next, in any symmetry, with its colours exchanged when
// exchange is on; the continuation in the position's own frame.
Continuations ScanRecords(const std::vector<RecordGame>& games, const std::map<std::pair<int, int>, int>& position,
                          int toPlay, bool exchange) {
    Continuations found;
    for (const RecordGame& game : games) {
        std::map<std::pair<int, int>, int> board;
        for (const auto& s : game.setup) board[{s[0], s[1]}] = s[2];
        for (size_t i = 0; i <= game.moves.size() && i <= 80; ++i) {
            if (board.size() > position.size()) break;  // no stone is taken this early
            if (i == game.moves.size()) break;
            const auto& next = game.moves[i];
            if (next[0] >= 0 && board.size() == position.size()) {
                bool swapped = next[2] != toPlay;
                int best = -1;
                for (int symmetry = 0; symmetry < 8 && (!swapped || exchange); ++symmetry) {
                    bool same = true;
                    for (const auto& [at, colour] : position) {
                        auto turned = Turned(at.first, at.second, symmetry);
                        auto stone = board.find({turned[0], turned[1]});
                        int expected = swapped ? 3 - colour : colour;
                        if (stone == board.end() || stone->second != expected) {
                            same = false;
                            break;
                        }
                    }
                    if (!same) continue;
                    auto back = TurnedBack(next[0], next[1], symmetry);
                    int point = MakePoint(back[0], back[1]);
                    if (best < 0 || Zone(point) < Zone(best) || (Zone(point) == Zone(best) && point < best))
                        best = point;
                }
                if (best >= 0) {
                    ++found.matches;
                    ++found.games[best];
                    int mover = swapped ? 3 - toPlay : toPlay;  // the continuation's side in the game
                    if (game.winner != 0) {
                        ++found.decided[best];
                        if (game.winner == mover) ++found.won[best];
                    }
                    break;
                }
            }
            if (next[0] >= 0) board[{next[0], next[1]}] = next[2];
        }
    }
    return found;
}

// The continuation labels on a view: point -> (games, winning percentage or -1).
std::map<int, std::pair<int, int>> ContinuationLabels(const ViewData& view) {
    std::map<int, std::pair<int, int>> labels;
    for (int p = 1; p < 381; ++p) {
        std::string text = Text(view.Label(p));
        size_t colon = text.find(": ");
        if (colon == std::string::npos) continue;
        std::string rest = text.substr(colon + 2);
        if (!rest.empty() && rest[0] >= '0' && rest[0] <= '9' && rest.find(" game") != std::string::npos) {
            size_t percent = rest.find('%');
            size_t blank = rest.rfind(' ', percent);
            labels[p] = {std::atoi(rest.c_str()), std::atoi(rest.substr(blank + 1).c_str())};
        } else {
            labels[p] = {1, -1};  // one game, named
        }
    }
    return labels;
}

KovaldiDocument* DocumentOfType(KovaldiDocumentController& controller, int type) {
    for (KovaldiDocument* document : controller.documents())
        if (document->tab() != nullptr && document->tab()->TabType() == type) return document;
    return nullptr;
}

// The count beside the games search field of a document's window.
QString ShownGameCount(KovaldiDocument* document) {
    QWidget* window = document->documentWindow();
    if (window == nullptr) return QString();
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        auto* readout = dynamic_cast<GamesFilterReadout*>(widget);
        if (readout != nullptr && readout->labelTotal() != nullptr) return readout->labelTotal()->text();
    }
    return QString();
}

QTableView* GamesTable(KovaldiDocument* document) {
    if (document->gamesWithBoard() == nullptr) return nullptr;
    QWidget* window = document->documentWindow();
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (auto* list = dynamic_cast<MgGamesList*>(widget)) return list->tableView();
    }
    return nullptr;
}

std::string Comment(Node* node) {
    String8 text;
    if (node != nullptr) node->GetText(kIdC, text);
    return Text(text);
}

class ShippedDataTest : public AppTest {
protected:
    std::string m_message;

    void SetUp() override {
        if (BuiltResources().empty() || !fs::exists(BuiltResources() + "/kovaldi.index.kvd"))
            GTEST_FAIL() << "the build made no library in " << BuiltResources()
                         << " (scripts/install-deps installs the records it is made of)";
        StartWithFreshHome();
    }
    void TearDown() override {
        AppTest::TearDown();
        if (!m_home.empty()) setenv("HOME", m_home.c_str(), 1);
    }

    // A new user: a home folder of its own (the settings folder is fresh anyway).
    void StartWithFreshHome() {
        const char* home = std::getenv("HOME");
        m_home = home != nullptr ? home : "";
        setenv("HOME", m_freshHome.Path().c_str(), 1);
        AppTest::SetUp();
    }

private:
    TempFolder m_freshHome;
    std::string m_home;

protected:

    // Answers with OK the next message box that comes up, even inside a modal loop, and
    // keeps its text.
    void AcceptNextMessage() {
        m_message.clear();
        auto* poll = new QTimer(qApp);
        QObject::connect(poll, &QTimer::timeout, poll, [this, poll] {
            QMessageBox* box = VisibleMessageBox();
            if (box == nullptr) return;
            m_message = (box->text() + "\n" + box->informativeText()).toStdString();
            poll->stop();
            poll->deleteLater();
            box->accept();
        });
        poll->start(20);
    }
    // The text of that message once it came (the message timer running); empty when none did.
    std::string AcceptedMessage() {
        delegate().startTimer();
        QDeadlineTimer deadline(10000);
        while (m_message.empty() && !deadline.hasExpired()) QApplication::processEvents(QEventLoop::AllEvents, 20);
        delegate().stopTimer();
        Settle();
        return m_message;
    }

    // A real game of the records at a move, in its own window.
    KovaldiDocument* OpenAtMove(const char* path, int moves) {
        KovaldiDocument* document = Open(path);
        if (document == nullptr) return nullptr;
        GamesTab* tab = document->tab();
        Node* node = tab->Record().CurrentNode()->Root();
        for (int i = 0; i < moves && node->FirstSon() != nullptr; ++i) node = node->FirstSon();
        tab->GoToNode(node, true, -1);
        tab->AfterNodeChanged();
        Settle();
        return document;
    }
};

TEST_F(ShippedDataTest, ProLibraryShowsEveryProfessionalGame) {
    const size_t records = ReadRecordGames().size();
    ASSERT_GE(records, 596u) << "the library is made of goban-original-games' 596 games and more";
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(ChooseMenuItem(kProLibraryItem));
    RecordProperty("library_window_ms", int(clock.elapsed()));
    KovaldiDocument* library = DocumentOfType(controller(), kTabLibrary);
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(library->tab()->Games().VisibleCount(), int(records));
    EXPECT_EQ(ShownGameCount(library), QString::number(records));
    // The window shows a game of the library on its board.
    Node* shown = library->tab()->Record().CurrentNode();
    ASSERT_NE(shown, nullptr);
    String8 black;
    shown->Root()->GetText(kIdPB, black);
    EXPECT_FALSE(black.IsEmpty());
}

TEST_F(ShippedDataTest, JosekiLibraryListsTheContinuationsOfARealOpening) {
    KovaldiDocument* game = OpenAtMove(kOpeningGame, kOpeningMoves);
    ASSERT_NE(game, nullptr);
    GamesTab* tab = game->tab();
    std::map<std::pair<int, int>, int> position;
    for (Node* n = tab->Record().CurrentNode(); n != nullptr && n->HasMove(); n = n->Father())
        position[{PointRow(n->MovePoint()), PointColumn(n->MovePoint())}] = n->Move().GetPlayer();
    ASSERT_EQ(position.size(), size_t(kOpeningMoves));
    ASSERT_EQ(GetIntOption(kOptLibMinRank), 0);
    Continuations expected = ScanRecords(ReadRecordGames(), position, kWhite, GetIntOption(kOptLibSwapColorFuseki) != 0);
    ASSERT_GE(expected.matches, 5) << "the opening is a common one";

    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(ChooseMenuItemIn(game, kJosekiLibraryItem));
    RecordProperty("first_search_ms", int(clock.elapsed()));

    // The game's board: a letter on every continuation with its games and winning share.
    std::map<int, std::pair<int, int>> labels = ContinuationLabels(tab->Record().View());
    std::map<int, int> counts;
    for (const auto& [point, label] : labels) counts[point] = label.first;
    EXPECT_EQ(counts, expected.games);
    for (const auto& [point, label] : labels) {
        if (label.second < 0) continue;
        int decided = expected.decided[point];
        EXPECT_EQ(label.second, decided == 0 ? 0 : expected.won[point] * 100 / decided) << "point " << point;
    }

    // The search opens no window; Tools > Matching Window shows the games found, the first
    // at the matched move.
    EXPECT_EQ(DocumentOfType(controller(), kTabMatching), nullptr);
    ASSERT_TRUE(ChooseMenuItemIn(game, kMatchingWindowItem));
    KovaldiDocument* matching = DocumentOfType(controller(), kTabMatching);
    ASSERT_NE(matching, nullptr);
    GamesTab* matched = matching->tab();
    ASSERT_EQ(matched->Games().VisibleCount(), expected.matches);
    EXPECT_EQ(ShownGameCount(matching), QString::number(expected.matches));
    QTableView* table = GamesTable(matching);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->model()->rowCount(), expected.matches);
    Node* shown = matched->Record().CurrentNode();
    ASSERT_NE(shown, nullptr) << "the matching window's board shows nothing";
    EXPECT_EQ(shown->MoveNumber(false, false), kOpeningMoves);

    // Clicking another listed game shows that game at its matched move; a double click
    // keeps it there.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(1, 0)).center());
    Settle();
    shown = matched->Record().CurrentNode();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Root(), matched->Games().At(1)->Root());
    EXPECT_EQ(shown->MoveNumber(false, false), kOpeningMoves);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(1, 0)).center());
    Settle();
    ASSERT_NE(matched->Record().CurrentNode(), nullptr);
    EXPECT_EQ(matched->Record().CurrentNode()->MoveNumber(false, false), kOpeningMoves);
}

TEST_F(ShippedDataTest, AroundLastMoveMarksContinuationsInARealGame) {
    KovaldiDocument* game = OpenAtMove(kOpeningGame, 12);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(ChooseMenuItemIn(game, kAroundLastMoveItem));
    std::map<int, std::pair<int, int>> labels = ContinuationLabels(game->tab()->Record().View());
    int games = 0;
    for (const auto& [point, label] : labels) games += label.first;
    EXPECT_GT(games, 0) << "the corner of the last move was played in other games of the library";
    ASSERT_TRUE(ChooseMenuItemIn(game, kMatchingWindowItem));
    KovaldiDocument* matching = DocumentOfType(controller(), kTabMatching);
    ASSERT_NE(matching, nullptr);
    EXPECT_GE(matching->tab()->Games().VisibleCount(), games);
    EXPECT_NE(matching->tab()->Record().CurrentNode(), nullptr);
}

TEST_F(ShippedDataTest, JosekiMatchingModeMatchesTheLibrary) {
    KovaldiDocument* game = OpenAtMove(kOpeningGame, 4);
    ASSERT_NE(game, nullptr);
    GamesTab* tab = game->tab();
    ASSERT_EQ(tab->JosekiMode(), 0) << "a fresh tab has no joseki mode yet";
    ASSERT_TRUE(ChooseMenuItemIn(game, kJosekiMatchingModeItem));
    EXPECT_EQ(tab->ContestMode(), kModeJoseki) << "entering the mode must not leave it at once";
    auto* annotator = dynamic_cast<FusekiAnnotator*>(tab->Record().GetFusekiAnnotator());
    ASSERT_NE(annotator, nullptr) << "joseki mode without the library's annotator";
    EXPECT_EQ(annotator->Mode(), tab->Match()) << "the tab's match value decides the region";
    std::map<int, std::pair<int, int>> labels = ContinuationLabels(tab->Record().View());
    int games = 0;
    for (const auto& [point, label] : labels) games += label.first;
    EXPECT_GT(games, 0) << "the board marks no continuation of the opening";
    KvGlobalData* global = UserInterface::Default()->GlobalData();
    GamesTab* matching = global != nullptr ? global->Tabs().TabOfType(kTabMatching) : nullptr;
    ASSERT_NE(matching, nullptr);
    EXPECT_GE(matching->Games().VisibleCount(), games) << "the matching list holds the games found";
    // The same item again leaves the mode and the annotator.
    ASSERT_TRUE(ChooseMenuItemIn(game, kJosekiMatchingModeItem));
    EXPECT_NE(tab->ContestMode(), kModeJoseki);
    EXPECT_EQ(tab->Record().GetFusekiAnnotator(), nullptr);
}

TEST_F(ShippedDataTest, JosekiDictionaryOpensItsTree) {
    const auto before = controller().documents();
    ASSERT_TRUE(ChooseMenuItem(kJosekiDictionaryItem));
    KovaldiDocument* dictionary = nullptr;
    for (KovaldiDocument* document : controller().documents())
        if (!before.contains(document)) dictionary = document;
    ASSERT_NE(dictionary, nullptr);
    ASSERT_GT(dictionary->tab()->Games().Count(), 0);
    Node* root = dictionary->tab()->Games().At(0);
    ASSERT_NE(root, nullptr);
    root = root->Root();
    EXPECT_EQ(Comment(root).rfind("Joseki dictionary", 0), 0u) << Comment(root);
    Node* first = root->FirstSon();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->HasMove());
    EXPECT_EQ(first->Move().GetPlayer(), kBlack);
    // In the top right corner, with the number of games that played it.
    EXPECT_GE(PointColumn(first->MovePoint()), 10);
    EXPECT_LE(PointRow(first->MovePoint()), 8);
    std::string comment = Comment(first);
    ASSERT_EQ(comment.rfind("Played in ", 0), 0u) << comment;
    EXPECT_NE(first->FirstSon(), nullptr);

    // The records' most played first move in a corner (among each game's first 120
    // moves, in a quarter of the board without the middle lines), turned to the top right
    // with its nearer edge on the right, and the number of games that played it.
    std::map<std::pair<int, int>, int> firstMoves;
    for (const RecordGame& game : ReadRecordGames()) {
        std::set<std::pair<int, int>> played;
        bool seen[4] = {};
        for (size_t i = 0; i < game.moves.size() && i < 120; ++i) {
            int row = game.moves[i][0], column = game.moves[i][1];
            if (row < 0 || (column >= 9 && column < 10) || (row >= 9 && row < 10)) continue;
            int corner = (row < 9 ? 0 : 2) + (column >= 10 ? 0 : 1);
            if (seen[corner]) continue;
            seen[corner] = true;
            int dx = column >= 10 ? 18 - column : column, dy = row < 9 ? row : 18 - row;
            played.insert({std::max(dx, dy), 18 - std::min(dx, dy)});
        }
        for (const auto& move : played) ++firstMoves[move];
    }
    auto most = std::max_element(firstMoves.begin(), firstMoves.end(),
                                 [](const auto& a, const auto& b) { return a.second < b.second; });
    ASSERT_NE(most, firstMoves.end());
    EXPECT_EQ(PointRow(first->MovePoint()), most->first.first);
    EXPECT_EQ(PointColumn(first->MovePoint()), most->first.second);
    EXPECT_EQ(std::atoi(comment.c_str() + 10), most->second) << comment;
}

TEST_F(ShippedDataTest, HelpGamesOpen) {
    struct Case {
        int resource;
        const char* start;  // of the first comment
    };
    const Case cases[] = {
        {kResourceCommented, "Go Seigen"},
        {kResourceHelp, "Welcome to Kovaldi."},
        {kResourceLumerixHelp, "How problems work."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resource);
        String8 path;
        ASSERT_TRUE(UserInterface::Default()->ResourceFilePath(c.resource, path));
        KovaldiDocument* document = Open(path.Text());
        ASSERT_NE(document, nullptr);
        // The game the comment opens (a file of several games lists them in its own order).
        Node* root = nullptr;
        for (int i = 0; i < document->tab()->Games().Count() && root == nullptr; ++i) {
            Node* game = document->tab()->Games().At(i)->Root();
            if (Comment(game).rfind(c.start, 0) == 0) root = game;
        }
        ASSERT_NE(root, nullptr);
        EXPECT_NE(root->FirstSon(), nullptr);
    }
}

// An installation of its own: links to the build's resources, where a test may leave a
// file out or put a copy of its own in its place.
class OwnInstallTest : public ShippedDataTest {
protected:
    // Every entry but the named one is linked.
    void LinkResourcesBut(const std::string& left) {
        for (const auto& entry : fs::directory_iterator(BuiltResources())) {
            if (entry.path().filename() == left) continue;
            fs::create_symlink(fs::absolute(entry.path()), fs::path(m_folder.Path()) / entry.path().filename());
        }
    }
    void Start() {
        m_previous = BuiltResources();
        setenv("KOVALDI_RESOURCES", m_folder.Path().c_str(), 1);
        StartWithFreshHome();
    }
    void TearDown() override {
        ShippedDataTest::TearDown();
        if (!m_previous.empty()) setenv("KOVALDI_RESOURCES", m_previous.c_str(), 1);
    }
    std::string Folder() const { return m_folder.Path(); }

private:
    TempFolder m_folder;
    std::string m_previous;
};

// A partial installation: the resources without the joseki dictionary.
class PartialInstallTest : public OwnInstallTest {
protected:
    void SetUp() override {
        LinkResourcesBut("joseki_dictionary.sgf");
        Start();
    }
};

TEST_F(PartialInstallTest, MissingFileIsToldByName) {
    const int documents = int(controller().documents().size());
    AcceptNextMessage();
    ChooseMenuItem(kJosekiDictionaryItem);
    std::string message = AcceptedMessage();
    EXPECT_EQ(int(controller().documents().size()), documents);
    EXPECT_NE(message.find("joseki_dictionary.sgf"), std::string::npos) << message;
    // The library is still there.
    ASSERT_TRUE(ChooseMenuItem(kProLibraryItem));
    EXPECT_NE(DocumentOfType(controller(), kTabLibrary), nullptr);
}

// A shipped data file damaged after the installation, opened through its menu item.
struct DamagedFile {
    const char* name;
    const char* file;
    int menuItem;
    int tabType;  // of the window the item opens when the file is whole
    enum Damage { kNone, kCutInHalf, kRandomBytes, kByteFlipped } damage;
};

void PrintTo(const DamagedFile& c, std::ostream* out) { *out << c.name; }

class DamagedInstallTest : public OwnInstallTest, public testing::WithParamInterface<DamagedFile> {
protected:
    void SetUp() override {
        const DamagedFile& c = GetParam();
        LinkResourcesBut(c.file);
        std::string bytes;
        {
            std::ifstream in(BuiltResources() + "/" + c.file, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        ASSERT_GT(bytes.size(), 1000u) << c.file;
        std::mt19937 random(83);
        switch (c.damage) {
            case DamagedFile::kNone: break;
            case DamagedFile::kCutInHalf: bytes.resize(bytes.size() / 2); break;
            case DamagedFile::kRandomBytes:
                bytes.assign(24 * 1024, 0);
                for (char& byte : bytes) byte = char(random() & 0xff);
                break;
            case DamagedFile::kByteFlipped: bytes[bytes.size() / 2] = char(~bytes[bytes.size() / 2]); break;
        }
        std::ofstream(Folder() + "/" + c.file, std::ios::binary) << bytes;
        Start();
    }
};

TEST_P(DamagedInstallTest, DamagedFileIsToldByNameAndNotOpened) {
    const DamagedFile& c = GetParam();
    const int documents = int(controller().documents().size());
    if (c.damage == DamagedFile::kNone) {
        ASSERT_TRUE(ChooseMenuItem(c.menuItem));
        PendingAlert alert;
        EXPECT_FALSE(GetShownAlert(alert) || TakeNextAlert(alert)) << Text(alert.text);
        KovaldiDocument* opened = DocumentOfType(controller(), c.tabType);
        ASSERT_NE(opened, nullptr);
        EXPECT_GT(opened->tab()->Games().Count(), 1);
        return;
    }
    AcceptNextMessage();
    ChooseMenuItem(c.menuItem);
    std::string message = AcceptedMessage();
    EXPECT_NE(message.find(c.file), std::string::npos) << message;
    EXPECT_NE(message.find("damaged"), std::string::npos) << message;
    EXPECT_EQ(int(controller().documents().size()), documents) << "the damaged file was opened";
}

constexpr int kProblemsItem = 4530;

INSTANTIATE_TEST_SUITE_P(
    ShippedFiles, DamagedInstallTest,
    testing::Values(
        DamagedFile{"ProblemsIntact", "problems.index.prb", kProblemsItem, kTabProblems, DamagedFile::kNone},
        DamagedFile{"ProblemsCutInHalf", "problems.index.prb", kProblemsItem, kTabProblems, DamagedFile::kCutInHalf},
        DamagedFile{"ProblemsRandomBytes", "problems.index.prb", kProblemsItem, kTabProblems,
                    DamagedFile::kRandomBytes},
        DamagedFile{"JosekiCutInHalf", "joseki_dictionary.sgf", kJosekiDictionaryItem, kTabGames,
                    DamagedFile::kCutInHalf},
        DamagedFile{"JosekiByteFlipped", "joseki_dictionary.sgf", kJosekiDictionaryItem, kTabGames,
                    DamagedFile::kByteFlipped}),
    [](const testing::TestParamInfo<DamagedFile>& info) { return std::string(info.param.name); });

}  // namespace
