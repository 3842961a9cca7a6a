// The layout blocks of a whole book, in reading order.
#include "core/book/book_block.h"
#include "core/book/flow_book.h"
#include "core/book/flow_chapter.h"
#include "core/book/flow_comment.h"
#include "core/book/flow_para.h"
#include "core/settings/language_ids.h"

namespace Book {

namespace {

// The list holds the address of a BookBlock as an integer, so code that takes an entry out must
// cast it back to that same type. The new block belongs to the list: nothing else here keeps a
// pointer to it, and EmitBookBlocks deletes the old blocks before it fills the list again.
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
    // The set is a copy, so adding English for a language-neutral request does not reach the
    // caller. The chapters get the widened set too.
    if (languages.Contains(kLanguageNeutral)) languages.Add(kLanguageEnglish);
    AppendPlainBlock(blocks, this, languages);
    for (int64_t value : children) {
        if (auto* chapter = dynamic_cast<FlowChapter*>(OfValue(value)))
            EmitChapterBlocks(chapter, blocks, inlineDiagrams, showMessages, showComments, languages);
    }
}

void FlowBook::EmitChapterBlocks(FlowChapter* chapter, List& blocks, bool inlineDiagrams, bool showMessages,
                                 bool showComments, const LanguageSet& languages) {
    AppendPlainBlock(blocks, chapter, languages);
    Flow* previous = nullptr;
    for (int64_t value : chapter->children) {
        Flow* e = OfValue(value);
        bool comment = dynamic_cast<FlowComment*>(e) != nullptr;
        bool shown = e->GetLanguages().OverlapsOrNeutral(languages) && !(comment && !showComments);
        if (shown) {
            // The text is prepared for the requested languages before the element turns it into
            // blocks.
            e->PrepareText(languages);
            e->EmitBlocks(blocks, inlineDiagrams, previous, languages);
            bool hasError = false;
            // An error paragraph from an earlier run is still among the children, and this search
            // keeps a second one from being added. The new one is a child, so EmitChildBlocks
            // below shows it in the same pass.
            for (int64_t childValue : e->children) hasError = hasError || IsErrorParagraph(OfValue(childValue));
            if (!e->element.messages.IsEmpty() && !hasError) e->AddChild(e->MakeErrorParagraph());
            // Skipped elements do not become previous, so the next element is laid out against the
            // last one that was really emitted.
            previous = e;
        }
        // Notes and messages of an element skipped in this language still show.
        EmitChildBlocks(e, blocks, inlineDiagrams, showMessages, showComments, languages);
    }
}

void FlowBook::EmitChildBlocks(Flow* element, List& blocks, bool inlineDiagrams, bool showMessages,
                               bool showComments, const LanguageSet& languages) {
    for (int64_t value : element->children) {
        Flow* c = OfValue(value);
        if (dynamic_cast<FlowComment*>(c) && !showComments) continue;
        // The error paragraph stays in the tree when messages are off; it just gives no block.
        if (!showMessages && IsErrorParagraph(c)) continue;
        c->PrepareText(languages);
        // Children are not filtered by language here, and they get no previous element.
        c->EmitBlocks(blocks, inlineDiagrams, nullptr, languages);
    }
}

}  // namespace Book
