// Real text for the book reader: every comment (C) and game comment (GC) of the real
// corpus (scripts/fetch-sgf-corpus) as paragraph blocks, then again with element
// headers and attributes spliced in. Reading never fails, and writing what was read,
// reading it and writing again changes nothing more.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "book/book_source_text.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "record/record_test_support.h"

namespace {

using book_test::ReadSource;
using book_test::RoundTrip;

class BookCorpus : public RecordTest {
protected:
    std::vector<std::string> Comments() {
        std::vector<std::string> comments;
        for (const std::string& path : record_test::CorpusFiles()) {
            std::vector<Node*> read = record_test::ReadFile(path);
            for (Node* root : read) {
                for (Node* node = root; node;) {
                    String8 text;
                    for (int id : {kIdGC, kIdC}) {
                        if (node->GetText(id, text) && !text.IsEmpty()) comments.emplace_back(text.Text());
                    }
                    if (Node* son = node->FirstSon()) {
                        node = son;
                        continue;
                    }
                    while (node != root && node->NextBrother() == nullptr) node = node->Father();
                    node = node == root ? nullptr : node->NextBrother();
                }
            }
            record_test::FreeGames(read);
        }
        return comments;
    }
};

// Headers and attributes put in front of the comments, in turn.
const char* const kHeaders[] = {
    "",
    "::p box=1 ",
    "::h2_de(#c1) ",
    "::dia at=end ca=\"Dia\" ",
    "::prb(#problem) correct=C3 ",
    "::img url=\"pic.png\"\nwidth=half ",
    "::c ",
    "::book\ntitle=\"A Book\"\nauthor=Someone\n",
    "::chapter(#ch) ",
    "::en_de style=indent ",
    "::go mv=c3d4 pb=\"Black\" ",
};

TEST_F(BookCorpus, CommentsReadAndWriteToAFixpoint) {
    std::vector<std::string> comments = Comments();
    ASSERT_GE(comments.size(), 300u) << "KV_SGF_CORPUS is not set or the corpus is incomplete";

    std::string plain;
    for (const std::string& c : comments) plain += c + "\n\n";
    std::string first = RoundTrip(plain);
    std::string second = RoundTrip(first);
    EXPECT_EQ(second, first);

    std::string spliced;
    size_t i = 0;
    for (const std::string& c : comments) {
        const char* header = kHeaders[i++ % (sizeof kHeaders / sizeof kHeaders[0])];
        // An attribute in the middle of the text, after the first blank there.
        std::string text = c;
        size_t blank = text.find(' ', text.size() / 2);
        if (blank != std::string::npos) text.insert(blank, " scale=1.5 ");
        spliced += std::string(header) + text + "\n\n";
    }
    book_test::Elements elements = ReadSource(spliced);
    ASSERT_GE(elements.size(), comments.size());
    for (const auto& e : elements) ASSERT_TRUE(e->type >= 1 && e->type <= 20);
    first = book_test::WriteElements(elements);
    second = RoundTrip(first);
    EXPECT_EQ(RoundTrip(second), second);
}

}  // namespace
