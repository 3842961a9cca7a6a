#include "core/book/flow_book.h"

namespace Book {

Flow* FlowBook::Clone() const { return new FlowBook(*this); }

}  // namespace Book
