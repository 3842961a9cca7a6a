// Rebuilding the view data on a change of node allocates nothing once the record has
// warmed up: markup goes straight into the flag words, point sets are values, short
// labels stay inline and the lists come from the pools.

#include "core/tree/step_direction.h"
#include "record/game_record_fixture.h"
#include "record/study_markup.h"
#include "support/allocation_count.h"

namespace {

using NodeStateAllocations = GameRecordTest;

TEST_F(NodeStateAllocations, WalkingAStudiedGameAllocatesNothing) {
    Node* root = study_markup::RandomGame(250, 15);
    ASSERT_GE(study_markup::AddStudyMarkup(root, 19), 200);
    ListOf<Node> roots;
    roots.Append(root);
    record->LoadGames(roots, false, false);
    // Every optional part of the rebuild on: caption, watermark, numbered stones, blocks
    // without liberties, guess marks.
    record->View().m_captionFromNode = true;
    record->SetWatermark(true);
    record->SetLabelEditing(true);
    SetIntOption(kOptShowZeroLibBlocks, 1);
    Node* guessed = root->NodeAtMove(120);
    PointSet guesses;
    guesses.Add(MakePoint(9, 9));
    guessed->SetPointSet(249, guesses);
    guessed->SetPointSet(250, guesses);

    Node* end = root->Step(kStepEndOfMainLine);
    auto walk = [&] {
        for (Node* node = root; node != nullptr; node = node->FirstSon()) Select(node);
        for (Node* node = end; node != nullptr; node = node->IsRoot() ? nullptr : node->Father()) Select(node);
    };
    walk();  // warm up: label buffers, pools and the board's lists
    walk();
    record->ClearHistory();  // the history grows with every change; its pool nodes come back
    AllocationCount count;
    walk();
    const long allocations = count.Stop();
    EXPECT_EQ(allocations, 0);
    Select(root->NodeAtMove(25));
    EXPECT_NE(record->View().UnionOfFlags() & PointFlag::Edges, 0u) << "the territory was drawn";
}

}  // namespace
