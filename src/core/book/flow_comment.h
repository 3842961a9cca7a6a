#pragma once
// FlowComment: an author's comment ("c"), shown only when comments are asked for.

#include "core/book/flow.h"
#include "core/book/paragraph.h"

namespace Book {

class FlowComment : public Flow {
public:
    FlowComment() : Flow(kElementC) {}
    // The comment's styled text is built again on reading.
    FlowComment(const FlowComment& other) : Flow(other) {}
    Flow* Clone() const override;
    void ReadAttributes(BookElement& source, FlowBook* book) override;
    void EmitBlocks(List& blocks, bool withInlineDiagrams, Flow* previous, const LanguageSet& languages) override;
    bool ShowsContent(const LanguageSet&) const override { return true; }

    Paragraph paragraph;
};

}  // namespace Book
