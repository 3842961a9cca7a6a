#pragma once
// Texts made from a game's result (RE): its margin part and the sentence that tells who
// won. Reading a result and ordering results belong to the property classes
// (text_property.h).

#include "core/base/string8.h"

class Node;

// The margin part of a result: the text after "B+" or "W+", else the whole text.
void ResultScoreText(const String8& result, String8& out);

// The sentence stating who won and how, from RE, PB and PW, in a language (28: the
// current one); false when the result is empty or names no winner.
bool ResultSentence(const String8& result, const String8& blackName, const String8& whiteName, String8& out,
                    int language = 28);

// The result sentence of the node's game.
bool GameResultText(const Node* node, String8& out);
