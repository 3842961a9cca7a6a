/*
 * Turns a comment element into a styled paragraph when it is read and into one text block at
 * layout.
 */
#include "core/book/flow_comment.h"

#include "core/book/book_block.h"

namespace Book {

Flow* FlowComment::Clone() const { return new FlowComment(*this); }

void FlowComment::ReadAttributes(BookElement& source, FlowBook*) {
    String8 t = source.text;
    while (t.Length() > 0 && IsWhiteSpaceChar(t.LastChar())) t.Truncate(t.Length() - 1);
    if (t.IsBlank()) {
        t.AssignText("BLANK COMMENT");
        AddMessage("comments can't be empty");
    }
    paragraph = Paragraph(t);
    paragraph.ApplyStyleToAll(20, 1.0);
}

void FlowComment::EmitBlocks(List& blocks, bool, Flow*, const LanguageSet& languages) {
    auto* block = new BookBlockText();
    block->SetElement(this);
    block->languages = languages;
    // Cast to the base first, so the integer is a BookBlock address like the list's other entries.
    blocks.Append(reinterpret_cast<int64_t>(static_cast<BookBlock*>(block)));
}

}  // namespace Book
