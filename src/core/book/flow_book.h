#pragma once
// FlowBook: the root of a book's flow tree; its chapters are its children. The loader,
// the book's attributes and its writer come with the book root itself.

#include "core/book/flow.h"

namespace Book {

class FlowBook : public Flow {
public:
    FlowBook() : Flow(kElementBook) {}
    FlowBook(const FlowBook& other) = default;
    Flow* Clone() const override;

    // The chapter being read; null before the first one (not owned).
    FlowChapter* currentChapter = nullptr;
};

}  // namespace Book
