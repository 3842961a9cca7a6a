/*
 * Keeps one shared painter pointer that nested scopes swap.
 */
#include "kit/painter_scope.h"

namespace {
QPainter* gCurrentPainter = nullptr;
}

PainterScope::PainterScope(QPainter* painter) : m_previous(gCurrentPainter) { gCurrentPainter = painter; }
// Scopes must end innermost first, or an outdated painter returns.
PainterScope::~PainterScope() { gCurrentPainter = m_previous; }

QPainter* CurrentPainter() { return gCurrentPainter; }
