#pragma once
// FlowChapter: a chapter of a book; its elements are its children in source order. It
// carries the running state that its paragraphs read: the paragraph style and spacing
// in force.

#include "core/book/flow.h"

namespace Book {

class FlowChapter : public Flow {
public:
    FlowChapter() : Flow(kElementChapter) {}
    FlowChapter(const FlowChapter& other) = default;
    Flow* Clone() const override;
    void ReadAttributes(BookElement& source, FlowBook* book) override;
    void StoreAttributes() override;
    // Numbers the child with the next ordinal, then adds it as a plain node does.
    void AddChild(Flow* child);
    void InsertChildBefore(Flow* before, Flow* child);
    // Headings h1 and h2, and an h3 that opens the chapter, are its titles.
    void MarkTitleParagraphs();

    bool fullWidth = false;
    // Paragraph style in force for the next paragraphs (FlowPara numbering; 0 none).
    int32_t currentStyle = 0;
    // Paragraph spacing in force; -1 none.
    int32_t paraSpacing = -1;
    int32_t nextOrdinal = 0;
};

}  // namespace Book
