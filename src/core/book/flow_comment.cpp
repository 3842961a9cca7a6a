#include "core/book/flow_comment.h"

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

}  // namespace Book
