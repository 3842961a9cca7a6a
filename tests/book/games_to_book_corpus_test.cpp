// Every game of the real corpus (scripts/fetch-sgf-corpus) made into a book, one book a
// game and one book of all of them: the games come back byte for byte, the saved book
// reads back into the same chapters and elements, and GNU Go loads every diagram's
// record with the same stones as the diagram's setup.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/book/flow_book.h"
#include "core/book/flow_chapter.h"
#include "core/book/flow_diagram.h"
#include "core/settings/language_ids.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "record/record_test_support.h"
#include "support/gtp_process.h"
#include "support/gtp_stones.h"
#include "support/shipped_texts.h"
#include "support/temp_folder.h"

namespace {

using Book::FlowBook;

const char* const kGnuGoForBooks = "/usr/games/gnugo";

class GamesToBookCorpus : public RecordTest {
protected:
    ShippedTexts texts;
};

std::unique_ptr<FlowBook> BookOfGames(const std::vector<Node*>& games) {
    ListOf<Node> list;
    for (Node* root : games) list.Append(root);
    return std::unique_ptr<FlowBook>(FlowBook::FromGames(list, kLanguageEnglish));
}

// The chapters with their IDs and the types of their elements.
std::string ChapterOutline(const FlowBook& book) {
    std::string out;
    for (int64_t value : book.children) {
        Book::Flow* chapter = Book::Flow::OfValue(value);
        out += std::string(chapter->element.id.Text()) + ":";
        for (int64_t child : chapter->children) out += " " + std::to_string(Book::Flow::OfValue(child)->element.type);
        out += "\n";
    }
    return out;
}

void ExpectSavedBookReadsBack(FlowBook& book) {
    String8 saved;
    FlowBook::SourceTextOf(&book, saved);
    std::unique_ptr<FlowBook> again(FlowBook::ReadText(saved.Text()));
    ASSERT_NE(again, nullptr);
    const std::string want = ChapterOutline(book), got = ChapterOutline(*again);
    if (got == want) return;
    size_t at = 0;
    while (at < want.size() && at < got.size() && want[at] == got[at]) ++at;
    ADD_FAILURE() << "outlines differ at " << at << ": " << want.substr(at > 80 ? at - 80 : 0, 200) << "\n-- read back --\n"
                  << got.substr(at > 80 ? at - 80 : 0, 200);
}

// The diagrams of the book: each one's record loads in GNU Go with the diagram's setup.
void ExpectGnuGoLoadsDiagrams(GtpProcess& engine, const TempFolder& folder, FlowBook& book, int& checked) {
    std::vector<Book::FlowDiagram*> diagrams;
    for (int64_t chapter : book.children)
        for (int64_t value : Book::Flow::OfValue(chapter)->children)
            if (auto* d = dynamic_cast<Book::FlowDiagram*>(Book::Flow::OfValue(value))) diagrams.push_back(d);
    String8 records;
    book.DiagramRecordsText(records);
    std::vector<Node*> loaded = record_test::ReadText(records.Text());
    ASSERT_EQ(loaded.size(), diagrams.size());
    for (size_t i = 0; i < loaded.size(); ++i) {
        SCOPED_TRACE("diagram " + std::to_string(i + 1));
        String8 name;
        loaded[i]->GetText(kIdGN, name);
        EXPECT_EQ(std::string(name.Text()).rfind("DIA_", 0), 0u);
        const Book::GoDiagram& d = diagrams[i]->goDiagram;
        const int size = d.BoardSizeForPlay();
        const std::string file = folder.Write("dia.sgf", record_test::WriteText(loaded[i]));
        ASSERT_TRUE(engine.Ask("loadsgf " + file + " 1").ok);
        for (int color : {kBlack, kWhite}) {
            std::set<std::string> ours;
            for (Point p = 1; p <= LastPoint(size); ++p)
                if (d.setup[color - 1].Contains(p)) ours.insert(GtpVertex(p, size));
            EXPECT_EQ(AnswerVertices(engine.Ask(color == kBlack ? "list_stones black" : "list_stones white").text),
                      ours);
        }
        ++checked;
    }
    record_test::FreeGames(loaded);
}

// The corpus in four parts, each its own test case so that the shards share the GNU Go
// work: every game's book, its bytes after, and its diagrams in GNU Go.
constexpr int kCorpusParts = 4;

class GamesToBookCorpusPart : public GamesToBookCorpus, public ::testing::WithParamInterface<int> {};

TEST_P(GamesToBookCorpusPart, EveryGameBecomesABookAndStaysUnchanged) {
    const std::vector<std::string> files = record_test::CorpusFiles();
    ASSERT_GE(files.size(), 600u) << "KV_SGF_CORPUS is not set or the corpus is incomplete";
    GtpProcess engine({kGnuGoForBooks, "--mode", "gtp", "--level", "0"});
    ASSERT_TRUE(engine.IsRunning());
    TempFolder folder;
    int checked = 0;
    for (size_t f = size_t(GetParam()); f < files.size(); f += kCorpusParts) {
        const std::string& path = files[f];
        std::vector<Node*> read = record_test::ReadFile(path);
        for (Node* root : read) {
            SCOPED_TRACE(path);
            const std::string before = record_test::WriteText(root);
            std::unique_ptr<FlowBook> book = BookOfGames({root});
            EXPECT_EQ(record_test::WriteText(root), before);
            ASSERT_EQ(book->ChildCount(), 1);
            EXPECT_STREQ(book->ChildAt(0)->element.id.Text(), "ch1");
            ExpectGnuGoLoadsDiagrams(engine, folder, *book, checked);
        }
        record_test::FreeGames(read);
        if (HasFailure()) break;
    }
    EXPECT_GE(checked, 600);
}

INSTANTIATE_TEST_SUITE_P(Parts, GamesToBookCorpusPart, ::testing::Range(0, kCorpusParts));

TEST_F(GamesToBookCorpus, AllGamesMakeOneBookThatReadsBack) {
    std::vector<Node*> all;
    std::vector<std::string> before;
    for (const std::string& path : record_test::CorpusFiles()) {
        for (Node* root : record_test::ReadFile(path)) {
            all.push_back(root);
            before.push_back(record_test::WriteText(root));
        }
    }
    ASSERT_GE(all.size(), 600u) << "KV_SGF_CORPUS is not set or the corpus is incomplete";
    std::unique_ptr<FlowBook> book = BookOfGames(all);
    EXPECT_EQ(book->ChildCount(), int(all.size()));
    for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(record_test::WriteText(all[i]), before[i]);
    ExpectSavedBookReadsBack(*book);
    record_test::FreeGames(all);
}

}  // namespace
