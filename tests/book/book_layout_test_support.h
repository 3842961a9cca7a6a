#pragma once
// Shared helpers of the book layout tests: a book read from source with a deterministic
// back end over it, formats, and where frames stand.

#include <memory>
#include <string>
#include <vector>

#include "core/book/book_block.h"
#include "core/book/book_frame.h"
#include "core/book/flow_book.h"
#include "core/book/lumbook_format.h"
#include "core/book/lumbook_page.h"
#include "core/book/paragraph.h"
#include "core/settings/language_ids.h"
#include "support/fixed_metrics_book_layout.h"

namespace book_layout_test {

inline LanguageSet English() {
    LanguageSet set;
    set.Add(kLanguageEnglish);
    return set;
}

// Pages of width × height, no header or footer bands, vertical margin 30, margin 20.
inline Book::LumbookFormat Format(int columns, int fontSize, int width = 600, int height = 400) {
    Book::LumbookFormat f;
    f.pageWidth = width;
    f.pageHeight = height;
    f.SetColumns(columns);
    f.fontSize = fontSize;
    f.fontName.SetText("Georgia");
    f.margin = 20;
    f.verticalMargin = 30;
    f.hasHeader = false;
    f.hasFooter = false;
    f.figureSpacing = 10;
    return f;
}

// n words of four letters, blank separated.
inline std::string Words(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += i == 0 ? "word" : " word";
    return text;
}

// A book read from its source with the deterministic back end over it (English).
struct LaidOutBook {
    explicit LaidOutBook(const std::string& source, bool withInlineDiagrams = false)
        : book(Book::FlowBook::ReadText(source.c_str())),
          layout(std::make_unique<FixedMetricsBookLayout>(book.get(), withInlineDiagrams, true, false, English())) {}
    std::vector<Book::BookBlock*> Blocks() const {
        std::vector<Book::BookBlock*> out;
        for (int64_t value : layout->blocks) out.push_back(reinterpret_cast<Book::BookBlock*>(value));
        return out;
    }
    // The text block whose paragraph starts with the text.
    Book::BookBlockText* TextBlock(const char* start) const {
        for (Book::BookBlock* block : Blocks()) {
            auto* text = dynamic_cast<Book::BookBlockText*>(block);
            if (text && text->GetParagraph() && text->GetParagraph()->Text().StartsWith(start, true)) return text;
        }
        return nullptr;
    }
    // The first block of the element with that ID.
    Book::BookBlock* BlockOf(const char* id) const {
        for (Book::BookBlock* block : Blocks())
            if (block->element && block->element->element.id == String8(id)) return block;
        return nullptr;
    }
    std::unique_ptr<Book::FlowBook> book;
    std::unique_ptr<FixedMetricsBookLayout> layout;
};

struct PlacedFrame {
    int page;
    int column;  // counted over all pages
    Book::BookFrame* frame;
};

// The column a frame stands in: text, box and bullet frames hold x within their page,
// figures and captions in the strip of the section's pages.
inline int ColumnOf(const Book::LumbookFormat& f, int page, const Book::BookFrame* frame) {
    int n = f.ColumnCount();
    int x = frame->rect.x;
    bool inStrip = dynamic_cast<const Book::BookFrameDiagram*>(frame) ||
                   dynamic_cast<const Book::BookFrameImage*>(frame) ||
                   dynamic_cast<const Book::BookFrameCaption*>(frame);
    if (inStrip && n >= 2) x -= page * f.pageWidth;
    for (int c = n - 1; c >= 0; --c)
        if (x >= f.GetColumnRect(c).x - f.margin) return page * n + c;
    return page * n;
}

template <typename PageList>
std::vector<PlacedFrame> FramesOf(const Book::LumbookFormat& f, const PageList& pages, const Book::BookBlock* block) {
    std::vector<PlacedFrame> out;
    for (size_t p = 0; p < pages.size(); ++p)
        for (const auto& frame : pages[p]->frames)
            if (!block || frame->block == block) out.push_back({int(p), ColumnOf(f, int(p), frame.get()), frame.get()});
    return out;
}

}  // namespace book_layout_test
