#include "core/book/flow_chapter.h"

namespace Book {

Flow* FlowChapter::Clone() const { return new FlowChapter(*this); }

}  // namespace Book
