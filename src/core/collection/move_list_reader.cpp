// Reading one move list into a game's root.

#include "core/base/file_stream.h"
#include "core/collection/move_list.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

namespace {

constexpr int kEndOfSetup = 386;
constexpr int kBlackStones = 387;
constexpr int kWhiteStones = 388;
constexpr int kOtherColour = 389;
// At 4 bits for the shortest code, a full buffer holds at most this many values.
constexpr int kMostValues = MoveListBits::kBitCapacity / 4;

// Points are numbered 20 to a row with columns 1 to 19, so the multiples of 20 fall between the
// rows.
bool IsBoardPoint(int v) { return v >= 1 && v <= 380 && v % 20 != 0; }

// Decodes the whole list first, so that a bad list leaves the root as it was.
bool DecodeAll(const MoveListBits& bits, int* values, int& count) {
    count = 0;
    int previous = 0;
    int position = 0;
    while (position < bits.bitCount) {
        int value = bits.ReadPoint(previous, position);
        // ReadPoint does not know the count and may run into the zero bits behind it; the position
        // shows this afterwards.
        if (position > bits.bitCount) return false;  // a code cut off by the count
        if (!IsBoardPoint(value) && (value < 382 || value > 511)) return false;
        values[count++] = value;
        // Controls count as the previous value too, as they do in WritePoint: after 386 the point
        // 366 is stored as the step -20.
        previous = value;
    }
    return true;
}

// The whole list is fetched, extended and stored back. A stone already in it is not added twice,
// and a pass among the setup stones is dropped.
void AddSetupStone(Node* root, int id, int point) {
    if (!IsBoardPoint(point)) return;
    List stones;
    root->GetPointList(id, stones);
    if (stones.Contains(point)) return;
    stones.Append(point);
    root->SetPointList(id, stones);
}

}  // namespace

bool ReadMoveList(MoveListBits& bits, FileStream& stream, Node* root, bool firstMovesOnly) {
    bits.Clear();
    int high = stream.GetChar();
    // When the first byte is missing, low becomes -1 as well, so the one test below covers both
    // bytes.
    int low = high < 0 ? -1 : stream.GetChar();
    if (low < 0) return false;
    int count = high * 256 + low;
    // This bound also keeps the loop below inside the 628 bytes of the buffer.
    if (count > MoveListBits::kBitCapacity) return false;
    for (int i = 0; i < (count + 7) / 8; ++i) {
        int c = stream.GetChar();
        if (c < 0) return false;
        bits.bytes[i] = uint8_t(c);
    }
    bits.bitCount = count;
    int values[kMostValues];
    int n = 0;
    if (!DecodeAll(bits, values, n)) return false;

    root->SetFlag(Node::kUserSubtree, false);
    GameInfoNode* info = root->AsRoot();
    int32_t* firstMoves = info->FirstMoves();
    // Entry 0 is the number of moves recorded and the moves follow from index 1. In the full mode
    // the record is left alone.
    if (firstMovesOnly) firstMoves[0] = 0;
    int setup = kEmpty;
    int toPlay = kBlack;
    Node* current = root;
    for (int i = 0; i < n; ++i) {
        int v = values[i];
        if (firstMovesOnly && firstMoves[0] >= GameInfoNode::kFirstMoveCapacity) break;
        switch (v) {
            case kEndOfSetup:
                setup = kEmpty;
                // After black stones alone White is to play and the root is told so; if white
                // stones followed, toPlay is Black again and PL is not touched.
                if (toPlay == kWhite) root->SetInt(kIdPL, kWhite);
                continue;
            case kBlackStones:
                setup = kBlack;
                toPlay = kWhite;
                continue;
            case kWhiteStones:
                setup = kWhite;
                toPlay = kBlack;
                continue;
            case kOtherColour:
                // Two black moves in a row come as move, 389, move: the turn went to White after
                // the first and goes back here.
                toPlay = toPlay == kBlack ? kWhite : kBlack;
                continue;
            default:
                break;
        }
        if (v > kOtherColour) continue;  // values without a meaning
        if (setup != kEmpty) {
            if (firstMovesOnly) {
                // Setup stones share the record and its packing with the moves: the colour from
                // bit 10 up, the point below it.
                firstMoves[1 + firstMoves[0]++] = (setup << 10) | v;
            } else {
                AddSetupStone(root, setup == kBlack ? kIdAB : kIdAW, v);
            }
            continue;
        }
        GoMove move = GoMove::FromPacked((toPlay << 10) | v);
        if (firstMovesOnly) {
            firstMoves[1 + firstMoves[0]++] = move.m_packed;
        } else {
            Node* son = current->FirstSon();
            // A first son without a move is taken over as well, and gets this move below. Only a
            // son with a different move makes a new first son necessary.
            if (son == nullptr || (son->HasMove() && !(son->Move() == move))) son = current->NewFirstSon(true);
            son->SetFlag(Node::kUserLayer, false);
            son->SetMove(move, false);
            son->SetFlag(Node::kUserSubtree, true);
            current = son;
        }
        // Passes hand over the turn as well, since only setup stones and controls leave the loop
        // body earlier.
        toPlay = toPlay == kBlack ? kWhite : kBlack;
    }
    root->SetFlag(Node::kUserSubtree, true);
    return true;
}

Node* ReadMoveListAt(FileStream& stream, int offset, Node* root, bool firstMovesOnly) {
    // An offset of zero or less counts as no list, and the stream is not moved.
    if (root == nullptr || !root->IsRoot() || offset <= 0) return nullptr;
    stream.Seek(offset);
    MoveListBits bits;
    return ReadMoveList(bits, stream, root, firstMovesOnly) ? root : nullptr;
}
