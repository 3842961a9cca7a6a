/*
 * Packs values as codes of 4, 6 or 10 bits into a fixed buffer and unpacks them again. WritePoint
 * lets ClassifyMoveStep pick the code and appends it at bitCount; ReadPoint decodes at a position
 * the caller keeps. Both sides carry the previous value along, so a list can only be read from its
 * start, in the order written. Clear has to come before the first append, because AppendBits only
 * ORs bits in.
 */
#include <cstring>

#include "core/base/file_stream.h"
#include "core/collection/move_list.h"

namespace {

constexpr int kStep2[4] = {-20, -1, +1, +20};
constexpr int kStep4[16] = {-21, -19, +19, +21, -40, -2, +2, +40, -41, -39, -22, -18, +18, +22, +39, +41};

}  // namespace

void MoveListBits::Clear() {
    bitCount = 0;
    std::memset(bytes, 0, sizeof bytes);
}

int MoveListBits::ReadBits(int position, int width) const {
    if (position < 0 || position >= kBitCapacity) return 0;
    // At most 9 bits from a shift of at most 7: three bytes hold them.
    int byte = position >> 3;
    uint32_t word = bytes[byte];
    if (byte + 1 < kByteCapacity) word |= uint32_t(bytes[byte + 1]) << 8;
    if (byte + 2 < kByteCapacity) word |= uint32_t(bytes[byte + 2]) << 16;
    return int((word >> (position & 7)) & ((1u << width) - 1));
}

int MoveListBits::ReadPoint(int previous, int& position) const {
    if (ReadBits(position, 1)) {
        int value = ReadBits(position + 1, 9);
        position += 10;
        return value;
    }
    if (ReadBits(position + 1, 1) == 0) {
        int k = ReadBits(position + 2, 2);
        position += 4;
        return previous + kStep2[k];
    }
    // After the value 50, the bits 0 1 and k = 6 give 50 + 2 = 52.
    int k = ReadBits(position + 2, 4);
    position += 6;
    return previous + kStep4[k];
}

namespace {

// The short code of every step from -41 to +41 (width 0: none), built once.
struct StepCodes {
    MoveStepCode codes[83];
    constexpr StepCodes() : codes() {
        // The array index is the step plus 41, so step -41 sits at 0 and +41 at 82. Step +2 has k
        // = 6 and gets the code 2 | 24 = 26.
        for (int k = 0; k < 16; ++k) codes[kStep4[k] + 41] = {0x2 | (k << 2), 6, 4};
        for (int k = 0; k < 4; ++k) codes[kStep2[k] + 41] = {k << 2, 4, 2};
    }
};
constexpr StepCodes kStepCodes;

}  // namespace

MoveStepCode ClassifyMoveStep(int previous, int value) {
    // Passes and controls skip the short codes even when they are near: 382 after 380 is a step of
    // +2 but still takes ten bits.
    if (value < 382 || value > 389) {
        int step = value - previous;
        if (step >= -41 && step <= 41 && kStepCodes.codes[step + 41].width != 0) return kStepCodes.codes[step + 41];
    }
    return {1 | ((value & 0x1FF) << 1), 10, 0};
}

bool MoveListBits::AppendBits(int value, int width) {
    // Tested before a byte is touched, so a refused code leaves the buffer and the count as they
    // were.
    if (bitCount + width > kBitCapacity) return false;
    // A code of at most 10 bits spans at most three bytes; the bytes ahead are still zero.
    uint32_t shifted = uint32_t(value & ((1 << width) - 1)) << (bitCount & 7);
    int byte = bitCount >> 3;
    for (int i = 0; shifted != 0; ++i, shifted >>= 8) bytes[byte + i] |= uint8_t(shifted & 0xFF);
    bitCount += width;
    return true;
}

bool MoveListBits::WritePoint(int value, int& previous) {
    // Nine bits hold 0 to 511; a larger value would be cut by the mask and read back as another
    // one.
    if (value < 0 || value > 511) return false;
    MoveStepCode code = ClassifyMoveStep(previous, value);
    if (!AppendBits(code.code, code.width)) return false;
    previous = value;
    return true;
}

bool MoveListBits::Write(FileStream& stream) const {
    if (bitCount < 0 || bitCount > kBitCapacity) return false;
    stream.PutChar((bitCount >> 8) & 0xFF);
    stream.PutChar(bitCount & 0xFF);
    for (int i = 0; i < (bitCount + 7) / 8; ++i) stream.PutChar(bytes[i]);
    return !stream.writeFailed;
}
