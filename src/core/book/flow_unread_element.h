#pragma once
// FlowUnreadElement: an element whose own flow class (go positions, diagrams, pictures)
// is not built yet. It keeps the element as read, so that saving the book writes it back
// unchanged instead of losing it.

#include "core/book/flow.h"

namespace Book {

class FlowUnreadElement : public Flow {
public:
    explicit FlowUnreadElement(int elementType) : Flow(elementType) {}
    FlowUnreadElement(const FlowUnreadElement& other) = default;
    Flow* Clone() const override;
};

}  // namespace Book
