#pragma once
// Reading positions in two forms: BookPosition, a counting block's index in the laid-out
// book plus a code-point offset, and PositionInFlow, the element's location (chapter
// key and position number) plus the offset, which survives a new layout or a new
// edition of the book.

#include <utility>

#include "core/base/string8.h"

namespace Book {

struct BookPosition {
    int index = -1;  // among the blocks that count as positions, from 0; -1 none
    int offset = 0;  // code points into the block's paragraph

    BookPosition() = default;
    BookPosition(int index, int offset) : index(index), offset(offset) {}
    bool operator==(const BookPosition& other) const = default;
    void Swap(BookPosition& other) {
        std::swap(index, other.index);
        std::swap(offset, other.offset);
    }
    bool IsNone() const { return index == -1 && offset == 0; }
    void SetNone() { *this = BookPosition(); }
    // "7", or "7,31" when the offset is above 0.
    void Write(String8& out) const;
    // False when the index or the offset could not be read; an index read stays.
    bool Read(const String8& text);
};

class PositionInFlow {
public:
    PositionInFlow() = default;
    PositionInFlow(const PositionInFlow& other) = default;
    // "#key,number,offset": each part is read only when the one before it was.
    explicit PositionInFlow(const String8& text);
    PositionInFlow& operator=(const PositionInFlow& other) = default;
    virtual ~PositionInFlow() = default;

    void Swap(PositionInFlow& other);
    bool operator==(const PositionInFlow& other) const {
        return number == other.number && offset == other.offset && id == other.id;
    }
    void Clear();
    // "#intro,4", with ",57" when the offset is above 0.
    void Write(String8& out) const;

    String8 id;  // the location key: the book's ID or a chapter key
    int number = 0;
    int offset = 0;
};

}  // namespace Book
