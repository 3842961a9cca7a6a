// Go position elements: positions from attributes, from an SGF text or from a base
// element at a move, their messages, game information and storing back.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/base/file_stream.h"
#include "core/board/point.h"
#include "core/book/book_attribute.h"
#include "core/book/flow_book.h"
#include "core/book/flow_chapter.h"
#include "core/book/flow_diagram.h"
#include "core/book/flow_go_data.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "core/tree/text_property.h"
#include "record/record_test_support.h"

namespace {

using Book::FlowBook;
using Book::FlowGoData;

// Reads ::go elements from source text and checks the position, the messages and the text each is
// stored as. Read wraps the elements in one book and chapter and replaces the fixture's book, so
// pointers from an earlier Go call end with it; Go needs a Read first. Stored runs StoreAttributes
// before it writes, and so changes the element it prints. Stones and moves are compared as board
// coordinates built by PointsText. Later tests also build positions from game records or other
// elements directly and look for the base they come from.
class FlowGoDataTest : public RecordTest {
protected:
    // Reads the elements into one chapter of a book.
    FlowBook* Read(const std::string& elements) {
        book.reset(FlowBook::ReadText(("::book(#b)\n\n::chapter(#c)\n\n" + elements).c_str()));
        return book.get();
    }
    FlowGoData* Go(const char* id) { return dynamic_cast<FlowGoData*>(book->FindById(String8(id))); }
    static std::string Stored(Book::Flow* flow) {
        flow->StoreAttributes();
        FileStream out(FileStream::kTextOutput);
        flow->element.WriteSource(out);
        out.Flush();
        return out.outputText.Text();
    }
    static std::string Messages(const Book::Flow* flow) { return flow->element.messages.Text(); }

    std::unique_ptr<FlowBook> book;
};

std::string PointsText(const List& points, int size) {
    String8 text;
    for (int64_t p : points) {
        if (!text.IsEmpty()) text.AppendChar(' ');
        text.AppendPoint(int(p), size);
    }
    return text.Text();
}

std::string MovesText(const Book::GoData& data) {
    List points;
    data.GetMovePoints(points);
    return PointsText(points, data.boardSize);
}

// Colours count from 1 and setup from 0. The points come in board order from the top, not in
// playing order: white's moves Q4 and Q16 read "Q16 Q4".
std::string StonesText(const Book::GoData& data, int color) {
    List points;
    data.setup[color - 1].ToList(points);
    return PointsText(points, data.boardSize);
}

TEST_F(FlowGoDataTest, StonesAndMovesFromAttributes) {
    Read("::go(#g) ab=dd,pp aw=dp mv=qd,qq gn=Final pb=X\n");
    FlowGoData* g = Go("g");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(StonesText(*g->position, kBlack), "D16 Q4");
    EXPECT_EQ(StonesText(*g->position, kWhite), "D4");
    EXPECT_EQ(MovesText(*g->position), "R16 R3");
    EXPECT_EQ(g->position->toPlay, kBlack);
    EXPECT_EQ(g->gameInfo.Count(), 2);
    EXPECT_EQ(Messages(g), "");
    // Stones present: the colour to play is always written.
    EXPECT_EQ(Stored(g), "\n\n::go(#g) ab=D16Q4 aw=D4 mv=R16R3 gn=Final pb=X pl=b");
}

// Without a base, "ae" names the points the position's set-up emptied: kept and stored
// back, never taken off the stones "ab" and "aw" give, so any reader draws the same.
TEST_F(FlowGoDataTest, APositionKeepsThePointsItsSetUpEmptied) {
    Read("::go(#g) ab=dd,pp aw=dp ae=aa,dd mv=qd\n\n::go(#h) ab=dd\n");
    FlowGoData* g = Go("g");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(StonesText(*g->position, kBlack), "D16 Q4");
    EXPECT_EQ(StonesText(*g->position, kWhite), "D4");
    EXPECT_EQ(PointsText(g->removePoints, 19), "A19 D16");
    EXPECT_EQ(Messages(g), "");
    const std::string stored = Stored(g);
    EXPECT_NE(stored.find(" ae=A19D16"), std::string::npos) << stored;
    EXPECT_EQ(Stored(Go("h")).find("ae="), std::string::npos);
}

// Positions continuing g1, whose four moves are numbered from 1.
struct BaseCase {
    const char* attributes;
    bool hasBase;
    const char* black;
    const char* white;
    const char* moves;
    const char* message;
};

TEST_F(FlowGoDataTest, PositionsFromABaseAtAMove) {
    // The position stands before move "at": at=2 leaves only D16, and with to=3 the moves 2 and 3
    // follow. With four moves the largest "at" is 5, the board after the last move, and the
    // largest "to" is 4; larger values are reported and lowered to these. In the ab=kk ae=dd case
    // D16 is taken off and L9 added to the stones before move 3. A base that cannot be used is
    // dropped, but "ab" still applies.
    const BaseCase cases[] = {
        {"base=g1 at=2", true, "D16", "", "", ""},
        {"base=g1 at=2 mv=cc", true, "D16", "", "C17", ""},
        {"base=g1 at=end", true, "D16 D4", "Q16 Q4", "", ""},
        {"base=g1 at=0", true, "", "", "", ""},
        {"base=g1 at=1", true, "", "", "", ""},
        {"base=g1 at=6", true, "D16 D4", "Q16 Q4", "", "'at' too large: 6 max: 5"},
        {"base=g1 at=2 to=3", true, "D16", "", "Q4 D4", ""},
        {"base=g1 at=2 to=9", true, "D16", "", "Q4 D4 Q16", "'to' too large: 9 max: 4"},
        {"base=g1 at=3 ab=kk ae=dd", true, "L9", "Q4", "", ""},
        {"base=g1 sz=13 ab=cc", false, "C17", "", "", "board size must be same as base, maybe add base=none"},
        {"base=zz ab=cc", false, "C17", "", "", "refers to non-existent base: zz"},
        {"base=x ab=cc", false, "C17", "", "", "refers to non-existent base: x"},
        {"base=none ab=cc", false, "C17", "", "", ""},
        {"sz=25 ab=cc", false, "C17", "", "", "board size must be 2 to 19"},
        {"sz=1", false, "", "", "", "board size must be 2 to 19"},
    };
    for (const BaseCase& c : cases) {
        SCOPED_TRACE(c.attributes);
        Read(std::string("::go(#g1) mv=dd,pp,dp,pd\n\n::go(#x) ") + c.attributes + "\n");
        FlowGoData* x = Go("x");
        ASSERT_NE(x, nullptr);
        EXPECT_EQ(x->base != nullptr, c.hasBase);
        // A refused size falls back too: sz=13 against the base, 25 and 1 all end as 19.
        EXPECT_EQ(x->position->boardSize, 19);
        EXPECT_EQ(StonesText(*x->position, kBlack), c.black);
        EXPECT_EQ(StonesText(*x->position, kWhite), c.white);
        EXPECT_EQ(MovesText(*x->position), c.moves);
        EXPECT_EQ(Messages(x), c.message);
    }
}

TEST_F(FlowGoDataTest, ABasedPositionIsStoredWithItsBaseAndMove) {
    Read("::go(#g1) mv=dd,pp,dp,pd\n\n::go(#x) base=g1 at=3 ab=kk pb=Y\n\n::go(#y) base=g1 at=2 to=end\n");
    // D16 and Q4 come from the base and are not written again; only the added L9 is.
    EXPECT_EQ(Stored(Go("x")), "\n\n::go(#x) base=g1 at=3 ab=L9 pb=Y");
    // The word "end" is kept, though it stands for move 4 here.
    EXPECT_EQ(Stored(Go("y")), "\n\n::go(#y) base=g1 at=2 to=end");
    EXPECT_EQ(Go("y")->ToInEffect(), 4);
    EXPECT_EQ(Go("y")->AtInEffect(), 2);
}

TEST_F(FlowGoDataTest, AnSgfTextOverridesEveryOtherAttribute) {
    // The record's 9 by 9 board wins over sz=13, so cc is C7 there; in the second element, read on
    // 19 lines, the same letters give C17.
    Read("::go(#s) sz=13 ab=aa mv=kk pb=Attr sgf=\"(;SZ[9]AB[cc]PB[Kim];B[ee];W[gg])\"\n\n"
         "::go(#n) sgf=\"no game here\" ab=cc\n\n"
         "::go(#big) sgf=\"(;SZ[25]AB[cc])\"\n");
    FlowGoData* s = Go("s");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->position->boardSize, 9);
    EXPECT_EQ(StonesText(*s->position, kBlack), "C7");
    EXPECT_EQ(MovesText(*s->position), "E5 G3");
    // The game information is the record's (PB and the root's handicap 0), not the attributes'.
    auto* pb = dynamic_cast<TextProperty*>(s->gameInfo.Find(kIdPB));
    ASSERT_NE(pb, nullptr);
    EXPECT_STREQ(pb->Text().Text(), "Kim");
    EXPECT_NE(Stored(s).find("pb=Kim"), std::string::npos);
    EXPECT_EQ(Stored(s).find("ha="), std::string::npos);
    EXPECT_EQ(Messages(s), "");
    // A text without a game is passed over.
    EXPECT_EQ(StonesText(*Go("n")->position, kBlack), "C17");
    FlowGoData* big = Go("big");
    EXPECT_EQ(Messages(big), "board size must be 2 to 19");
    EXPECT_LE(big->position->boardSize, 19);
}

TEST_F(FlowGoDataTest, AsAnSgfTextWithItsPlaceInTheBook) {
    Read("::go(#g) ab=dd mv=pp,dp pb=Kim\n");
    String8 sgf;
    Go("g")->ToSgfText(sgf);
    std::vector<Node*> read = record_test::ReadText(sgf.Text());
    ASSERT_EQ(read.size(), 1u);
    String8 text;
    EXPECT_TRUE(read[0]->GetText(kIdCP, text));
    // The place is made of the ids that Read gives the book and the chapter.
    EXPECT_STREQ(text.Text(), "b+c");
    EXPECT_TRUE(read[0]->GetText(kIdPB, text));
    EXPECT_STREQ(text.Text(), "Kim");
    // The second node given is the last move, so the position is the root's stone with both moves
    // after it. The nodes are freed only after the checks.
    FlowGoData again(read[0], read[0]->FirstSon()->FirstSon());
    EXPECT_EQ(StonesText(*again.position, kBlack), "D16");
    EXPECT_EQ(MovesText(*again.position), "Q4 D4");
    record_test::FreeGames(read);
}

TEST_F(FlowGoDataTest, BasesFoundForPositionsMadeByPrograms) {
    Read("::go(#g1) mv=dd,pp,dp,pd\n\n::dia(#d) at=3 mn=3\n");
    FlowGoData* g1 = Go("g1");
    auto* d = dynamic_cast<Book::FlowDiagram*>(book->FindById(String8("d")));
    ASSERT_NE(d, nullptr);
    // The position before g1's third move with its last two moves arises from g1.
    List moves;
    // The arguments are row, then column, from 0: these points are D4 and Q16, g1's moves 3 and 4.
    moves.Append(MakePoint(15, 3));
    moves.Append(MakePoint(3, 15));
    FlowGoData made(g1, 3, moves);
    // Without its id g1 cannot be named as a base, which makes NameBase below give it a new one
    // from the book's counter: d0, after which the counter is 1.
    g1->element.id.Clear();
    // Starts without a base and is given only the position, so the link to g1 has to be found from
    // the position itself.
    FlowGoData other(nullptr);
    *other.position = *made.position;
    ASSERT_TRUE(other.SetBaseIfArises(g1));
    EXPECT_EQ(other.base, g1);
    EXPECT_EQ(other.at, 3);
    EXPECT_EQ(other.to, 4);
    other.NameBase(book.get());
    EXPECT_STREQ(g1->element.id.Text(), "d0");
    EXPECT_STREQ(other.baseId.Text(), "d0");
    EXPECT_EQ(book->goDataIdCounter, 1);
    // Against a diagram numbered from 3 the numbers are the diagram's.
    FlowGoData fromDiagram(nullptr);
    *fromDiagram.position = *d->position;
    ASSERT_TRUE(fromDiagram.SetBaseIfArises(d));
    // Counted from 1 this would be move 1; the number follows the diagram's mn=3.
    EXPECT_EQ(fromDiagram.at, 3);
    EXPECT_FALSE(g1->IsLargePosition());
}

TEST_F(FlowGoDataTest, AttributesOfGameInformation) {
    struct InfoCase {
        int property;
        int attribute;
        const char* name;
    };
    // The properties gc and ot have no attribute number of their own and give 0, yet they still
    // get a name.
    const InfoCase cases[] = {
        {kIdPB, Book::kAttrPb, "pb"}, {kIdKM, Book::kAttrKm, "km"}, {kIdGN, Book::kAttrGn, "gn"},
        {kIdGC, 0, "gc"},             {kIdOT, 0, "ot"},
    };
    for (const InfoCase& c : cases) {
        EXPECT_EQ(Book::AttributeForInfoProperty(c.property), c.attribute) << c.name;
        String8 name;
        Book::InfoAttributeName(c.property, name);
        EXPECT_STREQ(name.Text(), c.name);
    }
}

TEST_F(FlowGoDataTest, ProblemAnswersFromAGameTree) {
    // The first variation becomes the right answer; the second starts with a move marked BM and
    // goes to the wrong answers.
    Node* root = ReadOne("(;SZ[9]AB[ee](;B[dd];W[cc]C[good])(;B[ff]BM[1]))");
    Book::FlowDiagram problem;
    problem.goDiagram.boardSize = 9;
    problem.SetAnswersFromTree(root);
    // The commented move carries its comment's number above the point.
    ASSERT_EQ(problem.goDiagram.rightAnswers.Count(), 2);
    List points;
    for (int64_t entry : problem.goDiagram.rightAnswers) points.Append(entry & 0x3FF);
    EXPECT_EQ(PointsText(points, 9), "D6 C7");
    // The comment number sits above the 10 bits of the point, so C7 is stored as 1024 plus its
    // point.
    EXPECT_EQ(problem.goDiagram.rightAnswers.Tail() >> 10, 1);
    EXPECT_STREQ(problem.goDiagram.answerTexts.Text(), "good");
    EXPECT_EQ(PointsText(problem.goDiagram.wrongAnswers, 9), "F4");
}

}  // namespace
