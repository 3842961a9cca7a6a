#pragma once
// Texts of points: the letter-and-number coordinate (D4, no letter I), the SGF letters
// (dd), the labels drawn beside a board, and the parser that reads them back.
// Operations named Append... add to the text; the others replace it.

#include <iosfwd>

#include "core/base/string8.h"
#include "core/board/point.h"

// 382 and 384 append "Pass", 383 "Tenuki", any other code its coordinate; the null
// point and resign are for the caller to handle first.
void AppendPointText(Point p, String8& text, int size);
void PointToText(Point p, String8& text, int size);

// The special codes append "tt" in file format 3 and nothing in later formats.
void AppendSgfPoint(Point p, int fileFormat, String8& text);
void PointToSgfText(Point p, int fileFormat, String8& text);

// The coordinate when the format is above 3 and goCoords is set, else the SGF letters.
void PointToFileText(Point p, int fileFormat, bool goCoords, String8& text, int size);
void AppendPointFileText(Point p, int fileFormat, bool goCoords, String8& text, int size);

// Reads one point at *position (0 when position is null): SGF letters unless
// noSgfLetters, "tt", the keywords tenuki, resign and pass in any case, or a letter and
// one or two digits (lower-case letters only with allowLowerCase). A size of 0 means 19.
// Answers 381 and leaves the position alone when nothing fits.
Point ParsePoint(const String8& text, int size, int* position, bool noSgfLetters, bool allowLowerCase);

// Board coordinate types: 0, 1 and any other value letters and numbers; 2 numbers and
// kanji from the top; 3 lower-case letters; 4 iroha kana and kanji from the top;
// 5 numbers and kanji from the bottom. Column and row count from 1 at the top left.
void ColumnLabel(int column, int size, int coordType, String8& text);
void RowLabel(int row, int size, int coordType, String8& text);
bool IsAsianCoordType(int coordType);

// Diagnostic output: "NullPoint", "Pass" or the coordinate and a blank.
void WritePointToStream(std::ostream& stream, Point p, int size);
