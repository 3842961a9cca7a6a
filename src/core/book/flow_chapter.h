#pragma once
// FlowChapter: a chapter of a book; its elements are its children in source order.

#include "core/book/flow.h"

namespace Book {

class FlowChapter : public Flow {
public:
    FlowChapter() : Flow(kElementChapter) {}
    FlowChapter(const FlowChapter& other) = default;
    Flow* Clone() const override;
};

}  // namespace Book
