// Real games (scripts/fetch-sgf-corpus): every main line, taken as the coded records a
// game record leaves on its board, goes into a position record entry by entry; after
// each entry the bit-board that makeBitBoard builds agrees with the first-generation
// rules board replaying the same entries under simple ko and no suicide.

#include <string>
#include <vector>

#include "core/tree/step_direction.h"
#include "gen2/gen2_test_support.h"
#include "gen2/param_and_moves.h"
#include "record/game_record_fixture.h"

namespace {

using record_test::CorpusFiles;

// Takes nothing but the board size from the game; handicap and komi are 0. With `superKo` and
// `selfRemoval` off, the oracle refuses just what the bit-board is expected to refuse.
GoBoardParam OracleParam(const GoBoardParam& game) {
    GoBoardParam param(game.boardSize, 0, Rules::japanese, CouponStack(0, 0, 0), 0);
    param.superKo = false;
    param.selfRemoval = false;
    return param;
}

// Translates one record of the first generation into the second. The order of the tests matters: a
// removal wins over the other flags, an illegal-point mark over an added stone, and whatever has
// none of the three flags is a move.
void AppendRecord(Gen2::GoParamAndMoves& position, const CodedMove& record) {
    if (record.isRemoveStone) {
        position.moves.push_back(Gen2::CodedMove{Gen2::GoPoint(record.point),
                                                 record.player == 2 ? Gen2::EmptyBlackWhite::white : Gen2::EmptyBlackWhite::black,
                                                 false, true, false, Gen2::EmptyBlackWhite::empty});
    } else if (record.isIllegalPoint) {
        // The record's player is not carried over for an illegal-point mark; the colour written
        // here is fixed.
        position.moves.push_back(Gen2::CodedMove{Gen2::GoPoint(record.point), Gen2::EmptyBlackWhite::black, false, false,
                                                 true, Gen2::EmptyBlackWhite::empty});
    } else if (record.isAddStone) {
        position.addStoneWithPoint(record.point, record.player);
    } else {
        position.addMoveWithPoint(record.point, record.player);
    }
}

// Returns the first difference as text, or an empty string when the boards agree. The neighbour
// words are compared as whole numbers, so both generations must use the same bit layout.
std::string Compare(const Gen2::BitBoard& bits, const GoBoard& full, bool afterMove) {
    for (Gen2::GoPoint p : Gen2::GoBoardSequence(bits.boardSize)) {
        // `pointState` is masked to its low two bits, which use the same numbers as
        // EmptyBlackWhite.
        if (int(bits.b[p]) != (full.pointState[p.pt] & 3)) return "contents differ at " + std::to_string(p.pt);
        if (bits.nbBits[p] != full.Word(int(p.pt)))
            return "neighbour words differ at " + std::to_string(p.pt) + ": " + std::to_string(bits.nbBits[p]) + " and " +
                   std::to_string(full.Word(int(p.pt)));
    }
    // The two boards write "no ko" differently, 0 here and kNullPoint there, so it is translated
    // first.
    const int64_t ko = bits.koPoint.pt == 0 ? kNullPoint : bits.koPoint.pt;
    if (ko != full.koPoint) return "ko points differ";
    // BlackWhite counts from 0 and the oracle's players from 1. Setup entries and refused moves
    // are left out of this comparison.
    if (afterMove && int(bits.toPlay) + 1 != full.toPlay) return "colours to play differ";
    return gen2_test::CheckInvariants(bits);
}

using Gen2CorpusReplay = GameRecordTest;

TEST_F(Gen2CorpusReplay, EveryMainLineAgreesEntryByEntry) {
    std::vector<std::string> files = CorpusFiles();
    // A missing corpus fails the test here instead of letting it pass over nothing.
    ASSERT_GE(files.size(), 600u) << "KV_SGF_CORPUS is not set or the corpus is incomplete";
    int lines = 0, entries = 0, setups = 0, skipped = 0, captures = 0;
    GoBoard oracle(OracleParam(GoBoardParam()));
    for (const std::string& path : files) {
        std::vector<Node*> read = record_test::ReadFile(path);
        if (read.empty()) continue;
        ListOf<Node> roots;
        for (Node* root : read) roots.Append(root);
        record->LoadGames(roots, false, false);
        for (int g = 0; g < games.VisibleCount(); ++g) {
            Node* root = games.At(g)->Root();
            // Selecting the last node of the main line makes the record's board hold the whole
            // line in `moves`.
            record->SelectNode(root->Step(kStepEndOfMainLine), false, -1);
            const GoBoard& board = Board();
            if (board.boardSize < 2 || board.boardSize > 19) continue;
            ++lines;
            // One oracle serves all games, so Init has to clear it before each line.
            oracle.Init(OracleParam(board.param));
            Gen2::GoParamAndMoves position;
            // The position gets the game's own handicap, komi and rules, while the oracle has none
            // of them, so the comparison also requires that they leave the built board unchanged.
            position.startWithBoardSizeHandicapKomiRawRules(board.boardSize, board.param.handicap, board.param.komi,
                                                            board.param.rules);
            // Entries are numbered from 1. The oracle moves forward by one entry, while
            // makeBitBoard builds a new board from all entries so far, so every prefix of the line
            // is checked.
            for (int i = 1; i <= board.moveCount; ++i) {
                const CodedMove& entry = board.moves[size_t(i)];
                const int capturedBefore = oracle.numCaptured[0] + oracle.numCaptured[1];
                const bool accepted = oracle.ExecuteCodedMove(entry);
                if (!accepted) ++skipped;
                if (entry.IsSetup()) ++setups;
                if (oracle.numCaptured[0] + oracle.numCaptured[1] > capturedBefore) ++captures;
                AppendRecord(position, entry);
                const Gen2::BitBoard bits = position.makeBitBoard();
                ++entries;
                // After a refused move the contents must still agree, so Compare runs in any case;
                // just the colour to play is skipped.
                const bool afterMove = !entry.IsSetup() && accepted;
                ASSERT_EQ(Compare(bits, oracle, afterMove), "")
                    << path << " game " << g << " entry " << i << " point " << entry.point << " player " << entry.player
                    << " flags " << entry.isAddStone << entry.isRemoveStone << entry.isIllegalPoint << " accepted " << accepted;
                ASSERT_EQ(bits.numCaptured.black, oracle.numCaptured[0]) << path << " entry " << i;
                ASSERT_EQ(bits.numCaptured.white, oracle.numCaptured[1]) << path << " entry " << i;
            }
        }
    }
    // These floors show that the corpus really exercised setup entries and captures. Files that
    // yield no game are passed over silently above, and a reader that dropped too many would be
    // caught here.
    EXPECT_GT(lines, 600);
    EXPECT_GT(setups, 10);
    EXPECT_GT(captures, 1000);
    RecordProperty("entries", entries);
    RecordProperty("refused", skipped);
}

}  // namespace
