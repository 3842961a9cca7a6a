#pragma once
// Comment texts as they are shown: standard comments translated whole, colour markers
// ("^" followed by B, W, b or w) turned into colour words, and board coordinates named in
// a comment found or rewritten as the labels the board shows for them.

#include "core/base/list.h"
#include "core/base/string8.h"

class ViewData;

// Translates the text in place: a text that is exactly one of the standard comments
// (text ids 3600 on, up to the first id without an English text, at most 3799) becomes
// that comment in the user-interface language, and each marker "^B", "^W", "^b", "^w"
// becomes the colour word of text 3122, 3123, 3134 or 3135.
void TranslateCommentText(String8& text);

// Cuts the text into tokens and finds the tokens that name a point of a board of the
// size. Points in the second column count only when written with a leading "^" or when
// bRow is set (so that words such as "B2" stay alone otherwise). points (optional)
// receives each point once, in order of appearance. out (optional) receives the text
// with every such token replaced by the point's label in labels (without "?" and "!");
// a token whose point shows no label stays as it is. out may be the text itself.
void ScanCommentText(const String8& text, int boardSize, bool bRow, const ViewData* labels, List* points,
                     String8* out);
