// A game record's annotators: running them on the shown position, owning them, and
// finding nodes with them across games.

#include <memory>
#include <string>
#include <vector>

#include "core/collection/game_filter.h"
#include "core/record/find_settings.h"
#include "core/record/search_criteria.h"
#include "core/settings/option_ids.h"
#include "core/tree/step_direction.h"
#include "record/game_record_fixture.h"

namespace {

// Logs every question as "name:what" and answers as configured.
class LoggingAnnotator : public Annotator {
public:
    LoggingAnnotator(int kind, int id, std::string name, std::vector<std::string>* log, bool answer)
        : Annotator(kind, id), m_name(std::move(name)), m_log(log), m_answer(answer) {}
    // Makes ownership visible: the entry shows when, and in which order, the record frees its
    // annotators.
    ~LoggingAnnotator() override { m_log->push_back(m_name + ":deleted"); }
    Annotator* Clone() const override { return new LoggingAnnotator(m_kind, m_id, m_name, m_log, m_answer); }
    void Name(String8& name) const override { name.AssignText(m_name.c_str()); }
    void Invalidate() override { m_log->push_back(m_name + ":invalidate"); }
    bool AnnotateNode(Node*, ViewData* context) override { return Log("node", context); }
    bool AnnotatePosition(GoBoard&, Node*, ViewData* context) override { return Log("position", context); }
    bool AnnotateGame(GameRecord&, ViewData* context) override { return Log("game", context); }

private:
    // The suffix tells a run with a view from one without: "first:node+view" against "first:node".
    // The answer is the same whatever the question.
    bool Log(const char* what, ViewData* context) {
        m_log->push_back(m_name + ":" + what + (context ? "+view" : ""));
        return m_answer;
    }
    std::string m_name;
    std::vector<std::string>* m_log;
    bool m_answer;
};

// Fires where the board shows a stone of the colour at the point.
class StoneAnnotator : public Annotator {
public:
    // Of the position kind, so it has to be asked with the board set up for the node;
    // AnnotateNode() answers false because it gets no board to look at.
    StoneAnnotator(Point point, int color) : Annotator(kPositionKind, 7), m_point(point), m_color(color) {}
    Annotator* Clone() const override { return new StoneAnnotator(m_point, m_color); }
    void Name(String8& name) const override { name.AssignText("Stone"); }
    bool AnnotateNode(Node*, ViewData*) override { return false; }
    bool AnnotatePosition(GoBoard& board, Node*, ViewData*) override {
        // Counted before the comparison, so misses count too and the total is the number of nodes
        // examined.
        ++asked;
        return board.GetColor(m_point) == m_color;
    }
    int asked = 0;

private:
    Point m_point;
    int m_color;
};

// Counts the refreshes that reach the derived state, which happen only while tracking.
class CountingRecord : public ShowingRecord {
public:
    using ShowingRecord::ShowingRecord;
    // Does not call the base, so the refresh itself is left out and just counted.
    void RebuildNodeState() override { ++rebuilds; }
    int rebuilds = 0;
};

// Pre-order of the first game: 0, 0+1 (aa), 0+2 (bb), 0+3 (cc, move 3), 0+4 (dd),
// 0+5 (ee, move 5), 0+2#2 (ff, move 3), 0+2#2+1 (gg).
const char* kGames =
    "(;GM[1]FF[4]SZ[9];B[aa];W[bb](;B[cc]C[ko fight];W[dd];B[ee]C[ko again])"
    "(;B[ff]C[a Ko variation];W[gg]))"
    "(;GM[1]FF[4]SZ[9];B[hh]C[second game ko];W[ii])";

class RecordAnnotatorsTest : public GameRecordTest {
protected:
    void SetUp() override {
        GameRecordTest::SetUp();
        // Exchanged after the base SetUp() and before Load(), so that the counting record is the
        // one that takes in the games.
        record = std::make_unique<CountingRecord>(boardOwner.get(), &games);
        Load(kGames);
    }
    // The cast holds because SetUp() puts a CountingRecord into `record`; a test that replaces it
    // must keep the type.
    CountingRecord& Counting() { return static_cast<CountingRecord&>(*record); }

    // Paths are relative to a game's root, so the same path can occur in both games; the prefix
    // keeps 0+1 of the second apart from 0+1 of the first.
    std::string Find(const char* from, int direction, bool allGames, const FindScope* scope, Annotator* annotator) {
        Node* found = record->FindNode(At(from), direction, allGames, scope, annotator);
        if (!found) return "(none)";
        return (games.At(1)->Root() == found->Root() ? "game 2: " : "") + PathOf(found);
    }

    std::vector<std::string> log;
};

TEST_F(RecordAnnotatorsTest, FindNodeWithTextCriteria) {
    // Matches without regard to case, so "a Ko variation" counts as well as "ko fight".
    TextSearchCriteria ko(String8("ko"), false, false, false);
    FindScope mainLine;
    mainLine.mainLineOnly = true;
    FindScope variations;
    variations.variationsOnly = true;
    FindScope range;
    // Moves 4 to 5 leave out the match on move 3 and reach the one on move 5. The far range lies
    // beyond the longest line of five moves, so nothing can match and the walk has to end by
    // itself.
    range.inRange = true;
    range.from = 4;
    range.to = 5;
    FindScope farRange = range;
    farRange.from = 10;
    farRange.to = 20;

    struct Case {
        const char* name;
        const char* from;
        int direction;
        bool allGames;
        const FindScope* scope;
        const char* found;
    };
    // Backwards from 0+3 the walk passes 0+2, 0+1 and the root, wraps to 0+2#2+1, which has no
    // comment, and stops at 0+2#2. Forwards from 0+5 on the main line it skips 0+2#2 and comes
    // round to 0+3, or goes on to the second game when all games are searched.
    const Case cases[] = {
        {"first match in tree order", "0", kStepNextInTree, false, nullptr, "0+3"},
        {"the start itself is skipped", "0+3", kStepNextInTree, false, nullptr, "0+5"},
        {"variations are searched", "0+5", kStepNextInTree, false, nullptr, "0+2#2"},
        {"main line only skips the variation and wraps", "0+5", kStepNextInTree, false, &mainLine, "0+3"},
        {"main line only across games", "0+5", kStepNextInTree, true, &mainLine, "game 2: 0+1"},
        {"variations only", "0", kStepNextInTree, false, &variations, "0+2#2"},
        {"a move range", "0", kStepNextInTree, false, &range, "0+5"},
        {"a range that holds no match", "0", kStepNextInTree, false, &farRange, "(none)"},
        {"backwards wraps to the last node", "0+3", kStepPreviousInTree, false, nullptr, "0+2#2"},
        {"father is no search direction", "0+5", kStepFather, false, nullptr, "(none)"},
        {"nor the last son", "0", kStepLastSon, false, nullptr, "(none)"},
        {"nor a leaf step", "0", kStepNextLeaf, false, nullptr, "(none)"},
    };
    // None of the cases starts at 0+1, so a search that moved the record to its start would be
    // noticed.
    Select(At("0+1"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Find(c.from, c.direction, c.allGames, c.scope, &ko), c.found);
        EXPECT_EQ(PathOf(record->CurrentNode()), "0+1") << "a node search leaves the record where it is";
    }
    EXPECT_EQ(record->FindNode(At("0"), kStepNextInTree, false, nullptr, nullptr), nullptr);

    // With case respected, "ko fight" and "ko again" drop out and the first hit is the capital Ko
    // of the variation.
    TextSearchCriteria exact(String8("Ko"), true, false, false);
    EXPECT_EQ(Find("0", kStepNextInTree, false, nullptr, &exact), "0+2#2");
    PropSearchCriteria comments(kIdC, false, false, false);
    EXPECT_EQ(Find("0+5", kStepNextInTree, true, nullptr, &comments), "0+2#2");
}

// Lets every game through but one.
class AllButOneFilter : public GameFilter {
public:
    explicit AllButOneFilter(const Node* hidden) : m_hidden(hidden) {}
    GameFilter* Clone() const override { return new AllButOneFilter(m_hidden); }
    bool Accepts(const Node* root) const override { return root != m_hidden; }
    bool IsNarrowingOf(const GameFilter&) const override { return false; }

private:
    const Node* m_hidden;
};

// The filter hides the shown game: walks across all games still end after one round.
TEST_F(RecordAnnotatorsTest, WalksFromAHiddenGameEnd) {
    Select(At("0+3"));
    AllButOneFilter filter(At("0"));
    games.SetFilter(&filter);
    games.ApplyFilter();
    ASSERT_EQ(games.VisibleCount(), 1);
    // No comment holds this text, so a match cannot stop the walk. The start lies in the hidden
    // game: a walk through the visible games that waits to meet its start again would not finish.
    TextSearchCriteria nothing(String8("no such text"), false, false, false);
    for (int direction : {kStepNextInTree, kStepPreviousInTree}) {
        SCOPED_TRACE(direction);
        EXPECT_EQ(Find("0+3", direction, true, nullptr, &nothing), "(none)");
    }
    StoneAnnotator nowhere(MakePoint(8, 8), kWhite);
    EXPECT_EQ(record->FindNode(At("0+3"), kStepNextInTree, true, nullptr, &nowhere), nullptr);
    // Has no expectation of its own; it is enough that the call returns while the shown game is
    // hidden.
    record->ConvertAllOldMarkup();
    games.SetFilter(nullptr);
}

TEST_F(RecordAnnotatorsTest, FindNodeWithAPositionSearchSelectsTheMatch) {
    Select(At("0"));
    Counting().rebuilds = 0;
    StoneAnnotator e5(MakePoint(4, 4), kBlack);
    Node* found = record->FindNode(At("0"), kStepNextInTree, false, nullptr, &e5);
    EXPECT_EQ(found, At("0+5"));
    EXPECT_EQ(record->CurrentNode(), found);
    // The start is not asked, so the five are 0+1 to 0+5, and B[ee] on the last of them is the
    // hit.
    EXPECT_EQ(e5.asked, 5);
    EXPECT_EQ(Counting().rebuilds, 1) << "the walk is shown once, at its end";
    EXPECT_EQ(Position(Board()), FreshPosition(found));

    // Within a scope only the nodes in scope are selected and asked.
    FindScope variations;
    variations.variationsOnly = true;
    StoneAnnotator g3(MakePoint(6, 6), kWhite);
    EXPECT_EQ(record->FindNode(At("0"), kStepNextInTree, false, &variations, &g3), At("0+2#2+1"));
    // The variation has two nodes: 0+2#2 is a miss and W[gg] on 0+2#2+1 is the hit.
    EXPECT_EQ(g3.asked, 2);
}

TEST_F(RecordAnnotatorsTest, AFailedPositionSearchStaysOnTheLastNodeExamined) {
    Select(At("0+3"));
    Counting().rebuilds = 0;
    int noticesBefore = record->notices;
    StoneAnnotator nowhere(MakePoint(8, 8), kWhite);
    EXPECT_EQ(record->FindNode(At("0+3"), kStepNextInTree, false, nullptr, &nowhere), nullptr);
    // The first game has eight nodes and the start is left out. The walk goes 0+4, 0+5, 0+2#2,
    // 0+2#2+1, the root, 0+1, 0+2 and ends just before it would reach 0+3 again.
    EXPECT_EQ(nowhere.asked, 7);
    EXPECT_EQ(PathOf(record->CurrentNode()), "0+2");
    EXPECT_EQ(Position(Board()), FreshPosition(At("0+2")));
    EXPECT_EQ(Counting().rebuilds, 1) << "announced once";
    EXPECT_GT(record->notices, noticesBefore);
}

TEST_F(RecordAnnotatorsTest, RunningTheAnnotatorsOfTheShownPosition) {
    Select(At("0+3"));
    // The search and fuseki annotators have places of their own, apart from the list filled by
    // AddAnnotator(). The option below switches just the list; these two run either way.
    record->SetSearchAnnotator(new LoggingAnnotator(Annotator::kNodeKind, -1, "search", &log, false));
    record->SetFusekiAnnotator(new LoggingAnnotator(Annotator::kPositionKind, 1001, "fuseki", &log, false));
    record->AddAnnotator(new LoggingAnnotator(Annotator::kNodeKind, 5, "first", &log, true));
    record->AddAnnotator(new LoggingAnnotator(Annotator::kGameKind, 6, "game", &log, false));

    SetIntOption(kOptShowAnnotators, 0);
    log.clear();
    EXPECT_FALSE(record->RunAnnotators());
    EXPECT_EQ(log, (std::vector<std::string>{"search:node+view", "fuseki:position+view"}));

    SetIntOption(kOptShowAnnotators, 1);
    log.clear();
    // With the view every owned annotator runs; the last answers (the game kind goes to
    // the record, which answers false in the base without asking).
    EXPECT_FALSE(record->RunAnnotators());
    EXPECT_EQ(log, (std::vector<std::string>{"search:node+view", "fuseki:position+view", "first:node+view"}));

    // While selecting, the fuseki annotator is left out and the node annotators still run.
    record->SetSelecting(true);
    log.clear();
    record->RunAnnotators();
    EXPECT_EQ(log, (std::vector<std::string>{"search:node+view", "first:node+view"}));
    record->SetSelecting(false);

    // Without a view they run until one fires.
    log.clear();
    // "first" answers true, which ends the run before the game annotator and becomes the result.
    // The search and fuseki annotators are not part of this list.
    EXPECT_TRUE(record->RunOwnedAnnotators(record->CurrentNode(), nullptr));
    EXPECT_EQ(log, (std::vector<std::string>{"first:node"}));
}

TEST_F(RecordAnnotatorsTest, OwningAnnotators) {
    // Starts with text in it, to show that AnnotatorNames() replaces the content and does not add
    // to it.
    String8 names("old");
    record->AnnotatorNames(names);
    EXPECT_STREQ(names.Text(), "");
    EXPECT_FALSE(record->RunOwnedAnnotators(At("0"), &record->View()));

    record->AddAnnotator(new LoggingAnnotator(Annotator::kNodeKind, 5, "a", &log, false));
    record->AddAnnotator(new LoggingAnnotator(Annotator::kNodeKind, 6, "b", &log, false));
    record->AddAnnotator(new LoggingAnnotator(Annotator::kNodeKind, 5, "c", &log, false));
    record->AnnotatorNames(names);
    EXPECT_STREQ(names.Text(), "a+b+c");
    // Two annotators share id 5: one call frees both, in the order they were added, and the next
    // call finds none and answers false.
    EXPECT_TRUE(record->RemoveAnnotators(5));
    EXPECT_EQ(log, (std::vector<std::string>{"a:deleted", "c:deleted"}));
    EXPECT_FALSE(record->RemoveAnnotators(5));
    record->AnnotatorNames(names);
    EXPECT_STREQ(names.Text(), "b");

    log.clear();
    auto* fuseki = new LoggingAnnotator(Annotator::kPositionKind, 1001, "fuseki", &log, false);
    record->SetFusekiAnnotator(fuseki);
    // Setting the same pointer again must not free it, or the record would be left with a dead
    // pointer; the empty log shows that nothing was deleted.
    record->SetFusekiAnnotator(fuseki);  // the same one stays
    EXPECT_TRUE(log.empty());
    record->InvalidateFusekiAnnotator();
    EXPECT_EQ(log, (std::vector<std::string>{"fuseki:invalidate"}));
    record->SetFusekiAnnotator(new LoggingAnnotator(Annotator::kPositionKind, 1001, "next", &log, false));
    EXPECT_EQ(log.back(), "fuseki:deleted");
    record->ClearFusekiAnnotator();
    EXPECT_EQ(log.back(), "next:deleted");
    record->InvalidateFusekiAnnotator();  // nothing to tell

    record->SetSearchAnnotator(new LoggingAnnotator(Annotator::kNodeKind, -1, "search", &log, false));
    record->ClearSearchCriteria();
    EXPECT_EQ(log.back(), "search:deleted");
}

TEST_F(RecordAnnotatorsTest, GoingToTheNextAnnotatedNode) {
    Select(At("0+1"));
    record->AddAnnotator(new TextSearchCriteria(String8("again"), false, false, false));
    EXPECT_EQ(record->GoToNextAnnotated(kStepNextInTree), At("0+5"));
    EXPECT_EQ(PathOf(record->CurrentNode()), "0+1") << "node annotators need no selecting";
    // The first son is a plain step: 0+2 has no comment, yet it is returned.
    EXPECT_EQ(record->GoToNextAnnotated(kStepFirstSon), At("0+2"));

    record->Annotators().Clear();
    record->AddAnnotator(new StoneAnnotator(MakePoint(3, 3), kWhite));
    EXPECT_EQ(record->GoToNextAnnotated(kStepNextInTree), At("0+4"));
    EXPECT_EQ(record->CurrentNode(), At("0+4"));
    EXPECT_EQ(Position(Board()), FreshPosition(At("0+4")));

    // Without this the annotator for the stone at (3, 3) would still fire: W[dd] stays on the
    // board at 0+5, the next node, and the walk would end there.
    record->Annotators().Clear();
    // In the first game this point stays empty. The second game has W[ii] there, so coming back to
    // 0+4 also means that the round keeps to one game.
    record->AddAnnotator(new StoneAnnotator(MakePoint(8, 8), kWhite));
    EXPECT_EQ(record->GoToNextAnnotated(kStepNextInTree), At("0+4"));
    EXPECT_EQ(record->CurrentNode(), At("0+4")) << "back at the start after a full round";
}

TEST_F(RecordAnnotatorsTest, PropertyCriteriaAdaptToTheMarkupStyle) {
    PropSearchCriteria hasVariations(PropSearchCriteria::kHasVariationsId, true, false, false);
    record->markupStyle = 0;
    // Style 0 needs no change and gives back the object itself, here a local one, so this result
    // must not be deleted.
    EXPECT_EQ(hasVariations.AdaptToRecord(*record), &hasVariations);
    record->markupStyle = 1;
    // Style 1 yields a new object with another property id, which the caller has to delete.
    std::unique_ptr<Annotator> adapted(hasVariations.AdaptToRecord(*record));
    ASSERT_NE(adapted.get(), &hasVariations);
    EXPECT_EQ(static_cast<PropSearchCriteria*>(adapted.get())->PropertyId(), PropSearchCriteria::kStartsVariationId);
    TextSearchCriteria text(String8("x"), false, false, false);
    EXPECT_EQ(text.AdaptToRecord(*record), &text);
}

}  // namespace
