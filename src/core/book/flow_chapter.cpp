/*
 * Numbers a chapter's children as they are added, marks its title paragraphs and moves the
 * full-width setting between attributes and field.
 */
#include "core/book/flow_chapter.h"

#include "core/book/book_attribute.h"
#include "core/book/flow_book.h"
#include "core/book/flow_para.h"

namespace Book {

Flow* FlowChapter::Clone() const { return new FlowChapter(*this); }

void FlowChapter::ReadAttributes(BookElement& source, FlowBook* book) {
    fullWidth = source.attributes.GetBool(kAttrFullWidth, false);
    // A book without an ID takes that of the first chapter read that has one.
    if (book && book->element.id.IsEmpty() && !source.id.IsEmpty()) book->element.id = source.id;
}

void FlowChapter::StoreAttributes() { element.attributes.SetBoolUnlessDefault(kAttrFullWidth, fullWidth, false); }

void FlowChapter::AddChild(Flow* child) {
    child->ordinal = nextOrdinal++;
    Flow::AddChild(child);
}

void FlowChapter::InsertChildBefore(Flow* before, Flow* child) {
    // The ordinal follows the order of adding, not the place: a child inserted ahead of three
    // others gets 3.
    child->ordinal = nextOrdinal++;
    Flow::InsertChildBefore(before, child);
}

void FlowChapter::MarkTitleParagraphs() {
    bool first = true;
    for (int64_t value : children) {
        auto* para = dynamic_cast<FlowPara*>(OfValue(value));
        if (!para) continue;
        para->isTitle = para->level == 1 || para->level == 2 || (para->level == 3 && first);
        // Only paragraphs clear this, so an h3 after an opening image is still a title.
        first = false;
    }
}

}  // namespace Book
