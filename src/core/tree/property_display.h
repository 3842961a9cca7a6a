#pragma once
// Short marks of move annotations as lists and labels show them.

#include "core/base/string8.h"

class PropertyList;

// TE "!" (2: "!!"), BM "?" (2: "??"), IT "!?", DO "?!"; false for other ids.
bool MoveAnnotationMark(int id, int value, String8& out);
// The mark of the list's first move annotation, inserted before the first ":" of the
// text or appended; true when a mark was added ("12: good" and TE 2 give "12!!: good").
bool AppendMoveAnnotationMark(const PropertyList& properties, String8& text);
