#pragma once
// Test-side writers of the older record formats: a game read from SGF written as UGF,
// NGF, a position text or an Ishi Press text, so that real games can be read back in
// each format. Each writer also gives what the format keeps of the game, in the same
// normalised form that Summary gives for the game read back.

#include <string>
#include <vector>

class Node;

namespace format_writers {

// What the formats keep of a game, as lines of text that compare as strings.
struct Kept {
    std::string text;
    bool empty() const { return text.empty(); }
};

// UGF: the header (names, ranks, teams, date, place, rules, komi, handicap, result,
// title) and the main line's moves without passes.
std::string WriteUgf(const Node* root);
Kept UgfKept(const Node* root);
Kept UgfSummary(const Node* root);

// NGF: one game, the header and the main line's moves (passes kept). Names and ranks are
// single words in this format: their other characters are written as "_".
std::string WriteNgf(const Node* root);
Kept NgfKept(const Node* root);
Kept NgfSummary(const Node* root);

// Position text of a 19 by 19 game: the stones after about two thirds of the main line
// and up to eight next moves as the solution. Empty when the game has no such position
// (another size, stones of one colour only, an illegal move before it).
std::string WritePositionText(const Node* root, const std::string& title);
Kept PositionKept(const Node* root);
Kept PositionSummary(const Node* root);

// Ishi Press: every game of the list with its whole tree (variations), comments, setup
// stones, marks, players, date, place, result and komi.
std::string WriteIshiPress(const std::vector<Node*>& roots);
Kept IshiKept(const Node* root);
Kept IshiSummary(const Node* root);

// Games the writers cannot express in the format at all (a move on the root).
bool IshiCanWrite(const Node* root);

}  // namespace format_writers
