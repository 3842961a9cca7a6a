#pragma once
// The numbers a book made from a game prints on its main-line diagrams, held against the
// game: every number shown on a point is the game's move of that number on that point,
// and every number a caption names is a move of the game.

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>

#include "core/book/flow_diagram.h"
#include "core/settings/language.h"
#include "core/settings/language_ids.h"
#include "core/tree/node.h"
#include "core/view/view_data.h"

namespace game_book_test {

// The main line's moves by the number the game gives them (passes count, MN honoured).
inline std::map<int, Point> MainLineMoves(Node* root) {
    std::map<int, Point> moves;
    // Some records play the first move on the root itself.
    for (Node* n = root; n; n = n->FirstSon())
        if (n->HasMove()) moves[n->MoveNumber(false, true)] = n->MovePoint();
    return moves;
}

// A diagram of the main line: a figure on the game's position, shown whole.
inline bool IsMainLineDiagram(const Book::FlowDiagram& d) {
    return !d.isVariation && d.goDiagram.displayMode == 0;
}

// Checks one main-line diagram; answers how many numbers it shows on points.
inline int ExpectNumbersAreTheGames(Book::FlowDiagram& d, const std::map<int, Point>& game) {
    LanguageSet english;
    english.Add(kLanguageEnglish);
    const int size = d.goDiagram.BoardSizeForPlay();
    ViewData view(size);
    d.goDiagram.FillViewData(view, english, -1, nullptr);
    // Every move on a point free before it shows its number, not a letter.
    PointSet numbered;
    d.goDiagram.GetNumberedPoints(numbered);
    int shown = 0;
    for (Point p = 1; p <= LastPoint(size); ++p) {
        if (numbered.Contains(p))
            EXPECT_TRUE(!view.Label(p).IsEmpty() && std::isdigit((unsigned char)view.Label(p)[0]))
                << "the move on point " << int(p) << " shows \"" << view.Label(p).Text() << "\"";
        const std::string label = view.Label(p).Text();
        if (label.empty() || !std::isdigit((unsigned char)label[0])) continue;
        const int number = std::stoi(label);
        auto it = game.find(number);
        if (it == game.end()) {
            ADD_FAILURE() << "number " << number << " is no move of the game";
        } else {
            EXPECT_EQ(it->second, p) << "number " << number;
        }
        ++shown;
    }
    // The caption's parts "n at ...", "n: ...", lists of ko retakes and tenuki: each
    // number that begins a part or follows a comma is a move of the figure.
    const std::string caption = d.goDiagram.description.Text();
    const int first = d.goDiagram.firstMoveNumber, last = first + d.goDiagram.moves.Count() - 1;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (!std::isdigit((unsigned char)caption[i]) || (i > 0 && std::isdigit((unsigned char)caption[i - 1]))) continue;
        const bool starts = i == 0 || caption[i - 1] == '\n' || (i >= 2 && caption.compare(i - 2, 2, "; ") == 0) ||
                            (i >= 2 && caption.compare(i - 2, 2, ", ") == 0);
        if (!starts) continue;
        const int number = std::stoi(caption.substr(i));
        EXPECT_TRUE(game.count(number)) << "caption names " << number << ": " << caption;
        EXPECT_TRUE(number >= first && number <= last) << "caption names " << number << ": " << caption;
    }
    return shown;
}

}  // namespace game_book_test
