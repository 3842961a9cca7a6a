// Books made of the real corpus comments (scripts/fetch-sgf-corpus): reading, saving,
// reading the saved text and saving again gives the same bytes, and both readings hand
// the layout the same blocks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/book/book_block.h"
#include "core/book/flow_book.h"
#include "core/book/flow_para.h"
#include "core/settings/language_ids.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "record/record_test_support.h"

namespace {

class FlowBookCorpus : public RecordTest {};

// Follows first sons only, so the comments come from the main line of each game and those in side
// variations are left out. Blank comments are skipped because they would add no paragraph text.
std::vector<std::string> CorpusComments() {
    std::vector<std::string> comments;
    for (const std::string& path : record_test::CorpusFiles()) {
        std::vector<Node*> read = record_test::ReadFile(path);
        for (Node* root : read) {
            for (Node* node = root; node; node = node->FirstSon()) {
                String8 text;
                if (node->GetText(kIdC, text) && !text.IsBlank()) comments.emplace_back(text.Text());
            }
        }
        // The nodes can go now, because each text was copied into a std::string above.
        record_test::FreeGames(read);
    }
    return comments;
}

std::string SavedText(Book::FlowBook* book) {
    String8 text;
    Book::FlowBook::SourceTextOf(book, text);
    return text.Text();
}

// Each block's kind, element type and text, one line each.
std::string EmittedBlocks(Book::FlowBook* book) {
    List blocks;
    LanguageSet languages;
    // Both languages are needed, since some headers below mark their element as German and others
    // as English.
    languages.Add(kLanguageEnglish);
    languages.Add(kLanguageGerman);
    book->EmitBookBlocks(blocks, true, true, true, languages);
    std::string out;
    for (int i = 0; i < blocks.Count(); ++i) {
        Book::BookBlock* block = Book::BlockAt(blocks, i);
        // A block without an element prints type 0. The character after the number is "|" at a
        // page break and a space otherwise, so a lost page break changes the listing too.
        out += std::to_string(block->element ? block->element->element.type : 0) + (block->pageBreak ? "|" : " ");
        if (auto* text = dynamic_cast<Book::BookBlockText*>(block); text && text->GetParagraph())
            out += text->GetParagraph()->Text().Text();
        out += "\n";
    }
    // The blocks belong to this function, and their texts are already copied into the result.
    Book::DeleteBlocks(blocks);
    return out;
}

// Element lines put in front of the comments in turn.
const char* const kCorpusHeaders[] = {"", "::h2\n", "::p style=text\n", "::p_de\n", "::c\n", "::p box=1 align=right\n",
                                      "::h3_en\n", "::p style=normal\n"};

TEST_F(FlowBookCorpus, BooksOfCommentsSaveAndReadBackUnchanged) {
    std::vector<std::string> comments = CorpusComments();
    // With too few comments the comparisons below would pass while checking next to nothing.
    ASSERT_GE(comments.size(), 100u) << "KV_SGF_CORPUS is not set or the corpus is incomplete";
    std::string source = "::book(#corpus) title=\"Comments\"\n\n";
    for (size_t i = 0; i < comments.size(); ++i) {
        // Comments 0 to 39 go to part0 and 40 to 79 to part1, so the chapter IDs stay unique.
        if (i % 40 == 0) source += "::chapter(#part" + std::to_string(i / 40) + ")\n\n";
        // The eight headers repeat in turn. Comment 0 gets no element line, comment 1 becomes an
        // h2, and comment 9 is an h2 again because 9 % 8 is 1.
        source += std::string(kCorpusHeaders[i % (sizeof kCorpusHeaders / sizeof kCorpusHeaders[0])]) + comments[i] +
                  "\n\n";
    }
    std::unique_ptr<Book::FlowBook> first(Book::FlowBook::ReadText(source.c_str()));
    ASSERT_NE(first, nullptr);
    std::string saved = SavedText(first.get());
    std::unique_ptr<Book::FlowBook> second(Book::FlowBook::ReadText(saved.c_str()));
    ASSERT_NE(second, nullptr);
    // The saved text is compared with the text saved after reading it back, not with the source
    // put together above, because saving may write the same book in another form.
    EXPECT_EQ(SavedText(second.get()), saved);
    std::string blocks = EmittedBlocks(first.get());
    EXPECT_EQ(EmittedBlocks(second.get()), blocks);
    // Guards against two listings that are equal only because both are empty.
    EXPECT_GT(blocks.size(), comments.size());
}

}  // namespace
