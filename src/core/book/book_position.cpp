/*
 * Converts both kinds of position to and from short text, leaving out an offset of 0.
 */
#include "core/book/book_position.h"

namespace Book {

void BookPosition::Write(String8& out) const {
    out.Clear();
    out.AppendInt(index);
    if (offset > 0) {
        out.AppendChar(',');
        out.AppendInt(offset);
    }
}

bool BookPosition::Read(const String8& text) {
    // Reset first, so a failed read of the index leaves -1 and 0, not the old values.
    SetNone();
    int pos = 0;
    int value = 0;
    if (!text.ReadInt(pos, value)) return false;
    // Stored before the comma is looked for, so "7" still gives index 7 with offset 0, though the
    // result is false.
    index = value;
    if (!text.SkipPastChar(pos, ',')) return false;
    if (!text.ReadInt(pos, value)) return false;
    offset = value;
    return true;
}

PositionInFlow::PositionInFlow(const String8& text) {
    int pos = 0;
    if (!text.SkipPastChar(pos, '#')) return;
    String8 key;
    if (!text.ReadUpTo(pos, ',', key) || key.IsEmpty()) return;
    id = key;
    if (!text.SkipChar(pos, ',')) return;
    int value = 0;
    if (!text.ReadInt(pos, value)) return;
    number = value;
    if (!text.SkipPastChar(pos, ',')) return;
    if (text.ReadInt(pos, value)) offset = value;
}

void PositionInFlow::Swap(PositionInFlow& other) {
    id.Swap(other.id);
    std::swap(number, other.number);
    std::swap(offset, other.offset);
}

void PositionInFlow::Clear() {
    id.Clear();
    number = 0;
    offset = 0;
}

void PositionInFlow::Write(String8& out) const {
    out.Clear();
    out.AppendChar('#');
    out.Append(id);
    out.AppendChar(',');
    // Written even when 0, because the constructor takes the offset only as the part after the
    // number.
    out.AppendInt(number);
    if (offset > 0) {
        out.AppendChar(',');
        out.AppendInt(offset);
    }
}

}  // namespace Book
