#pragma once
// Pieces shared by the property classes: reading numbers without the process locale,
// escaping texts for SGF values, and writing points as the file wants them.

#include "core/base/list.h"
#include "core/base/string8.h"
#include "core/board/point.h"

struct BoardTransform;

// A decimal number at pos, advancing past it; false (pos unchanged) when none is there.
// The plain form reads optional blanks, an optional "-", digits and an optional "." and
// digits; the scanf form also skips line breaks and reads a "+" sign and an exponent.
bool ReadDecimal(const String8& text, int& pos, double& value, bool scanfForm);
// A signed integer as "%d" reads it: white space, an optional sign, digits.
bool ReadScanfInt(const String8& text, int& pos, int& value);
// A real number scaled and truncated towards zero, kept inside the int range.
int ScaledToInt(double value, double scale);
// A number of points in sixteenths, to the nearest sixteenth: KM, V and EG all read
// through here, so a value written with fewer decimals reads back as the same value.
// false (pos unchanged) when no number is there.
bool ReadSixteenths(const String8& text, int& pos, int& value, bool scanfForm);
// The plain form from the start of the text; 0 when it holds no number.
int SixteenthsFromText(const String8& text);

// Appends the text with "\" doubled and "]" written "\]" (and ":" written "\:" when
// escapeColon), but only when the text holds any of "]", ":" or "\".
void AppendEscapedValue(String8& out, const String8& text, bool escapeColon);

// The point as the file writes it: board coordinates in format 4 when the option asks
// for them, else SGF letters.
void AppendPointForFile(String8& out, Point p, int fileFormat, int boardSize);

// Maps every point of the list through the transformation.
void TransformPointList(List& points, const BoardTransform& transform);
