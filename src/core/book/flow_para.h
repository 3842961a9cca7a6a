#pragma once
// FlowPara: a paragraph of body text (p, h1-h5, s1, s2). For now it holds what error
// paragraphs and notes need: the source text and the flags; the styled paragraph and
// the typed attributes come with the paragraph element itself.

#include "core/base/string8.h"
#include "core/book/flow.h"

namespace Book {

class FlowPara : public Flow {
public:
    FlowPara() : Flow(kElementP) {}
    FlowPara(const FlowPara& other) = default;
    Flow* Clone() const override;
    bool IsNote() const override { return note; }
    void SetNote(bool isNote) override { note = isNote; }

    // The paragraph's text (for an error paragraph: its messages, trailing blanks and
    // line breaks removed).
    String8 source;
    bool note = false;
    bool isError = false;
    bool parsesText = true;
};

}  // namespace Book
