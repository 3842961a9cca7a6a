#pragma once
// A book made from games, saved and read back: every diagram draws the same stones and
// moves under the same numbers and shows the same set-up points (a saved text that only
// reads back to itself can still give a diagram another base).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/base/point_set.h"
#include "core/book/flow_book.h"
#include "core/book/flow_diagram.h"

namespace game_book_test {

inline std::vector<Book::FlowDiagram*> DiagramsOfBook(Book::FlowBook& book) {
    std::vector<Book::FlowDiagram*> out;
    for (int64_t chapter : book.children)
        for (int64_t value : Book::Flow::OfValue(chapter)->children)
            if (auto* d = dynamic_cast<Book::FlowDiagram*>(Book::Flow::OfValue(value))) out.push_back(d);
    return out;
}

inline bool SameMoves(const List& a, const List& b) {
    if (a.Count() != b.Count()) return false;
    ListIterator i(a), j(b);
    while (!i.IsDone())
        if (i.Step() != j.Step()) return false;
    return true;
}

// The first difference, or empty.
inline std::string ReadBackDifference(Book::FlowBook& book) {
    String8 saved;
    if (!Book::FlowBook::SourceTextOf(&book, saved)) return "the book does not save";
    std::unique_ptr<Book::FlowBook> again(Book::FlowBook::ReadText(saved.Text()));
    if (!again) return "the saved book does not read";
    std::vector<Book::FlowDiagram*> made = DiagramsOfBook(book), read = DiagramsOfBook(*again);
    if (made.size() != read.size())
        return std::to_string(made.size()) + " diagrams made, " + std::to_string(read.size()) + " read back";
    for (size_t i = 0; i < made.size(); ++i) {
        const Book::GoDiagram &a = made[i]->goDiagram, &b = read[i]->goDiagram;
        PointSet setUpA, setUpB;
        made[i]->GetSetupPoints(setUpA);
        read[i]->GetSetupPoints(setUpB);
        const char* what = !(a.setup == b.setup)                ? "stones"
                           : !SameMoves(a.moves, b.moves)           ? "moves"
                           : a.firstMoveNumber != b.firstMoveNumber ? "first number"
                           : !(setUpA == setUpB)                    ? "set-up points"
                                                                    : nullptr;
        if (what) return "diagram " + std::to_string(i + 1) + " reads back with other " + what;
    }
    return "";
}

}  // namespace game_book_test
