// The layout blocks of a whole book, in reading order.
#include "core/book/book_block.h"
#include "core/book/flow_book.h"
#include "core/book/flow_chapter.h"
#include "core/book/flow_comment.h"
#include "core/book/flow_para.h"
#include "core/settings/language_ids.h"

namespace Book {

namespace {

void AppendPlainBlock(List& blocks, Flow* element, const LanguageSet& languages) {
    auto* block = new BookBlock(0);
    block->SetElement(element);
    block->languages = languages;
    blocks.Append(reinterpret_cast<int64_t>(block));
}

bool IsErrorParagraph(const Flow* flow) {
    auto* para = dynamic_cast<const FlowPara*>(flow);
    return para && para->isError;
}

}  // namespace

void FlowBook::EmitBookBlocks(List& blocks, bool inlineDiagrams, bool showMessages, bool showComments,
                              LanguageSet languages) {
    DeleteBlocks(blocks);
    if (languages.Contains(kLanguageNeutral)) languages.Add(kLanguageEnglish);
    AppendPlainBlock(blocks, this, languages);
    for (int i = 0; i < ChildCount(); ++i) {
        if (auto* chapter = dynamic_cast<FlowChapter*>(ChildAt(i)))
            EmitChapterBlocks(chapter, blocks, inlineDiagrams, showMessages, showComments, languages);
    }
}

void FlowBook::EmitChapterBlocks(FlowChapter* chapter, List& blocks, bool inlineDiagrams, bool showMessages,
                                 bool showComments, const LanguageSet& languages) {
    AppendPlainBlock(blocks, chapter, languages);
    Flow* previous = nullptr;
    for (int i = 0; i < chapter->ChildCount(); ++i) {
        Flow* e = chapter->ChildAt(i);
        bool comment = dynamic_cast<FlowComment*>(e) != nullptr;
        bool shown = e->GetLanguages().OverlapsOrNeutral(languages) && !(comment && !showComments);
        if (shown) {
            e->PrepareText(languages);
            e->EmitBlocks(blocks, inlineDiagrams, previous, languages);
            bool hasError = false;
            for (int j = 0; j < e->ChildCount(); ++j) hasError = hasError || IsErrorParagraph(e->ChildAt(j));
            if (!e->element.messages.IsEmpty() && !hasError) e->AddChild(e->MakeErrorParagraph());
            previous = e;
        }
        // Notes and messages of an element skipped in this language still show.
        EmitChildBlocks(e, blocks, inlineDiagrams, showMessages, showComments, languages);
    }
}

void FlowBook::EmitChildBlocks(Flow* element, List& blocks, bool inlineDiagrams, bool showMessages,
                               bool showComments, const LanguageSet& languages) {
    for (int i = 0; i < element->ChildCount(); ++i) {
        Flow* c = element->ChildAt(i);
        if (dynamic_cast<FlowComment*>(c) && !showComments) continue;
        if (!showMessages && IsErrorParagraph(c)) continue;
        c->PrepareText(languages);
        c->EmitBlocks(blocks, inlineDiagrams, nullptr, languages);
    }
}

}  // namespace Book
