#pragma once
// What the readers of the line-oriented record formats (UGF/UGI, NGF, the position text,
// Ishi Press) share: texts decoded from the record's encoding, and board sizes kept to
// what the board tables hold.

#include "core/base/record_stream.h"
#include "core/board/point.h"

// The raw bytes of a record text as UTF-8, decoded from the stream's text encoding.
void DecodeRecordText(const RecordStream& stream, const String8& raw, String8& out);
// A board size read from a record, limited to 2..19.
inline int ClampRecordBoardSize(int size) { return size < 2 ? 2 : size > kMaxBoardSize ? kMaxBoardSize : size; }
