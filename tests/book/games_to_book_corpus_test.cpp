// Every game of the real corpus (scripts/fetch-sgf-corpus) made into a book, one book a
// game and one book of all of them: the games come back byte for byte, a saved book
// reads back into the same chapters and elements and saves to the same text, GNU Go
// loads every diagram's record with the same stones as the diagram's setup, each
// main-line diagram ends on GNU Go's position of the game at its last move, and every
// number it prints is the game's. Some games are read a second time with a commented
// pair of passes in the middle of their main line, and some (every one with handicap
// stones among them) with set-up after the root: the handicap stones, or the position
// after the first ten moves, in a node of their own after the root, a stone taken away
// and one added in the middle of the main line. GNU Go takes no stone away, so it
// replays such a line from a record of the position at each change.
// Read back, every diagram draws the same stones and moves.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "book/game_book_read_back.h"
#include "book/game_book_setup_records.h"
#include "core/board/go_move.h"
#include "core/board/playout_board.h"
#include "core/book/go_data.h"
#include "core/board/point.h"
#include "core/board/point_text.h"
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

// Each main-line diagram with moves against the game: its last position is GNU Go's
// position before the move after its last one (GNU Go counts passes as moves), and the
// numbers it prints are the game's. Answers the numbers checked.
// The number of the main line's first move onto an occupied point (a few old records
// replay stones at their end); past it GNU Go and a book's diagrams play different games.
int FirstMoveOnAStone(Node* root) {
    PlayoutBoard board(Book::ClampBoardSize(root->GetInt(kIdSZ)));
    board.koPoint = 0;
    for (Node* n = root; n; n = n->FirstSon()) {
        if (n->HasMove()) {
            const Point p = n->MovePoint();
            if (IsOnBoard(p, board.BoardSize())) {
                if (!board.IsEmpty(p)) return n->MoveNumber(false, true);
                board.PlayIgnoringKo(PlayoutMove(p, n->Move().GetPlayer()));
            } else {
                board.PlayIgnoringKo(PlayoutMove(kPass, n->Move().GetPlayer()));
            }
        }
        n->ApplySetupToPlayoutBoard(board);
    }
    return 1 << 30;
}

// GNU Go's stones of one colour as a set of GTP vertices.
std::set<std::string> GnuGoStones(GtpProcess& engine, int color) {
    return AnswerVertices(engine.Ask(color == kBlack ? "list_stones black" : "list_stones white").text);
}

std::string SgfPoint(Point p) {
    String8 text;
    AppendSgfPoint(p, 4, text);
    return text.Text();
}

// The records GNU Go replays a main line from, each with the game's number of its first
// move: the game itself, and from every node after the root that adds or takes away
// stones, a record whose root holds the position there and the moves that follow (GNU Go
// takes no stone away). Past a node that also holds a move, nothing is checked: `limit`.
struct GnuGoRecord {
    int first;
    std::string file;
};

std::vector<GnuGoRecord> GnuGoRecordsOf(GtpProcess& engine, const TempFolder& folder, const std::string& gameFile,
                                        Node* root, int& limit) {
    std::vector<GnuGoRecord> records{{1, gameFile}};
    const int size = Book::ClampBoardSize(root->GetInt(kIdSZ));
    int number = 0;
    for (Node* n = root->FirstSon(); n; n = n->FirstSon()) {
        if (n->HasMove()) number = n->MoveNumber(false, true);
        if (!n->HasProperty(kIdAB) && !n->HasProperty(kIdAW) && !n->HasProperty(kIdAE)) continue;
        if (n->HasMove()) {
            limit = std::min(limit, number - 1);
            break;
        }
        const GnuGoRecord& before = records.back();
        if (!engine.Ask("loadsgf " + before.file + " " + std::to_string(number - before.first + 2)).ok) {
            ADD_FAILURE() << "GNU Go does not load " << before.file;
            limit = std::min(limit, number);
            break;
        }
        std::set<std::string> stones[2] = {GnuGoStones(engine, kBlack), GnuGoStones(engine, kWhite)};
        List points;
        const int changes[][2] = {{kIdAE, 0}, {kIdAB, kBlack}, {kIdAW, kWhite}};
        for (const auto& change : changes) {
            n->GetPointList(change[0], points);
            for (int64_t p : points) {
                const std::string vertex = GtpVertex(Point(p), size);
                stones[0].erase(vertex);
                stones[1].erase(vertex);
                if (change[1] != 0) stones[change[1] - 1].insert(vertex);
            }
        }
        std::string sgf = "(;GM[1]FF[4]SZ[" + std::to_string(size) + "]";
        for (int c : {kBlack, kWhite}) {
            std::string list;
            for (Point p = 1; p <= LastPoint(size); ++p)
                if (IsOnBoard(p, size) && stones[c - 1].count(GtpVertex(p, size))) list += "[" + SgfPoint(p) + "]";
            if (!list.empty()) sgf += (c == kBlack ? "AB" : "AW") + list;
        }
        for (Node* m = n->FirstSon(); m; m = m->FirstSon()) {
            if (!m->HasMove()) continue;
            const Point p = m->MovePoint();
            sgf += std::string(m->Move().GetPlayer() == kBlack ? ";B[" : ";W[") +
                   (IsOnBoard(p, size) ? SgfPoint(p) : std::string()) + "]";
        }
        const std::string name = "setup-" + std::to_string(records.size()) + ".sgf";
        records.push_back({number + 1, folder.Write(name.c_str(), sgf + ")")});
    }
    return records;
}

int ExpectMainLineIsTheGames(GtpProcess& engine, const TempFolder& folder, const std::string& gameFile, Node* root,
                             FlowBook& book, int& diagramsChecked) {
    const std::map<int, Point> game = game_book_test::MainLineMoves(root);
    int limit = FirstMoveOnAStone(root) - 1;
    const std::vector<GnuGoRecord> records = GnuGoRecordsOf(engine, folder, gameFile, root, limit);
    int numbers = 0;
    for (Book::FlowDiagram* d : game_book_test::DiagramsOfBook(book)) {
        if (!game_book_test::IsMainLineDiagram(*d) || d->goDiagram.moves.IsEmpty()) continue;
        const Book::GoDiagram& g = d->goDiagram;
        const int last = g.firstMoveNumber + g.moves.Count() - 1;
        if (last > limit) continue;
        SCOPED_TRACE("main-line diagram of moves " + std::to_string(g.firstMoveNumber) + "-" + std::to_string(last));
        numbers += game_book_test::ExpectNumbersAreTheGames(*d, game);
        BWSet stones;
        int color = 0, ko = 0;
        g.PositionAfter(g.moves.Count() + 1, nullptr, stones, color, ko);
        const int size = g.BoardSizeForPlay();
        // The record that holds the diagram's last move.
        const GnuGoRecord* record = &records.front();
        for (const GnuGoRecord& r : records)
            if (r.first <= last) record = &r;
        EXPECT_TRUE(engine.Ask("loadsgf " + record->file + " " + std::to_string(last - record->first + 2)).ok);
        for (int c : {kBlack, kWhite}) {
            std::set<std::string> ours;
            for (Point p = 1; p <= LastPoint(size); ++p)
                if (IsOnBoard(p, size) && stones[c - 1].Contains(p)) ours.insert(GtpVertex(p, size));
            EXPECT_EQ(GnuGoStones(engine, c), ours);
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

// Every diagram given a part of the board holds on it the stones its set-up adds or
// takes away. Answers the number of such diagrams of variations.
int ExpectPartsHoldTheirSetup(FlowBook& book) {
    int variations = 0;
    for (Book::FlowDiagram* d : game_book_test::DiagramsOfBook(book)) {
        const PointRect& part = d->goDiagram.viewRect;
        if (part.IsEmpty() || (d->addBlack.IsEmpty() && d->addWhite.IsEmpty() && d->removePoints.IsEmpty())) continue;
        variations += d->goDiagram.displayMode == 1;
        for (const List* points : {&d->addBlack, &d->addWhite, &d->removePoints})
            for (int64_t p : *points) EXPECT_TRUE(part.Contains(Point(p))) << "set-up point " << p;
    }
    return variations;
}

// The diagrams of the book: each one's record loads in GNU Go with the diagram's setup.
void ExpectGnuGoLoadsDiagrams(GtpProcess& engine, const TempFolder& folder, FlowBook& book, int& checked) {
    const std::vector<Book::FlowDiagram*> diagrams = game_book_test::DiagramsOfBook(book);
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

// Every this many files, other ones than those with passes, and every file with handicap
// stones, the games are read again with set-up after the root.
constexpr size_t kSetupVariantEvery = 20;

bool HasSetupVariant(size_t index, bool handicap) {
    return handicap || (index / kCorpusParts) % (kSetupVariantEvery / kCorpusParts) == 1;
}

enum class Variant { kAsRead, kPasses, kSetup };

TEST_P(GamesToBookCorpusPart, EveryGameBecomesABookAndStaysUnchanged) {
    const std::vector<std::string> files = record_test::CorpusFiles();
    ASSERT_GE(files.size(), 600u) << "KV_SGF_CORPUS is not set or the corpus is incomplete";
    GtpProcess engine({kGnuGoForBooks, "--mode", "gtp", "--level", "0"});
    ASSERT_TRUE(engine.IsRunning());
    TempFolder folder;
    int checked = 0, mainLine = 0, numbers = 0, withPasses = 0, withSetup = 0, setupInVariations = 0;
    for (size_t f = size_t(GetParam()); f < files.size(); f += kCorpusParts) {
        const std::string& path = files[f];
        bool handicap = false;
        for (Variant variant : {Variant::kAsRead, Variant::kPasses, Variant::kSetup}) {
            if (variant == Variant::kPasses && !HasPassVariant(f, path)) continue;
            if (variant == Variant::kSetup && !HasSetupVariant(f, handicap)) continue;
            std::vector<Node*> read = record_test::ReadFile(path);
            for (Node* root : read) {
                SCOPED_TRACE(path + (variant == Variant::kPasses  ? " with passes after move 37"
                                     : variant == Variant::kSetup ? " with set-up after the root"
                                                                  : ""));
                if (variant == Variant::kAsRead) handicap = handicap || root->HasProperty(kIdAB);
                if (variant == Variant::kPasses) {
                    if (!InsertCommentedPasses(root, 37)) continue;
                    ++withPasses;
                }
                if (variant == Variant::kSetup) {
                    if (!game_book_test::MakeSetupAfterTheRoot(root)) continue;
                    ++withSetup;
                }
                const std::string before = record_test::WriteText(root);
                std::unique_ptr<FlowBook> book = BookOfGames({root});
                EXPECT_EQ(record_test::WriteText(root), before);
                ASSERT_EQ(book->ChildCount(), 1);
                EXPECT_STREQ(book->ChildAt(0)->element.id.Text(), "ch1");
                ExpectSavedTextIsAFixpoint(*book);
                EXPECT_EQ(game_book_test::ReadBackDifference(*book), "");
                const std::string gameFile = folder.Write("game.sgf", before);
                numbers += ExpectMainLineIsTheGames(engine, folder, gameFile, root, *book, mainLine);
                ExpectGnuGoLoadsDiagrams(engine, folder, *book, checked);
                setupInVariations += ExpectPartsHoldTheirSetup(*book);
            }
            record_test::FreeGames(read);
        }
        if (HasFailure()) break;
    }
    EXPECT_GE(checked, 600);
    EXPECT_GE(mainLine, 600);
    EXPECT_GE(numbers, 10000);
    EXPECT_GE(withPasses, 3);
    EXPECT_GE(withSetup, 20);
    EXPECT_GE(setupInVariations, 20);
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
