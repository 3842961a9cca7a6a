#pragma once
// Game comments into book elements, by the conventions comment writers follow: a line
// in double quotes captions the current diagram, a line between bars gives a problem's
// values, "#" to "#####" start headings, a leading move range ("12-20.") is dropped, a
// picture line in brackets is dropped, and "^" with a text id becomes that text. Other
// lines are paragraphs whose board coordinates get letters on the diagram.

#include "core/base/string8.h"

class Node;

namespace Book {

class FlowBook;
class FlowDiagram;

// A move range ("12-20", "12 - 20", with an en dash too) at the start of the line; pos
// comes back past the blanks, dots and colons after it.
bool ParseMoveRange(const String8& line, int& first, int& last, int& pos);
// The next line from pos, its move range removed, trimmed, with the triangle signs as
// "^T"; false at the end of the text. count is always 0.
bool ReadCommentLine(const String8& text, int& pos, String8& line, int& count);
// "^" and a text id (at most five digits) become that text in the user's language.
void ExpandTextReferences(String8& text);
// "(name.png)" or "(name.jpg "title")".
bool ParseImageLine(const String8& line, String8& name, String8& title);
bool ReadQuotedTitle(const String8& line, int from, String8& title);
bool ParseQuotedLine(const String8& line, String8& text);
// "### Title": level 1 to 5 and the text.
bool ParseHeadingLine(const String8& line, int& level, String8& text);
bool ParseBarLine(const String8& line, String8& text);
// Adds the elements of the comment to the book's last chapter. The page-break flag is
// set by a values line and consumed by the next heading or paragraph.
void AddCommentToBook(const String8& comment, FlowBook* book, FlowDiagram* diagram, bool& pageBreak);
void AddNodeComment(Node* node, FlowBook* book, FlowDiagram* diagram, bool& pageBreak);

}  // namespace Book
