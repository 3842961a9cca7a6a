#pragma once
// RecordStream: a FileStream with the state that the game-record readers and the
// record writer keep while they work through one file. This class only holds and
// initialises the fields; their meaning belongs to the readers and the writer.

#include <cstdint>

#include "core/base/file_stream.h"

class RecordStream : public FileStream {
public:
    RecordStream(const String8& path, int mode, bool readIshiPress, bool binaryAppend = false);
    explicit RecordStream(const char* text);
    explicit RecordStream(TextOutput);

    int32_t formatVersion = 4;
    int32_t boardSize = 19;
    int32_t column = 0;
    String8 charset;
    uint32_t encoding = kEncodingLatin1;
    bool sawMarkedProperty = false;
    String8 application;
    bool readIshiPress = false;
    bool annotateWithMove = false;
    String8 unknownProperties;
    // The bytes were converted to UTF-8 before reading (a UTF-16 file): values are UTF-8
    // whatever CA or "DefaultEncoding" say.
    bool unicodeText = false;
};
