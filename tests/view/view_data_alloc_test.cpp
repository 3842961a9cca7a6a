// Refilling view data for a new node allocates nothing once its labels have room: the
// flags, labels and numbers live in fixed arrays, and short labels stay inline.

#include <gtest/gtest.h>

#include <memory>

#include "board/board_test_support.h"
#include "core/base/list.h"
#include "core/board/playout_board.h"
#include "core/board/territory.h"
#include "core/view/view_data.h"
#include "support/allocation_count.h"

namespace {

TEST(ViewDataAllocations, RefillingAContentAllocatesNothing) {
    auto board = BoardFromDiagram(". . . . . . . . .\n"
                                  ". . X O . . . . .\n"
                                  ". . X O . . . . .\n"
                                  ". X O . . . . . .\n"
                                  ". . . . . . . . .\n"
                                  ". . . . . . X . .\n"
                                  ". . . . . . . . .\n"
                                  ". . O . . . . . .\n"
                                  ". . . . . . . . .");
    PlayoutBoard playout(9);
    playout.SetPosition(board->stones, 0);
    Territory territory;
    territory.stones[0] = board->stones[0];
    territory.stones[1] = board->stones[1];
    territory.territory[0].Add(MakePoint(0, 0));
    territory.dMarks.Add(MakePoint(0, 0));
    List moves, lines;
    // The shift binds before the or, so each entry holds a point in its low ten bits and Black
    // above them. The largest point of a nine-line board is 169, well below 1024.
    for (int column = 4; column < 9; ++column) moves.Append(MakePoint(6, column) | kBlack << 10);
    moves.Append(kPass);
    lines.Append(MakePoint(0, 0));
    lines.Append(MakePoint(8, 8));

    // Built outside the lambda, so that making this text is not charged to a refill.
    const String8 note("a note longer than seventeen bytes");
    auto data = std::make_unique<ViewData>(9);
    auto region = std::make_unique<ViewData>(9);
    // Both rounds work on the same two objects. Reset and the assignments must keep the buffers
    // these already own, or the long caption and the note would allocate again.
    auto refill = [&] {
        data->Reset(9);
        *data = ViewData(*board);
        data->m_lines.Assign(lines);
        data->m_caption.Clear();
        data->m_caption.Append("A caption longer than the inline buffer of a text");
        data->NumberLabelsFromColoredMoves(moves);
        data->LetterLabelsFromMoves(moves);
        data->SetLabelAt(MakePoint(0, 0), note);
        data->SetOutlineOfFlags(PointFlag::GhostBlack, true);
        data->ViewAroundMarkup();
        *region = *data;
        region->ComputeRegionView(7, 0, false, 0);
        region->CopyFrom(*data);
        region->SetFromTerritory(territory, true);
        *region = ViewData(playout);
        // The region has just been replaced by the playout view, so its earlier steps show in the
        // allocation count but not in this result.
        return data->UnionOfFlags() | region->UnionOfFlags();
    };
    const PointFlags first = refill();  // gives the long texts their buffers
    AllocationCount count;
    const PointFlags second = refill();
    // Stopping here leaves out whatever the later checks allocate.
    EXPECT_EQ(count.Stop(), 0);
    // Equal flags show that the counted round did the same work as the first.
    EXPECT_EQ(first, second);
    EXPECT_NE(first & PointFlag::GhostBlack, 0u);
}

}  // namespace
