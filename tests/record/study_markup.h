#pragma once
// Markup on the main line of a game as a study of it carries it: on every node labels
// (a letter, a number, a short note) and shapes around its move and a comment naming two
// points; territory on the nodes 25, 75, 125 ... (which hides the numbers and letters),
// a diagram on the nodes 50, 100 ... and a pass variation on every 30th. For the tests and benchmarks of the
// view data a record rebuilds on every change of node.

#include <random>

#include "core/base/point_set.h"
#include "core/board/go_board.h"
#include "core/board/point.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "core/tree/text_list_property.h"

namespace study_markup {

inline void AddLabel(TextListProperty* labels, Point p, const char* text, int size) {
    if (IsOnBoard(p, size)) labels->SetText(p, String8(text));
}

inline void AddShape(Node* node, int id, Point p, int size) {
    if (!IsOnBoard(p, size)) return;
    PointSet set;
    set.Add(p);
    node->SetPointSet(id, set);
}

// Answers the number of nodes of the main line marked.
inline int AddStudyMarkup(Node* root, int size) {
    int count = 0;
    for (Node* node = root->FirstSon(); node != nullptr; node = node->FirstSon()) {
        ++count;
        const Point p = node->HasMove() && IsOnBoard(node->MovePoint(), size) ? node->MovePoint() : MakePoint(3, 3);
        auto* labels = static_cast<TextListProperty*>(Property::New(kIdLB, 0));
        AddLabel(labels, p - 1, "A", size);
        AddLabel(labels, p + 1, "12", size);
        AddLabel(labels, p - 20, "a note", size);
        if (!node->AddProperty(labels)) delete labels;
        AddShape(node, kIdTR, p + 20, size);
        AddShape(node, kIdCR, p + 21, size);
        node->SetText(kIdC, String8("Look at D4 and Q16."));
        if (count % 50 == 25) {
            PointSet black, white;
            for (int row = 0; row < size; ++row) {
                for (int column = 0; column < size / 3; ++column) black.Add(MakePoint(row, column));
                for (int column = size - size / 3; column < size; ++column) white.Add(MakePoint(row, column));
            }
            node->SetPointSet(kIdTB, black);
            node->SetPointSet(kIdTW, white);
        }
        if (count % 50 == 0) {
            auto* figure = static_cast<IntTextProperty*>(Property::New(kIdFG, 0));
            figure->SetNumber(0x8000);
            figure->SetText(String8("Diagram"));
            if (!node->AddProperty(figure)) delete figure;
        }
        if (count % 30 == 0 && node->FirstSon() != nullptr) {
            Node* variation = node->AddSon(false);
            variation->StoreMove(GoMove(kPass, node->FirstSon()->Move().GetPlayer()));
        }
    }
    return count;
}

// A 19-line game of random legal moves (captures and ko fights included), played out on
// a board of its own; the caller owns the root.
inline Node* RandomGame(int moves, unsigned seed) {
    std::mt19937 random(seed);
    Node* root = GameInfoNode::New();
    root->SetInt(kIdSZ, 19);
    GoBoard board{GoBoardParam()};
    Node* node = root;
    for (int played = 0, tries = 0; played < moves && tries < 100000; ++tries) {
        const int color = board.toPlay;
        const Point p = 1 + int(random() % 379);
        if (!IsOnBoard(p, 19) || !board.IsEmpty(p) || !board.IsLegal(p, color)) continue;
        board.Play(p, color);
        node = node->NewFirstSon(true);
        node->StoreMove(GoMove(p, color));
        ++played;
    }
    return root;
}

}  // namespace study_markup
