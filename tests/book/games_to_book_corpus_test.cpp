// Every game of the real corpus (scripts/fetch-sgf-corpus) made into a book, one book a
// game and one book of all of them: the games come back byte for byte, a saved book
// reads back into the same chapters and elements and saves to the same text, GNU Go
// loads every diagram's record with the same stones as the diagram's setup, each
// main-line diagram ends on GNU Go's position of the game at its last move, and every
// number it prints is the game's. Some games are read a second time with a commented
// pair of passes in the middle of their main line.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/book/flow_book.h"
#include "core/book/flow_chapter.h"
#include "core/book/flow_diagram.h"
#include "book/book_paragraph_runs.h"
#include "book/game_book_numbers.h"
#include "core/board/go_move.h"
#include "core/board/playout_board.h"
#include "core/book/go_data.h"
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

// The saved text reads back into a book with the same paragraph runs that saves to the
// same text.
void ExpectSavedTextIsAFixpoint(FlowBook& book) {
    String8 saved;
    ASSERT_TRUE(FlowBook::SourceTextOf(&book, saved));
    std::unique_ptr<FlowBook> again(FlowBook::ReadText(saved.Text()));
    ASSERT_NE(again, nullptr);
    book_runs_test::ExpectSameParagraphRuns(book, *again);
    String8 resaved;
    ASSERT_TRUE(FlowBook::SourceTextOf(again.get(), resaved));
    const std::string want = saved.Text(), got = resaved.Text();
    if (got == want) return;
    size_t at = 0;
    while (at < want.size() && at < got.size() && want[at] == got[at]) ++at;
    ADD_FAILURE() << "saved texts differ at " << at << ": " << want.substr(at > 80 ? at - 80 : 0, 200)
                  << "\n-- saved again --\n" << got.substr(at > 80 ? at - 80 : 0, 200);
}

std::vector<Book::FlowDiagram*> DiagramsOf(FlowBook& book) {
    std::vector<Book::FlowDiagram*> diagrams;
    for (int64_t chapter : book.children)
        for (int64_t value : Book::Flow::OfValue(chapter)->children)
            if (auto* d = dynamic_cast<Book::FlowDiagram*>(Book::Flow::OfValue(value))) diagrams.push_back(d);
    return diagrams;
}

// Each main-line diagram with moves against the game: its last position is GNU Go's
// position before the move after its last one (GNU Go counts passes as moves), and the
// numbers it prints are the game's. Answers the numbers checked.
// The number of the main line's first move onto an occupied point (a few old records
// replay stones at their end); past it GNU Go and a book's diagrams play different games.
int FirstMoveOnAStone(Node* root) {
    PlayoutBoard board(Book::ClampBoardSize(root->GetInt(kIdSZ)));
    root->SetupBoard(board);
    for (Node* n = root; n; n = n->FirstSon()) {
        if (!n->HasMove()) continue;
        const Point p = n->MovePoint();
        if (IsOnBoard(p, board.BoardSize())) {
            if (!board.IsEmpty(p)) return n->MoveNumber(false, true);
            board.PlayIgnoringKo(PlayoutMove(p, n->Move().GetPlayer()));
        } else {
            board.PlayIgnoringKo(PlayoutMove(kPass, n->Move().GetPlayer()));
        }
    }
    return 1 << 30;
}

int ExpectMainLineIsTheGames(GtpProcess& engine, const std::string& gameFile, Node* root, FlowBook& book,
                             int& diagramsChecked) {
    const std::map<int, Point> game = game_book_test::MainLineMoves(root);
    const int firstOnAStone = FirstMoveOnAStone(root);
    int numbers = 0;
    for (Book::FlowDiagram* d : DiagramsOf(book)) {
        if (!game_book_test::IsMainLineDiagram(*d) || d->goDiagram.moves.IsEmpty()) continue;
        const Book::GoDiagram& g = d->goDiagram;
        const int last = g.firstMoveNumber + g.moves.Count() - 1;
        if (last >= firstOnAStone) continue;
        SCOPED_TRACE("main-line diagram of moves " + std::to_string(g.firstMoveNumber) + "-" + std::to_string(last));
        numbers += game_book_test::ExpectNumbersAreTheGames(*d, game);
        BWSet stones;
        int color = 0, ko = 0;
        g.PositionAfter(g.moves.Count() + 1, nullptr, stones, color, ko);
        const int size = g.BoardSizeForPlay();
        EXPECT_TRUE(engine.Ask("loadsgf " + gameFile + " " + std::to_string(last + 1)).ok);
        for (int c : {kBlack, kWhite}) {
            std::set<std::string> ours;
            for (Point p = 1; p <= LastPoint(size); ++p)
                if (IsOnBoard(p, size) && stones[c - 1].Contains(p)) ours.insert(GtpVertex(p, size));
            EXPECT_EQ(AnswerVertices(engine.Ask(c == kBlack ? "list_stones black" : "list_stones white").text), ours);
        }
        ++diagramsChecked;
    }
    return numbers;
}

// Two passes after the main line's move `after`, the first one commented: the colours
// still alternate. False when the main line is too short.
bool InsertCommentedPasses(Node* root, int after) {
    Node* n = root->FirstSon();
    while (n && !(n->HasMove() && n->MoveNumber(false, false) == after)) n = n->FirstSon();
    if (!n || !n->FirstSon() || !n->FirstSon()->HasMove()) return false;
    const StoneColor mover = n->Move().GetPlayer();
    Node* second = n->FirstSon()->InsertFather();
    second->SetMove(GoMove(kPass, mover), false);
    Node* first = second->InsertFather();
    first->SetMove(GoMove(kPass, StoneColor(mover ^ 3)), false);
    first->SetText(kIdC, String8("A pass, and a pass back."));
    return true;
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

// Every this many files, and always for the record with a variation that begins by
// removing stones, the games are read again with passes inserted.
constexpr size_t kPassVariantEvery = 40;

bool HasPassVariant(size_t index, const std::string& path) {
    return (index / kCorpusParts) % (kPassVariantEvery / kCorpusParts) == 0 ||
           path.find("seigen-minoru.sgf") != std::string::npos;
}

TEST_P(GamesToBookCorpusPart, EveryGameBecomesABookAndStaysUnchanged) {
    const std::vector<std::string> files = record_test::CorpusFiles();
    ASSERT_GE(files.size(), 600u) << "KV_SGF_CORPUS is not set or the corpus is incomplete";
    GtpProcess engine({kGnuGoForBooks, "--mode", "gtp", "--level", "0"});
    ASSERT_TRUE(engine.IsRunning());
    TempFolder folder;
    int checked = 0, mainLine = 0, numbers = 0, withPasses = 0;
    for (size_t f = size_t(GetParam()); f < files.size(); f += kCorpusParts) {
        const std::string& path = files[f];
        for (bool passes : {false, true}) {
            if (passes && !HasPassVariant(f, path)) continue;
            std::vector<Node*> read = record_test::ReadFile(path);
            for (Node* root : read) {
                SCOPED_TRACE(path + (passes ? " with passes after move 37" : ""));
                if (passes) {
                    if (!InsertCommentedPasses(root, 37)) continue;
                    ++withPasses;
                }
                const std::string before = record_test::WriteText(root);
                std::unique_ptr<FlowBook> book = BookOfGames({root});
                EXPECT_EQ(record_test::WriteText(root), before);
                ASSERT_EQ(book->ChildCount(), 1);
                EXPECT_STREQ(book->ChildAt(0)->element.id.Text(), "ch1");
                ExpectSavedTextIsAFixpoint(*book);
                const std::string gameFile = folder.Write("game.sgf", before);
                numbers += ExpectMainLineIsTheGames(engine, gameFile, root, *book, mainLine);
                ExpectGnuGoLoadsDiagrams(engine, folder, *book, checked);
            }
            record_test::FreeGames(read);
        }
        if (HasFailure()) break;
    }
    EXPECT_GE(checked, 600);
    EXPECT_GE(mainLine, 600);
    EXPECT_GE(numbers, 10000);
    EXPECT_GE(withPasses, 3);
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
    ExpectSavedTextIsAFixpoint(*book);
    record_test::FreeGames(all);
}

}  // namespace
