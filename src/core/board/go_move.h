#pragma once
// The two packed move forms. GoMove is what an engine answers and what move texts
// are made from; CodedMove is how a game's moves are stored in a board's move list
// and in the position snapshot. Both rely on the compiler packing bit fields from
// the lowest bit up, which GCC and Clang do on every target we build for.

#include <cstdint>

#include "core/board/point.h"

class String8;

union GoMove {
    int32_t m_packed = 0;
    struct {
        uint32_t m_point : 10;
        uint32_t m_player : 2;
        uint32_t m_filler : 20;
    };

    GoMove() = default;
    GoMove(Point point, StoneColor player) : m_packed(point | (player << 10)) {}
    static GoMove FromPacked(int32_t packed) {
        GoMove m;
        m.m_packed = packed;
        return m;
    }

    Point GetPoint() const { return Point(m_point); }
    StoneColor GetPlayer() const { return StoneColor(m_player); }

    // Appends the text of the move: "B." or "W." first when withColor is set (not for
    // the null point, passes and resignations, which use their translated texts).
    void AppendText(String8& text, bool withColor, int size) const;

    bool operator==(const GoMove& other) const { return m_packed == other.m_packed; }
};
static_assert(sizeof(GoMove) == 4);

union CodedMove {
    static constexpr int kToPlayNotGiven = 4;
    static constexpr uint32_t kAddStoneBit = 0x1000;
    static constexpr uint32_t kRemoveStoneBit = 0x2000;
    static constexpr uint32_t kIllegalPointBit = 0x4000;
    static constexpr uint32_t kEmptyPacked = uint32_t(kNullPoint) | (uint32_t(kToPlayNotGiven) << 15);

    uint32_t m_packed = kEmptyPacked;
    struct {
        uint32_t point : 10;
        uint32_t player : 2;
        uint32_t isAddStone : 1;
        uint32_t isRemoveStone : 1;
        uint32_t isIllegalPoint : 1;
        uint32_t toPlayAfterMove : 4;
        uint32_t m_spare : 13;
    };

    // The empty coded move: point 381, no player, no flags, colour to play not given.
    CodedMove() = default;
    CodedMove(Point p, StoneColor color) : m_packed(kEmptyPacked) {
        point = uint32_t(p);
        player = uint32_t(color);
    }
    CodedMove(const CodedMove& other) : m_packed(other.m_packed) {}
    // Copies the low three bytes only; the fourth byte of this move stays as it was.
    CodedMove& operator=(const CodedMove& other) {
        m_packed = (m_packed & 0xFF000000u) | (other.m_packed & 0x00FFFFFFu);
        return *this;
    }

    Point GetPoint() const { return Point(point); }
    StoneColor GetPlayer() const { return StoneColor(player); }
    bool IsSetup() const { return (m_packed & (kAddStoneBit | kRemoveStoneBit | kIllegalPointBit)) != 0; }
    GoMove ToGoMove() const { return GoMove(Point(point), StoneColor(player)); }
};
static_assert(sizeof(CodedMove) == 4);
