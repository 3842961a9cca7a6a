// make_joseki_dictionary LIBRARY.index.kvd OUT.sgf [MIN_GAMES] [MOST_MOVES]
// Writes the joseki dictionary: a tree of the corner sequences of the library's games.
// Each corner of each game gives one sequence, the moves played in that corner (a quarter
// of the board without the middle lines) among the game's first moves, in the order
// played; it is turned to the top right corner, reflected in that corner's diagonal so
// that its first move off the diagonal lies nearer the right edge than the top, and
// given colours so that Black plays first there. Sequences that at least MIN_GAMES games
// share (10 unless told) become the tree's nodes, at most MOST_MOVES (16) deep, the most
// played first; each node's comment says in how many games and in which it was played.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/base/record_stream.h"
#include "core/board/point.h"
#include "core/collection/index_pair.h"
#include "core/collection/move_list.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "library_tool.h"

namespace {

constexpr int kSize = 19;
constexpr int kQuarter = 9;          // lines 1 to 9 from each edge
constexpr int kOpeningMoves = 120;   // corner moves are taken from the game's first moves
constexpr int kGamesNamed = 8;       // games named in a node's comment

struct CornerMove {
    int colour;  // kBlack or kWhite, Black first in the corner
    int dx, dy;  // lines from the right edge and from the top, from 0
    bool operator<(const CornerMove& o) const {
        return colour != o.colour ? colour < o.colour : dx != o.dx ? dx < o.dx : dy < o.dy;
    }
};

struct TreeNode {
    int games = 0;
    int lastGame = -1;
    std::vector<int> named;  // the first games, by index
    std::map<CornerMove, std::unique_ptr<TreeNode>> sons;
};

struct GameLine {
    std::string text;
};

std::string GameText(Node* root) {
    String8 black, white, event;
    root->GetText(kIdPB, black);
    root->GetText(kIdPW, white);
    root->GetText(kIdEV, event);
    std::string text = black.IsEmpty() ? "?" : black.Text();
    text += " (B) - ";
    text += white.IsEmpty() ? "?" : white.Text();
    text += " (W)";
    if (!event.IsEmpty()) text += std::string(", ") + event.Text();
    if (int year = root->GameYear(); year > 0) text += ", " + std::to_string(year);
    return text;
}

// The four corners' sequences of one game's main line.
std::vector<std::vector<CornerMove>> CornerSequences(Node* root, int mostMoves) {
    std::vector<std::vector<CornerMove>> corners(4);
    int played = 0;
    for (Node* n = root->FirstSon(); n != nullptr && played < kOpeningMoves; n = n->FirstSon()) {
        if (!n->HasMove()) continue;
        ++played;
        Point p = n->MovePoint();
        int row = PointRow(p), col = PointColumn(p);
        if (row < 0 || row >= kSize || col < 0 || col >= kSize) continue;  // a pass
        bool right = col >= kSize - kQuarter, top = row < kQuarter;
        if (!right && col >= kQuarter) continue;
        if (!top && row < kSize - kQuarter) continue;
        int corner = (top ? 0 : 2) + (right ? 0 : 1);
        std::vector<CornerMove>& moves = corners[size_t(corner)];
        if (int(moves.size()) >= mostMoves) continue;
        moves.push_back({n->Move().GetPlayer(), right ? kSize - 1 - col : col, top ? row : kSize - 1 - row});
    }
    for (std::vector<CornerMove>& moves : corners) {
        if (moves.empty()) continue;
        int first = moves.front().colour;
        for (CornerMove& m : moves) m.colour = m.colour == first ? kBlack : kWhite;
        // Reflected in the diagonal when the first move off it lies nearer the top.
        for (const CornerMove& m : moves) {
            if (m.dx == m.dy) continue;
            if (m.dx > m.dy)
                for (CornerMove& r : moves) std::swap(r.dx, r.dy);
            break;
        }
    }
    return corners;
}

void AppendEscaped(std::string& out, const std::string& text) {
    for (char c : text) {
        if (c == ']' || c == '\\') out.push_back('\\');
        out.push_back(c);
    }
}

void WriteSons(std::string& out, const TreeNode& node, int minGames, const std::vector<GameLine>& games,
               int depth) {
    std::vector<std::pair<CornerMove, const TreeNode*>> sons;
    for (const auto& [move, son] : node.sons)
        if (son->games >= minGames) sons.emplace_back(move, son.get());
    std::stable_sort(sons.begin(), sons.end(),
                     [](const auto& a, const auto& b) { return a.second->games > b.second->games; });
    for (const auto& [move, son] : sons) {
        if (sons.size() > 1) out += "\n(";
        out += move.colour == kBlack ? ";B[" : ";W[";
        out.push_back(char('a' + kSize - 1 - move.dx));
        out.push_back(char('a' + move.dy));
        out += "]C[";
        std::string comment = "Played in " + std::to_string(son->games) + (son->games == 1 ? " game" : " games") +
                              " of the library" + (depth == 0 ? " (as the first move in a corner)" : "") + ":";
        for (int index : son->named) comment += "\n" + games[size_t(index)].text;
        if (son->games > int(son->named.size()))
            comment += "\nand " + std::to_string(son->games - int(son->named.size())) + " more.";
        AppendEscaped(out, comment);
        out += "]";
        WriteSons(out, *son, minGames, games, depth + 1);
        if (sons.size() > 1) out += ")";
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 5) {
        std::fprintf(stderr, "usage: %s LIBRARY.index.kvd OUT.sgf [MIN_GAMES] [MOST_MOVES]\n", argv[0]);
        return 2;
    }
    const int minGames = argc > 3 ? std::max(1, std::atoi(argv[3])) : 10;
    const int mostMoves = argc > 4 ? std::max(1, std::atoi(argv[4])) : 16;
    LibraryToolCore core;
    String8 indexPath(argv[1]);
    ListOf<Node> roots;
    if (ReadIndexPair(indexPath, roots) != IndexPairTrouble::kNone) {
        std::fprintf(stderr, "make_joseki_dictionary: %s cannot be read as a library\n", argv[1]);
        return 1;
    }
    String8 movesPath;
    MovesPathOf(indexPath, movesPath);
    RecordStream moves(movesPath, FileStream::kModeRead, false);
    TreeNode top;
    std::vector<GameLine> games;
    for (Node* root : roots) {
        if (ReadMoveListAt(moves, root->GetInt(kIdFO), root, false) == nullptr) continue;
        int index = int(games.size());
        games.push_back({GameText(root)});
        for (const std::vector<CornerMove>& sequence : CornerSequences(root, mostMoves)) {
            TreeNode* node = &top;
            for (const CornerMove& move : sequence) {
                std::unique_ptr<TreeNode>& son = node->sons[move];
                if (!son) son = std::make_unique<TreeNode>();
                node = son.get();
                // A game that plays a sequence in two corners counts once.
                if (node->lastGame == index) continue;
                node->lastGame = index;
                ++node->games;
                if (int(node->named.size()) < kGamesNamed) node->named.push_back(index);
            }
        }
    }
    for (Node* root : roots) root->DeleteGameTree();
    if (games.empty()) {
        std::fprintf(stderr, "make_joseki_dictionary: no game could be read from %s\n", argv[1]);
        return 1;
    }

    std::string out = "(;GM[1]FF[4]CA[UTF-8]SZ[19]GN[Joseki dictionary]C[";
    AppendEscaped(out, "Joseki dictionary\n\nThe corner sequences of the " + std::to_string(games.size()) +
                           " professional games of the library that at least " + std::to_string(minGames) +
                           " games played, turned to the top right corner with Black playing first there. "
                           "Moves elsewhere on the board in between are left out. The most played move comes "
                           "first; each move's comment says in how many games and in which it was played.");
    out += "]";
    WriteSons(out, top, minGames, games, 0);
    out += ")\n";
    std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
    file << out;
    if (!file.good()) {
        std::fprintf(stderr, "make_joseki_dictionary: cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("make_joseki_dictionary: %zu games, %zu bytes in %s\n", games.size(), out.size(), argv[2]);
    return 0;
}
