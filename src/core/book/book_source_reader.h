#pragma once
// BookSourceReader: cuts a book source (a file or a text in memory) into blocks: runs of
// non-blank lines, ended by a blank line or by a line that begins with "::". Carriage
// returns are dropped, and a byte-order mark at the very start.

#include "core/base/file_stream.h"
#include "core/base/string8.h"

namespace Book {

class BookSourceReader {
public:
    // A file that cannot be opened gives no block.
    explicit BookSourceReader(const String8& path);
    // The text must outlive the reader.
    explicit BookSourceReader(const char* text);
    BookSourceReader(const BookSourceReader&) = delete;
    BookSourceReader& operator=(const BookSourceReader&) = delete;

    // Makes the next block current; block is empty when there is none.
    void ReadBlock();
    bool ReadLine(String8& line);
    static bool IsElementLine(const String8& line) { return line.StartsWith("::", true); }
    static bool IsBlankLine(const String8& line);

    FileStream stream;
    String8 block;
    String8 nextLine;
    bool atEnd = false;
    bool firstLine = true;
};

}  // namespace Book
