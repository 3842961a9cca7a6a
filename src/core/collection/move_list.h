#pragma once
// Move-list files: the companion of a game index (".index." becomes ".moves."). Each
// game's setup stones and main-line moves are one bit stream at the byte offset its root
// holds in FO: a 16-bit bit count (high byte first), then the bytes of the stream.
//
// A stream is a run of codes, each relative to the value before it (0 at the start):
//   1 vvvvvvvvv   the value v (9 bits)            0 0 kk     p + step2(k)
//   0 1 kkkk      p + step4(k)
// Values are board points, 382 pass to 385 resign, and the controls 386 end of setup,
// 387 black stones follow, 388 white stones follow, 389 the other colour moves next.

#include <cstdint>

class FileStream;
class Node;

class MoveListBits {
public:
    static constexpr int kByteCapacity = 628;
    static constexpr int kBitCapacity = kByteCapacity * 8;  // 5024

    // Empty: no bits, every byte zero.
    void Clear();

    // Bit readers at a position (least significant bit first); bits past the buffer read 0.
    int ReadBits(int position, int width) const;
    // Decodes the code at the position and moves past it.
    int ReadPoint(int previous, int& position) const;

    // Appends the shortest code for the value after previous (an absolute code for 382
    // to 389 and for steps without a short code) and makes the value the previous one.
    // False, with nothing appended, when the code would not fit the buffer.
    bool WritePoint(int value, int& previous);
    // The bit count and the bytes.
    bool Write(FileStream& stream) const;

    int bitCount = 0;
    uint8_t bytes[kByteCapacity] = {};

private:
    bool AppendBits(int value, int width);
};

// How WritePoint codes a value after another: the code's bits (in stream order from bit
// 0), its width, and its class (0 absolute, 2 a two-bit step, 4 a four-bit step).
struct MoveStepCode {
    int code = 0;
    int width = 0;
    int kind = 0;
};
MoveStepCode ClassifyMoveStep(int previous, int value);

// Reads the list at the stream's position into bits and applies it to root: its moves
// become the first-son line below the root (nodes reused where they play the same move),
// its setup stones AB and AW; with firstMovesOnly only the root's first-moves record is
// filled afresh (at most 80 entries). False, with the root untouched, when the stream
// ends early, the count exceeds the buffer, or a value is neither a board point of 19x19
// nor 382 to 511.
bool ReadMoveList(MoveListBits& bits, FileStream& stream, Node* root, bool firstMovesOnly);
// Seeks to the offset and reads; the root when the list was read, else null.
Node* ReadMoveListAt(FileStream& stream, int offset, Node* root, bool firstMovesOnly);

// The stream of a game: AB, AW, 386, then up to 500 moves of the main line. False when it
// needs more bits than the buffer holds; bits then hold nothing useful.
bool EncodeMoveList(MoveListBits& bits, Node* root);
// Encodes and writes; false (nothing written) when the game does not fit.
bool WriteMoveList(FileStream& stream, Node* root);
