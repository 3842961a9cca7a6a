#pragma once
// ViewContent: what a board view shows, read-only for the views. A board size, the lines
// shown, a few texts, and per cell of the 20-wide grid (index 0 to 379) one flag word,
// one label and one shade number. Callers pass only board points to the per-cell
// operations, but any index below 380 is valid.

#include "core/base/list.h"
#include "core/base/local_coord.h"
#include "core/base/point_rect.h"
#include "core/base/point_set.h"
#include "core/base/string8.h"
#include "core/view/point_flags.h"

class GoBoardView;

class ViewContent {
public:
    virtual ~ViewContent();
    virtual int BoardSize() const = 0;
    // The lines that are shown.
    virtual PointRect ViewRect() const = 0;
    // The lines of the visible board: the whole board or the bounds of the node's VW area.
    virtual PointRect FullRect() const = 0;
    virtual const String8& Caption() const = 0;
    virtual const String8& MoveText() const = 0;
    virtual const String8& ExtraText() const = 0;
    virtual int Setting() const = 0;
    virtual bool CaptionFromNode() const = 0;
    virtual PointFlags Flags(int point) const = 0;
    virtual const String8& Label(int point) const = 0;
    virtual int Number(int point) const = 0;
    virtual void CopyFrom(const ViewContent& other) = 0;
    virtual void CopyFromBoardView(const GoBoardView& view) = 0;
    // Tells the attached board view, if any, to bring itself up to the content.
    virtual void RefreshBoardView() = 0;
    virtual LocalCoord PatternCoord() const = 0;
    virtual LocalCoord MatchCoord() const = 0;
    virtual const PointSet& PatternPoints() const = 0;
    virtual const List& Lines() const = 0;
    virtual const List& Arrows() const = 0;
    virtual void SetBoardView(GoBoardView* view) = 0;
    // The attached board view, or null.
    virtual GoBoardView* BoardView() const = 0;
};
