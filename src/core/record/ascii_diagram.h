#pragma once
// The board as a plain-text diagram for the clipboard: "X" and "O" stones on a grid of
// "." with "," star points, in a plain form (optionally with coordinates) or in the
// wiki diagram form ("$$" lines). Every line ends with CR LF.

#include "core/base/string8.h"

class ViewContent;

// Appends the diagram of the view's shown lines. colour: the side to play (2 White,
// anything else Black), written in the wiki header only.
void WriteAsciiDiagram(const ViewContent& view, int colour, bool wiki, bool coordinates, String8& text);
