/*
 * Plays a generated position out to its end, takes the dead stones from the scoring code and
 * prints them beside the solver's. Both verdicts are lists of flags, one per point, row by row
 * from the top, so the same text and diagram code serves either. The scoring works on a throwaway
 * game tree, and only the flags leave it.
 */
#include "count/count_against_solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "board/board_test_support.h"
#include "core/count/scoring.h"
#include "core/tree/game_info_node.h"
#include "core/tree/property_ids.h"

namespace fightcheck {

std::string Tally::Line(const std::string& what) const {
    char text[320];
    // The left-out text is a temporary that lives until the call ends, so its pointer holds while
    // it is read. A line beyond 319 characters is cut.
    std::snprintf(text, sizeof text,
                  "%-13s %5d positions %5d agree %5d disagree (%d listed) %3d undecided%s; solver %.1f s, %llu "
                  "nodes; count %.1f s",
                  what.c_str(), positions, agree, disagree, listed, undecided,
                  leftOut > 0 ? (" " + std::to_string(leftOut) + " left out").c_str() : "", solverSeconds,
                  (unsigned long long)nodes, countSeconds);
    return text;
}

std::vector<bool> CountedDead(const GeneratedFight& fight) {
    const std::string diagram = fight.position.Diagram();
    auto board = BoardFromDiagram(diagram.c_str(), Rules::japanese);
    const int last = fightcheck::OtherColour(fight.toMove);
    // The side to move passes first, then the other, so the turns alternate up to the end.
    EXPECT_TRUE(board->Play(kPass, fight.toMove));
    EXPECT_TRUE(board->Play(kPass, last));
    GameInfoNode* root = GameInfoNode::New();
    Node* node = root->NewFirstSon(false);
    UpdateScoringOn(*board, node, true, false);
    PointSet dead;
    node->GetPointSet(kIdDS, dead);
    // Frees the son along with the root; the dead points were read out beforehand.
    root->DeleteGameTree();
    const int size = fight.position.size;
    std::vector<bool> out(size_t(size * size), false);
    for (int r = 0; r < size; ++r) {
        for (int c = 0; c < size; ++c) out[size_t(r * size + c)] = dead.Contains(MakePoint(r, c));
    }
    return out;
}

std::string DeadText(const std::vector<bool>& dead, int size) {
    std::string text;
    for (size_t i = 0; i < dead.size(); ++i) {
        if (!dead[i]) continue;
        if (!text.empty()) text += ' ';
        text += PointName(int(i), size);
    }
    return text.empty() ? "none" : text;
}

std::string SideBySide(const GeneratedFight& fight, const std::vector<bool>& solver, const std::vector<bool>& count) {
    const int n = fight.position.size;
    int top = n, bottom = -1, left = n, right = -1;
    for (int i = 0; i < n * n; ++i) {
        if (!fight.region[size_t(i)] && !solver[size_t(i)] && !count[size_t(i)]) continue;
        top = std::min(top, i / n);
        bottom = std::max(bottom, i / n);
        left = std::min(left, i % n);
        right = std::max(right, i % n);
    }
    // Two points of margin, held to the board: on size 9, rows 1 to 3 become 0 to 5.
    top = std::max(0, top - 2);
    left = std::max(0, left - 2);
    bottom = std::min(n - 1, bottom + 2);
    right = std::min(n - 1, right + 2);
    auto panel = [&](int r, const std::vector<bool>& dead) {
        std::string line;
        for (int c = left; c <= right; ++c) {
            const int i = r * n + c, s = fight.position.stones[size_t(i)];
            char ch = s == kBlack ? 'X' : s == kWhite ? 'O' : fight.region[size_t(i)] ? '.' : ',';
            // Turns X into x and O into o; the shift suits letters only, so flags belong on
            // stones.
            if (dead[size_t(i)]) ch = char(ch + ('a' - 'A'));
            line += ch;
            line += ' ';
        }
        return line;
    };
    std::string letters;
    for (int c = left; c <= right; ++c) {
        letters += char('A' + c + (c >= 8 ? 1 : 0));
        letters += ' ';
    }
    std::string text = "       " + letters + "     " + letters + "\n";
    for (int r = top; r <= bottom; ++r) {
        char label[8];
        // Rows are numbered from the bottom. The label's seven characters match the heading's
        // indent and, with the terminator, fill the buffer.
        std::snprintf(label, sizeof label, "    %2d ", n - r);
        text += label + panel(r, solver) + "    " + panel(r, count) + "\n";
    }
    return text;
}

}  // namespace fightcheck
