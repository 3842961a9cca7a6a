#pragma once
// TextLineReader: a text file read line by line. Read a whole file with
//   while (!reader.atEnd) { use reader.line; reader.NextLine(reader.line); }

#include "core/base/file_stream.h"

class TextLineReader : public FileStream {
public:
    // Opens for reading (a data header line is skipped) and reads the first line;
    // a file that does not open is at its end at once.
    explicit TextLineReader(const String8& path);

    // Reads the next line without its line break; CRs are dropped and a line of
    // blanks only comes back empty. True when the line is not empty.
    bool NextLine(String8& out);
    // True when every character is TAB, VT, FF or a blank (the empty text too).
    static bool IsBlankLine(const String8& text);

    String8 line;
    bool atEnd = false;
};
