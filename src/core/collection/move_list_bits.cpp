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
    int value = 0;
    for (int i = 0; i < width; ++i) {
        int bit = position + i;
        if (bit >= 0 && bit < kBitCapacity && (bytes[bit >> 3] >> (bit & 7)) & 1) value |= 1 << i;
    }
    return value;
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
    int k = ReadBits(position + 2, 4);
    position += 6;
    return previous + kStep4[k];
}

MoveStepCode ClassifyMoveStep(int previous, int value) {
    if (value < 382 || value > 389) {
        int step = value - previous;
        for (int k = 0; k < 4; ++k)
            if (kStep2[k] == step) return {k << 2, 4, 2};
        for (int k = 0; k < 16; ++k)
            if (kStep4[k] == step) return {0x2 | (k << 2), 6, 4};
    }
    return {1 | ((value & 0x1FF) << 1), 10, 0};
}

bool MoveListBits::AppendBits(int value, int width) {
    if (bitCount + width > kBitCapacity) return false;
    for (int i = 0; i < width; ++i, ++bitCount)
        if ((value >> i) & 1) bytes[bitCount >> 3] |= uint8_t(1u << (bitCount & 7));
    return true;
}

bool MoveListBits::WritePoint(int value, int& previous) {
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
