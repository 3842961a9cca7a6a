// The records the shipped library is made of and the scans of the shipped-data tests.

#include "library_records.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>

#include <gtest/gtest.h>

#include "core/base/record_stream.h"
#include "core/board/point.h"
#include "core/record/record_reader.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "core/view/view_data.h"

namespace {

namespace fs = std::filesystem;

// A 19 x 19 board of the scans that takes stones without liberties.
class ScanBoard {
public:
    int At(int row, int column) const { return m_points[row][column]; }
    // Sets a point without looking for captures, as setup stones need; ScanRegion places the
    // root's setup with it before any Play.
    void Put(int row, int column, int colour) { m_points[row][column] = colour; }
    void Play(int row, int column, int colour) {
        m_points[row][column] = colour;
        const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        // The neighbours of the other colour are taken before the stone's own group is tested, so
        // a stone that fills its own last liberty while capturing stays on the board. 3 - colour
        // turns 1 into 2 and 2 into 1.
        for (const auto& step : steps) TakeIfDead(row + step[0], column + step[1], 3 - colour);
        TakeIfDead(row, column, colour);
    }

private:
    // Collects the connected group by a flood fill and clears it only after the whole group was
    // walked without meeting an empty point. A single liberty returns early with the board
    // unchanged.
    void TakeIfDead(int row, int column, int colour) {
        // The bounds are tested before the array is read, which lets Play pass neighbours beyond
        // the edge.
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
    // 0 is an empty point, 1 Black and 2 White; the 3 - colour exchange relies on these values.
    int m_points[19][19] = {};
};

}  // namespace

// Reads the list from the environment and keeps its order. A plain file is taken whatever its
// extension, a folder gives its .sgf and .mgt files at any depth, and an entry that is neither
// adds nothing. With the variable unset the result is empty.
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
            // Folder iteration has no fixed order. Sorting makes the reading order repeatable, and
            // ReadRecordGames needs that where it keeps the first of equal copies.
            std::sort(found.begin(), found.end());
            files.insert(files.end(), found.begin(), found.end());
        }
        start = end + 1;
    }
    return files;
}

std::string HeaderText(Node* root, int id) {
    String8 text;
    root->GetText(id, text);
    return Text(text);
}

// Copies everything it needs into plain values, so the result stays usable after the caller
// deletes the tree.
RecordGame RecordGameOf(Node* root) {
    RecordGame game;
    game.black = HeaderText(root, kIdPB);
    game.white = HeaderText(root, kIdPW);
    game.date = HeaderText(root, kIdDT);
    game.result = HeaderText(root, kIdRE);
    game.moveInRoot = root->HasMove();
    for (int colour : {kBlack, kWhite}) {
        List stones;
        root->GetPointList(colour == kBlack ? kIdAB : kIdAW, stones);
        for (int64_t p : stones) game.setup.push_back({PointRow(Point(p)), PointColumn(Point(p)), colour});
    }
    // Sorted in a copy, so that two records listing the same setup stones in different orders get
    // the same key. A black stone at row 3, column 15 adds "1@3,15 " to it.
    std::vector<std::array<int, 3>> setup = game.setup;
    std::sort(setup.begin(), setup.end());
    for (const auto& stone : setup)
        game.key += std::to_string(stone[2]) + "@" + std::to_string(stone[0]) + "," + std::to_string(stone[1]) + " ";
    game.key += "|";
    // Begins at the root itself, so a move kept there comes first, and follows first sons only:
    // variations are left out, and nodes without a move are passed over.
    for (Node* n = root; n != nullptr; n = n->FirstSon()) {
        if (!n->HasMove()) continue;
        Point p = n->MovePoint();
        // A move outside the 19 x 19 points is stored as -1, -1, which the scans treat as a pass.
        // The key still takes the raw point.
        bool onBoard = PointRow(p) < 19 && PointColumn(p) >= 0 && PointColumn(p) < 19;
        game.moves.push_back({onBoard ? PointRow(p) : -1, onBoard ? PointColumn(p) : -1, int(n->Move().GetPlayer())});
        game.key += std::to_string(n->Move().GetPlayer()) + "@" + std::to_string(p) + " ";
    }
    // A result without a margin ("W+") names its winner all the same, and so does one
    // in words ("White wins by resignation").
    for (const char* black : {"B+", "Black"})
        if (game.result.rfind(black, 0) == 0) game.winner = kBlack;
    // rfind from position 0 can match only at the start of the text, so this is a prefix test. A
    // result that begins with none of these words leaves the winner 0.
    for (const char* white : {"W+", "White"})
        if (game.result.rfind(white, 0) == 0) game.winner = kWhite;
    return game;
}

std::vector<RecordGame> ReadRecordGames() {
    std::vector<RecordGame> read;
    for (const std::string& path : LibraryRecordFiles()) {
        RecordStream stream(String8(path.c_str()), FileStream::kModeRead, false);
        ListOf<Node> roots;
        if (stream.IsOpen()) ReadGames(stream, roots, nullptr, false, nullptr);
        for (Node* root : roots) {
            RecordGame game = RecordGameOf(root);
            // The size must be read before the tree is deleted on the next line. Other board sizes
            // and games without a move are dropped.
            bool nineteen = root->GetInt(kIdSZ) == 19 && !game.moves.empty();
            root->DeleteGameTree();
            if (nineteen) read.push_back(std::move(game));
        }
    }
    // The copies of each game, and the games each name plays in (once per game).
    std::map<std::string, std::vector<size_t>> copies;
    for (size_t i = 0; i < read.size(); ++i) copies[read[i].key].push_back(i);
    // Holds keys and not a count, so several copies of one game count once for a name.
    std::map<std::string, std::set<std::string>> gamesOf;
    for (const RecordGame& game : read)
        for (const std::string& name : {game.black, game.white})
            if (!name.empty()) gamesOf[name].insert(game.key);
    // Of the copies, the one whose names play most in the other games; the first of equals.
    std::set<size_t> kept;
    for (const auto& [key, indices] : copies) {
        size_t best = indices.front();
        // Below any possible score, so the first copy is always taken; a later one replaces it
        // only with a strictly higher score.
        long bestOthers = -1;
        for (size_t i : indices) {
            long others = 0;
            // One is subtracted for the game itself: a name found in 12 different games adds 11,
            // and a spelling found in this game alone adds 0.
            for (const std::string& name : {read[i].black, read[i].white})
                if (!name.empty()) others += long(gamesOf[name].size()) - 1;
            if (others > bestOthers) {
                best = i;
                bestOthers = others;
            }
        }
        kept.insert(best);
    }
    std::vector<RecordGame> games;
    // The set holds the indices in ascending order, so the games come out in the order they were
    // read.
    for (size_t i : kept) games.push_back(std::move(read[i]));
    return games;
}

// Bit 1 mirrors the columns, bit 2 the rows, and bit 4 then swaps the two. With symmetry 5, row 5,
// column 16 becomes 5, 2 and then 2, 5.
std::array<int, 2> Turned(int row, int column, int symmetry) {
    if (symmetry & 1) column = 18 - column;
    if (symmetry & 2) row = 18 - row;
    if (symmetry & 4) std::swap(row, column);
    return {row, column};
}

// Undoes Turned, so the steps run in the opposite order. With symmetry 5, 2, 5 is swapped to 5, 2
// and mirrored to 5, 16; mirroring first would give 13, 2.
std::array<int, 2> TurnedBack(int row, int column, int symmetry) {
    if (symmetry & 4) std::swap(row, column);
    if (symmetry & 2) row = 18 - row;
    if (symmetry & 1) column = 18 - column;
    return {row, column};
}

// Numbers eight triangular sectors of the board from 1 to 8, cut by the diagonals and the middle
// lines. Point 76 gives r = 3 and q = 16: 19 < 20 holds, r is less than q and 4 < 10, so its zone
// is 1. Point 323, with r and q exchanged, is in zone 4.
int Zone(int point) {
    const int n = 19, r = point / 20, q = point % 20, m = (n + 1) / 2;
    if (n < r + q + 1) return r < q ? (r + 1 < m ? 1 : 2) : (q < m ? 4 : 3);
    return r < q ? (q < m ? 7 : 8) : (r + 1 < m ? 6 : 5);
}

int YearOfDate(const std::string& date) {
    // The digits must be bounded by a non-digit or an end of the text, so day numbers of one or
    // two digits are passed over and an unbroken run of eight digits gives no year.
    static const std::regex year("(^|[^0-9])([0-9]{3,4})([^0-9]|$)");
    std::smatch found;
    return std::regex_search(date, found, year) ? std::stoi(found[2].str()) : 0;
}

void AddYear(std::pair<int, int>& range, int year) {
    if (year == 0) return;
    // A first year of 0 marks a range still empty; without that test the 0 would remain as the
    // lowest year.
    if (range.first == 0 || year < range.first) range.first = year;
    if (year > range.second) range.second = year;
}

// Replays each game and compares the board before each move, so that the move about to be played
// is the continuation. A game counts at its first match only.
Continuations ScanRecords(const std::vector<RecordGame>& games, const std::map<std::pair<int, int>, int>& position,
                          int toPlay, bool exchange) {
    Continuations found;
    for (const RecordGame& game : games) {
        std::map<std::pair<int, int>, int> board;
        for (const auto& s : game.setup) board[{s[0], s[1]}] = s[2];
        for (size_t i = 0; i <= game.moves.size() && i <= 80; ++i) {
            // This board only gains stones, so once it holds more than the position no later move
            // can match.
            if (board.size() > position.size()) break;  // no stone is taken this early
            if (i == game.moves.size()) break;
            const auto& next = game.moves[i];
            // Equal counts together with every stone of the position found mean that the boards
            // are identical, so extra stones need no separate test. A pass is no continuation, but
            // the position stays on the board and the move after it is tried.
            if (next[0] >= 0 && board.size() == position.size()) {
                // When the other colour moves next, the game can match only with its colours
                // exchanged; without exchange the symmetry loop then does not run at all.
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
                    // A symmetrical position fits in several ways, and each may turn the same move
                    // to a different point. The lowest zone and then the lowest point wins, so one
                    // game always counts for one continuation.
                    if (best < 0 || Zone(point) < Zone(best) || (Zone(point) == Zone(best) && point < best))
                        best = point;
                }
                if (best >= 0) {
                    ++found.matches;
                    if (game.result == "B+" || game.result == "W+") ++found.withoutMargin;
                    ++found.games[best];
                    AddYear(found.years, YearOfDate(game.date));
                    AddYear(found.yearsAt[best], YearOfDate(game.date));
                    // The winner is stored in the game's own colours. With White to play and the
                    // colours swapped, the mover in the game is Black, so a win by Black counts
                    // for the continuation.
                    int mover = swapped ? 3 - toPlay : toPlay;  // the continuation's side in the game
                    // Games with an unknown winner stay in the games count but not in the decided
                    // count, which the percentage is taken from.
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

// The pointers refer to elements of the games argument, so that vector must outlive the result and
// stay unchanged.
std::vector<const RecordGame*> ScanRegion(const std::vector<RecordGame>& games,
                                          const std::map<std::pair<int, int>, int>& position,
                                          const std::vector<std::pair<int, int>>& region, bool exchange) {
    std::vector<const RecordGame*> found;
    for (const RecordGame& game : games) {
        ScanBoard board;
        for (const auto& s : game.setup) board.Put(s[0], s[1], s[2]);
        bool matched = false;
        // The board is compared before each move and once after the last one, so a match needs no
        // following move. The bound of 80 includes the board after 80 moves.
        for (size_t i = 0; i <= game.moves.size() && i <= 80 && !matched; ++i) {
            for (int symmetry = 0; symmetry < 8 && !matched; ++symmetry) {
                for (const bool swapped : {false, true}) {
                    if (matched || (swapped && !exchange)) continue;
                    matched = true;
                    for (const auto& point : region) {
                        const auto turned = Turned(point.first, point.second, symmetry);
                        const auto stone = position.find(point);
                        const int colour = stone == position.end() ? 0 : stone->second;
                        // An empty point must stay empty when colours are exchanged; 3 - 0 would
                        // ask for a colour that does not exist.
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

// Reads the numbers back from the label text. "A: 12 games 58%" gives 12 from its start and 58
// from the word that ends at the percent sign, and years after that sign do not disturb it.
std::map<int, std::pair<int, int>> ContinuationLabels(const ViewData& view) {
    std::map<int, std::pair<int, int>> labels;
    for (int p = 1; p < 381; ++p) {
        std::string text = Text(view.Label(p));
        size_t colon = text.find(": ");
        if (colon == std::string::npos) continue;
        std::string rest = text.substr(colon + 2);
        if (!rest.empty() && rest[0] >= '0' && rest[0] <= '9' && rest.find(" game") != std::string::npos) {
            size_t percent = rest.find('%');
            // Without a percent sign the search starts at the end of the text, and a last word
            // that is no number gives 0, the value ExpectLabelsOfTheScan wants when no game is
            // decided.
            size_t blank = rest.rfind(' ', percent);
            labels[p] = {std::atoi(rest.c_str()), std::atoi(rest.substr(blank + 1).c_str())};
        } else {
            labels[p] = {1, -1};  // one game, named
        }
    }
    return labels;
}

// Unlike ReadRecordGames it drops nothing and merges no copies, so a game saved twice stays
// visible to ExpectGamesOfTheRecords. A file that does not open gives an empty list.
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

void ExpectGamesOfTheRecords(const std::vector<RecordGame>& saved, const std::vector<RecordGame>& records) {
    std::map<std::string, const RecordGame*> byKey;
    for (const RecordGame& record : records) byKey[record.key] = &record;
    std::set<std::string> seen;
    int unknown = 0;
    for (const RecordGame& game : saved) {
        auto found = byKey.find(game.key);
        if (found == byKey.end()) {
            // Only the first three are reported one by one; the count checked at the end still
            // covers the rest.
            if (++unknown <= 3) ADD_FAILURE() << "a saved game that no record holds whole: " << game.key.substr(0, 80);
            continue;
        }
        EXPECT_EQ(game.black, found->second->black) << game.key.substr(0, 80);
        EXPECT_EQ(game.white, found->second->white) << game.key.substr(0, 80);
        EXPECT_EQ(game.date, found->second->date) << game.key.substr(0, 80);
        EXPECT_EQ(game.result, found->second->result) << game.key.substr(0, 80);
        EXPECT_TRUE(seen.insert(game.key).second) << "saved twice: " << game.key.substr(0, 80);
    }
    EXPECT_EQ(unknown, 0);
}

// The scan result is not const because reading its maps with [] adds a 0 for a missing point.
void ExpectLabelsOfTheScan(const ViewData& view, Continuations& expected) {
    std::map<int, std::pair<int, int>> labels = ContinuationLabels(view);
    std::map<int, int> counts;
    for (const auto& [point, label] : labels) counts[point] = label.first;
    // Comparing whole maps fails on a missing label, an extra label and a wrong count alike.
    EXPECT_EQ(counts, expected.games);
    for (const auto& [point, label] : labels) {
        if (label.second < 0) continue;
        int decided = expected.decided[point];
        // The division drops the fraction, so 2 wins of 3 decided games are expected as 66.
        EXPECT_EQ(label.second, decided == 0 ? 0 : expected.won[point] * 100 / decided) << "point " << point;
    }
}
