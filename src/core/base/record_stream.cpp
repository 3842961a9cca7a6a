/*
 * Each constructor hands its source or target to FileStream; only the file form overrides a field
 * default, readIshiPress.
 */
#include "core/base/record_stream.h"

RecordStream::RecordStream(const String8& filePath, int openMode, bool ishiPress, bool binaryAppend)
    : FileStream(filePath, openMode, binaryAppend), readIshiPress(ishiPress) {}

RecordStream::RecordStream(const char* text) : FileStream(text) {}

RecordStream::RecordStream(TextOutput) : FileStream(kTextOutput) {}
