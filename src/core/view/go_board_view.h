#pragma once
// GoBoardView: the portable board view. It draws one ViewContent and keeps, per cell,
// what it last showed, so that only changed cells are drawn again.
//
// So far only what view data reads back from a view is here: the per-cell cache, the
// shown lines, the two texts and the pattern frames.

#include "core/base/local_coord.h"
#include "core/base/point_rect.h"
#include "core/base/point_set.h"
#include "core/base/string8.h"
#include "core/board/point.h"
#include "core/view/point_flags.h"

class GoBoardView {
public:
    GoBoardView() = default;
    virtual ~GoBoardView();
    // Brings the cache up to the content and asks for the changed cells to be drawn.
    virtual void Update() = 0;

    GoBoardView(const GoBoardView&) = delete;
    GoBoardView& operator=(const GoBoardView&) = delete;

    // Last shown state per cell, with the cache-only bits of the flag words.
    PointFlags m_cachedFlags[kPointTableSize] = {};
    String8 m_cachedLabels[kPointTableSize];
    int m_cachedNumbers[kPointTableSize] = {};
    int m_boardSize = 19;
    PointRect m_viewRect;
    String8 m_caption;
    String8 m_text2;
    LocalCoord m_patternCoord;
    LocalCoord m_matchCoord;
    PointSet m_patternPoints;
};
