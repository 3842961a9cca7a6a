/*
 * Turns a record's raw text into UTF-8, copying it as it is when nothing needs decoding.
 */
#include "core/record/format_reading.h"

#include "core/base/hooks.h"

void DecodeRecordText(const RecordStream& stream, const String8& raw, String8& out) {
    if (stream.encoding == kEncodingUTF8 || gTextHooks == nullptr || !raw.HasNonAscii()) {
        out = raw;
        return;
    }
    out = String8(raw.Text(), stream.encoding);
}
