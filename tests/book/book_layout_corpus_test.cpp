// Books written from the commented games of the corpus (scripts/fetch-sgf-corpus): the
// game as "::go sgf=...", a "::dia" for every 50 moves and the node comments as
// paragraphs, laid out with the deterministic back end in 1, 2, 3 and 6 columns at
// font sizes 12, 20 and 36. Every block that counts as a position shows, in order;
// frames stay inside their page and column and do not overlap; every page's position
// leads back to that page. The "::dia" elements are laid out as the book's own diagram
// blocks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "book/book_layout_test_support.h"
#include "book/book_source_text.h"
#include "core/book/book_attribute.h"
#include "core/book/flow_diagram.h"
#include "core/book/go_diagram.h"
#include "core/book/lumbook_section.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "record/record_test_support.h"
#include "support/shipped_texts.h"

namespace {

using namespace book_layout_test;
using Book::BookBlock;
using Book::BookFrame;
using Book::LumbookFormat;

class BookLayoutCorpus : public RecordTest {
protected:
    ShippedTexts texts;  // the figures' captions
};

// The game as a go element line, quoted by the book's own writer. A blank line would end
// the element, so the SGF text keeps none.
std::string GoElementOfGame(Node* root) {
    std::string sgf, text = record_test::WriteText(root);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        if (line.find_first_not_of(" \t\r") != std::string::npos) sgf += line + "\n";
        start = end + 1;
    }
    Book::BookElement element(Book::kElementGo);
    element.attributes.SetText(Book::kAttrSgf, String8(sgf.c_str()));
    return book_test::WriteElement(element);
}

// A comment as paragraph text: no line may open an element.
std::string CommentText(const String8& comment) {
    std::string out;
    bool lineStart = true;
    for (char c : std::string(comment.Text())) {
        if (lineStart && c == ':') continue;
        out += c;
        lineStart = c == '\n';
    }
    return out;
}

struct GameBook {
    std::string source;
    int diagrams = 0;  // "::dia" elements written
};

// Null when the game has no comment.
std::unique_ptr<GameBook> BookOfGame(Node* root, int number) {
    auto game = std::make_unique<GameBook>();
    std::vector<Node*> moves;
    std::vector<std::pair<int, std::string>> comments;  // after how many moves
    for (Node* node = root; node; node = node->FirstSon()) {
        if (node->HasMove() && node->MovePoint() != kPass) moves.push_back(node);
        String8 text;
        if (node->GetText(kIdC, text) && !text.IsBlank()) comments.emplace_back(int(moves.size()), CommentText(text));
    }
    if (comments.empty()) return nullptr;
    std::string& s = game->source;
    s = "::book(#game" + std::to_string(number) + ")\n\n::chapter(#moves)" + GoElementOfGame(root) + "\n\n";
    size_t next = 0;
    for (size_t start = 0; start < moves.size() || next < comments.size(); start += 50) {
        size_t end = std::min(moves.size(), start + 50);
        for (; next < comments.size() && size_t(comments[next].first) <= end; ++next)
            s += comments[next].second + "\n\n";
        if (start >= moves.size()) continue;
        s += "::dia at=" + std::to_string(start + 1) + " to=" + std::to_string(end) + "\n\n";
        ++game->diagrams;
    }
    return game;
}

// The book's diagram blocks: one per "::dia", each of its diagram element, with the
// element's moves.
void CheckDiagramBlocks(const FixedMetricsBookLayout& layout, const GameBook& game) {
    int count = 0;
    for (int64_t value : layout.blocks) {
        auto* block = dynamic_cast<Book::BookBlockDiagram*>(reinterpret_cast<BookBlock*>(value));
        if (!block) continue;
        ++count;
        Book::FlowDiagram* element = block->GetFlowDiagram();
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(block->diagram, &element->goDiagram);
        EXPECT_GT(element->goDiagram.moves.Count(), 0);
        EXPECT_STREQ(element->element.messages.Text(), "");
    }
    EXPECT_EQ(count, game.diagrams);
}

bool IsAside(const BookFrame* frame) {
    return dynamic_cast<const Book::BookFrameBox*>(frame) || dynamic_cast<const Book::BookFrameImageBullet*>(frame);
}

// The frame's rectangle in its page's own coordinates.
KvRect OnPage(const LumbookFormat& f, int page, const BookFrame* frame) {
    KvRect r = frame->rect;
    bool inStrip = dynamic_cast<const Book::BookFrameDiagram*>(frame) ||
                   dynamic_cast<const Book::BookFrameImage*>(frame) || dynamic_cast<const Book::BookFrameCaption*>(frame);
    if (inStrip && f.ColumnCount() >= 2) r.x -= page * f.pageWidth;
    return r;
}

void CheckLayout(FixedMetricsBookLayout& layout, const LumbookFormat& f, int& diagramFrames) {
    std::vector<BookBlock*> expected, shown;
    for (int s = 0; s < layout.SectionCount(); ++s)
        for (BookBlock* block : layout.SectionAt(s)->blocks)
            if (block->countsAsPosition) expected.push_back(block);
    const int pages = layout.PageCount();
    for (int page = 1; page <= pages; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        List frames;
        layout.GetPageFrames(page, 0, frames);
        int index = 0;
        Book::LumbookSection* section = layout.SectionOfPage(page, index);
        std::vector<std::pair<KvRect, const BookFrame*>> placed;
        for (int64_t value : frames) {
            auto* frame = reinterpret_cast<BookFrame*>(value);
            if (IsAside(frame)) continue;
            if (frame->block->countsAsPosition && (shown.empty() || shown.back() != frame->block))
                shown.push_back(frame->block);
            if (dynamic_cast<Book::BookFrameDiagram*>(frame)) ++diagramFrames;
            KvRect r = OnPage(f, index, frame);
            EXPECT_GE(r.x, 0);
            EXPECT_GE(r.y, 0);
            EXPECT_LE(r.Right(), f.pageWidth);
            EXPECT_LE(r.Bottom(), f.pageHeight);
            int column = ColumnOf(f, index, frame) % f.ColumnCount();
            KvRect col = f.GetColumnRect(column);
            int slack = dynamic_cast<Book::BookFrameCaption*>(frame) ? f.margin : 0;
            EXPECT_GE(r.x, col.x - slack);
            EXPECT_LE(r.Right(), col.Right() + slack);
            EXPECT_GE(r.y, col.y);
            EXPECT_LE(r.Bottom(), col.Bottom());
            for (const auto& [other, otherFrame] : placed)
                EXPECT_FALSE(r.Intersects(other)) << "frames of " << frame->block << " and " << otherFrame->block;
            placed.emplace_back(r, frame);
        }
        EXPECT_EQ(layout.PageOf(layout.PositionOfPage(page)), page);
        (void)section;
    }
    EXPECT_EQ(shown, expected);
}

TEST_F(BookLayoutCorpus, GamesLaidOutInColumnsAndFontSizes) {
    const std::vector<std::string> files = record_test::CorpusFiles();
    ASSERT_GE(files.size(), 100u) << "KV_SGF_CORPUS is not set or the corpus is incomplete";
    int books = 0, diagramFrames = 0, textFrames = 0;
    for (size_t i = 0; i < files.size(); ++i) {
        std::vector<Node*> read = record_test::ReadFile(files[i]);
        std::unique_ptr<GameBook> game = read.empty() ? nullptr : BookOfGame(read[0], int(i));
        record_test::FreeGames(read);
        if (!game) continue;
        SCOPED_TRACE(files[i]);
        ++books;
        LaidOutBook b(game->source);
        ASSERT_NE(b.book, nullptr);
        CheckDiagramBlocks(*b.layout, *game);
        for (int columns : {1, 2, 3, 6}) {
            for (int fontSize : {12, 20, 36}) {
                SCOPED_TRACE(std::to_string(columns) + " columns, font " + std::to_string(fontSize));
                // Tall pages: the longest captions of six columns at font 36 take most
                // of a column.
                LumbookFormat f = Format(columns, fontSize, 1200, 1600);
                f.hasHeader = f.hasFooter = true;
                f.headerHeight = 20;
                f.footerHeight = 36;
                f.compact = fontSize == 20;  // the compact proportions once
                List serials;
                b.layout->SetFormat(f, serials);
                b.layout->RelayoutAll();
                CheckLayout(*b.layout, f, diagramFrames);
                textFrames += b.layout->Count(FixedMetricsBookLayout::kLayoutText);
                if (HasFailure()) return;
            }
        }
    }
    EXPECT_GE(books, 50);  // the corpus holds some 75 commented games
    EXPECT_GT(diagramFrames, books);
    EXPECT_GT(textFrames, books);
}

}  // namespace
