#pragma once
// The header fields of a game root as SGF value texts: what the SGF reader stores into a
// root and what the writer takes from it. Texts are UTF-8 both ways.

#include "core/base/string8.h"

class GameInfoNode;
class Node;

// Integer fields take the number at the start of the text (KM in sixteenths), text
// fields the text itself; other ids are ignored.
void SetRootFieldFromText(GameInfoNode* root, const String8& text, int id);
// The SGF value of a header field; false when the field is not written (HA 0, KM 0,
// FO 0, ids that are no header field). Texts come escaped as values are.
bool AppendRootFieldValue(const GameInfoNode* root, int id, String8& out);
// The stored text of a text field (GN and the pooled texts), unescaped.
bool GetRootFieldText(const GameInfoNode* root, int id, String8& out);
// True when the node or any node below it holds a text with a byte of 0x80 or above.
bool TreeHasNonAsciiText(const Node* top);
