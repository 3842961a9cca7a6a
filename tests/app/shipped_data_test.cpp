// The data the application ships, opened through the real menus of a fresh start: the
// professional library made at build time, a library search on a real opening checked
// against a scan of the records it was made of, the joseki dictionary, the help games,
// and the alert for a file the installation lacks.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/games_and_board_view.h"
#include "app/games_filter_readout.h"
#include "app/kovaldi_app_delegate.h"
#include "app/kovaldi_document.h"
#include "app/kovaldi_document_controller.h"
#include "app/main_view.h"
#include "app/mg_board_view.h"
#include "app/mg_list_view.h"
#include "app_test_fixture.h"
#include "comment_editor_test_support.h"
#include "core/base/point_set.h"
#include "core/base/record_stream.h"
#include "core/board/point.h"
#include "core/collection/fuseki_annotator.h"
#include "core/collection/game_group.h"
#include "core/collection/player_array.h"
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
#include "kit/file_panels.h"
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
constexpr int kSaveSelectedGamesItem = 4248;
constexpr int kCloseItem = 4535;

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
    std::string black, white, date, result;
    // Players and main line: one game of several copies, whose dates may be written in
    // different forms.
    std::string key;
    bool moveInRoot = false;
};

std::string HeaderText(Node* root, int id) {
    String8 text;
    root->GetText(id, text);
    return Text(text);
}

// A game as the scans and comparisons need it; a move in the root (beside the game
// information, as a few records have it) is the game's first.
RecordGame RecordGameOf(Node* root) {
    RecordGame game;
    game.black = HeaderText(root, kIdPB);
    game.white = HeaderText(root, kIdPW);
    game.date = HeaderText(root, kIdDT);
    game.result = HeaderText(root, kIdRE);
    game.moveInRoot = root->HasMove();
    game.key = game.black + "\t" + game.white + "\t";
    for (int colour : {kBlack, kWhite}) {
        List stones;
        root->GetPointList(colour == kBlack ? kIdAB : kIdAW, stones);
        for (int64_t p : stones) game.setup.push_back({PointRow(Point(p)), PointColumn(Point(p)), colour});
    }
    for (Node* n = root; n != nullptr; n = n->FirstSon()) {
        if (!n->HasMove()) continue;
        Point p = n->MovePoint();
        bool onBoard = PointRow(p) < 19 && PointColumn(p) >= 0 && PointColumn(p) < 19;
        game.moves.push_back({onBoard ? PointRow(p) : -1, onBoard ? PointColumn(p) : -1, int(n->Move().GetPlayer())});
        game.key += std::to_string(p) + ",";
    }
    // A result without a margin ("W+") names its winner all the same, and so does one
    // in words ("White wins by resignation").
    for (const char* black : {"B+", "Black"})
        if (game.result.rfind(black, 0) == 0) game.winner = kBlack;
    for (const char* white : {"W+", "White"})
        if (game.result.rfind(white, 0) == 0) game.winner = kWhite;
    return game;
}

std::vector<RecordGame> ReadRecordGames() {
    std::vector<RecordGame> games;
    std::set<std::string> seen;
    for (const std::string& path : LibraryRecordFiles()) {
        RecordStream stream(String8(path.c_str()), FileStream::kModeRead, false);
        ListOf<Node> roots;
        if (stream.IsOpen()) ReadGames(stream, roots, nullptr, false, nullptr);
        for (Node* root : roots) {
            RecordGame game = RecordGameOf(root);
            bool nineteen = root->GetInt(kIdSZ) == 19 && !game.moves.empty();
            root->DeleteGameTree();
            if (nineteen && seen.insert(game.key).second) games.push_back(std::move(game));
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

// The year of a date as a reader of the records takes it: the first number of three or
// four digits ("Sept 8/9, 1965" is of 1965); 0 when there is none.
int YearOfDate(const std::string& date) {
    static const std::regex year("(^|[^0-9])([0-9]{3,4})([^0-9]|$)");
    std::smatch found;
    return std::regex_search(date, found, year) ? std::stoi(found[2].str()) : 0;
}

struct Continuations {
    int matches = 0;
    std::map<int, int> games;  // point -> games
    std::map<int, int> won;    // point -> games won by the side that played it
    std::map<int, int> decided;
    int withoutMargin = 0;  // games found whose result names the winner alone ("W+")
    std::pair<int, int> years;                  // first and last year of the games found
    std::map<int, std::pair<int, int>> yearsAt;  // point -> first and last year
};

// Widens a range of years by a year; 0 (no year) leaves it.
void AddYear(std::pair<int, int>& range, int year) {
    if (year == 0) return;
    if (range.first == 0 || year < range.first) range.first = year;
    if (year > range.second) range.second = year;
}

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
                    if (game.result == "B+" || game.result == "W+") ++found.withoutMargin;
                    ++found.games[best];
                    AddYear(found.years, YearOfDate(game.date));
                    AddYear(found.yearsAt[best], YearOfDate(game.date));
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

// A 19 x 19 board of the scans that takes stones without liberties.
class ScanBoard {
public:
    int At(int row, int column) const { return m_points[row][column]; }
    void Put(int row, int column, int colour) { m_points[row][column] = colour; }
    void Play(int row, int column, int colour) {
        m_points[row][column] = colour;
        const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& step : steps) TakeIfDead(row + step[0], column + step[1], 3 - colour);
        TakeIfDead(row, column, colour);
    }

private:
    void TakeIfDead(int row, int column, int colour) {
        if (row < 0 || row > 18 || column < 0 || column > 18 || m_points[row][column] != colour) return;
        std::vector<std::pair<int, int>> group{{row, column}}, open{{row, column}};
        std::set<std::pair<int, int>> seen{{row, column}};
        while (!open.empty()) {
            const auto [r, c] = open.back();
            open.pop_back();
            const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (const auto& step : steps) {
                const int nr = r + step[0], nc = c + step[1];
                if (nr < 0 || nr > 18 || nc < 0 || nc > 18) continue;
                if (m_points[nr][nc] == 0) return;  // a liberty
                if (m_points[nr][nc] == colour && seen.insert({nr, nc}).second) {
                    group.push_back({nr, nc});
                    open.push_back({nr, nc});
                }
            }
        }
        for (const auto& [r, c] : group) m_points[r][c] = 0;
    }
    int m_points[19][19] = {};
};

// The games of the records whose opening (at most 80 moves) reaches, in a region of the
// board turned by any of the eight symmetries, exactly the stones of the position (or,
// when exchange is on, the stones of the other colours), whoever moves next; each game
// once.
std::vector<const RecordGame*> ScanRegion(const std::vector<RecordGame>& games,
                                          const std::map<std::pair<int, int>, int>& position,
                                          const std::vector<std::pair<int, int>>& region, bool exchange) {
    std::vector<const RecordGame*> found;
    for (const RecordGame& game : games) {
        ScanBoard board;
        for (const auto& s : game.setup) board.Put(s[0], s[1], s[2]);
        bool matched = false;
        for (size_t i = 0; i <= game.moves.size() && i <= 80 && !matched; ++i) {
            for (int symmetry = 0; symmetry < 8 && !matched; ++symmetry) {
                for (const bool swapped : {false, true}) {
                    if (matched || (swapped && !exchange)) continue;
                    matched = true;
                    for (const auto& point : region) {
                        const auto turned = Turned(point.first, point.second, symmetry);
                        const auto stone = position.find(point);
                        const int colour = stone == position.end() ? 0 : stone->second;
                        const int expected = swapped && colour != 0 ? 3 - colour : colour;
                        if (board.At(turned[0], turned[1]) != expected) {
                            matched = false;
                            break;
                        }
                    }
                }
            }
            if (i < game.moves.size() && game.moves[i][0] >= 0)
                board.Play(game.moves[i][0], game.moves[i][1], game.moves[i][2]);
        }
        if (matched) found.push_back(&game);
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

// Answers the save panel with one path.
class SavePanelAnswer : public FilePanels {
public:
    explicit SavePanelAnswer(std::string path) : m_path(std::move(path)) { SetFilePanels(this); }
    ~SavePanelAnswer() override { SetFilePanels(nullptr); }
    QStringList ChooseFilesToOpen(QWidget*, const QString&, const QString&) override { return {}; }
    QString ChooseSavePath(QWidget*, const QString&, const QString&, const QString&) override {
        return QString::fromStdString(m_path);
    }
    QString ChooseFolder(QWidget*, const QString&) override { return {}; }

private:
    std::string m_path;
};

// The games of a record file, read as the records are.
std::vector<RecordGame> ReadSavedGames(const std::string& path) {
    std::vector<RecordGame> games;
    RecordStream stream(String8(path.c_str()), FileStream::kModeRead, false);
    ListOf<Node> roots;
    if (stream.IsOpen()) ReadGames(stream, roots, nullptr, false, nullptr);
    for (Node* root : roots) {
        games.push_back(RecordGameOf(root));
        root->DeleteGameTree();
    }
    return games;
}

// Each saved game is one of the records, whole: its players, date, moves and result.
void ExpectGamesOfTheRecords(const std::vector<RecordGame>& saved, const std::vector<RecordGame>& records) {
    std::map<std::string, const RecordGame*> byKey;
    for (const RecordGame& record : records) byKey[record.key] = &record;
    std::set<std::string> seen;
    int unknown = 0;
    for (const RecordGame& game : saved) {
        auto found = byKey.find(game.key);
        if (found == byKey.end()) {
            if (++unknown <= 3) ADD_FAILURE() << "a saved game that no record holds whole: " << game.key.substr(0, 80);
            continue;
        }
        EXPECT_EQ(game.date, found->second->date) << game.key.substr(0, 80);
        EXPECT_EQ(game.result, found->second->result) << game.key.substr(0, 80);
        EXPECT_TRUE(seen.insert(game.key).second) << "saved twice: " << game.key.substr(0, 80);
    }
    EXPECT_EQ(unknown, 0);
}

// Every continuation the scan found is labelled with its games and the share its side
// won, and no other.
void ExpectLabelsOfTheScan(const ViewData& view, Continuations& expected) {
    std::map<int, std::pair<int, int>> labels = ContinuationLabels(view);
    std::map<int, int> counts;
    for (const auto& [point, label] : labels) counts[point] = label.first;
    EXPECT_EQ(counts, expected.games);
    for (const auto& [point, label] : labels) {
        if (label.second < 0) continue;
        int decided = expected.decided[point];
        EXPECT_EQ(label.second, decided == 0 ? 0 : expected.won[point] * 100 / decided) << "point " << point;
    }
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
    TempFolder m_files;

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

    // Every game of the document's list selected and saved through File > Save Selected
    // Games; the games of the file written.
    std::vector<RecordGame> SaveEveryListedGame(KovaldiDocument* document) {
        document->gamesWithBoard()->gamesList()->selectAllForModel();
        Settle();
        EXPECT_EQ(document->tab()->Games().SelectedCount(), document->tab()->Games().VisibleCount());
        const std::string path = m_files.File(("saved" + std::to_string(++m_saves) + ".sgf").c_str());
        SavePanelAnswer panel(path);
        EXPECT_TRUE(ChooseMenuItemIn(document, kSaveSelectedGamesItem));
        std::string text = TempFolder::Read(path);
        EXPECT_EQ(text.find("FO["), std::string::npos) << "an offset into the move list was written";
        return ReadSavedGames(path);
    }
    int m_saves = 0;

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
    ASSERT_GE(records, 592u) << "the library is made of goban-original-games' 596 records (592 games) and more";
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
    ExpectLabelsOfTheScan(tab->Record().View(), expected);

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

// B Q16 and W R14 clicked in the window of a new game, then Tools > Joseki Library Around
// Last Move: no game of the records opens so, and the search covers the corner of the last
// move, where many games of the library have these two stones.
TEST_F(ShippedDataTest, AroundLastMoveSearchesTheCornerOfTheLastMove) {
    const Point q16 = MakePoint(3, 15), r14 = MakePoint(5, 16);
    const std::vector<RecordGame> records = ReadRecordGames();
    const std::map<std::pair<int, int>, int> position = {{{3, 15}, kBlack}, {{5, 16}, kWhite}};
    ASSERT_EQ(ScanRecords(records, position, kBlack, true).matches, 0) << "a game of the records opens so";

    KovaldiDocument* game = Launch();
    ASSERT_NE(game, nullptr);
    GamesTab* tab = game->tab();
    MgBoardView* board = game->gamesWithBoard()->boardView();
    for (Point p : {q16, r14}) {
        KvRect cell;
        ASSERT_TRUE(board->getTheBoardView()->CellRectOfPoint(p, cell));
        QTest::mouseClick(board, Qt::LeftButton, Qt::NoModifier, QPoint(cell.x + cell.width / 2, cell.y + cell.height / 2));
        Settle();
        ASSERT_EQ(tab->Record().CurrentNode()->MovePoint(), p) << "the click played nothing";
    }
    ASSERT_TRUE(ChooseMenuItemIn(game, kAroundLastMoveItem));
    EXPECT_EQ(tab->ContestMode(), kModeJoseki);
    EXPECT_EQ(tab->Match(), 2);
    auto* annotator = dynamic_cast<FusekiAnnotator*>(tab->Record().GetFusekiAnnotator());
    ASSERT_NE(annotator, nullptr);
    EXPECT_EQ(annotator->Mode(), 2) << "not the area of the last move";
    // The area searched: both stones, in the top right corner, marked on the board.
    const PointSet region = annotator->CachedPattern().Region();
    EXPECT_TRUE(region.Contains(q16));
    EXPECT_TRUE(region.Contains(r14));
    const ViewData& view = tab->Record().View();
    int outside = 0, unmarked = 0;
    for (Point p = 0; p < kPointTableSize; ++p) {
        if (!region.Contains(p)) continue;
        if (PointRow(p) >= 10 || PointColumn(p) <= 8) ++outside;
        if ((view.Flags(p) & 0x800000) == 0) ++unmarked;
    }
    EXPECT_EQ(outside, 0) << "points searched outside the top right corner";
    EXPECT_EQ(unmarked, 0) << "points searched but not marked on the board";
    EXPECT_EQ(view.Flags(MakePoint(15, 3)) & 0x800000, 0u);
    std::map<int, std::pair<int, int>> labels = ContinuationLabels(view);
    EXPECT_FALSE(labels.empty()) << "no continuation marked";

    ASSERT_TRUE(ChooseMenuItemIn(game, kMatchingWindowItem));
    KovaldiDocument* matching = DocumentOfType(controller(), kTabMatching);
    ASSERT_NE(matching, nullptr);
    GamesArray& listed = matching->tab()->Games();
    RecordProperty("around_last_move_games", listed.VisibleCount());
    EXPECT_GT(listed.VisibleCount(), 100);
    EXPECT_EQ(ShownGameCount(matching), QString::number(listed.VisibleCount()));
    // Every game listed holds, at its matched move, the two stones (in some corner, either
    // colour) and no other stone in the area searched.
    for (int i = 0; i < listed.VisibleCount(); ++i) {
        Node* root = listed.At(i)->Root();
        if (root->FirstSon() == nullptr) root->LoadStoredMoves(false);
        std::map<std::pair<int, int>, int> stones;
        for (int colour : {kBlack, kWhite}) {
            List setup;
            root->GetPointList(colour == kBlack ? kIdAB : kIdAW, setup);
            for (int64_t p : setup) stones[{PointRow(Point(p)), PointColumn(Point(p))}] = colour;
        }
        int moves = 0;
        for (Node* n = root->FirstSon(); n != nullptr && moves < listed.MatchAt(i).SignedCount(); n = n->FirstSon()) {
            if (!n->HasMove()) continue;
            ++moves;
            const Point p = n->MovePoint();
            if (PointRow(p) < 19 && PointColumn(p) >= 0 && PointColumn(p) < 19)
                stones[{PointRow(p), PointColumn(p)}] = n->Move().GetPlayer();
        }
        bool found = false;
        for (int symmetry = 0; symmetry < 8 && !found; ++symmetry) {
            const auto a = Turned(3, 15, symmetry), b = Turned(5, 16, symmetry);
            const auto first = stones.find({a[0], a[1]}), second = stones.find({b[0], b[1]});
            found = first != stones.end() && second != stones.end() && first->second != second->second;
            for (Point p = 0; p < kPointTableSize && found; ++p) {
                if (!region.Contains(p) || p == q16 || p == r14) continue;
                const auto t = Turned(PointRow(p), PointColumn(p), symmetry);
                found = stones.count({t[0], t[1]}) == 0;
            }
        }
        EXPECT_TRUE(found) << "game " << i << " at move " << listed.MatchAt(i).SignedCount();
    }
}

TEST_F(ShippedDataTest, JosekiMatchingModeMatchesTheLibrary) {
    KovaldiDocument* game = OpenAtMove(kOpeningGame, 4);
    ASSERT_NE(game, nullptr);
    GamesTab* tab = game->tab();
    ASSERT_EQ(tab->Match(), 2) << "a fresh tab searches around the last move";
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

// A first stone on an empty board (B Q16 on a 4-4 point, B R16 on a 3-4 point), searched
// on the whole board: every game of the records that opens on such a point is found,
// those that keep their first move in the root with the game information among them,
// and each continuation shows its games and the share its side won, results without a
// margin counted. The games found, all selected and saved, come out whole.
TEST_F(ShippedDataTest, JosekiLibraryFindsEveryGameOfAnOpeningStone) {
    const std::vector<RecordGame> records = ReadRecordGames();
    int rootOpenings = 0;
    for (const RecordGame& record : records) rootOpenings += record.moveInRoot ? 1 : 0;
    RecordProperty("records_with_their_first_move_in_the_root", rootOpenings);
    ASSERT_GT(rootOpenings, 0) << "the records hold games with their first move in the root";
    int withoutMargin = 0;
    for (const char* point : {"pd", "qd"}) {
        SCOPED_TRACE(point);
        const std::string path = m_files.Write((std::string(point) + ".sgf").c_str(),
                                               std::string("(;GM[1]FF[4]SZ[19];B[") + point + "])");
        KovaldiDocument* game = OpenAtMove(path.c_str(), 1);
        ASSERT_NE(game, nullptr);
        Node* stone = game->tab()->Record().CurrentNode();
        ASSERT_TRUE(stone != nullptr && stone->HasMove());
        std::map<std::pair<int, int>, int> position{
            {{PointRow(stone->MovePoint()), PointColumn(stone->MovePoint())}, kBlack}};
        Continuations expected = ScanRecords(records, position, kWhite, GetIntOption(kOptLibSwapColorFuseki) != 0);
        withoutMargin += expected.withoutMargin;
        RecordProperty(std::string("records_opening_") + point, expected.matches);

        ASSERT_TRUE(ChooseMenuItemIn(game, kJosekiLibraryItem));
        ExpectLabelsOfTheScan(game->tab()->Record().View(), expected);
        ASSERT_TRUE(ChooseMenuItemIn(game, kMatchingWindowItem));
        KovaldiDocument* matching = DocumentOfType(controller(), kTabMatching);
        ASSERT_NE(matching, nullptr);
        RecordProperty(std::string("games_listed_") + point, matching->tab()->Games().VisibleCount());
        EXPECT_EQ(matching->tab()->Games().VisibleCount(), expected.matches);
        EXPECT_EQ(ShownGameCount(matching), QString::number(expected.matches));

        std::vector<RecordGame> saved = SaveEveryListedGame(matching);
        EXPECT_EQ(int(saved.size()), expected.matches);
        ExpectGamesOfTheRecords(saved, records);
    }
    EXPECT_GT(withoutMargin, 0) << "no game found has a result without a margin";
}

// The years of a search, read from every date: the first two moves of a title game of
// 1997 (dated "12/13 May 1997") searched on the whole board; the header gives the first
// and the last year of the games found, and each continuation played in several games
// the years of its games, as the records' dates give them.
TEST_F(ShippedDataTest, JosekiLibraryShowsTheYearsOfTheGamesFound) {
    const std::vector<RecordGame> records = ReadRecordGames();
    KovaldiDocument* game = OpenAtMove("/usr/share/goban/Hon-97-1.mgt", 2);
    ASSERT_NE(game, nullptr);
    std::map<std::pair<int, int>, int> position;
    for (Node* n = game->tab()->Record().CurrentNode(); n != nullptr && n->HasMove(); n = n->Father())
        position[{PointRow(n->MovePoint()), PointColumn(n->MovePoint())}] = n->Move().GetPlayer();
    ASSERT_EQ(position.size(), 2u);
    Continuations expected = ScanRecords(records, position, kBlack, GetIntOption(kOptLibSwapColorFuseki) != 0);
    ASSERT_GT(expected.matches, 20);
    ASSERT_EQ(expected.years.second, 1997) << "the game itself is among those found";
    ASSERT_TRUE(ChooseMenuItemIn(game, kJosekiLibraryItem));
    const ViewData& view = game->tab()->Record().View();
    auto yearsText = [](std::pair<int, int> years) {
        std::string text = " (" + std::to_string(years.first);
        if (years.second != years.first) text += "-" + std::to_string(years.second);
        return text + ")";
    };
    const std::string caption = Text(view.Caption());
    RecordProperty("caption", caption);
    EXPECT_NE(caption.find(yearsText(expected.years)), std::string::npos) << caption;
    int labelled = 0;
    for (const auto& [point, games] : expected.games) {
        if (games < 2 || expected.yearsAt[point].first == 0) continue;
        const std::string label = Text(view.Label(point));
        const std::string years = yearsText(expected.yearsAt[point]);
        const size_t percent = label.find('%');
        ASSERT_NE(percent, std::string::npos) << label;
        EXPECT_EQ(label.substr(percent + 1, years.size()), years) << label;
        ++labelled;
    }
    EXPECT_GT(labelled, 1);
}

// Pro Library, every game selected, File > Save Selected Games: every game of the
// library is written with all its moves and its game information as its record has it,
// not only the one on the board.
TEST_F(ShippedDataTest, SaveSelectedGamesWritesEveryLibraryGameWhole) {
    const std::vector<RecordGame> records = ReadRecordGames();
    ASSERT_TRUE(ChooseMenuItem(kProLibraryItem));
    KovaldiDocument* library = DocumentOfType(controller(), kTabLibrary);
    ASSERT_NE(library, nullptr);
    std::vector<RecordGame> saved = SaveEveryListedGame(library);
    EXPECT_EQ(saved.size(), records.size());
    ExpectGamesOfTheRecords(saved, records);
}

// The players list of the library counts every game of a player and every game with a
// winner, a result without a margin ("W+") among them, as the records give them (each
// game once: the library holds one copy of a game that two record files hold).
TEST_F(ShippedDataTest, LibraryPlayersCountEveryGameAndWin) {
    struct Count {
        int games = 0, wins = 0, losses = 0;
        bool operator==(const Count&) const = default;
    };
    std::map<std::string, Count> expected;
    int withoutMargin = 0;
    for (const RecordGame& game : ReadRecordGames()) {
        withoutMargin += game.result == "W+" || game.result == "B+" ? 1 : 0;
        for (int colour : {kBlack, kWhite}) {
            const std::string& name = colour == kBlack ? game.black : game.white;
            if (name.empty()) continue;
            Count& count = expected[name];
            ++count.games;
            if (game.winner == colour) ++count.wins;
            if (game.winner == 3 - colour) ++count.losses;
        }
    }
    ASSERT_GT(withoutMargin, 0) << "the records hold results without a margin";
    ASSERT_TRUE(ChooseMenuItem(kProLibraryItem));
    KovaldiDocument* library = DocumentOfType(controller(), kTabLibrary);
    ASSERT_NE(library, nullptr);
    const PlayerArray& players = library->tab()->Group().players;
    std::map<std::string, Count> listed;
    for (int i = 0; i < players.Count(); ++i) {
        String8 name;
        players.PlayerName(i, name);
        const PlayerStats& stats = players.StatsAt(i);
        listed[Text(name)] = {stats.games, stats.wins, stats.losses};
    }
    for (const auto& [name, count] : expected) {
        auto found = listed.find(name);
        ASSERT_NE(found, listed.end()) << name;
        EXPECT_EQ(found->second.games, count.games) << name;
        EXPECT_EQ(found->second.wins, count.wins) << name;
        EXPECT_EQ(found->second.losses, count.losses) << name;
    }
    EXPECT_EQ(listed.size(), expected.size());
    ASSERT_NE(listed.find("Rin Kaiho"), listed.end());
    RecordProperty("rin_kaiho_games", listed["Rin Kaiho"].games);
    RecordProperty("rin_kaiho_wins", listed["Rin Kaiho"].wins);
    RecordProperty("rin_kaiho_records_games", expected["Rin Kaiho"].games);
    RecordProperty("rin_kaiho_records_wins", expected["Rin Kaiho"].wins);
}

// The players list of the library gives each player the first and the last year of the
// player's games, read from every date that holds a year, also from the dates written in
// words ("Sept 8/9, 1965"); the list opens with the newest games first, those dates
// among the games of their year.
TEST_F(ShippedDataTest, LibraryYearsAreReadFromEveryDate) {
    std::map<std::string, std::pair<int, int>> expected;  // player -> first, last year
    int inWords = 0;
    for (const RecordGame& game : ReadRecordGames()) {
        const int year = YearOfDate(game.date);
        // A day or a month stands before the year.
        const size_t digit = game.date.find_first_of("0123456789");
        if (year != 0 && game.date.find_first_not_of("0123456789", digit) < digit + 3) ++inWords;
        if (year == 0) continue;
        for (const std::string& name : {game.black, game.white}) {
            if (name.empty()) continue;
            auto& years = expected.try_emplace(name, year, year).first->second;
            years.first = std::min(years.first, year);
            years.second = std::max(years.second, year);
        }
    }
    RecordProperty("records_with_a_day_before_the_year", inWords);
    ASSERT_GT(inWords, 30) << "the records write days before years";
    ASSERT_TRUE(ChooseMenuItem(kProLibraryItem));
    KovaldiDocument* library = DocumentOfType(controller(), kTabLibrary);
    ASSERT_NE(library, nullptr);
    const PlayerArray& players = library->tab()->Group().players;
    std::map<std::string, std::pair<int, int>> listed;
    for (int i = 0; i < players.Count(); ++i) {
        String8 name;
        players.PlayerName(i, name);
        const PlayerStats& stats = players.StatsAt(i);
        if (stats.firstYear != 0 || stats.lastYear != 0) listed[Text(name)] = {stats.firstYear, stats.lastYear};
    }
    EXPECT_EQ(listed, expected);
    RecordProperty("go_seigen_first_year", listed["Go Seigen"].first);
    RecordProperty("cho_chikun_last_year", listed["Cho Chikun"].second);
    EXPECT_EQ(listed["Go Seigen"].first, 1957);
    EXPECT_EQ(listed["Cho Chikun"].second, 1997);

    // The opening order: newest first by the year of the date.
    const GamesArray& games = library->tab()->Games();
    int previous = 9999, outOfOrder = 0;
    for (int i = 0; i < games.VisibleCount(); ++i) {
        const int year = YearOfDate(HeaderText(games.At(i)->Root(), kIdDT));
        if (year > previous && ++outOfOrder <= 3)
            ADD_FAILURE() << "row " << i << " of " << year << " after a game of " << previous;
        previous = year;
    }
    EXPECT_EQ(outOfOrder, 0);
}

// B Q16 and W R14, then Tools > Joseki Library Around Last Move: the matching list has a
// row per match, so a game matching in two corners is listed twice. File > Save Selected
// Games with every row selected writes each game once, and the list's players table
// counts each game once, as a scan of the records finds them.
TEST_F(ShippedDataTest, AMatchingListSavesAndCountsEachGameOnce) {
    const std::vector<RecordGame> records = ReadRecordGames();
    KovaldiDocument* game = Launch();
    ASSERT_NE(game, nullptr);
    MgBoardView* board = game->gamesWithBoard()->boardView();
    for (Point p : {MakePoint(3, 15), MakePoint(5, 16)}) {
        KvRect cell;
        ASSERT_TRUE(board->getTheBoardView()->CellRectOfPoint(p, cell));
        QTest::mouseClick(board, Qt::LeftButton, Qt::NoModifier, QPoint(cell.x + cell.width / 2, cell.y + cell.height / 2));
        Settle();
        ASSERT_EQ(game->tab()->Record().CurrentNode()->MovePoint(), p) << "the click played nothing";
    }
    ASSERT_TRUE(ChooseMenuItemIn(game, kAroundLastMoveItem));
    auto* annotator = dynamic_cast<FusekiAnnotator*>(game->tab()->Record().GetFusekiAnnotator());
    ASSERT_NE(annotator, nullptr);
    std::vector<std::pair<int, int>> region;
    for (Point p = 0; p < kPointTableSize; ++p)
        if (annotator->CachedPattern().Region().Contains(p)) region.push_back({PointRow(p), PointColumn(p)});
    const std::vector<const RecordGame*> expected =
        ScanRegion(records, {{{3, 15}, kBlack}, {{5, 16}, kWhite}}, region, GetIntOption(kOptLibSwapColorJoseki) != 0);
    RecordProperty("records_with_the_corner", int(expected.size()));
    ASSERT_GT(expected.size(), 100u);

    ASSERT_TRUE(ChooseMenuItemIn(game, kMatchingWindowItem));
    KovaldiDocument* matching = DocumentOfType(controller(), kTabMatching);
    ASSERT_NE(matching, nullptr);
    const GamesArray& rows = matching->tab()->Games();
    std::set<const Node*> listedGames;
    for (int i = 0; i < rows.VisibleCount(); ++i) listedGames.insert(rows.At(i)->Root());
    RecordProperty("matching_rows", rows.VisibleCount());
    RecordProperty("matching_games", int(listedGames.size()));
    EXPECT_EQ(listedGames.size(), expected.size());
    EXPECT_GT(rows.VisibleCount(), int(listedGames.size())) << "no game matched in two corners";
    EXPECT_EQ(ShownGameCount(matching), QString::number(rows.VisibleCount())) << "a row per match";

    // The players table: each game once.
    struct Count {
        int games = 0, wins = 0, losses = 0;
        bool operator==(const Count&) const = default;
    };
    std::map<std::string, Count> counted;
    for (const RecordGame* record : expected) {
        for (int colour : {kBlack, kWhite}) {
            const std::string& name = colour == kBlack ? record->black : record->white;
            if (name.empty()) continue;
            Count& count = counted[name];
            ++count.games;
            if (record->winner == colour) ++count.wins;
            if (record->winner == 3 - colour) ++count.losses;
        }
    }
    const PlayerArray& players = matching->tab()->Group().players;
    std::map<std::string, Count> listed;
    for (int i = 0; i < players.Count(); ++i) {
        String8 name;
        players.PlayerName(i, name);
        const PlayerStats& stats = players.StatsAt(i);
        listed[Text(name)] = {stats.games, stats.wins, stats.losses};
    }
    int differing = 0;
    for (const auto& [name, count] : counted) {
        if (listed[name] == count || ++differing > 5) continue;
        ADD_FAILURE() << name << ": " << listed[name].games << " games, " << listed[name].wins << " wins, "
                      << listed[name].losses << " losses listed; the records give " << count.games << ", "
                      << count.wins << ", " << count.losses;
    }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(listed.size(), counted.size());
    RecordProperty("rin_kaiho_matched_games", listed["Rin Kaiho"].games);

    // Every row selected and saved: each game once, whole; the rows stay.
    const int rowCount = rows.VisibleCount();
    const std::vector<RecordGame> saved = SaveEveryListedGame(matching);
    EXPECT_EQ(saved.size(), expected.size());
    ExpectGamesOfTheRecords(saved, records);
    EXPECT_EQ(rows.VisibleCount(), rowCount);
}

// A comment typed in the Pro Library, then File > Close: the library is never written,
// so the question offers no Save; Cancel keeps the window and the comment, and Save
// Selected Games keeps the commented game in a file of its own; Discard closes.
TEST_F(ShippedDataTest, ClosingAnEditedLibraryOffersNoSaveThatCannotSave) {
    ASSERT_TRUE(ChooseMenuItem(kProLibraryItem));
    KovaldiDocument* library = DocumentOfType(controller(), kTabLibrary);
    ASSERT_NE(library, nullptr);
    ASSERT_FALSE(library->isDocumentEdited());
    GamesTab* tab = library->tab();
    ShowNode(library, NodeAtMove(tab->Record().CurrentNode()->Root(), 1));
    Node* edited = tab->Record().CurrentNode();
    ASSERT_NE(edited, nullptr);
    ClickIntoEditor(library);
    TypeKeys(CommentEditorOf(library), QStringLiteral("typed in the library"));
    ClickOnBoard(library);
    ASSERT_EQ(Text(CommentOf(edited)), "typed in the library");
    ASSERT_TRUE(library->isDocumentEdited()) << "the comment did not mark the library changed";

    // Only the closing question is expected; any other box fails the test.
    struct Seen {
        int questions = 0;
        QString text;
        QMessageBox::StandardButtons buttons;
    };
    auto answerClose = [](QMessageBox::StandardButton answer, Seen& seen) {
        auto poll = std::make_unique<QTimer>();
        QObject::connect(poll.get(), &QTimer::timeout, poll.get(), [answer, &seen] {
            QMessageBox* box = VisibleMessageBox();
            if (box == nullptr) return;
            ++seen.questions;
            seen.text = box->text() + "\n" + box->informativeText();
            seen.buttons = box->standardButtons();
            if (!seen.text.contains(QStringLiteral("cannot be saved")) || box->button(answer) == nullptr) {
                ADD_FAILURE() << "an unexpected box: " << seen.text.toStdString();
                box->reject();
                return;
            }
            box->button(answer)->click();
        });
        poll->start(20);
        return poll;
    };

    Seen cancelled;
    {
        auto poll = answerClose(QMessageBox::Cancel, cancelled);
        ASSERT_TRUE(ChooseMenuItemIn(library, kCloseItem));
    }
    EXPECT_EQ(cancelled.questions, 1);
    EXPECT_EQ(cancelled.buttons, QMessageBox::Discard | QMessageBox::Cancel) << cancelled.text.toStdString();
    EXPECT_TRUE(cancelled.text.contains(QStringLiteral("Pro Library"))) << cancelled.text.toStdString();
    ASSERT_EQ(DocumentOfType(controller(), kTabLibrary), library) << "Cancel closed the library";
    EXPECT_TRUE(library->isDocumentEdited());

    // The commented game, selected alone and saved.
    GamesArray& games = tab->Games();
    const int row = games.IndexOf(edited->Root(), false, -1);
    ASSERT_GE(row, 0);
    QTableView* table = GamesTable(library);
    ASSERT_NE(table, nullptr);
    table->selectRow(row);
    Settle();
    ASSERT_EQ(games.SelectedCount(), 1);
    const std::string path = m_files.File("edited.sgf");
    {
        SavePanelAnswer panel(path);
        ASSERT_TRUE(ChooseMenuItemIn(library, kSaveSelectedGamesItem));
    }
    {
        ReadBack saved(path);
        ASSERT_EQ(saved.Count(), 1);
        EXPECT_EQ(Text(CommentOf(NodeAtMove(saved.Game(0), 1))), "typed in the library");
    }

    Seen discarded;
    QPointer<KovaldiDocument> watched(library);
    {
        auto poll = answerClose(QMessageBox::Discard, discarded);
        ASSERT_TRUE(ChooseMenuItemIn(library, kCloseItem));
        Settle();
    }
    EXPECT_EQ(discarded.questions, 1);
    EXPECT_TRUE(watched.isNull()) << "Discard left the library open";
}

// An installation of its own: links to the build's resources, where a test may leave a
// file out or put a copy of its own in its place.
class OwnInstallTest : public ShippedDataTest {
protected:
    // Every entry but the named ones is linked.
    void LinkResourcesBut(const std::set<std::string>& left) {
        for (const auto& entry : fs::directory_iterator(BuiltResources())) {
            if (left.count(entry.path().filename().string()) != 0) continue;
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
        LinkResourcesBut({"joseki_dictionary.sgf"});
        Start();
    }
};

// The messages that name a shipped file the installation lacks, holds damaged, or holds
// without the checksum to check it by.
constexpr int kMissingFileMessage = 4963;
constexpr int kDamagedFileMessage = 4961;
constexpr int kUncheckedFileMessage = 4960;

TEST_F(PartialInstallTest, MissingFileIsToldByName) {
    const int documents = int(controller().documents().size());
    {
        ExpectedMessage missing(kMissingFileMessage, QStringLiteral("joseki_dictionary.sgf"));
        ChooseMenuItem(kJosekiDictionaryItem);
        EXPECT_TRUE(missing.Wait());
    }
    EXPECT_EQ(int(controller().documents().size()), documents);
    // The library is still there.
    ASSERT_TRUE(ChooseMenuItem(kProLibraryItem));
    EXPECT_NE(DocumentOfType(controller(), kTabLibrary), nullptr);
}

// A shipped data file damaged after the installation, opened through its menu item, and
// the checksum list beside it whole or not.
constexpr char kChecksumList[] = "shipped_data.sha256";

struct DamagedFile {
    const char* name;
    const char* file;
    int menuItem;
    int tabType;  // of the window the item opens when the file is whole
    enum Damage { kNone, kCutInHalf, kRandomBytes, kByteFlipped, kPipe } damage;
    enum ListDamage {
        kListWhole,
        kListMissing,
        kListEmpty,
        kListRandomBytes,
        kListWithoutTheLine,
        kListWithAnotherFilesChecksum,  // the file's line with the checksum of another line
        kListPipe,
        // The file's line malformed: its checksum a digit short, a digit that is no hex
        // digit, or one character between checksum and name that is neither ' ' nor '*'.
        kListLineChecksumShort,
        kListLineChecksumNotHex,
        kListLineSeparator,
    } list = kListWhole;
};

void PrintTo(const DamagedFile& c, std::ostream* out) { *out << c.name; }

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The list's lines, each with its line break.
std::vector<std::string> ListLines(const std::string& list) {
    std::vector<std::string> lines;
    for (size_t start = 0; start < list.size();) {
        size_t end = list.find('\n', start);
        end = end == std::string::npos ? list.size() : end + 1;
        lines.push_back(list.substr(start, end - start));
        start = end;
    }
    return lines;
}

bool IsLineOf(const std::string& line, const std::string& file) {
    return line.find("  " + file + "\n") != std::string::npos;
}

// Pipes in place of files, opened for writing and closed at once when a menu item has not
// come back after a while: a window that waits on a pipe for a writer is set free (and the
// test told so) instead of hanging until the watchdog ends the process.
class PipeRelease {
public:
    explicit PipeRelease(std::vector<std::string> pipes) : m_pipes(std::move(pipes)) {
        if (m_pipes.empty()) return;
        m_thread = std::thread([this] {
            for (int waited = 0; waited < 15000 && !m_done; waited += 10) usleep(10000);
            while (!m_done) {
                for (const std::string& pipe : m_pipes) {
                    // Opens only while a reader has the pipe open.
                    const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                    if (fd < 0) continue;
                    ::close(fd);
                    m_released = true;
                }
                usleep(10000);
            }
        });
    }
    ~PipeRelease() { Done(); }
    // The item came back.
    void Done() {
        m_done = true;
        if (m_thread.joinable()) m_thread.join();
    }
    bool Released() const { return m_released; }

private:
    std::vector<std::string> m_pipes;
    std::atomic<bool> m_done{false};
    std::atomic<bool> m_released{false};
    std::thread m_thread;
};

class DamagedInstallTest : public OwnInstallTest, public testing::WithParamInterface<DamagedFile> {
protected:
    void SetUp() override {
        const DamagedFile& c = GetParam();
        std::set<std::string> left;
        if (c.damage != DamagedFile::kNone) left.insert(c.file);
        if (c.list != DamagedFile::kListWhole) left.insert(kChecksumList);
        LinkResourcesBut(left);
        std::mt19937 random(83);
        if (c.damage == DamagedFile::kPipe) {
            m_pipes.push_back(Folder() + "/" + c.file);
        } else if (c.damage != DamagedFile::kNone) {
            std::string bytes = ReadBytes(BuiltResources() + "/" + c.file);
            ASSERT_GT(bytes.size(), 1000u) << c.file;
            switch (c.damage) {
                case DamagedFile::kNone:
                case DamagedFile::kPipe: break;
                case DamagedFile::kCutInHalf: bytes.resize(bytes.size() / 2); break;
                case DamagedFile::kRandomBytes:
                    bytes.assign(24 * 1024, 0);
                    for (char& byte : bytes) byte = char(random() & 0xff);
                    break;
                case DamagedFile::kByteFlipped: bytes[bytes.size() / 2] = char(~bytes[bytes.size() / 2]); break;
            }
            std::ofstream(Folder() + "/" + c.file, std::ios::binary) << bytes;
        }
        const std::string list = ReadBytes(BuiltResources() + "/" + kChecksumList);
        const std::vector<std::string> lines = ListLines(list);
        ASSERT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return IsLineOf(l, c.file); }))
            << "the build's list names " << c.file << ":\n" << list;
        std::string written;
        // The file's line made over by the function, the others as they are.
        auto withLine = [&](const std::function<std::string(const std::string&)>& makeOver) {
            for (const std::string& line : lines) written += IsLineOf(line, c.file) ? makeOver(line) : line;
        };
        switch (c.list) {
            case DamagedFile::kListWhole:
            case DamagedFile::kListMissing: break;
            case DamagedFile::kListEmpty: break;
            case DamagedFile::kListPipe: m_pipes.push_back(Folder() + "/" + kChecksumList); break;
            case DamagedFile::kListLineChecksumShort:
                withLine([](const std::string& line) { return line.substr(1); });
                break;
            case DamagedFile::kListLineChecksumNotHex:
                withLine([](const std::string& line) { return "g" + line.substr(1); });
                break;
            case DamagedFile::kListLineSeparator:
                withLine([](const std::string& line) { return line.substr(0, 65) + "x" + line.substr(66); });
                break;
            case DamagedFile::kListRandomBytes:
                written.assign(list.size(), 0);
                for (char& byte : written) byte = char(random() & 0xff);
                break;
            case DamagedFile::kListWithoutTheLine:
                for (const std::string& line : lines)
                    if (!IsLineOf(line, c.file)) written += line;
                break;
            case DamagedFile::kListWithAnotherFilesChecksum: {
                auto other = std::find_if(lines.begin(), lines.end(),
                                          [&](const std::string& l) { return !IsLineOf(l, c.file); });
                ASSERT_NE(other, lines.end());
                for (const std::string& line : lines)
                    written += IsLineOf(line, c.file) ? other->substr(0, 64) + line.substr(64) : line;
                break;
            }
        }
        if (c.list != DamagedFile::kListWhole && c.list != DamagedFile::kListMissing &&
            c.list != DamagedFile::kListPipe) {
            std::ofstream(Folder() + "/" + kChecksumList, std::ios::binary) << written;
        }
        for (const std::string& pipe : m_pipes) ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0) << pipe;
        Start();
    }
    // Chooses the item as the user does; a window that waits on a pipe fails the test.
    void Choose(int item) {
        PipeRelease release(m_pipes);
        ChooseMenuItem(item);
        release.Done();
        EXPECT_FALSE(release.Released()) << "the window waited on a pipe for a writer";
    }

    std::vector<std::string> m_pipes;
};

// A file whose checksum is there and wrong, or that is no regular file, is told damaged;
// one without a checksum to be checked by (the list missing, damaged, no regular file, or
// without a well-formed line for it) is told so, with the list named; either way it is
// not opened, and nothing waits on a pipe. Only a whole file with its checksum opens,
// without a word.
TEST_P(DamagedInstallTest, DamagedOrUncheckableFileIsToldByNameAndNotOpened) {
    const DamagedFile& c = GetParam();
    const int documents = int(controller().documents().size());
    if (c.damage == DamagedFile::kNone && c.list == DamagedFile::kListWhole) {
        ASSERT_TRUE(ChooseMenuItem(c.menuItem));
        TakeExpectedAlerts({});
        KovaldiDocument* opened = DocumentOfType(controller(), c.tabType);
        ASSERT_NE(opened, nullptr);
        // The problems are many games; the dictionary is one tree.
        EXPECT_GT(opened->tab()->Games().Count(), c.tabType == kTabProblems ? 1 : 0);
        return;
    }
    // The checksum list names the file with a checksum: the file is not the one installed.
    // Otherwise the file cannot be checked, and the message names the list too.
    const bool checkable = c.list == DamagedFile::kListWhole || c.list == DamagedFile::kListWithAnotherFilesChecksum;
    {
        ExpectedMessage told(checkable ? kDamagedFileMessage : kUncheckedFileMessage, QString::fromUtf8(c.file));
        Choose(c.menuItem);
        EXPECT_TRUE(told.Wait());
        if (!checkable) EXPECT_TRUE(told.Text().contains(QString::fromUtf8(kChecksumList))) << told.Text().toStdString();
    }
    EXPECT_EQ(int(controller().documents().size()), documents) << "the file was opened";
    if (c.list != DamagedFile::kListMissing) return;
    // The library pair is not in the list (users may put a library of their own in its
    // place): it opens all the same, without a word.
    ASSERT_TRUE(ChooseMenuItem(kProLibraryItem));
    TakeExpectedAlerts({});
    EXPECT_NE(DocumentOfType(controller(), kTabLibrary), nullptr);
}

constexpr int kProblemsItem = 4530;

INSTANTIATE_TEST_SUITE_P(
    ShippedFiles, DamagedInstallTest,
    testing::Values(
        DamagedFile{"ProblemsIntact", "problems.index.prb", kProblemsItem, kTabProblems, DamagedFile::kNone},
        DamagedFile{"ProblemsCutInHalf", "problems.index.prb", kProblemsItem, kTabProblems, DamagedFile::kCutInHalf},
        DamagedFile{"ProblemsRandomBytes", "problems.index.prb", kProblemsItem, kTabProblems,
                    DamagedFile::kRandomBytes},
        DamagedFile{"JosekiIntact", "joseki_dictionary.sgf", kJosekiDictionaryItem, kTabGames, DamagedFile::kNone},
        DamagedFile{"JosekiCutInHalf", "joseki_dictionary.sgf", kJosekiDictionaryItem, kTabGames,
                    DamagedFile::kCutInHalf},
        DamagedFile{"JosekiByteFlipped", "joseki_dictionary.sgf", kJosekiDictionaryItem, kTabGames,
                    DamagedFile::kByteFlipped},
        DamagedFile{"ProblemsCutInHalfListMissing", "problems.index.prb", kProblemsItem, kTabProblems,
                    DamagedFile::kCutInHalf, DamagedFile::kListMissing},
        DamagedFile{"ProblemsCutInHalfListEmpty", "problems.index.prb", kProblemsItem, kTabProblems,
                    DamagedFile::kCutInHalf, DamagedFile::kListEmpty},
        DamagedFile{"ProblemsCutInHalfListRandomBytes", "problems.index.prb", kProblemsItem, kTabProblems,
                    DamagedFile::kCutInHalf, DamagedFile::kListRandomBytes},
        DamagedFile{"ProblemsCutInHalfListWithoutTheLine", "problems.index.prb", kProblemsItem, kTabProblems,
                    DamagedFile::kCutInHalf, DamagedFile::kListWithoutTheLine},
        DamagedFile{"ProblemsIntactListMissing", "problems.index.prb", kProblemsItem, kTabProblems,
                    DamagedFile::kNone, DamagedFile::kListMissing},
        DamagedFile{"ProblemsIntactListWithAnotherFilesChecksum", "problems.index.prb", kProblemsItem, kTabProblems,
                    DamagedFile::kNone, DamagedFile::kListWithAnotherFilesChecksum},
        DamagedFile{"JosekiCutInHalfListMissing", "joseki_dictionary.sgf", kJosekiDictionaryItem, kTabGames,
                    DamagedFile::kCutInHalf, DamagedFile::kListMissing},
        DamagedFile{"JosekiCutInHalfListEmpty", "joseki_dictionary.sgf", kJosekiDictionaryItem, kTabGames,
                    DamagedFile::kCutInHalf, DamagedFile::kListEmpty},
        DamagedFile{"JosekiByteFlippedListRandomBytes", "joseki_dictionary.sgf", kJosekiDictionaryItem, kTabGames,
                    DamagedFile::kByteFlipped, DamagedFile::kListRandomBytes},
        DamagedFile{"JosekiCutInHalfListWithoutTheLine", "joseki_dictionary.sgf", kJosekiDictionaryItem, kTabGames,
                    DamagedFile::kCutInHalf, DamagedFile::kListWithoutTheLine},
        DamagedFile{"ProblemsPipe", "problems.index.prb", kProblemsItem, kTabProblems, DamagedFile::kPipe},
        DamagedFile{"JosekiPipe", "joseki_dictionary.sgf", kJosekiDictionaryItem, kTabGames, DamagedFile::kPipe},
        DamagedFile{"ProblemsIntactListPipe", "problems.index.prb", kProblemsItem, kTabProblems, DamagedFile::kNone,
                    DamagedFile::kListPipe},
        DamagedFile{"ProblemsIntactListLineChecksumShort", "problems.index.prb", kProblemsItem, kTabProblems,
                    DamagedFile::kNone, DamagedFile::kListLineChecksumShort},
        DamagedFile{"JosekiIntactListLineChecksumNotHex", "joseki_dictionary.sgf", kJosekiDictionaryItem, kTabGames,
                    DamagedFile::kNone, DamagedFile::kListLineChecksumNotHex},
        DamagedFile{"ProblemsIntactListLineSeparator", "problems.index.prb", kProblemsItem, kTabProblems,
                    DamagedFile::kNone, DamagedFile::kListLineSeparator}),
    [](const testing::TestParamInfo<DamagedFile>& info) { return std::string(info.param.name); });

}  // namespace
