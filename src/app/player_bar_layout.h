#pragma once
// The geometry of the player bar, worked out by hand from its constraints with no
// widget: the row "|[whiteStone]-[whiteName]-[whiteTime]-(>=0)-[blackTime]-[blackName]-[blackStone]|"
// with every view centred on the bar's middle, the stones one point beyond the top and
// bottom edges and square, each ring lying over its stone. Also the rectangles the stone
// button, the ring and the underline of a label are drawn in.
//
// A bar too narrow for everything at its natural width gives way in the names only (their
// constraints are the weak ones): the shortage is taken from the longer name first, so
// that both are cut to one common width once they meet; a name never gets less than 0.
// The stones and clocks keep their widths and places, and clocks may then overlap.

#include <QRectF>

// Standard spacing between neighbouring views of the bar.
constexpr double kPlayerBarSpacing = 8;

// The natural sizes of the labels (text width and line height).
struct PlayerBarContent {
    double whiteNameWidth = 0, blackNameWidth = 0;
    double whiteTimeWidth = 0, blackTimeWidth = 0;
    double nameHeight = 0, timeHeight = 0;
};

struct PlayerBarFrames {
    QRectF whiteStone, blackStone;
    QRectF whiteIndicator, blackIndicator;
    QRectF whiteName, blackName;
    QRectF whiteTime, blackTime;
};

PlayerBarFrames LayOutPlayerBar(double width, double height, const PlayerBarContent& content,
                                double spacing = kPlayerBarSpacing);

// Where a stone button draws its image: the bounds less the margin, two thirds of that
// when half size, then less 2 points on every side.
QRectF StoneImageRect(const QRectF& bounds, double margin, bool halfSize);
// Where the ring lies in its indicator: 2 points inside the bounds.
QRectF RingRect(const QRectF& bounds);

enum class UnderlineAlignment { Left, Centre, Right };

// The line under a label's text of width textWidth and line height lineHeight: at the
// lower edge of a line centred in the bounds, placed by the alignment.
struct UnderlineSegment {
    float x1 = 0, x2 = 0, y = 0;
};
UnderlineSegment UnderlineForText(const QRectF& bounds, double textWidth, double lineHeight,
                                  UnderlineAlignment alignment);
