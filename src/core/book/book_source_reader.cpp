/*
 * Cuts source text into blocks with one line of lookahead. A block's end shows only in the line
 * after it, so ReadBlock keeps that line in nextLine and starts the next call from it. The
 * constructors read the first block already.
 */
#include "core/book/book_source_reader.h"

namespace Book {

BookSourceReader::BookSourceReader(const String8& path) : stream(path, FileStream::kModeRead) {
    if (!stream.IsOpen()) {
        atEnd = true;
        return;
    }
    ReadBlock();
}

BookSourceReader::BookSourceReader(const char* text) : stream(text) { ReadBlock(); }

bool BookSourceReader::IsBlankLine(const String8& line) {
    for (int i = 0; i < line.Length(); ++i) {
        char c = line[i];
        if (c != '\t' && c != '\n' && c != '\r' && c != ' ') return false;
    }
    return true;
}

bool BookSourceReader::ReadLine(String8& line) {
    line.Clear();
    // Bytes go to the line in runs: appending them one by one cost a fifth of reading.
    char run[256];
    int count = 0;
    for (;;) {
        int c = stream.GetChar();
        if (c < 0) {
            // The line may still hold text here, when the input ends without a newline.
            atEnd = true;
            break;
        }
        if (c == '\n') {
            atEnd = false;
            break;
        }
        if (c == '\r' || c == 0) continue;
        run[count++] = char(c);
        if (count == int(sizeof run)) {
            line.AppendChars(run, count);
            count = 0;
        }
    }
    line.AppendChars(run, count);
    if (firstLine && line.StartsWith("\xEF\xBB\xBF", true)) line.DeleteLeft(3);
    firstLine = false;
    if (IsBlankLine(line)) line.Clear();
    return !line.IsEmpty();
}

void BookSourceReader::ReadBlock() {
    block.Swap(nextLine);
    nextLine.Clear();
    while (block.IsEmpty()) {
        if (atEnd) return;
        ReadLine(block);
    }
    while (!atEnd) {
        ReadLine(nextLine);
        // An element line stays in nextLine to open the next block: "a", "b", "::c" give "a\nb",
        // then "::c". A blank line leaves nextLine empty.
        if (nextLine.IsEmpty() || IsElementLine(nextLine)) return;
        block.AppendChar('\n');
        block.Append(nextLine);
        nextLine.Clear();
    }
}

}  // namespace Book
