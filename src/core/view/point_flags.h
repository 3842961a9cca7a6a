#pragma once
// PointFlags: the display word of one board cell. The low three bits are the point's
// state (1 black, 2 white, 4 empty; 3 a half-black half-white stone and 5 or 6 an empty
// point with a half stone, both from position comparisons); every other bit is a mark,
// a background, an outline edge or a cache bit of the board view. One word per cell
// says everything a view draws there apart from the label and the shade number.

#include <cstdint>

using PointFlags = uint64_t;

namespace PointFlag {

constexpr PointFlags Bit(int n) { return PointFlags(1) << n; }

constexpr PointFlags Black = Bit(0);
constexpr PointFlags White = Bit(1);
constexpr PointFlags Empty = Bit(2);        // grid lines and star dots are drawn only here
constexpr PointFlags RedDot = Bit(3);       // ko point, TC, guess feedback
constexpr PointFlags BlueDot = Bit(4);
constexpr PointFlags GreenDot = Bit(5);
constexpr PointFlags YellowDot = Bit(6);
constexpr PointFlags BlackDot = Bit(7);     // black's point in the territory display
constexpr PointFlags WhiteDot = Bit(8);
constexpr PointFlags SquareDots = Bit(9);   // small marks drawn as squares
constexpr PointFlags TerritoryY = Bit(10);
constexpr PointFlags BackgroundCyan = Bit(11);
constexpr PointFlags BackgroundGreen = Bit(12);
constexpr PointFlags BackgroundYellow = Bit(13);
constexpr PointFlags TerritoryWhite = Bit(14);
constexpr PointFlags TerritoryBlack = Bit(15);
constexpr PointFlags Minus = Bit(16);       // dead stone inside the opponent's territory
constexpr PointFlags Plus = Bit(17);
constexpr PointFlags Triangle = Bit(18);
constexpr PointFlags Cross = Bit(19);
constexpr PointFlags Square = Bit(20);
constexpr PointFlags Diamond = Bit(21);
constexpr PointFlags Dim = Bit(22);         // colours of the point lightened
constexpr PointFlags Selected = Bit(23);    // colours of the point darkened
constexpr PointFlags EdgeLeft = Bit(24);    // outline edges: the neighbour lies across a boundary
constexpr PointFlags EdgeUp = Bit(25);
constexpr PointFlags EdgeRight = Bit(26);
constexpr PointFlags EdgeDown = Bit(27);
constexpr PointFlags GhostBlack = Bit(28);
constexpr PointFlags GhostWhite = Bit(29);
constexpr PointFlags GhostGray = Bit(30);
constexpr PointFlags MoveNumberLabel = Bit(31);
constexpr PointFlags OrangeDot = Bit(32);
constexpr PointFlags MarkTZ = Bit(33);
constexpr PointFlags Background18 = Bit(34);
constexpr PointFlags Background17 = Bit(35);
constexpr PointFlags Visible = Bit(36);     // without it a cell is drawn as off the board
constexpr PointFlags DashedFrame = Bit(37);
constexpr PointFlags NoStarDot = Bit(38);
constexpr PointFlags TerritoryY2 = Bit(39);
constexpr PointFlags Circle = Bit(40);
constexpr PointFlags Unused41 = Bit(41);
constexpr PointFlags MarkTX = Bit(42);
constexpr PointFlags PatternPoint = Bit(43);  // computed by the board view
constexpr PointFlags EdgeLeft2 = Bit(44);     // second-kind outline edges
constexpr PointFlags EdgeUp2 = Bit(45);
constexpr PointFlags EdgeRight2 = Bit(46);
constexpr PointFlags EdgeDown2 = Bit(47);
constexpr PointFlags SmallBlack = Bit(48);
constexpr PointFlags SmallWhite = Bit(49);
constexpr PointFlags ShadowFromLeft = Bit(50);   // board-view cache only
constexpr PointFlags ShadowFromAbove = Bit(51);  // board-view cache only
constexpr PointFlags MarksAsCross = Bit(52);
constexpr PointFlags SmallCross = Bit(53);
constexpr PointFlags LabelStone = Bit(54);
constexpr PointFlags Illegal = Bit(55);          // the side to move may not play here
constexpr PointFlags MarksAsDiamond = Bit(56);
constexpr PointFlags Unused57 = Bit(57);
constexpr PointFlags Unused58 = Bit(58);
constexpr PointFlags Unused59 = Bit(59);
constexpr PointFlags UnderCaption = Bit(60);     // board-view cache only
constexpr PointFlags LabelShortened = Bit(61);   // board-view cache only
constexpr PointFlags Dirty = Bit(62);            // board-view cache only
constexpr PointFlags RedCross = Bit(63);

constexpr PointFlags StateMask = Black | White | Empty;
constexpr PointFlags Stone = Black | White;
constexpr PointFlags Ghosts = GhostBlack | GhostWhite | GhostGray;
constexpr PointFlags Edges = EdgeLeft | EdgeUp | EdgeRight | EdgeDown;
constexpr PointFlags Edges2 = EdgeLeft2 | EdgeUp2 | EdgeRight2 | EdgeDown2;
constexpr PointFlags Shapes = Triangle | Cross | Square | Diamond;
// The bits only the board view's cache holds; view data never sets them itself.
constexpr PointFlags ViewCacheOnly = ShadowFromLeft | ShadowFromAbove | UnderCaption | LabelShortened | Dirty;

// With colours swapped a view exchanges the two bits of each of these pairs.
constexpr int kColourPairs[6][2] = {{0, 1}, {7, 8}, {14, 15}, {28, 29}, {34, 35}, {48, 49}};

}  // namespace PointFlag

// The word with the bits of every colour pair exchanged; all other bits stay.
constexpr PointFlags SwapFlagColours(PointFlags flags) {
    for (const auto& pair : PointFlag::kColourPairs) {
        const PointFlags a = PointFlag::Bit(pair[0]), b = PointFlag::Bit(pair[1]);
        const bool hasA = (flags & a) != 0, hasB = (flags & b) != 0;
        flags &= ~(a | b);
        if (hasA) flags |= b;
        if (hasB) flags |= a;
    }
    return flags;
}
