// Adding moves and changing the side to play on a game record; where games and problems
// start; the variations at a node.

#include "core/record/search_statistics.h"
#include "core/settings/text_lookup.h"
#include "core/tree/game_info_node.h"
#include "core/tree/property_ids.h"
#include "record/game_record_fixture.h"
#include "record/games_array_support.h"

namespace {

using games_test::LoggingObserver;

CodedMove Black(int point) { return CodedMove(point, kBlack); }

// Points of the SGF coordinates: 20 x row + column + 1, both counted from 0.
constexpr int kE5 = 4 * 20 + 4 + 1;  // "ee"
// Comes to 43, the number that Sons prints for a move here; "ee" above is 85 in the same way.
constexpr int kC3 = 2 * 20 + 2 + 1;  // "cc"
// Comes to 127; the insertion test plays the point to its right, 128.
constexpr int kG7 = 6 * 20 + 6 + 1;  // "gg"

// Leaves the node untouched and only counts the calls, so a test can tell whether AddMove passed
// its node on to the statistics.
class CountingStatistics : public SearchStatistics {
public:
    void WriteToNode(Node*, bool, GoBoard&) override { ++writes; }
    int writes = 0;
};

// The sons of a node as "point" or "-" for a son without a move, with "N" and "C" for
// a name and a comment.
std::string Sons(const Node* node) {
    // The parts follow the order of the sons, so the text shows position as well as content: "-C
    // 85" is a commented son without a move, followed by a son that plays 85.
    std::string text;
    for (const Node* son = node->FirstSon(); son != nullptr; son = son->NextBrother()) {
        if (!text.empty()) text += " ";
        text += son->HasMove() ? std::to_string(son->MovePoint()) : "-";
        if (son->HasProperty(kIdN)) text += "N";
        if (son->HasProperty(kIdC)) text += "C";
    }
    return text;
}

using AddMove = GameRecordTest;

TEST_F(AddMove, WhereTheMoveGoes) {
    // Builds a name of the placeholder kind from the language text itself: without its '^' and
    // with a number behind it. Taking the text from the table keeps the last case valid in
    // whatever language is loaded.
    String8 placeholder = GetLangText(3045);
    placeholder.RemoveChar('^');
    std::string named = std::string(placeholder.Text()) + "7";
    struct Case {
        const char* name;
        std::function<void(Node*)> sons;  // builds the sons of the current node
        const char* expected;             // the sons afterwards
        bool created;
    };
    // The cases differ in what the current node already has below it. A son that plays the move is
    // used again, an empty or merely named son takes the move, and a son with a comment is left
    // alone and gets a brother.
    const Case cases[] = {
        {"no son: a new son", [](Node*) {}, "85", true},
        {"a son plays it: that son", [](Node* n) { n->AddSon(true)->SetMove(GoMove(kE5, kBlack), false); }, "85",
         false},
        {"a son with a move: a new last son",
         [](Node* n) { n->AddSon(true)->SetMove(GoMove(kC3, kBlack), false); }, "43 85", true},
        {"an empty son takes the move", [](Node* n) { n->AddSon(false); }, "85", true},
        {"a son with a comment: a new son behind it",
         [](Node* n) { n->AddSon(false)->SetText(kIdC, String8("note")); }, "-C 85", true},
        {"a son with a name and a comment: a new son",
         [](Node* n) {
             Node* son = n->AddSon(false);
             son->SetText(kIdN, String8("name"));
             son->SetText(kIdC, String8("note"));
         },
         "-NC 85", true},
        {"a placeholder named otherwise keeps its name",
         [](Node* n) { n->AddSon(false)->SetText(kIdN, String8("name")); }, "85N", true},
        {"a placeholder with the placeholder name loses it",
         [&](Node* n) { n->AddSon(false)->SetText(kIdN, String8(named.c_str())); }, "85", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load("(;SZ[9])");
        Node* root = record->CurrentNode();
        // The sons are built before the observer exists, so that the log holds only what AddMove
        // reports.
        c.sons(root);
        std::vector<std::string> log;
        LoggingObserver observer(&games, "o", &log);
        // Starts as the opposite of the expected value, so the check below also fails when AddMove
        // never writes it.
        bool created = !c.created;
        Node* node = record->AddMove(Black(kE5), false, nullptr, nullptr, &created);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(Sons(root), c.expected);
        EXPECT_EQ(node->MovePoint(), kE5);
        EXPECT_EQ(created, c.created);
        EXPECT_EQ(record->CurrentNode(), root);  // nothing is selected
        // The same single notice is expected in each case, even where an existing son is returned
        // and created is false.
        EXPECT_EQ(log, (std::vector<std::string>{"o:NodeAdded 0"}));
    }
}

TEST_F(AddMove, LookingThroughSonsWithoutAMove) {
    Load("(;SZ[9])");
    Node* root = record->CurrentNode();
    Node* comment = root->AddSon(false);
    comment->SetText(kIdC, String8("try"));
    Node* deep = comment->AddSon(true);
    deep->SetMove(GoMove(kE5, kBlack), false);
    // With the second argument true, the search passes through the commented son without a move
    // and finds the same move below it. With false, as in the next call, that deeper node is not
    // the result.
    EXPECT_EQ(record->AddMove(Black(kE5), true, nullptr, nullptr, nullptr), deep);
    EXPECT_NE(record->AddMove(Black(kE5), false, nullptr, nullptr, nullptr), deep);
}

TEST_F(AddMove, InsertedMovesGoInFrontOfTheFirstSon) {
    Load("(;SZ[9];B[ee];W[gg])");
    // The line grows from B[ee] W[gg] to B[ee] a b W[gg]: each insertion takes the old first son
    // as its own son and lowers the counter by one, from 2 to 0.
    Node* first = record->CurrentNode()->FirstSon();  // B[ee]
    Select(first);
    Node* oldSon = first->FirstSon();
    record->SetInsertMoves(2);
    Node* a = record->AddMove(CodedMove(kC3, kWhite), false, nullptr, nullptr, nullptr);
    EXPECT_EQ(record->InsertMoves(), 1);
    // AddMove works at the current node and does not select what it adds, so a must be selected
    // before b can go below it.
    Select(a);
    Node* b = record->AddMove(Black(kG7 + 1), false, nullptr, nullptr, nullptr);
    EXPECT_EQ(record->InsertMoves(), 0);
    EXPECT_EQ(first->FirstSon(), a);
    EXPECT_EQ(a->FirstSon(), b);
    EXPECT_EQ(b->FirstSon(), oldSon);
    EXPECT_EQ(b->NumSons(), 1);
    Select(oldSon);
    // Selecting the old son replays the line with the two inserted moves in it; the board must
    // match one set up afresh for that node.
    EXPECT_EQ(Position(Board()), FreshPosition(oldSon));

    // A move a son already plays leaves the counter alone.
    Select(first);
    record->SetInsertMoves(3);
    // The son a already plays this move, so it is returned and nothing is inserted; the 3
    // insertions stay available.
    EXPECT_EQ(record->AddMove(CodedMove(kC3, kWhite), false, nullptr, nullptr, nullptr), a);
    EXPECT_EQ(record->InsertMoves(), 3);
    // A move appended as a new son sets it back to 0.
    record->SetInsertMoves(0);
    record->AddMove(Black(1 * 20 + 1), false, nullptr, nullptr, nullptr);
    EXPECT_EQ(record->InsertMoves(), 0);
}

TEST_F(AddMove, StatisticsAndARunningClockCountAsAChange) {
    Load("(;SZ[9];B[ee])");
    CountingStatistics statistics;
    bool created = false;
    // The son B[ee] is there already, so the node found is the old one. The flag is still true,
    // because the statistics were written to it: here it means "something changed" rather than "a
    // node is new".
    Node* found = record->AddMove(Black(kE5), false, &statistics, nullptr, &created);
    EXPECT_EQ(found, record->CurrentNode()->FirstSon());
    EXPECT_TRUE(created);
    EXPECT_EQ(statistics.writes, 1);

    record->clock.SetRunning(true);
    // Reset so that the second result rests on the running clock alone, this time without
    // statistics.
    created = false;
    record->AddMove(Black(kE5), false, nullptr, nullptr, &created);
    EXPECT_TRUE(created);
}

TEST_F(AddMove, WithoutACurrentNodeNothingIsAdded) {
    Load("(;SZ[9])");
    record->SelectNode(nullptr, false, -1);
    // Empties the list of reports after the selection is cleared, so that the one checked below
    // comes from AddMove.
    ClearAlerts();
    EXPECT_EQ(record->AddMove(Black(kE5), false, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(Reports(), std::vector<std::string>{"AddMove"});
}

using SideToPlay = GameRecordTest;

TEST_F(SideToPlay, SetToPlayWritesPLOnlyWhenItChangesSomething) {
    Load("(;SZ[9];B[ee])");
    Node* node = record->CurrentNode()->FirstSon();
    Select(node);
    // Black has just played B[ee], so White is to play without a PL property on the node.
    ASSERT_EQ(record->ToPlay(), kWhite);
    int notices = record->notices;
    EXPECT_FALSE(record->SetToPlay(kWhite));  // already to play
    EXPECT_FALSE(node->HasProperty(kIdPL));
    EXPECT_TRUE(record->SetToPlay(kBlack));
    EXPECT_EQ(node->GetInt(kIdPL), kBlack);
    EXPECT_EQ(Board().toPlay, kBlack);
    // Counted over both calls: the one that changed nothing must give no notice, the real change
    // exactly one.
    EXPECT_EQ(record->notices, notices + 1);
    // Back and forth again: the node keeps the replay in step.
    Select(node->Father());
    // Leaving the node and coming back replays it, so Black can be to play only if the stored PL
    // is applied again.
    Select(node);
    EXPECT_EQ(record->ToPlay(), kBlack);

    record->SelectNode(nullptr, false, -1);
    // The result tells whether a node was changed, not whether the board was: it is false here
    // although the side to play on the board changes.
    EXPECT_FALSE(record->SetToPlay(kWhite));
    EXPECT_EQ(Board().toPlay, kWhite);  // the board follows even without a node
}

// ----- Where games and problems start, bare positions, variations -----

using TreeTests = GameRecordTest;

TEST_F(TreeTests, WhereAGameAndAProblemStart) {
    struct Case {
        const char* name;
        const char* sgf;
        const char* game;     // path of GameStartNode
        const char* problem;  // path of ProblemStartNode
    };
    // The two functions part in two cases. A name on the header or a second son keeps the start of
    // the game at the root, while the start of the problem still moves down to the set-up in 0+1.
    const Case cases[] = {
        {"moves from the root", "(;SZ[9];B[ee];W[cc])", "0", "0"},
        {"an empty header above a set-up", "(;SZ[9];AB[ee]AW[cc];B[gg])", "0+1", "0+1"},
        {"a header with a name", "(;SZ[9]N[x];AB[ee];B[gg])", "0", "0+1"},
        {"set-up on the root", "(;SZ[9]AB[ee];AW[cc])", "0", "0"},
        {"an empty header with two sons", "(;SZ[9](;AB[ee])(;AB[cc]))", "0", "0+1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.sgf);
        // Both searches start from the first son, so a result of "0" means that they went up to
        // the root.
        Node* deep = At("0+1");
        EXPECT_EQ(PathOf(GameStartNode(deep)), c.game);
        EXPECT_EQ(PathOf(ProblemStartNode(deep)), c.problem);
    }
}

TEST_F(TreeTests, BarePositions) {
    struct Case {
        const char* sgf;
        bool position;
    };
    // Stones of both colours make a position; one colour alone, a handicap or a player name makes
    // the answer false.
    const Case cases[] = {
        {"(;SZ[9]AB[ee]AW[cc])", true},
        {"(;SZ[9]AB[ee])", false},
        {"(;SZ[9]HA[2]AB[ee][cc]AW[gg])", false},
        {"(;SZ[9]PB[Black]AB[ee]AW[cc])", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sgf);
        Load(c.sgf);
        EXPECT_EQ(IsPositionRecord(At("0")), c.position);
    }
}

TEST_F(TreeTests, VariationsAtANode) {
    Load("(;SZ[9];B[ee](;W[aa])(;W[bb])(;W[cc]))");
    Node* branch = At("0+1");
    Node* first = At("0+2");
    // Writes the list as paths. "0+2" is the second node below the root along the first sons;
    // "0+1#2" is the second son of 0+1.
    auto paths = [&](const ListOf<Node>& list) {
        std::string text;
        for (Node* n : list) text += (text.empty() ? "" : " ") + PathOf(n);
        return text;
    };
    ListOf<Node> out;
    // The first flag chooses the sons of the node (true) or the node with its brothers (false).
    // The second puts the node itself in front, and the third keeps the first variation in the
    // list. Each call replaces the old content of out.
    CollectVariations(branch, true, false, true, out);
    EXPECT_EQ(paths(out), "0+2 0+1#2 0+1#3");
    CollectVariations(branch, true, true, false, out);
    // The node comes first and its first son, 0+2, is left out.
    EXPECT_EQ(paths(out), "0+1 0+1#2 0+1#3");
    CollectVariations(first, false, true, true, out);
    // 0+2 appears twice: once as the node put in front and once as the first of the brothers.
    EXPECT_EQ(paths(out), "0+2 0+2 0+1#2 0+1#3");
    CollectVariations(first, true, false, true, out);  // no sons there
    EXPECT_EQ(paths(out), "");
    // Nothing was selected since loading, so the current node is still the root, which cannot be
    // deleted.
    EXPECT_TRUE(record->CanDeleteCurrentNode() == false);  // at the root
    Select(first);
    EXPECT_TRUE(record->CanDeleteCurrentNode());
}

}  // namespace
