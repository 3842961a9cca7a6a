/*
 * Splits a file into lines one character at a time; the constructor reads the first line ahead, so
 * line is filled before the caller's first NextLine.
 */
#include "core/base/text_line_reader.h"

TextLineReader::TextLineReader(const String8& filePath) : FileStream(filePath, kModeRead) {
    if (IsOpen()) {
        NextLine(line);
    } else {
        atEnd = true;
    }
}

bool TextLineReader::NextLine(String8& out) {
    out.Clear();
    for (;;) {
        int c = GetChar();
        if (c == -1) {
            atEnd = true;
            break;
        }
        if (c == '\n') {
            atEnd = false;
            break;
        }
        if (c != '\r') out.AppendChar(char(c));
    }
    // A blank line also gives false, so only atEnd tells the end.
    if (IsBlankLine(out)) out.Clear();
    return !out.IsEmpty();
}

bool TextLineReader::IsBlankLine(const String8& text) {
    for (int i = 0; i < text.Length(); ++i) {
        if (!IsBlankChar(text[i])) return false;
    }
    return true;
}
